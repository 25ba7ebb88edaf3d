// The preferences row at every start: made with its defaults when the table
// is missing, its state and province list filled when empty, and a table
// that is there never replaced.

#include "SchemaFixture.h"

#include "data/PickLists.h"

namespace {

using schema_test::SchemaFixture;

// These tests call the preparation's preference steps directly instead of running a whole start,
// so each one sets up the exact state of t_preferences that it needs.
class PreferencesTest : public SchemaFixture {
protected:
    // This override hides the fixture's own SetUp, so it has to call that one itself, before the
    // database is opened.
    void SetUp() override
    {
        SchemaFixture::SetUp();
        db = &mainOn(tempPath(QStringLiteral("p.wmrl")));
    }
    // Reads row 1 afresh on each call, so a test sees what is stored at that moment.
    QString arspc() { return db->sqlSelect(QStringLiteral("SELECT arspc FROM t_preferences WHERE id = 1")).column(0).toString(); }
    platform::Database* db = nullptr;
};

TEST_F(PreferencesTest, AnEmptyOrMissingListIsFilledAndAnyOtherIsKept)
{
    prep.Create_t_preferences();
    // Qt compares a null and an empty QString as equal, so this holds whether the column is NULL
    // or ''.
    ASSERT_EQ(arspc(), QString());
    prep.PrepPrefDefault();
    EXPECT_TRUE(arspc().startsWith(QStringLiteral("AL*AK*AZ*")));
    EXPECT_TRUE(arspc().endsWith(QStringLiteral("*WY*AB*BC*MB*NB*NL*NT*NS*NU*ON*PE*QC*SK*YT")));

    // A column added to an older file starts out NULL.
    exec(*db, QStringLiteral("UPDATE t_preferences SET arspc = NULL"));
    prep.PrepPrefDefault();
    // 63 codes joined by stars have 62 stars between them.
    EXPECT_EQ(arspc().count(QLatin1Char('*')), 62);

    // One code is enough to count as filled: the list is kept as it is, not completed to 63.
    exec(*db, QStringLiteral("UPDATE t_preferences SET arspc = 'ON'"));
    prep.PrepPrefDefault();
    EXPECT_EQ(arspc(), QStringLiteral("ON"));
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_FALSE(db->inTransaction());
}

TEST_F(PreferencesTest, AMissingTableIsMadeWithItsDefaultRowAndFilled)
{
    prep.PrepPrefDefault();
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_EQ(scalar(*db, QStringLiteral("SELECT count(*) FROM t_preferences")), 1);
    EXPECT_EQ(arspc().split(QLatin1Char('*')).size(), 63);
}

TEST_F(PreferencesTest, AMissingRowIsWrittenAgainWithItsDefaults)
{
    prep.Create_t_preferences();
    exec(*db, QStringLiteral("UPDATE t_preferences SET id = 7"));   // only some other row is left
    dialogs.expect(QStringLiteral("Error reading t_preferences record=PrepareDB.PrepPrefDefault"));
    prep.PrepPrefDefault();
    // One message for the missing row and no second one, so writing the row again and filling its
    // list raise no further dialog.
    EXPECT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(scalar(*db, QStringLiteral("SELECT count(*) FROM t_preferences WHERE id = 1")), 1);
    EXPECT_EQ(scalar(*db, QStringLiteral("SELECT prefwindowwidth FROM t_preferences WHERE id = 1")), 1100);
    EXPECT_EQ(arspc().split(QLatin1Char('*')).size(), 63);
}

TEST_F(PreferencesTest, ATableThatCannotBeReadKeepsTheUsersPreferences)
{
    // The table exists but lacks arspc, so the read fails for a reason other than a missing table.
    // Making the table anew here would lose the user's row.
    exec(*db, QStringLiteral("CREATE TABLE t_preferences (id integer NOT NULL PRIMARY KEY, preffont varchar)"));
    exec(*db, QStringLiteral("INSERT INTO t_preferences (preffont) VALUES ('Helvetica')"));
    dialogs.expect(QStringLiteral("no such column: arspc\nPrepareDB.PrepPrefDefault"));

    prep.PrepPrefDefault();

    EXPECT_EQ(scalar(*db, QStringLiteral("SELECT count(*) FROM t_preferences WHERE preffont = 'Helvetica'")), 1);
}

TEST_F(PreferencesTest, ATableThatCannotBeMadeIsTriedOnceMore)
{
    // A view in the table's place: the table can be neither read nor made.
    exec(*db, QStringLiteral("CREATE VIEW t_preferences AS SELECT 1 AS id"));
    // SQLite's DROP TABLE refuses a view, and CREATE TABLE fails while the view holds the name, so
    // both steps report an error.
    dialogs.expect(QStringLiteral("Could not remove t_preferences table(E001): "));
    dialogs.expect(QStringLiteral("Could not create t_preferences table(E002): "));
    dialogs.expect(QStringLiteral("Database Error: "));

    prep.PrepPrefDefault();

    EXPECT_EQ(dialogs.shown().size(), 3u);
    // The failing path, too, must leave no transaction open.
    EXPECT_FALSE(db->inTransaction());
}

TEST(PreferenceTexts, ListsJoinTheirFirstEntries)
{
    // The empty middle entry shows that places are kept: three entries give "Open", "" and "Hold"
    // with a star between neighbours, and two give "Open*", where the star is a separator and not
    // an ending.
    const QStringList list{QStringLiteral("Open"), QString(), QStringLiteral("Hold")};
    EXPECT_EQ(GlobalModule::BuildString_Array(list, 3), QStringLiteral("Open**Hold"));
    EXPECT_EQ(GlobalModule::BuildString_Array(list, 2), QStringLiteral("Open*"));
    EXPECT_EQ(GlobalModule::BuildString_Array(list, 0), QString());
    EXPECT_EQ(GlobalModule::BuildUSList().size(), 50);
    EXPECT_EQ(GlobalModule::BuildCAList().size(), 13);
}

TEST(PreferenceTexts, MacOSNamesFollowTheVersion)
{
    // Major 10 gives "Mac OSX" and the later majors "Mac OS". Some 10.x versions put a name before
    // the number; for 10.11 that name is itself "10.11", so the number appears twice.
    const struct {
        int major, minor, patch;
        const char* text;
    } cases[] = {
        {14, 5, 0, "Mac OS 14.5.0"},
        {10, 15, 7, "Mac OSX 10.15.7"},
        {10, 12, 6, "Mac OSX 10.12.6"},
        {10, 4, 11, "Mac OSX Tiger 10.4.11"},
        {10, 0, 0, "Mac OSX Chetaah 10.0.0"},
        {10, 11, 6, "Mac OSX 10.11 10.11.6"},
        {11, 0, 1, "Mac OS 11.0.1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PrepareDB::MacOSVersionText(c.major, c.minor, c.patch), QString::fromLatin1(c.text));
}

} // namespace
