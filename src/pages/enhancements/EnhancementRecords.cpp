/*
 * Reads and writes enhancement projects, the services and components linked to them, their
 * indirect costs and their pictures, with plain SQL or through the record classes. A link is the
 * project's id in the enhance_id column of t_service or t_parts, where 0 means no project;
 * indirect costs and pictures point back through ownerid. Statements go to one shared connection,
 * and its error state after a call tells a failed read from an empty one, so it must be looked at
 * before another statement runs. Writes run inside a transaction, after the checks and questions
 * that could stop them. Several saves go through a record class that writes whole rows, so cells
 * that must stay as stored are put back straight afterwards, in the same transaction.
 */
#include "pages/enhancements/EnhancementRecords.h"

#include "data/Amount.h"
#include "data/Data.h"
#include "data/GlobalModule.h"
#include "data/PickLists.h"
#include "data/PictureRepair.h"
#include "data/Transaction.h"
#include "data/activerecord/SavedValues.h"
#include "data/activerecord/TableInfo.h"
#include "data/modWMRDB.h"
#include "data/records/ActiveRecordBase.h"
#include "data/records/t_enh_idc.h"
#include "data/records/t_enhancement.h"
#include "data/records/t_service.h"
#include "platform/Database.h"
#include "platform/Exceptions.h"
#include "platform/NumberFormat.h"
#include "platform/RowReader.h"
#include "platform/Seams.h"
#include "platform/XDate.h"
#include "shared/Alerts.h"

#include <algorithm>
#include <utility>

