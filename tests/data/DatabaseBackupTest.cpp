/*
 * Exercises the backup of the open database, the copy of a large file with its progress, and the
 * copy of files and folder trees. A test scripts its surroundings first (the answer of the file
 * dialog, the message boxes to expect, the time that passes at a look at the clock), makes the
 * call, and then compares what is on disk with what was there before. Files that must not change
 * are compared by their SHA-256, and backups by a dump of their rows. The backup tests share one
 * target in a folder that starts out empty, so a stray temporary file shows up as a leftover.
 */
#include "data/DatabaseBackup.h"
#include "data/filetypes/RSDB.h"
#include "platform/Exceptions.h"

#include "OpenDataFixture.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <sqlite3.h>

namespace {

// The base name ends at the first dot of the file name, and dots in folder names do not count:
// /a.b/my.old.wmrl gives my. Date and time parts are padded with zeros, so 9:07:03 becomes 090703
// and one second past midnight 000001, and the names of one database's backups sort by time.
TEST(BackupFileNameTest, IsTheBaseNameTheDateAndTheTimeOnA24HourClock)
{
    struct Case {
        QString file;
        QDateTime when;
        QString name;
    };
    // The suffix brings both the space before Backup and the extension, so /a/plain, which has no
    // extension, still gets a name ending in .wmrl.
    const QString suffix = QStringLiteral(" Backup.wmrl");
    const Case cases[] = {
        {QStringLiteral("/home/o/WendmoorDB.wmrl"), QDateTime(QDate(2024, 3, 5), QTime(9, 7, 3)),
         QStringLiteral("WendmoorDB 2024-03-05 090703 Backup.wmrl")},
        {QStringLiteral("WendmoorDB.wmrl"), QDateTime(QDate(2024, 11, 25), QTime(14, 5, 9)),
         QStringLiteral("WendmoorDB 2024-11-25 140509 Backup.wmrl")},
        {QStringLiteral("WendmoorDB.wmrl"), QDateTime(QDate(2025, 1, 1), QTime(0, 0, 1)),
         QStringLiteral("WendmoorDB 2025-01-01 000001 Backup.wmrl")},
        {QStringLiteral("/a.b/my.old.wmrl"), QDateTime(QDate(2024, 3, 5), QTime(23, 59, 59)),
         QStringLiteral("my 2024-03-05 235959 Backup.wmrl")},
        {QStringLiteral("/a/plain"), QDateTime(QDate(2024, 3, 5), QTime(12, 0, 0)),
         QStringLiteral("plain 2024-03-05 120000 Backup.wmrl")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GlobalModule::BackupFileName(c.file, c.when, suffix), c.name) << c.file.toStdString();
}

// A path that cannot be opened gives an empty array instead of a hash. Two calls for a missing
// file or for a folder therefore compare equal, which the test of refused backups relies on.
QByteArray fileHash(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// Every row of every table, each value with its storage class, in rowid order.
QStringList dump(const QString& path)
{
    QStringList out;
    sqlite3* db = nullptr;
    // Read-only, so that looking at a backup that was not made reports it as unopenable instead of
    // creating an empty file. SQLite can hand back a handle even when the open fails, so that path
    // closes it too.
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return {QStringLiteral("<cannot open>")};
    }
    QStringList tables;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type='table' ORDER BY name", -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW)
        tables << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    for (const QString& t : tables) {
        out << QStringLiteral("table ") + t;
        const QByteArray sql = QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(t).toUtf8();
        // A failed prepare leaves st null, so there is nothing to finalize before the next table.
        // A table without a rowid would end here because of the ORDER BY, and its marker keeps it
        // visible in the comparison.
        if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) != SQLITE_OK) {
            out << QStringLiteral("<unreadable>");
            continue;
        }
        while (sqlite3_step(st) == SQLITE_ROW) {
            QStringList row;
            for (int c = 0; c < sqlite3_column_count(st); ++c) {
                // The type has to be read before the value: asking for a number as a blob converts
                // it to text, and its type is undefined after that. A real 1.5 comes out as
                // 2:312e35, a null as 5: with nothing behind it.
                const int type = sqlite3_column_type(st, c);
                const QByteArray bytes(static_cast<const char*>(sqlite3_column_blob(st, c)), sqlite3_column_bytes(st, c));
                row << QString::number(type) + QLatin1Char(':') + QString::fromLatin1(bytes.toHex());
            }
            out << row.join(QLatin1Char('|'));
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return out;
}

// Gives the tests an existing backups folder without the target file in it, and a table whose two
// rows cover all five storage classes of SQLite. A copy that turned a null into an empty text, or
// a blob into text, would differ in its dump.
class DatabaseBackupTest : public OpenDataFixture {
protected:
    void SetUp() override
    {
        OpenDataFixture::SetUp();
        RSDB::_Initialize();
        target = QDir(tempPath(QStringLiteral("backups"))).filePath(QStringLiteral("copy.wmrl"));
        QDir().mkpath(QFileInfo(target).path());
        exec(QStringLiteral("CREATE TABLE extra (k INTEGER PRIMARY KEY, t TEXT, r REAL, b BLOB)"));
        exec(QStringLiteral("INSERT INTO extra (t, r, b) VALUES ('Caf\u00e9, \"one\"', 1.5, x'00ff10'), (NULL, -2, NULL)"));
    }

    // Names in the target's folder other than the target itself: leftovers.
    QStringList leftovers() const
    {
        // Hidden entries are asked for explicitly, because AllEntries leaves them out and a
        // temporary file may have a name that begins with a dot.
        QStringList names = QDir(QFileInfo(target).path())
                                .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        names.removeAll(QFileInfo(target).fileName());
        return names;
    }

    QString target;
};

TEST_F(DatabaseBackupTest, OffersTheDatedNameInDocumentsAndCancellingDoesNothing)
{
    clock.time = QDateTime(QDate(2024, 3, 5), QTime(14, 5, 9));
    // An empty name is what a cancelled file dialog answers. The dialog's title, start path and
    // filter are still recorded and can be checked.
    files.answers = {QString()};
    GlobalModule::HandleBackup(QStringLiteral(" Backup.wmrl"));

    ASSERT_EQ(files.titles, QStringList{QStringLiteral("Wendmoor")});
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    EXPECT_EQ(files.starts.at(0), QDir(documents).filePath(QStringLiteral("WendmoorDB 2024-03-05 140509 Backup.wmrl")));
    EXPECT_EQ(files.filters.at(0), QStringLiteral("WMRL (*.wmrl)"));
    EXPECT_EQ(files.extras.at(0).prompt, QStringLiteral("Wendmoor Backup"));
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_TRUE(QDir(documents).isEmpty());
}

TEST_F(DatabaseBackupTest, CopyHoldsTheCommittedRowsOfEveryTableWhileAnotherConnectionWrites)
{
    const QStringList before = dump(databasePath());
    ASSERT_GT(before.size(), 10);

    // Another program holds a write transaction with rows not yet committed.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open_v2(databasePath().toUtf8().constData(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once but still lets other connections read the last
    // committed state. The row inserted here must therefore be missing from the backup, and the
    // backup must not wait for this transaction to end.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE; INSERT INTO extra (t) VALUES ('uncommitted');", nullptr, nullptr,
                           nullptr),
              SQLITE_OK);
    // Taken after the other transaction began and compared before it is rolled back, so a
    // difference could not be blamed on the start or the end of that transaction.
    const QByteArray liveBytes = fileHash(databasePath());

