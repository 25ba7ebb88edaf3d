/*
 * Exercises the storage functions behind the Campgrounds page directly on an open database,
 * without a page. Adds and deletes of a campground run inside a transaction the test opens and
 * commits, whereas the user's list items are stored and deleted by calls that look after their own
 * transaction. A test announces an error dialog before the call that raises it, and a
 * StatementFault makes one chosen SQL statement fail while it is in scope. Results are mostly read
 * back by plain SQL, so that a mistake in loading cannot hide one in writing.
 */
#include "pages/campgrounds/CampgroundRecords.h"

#include "data/Transaction.h"

#include "../../data/OpenDataFixture.h"
#include "StatementFault.h"

namespace {

using namespace CampgroundRecords;

// A name with quotes, "&", "#" and letters beyond ASCII.
const QString kOdd = QStringLiteral("O'Neil \"Lake\" & Sons #2 Señora");

// add goes through the code under test, while stored and count go straight to the tables. All of
// them use the database the base fixture opened.
class CampgroundRecordsTest : public OpenDataFixture {
protected:
    // City and longest stay carry blanks on both sides so that trimming shows in what is stored,
    // and the altitude is all digits so that its stored type can be checked.
    Campground campground(const QString& name)
    {
        Campground f;
        f.tfCGName = name;
        f.pumState = QStringLiteral("OR");
        f.tfCGCity = QStringLiteral(" Bend ");
        f.rules_tfMaxStay = QStringLiteral(" 14 ");
        f.tfCGAltitude = QStringLiteral("3623");
        return f;
    }
    // True only if both the add and the commit succeed. A refused add returns early, and the
    // transaction then goes out of scope without a commit.
    bool add(const Campground& f)
    {
        Data::Transaction tx;
        if (!CGAdd(f))
            return false;
        return tx.commit();
    }
    QString stored(const QString& column, const QString& name)
    {
        // Only values can be bound in SQL, so the column is joined into the text and must be a
        // plain column name. The name is bound, which lets kOdd pass with its quotes.
        auto st = Data::MainDB->prepare(QStringLiteral("SELECT ") + column + QStringLiteral(" FROM CampGround WHERE tfCGName = ?"));
        st->bindText(0, name);
        platform::RecordSet rs = st->select();
        // A marker of its own keeps a missing row apart from a row whose column is empty.
        return rs.eof() ? QStringLiteral("<none>") : rs.column(0).toString();
    }
    qint64 count(const QString& sql) { return scalar(sql).toInt64(); }
};

// The name goes in with blanks round it and is looked up without them, so each lookup by kOdd also
// proves that the name was trimmed.
TEST_F(CampgroundRecordsTest, AddTrimsEveryTextStampsTheTimeAndLeavesVersionEmpty)
{
    ASSERT_TRUE(add(campground(QStringLiteral("  ") + kOdd + QStringLiteral(" "))));
    EXPECT_EQ(stored(QStringLiteral("tfCGCity"), kOdd), QStringLiteral("Bend"));
    EXPECT_EQ(stored(QStringLiteral("rules_tfMaxStay"), kOdd), QStringLiteral("14"));
    EXPECT_EQ(stored(QStringLiteral("mod_time"), kOdd), QStringLiteral("2026-03-14 09:26:53"));
    // This query and the next have no WHERE clause and count on a single stored campground, so
    // they must stay ahead of the second add. The next one asks for typeof because 3623 reads the
    // same as text whether it was stored as a number or not.
    EXPECT_TRUE(scalar(QStringLiteral("SELECT version FROM CampGround")).isNull());
    // A plain number is kept as a number; anything else as typed.
    EXPECT_EQ(scalar(QStringLiteral("SELECT typeof(tfCGAltitude) FROM CampGround")).toString(), QStringLiteral("integer"));
    Campground words = campground(QStringLiteral("High"));
    words.tfCGAltitude = QStringLiteral("about 3,600 ft");
    ASSERT_TRUE(add(words));
    EXPECT_EQ(stored(QStringLiteral("tfCGAltitude"), QStringLiteral("High")), QStringLiteral("about 3,600 ft"));
}

// Names are compared after trimming but with case: " Pine Lake" collides with "Pine Lake", "Pine
// lake" does not.
TEST_F(CampgroundRecordsTest, AddRefusesAnEmptyOrUsedNameButNotOneDifferingInCase)
{
    dialogs.expect(QStringLiteral("Campground name may not be empty"));
    // Three blanks trim to nothing, so this takes the path of an empty name.
    EXPECT_FALSE(add(campground(QStringLiteral("   "))));
    ASSERT_TRUE(add(campground(QStringLiteral("Pine Lake"))));
    dialogs.expect(QStringLiteral("A record with this name already exists."));
    EXPECT_FALSE(add(campground(QStringLiteral(" Pine Lake"))));
    EXPECT_TRUE(add(campground(QStringLiteral("Pine lake"))));
    // Two rows: "Pine Lake" and "Pine lake". Neither of the refused names left one.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM CampGround")), 2);
}

// The tabs keep a campground's rows under its name without blanks round
// it: a new campground of the name a stored one carries with blanks would
// show that one's ticks, rates and visits as its own.
TEST_F(CampgroundRecordsTest, AddRefusesTheNameACampgroundCarriesWithBlanksRoundIt)
{
    // Inserted by SQL because CGAdd would trim the name. The blank in front and the tab behind
    // show that a tab counts as a blank as well.
    exec(QStringLiteral("INSERT INTO CampGround (tfCGName) VALUES (' Pine Lake\t')"));
    // "Lake" is part of the stored name and "Pine Lakes" merely begins like it, so a partial match
    // must not pass for a duplicate. "pine lake" shows that case still counts when blanks are
    // ignored.
    const struct {
        QString name;
        bool added;
    } cases[] = {{QStringLiteral("Pine Lake"), false}, {QStringLiteral(" Pine Lake "), false},
                 {QStringLiteral("Pine Lakes"), true}, {QStringLiteral("pine lake"), true},
                 {QStringLiteral("Lake"), true}};
    for (const auto& c : cases) {
        if (!c.added)
            dialogs.expect(QStringLiteral("Duplicate\n\nA record with this name already exists."));
        EXPECT_EQ(add(campground(c.name)), c.added) << c.name.toStdString();
        dialogs.verifyAllShown();
    }
    // The row inserted by SQL and the three names that were accepted.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM CampGround")), 4);
    // The lookup is exact, so the padded row does not answer to the bare name, and the refused
    // adds must not have stored one.
    EXPECT_EQ(stored(QStringLiteral("tfCGName"), QStringLiteral("Pine Lake")), QStringLiteral("<none>"));

    // A read that fails adds nothing.
    dialogs.expect(QStringLiteral("CampgroundContainerControl.CGAdd"));
    {
        // The fault is tied to the wording of the query in CGAdd. If that query is reworded, the
        // fault no longer fires and the check of fired() fails. The block ends the fault before
        // the table is read again.
        testing_support::StatementFault fault(Data::MainDB->handle(), "SELECT tfCGName FROM CampGround WHERE instr");
        EXPECT_FALSE(add(campground(QStringLiteral("Birch"))));
        EXPECT_EQ(fault.fired(), 1);
    }
    dialogs.verifyAllShown();
    EXPECT_EQ(stored(QStringLiteral("tfCGName"), QStringLiteral("Birch")), QStringLiteral("<none>"));
}

// Unlike CGAdd, which trims every text, CGUpdate stores the other fields as they are given.
TEST_F(CampgroundRecordsTest, UpdateTrimsOnlyTheRuleTextsAndFindsTheRowByTheTrimmedName)
{
    ASSERT_TRUE(add(campground(QStringLiteral("Pine Lake"))));
    // The trailing blank must not keep the update from finding the row, which is stored as "Pine
    // Lake".
    Campground f = campground(QStringLiteral("Pine Lake "));
    f.tfCGCity = QStringLiteral(" Sisters ");
    f.rules_tfMaxStay = QStringLiteral(" 21 ");
    // Moves the fixture's clock on by a day, so that the stamp of the update can be told from the
    // one the add left.
    clock.time = clock.time.addDays(1);
    {
        Data::Transaction tx;
        ASSERT_TRUE(CGUpdate(f));
        ASSERT_TRUE(tx.commit());
    }
    // The city keeps its blanks, while " 21 " in a rule field is stored as "21".
    EXPECT_EQ(stored(QStringLiteral("tfCGCity"), QStringLiteral("Pine Lake")), QStringLiteral(" Sisters "));
    EXPECT_EQ(stored(QStringLiteral("rules_tfMaxStay"), QStringLiteral("Pine Lake")), QStringLiteral("21"));
    EXPECT_EQ(stored(QStringLiteral("mod_time"), QStringLiteral("Pine Lake")), QStringLiteral("2026-03-15 09:26:53"));

    // A name with no row is an error with a dialog, not a silent success and not a new record.
    dialogs.expect(QStringLiteral("Error updating Campground record=CampgroundContainerControl.CGUpdate"));
    EXPECT_FALSE(CGUpdate(campground(QStringLiteral("Gone"))));
}

// The altitude was stored as a number, as the first test shows, and has to come back as the text
// "3623".
TEST_F(CampgroundRecordsTest, LoadReadsEveryColumnAsTextAndFindsNoOtherCase)
{
    ASSERT_TRUE(add(campground(kOdd)));
    const std::optional<Campground> f = CGLoad(kOdd);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->tfCGAltitude, QStringLiteral("3623"));
    EXPECT_EQ(f->pumState, QStringLiteral("OR"));
    // An empty optional means no such campground. Upper case changes the letters of kOdd, so an
    // exact lookup finds nothing.
    EXPECT_FALSE(CGLoad(kOdd.toUpper()));
}

