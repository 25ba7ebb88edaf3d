// The drop-and-create routine: a table made anew is empty and exact; when
// the database refuses, each routine names itself in its own words and
// leaves no transaction open.

#include "ExpectedSchema.h"
#include "SchemaFixture.h"

#include "platform/Exceptions.h"

namespace {

using schema_test::SchemaFixture;

// Calls single PrepareDB routines on a small file that mainOn() makes and puts into Data::MainDB,
// the connection those routines work on. Refusals are brought about with plain SQL: a view stands
// where a table is wanted, so SQLite itself says no. RefusalTest extends this fixture and runs one
// test body over a list of routines, so another routine is covered by adding a row. Without a
// connection the routines tried here must throw rather than show a message.
class TableRoutineTest : public SchemaFixture {};

TEST_F(TableRoutineTest, RebuildsATableWithRowsEmptyAndExact)
{
    platform::Database& db = mainOn(tempPath(QStringLiteral("t.wmrl")));
    // A layout unlike the expected one, with a row in it: after the rebuild neither the extra
    // column nor the row may be left.
    exec(db, QStringLiteral("CREATE TABLE t_vehicle (id integer, name varchar, extra text)"));
    exec(db, QStringLiteral("INSERT INTO t_vehicle VALUES (1, 'Bounder', 'x')"));

    prep.Create_t_vehicle();
    prep.CreateTableFusePart();   // absent before: nothing to drop

    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_EQ(scalar(db, QStringLiteral("SELECT count(*) FROM t_vehicle")), 0);
    EXPECT_EQ(storedSql(db, QStringLiteral("t_vehicle")), schema_expect::table(QStringLiteral("t_vehicle")).storedSql());
    EXPECT_EQ(storedSql(db, QStringLiteral("FusePart")), schema_expect::table(QStringLiteral("FusePart")).storedSql());
}

// One routine and the wording it must use. The texts are written out for each routine because they
// follow no fixed pattern: t_def is called DEF, vendorDBT is called vendors, and Create_t_vendor
// leaves out the word table when creating. The two heads are just beginnings; the database's own
// error text comes after them.
struct Refusal {
    void (PrepareDB::*routine)();
    const char* method;
    const char* table;
    const char* removeHead;
    const char* createHead;
    bool namesRoutine = true;   // the messages end with the routine's name
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it has to stay
// in the namespace of Refusal; without it a failure would show raw bytes.
void PrintTo(const Refusal& r, std::ostream* os)
{
    *os << r.method;
}

class RefusalTest : public TableRoutineTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(RefusalTest, ShowsBothMessagesInTheRoutinesWordsAndLeavesNothingOpen)
{
    const Refusal& r = GetParam();
    platform::Database& db = mainOn(tempPath(QStringLiteral("t.wmrl")));
    // A view under the table's name can be neither dropped as a table nor replaced.
    exec(db, QStringLiteral("CREATE VIEW %1 AS SELECT 1 AS a").arg(QString::fromLatin1(r.table)));
    // Two messages are expected because a failed drop does not stop the routine: it still tries to
    // create the table.
    dialogs.expect(QString::fromLatin1(r.removeHead));
    dialogs.expect(QString::fromLatin1(r.createHead));

    (prep.*r.routine)();

    // For Create_t_vehicle this is a line break and PrepareDB.Create_t_vehicle. With namesRoutine
    // false it is empty, and every text ends with an empty one, so it is the count of line breaks
    // below, then 0, that proves no name was added.
    const QString tail = r.namesRoutine ? QStringLiteral("\nPrepareDB.") + QString::fromLatin1(r.method) : QString();
    // ASSERT rather than EXPECT, as the loop would read past the end with fewer than two messages.
    ASSERT_EQ(dialogs.shown().size(), 2u);
    for (int i = 0; i < 2; ++i) {
        const QString text = dialogs.shown()[i].text;
        EXPECT_TRUE(text.startsWith(QString::fromLatin1(i == 0 ? r.removeHead : r.createHead))) << text.toStdString();
        EXPECT_TRUE(text.endsWith(tail)) << text.toStdString();
        EXPECT_EQ(text.count(QLatin1Char('\n')), r.namesRoutine ? 1 : 0) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("view"))) << text.toStdString();
    }
    EXPECT_FALSE(db.inTransaction());
    // The view still answers, so neither the drop nor the create harmed what was there.
    EXPECT_EQ(scalar(db, QStringLiteral("SELECT a FROM ") + QString::fromLatin1(r.table)), 1);
}

