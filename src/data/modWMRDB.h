#pragma once

// The helpers that pages use around their own SQL on the shared connection.

#include <QString>
#include <QVariant>
#include <QtGlobal>

#include <optional>

namespace Data {
class Transaction;
}
namespace platform {
class Database;
}

namespace modWMRDB {

// Ends a write on the shared connection inside `tx`: the error box for a
// failed statement (the guard then undoes its part), otherwise the commit,
// and the box when that failed. True when the write was committed.
bool FinishWrite(Data::Transaction& tx, const QString& where);

// The one database error box: code, message, the failing routine
// ("Class.Method") and the database path; then the rollback when asked.
void DisplayDatabaseError(bool rollback, const QString& where);
// An update that found no stored record: after a failed read the error box
// naming `where`, otherwise "The <kind> '<name>' is no longer in the
// database; nothing was saved."
void TellUpdateFoundNone(const QString& kind, const QString& name, const QString& where);
// The text of that box for the connection's current error.
QString DatabaseErrorText(const QString& where);
// The box's text for a given error; `path` is the database path line (the
// preparation, which runs before the path is known, passes an empty one).
QString DatabaseErrorText(int code, const QString& message, const QString& where, const QString& path);
// The error box for a given error, then the rollback when asked.
void ShowDatabaseError(int code, const QString& message, bool rollback, const QString& where, const QString& path);
// What a name already taken is refused with.
inline constexpr char kDuplicateMessage[] = "Duplicate\n\nA record with this name already exists.";
// True when no row of `table` has `value` in `column`. `table` and `column`
// are the caller's own fixed names; the value is always bound. A duplicate
// is reported unless `where` is empty; a failed check counts as a duplicate.
bool DBCkDup(const QString& table, const QString& column, const QString& value, const QString& where);
// The same, with the given path line in its error box.
bool DBCkDup(const QString& table, const QString& column, const QString& value, const QString& where,
             const QString& errorPath);
// Rows of `table`, but the one named `except`, whose `name` trimmed is
// `name` trimmed: the pick lists offer them all under that one name, so
// records stored under it go to each of them. -1 when the count failed.
qint64 TrimmedNameCount(const QString& table, const QString& name, const QString& except = QString());
// DBCkDup by that count, for a name about to be stored: false after the
// duplicate message or the database box naming `where`.
bool DBCkDupTrimmed(const QString& table, const QString& name, const QString& where);
// Compacts the database while it is open, when that gives back a real share
// of the file (see WorthCompacting); otherwise it leaves the file alone.
void DBCleanUp();
// Compacts the database now; a failure is reported naming `where`.
void Vacuum(const QString& where);
// Whether free pages make up at least a tenth of the file. VACUUM rewrites
// the whole file through a journal as large as it, so it runs only then.
bool WorthCompacting(platform::Database& db);
// Inserts or updates the checklist row of one campground and item; false
// after a failure it has reported. A whole rate is stored as an integer, one
// with a fraction (an amount with cents) as it is. `keptRate`, when given,
// is written in its place as stored (none, a text or any figure); so is
// `keptYes` for the tick.
bool TableCGUpdate(const QString& campground, const QString& table, const QString& item, double rate, bool yes,
                   const std::optional<QVariant>& keptRate = std::nullopt,
                   const std::optional<QVariant>& keptYes = std::nullopt);

} // namespace modWMRDB