TEST_F(CampgroundRecordsTest, EveryColumnGoesThroughItsOwnMemberAndComesBackAsWritten)
{
    // Each column a text of its own, so that two members swapped, a column
    // left out or written into another shows.
    const std::vector<CampgroundColumn>& columns = CampgroundColumns();
    // Fixes the size of the column list: the loops below go by that list and would not notice a
    // column missing from it. Whoever adds or removes a column has to change this number.
    ASSERT_EQ(columns.size(), 42u);
    Campground written;
    for (const CampgroundColumn& c : columns) {
        // The text starts with the column's own name, which makes it unique. Field is then checked
        // by address, so it must return this very member and not another one holding an equal
        // text.
        written.*c.member = QStringLiteral("%1 %2").arg(QLatin1String(c.column), kOdd);
        ASSERT_EQ(written.Field(QLatin1String(c.column)), &(written.*c.member)) << c.column;
    }
    // The time stamp is set by the storage code and has no member, so Field gives null for it.
    EXPECT_EQ(written.Field(QStringLiteral("mod_time")), nullptr);
    // Rows are found by name, so the name gets a value the lookups below can use. None of the
    // texts has blanks at its ends, so the trimming in CGAdd changes nothing and the record can be
    // compared whole.
    written.tfCGName = kOdd;
    ASSERT_TRUE(add(written));
    // Comparing an optional with a record is false when the optional is empty, so this also fails
    // if nothing was loaded.
    EXPECT_EQ(CGLoad(kOdd), written);
    for (const CampgroundColumn& c : columns)
        EXPECT_EQ(stored(QLatin1String(c.column), kOdd), written.*c.member) << c.column;

    // An update rewrites every member but the name, the rule texts trimmed.
    Campground changed = written;
    // The name is left alone because CGUpdate finds the row by it. The other members get a blank
    // at each end to show which of them are trimmed.
    for (const CampgroundColumn& c : columns)
        if (c.member != &Campground::tfCGName)
            changed.*c.member = QStringLiteral(" new ") + QLatin1String(c.column) + QLatin1Char(' ');
    {
        Data::Transaction tx;
        ASSERT_TRUE(CGUpdate(changed));
        ASSERT_TRUE(tx.commit());
    }
    const std::optional<Campground> loaded = CGLoad(kOdd);
    ASSERT_TRUE(loaded);
    for (const CampgroundColumn& c : columns) {
        // With c.rule set, " new x " is expected back as "new x", otherwise with both blanks. The
        // flag itself is checked against the rules_ prefix just below, so the two cannot drift
        // apart.
        const QString want = c.rule ? (changed.*c.member).trimmed() : changed.*c.member;
        EXPECT_EQ((*loaded).*c.member, want) << c.column;
        EXPECT_EQ(c.rule, QLatin1String(c.column).startsWith(QLatin1String("rules_"))) << c.column;
    }
}

