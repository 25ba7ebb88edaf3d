// The small helpers on the preparation's connection: duplicate check,
// column types, presence question, deleting one record, compacting and
// closing.

#include "SchemaFixture.h"
#include "StatementFault.h"

namespace {

using schema_test::SchemaFixture;

// Runs the small helpers of prep against a real database file that SetUp builds afresh for each
// test: three vendor rows and an empty table whose one column has no type. A test announces the
// box it expects with dialogs.expect, calls the helper, then checks the answer, the boxes in
// dialogs.shown() and, for deletions, the rows left behind. The announcement has to come before
// the call that raises the box.
class UtilitiesTest : public SchemaFixture {
protected:
    void SetUp() override
    {
        SchemaFixture::SetUp();
        db = &mainOn(tempPath(QStringLiteral("u.wmrl")));
        exec(*db, QStringLiteral("CREATE TABLE t_vendor (ID integer NOT NULL PRIMARY KEY, name varchar)"));
        // The doubled quote is SQL's escape, so Joe's is stored twice. The integer key numbers the
        // rows 1 to 3 in this order, and the deletion test relies on Camping World being 1.
        exec(*db, QStringLiteral("INSERT INTO t_vendor (name) VALUES ('Camping World'), ('Joe''s'), ('Joe''s')"));
        exec(*db, QStringLiteral("CREATE TABLE empty_one (a)"));
    }
    platform::Database* db = nullptr;
};

// One duplicate check: unique is the answer expected, message whether a box must appear. A taken
// value with an empty caller is refused without a box, and a free value shows none even when a
// caller is named.
struct DupCase {
    const char* name;
    const char* value;
    const char* caller;
    bool unique;
    bool message;
};

// GoogleTest finds this by its name and argument type and prints the case's name in a failure
// instead of the struct's raw bytes.
void PrintTo(const DupCase& c, std::ostream* os)
{
    *os << c.name;
}

class DuplicateTest : public UtilitiesTest, public ::testing::WithParamInterface<DupCase> {};

TEST_P(DuplicateTest, AnswersWhetherTheValueIsFree)
{
    const DupCase& c = GetParam();
    if (c.message)
        dialogs.expect(QStringLiteral("Duplicate\n\nA record with this name already exists."));
    EXPECT_EQ(prep.DBCkDup(QStringLiteral("t_vendor"), QStringLiteral("name"), QString::fromUtf8(c.value),
                           QString::fromLatin1(c.caller)),
              c.unique);
    EXPECT_EQ(dialogs.shown().size(), c.message ? 1u : 0u);
}

// The lambda's result becomes the end of the test's name, so the names must differ and hold just
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Values, DuplicateTest,
    ::testing::Values(DupCase{"Free", "Lazydays", "PrepareDB.Test", true, false},
                      DupCase{"TakenQuietly", "Camping World", "", false, false},
                      DupCase{"TakenWithMessage", "Camping World", "PrepareDB.Test", false, true},
                      DupCase{"QuoteInValue", "Joe's", "", false, false},
                      // The value is bound, never pasted into the statement.
                      DupCase{"NoInjection", "x' OR '1'='1", "PrepareDB.Test", true, false}),
    [](const auto& info) { return std::string(info.param.name); });

// False therefore does not prove that the value is taken: a failed query gives it too, with the
// database's error text and the caller in the box.
TEST_F(UtilitiesTest, ADuplicateCheckThatFailsShowsTheErrorBoxAndAnswersNo)
{
    dialogs.expect(QStringLiteral("no such table: nowhere\nPrepareDB.Test"));
    EXPECT_FALSE(prep.DBCkDup(QStringLiteral("nowhere"), QStringLiteral("name"), QStringLiteral("x"),
                              QStringLiteral("PrepareDB.Test")));
}

// A service counts as copied when both its component and its completion
// date match one row; a table that cannot be read answers no, quietly.
TEST_F(UtilitiesTest, AServiceIsFoundByItsComponentAndCompletionDateTogether)
{
    EXPECT_FALSE(prep.CopyServiceCheck(QStringLiteral("Roof"), QStringLiteral("3/5/2019")));
    exec(*db, QStringLiteral("CREATE TABLE t_service (id integer NOT NULL PRIMARY KEY, component varchar, "
                             "serv_comp_date text)"));
    exec(*db, QStringLiteral("INSERT INTO t_service (component, serv_comp_date) VALUES ('Roof', '3/5/2019'), "
                             "('Roof', '3/5/2019'), ('Awning', '1/1/2020'), ('Joe''s', '')"));
    // free is the answer expected, true when no row holds both values. Roof and 1/1/2020 are both
    // stored, but in different rows, so that pair is free; roof is free because letter case
    // counts.
    const struct {
        const char* component;
        const char* date;
        bool free;
    } cases[] = {
        {"Roof", "3/5/2019", false},
        {"Roof", "1/1/2020", true},
        {"Awning", "3/5/2019", true},
        {"roof", "3/5/2019", true},
        {"Joe's", "", false},
        {"x' OR '1'='1", "3/5/2019", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.component);
        EXPECT_EQ(prep.CopyServiceCheck(QString::fromLatin1(c.component), QString::fromLatin1(c.date)), c.free);
    }
    EXPECT_TRUE(dialogs.shown().empty());
}

