/*
 * Deletes a record together with rows that refer to it by name, after asking the user about the
 * tables that hold some. DeleteSub leads: it settles which stored names belong to the record, puts
 * the questions, then runs the agreed deletes and the caller's own delete in one transaction.
 * Component names and page refresh hooks are touched only after its commit. Two static lists carry
 * the components taken and the tables refreshed between these steps, and each DeleteSub starts by
 * clearing them. DeleteSub answers true when it was stopped and false when the delete went
 * through, while DeleteVehicleRecords and the row deleters answer true for success.
 */
#include "data/DependentDeletes.h"

#include "data/CostAccumulators.h"
#include "data/Data.h"
#include "data/GlobalModule.h"
#include "data/NameLists.h"
#include "data/Transaction.h"
#include "data/modWMRDB.h"
#include "data/records/MonthlyCounters.h"
#include "platform/Database.h"
#include "platform/Exceptions.h"
#include "platform/RowReader.h"
#include "platform/Seams.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringList>
#include <QVariantList>

#include <optional>
#include <utility>

namespace GlobalModule {

namespace {

const QString kDeleteWhere = QStringLiteral("GlobalModule.DeleteSub");
const QString kCountWhere = QStringLiteral("GlobalModule.DeleteRecordCheck");

// The tables of a vehicle's own records, each with a delete-by-vehicle step.
const QStringList& vehicleTables()
{
    static const QStringList tables{
        QStringLiteral("t_parts"),  QStringLiteral("t_service"), QStringLiteral("t_fuel"),
        QStringLiteral("t_def"),    QStringLiteral("tires"),     QStringLiteral("trip_DBT"),
        QStringLiteral("weight_mh"), QStringLiteral("weight_tt"), QStringLiteral("t_enhancement"),
    };
    return tables;
}

// Turns a caller's spelling into the one of the list, so "TRIP_dbt" becomes "trip_DBT" and the
// exact comparisons in DeleteVehicleRecords and deleteWeighings work. An empty text means the
// table is not one of the vehicle's own.
QString vehicleTable(const QString& table)
{
    for (const QString& t : vehicleTables())
        if (t.compare(table, Qt::CaseInsensitive) == 0)
            return t;
    return QString();
}

// Keyed by the table name in lower case: whoever adds, removes or looks up a hook must lower the
// name first. The hooks run after the commit and cannot stop a delete.
QHash<QString, std::function<void()>>& refreshHooks()
{
    static QHash<QString, std::function<void()>> hooks;
    return hooks;
}

// Keyed in lower case like the refresh hooks, but these run inside the delete's transaction, and a
// false from one makes the delete of that table fail.
QHash<QString, std::function<bool(const QString&)>>& followUps()
{
    static QHash<QString, std::function<bool(const QString&)>> hooks;
    return hooks;
}

// The components the delete under way took with the vehicle, dropped from
// the program-wide names once it stands.
QStringList& componentsTaken()
{
    static QStringList names;
    return names;
}

// The pages the last delete refreshed, while the caller's transaction may
// still roll it back.
QStringList& refreshedByLastDelete()
{
    static QStringList tables;
    return tables;
}

// SQL takes no bound parameter for a table or column name, so such names are put into the
// statement's text and are checked here first. "t_parts" passes; an empty text, "2nd" and "a b" do
// not.
bool isIdentifier(const QString& name)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return pattern.match(name).hasMatch();
}

// Tests only that a connection object is set, not that it is open; a failure on a closed one has
// to show up in the statement that uses it.
platform::Database& mainDb()
{
    if (!Data::MainDB)
        throw platform::NilObjectException(QStringLiteral("Data.MainDB is not set"));
    return *Data::MainDB;
}

// Positions count from 0. A value that is not a text is bound as a whole number, so a double would
// lose its fraction; the callers here pass only texts and ids.
void bindAll(platform::PreparedStatement& st, const QVariantList& params)
{
    for (int i = 0; i < params.size(); ++i) {
        if (params.at(i).typeId() == QMetaType::QString)
            st.bindText(i, params.at(i).toString());
        else
            st.bindInt64(i, params.at(i).toLongLong());
    }
}

// Runs one statement with its values bound; false after the error box
// naming `where`.
bool run(const QString& sql, const QVariantList& params, const QString& where = kDeleteWhere)
{
    platform::Database& db = mainDb();
    auto st = db.prepare(sql);
    if (st) {
        bindAll(*st, params);
        st->execute();
    }
    // No statement means the prepare failed; otherwise the connection's error state tells how
    // execute went. It is read before anything else uses the connection.
    if (!st || db.error()) {
        modWMRDB::DisplayDatabaseError(false, where);
        return false;
    }
    return true;
}

// Keeps "no rows" apart from "could not read": the first is a set already at its end, the second
// is nullopt, returned after the error box. Callers must test for nullopt before they move through
// the set.
std::optional<platform::RecordSet> select(const QString& sql, const QVariantList& params,
                                          const QString& where = kDeleteWhere)
{
    platform::Database& db = mainDb();
    auto st = db.prepare(sql);
    platform::RecordSet rs;
    if (st) {
        bindAll(*st, params);
        rs = st->select();
    }
    if (!st || db.error()) {
        modWMRDB::DisplayDatabaseError(false, where);
        return std::nullopt;
    }
    return rs;
}

// The first column of the query has to be the id. An empty list is a success, so callers test the
// optional and not the size.
std::optional<QList<qint64>> ids(const QString& sql, const QVariantList& params, const QString& where = kDeleteWhere)
{
    std::optional<platform::RecordSet> rs = select(sql, params, where);
    if (!rs)
        return std::nullopt;
    QList<qint64> out;
    for (; !rs->eof(); rs->moveNext())
        out << rs->column(0).toInt64();
    return out;
}

// `what` ("rowid", "count(*)") of the rows of `table` whose `column` equals
// `value` (bound as text); nothing when the read failed.
std::optional<platform::RecordSet> selectWhere(const QString& what, const QString& table, const QString& column,
                                               const QString& value)
{
    // Shows no box, unlike select, and leaves that to the caller. Table and column go into the
    // text as they come, which is why DeleteRecordCheck tests them before it calls this.
    platform::Database& db = mainDb();
    auto st = db.prepare(QStringLiteral("SELECT ") + what + QStringLiteral(" FROM ") + table + QStringLiteral(" WHERE ")
                         + column + QStringLiteral(" = ? "));
    platform::RecordSet rs;
    if (st) {
        st->bindText(0, value);
        rs = st->select();
    }
    if (!st || db.error())
        return std::nullopt;
    return rs;
}

// Stops at the first failure and counts on the caller's transaction to undo the pictures already
// deleted. With no ids it runs no statement and succeeds.
bool deletePictures(const QString& owner, const QList<qint64>& ownerIds, const QString& where = kDeleteWhere)
{
    for (qint64 id : ownerIds)
        if (!run(QStringLiteral("DELETE FROM t_picture277 WHERE owner = ? AND ownerid = ?"), {owner, id}, where))
            return false;
    return true;
}

bool deleteComponents(const QString& vehicle)
{
    // Ids and names are read before the delete, as afterwards there would be no row left to find
    // the pictures or the offered names by.
    std::optional<platform::RecordSet> rs =
        select(QStringLiteral("SELECT id, name FROM t_parts WHERE vehicle = ?"), {vehicle});
    if (!rs)
        return false;
    QList<qint64> components;
    QStringList names;
    for (; !rs->eof(); rs->moveNext()) {
        components << rs->column(0).toInt64();
        names << rs->column(1).toString();
    }
    // Ids are reused, so a deleted component's pictures would turn up on a later one.
    if (!deletePictures(QStringLiteral("part"), components)
        || !run(QStringLiteral("DELETE FROM t_parts WHERE vehicle = ?"), {vehicle}))
        return false;
    // Noted only once both deletes have worked. DeleteSub takes these names out of PartList after
    // its own commit, not here, where the transaction can still fail.
    componentsTaken() << names;
    return true;
}

bool deleteServices(const QString& vehicle)
{
    std::optional<platform::RecordSet> rs = select(QStringLiteral("SELECT * FROM t_service WHERE vehicle = ?"), {vehicle});
    if (!rs)
        return false;
    QList<qint64> services;
    for (; !rs->eof(); rs->moveNext()) {
        ServiceCost cost;
        cost.amount = rs->field(QStringLiteral("cost")).toDouble();
        cost.labor = rs->field(QStringLiteral("cost_labor")).toDouble();
        cost.parts = rs->field(QStringLiteral("cost_parts")).toDouble();
        cost.shop = rs->field(QStringLiteral("cost_shop_supplies")).toDouble();
        cost.discount = rs->field(QStringLiteral("cost_disc")).toDouble();
        cost.tax = rs->field(QStringLiteral("cost_tax")).toDouble();
        cost.vehicle = rs->field(QStringLiteral("vehicle")).toString();
        cost.date = rs->field(QStringLiteral("serv_comp_date")).toString();
        cost.component = rs->field(QStringLiteral("component")).toString();
        cost.vendor = rs->field(QStringLiteral("serv_vendor")).toString();
        // The old cost goes in with nothing in its place. The amounts come from the row itself, so
        // this has to happen before the DELETE below; a posting that fails stops the whole step
        // with the services still stored.
        if (!PostServiceChange(cost, std::nullopt))
            return false;
        services << rs->field(QStringLiteral("id")).toInt64();
    }
    return deletePictures(QStringLiteral("serv"), services)
        && run(QStringLiteral("DELETE FROM t_service WHERE vehicle = ?"), {vehicle});
}

bool deleteTrips(const QString& vehicle)
{
    // The stops are found through their trips, so they go first. With the trips gone the inner
    // SELECT would give no ids and the stops would stay behind.
    return run(QStringLiteral("DELETE FROM tripstop WHERE tripid IN (SELECT id FROM trip_DBT WHERE vehicle = ?)"),
               {vehicle})
        && run(QStringLiteral("DELETE FROM trip_DBT WHERE vehicle = ?"), {vehicle});
}

// A project goes with its indirect costs and pictures; the services and
// components linked to it stay, unlinked.
bool deleteEnhancements(const QString& vehicle)
{
    const QString where = QStringLiteral("EnhancementsContainerControl.EnhancementdeleteVehicle");
    const auto projects = ids(QStringLiteral("SELECT ID FROM t_enhancement WHERE vehicle = ? "), {vehicle}, where);
    if (!projects)
        return false;
    platform::Database& db = mainDb();
    for (qint64 id : *projects) {
        // Done without run() because a refusal here is told in the page's own words instead of the
        // database box.
        auto st = db.prepare(QStringLiteral("DELETE FROM t_enhancement WHERE ID = ?"));
        if (st) {
            st->bindInt64(0, id);
            st->execute();
        }
        if (!st || db.error()) {
            platform::dialogs().msgBox(QStringLiteral("Error deleting enhancement record: ") + db.errorMessage()
                                       + QStringLiteral("\n") + where);
            return false;
        }
        // An enhance_id of 0 leaves the service or component without a project; the old number
        // would point to a project that is gone. The first statement that fails ends the chain,
        // and the caller does not commit.
        if (!run(QStringLiteral("UPDATE t_service SET enhance_id = 0 WHERE enhance_id = ?"), {id}, where)
            || !run(QStringLiteral("UPDATE t_parts SET enhance_id = 0 WHERE enhance_id = ?"), {id}, where)
            || !run(QStringLiteral("DELETE FROM t_enh_idc WHERE ownerid = ?"), {id}, where)
            || !deletePictures(QStringLiteral("enha"), {id}, where))
            return false;
    }
    return true;
}

// A vehicle's tires, fills and weighings, a vendor's weighings: a failed
// lookup in the database box naming the page's routine `where`, each refused
// row in the page's words (`lead`, the error, `where`).
bool deleteRowByRow(const QString& table, const QString& column, const QString& value, const QString& where,
                    const QString& lead)
{
    return DeleteRowsReadFirst(
        table, column, value, [&] { modWMRDB::DisplayDatabaseError(false, where); },
        [&] {
            platform::dialogs().msgBox(lead + mainDb().errorMessage() + QStringLiteral("\n") + where);
            // True asks for the next row, so each refused row gets its own box. The result is
            // still false in the end, so DeleteVehicleRecords does not commit.
            return true;
        });
}

// `deletes` picks the ending, and it must match what DeleteSub will do. For 3, "Service", "Vendor"
// and false the user reads that there are 3 Service records, that they are not deleted and keep
// the Vendor's name, and is asked whether to go on.
QString questionText(qint64 n, const QString& label, const QString& kind, bool deletes)
{
    QString text = n == 1 ? QStringLiteral("There is ") + QString::number(n) + QLatin1Char(' ') + label
                              + QStringLiteral(" record")
                          : QStringLiteral("There are ") + QString::number(n) + QLatin1Char(' ') + label
                              + QStringLiteral(" records");
    text += QStringLiteral(" that use this ") + kind + QStringLiteral(" Record.\n\n");
    if (deletes)
        return text + QStringLiteral("Do you want to delete these also?");
    text += n == 1 ? QStringLiteral("It is not deleted and keeps the ") : QStringLiteral("They are not deleted and keep the ");
    return text + kind + QStringLiteral("'s name. Do you want to go on with the delete?");
}

} // namespace

