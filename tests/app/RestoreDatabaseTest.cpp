/*
 * Runs the app's open-database action from the first question to the closing message, with real
 * database files and scripted answers. A test queues the dialogs it expects and the file to be
 * chosen, calls the action, then reads vehicle names to tell which database ended up where:
 * 'Current' marks the running one, 'Restored' the chosen one. Two helpers provoke the failures:
 * one steps in while a copy is under way, the other caps the size of files. Expectations must be
 * queued before the call that shows the dialogs.
 */
#include "AppFixture.h"

#include "platform/Database.h"
#include "DamagedFiles.h"
#include "ReopenFault.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <csignal>
#include <functional>
#include <memory>
#include <sys/resource.h>

namespace {

// A progress window that runs a step of the test when it opens: the moment
// a copy is under way.
class ProgressThen final : public platform::ProgressWindow {
public:
    std::function<void()> atOpen;
    void open(const QString&, qint64, bool) override
    {
        if (atOpen)
            atOpen();
    }
    bool update(qint64) override { return true; }
    void close() override {}
};

// While it lives, no file can grow past `bytes`: a write beyond fails as on
// a full disk.
class FileSizeLimit {
public:
    // The limit holds for the whole process, not just for the copy under test, so keep the
    // object's scope down to the one call that has to fail.
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_before);
        // The default action of SIGXFSZ ends the process. With the signal ignored, a write past
        // the limit returns an error that the code under test can handle, so this comes before the
        // limit is lowered.
        m_signal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_before;
        // The soft limit alone is lowered. An unprivileged process may raise it again up to the
        // hard limit, which the destructor relies on.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        // Undone in reverse order: the limit goes back while the signal is still ignored, so no
        // write in between can end the process.
        setrlimit(RLIMIT_FSIZE, &m_before);
        std::signal(SIGXFSZ, m_signal);
    }
    // A copy's destructor would lift the limit while the other object still counts on it.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_before{};
    void (*m_signal)(int) = nullptr;
};

class RestoreDatabaseTest : public StartedAppFixture {
protected:
    void SetUp() override
    {
        StartedAppFixture::SetUp();
        ASSERT_TRUE(startExpectingWelcome());
        Data::MainDB->sqlExecute(QStringLiteral("INSERT INTO t_vehicle (name) VALUES ('Current')"));
    }

    // A copy of the running database with one vehicle renamed.
    QString otherDatabase()
    {
        const QString path = tempPath(QStringLiteral("other.wmrl"));
        // VACUUM INTO writes a whole, consistent copy while the app keeps its connection open. The
        // copy has the app's own tables, so it passes as one of its databases. The target must not
        // already hold data.
        Data::MainDB->sqlExecute(QStringLiteral("VACUUM INTO '") + path + QStringLiteral("'"));
        platform::Database db;
        db.setDatabaseFile(path);
        EXPECT_TRUE(db.connect());
        db.sqlExecute(QStringLiteral("UPDATE t_vehicle SET name = 'Restored'"));
        return path;
    }

    // Reads through a connection of its own, so it also works on kept files and after the app has
    // let go of its database. The failure check is EXPECT because ASSERT cannot be used in a
    // function that returns a value.
    QString vehicleIn(const QString& path)
    {
        platform::Database db;
        db.setDatabaseFile(path);
        EXPECT_TRUE(db.connect());
        return db.sqlSelect(QStringLiteral("SELECT name FROM t_vehicle")).column(0).toString();
    }
};

TEST_F(RestoreDatabaseTest, AWendmoorDatabaseReplacesTheCurrentOneWhichIsKept)
{
    const QString other = otherDatabase();
    dialogs.expect(QStringLiteral("Are you sure?"));
    files.answers.push_back(other);
    dialogs.expect(QStringLiteral("Successfully copied. App will now quit. Please relaunch."));
    EXPECT_TRUE(App::instance()._FileOpen_Action());
    // Exactly one quit, with code 0. The test's quitter just records the request, so the files can
    // be examined afterwards in the same process.
    EXPECT_EQ(quitter.requests, std::vector<int>{0});
    EXPECT_EQ(vehicleIn(dbFile()), QStringLiteral("Restored"));
    // The question: a caution over the main window, with OK and Cancel.
    const auto asked = std::find_if(dialogs.shown().begin(), dialogs.shown().end(),
                                    [](const platform::Message& m) { return m.text == QStringLiteral("Are you sure?"); });
    ASSERT_NE(asked, dialogs.shown().end());
    const platform::Message& ask = *asked;
    EXPECT_EQ(ask.explanation, QStringLiteral("This action will remove the current database. You may wish to back "
                                              "it up before proceeding."));
    EXPECT_EQ(ask.icon, platform::Icon::Caution);
    EXPECT_EQ(ask.parent, App::instance().Window());
    EXPECT_EQ(ask.actionButton, QStringLiteral("OK"));
    EXPECT_EQ(ask.cancelButton, QStringLiteral("Cancel"));
    // The star stands for the date and time at which the old file was set aside.
    const QStringList kept = QDir(supportFolder()).entryList({QStringLiteral("WendmoorDB * Replaced.wmrl")});
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(vehicleIn(QDir(supportFolder()).filePath(kept[0])), QStringLiteral("Current"));
    // The closing message says where the replaced file was kept.
    EXPECT_EQ(dialogs.shown().back().text,
              QStringLiteral("Successfully copied. App will now quit. Please relaunch.\n\n"
                             "The database it replaced is kept as:\n")
                  + QDir::toNativeSeparators(QDir(supportFolder()).filePath(kept[0])));
    App::instance().Event_Close();   // the quit does no database work now
    EXPECT_EQ(vehicleIn(dbFile()), QStringLiteral("Restored"));
}

