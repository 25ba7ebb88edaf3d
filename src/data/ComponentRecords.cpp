#include "data/ComponentRecords.h"

#include "data/CostCounterText.h"
#include "data/Data.h"
#include "data/DependentDeletes.h"
#include "data/GlobalModule.h"
#include "data/NameLists.h"
#include "data/PickLists.h"
#include "data/PictureRepair.h"
#include "data/TextHelpers.h"
#include "data/Transaction.h"
#include "data/VehicleMatch.h"
#include "data/activerecord/DatabaseAdapter.h"
#include "data/modWMRDB.h"
#include "data/records/t_parts.h"
#include "data/schema/ComponentTally.h"
#include "platform/Database.h"
#include "platform/NumberFormat.h"
#include "platform/RowReader.h"
#include "platform/Seams.h"
#include "platform/XDate.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace ComponentRecords {

namespace {

const QString kAddWhere = QStringLiteral("ComponentsContainerControl.PartAdd");
const QString kOdometerPattern = QStringLiteral("##,###,###");
const QString kPutPMWhere = QStringLiteral("ComponentsContainerControl.PartPutPM");

std::vector<std::shared_ptr<Data::t_parts>> byName(const QString& name)
{
    return Data::t_parts::List(QStringLiteral("name = ?"), QString(), {name});
}

bool refuse(const QString& message)
{
    platform::dialogs().msgBox(message);
    return false;
}

// An older file may still link a component to a project deleted long ago:
// it belongs to none and may go. A read that fails keeps the link.
bool projectStored(qint64 id)
{
    return platform::RowReader(*Data::MainDB, QStringLiteral("SELECT ID FROM t_enhancement WHERE ID = ?"),
                               {QString::number(id)})
        .hasRow()
        .value_or(true);
}

void formToRecord(const PartEntry& e, Data::t_parts& p)
{
    const PartFields& f = e.fields;
    const auto text = [&f](QString PartFields::*field) {
        return f.asStored.contains(field) ? f.*field : (f.*field).trimmed();
    };
    p.sname = f.name.trimmed();
    p.sbrand_name = text(&PartFields::brandName);
    p.svehicle_type = text(&PartFields::type);
    p.smodel = text(&PartFields::model);
    p.sinstal_date = text(&PartFields::installDate);
    p.smanf = text(&PartFields::manufacturer);
    p.ssn = text(&PartFields::serial);
    p.dcost = e.cost;
    p.sdesc = f.description;
    p.snote = f.notes;
    p.spm_info = f.pmInfo;
    p.spm_req = f.storedPmReq ? *f.storedPmReq : f.pmRequired ? QStringLiteral("Yes") : QStringLiteral("No");
    p.ipm_odometer = e.pmOdometer;
    p.ipm_months = e.pmMonths;
    p.ipm_next_odometer = e.nextOdometer;
    p.spm_next_date = text(&PartFields::nextDate);
    p.boriginalEquip = f.originalEquip;
    p.breplaced = f.replaced;
    p.sdtreplaced = text(&PartFields::dateReplaced);
    p.sdisposition = text(&PartFields::disposition);
    QString* names[kMaxDocuments] = {&p.sdocName1, &p.sdocName2, &p.sdocName3, &p.sdocName4, &p.sdocName5,
                                     &p.sdocName6, &p.sdocName7, &p.sdocName8, &p.sdocName9, &p.sdocName10};
    QString* paths[kMaxDocuments] = {&p.sdocref1, &p.sdocref2, &p.sdocref3, &p.sdocref4, &p.sdocref5,
                                     &p.sdocref6, &p.sdocref7, &p.sdocref8, &p.sdocref9, &p.sdocref10};
    for (int i = 0; i < kMaxDocuments; ++i) {
        const bool has = i < f.documents.size();
        *names[i] = has ? f.documents.at(i).first : QString();
        *paths[i] = has ? f.documents.at(i).second : QString();
    }
}

std::optional<platform::XDate> readDate(const QString& text)
{
    if (text.trimmed().isEmpty())
        return std::nullopt;
    if (auto d = platform::XDate::parse(text))
        return d;
    return platform::XDate::fromSQLDateTime(text);
}

// Figure and mark columns as the row read held them: none, a number, or a
// text such as "TBD", which the record reads as 0.
using StoredFigures = QList<std::pair<QString, QVariant>>;

struct FigureColumn {
    const char* column;
    const char* property;
};

const FigureColumn kCostColumn{"cost", "dcost"};
const FigureColumn kPmOdometerColumn{"pm_odometer", "ipm_odometer"};
const FigureColumn kPmMonthsColumn{"pm_months", "ipm_months"};
const FigureColumn kOriginalEquipColumn{"originalEquip", "boriginalEquip"};
const FigureColumn kReplacedColumn{"replaced", "breplaced"};

StoredFigures storedFigures(const Data::t_parts& part, const QList<FigureColumn>& columns)
{
    StoredFigures out;
    const std::optional<ZRB_ActiveRecord::SavedValues>& saved = part.SavedPropertyValues();
    if (!saved)
        return out;
    for (const FigureColumn& figure : columns) {
        QVariant v = saved->value(QString::fromLatin1(figure.property));
        if (v.typeId() == QMetaType::Double && v.toDouble() == ZRB_ActiveRecord::kNullDouble)
            v = QVariant();
        out.append({QString::fromLatin1(figure.column), v});
    }
    return out;
}

StoredFigures keptFigures(const Data::t_parts& part, const PartFields& f)
{
    const struct {
        FigureColumn figure;
        bool kept;
    } figures[] = {
        {kCostColumn, f.untouchedCost.has_value()},
        {kPmOdometerColumn, f.untouchedPmOdometer.has_value()},
        {kPmMonthsColumn, f.untouchedPmMonths.has_value()},
        {{"pm_next_odometer", "ipm_next_odometer"}, f.untouchedNextOdometer.has_value()},
        {{"pm_last_cost", "dpm_last_cost"}, true},
        {{"pm_last_odometer", "ipm_last_odometer"}, true},
        {kOriginalEquipColumn, f.keptOriginalEquip},
        {kReplacedColumn, f.keptReplaced},
    };
    QList<FigureColumn> kept;
    for (const auto& figure : figures)
        if (figure.kept)
            kept << figure.figure;
    return storedFigures(part, kept);
}

} // namespace

