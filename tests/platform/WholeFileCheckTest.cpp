#include "platform/WholeFileCheck.h"

#include "platform/Database.h"

#include "DamagedFiles.h"
#include "TestFixture.h"

#include <QCoreApplication>
#include <QFile>
#include <QElapsedTimer>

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

    // Runs a check to its end through the event loop, as the program does.
    std::optional<FileCheckResult> checkInEventLoop(const QString& file)
    {
        std::optional<FileCheckResult> got;
        WholeFileCheck check;
        check.start(file, [&got](const FileCheckResult& r) { got = r; });
        QElapsedTimer waited;
        waited.start();
        while (!got && waited.elapsed() < 20000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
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

} // namespace
