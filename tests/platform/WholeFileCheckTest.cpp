/*
 * Exercises WholeFileCheck, which examines a database file in the background and hands a
 * FileCheckResult to a callback. The result arrives either through the Qt event loop or directly
 * from finish(), so the tests pump events or call finish() before they look at it. The fixture
 * builds a small database, and damaged variants are made from copies of it. The last test adds a
 * second connection that writes while a check is running and makes the check yield its lock.
 */
#include "platform/WholeFileCheck.h"

#include "platform/Database.h"

#include "DamagedFiles.h"
#include "SlowReads.h"
#include "TestFixture.h"

#include <QCoreApplication>
#include <QFile>
#include <QElapsedTimer>

#include <chrono>
#include <optional>

using platform::FileCheckResult;
using platform::WholeFileCheck;
using Outcome = FileCheckResult::Outcome;

namespace {

class WholeFileCheckTest : public testing_support::AppFixture {
protected:
    // A small file with two tables of a few pages each.
    QString makeFile()
    {
        const QString path = tempPath(QStringLiteral("records.sqlite"));
        platform::Database db;
        db.setDatabaseFile(path);
        EXPECT_TRUE(db.createDatabaseFile());
        // The statements run in this order because the inserts need their tables. The recursive
        // query counts from 1 to 300 and so adds 300 rows of 80 hex digits to t_fuel.
        for (const char* sql : {"CREATE TABLE t_fuel (id integer PRIMARY KEY, note text)",
                                "CREATE TABLE t_vehicle (id integer PRIMARY KEY, name text)",
                                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
                                "INSERT INTO t_fuel (note) SELECT hex(randomblob(40)) FROM n",
                                "INSERT INTO t_vehicle (name) VALUES ('Bounder')"}) {
            db.sqlExecute(QString::fromLatin1(sql));
            EXPECT_FALSE(db.error()) << sql;
        }
        return path;
    }