TEST_F(RestoreDatabaseTest, RefusedFilesLeaveTheCurrentDatabaseAlone)
{
    const QString text = tempPath(QStringLiteral("notes.wmrl"));
    QFile f(text);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a database");
    f.close();
    // A sound SQLite file with none of the app's tables: it gets past the test for being a
    // database and must be refused for what it holds.
    const QString foreign = tempPath(QStringLiteral("foreign.wmrl"));
    {
        platform::Database db;
        db.setDatabaseFile(foreign);
        ASSERT_TRUE(db.createDatabaseFile());
        db.sqlExecute(QStringLiteral("CREATE TABLE recipes (id integer)"));
    }
    // A database the user may not read is not called something else.
    const QString unreadable = otherDatabase();
    // Set up after otherDatabase() has returned, since that helper has to open the file itself.
    testing_support::ReopenFault refused(unreadable);
    refused.refuseNow();
    struct Case {
        QString chosen;
        QString message;
    };
    const Case cases[] = {
        {text, QStringLiteral("It is not a database: file is not a database")},
        {unreadable, QStringLiteral("It could not be read: unable to open database file")},
        {foreign, QStringLiteral("It is not a Wendmoor database")},
        {dbFile(), QStringLiteral("That is the database in use")},
    };
    // The action returns true for a refusal as it does for a success, so the outcome is judged by
    // the message here and by the state checked after the loop.
    for (const Case& c : cases) {
        dialogs.expect(QStringLiteral("Are you sure?"));
        files.answers.push_back(c.chosen);
        dialogs.expect(c.message);
        EXPECT_TRUE(App::instance()._FileOpen_Action());
    }
    // No file answer is queued, because Cancel must end the action before a file is asked for.
    dialogs.expect(QStringLiteral("Are you sure?"), platform::Button::Cancel);
    EXPECT_TRUE(App::instance()._FileOpen_Action());
    dialogs.expect(QStringLiteral("Are you sure?"));
    files.answers.push_back(QString());   // no file chosen
    EXPECT_TRUE(App::instance()._FileOpen_Action());

    EXPECT_TRUE(quitter.requests.empty());
    EXPECT_TRUE(Data::MainDB->isConnected());
    EXPECT_EQ(Data::MainDB->sqlSelect(QStringLiteral("SELECT name FROM t_vehicle")).column(0).toString(),
              QStringLiteral("Current"));
}

// The copy fails for want of room, and meanwhile something has taken the
// file's name, so the set-aside file cannot go back: the user is told where
// the records are, rather than that the file cannot be opened, and nothing
// is opened in the file's place.
TEST_F(RestoreDatabaseTest, ACopyThatFailsWithTheCurrentFileUnableToGoBackNamesWhereTheRecordsAre)
{
    const QString other = otherDatabase();
    {
        platform::Database db;
        db.setDatabaseFile(other);
        ASSERT_TRUE(db.connect());
        // The blob takes the file past 2,000,000 bytes. The limit set below is half the file's
        // size, so about 1,000,000 bytes are written before the copy fails.
        db.sqlExecute(QStringLiteral("UPDATE t_vehicle SET pic = zeroblob(2000000)"));
    }
    const QString junk = tempPath(QStringLiteral("partial copy"));
    ProgressThen copying;
    // By now the old database is set aside and the partial copy has its name. The copy is moved
    // off and a directory put there, so renaming the old file back is refused. A failed ASSERT
    // here leaves just the lambda, not the test.
    copying.atOpen = [&] {
        ASSERT_TRUE(QFile::rename(dbFile(), junk));
        ASSERT_TRUE(QDir().mkdir(dbFile()));
    };
    platform::seams().progress = &copying;
    clock.msPerLook = 2000;   // the copy's progress is shown at its first step

    dialogs.expect(QStringLiteral("Are you sure?"));
    files.answers.push_back(other);
    // A fragment of the message is enough for the match; the full text is compared below.
    dialogs.expect(QStringLiteral("could not be put back"));
    {
        FileSizeLimit full(static_cast<rlim_t>(QFileInfo(other).size() / 2));
        EXPECT_TRUE(App::instance()._FileOpen_Action());
    }
    clock.msPerLook = 0;
    dialogs.verifyAllShown();

    const QStringList kept = QDir(supportFolder()).entryList({QStringLiteral("WendmoorDB * Replaced.wmrl")});
    ASSERT_EQ(kept.size(), 1);
    const QString keptPath = QDir(supportFolder()).filePath(kept[0]);
    EXPECT_EQ(vehicleIn(keptPath), QStringLiteral("Current"));
    EXPECT_EQ(dialogs.shown().back().text,
              QStringLiteral("The chosen file could not be copied, and the current database could not be put "
                             "back.\n\nYour records are kept as:\n")
                  + QDir::toNativeSeparators(keptPath)
                  + QStringLiteral("\n\nWendmoor will now quit. After the next start, choose that file with File > "
                                   "Open Database."));
    EXPECT_TRUE(log.lines.contains(QStringLiteral("App.FileOpen Destination file exists")));
    // Code 1 tells this forced quit from the 0 of a successful restore.
    EXPECT_EQ(quitter.requests, std::vector<int>{1});
    EXPECT_FALSE(Data::MainDB->isConnected());
    App::instance().Event_Close();
    EXPECT_EQ(vehicleIn(keptPath), QStringLiteral("Current"));
}

