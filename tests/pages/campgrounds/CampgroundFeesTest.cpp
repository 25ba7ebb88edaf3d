/*
 * Drives the campground page's two season fee grids and its checklist tabs, then compares what the
 * cells show with what SQL reads back. A test usually stores rows, opens the page, edits cells or
 * calls the "+" and "-" actions, and reloads with PopData or by showing a campground again. Both
 * grids work on the same CGFee rows: the prime grid writes the ps_ columns and the off grid the
 * os_ columns. A row's key, cg_item, is the campground name followed directly by the item, as in
 * "Pine LakeTent". Expected dialogs and modal answers are registered before the call that raises
 * them.
 */
#include "CampgroundPageSupport.h"
#include "StatementFault.h"

#include "data/GlobalModule.h"
#include "data/PrefStore.h"
#include "pages/campgrounds/CampgroundFeeRecords.h"
#include "pages/campgrounds/CampgroundFees.h"
#include "pages/campgrounds/ChecklistTab.h"
#include "pages/campgrounds/SeasonFeeGrid.h"
#include "pages/campgrounds/ccCGElect.h"
#include "pages/campgrounds/myCGdialogWin.h"
#include "platform/widgets/PopupMenu.h"
#include "shared/ControlHelpers.h"

#include <QAbstractItemView>
#include <QHeaderView>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <functional>