// Zero stands for a column or table that was not found, so a column declared without a type must
// still give something else.
TEST_F(UtilitiesTest, FieldTypesAreFoundWhateverTheCapitals)
{
    EXPECT_NE(prep.GetFieldType(QStringLiteral("t_vendor"), QStringLiteral("NAME")), 0);
    EXPECT_NE(prep.GetFieldType(QStringLiteral("empty_one"), QStringLiteral("a")), 0);   // no declared type
    EXPECT_EQ(prep.GetFieldType(QStringLiteral("t_vendor"), QStringLiteral("web")), 0);
    EXPECT_EQ(prep.GetFieldType(QStringLiteral("nowhere"), QStringLiteral("name")), 0);
}

TEST_F(UtilitiesTest, PresenceAsksOnlyAboutATableWithRows)
{
    EXPECT_FALSE(prep.DBCKPresent(QStringLiteral("nowhere")));
    EXPECT_FALSE(prep.DBCKPresent(QStringLiteral("empty_one")));
    EXPECT_TRUE(dialogs.shown().empty());

    dialogs.expect(QStringLiteral("t_vendor  already exist.\n\nDo you want to delete it and creater a new table"),
                   platform::Button::Action);
    // Yes changes nothing in the table itself: the next call still finds rows and asks again.
    EXPECT_FALSE(prep.DBCKPresent(QStringLiteral("t_vendor")));   // Yes: the caller may replace it
    dialogs.expect(QStringLiteral("t_vendor  already exist."), platform::Button::Cancel);
    EXPECT_TRUE(prep.DBCKPresent(QStringLiteral("t_vendor")));    // No: keep it
    EXPECT_EQ(dialogs.shown().back().actionButton, QStringLiteral("Yes"));
    EXPECT_EQ(dialogs.shown().back().cancelButton, QStringLiteral("No"));
    EXPECT_EQ(dialogs.shown().back().icon, platform::Icon::Caution);
}

TEST_F(UtilitiesTest, DeletingARecordRemovesOneMatchingRow)
{
    EXPECT_TRUE(prep.DBRecordDelete(QStringLiteral("t_vendor"), QStringLiteral("1")));
    EXPECT_EQ(scalar(*db, QStringLiteral("SELECT count(*) FROM t_vendor WHERE ID = 1")), 0);
    EXPECT_EQ(scalar(*db, QStringLiteral("SELECT count(*) FROM t_vendor")), 2);

    // Without a declared key the row id is compared.
    exec(*db, QStringLiteral("INSERT INTO empty_one VALUES ('a'), ('b')"));
    // The two rows get row ids 1 and 2, so this removes 'b' and the next line finds 'a' still
    // there.
    EXPECT_TRUE(prep.DBRecordDelete(QStringLiteral("empty_one"), QStringLiteral("2")));
    EXPECT_EQ(scalar(*db, QStringLiteral("SELECT count(*) FROM empty_one WHERE a = 'a'")), 1);

    // The database's error text would stand before the line break; it is empty here because
    // nothing failed, there was just no row 99.
    dialogs.expect(QStringLiteral("Could not find 99 record in table:t_vendor  \nPrepareDB.DBRecordDelete"));
    EXPECT_FALSE(prep.DBRecordDelete(QStringLiteral("t_vendor"), QStringLiteral("99")));
}

// A key column list that can't be read: the key is not compared with the
// row id in its place, which would delete a row of another key.
TEST_F(UtilitiesTest, ARecordIsNotDeletedWhenItsKeyColumnCannotBeRead)
{
    exec(*db, QStringLiteral("CREATE TABLE location_DBT (LOC_location varchar unique NOT NULL PRIMARY KEY)"));
    // The text key is apart from the row id: '2' has row id 1 and 'Bay 1' has row id 2. Comparing
    // the key 2 with row ids would delete 'Bay 1'.
    exec(*db, QStringLiteral("INSERT INTO location_DBT VALUES ('2'), ('Bay 1')"));
    dialogs.expect(QStringLiteral("Could not find 2 record in table:location_DBT  interrupted\nPrepareDB.DBRecordDelete"));
    {
        // The block ends the fault before the rows are counted below, and fired() shows that the
        // refusal came from this very statement.
        testing_support::StatementFault refuse(db->handle(), "SELECT name, type, pk FROM pragma_table_info");
        EXPECT_FALSE(prep.DBRecordDelete(QStringLiteral("location_DBT"), QStringLiteral("2")));
        EXPECT_EQ(refuse.fired(), 1);
    }
    EXPECT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(scalar(*db, QStringLiteral("SELECT count(*) FROM location_DBT WHERE LOC_location IN ('2', 'Bay 1')")),
              2);
}

TEST_F(UtilitiesTest, CompactingAndClosingActOnlyWhileTheFileCountsAsOpen)
{
    // The flag decides, not the connection: with it false, DBClose leaves an open connection
    // alone. With it true, DBClose disconnects and clears the flag.
    prep.MainDBOpen = false;
    prep.DBClose();
    EXPECT_TRUE(db->isConnected());

    prep.MainDBOpen = true;
    prep.DBCleanUp();
    EXPECT_TRUE(dialogs.shown().empty());
    prep.DBClose();
    EXPECT_FALSE(db->isConnected());
    EXPECT_FALSE(prep.MainDBOpen);
}

} // namespace