// Two campgrounds that differ only in the case of one letter get a row each in every child table,
// so a delete that ignored case would show.
TEST_F(CampgroundRecordsTest, DeleteEmptiesEveryChildTableOfThatNameOnlyAndKeepsTheUserItems)
{
    ASSERT_TRUE(add(campground(QStringLiteral("Pine Lake"))));
    ASSERT_TRUE(add(campground(QStringLiteral("Pine lake"))));
    for (const QString& table : ChildTables()) {
        // Visits and reservations are keyed by arrival date, the other child tables by cg_item.
        // The key is the name with an "x" added, for example "Pine Lakex", which keeps the two
        // rows of a table apart.
        const QString key = table == QLatin1String("CGHist") || table == QLatin1String("CGReservations")
                                ? QStringLiteral("tfArrivalDate")
                                : QStringLiteral("cg_item");
        for (const QString& name : {QStringLiteral("Pine Lake"), QStringLiteral("Pine lake")})
            exec(QStringLiteral("INSERT INTO %1 (%2, campground) VALUES ('%3x', '%3')").arg(table, key, name));
    }
    // A user item belongs to a list and not to a campground, so it must outlast the delete.
    exec(QStringLiteral("INSERT INTO CGarListAdds (arlist_item, item, arlist) VALUES ('arCGFacSauna', 'Sauna', 'arCGFac')"));
    // The loops here go by ChildTables(), so a table missing from it would go unchecked. The size
    // and the one name asked for guard against that.
    ASSERT_EQ(ChildTables().size(), 15);
    ASSERT_TRUE(ChildTables().contains(QStringLiteral("CGFee")));

    {
        Data::Transaction tx;
        ASSERT_TRUE(CGDelete(QStringLiteral("Pine Lake")));
        ASSERT_TRUE(tx.commit());
    }
    // For each table, the row of the deleted name is gone and the one of its twin in the other
    // case is still there.
    for (const QString& table : ChildTables()) {
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM %1 WHERE campground = 'Pine Lake'").arg(table)), 0) << table.toStdString();
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM %1 WHERE campground = 'Pine lake'").arg(table)), 1) << table.toStdString();
    }
    EXPECT_EQ(stored(QStringLiteral("tfCGName"), QStringLiteral("Pine Lake")), QStringLiteral("<none>"));
    EXPECT_EQ(stored(QStringLiteral("tfCGName"), QStringLiteral("Pine lake")), QStringLiteral("Pine lake"));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM CGarListAdds")), 1);
}