// A restore that changes nothing after all leaves the file in use: damage
// the check of the whole file was still looking for is told all the same,
// and writes stop, whichever way the restore failed.
class RestoreWhileCheckingTest : public StartedAppFixture {};

TEST_F(RestoreWhileCheckingTest, ARestoreThatLeavesTheFileInUseStillHasItCheckedForDamage)
{
    struct Case {
        const char* name;
        bool setAsideBlocked;   // otherwise the copy fails for want of room
        const char* message;
    };
    const Case cases[] = {
        {"set aside refused", true, "The current database could not be set aside; nothing was changed."},
        {"copy failed", false, "The chosen file could not be copied; nothing was changed."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty folder, so neither the damaged file nor the blocking
        // directory of the case before is met again.
        QDir(supportFolder()).removeRecursively();
        ASSERT_TRUE(startExpectingWelcome());
        Data::MainDB->sqlExecute(QStringLiteral("INSERT INTO t_vehicle (name) VALUES ('Bounder')"));
        Data::MainDB->sqlExecute(QStringLiteral("INSERT INTO t_fuel (vehicle) VALUES ('Bounder')"));
        // The app is closed first, so the file is copied and then damaged with no connection of
        // its own open on it.
        quit();
        const QString backup = tempPath(QStringLiteral("backup.wmrl"));
        // QFile::copy does not overwrite, so the backup of the case before must go. On the first
        // pass there may be nothing to remove, hence no check.
        QFile::remove(backup);
        ASSERT_TRUE(QFile::copy(dbFile(), backup));
        {
            platform::Database db;
            db.setDatabaseFile(backup);
            ASSERT_TRUE(db.connect());
            db.sqlExecute(QStringLiteral("UPDATE t_vehicle SET pic = zeroblob(2000000)"));
        }
        // Done after the backup was taken, so the backup stays sound. The damage is in t_fuel,
        // which does not keep the app from opening; the check of the whole file is what finds it.
        testing_support::damageTablePage(dbFile(), QStringLiteral("t_fuel"));
        ASSERT_TRUE(App::instance().Event_Open());   // the check runs on
        if (c.setAsideBlocked) {
            // A directory takes the exact name the old file would be given, so setting it aside
            // fails. The name goes down to the second, so the test's clock must read the same
            // second here and in the action.
            ASSERT_TRUE(QDir().mkpath(QDir(supportFolder()).filePath(
                QStringLiteral("WendmoorDB ")
                + platform::clock().now().toString(QStringLiteral("yyyy-MM-dd HHmmss"))
                + QStringLiteral(" Replaced.wmrl"))));
        }

        dialogs.expect(QStringLiteral("Are you sure?"));
        files.answers.push_back(backup);
        dialogs.expect(QString::fromUtf8(c.message));
        {
            // A pointer lets the limit be set in one case alone and still last until the end of
            // this block.
            std::unique_ptr<FileSizeLimit> full;
            if (!c.setAsideBlocked)
                full = std::make_unique<FileSizeLimit>(static_cast<rlim_t>(QFileInfo(backup).size() / 2));
            EXPECT_TRUE(App::instance()._FileOpen_Action());
        }
        dialogs.verifyAllShown();
        EXPECT_TRUE(quitter.requests.empty());
        ASSERT_TRUE(Data::MainDB->isConnected());

        // Queued after the restore's own dialogs have been verified, so the report of damage has
        // to come from finishing the check, which must have outlived the failed restore.
        dialogs.expect(QStringLiteral("is damaged. Wendmoor changes nothing in it; use File > Open Database"));
        App::instance().FinishFileCheck();
        dialogs.verifyAllShown();
        // This insert must fail: once damage is reported, the connection stays open but takes no
        // more writes.
        Data::MainDB->sqlExecute(QStringLiteral("INSERT INTO t_vehicle (name) VALUES ('Toad')"));
        EXPECT_TRUE(Data::MainDB->error());
        quit();
    }
}

} // namespace