// The order here is the order of the questions and of the deletes. The tables are those of
// vehicleTables(), and the two lists have to agree: a table named only here would be announced as
// kept, and its rows would stay.
const std::vector<DeleteCheck>& VehicleDeleteChecks()
{
    static const std::vector<DeleteCheck> checks{
        {QStringLiteral("t_parts"), QStringLiteral("vehicle"), QStringLiteral("Components")},
        {QStringLiteral("t_service"), QStringLiteral("vehicle"), QStringLiteral("Service")},
        {QStringLiteral("t_fuel"), QStringLiteral("vehicle"), QStringLiteral("Vehicle Fuel")},
        {QStringLiteral("t_def"), QStringLiteral("vehicle"), QStringLiteral("Vehicle DEF")},
        {QStringLiteral("tires"), QStringLiteral("vehicle"), QStringLiteral("Tires")},
        {QStringLiteral("trip_DBT"), QStringLiteral("vehicle"), QStringLiteral("Trip")},
        {QStringLiteral("weight_mh"), QStringLiteral("vehicle"), QStringLiteral("Weight")},
        {QStringLiteral("weight_tt"), QStringLiteral("vehicle"), QStringLiteral("Weight")},
        {QStringLiteral("t_enhancement"), QStringLiteral("vehicle"), QStringLiteral("Enhancements")},
    };
    return checks;
}

