#pragma once

// Dated backup copies of the open database, and copying files and folders.

#include <QDateTime>
#include <QString>

namespace platform {
class Database;
}

namespace GlobalModule {

// The name offered for a backup of `databaseFile` made at `when`: the file's
// name up to its first ".", the date as yyyy-MM-dd, the time as HHmmss and
// the suffix ("WendmoorDB 2024-03-05 090703 Backup.wmrl").
QString BackupFileName(const QString& databaseFile, const QDateTime& when, const QString& suffix);

// Asks where to save a backup of the open database (Documents, the dated
// name) and writes it there. A cancel ends it silently; a backup that can't
// be written is reported and leaves nothing behind. Throws
// NilObjectException before any dialog when no database is open.
void HandleBackup(const QString& suffix);

// Writes a consistent copy of the connection's main database to `target`
// while the connection stays open. The copy is written next to the target
// under a temporary name and renamed into place; an existing target is never
// replaced. Returns the reason when it failed, an empty text when it worked.
QString BackupDatabase(platform::Database& db, const QString& target);

// Copies a file to `destination` (the copy's name, or a folder that takes it
// under its own name), or a folder with everything in it into a new folder of
// its name inside `destination`. Existing files are not replaced. False when
// anything was not copied.
bool CopyFileOrFolder(const QString& source, const QString& destination);

} // namespace GlobalModule