qint64 WholeNumber(const QString& text)
{
    return qint64(std::trunc(platform::Val(QString(text).remove(QLatin1Char(',')))));
}

std::optional<qint64> PartAdd(const PartEntry& entry)
{
    const PartFields& fields = entry.fields;
    const QString name = fields.name.trimmed();
    // Services and costs go under the name the pick list offers, trimmed:
    // one stored with blanks round this name would lose them to the new one.
    if (!modWMRDB::DBCkDup(QStringLiteral("t_parts"), QStringLiteral("name"), name, kAddWhere)
        || !modWMRDB::DBCkDupTrimmed(QStringLiteral("t_parts"), name, kAddWhere))
        return std::nullopt;
    Data::t_parts part;
    formToRecord(entry, part);
    part.svehicle = fields.vehicle;
    part.Save();
    GlobalModule::PartList << name;
    GlobalModule::SortList(GlobalModule::PartList);
    ++GlobalModule::NumOfPartRecords;
    return part.iid;
}

bool PartUpdate(const PartEntry& entry)
{
    auto found = byName(entry.fields.name);
    if (found.empty()) {
        // Deleted behind the page: the edits are not taken as saved.
        modWMRDB::TellUpdateFoundNone(QStringLiteral("component"), entry.fields.name,
                                      QStringLiteral("ComponentsContainerControl.PartUpdate"));
        return false;
    }
    for (const auto& part : found) {
        // The owner vehicle, enhancement link, last-PM values and pictures
        // are not the form's, and the name is the key other records use:
        // kept exactly.
        const QString name = part->sname;
        const StoredFigures kept = keptFigures(*part, entry.fields);
        formToRecord(entry, *part);
        part->sname = name;
        part->Save();
        if (!Data::RewriteColumns(QStringLiteral("t_parts"), part->iid, kept)) {
            modWMRDB::DisplayDatabaseError(false, QStringLiteral("ComponentsContainerControl.PartUpdate"));
            return false;
        }
    }
    return true;
}

