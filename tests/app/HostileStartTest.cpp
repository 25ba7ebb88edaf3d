// Starting on damaged, foreign or shared files: the user is told which file
// and why, the same line goes to the log, the start ends with the right
// status, and the file is left exactly as it was.

#include "AppFixture.h"
#include "SlowReads.h"
#include "DamagedFiles.h"
#include "ReopenFault.h"

#include "app/InstanceLock.h"
#include "platform/Database.h"
#include "platform/Seams.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QRandomGenerator>

#include <functional>
#include <sys/stat.h>

namespace {

using testing_support::damageFreeList;
using testing_support::damageTablePage;

// What a path holds, to tell afterwards that nothing touched it.
QByteArray snapshot(const QString& path)
{
    const QFileInfo info(path);
    if (info.isSymLink())
        return "link to " + info.symLinkTarget().toUtf8();
    if (info.isDir())
        return "folder of " + QDir(path).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).join(u',').toUtf8();
    if (info.exists() && !info.isFile())
        return "special file";
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? "file of " + f.readAll() : QByteArray("nothing");
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

struct Files {
    QString folder;     // the data folder
    QString database;   // WendmoorDB.wmrl in it
};

struct HostileFile {
    const char* name;
    // Spoils a data folder that a first start left behind; returns the path
    // whose contents must survive, and anything to keep alive meanwhile.
    std::function<QString(const Files&, std::shared_ptr<void>* keep)> arrange;
    const char* says;      // part of the message; nullptr: no message
    const char* logged;    // part of a line of the log
    int exitStatus;        // -1: the start goes on
    std::function<void(const Files&)> alsoAfterQuit = nullptr;
};

void PrintTo(const HostileFile& c, std::ostream* os)
{
    *os << c.name;
}

class HostileStartTest : public StartedAppFixture, public ::testing::WithParamInterface<HostileFile> {};

TEST_P(HostileStartTest, SaysWhatIsWrongEndsAsItShouldAndLeavesTheFileAlone)
{
    const HostileFile& c = GetParam();
    ASSERT_TRUE(startExpectingWelcome());
    Data::MainDB->sqlExecute(QStringLiteral("INSERT INTO t_vehicle (name) VALUES ('Bounder')"));
    quit();
    log.lines.clear();
    const size_t shownBefore = dialogs.shown().size();

    const Files files{supportFolder(), dbFile()};
    std::shared_ptr<void> keep;
    const QString watched = c.arrange(files, &keep);
    const QByteArray before = snapshot(watched);

    if (c.says)
        dialogs.expect(QString::fromLatin1(c.says));
    const bool started = App::instance().Event_Open();

    EXPECT_EQ(started, c.exitStatus < 0);
    EXPECT_EQ(quitter.requests, c.exitStatus < 0 ? std::vector<int>{} : std::vector<int>{c.exitStatus});
    const QString logged = QString::fromLatin1(c.logged);
    const auto line = std::find_if(log.lines.begin(), log.lines.end(),
                                   [&logged](const QString& l) { return l.contains(logged); });
    ASSERT_NE(line, log.lines.end()) << log.lines.join(u'\n').toStdString();
    if (c.says) {
        // The message opens with the very line the log got.
        ASSERT_EQ(dialogs.shown().size(), shownBefore + 1);
        EXPECT_TRUE(dialogs.shown().back().text.startsWith(*line)) << dialogs.shown().back().text.toStdString();
    }
    EXPECT_EQ(App::instance().Window() != nullptr, started);
    quit();
    keep.reset();
    EXPECT_EQ(snapshot(watched), before);
    if (c.alsoAfterQuit)
        c.alsoAfterQuit(files);
}

std::shared_ptr<platform::Database> lockExclusively(const QString& file)
{
    auto other = std::make_shared<platform::Database>();
    other->setDatabaseFile(file);
    EXPECT_TRUE(other->connect());
    other->sqlExecute(QStringLiteral("BEGIN EXCLUSIVE"));
    EXPECT_FALSE(other->error());
    return other;
}

INSTANTIATE_TEST_SUITE_P(
    Files, HostileStartTest,
    ::testing::Values(
        HostileFile{"Truncated",
                    [](const Files& f, std::shared_ptr<void>*) {
                        QFile(f.database).resize(QFileInfo(f.database).size() / 3);
                        return f.database;
                    },
                    "\": it is damaged.", "could not open its database file", 1},
        HostileFile{"RandomBytes",
                    [](const Files& f, std::shared_ptr<void>*) {
                        QRandomGenerator random(10);
                        QByteArray bytes(8192, '\0');
                        for (char& b : bytes)
                            b = char(random.bounded(256));
                        writeBytes(f.database, bytes);
                        return f.database;
                    },
                    "\": it is not a Wendmoor database.", "could not open its database file", 1},
        // Decided by the permission bits, so it holds when the tests run as
        // the superuser, whom the system would let write the file anyway.
        HostileFile{"ReadOnly",
                    [](const Files& f, std::shared_ptr<void>*) {
                        QFile::setPermissions(f.database, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
                        return f.database;
                    },
                    "\": it is read-only.", "could not open its database file", 1},
        // Neither reading nor writing allowed: not read-only, it can't be read.
        HostileFile{"NoPermissionAtAll",
                    [](const Files& f, std::shared_ptr<void>*) {
                        QFile::setPermissions(f.database, QFileDevice::Permissions());
                        return f.database;
                    },
                    "\": it could not be read.", "could not open its database file", 1},
        // Refused at every open, as a file whose permissions let no one read it.
        HostileFile{"Unreadable",
                    [](const Files& f, std::shared_ptr<void>* keep) {
                        auto fault = std::make_shared<testing_support::ReopenFault>(f.database);
                        fault->refuseNow();
                        *keep = fault;
                        return f.database;
                    },
                    "\": it could not be read.", "could not open its database file", 1},
        HostileFile{"AFolder",
                    [](const Files& f, std::shared_ptr<void>*) {
                        QFile::remove(f.database);
                        QDir().mkpath(f.database + QStringLiteral("/inside"));
                        return f.database;
                    },
                    "\": it is a folder, not a file.", "could not open its database file", 1},
        HostileFile{"LockedByAnotherConnection",
                    [](const Files& f, std::shared_ptr<void>* keep) {
                        *keep = lockExclusively(f.database);
                        return f.database;
                    },
                    "\": it is in use by another program.", "could not open its database file", 1},
        HostileFile{"DamagedButReadable",
                    [](const Files& f, std::shared_ptr<void>*) {
                        damageFreeList(f.database);
                        return f.database;
                    },
                    "is damaged. Wendmoor changes nothing in it; use File > Open Database to restore a backup.",
                    "is damaged.", -1},
        HostileFile{"AFifoAsPreferences",
                    [](const Files& f, std::shared_ptr<void>*) {
                        const QString prefs = QDir(f.folder).filePath(QStringLiteral("Preferences"));
                        QFile::remove(prefs);
                        EXPECT_EQ(::mkfifo(QFile::encodeName(prefs).constData(), 0600), 0);
                        return prefs;
                    },
                    nullptr, "Preferences.Initialize not a regular file; defaults used", -1},
        HostileFile{"ASymlinkedPathFile",
                    [](const Files& f, std::shared_ptr<void>*) {
                        const QString notes = QDir(f.folder).filePath(QStringLiteral("../my notes.txt"));
                        writeBytes(notes, "the tire pressures I never want to lose\n");
                        const QString pathFile = QDir(f.folder).filePath(QStringLiteral("wmrl Path.txt"));
                        QFile::remove(pathFile);
                        QFile::link(notes, pathFile);
                        return notes;
                    },
                    nullptr, "WendmoorDB.wmrl", -1,
                    [](const Files& f) {
                        // The link gave way to the program's own file.
                        const QString pathFile = QDir(f.folder).filePath(QStringLiteral("wmrl Path.txt"));
                        EXPECT_EQ(snapshot(pathFile), "file of " + f.database.toUtf8() + '\n');
                    }}),
    [](const auto& info) { return std::string(info.param.name); });

class DamagedStartTest : public StartedAppFixture {
protected:
    // A first start with one vehicle, a copy of its file to restore, and
    // something already where File > Open Database would set the file aside.
    void startWithTheSetAsideBlocked(QString* backup)
    {
        ASSERT_TRUE(startExpectingWelcome());
        Data::MainDB->sqlExecute(QStringLiteral("INSERT INTO t_vehicle (name) VALUES ('Bounder')"));
        *backup = tempPath(QStringLiteral("WendmoorDB Backup.wmrl"));
        ASSERT_TRUE(QFile::copy(dbFile(), *backup));
        const QString aside = QDir(supportFolder()).filePath(
            QStringLiteral("WendmoorDB ") + platform::clock().now().toString(QStringLiteral("yyyy-MM-dd HHmmss"))
            + QStringLiteral(" Replaced.wmrl"));
        ASSERT_TRUE(QDir().mkpath(aside));
    }
};

TEST_F(DamagedStartTest, ADamagedFileIsShownForReadingOnlyAndNeverRepairedOrCompacted)
{
    ASSERT_TRUE(startExpectingWelcome());
    Data::MainDB->sqlExecute(QStringLiteral("INSERT INTO t_vehicle (name) VALUES ('Bounder')"));
    Data::MainDB->sqlExecute(QStringLiteral("DROP TABLE Fuses"));   // a start would make it again
    quit();
    damageFreeList(dbFile());
    const QByteArray before = snapshot(dbFile());

    dialogs.expect(QStringLiteral("Main freelist"));   // SQLite's own finding follows the line
    ASSERT_TRUE(App::instance().Event_Open());

    EXPECT_EQ(GlobalModule::VehicleList, QStringList{QStringLiteral("Bounder")});
    EXPECT_FALSE(GlobalModule::DoesTableExist(Data::MainDB.get(), QStringLiteral("Fuses")));
    Data::MainDB->sqlExecute(QStringLiteral("INSERT INTO t_vehicle (name) VALUES ('Toad')"));
    EXPECT_TRUE(Data::MainDB->error());
    quit();
    EXPECT_EQ(snapshot(dbFile()), before);
}

TEST_F(DamagedStartTest, DamageInsideATableIsToldOnceTheWholeFileIsCheckedAndThenNothingIsWritten)
{
    ASSERT_TRUE(startExpectingWelcome());
    Data::MainDB->sqlExecute(QStringLiteral("INSERT INTO t_vehicle (name) VALUES ('Bounder')"));
    Data::MainDB->sqlExecute(QStringLiteral("INSERT INTO t_fuel (vehicle) VALUES ('Bounder')"));
    ASSERT_FALSE(Data::MainDB->error());
    quit();
    damageTablePage(dbFile(), QStringLiteral("t_fuel"));

    // The start reads only the structure a write relies on, which is sound.
    const size_t shownBefore = dialogs.shown().size();
    ASSERT_TRUE(App::instance().Event_Open());
    ASSERT_NE(App::instance().Window(), nullptr);
    EXPECT_EQ(dialogs.shown().size(), shownBefore);
    EXPECT_EQ(GlobalModule::VehicleList, QStringList{QStringLiteral("Bounder")});

    dialogs.expect(QStringLiteral("is damaged. Wendmoor changes nothing in it; use File > Open Database"));
    App::instance().FinishFileCheck();
    ASSERT_EQ(dialogs.shown().size(), shownBefore + 1);
    EXPECT_TRUE(dialogs.shown().back().text.contains(QStringLiteral("btreeInitPage")));   // SQLite's own finding
    EXPECT_FALSE(log.lines.filter(QStringLiteral("is damaged.")).isEmpty());

    const QByteArray found = snapshot(dbFile());
    Data::MainDB->sqlExecute(QStringLiteral("INSERT INTO t_vehicle (name) VALUES ('Toad')"));
    EXPECT_TRUE(Data::MainDB->error());
    quit();   // no preferences row, no compacting
    EXPECT_EQ(snapshot(dbFile()), found);
}

TEST_F(DamagedStartTest, FileOpenDatabaseRestoresABackupAndKeepsTheDamagedFileAsItWas)
{
    ASSERT_TRUE(startExpectingWelcome());
    Data::MainDB->sqlExecute(QStringLiteral("INSERT INTO t_vehicle (name) VALUES ('Bounder')"));
    quit();
    const QString backup = tempPath(QStringLiteral("WendmoorDB Backup.wmrl"));
    ASSERT_TRUE(QFile::copy(dbFile(), backup));
    damageFreeList(dbFile());
    const QByteArray damaged = snapshot(dbFile());

    dialogs.expect(QStringLiteral("use File > Open Database to restore a backup"));
    ASSERT_TRUE(App::instance().Event_Open());
    dialogs.expect(QStringLiteral("Are you sure?"));
    files.answers.push_back(backup);
    dialogs.expect(QStringLiteral("Successfully copied"));
    App::instance()._FileOpen_Action();
    EXPECT_EQ(quitter.requests, std::vector<int>{0});
    quit();

    EXPECT_EQ(snapshot(dbFile()), snapshot(backup));
    const QStringList kept = QDir(supportFolder()).entryList({QStringLiteral("* Replaced.wmrl")});
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(snapshot(QDir(supportFolder()).filePath(kept[0])), damaged);
}

// The database in use that cannot be set aside stays in use, and the log
// names the command and the file system's words.
TEST_F(DamagedStartTest, FileOpenDatabaseThatCannotSetTheFileAsideChangesNothing)
{
    QString backup;
    ASSERT_NO_FATAL_FAILURE(startWithTheSetAsideBlocked(&backup));
    const QByteArray inUse = snapshot(dbFile());
    log.lines.clear();
    dialogs.expect(QStringLiteral("Are you sure?"));
    files.answers.push_back(backup);
    dialogs.expect(QStringLiteral("The current database could not be set aside; nothing was changed."));
    App::instance()._FileOpen_Action();
    dialogs.verifyAllShown();
    EXPECT_TRUE(quitter.requests.empty());
    EXPECT_EQ(log.lines, QStringList{QStringLiteral("App.FileOpen Destination file exists")});
    EXPECT_EQ(snapshot(dbFile()), inUse);
    // Still open on the file in use.
    EXPECT_EQ(Data::MainDB->sqlSelect(QStringLiteral("SELECT name FROM t_vehicle")).column(0).toString(),
              QStringLiteral("Bounder"));
    quit();
}

// The file that could not be set aside for a restore cannot be opened again
// either: the program says why and ends, rather than go on without a file.
TEST_F(DamagedStartTest, FileOpenDatabaseThatCanNeitherSetTheFileAsideNorOpenItAgainSaysWhyAndQuits)
{
    QString backup;
    ASSERT_NO_FATAL_FAILURE(startWithTheSetAsideBlocked(&backup));
    const QByteArray inUse = snapshot(dbFile());

    {
        testing_support::ReopenFault fault(dbFile());
        fault.refuseNow();
        dialogs.expect(QStringLiteral("Are you sure?"));
        files.answers.push_back(backup);
        dialogs.expect(QStringLiteral("could not open its database file"));
        App::instance()._FileOpen_Action();
        dialogs.verifyAllShown();
        EXPECT_EQ(fault.refused(), 1);
    }
    EXPECT_EQ(dialogs.shown().back().text, QStringLiteral("Wendmoor could not open its database file:\n") + dbFile()
                                               + QStringLiteral("\n\nunable to open database file"));
    EXPECT_EQ(quitter.requests, std::vector<int>{1});
    quit();
    EXPECT_EQ(snapshot(dbFile()), inUse);
}

// --- A file that cannot be opened again once it was let go of ------------------

class LostFileStartTest : public StartedAppFixture {};

TEST_F(LostFileStartTest, AFileThatCannotBeOpenedOnceItIsPreparedIsToldWithTheOpensOwnReason)
{
    ASSERT_TRUE(startExpectingWelcome());
    Data::MainDB->sqlExecute(QStringLiteral("INSERT INTO t_vehicle (name) VALUES ('Bounder')"));
    quit();

    {
        testing_support::ReopenFault fault(dbFile());
        dialogs.expect(QStringLiteral("could not open its database file"));
        EXPECT_FALSE(App::instance().Event_Open());
        EXPECT_EQ(fault.refused(), 1);
    }
    ASSERT_FALSE(dialogs.shown().empty());
    EXPECT_EQ(dialogs.shown().back().text, QStringLiteral("Wendmoor could not open its database file:\n") + dbFile()
                                               + QStringLiteral("\n\nunable to open database file"));
    EXPECT_EQ(quitter.requests, std::vector<int>{1});
    EXPECT_EQ(App::instance().Window(), nullptr);
    quit();

    // The file is still there, records and all.
    ASSERT_TRUE(App::instance().Event_Open());
    EXPECT_EQ(GlobalModule::VehicleList, QStringList{QStringLiteral("Bounder")});
    quit();
}

// --- The whole-file check while the program works -----------------------------

class FileCheckAtWorkTest : public StartedAppFixture {};

TEST_F(FileCheckAtWorkTest, NeitherAWriteNorTheQuitWaitsForTheCheck)
{
    ASSERT_TRUE(startExpectingWelcome());   // a new file: nothing to check yet
    Data::MainDB->sqlExecute(QStringLiteral("INSERT INTO t_vehicle (name) VALUES ('Bounder')"));
    Data::MainDB->sqlExecute(QStringLiteral("CREATE TABLE bulk AS WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL "
                                            "SELECT i + 1 FROM n WHERE i < 60) SELECT randomblob(3000) AS b FROM n"));
    ASSERT_FALSE(Data::MainDB->error());
    quit();
    const testing_support::SlowReadsElsewhere slow;   // the check then takes over a second

    // Each would wait for the whole check (a write failing after two seconds).
    QElapsedTimer took;
    ASSERT_TRUE(App::instance().Event_Open());
    ASSERT_TRUE(testing_support::waitUntilChecking(dbFile()));
    took.start();
    Data::MainDB->sqlExecute(QStringLiteral("INSERT INTO t_vehicle (name) VALUES ('Toad')"));
    EXPECT_FALSE(Data::MainDB->error()) << Data::MainDB->errorMessage().toStdString();
    EXPECT_LT(took.elapsed(), 500);
    quit();

    ASSERT_TRUE(App::instance().Event_Open());
    EXPECT_EQ(GlobalModule::VehicleList, (QStringList{QStringLiteral("Bounder"), QStringLiteral("Toad")}));
    ASSERT_TRUE(testing_support::waitUntilChecking(dbFile()));
    took.restart();
    quit();
    EXPECT_LT(took.elapsed(), 500);
}

// --- One program per data folder ---------------------------------------------

class SecondInstanceTest : public StartedAppFixture {};

TEST_F(SecondInstanceTest, ASecondStartSaysSoAndEndsWithoutOpeningTheDatabase)
{
    QLockFile first(InstanceLock::FileIn(supportFolder()));   // this process is alive: a running program
    ASSERT_TRUE(first.tryLock(0));

    dialogs.expect(QStringLiteral("Wendmoor is already running"));
    EXPECT_FALSE(App::instance().Event_Open());

    EXPECT_EQ(quitter.requests, std::vector<int>{0});
    EXPECT_TRUE(log.lines.filter(QStringLiteral("Wendmoor is already running")).size() == 1) << log.lines.join(u'\n').toStdString();
    EXPECT_FALSE(QFile::exists(dbFile()));
    EXPECT_FALSE(GlobalModule::MainDBOpen);
    EXPECT_EQ(App::instance().Window(), nullptr);
    App::instance().Event_Close();   // no database work
    EXPECT_TRUE(first.isLocked());

    // Once the first one has quit, the next start goes ahead and holds the lock.
    first.unlock();
    ASSERT_TRUE(startExpectingWelcome());
    QLockFile third(InstanceLock::FileIn(supportFolder()));
    EXPECT_FALSE(third.tryLock(0));
    quit();
    EXPECT_FALSE(QFile::exists(InstanceLock::FileIn(supportFolder())));
}

TEST_F(SecondInstanceTest, ALockLeftByACrashedProgramIsTakenOver)
{
    // A real lock file whose owner has ended without removing it.
    const QString lockFile = InstanceLock::FileIn(supportFolder());
    QByteArray contents;
    {
        QLockFile mine(lockFile);
        ASSERT_TRUE(mine.tryLock(0));
        QFile f(lockFile);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        contents = f.readAll();
    }
    QProcess gone;
    gone.start(QStringLiteral("/bin/true"), {});
    ASSERT_TRUE(gone.waitForStarted());
    const qint64 deadPid = gone.processId();
    ASSERT_TRUE(gone.waitForFinished());
    contents = QByteArray::number(deadPid) + contents.mid(contents.indexOf('\n'));
    writeBytes(lockFile, contents);

    ASSERT_TRUE(startExpectingWelcome());
    EXPECT_TRUE(quitter.requests.empty());
    QLockFile other(lockFile);
    EXPECT_FALSE(other.tryLock(0));
    quit();
}

} // namespace
