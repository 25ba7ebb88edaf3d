/*
 * Keeps rows of vehicles whose names differ only in letter case apart, in memory and in SQL.
 * StoredNames loads the names, which callers pass to Matches for each row; the SQL builders
 * express the same exclusion as a condition for a query.
 */
#include "data/VehicleMatch.h"

#include "data/Data.h"
#include "platform/Database.h"
#include "platform/RowReader.h"

namespace VehicleMatch {

QSet<QString> StoredNames()
{
    return StoredNames(QStringLiteral("t_vehicle"));
}

QSet<QString> StoredNames(const QString& table)
{
    QSet<QString> names;
    if (!Data::MainDB)
        return names;
    platform::RowReader rs(*Data::MainDB, QStringLiteral("SELECT name FROM %1 WHERE name IS NOT NULL").arg(table));
    while (rs.next())
        names.insert(rs.text(0));
    return names;
}

bool IsOtherVehicle(const QString& stored, const QString& chosen, const QSet<QString>& names)
{
    // With "Bus" and "BUS" both stored, a "BUS" row is refused for "Bus"; with only "Bus" stored
    // it is not.
    return stored != chosen && names.contains(stored) && names.contains(chosen);
}

bool Matches(const QString& stored, const QString& chosen, const QSet<QString>& names, Qt::CaseSensitivity cs)
{
    return stored.compare(chosen, cs) == 0 && !IsOtherVehicle(stored, chosen, names);
}

QString NotOtherVehicleSql(const QString& column)
{
    return NotOtherStoredNameSql(column, QStringLiteral("t_vehicle"));
}

// If the chosen name is not stored, EXISTS empties the list and NOT IN holds for every row.
QString NotOtherStoredNameSql(const QString& column, const QString& table, const QString& name)
{
    // Exact comparisons whatever the column's or the index's collation; the
    // small keyed table is read once per statement.
    return QStringLiteral("(%1) COLLATE BINARY NOT IN (SELECT %3 FROM %2 WHERE %3 IS NOT NULL "
                          "AND %3 <> ? COLLATE BINARY AND EXISTS (SELECT 1 FROM %2 WHERE %3 = ? "
                          "COLLATE BINARY))")
        .arg(column, table, name);
}

} // namespace VehicleMatch