// The last argument names each test after its routine. GoogleTest needs those names to be unique,
// so a method can be listed just once.
INSTANTIATE_TEST_SUITE_P(
    Routines, RefusalTest,
    ::testing::Values(
        Refusal{&PrepareDB::Create_t_vehicle, "Create_t_vehicle", "t_vehicle", "Could not remove t_vehicle table: ",
                "Could not create t_vehicle table: "},
        Refusal{&PrepareDB::Create_t_vendor, "Create_t_vendor", "t_vendor", "Could not remove t_vendor table: ",
                "Could not create t_vendor: "},
        Refusal{&PrepareDB::CreateTableVendorOLD, "CreateTableVendorOLD", "vendorDBT",
                "Could not remove vendors table: ", "Could not create vendors table: "},
        Refusal{&PrepareDB::Create_t_def, "Create_t_def", "t_def", "Could not remove DEF table: ",
                "Could not create DEF table: "},
        Refusal{&PrepareDB::CreateTableLP, "CreateTableLP", "lp_DBT", "Could not remove lp table: ",
                "Could not create lp table: "},
        Refusal{&PrepareDB::CreateTableTrip, "CreateTableTrip", "trip_DBT", "Could not remove trip table: ",
                "Could not create trip table: "},
        Refusal{&PrepareDB::Create_inventory_table, "Create_inventory_table", "inventory_table",
                "Could not remove Inventory table: ", "Could not create Inventory table: "},
        Refusal{&PrepareDB::CreateTableCategory, "CreateTableCategory", "category_DBT",
                "Could not remove Category table: ", "Could not create Category table: "},
        Refusal{&PrepareDB::CreateTableToDoList, "CreateTableToDoList", "todolist_DBT",
                "Could not remove ToDoList table: ", "Could not create ToDoList table: "},
        Refusal{&PrepareDB::CreateTableCGHist, "CreateTableCGHist", "CGHist", "Could not remove cghist table: ",
                "Could not create cghist table: "},
        Refusal{&PrepareDB::CreateTableCGReservations, "CreateTableCGReservations", "CGReservations",
                "Could not remove cgreservations table: ", "Could not create cgreservations table: "},
        Refusal{&PrepareDB::CreateTableCGRuleCB, "CreateTableCGRuleCB", "CGRulesCB",
                "Could not remove CGRulesCB table: ", "Could not create CGRulesCB table: "},
        Refusal{&PrepareDB::CreateTableCountVehicle, "CreateTableCountVehicle", "vehiclecounters",
                "Could not remove vehiclecounters table: ", "Could not create vehiclecounters table: "},
        Refusal{&PrepareDB::Create_t_App_Control, "Create_t_App_Control", "t_app_control",
                "Could not remove t_app_control table: ", "Could not create t_app_control table: "},
        // No default row is tried when the table could not be made.
        Refusal{&PrepareDB::Create_t_preferences, "Create_t_preferences", "t_preferences",
                "Could not remove t_preferences table(E001): ", "Could not create t_preferences table(E002): ", false}),
    [](const auto& info) { return std::string(info.param.method); });

TEST_F(TableRoutineTest, AFailedAlterIsReportedAndRolledBack)
{
    platform::Database& db = mainOn(tempPath(QStringLiteral("t.wmrl")));
    // SQLite refuses ADD COLUMN on a view with the very text expected below, so no fault has to be
    // injected.
    exec(db, QStringLiteral("CREATE VIEW CGFee AS SELECT 1 AS a"));
    dialogs.expect(QStringLiteral("DB Alter Error: \nCannot add a column to a view\nPrepareDB.AlterAddColumn"));

    prep.AlterAddColumn(QStringLiteral("CGFee"), QStringLiteral("flag"), QStringLiteral(" varchar"));

    EXPECT_FALSE(db.inTransaction());
}

TEST_F(TableRoutineTest, TheDatabaseErrorBoxCarriesCodeMessageAndCallerAndRollsBackOnRequest)
{
    platform::Database& db = mainOn(tempPath(QStringLiteral("t.wmrl")));
    exec(db, QStringLiteral("CREATE TABLE t (a)"));
    for (bool rollback : {false, true}) {
        SCOPED_TRACE(rollback);
        // The test opens the transaction itself, so whether it is still open afterwards depends on
        // the rollback argument.
        exec(db, QStringLiteral("BEGIN TRANSACTION"));
        exec(db, QStringLiteral("INSERT INTO t VALUES (1)"));
        // Called directly because exec() would fail the test on the error wanted here. The 1 in
        // the expected text is SQLITE_ERROR, SQLite's general error code.
        db.sqlExecute(QStringLiteral("SELECT * FROM no_such_table"));
        dialogs.expect(QStringLiteral("Database Error: "));

        prep.DisplayDatabaseError(rollback, QStringLiteral("PrepareDB.AlterAddColumn"));

        EXPECT_EQ(dialogs.shown().back().text,
                  QStringLiteral("Database Error: 1\n\nno such table: no_such_table\nPrepareDB.AlterAddColumn\n\n"));
        EXPECT_EQ(db.inTransaction(), !rollback);
        // Ends the transaction that the first pass leaves open; otherwise the BEGIN of the second
        // pass would fail.
        db.rollback();
    }
}

TEST_F(TableRoutineTest, WithoutAConnectionEveryRoutineThrows)
{
    Data::MainDB.reset();
    EXPECT_THROW(prep.Create_t_vehicle(), platform::NilObjectException);
    EXPECT_THROW(prep.AllTablesCheck(), platform::NilObjectException);
    EXPECT_THROW(prep.PrepPrefDefault(), platform::NilObjectException);
    EXPECT_TRUE(dialogs.shown().empty());
}

} // namespace