namespace {

using platform::Button;
using namespace campgrounds_test;

class CampgroundFeesTest : public PageFixture {
protected:
    std::unique_ptr<CampgroundContainerControl> open()
    {
        return openPage<CampgroundContainerControl>(Pages::Campgrounds);
    }
    // Lists the site types in the grid's present row order, so an index into the result is also a
    // row number of the grid.
    QStringList types(const SeasonFeeGrid& g)
    {
        QStringList l;
        for (int row = 0; row < g.Grid->ListCount(); ++row)
            l << g.Grid->Cell(row, 0);
        return l;
    }
    // The match is exact in letter case, so "tent" and "Tent" are different rows. A type not in
    // the grid gives -1, which tests use to prove a removal.
    int rowOf(const SeasonFeeGrid& g, const QString& type) { return int(types(g).indexOf(type)); }
    // Types a rate into a cell as the user does.
    void typeRate(SeasonFeeGrid& g, const QString& type, int column, const QString& text)
    {
        const int row = rowOf(g, type);
        // A fatal assertion in a helper leaves only the helper. With the row missing, the calling
        // test goes on without the edit, and its later checks report the rest.
        ASSERT_GE(row, 0);
        g.Grid->SetCell(row, column, text);
        // CellAction gets only the position and works on the text the cell holds by then, so
        // SetCell has to come first.
        g.CellAction(row, column);
    }
    // The same two steps as typeRate for a checklist tab, whose values stand in column 1 beside
    // the titles.
    void typeValue(ChecklistTab& t, const QString& item, const QString& text)
    {
        const int row = int(t.Titles().indexOf(item));
        ASSERT_GE(row, 0);
        t.lbList->SetCell(row, 1, text);
        t.CellAction(row, 1);
    }
    platform::DbValue fee(const QString& column, const QString& key)
    {
        // A column name cannot be bound as a parameter, so it is placed into the statement text.
        // The key goes in the same way and must therefore hold no apostrophe.
        return scalar(QStringLiteral("SELECT %1 FROM CGFee WHERE cg_item = '%2'").arg(column, key));
    }
    platform::DbValue rate(const QString& table, const QString& key)
    {
        // The checklist tables keep their figure in one rate column, whether it is an amount, a
        // count or a percentage, so only the table varies.
        return scalar(QStringLiteral("SELECT rate FROM %1 WHERE cg_item = '%2'").arg(table, key));
    }
    // Pine Lake, with a Cabin rate of its own, on show; Quail Run beside it.
    std::unique_ptr<CampgroundContainerControl> openPineLakeWithCabin()
    {
        testing_support::storeCampground(QStringLiteral("Pine Lake"), QString());
        testing_support::storeCampground(QStringLiteral("Quail Run"), QString());
        // Only ps_daily is given, so ps_weekly starts as NULL; the failure tests rely on that to
        // show that a refused rate was not stored. The flag "m" lets "-" remove the row.
        exec(QStringLiteral("INSERT INTO CGFee (cg_item, campground, flag, site_type, ps_daily, mod_time) VALUES "
                            "('Pine LakeCabin', 'Pine Lake', 'm', 'Cabin', 40, '2024-01-01 10:00:00')"));
        // The page reads its campgrounds and fees while opening, so the rows have to be in the
        // database before this call.
        return open();
    }
    void addSiteType(SeasonFeeGrid& g, const QString& title)
    {
        // The answer has to be waiting before bbAdd_Action runs, because that call opens the
        // dialog. The title is captured by value, as the answer runs later than this statement.
        modals.expect<myCGdialogWin>([title](myCGdialogWin& d) {
            d.tfAns->setText(title);
            d.pbOK->click();
        });
        g.bbAdd_Action();
    }
};

TEST_F(CampgroundFeesTest, AGridWithoutRowsShowsTheBuiltInTypesAndARateIsStoredForItsSeasonOnly)
{
    testing_support::storeCampground(QStringLiteral("Pine Lake"), QString());
    auto page = open();
    SeasonFeeGrid& prime = *page->ccCGPSFee1;
    SeasonFeeGrid& off = *page->ccCGOSFee1;
    const QStringList builtIn{QStringLiteral("Electric only"), QStringLiteral("Full-hook-up"),
                              QStringLiteral("No hook ups"), QStringLiteral("Tent")};
    for (SeasonFeeGrid* g : {&prime, &off}) {
        EXPECT_EQ(types(*g), builtIn);
        for (int row = 0; row < g->Grid->ListCount(); ++row) {
            // The row tag holds the flag of the site type. The built-in types carry "p", which "-"
            // refuses to remove.
            EXPECT_EQ(g->Grid->RowTag(row).toString(), QStringLiteral("p"));
            EXPECT_EQ(g->Grid->Cell(row, 1), QString());
        }
    }
    // Columns 1 to 5 hold the daily, weekly, monthly, seasonal and annual rates; column 0 is the
    // site type.
    EXPECT_EQ(prime.Grid->Heading(5), QStringLiteral("Annual"));

    typeRate(prime, QStringLiteral("Tent"), 1, QStringLiteral("25"));
    // The cell is rewritten in money format after the edit: "25" becomes "$25.00".
    EXPECT_EQ(prime.Grid->Cell(rowOf(prime, QStringLiteral("Tent")), 1), QStringLiteral("$25.00"));
    EXPECT_EQ(fee(QStringLiteral("ps_daily"), QStringLiteral("Pine LakeTent")).toDouble(), 25);
    EXPECT_EQ(fee(QStringLiteral("ps_weekly"), QStringLiteral("Pine LakeTent")).toDouble(), 0);
    // Saving from the prime grid writes only the ps_ columns, so the other season stays NULL and
    // can be told from a season saved with zeros.
    EXPECT_TRUE(fee(QStringLiteral("os_daily"), QStringLiteral("Pine LakeTent")).isNull());
    EXPECT_EQ(fee(QStringLiteral("flag"), QStringLiteral("Pine LakeTent")).toString(), QStringLiteral("p"));

    // The currency sign and a thousands comma are accepted on input. The comma in "7,5" further
    // down does not separate thousands, so that text is refused rather than read as 75 or 7.5.
    typeRate(off, QStringLiteral("Tent"), 3, QStringLiteral("$1,234.50"));
    EXPECT_EQ(fee(QStringLiteral("os_monthly"), QStringLiteral("Pine LakeTent")).toDouble(), 1234.5);
    // The record exists by now, so this edit changes it in place, and the prime rate beside it has
    // to survive.
    EXPECT_EQ(fee(QStringLiteral("ps_daily"), QStringLiteral("Pine LakeTent")).toDouble(), 25);
    // A text that reads as no number is refused and the cell shows its rate again.
    dialogs.expect(QStringLiteral("\"7,5\" is not a number, please correct."));
    typeRate(off, QStringLiteral("Tent"), 3, QStringLiteral("7,5"));
    EXPECT_EQ(off.Grid->Cell(rowOf(off, QStringLiteral("Tent")), 3), QStringLiteral("$1,234.50"));
    EXPECT_EQ(fee(QStringLiteral("os_monthly"), QStringLiteral("Pine LakeTent")).toDouble(), 1234.5);

    // Shown again: the built-in types with the stored rates, cents kept.
    page->LBCGName->SetListIndex(0);
    // PopData loads the selected campground again, so the cells checked next come from the stored
    // row and not from text left over from typing.
    page->Editor().PopData();
    EXPECT_EQ(types(prime), builtIn);
    EXPECT_EQ(prime.Grid->Cell(rowOf(prime, QStringLiteral("Tent")), 1), QStringLiteral("$25.00"));
    EXPECT_EQ(off.Grid->Cell(rowOf(off, QStringLiteral("Tent")), 3), QStringLiteral("$1,234.50"));
    EXPECT_EQ(off.Grid->Cell(rowOf(off, QStringLiteral("Tent")), 1), QString());
    // The stamp is compared with a fixed text, so this relies on the fixture holding the program's
    // clock at that moment.
    EXPECT_EQ(prime.tfLastUD->text(), QStringLiteral("2026-03-14 09:26:53"));
}

TEST_F(CampgroundFeesTest, PlusAddsTheCampgroundsOwnTypeAndMinusRemovesItFromBothGridsWithoutAQuestion)
{
    testing_support::storeCampground(QStringLiteral("Pine Lake"), QString());
    auto page = open();
    SeasonFeeGrid& prime = *page->ccCGPSFee1;
    SeasonFeeGrid& off = *page->ccCGOSFee1;
    // The title typed here differs from the built-in "Tent" only in letter case and is still
    // refused. Against the campground's own types the comparison is exact, as PULL-THRU shows
    // further down.
    modals.expect<myCGdialogWin>([](myCGdialogWin& d) {
        EXPECT_EQ(d.laTitle->text(), QStringLiteral("Site Fee"));
        EXPECT_EQ(d.laQ->text(), QStringLiteral("Enter additional Site Fee title in box below:"));
        d.tfAns->setText(QStringLiteral("tent"));
        d.pbOK->click();
    });
    dialogs.expect(QStringLiteral("\"tent\" is already in this ListBox, ignored."));
    prime.bbAdd_Action();
    addSiteType(prime, QStringLiteral("Pull-thru"));
    const int pull = rowOf(prime, QStringLiteral("Pull-thru"));
    // The new type goes below the four built-in ones, rows 0 to 3, and stays there until the next
    // load sorts it.
    ASSERT_EQ(pull, 4);
    EXPECT_EQ(prime.Grid->RowTag(pull).toString(), QStringLiteral("m"));
    // "+" stores the record at once, before any rate has been typed into the new row.
    EXPECT_EQ(fee(QStringLiteral("flag"), QStringLiteral("Pine LakePull-thru")).toString(), QStringLiteral("m"));
    // Twice the same type would be two rows of one record.
    modals.expect<myCGdialogWin>([](myCGdialogWin& d) {
        d.tfAns->setText(QStringLiteral("Pull-thru"));
        d.pbOK->click();
    });
    dialogs.expect(QStringLiteral("is already in this ListBox, ignored."));
    prime.bbAdd_Action();

    // "-" works on the selected row, so the selection has to be set before the action is called.
    prime.Grid->SetListIndex(rowOf(prime, QStringLiteral("Tent")));
    dialogs.expect(QStringLiteral("Can not remove(Permanent item): Tent"));
    prime.bbDel_Action();

    // Shown again, the campground's own type takes its sorted place in both.
    page->Editor().PopData();
    const QStringList sorted{QStringLiteral("Electric only"), QStringLiteral("Full-hook-up"), QStringLiteral("No hook ups"),
                             QStringLiteral("Pull-thru"), QStringLiteral("Tent")};
    EXPECT_EQ(types(prime), sorted);
    EXPECT_EQ(types(off), sorted);
    // One differing only in letter case is another record.
    addSiteType(prime, QStringLiteral("PULL-THRU"));
    EXPECT_EQ(fee(QStringLiteral("flag"), QStringLiteral("Pine LakePULL-THRU")).toString(), QStringLiteral("m"));
    // The type was added through the prime grid and gets a rate through the off grid. Both edits
    // reach one record, so removing it from either side has to clear both grids.
    typeRate(off, QStringLiteral("Pull-thru"), 1, QStringLiteral("30"));
    off.Grid->SetListIndex(rowOf(off, QStringLiteral("Pull-thru")));
    // No dialog is registered for this call: removing a campground's own type asks no question,
    // even when the row holds a rate.
    off.bbDel_Action();
    dialogs.verifyAllShown();
    EXPECT_LT(rowOf(off, QStringLiteral("Pull-thru")), 0);
    EXPECT_LT(rowOf(prime, QStringLiteral("Pull-thru")), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM CGFee WHERE site_type = 'Pull-thru'")).toInt64(), 0);
    // The record left is PULL-THRU. The removal goes by the exact key and must not take the type
    // that differs only in letter case.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM CGFee")).toInt64(), 1);
}

// Stored rows come back sorted by site type in both grids (row i of one is
// row i of the other), each with its own tag; a season never saved shows
// empty cells; "Last Updated" is the newest change, whatever the read order.
TEST_F(CampgroundFeesTest, StoredRatesLoadSortedIntoBothGrids)
{
    testing_support::storeCampground(QStringLiteral("Pine Lake"), QString());
    // Zelt is inserted before Cabin and Tent and carries the newest stamp, so neither the order of
    // insertion nor the stamp of the row stored last gives the expected result.
    exec(QStringLiteral("INSERT INTO CGFee (cg_item, campground, flag, site_type, ps_daily, mod_time) VALUES "
                        "('Pine LakeZelt', 'Pine Lake', '', 'Zelt', 9, '2026-05-01 10:00:00'), "
                        "('Pine LakeCabin', 'Pine Lake', 'm', 'Cabin', 40, '2024-01-01 10:00:00')"));
    // Tent has only off season rates, the other two only prime rates, so each grid has rows whose
    // own season was never saved.
    exec(QStringLiteral("INSERT INTO CGFee (cg_item, campground, flag, site_type, os_daily, os_annual, mod_time) VALUES "
                        "('Pine LakeTent', 'Pine Lake', 'p', 'Tent', 12.5, 1234, '2025-01-01 10:00:00')"));
    auto page = open();
    SeasonFeeGrid& prime = *page->ccCGPSFee1;
    SeasonFeeGrid& off = *page->ccCGOSFee1;
    // Three built-in types without a record are filled in among the stored ones, while the stored
    // Tent takes the place of its built-in row. That gives six rows, not seven.
    const QStringList sorted{QStringLiteral("Cabin"),       QStringLiteral("Electric only"), QStringLiteral("Full-hook-up"),
                             QStringLiteral("No hook ups"), QStringLiteral("Tent"),          QStringLiteral("Zelt")};
    // One tag for each row of the sorted list. Zelt was stored with an empty flag and keeps it; it
    // is not turned into "m".
    const QStringList tags{QStringLiteral("m"), QStringLiteral("p"), QStringLiteral("p"),
                           QStringLiteral("p"), QStringLiteral("p"), QString()};
    struct Cell {
        SeasonFeeGrid* grid;
        const char* type;
        int column;
        const char* text;
    };
    const Cell cells[] = {
        {&prime, "Cabin", 1, "$40.00"}, {&off, "Cabin", 1, ""},        {&prime, "Tent", 1, ""},
        {&off, "Tent", 1, "$12.50"},    {&off, "Tent", 5, "$1,234.00"}, {&prime, "Zelt", 1, "$9.00"},
        {&prime, "Electric only", 1, ""},
    };
    for (SeasonFeeGrid* g : {&prime, &off}) {
        SCOPED_TRACE(g->Flag().toStdString());
        EXPECT_EQ(types(*g), sorted);
        for (int row = 0; row < g->Grid->ListCount(); ++row)
            EXPECT_EQ(g->Grid->RowTag(row).toString(), tags.at(row)) << row;
        // Both grids show the same stamp, taken over all fees of the campground and not for each
        // season.
        EXPECT_EQ(g->tfLastUD->text(), QStringLiteral("2026-05-01 10:00:00"));
    }
    for (const Cell& c : cells) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(c.grid->Grid->Cell(rowOf(*c.grid, QLatin1String(c.type)), c.column), QLatin1String(c.text));
    }
    // A new campground: the built-in types again, the time of the last one kept.
    page->SaveButton->click();
    // mid(1, 4) skips Cabin and takes the next four entries, Electric only to Tent, which are the
    // built-in types; Zelt at the end drops out.
    EXPECT_EQ(types(prime), sorted.mid(1, 4));
    EXPECT_EQ(prime.tfLastUD->text(), QStringLiteral("2026-05-01 10:00:00"));
}

// Only the tag "p" keeps a stored site type from "-"; a flag in other
// letter case, or none, is the campground's own type like "m". A stored
// built-in type carries its stored flag too.
TEST_F(CampgroundFeesTest, MinusRefusesOnlyASiteTypeTaggedP)
{
    struct Case {
        const char* type;
        const char* flag;
        bool removed;
    };
    // The same two types run with different flags, so the result is shown to hang on the flag and
    // not on the name: a built-in Tent stored with "m" can be removed, a Cabin stored with "p"
    // cannot.
    const Case cases[] = {{"Cabin", "p", false}, {"Cabin", "P", true}, {"Cabin", "m", true},
                          {"Cabin", "", true},   {"Tent", "m", true},  {"Tent", "p", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " '" + c.flag + "'");
        const QString type = QLatin1String(c.type);
        // All cases share one database, so both tables are emptied before each. Otherwise storing
        // Pine Lake again would meet the record of the case before.
        exec(QStringLiteral("DELETE FROM CGFee"));
        exec(QStringLiteral("DELETE FROM CampGround"));
        testing_support::storeCampground(QStringLiteral("Pine Lake"), QString());
        // The placeholder %2 occurs twice, in the key and as the site type, and a single argument
        // fills both. That keeps the key in step with the type.
        exec(QStringLiteral("INSERT INTO CGFee (cg_item, campground, flag, site_type, ps_daily, mod_time) VALUES "
                            "('Pine Lake%2', 'Pine Lake', '%1', '%2', 40, '2024-01-01 10:00:00')")
                 .arg(QLatin1String(c.flag), type));
        auto page = open();
        SeasonFeeGrid& prime = *page->ccCGPSFee1;
        ASSERT_GE(rowOf(prime, type), 0);
        EXPECT_EQ(prime.Grid->RowTag(rowOf(prime, type)).toString(), QLatin1String(c.flag));
        prime.Grid->SetListIndex(rowOf(prime, type));
        // The message is expected only for a refused row. For the others the call has to stay
        // silent, so a question before the removal would also fail the test.
        if (!c.removed)
            dialogs.expect(QStringLiteral("Can not remove(Permanent item): ") + type);
        prime.bbDel_Action();
        dialogs.verifyAllShown();
        // A removed row leaves the grid at once, also for the built-in Tent, which is not put back
        // in the same step.
        EXPECT_EQ(rowOf(prime, type) < 0, c.removed);
        EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM CGFee WHERE cg_item = 'Pine Lake%1'").arg(type)).toInt64(),
                  c.removed ? 0 : 1);
    }
}

