// Opening a file that lacks tables or columns: what is missing is added,
// everything that is there keeps its rows, and the user's own tables and
// columns are left alone.

#include "ExpectedSchema.h"
#include "StatementFault.h"
#include "SchemaFixture.h"
#include "StatementCounter.h"

#include <sqlite3.h>

namespace {

using schema_test::SchemaFixture;

// Spoils or ages a database file, runs the preparation on it and checks with SQL what was mended.
// Some tests let preparedFile() build a complete file, change it over that second connection,
// close it and call openB() again. Others set Data::MainDB themselves and call
// prep.AllTablesCheck() or prep.AlterCheck() directly, which lets them hook the very connection
// the repair uses. Messages a test wants are announced with dialogs.expect before the repair runs,
// and dialogs.shown() is examined afterwards.
class RepairTest : public SchemaFixture {
protected:
    // A complete file, then changed from outside as an older version or the
    // user might have left it.
    std::unique_ptr<platform::Database> preparedFile()
    {
        openB();
        EXPECT_TRUE(quitter.requests.empty());
        return open(databasePath());
    }
};

// Dropped tables, tables in a shorter layout and the user's additions are put into one file, so a
// single run has to deal with them side by side.
TEST_F(RepairTest, MissingTablesAndColumnsAreAddedAndEverythingElseKeepsItsRows)
{
    auto db = preparedFile();
    exec(*db, QStringLiteral("INSERT INTO t_vehicle (name) VALUES ('Bounder')"));
    exec(*db, QStringLiteral("INSERT INTO t_enhancement (title) VALUES ('Solar')"));
    // This row goes with the DROP below, so the count of 0 checked later belongs to a table made
    // anew.
    exec(*db, QStringLiteral("INSERT INTO tires (brand) VALUES ('Michelin')"));
    exec(*db, QStringLiteral("DROP TABLE tires"));
    exec(*db, QStringLiteral("DROP TABLE FuseMain"));
    exec(*db, QStringLiteral("DROP TABLE CGRulesCB"));
    // Layouts of older versions, before later columns were added.
    exec(*db, QStringLiteral("DROP TABLE CampGround"));
    // The old layout has three columns; the repair must append fourteen more to reach the
    // seventeen checked below.
    exec(*db, QStringLiteral("create table CampGround (tfCGName varchar unique NOT NULL PRIMARY KEY,version varchar,"
                             "mod_time varchar)"));
    exec(*db, QStringLiteral("INSERT INTO CampGround (tfCGName) VALUES ('Elk Meadow')"));
    exec(*db, QStringLiteral("DROP TABLE CGFee"));
    exec(*db, QStringLiteral("create table CGFee (cg_item varchar unique NOT NULL PRIMARY KEY,version varchar,"
                             "campground varchar,mod_time varchar)"));
    exec(*db, QStringLiteral("INSERT INTO CGFee (cg_item) VALUES ('Elk MeadowFull hook-up')"));
    // The user's own additions.
    exec(*db, QStringLiteral("CREATE TABLE my_trips (place text)"));
    exec(*db, QStringLiteral("INSERT INTO my_trips VALUES ('Moab')"));
    exec(*db, QStringLiteral("ALTER TABLE t_vehicle ADD COLUMN my_colour text"));
    exec(*db, QStringLiteral("UPDATE t_vehicle SET my_colour = 'blue'"));
    db->close();

    openB();

    EXPECT_TRUE(dialogs.shown().empty());
    db = open(databasePath());
    for (const char* made : {"tires", "FuseMain", "CGRulesCB"}) {
        const QString name = QString::fromLatin1(made);
        // The stored CREATE text has to match the expected schema exactly, so a different column
        // order or type word fails even if the table would work.
        EXPECT_EQ(storedSql(*db, name), schema_expect::table(name).storedSql()) << made;
        EXPECT_EQ(scalar(*db, QStringLiteral("SELECT count(*) FROM ") + name), 0) << made;
    }
    QStringList campGround{QStringLiteral("tfCGName varchar"), QStringLiteral("version varchar"),
                           QStringLiteral("mod_time varchar")};
    // ALTER TABLE ADD COLUMN puts a column at the end, so this list is also the order in which the
    // repair must add them; two swapped names make the joined texts differ.
    for (const char* added : {"pumPowerLevel", "rules_taRules", "rules_tfBreed", "rules_tfMaxPeople",
                              "rules_tfMaxRVAge", "rules_tfMaxStay", "rules_tfMaxVeh", "rules_tfMimStay",
                              "rules_tfPerAge", "rules_tfPetNum", "rules_tfPetSize", "rules_tfQuiteTEnd",
                              "rules_tfQuiteTStart", "rules_tfRVPlacement"})
        campGround << QString::fromLatin1(added) + QStringLiteral(" varchar");
    EXPECT_EQ(joined(columnsOf(*db, QStringLiteral("CampGround"))), joined(campGround));
    EXPECT_EQ(columnsOf(*db, QStringLiteral("CGFee")).last(), QStringLiteral("flag varchar"));
    EXPECT_EQ(scalar(*db, QStringLiteral("SELECT count(*) FROM CampGround WHERE tfCGName = 'Elk Meadow'")), 1);
    EXPECT_EQ(scalar(*db, QStringLiteral("SELECT count(*) FROM CGFee")), 1);
    EXPECT_EQ(scalar(*db, QStringLiteral("SELECT count(*) FROM t_vehicle WHERE name = 'Bounder' AND my_colour = 'blue'")),
              1);
    // Found under the probe's other spelling, t_Enhancement, and kept.
    EXPECT_EQ(scalar(*db, QStringLiteral("SELECT count(*) FROM t_enhancement")), 1);
    EXPECT_EQ(scalar(*db, QStringLiteral("SELECT count(*) FROM my_trips")), 1);
}

TEST_F(RepairTest, AMissingPreferencesTableComesBackWithItsDefaultRowFilledIn)
{
    auto db = preparedFile();
    exec(*db, QStringLiteral("DROP TABLE t_preferences"));
    db->close();

    openB();

    EXPECT_TRUE(dialogs.shown().empty());
    db = open(databasePath());
    EXPECT_EQ(scalar(*db, QStringLiteral("SELECT count(*) FROM t_preferences WHERE id = 1 AND name = 'pref_one'")), 1);
    // 63 * 3 - 1 is 188 characters. The length alone is checked, so a change to the default text
    // that keeps its length goes unnoticed here.
    EXPECT_EQ(scalar(*db, QStringLiteral("SELECT length(arspc) FROM t_preferences")), 63 * 3 - 1);
}

TEST_F(RepairTest, AnOldPictureTableBecomesTheServicePictureTableWithItsRows)
{
    auto db = preparedFile();
    // With the current table gone, the old one can take its place. When both are present the old
    // one is reported and left, which UpgradeTest checks.
    exec(*db, QStringLiteral("DROP TABLE t_service_picture"));
    exec(*db, QStringLiteral("create table t_picture (id integer NOT NULL PRIMARY KEY,version integer,created date,"
                             "modified date,owner varchar,note varchar,ownerid integer,picturedata blob,"
                             "picturename varchar)"));
    exec(*db, QStringLiteral("INSERT INTO t_picture (note, ownerid) VALUES ('brake pads', 7)"));
    db->close();

    openB();

    EXPECT_TRUE(dialogs.shown().empty());
    db = open(databasePath());
    EXPECT_FALSE(tableNames(*db).contains(QStringLiteral("t_picture")));
    EXPECT_EQ(scalar(*db, QStringLiteral("SELECT ownerid FROM t_service_picture WHERE note = 'brake pads'")), 7);
}

// A failed read must not be taken for a missing table: the routines that make a table drop what
// stands under its name first, so the mistake would cost the user the data.
TEST_F(RepairTest, ATableThatIsThereButCannotBeReadIsReportedAndNeverDropped)
{
    auto db = preparedFile();
    // A table the schema lists but no statement can read: its module is unknown here.
    exec(*db, QStringLiteral("DROP TABLE tires"));
    // SQLite refuses writes to sqlite_master unless this is on. The row lists tires as a virtual
    // table, with root page 0 because such a table has no pages of its own. It is closed and
    // reopened below so that a new connection loads the faked entry.
    exec(*db, QStringLiteral("PRAGMA writable_schema = ON"));
    exec(*db, QStringLiteral("INSERT INTO sqlite_master (type, name, tbl_name, rootpage, sql) VALUES "
                             "('table', 'tires', 'tires', 0, 'CREATE VIRTUAL TABLE tires USING tyre_index(brand)')"));
    exec(*db, QStringLiteral("PRAGMA writable_schema = OFF"));
    db->close();

    platform::Database& main = *(Data::MainDB = std::make_shared<platform::Database>());
    main.setDatabaseFile(databasePath());
    ASSERT_TRUE(main.connect());
    dialogs.expect(QStringLiteral("Database Error: "));
    prep.AllTablesCheck();

    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_TRUE(dialogs.shown()[0].text.contains(QStringLiteral("no such module: tyre_index")));
    EXPECT_TRUE(dialogs.shown()[0].text.endsWith(QStringLiteral("\nPrepareDB.AllTablesCheck\n\n")));
    // Looks for the faked entry's own text, so a tires table dropped and made again under the same
    // name would not pass.
    EXPECT_EQ(scalar(main, QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = 'tires' AND sql LIKE "
                                          "'%tyre_index%'")),
              1);
    EXPECT_FALSE(main.inTransaction());
}

