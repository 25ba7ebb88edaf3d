// Starting the program prepares the database before the window opens.

#include "app/DatabaseStart.h"
#include "data/Data.h"
#include "data/GlobalModule.h"
#include "data/schema/PrepareDB.h"
#include "platform/Database.h"

#include "TestFixture.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace {

// Each test here starts with no support folder and leaves two process-wide things behind, the open
// database and the module state.
class DatabaseStartTest : public testing_support::AppFixture {
protected:
    void TearDown() override
    {
        // Both are static and outlive the fixture object, so without these two lines the next test
        // would begin with this one's database and settings.
        Data::MainDB.reset();
        GlobalModule::ResetState();
        AppFixture::TearDown();
    }

    // A file that cannot be opened reads as empty, the same as a file with nothing in it.
    static QByteArray bytes(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(DatabaseStartTest, FirstStartOnAnEmptySupportFolderMakesTheFileAndASecondChangesNothing)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    ASSERT_FALSE(QDir(folder).exists());
    const QString file = QDir(folder).filePath(QStringLiteral("WendmoorDB.wmrl"));
    const QString pathFile = QDir(folder).filePath(QStringLiteral("wmrl Path.txt"));

    ASSERT_TRUE(App::DatabaseStart());

    ASSERT_TRUE(GlobalModule::gPrepareDB);
    EXPECT_EQ(GlobalModule::gPrepareDB->MainDBName, QStringLiteral("WendmoorDB.wmrl"));
    EXPECT_EQ(GlobalModule::gPrepareDB->mPathName, QStringLiteral("wmrl Path.txt"));
    // The path file holds the database's full path in UTF-8 and one closing newline, nothing more.
    EXPECT_EQ(bytes(pathFile), file.toUtf8() + '\n');
    platform::Database db;
    db.setDatabaseFile(file);
    ASSERT_TRUE(db.connect());
    EXPECT_EQ(db.sqlSelect(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table'")).column(0).toInt64(),
              49);
    EXPECT_EQ(db.sqlSelect(QStringLiteral("SELECT prefwindowwidth FROM t_preferences")).column(0).toInt64(), 1100);
    db.close();

    // Read after the test's own connection is closed, so the comparison below covers only what the
    // second start does.
    const QByteArray before = bytes(file);
    ASSERT_TRUE(App::DatabaseStart());
    EXPECT_EQ(bytes(file), before);
    EXPECT_EQ(bytes(pathFile), file.toUtf8() + '\n');
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_TRUE(quitter.requests.empty());
}

TEST_F(DatabaseStartTest, AFileThatCannotBeOpenedOrCreatedEndsTheStart)
{
    // A plain file where the support folder belongs: nothing can be made there.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // Only the parent is made, because the folder's own path must stay free for the plain file
    // that takes its place.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(folder).path()));
    QFile blocker(folder);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.write("not a folder");
    blocker.close();

    dialogs.expect(QStringLiteral("There was an error when creating the database."));
    EXPECT_FALSE(App::DatabaseStart());
    // Exactly one request to quit, carrying the failure code; a second request would fail the
    // comparison too.
    EXPECT_EQ(quitter.requests, std::vector<int>{PrepareDB::kFailureExitCode});
    EXPECT_EQ(bytes(folder), QByteArray("not a folder"));
}

} // namespace