TEST_F(CampgroundFeesTest, AStoredTypeDifferingFromABuiltInOnlyInCaseKeepsItsOwnRowAndKey)
{
    testing_support::storeCampground(QStringLiteral("Aspen"), QString());
    // The key "Aspentent" differs from the built-in type's key "AspenTent" in one letter's case,
    // so any comparison that ignores case would mix up the two rows.
    exec(QStringLiteral("INSERT INTO CGFee (cg_item, campground, flag, site_type, ps_daily, mod_time) VALUES "
                        "('Aspentent', 'Aspen', 'p', 'tent', 9, '2026-01-01 10:00:00')"));
    auto page = open();
    SeasonFeeGrid& prime = *page->ccCGPSFee1;
    ASSERT_GE(rowOf(prime, QStringLiteral("tent")), 0);
    EXPECT_EQ(prime.Grid->Cell(rowOf(prime, QStringLiteral("tent")), 1), QStringLiteral("$9.00"));
    // The built-in Tent keeps a row of its own beside the stored "tent" and must not pick up its
    // rate.
    EXPECT_EQ(prime.Grid->Cell(rowOf(prime, QStringLiteral("Tent")), 1), QString());

    // The edit goes to the stored row and is what the next load shows.
    typeRate(prime, QStringLiteral("tent"), 1, QStringLiteral("11"));
    EXPECT_EQ(fee(QStringLiteral("ps_daily"), QStringLiteral("Aspentent")).toDouble(), 11);
    // Still one record: the edit changed the stored row and did not create a second one under the
    // key "AspenTent".
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM CGFee")).toInt64(), 1);
    page->LBCGName->SetListIndex(0);
    page->Editor().PopData();
    EXPECT_EQ(prime.Grid->Cell(rowOf(prime, QStringLiteral("tent")), 1), QStringLiteral("$11.00"));
}