std::optional<bool> PartStored(const QString& name)
{
    if (!Data::MainDB)
        return std::nullopt;
    return platform::RowReader(*Data::MainDB, QStringLiteral("SELECT id FROM t_parts WHERE name = ?"), {name}).hasRow();
}

std::optional<bool> PartIdStored(qint64 id)
{
    if (!Data::MainDB)
        return std::nullopt;
    return platform::RowReader(*Data::MainDB, QStringLiteral("SELECT id FROM t_parts WHERE id = ?"),
                               {QString::number(id)})
        .hasRow();
}

std::optional<ShownPart> PartLoad(const QString& name)
{
    auto found = byName(name);
    if (found.empty())
        return std::nullopt;
    const Data::t_parts& p = *found.front();
    ShownPart out;
    out.id = p.iid;
    out.enhanceId = p.ienhance_id;
    PartFields& f = out.fields;
    f.name = p.sname;
    f.type = p.svehicle_type;
    // The areas show these two trimmed.
    f.description = p.sdesc;
    f.notes = p.snote;
    f.pmInfo = p.spm_info;
    f.brandName = p.sbrand_name;
    // An empty (NULL) cost reaches the record as a sentinel: no cost.
    const bool noCost = p.dcost == 0 || !std::isfinite(p.dcost) || std::fabs(p.dcost) == ZRB_ActiveRecord::kNullDouble;
    f.cost = noCost ? QString() : platform::FormatNumber(p.dcost, GlobalModule::gDolMask4);
    f.storedCost = noCost ? 0.0 : p.dcost;
    f.model = p.smodel;
    f.serial = p.ssn;
    f.installDate = p.sinstal_date;
    f.originalEquip = p.boriginalEquip;
    f.replaced = p.breplaced;
    f.dateReplaced = p.sdtreplaced;
    f.disposition = p.sdisposition;
    f.pmOdometer = platform::FormatNumber(double(p.ipm_odometer), kOdometerPattern);
    f.storedPmOdometer = p.ipm_odometer;
    f.pmMonths = QString::number(p.ipm_months);
    f.storedPmMonths = p.ipm_months;
    f.pmRequired = p.spm_req.compare(QLatin1String("Yes"), Qt::CaseInsensitive) == 0;
    f.storedPmReq = p.spm_req;
    f.nextDate = p.spm_next_date;
    f.nextOdometer = platform::FormatNumber(double(p.ipm_next_odometer), kOdometerPattern);
    f.storedNextOdometer = p.ipm_next_odometer;
    f.vehicle = p.svehicle;
    f.manufacturer = p.smanf;
    const QString* names[kMaxDocuments] = {&p.sdocName1, &p.sdocName2, &p.sdocName3, &p.sdocName4, &p.sdocName5,
                                           &p.sdocName6, &p.sdocName7, &p.sdocName8, &p.sdocName9, &p.sdocName10};
    const QString* paths[kMaxDocuments] = {&p.sdocref1, &p.sdocref2, &p.sdocref3, &p.sdocref4, &p.sdocref5,
                                           &p.sdocref6, &p.sdocref7, &p.sdocref8, &p.sdocref9, &p.sdocref10};
    for (int i = 0; i < kMaxDocuments; ++i)
        if (!paths[i]->isEmpty())
            f.documents << DocumentRef(*names[i], *paths[i]);
    // Pictures left damaged by an old version are emptied (only when there are such).
    GlobalModule::BLOBFixPart(p.sname);
    return out;
}

void TellCostsUnread(const QString& error)
{
    platform::dialogs().msgBox(QStringLiteral("Could not find partcounters data: ") + error
                               + QStringLiteral("\nComponentsContainerControl.GetCostPart"));
}

