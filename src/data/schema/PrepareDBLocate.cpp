/*
 * Finds the database file and remembers where it is between runs. A small text file named by
 * mPathName, in the application data folder, holds the database's full path on its first line;
 * DBPathSave writes it and DBPathRead reads and checks it. The other routines build the standard
 * path in that same folder or ask the user with a file dialog. An empty string stands for "no
 * path", so a caller has to test for it before opening anything.
 */
#include "data/schema/PrepareDB.h"

#include "data/GlobalModule.h"
#include "data/schema/PrepareDBDetail.h"
#include "platform/LocalFiles.h"
#include "platform/Seams.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

using namespace PrepareDBDetail;

namespace {

const QString kDatabaseFilter = QStringLiteral("WMRL (*.wmrl)");

// A path this platform can use: absolute and free of NUL characters.
bool isSupportedPath(const QString& path)
{
    // A relative path would depend on the current directory, which can differ from one start to
    // the next.
    return QDir::isAbsolutePath(path) && !path.contains(QChar(u'\0'));
}

QString documentsFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}
} // namespace

void PrepareDB::DBPathSave(const QString& file)
{
    // The folder is not created here, and without it nothing is saved or logged. DBOpenStdLoc is
    // the routine that makes it.
    const QString folder = SupportFolder();
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return;
    // The path is made absolute so that the line passes isSupportedPath when DBPathRead reads it
    // back.
    const QByteArray line = QDir::toNativeSeparators(QFileInfo(file).absoluteFilePath()).toUtf8() + '\n';
    // Written whole or not at all; a link in its place is replaced, not followed.
    const bool ok = !mPathName.isEmpty() && platform::replaceFile(QDir(folder).filePath(mPathName), line);
    if (!ok)
        platform::systemLog().info(QStringLiteral("Can't write to path file."));
}

// --- Where the database is ------------------------------------------------------

QString PrepareDB::SupportFolder() const
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

// Returns the remembered path only if it names an existing file. A missing path file gives an
// empty string without a message, while a remembered path that can't be used is shown to the user
// first.
QString PrepareDB::DBPathRead()
{
    const QString folder = SupportFolder();
    if (folder.isEmpty() || !QFileInfo(folder).isDir() || mPathName.isEmpty())
        return QString();
    const QFileInfo info(QDir(folder).filePath(mPathName));
    if (!info.exists())
        return QString();
    // Set before the content is read, so both values describe the path file even when its line
    // turns out to be unusable. The earlier returns leave them as they were.
    GlobalModule::PathFilePath = QDir::toNativeSeparators(info.absoluteFilePath());
    GlobalModule::PathFileSize = info.size();

    QString line;
    QFile pathFile(info.absoluteFilePath());
    if (info.isFile() && pathFile.open(QIODevice::ReadOnly)) {
        QByteArray raw = pathFile.readLine();
        if (pathFile.error() != QFileDevice::NoError)
            platform::systemLog().info(QStringLiteral("Can't read Path file."));
        // readLine keeps the line ending, so "/data/a.wmrl\r\n" loses first the \n and then the
        // \r. Left in place, they would become part of the file name and the file would not be
        // found.
        while (raw.endsWith('\n') || raw.endsWith('\r'))
            raw.chop(1);
        line = QString::fromUtf8(raw);
        pathFile.close();
    } else {
        platform::systemLog().info(QStringLiteral("Can't read Path file."));
    }
    if (line.isEmpty())
        return QString();
    if (!isSupportedPath(line)) {
        platform::dialogs().msgBox(QStringLiteral("UnsupportedFormatException"));
        return QString();
    }
    // isFile follows links, so a link to a database is accepted, but a folder is not.
    if (QFileInfo(line).isFile())
        return line;
    platform::dialogs().msgBox(QStringLiteral("Unable to locate Database: ") + kEol + line);
    return QString();
}

// Builds the standard path without touching the disk. A missing folder only gives a message and an
// empty string; an unsupported path also ends the application with the failure code.
QString PrepareDB::DBNormalLoc(const QString& /*unused*/)
{
    const QString folder = SupportFolder();
    if (folder.isEmpty()) {
        platform::dialogs().msgBox(QStringLiteral("Can not find DB folder.") + kEol + QStringLiteral("PrepareDB.DBNormalLoc"));
        return QString();
    }
    const QString path = folder + QLatin1Char('/') + MainDBName;
    if (!isSupportedPath(path)) {
        platform::dialogs().msgBox(QStringLiteral("UnsupportedFormatException"));
        quitApplication(kFailureExitCode);
        return QString();
    }
    return path;
}

QString PrepareDB::DBOpenStdLoc()
{
    const QString folder = SupportFolder();
    if (folder.isEmpty()) {
        platform::dialogs().msgBox(QStringLiteral("Can not find ApplicationData folder.") + kEol
                                   + QStringLiteral("PrepareDB.DBOpenStdLoc"));
        return QString();
    }
    // Also succeeds when the folder is already there. It has to exist before a database can be
    // created in it, since SQLite makes files but not folders.
    QDir().mkpath(folder);
    return folder + QLatin1Char('/') + MainDBName;
}

QString PrepareDB::DBOpenNonStdNew()
{
    platform::FileDialogExtras extras;
    extras.prompt = QStringLiteral("Create data base");
    return platform::fileDialogs().saveFileWith(QStringLiteral("Wendmoor"),
                                                documentsFolder() + QLatin1Char('/') + MainDBName, kDatabaseFilter,
                                                extras);
}

QString PrepareDB::DBOpenNonStdOld()
{
    const QString chosen = platform::fileDialogs().openFile(QStringLiteral("Select Wendmoor Data Base file"),
                                                            documentsFolder() + QLatin1Char('/') + MainDBName,
                                                            kDatabaseFilter);
    if (chosen.isEmpty())
        quitApplication(0);   // the user chose not to go on
    // Still reached after a cancel, so the caller gets an empty string along with the request to
    // quit.
    return chosen;
}

// Without the key no dialog opens and the result is empty. With it, the dialog is the one
// DBOpenNonStdOld shows, but a cancel does not quit here, which leaves the caller free to go on
// another way.
QString PrepareDB::DBStartCtnKey(bool controlHeld)
{
    if (!controlHeld)
        return QString();
    return platform::fileDialogs().openFile(QStringLiteral("Select Wendmoor Data Base file"),
                                            documentsFolder() + QLatin1Char('/') + MainDBName, kDatabaseFilter);
}