// A campground stored with blanks round its name may hold rows stored
// under the name without them. Its delete takes those too, unless another
// campground's name comes to that as well: left behind, a campground added
// later under that name would show them as its own.
TEST_F(CampgroundRecordsTest, DeleteOfANameWithBlanksRoundItTakesItsRowsStoredWithout)
{
    // Ends in a tab and a blank, so without them it comes to "Pine Lake".
    const QString padded = QStringLiteral("Pine Lake\t ");
    // "Pine Lake" and " Pine Lake" both come to the bare name, so its rows may be theirs and stay.
    // "pine lake" and "Pine Lakes" come to something else and do not protect them.
    const struct {
        QString twin;   // another campground stored beside it, if any
        qint64 left;    // rows under "Pine Lake" left in each table
    } cases[] = {{QString(), 0}, {QStringLiteral("Pine Lake"), 1}, {QStringLiteral(" Pine Lake"), 1},
                 {QStringLiteral("pine lake"), 0}, {QStringLiteral("Pine Lakes"), 0}};
    for (const auto& c : cases) {
        // Both this and the child tables are emptied in each pass, so that no case counts rows of
        // the one before.
        exec(QStringLiteral("DELETE FROM CampGround"));
        // Plain SQL again, since CGAdd would trim the padded name and refuse a twin that comes to
        // the same name.
        for (const QString& name : QStringList{padded} + (c.twin.isEmpty() ? QStringList{} : QStringList{c.twin}))
            exec(QStringLiteral("INSERT INTO CampGround (tfCGName) VALUES ('%1')").arg(name));
        for (const QString& table : ChildTables()) {
            exec(QStringLiteral("DELETE FROM %1").arg(table));
            const QString key = table == QLatin1String("CGHist") || table == QLatin1String("CGReservations")
                                    ? QStringLiteral("tfArrivalDate")
                                    : QStringLiteral("cg_item");
            // Three rows in each table: under the exact name, under the bare name whose fate
            // depends on the twin, and under an unrelated name that must survive in every case.
            for (const QString& name : {padded, QStringLiteral("Pine Lake"), QStringLiteral("Aspen")})
                exec(QStringLiteral("INSERT INTO %1 (%2, campground) VALUES ('%3x', '%3')").arg(table, key, name));
        }
        {
            Data::Transaction tx;
            ASSERT_TRUE(CGDelete(padded)) << c.twin.toStdString();
            ASSERT_TRUE(tx.commit());
        }
        EXPECT_EQ(stored(QStringLiteral("tfCGName"), padded), QStringLiteral("<none>"));
        // The twin's own record stays, even where the rows under the bare name are deleted.
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM CampGround")), c.twin.isEmpty() ? 0 : 1);
        for (const QString& table : ChildTables()) {
            const std::string at = table.toStdString() + " beside '" + c.twin.toStdString() + "'";
            EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM %1 WHERE campground = 'Pine Lake\t '").arg(table)), 0) << at;
            EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM %1 WHERE campground = 'Pine Lake'").arg(table)), c.left) << at;
            EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM %1 WHERE campground = 'Aspen'").arg(table)), 1) << at;
        }
    }
}

