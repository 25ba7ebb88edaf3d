#include "pages/service/ServiceRecords.h"

#include "data/Amount.h"
#include "data/CostAccumulators.h"
#include "data/Data.h"
#include "data/TextHelpers.h"
#include "data/Transaction.h"
#include "data/DependentDeletes.h"
#include "data/GlobalModule.h"
#include "data/PickLists.h"
#include "data/VehicleMatch.h"
#include "data/activerecord/DatabaseAdapter.h"
#include "data/modWMRDB.h"
#include "data/records/t_parts.h"
#include "data/records/t_picture277.h"
#include "data/records/t_service.h"
#include "data/schema/ComponentTally.h"
#include "platform/Database.h"
#include "platform/NumberFormat.h"
#include "platform/RowReader.h"
#include "platform/Seams.h"
#include "platform/XDate.h"
#include "shared/Alerts.h"

#include <cmath>
#include <tuple>
#include <utility>
#include <vector>

namespace ServiceRecords {

namespace {

// The Service list's columns, in the order its rows read them.
const QString kListRows =
    QStringLiteral("SELECT id, vehicle, component, serv_comp_date, serv_vendor, status, cost FROM t_service");

// A filter lets everything through only when it reads "All".
bool isAll(const QString& filter)
{
    return filter.trimmed().compare(QLatin1String("All"), Qt::CaseInsensitive) == 0;
}

// The filters' columns and values, in the order the WHERE binds them.
std::vector<std::pair<const char*, QString>> filterTerms(const ListFilter& filter)
{
    std::vector<std::pair<const char*, QString>> terms;
    for (const auto& [column, value] : {std::pair{"vehicle", &filter.vehicle}, std::pair{"serv_vendor", &filter.vendor},
                                        std::pair{"status", &filter.status}})
        if (!isAll(*value))
            terms.emplace_back(column, value->trimmed());
    return terms;
}

} // namespace

bool ListsEverything(const ListFilter& filter)
{
    return filterTerms(filter).empty();
}

std::unique_ptr<platform::RowReader> ReadListRows(const ListFilter& filter, std::optional<qint64> id)
{
    // A missing value reads as empty text, as the list shows it. Blanks at
    // either end count on neither side: an added service stores its status
    // trimmed, an updated one as shown, and a pick-list entry may end in one.
    QStringList where;
    QStringList binds;
    for (const auto& [column, value] : filterTerms(filter)) {
        const QLatin1String c(column);
        const QString stored = QStringLiteral("trim(ifnull(%1, ''))").arg(c);
        // Every letter's case is ignored. A text of A to Z alone (most names)
        // is matched by NOCASE first, and only stored texts with other
        // letters are folded: folding every row would double the read.
        bool ascii = true;
        for (QChar ch : value)
            ascii = ascii && ch.unicode() < 0x80;
        if (ascii) {
            where << QStringLiteral("(%1 = ? COLLATE NOCASE OR (length(%2) <> length(CAST(%2 AS BLOB)) AND "
                                    "casefold(%1) = casefold(?)))")
                         .arg(stored, c);
            binds << value << value;
        } else {
            where << QStringLiteral("casefold(%1) = casefold(?)").arg(stored);
            binds << value;
        }
        // A service stored with another vehicle's very name is that vehicle's.
        if (c == QLatin1String("vehicle")) {
            where << VehicleMatch::NotOtherVehicleSql(stored);
            binds << value << value;
        }
    }
    if (id)
        where << QStringLiteral("id = ?");
    QString sql = kListRows;
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    auto read = std::make_unique<platform::RowReader>(*Data::MainDB, sql, binds);
    if (id)
        read->bindInt64(int(binds.size()), *id);
    return read;
}

std::optional<qint64> StoredCount()
{
    // Kept in the file, as a rule: a count of every service walks an index
    // as long as the file's services.
    if (const std::optional<qint64> kept = ComponentTally::Total(*Data::MainDB))
        return *kept;
    platform::RecordSet rs = Data::MainDB->sqlSelect(QStringLiteral("SELECT count(*) FROM t_service"));
    if (Data::MainDB->error())
        return std::nullopt;
    return rs.eof() ? 0 : rs.column(0).toInt64();
}

std::optional<std::vector<ComponentCount>> CountByComponent()
{
    platform::Database& db = *Data::MainDB;
    // Kept in the file, as a rule; counted here in a file that lacks them.
    if (std::optional<std::vector<ComponentTally::Count>> kept = ComponentTally::Read(db)) {
        std::vector<ComponentCount> counts;
        counts.reserve(kept->size());
        for (ComponentTally::Count& c : *kept) {
            const bool text = !c.component.isEmpty();
            counts.push_back({std::move(c.component), c.services, text});
        }
        return counts;
    }
    platform::RowReader r(db, QStringLiteral("SELECT component, count(*), sum(typeof(component) <> 'text') FROM t_service "
                                             "GROUP BY component COLLATE NOCASE"));
    std::vector<ComponentCount> counts;
    while (r.next())
        counts.push_back({r.text(0), int(r.int64(1)), r.int64(2) == 0});
    if (db.error())
        return std::nullopt;
    return counts;
}

std::unique_ptr<platform::RowReader> ReadComponentRows(const QStringList& components)
{
    QStringList marks;
    for (qsizetype i = 0; i < components.size(); ++i)
        marks << QStringLiteral("?");
    return std::make_unique<platform::RowReader>(
        *Data::MainDB,
        kListRows + QStringLiteral(" WHERE component COLLATE NOCASE IN (") + marks.join(QStringLiteral(", "))
            + QLatin1Char(')'),
        components);
}

namespace {

const QString kOdometerPattern = QStringLiteral("##,###,###");
const QString kYes = QStringLiteral("Yes");
const QString kNo = QStringLiteral("No");
// Months beyond this would carry the due date past any calendar.
constexpr double kLargestMonths = 12000;

bool refuse(const QString& message)
{
    platform::dialogs().msgBox(message);
    return false;
}

// A stored odometer text; 0 for one that is no reading.
double reading(const QString& text)
{
    return GlobalModule::ReadReading(text).value_or(GlobalModule::Amount{}).value();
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

// A stored reading as the form shows it. Text an old version kept that
// reads as no reading ("12 mi") is shown as it is rather than as another
// number that a save would then store.
QString odometerShown(const QString& stored)
{
    const std::optional<GlobalModule::Amount> reading = GlobalModule::ReadReading(stored);
    return reading ? platform::FormatNumber(reading->value(), kOdometerPattern) : stored;
}

std::optional<platform::RecordSet> selectByName(const QString& sql, const QString& name, const QString& where,
                                                bool reported = true)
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
        if (reported)
            modWMRDB::DisplayDatabaseError(false, where);
        else
            platform::systemLog().warning(db.errorMessage());
        return std::nullopt;
    }
    return rs;
}

std::optional<QString> firstValue(const QString& sql, const QString& name, const QString& where)
{
    const std::optional<platform::RecordSet> rs = selectByName(sql, name, where);
    if (!rs)
        return std::nullopt;
    if (rs->eof())
        return QString();
    return rs->column(0).toString();
}

// The form's columns of the record. Adding stores the texts trimmed, an
// update as they are shown; the figures are those the checks read.
void formToRecord(const ServiceEntry& e, Data::t_service& s, bool trim)
{
    const ServiceFields& f = e.fields;
    const GlobalModule::CostAmounts& costs = e.costs;
    auto text = [trim](const QString& t) { return trim ? t.trimmed() : t; };
    s.scomments = f.solution;
    s.sproblem = f.problem;
    s.scomponent = text(f.component);
    s.dcost_labor = costs.labor.value();
    s.dcost_parts = costs.parts.value();
    s.dcost_shop_supplies = costs.shop.value();
    s.dcost_tax = costs.tax.value();
    s.dcost_disc = costs.discount.value();
    s.dcost = costs.total().value();
    s.sodmeter_serv = f.untouchedServiceOdometer.value_or(platform::Str(e.serviceOdometer));
    s.spm = f.storedPm ? *f.storedPm : f.pm ? kYes : kNo;
    s.sproblem_Date = text(f.problemDate);
    s.sproblem_odmeter = f.untouchedProblemOdometer.value_or(platform::Str(e.problemOdometer));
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

// The cost cells, readings and PM mark the user left alone, written back
// exactly as stored: also none or a text such as "TBD", which the record
// cannot hold. False after the error box: the record's save wrote its own
// figures there.
bool writeKeptCosts(const ServiceFields& f, qint64 id, const QString& where)
{
    static const char* const columns[] = {"cost_labor", "cost_parts", "cost_shop_supplies", "cost_disc", "cost_tax"};
    if (!Data::MainDB || Data::MainDB->error() || id <= 0)
        return true;
    QList<std::pair<QString, QVariant>> kept;
    for (size_t i = 0; i < 5; ++i)
        if (f.keptCostCells[i])
            kept.append({QLatin1String(columns[i]), *f.keptCostCells[i]});
    // A reading stored as none is kept as none, not as empty text.
    const std::pair<const char*, const std::optional<QString>*> readings[] = {
        {"odmeter_serv", &f.untouchedServiceOdometer}, {"problem_odmeter", &f.untouchedProblemOdometer}};
    for (const auto& [column, reading] : readings)
        if (*reading && (*reading)->isNull())
            kept.append({QLatin1String(column), QVariant()});
    if (f.storedPm && f.storedPm->isNull())
        kept.append({QStringLiteral("pm"), QVariant()});
    if (f.untouchedComponent && f.untouchedComponent->isNull())
        kept.append({QStringLiteral("component"), QVariant()});
    if (Data::RewriteColumns(QStringLiteral("t_service"), id, kept))
        return true;
    modWMRDB::DisplayDatabaseError(false, where);
    return false;
}

// The PM columns: set from the service and the component's intervals for a
// PM service with a completion date, empty otherwise.
void pmToRecord(const ServiceEntry& e, bool hasDate, Data::t_service& s)
{
    const ServiceFields& f = e.fields;
    if (f.pm && hasDate) {
        s.spm_odometer = platform::Str(e.serviceOdometer);
        s.spm_Date = f.completedDate.trimmed();
        s.spm_due_odometer = NextDueOdometer(e.serviceOdometer, f.componentPM.odometerInterval);
        s.spm_due_Date = NextDueDate(e.completed, f.componentPM.monthsInterval);
    } else {
        s.spm_odometer.clear();
        s.spm_Date.clear();
        s.spm_due_odometer.clear();
        s.spm_due_Date.clear();
    }
}

} // namespace


int LastServiceYear()
{
    return platform::XDate::today().year() + 1;
}

namespace {

constexpr const char* kCostMessages[] = {
    "Labor Cost not a number, please correct.",    "Parts Cost not a number, please correct.",
    "Shop Cost not a number, please correct.",     "Discount Cost not a number, please correct.",
    "Tax Cost not a number, please correct.",
};

// The five amounts of the form, each read once into what the record, its
// total and the cost counters share; the index of the first that does not
// read otherwise.
struct CostsRead {
    GlobalModule::CostAmounts costs;
    int refused = -1;
};
// A typed cost: symbols, commas and points with no digit read as 0; one in
// parentheses is no amount.
std::optional<GlobalModule::Amount> VerifyCost(const QString& text)
{
    QString figure = text.trimmed();
    for (const QString& sign : {QStringLiteral("$"), QStringLiteral(","), QStringLiteral("\u00a3"),
                                QStringLiteral("\u20ac"), QStringLiteral(".")})
        figure.remove(sign);
    if (figure.isEmpty())
        return GlobalModule::Amount{};
    if (text.contains(QLatin1Char('(')) || text.contains(QLatin1Char(')')))
        return std::nullopt;
    // Only the chosen currency symbol: "€12" under "$" would be stored as
    // twelve dollars.
    return GlobalModule::ReadMoney(text);
}

CostsRead readCosts(const ServiceFields& f)
{
    CostsRead read;
    GlobalModule::Amount* amounts[] = {&read.costs.labor, &read.costs.parts, &read.costs.shop, &read.costs.discount,
                                       &read.costs.tax};
    const QString* texts[] = {&f.labor, &f.parts, &f.shop, &f.discount, &f.tax};
    for (int i = 0; i < 5; ++i) {
        const std::optional<double>& untouched = f.untouchedCosts[size_t(i)];
        const std::optional<GlobalModule::Amount> a =
            untouched ? GlobalModule::ReadMoneyField(*texts[i], untouched) : VerifyCost(*texts[i]);
        if (!a && read.refused < 0)
            read.refused = i;
        *amounts[i] = a.value_or(GlobalModule::Amount{});
    }
    return read;
}

ServiceRead refusal(const char* message)
{
    return {std::nullopt, QString::fromUtf8(message)};
}

} // namespace

ServiceRead ReadService(const ServiceFields& f)
{
    const CostsRead read = readCosts(f);
    if (read.refused >= 0)
        return refusal(kCostMessages[read.refused]);
    ServiceEntry e;
    e.costs = read.costs;
    const QString completed = f.completedDate.trimmed();
    // Every amount counts here, the discount too: any cost needs a date.
    if (!e.costs.sum().isZero() && completed.isEmpty())
        return refusal("Has cost, must also have completion date, please correct");
    if (!f.untouchedComponent && f.component.trimmed().isEmpty())
        return refusal("Component field blank, please correct.");
    const bool closed = f.status.trimmed().compare(QStringLiteral("Closed"), Qt::CaseInsensitive) == 0;
    if (closed && f.servicedBy.trimmed().isEmpty())
        return refusal("Closed Status must have Service Facility, please correct.");
    if (closed && completed.isEmpty())
        return refusal("Closed Status must have Completion date, please correct.");
    if (!completed.isEmpty()) {
        e.completed = platform::XDate::parse(completed);
        const int last = LastServiceYear();
        if (!f.completedDateUntouched
            && (!e.completed || e.completed->year() < GlobalModule::kFirstCostYear || e.completed->year() > last))
            return {std::nullopt, QStringLiteral("Completion date invalid, must be between 2000 and ")
                                      + QString::number(last) + QStringLiteral(".\n\nPlease correct.")};
    }
    // An odometer may be empty or hold a reading: digits (with thousands
    // separators and a fraction) up to 99,999,999. A reading left as loaded
    // is not checked: an older file's reading the check would refuse must
    // not stop a save of another field.
    const auto odometer = [](const QString& text,
                             const std::optional<QString>& untouched) -> std::optional<double> {
        if (untouched) {
            const std::optional<GlobalModule::Amount> stored = GlobalModule::ReadReading(*untouched);
            return stored ? stored->value() : platform::Val(*untouched);
        }
        const std::optional<GlobalModule::Amount> typed = GlobalModule::ReadReading(text);
        return typed ? std::optional<double>(typed->value()) : std::nullopt;
    };
    const std::optional<double> serviceOdometer = odometer(f.serviceOdometer, f.untouchedServiceOdometer);
    if (!serviceOdometer)
        return refusal("Odometer at service date invalid, please correct.");
    const std::optional<double> problemOdometer = odometer(f.problemOdometer, f.untouchedProblemOdometer);
    if (!problemOdometer)
        return refusal("Odometer at problem date invalid, please correct.");
    e.serviceOdometer = *serviceOdometer;
    e.problemOdometer = *problemOdometer;
    e.fields = f;
    return {std::move(e), QString()};
}

bool ServVerify(const ServiceFields& f)
{
    const ServiceRead read = ReadService(f);
    return read.entry ? true : refuse(read.refusal);
}

double TotalCost(const ServiceFields& f)
{
    // An amount the save refuses still counts as its leading figures, as the
    // user reads the field; the refusal comes with the save.
    const QString* texts[] = {&f.labor, &f.parts, &f.shop, &f.discount, &f.tax};
    double v[5];
    for (size_t i = 0; i < 5; ++i) {
        const std::optional<double>& untouched = f.untouchedCosts[i];
        const std::optional<GlobalModule::Amount> a =
            untouched ? GlobalModule::ReadMoneyField(*texts[i], untouched) : VerifyCost(*texts[i]);
        v[i] = a ? a->value() : GlobalModule::KillDSCM(texts[i]->trimmed());
    }
    return v[0] + v[1] + v[2] - v[3] + v[4];
}

QString TotalCostText(const ServiceFields& f)
{
    return platform::FormatNumber(TotalCost(f), GlobalModule::gDolMask3);
}

QString NextDueOdometer(double serviceOdometer, const QString& interval)
{
    const double due = std::trunc(serviceOdometer + reading(interval));
    if (!std::isfinite(due) || std::fabs(due) > 9e15)
        return QString();
    return QString::number(qint64(due));
}

QString NextDueDate(const std::optional<platform::XDate>& completed, const QString& months)
{
    std::optional<platform::XDate> d = completed;
    if (!d)
        return QString();
    const double add = platform::Val(months.trimmed());
    if (std::fabs(add) > kLargestMonths)
        return QString();
    d->setMonth(int(std::trunc(d->month() + add)));
    return d->shortDate();
}

std::optional<QString> ServiceVehicle(const QString& component, const QString& vehicleFilter)
{
    if (!component.trimmed().isEmpty()) {
        // The name as the component is stored, blanks round it included.
        const std::optional<platform::RecordSet> rs =
            selectByName(QStringLiteral("SELECT vehicle FROM t_parts WHERE name = ?"), component,
                         QStringLiteral("ServiceContainerControl.ServiceVehicle"));
        if (!rs)
            return std::nullopt;
        const QString vehicle = rs->eof() ? QString() : rs->column(0).toString().trimmed();
        if (!vehicle.isEmpty())
            return vehicle;
    }
    const QString filter = vehicleFilter.trimmed();
    if (filter.compare(QStringLiteral("All"), Qt::CaseInsensitive) == 0)
        return QString();
    return filter;
}

std::optional<qint64> ServiceAdd(ServiceEntry& e, const QString& vehicleFilter, const QString& componentRow)
{
    const QString where = QStringLiteral("ServiceContainerControl.ServiceAdd");
    ServiceFields& f = e.fields;
    if (!modWMRDB::DBCkDup(QStringLiteral("t_service"), QStringLiteral("id"), f.id.trimmed(), where))
        return std::nullopt;

    Data::t_service service;
    formToRecord(e, service, true);
    const QString& component = componentRow.isEmpty() ? f.component : componentRow;
    const bool hasDate = !f.completedDate.trimmed().isEmpty();
    if (f.pm && hasDate) {
        // The due values follow the component's intervals as stored now. A
        // lookup that failed has said so, and nothing is stored: taken as no
        // interval, the next PM would be due at once.
        const std::optional<QString> odometer = GetPMDataODPM(component);
        if (!odometer)
            return std::nullopt;
        const std::optional<QString> months = GetPMDataMOPM(component);
        if (!months)
            return std::nullopt;
        f.componentPM.odometerInterval = *odometer;
        f.componentPM.monthsInterval = *months;
    }
    pmToRecord(e, hasDate, service);
    // A vehicle that cannot be read stores nothing: the costs would be
    // posted to another vehicle or to none.
    const std::optional<QString> vehicle =
        ServiceVehicle(componentRow.isEmpty() ? f.component.trimmed() : componentRow, vehicleFilter);
    if (!vehicle)
        return std::nullopt;
    service.svehicle = *vehicle;

    service.Save();
    if (!writeKeptCosts(f, service.iid, where))
        return std::nullopt;
    if (!GlobalModule::PostServiceChange(std::nullopt, GlobalModule::ServiceCost::FromRecord(service)))
        return std::nullopt;
    ++GlobalModule::NumOfServiceRecords;
    if (GlobalModule::ServiceListBuilt())
        GlobalModule::ServiceList.append(service.iid);
    return service.iid;
}

UpdateResult ServUpdate(const ServiceEntry& e)
{
    const ServiceFields& f = e.fields;
    const qint64 id = qint64(std::trunc(platform::Val(f.id)));
    const std::shared_ptr<Data::t_service> service = id > 0 ? Data::t_service::FindByID(id) : nullptr;
    if (!service) {
        // Deleted behind the page, or unreadable: the user is told which,
        // and the edits stay to be saved again.
        if (id > 0 && Data::MainDB)
            modWMRDB::TellUpdateFoundNone(QStringLiteral("service record"), QString::number(id),
                                          QStringLiteral("ServiceContainerControl.ServUpdateRec"));
        return UpdateResult::NotFound;
    }

    const GlobalModule::ServiceCost before = GlobalModule::ServiceCost::FromRecord(*service);
    formToRecord(e, *service, false);
    pmToRecord(e, !f.completedDate.isEmpty(), *service);

    service->Save();
    if (!writeKeptCosts(f, id, QStringLiteral("ServiceContainerControl.ServUpdateRec")))
        return UpdateResult::Failed;
    return GlobalModule::PostServiceChange(before, GlobalModule::ServiceCost::FromRecord(*service))
               ? UpdateResult::Updated
               : UpdateResult::Failed;
}

bool ServDelete(qint64 id)
{
    const std::shared_ptr<Data::t_service> service = id > 0 ? Data::t_service::FindByID(id) : nullptr;
    // A read that failed deletes nothing, and says why.
    const auto readFailed = [] {
        modWMRDB::DisplayDatabaseError(false, QStringLiteral("ServiceContainerControl.ServDelete"));
        return false;
    };
    if (!service && (id <= 0 || !Data::MainDB))
        return false;
    if (!service && Data::MainDB->error())
        return readFailed();
    const auto pictures = Data::t_picture277::List(QStringLiteral("ownerid = ?"), QString(), {id});
    // Pictures that could not be read would stay behind, to turn up on a
    // later service given the same id: the service stays too.
    if (pictures.empty() && Data::MainDB->error())
        return readFailed();
    for (const auto& picture : pictures)
        if (picture->sowner.compare(QStringLiteral("serv"), Qt::CaseInsensitive) == 0)
            picture->Delete();
    // Gone behind the page: only pictures left of it go; it has no costs
    // to take out and is no longer counted.
    if (!service)
        return !Data::MainDB->error();
    if (!GlobalModule::PostServiceChange(GlobalModule::ServiceCost::FromRecord(*service), std::nullopt))
        return false;
    service->Delete();
    --GlobalModule::NumOfServiceRecords;
    if (GlobalModule::ServiceListBuilt())
        GlobalModule::ServiceList.removeAll(id);
    return true;
}

bool ServdeleteVehicle(const QString& vehicle)
{
    const bool deleted = GlobalModule::DeleteVehicleRecords(QStringLiteral("t_service"), vehicle);
    GlobalModule::BuildListService();
    return deleted;
}

std::optional<bool> ServiceStored(qint64 id)
{
    if (!Data::MainDB)
        return std::nullopt;
    return platform::RowReader(*Data::MainDB, QStringLiteral("SELECT id FROM t_service WHERE id = ?"),
                               {QString::number(id)})
        .hasRow();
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
    f.storedCosts = std::array<double, 5>{cost.labor, cost.parts, cost.shop, cost.discount, cost.tax};
    if (const std::optional<ZRB_ActiveRecord::SavedValues>& saved = s->SavedPropertyValues()) {
        std::array<QVariant, 5> cells;
        const char* const names[] = {"dcost_labor", "dcost_parts", "dcost_shop_supplies", "dcost_disc", "dcost_tax"};
        for (size_t i = 0; i < 5; ++i) {
            const QVariant v = saved->value(QLatin1String(names[i]));
            // None reads back as the record's no-number mark.
            cells[i] = v.typeId() == QMetaType::Double && v.toDouble() == ZRB_ActiveRecord::kNullDouble ? QVariant() : v;
        }
        f.storedCostCells = cells;
    }
    f.serviceOdometer = odometerShown(s->sodmeter_serv);
    f.storedServiceOdometer = s->sodmeter_serv;
    f.solution = s->scomments;
    f.problem = s->sproblem;
    f.problemDate = s->sproblem_Date;
    f.problemOdometer = odometerShown(s->sproblem_odmeter);
    f.storedProblemOdometer = s->sproblem_odmeter;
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

std::optional<ComponentPM> ComponentPMInfo(const QString& name, PMShown how, bool reported)
{
    auto odometer = [](double v) { return platform::FormatNumber(v, kOdometerPattern); };
    ComponentPM pm;
    if (how == PMShown::ComponentChoice) {
        // The pick list offers a name an older version stored with blanks
        // round it trimmed: the exact name first, else that one.
        const std::optional<platform::RecordSet> rs = selectByName(
            QStringLiteral("SELECT name,vehicle,pm_info,pm_info_rtf,pm_next_date,pm_next_odometer,pm_last_odometer,"
                           "pm_last_date,pm_last_cost,pm_req,pm_months,pm_odometer FROM t_parts "
                           "WHERE name = ?1 OR trim(name) = ?1 ORDER BY name <> ?1 LIMIT 1"),
            name, QStringLiteral("ServiceContainerControl.CboServPart.Change"), reported);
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

std::optional<QString> GetPMDataODPM(const QString& name)
{
    return firstValue(QStringLiteral("SELECT pm_odometer FROM t_parts WHERE name =  ? "), name,
                      QStringLiteral("ServiceContainerControl.GetPMDataODPM"));
}

std::optional<QString> GetPMDataMOPM(const QString& name)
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

bool EditableFieldsDiffer(const ServiceFields& a, const ServiceFields& b)
{
    const auto texts = [](const ServiceFields& f) {
        return std::tie(f.status, f.component, f.warranty, f.schedule, f.pm, f.problem, f.problemDate,
                        f.problemOdometer, f.solution, f.startDate, f.completedDate, f.serviceOdometer, f.servicedBy,
                        f.docRef, f.labor, f.parts, f.shop, f.discount, f.tax, f.recurred, f.recurredDate,
                        f.recurredVendor);
    };
    return texts(a) != texts(b);
}

ServiceFields CloneFields(const ServiceFields& current)
{
    ServiceFields f = ServDataClear(current);
    f.component = current.component;
    return f;
}

bool PresetPMService(ServiceFields& f, const QString& component, const QString& problemDate)
{
    f.component = component.trimmed();
    const std::optional<ComponentPM> pm = ComponentPMInfo(f.component, PMShown::ComponentChoice);
    if (pm)
        f.componentPM = *pm;
    f.problem = QStringLiteral("PM");
    f.problemDate = problemDate;
    f.pm = true;
    return pm.has_value();
}

namespace {

QList<DocumentUse> documentUses(platform::RecordSet& rs)
{
    QList<DocumentUse> uses;
    for (; !rs.eof(); rs.moveNext())
        uses.append({rs.column(0).toInt64(), rs.column(1).toString(), rs.column(2).toString(), rs.column(3).toString()});
    return uses;
}

} // namespace

std::optional<QList<DocumentUse>> DocumentUses(const QString& where)
{
    if (!Data::MainDB)
        return std::nullopt;
    platform::Database& db = *Data::MainDB;
    platform::RecordSet rs = db.sqlSelect(QStringLiteral("SELECT id, docref, serv_comp_date, component FROM t_service"));
    if (db.error()) {
        platform::dialogs().msgBox(QStringLiteral("Service table error: ") + db.errorMessage() + QStringLiteral("\n")
                                   + where);
        return std::nullopt;
    }
    return documentUses(rs);
}

std::optional<QList<DocumentUse>> ServicesNamingDocument(const QString& docref)
{
    if (!Data::MainDB)
        return std::nullopt;
    platform::Database& db = *Data::MainDB;
    auto st = db.prepare(
        QStringLiteral("SELECT id, docref, serv_comp_date, component FROM t_service WHERE docref = ?"));
    platform::RecordSet rs;
    if (st) {
        st->bindText(0, docref);
        rs = st->select();
    }
    if (!st || db.error()) {
        // A read leaves nothing to undo.
        modWMRDB::DisplayDatabaseError(false, QStringLiteral("SOFindWin.FindThem"));
        return std::nullopt;
    }
    return documentUses(rs);
}

std::optional<bool> StillCarries(qint64 id, const QString& docref, const QString& where)
{
    if (!Data::MainDB)
        return std::nullopt;
    const std::optional<bool> same =
        platform::RowReader(*Data::MainDB, QStringLiteral("SELECT id FROM t_service WHERE id = ? AND docref = ?"),
                            {QString::number(id), docref})
            .hasRow();
    if (!same)
        modWMRDB::DisplayDatabaseError(false, where);
    return same;
}

QString ExportSql()
{
    return QStringLiteral(
        "SELECT component, comments, cost, cost_labor, cost_parts, cost_shop_supplies, cost_tax, cost_disc,"
        " odmeter_serv, pm, pm_due, pm_due_Date, pm_due_odometer, pm_due_info, pm_Date, pm_odometer, problem,"
        " problem_Date, problem_odmeter, recc_serv_vendor, recc_date, recocurrance, scheduled_emergency,"
        " serv_comp_date, serv_vendor, serv_start_date, status, vehicle, warrantied, docref,"
        " pic1, pic2, pic3, pic4, pic5, pic6, pic7, pic8, pic9, pic10, id FROM t_service ORDER BY id");
}

} // namespace ServiceRecords