// Two missing tables the database will not make: each is told in its own
// routine's words, in the order they are looked for, and the tables after
// them are still made.
TEST_F(RepairTest, MissingTablesThatCannotBeMadeAreEachToldAndTheRestAreStillMade)
{
    auto db = preparedFile();
    // t_def and tires will be refused; weight_mh is dropped too but allowed, to show that the
    // check goes on after a refusal.
    for (const char* table : {"t_def", "tires", "weight_mh"})
        exec(*db, QStringLiteral("DROP TABLE ") + QString::fromLatin1(table));
    db->close();

    platform::Database& main = *(Data::MainDB = std::make_shared<platform::Database>());
    main.setDatabaseFile(databasePath());
    ASSERT_TRUE(main.connect());
    // The authorizer is asked while a statement is being compiled, and SQLITE_DENY makes that fail
    // with "not authorized", the text expected in both messages. The lambda captures nothing
    // because it has to become a plain C function pointer.
    sqlite3_set_authorizer(
        main.handle(),
        [](void*, int action, const char* table, const char*, const char*, const char*) {
            // For SQLITE_CREATE_TABLE the first string is the table's name. For other actions it
            // can be something else or null, which qstricmp accepts, so the names may be compared
            // before the action is looked at.
            const bool refused = qstricmp(table, "tires") == 0 || qstricmp(table, "t_def") == 0;
            return action == SQLITE_CREATE_TABLE && refused ? SQLITE_DENY : SQLITE_OK;
        },
        nullptr);
    dialogs.expect(QStringLiteral("Could not create tires table: not authorized\nPrepareDB.CreateTableTires"));
    dialogs.expect(QStringLiteral("Could not create DEF table: not authorized\nPrepareDB.Create_t_def"));
    prep.AllTablesCheck();
    sqlite3_set_authorizer(main.handle(), nullptr, nullptr);

    EXPECT_EQ(dialogs.shown().size(), 2u);
    const QStringList tables = tableNames(main);
    EXPECT_FALSE(tables.contains(QStringLiteral("tires")));
    EXPECT_FALSE(tables.contains(QStringLiteral("t_def")));
    EXPECT_TRUE(tables.contains(QStringLiteral("weight_mh")));
    EXPECT_FALSE(main.inTransaction());
}

