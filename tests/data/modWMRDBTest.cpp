/*
 * Runs the modWMRDB routines against a real SQLite database from the fixture and judges them by
 * what they leave behind: stored rows, message boxes, file size and whether a transaction is still
 * open. Boxes are announced with dialogs.expect before the call that raises them, and afterwards
 * dialogs.shown tells which ones came up. Time comes from the fixture's clock, which the tests
 * move by hand, so stamps and the delay before the progress window can be predicted. Most tests
 * call one routine several times on the same tables, so the order of statements within a test
 * matters.
 */
#include "data/modWMRDB.h"

#include "OpenDataFixture.h"
#include "StatementFault.h"

namespace {

class ModWMRDBTest : public OpenDataFixture {};

// DBCkDup answers true when no row holds the value, so true means the name is still free.
TEST_F(ModWMRDBTest, DuplicateCheckBindsTheValue)
{
    EXPECT_TRUE(modWMRDB::DBCkDup(QStringLiteral("t_vehicle"), QStringLiteral("name"), QStringLiteral("Toad"),
                                  QStringLiteral("VehicleContainerControl.VehicleAddOther")));
    // The doubled quotes are SQL escapes; the second stored name reads x' OR '1'='1.
    exec(QStringLiteral("INSERT INTO t_vehicle (name) VALUES ('Toad'), ('x'' OR ''1''=''1')"));
    // An empty caller text keeps the check silent: a duplicate is still reported through the
    // result, but no box appears. With a caller text the same duplicate also shows the box
    // announced below.
    EXPECT_FALSE(modWMRDB::DBCkDup(QStringLiteral("t_vehicle"), QStringLiteral("name"), QStringLiteral("Toad"), QString()));
    EXPECT_TRUE(dialogs.shown().empty());
    dialogs.expect(QStringLiteral("Duplicate\n\nA record with this name already exists."));
    EXPECT_FALSE(modWMRDB::DBCkDup(QStringLiteral("t_vehicle"), QStringLiteral("name"), QStringLiteral("Toad"),
                                   QStringLiteral("VehicleContainerControl.VehicleAddOther")));
    // The comparison is case sensitive, so toad is free although Toad is taken.
    EXPECT_TRUE(modWMRDB::DBCkDup(QStringLiteral("t_vehicle"), QStringLiteral("name"), QStringLiteral("toad"), QString()));
    // Pasted into the statement, this value would make the condition true for all rows and the
    // answer false. Bound as a parameter it is compared as one piece of text, which neither row
    // equals.
    EXPECT_TRUE(modWMRDB::DBCkDup(QStringLiteral("t_vehicle"), QStringLiteral("name"), QStringLiteral("x' OR '1'='1' --"),
                                  QString()));
    // The first inserted row got id 1, and the key is found although its value is passed as text.
    EXPECT_FALSE(modWMRDB::DBCkDup(QStringLiteral("t_vehicle"), QStringLiteral("id"), QStringLiteral("1"), QString()));
}

TEST_F(ModWMRDBTest, ErrorBoxTextAndAFailedCheck)
{
    dialogs.expect(QStringLiteral("Database Error: 1\n\nno such table: nowhere\nccFuel_Data.FuelAdd\n\n")
                   + databasePath());
    // A check that fails gives false, the same answer as a duplicate, so a caller does not take an
    // unreadable table for a free name.
    EXPECT_FALSE(modWMRDB::DBCkDup(QStringLiteral("nowhere"), QStringLiteral("id"), QStringLiteral("1"),
                                   QStringLiteral("ccFuel_Data.FuelAdd")));
    exec(QStringLiteral("BEGIN TRANSACTION"));
    exec(QStringLiteral("INSERT INTO t_vehicle (name) VALUES ('undone')"));
    dialogs.expect(QStringLiteral("Database Error: "));
    // The call also rolls back the open transaction: the row inserted above is gone when the count
    // is read.
    modWMRDB::DisplayDatabaseError(true, QString());
    // The box puts one newline before the caller text and two after it, so an empty caller text
    // alone gives three in a row; the fourth needs an empty error message as well.
    EXPECT_TRUE(dialogs.shown().back().text.contains(QStringLiteral("\n\n\n\n")));   // the empty where line
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM t_vehicle")).toInt64(), 0);
}

TEST_F(ModWMRDBTest, CheckListRowIsInsertedThenUpdated)
{
    // The stored key is the first argument joined to the item, Pine and Pool giving PinePool.
    modWMRDB::TableCGUpdate(QStringLiteral("Pine"), QStringLiteral("CGFac"), QStringLiteral("Pool"), 3, true);
    EXPECT_EQ(scalar(QStringLiteral("SELECT cg_item FROM CGFac")).toString(), QStringLiteral("PinePool"));
    // Moves the stamp from 09:26:53 to 09:26:58, so the check on mod_time proves that the update
    // stamps the row again.
    clock.time = clock.time.addSecs(5);
    modWMRDB::TableCGUpdate(QStringLiteral("Pine"), QStringLiteral("CGFac"), QStringLiteral("Pool"), 5, false);
    platform::RecordSet rs = Data::MainDB->sqlSelect(QStringLiteral("SELECT * FROM CGFac"));
    // The second call found PinePool and changed it in place; a second insert would give two rows
    // here.
    ASSERT_EQ(rs.rowCount(), 1);
    EXPECT_EQ(rs.field(QStringLiteral("rate")).toInt64(), 5);
    EXPECT_FALSE(rs.field(QStringLiteral("yes")).toBool());
    EXPECT_EQ(rs.field(QStringLiteral("mod_time")).toString(), QStringLiteral("2026-03-14 09:26:58"));
    EXPECT_FALSE(Data::MainDB->inTransaction());
}

// A checklist write or a duplicate check the database refuses: the error
// box names the routine's caller text, the stored row is as it was, no
// transaction is left open, and the same write goes through afterwards.
TEST_F(ModWMRDBTest, ARefusedCheckOrWriteShowsTheErrorBoxAndLosesNothing)
{
    struct Case {
        const char* name;
        const char* refused;   // first words of the statement refused once
        const char* item;      // Pool is stored already, Sauna is new
        bool duplicateCheck;   // DBCkDup instead of TableCGUpdate
        // Text expected in the box. TableCGUpdate supplies its own, while DBCkDup shows the one it
        // is passed.
        const char* where;
    };
    // TableCGUpdate counts first and then chooses between insert and update. A refused insert
    // therefore needs a new item and a refused update a stored one.
    const Case cases[] = {
        {"count refused", "SELECT count(*) FROM CGFac", "Sauna", false, "modWMRDB.TableCGUpdate"},
        {"insert refused", "INSERT INTO \"CGFac\"", "Sauna", false, "modWMRDB.TableCGUpdate"},
        {"update refused", "UPDATE CGFac", "Pool", false, "modWMRDB.TableCGUpdate"},
        {"duplicate check refused", "SELECT count(*) FROM CGFac", "Sauna", true, "CampgroundContainerControl.CGAdd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from a single row, PinePool with rate 3, whatever the case before it
        // wrote.
        exec(QStringLiteral("DELETE FROM CGFac"));
        modWMRDB::TableCGUpdate(QStringLiteral("Pine"), QStringLiteral("CGFac"), QStringLiteral("Pool"), 3, true);
        const QString item = QString::fromLatin1(c.item);
        {
            // The block limits the life of the fault, so the checks and the repeated write below
            // run without it.
            testing_support::StatementFault refuse(Data::MainDB->handle(), c.refused);
            dialogs.expect(QStringLiteral("Database Error: 9\n\ninterrupted\n") + QString::fromLatin1(c.where)
                           + QStringLiteral("\n\n") + databasePath());
            if (c.duplicateCheck)
                EXPECT_FALSE(modWMRDB::DBCkDup(QStringLiteral("CGFac"), QStringLiteral("cg_item"),
                                               QStringLiteral("Pine") + item, QString::fromLatin1(c.where)));
            else
                modWMRDB::TableCGUpdate(QStringLiteral("Pine"), QStringLiteral("CGFac"), item, 7, false);
            // Proves that the routine really sent a statement starting with the refused words; if
            // its SQL is reworded, the prefixes in the table must follow.
            EXPECT_EQ(refuse.fired(), 1);
        }
        EXPECT_FALSE(Data::MainDB->inTransaction());
        EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM CGFac")).toInt64(), 1);
        // In the update case this is the very row being written, so it must still hold 3 and not
        // 7.
        EXPECT_EQ(scalar(QStringLiteral("SELECT rate FROM CGFac WHERE cg_item = 'PinePool'")).toInt64(), 3);
        // Repeats the write without the fault: Sauna is inserted as PineSauna, Pool goes from 3 to
        // 7, and either way the rate read back is 7.
        modWMRDB::TableCGUpdate(QStringLiteral("Pine"), QStringLiteral("CGFac"), item, 7, false);
        EXPECT_EQ(scalar(QStringLiteral("SELECT rate FROM CGFac WHERE cg_item = 'Pine") + item + QStringLiteral("'"))
                      .toInt64(),
                  7);
    }
    // One box for each case, so neither the preparing writes nor the repeated ones raised any.
    EXPECT_EQ(dialogs.shown().size(), std::size(cases));
}

TEST_F(ModWMRDBTest, CleanUpCompactsOnlyAnOpenDatabase)
{
    exec(QStringLiteral("CREATE TABLE bulk (x blob)"));
    // Three blobs of 100,000 bytes each. Dropping the table only moves their pages to the free
    // list, so page_count stays high until the file is compacted.
    exec(QStringLiteral("INSERT INTO bulk SELECT randomblob(100000) FROM (SELECT 1 UNION SELECT 2 UNION SELECT 3)"));
    exec(QStringLiteral("DROP TABLE bulk"));
    const qint64 before = scalar(QStringLiteral("PRAGMA page_count")).toInt64();
    // Only the flag changes; the connection stays open, which shows that DBCleanUp goes by the
    // flag and lets the page count still be read.
    GlobalModule::MainDBOpen = false;
    modWMRDB::DBCleanUp();
    EXPECT_EQ(scalar(QStringLiteral("PRAGMA page_count")).toInt64(), before);
    GlobalModule::MainDBOpen = true;
    modWMRDB::DBCleanUp();
    EXPECT_LT(scalar(QStringLiteral("PRAGMA page_count")).toInt64(), before);
}

// A compaction that runs past a second says so in a window without Cancel,
// closed when it is done; a quick one shows nothing.
TEST_F(ModWMRDBTest, ALongCompactionShowsItsProgressWithoutCancel)
{
    exec(QStringLiteral("CREATE TABLE bulk (x blob)"));
    // 2,000 rows of 4,000 bytes, about 8 MB, give the compaction enough work to look at the clock
    // several times.
    exec(QStringLiteral("INSERT INTO bulk SELECT randomblob(4000) FROM (WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL "
                        "SELECT i + 1 FROM n WHERE i < 2000) SELECT i FROM n)"));
    modWMRDB::Vacuum(QStringLiteral("test"));
    EXPECT_TRUE(progress.labels.isEmpty());

    // Each look at the clock now takes 600 ms, so two of them already pass the second, however
    // fast the machine is.
    clock.msPerLook = 600;
    modWMRDB::Vacuum(QStringLiteral("test"));
    ASSERT_EQ(progress.labels, QStringList{QStringLiteral("Compacting the database…")});
    EXPECT_EQ(progress.cancellable, QList<bool>{false});
    EXPECT_FALSE(progress.updates.isEmpty());
    EXPECT_FALSE(progress.open_);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM bulk")).toInt64(), 2000);
}

TEST_F(ModWMRDBTest, CleanUpCompactsOnlyWhenATenthOfTheFileIsFree)
{
    exec(QStringLiteral("CREATE TABLE bulk (x blob)"));
    exec(QStringLiteral("CREATE TABLE keep (x blob)"));
    const QString rows = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                                        "SELECT randomblob(4000) FROM n");
    // These rows stay throughout and form the used part of the file, against which the freed share
    // is measured.
    exec(QStringLiteral("INSERT INTO keep ") + rows.arg(400));
    struct Case {
        int freedRows;
        bool compacted;
    };
    // About 1,650 pages of 4 KB; 40 rows free about 80 pages (5%), 400 about 800.
    for (const Case& c : {Case{40, false}, Case{400, true}}) {
        // Emptying and compacting first brings the free list to zero, so what is counted later
        // comes from this case's rows alone.
        exec(QStringLiteral("DELETE FROM bulk"));
        exec(QStringLiteral("VACUUM"));
        exec(QStringLiteral("INSERT INTO bulk ") + rows.arg(c.freedRows));
        // Deleting the rows leaves the file at its size and puts their pages on the free list.
        exec(QStringLiteral("DELETE FROM bulk"));
        const qint64 free = scalar(QStringLiteral("PRAGMA freelist_count")).toInt64();
        const qint64 pages = scalar(QStringLiteral("PRAGMA page_count")).toInt64();
        // Without free pages the case that expects no compaction would pass without testing
        // anything.
        ASSERT_GT(free, 0);
        EXPECT_EQ(modWMRDB::WorthCompacting(*Data::MainDB), c.compacted) << free << " of " << pages;
        modWMRDB::DBCleanUp();
        EXPECT_EQ(scalar(QStringLiteral("PRAGMA freelist_count")).toInt64(), c.compacted ? 0 : free);
        // Compacting must shrink the file by exactly the pages that were free; otherwise both
        // counts stay as they were.
        EXPECT_EQ(scalar(QStringLiteral("PRAGMA page_count")).toInt64(), c.compacted ? pages - free : pages);
    }
}

} // namespace