    // The parameter refers to the caller's variable, which the check's callback fills while
    // processEvents runs, so the loop sees the change. After 60 seconds it gives up and returns an
    // empty optional, which the callers assert on instead of hanging.
    static std::optional<FileCheckResult> waitForResult(const std::optional<FileCheckResult>& got)
    {
        QElapsedTimer waited;
        waited.start();
        while (!got && waited.elapsed() < 60000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        return got;
    }

    // Runs a check to its end through the event loop, as the program does.
    std::optional<FileCheckResult> checkInEventLoop(const QString& file)
    {
        // Declared before the check, so it is destroyed after it and the callback's reference
        // stays valid for the check's whole life.
        std::optional<FileCheckResult> got;
        WholeFileCheck check;
        check.start(file, [&got](const FileCheckResult& r) { got = r; });
        waitForResult(got);
        EXPECT_FALSE(check.pending());
        return got;
    }
};

// Covers the three outcomes. The damaged file is a copy of the sound one, so the damaged page is
// what separates the two results.
TEST_F(WholeFileCheckTest, TellsASoundFileADamagedTableAndAFileItCannotRead)
{
    const QString sound = makeFile();
    const QString damaged = tempPath(QStringLiteral("damaged.sqlite"));
    ASSERT_TRUE(QFile::copy(sound, damaged));
    testing_support::damageTablePage(damaged, QStringLiteral("t_fuel"));

    struct Case {
        QString file;
        Outcome outcome;
        // The text looked for is part of what SQLite reports when it cannot interpret a table
        // page.
        const char* detail;   // part of the finding
    };
    const Case cases[] = {
        {sound, Outcome::Sound, ""},
        {damaged, Outcome::Damaged, "btreeInitPage"},
        {tempPath(QStringLiteral("missing.sqlite")), Outcome::NotChecked, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        const std::optional<FileCheckResult> got = checkInEventLoop(c.file);
        ASSERT_TRUE(got);
        EXPECT_EQ(got->outcome, c.outcome) << got->detail.toStdString();
        EXPECT_TRUE(got->detail.contains(QLatin1String(c.detail))) << got->detail.toStdString();
    }
    // SQLite's default open mode creates a file that does not exist, so this shows that checking a
    // missing path leaves nothing behind.
    EXPECT_FALSE(QFile::exists(tempPath(QStringLiteral("missing.sqlite"))));
}

// The callback runs inside finish(), before it returns. The hand-over already queued for the event
// loop and a second finish() must then both leave the count at 1.
TEST_F(WholeFileCheckTest, FinishHandsTheResultOverAtOnceAndOnlyOnce)
{
    const QString file = makeFile();
    int calls = 0;
    WholeFileCheck check;
    check.start(file, [&calls](const FileCheckResult& r) {
        EXPECT_EQ(r.outcome, Outcome::Sound);
        ++calls;
    });
    EXPECT_TRUE(check.pending());
    check.finish();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(check.pending());
    QCoreApplication::processEvents();   // the queued hand-over finds nothing to do
    check.finish();
    EXPECT_EQ(calls, 1);
}

// One object is reused for several runs: stop() drops the first, and starting again while a run is
// pending replaces that run and its callback. Two counters tell which callback was reached.
TEST_F(WholeFileCheckTest, AStoppedOrRestartedCheckHandsNothingOver)
{
    const QString file = makeFile();
    int first = 0;
    int second = 0;
    WholeFileCheck check;
    check.start(file, [&first](const FileCheckResult&) { ++first; });
    check.stop();
    check.start(file, [&first](const FileCheckResult&) { ++first; });
    check.start(file, [&second](const FileCheckResult&) { ++second; });
    check.finish();
    // Gives hand-overs left in the queue by the dropped runs a chance to arrive, so that a stray
    // one would be counted.
    QCoreApplication::processEvents();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);

    // A check still running when its owner goes away is stopped with it.
    {
        WholeFileCheck gone;
        gone.start(file, [&first](const FileCheckResult&) { ++first; });
    }
    // The counter outlives the destroyed check, so a late hand-over would show up here as a count
    // above zero.
    QCoreApplication::processEvents();
    EXPECT_EQ(first, 0);
}

TEST_F(WholeFileCheckTest, AWriteDuringTheCheckCommitsAtOnceAndTheCheckStillEndsWithItsFinding)
{
    // About 70 pages: with slow reads the check takes over a second.
    const QString sound = makeFile();
    {
        // The inner block ends this connection before the file is copied and damaged below.
        platform::Database db;
        db.setDatabaseFile(sound);
        ASSERT_TRUE(db.connect());
        db.sqlExecute(QStringLiteral("CREATE TABLE bulk AS WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 "
                                     "FROM n WHERE i < 60) SELECT randomblob(3000) AS b FROM n"));
        ASSERT_FALSE(db.error());
    }
    const QString damaged = tempPath(QStringLiteral("damaged.sqlite"));
    ASSERT_TRUE(QFile::copy(sound, damaged));
    testing_support::damageTablePage(damaged, QStringLiteral("t_fuel"));

    struct Case {
        QString file;
        Outcome outcome;
    };
    // Both outcomes are tried because yielding must neither lose a finding nor invent one.
    for (const Case& c : {Case{sound, Outcome::Sound}, Case{damaged, Outcome::Damaged}}) {
        SCOPED_TRACE(c.file.toStdString());
        platform::Database program;
        program.setDatabaseFile(c.file);
        ASSERT_TRUE(program.connect());
        const testing_support::SlowReadsElsewhere slow;
        WholeFileCheck check(std::chrono::milliseconds(300));
        // Called when the program's connection finds the file locked; the check then lets go so
        // that the write can proceed.
        program.setWhenWaitingForLock([&check] { check.yield(); });
        std::optional<FileCheckResult> got;
        check.start(c.file, [&got](const FileCheckResult& r) { got = r; });
        // The write must meet a check that is already under way. Without this wait it could commit
        // before the check took its lock, and the test would pass without proving anything.
        ASSERT_TRUE(testing_support::waitUntilChecking(c.file));

        // Held back by the check's lock, the commit would wait for the whole
        // check (and fail after two seconds).
        QElapsedTimer wrote;
        wrote.start();
        program.sqlExecute(QStringLiteral("INSERT INTO t_vehicle (name) VALUES ('Toad')"));
        EXPECT_FALSE(program.error()) << program.errorMessage().toStdString();
        EXPECT_LT(wrote.elapsed(), 500);
        // No result yet, so the write got through during the check and not after its end.
        EXPECT_FALSE(got);

        ASSERT_TRUE(waitForResult(got));
        EXPECT_EQ(got->outcome, c.outcome) << got->detail.toStdString();
        // The insert is stored exactly once. This can be read in the damaged file as well, because
        // the damage is in t_fuel and not in t_vehicle.
        EXPECT_EQ(program.sqlSelect(QStringLiteral("SELECT count(*) FROM t_vehicle WHERE name = 'Toad'")).column(0).toInt64(),
                  1);
    }
}

} // namespace
