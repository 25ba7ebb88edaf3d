/*
 * Reads and writes the fuel and DEF tables in SQLite through one set of functions, which take a
 * FillKind naming the table, its cost column and whether it has APU columns. Reads turn result
 * rows into FuelRow records and put lists in list order. Saves bind a FuelEntry in the column
 * order of entryColumns. They leave the neighbouring fills alone, so a changed fill needs Relink
 * afterwards, which reruns its vehicle's chain and writes the rows that differ. The database
 * functions work on Data::MainDB, which has to be open, and mostly report failure as an empty
 * optional or false.
 */
#include "pages/fuel/FuelRecords.h"

#include "data/CsvExport.h"
#include "data/Data.h"
#include "data/VehicleMatch.h"
#include "data/schema/FillTally.h"
#include "platform/Database.h"
#include "platform/NumberFormat.h"
#include "platform/RowReader.h"
#include "platform/Seams.h"
#include "platform/TextFold.h"

#include <sqlite3.h>

namespace FuelRecords {

namespace {

// The columns a fill is read with, in readRow's order; a DEF fill reads 0
// for the APU columns it does not have.
QString listColumns(const FillKind& k)
{
    // The literal zeros keep later columns at the same index for both tables: location is 12 and
    // Exclude 14 either way. readRow and FindFuel pick columns by these numbers, so a column
    // inserted here shifts those after it in both places.
    return QStringLiteral("SELECT id, vehicle, date, gal, ") + k.costColumn
        + QStringLiteral(", odometer, prevodmeter, distance, mpg, cost_per_gal, ")
        + (k.apu ? QStringLiteral("APUHrGal, APUuse") : QStringLiteral("0, 0"))
        + QStringLiteral(", location, paytype, Exclude, ") + (k.apu ? QStringLiteral("FuelAPU") : QStringLiteral("0"))
        + QStringLiteral(" FROM ") + k.table;
}

bool truth(const platform::RowReader& r, int column)
{
    if (r.isNull(column))
        return false;
    // A flag may be stored as text. "TRUE" and "1" count as set, while "no" has no number at its
    // start and reads as unset.
    if (r.isText(column)) {
        const QString t = r.text(column).trimmed();
        return t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || platform::Val(t) != 0;
    }
    return r.int64(column) != 0;
}

// `pool` shares the texts that repeat down a long list (vehicle, place,
// payment); none for a single fill.
FuelRow readRow(const platform::RowReader& r, platform::TextPool* pool = nullptr)
{
    auto text = [&r, pool](int column) { return pool ? pool->text(r, column) : r.text(column); };
    FuelRow f;
    f.id = r.int64(0);
    f.vehicle = text(1);
    f.date = r.text(2);
    f.units = r.real(3);
    f.cost = r.real(4);
    f.odometer = r.real(5);
    f.previous = r.real(6);
    f.distance = r.real(7);
    f.mpg = r.real(8);
    f.cpg = r.real(9);
    // Text columns that hold numbers: read as the number at their start.
    f.apuPerHour = platform::Val(r.text(10));
    f.apuHours = platform::Val(r.text(11));
    f.location = text(12);
    f.paytype = text(13);
    f.exclude = truth(r, 14);
    f.fuelAPU = truth(r, 15);
    return f;
}

QString nowText()
{
    return platform::clock().now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// The columns a save writes, in bindEntry's order.
QStringList entryColumns(const FillKind& k)
{
    // InsertFuel and UpdateFuel both build their SQL from this list, so a new column needs its
    // value bound at the same place in bindEntry.
    QStringList c{k.costColumn, QStringLiteral("cost_per_gal"), QStringLiteral("date"), QStringLiteral("gal"),
                  QStringLiteral("location"), QStringLiteral("distance"), QStringLiteral("mpg"),
                  QStringLiteral("odometer"), QStringLiteral("prevodmeter"), QStringLiteral("paytype"),
                  QStringLiteral("vehicle")};
    if (k.apu)
        c << QStringLiteral("APUHrGal") << QStringLiteral("APUuse") << QStringLiteral("FuelAPU");
    c << QStringLiteral("Exclude") << QStringLiteral("mod_time");
    return c;
}

// Binds the entry's values in the order of entryColumns.
void bindEntry(const FillKind& k, platform::PreparedStatement& st, const FuelEntry& e)
{
    // The position has to advance once per name in entryColumns, or later values land in the wrong
    // columns: 16 values with APU columns, 13 without.
    int p = 0;
    st.bindKeptOr(p++, e.keptCost, e.cost);
    st.bindDouble(p++, e.cpg);
    st.bindKeptOr(p++, e.keptDate, e.date);
    st.bindKeptOr(p++, e.keptUnits, e.units);
    st.bindKeptOr(p++, e.keptLocation, e.location);
    st.bindDouble(p++, e.distance);
    st.bindDouble(p++, e.mpg);
    st.bindKeptOr(p++, e.keptOdometer, e.odometer);
    st.bindKeptOr(p++, e.keptPrevious, e.previous);
    st.bindKeptOr(p++, e.keptPaytype, e.paytype);
    st.bindText(p++, e.keptVehicle.value_or(e.vehicle));
    if (k.apu) {
        st.bindKeptOr(p++, e.keptApuPerHour, e.apuPerHour);
        st.bindKeptOr(p++, e.keptApuHours, e.apuHours);
        st.bindKeptOr(p++, e.keptFuelAPU, qint64(e.fuelAPU ? 1 : 0));
    }
    st.bindKeptOr(p++, e.keptExclude, qint64(e.exclude ? 1 : 0));
    st.bindText(p++, nowText());
}

// One export: every row of the table, every listed column as the database
// gives it as text.
void exportTable(const GlobalModule::ExportKind& kind, const QStringList& columns, const QString& table)
{
    GlobalModule::RunExport(kind, columns, 0, [&columns, &table](GlobalModule::CsvExportFile& file) {
        platform::Database& db = *Data::MainDB;
        platform::RowReader r(db, QStringLiteral("SELECT ") + columns.join(QLatin1Char(',')) + QStringLiteral(" FROM ")
                                      + table);
        if (db.error())
            return GlobalModule::ExportRead::Failed;
        QStringList values;
        while (r.next()) {
            values.clear();
            for (int c = 0; c < columns.size(); ++c)
                values << QString::fromUtf8(r.utf8(c));
            file.writeRecord(values);
            // The read itself went well, so this is Done; the file object carries its own failure.
            if (file.failed())
                return GlobalModule::ExportRead::Done;
        }
        // The loop ends the same way on the last row and on a read error, so only the error state
        // tells a complete export from a cut one.
        return db.error() ? GlobalModule::ExportRead::Failed : GlobalModule::ExportRead::Done;
    });
}

} // namespace

const FillKind& Fuel()
{
    // One static object per kind: a form's configuration keeps its address and functions take it
    // by reference. The closing flag is vehicleAnyCase, so fuel lists match the vehicle name
    // exactly and DEF lists in any letter case.
    static const FillKind k{QStringLiteral("t_fuel"), QStringLiteral("cost"), true,
                            QStringLiteral("Could not fill Fuel list(PopulateFuelListBox): "),
                            QStringLiteral("ccFuel_Data.FuelPopLB"), false};
    return k;
}

const FillKind& DEF()
{
    static const FillKind k{QStringLiteral("t_def"), QStringLiteral("paid"), false,
                            QStringLiteral("Could not fill DEF list(PopulateDEFListBox): "),
                            QStringLiteral("ccDEF_DEF.DEFPopLB"), true};
    return k;
}

namespace {

// The fills the statement reads, in list order: the sort key as text,
// letter case ignored, equal keys in the order read.
std::optional<std::vector<FuelRow>> readSorted(const QString& sql, const QStringList& binds)
{
    platform::Database& db = *Data::MainDB;
    platform::RowReader r(db, sql, binds);
    std::vector<FuelRow> read;
    platform::TextPool pool;
    while (r.next())
        read.push_back(readRow(r, &pool));
    // next() also returns false when a read fails, so a partial list is dropped here and not
    // passed off as complete.
    if (db.error())
        return std::nullopt;
    std::vector<QString> names;
    names.reserve(read.size());
    // Keys and names use the trimmed vehicle, so "Bus" and " Bus" sort as one vehicle, while the
    // row keeps the text as stored.
    for (FuelRow& f : read) {
        names.push_back(f.vehicle.trimmed());
        f.key = FuelFigures::SortKey(names.back(), f.odometer);
    }
    const std::vector<int> order = FuelFigures::ListOrder(
        int(read.size()), [&read](int i) -> const QString& { return read[size_t(i)].key; },
        [&names](int i) -> const QString& { return names[size_t(i)]; }, false);
    std::vector<FuelRow> rows;
    rows.reserve(read.size());
    for (int i : order)
        rows.push_back(std::move(read[size_t(i)]));
    return rows;
}

// The figures the file keeps of every vehicle's fills, when it keeps them
// and SQL added every figure as a read of the fills would.
std::optional<std::vector<FillTally::Vehicle>> keptWhole(const FillKind& kind)
{
    std::optional<std::vector<FillTally::Vehicle>> kept = FillTally::Read(*Data::MainDB, kind.table);
    if (!kept)
        return std::nullopt;
    // A single vehicle with odd figures rules out the kept sums as a whole, and the callers then
    // read the fills themselves.
    for (const FillTally::Vehicle& v : *kept)
        if (v.odd != 0)
            return std::nullopt;
    return kept;
}

// The vehicle names stored in `kind`'s fills that equal `filter` whatever
// their letter case, from the names the file keeps; nothing when it keeps
// none or holds a vehicle stored as anything but text.
std::optional<QStringList> namesAnyCase(const FillKind& kind, const QString& filter)
{
    const std::optional<std::vector<FillTally::Vehicle>> kept = FillTally::Read(*Data::MainDB, kind.table);
    if (!kept)
        return std::nullopt;
    QStringList names;
    for (const FillTally::Vehicle& v : *kept) {
        // Only names are wanted here, so odd figures under a proper name do no harm and the test
        // is narrower than in keptWhole.
        if (v.vehicle.isEmpty() && v.odd != 0)
            return std::nullopt;
        if (v.fills > 0 && SameVehicleAnyCase(v.vehicle, filter))
            names << v.vehicle;
    }
    return names;
}

} // namespace

std::optional<std::vector<VehicleCount>> CountByVehicle(const FillKind& kind)
{
    platform::Database& db = *Data::MainDB;
    // Kept in the file, as a rule; counted here where it lacks them or a
    // vehicle is stored as anything but text.
    if (const std::optional<std::vector<FillTally::Vehicle>> kept = keptWhole(kind)) {
        std::vector<VehicleCount> counts;
        counts.reserve(kept->size());
        for (const FillTally::Vehicle& v : *kept)
            counts.push_back({v.vehicle, v.fills, true});
        return counts;
    }
    platform::RowReader r(db, QStringLiteral("SELECT vehicle, count(*) FROM ") + kind.table
                                  + QStringLiteral(" GROUP BY vehicle"));
    std::vector<VehicleCount> counts;
    // Names are counted as stored: "Bus" and "Bus " make two entries, to be joined by the caller
    // if it wants them as one.
    while (r.next())
        counts.push_back({r.text(0), int(r.int64(1)), r.isText(0)});
    if (db.error())
        return std::nullopt;
    return counts;
}

std::optional<std::vector<FuelRow>> ReadVehicleFills(const FillKind& kind, const QString& vehicle)
{
    // Matches the stored text as it stands, so a fill under "Bus " is missed when asked for "Bus";
    // ReadFillsNaming finds both.
    return readSorted(listColumns(kind) + QStringLiteral(" WHERE vehicle = ?"), {vehicle});
}

std::optional<std::vector<FuelRow>> ReadFillsNaming(const FillKind& kind, const QString& vehicle)
{
    // Read through a cheap match, then kept by the trimmed name.
    const QString name = vehicle.trimmed();
    std::optional<std::vector<FuelRow>> rows =
        readSorted(listColumns(kind) + QStringLiteral(" WHERE vehicle = ? OR instr(vehicle, ?) > 0"), {name, name});
    // For "Bus", instr brings in "Bus 2" and "MiniBus" too, and these go out here. Qt's trimmed()
    // also strips tabs, which SQLite's trim() leaves by default, so moving this test into the SQL
    // would change which fills match.
    if (rows)
        std::erase_if(*rows, [&name](const FuelRow& f) { return f.vehicle.trimmed() != name; });
    return rows;
}

std::optional<FillSums> SumFills(const FillKind& kind)
{
    platform::Database& db = *Data::MainDB;
    if (const std::optional<std::vector<FillTally::Vehicle>> kept = keptWhole(kind)) {
        FillSums sums;
        for (const FillTally::Vehicle& v : *kept) {
            sums.count += v.fills;
            sums.totals.units += v.units;
            sums.totals.cost += v.cost;
            sums.totals.distance += v.distance;
            sums.vehicles.push_back({v.vehicle, v.fills, true});
        }
        // Each place once, stepping from one to the next through the
        // index, and none when a fill has none: as many look-ups as places,
        // not a read of every fill.
        platform::RowReader places(
            db, QStringLiteral("WITH RECURSIVE places(location) AS (SELECT min(location) FROM %1 UNION ALL "
                               "SELECT (SELECT min(location) FROM %1 WHERE location > places.location) FROM places "
                               "WHERE places.location IS NOT NULL) "
                               "SELECT location FROM places WHERE location IS NOT NULL "
                               "UNION ALL SELECT NULL WHERE EXISTS (SELECT 1 FROM %1 WHERE location IS NULL)")
                    .arg(kind.table));
        // For Austin, Boise and Dallas the recursion yields the three in order and ends at the
        // NULL that follows Dallas. Trimming comes after the search for distinct places, so
        // "Depot" and "Depot " give two equal entries.
        while (places.next())
            sums.locations << places.text(0).trimmed();
        // An error in the place query does not fail the call: control falls to the full read
        // below, which starts from fresh sums.
        if (!db.error())
            return sums;
    }
    // Read as a fill's read reads them, so the sums are the list's.
    platform::RowReader r(db, QStringLiteral("SELECT gal, %1, distance, odometer, location, vehicle FROM %2")
                                  .arg(kind.costColumn, kind.table));
    FillSums sums;
    platform::TextPool places;
    platform::TextPool vehicles;
    std::vector<int> fills;
    bool otherTypes = false;
    while (r.next()) {
        ++sums.count;
        sums.totals.add(r.real(0), r.real(1), r.real(2), r.real(3));
        places.index(r, 4);
        // A vehicle stored as a number or NULL counts in the totals but gets no name of its own.
        if (!r.isText(5)) {
            otherTypes = true;
            continue;
        }
        // Equal bytes, as the stored names group.
        const quint32 v = vehicles.index(r.utf8(5));
        // Pool indexes serve as positions in fills, which grows when a new name turns up, so
        // texts()[v] and fills[v] belong together below.
        if (v >= fills.size())
            fills.resize(v + 1);
        ++fills[v];
    }
    if (db.error())
        return std::nullopt;
    for (const QString& place : places.texts())
        sums.locations << place.trimmed();
    for (size_t v = 0; v < fills.size(); ++v)
        sums.vehicles.push_back({vehicles.texts()[v], fills[v], true});
    // One nameless entry marks that such fills exist. Its 0 is no count of them; they are already
    // in sums.count.
    if (otherTypes)
        sums.vehicles.push_back({QString(), 0, false});
    return sums;
}

std::optional<FuelList> ReadFuelList(const FillKind& kind, const QString& filter, bool countAll)
{
    platform::Database& db = *Data::MainDB;
    auto fail = [&db, &kind] {
        platform::dialogs().msgBox(kind.listError + db.errorMessage() + QStringLiteral("\n") + kind.listWhere);
        return std::nullopt;
    };
    FuelList list;
    // "All" in any letter case means no filter; the vehicle condition and its binds below are then
    // left unused.
    const bool all = filter.compare(QLatin1String("All"), Qt::CaseInsensitive) == 0;
    if (countAll && !all) {
        platform::RowReader count(db, QStringLiteral("SELECT count(*) FROM ") + kind.table);
        // count(*) gives one row even for an empty table, so a missing row is a failure.
        if (!count.next() || db.error())
            return fail();
        list.total = count.int64(0);
    }
    const QString columns = listColumns(kind);
    // NOCASE folds A to Z alone: names with other letters are read as well
    // and matched here, whatever their letter case.
    // A fill stored with another vehicle's very name is that vehicle's.
    QString where =
        kind.vehicleAnyCase
            ? QStringLiteral(" WHERE (vehicle = ? COLLATE NOCASE OR vehicle GLOB '*[^ -~]*') AND ")
                  + VehicleMatch::NotOtherVehicleSql(QStringLiteral("vehicle"))
            : QStringLiteral(" WHERE vehicle = ?");
    // One value for the NOCASE comparison and two for the markers in NotOtherVehicleSql; the count
    // must match the SQL built above.
    QStringList binds = kind.vehicleAnyCase ? QStringList{filter, filter, filter} : QStringList{filter};
    // With the kept names at hand the any-case match is done beforehand and the query asks for
    // exact names. No matching name means an empty list, with any total asked for already set.
    if (kind.vehicleAnyCase && !all)
        if (const std::optional<QStringList> names = namesAnyCase(kind, filter)) {
            // Read through the vehicle index, not by looking at every fill.
            if (names->isEmpty())
                return list;
            QStringList marks;
            for (qsizetype i = 0; i < names->size(); ++i)
                marks << QStringLiteral("?");
            where = QStringLiteral(" WHERE vehicle IN (%1) AND ").arg(marks.join(QLatin1Char(',')))
                + VehicleMatch::NotOtherVehicleSql(QStringLiteral("vehicle"));
            // The names fill the IN markers, which stand first; the two filters after them serve
            // NotOtherVehicleSql.
            binds = *names + QStringList{filter, filter};
        }
    std::optional<std::vector<FuelRow>> rows = readSorted(all ? columns : columns + where, all ? QStringList() : binds);
    if (!rows)
        return fail();
    // The GLOB branch lets in names merely for having a character outside printable ASCII. For
    // "Älk" it can bring in "älk", which stays, and "Übus", which goes.
    if (kind.vehicleAnyCase && !all)
        std::erase_if(*rows, [&filter](const FuelRow& f) { return !SameVehicleAnyCase(f.vehicle, filter); });
    list.rows = std::move(*rows);
    if (all)
        list.total = qint64(list.rows.size());
    return list;
}

bool SameVehicleAnyCase(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

std::optional<FuelRow> FindFuel(const FillKind& kind, qint64 id, bool* failed, StoredAmounts* amounts)
{
    platform::Database& db = *Data::MainDB;
    platform::RowReader r(db, listColumns(kind) + QStringLiteral(" WHERE id = ?"), {QString::number(id)});
    const bool found = r.next();
    // Set on success too, so the caller can tell a missing fill from a failed read; both return
    // nothing.
    if (failed)
        *failed = db.error();
    if (!found || db.error())
        return std::nullopt;
    // Taken before conversion and in the order of StoredAmounts, not of the columns. An APU figure
    // stored as "0.5 gal" is kept here as that text, while readRow makes it 0.5.
    if (amounts)
        *amounts = {r.value(3).toVariant(),  r.value(4).toVariant(), r.value(10).toVariant(), r.value(11).toVariant(),
                    r.value(5).toVariant(),  r.value(6).toVariant(), r.value(14).toVariant(), r.value(15).toVariant(),
                    r.value(2).toVariant(),  r.value(12).toVariant(), r.value(13).toVariant()};
    return readRow(r);
}

std::optional<bool> FillStored(const FillKind& kind, qint64 id)
{
    return platform::RowReader(*Data::MainDB, QStringLiteral("SELECT id FROM ") + kind.table + QStringLiteral(" WHERE id = ?"),
                               {QString::number(id)})
        .hasRow();
}

std::optional<qint64> InsertFuel(const FillKind& kind, const FuelEntry& e)
{
    platform::Database& db = *Data::MainDB;
    const QStringList names = entryColumns(kind);
    QStringList marks;
    for (qsizetype i = 0; i < names.size(); ++i)
        marks << QStringLiteral("?");
    auto st = db.prepare(QStringLiteral("INSERT INTO ") + kind.table + QStringLiteral(" (") + names.join(QLatin1Char(','))
                         + QStringLiteral(") VALUES (") + marks.join(QLatin1Char(',')) + QLatin1Char(')'));
    if (!st)
        return std::nullopt;
    bindEntry(kind, *st, e);
    st->execute();
    if (db.error())
        return std::nullopt;
    // Has to be read before another insert on this connection, which would replace it.
    return db.lastRowID();
}

bool UpdateFuel(const FillKind& kind, qint64 id, const FuelEntry& e)
{
    platform::Database& db = *Data::MainDB;
    QStringList sets;
    for (const QString& c : entryColumns(kind))
        sets << c + QStringLiteral(" = ?");
    auto st = db.prepare(QStringLiteral("UPDATE ") + kind.table + QStringLiteral(" SET ") + sets.join(QLatin1Char(','))
                         + QStringLiteral(" WHERE id = ?"));
    if (!st)
        return false;
    bindEntry(kind, *st, e);
    // Positions count from 0, so the id's marker follows the last column at index sets.size().
    st->bindInt64(int(sets.size()), id);
    st->execute();
    if (db.error())
        return false;
    // No error and no row changed means no fill has this id, so the save is reported as failed.
    // SQLite counts a matched row even when its values stay the same.
    return sqlite3_changes(db.handle()) > 0;
}

bool DeleteFuel(const FillKind& kind, qint64 id)
{
    platform::Database& db = *Data::MainDB;
    auto st = db.prepare(QStringLiteral("DELETE FROM ") + kind.table + QStringLiteral(" WHERE id = ?"));
    if (!st)
        return false;
    st->bindInt64(0, id);
    st->execute();
    // Deleting an id that is not there is a success here, unlike in UpdateFuel.
    return !db.error();
}

// Keeps the order and number of the rows, since WriteChain and Relink pair rows with figures by
// index. The trimmed name keeps a fill stored as "Bus " from restarting the chain of "Bus".
std::vector<FuelFigures::ChainRow> ChainRows(const std::vector<FuelRow>& rows)
{
    std::vector<FuelFigures::ChainRow> out;
    out.reserve(rows.size());
    for (const FuelRow& f : rows) {
        FuelFigures::ChainRow c;
        c.vehicle = f.vehicle.trimmed();
        c.odometer = f.odometer;
        c.cost = f.cost;
        c.units = f.units;
        c.apuUnits = f.apuPerHour * f.apuHours;
        c.exclude = f.exclude;
        c.previous = f.previous;
        c.distance = f.distance;
        c.mpg = f.mpg;
        c.cpg = f.cpg;
        out.push_back(c);
    }
    return out;
}

bool WriteChain(const FillKind& kind, const std::vector<FuelRow>& rows,
                const std::vector<FuelFigures::ChainFigures>& figures)
{
    platform::Database& db = *Data::MainDB;
    platform::PreparedStatement* st = db.prepareCached(
        QStringLiteral("UPDATE ") + kind.table
            + QStringLiteral(" SET prevodmeter = ?, distance = ?, mpg = ?, cost_per_gal = ?, mod_time = ? WHERE id = ?"),
        true);
    if (!st)
        return false;
    const QString now = nowText();
    for (size_t i = 0; i < rows.size() && i < figures.size(); ++i) {
        const FuelFigures::ChainFigures& f = figures[i];
        // Rows whose figures already agree are left alone, so their mod_time does not move.
        if (!f.changed)
            continue;
        st->bindDouble(0, f.previous);
        st->bindDouble(1, f.distance);
        st->bindDouble(2, f.mpg);
        st->bindDouble(3, f.cpg);
        st->bindText(4, now);
        st->bindInt64(5, rows[i].id);
        st->execute();
        // Rows written before the failure stay written unless the caller holds a transaction
        // around the call.
        if (db.error())
            return false;
    }
    return true;
}

bool Relink(const FillKind& kind, const QString& vehicle, std::vector<Relinked>& changed)
{
    // One chain for the name, as the list of every vehicle groups it: fills
    // stored with blanks around it are in it too.
    std::optional<std::vector<FuelRow>> rows = ReadFillsNaming(kind, vehicle);
    if (!rows)
        return false;
    // Putting a fill at 1200 between 1000 and 1300 gives the one at 1300 a previous of 1200 in
    // place of 1000 and cuts its distance from 300 to 100. Rerunning the whole chain finds such a
    // neighbour without being told which fill changed.
    const std::vector<FuelFigures::ChainFigures> figures = FuelFigures::RunChain(ChainRows(*rows));
    if (!WriteChain(kind, *rows, figures))
        return false;
    // Adds to the caller's list without clearing it, so several vehicles can be gathered. The row
    // in each pair still has the old stored figures and the second part the new ones.
    for (size_t i = 0; i < rows->size(); ++i)
        if (figures[i].changed)
            changed.push_back({(*rows)[i], figures[i]});
    return true;
}

void HandleExport_Fuel_csv()
{
    const GlobalModule::ExportKind kind{QStringLiteral("WMRL Export Fuel.csv"), QStringLiteral("Fuel records exported: "),
                                       QStringLiteral("Error reading Fuel Table: "),
                                       QStringLiteral("FuelContainerControl.HandleExport_Fuel_csv")};
    const QStringList columns{QStringLiteral("cost"),      QStringLiteral("cost_per_gal"), QStringLiteral("date"),
                              QStringLiteral("gal"),       QStringLiteral("location"),     QStringLiteral("distance"),
                              QStringLiteral("mpg"),       QStringLiteral("odometer"),     QStringLiteral("prevodmeter"),
                              QStringLiteral("paytype"),   QStringLiteral("vehicle"),      QStringLiteral("APUHrGal"),
                              QStringLiteral("APUuse"),    QStringLiteral("FuelAPU"),      QStringLiteral("Exclude")};
    exportTable(kind, columns, QStringLiteral("t_fuel"));
}

void HandleExport_DEF_csv()
{
    const GlobalModule::ExportKind kind{QStringLiteral("WMRL Export DEF.csv"), QStringLiteral("DEF records exported: "),
                                       QStringLiteral("Error reading t_def Table: "),
                                       QStringLiteral("FuelContainerControl.HandleExport_DEF_csv")};
    // Same order as the fuel export, with paid for cost and without the three APU columns, which
    // DEF fills do not have.
    const QStringList columns{QStringLiteral("paid"),     QStringLiteral("cost_per_gal"), QStringLiteral("date"),
                              QStringLiteral("gal"),      QStringLiteral("location"),     QStringLiteral("distance"),
                              QStringLiteral("mpg"),      QStringLiteral("odometer"),     QStringLiteral("prevodmeter"),
                              QStringLiteral("paytype"),  QStringLiteral("vehicle"),      QStringLiteral("Exclude")};
    exportTable(kind, columns, QStringLiteral("t_def"));
}

} // namespace FuelRecords
