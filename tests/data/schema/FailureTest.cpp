// Files that cannot be used: one clear message, the start ends, and the
// user's file is left exactly as it was. The path file's own troubles are
// logged, never shown.

#include "SchemaFixture.h"

#include "DamagedFiles.h"

#include <QDir>
#include <QFileInfo>

#include <functional>

namespace {

using schema_test::SchemaFixture;

class FailureTest : public SchemaFixture {};

// One way to spoil the file. The arranging function runs before the preparation, and the test
// expects the same handling for each case apart from the reason given.
struct UnusableFile {
    const char* name;
    const char* reason;   // part of the message
    // Leaves the file at `path` unusable; what it returns is kept alive
    // while the preparation runs.
    std::function<std::shared_ptr<void>(const QString& path)> arrange;
};

// Makes a sound little database, so that only the lock or the permission a case adds afterwards
// can be what stops the preparation.
std::shared_ptr<void> makeDatabase(const QString& path)
{
    platform::Database db;
    db.setDatabaseFile(path);
    db.createDatabaseFile();
    db.sqlExecute(QStringLiteral("CREATE TABLE t_vehicle (id integer, name varchar)"));
    db.sqlExecute(QStringLiteral("INSERT INTO t_vehicle VALUES (1, 'Bounder')"));
    return nullptr;
}

// GoogleTest finds this by its parameter type and prints the case's name in a failure, instead of
// the raw bytes of the struct.
void PrintTo(const UnusableFile& c, std::ostream* os)
{
    *os << c.name;
}

class UnusableFileTest : public FailureTest, public ::testing::WithParamInterface<UnusableFile> {};

// The dialog text is checked in three pieces: it starts with the logged line and a blank line,
// holds SQLite's reason somewhere, and ends with the general message and the method's name.
TEST_P(UnusableFileTest, IsReportedOnceAndEndsTheStartWithoutTouchingTheFile)
{
    const UnusableFile& c = GetParam();
    const QString path = databasePath();
    // Must stay in scope until the end of the test: for the locked case it is the other
    // connection, and letting go of it would free the lock before the preparation runs.
    auto keep = c.arrange(path);
    // Read after the arranging, so the comparison is with the spoilt file and not with what stood
    // there before.
    const QByteArray before = fileBytes(path);

    dialogs.expect(QStringLiteral("There was an error when creating the database."));
    openB();

    EXPECT_EQ(quitter.requests, std::vector<int>{PrepareDB::kFailureExitCode});
    EXPECT_TRUE(prep.QuitRequested());
    ASSERT_EQ(dialogs.shown().size(), 1u);
    const QString text = dialogs.shown()[0].text;
    EXPECT_TRUE(text.contains(QString::fromLatin1(c.reason))) << text.toStdString();
    // First the file and the reason in plain words, the same line as in the log.
    ASSERT_EQ(log.lines.size(), 1);
    EXPECT_TRUE(log.lines[0].startsWith(QStringLiteral("Wendmoor could not open its database file \"") + path));
    EXPECT_TRUE(text.startsWith(log.lines[0] + QStringLiteral("\n\n"))) << text.toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral("\n\nThere was an error when creating the database.\n"
                                             "PrepareDB.CreateDatabaseFile")));
    // Failing must leave no traces: the same bytes, no path file leading to an unusable database,
    // and no open shared connection.
    EXPECT_EQ(fileBytes(path), before);
    EXPECT_FALSE(QFileInfo::exists(pathFilePath()));
    EXPECT_FALSE(Data::MainDB->isConnected());
}

// The last argument names each test after its case, so the names may hold only letters and digits
// and must differ from each other.
INSTANTIATE_TEST_SUITE_P(
    Files, UnusableFileTest,
    ::testing::Values(
        UnusableFile{"NotADatabase", "file is not a database",
                     [](const QString& path) -> std::shared_ptr<void> {
                         // Plain text lacks the header SQLite looks for, and the file is not
                         // empty, which SQLite would accept as a new database.
                         QFile f(path);
                         f.open(QIODevice::WriteOnly);
                         f.write("Oil change 2019-05-02, 12,345 mi\n");
                         return nullptr;
                     }},
        UnusableFile{"LockedByAnotherProgram", "database is locked",
                     [](const QString& path) -> std::shared_ptr<void> {
                         makeDatabase(path);
                         auto other = std::make_shared<platform::Database>();
                         other->setDatabaseFile(path);
                         other->connect();
                         // An exclusive transaction takes its lock at once, while a plain BEGIN
                         // would wait for the first read or write. It is never committed, so the
                         // lock lasts as long as the returned connection.
                         other->sqlExecute(QStringLiteral("BEGIN EXCLUSIVE"));
                         return other;
                     }},
        UnusableFile{"ReadOnly", "readonly",
                     [](const QString& path) -> std::shared_ptr<void> {
                         makeDatabase(path);
                         // Reading stays allowed, so it is the writing that is refused.
                         QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
                         return nullptr;
                     }}),
    [](const auto& info) { return std::string(info.param.name); });

