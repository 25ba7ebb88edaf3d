#pragma once

// Looks at the database file before the program writes to it: says in plain
// words why a file that is there can't be used (a folder, read-only, in use,
// not a database, damaged), and runs SQLite's quick check on one that opens,
// so a damaged file is noticed at start and left as it is.

#include <QString>

namespace platform {
class Database;
}

namespace DatabaseOpenCheck {

enum class Problem { None, Folder, NotAFile, ReadOnly, InUse, NotADatabase, Damaged, Unreadable };

// What the file system alone says: a folder, something other than a regular
// file, or a file whose permission bits forbid writing it. None for a
// missing file or a plain, writable one.
Problem beforeOpen(const QString& file);

// Why a file that is there could not be connected to, from SQLite's result
// code. None when nothing (or an empty file) is there: a new database may
// be made in its place.
Problem afterFailedConnect(const QString& file, int sqliteCode, bool openedReadOnly);

// Runs PRAGMA quick_check on the open connection: empty when the file is
// sound, otherwise the first thing SQLite found wrong.
QString damage(platform::Database& db);

// The one line that names the file and the reason, for the message and the log.
QString cannotOpenLine(const QString& file, Problem problem);
QString damagedLine(const QString& file);

// Shows the line first, then `detail` (SQLite's own words) and the
// preparation's message, and writes the line to the log.
void reportCannotOpen(const QString& file, Problem problem, const QString& detail);
// Shows and logs that the file is damaged and how to restore a backup.
void reportDamaged(const QString& file, const QString& detail);


} // namespace DatabaseOpenCheck