// The delete is all or nothing: the child rows go first, so a failure at the last step must bring
// them back.
TEST_F(CampgroundRecordsTest, AFailedDeleteDeletesNothing)
{
    ASSERT_TRUE(add(campground(QStringLiteral("Pine Lake"))));
    exec(QStringLiteral("INSERT INTO CGFac (cg_item, campground) VALUES ('Pine LakePool', 'Pine Lake')"));
    // The campground's own row is deleted last; make that step fail.
    exec(QStringLiteral("CREATE TRIGGER keep BEFORE DELETE ON CampGround BEGIN SELECT RAISE(ABORT, 'kept'); END"));
    dialogs.expect(QStringLiteral("Error: "));
    {
        // The transaction is left without a commit, and the counts after the block show that the
        // CGFac row is there again.
        Data::Transaction tx;
        EXPECT_FALSE(CGDelete(QStringLiteral("Pine Lake")));
    }
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM CGFac")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM CampGround")), 1);
    dialogs.verifyAllShown();

    // A child table that cannot be read is told as such.
    exec(QStringLiteral("DROP TRIGGER keep"));
    // The trigger is dropped first, so that the missing table is the only cause left. It shows up
    // as a failed read because the rows of a table are selected before they are deleted.
    exec(QStringLiteral("DROP TABLE CGSvc"));
    dialogs.expect(QStringLiteral("Error reading record: "));
    {
        Data::Transaction tx;
        EXPECT_FALSE(CGDelete(QStringLiteral("Pine Lake")));
    }
    ASSERT_FALSE(dialogs.shown().empty());
    // The dialog closes with the routine's name on a line of its own, after the text from the
    // database.
    EXPECT_TRUE(dialogs.shown().back().text.endsWith(QStringLiteral("\nCampgroundContainerControl.CGDelete")));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM CGFac")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM CampGround")), 1);
}

// Each table's rows are read before they go: a read that fails is told as
// a read, a row that cannot go as a failed delete; nothing of the
// campground goes either way.
TEST_F(CampgroundRecordsTest, AReadOrADeleteThatFailsIsToldInItsOwnWords)
{
    ASSERT_TRUE(add(campground(QStringLiteral("Pine Lake"))));
    exec(QStringLiteral("INSERT INTO CGFac (cg_item, campground) VALUES ('Pine LakePool', 'Pine Lake')"));
    // A read and a delete are made to fail, once for a child table and once for the campground
    // itself. The prefix tells the two apart: "Error reading record: " against "Error: ". The
    // database's own word, here "interrupted", follows it.
    const struct {
        const char* statement;
        const char* told;
    } cases[] = {
        {"SELECT rowid FROM CGFac", "Error reading record: interrupted\nCampgroundContainerControl.CGDelete"},
        {"DELETE FROM CGFac", "Error: interrupted\nCampgroundContainerControl.CGDelete"},
        {"SELECT rowid FROM CampGround", "Error reading record: interrupted\nCampgroundContainerControl.CGDelete"},
        {"DELETE FROM CampGround", "Error: interrupted\nCampgroundContainerControl.CGDelete"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.statement);
        dialogs.expect(QLatin1String(c.told));
        {
            // Declared before the transaction and so destroyed after it: the fault is still in
            // place while the transaction ends. A count of one proves that the named statement was
            // really reached.
            testing_support::StatementFault fault(Data::MainDB->handle(), c.statement);
            Data::Transaction tx;
            EXPECT_FALSE(CGDelete(QStringLiteral("Pine Lake")));
            EXPECT_EQ(fault.fired(), 1);
        }
        dialogs.verifyAllShown();
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM CGFac")), 1);
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM CampGround")), 1);
    }
}