// A plain file stands where the folder should be, so neither the folder nor a database inside it
// can be made. The blocking file must keep its content.
TEST_F(FailureTest, AFolderThatCannotBeMadeEndsTheStart)
{
    const QString blocker = tempPath(QStringLiteral("blocked"));
    writeFile(blocker, "a file, not a folder");

    dialogs.expect(QStringLiteral("unable to open database file\n\nThere was an error when creating the database."));
    prep.OpenB(blocker + QStringLiteral("/WendmoorDB.wmrl"));

    EXPECT_EQ(quitter.requests, std::vector<int>{PrepareDB::kFailureExitCode});
    EXPECT_EQ(fileBytes(blocker), QByteArray("a file, not a folder"));
}

// Losing the path file is not a reason to stop: the line goes to the log, no dialog appears, and
// the version row shows that the schema was still filled in.
TEST_F(FailureTest, APathFileThatCannotBeWrittenIsLoggedAndThePreparationGoesOn)
{
    ASSERT_TRUE(QDir().mkpath(pathFilePath()));   // a folder stands where the file belongs

    openB();

    EXPECT_EQ(log.lines, QStringList{QStringLiteral("Can't write to path file.")});
    EXPECT_TRUE(dialogs.shown().empty());
    auto db = open(databasePath());
    EXPECT_EQ(scalar(*db, QStringLiteral("SELECT version FROM t_app_version")), 278);
}

// The database lies outside the support folder, and preparing it must not make that folder as a
// side effect. The single preferences row shows that the preparation itself was completed.
TEST_F(FailureTest, WithoutASupportFolderNoPathFileIsWrittenAndNothingIsSaid)
{
    const QString elsewhere = tempPath(QStringLiteral("elsewhere.wmrl"));
    prep.OpenB(elsewhere);

    EXPECT_TRUE(log.lines.isEmpty());
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_FALSE(QFileInfo::exists(prep.SupportFolder()));
    auto db = open(elsewhere);
    EXPECT_EQ(scalar(*db, QStringLiteral("SELECT count(*) FROM t_preferences")), 1);
}

// The first run makes a sound file. Its path file is then removed, so the one found at the end can
// only come from the second run, which met the damage. Unlike an unusable file, a damaged one is
// reported without ending the program.
TEST_F(FailureTest, ADamagedFileStillHasItsPathFileWrittenAndIsNotChanged)
{
    openB();
    ASSERT_TRUE(QFile::remove(pathFilePath()));
    testing_support::damageFreeList(databasePath());
    const QByteArray before = fileBytes(databasePath());

    dialogs.expect(QStringLiteral("is damaged."));
    openB();

    EXPECT_EQ(fileBytes(pathFilePath()), databasePath().toUtf8() + '\n');
    EXPECT_EQ(fileBytes(databasePath()), before);
    EXPECT_TRUE(quitter.requests.empty());
}

