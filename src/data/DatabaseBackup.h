#pragma once

// Dated backup copies of the open database, and copying files and folders.

#include <QDateTime>
#include <QString>

namespace platform {
class Database;
class LongTask;
}

namespace GlobalModule {

// The name offered for a backup of `databaseFile` made at `when`: the file's
// name up to its first ".", the date as yyyy-MM-dd, the time as HHmmss and
// the suffix ("WendmoorDB 2024-03-05 090703 Backup.wmrl").
QString BackupFileName(const QString& databaseFile, const QDateTime& when, const QString& suffix);

// Asks where to save a backup of the open database (Documents, the dated
// name) and writes it there, showing its progress past a second; nothing is
// said afterwards. A cancel of the dialog or of the progress ends it
// silently and leaves nothing behind; a backup that can't be written is
// reported and leaves nothing behind. Throws NilObjectException before any
// dialog when no database is open.
void HandleBackup(const QString& suffix);

// Writes a consistent copy of the connection's main database to `target`
// while the connection stays open. The copy is written next to the target
// under a temporary name and renamed into place; an existing target is never
// replaced. `task`, when given, shows the progress and may stop the copy.
// Returns the reason when it failed or was stopped, an empty text when it
// worked.
QString BackupDatabase(platform::Database& db, const QString& target, platform::LongTask* task = nullptr);

// Copies the file `source` to the new file `target`, showing the progress
// under `label` past a second (without Cancel: the copy must finish). False
// when it could not be copied; then no part of it is left at `target`.
bool CopyFileShowingProgress(const QString& source, const QString& target, const QString& label);

// Copies a file to `destination` (the copy's name, or a folder that takes it
// under its own name), or a folder with everything in it into a new folder of
// its name inside `destination`. Existing files are not replaced. False when
// anything was not copied.
bool CopyFileOrFolder(const QString& source, const QString& destination);

} // namespace GlobalModule
