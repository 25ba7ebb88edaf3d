/*
 * Makes dated copies of the open database and copies plain files and folders. HandleBackup works
 * out the suggested name, asks for a target and passes the open connection to BackupDatabase,
 * which writes the pages to a temporary file and renames it at the end. Errors travel back as
 * text, an empty one meaning success, and HandleBackup shows a non-empty one unless the user
 * cancelled. The two file copiers stand apart from that path: they need no connection and answer
 * with a bool.
 */
#include "data/DatabaseBackup.h"

#include "data/CsvExport.h"
#include "data/Data.h"
#include "data/UserFolders.h"
#include "data/filetypes/RSDB.h"
#include "platform/Database.h"
#include "platform/Exceptions.h"
#include "platform/FileType.h"
#include "platform/LongTask.h"
#include "platform/Seams.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>


namespace GlobalModule {

namespace {

void removeTemporary(const QString& path)
{
    QFile::remove(path);
    QFile::remove(path + QStringLiteral("-journal"));
}

} // namespace

QString BackupFileName(const QString& databaseFile, const QDateTime& when, const QString& suffix)
{
    // The folders are dropped first, so a dot in one cannot cut the name: "/a.b/My.Van.wmrl" gives
    // "My".
    const QString name = QFileInfo(databaseFile).fileName();
    return name.section(QLatin1Char('.'), 0, 0) + QLatin1Char(' ') + when.toString(QStringLiteral("yyyy-MM-dd"))
        + QLatin1Char(' ') + when.toString(QStringLiteral("HHmmss")) + suffix;
}

QString BackupDatabase(platform::Database& db, const QString& target, platform::LongTask* task)
{
    if (!db.handle())
        return QStringLiteral("the database is not open");
    const QFileInfo info(target);
    // exists() follows links and is false for one whose target is gone, so links are tested
    // separately.
    if (info.exists() || info.isSymLink())
        return QStringLiteral("a file of that name is already there");
    // The copy is made under a name of its own beside the target, with the
    // journal SQLite keeps for it; a target whose name or path is near the
    // system's limit gets a short one, the longer name not fitting there.
    QString tempName = QStringLiteral(".") + info.fileName() + QStringLiteral(".XXXXXX");
    // The journal has the longer name, so that is the one tested: a 250-character target name
    // becomes 258 with the dot and ".XXXXXX", and 266 with "-journal".
    if (!FileNameFits(info.absolutePath(), tempName + QStringLiteral("-journal")))
        tempName = QStringLiteral(".XXXXXX");
    QTemporaryFile temp(info.absoluteDir().filePath(tempName));
    // From here this function owns the file on disk: either the rename turns it into the target or
    // removeTemporary takes it away with its journal.
    temp.setAutoRemove(false);
    if (!temp.open())
        return temp.errorString();
    const QString tempPath = temp.fileName();
    temp.close();
    std::function<bool(qint64, qint64)> progress;
    if (task) {
        progress = [task](qint64 done, qint64 total) {
            task->setTotal(total);
            // The result of step goes back to copyPagesTo, which is how a cancel reaches the copy.
            return task->step(done);
        };
    }
    QString error = db.copyPagesTo(tempPath, progress);
    // The rename does not replace a file that turned up meanwhile.
    if (error.isEmpty() && !QFile::rename(tempPath, target))
        error = QStringLiteral("the copy could not be renamed into place");
    if (!error.isEmpty())
        removeTemporary(tempPath);
    return error;
}

void HandleBackup(const QString& suffix)
{
    if (!Data::MainDB || !Data::MainDB->isConnected())
        throw platform::NilObjectException(QStringLiteral("GlobalModule.HandleBackup: no open database"));
    platform::Database& db = *Data::MainDB;
    const QString suggested = QDir(DocumentsFolder())
                                  .filePath(BackupFileName(db.databaseFile(), platform::clock().now(), suffix));
    const FileTypeSet::Kind kind = RSDB::wmrl();
    const QString filter = kind ? platform::FileType::DialogFilter(kind->ToString()) : QStringLiteral("WMRL (*.wmrl)");
    platform::FileDialogExtras extras;
    extras.prompt = QStringLiteral("Wendmoor Backup");
    // An existing file is never replaced, so there is nothing to confirm.
    extras.confirmOverwrite = false;
    const QString target = platform::fileDialogs().saveFileWith(QStringLiteral("Wendmoor"), suggested, filter, extras);
    if (target.isEmpty())
        return;
    platform::LongTask task(QStringLiteral("Backing up the database to ") + QDir::toNativeSeparators(target));
    const QString error = BackupDatabase(db, target, &task);
    task.finish();
    // A stopped copy also comes back as an error text, so the cancel is tested first to keep it
    // silent.
    if (task.cancelled())
        return;
    // A copy that was made needs no word; one that was not must not pass for made.
    if (!error.isEmpty())
        platform::dialogs().msgBox(QStringLiteral("The backup was not saved:\n\n") + QDir::toNativeSeparators(target)
                                   + QStringLiteral("\n\n") + error);
}

bool CopyFileShowingProgress(const QString& source, const QString& target, const QString& label)
{
    QFile from(source);
    QFile to(target);
    // The source is opened first, so an unreadable one leaves no empty target. NewOnly makes the
    // open fail if the target appears after the exists() test.
    if (!from.open(QIODevice::ReadOnly) || to.exists() || !to.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    platform::LongTask progress(label, from.size(), platform::LongTask::Stop::NoCancel);
    constexpr qint64 kPiece = 4 * 1024 * 1024;
    qint64 done = 0;
    bool ok = true;
    while (ok && !from.atEnd()) {
        const QByteArray piece = from.read(kPiece);
        // An empty piece before the end is a failed read and ends the loop. An empty source never
        // enters it and gives an empty target and true.
        ok = !piece.isEmpty() && to.write(piece) == piece.size();
        done += piece.size();
        progress.step(done);
    }
    // Buffered data may fail to reach the disk only now, so flush and close are both checked
    // before the copy counts as made.
    ok = ok && from.error() == QFileDevice::NoError && to.flush();
    to.close();
    ok = ok && to.error() == QFileDevice::NoError;
    // Reached only after this call created the target, so no earlier file is removed.
    if (!ok)
        to.remove();
    return ok;
}

bool CopyFileOrFolder(const QString& source, const QString& destination)
{
    const QFileInfo from(source);
    if (!from.exists())
        return false;
    if (!from.isDir()) {
        const QFileInfo to(destination);
        const QString target = to.isDir() ? QDir(destination).filePath(from.fileName()) : destination;
        return QFile::copy(source, target);
    }
    const QString fromPath = from.canonicalFilePath();
    const QString into = QDir(destination).absoluteFilePath(from.fileName());
    // A folder copied into itself would never end.
    const QString destCanonical = QFileInfo(destination).canonicalFilePath();
    // The added slash keeps siblings apart: "/data/van2" does not lie inside "/data/van".
    if (destCanonical == fromPath || destCanonical.startsWith(fromPath + QLatin1Char('/')))
        return false;
    if (!QDir().mkpath(into))
        return false;
    bool ok = true;
    const QFileInfoList items = QDir(source).entryInfoList(
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
    for (const QFileInfo& item : items) {
        if (item.isSymLink() && item.isDir()) {
            // Linked folders are copied as links: following them could loop.
            ok = QFile::link(item.symLinkTarget(), QDir(into).filePath(item.fileName())) && ok;
        } else if (item.isDir()) {
            // The call stands before ok, so the remaining items are still copied after a failure.
            // The inner call adds the folder's own name to `into`.
            ok = CopyFileOrFolder(item.filePath(), into) && ok;
        } else {
            ok = QFile::copy(item.filePath(), QDir(into).filePath(item.fileName())) && ok;
        }
    }
    return ok;
}

} // namespace GlobalModule