// The key is the list name followed by the item, as in "arCGFacSauna ". The second add of the same
// pair makes no new row, while the same item in another list does, hence two rows. The trailing
// blank is kept, unlike in a campground's name.
TEST_F(CampgroundRecordsTest, UserItemsAreStoredOncePerListKeyAndDeletedByIt)
{
    addSubListTable(QStringLiteral("arCGFac"), QStringLiteral("Sauna "));
    addSubListTable(QStringLiteral("arCGFac"), QStringLiteral("Sauna "));
    addSubListTable(QStringLiteral("arCGSite"), QStringLiteral("Sauna "));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM CGarListAdds")), 2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT item FROM CGarListAdds WHERE arlist_item = 'arCGFacSauna '")).toString(),
              QStringLiteral("Sauna "));
    // Takes only the row whose joined key matches. The same item under arCGSite stays and serves
    // the failure cases below.
    delSubListTable(QStringLiteral("arCGFac"), QStringLiteral("Sauna "));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM CGarListAdds WHERE arlist = 'arCGSite'")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM CGarListAdds")), 1);

    // A refused delete says so in the routine's words and keeps the row; a
    // table that cannot be read gives the database error box.
    const struct {
        const char* fault;
        const char* message;
    } failures[] = {
        {"CREATE TRIGGER keep BEFORE DELETE ON CGarListAdds BEGIN SELECT RAISE(ABORT, 'kept'); END",
         "Could not delete item: kept\nCampgroundContainerControl.delSubListTable"},
        {"ALTER TABLE CGarListAdds RENAME TO adds_gone", "Database Error: "},
    };
    // The faults add up: the trigger of the first pass still exists when the second renames the
    // table. Both are undone after the loop.
    for (const auto& f : failures) {
        SCOPED_TRACE(f.fault);
        exec(QString::fromUtf8(f.fault));
        dialogs.expect(QString::fromUtf8(f.message));
        delSubListTable(QStringLiteral("arCGSite"), QStringLiteral("Sauna "));
        dialogs.verifyAllShown();
        ASSERT_FALSE(dialogs.shown().empty());
        EXPECT_TRUE(dialogs.shown().back().text.contains(QStringLiteral("CampgroundContainerControl.delSubListTable")));
        // A failed call must not leave its transaction open, or the next statements would run
        // inside it.
        EXPECT_FALSE(Data::MainDB->inTransaction());
    }
    // The table needs its old name back before its rows can be counted.
    exec(QStringLiteral("ALTER TABLE adds_gone RENAME TO CGarListAdds"));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM CGarListAdds")), 1);

    // The row is read before it goes: a read that fails is a database error.
    exec(QStringLiteral("DROP TRIGGER keep"));
    // The read, the delete and the commit fail in turn. The commit case matters most: the row has
    // already been deleted by then and must come back.
    const struct {
        const char* statement;
        const char* message;
    } interrupted[] = {
        {"SELECT * FROM CGarListAdds WHERE arlist_item = ?", "Database Error: "},
        {"DELETE FROM CGarListAdds", "Could not delete item: interrupted\nCampgroundContainerControl.delSubListTable"},
        {"COMMIT", "Database Error: "},
    };
    for (const auto& f : interrupted) {
        SCOPED_TRACE(f.statement);
        dialogs.expect(QString::fromUtf8(f.message));
        {
            testing_support::StatementFault fault(Data::MainDB->handle(), f.statement);
            delSubListTable(QStringLiteral("arCGSite"), QStringLiteral("Sauna "));
            EXPECT_EQ(fault.fired(), 1);
        }
        dialogs.verifyAllShown();
        EXPECT_TRUE(dialogs.shown().back().text.contains(QStringLiteral("CampgroundContainerControl.delSubListTable")));
        EXPECT_FALSE(Data::MainDB->inTransaction());
        // The one row survives each pass, so the next has something to read and delete again.
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM CGarListAdds")), 1);
    }
}

