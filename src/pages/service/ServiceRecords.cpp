#include "pages/service/ServiceRecords.h"

#include "data/CostAccumulators.h"
#include "data/Data.h"
#include "data/DependentDeletes.h"
#include "data/GlobalModule.h"
#include "data/PickLists.h"
#include "data/TextHelpers.h"
#include "data/activerecord/DatabaseAdapter.h"
#include "data/modWMRDB.h"
#include "data/records/t_parts.h"
#include "data/records/t_picture277.h"
#include "data/records/t_service.h"
#include "pages/RecordEditor.h"
#include "platform/Database.h"
#include "platform/NumberFormat.h"
#include "platform/Seams.h"
#include "platform/XDate.h"
#include "shared/Alerts.h"

#include <QRegularExpression>

#include <cmath>

namespace ServiceRecords {

namespace {

const QString kOdometerPattern = QStringLiteral("##,###,###");
const QString kYes = QStringLiteral("Yes");
const QString kNo = QStringLiteral("No");
// Beyond this an odometer is a typing slip, not a reading.
constexpr double kLargestOdometer = 99999999;
// Months beyond this would carry the due date past any calendar.
constexpr double kLargestMonths = 12000;

bool refuse(const QString& message)
{
    platform::dialogs().msgBox(message);
    return false;
}

double amount(const QString& text)
{
    return GlobalModule::KillDSCM(text.trimmed());
}

// Money text without the four characters the money reading drops.
QString cleanedMoney(const QString& text)
{
    static const QRegularExpression symbols(QStringLiteral("[$,£€]"));
    return text.trimmed().remove(symbols);
}

bool isYes(const QString& text)
{
    return text.compare(kYes, Qt::CaseInsensitive) == 0;
}

// A NULL number column reaches a record as a sentinel; it shows as 0.
double storedNumber(double v)
{
    return std::isfinite(v) && std::fabs(v) != ZRB_ActiveRecord::kNullDouble ? v : 0;
}

QString odometerShown(const QString& stored)
{
    return platform::FormatNumber(platform::Val(stored), kOdometerPattern);
}

// An odometer field may be empty or hold a reading: digits (with thousands
// separators and a fraction) up to kLargestOdometer.
bool odometerReads(const QString& typed)
{
    static const QRegularExpression reading(QStringLiteral("^\\d*\\.?\\d*$"));
    const QString t = cleanedMoney(typed);
    if (t.isEmpty())
        return true;
    return reading.match(t).hasMatch() && t != QLatin1String(".") && platform::Val(t) <= kLargestOdometer;
}

std::optional<platform::RecordSet> selectByName(const QString& sql, const QString& name, const QString& where)
{
    if (!Data::MainDB)
        return std::nullopt;
    platform::Database& db = *Data::MainDB;
    auto st = db.prepare(sql);
    platform::RecordSet rs;
    if (st) {
        st->bindText(0, name);
        rs = st->select();
    }
    if (!st || db.error()) {
        modWMRDB::DisplayDatabaseError(false, where);
        return std::nullopt;
    }
    return rs;
}

QString firstValue(const QString& sql, const QString& name, const QString& where)
{
    const std::optional<platform::RecordSet> rs = selectByName(sql, name, where);
    if (!rs || rs->eof())
        return QString();
    return rs->column(0).toString();
}

// The form's columns of the record. Adding stores the texts trimmed, an
// update as they are shown; the amounts are read trimmed either way.
void formToRecord(const ServiceFields& f, Data::t_service& s, bool trim)
{
    auto text = [trim](const QString& t) { return trim ? t.trimmed() : t; };
    s.scomments = f.solution;
    s.sproblem = f.problem;
    s.scomponent = text(f.component);
    s.dcost_labor = amount(f.labor);
    s.dcost_parts = amount(f.parts);
    s.dcost_shop_supplies = amount(f.shop);
    s.dcost_tax = amount(f.tax);
    s.dcost_disc = amount(f.discount);
    s.dcost = TotalCost(f);
    s.sodmeter_serv = OdometerText(f.serviceOdometer);
    s.spm = f.pm ? kYes : kNo;
    s.sproblem_Date = text(f.problemDate);
    s.sproblem_odmeter = OdometerText(f.problemOdometer);
    s.sRecc_serv_vendor = text(f.recurredVendor);
    s.sRecc_Date = text(f.recurredDate);
    s.srecocurrance = text(f.recurred);
    s.sscheduled_emergency = text(f.schedule);
    s.sserv_comp_date = text(f.completedDate);
    s.sserv_vendor = text(f.servicedBy);
    s.sserv_start_date = text(f.startDate);
    s.sstatus = text(f.status);
    s.swarrantied = text(f.warranty);
    s.sdocref = text(f.docRef);
}

// The PM columns: set from the service and the component's intervals for a
// PM service with a completion date, empty otherwise.
void pmToRecord(const ServiceFields& f, bool hasDate, Data::t_service& s)
{
    if (f.pm && hasDate) {
        s.spm_odometer = OdometerText(f.serviceOdometer);
        s.spm_Date = f.completedDate.trimmed();
        s.spm_due_odometer = NextDueOdometer(f.serviceOdometer, f.componentPM.odometerInterval);
        s.spm_due_Date = NextDueDate(f.completedDate, f.componentPM.monthsInterval);
    } else {
        s.spm_odometer.clear();
        s.spm_Date.clear();
        s.spm_due_odometer.clear();
        s.spm_due_Date.clear();
    }
}

} // namespace

bool VerifyCost(const QString& text)
{
    static const QRegularExpression number(QStringLiteral("^[+-]?\\d+$"));
    const QString rest = QString(text).remove(QLatin1Char('.'));
    return rest.isEmpty() || number.match(rest).hasMatch();
}

int LastServiceYear()
{
    return platform::XDate::today().year() + 1;
}

bool ServVerify(const ServiceFields& f)
{
    const struct {
        const QString& text;
        const char* message;
    } costs[] = {
        {f.labor, "Labor Cost not a number, please correct."},
        {f.parts, "Parts Cost not a number, please correct."},
        {f.shop, "Shop Cost not a number, please correct."},
        {f.discount, "Discount Cost not a number, please correct."},
        {f.tax, "Tax Cost not a number, please correct."},
    };
    for (const auto& c : costs)
        if (!VerifyCost(cleanedMoney(c.text)))
            return refuse(QString::fromUtf8(c.message));

    const QString completed = f.completedDate.trimmed();
    // Every amount counts here, the discount too: any cost needs a date.
    const double sum = amount(f.labor) + amount(f.parts) + amount(f.shop) + amount(f.discount) + amount(f.tax);
    if (sum != 0 && completed.isEmpty())
        return refuse(QStringLiteral("Has cost, must also have completion date, please correct"));
    if (f.component.trimmed().isEmpty())
        return refuse(QStringLiteral("Component field blank, please correct."));
    const bool closed = f.status.trimmed().compare(QStringLiteral("Closed"), Qt::CaseInsensitive) == 0;
    if (closed && f.servicedBy.trimmed().isEmpty())
        return refuse(QStringLiteral("Closed Status must have Service Facility, please correct."));
    if (closed && completed.isEmpty())
        return refuse(QStringLiteral("Closed Status must have Completion date, please correct."));
    if (!completed.isEmpty()) {
        const std::optional<platform::XDate> d = platform::XDate::parse(completed);
        const int last = LastServiceYear();
        if (!d || d->year() < GlobalModule::kFirstCostYear || d->year() > last)
            return refuse(QStringLiteral("Completion date invalid, must be between 2000 and ") + QString::number(last)
                          + QStringLiteral(".\n\nPlease correct."));
    }
    if (!odometerReads(f.serviceOdometer))
        return refuse(QStringLiteral("Odometer at service date invalid, please correct."));
    if (!odometerReads(f.problemOdometer))
        return refuse(QStringLiteral("Odometer at problem date invalid, please correct."));
    return true;
}

double TotalCost(const ServiceFields& f)
{
    return amount(f.labor) + amount(f.parts) + amount(f.shop) - amount(f.discount) + amount(f.tax);
}

QString TotalCostText(const ServiceFields& f)
{
    return platform::FormatNumber(TotalCost(f), GlobalModule::gDolMask3);
}

QString OdometerText(const QString& typed)
{
    return platform::Str(amount(typed));
}

QString NextDueOdometer(const QString& serviceOdometer, const QString& interval)
{
    const double due = std::trunc(amount(serviceOdometer) + amount(interval));
    if (!std::isfinite(due) || std::fabs(due) > 9e15)
        return QString();
    return QString::number(qint64(due));
}

QString NextDueDate(const QString& completedDate, const QString& months)
{
    std::optional<platform::XDate> d = platform::XDate::parse(completedDate);
    if (!d)
        return QString();
    const double add = platform::Val(months.trimmed());
    if (std::fabs(add) > kLargestMonths)
        return QString();
    d->setMonth(int(std::trunc(d->month() + add)));
    return d->shortDate();
}

QString ServiceVehicle(const QString& component, const QString& vehicleFilter)
{
    const QString name = component.trimmed();
    if (!name.isEmpty()) {
        const QString vehicle = firstValue(QStringLiteral("SELECT vehicle FROM t_parts WHERE name = ?"), name,
                                           QStringLiteral("ServiceContainerControl.ServiceVehicle"))
                                    .trimmed();
        if (!vehicle.isEmpty())
            return vehicle;
    }
    const QString filter = vehicleFilter.trimmed();
    if (filter.compare(QStringLiteral("All"), Qt::CaseInsensitive) == 0)
        return QString();
    return filter;
}

std::optional<qint64> ServiceAdd(ServiceFields& f, const QString& vehicleFilter)
{
    const QString where = QStringLiteral("ServiceContainerControl.ServiceAdd");
    if (!ServVerify(f))
        return std::nullopt;
    if (!modWMRDB::DBCkDup(QStringLiteral("t_service"), QStringLiteral("id"), f.id.trimmed(), where))
        return std::nullopt;

    Data::t_service service;
    formToRecord(f, service, true);
    const bool hasDate = !f.completedDate.trimmed().isEmpty();
    if (f.pm && hasDate) {
        // The due values follow the component's intervals as stored now.
        f.componentPM.odometerInterval = GetPMDataODPM(f.component);
        f.componentPM.monthsInterval = GetPMDataMOPM(f.component);
    }
    pmToRecord(f, hasDate, service);
    service.svehicle = ServiceVehicle(f.component, vehicleFilter);

    const bool written = RecordEditor::WriteInTransaction(
        [&] {
            service.Save();
            return GlobalModule::PostServiceChange(std::nullopt, GlobalModule::ServiceCost::FromRecord(service));
        },
        where);
    if (!written)
        return std::nullopt;
    ++GlobalModule::NumOfServiceRecords;
    GlobalModule::ServiceList.append(service.iid);
    return service.iid;
}

UpdateResult ServUpdate(const ServiceFields& f, const QString& vehicleFilter)
{
    if (!ServVerify(f))
        return UpdateResult::Refused;
    const qint64 id = qint64(std::trunc(platform::Val(f.id)));
    const std::shared_ptr<Data::t_service> service = id > 0 ? Data::t_service::FindByID(id) : nullptr;
    if (!service)
        return UpdateResult::NotFound;

    const GlobalModule::ServiceCost before = GlobalModule::ServiceCost::FromRecord(*service);
    formToRecord(f, *service, false);
    pmToRecord(f, !f.completedDate.isEmpty(), *service);
    // A service moves with its component; one whose vehicle is unknown keeps its own.
    const QString vehicle = ServiceVehicle(f.component, vehicleFilter);
    if (!vehicle.isEmpty())
        service->svehicle = vehicle;

    const bool written = RecordEditor::WriteInTransaction(
        [&] {
            service->Save();
            return GlobalModule::PostServiceChange(before, GlobalModule::ServiceCost::FromRecord(*service));
        },
        QStringLiteral("ServiceContainerControl.ServUpdateRec"));
    return written ? UpdateResult::Updated : UpdateResult::Failed;
}

bool ServDelete(qint64 id)
{
    const std::shared_ptr<Data::t_service> service = id > 0 ? Data::t_service::FindByID(id) : nullptr;
    if (!service)
        return false;
    for (const auto& picture : Data::t_picture277::List(QStringLiteral("ownerid = ?"), QString(), {id}))
        if (picture->sowner.compare(QStringLiteral("serv"), Qt::CaseInsensitive) == 0)
            picture->Delete();
    if (!GlobalModule::PostServiceChange(GlobalModule::ServiceCost::FromRecord(*service), std::nullopt))
        return false;
    service->Delete();
    --GlobalModule::NumOfServiceRecords;
    GlobalModule::ServiceList.removeAll(id);
    return true;
}

bool ServdeleteVehicle(const QString& vehicle)
{
    const bool deleted = GlobalModule::DeleteVehicleRecords(QStringLiteral("t_service"), vehicle);
    GlobalModule::BuildListService();
    return deleted;
}

std::optional<ServiceFields> ServLoad(qint64 id)
{
    const std::shared_ptr<Data::t_service> s = id > 0 ? Data::t_service::FindByID(id) : nullptr;
    if (!s)
        return std::nullopt;
    const GlobalModule::ServiceCost cost = GlobalModule::ServiceCost::FromRecord(*s);
    auto money = [](double v) { return platform::FormatNumber(v, GlobalModule::gDolMask3); };
    ServiceFields f;
    f.id = QString::number(s->iid);
    f.labor = money(cost.labor);
    f.parts = money(cost.parts);
    f.shop = money(cost.shop);
    f.tax = money(cost.tax);
    f.discount = money(cost.discount);
    f.total = TotalCostText(f);
    f.serviceOdometer = odometerShown(s->sodmeter_serv);
    f.solution = s->scomments;
    f.problem = s->sproblem;
    f.problemDate = s->sproblem_Date;
    f.problemOdometer = odometerShown(s->sproblem_odmeter);
    f.recurredDate = s->sRecc_Date;
    f.completedDate = s->sserv_comp_date;
    f.startDate = s->sserv_start_date;
    f.recurred = s->srecocurrance;
    f.warranty = s->swarrantied;
    f.pm = isYes(s->spm);
    f.schedule = s->sscheduled_emergency;
    f.status = s->sstatus;
    f.component = s->scomponent;
    f.servicedBy = s->sserv_vendor;
    f.recurredVendor = s->sRecc_serv_vendor;
    f.servicePM.pm = s->spm;
    f.servicePM.nextDate = s->spm_due_Date;
    f.servicePM.nextOdometer = odometerShown(s->spm_due_odometer);
    f.servicePM.lastDate = s->spm_Date;
    f.servicePM.lastOdometer = odometerShown(s->spm_odometer);
    f.docRef = s->sdocref;
    return f;
}

std::optional<ComponentPM> ComponentPMInfo(const QString& name, PMShown how)
{
    auto odometer = [](double v) { return platform::FormatNumber(v, kOdometerPattern); };
    ComponentPM pm;
    if (how == PMShown::ComponentChoice) {
        const std::optional<platform::RecordSet> rs = selectByName(
            QStringLiteral("SELECT name,vehicle,pm_info,pm_info_rtf,pm_next_date,pm_next_odometer,pm_last_odometer,"
                           "pm_last_date,pm_last_cost,pm_req,pm_months,pm_odometer FROM t_parts WHERE name = ? "),
            name, QStringLiteral("ServiceContainerControl.CboServPart.Change"));
        if (!rs || rs->eof())
            return std::nullopt;
        auto text = [&](const char* column) { return rs->field(QLatin1String(column)).toString().trimmed(); };
        auto number = [&](const char* column) { return storedNumber(rs->field(QLatin1String(column)).toDouble()); };
        pm.name = text("name");
        pm.info = text("pm_info");
        pm.required = text("pm_req");
        pm.odometerInterval = odometer(number("pm_odometer"));
        pm.monthsInterval = text("pm_months");
        pm.lastOdometer = odometer(number("pm_last_odometer"));
        pm.lastDate = text("pm_last_date");
        pm.lastCost = platform::FormatNumber(number("pm_last_cost"), QStringLiteral("$##,###.00"));
        pm.nextOdometer = odometer(number("pm_next_odometer"));
        pm.nextDate = text("pm_next_date");
        pm.needsPM = isYes(rs->field(QStringLiteral("pm_req")).toString());
        return pm;
    }
    const auto parts = Data::t_parts::List(QStringLiteral("name = ?"), QString(), {name});
    if (parts.empty())
        return std::nullopt;
    // Names are unique; were they not, the last one read would be shown.
    const Data::t_parts& p = *parts.back();
    pm.name = p.sname;
    pm.info = p.spm_info;
    pm.required = p.spm_req;
    pm.odometerInterval = odometer(double(p.ipm_odometer));
    pm.monthsInterval = QString::number(p.ipm_months);
    pm.lastDate = p.spm_last_date;
    pm.lastOdometer = odometer(double(p.ipm_last_odometer));
    pm.lastCost = platform::FormatNumber(storedNumber(p.dpm_last_cost), QStringLiteral("###,###.00"));
    pm.nextOdometer = odometer(double(p.ipm_next_odometer));
    pm.nextDate = p.spm_next_date;
    pm.needsPM = isYes(p.spm_req);
    return pm;
}

QString GetPMDataODPM(const QString& name)
{
    return firstValue(QStringLiteral("SELECT pm_odometer FROM t_parts WHERE name =  ? "), name,
                      QStringLiteral("ServiceContainerControl.GetPMDataODPM"));
}

QString GetPMDataMOPM(const QString& name)
{
    return firstValue(QStringLiteral("SELECT pm_months FROM t_parts WHERE name = ? "), name,
                      QStringLiteral("ServiceContainerControl.GetPMDataMOPM"));
}

ServiceFields ServDataClear(const ServiceFields& current)
{
    ServiceFields f;
    f.status = GlobalModule::arServiceStatus.value(2);
    f.warranty = kNo;
    f.recurred = kNo;
    f.schedule = GlobalModule::arServSUE.value(1);
    f.componentPM.name = current.componentPM.name;
    f.componentPM.lastCost = current.componentPM.lastCost;
    f.servicePM = current.servicePM;
    return f;
}

ServiceFields CloneFields(const ServiceFields& current)
{
    ServiceFields f = ServDataClear(current);
    f.component = current.component;
    return f;
}

void PresetPMService(ServiceFields& f, const QString& component, const QString& problemDate)
{
    f.component = component.trimmed();
    if (const std::optional<ComponentPM> pm = ComponentPMInfo(f.component, PMShown::ComponentChoice))
        f.componentPM = *pm;
    f.problem = QStringLiteral("PM");
    f.problemDate = problemDate;
    f.pm = true;
}

} // namespace ServiceRecords