// The column repair when the database refuses a statement: the refusal is
// said in the routine's own words (a column list that can't be read is no
// refusal of its own: the add is tried), later rows still go on, and the
// table keeps its rows.
TEST_F(RepairTest, ARefusedStatementInTheColumnRepairIsSaidAndTheRestGoesOn)
{
    // One refused statement and what must follow from it. Refusing the ALTER of CGFee, for
    // example, loses its flag column but not the version column of t_enh_idc, so columnsAdded is
    // 1.
    struct Case {
        const char* name;
        const char* refused;   // first words of the statement refused once
        const char* message;   // nullptr: nothing is shown
        int columnsAdded;      // of the two that older files lack
    };
    const Case cases[] = {
        // Read again for the next row, which then goes on as usual.
        {"table list", "SELECT name FROM sqlite_master", "DB Error: \ninterrupted\nPrepareDB.AlterFindColumn", 2},
        {"column list", "SELECT name, type, pk FROM pragma_table_info", nullptr, 2},
        {"add", "ALTER TABLE CGFee", "DB Alter Error: \ninterrupted\nPrepareDB.AlterAddColumn", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new file, since columns added in one would leave the next with nothing
        // to repair.
        platform::Database& main = mainOn(tempPath(QString::fromLatin1(c.name) + QStringLiteral(".wmrl")));
        // The last two rows of the column list are the only ones that apply.
        exec(main, QStringLiteral("create table CGFee (cg_item varchar unique NOT NULL PRIMARY KEY)"));
        exec(main, QStringLiteral("create table t_enh_idc (id integer NOT NULL PRIMARY KEY)"));
        exec(main, QStringLiteral("INSERT INTO CGFee VALUES ('Pine Lake')"));
        // dialogs still holds the messages of earlier cases, so this case is measured by the
        // difference.
        const int shownBefore = int(dialogs.shown().size());
        {
            // The fault lives in this block alone, so the checks below run without it. One firing
            // shows that the words in refused still match a statement the repair sends; with none,
            // the case would test nothing.
            testing_support::StatementFault refuse(main.handle(), c.refused);
            if (c.message)
                dialogs.expect(QString::fromLatin1(c.message));
            prep.AlterCheck();
            EXPECT_EQ(refuse.fired(), 1);
        }
        EXPECT_EQ(int(dialogs.shown().size()) - shownBefore, c.message ? 1 : 0);
        // Neither column was in the tables as made above, so each filter finds one or none and the
        // sum is the number added.
        const int added = int(columnsOf(main, QStringLiteral("CGFee")).filter(QStringLiteral("flag")).size())
            + int(columnsOf(main, QStringLiteral("t_enh_idc")).filter(QStringLiteral("version")).size());
        EXPECT_EQ(added, c.columnsAdded);
        EXPECT_EQ(scalar(main, QStringLiteral("SELECT count(*) FROM CGFee")), 1);
        EXPECT_FALSE(main.inTransaction());
        Data::MainDB.reset();
    }
}

TEST_F(RepairTest, ColumnsAreAddedToOlderTablesWithTheirTypeWordsOnceOnly)
{
    platform::Database& main = mainOn(tempPath(QStringLiteral("old.wmrl")));
    exec(main, QStringLiteral("create table service (id integer NOT NULL PRIMARY KEY,comments varchar)"));
    // Present under other capitals: counts as there.
    exec(main, QStringLiteral("create table vehicles (name varchar, MOD_TIME varchar, Medast varchar)"));
    exec(main, QStringLiteral("create table t_preferences (id integer NOT NULL PRIMARY KEY,name varchar)"));
    exec(main, QStringLiteral("INSERT INTO t_preferences (name) VALUES ('pref_one')"));

    prep.AlterCheck();

    EXPECT_TRUE(dialogs.shown().empty());
    // SQLite reports its standard type names in capitals here, so integer and Integer both come
    // back as INTEGER, while words such as varchar and double stay as written.
    EXPECT_EQ(joined(columnsOf(main, QStringLiteral("service"))),
              joined(QStringList{QStringLiteral("id INTEGER"), QStringLiteral("comments varchar"),
                           QStringLiteral("commentsstyle varchar"), QStringLiteral("problemstyle varchar"),
                           QStringLiteral("cost_disc double"), QStringLiteral("cost_labor double"),
                           QStringLiteral("cost_parts double"), QStringLiteral("cost_shop_supplies double"),
                           QStringLiteral("cost_tax double"), QStringLiteral("problem_rtf varchar"),
                           QStringLiteral("comment_rtf varchar"), QStringLiteral("enhance_id INTEGER"),
                           QStringLiteral("mod_time varchar")}));
    const QStringList vehicles = columnsOf(main, QStringLiteral("vehicles"));
    // Three columns were there and fourteen are added. If the repair minded capitals it would take
    // MOD_TIME and Medast for missing, and SQLite would refuse the additions as duplicates, since
    // it ignores case in column names.
    EXPECT_EQ(vehicles.size(), 3 + 14);
    EXPECT_EQ(vehicles.filter(QStringLiteral("mod_time"), Qt::CaseInsensitive).size(), 1);
    // The blank after the name ends it, so a longer name that begins with medast would not be
    // counted.
    EXPECT_EQ(vehicles.filter(QStringLiteral("medast "), Qt::CaseInsensitive).size(), 1);
    EXPECT_EQ(joined(columnsOf(main, QStringLiteral("t_preferences")).mid(2)),
              joined(QStringList{QStringLiteral("os varchar"), QStringLiteral("brindle_version varchar"),
                           QStringLiteral("app_version varchar"), QStringLiteral("prefhascolorenh boolean"),
                           QStringLiteral("prefcolorenh color"), QStringLiteral("prefipenhwin INTEGER"),
                           QStringLiteral("preftpenhwin INTEGER"), QStringLiteral("exversion INTEGER"),
                           QStringLiteral("weigh_records INTEGER"), QStringLiteral("fusepart_records INTEGER"),
                           QStringLiteral("fuseInv_records INTEGER"), QStringLiteral("enhancement_records INTEGER"),
                           QStringLiteral("cg_records INTEGER"), QStringLiteral("arspc varchar"),
                           QStringLiteral("prefcurrencysysmbol varchar")}));
    // Hides the fixture's storedSql(db, table) and joins the SQL of the whole schema into one
    // text, to be compared before and after the second run.
    auto storedSql = [&main] {
        return main.sqlSelect(QStringLiteral("SELECT group_concat(sql, ';') FROM sqlite_master")).column(0).toString();
    };
    const QString sql = storedSql();
    // sqlite_master keeps the words of an added column as they were sent, down to the two blanks
    // here and the capital I, neither of which the column list above can show.
    EXPECT_TRUE(sql.contains(QStringLiteral(", fuseInv_records  Integer")));
    EXPECT_TRUE(sql.contains(QStringLiteral(", enhance_id Integer")));
    EXPECT_EQ(scalar(main, QStringLiteral("SELECT count(*) FROM t_preferences WHERE name = 'pref_one'")), 1);

    // Run at every start: each table's columns are read once, not once for
    // every column it might lack.
    testing_support::StatementCounter reads(main.handle(), "pragma_table_info");
    prep.AlterCheck();
    EXPECT_EQ(reads.count, 3);   // service, vehicles, t_preferences
    EXPECT_EQ(storedSql(), sql);
    EXPECT_FALSE(main.inTransaction());
}

} // namespace