bool ReadOtherCaseCosts(CounterRows& rows)
{
    rows.Empty(QStringLiteral("t_parts"));
    if (!Data::MainDB)
        return false;
    platform::Database& db = *Data::MainDB;
    // The list looks a component up only when the row of its very name gives
    // no total: when every component has one, there is nothing more to read.
    {
        platform::RowReader missing(db, QStringLiteral("SELECT 1 FROM t_parts p WHERE NOT EXISTS (SELECT 1 FROM "
                                                       "partcounters c WHERE c.name = p.name AND c.total IS NOT NULL) "
                                                       "LIMIT 1"));
        const bool any = missing.next();
        if (db.error())
            return false;
        if (!any)
            return true;
    }
    return rows.ReadOtherCase(QStringLiteral("partcounters"), QStringLiteral("t_parts"));
}

const QStringList& CostShares()
{
    static const QStringList shares{QString(), QStringLiteral("_labor"), QStringLiteral("_parts"),
                                    QStringLiteral("_shop"), QStringLiteral("_tax"), QStringLiteral("_disc")};
    return shares;
}

QStringList CostBlockTexts(const QString& name)
{
    // Only the rows of the name and of its trimmed name, in any letter case.
    QStringList keys;
    for (const QString& share : CostShares())
        keys << (name + share).toCaseFolded() << (name.trimmed() + share).toCaseFolded();
    QStringList marks;
    for (int i = 0; i < int(keys.size()); ++i)
        marks << QStringLiteral("?");
    CounterRows rows;
    const bool read = rows.Read(QStringLiteral("partcounters"), QStringLiteral("t_parts"),
                                QStringLiteral("casefold(name) IN (") + marks.join(QStringLiteral(", "))
                                    + QLatin1Char(')'),
                                keys);
    const QString error = read || !Data::MainDB ? QString() : Data::MainDB->errorMessage();
    QStringList out;
    for (const QString& share : CostShares()) {
        // Each amount that cannot be found says so, as when each was read.
        if (!read && Data::MainDB)
            TellCostsUnread(error);
        out << (read ? rows.Text(name, share) : QString());
    }
    return out;
}

std::optional<QList<PartService>> PartServices(const QString& name)
{
    if (!Data::MainDB)
        return std::nullopt;
    platform::Database& db = *Data::MainDB;
    const QString columns = QStringLiteral("SELECT id,odmeter_serv,pm,pm_due_date,cost,pm_due_odometer,pm_date,"
                                           "pm_odometer,serv_comp_date,component FROM t_service WHERE ");
    // Letter case and blanks round the name aside: the pick lists offer a
    // name an older version stored with blanks round it trimmed, and a
    // service is stored under the name chosen there. The kept counts name
    // each stored component (A to Z aside), so the services are read through
    // the index; without them every service is looked at.
    QStringList names;
    const std::optional<std::vector<ComponentTally::Count>> kept = ComponentTally::Read(db);
    if (kept) {
        const QString folded = name.trimmed().toCaseFolded();
        for (const ComponentTally::Count& c : *kept)
            if (c.component.trimmed().toCaseFolded() == folded)
                names << c.component;
    }
    QStringList marks;
    for (qsizetype i = 0; i < names.size(); ++i)
        marks << QStringLiteral("?");
    // A service stored with another component's exact name is that one's
    // alone: its PM would be taken into this component's schedule.
    auto st = db.prepare((!kept ? columns + QStringLiteral("casefold(trim(component)) = casefold(trim(?))")
                                : columns + QStringLiteral("component COLLATE NOCASE IN (")
                                      + marks.join(QLatin1Char(',')) + QLatin1Char(')'))
                         + QStringLiteral(" AND ") + VehicleMatch::NotOtherStoredNameSql(QStringLiteral("component"),
                                                                                       QStringLiteral("t_parts")));
    platform::RecordSet rs;
    if (st) {
        int bound = 0;
        if (!kept)
            st->bindText(bound++, name);
        for (const QString& listed : std::as_const(names))
            st->bindText(bound++, listed);
        st->bindText(bound++, name);
        st->bindText(bound, name);
        rs = st->select();
    }
    if (!st || db.error()) {
        platform::dialogs().msgBox(QStringLiteral("Could not fill service data: ") + db.errorMessage()
                                   + QStringLiteral("\nComponentsContainerControl.PartPopDataServLB"));
        return std::nullopt;
    }
    QList<PartService> out;
    for (; !rs.eof(); rs.moveNext()) {
        PartService s;
        s.id = rs.field(QStringLiteral("id")).toInt64();
        s.pm = rs.field(QStringLiteral("pm")).toString();
        s.pmDate = rs.field(QStringLiteral("pm_date")).toString();
        s.pmOdometer = rs.field(QStringLiteral("pm_odometer")).toString();
        s.doneDate = rs.field(QStringLiteral("serv_comp_date")).toString();
        s.doneOdometer = rs.field(QStringLiteral("odmeter_serv")).toString();
        s.dueDate = rs.field(QStringLiteral("pm_due_date")).toString();
        s.dueOdometer = rs.field(QStringLiteral("pm_due_odometer")).toString();
        s.cost = rs.field(QStringLiteral("cost")).toDouble();
        s.component = rs.field(QStringLiteral("component")).toString();
        out << s;
    }
    // Newest first; texts that are no date (the empty date among them) go
    // last, in the order read.
    const auto doneOf = [](const PartService& s) {
        auto d = readDate(s.doneDate);
        return d && !d->isEmptyDate() ? d : std::nullopt;
    };
    std::stable_sort(out.begin(), out.end(), [&doneOf](const PartService& a, const PartService& b) {
        const auto da = doneOf(a);
        const auto db = doneOf(b);
        if (!da || !db)
            return da.has_value() && !db.has_value();
        return da->totalSeconds() > db->totalSeconds();
    });
    return out;
}