// A user item is counted, and read when stored, before it is written: a
// read that fails is told and nothing is written, nor is work begun before
// the call rolled back.
TEST_F(CampgroundRecordsTest, AUserItemWhoseReadFailsIsToldAndNotWritten)
{
    // The full read comes only after the count has found the key, so it can fail only for a stored
    // item. The last two cases repeat both reads inside a transaction of the caller.
    const struct {
        const char* failing;
        bool stored;   // the key is in the file already
        bool outer;    // a transaction is open around the call
    } cases[] = {
        {"SELECT count(*) FROM CGarListAdds WHERE arlist_item = ?", false, false},
        {"SELECT count(*) FROM CGarListAdds WHERE arlist_item = ?", true, false},
        {"SELECT * FROM CGarListAdds WHERE arlist_item = ?", true, false},
        {"SELECT count(*) FROM CGarListAdds WHERE arlist_item = ?", false, true},
        {"SELECT * FROM CGarListAdds WHERE arlist_item = ?", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.failing) + (c.stored ? " stored" : " new") + (c.outer ? " inside" : ""));
        exec(QStringLiteral("DELETE FROM CGarListAdds"));
        // The old time stamp is there to be compared at the end: a rewrite of the row would
        // replace it.
        if (c.stored)
            exec(QStringLiteral("INSERT INTO CGarListAdds (arlist_item, item, arlist, mod_time) VALUES "
                                "('arCGFacSauna', 'Sauna', 'arCGFac', '2020-01-01 00:00:00')"));
        if (c.outer) {
            // Opens the caller's work with a row not yet committed, which must still be there
            // after the failed call.
            exec(QStringLiteral("BEGIN"));
            exec(QStringLiteral("INSERT INTO CGarListAdds (arlist_item, item, arlist) VALUES "
                                "('arCGSiteShade', 'Shade', 'arCGSite')"));
        }
        dialogs.expect(QStringLiteral("Database Error: "));
        {
            testing_support::StatementFault fault(Data::MainDB->handle(), c.failing);
            EXPECT_FALSE(addSubListTable(QStringLiteral("arCGFac"), QStringLiteral("Sauna")));
            EXPECT_EQ(fault.fired(), 1);
        }
        dialogs.verifyAllShown();
        ASSERT_FALSE(dialogs.shown().empty());
        EXPECT_TRUE(dialogs.shown().back().text.contains(QStringLiteral("\nCampgroundContainerControl.addSubListTable\n")));
        // Open exactly if it was open before: the call neither ends the caller's transaction nor
        // leaves one of its own behind.
        EXPECT_EQ(Data::MainDB->inTransaction(), c.outer);
        if (c.outer)
            exec(QStringLiteral("COMMIT"));
        // For example, a stored item with outer work gives two rows, and a new item without it
        // gives none.
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM CGarListAdds")), (c.stored ? 1 : 0) + (c.outer ? 1 : 0));
        if (c.stored) {
            // An unchanged stamp shows that the stored row was left alone, which the count by
            // itself could not tell.
            EXPECT_EQ(scalar(QStringLiteral("SELECT mod_time FROM CGarListAdds WHERE arlist = 'arCGFac'")).toString(),
                      QStringLiteral("2020-01-01 00:00:00"));
        }
    }
}

// Name, city and state are joined by single blanks, which become "+". Empty parts keep their
// blanks, so three empty texts leave "++".
TEST_F(CampgroundRecordsTest, LinkAddresses)
{
    struct Case {
        QString name, city, state, expected;
    } searches[] = {
        {QStringLiteral("Pine Lake"), QStringLiteral("Bend"), QStringLiteral("OR"),
         QStringLiteral("https://www.google.com/search?q=Pine+Lake+Bend+OR")},
        {QString(), QString(), QString(), QStringLiteral("https://www.google.com/search?q=++")},
        // "&" and "#" stay inside the value.
        {QStringLiteral("A&B #1"), QString(), QString(), QStringLiteral("https://www.google.com/search?q=A%26B+%231++")},
        {QStringLiteral("Señora"), QString(), QString(), QStringLiteral("https://www.google.com/search?q=Se%C3%B1ora++")},
    };
    // Compared fully encoded, since a readable form could hide whether "&" and "#" were escaped.
    // "ñ" appears as its two UTF-8 bytes, %C3%B1.
    for (const Case& c : searches)
        EXPECT_EQ(SearchAddress(c.name, c.city, c.state).toString(QUrl::FullyEncoded), c.expected) << c.name.toStdString();
    // The comma between the two coordinates is escaped as %2C, while the minus sign and the points
    // stay as they are.
    EXPECT_EQ(MapAddress(QStringLiteral("44.05,-121.31")).toString(QUrl::FullyEncoded),
              QStringLiteral("http://maps.google.com/maps?q=44.05%2C-121.31"));
}

} // namespace
