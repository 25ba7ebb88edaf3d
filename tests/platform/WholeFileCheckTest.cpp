#include "platform/WholeFileCheck.h"

#include "platform/Database.h"

#include "DamagedFiles.h"
#include "TestFixture.h"

#include <QCoreApplication>
#include <QFile>
#include <QElapsedTimer>

#include <sqlite3.h>

#include <chrono>
#include <optional>
#include <thread>

using platform::FileCheckResult;
using platform::WholeFileCheck;
using Outcome = FileCheckResult::Outcome;

namespace {

// While it lives, every page read on a thread other than the test's takes
// a few milliseconds: the check of even a small file then takes seconds.
class SlowReadsElsewhere {
public:
    SlowReadsElsewhere()
    {
        s_real = sqlite3_vfs_find(nullptr);
        s_vfs = *s_real;
        s_vfs.zName = "slow-reads-elsewhere";
        s_vfs.szOsFile = int(sizeof(File)) + s_real->szOsFile;
        s_vfs.xOpen = &open;
        s_testThread = std::this_thread::get_id();
        sqlite3_vfs_register(&s_vfs, 1);
    }
    ~SlowReadsElsewhere()
    {
        sqlite3_vfs_unregister(&s_vfs);
        sqlite3_vfs_register(s_real, 1);
    }
    SlowReadsElsewhere(const SlowReadsElsewhere&) = delete;
    SlowReadsElsewhere& operator=(const SlowReadsElsewhere&) = delete;

private:
    struct File {
        sqlite3_file base;
        sqlite3_file* real;
    };
    static sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

    static int open(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* outFlags)
    {
        auto* file = reinterpret_cast<File*>(f);
        file->real = reinterpret_cast<sqlite3_file*>(file + 1);
        const int rc = s_real->xOpen(s_real, name, file->real, flags, outFlags);
        file->base.pMethods = rc == SQLITE_OK ? &s_methods : nullptr;
        return rc;
    }
    static int read(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset)
    {
        if (std::this_thread::get_id() != s_testThread)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return real(f)->pMethods->xRead(real(f), buffer, amount, offset);
    }

    static inline sqlite3_vfs* s_real = nullptr;
    static inline sqlite3_vfs s_vfs{};
    static inline std::thread::id s_testThread;
    static inline const sqlite3_io_methods s_methods = {
        1,
        [](sqlite3_file* f) { return real(f)->pMethods->xClose(real(f)); },
        &read,
        [](sqlite3_file* f, const void* b, int n, sqlite3_int64 o) { return real(f)->pMethods->xWrite(real(f), b, n, o); },
        [](sqlite3_file* f, sqlite3_int64 n) { return real(f)->pMethods->xTruncate(real(f), n); },
        [](sqlite3_file* f, int flags) { return real(f)->pMethods->xSync(real(f), flags); },
        [](sqlite3_file* f, sqlite3_int64* n) { return real(f)->pMethods->xFileSize(real(f), n); },
        [](sqlite3_file* f, int lock) { return real(f)->pMethods->xLock(real(f), lock); },
        [](sqlite3_file* f, int lock) { return real(f)->pMethods->xUnlock(real(f), lock); },
        [](sqlite3_file* f, int* out) { return real(f)->pMethods->xCheckReservedLock(real(f), out); },
        [](sqlite3_file* f, int op, void* arg) { return real(f)->pMethods->xFileControl(real(f), op, arg); },
        [](sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); },
        [](sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); },
        nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    };
};

class WholeFileCheckTest : public testing_support::AppFixture {
protected:
    // A small file with two tables of a few pages each.
    QString makeFile()
    {
        const QString path = tempPath(QStringLiteral("records.sqlite"));
        platform::Database db;
        db.setDatabaseFile(path);
        EXPECT_TRUE(db.createDatabaseFile());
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

    // Until some other connection holds a read lock on `file` (a connection
    // of its own tries to take the whole file and is refused).
    static bool readLocked(const QString& file)
    {
        sqlite3* probe = nullptr;
        sqlite3_open_v2(file.toUtf8().constData(), &probe, SQLITE_OPEN_READWRITE, nullptr);
        bool locked = false;
        QElapsedTimer waited;
        waited.start();
        while (!locked && waited.elapsed() < 5000) {
            locked = sqlite3_exec(probe, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_BUSY;
            sqlite3_exec(probe, "ROLLBACK", nullptr, nullptr, nullptr);
        }
        sqlite3_close(probe);
        return locked;
    }

    // Until the check reads the file: locked, and locked still once the
    // reading of its statement is long over.
    static bool waitUntilChecking(const QString& file)
    {
        if (!readLocked(file))
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        return readLocked(file);
    }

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
        std::optional<FileCheckResult> got;
        WholeFileCheck check;
        check.start(file, [&got](const FileCheckResult& r) { got = r; });
        waitForResult(got);
        EXPECT_FALSE(check.pending());
        return got;
    }
};

TEST_F(WholeFileCheckTest, TellsASoundFileADamagedTableAndAFileItCannotRead)
{
    const QString sound = makeFile();
    const QString damaged = tempPath(QStringLiteral("damaged.sqlite"));
    ASSERT_TRUE(QFile::copy(sound, damaged));
    testing_support::damageTablePage(damaged, QStringLiteral("t_fuel"));

    struct Case {
        QString file;
        Outcome outcome;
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
    EXPECT_FALSE(QFile::exists(tempPath(QStringLiteral("missing.sqlite"))));
}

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
    QCoreApplication::processEvents();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);

    // A check still running when its owner goes away is stopped with it.
    {
        WholeFileCheck gone;
        gone.start(file, [&first](const FileCheckResult&) { ++first; });
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(first, 0);
}

TEST_F(WholeFileCheckTest, AWriteDuringTheCheckCommitsAtOnceAndTheCheckStillEndsWithItsFinding)
{
    // About 70 pages: with slow reads the check takes over a second.
    const QString sound = makeFile();
    {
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
    for (const Case& c : {Case{sound, Outcome::Sound}, Case{damaged, Outcome::Damaged}}) {
        SCOPED_TRACE(c.file.toStdString());
        platform::Database program;
        program.setDatabaseFile(c.file);
        ASSERT_TRUE(program.connect());
        const SlowReadsElsewhere slow;
        WholeFileCheck check(std::chrono::milliseconds(300));
        program.setWhenWaitingForLock([&check] { check.yield(); });
        std::optional<FileCheckResult> got;
        check.start(c.file, [&got](const FileCheckResult& r) { got = r; });
        ASSERT_TRUE(waitUntilChecking(c.file));

        // Held back by the check's lock, the commit would wait for the whole
        // check (and fail after two seconds).
        QElapsedTimer wrote;
        wrote.start();
        program.sqlExecute(QStringLiteral("INSERT INTO t_vehicle (name) VALUES ('Toad')"));
        EXPECT_FALSE(program.error()) << program.errorMessage().toStdString();
        EXPECT_LT(wrote.elapsed(), 500);
        EXPECT_FALSE(got);

        ASSERT_TRUE(waitForResult(got));
        EXPECT_EQ(got->outcome, c.outcome) << got->detail.toStdString();
        EXPECT_EQ(program.sqlSelect(QStringLiteral("SELECT count(*) FROM t_vehicle WHERE name = 'Toad'")).column(0).toInt64(),
                  1);
    }
}

} // namespace