namespace {

// A distance and a cost as the service log shows them: whole distances
// above 0 (none below), costs to the cent.
qint64 loggedDistance(const QString& stored)
{
    const double value = platform::Val(stored);
    return value > 0 ? WholeNumber(platform::FormatNumber(value, QStringLiteral("##,###,###"))) : 0;
}

double loggedCost(double cost)
{
    return platform::Val(platform::FormatNumber(cost, QStringLiteral("###,###.00")).remove(QLatin1Char(',')));
}

} // namespace

std::optional<PMValues> PMFromNewestService(const QList<PartService>& log, const QString& nextDueDate,
                                            qint64 nextDueOdometer)
{
    const auto pm = std::find_if(log.begin(), log.end(), [](const PartService& s) {
        return s.pm.trimmed().compare(QStringLiteral("Yes"), Qt::CaseInsensitive) == 0;
    });
    if (pm == log.end())
        return std::nullopt;
    platform::XDate done;
    const bool dated = platform::ParseDate(pm->doneDate, done) && !done.isEmptyDate();
    // Compared as sort keys, so a due text that is no date is compared as
    // it stands: an empty one lets any dated service through.
    const QString doneKey = dated ? done.sortKey() : QString();
    platform::XDate due;
    const QString dueKey = platform::ParseDate(nextDueDate, due) ? due.sortKey() : nextDueDate;
    const bool newerByDate = !doneKey.isEmpty() && doneKey > dueKey;
    qint64 at = WholeNumber(pm->pmOdometer);
    if (at <= 0)
        at = WholeNumber(pm->doneOdometer);
    const bool newerByOdometer = nextDueOdometer > 0 && at > nextDueOdometer;
    if (!newerByDate && !newerByOdometer)
        return std::nullopt;
    PMValues v;
    // As the log shows it: a short date, the empty date among them, or none.
    platform::XDate next;
    if (platform::ParseDate(pm->dueDate, next))
        v.nextDate = next.shortDate();
    v.nextOdometer = loggedDistance(pm->dueOdometer);
    v.lastDate = dated ? done.shortDate() : QString();
    v.lastOdometer = loggedDistance(pm->doneOdometer);
    v.lastCost = loggedCost(pm->cost);
    if (v.lastCost == 0 && pm + 1 != log.end())
        v.lastCost = loggedCost((pm + 1)->cost);
    return v;
}