// Neither column is one DeleteCheckDeletes accepts, so these rows are only counted and announced;
// they keep the component's name.
const std::vector<DeleteCheck>& ComponentDeleteChecks()
{
    static const std::vector<DeleteCheck> checks{
        {QStringLiteral("fusepart"), QStringLiteral("part_name"), QStringLiteral("Fuse")},
        {QStringLiteral("t_service"), QStringLiteral("component"), QStringLiteral("Service")},
    };
    return checks;
}

// Only the two weighing tables lose rows with a vendor; the others keep the name. A table listed
// with two columns is asked about once for each, so a vendor found in both service columns brings
// two questions.
const std::vector<DeleteCheck>& VendorDeleteChecks()
{
    static const std::vector<DeleteCheck> checks{
        {QStringLiteral("t_parts"), QStringLiteral("manf"), QStringLiteral("Components")},
        {QStringLiteral("t_vehicle"), QStringLiteral("make"), QStringLiteral("Vehicle")},
        {QStringLiteral("t_vehicle"), QStringLiteral("chassis_mf"), QStringLiteral("Vehicle")},
        {QStringLiteral("t_service"), QStringLiteral("serv_vendor"), QStringLiteral("Service")},
        {QStringLiteral("t_service"), QStringLiteral("Recc_serv_vendor"), QStringLiteral("Service")},
        {QStringLiteral("weight_mh"), QStringLiteral("vendor"), QStringLiteral("Weight")},
        {QStringLiteral("weight_tt"), QStringLiteral("vendor"), QStringLiteral("Weight")},
    };
    return checks;
}

