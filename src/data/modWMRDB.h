#pragma once

// The helpers that pages use around their own SQL on the shared connection.

#include <QString>
#include <QtGlobal>

namespace modWMRDB {

// The one database error box: code, message, the failing routine
// ("Class.Method") and the database path; then the rollback when asked.
void DisplayDatabaseError(bool rollback, const QString& where);
// The text of that box for the connection's current error.
QString DatabaseErrorText(const QString& where);
// True when no row of `table` has `value` in `column`. `table` and `column`
// are the caller's own fixed names; the value is always bound. A duplicate
// is reported unless `where` is empty; a failed check counts as a duplicate.
bool DBCkDup(const QString& table, const QString& column, const QString& value, const QString& where);
// Compacts the database while it is open.
void DBCleanUp();
// Inserts or updates the checklist row of one campground and item.
void TableCGUpdate(const QString& campground, const QString& table, const QString& item, qint64 rate, bool yes);

} // namespace modWMRDB