std::optional<bool> ServiceStillListed(qint64 id, const QString& component, const std::optional<QString>& completed,
                                       const QString& where)
{
    if (!Data::MainDB)
        return std::nullopt;
    QString sql = QStringLiteral("SELECT id FROM t_service WHERE id = ? AND IFNULL(component, '') = ?");
    QStringList values{QString::number(id), component};
    if (completed) {
        sql += QStringLiteral(" AND IFNULL(serv_comp_date, '') = ?");
        values << *completed;
    }
    const std::optional<bool> same = platform::RowReader(*Data::MainDB, sql, values).hasRow();
    if (!same)
        modWMRDB::DisplayDatabaseError(false, where);
    return same;
}

QString StoredComponentName(const QString& listed)
{
    if (!Data::MainDB || listed.isEmpty())
        return listed;
    // Stored names are never rewritten, so one an older version kept with
    // blanks round it is looked up as it is stored.
    platform::RowReader r(*Data::MainDB,
                          QStringLiteral("SELECT name FROM t_parts WHERE name = ?1 OR trim(name) = ?1 "
                                         "ORDER BY name <> ?1 LIMIT 1"),
                          {listed});
    return r.next() ? r.text(0) : listed;
}

std::optional<QString> ListedComponent(const QString& text)
{
    const QString name = text.trimmed();
    if (name.isEmpty())
        return std::nullopt;
    // "Acme" beside "ACME" are two components: the exact name first.
    std::optional<QString> found;
    for (const QString& listed : std::as_const(GlobalModule::PartList)) {
        if (listed == name)
            return listed;
        if (!found && listed.compare(name, Qt::CaseInsensitive) == 0)
            found = listed;
    }
    return found;
}

QList<PartService> ScheduleServices(const QList<PartService>& log, const QString& name)
{
    QList<PartService> own;
    for (const PartService& s : log) {
        const std::optional<QString> chosen = ListedComponent(s.component);
        if (!chosen || *chosen == name.trimmed())
            own << s;
    }
    return own;
}

bool PartPutPM(const QString& name, const PMValues& values)
{
    auto found = byName(name);
    bool written = false;
    // Taken only as the file holds it: values refused at the commit are not
    // the component's schedule.
    const bool committed = Data::WriteInTransaction(
        [&] {
            for (const auto& part : found) {
                // The figures and marks it does not take from the service
                // stay as stored, none or a note such as "TBD" included.
                const StoredFigures kept =
                    storedFigures(*part, {kCostColumn, kPmOdometerColumn, kPmMonthsColumn,
                                          kOriginalEquipColumn, kReplacedColumn});
                part->spm_next_date = values.nextDate;
                part->ipm_next_odometer = values.nextOdometer;
                part->spm_last_date = values.lastDate;
                part->ipm_last_odometer = values.lastOdometer;
                part->dpm_last_cost = values.lastCost;
                part->Save();
                if (!Data::RewriteColumns(QStringLiteral("t_parts"), part->iid, kept)) {
                    modWMRDB::DisplayDatabaseError(false, kPutPMWhere);
                    return false;
                }
                written = true;
            }
            return true;
        },
        kPutPMWhere);
    if (!committed || !written)
        return false;
    GlobalModule::BLOBFixPart(name);
    return true;
}

std::optional<PMValues> PartRefreshPM(const QString& name)
{
    const std::optional<ShownPart> shown = PartLoad(name);
    if (!shown || !shown->fields.pmRequired)
        return std::nullopt;
    const std::optional<QList<PartService>> log = PartServices(name);
    if (!log)
        return std::nullopt;
    const auto values = PMFromNewestService(ScheduleServices(*log, name), shown->fields.nextDate,
                                            WholeNumber(shown->fields.nextOdometer));
    if (!values || !PartPutPM(name, *values))
        return std::nullopt;
    return values;
}

QString ServiceCountText(qsizetype count)
{
    return QStringLiteral("Component has been serviced ") + QString::number(count) + QStringLiteral(" times.");
}