TEST_F(CampgroundFeesTest, ALoadSortsBothGridsBySiteTypeWhateverHeadingWasChosen)
{
    testing_support::storeCampground(QStringLiteral("Aspen"), QString());
    testing_support::storeCampground(QStringLiteral("Birch"), QString());
    exec(QStringLiteral("INSERT INTO CGFee (cg_item, campground, flag, site_type, ps_daily, os_daily, mod_time) VALUES "
                        "('BirchCabin', 'Birch', 'm', 'Cabin', 40, 1, '2026-01-01 10:00:00'), "
                        "('BirchTent', 'Birch', 'p', 'Tent', 9, 3, '2026-01-01 10:00:00')"));
    auto page = open();
    // Aspen has no fees and serves as the starting point, so that showing Birch afterwards is a
    // real load with rows to sort.
    showCampground(*page, QStringLiteral("Aspen"));
    SeasonFeeGrid& prime = *page->ccCGPSFee1;
    SeasonFeeGrid& off = *page->ccCGOSFee1;
    const QStringList sorted{QStringLiteral("Cabin"),       QStringLiteral("Electric only"), QStringLiteral("Full-hook-up"),
                             QStringLiteral("No hook ups"), QStringLiteral("Tent")};

    struct Case {
        const char* what;
        SeasonFeeGrid* grid;
        int heading;
    };
    // Each case disturbs a different grid, while the checks look at both, so the untouched grid
    // has to stay in step with the other.
    const Case cases[] = {
        {"a rate's heading", &prime, 1},
        {"the site type's heading, now descending", &off, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Emitting the header's signal stands in for a mouse click on the heading. A grid is
        // sorted ascending by column 0 after a load, so a click on that heading turns it to
        // descending.
        c.grid->Grid->header()->sectionClicked(c.heading);
        showCampground(*page, QStringLiteral("Birch"));
        for (SeasonFeeGrid* g : {&prime, &off}) {
            EXPECT_EQ(types(*g), sorted) << g->Flag().toStdString();
            // The header state is checked along with the rows: correct rows under a stale sort
            // column would send the user's next click the wrong way.
            EXPECT_EQ(g->Grid->SortedColumn(), 0);
            EXPECT_EQ(g->Grid->ColumnSortDirection(0), platform::ListBox::Ascending);
        }
        // Back to Aspen, so the next case again changes campground when it shows Birch.
        showCampground(*page, QStringLiteral("Aspen"));
    }
}

// A finished edit: an emptied cell saves nothing, anything else is a rate.
TEST_F(CampgroundFeesTest, AnEmptiedRateSavesNothingAndBlanksAreZero)
{
    testing_support::storeCampground(QStringLiteral("Pine Lake"), QString());
    auto page = open();
    SeasonFeeGrid& prime = *page->ccCGPSFee1;
    struct Case {
        const char* typed;
        const char* shown;
        qint64 rows;   // CGFee rows afterwards
    };
    // The cases build on each other in one cell. An empty text creates no record, blanks count as
    // zero and create it, 7 overwrites the zero, and the last empty text clears the cell but not
    // the stored 7.
    const Case cases[] = {
        {"", "", 0},
        {"   ", "$0.00", 1},
        {"7", "$7.00", 1},
        {"", "", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        typeRate(prime, QStringLiteral("Tent"), 2, QLatin1String(c.typed));
        EXPECT_EQ(prime.Grid->Cell(rowOf(prime, QStringLiteral("Tent")), 2), QLatin1String(c.shown));
        EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM CGFee")).toInt64(), c.rows);
    }
    // The emptied cell left the stored rate alone.
    EXPECT_EQ(fee(QStringLiteral("ps_weekly"), QStringLiteral("Pine LakeTent")).toDouble(), 7);
}

// A read or write of the fees that fails says where, in the database error
// box; the grids keep what they showed and nothing is lost.
TEST_F(CampgroundFeesTest, AFailedReadOrWriteOfTheFeesSaysWhereAndKeepsTheGrids)
{
    auto page = openPineLakeWithCabin();
    SeasonFeeGrid& prime = *page->ccCGPSFee1;
    // The edits below go to the campground on show, so the test makes sure first that it is Pine
    // Lake, not Quail Run.
    ASSERT_EQ(page->CampgroundMainContainer->tfCGName->text(), QStringLiteral("Pine Lake"));
    struct Case {
        const char* failing;   // the first words of the statement that fails
        const char* where;
        std::function<void()> act;
    };
    // The statements follow the steps of each operation: an update counts, reads and then writes
    // the record, a removal reads and then deletes it. The failed load has to stay last, because
    // it leaves the page on Quail Run with its grids locked.
    const Case cases[] = {
        {"SELECT count(*) FROM CGFee WHERE cg_item = ?", "\nCampgroundContainerControl.CGFeeUpdate",
         [&] { typeRate(prime, QStringLiteral("Cabin"), 2, QStringLiteral("250")); }},
        {"SELECT * FROM CGFee WHERE cg_item = ?", "\nCampgroundContainerControl.CGFeeUpdate",
         [&] { typeRate(prime, QStringLiteral("Cabin"), 2, QStringLiteral("250")); }},
        {"UPDATE CGFee", "\nCampgroundContainerControl.CGFeeUpdate",
         [&] { typeRate(prime, QStringLiteral("Cabin"), 2, QStringLiteral("250")); }},
        {"SELECT * FROM CGFee WHERE cg_item = ?", "\nCampgroundContainerControl.CGFeeDelete",
         [&] {
             prime.Grid->SetListIndex(rowOf(prime, QStringLiteral("Cabin")));
             prime.bbDel_Action();
         }},
        {"DELETE FROM CGFee", "\nCampgroundContainerControl.CGFeeDelete",
         [&] {
             prime.Grid->SetListIndex(rowOf(prime, QStringLiteral("Cabin")));
             prime.bbDel_Action();
         }},
        {"SELECT * FROM CGFee WHERE campground = ?", "\nCampgroundContainerControl.PopFee",
         [&] { showCampground(*page, QStringLiteral("Quail Run")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failing);
        {
            // The fault lives only inside this block. The checks after it run their own statements
            // on CGFee and must not be caught by it.
            testing_support::StatementFault fault(Data::MainDB->handle(), c.failing);
            dialogs.expect(QStringLiteral("Database Error: "));
            c.act();
            ASSERT_FALSE(dialogs.shown().empty());
            // The last dialog is the one of this case. The expected text starts with a line break,
            // so the name of the failing place has to begin a line of its own.
            EXPECT_TRUE(dialogs.shown().back().text.contains(QLatin1String(c.where))) << dialogs.shown().back().text.toStdString();
            dialogs.verifyAllShown();
            // Exactly one hit proves that the chosen statement was reached and that the operation
            // did not try it again after the failure.
            EXPECT_EQ(fault.fired(), 1);
        }
        // The same three checks hold after every case: the stored rate is intact, the refused 250
        // is not stored, and the row is still on show even after a failed removal.
        EXPECT_EQ(fee(QStringLiteral("ps_daily"), QStringLiteral("Pine LakeCabin")).toDouble(), 40);
        EXPECT_TRUE(fee(QStringLiteral("ps_weekly"), QStringLiteral("Pine LakeCabin")).isNull());
        EXPECT_GE(rowOf(prime, QStringLiteral("Cabin")), 0);
    }
    // The refused write left the stored rate on show.
    EXPECT_EQ(prime.Grid->Cell(rowOf(prime, QStringLiteral("Cabin")), 2), QString());
}

// A rate or a site type whose write fails, at its statement or at its
// COMMIT, is not shown as stored, and a later edit of the row does not
// store it either.
TEST_F(CampgroundFeesTest, ARateOrSiteTypeWhoseWriteFailsShowsWhatIsStored)
{
    struct Case {
        const char* failing;
        bool plus;   // "+" of a new site type, else an edit of a stored rate
    };
    // COMMIT appears for both actions, since a write can pass its own statement and still be lost
    // at the end of the transaction. The grid may therefore take over a value only after the
    // commit.
    const Case cases[] = {{"UPDATE CGFee", false}, {"COMMIT", false}, {"INSERT INTO CGFee", true}, {"COMMIT", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.failing) + (c.plus ? " +" : " edit"));
        // Every case needs Cabin with ps_weekly unset, while the case before ends with 250 in it,
        // so the tables start empty each time.
        exec(QStringLiteral("DELETE FROM CGFee"));
        exec(QStringLiteral("DELETE FROM CampGround"));
        auto page = openPineLakeWithCabin();
        SeasonFeeGrid& prime = *page->ccCGPSFee1;
        SeasonFeeGrid& off = *page->ccCGOSFee1;
        {
            testing_support::StatementFault fault(Data::MainDB->handle(), c.failing);
            dialogs.expect(QStringLiteral("Database Error: "));
            if (c.plus)
                addSiteType(off, QStringLiteral("Yurt"));
            else
                typeRate(prime, QStringLiteral("Cabin"), 2, QStringLiteral("250"));
            dialogs.verifyAllShown();
            EXPECT_EQ(fault.fired(), 1);
        }
        // The failed "+" must leave no row behind. It was pressed in the off grid, and equal row
        // counts show that the two grids still match row by row.
        EXPECT_EQ(rowOf(off, QStringLiteral("Yurt")), -1);
        EXPECT_EQ(off.Grid->ListCount(), prime.Grid->ListCount());
        EXPECT_EQ(prime.Grid->Cell(rowOf(prime, QStringLiteral("Cabin")), 2), QString());
        // Another rate of the row stored after it keeps the stored one beside it.
        typeRate(prime, QStringLiteral("Cabin"), 3, QStringLiteral("900"));
        EXPECT_EQ(fee(QStringLiteral("ps_monthly"), QStringLiteral("Pine LakeCabin")).toDouble(), 900);
        EXPECT_TRUE(fee(QStringLiteral("ps_weekly"), QStringLiteral("Pine LakeCabin")).isNull());
        EXPECT_EQ(fee(QStringLiteral("ps_daily"), QStringLiteral("Pine LakeCabin")).toDouble(), 40);
        // One record, so neither the refused Yurt nor a second Cabin was stored by the edit that
        // succeeded.
        EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM CGFee")).toInt64(), 1);
        // Typed again once the file takes it, the rate is stored.
        typeRate(prime, QStringLiteral("Cabin"), 2, QStringLiteral("250"));
        EXPECT_EQ(fee(QStringLiteral("ps_weekly"), QStringLiteral("Pine LakeCabin")).toDouble(), 250);
    }
}

// Fees that could not be read leave the grids showing the campground before,
// whose rows must not be written under the campground now on show.
TEST_F(CampgroundFeesTest, AfterAFailedReadOfTheFeesTheGridsTakeNothingUntilTheyAreRead)
{
    auto page = openPineLakeWithCabin();
    SeasonFeeGrid& prime = *page->ccCGPSFee1;
    SeasonFeeGrid& off = *page->ccCGOSFee1;
    {
        // The failing text is cut to "SELECT * FROM CGFee", which is enough here to stop the load
        // of Quail Run's fees.
        testing_support::StatementFault fault(Data::MainDB->handle(), "SELECT * FROM CGFee");
        dialogs.expect(QStringLiteral("Database Error: "));
        showCampground(*page, QStringLiteral("Quail Run"));
        dialogs.verifyAllShown();
    }
    // The campground itself did change; only its fees are missing. The grids still hold Pine
    // Lake's rows, which is why they have to be locked.
    ASSERT_EQ(page->CampgroundMainContainer->tfCGName->text(), QStringLiteral("Quail Run"));
    for (SeasonFeeGrid* g : {&prime, &off}) {
        EXPECT_FALSE(g->Grid->isEnabled());
        EXPECT_FALSE(g->bbAdd->isEnabled());
        EXPECT_FALSE(g->bbDel->isEnabled());
    }
    // An edit, "+" and "-" reach neither campground (a dialog would fail here).
    typeRate(prime, QStringLiteral("Cabin"), 2, QStringLiteral("250"));
    off.bbAdd_Action();
    // Cabin is selected so that "-" would have a row to remove. Calling the actions directly
    // passes by the disabled buttons, so the actions themselves have to refuse.
    prime.Grid->SetListIndex(rowOf(prime, QStringLiteral("Cabin")));
    prime.bbDel_Action();
    EXPECT_GE(rowOf(prime, QStringLiteral("Cabin")), 0);
    // Still the one record of Pine Lake: no "Quail RunCabin" was written from the leftover row.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM CGFee")).toInt64(), 1);
    EXPECT_EQ(fee(QStringLiteral("ps_daily"), QStringLiteral("Pine LakeCabin")).toDouble(), 40);

    // Read again, the grids are the campground's and take edits.
    showCampground(*page, QStringLiteral("Pine Lake"));
    // One grid and one button stand for the rest here; a successful read is what unlocks them.
    EXPECT_TRUE(prime.Grid->isEnabled());
    EXPECT_TRUE(off.bbAdd->isEnabled());
    typeRate(prime, QStringLiteral("Cabin"), 2, QStringLiteral("250"));
    EXPECT_EQ(fee(QStringLiteral("ps_weekly"), QStringLiteral("Pine LakeCabin")).toDouble(), 250);
}

// An edit writes the row's five rates of its season: the ones left alone
// keep what is stored, also where the grid shows it rounded to cents or as
// an empty cell.
TEST_F(CampgroundFeesTest, AnEditOfOneRateKeepsTheStoredRatesOfTheCellsLeftAlone)
{
    testing_support::storeCampground(QStringLiteral("Pine Lake"), QString());
    // The row mixes the awkward cases: 12.345 is shown rounded, a weekly 0 and the unset monthly
    // rate both look empty, and the off season has rates of its own.
    exec(QStringLiteral("INSERT INTO CGFee (cg_item, campground, flag, site_type, os_daily, os_weekly, ps_daily, "
                        "ps_weekly, mod_time) VALUES ('Pine LakeTent', 'Pine Lake', 'p', 'Tent', 3, 4, 12.345, 0, "
                        "'2024-01-01 10:00:00')"));
    auto page = open();
    SeasonFeeGrid& prime = *page->ccCGPSFee1;
    const int tent = rowOf(prime, QStringLiteral("Tent"));
    ASSERT_EQ(prime.Grid->Cell(tent, 1), QStringLiteral("$12.35"));
    ASSERT_EQ(prime.Grid->Cell(tent, 3), QString());

    typeRate(prime, QStringLiteral("Tent"), 4, QStringLiteral("900"));
    EXPECT_EQ(fee(QStringLiteral("ps_seasonal"), QStringLiteral("Pine LakeTent")).toDouble(), 900);
    // Had the edit read the daily rate back from its cell, 12.35 would now be stored instead of
    // 12.345.
    EXPECT_EQ(fee(QStringLiteral("ps_daily"), QStringLiteral("Pine LakeTent")).toDouble(), 12.345);
    EXPECT_EQ(fee(QStringLiteral("ps_weekly"), QStringLiteral("Pine LakeTent")).toDouble(), 0);
    // Unset stays NULL while the weekly rate above stays 0, although their cells look alike. The
    // stored values and not the cell texts decide what is written back.
    EXPECT_TRUE(fee(QStringLiteral("ps_monthly"), QStringLiteral("Pine LakeTent")).isNull());
    EXPECT_TRUE(fee(QStringLiteral("ps_annual"), QStringLiteral("Pine LakeTent")).isNull());
    EXPECT_EQ(fee(QStringLiteral("os_weekly"), QStringLiteral("Pine LakeTent")).toDouble(), 4);

    // A rate the user typed is stored as typed, the rounded one included.
    typeRate(prime, QStringLiteral("Tent"), 1, QStringLiteral("12.35"));
    // Typing a zero is an edit like any other. It turns the unset rate into a stored 0, which the
    // NULL check below tells apart from a rate left alone.
    typeRate(prime, QStringLiteral("Tent"), 3, QStringLiteral("0"));
    EXPECT_EQ(fee(QStringLiteral("ps_daily"), QStringLiteral("Pine LakeTent")).toDouble(), 12.35);
    EXPECT_EQ(fee(QStringLiteral("ps_monthly"), QStringLiteral("Pine LakeTent")).toDouble(), 0);
    EXPECT_FALSE(fee(QStringLiteral("ps_monthly"), QStringLiteral("Pine LakeTent")).isNull());
    EXPECT_EQ(fee(QStringLiteral("ps_seasonal"), QStringLiteral("Pine LakeTent")).toDouble(), 900);

    // A site type removed and added again starts from empty cells.
    addSiteType(prime, QStringLiteral("Cabin"));
    // Removing and adding the type under the same key checks that nothing remembered for the old
    // row carries over to the new one.
    prime.Grid->SetListIndex(rowOf(prime, QStringLiteral("Cabin")));
    prime.bbDel_Action();
    addSiteType(prime, QStringLiteral("Cabin"));
    EXPECT_EQ(fee(QStringLiteral("ps_daily"), QStringLiteral("Pine LakeCabin")).toDouble(), 0);
    // A NULL would also read as 0 above. This line shows that "+" stores real zeros for the season
    // of its grid.
    EXPECT_FALSE(fee(QStringLiteral("ps_daily"), QStringLiteral("Pine LakeCabin")).isNull());

    // A rate an older file holds as a text stays that text while its cell,
    // shown empty, is left alone; typed over, it is the figure typed.
    exec(QStringLiteral("UPDATE CGFee SET ps_annual = 'TBD', os_daily = 'ask' WHERE cg_item = 'Pine LakeTent'"));
    // The database was changed behind the page, so a new page has to read it. The old page is
    // destroyed here, and references into it, such as prime, must not be used from this point on.
    page = open();
    SeasonFeeGrid& again = *page->ccCGPSFee1;
    ASSERT_EQ(again.Grid->Cell(rowOf(again, QStringLiteral("Tent")), 5), QString());
    typeRate(again, QStringLiteral("Tent"), 2, QStringLiteral("60"));
    typeRate(*page->ccCGOSFee1, QStringLiteral("Tent"), 2, QStringLiteral("20"));
    // SQLite's quote() gives a number plainly and a text in quotes. Reading the column as a number
    // would hide the difference, since 'TBD' would simply come out as 0.
    const auto quoted = [this](const char* column) {
        return scalar(QStringLiteral("SELECT quote(%1) FROM CGFee WHERE cg_item = 'Pine LakeTent'")
                          .arg(QLatin1String(column)))
            .toString();
    };
    EXPECT_EQ(quoted("ps_weekly"), QStringLiteral("60"));
    EXPECT_EQ(quoted("ps_annual"), QStringLiteral("'TBD'"));
    EXPECT_EQ(quoted("os_daily"), QStringLiteral("'ask'"));
    // Now the cell holding the text is the one edited, so the number replaces it and comes back
    // without quotes.
    typeRate(again, QStringLiteral("Tent"), 5, QStringLiteral("700"));
    EXPECT_EQ(quoted("ps_annual"), QStringLiteral("700"));
}

TEST_F(CampgroundFeesTest, ANewCampgroundsRatesAndAmountsAreStoredWhenItIsAdded)
{
    auto page = open();
    // No campground yet: the page waits for a new one.
    retype(page->CampgroundMainContainer->tfCGName, QStringLiteral("Cedar"));
    // With no stored campground there is no key to write under, so the edits below stay in the
    // page until the campground is added.
    typeRate(*page->ccCGPSFee1, QStringLiteral("Tent"), 2, QStringLiteral("150"));
    addSiteType(*page->ccCGOSFee1, QStringLiteral("Cabin"));
    typeValue(*page->Checklist(QStringLiteral("ccCGAddFee1")), QStringLiteral("Shower"), QStringLiteral("2.50"));
    typeValue(*page->Checklist(QStringLiteral("ccCGTypeSites1")), QStringLiteral("Primitive"), QStringLiteral("12"));
    // Nothing may reach the tables before the save, or rows without a campground would remain if
    // the user gave up.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM CGFee")).toInt64(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM CGAddFee")).toInt64(), 0);
    page->SaveButton->click();
    // The key is built at the save from the name in the field, so the rate typed earlier lands
    // under "CedarTent".
    EXPECT_EQ(fee(QStringLiteral("ps_weekly"), QStringLiteral("CedarTent")).toDouble(), 150);
    EXPECT_TRUE(fee(QStringLiteral("os_weekly"), QStringLiteral("CedarTent")).isNull());
    // A type added before its campground is stored reads back with an empty flag, not "m". It can
    // still be removed, as only "p" is refused.
    EXPECT_EQ(fee(QStringLiteral("flag"), QStringLiteral("CedarCabin")).toString(), QString());
    EXPECT_EQ(rate(QStringLiteral("CGAddFee"), QStringLiteral("CedarShower")).toDouble(), 2.5);
    EXPECT_EQ(rate(QStringLiteral("CGTypeSite"), QStringLiteral("CedarPrimitive")).toInt64(), 12);
    // Shown again once added, in its sorted place.
    EXPECT_EQ(types(*page->ccCGOSFee1).first(), QStringLiteral("Cabin"));
}

// An amount or a rate still being typed into when the program quits is
// kept as leaving the cell would keep it: stored at once for a stored
// campground, added with a new one at the quit question's Save.
TEST_F(CampgroundFeesTest, AnAmountOrRateStillBeingTypedIntoIsKeptAtQuit)
{
    const struct {
        const char* what;
        bool stored;   // a stored campground on show, else a new one being typed
        bool siteRate;   // the weekly prime rate of Tent, else the Shower fee
        const char* query;
        double value;
    } cases[] = {
        {"stored, a fee", true, false, "SELECT rate FROM CGAddFee WHERE cg_item = 'Pine LakeShower'", 2.5},
        {"stored, a site rate", true, true, "SELECT ps_weekly FROM CGFee WHERE cg_item = 'Pine LakeTent'", 150},
        {"new, a fee", false, false, "SELECT rate FROM CGAddFee WHERE cg_item = 'CedarShower'", 2.5},
        {"new, a site rate", false, true, "SELECT ps_weekly FROM CGFee WHERE cg_item = 'CedarTent'", 150},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one database, and rows left from the case before would satisfy the
        // queries without any saving.
        for (const char* table : {"CampGround", "CGAddFee", "CGFee"})
            exec(QStringLiteral("DELETE FROM ") + QLatin1String(table));
        if (c.stored)
            testing_support::storeCampground(QStringLiteral("Pine Lake"), QString());
        auto page = open();
        // A cell editor needs a real window with the focus, so this test shows and activates the
        // page, unlike those that call CellAction directly.
        page->show();
        page->activateWindow();
        testing_support::settle();
        if (!c.stored)
            retype(page->CampgroundMainContainer->tfCGName, QStringLiteral("Cedar"));
        platform::ListBox* list = nullptr;
        int row = -1;
        int column = 1;
        // Weekly is column 2 of the fee grid, while a checklist tab has its amount in column 1,
        // the value column starts with.
        if (c.siteRate) {
            list = page->ccCGPSFee1->Grid;
            row = rowOf(*page->ccCGPSFee1, QStringLiteral("Tent"));
            column = 2;
        } else {
            ChecklistTab& fees = *page->Checklist(QStringLiteral("ccCGAddFee1"));
            list = fees.lbList;
            row = int(fees.Titles().indexOf(QStringLiteral("Shower")));
        }
        ASSERT_GE(row, 0);
        list->window()->activateWindow();
        list->setFocus();
        list->EditCell(row, column);
        testing_support::settle();
        // The open editor is found through the focus. If the cell did not open for typing, the
        // cast gives null and the test stops before using it.
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        // The text goes into the editor without Return or a change of focus, so the edit is still
        // open when the program is asked to quit.
        retype(editor, QLatin1String(c.siteRate ? "150" : "2.50"));
        // Only a campground not yet stored raises the question. For a stored one SaveAtQuit has to
        // write the amount without any dialog.
        if (!c.stored)
            dialogs.expect(QStringLiteral("Do you want to save changes to Campground Record?"), Button::Action);
        EXPECT_TRUE(page->SaveAtQuit());
        dialogs.verifyAllShown();
        EXPECT_EQ(scalar(QString::fromLatin1(c.query)).toDouble(), c.value);
    }
}

TEST_F(CampgroundFeesTest, AmountsCountsAndRatesAreReadAsMoneyTextAndKeepTheirCents)
{
    testing_support::storeCampground(QStringLiteral("Pine Lake"), QString());
    auto page = open();
    ChecklistTab& fees = *page->Checklist(QStringLiteral("ccCGAddFee1"));
    ChecklistTab& rent = *page->Checklist(QStringLiteral("ccCGRent1"));
    ChecklistTab& sites = *page->Checklist(QStringLiteral("ccCGTypeSites1"));
    ChecklistTab& discounts = *page->Checklist(QStringLiteral("ccCGDiscount1"));

    typeValue(fees, QStringLiteral("Shower"), QStringLiteral("35"));
    // The second value is typed over a stored one and carries the currency sign. It has to replace
    // the 35 and not be added to it.
    typeValue(fees, QStringLiteral("Shower"), QStringLiteral("$40.00"));
    EXPECT_EQ(rate(QStringLiteral("CGAddFee"), QStringLiteral("Pine LakeShower")).toDouble(), 40);
    typeValue(rent, QStringLiteral("Kayaks"), QStringLiteral("12.75"));
    EXPECT_EQ(rent.lbList->Cell(int(rent.Titles().indexOf(QStringLiteral("Kayaks"))), 1), QStringLiteral("$12.75"));
    EXPECT_EQ(rate(QStringLiteral("CGRent"), QStringLiteral("Pine LakeKayaks")).toDouble(), 12.75);
    typeValue(sites, QStringLiteral("Full Hookups"), QStringLiteral("1,200"));
    EXPECT_EQ(rate(QStringLiteral("CGTypeSite"), QStringLiteral("Pine LakeFull Hookups")).toInt64(), 1200);
    // A number of sites is a whole number: 12.9 is cut to 12, not rounded to 13.
    typeValue(sites, QStringLiteral("Primitive"), QStringLiteral("12.9"));
    EXPECT_EQ(rate(QStringLiteral("CGTypeSite"), QStringLiteral("Pine LakePrimitive")).toInt64(), 12);
    // A discount may be typed with its percent sign. It is dropped on reading, and after a reload
    // the cell shows "10.0" with one decimal.
    typeValue(discounts, QStringLiteral("AAA"), QStringLiteral("10%"));
    typeValue(discounts, QStringLiteral("KOA"), QStringLiteral("12.5"));
    EXPECT_EQ(rate(QStringLiteral("CGDiscount"), QStringLiteral("Pine LakeKOA")).toDouble(), 12.5);
    // A value that reads as no number is refused; the cell shows its value again.
    dialogs.expect(QStringLiteral("\"abc\" is not a number, please correct."));
    typeValue(fees, QStringLiteral("Shower"), QStringLiteral("abc"));
    EXPECT_EQ(fees.lbList->Cell(int(fees.Titles().indexOf(QStringLiteral("Shower"))), 1), QStringLiteral("$40.00"));
    EXPECT_EQ(rate(QStringLiteral("CGAddFee"), QStringLiteral("Pine LakeShower")).toDouble(), 40);
    // Writing a value does not mark the campground edited.
    EXPECT_EQ(page->SaveButton->text(), RecordEditor::kNew);

    page->Editor().PopData();
    EXPECT_EQ(rent.lbList->Cell(int(rent.Titles().indexOf(QStringLiteral("Kayaks"))), 1), QStringLiteral("$12.75"));
    // Bikes has no stored rent and shows the bare currency sign, not "$0.00".
    EXPECT_EQ(rent.lbList->Cell(int(rent.Titles().indexOf(QStringLiteral("Bikes"))), 1), QStringLiteral("$"));
    EXPECT_EQ(discounts.lbList->Cell(int(discounts.Titles().indexOf(QStringLiteral("AAA"))), 1), QStringLiteral("10.0"));
    EXPECT_EQ(discounts.lbList->Cell(int(discounts.Titles().indexOf(QStringLiteral("KOA"))), 1), QStringLiteral("12.5"));
    // Counts come back without the thousands comma they were typed with: "1,200" is shown as
    // "1200".
    EXPECT_EQ(sites.lbList->Cell(int(sites.Titles().indexOf(QStringLiteral("Full Hookups"))), 1), QStringLiteral("1200"));
}

TEST_F(CampgroundFeesTest, UnderAnotherCurrencyAmountsAreReadAndStoredZeroesStayShown)
{
    // The symbol is program-wide state. It is set and applied before the page opens, so that
    // loading, showing and reading amounts all use the same sign.
    GlobalModule::prefcurrencysysmbol = QStringLiteral("¥");
    GlobalModule::SetCurrencySymbol();
    testing_support::storeCampground(QStringLiteral("Pine Lake"), QString());
    auto page = open();
    SeasonFeeGrid& prime = *page->ccCGPSFee1;
    typeRate(prime, QStringLiteral("Tent"), 1, QStringLiteral("¥1,234.50"));
    EXPECT_EQ(prime.Grid->Cell(rowOf(prime, QStringLiteral("Tent")), 1), QStringLiteral("¥1,234.50"));
    EXPECT_EQ(fee(QStringLiteral("ps_daily"), QStringLiteral("Pine LakeTent")).toDouble(), 1234.5);
    // A typed zero is stored, so that the reload below has one to show.
    typeRate(prime, QStringLiteral("Tent"), 2, QStringLiteral("0"));
    ChecklistTab& fees = *page->Checklist(QStringLiteral("ccCGAddFee1"));
    typeValue(fees, QStringLiteral("Shower"), QStringLiteral("¥500"));
    EXPECT_EQ(rate(QStringLiteral("CGAddFee"), QStringLiteral("Pine LakeShower")).toDouble(), 500);
    page->Editor().PopData();
    // Only a dollar zero is blanked; a type without a stored row shows empty cells.
    EXPECT_EQ(prime.Grid->Cell(rowOf(prime, QStringLiteral("Tent")), 2), QStringLiteral("¥0.00"));
    // Annual was never typed. The first save of the new record wrote zeros for the season's other
    // rates, and under this currency they show as "¥0.00".
    EXPECT_EQ(prime.Grid->Cell(rowOf(prime, QStringLiteral("Tent")), 5), QStringLiteral("¥0.00"));
    EXPECT_EQ(prime.Grid->Cell(rowOf(prime, QStringLiteral("Electric only")), 1), QString());
    EXPECT_EQ(prime.Grid->Cell(rowOf(prime, QStringLiteral("Tent")), 1), QStringLiteral("¥1,234.50"));
    EXPECT_EQ(fees.lbList->Cell(int(fees.Titles().indexOf(QStringLiteral("Shower"))), 1), QStringLiteral("¥500.00"));
}

TEST_F(CampgroundFeesTest, TheUsersAdditionalFeesAreKeptUnderOneKeyAndComeBackAtTheNextStart)
{
    // A fee stored under the older key is read as well.
    exec(QStringLiteral("INSERT INTO CGarListAdds (arlist_item, item, arlist) VALUES ('arCGAddFeeOld', 'Old', 'arCGAddFee')"));
    // The pick lists are built in memory from the table, so they have to be rebuilt after the
    // insert for the page to offer "Old".
    GlobalModule::BuildAllPickLists();
    {
        // The block ends the life of this page before restart() is called; the second half needs
        // one that reads the lists afresh.
        auto page = open();
        ChecklistTab& fees = *page->Checklist(QStringLiteral("ccCGAddFee1"));
        EXPECT_GE(fees.Titles().indexOf(QStringLiteral("Old")), 0);
        modals.expect<myCGdialogWin>([](myCGdialogWin& d) {
            d.tfAns->setText(QStringLiteral("Golf Cart"));
            d.pbOK->click();
        });
        fees.bbAdd_Action();
        // New entries go under arCGFee, while entries under arCGAddFee are still read, so "Old"
        // and "Golf Cart" both show in one list.
        EXPECT_EQ(scalar(QStringLiteral("SELECT arlist FROM CGarListAdds WHERE item = 'Golf Cart'")).toString(),
                  QStringLiteral("arCGFee"));
    }
    restart();
    auto page = open();
    ChecklistTab& fees = *page->Checklist(QStringLiteral("ccCGAddFee1"));
    const int golf = int(fees.Titles().indexOf(QStringLiteral("Golf Cart")));
    ASSERT_GE(golf, 0);
    EXPECT_GE(fees.Titles().indexOf(QStringLiteral("Old")), 0);
    fees.lbList->SetListIndex(golf);
    // The entry just selected is removed from the table at once, without a question.
    fees.bbDel_Action();
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM CGarListAdds WHERE item = 'Golf Cart'")).toInt64(), 0);
}

TEST_F(CampgroundFeesTest, ThePowerLevelIsAFieldOfTheCampground)
{
    testing_support::storeCampground(QStringLiteral("Pine Lake"), QString());
    auto page = open();
    ChecklistTab& electrical = *page->Checklist(QStringLiteral("ccCGElect1"));
    // The page's electrical part and the lookup by name have to lead to the same tab, so that the
    // edits below act on the list the user sees.
    ASSERT_EQ(page->ccCGElect1->Checklist, &electrical);
    const int thirty = int(electrical.Titles().indexOf(QStringLiteral("30 Amp")));
    // As with typed values, the check mark is set first and CellAction then stores what the cell
    // holds.
    electrical.lbList->SetCellCheck(thirty, 0, true);
    electrical.CellAction(thirty, 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT yes FROM CGElectrical WHERE cg_item = 'Pine Lake30 Amp'")).toInt64(), 1);
    // Ticking a box writes its own table at once and leaves the campground unedited. The power
    // level below is a column of the campground record, so it turns the button to save and is
    // stored only by the click.
    EXPECT_EQ(page->SaveButton->text(), RecordEditor::kNew);
    GlobalModule::SetPopUpMenuItem(QStringLiteral("High"), page->ccCGElect1->pumPowerLevel);
    EXPECT_EQ(page->SaveButton->text(), RecordEditor::kSave);
    page->SaveButton->click();
    EXPECT_EQ(scalar(QStringLiteral("SELECT pumPowerLevel FROM CampGround")).toString(), QStringLiteral("High"));
}

TEST_F(CampgroundFeesTest, OneClickOnAValueCellStartsTypingItAndReturnStoresIt)
{
    testing_support::storeCampground(QStringLiteral("Pine Lake"), QString());
    auto page = open();
    // Clicks the cell, types over the editor it opens and presses Return.
    auto typeInto = [](platform::ListBox& list, int row, int column, const QString& text) {
        // The cell's place comes from the view's layout, so the tab holding the list has to be the
        // current one before this is called.
        const QRect cell = list.visualRect(list.model()->index(row, column));
        testing_support::click(list.viewport(), cell.center());
        testing_support::settle();
        // An item view creates its cell editor as a child of the viewport, so the editor is found
        // there after the click has been processed.
        auto* editor = list.viewport()->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        editor->setText(text);
        testing_support::key(editor, Qt::Key_Return);
        testing_support::settle();
    };
    // The index brings the tab with the number of sites to the front; the fee grids further down
    // are reached with index 2.
    page->CampgroundPanel->setCurrentIndex(4);
    ChecklistTab& sites = *page->Checklist(QStringLiteral("ccCGTypeSites1"));
    const int row = int(sites.Titles().indexOf(QStringLiteral("Full Hookups")));
    typeInto(*sites.lbList, row, 1, QStringLiteral("24"));
    EXPECT_EQ(rate(QStringLiteral("CGTypeSite"), QStringLiteral("Pine LakeFull Hookups")).toInt64(), 24);
    page->CampgroundPanel->setCurrentIndex(2);
    SeasonFeeGrid& prime = *page->ccCGPSFee1;
    // The row is looked up at the moment of the click, as the grid is sorted and a fixed row
    // number would depend on the site types in it.
    typeInto(*prime.Grid, rowOf(prime, QStringLiteral("Tent")), 3, QStringLiteral("600"));
    EXPECT_EQ(fee(QStringLiteral("ps_monthly"), QStringLiteral("Pine LakeTent")).toDouble(), 600);
    EXPECT_EQ(prime.Grid->Cell(rowOf(prime, QStringLiteral("Tent")), 3), QStringLiteral("$600.00"));
}

TEST(CampgroundFeeCells, PercentSignsAndZeroAmounts)
{
    // Every percent sign is removed, not just a trailing one, so a text made only of them becomes
    // empty.
    EXPECT_EQ(CampgroundFees::KillPS(QStringLiteral("12.5%")), QStringLiteral("12.5"));
    EXPECT_EQ(CampgroundFees::KillPS(QStringLiteral("%%")), QString());

    // Only the text "$0.00" is emptied, whatever the currency in use.
    const struct {
        const char* cell;
        const char* after;
    } cells[] = {{"$0.00", ""}, {"£0.00", "£0.00"}, {"$0.01", "$0.01"}, {"0", "0"}, {"", ""}, {"$0.00 ", "$0.00 "}};
    // A bare list is enough here: Blank0Amt needs only a list, a row and a column, with no page or
    // database behind it.
    platform::ListBox list;
    list.SetColumnCount(2);
    for (const auto& c : cells) {
        list.AddRow(QStringList{QStringLiteral("Tent"), QString::fromUtf8(c.cell)});
        // The comparison is with the whole text: "$0.00 " with a blank after it stays, and so does
        // a plain "0".
        CampgroundFees::Blank0Amt(list, list.LastIndex(), 1);
        EXPECT_EQ(list.Cell(list.LastIndex(), 1), QString::fromUtf8(c.after)) << c.cell;
    }
}

} // namespace
