/*
 * Keeps running totals of fills, units, cost and distance per vehicle for t_fuel and t_def, each
 * in a table of its own maintained by triggers. The SQL is made from shared templates, so the
 * first fill and the triggers add up a row in the same way. Ensure makes both tables; Read picks
 * one by its source table and returns nothing unless KeptTable finds it whole.
 */
#include "data/schema/FillTally.h"

#include "data/schema/KeptTable.h"
#include "platform/Database.h"
#include "platform/RowReader.h"

namespace FillTally {

namespace {

// The two sources differ only in their name and in the column that holds the money: cost in
// t_fuel, paid in t_def.
struct FillTable {
    QString table;
    QString cost;
};

// A fill row's key, its oddness and its distance as the totals add it;
// `%1` is the row (NEW, OLD or the table), `%2` the cost column.
const QString kKey = QStringLiteral("CASE WHEN typeof(%1.vehicle) = 'text' THEN %1.vehicle ELSE '' END");
// Gives 1 for a row whose vehicle is not text or whose numbers are stored as text or blob,
// otherwise 0. An empty number is not odd; it adds 0. Summed up, it tells a reader how many rows
// the SQL arithmetic may have read differently.
const QString kOdd = QStringLiteral("(typeof(%1.vehicle) <> 'text' OR typeof(%1.gal) IN ('text', 'blob') OR "
                                    "typeof(%1.%2) IN ('text', 'blob') OR typeof(%1.distance) IN ('text', 'blob') OR "
                                    "typeof(%1.odometer) IN ('text', 'blob'))");
// A distance equal to the odometer adds nothing: 350 at odometer 12350 adds 350, but 12350 at
// 12350 adds 0.
const QString kDistance = QStringLiteral(
    "CASE WHEN ifnull(%1.distance, 0) <> ifnull(%1.odometer, 0) THEN ifnull(%1.distance, 0) ELSE 0 END");

QString sumsTable(const FillTable& t)
{
    return t.table + QStringLiteral("_vehicle_sums");
}

enum class Change { Add, Take };

// Plain statements any SQLite reads (no upsert), so that older tools still
// open the file.
QString changed(const FillTable& t, const char* row, Change change)
{
    const QString r = QLatin1String(row);
    const QString table = sumsTable(t);
    const QString key = kKey.arg(r);
    // One template serves both directions, so taking a row out undoes what adding it did. With 2
    // fills and 30 units, adding a fill of 10 gives 3 and 40; taking it gives 2 and 30 again.
    const QString update =
        QStringLiteral("UPDATE %1 SET fills = fills %2 1, units = units %2 ifnull(%3.gal, 0), cost = cost %2 "
                       "ifnull(%3.%4, 0), distance = distance %2 %5, odd = odd %2 %6 WHERE vehicle = %7;")
            .arg(table, change == Change::Add ? QStringLiteral("+") : QStringLiteral("-"), r, t.cost,
                 kDistance.arg(r), kOdd.arg(r, t.cost), key);
    if (change == Change::Add)
        return QStringLiteral("INSERT OR IGNORE INTO %1 (vehicle, fills, units, cost, distance, odd) VALUES (%2, 0, 0, "
                              "0, 0, 0); ")
                   .arg(table, key)
               + update;
    // Removing the last fill deletes the row, which also clears any rounding remainder in the REAL
    // sums.
    return update + QStringLiteral(" DELETE FROM %1 WHERE vehicle = %2 AND fills <= 0;").arg(table, key);
}

// The update trigger fires only for the columns the sums use, so a column added to the formulas
// must be added to its list too. It takes the old row out before adding the new one, which also
// handles a fill moved to another vehicle. Vehicle names are grouped by exact case, as the key has
// no NOCASE.
KeptTable::Parts parts(const FillTable& t)
{
    const QString table = sumsTable(t);
    const QString trigger = table + QStringLiteral("_%1");
    auto create = [&](const char* when, const QString& body) {
        return QStringLiteral("CREATE TRIGGER ") + trigger.arg(QLatin1String(when)) + QLatin1Char(' ') + body
               + QStringLiteral(" END");
    };
    return {
        table,
        t.table,
        QStringLiteral("CREATE TABLE ") + table
            + QStringLiteral(" (vehicle TEXT PRIMARY KEY, fills INTEGER NOT NULL, units REAL NOT NULL, "
                             "cost REAL NOT NULL, distance REAL NOT NULL, odd INTEGER NOT NULL)"),
        QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (vehicle, fills, units, cost, distance, odd) SELECT ")
            + kKey.arg(t.table) + QStringLiteral(" AS k, count(*), total(gal), total(") + t.cost
            + QStringLiteral("), total(") + kDistance.arg(t.table) + QStringLiteral("), total(")
            + kOdd.arg(t.table, t.cost) + QStringLiteral(") FROM ") + t.table + QStringLiteral(" GROUP BY k"),
        {
            {trigger.arg(QLatin1String("insert")),
             create("insert", QStringLiteral("AFTER INSERT ON ") + t.table + QStringLiteral(" BEGIN ")
                                  + changed(t, "NEW", Change::Add))},
            {trigger.arg(QLatin1String("delete")),
             create("delete", QStringLiteral("AFTER DELETE ON ") + t.table + QStringLiteral(" BEGIN ")
                                  + changed(t, "OLD", Change::Take))},
            {trigger.arg(QLatin1String("update")),
             create("update", QStringLiteral("AFTER UPDATE OF vehicle, gal, ") + t.cost
                                  + QStringLiteral(", distance, odometer ON ") + t.table + QStringLiteral(" BEGIN ")
                                  + changed(t, "OLD", Change::Take) + QLatin1Char(' ') + changed(t, "NEW", Change::Add))},
        },
    };
}

const std::vector<KeptTable::Parts>& allParts()
{
    static const std::vector<KeptTable::Parts> all = {
        parts({QStringLiteral("t_fuel"), QStringLiteral("cost")}),
        parts({QStringLiteral("t_def"), QStringLiteral("paid")}),
    };
    return all;
}

} // namespace

bool Ensure(platform::Database& db)
{
    bool made = true;
    // Ensure stands left of &&, so the second table is still made when the first one fails.
    for (const KeptTable::Parts& p : allParts())
        made = KeptTable::Ensure(db, p) && made;
    return made;
}

std::optional<std::vector<Vehicle>> Read(platform::Database& db, const QString& table)
{
    const KeptTable::Parts* kept = nullptr;
    for (const KeptTable::Parts& p : allParts())
        if (p.source.compare(table, Qt::CaseInsensitive) == 0)
            kept = &p;
    // A name that matches neither source ends here as well, before the pointer is used.
    if (!kept || !KeptTable::Whole(db, *kept))
        return std::nullopt;
    platform::RowReader r(db, QStringLiteral("SELECT vehicle, fills, units, cost, distance, odd FROM ") + kept->table);
    std::vector<Vehicle> out;
    while (r.next())
        out.push_back({r.text(0), int(r.int64(1)), r.real(2), r.real(3), r.real(4), int(r.int64(5))});
    // An error also ends the loop, and totals for only some vehicles must not be returned.
    if (db.error())
        return std::nullopt;
    return out;
}

} // namespace FillTally
