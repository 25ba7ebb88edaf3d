#pragma once

// Which stored rows belong to a chosen vehicle when two vehicles' names
// differ only in letter case ("Bus" and "BUS").

#include <QSet>
#include <QString>

namespace VehicleMatch {

// Every stored vehicle's name as stored. A read that fails yields nothing
// (every row then keeps its page's own match).
QSet<QString> StoredNames();
// The same for the names another table keys its records by (`table`'s
// `name` column: components in t_parts, say).
QSet<QString> StoredNames(const QString& table);

// True when `chosen` is a stored vehicle and `stored` is exactly the name of
// another: such a row belongs to that vehicle alone.
bool IsOtherVehicle(const QString& stored, const QString& chosen, const QSet<QString>& names);

// The row's vehicle is `chosen` under the comparison `cs`, and no other
// vehicle's exact name.
bool Matches(const QString& stored, const QString& chosen, const QSet<QString>& names,
             Qt::CaseSensitivity cs = Qt::CaseInsensitive);

// An SQL condition to AND to a vehicle match on `column` (an SQL expression):
// the row is no other vehicle's exact name. It binds two "?", each the
// chosen name.
QString NotOtherVehicleSql(const QString& column);

// The same for the names another table keys its records by (`table`'s
// `name` column: components in t_parts, say). `name` may be an SQL
// expression over that table's columns.
QString NotOtherStoredNameSql(const QString& column, const QString& table,
                              const QString& name = QStringLiteral("name"));

} // namespace VehicleMatch