// The bytes are compared as they stand, so a blank must not become %20, quotes must not be
// escaped, and the accented letter must be written as UTF-8.
TEST_F(FailureTest, APathWithBlanksAndSignsIsWrittenAsTheFileSystemSpellsIt)
{
    const QString folder = QDir(supportFolder()).filePath(QStringLiteral("Our RV's \"data\" #2 & co"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString file = folder + QStringLiteral("/Wendmoor DB é.wmrl");

    prep.OpenB(file);

    EXPECT_EQ(fileBytes(pathFilePath()), file.toUtf8() + '\n');
}

// --- Finding the file again ---------------------------------------------------

struct PathFileCase {
    const char* name;
    std::function<QByteArray(const QString& existingDb)> content;   // empty optional: no path file
    // Decides whether there is a path file at all. With empty content, true makes an empty file
    // and false makes none.
    bool write;
    bool found;               // returns the existing database
    const char* message;      // expected dialog, or nullptr
};

void PrintTo(const PathFileCase& c, std::ostream* os)
{
    *os << c.name;
}

class PathReadTest : public FailureTest, public ::testing::WithParamInterface<PathFileCase> {};

// The existing database holds just "x", so finding it must depend on the file being there and not
// on its being a usable database.
TEST_P(PathReadTest, FollowsThePathFileWhereItLeads)
{
    const PathFileCase& c = GetParam();
    const QString existing = tempPath(QStringLiteral("found.wmrl"));
    writeFile(existing, "x");
    supportFolder();
    const QByteArray content = c.content(existing);
    if (c.write)
        writeFile(pathFilePath(), content);
    if (c.message)
        dialogs.expect(QString::fromUtf8(c.message));

    const QString result = prep.DBPathRead();

    EXPECT_EQ(result, c.found ? existing : QString());
    EXPECT_TRUE(log.lines.isEmpty());
    if (c.write) {
        EXPECT_EQ(GlobalModule::PathFilePath, pathFilePath());
        // The size is that of the whole path file in bytes, not of its first line: a path of 20
        // bytes with a line end gives 21.
        EXPECT_EQ(GlobalModule::PathFileSize, content.size());
    }
}

// Only the first line counts: a good path on the second line is not found, and a wrong one there
// does no harm. A missing or empty path file is passed over in silence, while a path leading
// nowhere or unreadable content brings a dialog. The garbage is given its length because it holds
// a zero byte, where a plain C string would end.
INSTANTIATE_TEST_SUITE_P(
    PathFiles, PathReadTest,
    ::testing::Values(
        PathFileCase{"None", [](const QString&) { return QByteArray(); }, false, false, nullptr},
        PathFileCase{"Empty", [](const QString&) { return QByteArray(); }, true, false, nullptr},
        PathFileCase{"EmptyFirstLine", [](const QString& db) { return "\n" + db.toUtf8() + "\n"; }, true, false,
                     nullptr},
        PathFileCase{"OneLine", [](const QString& db) { return db.toUtf8() + "\n"; }, true, true, nullptr},
        PathFileCase{"NoLineEnd", [](const QString& db) { return db.toUtf8(); }, true, true, nullptr},
        PathFileCase{"SeveralLines",
                     [](const QString& db) { return db.toUtf8() + "\n/somewhere/else.wmrl\n"; }, true, true,
                     nullptr},
        PathFileCase{"MovedAway", [](const QString&) { return QByteArray("/gone/WendmoorDB.wmrl\n"); }, true, false,
                     "Unable to locate Database: \n/gone/WendmoorDB.wmrl"},
        PathFileCase{"Garbage", [](const QString&) { return QByteArray("\x01\xfe\xff garbage\0\n", 13); }, true,
                     false, "UnsupportedFormatException"}),
    [](const auto& info) { return std::string(info.param.name); });

// A folder under the path file's name makes the reading fail. The caller gets the same empty
// result as with no path file, and only the log tells them apart.
TEST_F(FailureTest, APathFileThatCannotBeReadIsLogged)
{
    ASSERT_TRUE(QDir().mkpath(pathFilePath()));
    EXPECT_EQ(prep.DBPathRead(), QString());
    EXPECT_EQ(log.lines, QStringList{QStringLiteral("Can't read Path file.")});
}

// Writing and reading must agree on the format: the line end added by the one has to be taken off
// by the other.
TEST_F(FailureTest, TheWrittenPathFileLeadsBackToTheFile)
{
    openB();
    EXPECT_EQ(prep.DBPathRead(), databasePath());
}

TEST_F(FailureTest, SupportFolderLocationsAndDialogs)
{
    const QString folder = prep.SupportFolder();
    const QString expected = folder + QStringLiteral("/WendmoorDB.wmrl");

    EXPECT_EQ(prep.DBNormalLoc(), expected);
    // Has to be checked before DBOpenStdLoc is called, since that call makes the folder, though
    // not the database file.
    EXPECT_FALSE(QFileInfo::exists(folder));   // named, not made
    EXPECT_EQ(prep.DBOpenStdLoc(), expected);
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_FALSE(QFileInfo::exists(expected));

    // No Control key held: no dialog at all.
    EXPECT_EQ(prep.DBStartCtnKey(false), QString());

    // The answers are used up in order, one for each dialog, and the empty one stands for a
    // cancelled choice.
    files.answers = {QStringLiteral("/data/mine.wmrl"), QString(), QStringLiteral("/data/new.wmrl")};
    EXPECT_EQ(prep.DBOpenNonStdOld(), QStringLiteral("/data/mine.wmrl"));
    EXPECT_TRUE(quitter.requests.empty());
    EXPECT_EQ(prep.DBOpenNonStdOld(), QString());   // cancelled: the program ends
    // Cancelling ends the program with code 0. The request is only recorded here, so the test can
    // go on to the next dialog.
    EXPECT_EQ(quitter.requests, std::vector<int>{0});
    EXPECT_EQ(prep.DBOpenNonStdNew(), QStringLiteral("/data/new.wmrl"));
    // Control held: the user picks the file.
    files.answers = {QStringLiteral("/data/held.wmrl")};
    EXPECT_EQ(prep.DBStartCtnKey(true), QStringLiteral("/data/held.wmrl"));
    // Four dialogs were shown, the cancelled one included. The call without the Control key added
    // none, so index 2 below is the dialog for a new file.
    EXPECT_EQ(files.titles, (QStringList{QStringLiteral("Select Wendmoor Data Base file"),
                                         QStringLiteral("Select Wendmoor Data Base file"),
                                         QStringLiteral("Wendmoor"),
                                         QStringLiteral("Select Wendmoor Data Base file")}));
    EXPECT_EQ(files.extras.at(2).prompt, QStringLiteral("Create data base"));
}

} // namespace
