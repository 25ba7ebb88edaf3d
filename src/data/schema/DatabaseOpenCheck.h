#pragma once

// Looks at the database file before the program writes to it: says in plain
// words why a file that is there can't be used (a folder, read-only, in use,
// not a database, damaged), and checks the structure every write relies on
// in one that opens, so such damage is noticed at start and the file left as
// it is. The check of every page runs once the window is shown
// (platform::WholeFileCheck): on ten years of records it takes longer than
// the rest of the start.

#include <QString>

namespace platform {
class Database;
}

namespace DatabaseOpenCheck {

enum class Problem { None, Folder, NotAFile, ReadOnly, InUse, NotADatabase, Damaged, Unreadable };

// What the file system alone says: a folder, something other than a regular
// file, or a file whose permission bits forbid reading or writing it. None
// for a missing file or a plain one the user may read and write.
Problem beforeOpen(const QString& file);

// Why a file that is there could not be connected to, from SQLite's result
// code. None when nothing (or an empty file) is there: a new database may
// be made in its place.
Problem afterFailedConnect(const QString& file, int sqliteCode, bool openedReadOnly);

// SQLite's quick check of the table of tables and the free-page list (a
// write takes its pages from that list) on the open connection: empty when
// they are sound, otherwise the first thing SQLite found wrong. Reads only
// those pages, whatever the size of the file.
QString structureDamage(platform::Database& db);

// The one line that names the file and the reason, for the message and the log.
QString cannotOpenLine(const QString& file, Problem problem);
QString damagedLine(const QString& file);

// Shows the line first, then `detail` (SQLite's own words) and the
// preparation's message, and writes the line to the log.
void reportCannotOpen(const QString& file, Problem problem, const QString& detail);
// Shows and logs that the file is damaged and how to restore a backup.
void reportDamaged(const QString& file, const QString& detail);


} // namespace DatabaseOpenCheck
