/*
 * Turns a database file that cannot be used into a Problem, and a Problem into a sentence for the
 * log and a message box. beforeOpen asks the file system alone; afterFailedConnect repeats that
 * test and only then turns to SQLite's result code. structureDamage needs a connection that is
 * already open, and its text can serve as the detail of reportDamaged.
 */
#include "data/schema/DatabaseOpenCheck.h"

#include "platform/Database.h"
#include "platform/LocalFiles.h"
#include "platform/Seams.h"

#include <QDir>
#include <QFileInfo>

namespace DatabaseOpenCheck {

namespace {

QString shown(const QString& file)
{
    return QDir::toNativeSeparators(file);
}

QString reason(Problem problem)
{
    // Unreadable and None share the general wording after the switch, so some text is returned for
    // either.
    switch (problem) {
    case Problem::Folder: return QStringLiteral("it is a folder, not a file");
    case Problem::NotAFile: return QStringLiteral("it is not a regular file");
    case Problem::ReadOnly: return QStringLiteral("it is read-only");
    case Problem::InUse: return QStringLiteral("it is in use by another program");
    case Problem::NotADatabase: return QStringLiteral("it is not a Wendmoor database");
    case Problem::Damaged: return QStringLiteral("it is damaged");
    case Problem::Unreadable:
    case Problem::None: break;
    }
    return QStringLiteral("it could not be read");
}

} // namespace

Problem beforeOpen(const QString& file)
{
    const QFileInfo info(file);
    // A missing file is no problem, since one can be created there.
    if (!info.exists())
        return Problem::None;
    // Must come before the regular-file test, which a folder also fails, or the user would get the
    // vaguer reason.
    if (info.isDir())
        return Problem::Folder;
    if (!info.isFile())
        return Problem::NotAFile;
    // A file no one may read is not merely read-only.
    if (platform::isReadProtected(file))
        return Problem::Unreadable;
    if (platform::isWriteProtected(file))
        return Problem::ReadOnly;
    return Problem::None;
}

Problem afterFailedConnect(const QString& file, int sqliteCode, bool openedReadOnly)
{
    const QFileInfo info(file);
    // The size counts only for a regular file, so an empty folder or device is not taken for a new
    // database.
    if (!info.exists() || (info.isFile() && info.size() == 0))
        return Problem::None;
    // A cause visible in the file system is more exact than the SQLite code, so it wins.
    if (const Problem p = beforeOpen(file); p != Problem::None)
        return p;
    if (openedReadOnly)
        return Problem::ReadOnly;
    using platform::Database;
    // The low byte holds the primary code: 261, a busy variant, is 256 + 5 and gives 5, SQLite's
    // plain busy code. Without the mask it would fall to Unreadable.
    switch (sqliteCode & 0xff) {   // the primary code of an extended one
    case Database::kNotADatabaseCode: return Problem::NotADatabase;
    case Database::kCorruptCode: return Problem::Damaged;
    case Database::kBusyCode:
    case Database::kLockedCode: return Problem::InUse;
    case Database::kReadOnlyCode: return Problem::ReadOnly;
    default: return Problem::Unreadable;
    }
}

QString structureDamage(platform::Database& db)
{
    // Checking only the table of tables also checks the free-page list. One
    // row "ok" when sound; otherwise rows naming what is wrong, or an error
    // when the damage stops the check itself.
    platform::RecordSet rows = db.sqlSelect(QStringLiteral("PRAGMA quick_check(sqlite_master)"));
    if (db.error())
        return db.errorMessage();
    // A check that returns no row counts as damage, because only "ok" gives the empty result.
    const QString first = rows.eof() ? QStringLiteral("no result") : rows.column(0).toString();
    return first == QLatin1String("ok") ? QString() : first;
}

QString cannotOpenLine(const QString& file, Problem problem)
{
    // Both values go in through one arg call, so a file name that contains "%2" is not itself
    // filled in.
    return QStringLiteral("Wendmoor could not open its database file \"%1\": %2.").arg(shown(file), reason(problem));
}

QString damagedLine(const QString& file)
{
    return QStringLiteral("The database file \"%1\" is damaged. Wendmoor changes nothing in it; "
                          "use File > Open Database to restore a backup.")
        .arg(shown(file));
}

void reportCannotOpen(const QString& file, Problem problem, const QString& detail)
{
    // The same line goes to the log and the box, so the two can be matched; the detail appears
    // only in the box.
    const QString line = cannotOpenLine(file, problem);
    platform::systemLog().warning(line);
    QString text = line + QStringLiteral("\n\n");
    if (!detail.isEmpty())
        text += detail + QStringLiteral("\n\n");
    platform::dialogs().msgBox(text + QStringLiteral("There was an error when creating the database.\n"
                                                     "PrepareDB.CreateDatabaseFile"));
}

void reportDamaged(const QString& file, const QString& detail)
{
    const QString line = damagedLine(file);
    platform::systemLog().warning(line);
    platform::dialogs().msgBox(line + QStringLiteral("\n\n") + detail);
}

} // namespace DatabaseOpenCheck
