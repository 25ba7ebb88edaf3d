#pragma once

// The helpers that pages use around their own SQL on the shared connection.

#include <QString>
#include <QtGlobal>

namespace platform {
class Database;
}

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
// Compacts the database while it is open, when that gives back a real share
// of the file (see WorthCompacting); otherwise it leaves the file alone.
void DBCleanUp();
// Whether free pages make up at least a tenth of the file. VACUUM rewrites
// the whole file through a journal as large as it, so it runs only then.
bool WorthCompacting(platform::Database& db);
// Inserts or updates the checklist row of one campground and item.
void TableCGUpdate(const QString& campground, const QString& table, const QString& item, qint64 rate, bool yes);

} // namespace modWMRDB