bool DeleteRowsReadFirst(const QString& table, const QString& column, const QString& value,
                         const std::function<void()>& readFailed, const std::function<bool()>& rowFailed)
{
    return DeleteRowsWhereReadFirst(table, column + QStringLiteral(" = ? "), {value}, readFailed, rowFailed);
}

// Selects the rowids first and then deletes one row at a time, so that a refusal can be reported
// for the very row it concerns. `where` is put into the statement as it stands, and `binds` fill
// its question marks in order, as texts.
bool DeleteRowsWhereReadFirst(const QString& table, const QString& where, const QStringList& binds,
                              const std::function<void()>& readFailed, const std::function<bool()>& rowFailed)
{
    platform::Database& db = mainDb();
    auto st = db.prepare(QStringLiteral("SELECT rowid FROM ") + table + QStringLiteral(" WHERE ") + where);
    platform::RecordSet rs;
    if (st) {
        for (int i = 0; i < binds.size(); ++i)
            st->bindText(i, binds[i]);
        rs = st->select();
    }
    if (!st || db.error()) {
        readFailed();
        return false;
    }
    bool all = true;
    for (; !rs.eof(); rs.moveNext()) {
        // Kept by the connection: a vehicle may have thousands of fills.
        platform::PreparedStatement* del =
            db.prepareCached(QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE rowid = ?"), true);
        if (del) {
            del->bindInt64(0, rs.column(0).toInt64());
            del->execute();
        }
        if (!del || db.error()) {
            all = false;
            // The callback comes first, so the refusal is reported in any case. SQLite can roll
            // back a whole transaction by itself on errors such as a full disk; going on after
            // that would make each further delete permanent on its own. Without an open
            // transaction the first refusal therefore ends the loop.
            if (!rowFailed() || !db.inTransaction())
                return false;
        }
    }
    // One refused row is enough for false, even when the rows after it were deleted.
    return all;
}

namespace {

// Fills stored with blanks around the vehicle's name count in its rows but
// are not among the records the delete takes: they are counted again.
bool recountPaddedFills(const QString& table, const MonthlyCounters::CounterTable& counters, const QString& vehicle)
{
    const QString name = vehicle.trimmed();
    // The two fill tables keep the amount in columns of different names; the rest of the query is
    // the same for both.
    const QString cost = table == QLatin1String("t_def") ? QStringLiteral("paid") : QStringLiteral("cost");
    std::vector<MonthlyCounters::Posting> left;
    {
        platform::RowReader rs(mainDb(),
                               QStringLiteral("SELECT gal, %1, distance, odometer, date, vehicle FROM %2 "
                                              "WHERE trim(vehicle, char(32, 9, 10, 13)) = ?")
                                   .arg(cost, table),
                               {name});
        while (rs.next()) {
            if (rs.text(5).trimmed() != name)
                continue;
            left.push_back({rs.real(0), rs.real(1), MonthlyCounters::CountedDistance(rs.real(2), rs.real(3)),
                            MonthlyCounters::FillMonth(rs.text(4).trimmed()), name});
        }
        // The loop ends in the same way for the last row and for a failed read, so the
        // connection's error state has to tell them apart before the sums are built.
        if (mainDb().error()) {
            modWMRDB::DisplayDatabaseError(false, counters.accumWhere);
            return false;
        }
    }
    // Posted after the reader has gone out of scope, so no counter is written while the fills are
    // still being read.
    for (const MonthlyCounters::Posting& p : left)
        if (!MonthlyCounters::AccumCost(counters, p))
            return false;
    return true;
}

bool isWeighingTable(const QString& table)
{
    return table.compare(QLatin1String("weight_mh"), Qt::CaseInsensitive) == 0
        || table.compare(QLatin1String("weight_tt"), Qt::CaseInsensitive) == 0;
}

// The weighings whose `column` (vehicle or vendor) holds the value, with the
// Weight page's own words when they cannot be read or deleted.
bool deleteWeighings(const QString& table, const QString& column, const QString& value)
{
    // This comparison is exact, so the table must come in the list's spelling; both callers pass
    // it through vehicleTable first.
    const bool motorhome = table == QLatin1String("weight_mh");
    return deleteRowByRow(table, column, value,
                          motorhome ? QStringLiteral("WeightContainerControl.MHdeleteVehicle")
                                    : QStringLiteral("WeightContainerControl.TTdeleteVehicle"),
                          motorhome ? QStringLiteral("Error deleting MH_Weight record: ")
                                    : QStringLiteral("Error deleting TT-Weight record: "));
}

} // namespace

// Decides both the wording of the question and whether rows are deleted, which keeps the two in
// step. "t_fuel" with "vehicle" and "weight_mh" with "vendor" give true; "t_service" with
// "component" gives false.
bool DeleteCheckDeletes(const QString& table, const QString& column)
{
    if (column.compare(QLatin1String("vendor"), Qt::CaseInsensitive) == 0)
        return isWeighingTable(table);
    return column.compare(QLatin1String("vehicle"), Qt::CaseInsensitive) == 0 && !vehicleTable(table).isEmpty();
}

// Answers -1 after an error box, so that 0 can only mean that no row uses the name. Callers must
// test for a negative count before adding it up.
qint64 DeleteRecordCheck(const QString& table, const QString& column, const QString& value)
{
    if (!isIdentifier(table) || !isIdentifier(column)) {
        platform::dialogs().msgBox(QStringLiteral("Not a table and column: ") + table + QStringLiteral(", ") + column
                                   + QStringLiteral("\n") + kCountWhere);
        return -1;
    }
    const std::optional<platform::RecordSet> rs = selectWhere(QStringLiteral("count(*)"), table, column, value);
    if (!rs) {
        modWMRDB::DisplayDatabaseError(true, kCountWhere);
        return -1;
    }
    // A count(*) query gives one row even for an empty table, so there is no test for the end.
    return rs->column(0).toInt64();
}

namespace {

// The names whose rows a delete of `value` takes: its own, and its trimmed
// name's when it is stored with blanks round it and no other record of
// `recordsTable` trims to that name. Nothing when that could not be read
// (the database box has been shown).
std::optional<QStringList> namesOwned(const QString& value, const QString& recordsTable)
{
    const QString trimmed = value.trimmed();
    // A name made only of blanks is not widened to the empty text, as that would take in rows that
    // name nobody. An empty `recordsTable` switches the widening off.
    if (recordsTable.isEmpty() || trimmed == value || trimmed.isEmpty())
        return QStringList{value};
    // For "Van " a count of 0 gives both "Van " and "Van". If another record trims to "Van", the
    // rows stored under that name may be the other record's, and only "Van " is taken.
    const qint64 twins = modWMRDB::TrimmedNameCount(recordsTable, value, value);
    if (twins < 0) {
        modWMRDB::DisplayDatabaseError(true, kCountWhere);
        return std::nullopt;
    }
    if (twins > 0)
        return QStringList{value};
    return QStringList{value, trimmed};
}

// The names a delete takes the records of: the value, its trimmed name
// unless a twin is stored under it, and for a vehicle the names its
// records are stored under in another letter case while no other vehicle's
// name, or trimmed name, differs from those only so (the pages list such
// rows as the vehicle's own; beside a twin they stay, listed under it too).
std::optional<QStringList> ownedNames(const std::vector<DeleteCheck>& checks, const QString& value,
                                      const QString& recordsTable)
{
    std::optional<QStringList> names = namesOwned(value, recordsTable);
    if (!names || recordsTable != QLatin1String("t_vehicle"))
        return names;
    std::optional<platform::RecordSet> vehicles =
        select(QStringLiteral("SELECT name FROM t_vehicle WHERE name IS NOT NULL"), {}, kCountWhere);
    if (!vehicles)
        return std::nullopt;
    // A copy, because `names` grows further down while the loop there runs over the names found so
    // far.
    const QStringList own = *names;
    for (; !vehicles->eof(); vehicles->moveNext()) {
        const QString other = vehicles->column(0).toString();
        // The vehicle being deleted is in this list too and would otherwise count as its own twin.
        if (other == value)
            continue;
        // With both "Van" and "VAN" stored as vehicles, deleting "Van" takes only rows spelled
        // "Van". With "Van" alone, the search below adds "VAN" or "van" where rows use them.
        for (const QString& name : own)
            if (other.compare(name, Qt::CaseInsensitive) == 0 || other.trimmed().compare(name, Qt::CaseInsensitive) == 0)
                return names;
    }
    for (const DeleteCheck& check : checks) {
        // Other spellings matter only in tables whose rows will be deleted. The names are tested
        // because they become part of the SQL text.
        if (!DeleteCheckDeletes(check.table, check.column) || !isIdentifier(check.table)
            || !isIdentifier(check.column))
            continue;
        for (const QString& name : own) {
            if (name.isEmpty())
                continue;
            // The one bound name serves all three places marked ?1. COLLATE BINARY keeps the
            // second test exact even on a column that ignores case, where "VAN" would otherwise
            // equal "Van" and be left out. casefold is not built into SQLite, so the connection
            // has to provide it.
            std::optional<platform::RecordSet> rs =
                select(QStringLiteral("SELECT DISTINCT %1 FROM %2 WHERE casefold(%1) = casefold(?1) AND %1 <> ?1 "
                                      "COLLATE BINARY")
                           .arg(check.column, check.table),
                       {name}, kCountWhere);
            if (!rs)
                return std::nullopt;
            for (; !rs->eof(); rs->moveNext()) {
                const QString other = rs->column(0).toString();
                if (!names->contains(other))
                    *names << other;
            }
        }
    }
    return names;
}

// False means that no row was found and nothing was asked; true means the caller has to look at
// `answer`. The rows of all names are added up for a single question: 3 under "Van" and 2 under
// "VAN" are announced as 5.
bool countAndAsk(const QString& table, const QString& column, const QStringList& values, const QString& label,
                 const QString& kind, QString& answer)
{
    qint64 n = 0;
    for (const QString& value : values) {
        const qint64 rows = DeleteRecordCheck(table, column, value);
        if (rows < 0) {
            // DeleteRecordCheck has already shown its box, so the caller only has to stop.
            answer = QStringLiteral("err");
            return true;
        }
        n += rows;
    }
    if (n == 0) {
        answer = QStringLiteral("OK");
        return false;
    }
    const platform::Button pressed = platform::dialogs().show(platform::MakeMessage(
        questionText(n, label, kind, DeleteCheckDeletes(table, column)), QString(), QStringLiteral("OK"),
        QStringLiteral("Cancel"), QString()));
    // "del" says that the user wants to go on, also where the rows are kept; whether they are
    // deleted is settled separately in DeleteSub.
    answer = pressed == platform::Button::Action ? QStringLiteral("del") : QStringLiteral("can");
    return true;
}

} // namespace

// Counts the rows of exactly this value, without the trimmed or other-case names DeleteSub may
// add.
bool DeleteCheckCount(const QString& table, const QString& column, const QString& value, const QString& label,
                      const QString& kind, QString& answer)
{
    return countAndAsk(table, column, {value}, label, kind, answer);
}

bool DeleteSub(const std::vector<DeleteCheck>& checks, const QString& value, const QString& kind,
               const std::function<bool()>& deleteOwn, const QString& recordsTable)
{
    // Cleared before the first return, so a delete that is stopped early leaves nothing of an
    // earlier one for RefreshAgainAfterRollback or for the list of offered names.
    refreshedByLastDelete().clear();
    componentsTaken().clear();
    const std::optional<QStringList> names = ownedNames(checks, value, recordsTable);
    if (!names)
        return true;
    // The tables the user agreed to empty of the value, each with its column.
    QList<std::pair<QString, QString>> emptied;
    for (const DeleteCheck& check : checks) {
        QString answer;
        if (!countAndAsk(check.table, check.column, *names, check.label, kind, answer))
            continue;
        // Both "can" and "err" end here. All questions come before the transaction, so nothing has
        // been written yet and no transaction waits on an open dialog.
        if (answer != QLatin1String("del"))
            return true;
        // The column is lowered for the exact comparison with "vehicle" further down, and the
        // table takes the list's spelling, so the same pair written in two ways is emptied once.
        const std::pair<QString, QString> rows{vehicleTable(check.table), check.column.toLower()};
        if (DeleteCheckDeletes(check.table, check.column) && !emptied.contains(rows))
            emptied << rows;
    }

    {
        Data::Transaction tx;
        if (!tx.begun()) {
            tx.ShowError(kDeleteWhere);
            return true;
        }
        for (const auto& [table, column] : emptied) {
            for (const QString& name : *names) {
                // DeleteCheckDeletes lets only two columns through, so whatever is not "vehicle"
                // is the vendor of a weighing table.
                const bool done = column == QLatin1String("vehicle") ? DeleteVehicleRecords(table, name)
                                                                     : deleteWeighings(table, column, name);
                if (!done)
                    return true;
            }
        }
        // The record itself goes last and in the same transaction: when its delete is refused, the
        // dependent rows are not committed either.
        if (deleteOwn) {
            try {
                if (!deleteOwn())
                    return true;
            } catch (const platform::RuntimeException& e) {
                // A RuntimeException from the caller's delete becomes a box and a stopped delete
                // instead of leaving DeleteSub; other exceptions pass through.
                platform::dialogs().msgBox(e.message() + QStringLiteral("\n") + kDeleteWhere);
                return true;
            }
        }
        if (!tx.commit()) {
            tx.ShowError(kDeleteWhere);
            return true;
        }
    }

    // Left offered, a gone component would be picked for a new service.
    for (const QString& name : std::exchange(componentsTaken(), QStringList())) {
        // One entry was noted for each deleted component, so two components of the same name are
        // dropped and counted down twice.
        DropStoredName(PartList, name);
        --NumOfPartRecords;
    }
    for (const auto& rows : emptied) {
        const QString table = rows.first.toLower();
        const auto hook = refreshHooks().constFind(table);
        if (hook == refreshHooks().constEnd())
            continue;
        // Only tables with a hook are noted, and before the hook runs, so that
        // RefreshAgainAfterRollback can repeat these refreshes.
        refreshedByLastDelete() << table;
        (*hook)();
    }
    return false;
}

// For a caller that ran DeleteSub inside a transaction of its own and then rolled it back: the
// pages were refreshed without rows that are back now. The list is emptied as it is taken, so a
// second call does nothing. The hooks are looked up again because a page may have withdrawn its
// own since.
void RefreshAgainAfterRollback()
{
    const QStringList tables = std::exchange(refreshedByLastDelete(), QStringList());
    for (const QString& table : tables) {
        const auto hook = refreshHooks().constFind(table);
        if (hook != refreshHooks().constEnd())
            (*hook)();
    }
}


bool DeleteVehicleRecords(const QString& table, const QString& vehicle)
{
    const QString t = vehicleTable(table);
    // A table that is not the vehicle's own counts as done, with nothing deleted and no message.
    if (t.isEmpty())
        return true;
    // DeleteSub calls this with its own transaction open, so this one then lies inside that one;
    // called directly, it makes the table's rows, follow-up and counters stand or fall together.
    Data::Transaction tx;
    if (!tx.begun()) {
        tx.ShowError(kDeleteWhere);
        return false;
    }
    bool done = false;
    if (t == QLatin1String("t_parts"))
        done = deleteComponents(vehicle);
    else if (t == QLatin1String("t_service"))
        done = deleteServices(vehicle);
    else if (t == QLatin1String("trip_DBT"))
        done = deleteTrips(vehicle);
    else if (t == QLatin1String("t_enhancement"))
        done = deleteEnhancements(vehicle);
    else if (t == QLatin1String("weight_mh") || t == QLatin1String("weight_tt"))
        done = deleteWeighings(t, QStringLiteral("vehicle"), vehicle);
    else if (t == QLatin1String("tires"))
        done = deleteRowByRow(t, QStringLiteral("vehicle"), vehicle,
                              QStringLiteral("TireContainerControl.TiresdeleteVehicle"),
                              QStringLiteral("Error deleting tires record: "));
    else if (t == QLatin1String("t_fuel"))
        done = deleteRowByRow(t, QStringLiteral("vehicle"), vehicle, QStringLiteral("ccFuel_Data.FueldeleteVehicle"),
                              QStringLiteral("Could not delete Fuel data: "));
    else if (t == QLatin1String("t_def"))
        done = deleteRowByRow(t, QStringLiteral("vehicle"), vehicle, QStringLiteral("ccDEF_DEF.DEFdeleteVehicle"),
                              QStringLiteral("Could not delete DEF data: "));
    else
        done = run(QStringLiteral("DELETE FROM ") + t + QStringLiteral(" WHERE vehicle = ?"), {vehicle});
    // Before the counters are taken again from the rows left.
    if (const auto followUp = followUps().constFind(t.toLower()); done && followUp != followUps().constEnd())
        done = (*followUp)(vehicle);
    // The monthly sums of the vehicle's fills go with them, whether or not
    // a page that shows them is open.
    const MonthlyCounters::CounterTable* counters = t == QLatin1String("t_fuel") ? &MonthlyCounters::Fuel()
        : t == QLatin1String("t_def")                                            ? &MonthlyCounters::DEF()
                                                                                 : nullptr;
    // The key holds a four-character year and then the name, so "2024Van" is compared from its
    // fifth character, as "Van". All of the vehicle's counters go, and fills still stored as "Van
    // " are then counted again. When DeleteSub takes "Van " first and "Van" second, the first pass
    // counts the "Van" fills again and the second removes those sums. A database without the
    // counter table skips this.
    if (done && counters && DoesTableExist(&mainDb(), counters->table))
        done = run(QStringLiteral("DELETE FROM ") + counters->table + QStringLiteral(" WHERE substr(year_vehicle, 5) = ?"),
                   {vehicle.trimmed()})
            && recountPaddedFills(t, *counters, vehicle);
    if (!done)
        return false;
    if (!tx.commit()) {
        tx.ShowError(kDeleteWhere);
        return false;
    }
    return true;
}

// There is one hook for each table: setting another replaces it, and an empty function takes it
// away. A page that goes away has to do that, or the next delete would call into it.
void SetDeleteRefresh(const QString& table, std::function<void()> refresh)
{
    if (refresh)
        refreshHooks().insert(table.toLower(), std::move(refresh));
    else
        refreshHooks().remove(table.toLower());
}

// Called with the vehicle's name once the table's rows are gone and before the monthly counters
// are redone. As with the refresh hooks, a second one replaces the first and an empty one removes
// it.
void SetVehicleDeleteFollowUp(const QString& table, std::function<bool(const QString& vehicle)> followUp)
{
    if (followUp)
        followUps().insert(table.toLower(), std::move(followUp));
    else
        followUps().remove(table.toLower());
}

// Drops both kinds of hook. Tables noted by the last delete stay noted, but
// RefreshAgainAfterRollback then finds no hook for them and does nothing.
void ClearDeleteRefresh()
{
    refreshHooks().clear();
    followUps().clear();
}

} // namespace GlobalModule