bool PartAddOther(const QString& name, const QString& vehicle, const std::function<void()>& listed)
{
    const QString where = QStringLiteral("ComponentsContainerControl.PartAddOther");
    const QString trimmed = name.trimmed();
    // As for the add: one stored with blanks round this name keeps its
    // services and costs under it.
    if (trimmed.isEmpty() || !modWMRDB::DBCkDup(QStringLiteral("t_parts"), QStringLiteral("name"), trimmed, where)
        || !modWMRDB::DBCkDupTrimmed(QStringLiteral("t_parts"), trimmed, where))
        return false;
    Data::t_parts part;
    part.sname = trimmed;
    part.svehicle = vehicle.trimmed();
    if (!Data::WriteInTransaction([&] { part.Save(); return true; }, where))
        return false;
    GlobalModule::BLOBFixPart(trimmed);
    // The pick list holds names as they are stored.
    GlobalModule::PartList << trimmed;
    ++GlobalModule::NumOfPartRecords;
    GlobalModule::SortList(GlobalModule::PartList);
    if (listed)
        listed();
    platform::dialogs().msgBox(QStringLiteral("A COMPONENT record, '") + name
                               + QStringLiteral("' has been been added to the DataBase with little information.\n\n"
                                                "It should be updated with more information when possible."));
    return true;
}

bool PartDelete(const QString& name)
{
    const auto found = byName(name);
    if (found.empty()) {
        // A read that failed deletes nothing and says why; a component already gone
        // behind the page only leaves the pick list (the count is taken
        // again when the list is refilled).
        if (!Data::MainDB)
            return false;
        if (Data::MainDB->error()) {
            modWMRDB::DisplayDatabaseError(false, QStringLiteral("ComponentsContainerControl.PartDelete"));
            return false;
        }
        DropStoredName(GlobalModule::PartList, name);
        return true;
    }
    for (const auto& part : found) {
        if (part->ienhance_id != 0 && projectStored(part->ienhance_id))
            return refuse(QStringLiteral("This record is use in Enhancements record ID: ")
                          + QString::number(part->ienhance_id) + QStringLiteral("\n\nDelete canceled"));
    }
    const bool abandoned =
        GlobalModule::DeleteSub(GlobalModule::ComponentDeleteChecks(), name, QStringLiteral("Component"), [&] {
            for (const auto& part : found) {
                if (!Data::MainDB)
                    return false;
                // Its pictures would otherwise turn up on a later component with the same id.
                auto st = Data::MainDB->prepare(QStringLiteral("DELETE FROM t_picture277 WHERE owner = ? AND ownerid = ?"));
                if (!st)
                    return false;
                st->bindText(0, QStringLiteral("part"));
                st->bindInt64(1, part->iid);
                st->execute();
                if (Data::MainDB->error()) {
                    modWMRDB::DisplayDatabaseError(false, QStringLiteral("ComponentsContainerControl.PartDelete"));
                    return false;
                }
                part->Delete();
            }
            return true;
        }, QStringLiteral("t_parts"));
    if (abandoned)
        return false;
    --GlobalModule::NumOfPartRecords;
    DropStoredName(GlobalModule::PartList, name);
    return true;
}

std::unique_ptr<platform::RowReader> PMComponentsReader()
{
    return std::make_unique<platform::RowReader>(
        *Data::MainDB, QStringLiteral("SELECT vehicle,name,pm_next_date,pm_next_odometer,pm_last_cost,pm_info"
                                      " FROM t_parts WHERE casefold(pm_req) = 'yes'"));
}

std::unique_ptr<platform::RowReader> ReadListRows(bool withCosts)
{
    if (!withCosts)
        return std::make_unique<platform::RowReader>(
            *Data::MainDB, QStringLiteral("SELECT id,name,vehicle,pm_info_rtf,pm_next_date,pm_next_odometer,NULL FROM t_parts"));
    return std::make_unique<platform::RowReader>(
        *Data::MainDB, QStringLiteral("SELECT p.id,p.name,p.vehicle,p.pm_info_rtf,p.pm_next_date,p.pm_next_odometer,c.total"
                                      " FROM t_parts p LEFT JOIN partcounters c ON c.name = p.name"));
}

} // namespace ComponentRecords