namespace EnhancementRecords {

namespace {

// The two patterns differ only in the comma that groups thousands; the part after the semicolon is
// the form for negative amounts, in parentheses instead of with a minus sign.
const QString kRowPattern = QStringLiteral("##0.00;(##0.00)");
const QString kProjectPattern = QStringLiteral("###,##0.00;(###,##0.00)");

// These names end up in the messages shown to the user. EnhancementForm spells the delete and save
// names out again in DeleteRoutine and SaveRoutine, so a change here must be made there too.
const QString kDeleteWhere = QStringLiteral("ccEnhData.RecordDelete");
const QString kSaveWhere = QStringLiteral("ccEnhData.RecordSave");
const QString kLinkPartWhere = QStringLiteral("EnhancementsContainerControl.LBPartIDAdd");
const QString kLinkServiceWhere = QStringLiteral("ccEnhData.bbServAdd");
const QString kUnlinkServiceWhere = QStringLiteral("ccEnhData.bbServDel");
const QString kIdcWhere = QStringLiteral("ccEnhData.bbIDCostSave");

platform::Database& db()
{
    // Throwing here lets the other functions use the reference without a check of their own.
    if (!Data::MainDB)
        throw platform::NilObjectException(QStringLiteral("Data.MainDB is not set"));
    return *Data::MainDB;
}

// A stored project date as the record class reads it; text that is no date
// counts as none, so one bad cell never hides the project.
QDate storedDate(const platform::DbValue& cell)
{
    try {
        // The cell goes through the record class's own reader, so a date means the same here as in
        // a record loaded by that class; the time part is dropped.
        return ZRB_ActiveRecord::StoredDateValue(cell, ZRB_ActiveRecord::DbType::Date).toDateTime().date();
    } catch (const platform::UnsupportedFormatException&) {
        // An invalid QDate stands for no date throughout these functions.
        return QDate();
    }
}

// A project date is kept as midnight of its day, and an invalid date becomes a null QDateTime, the
// record's form of no date.
QDateTime asStored(const QDate& date)
{
    return date.isValid() ? QDateTime(date, QTime(0, 0)) : QDateTime();
}

// Runs one statement with the values bound; false with the connection's
// error set.
bool run(const QString& sql, const QVariantList& values)
{
    // The placeholders are filled in list order from index 0, so the list must follow the order of
    // the question marks in the SQL.
    auto st = db().prepare(sql);
    if (!st)
        return false;
    for (int i = 0; i < values.size(); ++i) {
        // Just two kinds of value are told apart: whatever is not a QString is bound as a 64-bit
        // integer. A double would lose its fraction and an empty QVariant would be stored as 0, so
        // neither may be passed in.
        if (values.at(i).typeId() == QMetaType::QString)
            st->bindText(i, values.at(i).toString());
        else
            st->bindInt64(i, values.at(i).toLongLong());
    }
    st->execute();
    return !db().error();
}

// Whether the look-up finds a row; nothing when it fails.
std::optional<bool> found(const QString& sql, qint64 id)
{
    // Three outcomes are kept apart: true for a row, false for none, and nothing when the
    // statement could not be prepared or run. Callers that would add or overwrite on false depend
    // on that third case.
    auto st = db().prepare(sql);
    if (!st)
        return std::nullopt;
    st->bindInt64(0, id);
    platform::RecordSet rs = st->select();
    if (db().error())
        return std::nullopt;
    return !rs.eof();
}

// Folds a failed look-up into false. A caller that has to know which it was asks db().error()
// straight afterwards.
bool exists(const QString& sql, qint64 id)
{
    return found(sql, id).value_or(false);
}

const QString kProjectLookup = QStringLiteral("SELECT 1 FROM t_enhancement WHERE ID = ?");

// An id of 0 or less belongs to a project not yet stored, so it is answered without a query.
bool projectStored(qint64 id)
{
    return id > 0 && exists(kProjectLookup, id);
}

// What belongs to the projects a condition picks: their links, costs and pictures.
bool deleteBelongings(const QString& projects, const QVariantList& values)
{
    // The condition is pasted into the SQL as text, so it must be fixed SQL with placeholders and
    // never user input; the same values are bound anew for each of the four statements.
    // DeleteProject passes "?" and its id, which gives "IN (?)". Services and components outlive
    // the project and merely lose their link, while costs and pictures are deleted. The chain
    // stops at the first failure, so the caller must hold a transaction around it.
    return run(QStringLiteral("UPDATE t_service SET enhance_id = 0 WHERE enhance_id IN (") + projects
                   + QStringLiteral(")"),
               values)
        && run(QStringLiteral("UPDATE t_parts SET enhance_id = 0 WHERE enhance_id IN (") + projects
                   + QStringLiteral(")"),
               values)
        && run(QStringLiteral("DELETE FROM t_enh_idc WHERE ownerid IN (") + projects + QStringLiteral(")"), values)
        && run(QStringLiteral("DELETE FROM t_picture277 WHERE owner = 'enha' AND ownerid IN (") + projects
                   + QStringLiteral(")"),
               values);
}

// The query must select id, name, then the two dates if `dates` is set, then the cost, which is
// therefore column 4 or column 2. Nothing returned means the user has already been told of the
// error; an empty list means that no record is linked.
std::optional<std::vector<CostRow>> linkedRows(const QString& sql, qint64 project, bool dates, const QString& where)
{
    auto st = db().prepare(sql);
    platform::RecordSet rs;
    if (st) {
        st->bindInt64(0, project);
        rs = st->select();
    }
    if (!st || db().error()) {
        modWMRDB::DisplayDatabaseError(true, where);
        return std::nullopt;
    }
    std::vector<CostRow> rows;
    rows.reserve(rs.rowCount());
    for (; !rs.eof(); rs.moveNext()) {
        CostRow r;
        r.id = rs.column(0).toInt64();
        r.name = rs.column(1).toString();
        if (dates) {
            r.start = rs.column(2).toString();
            r.end = rs.column(3).toString();
        }
        r.cost = rs.column(dates ? 4 : 2).toDouble();
        rows.push_back(std::move(r));
    }
    return rows;
}

// Asks before a record leaves another project; true to go on.
bool mayMove(qint64 current, qint64 project, const QString& message, QWidget* parent)
{
    // A record with no project, or already in this one, moves without a question. With project 3,
    // a current link of 0 or 3 passes at once, while a link of 7 is asked about.
    if (current == 0 || current == project)
        return true;
    // Cancel is the second button, hence the 2; every other answer goes on with the move.
    return GlobalModule::Alert(GlobalModule::AlertType::Caution, message,
                               QStringLiteral("Do you want to 'Cancel' or 'Continue'?. "), QStringLiteral("Continue"),
                               QStringLiteral("Cancel"), QString(), parent)
        != 2;
}

// The columns of the row that hold NULL; nothing when it cannot be read.
std::optional<QStringList> nullColumns(const QString& table, qint64 id)
{
    auto st = db().prepare(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE id = ?"));
    if (!st)
        return std::nullopt;
    st->bindInt64(0, id);
    const platform::RecordSet rs = st->select();
    if (db().error())
        return std::nullopt;
    // The eof test in the loop keeps a missing row from being read, so a record that is gone gives
    // an empty list, not a failure.
    QStringList out;
    for (int c = 0; !rs.eof() && c < rs.columnCount(); ++c)
        if (rs.column(c).isNull())
            out << rs.columnName(c);
    return out;
}

// The link of a service through its record class, which stamps it.
LinkResult setServiceLink(qint64 serviceId, qint64 project, QWidget* parent, bool unlinking)
{
    // The checks run from cheapest to most intrusive: the service is read, then its present link
    // and the project are checked, then the user is asked, and only then does the transaction
    // begin. No transaction is thus held open while a question waits.
    const std::shared_ptr<Data::t_service> service = serviceId > 0 ? Data::t_service::FindByID(serviceId) : nullptr;
    if (!service) {
        // A read that failed is told, as a component's is; a service gone
        // behind the page is passed over.
        if (serviceId > 0 && db().error()) {
            modWMRDB::DisplayDatabaseError(false, unlinking ? kUnlinkServiceWhere : kLinkServiceWhere);
            return LinkResult::Failed;
        }
        return LinkResult::NotFound;
    }
    // A service that has no project, or has since moved to another one, is left alone, so a stale
    // row on the page cannot break another project's link.
    if (unlinking && (service->ienhance_id == 0 || service->ienhance_id != project))
        return LinkResult::NotLinked;
    // The project is looked up before the user is asked, so a question is never put about a
    // project that is gone, and no service is pointed at a missing id.
    if (!unlinking && !ProjectStillStored(project, kLinkServiceWhere))
        return LinkResult::Failed;
    if (!unlinking
        && !mayMove(service->ienhance_id, project, QStringLiteral("Service Record with ID used in another project. "),
                    parent))
        return LinkResult::Cancelled;
    service->ienhance_id = unlinking ? 0 : project;
    const QString where = unlinking ? kUnlinkServiceWhere : kLinkServiceWhere;
    if (!Data::WriteInTransaction(
            [&] {
                // The record class writes every column back, an older file's
                // NULL text as empty text: those go back to NULL, only the
                // link and its stamps being the change.
                const std::optional<QStringList> nulls = nullColumns(QStringLiteral("t_service"), serviceId);
                // The NULL columns have to be read before Save, which overwrites them. If they
                // cannot be read, nothing is saved.
                if (!nulls) {
                    modWMRDB::DisplayDatabaseError(false, where);
                    return false;
                }
                service->Save();
                QList<std::pair<QString, QVariant>> kept;
                // The link and its stamps are left out of the list: for a service whose enhance_id
                // was NULL before, putting that NULL back would undo the link just saved.
                for (const QString& column : *nulls)
                    if (!QStringList{QStringLiteral("enhance_id"), QStringLiteral("mod_time"), QStringLiteral("version")}
                             .contains(column, Qt::CaseInsensitive))
                        kept.append({column, QVariant()});
                if (!Data::RewriteColumns(QStringLiteral("t_service"), serviceId, kept)) {
                    modWMRDB::DisplayDatabaseError(false, where);
                    return false;
                }
                return true;
            },
            where))
        return LinkResult::Failed;
    // Reached only when the write succeeded.
    GlobalModule::BLOBFixService(serviceId);
    return LinkResult::Linked;
}

// The link of every component of that name, written as the link alone.
bool LBPartIDAdd(const QString& name, qint64 value)
{
    // The rows are picked by exact name, so the name must be the stored one, with any blanks
    // around it. A trimmed name would match no row, and an UPDATE of no row is not an error.
    Data::Transaction tx;
    if (!tx.begun()) {
        tx.ShowError(kLinkPartWhere);
        return false;
    }
    run(QStringLiteral("UPDATE t_parts SET enhance_id = ? WHERE name = ?"), {value, name});
    return modWMRDB::FinishWrite(tx, kLinkPartWhere);
}

// The name is kept exactly as stored, since the UPDATE of the link compares against it; a link of
// 0 means that the component is in no project.
struct StoredComponent {
    QString name;
    qint64 link = 0;
};

// The first component the query finds for the name, with its project link.
std::optional<StoredComponent> readComponent(const QString& sql, const QString& name)
{
    // The query must take the name as its first parameter and select the name and enhance_id in
    // that order. A failed read and a missing component both return nothing; the failure has been
    // shown to the user here, and callers tell the two apart by db().error().
    auto st = db().prepare(sql);
    platform::RecordSet rs;
    if (st) {
        st->bindText(0, name);
        rs = st->select();
    }
    if (!st || db().error()) {
        modWMRDB::DisplayDatabaseError(false, kLinkPartWhere);
        return std::nullopt;
    }
    if (rs.eof())
        return std::nullopt;
    return StoredComponent{rs.column(0).toString(), rs.column(1).toInt64()};
}

// Matches the exact stored name only, unlike pickedComponent, which also accepts one with blanks
// around it.
std::optional<qint64> componentLink(const QString& name)
{
    const std::optional<StoredComponent> c =
        readComponent(QStringLiteral("SELECT name, enhance_id FROM t_parts WHERE name = ?"), name);
    return c ? std::optional<qint64>(c->link) : std::nullopt;
}

// The component a pick-list name stands for: the one of that name, else one
// an older file stored with blanks around it (the pick list holds names
// trimmed, and the link would otherwise find nothing, silently).
std::optional<StoredComponent> pickedComponent(const QString& picked)
{
    // The comparison in ORDER BY yields 1 for an exact match and 0 otherwise, so descending order
    // puts the exact name first: with both "Pump" and " Pump " stored, picking "Pump" takes the
    // former. The character list is needed because trim on its own strips spaces but not tabs or
    // line breaks. ?1 is one parameter used three times, so a single bind fills it.
    return readComponent(QStringLiteral("SELECT name, enhance_id FROM t_parts WHERE name = ?1 "
                                        "OR trim(name, char(32, 9, 10, 11, 12, 13)) = ?1 "
                                        "ORDER BY name = ?1 DESC LIMIT 1"),
                         picked);
}

} // namespace

QString RowAmount(double amount)
{
    return platform::FormatNumber(amount, kRowPattern);
}

// The star marks the row as a total and comes after the closing parenthesis when the sum is
// negative.
QString TotalRowAmount(double sum)
{
    return RowAmount(sum) + QLatin1Char('*');
}

QString ProjectAmount(double amount)
{
    return platform::FormatNumber(amount, kProjectPattern);
}

QString GrandTotalText(double total)
{
    return QStringLiteral("Enhancement Total   ") + ProjectAmount(total);
}

// No date gives an empty field, which ReadDate turns back into no date.
QString DateText(const QDate& date)
{
    return date.isValid() ? platform::XDate::fromQDate(date).shortDate() : QString();
}

// An empty field and text that is no date both give an invalid date. A caller that must refuse the
// latter has to look at the text as well.
QDate ReadDate(const QString& text)
{
    if (text.trimmed().isEmpty())
        return QDate();
    const std::optional<platform::XDate> d = platform::XDate::parse(text);
    return d && !d->isEmptyDate() ? d->toQDate() : QDate();
}

QString DateMessage(bool start)
{
    return start ? QStringLiteral("Start Date invalid, please correct.")
                 : QStringLiteral("End Date invalid, please correct.");
}

// Nothing is returned both for a project not found and for a failed read; the failure goes to the
// log and no message is shown here.
std::optional<Project> LoadProject(qint64 id)
{
    if (id <= 0)
        return std::nullopt;
    auto st = db().prepare(QStringLiteral(
        "SELECT ID, title, vehicle, decsription, start_date, end_date FROM t_enhancement WHERE ID = ?"));
    platform::RecordSet rs;
    if (st) {
        st->bindInt64(0, id);
        rs = st->select();
    }
    if (!st || db().error()) {
        platform::systemLog().warning(db().errorMessage());
        return std::nullopt;
    }
    if (rs.eof())
        return std::nullopt;
    Project p;
    p.id = rs.column(0).toInt64();
    p.title = rs.column(1).toString();
    p.vehicle = rs.column(2).toString();
    p.description = rs.column(3).toString();
    p.start = storedDate(rs.column(4));
    p.end = storedDate(rs.column(5));
    // The raw cells are kept beside the parsed dates, because a cell whose text is no date parses
    // to none and its content would otherwise be lost to the caller.
    p.storedStart = rs.column(4).toVariant();
    p.storedEnd = rs.column(5).toVariant();
    // Column 0 is the id, so text column c sits at c + 1. The names in kProjectTextColumns must
    // follow the order of the SELECT: title, vehicle, description.
    for (int c = 0; c < 3; ++c)
        if (rs.column(c + 1).isNull())
            p.nullColumns << QString::fromLatin1(kProjectTextColumns[c]);
    return p;
}

// True when the cell already has the form this date is compared in: NULL for no date, or ISO text.
// For 5 March 2024 only "2024-03-05" matches; the same day written as "3/5/2024" does not, nor
// does an empty text when there is no date.
bool StoresAsIs(const QDate& date, const QVariant& stored)
{
    if (stored.isNull())
        return !date.isValid();
    return stored.typeId() == QMetaType::QString && date.isValid()
        && stored.toString() == date.toString(Qt::ISODate);
}

// Returns the id the project is stored under, or 0 when nothing was written. The caller must go on
// with the returned id, as a project deleted meanwhile comes back under a new one.
qint64 SaveProject(const Project& p)
{
    qint64 stored = 0;
    const bool written = Data::WriteInTransaction(
        [&] {
            // The record is filled from scratch and not loaded first, so every column it writes
            // comes from the values set here.
            Data::t_enhancement e;
            // A project deleted while the form showed it is added anew, so
            // the user's edits are not lost in an update of no row; one that
            // cannot be looked up is neither updated nor added a second time.
            const std::optional<bool> listed = p.id > 0 ? found(kProjectLookup, p.id) : std::optional<bool>(false);
            if (!listed) {
                modWMRDB::DisplayDatabaseError(false, kSaveWhere);
                return false;
            }
            // An id of 0 makes Save add a row. The id is read back from the record after Save,
            // because a new row has none before.
            e.iID = *listed ? p.id : 0;
            e.stitle = p.title;
            e.svehicle = p.vehicle;
            e.sdecsription = p.description;
            e.din_direct_cost = 0;
            e.dtstart_date = asStored(p.start);
            e.dtend_date = asStored(p.end);
            e.Save();
            stored = e.iID;
            // The cells to keep are written after Save, which has just replaced them with the
            // parsed dates and the texts of the form. Doing it earlier would have no effect.
            QList<std::pair<QString, QVariant>> kept;
            if (p.keptStart)
                kept.append({QStringLiteral("start_date"), *p.keptStart});
            if (p.keptEnd)
                kept.append({QStringLiteral("end_date"), *p.keptEnd});
            for (const QString& column : p.keptNull)
                kept.append({column, QVariant()});
            if (!Data::RewriteColumns(QStringLiteral("t_enhancement"), stored, kept)) {
                modWMRDB::DisplayDatabaseError(false, kSaveWhere);
                return false;
            }
            return true;
        },
        kSaveWhere);
    return written ? stored : 0;
}

// Shared with EnhancementForm::FailedDeleteText, so a delete that cannot begin reads the same
// whichever of the two reports it.
QString DeleteBeginFailedText(const QString& message)
{
    return QStringLiteral("Begin transaction error: ") + message + QLatin1Char('\n') + kDeleteWhere;
}

bool DeleteProject(qint64 id)
{
    // A project the lookup cannot read is one it did not find; the log keeps why.
    if (!projectStored(id)) {
        if (db().error())
            platform::systemLog().warning(db().errorMessage());
        platform::dialogs().msgBox(QStringLiteral("Enhacement record not found."));
        return false;
    }
    Data::Transaction tx;
    if (!tx.begun()) {
        platform::dialogs().msgBox(DeleteBeginFailedText(tx.errorMessage()));
        return false;
    }
    // The belongings go first, and the project's row is deleted only if all four of those
    // statements ran. The result comes from FinishWrite, not from the statements.
    if (deleteBelongings(QStringLiteral("?"), {id}))
        run(QStringLiteral("DELETE FROM t_enhancement WHERE ID = ?"), {id});
    return modWMRDB::FinishWrite(tx, kDeleteWhere);
}

// An empty vehicle or the word "All" lists every project. A failed read is logged and gives an
// empty list, so the result alone does not tell it from having no projects. The rows come in no
// set order; sorting is left to the caller.
std::vector<ListedProject> ListedProjects(const QString& vehicle)
{
    const bool all = vehicle.isEmpty() || vehicle == QLatin1String("All");
    auto st = db().prepare(all ? QStringLiteral("SELECT ID, title FROM t_enhancement")
                               : QStringLiteral("SELECT ID, title FROM t_enhancement WHERE vehicle = ?"));
    platform::RecordSet rs;
    if (st) {
        // The unfiltered statement has no placeholder, so a value is bound only when a vehicle is
        // given.
        if (!all)
            st->bindText(0, vehicle);
        rs = st->select();
    }
    std::vector<ListedProject> out;
    if (!st || db().error()) {
        platform::systemLog().warning(db().errorMessage());
        return out;
    }
    out.reserve(rs.rowCount());
    for (; !rs.eof(); rs.moveNext())
        out.push_back({rs.column(0).toInt64(), rs.column(1).toString()});
    return out;
}

// Gives the same two columns as ListedProjects, in the same order and for all vehicles, to be read
// through a RowReader instead of being collected in a list.
std::unique_ptr<platform::RowReader> ReadListRows()
{
    return std::make_unique<platform::RowReader>(*Data::MainDB, QStringLiteral("SELECT ID, title FROM t_enhancement"));
}

// Nothing is returned on failure, so that a table that could not be read is not taken for an empty
// one. A count always gives one row, which is why there is no eof test.
std::optional<qint64> CountProjects()
{
    platform::RecordSet rs = db().sqlSelect(QStringLiteral("SELECT count(*) FROM t_enhancement"));
    if (db().error()) {
        platform::systemLog().warning(db().errorMessage());
        return std::nullopt;
    }
    return rs.column(0).toInt64();
}

// Silent counterpart of ProjectStillStored: the caller gets all three outcomes and decides what to
// tell the user.
std::optional<bool> ProjectStored(qint64 id)
{
    return found(kProjectLookup, id);
}

// Shows the reason itself, both when the look-up fails and when the project is gone, so callers
// just stop on false and add no message of their own.
bool ProjectStillStored(qint64 project, const QString& where)
{
    const std::optional<bool> listed = found(kProjectLookup, project);
    if (!listed)
        modWMRDB::DisplayDatabaseError(false, where);
    else if (!*listed)
        platform::dialogs().msgBox(QStringLiteral("Enhacement record not found."));
    return listed.value_or(false);
}

std::optional<std::vector<CostRow>> LinkedServices(qint64 project, const QString& where)
{
    // The column order is what linkedRows expects when asked for dates. They are passed on as
    // stored text, not parsed.
    return linkedRows(QStringLiteral("SELECT id, component, serv_start_date, serv_comp_date, cost FROM t_service "
                                     "WHERE enhance_id = ?"),
                      project, true, where);
}

std::optional<std::vector<CostRow>> LinkedComponents(qint64 project, const QString& where)
{
    return linkedRows(QStringLiteral("SELECT id, name, cost FROM t_parts WHERE enhance_id = ?"), project, false,
                      where);
}

// With a null `read` a failure looks like a project without indirect costs; a caller that must
// know the difference has to pass the flag.
std::vector<CostRow> IndirectCosts(qint64 project, bool* read)
{
    std::vector<CostRow> rows;
    bool ok = false;
    platform::RecordSet rs =
        Data::ActiveRecordBase::SelectRows(Data::t_enh_idc::staticClassInfo(), QStringLiteral("t_enh_idc"),
                                           QStringLiteral("ownerid = ?"), QString(),
                                           {QVariant(static_cast<qlonglong>(project))}, &ok);
    if (read)
        *read = ok;
    if (!ok)
        return rows;
    for (; !rs.eof(); rs.moveNext()) {
        Data::t_enh_idc c;
        c.ReadRecord(rs);
        CostRow r;
        r.id = c.iid;
        r.name = c.sdesc;
        // The raw cell travels with the row beside the amount, so that a NULL can still be told
        // from a real 0. SaveIndirectCost can put such a cell back through keptCost.
        r.storedCost = rs.field(QStringLiteral("cost")).toVariant();
        // No cost stored is shown and added up as an empty one is: 0.
        r.cost = r.storedCost.isNull() ? 0 : c.dcost;
        rows.push_back(std::move(r));
    }
    return rows;
}

double Sum(const std::vector<CostRow>& rows)
{
    double sum = 0;
    for (const CostRow& r : rows)
        sum += r.cost;
    return sum;
}

// Returns 0 as soon as one of the linked lists cannot be read, not the sum of the others. Stopping
// after the first failure also spares the user a second message for the same trouble.
double GetCost(qint64 project, const QString& where)
{
    const auto services = LinkedServices(project, where);
    if (!services)
        return 0;
    const auto components = LinkedComponents(project, where);
    if (!components)
        return 0;
    return Sum(*services) + Sum(*components) + Sum(IndirectCosts(project));
}

std::optional<std::vector<SummaryRow>> SummaryRows(const QString& where)
{
    // The links and costs are summed per project in one pass over each table.
    platform::RecordSet rs = db().sqlSelect(QStringLiteral(
        "SELECT e.ID, e.vehicle, e.title, e.start_date, e.end_date,"
        " coalesce(s.c, 0) + coalesce(p.c, 0) + coalesce(i.c, 0) FROM t_enhancement e"
        " LEFT JOIN (SELECT enhance_id, total(cost) c FROM t_service WHERE enhance_id <> 0 GROUP BY enhance_id) s"
        " ON s.enhance_id = e.ID"
        " LEFT JOIN (SELECT enhance_id, total(cost) c FROM t_parts WHERE enhance_id <> 0 GROUP BY enhance_id) p"
        " ON p.enhance_id = e.ID"
        " LEFT JOIN (SELECT ownerid, total(cost) c FROM t_enh_idc GROUP BY ownerid) i ON i.ownerid = e.ID"
        " ORDER BY e.rowid"));
    if (db().error()) {
        modWMRDB::DisplayDatabaseError(true, where);
        return std::nullopt;
    }
    std::vector<SummaryRow> rows;
    rows.reserve(rs.rowCount());
    for (; !rs.eof(); rs.moveNext()) {
        SummaryRow r;
        r.id = rs.column(0).toInt64();
        r.vehicle = rs.column(1).toString();
        r.title = rs.column(2).toString();
        // Read with storedDate, so a project with an unreadable date stays in the summary, without
        // that date.
        r.start = storedDate(rs.column(3));
        r.end = storedDate(rs.column(4));
        r.cost = rs.column(5).toDouble();
        rows.push_back(std::move(r));
    }
    return rows;
}

// ServiceIdOfRow reads the id back from the part before the first " * ", so the two must be
// changed together.
QString ServiceMenuRow(qint64 id)
{
    return QString::number(id) + QStringLiteral(" * ") + QString::number(id);
}

// A failed read counts as 0, the same as an empty table.
qint64 CountServices()
{
    platform::RecordSet rs = db().sqlSelect(QStringLiteral("SELECT count(*) FROM t_service"));
    return db().error() || rs.eof() ? 0 : rs.column(0).toInt64();
}

namespace {

// Accepts a null statement and gives an empty list for it. The parameters must be bound before the
// call.
QList<qint64> readIds(platform::PreparedStatement* st)
{
    QList<qint64> ids;
    if (!st)
        return ids;
    for (platform::RecordSet rs = st->select(); !rs.eof(); rs.moveNext())
        ids.append(rs.column(0).toInt64());
    return ids;
}

} // namespace

namespace {

// Reads one stretch of service ids next to a bound, which is itself left out, or from the lowest
// or highest id when there is none. `skip` counts rows away from that starting point in the
// direction of reading.
QList<qint64> idsFrom(bool up, std::optional<qint64> bound, qint64 skip, int limit)
{
    const QString sql = QStringLiteral("SELECT id FROM t_service%1 ORDER BY id%2 LIMIT ? OFFSET ?")
                            .arg(bound ? (up ? QStringLiteral(" WHERE id > ?") : QStringLiteral(" WHERE id < ?"))
                                       : QString(),
                                 up ? QString() : QStringLiteral(" DESC"));
    // Direction and bound give just four different SQL texts, as the numbers are bound and not
    // written in, so the cached statements can be used again.
    platform::PreparedStatement* st = db().prepareCached(sql, true);
    if (!st)
        return {};
    // The running index keeps the binding in step with the SQL: with a bound, limit and offset are
    // parameters 1 and 2, without one they are 0 and 1.
    int at = 0;
    if (bound)
        st->bindInt64(at++, *bound);
    st->bindInt64(at++, limit);
    st->bindInt64(at, skip);
    QList<qint64> ids = readIds(st);
    // Reading downwards needs descending order to get the ids nearest the bound, and the result is
    // then turned round so that both directions return ascending ids. With ids 1 to 10, bound 8
    // and limit 3, the query gives 7, 6, 5 and the caller gets 5, 6, 7.
    if (!up)
        std::reverse(ids.begin(), ids.end());
    return ids;
}

} // namespace

QList<qint64> ServiceIdsAfter(std::optional<qint64> after, qint64 skip, int limit)
{
    return idsFrom(true, after, skip, limit);
}

// `skip` counts downwards from `before`, yet the ids returned are ascending, as in
// ServiceIdsAfter.
QList<qint64> ServiceIdsBefore(std::optional<qint64> before, qint64 skip, int limit)
{
    return idsFrom(false, before, skip, limit);
}

// "12 * 12" gives 12, and so does a bare "12". Text that does not start with a number gives -1,
// which setServiceLink takes for no service, as it looks up positive ids only.
qint64 ServiceIdOfRow(const QString& row)
{
    const QString lead = row.section(QStringLiteral(" * "), 0, 0).trimmed();
    bool ok = false;
    const qint64 id = lead.toLongLong(&ok);
    return ok ? id : -1;
}

LinkResult LinkService(qint64 serviceId, qint64 project, QWidget* parent)
{
    return setServiceLink(serviceId, project, parent, false);
}

// No parent window is needed, because the question about moving a record is put only when linking.
LinkResult UnlinkService(qint64 serviceId, qint64 project)
{
    return setServiceLink(serviceId, project, nullptr, true);
}

LinkResult LinkComponent(const QString& name, qint64 project, QWidget* parent)
{
    const std::optional<StoredComponent> component = pickedComponent(name);
    if (!component)
        return db().error() ? LinkResult::Failed : LinkResult::NotFound;
    if (!ProjectStillStored(project, kLinkPartWhere))
        return LinkResult::Failed;
    if (!mayMove(component->link, project, QStringLiteral("Component Record with Name used in another project. "),
                 parent))
        return LinkResult::Cancelled;
    // The write uses the name as stored, not the one picked: for a component stored as " Pump "
    // the picked "Pump" would match no row.
    return LBPartIDAdd(component->name, project) ? LinkResult::Linked : LinkResult::Failed;
}

// The name has to be the stored one, as LinkedComponents returns it; a trimmed name is not found.
LinkResult UnlinkComponent(const QString& name, qint64 project)
{
    const std::optional<qint64> current = componentLink(name);
    if (!current)
        return db().error() ? LinkResult::Failed : LinkResult::NotFound;
    if (*current == 0)
        return LinkResult::NotLinked;
    // A stale row's name now another project's: that link is not ours to
    // break; the refill shows the lists as stored.
    if (*current != project)
        return LinkResult::NotFound;
    return LBPartIDAdd(name, 0) ? LinkResult::Linked : LinkResult::Failed;
}

// Returns the amount to save, or nothing after the user has been told what is missing. A stored
// amount passed in wins over the text in the cost field, which is then not read at all.
std::optional<double> VerifyIndirectCost(const QString& description, const QString& cost,
                                         std::optional<double> stored)
{
    if (description.isEmpty()) {
        platform::dialogs().msgBox(QStringLiteral("Indirect Cost must have a Description."));
        return std::nullopt;
    }
    // An older file's cost the check would refuse when typed must not stop
    // a save of the description.
    if (stored)
        return stored;
    std::optional<double> amount;
    // An empty cost and one that cannot be read as money both leave the amount unset and lead to
    // the same message. A typed 0 is an amount like any other.
    if (!cost.isEmpty())
        if (const std::optional<GlobalModule::Amount> read = GlobalModule::ReadMoney(cost))
            amount = read->value();
    if (!amount)
        platform::dialogs().msgBox(QStringLiteral("Indicrect Cost must have Cost."));
    return amount;
}

// Returns the id of the saved cost, or 0 after the user was told why not. Unlike SaveProject, a
// cost that has been deleted meanwhile is refused and not added anew.
qint64 SaveIndirectCost(qint64 id, qint64 project, const QString& description, double cost,
                        const std::optional<QVariant>& keptCost)
{
    if (id > 0 && !exists(QStringLiteral("SELECT 1 FROM t_enh_idc WHERE id = ?"), id)) {
        if (db().error())
            modWMRDB::DisplayDatabaseError(false, kIdcWhere);
        else
            platform::dialogs().msgBox(QStringLiteral("Couldn't find Indirect Cost record in database."));
        return 0;
    }
    if (!ProjectStillStored(project, kIdcWhere))
        return 0;
    Data::t_enh_idc c;
    c.iid = id > 0 ? id : 0;
    c.iownerid = project;
    c.sdesc = description;
    c.dcost = cost;
    c.bdeleted = false;
    const bool written = Data::WriteInTransaction(
        [&] {
            c.Save();
            // keptCost has two levels: unset means the amount given stands, while a set but empty
            // QVariant means the cell goes back to NULL. Without it, saving a new description for
            // a cost stored as NULL would turn that NULL into 0.
            if (!keptCost)
                return true;
            // The id is taken from the record after Save, so this also reaches a row that was only
            // just added.
            if (!Data::RewriteColumns(QStringLiteral("t_enh_idc"), c.iid, {{QStringLiteral("cost"), *keptCost}})) {
                modWMRDB::DisplayDatabaseError(false, kIdcWhere);
                return false;
            }
            return true;
        },
        kIdcWhere);
    return written ? c.iid : 0;
}

bool DeleteIndirectCost(qint64 id)
{
    // An id of 0 or less, a cost not yet stored, is not looked up and ends in the same message as
    // one that is gone.
    const std::shared_ptr<Data::t_enh_idc> c = id > 0 ? Data::t_enh_idc::FindByID(id) : nullptr;
    if (!c) {
        platform::dialogs().msgBox(QStringLiteral("Couldn't find Indirect Cost record in database."));
        return false;
    }
    return Data::WriteInTransaction(
        [&] {
            c->Delete();
            return true;
        },
        QStringLiteral("ccEnhData.bbIDCostDel"));
}

bool RewritePicture(qint64 project, qint64 id, const QString& name, const QByteArray& data)
{
    const QString where = QStringLiteral("EnhancementsContainerControl.ImageUpdatePicRecord");
    // Picture ids are reused: the id may since be another record's picture.
    const QString ownPicture = QStringLiteral(" WHERE id = ? AND owner = 'enha' AND ownerid = ?");
    platform::Database& d = db();
    // This local hides the function found for the rest of the body. The count comes first because
    // an UPDATE that matches no row succeeds without an error, and the user would not learn that
    // the picture was gone.
    auto found = d.prepare(QStringLiteral("SELECT count(*) FROM t_picture277") + ownPicture);
    platform::RecordSet rs;
    if (found) {
        found->bindInt64(0, id);
        found->bindInt64(1, project);
        rs = found->select();
    }
    if (!found || d.error()) {
        modWMRDB::DisplayDatabaseError(true, where);
        return false;
    }
    if (rs.column(0).toInt64() <= 0) {
        platform::dialogs().msgBox(QStringLiteral("Error updating t_picture277 record=") + where);
        return false;
    }
    // Opened only after the check, so a refused picture never starts a transaction.
    Data::Transaction tx;
    if (!tx.begun()) {
        tx.ShowError(where);
        return false;
    }
    auto st = d.prepare(QStringLiteral("UPDATE t_picture277 SET modified = ?, picturedata = ?, picturename = ?")
                        + ownPicture);
    if (st) {
        // The three new values come first in the SQL, which moves the id and the project of the
        // shared condition from parameters 0 and 1 in the count to 3 and 4 here.
        st->bindText(0, Data::ActiveRecordBase::NowSQLDateTime());
        st->bindBlob(1, data);
        st->bindText(2, name);
        st->bindInt64(3, id);
        st->bindInt64(4, project);
        st->execute();
    }
    if (!st || d.error()) {
        modWMRDB::DisplayDatabaseError(false, where);
        return false;
    }
    return modWMRDB::FinishWrite(tx, where);
}

} // namespace EnhancementRecords