    files.answers = {target};
    GlobalModule::HandleBackup(QStringLiteral(" Backup.wmrl"));
    EXPECT_TRUE(dialogs.shown().empty());   // a backup that was made says nothing

    EXPECT_EQ(fileHash(databasePath()), liveBytes);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(dump(target), before);
    EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(QLatin1Char(' ')).toStdString();

    // The shared connection goes on working.
    exec(QStringLiteral("INSERT INTO extra (t) VALUES ('after')"));
    // Two rows from SetUp and the one just inserted; the uncommitted row went with the rollback.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM extra")).toInt64(), 3);
}

// Whatever the obstacle, the user gets the same message with the chosen path, and both the chosen
// file and the live database keep their bytes.
TEST_F(DatabaseBackupTest, ABackupThatCannotBeWrittenIsReportedAndTouchesNothing)
{
    struct Case {
        const char* what;
        // Run inside the loop, just before its own case, so that what one case puts on disk is not
        // yet there for the cases ahead of it.
        std::function<QString()> prepare;   // gives the chosen target
    };
    const Case cases[] = {
        {"an existing file", [&] {
             // Closed, and so flushed, when the lambda returns, which is before the loop takes the
             // hash of the file.
             QFile f(target);
             EXPECT_TRUE(f.open(QIODevice::WriteOnly));
             f.write("an older backup");
             return target;
         }},
        {"the open database itself", [&] { return databasePath(); }},
        {"a folder that is gone", [&] { return tempPath(QStringLiteral("gone/copy.wmrl")); }},
        {"a folder in the file's place", [&] {
             QDir().mkpath(target + QStringLiteral(".d"));
             return target + QStringLiteral(".d");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString chosen = c.prepare();
        const QByteArray chosenBytes = fileHash(chosen);
        const QByteArray liveBytes = fileHash(databasePath());
        files.answers = {chosen};
        dialogs.expect(QStringLiteral("The backup was not saved:\n\n") + chosen);
        GlobalModule::HandleBackup(QStringLiteral(" Backup.wmrl"));
        dialogs.verifyAllShown();
        EXPECT_EQ(fileHash(chosen), chosenBytes);
        EXPECT_EQ(fileHash(databasePath()), liveBytes);
        // SQLite keeps its rollback journal under this name during a write. One left behind could
        // make the next open roll the database back.
        EXPECT_FALSE(QFileInfo::exists(databasePath() + QStringLiteral("-journal")));
    }
    // The folder made by the last case is the one entry to expect. The older backup from the first
    // case is still there too, but it is the target itself, which leftovers leaves out.
    EXPECT_EQ(leftovers(), QStringList{QStringLiteral("copy.wmrl.d")});
    exec(QStringLiteral("INSERT INTO extra (t) VALUES ('still writable')"));
}

// Names as long as a file name may be (in UTF-8 bytes): a copy made under
// a longer name beside the target, or its journal, would not fit.
TEST_F(DatabaseBackupTest, ANameAtTheLengthLimitIsBackedUp)
{
    const QStringList before = dump(databasePath());
    // The limit counts bytes, not characters: 80 times U+6C34 at three bytes each is 240, and the
    // 12 of the ending make 252, although the name has just 92 characters.
    const QString names[] = {
        QString(239, QLatin1Char('b')) + QStringLiteral(".wmrl"),              // 244 bytes: the copy fits, its journal not
        QString(80, QChar(0x6C34)) + QStringLiteral(" Backup.wmrl"),           // 252 bytes
        QString(250, QLatin1Char('c')) + QStringLiteral(".wmrl"),              // 255 bytes
    };
    for (const QString& name : names) {
        const QString chosen = QDir(QFileInfo(target).path()).filePath(name);
        files.answers = {chosen};
        GlobalModule::HandleBackup(QStringLiteral(" Backup.wmrl"));   // any message fails the test
        // Compared inside EXPECT_TRUE so that a failure prints the length of the name in bytes
        // instead of two whole dumps.
        EXPECT_TRUE(dump(chosen) == before) << name.toUtf8().size();
        // These names differ from the target, so leftovers would count the backup itself if it
        // were still there.
        QFile::remove(chosen);
        EXPECT_TRUE(leftovers().isEmpty()) << name.toUtf8().size();
    }
}

TEST_F(DatabaseBackupTest, ALongBackupShowsItsProgressAndACancelLeavesNothing)
{
    // Several pieces' worth of pages, so the copy looks at its progress more than once.
    exec(QStringLiteral("INSERT INTO extra (b) VALUES (randomblob(12000000))"));
    const QStringList before = dump(databasePath());
    // The scripted clock moves on at each look, so the copy seems slow enough to show its progress
    // without the test having to wait. At 4096 bytes a page the blob alone fills about 2930 pages,
    // above the 2048 checked below.
    clock.msPerLook = 1000;   // every piece takes a second

    files.answers = {target};
    GlobalModule::HandleBackup(QStringLiteral(" Backup.wmrl"));
    EXPECT_TRUE(dialogs.shown().empty());   // a backup that was made says nothing
    ASSERT_EQ(progress.labels, QStringList{QStringLiteral("Backing up the database to ") + QDir::toNativeSeparators(target)});
    EXPECT_TRUE(progress.cancellable.at(0));
    EXPECT_GT(progress.totals.at(0), 2048);
    EXPECT_GE(progress.updates.size(), 2);
    EXPECT_FALSE(progress.open_);
    EXPECT_EQ(dump(target), before);
    EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(QLatin1Char(' ')).toStdString();

    // A cancel says nothing more and leaves neither the copy nor its temporary file.
    QFile::remove(target);
    // A fresh script, because the labels and updates of the first run would otherwise still be
    // counted. The target was removed for a similar reason: an existing file is refused.
    progress = testing_support::ScriptedProgress{};
    progress.cancelAtUpdate = 1;
    files.answers = {target};
    GlobalModule::HandleBackup(QStringLiteral(" Backup.wmrl"));
    // One update means that the copy stopped at the cancel instead of running on to its end.
    EXPECT_EQ(progress.updates.size(), 1);
    EXPECT_FALSE(progress.open_);
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_FALSE(QFileInfo::exists(target));
    EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(QLatin1Char(' ')).toStdString();
    exec(QStringLiteral("INSERT INTO extra (t) VALUES ('still writable')"));
}

TEST_F(DatabaseBackupTest, ALargeFileIsCopiedWithItsProgressAndAFailedCopyLeavesNothing)
{
    const QString source = tempPath(QStringLiteral("restore me.wmrl"));
    {
        QFile f(source);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The odd 17 bytes make the last piece a partial one, which must be copied and counted as
        // well: 9437201 bytes in all.
        QByteArray bytes(9 * 1024 * 1024 + 17, 'x');
        // Marks the start of each 4096 bytes with its block number modulo 256, so that two
        // neighbouring blocks in the wrong order would change the hash.
        for (qsizetype i = 0; i < bytes.size(); i += 4096)
            bytes[i] = char(i / 4096);
        f.write(bytes);
    }
    clock.msPerLook = 600;
    ASSERT_TRUE(GlobalModule::CopyFileShowingProgress(source, target, QStringLiteral("Copying")));
    EXPECT_EQ(fileHash(target), fileHash(source));
    ASSERT_EQ(progress.labels, QStringList{QStringLiteral("Copying")});
    // Unlike the backup, this copy offers no cancel. Its total is the size in bytes, and the last
    // update has to reach it exactly.
    EXPECT_EQ(progress.cancellable, QList<bool>{false});
    EXPECT_EQ(progress.totals.at(0), QFileInfo(source).size());
    EXPECT_EQ(progress.updates.last(), QFileInfo(source).size());
    EXPECT_FALSE(progress.open_);

    // A target already there stays as it is; a source that is gone leaves no target.
    const QByteArray before = fileHash(target);
    EXPECT_FALSE(GlobalModule::CopyFileShowingProgress(source, target, QStringLiteral("Copying")));
    EXPECT_EQ(fileHash(target), before);
    const QString other = QDir(QFileInfo(target).path()).filePath(QStringLiteral("other.wmrl"));
    EXPECT_FALSE(GlobalModule::CopyFileShowingProgress(tempPath(QStringLiteral("gone.wmrl")), other, QStringLiteral("Copying")));
    EXPECT_FALSE(QFileInfo::exists(other));
}

// Tried after CloseDB and again with MainDB reset to null. Both must throw before the file dialog
// opens, so no title is recorded.
TEST_F(DatabaseBackupTest, WithoutAnOpenDatabaseItFailsBeforeAnyDialog)
{
    Data::CloseDB();
    EXPECT_THROW(GlobalModule::HandleBackup(QStringLiteral(" Backup.wmrl")), platform::NilObjectException);
    Data::MainDB.reset();
    EXPECT_THROW(GlobalModule::HandleBackup(QStringLiteral(" Backup.wmrl")), platform::NilObjectException);
    EXPECT_TRUE(files.titles.isEmpty());
}

class CopyFileOrFolderTest : public testing_support::AppFixture {
protected:
    void write(const QString& relative, const QByteArray& bytes)
    {
        const QString path = tempPath(relative);
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        // A failed assertion here leaves just this helper, not the test that called it; the test
        // then fails on what it reads back.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray read(const QString& relative) const
    {
        QFile f(tempPath(relative));
        // The marker keeps a file that was not copied apart from one that was copied empty.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
};

TEST_F(CopyFileOrFolderTest, CopiesAFolderTreeAndSingleFiles)
{
    write(QStringLiteral("src/a.txt"), "alpha");
    write(QStringLiteral("src/sub/b.txt"), "beta");
    // The length is given because the bytes begin with a zero, at which a plain string would end.
    write(QStringLiteral("src/sub/deeper/c.bin"), QByteArray("\x00\x01\x02", 3));
    write(QStringLiteral("src/sub/empty/.keep"), "");
    QDir().mkpath(tempPath(QStringLiteral("dest")));

    // The destination exists already, so the folder is put beneath it under its own name, as
    // dest/src, rather than having its contents poured into dest.
    EXPECT_TRUE(GlobalModule::CopyFileOrFolder(tempPath(QStringLiteral("src")), tempPath(QStringLiteral("dest"))));
    EXPECT_EQ(read(QStringLiteral("dest/src/a.txt")), "alpha");
    EXPECT_EQ(read(QStringLiteral("dest/src/sub/b.txt")), "beta");
    EXPECT_EQ(read(QStringLiteral("dest/src/sub/deeper/c.bin")), QByteArray("\x00\x01\x02", 3));
    EXPECT_TRUE(QFileInfo::exists(tempPath(QStringLiteral("dest/src/sub/empty/.keep"))));

    // A file goes under its own name into a folder, or to the name given.
    EXPECT_TRUE(GlobalModule::CopyFileOrFolder(tempPath(QStringLiteral("src/a.txt")), tempPath(QStringLiteral("dest"))));
    EXPECT_EQ(read(QStringLiteral("dest/a.txt")), "alpha");
    // Nothing is called dest/z.txt yet, so the path is taken as the new file's name.
    EXPECT_TRUE(GlobalModule::CopyFileOrFolder(tempPath(QStringLiteral("src/a.txt")), tempPath(QStringLiteral("dest/z.txt"))));
    EXPECT_EQ(read(QStringLiteral("dest/z.txt")), "alpha");
}

TEST_F(CopyFileOrFolderTest, RefusesWhatWouldLoopOrOverwrite)
{
    write(QStringLiteral("src/a.txt"), "alpha");
    write(QStringLiteral("dest/a.txt"), "kept");
    EXPECT_FALSE(GlobalModule::CopyFileOrFolder(tempPath(QStringLiteral("src/a.txt")), tempPath(QStringLiteral("dest"))));
    EXPECT_EQ(read(QStringLiteral("dest/a.txt")), "kept");
    // A folder copied into itself would meet its own copy while being walked. The refusal has to
    // come before src/src is made.
    EXPECT_FALSE(GlobalModule::CopyFileOrFolder(tempPath(QStringLiteral("src")), tempPath(QStringLiteral("src"))));
    EXPECT_FALSE(QFileInfo::exists(tempPath(QStringLiteral("src/src"))));
    EXPECT_FALSE(GlobalModule::CopyFileOrFolder(tempPath(QStringLiteral("missing")), tempPath(QStringLiteral("dest"))));
}

} // namespace
