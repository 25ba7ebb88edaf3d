/*
 * Tests the LP Gas page from its widgets down to the SQLite tables. Most tests open the page,
 * press its buttons and type into its fields, then compare the lists and labels with what LP_DBT
 * and LPcounters_DBT hold; a few call the LPRecords functions directly. Dialogs are announced
 * before the click that raises them, and StatementFault makes a chosen SQL statement fail so that
 * the messages and the state left behind can be checked. The counter table is derived from the
 * purchases, so many tests end by comparing it with freshly computed sums.
 */
#include "LPPageSupport.h"
#include "PageLayout.h"
#include "StatementFault.h"
#include "../ListStripe.h"

#include "data/GlobalModule.h"
#include "data/PrefStore.h"
#include "pages/lpgas/LPForm.h"
#include "pages/lpgas/LPRecords.h"
#include "platform/Database.h"
#include "shared/CalendarWindow.h"
#include "shared/WinCalUnits.h"
#include "shared/WinChart.h"

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <random>

namespace {

using namespace lp_test;
using testing_support::settle;

// The database outlives the page inside a test. Resetting the page pointer and calling open()
// again therefore acts as closing and reopening the page on the same file, which the tests use
// after changing rows with SQL behind the page's back.
class LPPageTest : public PageFixture {
protected:
    std::unique_ptr<LPFuelContainerControl> open() { return openPage<LPFuelContainerControl>(Pages::LPGas); }
    // One button is both New and Save, so this needs a page without unsaved edits: otherwise the
    // first click would save them instead of starting a new purchase. After a save that fails, the
    // typed purchase stays in the form and the button goes on reading Save. The payment is left at
    // whatever New puts there.
    void add(LPFuelContainerControl& p, const QString& location, const QString& date, const QString& gal,
             const QString& cost)
    {
        p.BTNLPsave->click();   // New
        typePurchase(p, location, date, gal, cost);
        p.BTNLPsave->click();   // Save
        settle();
    }
    // Returns the first match, so purchases sharing a place cannot be told apart by it, and -1
    // when no row has the place. Rows have to be looked up again after a save, because a save
    // reverses the list.
    static int rowOf(LPFuelContainerControl& p, const QString& location)
    {
        for (int row = 0; row < p.LBLP->ListCount(); ++row)
            if (p.LBLP->Cell(row, 1) == location)
                return row;
        return -1;
    }
    // The rows in the order of their ids: a refill lists them in the other date order.
    static QList<QStringList> byId(QList<QStringList> rows)
    {
        // Column 6 is the id. It is compared as a number, since as text "10" would sort before
        // "9".
        std::sort(rows.begin(), rows.end(),
                  [](const QStringList& a, const QStringList& b) { return a.value(6).toLongLong() < b.value(6).toLongLong(); });
        return rows;
    }
    static QStringList column(platform::ListBox& list, int c)
    {
        QStringList out;
        for (int row = 0; row < list.ListCount(); ++row)
            out << list.Cell(row, c);
        return out;
    }
    // The counter table must always equal the sums of the stored purchases.
    void expectCountersMatch()
    {
        const auto counters = LPRecords::ReadCounters();
        ASSERT_TRUE(counters.has_value());
        LPRecords::Counters read = *counters;
        // Year 0 is the marker row of the table. No purchase stands behind it, so it has no
        // counterpart in the sums and would upset the size comparison below.
        read.erase(0);
        ASSERT_TRUE(LPRecords::SumPurchases().has_value());
        LPRecords::Counters expected = *LPRecords::SumPurchases();
        // A year taken back to zero keeps its row until the next rebuild.
        for (auto it = read.begin(); it != read.end();) {
            bool zero = true;
            // Slots 0 to 11 are January to December and slot 12 is the year's total, so thirteen
            // pairs have to be zero before a year counts as empty.
            for (int i = 0; i <= 12; ++i)
                zero = zero && std::abs(it->second.cost[i]) < 1e-6 && std::abs(it->second.units[i]) < 1e-6;
            // A leftover year is dropped from the comparison only if it is zero throughout and no
            // purchase falls in it. A year with any amount left stays in the map and then fails
            // the size check. The erase hands back the next iterator, which keeps the loop valid
            // after a removal.
            it = zero && !expected.count(it->first) ? read.erase(it) : std::next(it);
        }
        ASSERT_EQ(read.size(), expected.size());
        for (const auto& [year, sums] : expected) {
            ASSERT_TRUE(read.count(year)) << year;
            for (int i = 0; i <= 12; ++i) {
                // The counters may have been reached by adding and subtracting single purchases,
                // while the expected value is one straight sum. Floating-point results of the two
                // can differ in the last digits, hence a tolerance instead of equality.
                EXPECT_NEAR(read[year].cost[i], sums.cost[i], 1e-6) << year << " " << i;
                EXPECT_NEAR(read[year].units[i], sums.units[i], 1e-6) << year << " " << i;
            }
        }
    }
};

TEST(LPRecordsTest, EntryChecksRefuseInTheirOrder)
{
    struct Case {
        const char* gal;
        const char* cost;
        const char* date;
        const char* message;
    };
    // A missing quantity is named before a missing cost, as the first row shows. Blanks count as
    // entered but not numeric, whereas an empty text is not entered. A currency sign, thousands
    // commas, zero and negative figures pass, two numbers in one field do not, and an empty date
    // is accepted.
    const Case cases[] = {
        {"", "", "", "Gallons not entered, please correct."},
        {"", "12", "", "Gallons not entered, please correct."},
        {"10", "", "", "Cost not entered, please correct."},
        {"   ", "12", "", "Gallons not numeric, please correct."},
        {"twelve", "12", "", "Gallons not numeric, please correct."},
        {"12", "twelve", "", "Cost not numeric, please correct."},
        {"12", "   ", "", "Cost not numeric, please correct."},
        {"12", "$12.50", "", ""},
        {"1,200.00", "1,200.00", "", ""},
        {"0", "0", "", ""},
        {"-3", "-12", "", ""},
        {"12 13", "12", "", "Gallons not numeric, please correct."},
        {"12", "12", "3/14/2024", ""},
        {"12", "12", "soon", "Date not valid, please correct."},
        {"12", "12", "13/45/2024", "Date not valid, please correct."},
    };
    for (const Case& c : cases) {
        const LPRecords::EntryRead read = LPRecords::ReadEntry({QString::fromLatin1(c.gal), std::nullopt},
                                                               {QString::fromLatin1(c.cost), std::nullopt},
                                                               QString::fromLatin1(c.date));
        EXPECT_EQ(read.refusal, QString::fromLatin1(c.message)) << c.gal << " | " << c.cost << " | " << c.date;
        // Exactly one of the two results is present: an entry, or the text that says why there is
        // none.
        EXPECT_EQ(read.entry.has_value(), read.refusal.isEmpty()) << c.gal;
    }
    // What passes is what is written; an untouched figure is its stored value.
    const LPRecords::EntryRead read =
        LPRecords::ReadEntry({QStringLiteral("1,200.00"), std::nullopt}, {QStringLiteral("$12.35"), 12.3456},
                             QStringLiteral(" 3/14/2024 "));
    // The second half of each pair is the stored figure, given when the user left the field alone,
    // and it wins over the text. "$12.35" with 12.3456 behind it yields 12.3456, while "1,200.00"
    // with nothing behind it is parsed to 1200. The month comes back as calendar year and month,
    // so March is 3 here although its slot in YearSums is 2.
    ASSERT_TRUE(read.entry);
    EXPECT_EQ(read.entry->units, 1200);
    EXPECT_EQ(read.entry->cost, 12.3456);
    EXPECT_EQ(read.entry->date, QStringLiteral("3/14/2024"));
    EXPECT_EQ(read.entry->month, std::make_pair(2024, 3));
}

TEST(LPRecordsTest, CostPerUnitText)
{
    // Set by hand because this test has no page fixture to prepare the money format.
    GlobalModule::gDolMask1 = QStringLiteral("\\$##0.00");
    // The quantity comes first and the cost second: 10 / 4 gives $2.50, and 10 / 3 is rounded to
    // $3.33. A quantity of 0 gives $0.00 instead of a division by zero.
    EXPECT_EQ(LPRecords::PricePerGal(4, 10), QStringLiteral("$2.50"));
    EXPECT_EQ(LPRecords::PricePerGal(3, 10), QStringLiteral("$3.33"));
    EXPECT_EQ(LPRecords::PricePerGal(0, 10), QStringLiteral("$0.00"));
}

TEST(LPRecordsTest, SummaryRowsPerYearWithTotalsAndEmptyRow)
{
    GlobalModule::gDolMask1 = QStringLiteral("\\$##0.00");
    LPRecords::Counters c;
    c[0] = {};   // the marker row is never shown
    LPRecords::YearSums y;
    // A month is listed when cost plus quantity is above 0. May has 5 - 6 = -1 and is left out,
    // June has 0 + 3 and is shown with a unit cost of $0.00. The total is taken from slot 12 as it
    // stands and so still includes May: 45 + 30 + 5 + 0 = 80 over 12.5 + 10 - 6 + 3 = 19.5, which
    // is $4.10.
    y.cost[0] = 45, y.units[0] = 12.5;
    y.cost[2] = 30, y.units[2] = 10;
    y.cost[4] = 5, y.units[4] = -6;   // cost plus quantity not above 0
    y.cost[5] = 0, y.units[5] = 3;    // shown
    y.cost[12] = 80, y.units[12] = 19.5;
    c[2024] = y;
    // All slots are zero, so 2025 has no month row but still gets its TOTAL and the blank row that
    // closes each year.
    LPRecords::YearSums empty;   // every purchase of the year deleted
    c[2025] = empty;
    const std::vector<QStringList> rows = LPRecords::SummaryRows(c);
    const std::vector<QStringList> expected = {
        {"2024", "Jan", "$45.00", "12.50", "$3.60"},
        {"2024", "Mar", "$30.00", "10.00", "$3.00"},
        {"2024", "Jun", "$0.00", "3.00", "$0.00"},
        {"2024", "TOTAL", "$80.00", "19.50", "$4.10"},
        {"", "", "", "", ""},
        {"2025", "TOTAL", "$0.00", "0.00", "$0.00"},
        {"", "", "", "", ""},
    };
    EXPECT_EQ(rows, expected);
}

// A summary row's cost per unit is the cost over the quantity as the row
// shows them, to the cent and the hundredth.
TEST(LPRecordsTest, SummaryCostPerUnitFollowsTheShownFigures)
{
    GlobalModule::gDolMask1 = QStringLiteral("\\$##0.00");
    // The cases are picked so that the exact quotient would show a different figure. 10 / 2.996 is
    // about 3.338 and would read $3.34, but the row shows 3.00 units and so $3.33. 0.994 / 0.1
    // would read $9.94, but $0.99 over 0.10 is $9.90. A quantity that shows as 0.00 gives $0.00,
    // not 2500.
    const struct {
        double cost, units;
        const char* shownCost;
        const char* shownUnits;
        const char* perUnit;
    } cases[] = {
        {10, 2.996, "$10.00", "3.00", "$3.33"},
        {0.994, 0.1, "$0.99", "0.10", "$9.90"},
        {45, 12.5, "$45.00", "12.50", "$3.60"},
        {10, 0.004, "$10.00", "0.00", "$0.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.units);
        LPRecords::YearSums y;
        // The same figures go into February and into the total, so the month row and the TOTAL row
        // are both held to the rule. The third row is the blank one.
        y.cost[1] = y.cost[12] = c.cost;
        y.units[1] = y.units[12] = c.units;
        const std::vector<QStringList> rows = LPRecords::SummaryRows({{2024, y}});
        ASSERT_EQ(rows.size(), 3u);
        for (const QStringList& row : {rows[0], rows[1]})
            EXPECT_EQ(row.mid(2), QStringList({c.shownCost, c.shownUnits, c.perUnit})) << row.value(1).toStdString();
    }
}

TEST_F(LPPageTest, SummaryFollowsTheStoredPurchases)
{
    auto page = open();
    add(*page, QStringLiteral("Camp"), QStringLiteral("1/10/2024"), QStringLiteral("12.5"), QStringLiteral("45"));
    add(*page, QStringLiteral("Store"), QStringLiteral("3/2/2024"), QStringLiteral("10"), QStringLiteral("30"));
    // The total's unit cost is worked out from the totals, 75 / 22.5 = $3.33, not as the average
    // of the two months, which would be $3.30.
    QList<QStringList> expected = {{"2024", "Jan", "$45.00", "12.50", "$3.60"},
                                   {"2024", "Mar", "$30.00", "10.00", "$3.00"},
                                   {"2024", "TOTAL", "$75.00", "22.50", "$3.33"},
                                   {"", "", "", "", ""}};
    EXPECT_EQ(page->LBLPsm->Rows(), expected);
    EXPECT_EQ(page->LBLPsm->Heading(3), QStringLiteral("Gallons"));

    // Deleting the March purchase takes it out of the summary at once.
    page->LBLP->SetListIndex(rowOf(*page, QStringLiteral("Store")));
    // The question comes up inside the click below, so its answer has to be waiting beforehand.
    // Action is the button that goes ahead with the delete.
    dialogs.expect(QStringLiteral("Do you want to delete the selected record?"), platform::Button::Action);
    page->BtnLPdel->click();
    settle();
    expected = {{"2024", "Jan", "$45.00", "12.50", "$3.60"},
                {"2024", "TOTAL", "$45.00", "12.50", "$3.60"},
                {"", "", "", "", ""}};
    EXPECT_EQ(page->LBLPsm->Rows(), expected);
    dialogs.verifyAllShown();
}

// The summary reads the whole counter table; a read that fails after a save
// or a delete is told once and leaves the list empty under its headings.
TEST_F(LPPageTest, ASummaryWhoseReadFailsIsToldOnceAndLeftEmpty)
{
    for (const bool deleting : {false, true}) {
        SCOPED_TRACE(deleting ? "delete" : "add");
        Data::MainDB->sqlExecute(QStringLiteral("DELETE FROM LP_DBT"));
        auto page = open();
        add(*page, QStringLiteral("Camp"), QStringLiteral("1/10/2024"), QStringLiteral("12.5"), QStringLiteral("45"));
        // January, TOTAL and the blank row: the summary was filled before the fault is set, so the
        // empty list further down is the work of the failed read.
        ASSERT_EQ(page->LBLPsm->ListCount(), 3);
        // The limit of 100 lets the read fail each time it is tried. The message is nevertheless
        // expected a single time, whatever the number of attempts, which is why the check on the
        // fault asks for at least one.
        testing_support::StatementFault fault(Data::MainDB->handle(), "Select * FROM LPcounters_DBT", 100);
        if (deleting)
            dialogs.expect(QStringLiteral("Do you want to delete the selected record?"), platform::Button::Action);
        dialogs.expect(QStringLiteral("Could not fill LPcounters list: "));
        if (deleting)
            page->BtnLPdel->click();
        else
            add(*page, QStringLiteral("Store"), QStringLiteral("3/2/2024"), QStringLiteral("10"), QStringLiteral("30"));
        settle();
        dialogs.verifyAllShown();
        EXPECT_GE(fault.fired(), 1);
        const QString told = dialogs.shownTexts().constLast();
        EXPECT_TRUE(told.endsWith(QStringLiteral("\nLPFuelContainerControl.LPSummary"))) << told.toStdString();
        // The failure concerns the summary alone. The purchase has already been added or deleted
        // in the table: two rows after the add, none after the delete.
        EXPECT_EQ(count(QStringLiteral("LP_DBT")), deleting ? 0 : 2);
        EXPECT_EQ(page->LBLPsm->ListCount(), 0);
        EXPECT_EQ(page->LBLPsm->Heading(4), QStringLiteral("Per Gallon"));
    }
}

// Both lists stripe by row position alone: the empty positions below the
// last row are striped like the rows.
TEST_F(LPPageTest, BothListsStripeTheEmptyPositionsBelowTheLastRowToo)
{
    auto page = open();
    page->resize(1150, 680);
    add(*page, QStringLiteral("Camp"), QStringLiteral("1/10/2024"), QStringLiteral("12.5"), QStringLiteral("45"));
    // Each case names the tab its list stands on and a small function that picks the list from the
    // page. The pattern starts at position "first", which is 1, so false, true, false, true means
    // that the even positions are striped.
    const struct {
        const char* list;
        int tab;
        platform::ListBox* (*of)(LPFuelContainerControl&);
        int rows, first;
        std::vector<bool> striped;
    } cases[] = {
        // Position 0 is the new purchase, selected and drawn highlighted.
        {"purchases", 0, [](LPFuelContainerControl& p) { return p.LBLP; }, 1, 1, {false, true, false, true}},
        // Jan (the row with the keyboard, framed), TOTAL and the blank row
        // after it.
        {"summary", 1, [](LPFuelContainerControl& p) { return p.LBLPsm; }, 3, 1,
         {false, true, false, true, false, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        page->tpLP->setCurrentIndex(c.tab);
        settle();
        platform::ListBox& list = *c.of(*page);
        ASSERT_EQ(list.ListCount(), c.rows);
        // The purchase list has one row, so positions 1 to 4 all lie below it. The summary has
        // three rows, 0 to 2, and is followed to position 6, across the border between filled and
        // empty positions.
        EXPECT_EQ(testing_support::StripedRowPositions(list, c.first, int(c.striped.size())), c.striped);
    }
}

// A year whose purchases are all deleted keeps its zero TOTAL until the
// counters are next made afresh: at the next add or update, or at the next
// delete after a fill of the list.
TEST_F(LPPageTest, AYearEmptiedByADeleteStaysUntilTheCountersAreMadeAfresh)
{
    auto page = open();
    add(*page, QStringLiteral("Old"), QStringLiteral("6/1/2023"), QStringLiteral("5"), QStringLiteral("20"));
    add(*page, QStringLiteral("Camp"), QStringLiteral("1/10/2024"), QStringLiteral("12.5"), QStringLiteral("45"));
    add(*page, QStringLiteral("Store"), QStringLiteral("3/2/2024"), QStringLiteral("10"), QStringLiteral("30"));
    // Looks the row up by place each time, because the saves and deletes in between move the rows.
    auto remove = [&](const QString& location) {
        page->LBLP->SetListIndex(rowOf(*page, location));
        dialogs.expect(QStringLiteral("Do you want to delete the selected record?"), platform::Button::Action);
        page->BtnLPdel->click();
        settle();
    };
    // What the summary shows for a year whose purchases are gone but whose counter row is still
    // there: no months, a zero TOTAL and the closing blank row. It is put in front of the 2024
    // rows, since the years ascend.
    const QList<QStringList> zero2023 = {{"2023", "TOTAL", "$0.00", "0.00", "$0.00"}, {"", "", "", "", ""}};
    const QList<QStringList> camp = {{"2024", "Jan", "$45.00", "12.50", "$3.60"},
                                     {"2024", "TOTAL", "$45.00", "12.50", "$3.60"},
                                     {"", "", "", "", ""}};
    const QList<QStringList> both = {{"2024", "Jan", "$45.00", "12.50", "$3.60"},
                                     {"2024", "Mar", "$30.00", "10.00", "$3.00"},
                                     {"2024", "TOTAL", "$75.00", "22.50", "$3.33"},
                                     {"", "", "", "", ""}};
    const QString rows2023 = QStringLiteral("SELECT count(*) FROM LPcounters_DBT WHERE year = 2023");

    remove(QStringLiteral("Old"));
    // The delete subtracts the purchase from the existing counters, which takes 2023 down to zero
    // without removing its row.
    EXPECT_EQ(page->LBLPsm->Rows(), zero2023 + both);
    remove(QStringLiteral("Store"));
    EXPECT_EQ(page->LBLPsm->Rows(), zero2023 + camp);
    // When making them afresh fails, the add is not stored either.
    {
        // Making the counters afresh begins by dropping the table, so a fault there breaks the
        // add. Both have to be undone together: the purchase count stays at one, Camp, and the old
        // counter row for 2023 is still there.
        testing_support::StatementFault fault(Data::MainDB->handle(), "Drop table");
        dialogs.expect(QStringLiteral("Could not remove LPcounters table: interrupted\n"
                                      "LPFuelContainerControl.CreateTableCountLP"));
        add(*page, QStringLiteral("Store"), QStringLiteral("3/2/2024"), QStringLiteral("10"), QStringLiteral("30"));
        dialogs.verifyAllShown();
    }
    EXPECT_EQ(count(QStringLiteral("LP_DBT")), 1);
    EXPECT_EQ(page->LBLPsm->Rows(), zero2023 + camp);
    EXPECT_EQ(scalar(rows2023).toInt64(), 1);
    // The button still reads Save because the typed purchase was kept. The next click therefore
    // stores Store again without anything being retyped.
    EXPECT_EQ(page->BTNLPsave->text(), RecordEditor::kSave);
    // An add makes the counters afresh: the empty year goes.
    page->BTNLPsave->click();
    settle();
    EXPECT_EQ(page->LBLPsm->Rows(), both);
    EXPECT_EQ(scalar(rows2023).toInt64(), 0);

    // After a fill, the next delete works on counters made afresh.
    add(*page, QStringLiteral("Old"), QStringLiteral("6/1/2023"), QStringLiteral("5"), QStringLiteral("20"));
    remove(QStringLiteral("Old"));
    // The delete has once more left a zero row for 2023.
    EXPECT_EQ(scalar(rows2023).toInt64(), 1);
    page->Editor().RefillList();
    // The fill shows sums taken from the purchases, so the empty year vanishes from the summary.
    // It writes nothing, however, and the table is cleared of 2023 by the delete that follows.
    EXPECT_EQ(page->LBLPsm->Rows(), both);
    remove(QStringLiteral("Store"));
    EXPECT_EQ(page->LBLPsm->Rows(), camp);
    EXPECT_EQ(scalar(rows2023).toInt64(), 0);
    dialogs.verifyAllShown();
}

TEST_F(LPPageTest, TheChecksRefuseBeforeAnythingIsWritten)
{
    auto page = open();
    const char* messages[] = {"Gallons not entered, please correct.", "Cost not entered, please correct.",
                              "Gallons not numeric, please correct.", "Cost not numeric, please correct.",
                              "Date not valid, please correct."};
    // The two lists are read in step with the messages: pass i types gal[i] and cost[i] and
    // expects messages[i]. For instance pass 2 has "five" and "9" and is refused for its gallons.
    // A bad date is typed in the last pass alone, where both figures are good.
    const QStringList gal = {"", "5", "five", "5", "5"};
    const QStringList cost = {"", "", "9", "nine", "9"};
    for (int i = 0; i < 5; ++i) {
        page->BTNLPsave->click();   // New
        typePurchase(*page, QStringLiteral("Camp"), i == 4 ? QStringLiteral("someday") : QString(), QStringLiteral("x"),
                     QStringLiteral("x"));
        // Both figures are typed over the "x" so that the fields end up holding the pair for this
        // pass, empty texts included.
        testing_support::retype(page->tfLPgal, gal[i]);
        testing_support::retype(page->tfLPcost, cost[i]);
        dialogs.expect(QString::fromLatin1(messages[i]));
        page->BTNLPsave->click();
        settle();
        // Gives up the refused purchase. Without this the button would still read Save and the
        // first click of the next pass would not start a new one.
        page->BtnLPdel->click();   // Cancel
    }
    dialogs.verifyAllShown();
    EXPECT_EQ(count(QStringLiteral("LP_DBT")), 0);
    expectCountersMatch();
}

TEST_F(LPPageTest, AnAddStoresRoundedUnitCostAndSelectsTheNewPurchase)
{
    auto page = open();
    add(*page, QStringLiteral("Camp, Store"), QStringLiteral("2/1/2024"), QStringLiteral("3"), QStringLiteral("10"));
    add(*page, QStringLiteral("Depot"), QStringLiteral("5/1/2023"), QStringLiteral("12.5"), QStringLiteral("$50.00"));
    // The second add lists the newest date first and chooses the bottom row. Depot, dated 2023, is
    // the older of the two and so lands there; with a later date the other purchase would be the
    // one on show.
    EXPECT_EQ(page->LBLP->Cell(page->LBLP->ListIndex(), 1), QStringLiteral("Depot"));
    EXPECT_EQ(page->tfLPpergal->text(), QStringLiteral("$4.00"));
    EXPECT_NEAR(scalar(QStringLiteral("SELECT gal FROM LP_DBT WHERE location = 'Depot'")).toDouble(), 12.5, 1e-9);

    page->LBLP->SetListIndex(rowOf(*page, QStringLiteral("Camp, Store")));
    EXPECT_EQ(page->tfLPpergal->text(), QStringLiteral("$3.33"));
    // An add stores the unit cost rounded to the cent: 10 / 3 is written as 3.33. The update
    // further down writes 3.3333..., and the tolerance of 1e-9 is tight enough to tell the two
    // apart.
    EXPECT_NEAR(scalar(QStringLiteral("SELECT cost_per_gal FROM LP_DBT WHERE location = 'Camp, Store'")).toDouble(), 3.33,
                1e-9);
    EXPECT_EQ(page->fldlprec->text(), QStringLiteral("2"));
    EXPECT_EQ(GlobalModule::NumOfLPRecords, 2);

    // An update with the same amounts stores the quotient unrounded.
    choosePayment(*page, QStringLiteral("Cash"));
    page->BTNLPsave->click();
    settle();
    EXPECT_NEAR(scalar(QStringLiteral("SELECT cost_per_gal FROM LP_DBT WHERE location = 'Camp, Store'")).toDouble(),
                10.0 / 3.0, 1e-9);
    // The update reversed the list to oldest first, which puts the 2024 purchase, the one just
    // saved, at the bottom.
    EXPECT_EQ(page->LBLP->Cell(page->LBLP->ListIndex(), 1), QStringLiteral("Camp, Store"));
    expectCountersMatch();
}

// A fill keeps figures as numbers and repeated texts once: every cell must
// read as the save wrote it into the list.
TEST_F(LPPageTest, AFilledListReadsAsTheSavesWroteIt)
{
    QList<QStringList> saved;
    {
        auto page = open();
        add(*page, QStringLiteral("Camp, Store"), QStringLiteral("2/1/2024"), QStringLiteral("3"), QStringLiteral("10"));
        add(*page, QStringLiteral("Depot"), QStringLiteral("12/31/2023"), QStringLiteral("12.345"),
            QStringLiteral("$1,234.56"));
        add(*page, QStringLiteral("Depot"), QStringLiteral("1/5/2022"), QStringLiteral("0.5"), QStringLiteral("0"));
        // Taken while the first page is still open, so these are the cells as the saves wrote them
        // one by one. The page goes at the end of the block, and the next one builds its list by a
        // fill.
        saved = page->LBLP->Rows();
    }
    auto page = open();
    // Matched by id, because the two lists may run in opposite date order while holding the same
    // cells.
    EXPECT_EQ(byId(page->LBLP->Rows()), byId(saved));
    EXPECT_EQ(saved.size(), 3);
}

// Written in place after the currency changed, the saved row reads as a
// refill would read every row.
TEST_F(LPPageTest, RowsSavedAfterACurrencyChangeReadAsARefillWould)
{
    auto page = open();
    add(*page, QStringLiteral("Depot"), QStringLiteral("2/1/2024"), QStringLiteral("4"), QStringLiteral("10"));
    GlobalModule::prefcurrencysysmbol = QStringLiteral("\u20AC");
    GlobalModule::SetCurrencySymbol();
    add(*page, QStringLiteral("Camp"), QStringLiteral("3/1/2024"), QStringLiteral("10"), QStringLiteral("30"));
    // Looked up after the save, since the add has reordered the list and chosen its bottom row,
    // which need not be Camp.
    const int camp = rowOf(*page, QStringLiteral("Camp"));
    page->LBLP->SetListIndex(camp);
    EXPECT_EQ(page->tfLPcost->text(), QStringLiteral("\u20AC30.00"));
    EXPECT_EQ(page->tfLPpergal->text(), QStringLiteral("\u20AC3.00"));
    EXPECT_EQ(page->LBLP->Cell(camp, 4), QStringLiteral("\u20AC30.00"));
    EXPECT_EQ(page->LBLP->Cell(camp, 5), QStringLiteral("\u20AC3.00"));
    // An update writes its row in place too.
    page->LBLP->SetListIndex(rowOf(*page, QStringLiteral("Depot")));
    choosePayment(*page, QStringLiteral("Cash"));
    page->BTNLPsave->click();
    settle();
    // By now both purchases have been saved since the currency changed, Camp by its add and Depot
    // by its update. Each row was written in place, so the whole list can be compared with what a
    // new page fills.
    const QList<QStringList> shown = page->LBLP->Rows();
    page.reset();
    EXPECT_EQ(byId(open()->LBLP->Rows()), byId(shown));
}

// The form shows the date as stored, and a save of another field writes it
// back so.
TEST_F(LPPageTest, TheDateIsShownAndWrittenBackAsStored)
{
    auto page = open();
    add(*page, QStringLiteral("Depot"), QStringLiteral("2/1/2024"), QStringLiteral("4"), QStringLiteral("10"));
    for (const char* stored : {"2025-12-01", "1/1/99", "03/04/2024"}) {
        // Written with SQL, since typing the date would take it through the form. The page has to
        // be reopened to pick the change up.
        exec(QStringLiteral("UPDATE LP_DBT SET date = '%1'").arg(QLatin1String(stored)));
        page.reset();
        page = open();
        page->LBLP->SetListIndex(0);
        EXPECT_EQ(page->tfLPdate->text(), QLatin1String(stored));
        choosePayment(*page, QStringLiteral("Check"));
        page->BTNLPsave->click();
        settle();
        EXPECT_EQ(scalar(QStringLiteral("SELECT date FROM LP_DBT")).toString(), QLatin1String(stored));
        EXPECT_EQ(scalar(QStringLiteral("SELECT paytype FROM LP_DBT")).toString(), QStringLiteral("Check"));
    }
}

// The list shows a stored date in short form; what reads as no date, like
// the empty date, leaves the cell empty.
TEST_F(LPPageTest, TheListShowsAStoredDateShortOrNotAtAll)
{
    auto page = open();
    add(*page, QStringLiteral("Depot"), QStringLiteral("2/1/2024"), QStringLiteral("4"), QStringLiteral("10"));
    const std::pair<const char*, const char*> cases[] = {
        {"03/04/2024", "3/4/2024"}, {"not a date", ""}, {"1/1/1904", ""}, {"", ""}};
    for (const auto& [stored, listed] : cases) {
        SCOPED_TRACE(stored);
        exec(QStringLiteral("UPDATE LP_DBT SET date = '%1'").arg(QLatin1String(stored)));
        page.reset();
        page = open();
        ASSERT_EQ(page->LBLP->ListCount(), 1);
        // The row stays in the list even when its date cell is empty, and the form below still
        // shows the stored text untouched. Shortening therefore belongs to the list's display and
        // does not reach the record.
        EXPECT_EQ(page->LBLP->Cell(0, 0), QLatin1String(listed));
        EXPECT_EQ(page->tfLPdate->text(), QLatin1String(stored));
    }
}

// Another program may have stored blanks around a place or a payment type:
// the list shows them trimmed, as the entry row does, and the places the
// other pages pick from take the trimmed name.
TEST_F(LPPageTest, TheListShowsStoredPlacesAndPaymentTypesTrimmed)
{
    auto page = open();
    add(*page, QStringLiteral("Depot"), QStringLiteral("2/1/2024"), QStringLiteral("4"), QStringLiteral("10"));
    const std::pair<const char*, const char*> cases[] = {
        {"  Depot ", "Depot"}, {"\tCamp Store\t", "Camp Store"}, {" Caf\u00e9 ", "Caf\u00e9"}, {"Plain", "Plain"}};
    for (const auto& [stored, listed] : cases) {
        SCOPED_TRACE(stored);
        // The texts are bound as parameters, which carries tabs, leading blanks and accented
        // letters into the table exactly as given.
        auto st = Data::MainDB->prepare(QStringLiteral("UPDATE LP_DBT SET location = ?, paytype = ?"));
        st->bindText(0, QString::fromUtf8(stored));
        st->bindText(1, QString::fromUtf8(stored));
        st->execute();
        page.reset();
        page = open();
        ASSERT_EQ(page->LBLP->ListCount(), 1);
        EXPECT_EQ(page->LBLP->Cell(0, 1), QString::fromUtf8(listed));
        EXPECT_EQ(page->LBLP->Cell(0, 2), QString::fromUtf8(listed));
        EXPECT_EQ(page->cbLPLocation->currentText(), QString::fromUtf8(listed));
        EXPECT_TRUE(GlobalModule::arLocationTable.contains(QString::fromUtf8(listed)));
        // The untrimmed spelling must not become a place of its own. It may be in the table only
        // when trimming changes nothing, as for "Plain". QByteArray makes this a comparison of the
        // characters; comparing the two pointers would not.
        EXPECT_EQ(GlobalModule::arLocationTable.contains(QString::fromUtf8(stored)), QByteArray(stored) == listed);
    }
}

// A load chooses the stored place's row of the location box, the empty
// first row for a purchase stored without a place.
TEST_F(LPPageTest, ALoadChoosesTheStoredPlacesRow)
{
    auto page = open();
    add(*page, QStringLiteral("Depot"), QStringLiteral("2/1/2024"), QStringLiteral("4"), QStringLiteral("10"));
    add(*page, QStringLiteral("Camp"), QStringLiteral("2/2/2024"), QStringLiteral("4"), QStringLiteral("10"));
    // A purchase without a place has an empty cell in the list, so rowOf finds it by the empty
    // text.
    add(*page, QString(), QStringLiteral("2/3/2024"), QStringLiteral("4"), QStringLiteral("10"));
    for (const char* place : {"Camp", "", "Depot"}) {
        SCOPED_TRACE(place);
        page->LBLP->SetListIndex(rowOf(*page, QString::fromUtf8(place)));
        settle();
        EXPECT_EQ(page->cbLPLocation->currentText(), QString::fromUtf8(place));
        // The text alone could be right while no row is chosen, as in an editable box that was
        // merely given a text. Asking for an index and comparing that row's text shows that the
        // load really chose a row.
        ASSERT_GE(page->cbLPLocation->ListIndex(), 0);
        EXPECT_EQ(page->cbLPLocation->RowText(page->cbLPLocation->ListIndex()), QString::fromUtf8(place));
        // Choosing a row by program must not count as an edit, or the button would now read Save.
        EXPECT_EQ(page->BTNLPsave->text(), QStringLiteral("New"));
    }
}

TEST_F(LPPageTest, TheCostPerUnitIsWorkedOutFromTheFiguresAsShown)
{
    const struct {
        const char* gal;
        const char* cost;
        const char* shownGal;
        const char* shownCost;
        const char* perUnit;
    } cases[] = {
        {"12.5", "31.25", "12.50", "$31.25", "$2.50"},
        {"0", "5", "0.00", "$5.00", "$0.00"},
        {"0.004", "10", "0.00", "$10.00", "$0.00"},   // the unit cost of what is shown, not 2500
        {"3", "10", "3.00", "$10.00", "$3.33"},
    };
    for (const auto& c : cases) {
        exec(QStringLiteral("DELETE FROM LP_DBT"));
        // The stored unit cost is 99 in each case. Since that figure is expected nowhere, a page
        // that showed the stored column instead of working the cost out would fail.
        exec(QStringLiteral("INSERT INTO LP_DBT (location, date, gal, cost, cost_per_gal) VALUES ('Depot', '2/1/2024', %1, %2, 99)")
                 .arg(QLatin1String(c.gal), QLatin1String(c.cost)));
        auto page = open();
        page->LBLP->SetListIndex(0);
        EXPECT_EQ(page->tfLPgal->text(), QLatin1String(c.shownGal)) << c.gal;
        EXPECT_EQ(page->tfLPcost->text(), QLatin1String(c.shownCost)) << c.gal;
        EXPECT_EQ(page->tfLPpergal->text(), QLatin1String(c.perUnit)) << c.gal;
        // Working the unit cost out writes to a field of the form, and that must not mark the
        // purchase as edited.
        EXPECT_EQ(page->BTNLPsave->text(), RecordEditor::kNew) << c.gal;
    }
}

// The cost per unit is worked out when a purchase is shown and when its
// figures are saved, not while they are typed; a save that fails after its
// checks still shows the figure it worked out.
TEST_F(LPPageTest, TheCostPerUnitFollowsAShowOrASaveNotTheTyping)
{
    exec(QStringLiteral("INSERT INTO LP_DBT (location, date, gal, cost, cost_per_gal) VALUES ('Depot', '2/1/2024', 3, 10, 3.33)"));
    auto page = open();
    page->LBLP->SetListIndex(0);
    ASSERT_EQ(page->tfLPpergal->text(), QStringLiteral("$3.33"));
    // A null figure leaves its field alone, so each of the first three passes starts from what the
    // one before left: 10 / 5 = $2.00, then 20 / 5 = $4.00, then 20 / 8 = $2.50. While typing, the
    // previous figure stays, which is why whileTyped repeats the afterSave of the pass before. A
    // new purchase starts with an empty unit cost.
    const struct {
        bool startNew;
        const char* gal;
        const char* cost;
        bool commitFails;
        const char* whileTyped;
        const char* afterSave;
    } cases[] = {
        {false, "5", nullptr, false, "$3.33", "$2.00"},
        {false, nullptr, "$20", false, "$2.00", "$4.00"},
        {false, "8", nullptr, true, "$4.00", "$2.50"},
        {true, "4", "10", false, "", "$2.50"},
        {true, "2", "7", true, "", "$3.50"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.startNew ? "new " : "shown ") + (c.gal ? c.gal : "") + "/" + (c.cost ? c.cost : ""));
        if (c.startNew) {
            // After a pass whose commit failed the form still holds its edits and the button reads
            // Save. They have to be cancelled first, or the click meant as New would save them.
            if (page->BtnLPdel->text() == RecordEditor::kCancel) {
                page->BtnLPdel->click();   // what a failed save kept
                settle();
            }
            page->BTNLPsave->click();   // New
            typePurchase(*page, QStringLiteral("Fresh"), QStringLiteral("3/1/2024"), QString(), QString());
        }
        if (c.gal)
            testing_support::retype(page->tfLPgal, QLatin1String(c.gal));
        if (c.cost)
            testing_support::retype(page->tfLPcost, QLatin1String(c.cost));
        EXPECT_EQ(page->tfLPpergal->text(), QLatin1String(c.whileTyped));
        if (c.commitFails) {
            // The fault ends with this block, so the next pass can commit again. The save gets
            // through its checks and works out the unit cost before it fails, which is why the new
            // figure shows although nothing was stored.
            testing_support::StatementFault fault(Data::MainDB->handle(), "COMMIT");
            dialogs.expect(QStringLiteral("Database Error: "));
            page->BTNLPsave->click();
            settle();
            dialogs.verifyAllShown();
            EXPECT_EQ(page->BTNLPsave->text(), RecordEditor::kSave);
        } else {
            page->BTNLPsave->click();
            settle();
            EXPECT_EQ(page->BTNLPsave->text(), RecordEditor::kNew);
        }
        EXPECT_EQ(page->tfLPpergal->text(), QLatin1String(c.afterSave));
    }
}

TEST_F(LPPageTest, ANewPurchaseStartsWithTheFirstPaymentMethod)
{
    GlobalModule::arPayType = {QStringLiteral("Cash"), QStringLiteral("Check"), QStringLiteral("Credit Card")};
    auto page = open();
    add(*page, QStringLiteral("Depot"), QStringLiteral("2/1/2024"), QStringLiteral("4"), QStringLiteral("10"));
    // Puts the pop-up on the second method before New is pressed. If New left the pop-up alone,
    // the next purchase would start with "Check" and the checks below would notice.
    choosePayment(*page, QStringLiteral("Check"));
    page->BTNLPsave->click();   // Save
    settle();
    ASSERT_EQ(scalar(QStringLiteral("SELECT paytype FROM LP_DBT")).toString(), QStringLiteral("Check"));
    page->BTNLPsave->click();   // New
    // Both the index and the text are checked: the first method has to be chosen as a row, not
    // merely shown.
    EXPECT_EQ(page->pmLPpaytype->ListIndex(), 0);
    EXPECT_EQ(page->pmLPpaytype->Text(), QStringLiteral("Cash"));
    typePurchase(*page, QStringLiteral("Camp"), QStringLiteral("3/1/2024"), QStringLiteral("2"), QStringLiteral("6"));
    page->BTNLPsave->click();
    settle();
    EXPECT_EQ(scalar(QStringLiteral("SELECT paytype FROM LP_DBT WHERE location = 'Camp'")).toString(), QStringLiteral("Cash"));
}

// A payment type the pop-up does not list (taken off the payment list since)
// shows no choice; a save of another field keeps it, a choice replaces it.
TEST_F(LPPageTest, ASaveKeepsAStoredPaymentTypeThePopUpDoesNotList)
{
    GlobalModule::arPayType = {QStringLiteral("Cash"), QStringLiteral("Check")};
    // shownRow is what the pop-up displays and written is what the save stores, and the two can
    // disagree. "cash " shows as row 0, "Cash", since case and outer blanks are ignored in the
    // match, yet it is stored back as "cash " unless the user chooses something. An unlisted type
    // shows no row, -1.
    const struct {
        const char* stored;
        const char* chosen;   // nullptr: the pop-up is left alone
        int shownRow;
        const char* written;
    } cases[] = {
        {"Check", nullptr, 1, "Check"},
        {"Barter", nullptr, -1, "Barter"},
        {" Barter ", nullptr, -1, " Barter "},
        {"Barter", "Cash", -1, "Cash"},
        // Shown as the first row, stored as it was while left alone.
        {"", nullptr, 0, ""},
        {"cash ", nullptr, 0, "cash "},
        {"cash ", "Check", 0, "Check"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.stored) + " / " + (c.chosen ? c.chosen : "-"));
        Data::MainDB->sqlExecute(QStringLiteral("DELETE FROM LP_DBT"));
        // Opened to add the purchase in the usual way; its payment is then overwritten with SQL
        // and the page is opened again, so that the case starts from a load of the stored text.
        auto page = open();
        add(*page, QStringLiteral("Depot"), QStringLiteral("2/1/2024"), QStringLiteral("4"), QStringLiteral("10"));
        auto st = Data::MainDB->prepare(QStringLiteral("UPDATE LP_DBT SET paytype = ?"));
        st->bindText(0, QString::fromUtf8(c.stored));
        st->execute();
        page.reset();
        page = open();
        ASSERT_EQ(page->LBLP->ListCount(), 1);
        EXPECT_EQ(page->pmLPpaytype->ListIndex(), c.shownRow);
        // Makes the purchase edited without touching the pop-up, so that a save takes place in the
        // cases where no payment is chosen.
        testing_support::retype(page->tfLPcost, QStringLiteral("12"));
        if (c.chosen)
            page->pmLPpaytype->SetListIndex(page->pmLPpaytype->findText(QString::fromUtf8(c.chosen)));
        ASSERT_EQ(page->BTNLPsave->text(), RecordEditor::kSave);
        page->BTNLPsave->click();   // Save
        settle();
        EXPECT_EQ(scalar(QStringLiteral("SELECT cost FROM LP_DBT")).toDouble(), 12.0);
        EXPECT_EQ(scalar(QStringLiteral("SELECT paytype FROM LP_DBT")).toString(), QString::fromUtf8(c.written));
    }
}

TEST_F(LPPageTest, NewEmptiesTheRowLeavesTheListAndTheKeyboardAndCancelShowsThePurchaseAgain)
{
    GlobalModule::arPayType = {QStringLiteral("Cash"), QStringLiteral("Check")};
    auto page = open();
    add(*page, QStringLiteral("Depot"), QStringLiteral("2/1/2024"), QStringLiteral("4"), QStringLiteral("10"));
    // Saved with the second method so that it differs from what New puts in the pop-up. After
    // Cancel, "Check" proves that the stored purchase was loaded again.
    choosePayment(*page, QStringLiteral("Check"));
    page->BTNLPsave->click();   // Save
    settle();
    const int row = page->LBLP->ListIndex();
    ASSERT_GE(row, 0);
    page->activateWindow();
    // Keyboard focus is given to widgets of the active window, so the page has to be active for
    // the hasFocus checks to mean anything.
    QApplication::setActiveWindow(page.get());
    page->LBLP->setFocus();
    settle();
    ASSERT_TRUE(page->LBLP->hasFocus());

    page->BTNLPsave->click();   // New
    for (const QString& text : {page->tfLPID->text(), page->tfLPdate->text(), page->tfLPgal->text(),
                                page->tfLPcost->text(), page->cbLPLocation->currentText(), page->tfLPpergal->text()})
        EXPECT_TRUE(text.isEmpty()) << text.toStdString();
    EXPECT_EQ(page->pmLPpaytype->Text(), QStringLiteral("Cash"));
    // The list keeps its row while the form is empty. That row is what Cancel goes back to.
    EXPECT_EQ(page->LBLP->ListIndex(), row);
    // The keyboard stays where it was.
    EXPECT_TRUE(page->LBLP->hasFocus());
    EXPECT_EQ(page->BtnLPdel->text(), RecordEditor::kCancel);
    // Going on to the row keeps the new purchase.
    page->cbLPLocation->setFocus();
    settle();
    EXPECT_TRUE(page->tfLPdate->text().isEmpty());
    EXPECT_EQ(page->BtnLPdel->text(), RecordEditor::kCancel);

    page->BtnLPdel->click();   // Cancel
    EXPECT_EQ(page->cbLPLocation->currentText(), QStringLiteral("Depot"));
    EXPECT_EQ(page->pmLPpaytype->Text(), QStringLiteral("Check"));
    EXPECT_EQ(page->BTNLPsave->text(), RecordEditor::kNew);
    EXPECT_EQ(page->BtnLPdel->text(), RecordEditor::kDelete);
}

TEST_F(LPPageTest, OnlyAChangedLocationMarksThePurchaseEdited)
{
    GlobalModule::arLocationTable = {QStringLiteral("Camp"), QStringLiteral("Depot")};
    // The number of places is held apart from the list of them, so a test that replaces the list
    // sets both.
    GlobalModule::countLocTab = 2;
    auto page = open();
    add(*page, QStringLiteral("Depot"), QStringLiteral("2/1/2024"), QStringLiteral("4"), QStringLiteral("10"));
    ASSERT_EQ(page->BTNLPsave->text(), RecordEditor::kNew);
    page->activateWindow();
    QApplication::setActiveWindow(page.get());
    // Each case holds an action and whether the purchase must count as edited afterwards. Visiting
    // the box and leaving it again gives focus and loses it without a change of text, so the
    // button has to go on reading New.
    const struct {
        const char* what;
        std::function<void()> act;
        bool edited;
    } cases[] = {
        // In and out again, nothing typed or picked.
        {"visited", [&] { page->cbLPLocation->setFocus(); settle(); page->LBLP->setFocus(); settle(); }, false},
        {"picked", [&] { page->cbLPLocation->setCurrentIndex(page->cbLPLocation->findText(QStringLiteral("Camp"))); },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.act();
        EXPECT_EQ(page->BTNLPsave->text(), c.edited ? RecordEditor::kSave : RecordEditor::kNew);
        // Drops the picked place, so a case added after this one would start from the stored
        // purchase.
        if (c.edited)
            page->BtnLPdel->click();   // Cancel
    }
}

// A stored location stays as stored while the user passes through its box,
// also one in another letter case than a listed place: the purchase is no
// edit and another field's save keeps it. A row chosen, a place typed, or a
// text typed and Return (which saves) store the text the box then shows.
TEST_F(LPPageTest, AStoredLocationIsKeptUntilTheUserChoosesAnother)
{
    GlobalModule::arLocationTable = {QStringLiteral("Camp"), QStringLiteral("Depot")};
    GlobalModule::countLocTab = 2;
    // "DEPOT" differs from the listed "Depot" by its letter case and "Rest Area" is not in the
    // list. Both could be replaced by accident if leaving the box made it settle on one of its
    // rows.
    exec(QStringLiteral("INSERT INTO LP_DBT (location, date, gal, cost, cost_per_gal) VALUES"
                        " ('DEPOT', '2/1/2024', 3, 10, 3.33), ('Rest Area', '2/2/2024', 4, 12, 3)"));
    auto page = open();
    page->show();
    QApplication::setActiveWindow(page.get());
    settle();
    platform::ComboBox* box = page->cbLPLocation;
    // Found by date, because the place is the very thing that changes in this test.
    const auto location = [&](const char* date) {
        return scalar(QStringLiteral("SELECT location FROM LP_DBT WHERE date = '%1'").arg(QLatin1String(date)))
            .toString();
    };
    const auto show = [&](const char* date) {
        // The choice is cleared first, so choosing the row is a change and loads the purchase even
        // when it was the current one. Which row that is depends on the order at the moment, as
        // each save turns the list round; the date in the first row decides it.
        page->LBLP->SetListIndex(-1);
        page->LBLP->SetListIndex(page->LBLP->Cell(0, 0) == QLatin1String(date) ? 0 : 1);
        settle();
    };
    const std::pair<const char*, const char*> stored[] = {{"2/1/2024", "DEPOT"}, {"2/2/2024", "Rest Area"}};
    for (const auto& [date, place] : stored) {
        SCOPED_TRACE(place);
        show(date);
        ASSERT_EQ(box->Text(), QLatin1String(place));
        box->setFocus();
        settle();
        page->tfLPcost->setFocus();
        settle();
        EXPECT_EQ(box->Text(), QLatin1String(place));
        EXPECT_EQ(page->BTNLPsave->text(), RecordEditor::kNew);
        // The second half of the case: an edit of another field now saves the whole purchase, and
        // the place has to be written back letter for letter.
        testing_support::retype(page->tfLPcost, QStringLiteral("20"));
        page->BTNLPsave->click();
        settle();
        EXPECT_EQ(location(date), QLatin1String(place));
    }
    // Three ways to change a place. Return already presses Save, so it is marked as saving: a
    // further click would find the button reading New and start an empty purchase.
    const struct {
        const char* way;
        std::function<void()> choose;
        bool saves;
    } ways[] = {
        {"row", [&] { box->setCurrentIndex(box->findText(QStringLiteral("Depot"))); }, false},
        {"typed", [&] { testing_support::retype(box, QStringLiteral("Depot")); }, false},
        {"Return", [&] {
             testing_support::retype(box, QStringLiteral("depot"));
             testing_support::key(box->lineEdit(), Qt::Key_Return);
         }, true},
    };
    for (const auto& w : ways) {
        SCOPED_TRACE(w.way);
        // Starts each way from a place that is neither spelling of Depot, so the result can come
        // from the choice alone.
        exec(QStringLiteral("UPDATE LP_DBT SET location = 'Rest Area'"));
        show("2/1/2024");
        box->setFocus();
        settle();
        w.choose();
        settle();
        if (!w.saves) {
            EXPECT_EQ(page->BTNLPsave->text(), RecordEditor::kSave);
            page->BTNLPsave->click();
            settle();
        }
        // A listed spelling: the file's own "DEPOT" is a row too.
        const QString saved = location("2/1/2024");
        EXPECT_EQ(saved.compare(QStringLiteral("Depot"), Qt::CaseInsensitive), 0);
        // Qt's findText heeds letter case by default. The place stored after typing "depot"
        // therefore has to be spelled as one of the box's rows, not as it was typed.
        EXPECT_GE(box->findText(saved), 0);
    }
}

// Return in the location box as the user presses it (the box has the key,
// not its field) presses New or Save: a stored place the user typed nothing
// into is kept in its own letter case and Return alone edits nothing.
TEST_F(LPPageTest, ReturnInTheLocationBoxKeepsAPlaceTheUserLeftAlone)
{
    GlobalModule::arLocationTable = {QStringLiteral("Camp"), QStringLiteral("Depot")};
    GlobalModule::countLocTab = 2;
    // With an edited cost Return acts as Save and the cost becomes 20. With nothing edited it acts
    // as New, so the stored purchase keeps its 10 and no second one appears. When "camp" is typed,
    // the listed spelling "Camp" is what gets stored.
    const struct {
        const char* stored;
        bool costEdited;
        const char* typed;   // nullptr: nothing
        const char* saved;
    } cases[] = {{"DEPOT", true, nullptr, "DEPOT"},
                 {"Camp", true, nullptr, "Camp"},
                 {"DEPOT", false, nullptr, "DEPOT"},
                 {"Rest Area", false, "camp", "Camp"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.stored) + (c.costEdited ? " cost" : "") + (c.typed ? " typed" : ""));
        exec(QStringLiteral("DELETE FROM LP_DBT"));
        exec(QStringLiteral("INSERT INTO LP_DBT (location, date, gal, cost, cost_per_gal) VALUES"
                            " ('%1', '2/1/2024', 3, 10, 3.33)")
                 .arg(QLatin1String(c.stored)));
        auto page = open();
        page->show();
        QApplication::setActiveWindow(page.get());
        settle();
        platform::ComboBox* box = page->cbLPLocation;
        ASSERT_EQ(box->Text(), QLatin1String(c.stored));
        if (c.costEdited)
            testing_support::retype(page->tfLPcost, QStringLiteral("20"));
        box->setFocus();
        settle();
        // The key press has to reach the box itself. If its inner line edit held the focus,
        // another path would be tested.
        ASSERT_EQ(QApplication::focusWidget(), box);
        if (c.typed) {
            // Selects the old text so that the typing replaces it instead of adding to it.
            box->lineEdit()->selectAll();
            testing_support::type(box, QLatin1String(c.typed));
        }
        testing_support::key(box, Qt::Key_Return);
        settle();
        EXPECT_EQ(count(QStringLiteral("LP_DBT")), 1);
        EXPECT_EQ(scalar(QStringLiteral("SELECT location FROM LP_DBT")).toString(), QLatin1String(c.saved));
        EXPECT_EQ(scalar(QStringLiteral("SELECT cost FROM LP_DBT")).toDouble(), c.costEdited ? 20.0 : 10.0);
        // Holds for both roles of the key: after a save nothing is left unsaved, and a new
        // purchase with nothing typed still reads New.
        EXPECT_EQ(page->BTNLPsave->text(), RecordEditor::kNew);
    }
}

// The quit and the Record menu ask about a purchase, and act on it, with
// the Data tab in front, where the purchase is, also when the user was on
// the Summary: Cancel leaves the edits on show.
TEST_F(LPPageTest, TheQuitAndTheRecordMenuAskAboutAPurchaseOnTheDataTab)
{
    auto page = open();
    add(*page, QStringLiteral("Depot"), QStringLiteral("2/1/2024"), QStringLiteral("4"), QStringLiteral("10"));
    // goesOn is what the command returns: false tells the quit to stop, true lets it proceed.
    // Answering No to the delete also returns true, since the command was dealt with although
    // nothing was removed.
    const struct {
        const char* how;
        bool edited;
        const char* question;
        platform::Button answer;
        std::function<bool()> command;
        bool goesOn;
    } cases[] = {
        {"quit, Cancel", true, "Do you want to save changes to LP Record?", platform::Button::Cancel,
         [&] { return page->SaveAtQuit(); }, false},
        {"quit, Don't Save", true, "Do you want to save changes to LP Record?", platform::Button::Alternate,
         [&] { return page->SaveAtQuit(); }, true},
        {"Record Delete, No", false, "Do you want to delete the selected record?", platform::Button::Cancel,
         [&] { return page->RecordMenuCommand(RecordCommand::Delete); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        // The cost is typed with the Data tab in front, then the Summary is brought up, so the
        // command has to turn back to the Data tab by itself for the index check below to pass.
        page->tpLP->setCurrentIndex(0);
        if (c.edited)
            testing_support::retype(page->tfLPcost, QStringLiteral("12"));
        page->tpLP->setCurrentIndex(1);
        dialogs.expect(QLatin1String(c.question), c.answer);
        EXPECT_EQ(c.command(), c.goesOn);
        dialogs.verifyAllShown();
        EXPECT_EQ(page->tpLP->currentIndex(), 0);
        // "12" is the text as typed and "$10.00" the stored cost as formatted. Even after Don't
        // Save the edit is still in the form, because the page is not reloaded by the answer.
        EXPECT_EQ(page->tfLPcost->text(), c.edited ? QStringLiteral("12") : QStringLiteral("$10.00"));
        page->QuitAbandoned();
        if (c.edited)
            page->BtnLPdel->click();   // Cancel
    }
    EXPECT_EQ(count(QStringLiteral("LP_DBT")), 1);
}

// Every fill and every save lists the purchases in the other date order and
// shows the bottom row; the "Date" heading reverses the order too.
TEST_F(LPPageTest, EachFillSaveAndDateHeadingReversesTheOrderAndTheBottomRowIsShown)
{
    auto page = open();
    platform::ListBox& list = *page->LBLP;
    // Both checks and reports: the bottom row has to be the chosen one, and the place in the form
    // is handed back to compare with the purchase expected there.
    auto shown = [&] {
        EXPECT_EQ(list.ListIndex(), list.ListCount() - 1);
        return page->cbLPLocation->currentText();
    };
    add(*page, QStringLiteral("A"), QStringLiteral("1/1/2022"), QStringLiteral("1"), QStringLiteral("2"));
    EXPECT_EQ(column(list, 1), QStringList{"A"});
    add(*page, QStringLiteral("B"), QStringLiteral("1/1/2024"), QStringLiteral("1"), QStringLiteral("2"));
    EXPECT_EQ(column(list, 1), (QStringList{"B", "A"}));
    // The new purchase is shown only where the order puts it at the bottom.
    EXPECT_EQ(shown(), QStringLiteral("A"));
    add(*page, QStringLiteral("C"), QStringLiteral("1/1/2023"), QStringLiteral("1"), QStringLiteral("2"));
    // The third save turns the order again, now oldest first: 2022, 2023, 2024. C was just added
    // but stands in the middle, so B at the bottom is shown.
    EXPECT_EQ(column(list, 1), (QStringList{"A", "C", "B"}));
    EXPECT_EQ(shown(), QStringLiteral("B"));
    // 1 stands for oldest first, as the column above shows.
    EXPECT_EQ(page->Form().SortDirection(), 1);

    // The edit goes to B, the purchase on show. Saving it reverses the list, which puts A at the
    // bottom and on show in place of the one just edited.
    choosePayment(*page, QStringLiteral("Check"));
    page->BTNLPsave->click();
    settle();
    EXPECT_EQ(scalar(QStringLiteral("SELECT paytype FROM LP_DBT WHERE location = 'B'")).toString(), QStringLiteral("Check"));
    EXPECT_EQ(column(list, 1), (QStringList{"B", "C", "A"}));
    EXPECT_EQ(shown(), QStringLiteral("A"));
    EXPECT_EQ(column(list, 0), (QStringList{"1/1/2024", "1/1/2023", "1/1/2022"}));

    // The heading returns true when it has sorted. The next line tries the Location heading, which
    // returns false and leaves the direction as it was.
    ASSERT_TRUE(list.onHeaderPressed(0));
    EXPECT_EQ(column(list, 1), (QStringList{"A", "C", "B"}));
    EXPECT_FALSE(list.onHeaderPressed(1));
    EXPECT_EQ(page->Form().SortDirection(), 1);

    // A page made afresh lists the newest first and shows the oldest.
    page.reset();
    // The direction is not carried from one page to the next: the old page ended on oldest first,
    // the new one begins with newest first.
    page = open();
    EXPECT_EQ(column(*page->LBLP, 1), (QStringList{"B", "C", "A"}));
    EXPECT_EQ(page->LBLP->ListIndex(), 2);
    EXPECT_EQ(page->cbLPLocation->currentText(), QStringLiteral("A"));
}

// Save in the question before another row: the save's bottom row is shown,
// not the row chosen; a refused save keeps the chosen row and the edits.
TEST_F(LPPageTest, ASaveFromTheQuestionShowsTheBottomRowAndARefusedOneKeepsTheEdits)
{
    // Stored out of date order, so the order seen in the list has to come from sorting and not
    // from the ids.
    for (const char* row : {"'A', '1/1/2022'", "'B', '1/1/2024'", "'C', '1/1/2023'"})
        Data::MainDB->sqlExecute(QStringLiteral("INSERT INTO LP_DBT (location, date, gal, cost, cost_per_gal) VALUES (")
                                 + QString::fromLatin1(row) + QStringLiteral(", 1, 2, 2)"));
    auto page = open();
    platform::ListBox& list = *page->LBLP;
    ASSERT_EQ(column(list, 1), (QStringList{"B", "C", "A"}));
    ASSERT_EQ(page->cbLPLocation->currentText(), QStringLiteral("A"));

    testing_support::retype(page->tfLPcost, QStringLiteral("9"));
    dialogs.expect(QStringLiteral("Do you want to save changes to LP Record?"), platform::Button::Action);
    // Three rows compete here: A is saved, C is clicked and B is shown. The save turns the list to
    // A, C, B and chooses its bottom row, which overrides the click.
    list.SetListIndex(rowOf(*page, QStringLiteral("C")));
    settle();
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT cost FROM LP_DBT WHERE location = 'A'")).toDouble(), 9.0);
    EXPECT_EQ(column(list, 1), (QStringList{"A", "C", "B"}));
    EXPECT_EQ(list.ListIndex(), 2);
    EXPECT_EQ(page->cbLPLocation->currentText(), QStringLiteral("B"));
    EXPECT_EQ(page->BTNLPsave->text(), RecordEditor::kNew);

    page->tfLPgal->clear();
    // The two dialogs come in this order: the question first, then the refusal once the answer has
    // started a save.
    dialogs.expect(QStringLiteral("Do you want to save changes to LP Record?"), platform::Button::Action);
    dialogs.expect(QStringLiteral("Gallons not entered, please correct."));
    const int a = rowOf(*page, QStringLiteral("A"));
    list.SetListIndex(a);
    settle();
    dialogs.verifyAllShown();
    // The list and the form now name different purchases, A chosen and B in the form. The edits
    // belong to B, and the button reading Save shows that they are still waiting.
    EXPECT_EQ(list.ListIndex(), a);
    EXPECT_EQ(page->cbLPLocation->currentText(), QStringLiteral("B"));
    EXPECT_TRUE(page->tfLPgal->text().isEmpty());
    EXPECT_EQ(page->BTNLPsave->text(), RecordEditor::kSave);
}

TEST_F(LPPageTest, SavesFromTheQuestionKeepTheCountersInStep)
{
    auto page = open();
    add(*page, QStringLiteral("Kept"), QStringLiteral("1/1/2024"), QStringLiteral("1"), QStringLiteral("2"));
    add(*page, QStringLiteral("Other"), QStringLiteral("1/1/2023"), QStringLiteral("1"), QStringLiteral("2"));

    // A new purchase added from the question.
    page->BTNLPsave->click();
    typePurchase(*page, QStringLiteral("Fresh"), QStringLiteral("6/1/2024"), QStringLiteral("4"), QStringLiteral("8"));
    dialogs.expect(QStringLiteral("Do you want to save changes to "), platform::Button::Action);
    // Choosing another row with an unsaved new purchase raises the question. Action saves it, so
    // the count goes to three although Save was never pressed.
    page->LBLP->SetListIndex(rowOf(*page, QStringLiteral("Kept")));
    settle();
    EXPECT_EQ(count(QStringLiteral("LP_DBT")), 3);

    // A stored one updated from the question.
    page->LBLP->SetListIndex(rowOf(*page, QStringLiteral("Kept")));
    ASSERT_EQ(page->cbLPLocation->currentText(), QStringLiteral("Kept"));
    testing_support::retype(page->tfLPcost, QStringLiteral("7"));
    dialogs.expect(QStringLiteral("Do you want to save changes to "), platform::Button::Action);
    page->LBLP->SetListIndex(rowOf(*page, QStringLiteral("Other")));
    settle();
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT cost FROM LP_DBT WHERE location = 'Kept'")).toDouble(), 7.0);
    dialogs.verifyAllShown();
    // Both saves went by way of the question, one an add and one an update that changed 2 to 7.
    // The counters have to include both as if the button had been pressed.
    expectCountersMatch();
}

TEST_F(LPPageTest, AnUpdateOfAVanishedPurchaseWritesNothing)
{
    auto page = open();
    add(*page, QStringLiteral("Stays"), QStringLiteral("1/1/2023"), QStringLiteral("1"), QStringLiteral("5"));
    add(*page, QStringLiteral("Gone"), QStringLiteral("1/1/2024"), QStringLiteral("1"), QStringLiteral("2"));
    page->LBLP->SetListIndex(rowOf(*page, QStringLiteral("Gone")));
    // The page still shows the purchase and the list still has its row; nothing has told it that
    // the record is gone.
    Data::MainDB->sqlExecute(QStringLiteral("DELETE FROM LP_DBT WHERE location = 'Gone'"));
    testing_support::retype(page->tfLPcost, QStringLiteral("9"));
    dialogs.expect(QStringLiteral("Error updating LP record="));
    page->BTNLPsave->click();
    settle();
    dialogs.verifyAllShown();
    // The update must not turn into an add. The purchase that stays is the only row left.
    EXPECT_EQ(count(QStringLiteral("LP_DBT")), 1);
    EXPECT_EQ(LPRecords::ReadCounters()->at(2024).cost[12], 2.0);   // untouched by the refused update
}

// A save whose commit fails names the add or the update, and what was typed
// stays to be saved again.
TEST_F(LPPageTest, AFailedCommitNamesTheAddOrTheUpdate)
{
    auto page = open();
    add(*page, QStringLiteral("Stays"), QStringLiteral("1/1/2024"), QStringLiteral("1"), QStringLiteral("5"));
    // The update goes first, on the purchase the add left on show. Each pass ends with Cancel, so
    // the add starts from a clean form.
    for (const bool adding : {false, true}) {
        SCOPED_TRACE(adding ? "add" : "update");
        if (adding) {
            page->BTNLPsave->click();   // New
            typePurchase(*page, QStringLiteral("Fresh"), QStringLiteral("2/1/2024"), QStringLiteral("2"),
                         QStringLiteral("7"));
        } else {
            testing_support::retype(page->tfLPcost, QStringLiteral("9"));
        }
        {
            testing_support::StatementFault fault(Data::MainDB->handle(), "COMMIT");
            dialogs.expect(QStringLiteral("Database Error: "));
            page->BTNLPsave->click();
            settle();
            dialogs.verifyAllShown();
            ASSERT_EQ(fault.fired(), 1);
        }
        // The message names the routine on a line of its own. The newlines on both sides keep the
        // match to the whole name.
        EXPECT_TRUE(dialogs.shown().back().text.contains(adding ? QStringLiteral("\nLPFuelContainerControl.LPAdd\n")
                                                                : QStringLiteral("\nLPFuelContainerControl.LPUpdate\n")));
        EXPECT_EQ(count(QStringLiteral("LP_DBT")), 1);
        // The typed cost was written inside the transaction and undone with it, so the table still
        // has 5 while the field keeps the 9 or the 7 for another try.
        EXPECT_EQ(scalar(QStringLiteral("SELECT cost FROM LP_DBT")).toDouble(), 5.0);
        EXPECT_EQ(page->BTNLPsave->text(), RecordEditor::kSave);
        EXPECT_EQ(page->tfLPcost->text(), adding ? QStringLiteral("7") : QStringLiteral("9"));
        page->BtnLPdel->click();   // Cancel: the stored purchase again
        settle();
    }
}

// A delete refused at its row or rolled back at its commit keeps the row, the
// count and the counters; with the count kept, a save of the purchase on show
// updates it instead of storing a second copy.
TEST_F(LPPageTest, AFailedDeleteKeepsTheRowTheCountAndTheCounters)
{
    struct Case {
        const char* name;
        bool atCommit;
        const char* message;
    };
    const Case cases[] = {
        {"row refused", false, "Could not delete LP data: "},
        {"commit fails", true, "Database Error: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Data::MainDB->sqlExecute(QStringLiteral("DELETE FROM LP_DBT"));
        auto page = open();
        add(*page, QStringLiteral("Stuck"), QStringLiteral("1/1/2024"), QStringLiteral("1"), QStringLiteral("2"));
        if (!c.atCommit)
            Data::MainDB->sqlExecute(
                QStringLiteral("CREATE TRIGGER lp_keep BEFORE DELETE ON lp_DBT BEGIN SELECT RAISE(ABORT, 'kept'); END"));
        {
            // Held in an optional so that the fault exists in the commit case alone and is lifted
            // at the end of the block in time for the save below.
            std::optional<testing_support::StatementFault> fault;
            if (c.atCommit)
                fault.emplace(Data::MainDB->handle(), "COMMIT");
            dialogs.expect(QStringLiteral("Do you want to delete the selected record?"), platform::Button::Action);
            dialogs.expect(QLatin1String(c.message));
            page->BtnLPdel->click();
            settle();
            dialogs.verifyAllShown();
        }
        // Removed before the pass ends; left in place, it would also stop the plain DELETE that
        // empties the table for the next one.
        Data::MainDB->sqlExecute(QStringLiteral("DROP TRIGGER IF EXISTS lp_keep"));
        EXPECT_EQ(page->LBLP->ListCount(), 1);
        EXPECT_EQ(page->fldlprec->text(), QStringLiteral("1"));
        EXPECT_EQ(GlobalModule::NumOfLPRecords, 1);
        EXPECT_EQ(LPRecords::ReadCounters()->at(2024).cost[12], 2.0);
        // Had the count gone down with the failed delete, the page would believe it held no
        // purchase and store this one anew. One row with a cost of 3 shows that it was updated.
        testing_support::retype(page->tfLPcost, QStringLiteral("3"));
        page->BTNLPsave->click();
        settle();
        EXPECT_EQ(count(QStringLiteral("LP_DBT")), 1);
        EXPECT_EQ(scalar(QStringLiteral("SELECT cost FROM LP_DBT")).toDouble(), 3.0);
    }
}

// An update or a delete whose read of the stored purchase fails says so once,
// naming its routine, and writes nothing: the purchase stays as stored.
TEST_F(LPPageTest, AFailedReadOfThePurchaseAtAnUpdateOrADeleteChangesNothing)
{
    struct Case {
        const char* routine;
        bool deleting;
    };
    for (const Case& c : {Case{"LPFuelContainerControl.LPUpdate", false}, Case{"LPFuelContainerControl.LPDelete", true}}) {
        SCOPED_TRACE(c.routine);
        exec(QStringLiteral("DELETE FROM LP_DBT"));
        exec(QStringLiteral("INSERT INTO LP_DBT (location, date, gal, cost, cost_per_gal) VALUES ('A', '1/1/2024', 1, 2, 2)"));
        // Opened before the fault is set, because showing the first purchase reads it with the
        // same statement.
        auto page = open();
        ASSERT_EQ(page->LBLP->ListCount(), 1);
        if (c.deleting)
            dialogs.expect(QStringLiteral("Do you want to delete the selected record?"), platform::Button::Action);
        else
            testing_support::retype(page->tfLPcost, QStringLiteral("9"));
        dialogs.expect(QStringLiteral("Database Error: "));
        {
            // An update and a delete both read the stored purchase first, since the counters must
            // give up its old amounts. Failing that read stops either of them before it writes.
            testing_support::StatementFault fault(Data::MainDB->handle(), "SELECT * FROM LP_DBT WHERE id");
            (c.deleting ? page->BtnLPdel : page->BTNLPsave)->click();
            settle();
            ASSERT_EQ(fault.fired(), 1);
        }
        dialogs.verifyAllShown();
        ASSERT_FALSE(dialogs.shown().empty());
        // The routine named differs although the failing statement is the same, so the message
        // tells the user's action and not the reading helper.
        EXPECT_TRUE(dialogs.shown().back().text.contains(QStringLiteral("\n") + QString::fromLatin1(c.routine)));
        EXPECT_EQ(count(QStringLiteral("LP_DBT")), 1);
        EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT cost FROM LP_DBT")).toDouble(), 2.0);
        EXPECT_EQ(page->LBLP->ListCount(), 1);
    }
}

// A failed read leaves the entry row, its row label and the buttons as they
// were, the id label naming the row chosen; a load offers the locations
// named since the opening.
TEST_F(LPPageTest, AFailedLoadKeepsTheEntryRowAndALoadOffersNewLocations)
{
    auto page = open();
    add(*page, QStringLiteral("A"), QStringLiteral("1/1/2023"), QStringLiteral("1"), QStringLiteral("2"));
    add(*page, QStringLiteral("B"), QStringLiteral("1/1/2024"), QStringLiteral("1"), QStringLiteral("3"));
    const int a = rowOf(*page, QStringLiteral("A"));
    const int b = rowOf(*page, QStringLiteral("B"));
    page->LBLP->SetListIndex(a);
    testing_support::retype(page->tfLPcost, QStringLiteral("9"));
    {
        // No statement is named here. The message expected below, with LPPopData in it, shows that
        // the load of the chosen row is what failed.
        testing_support::StatementFault fault(Data::MainDB->handle(), 1);
        dialogs.expect(QStringLiteral("Do you want to save changes to "), platform::Button::Alternate);
        dialogs.expect(QStringLiteral("interrupted\nLPFuelContainerControl.LPPopData"));
        page->LBLP->SetListIndex(b);
        settle();
        dialogs.verifyAllShown();
    }
    // Don't Save was the answer, yet the edit is still there: it would have been replaced by the
    // load, and the load did not succeed.
    EXPECT_EQ(page->tfLPcost->text(), QStringLiteral("9"));
    EXPECT_EQ(page->cbLPLocation->currentText(), QStringLiteral("A"));
    EXPECT_EQ(page->tfLPID->text(), page->LBLP->Cell(a, LPForm::kIdColumn));
    EXPECT_EQ(page->laLPLBRow->text(), QString::number(a));
    EXPECT_EQ(page->BTNLPsave->text(), RecordEditor::kSave);
    EXPECT_EQ(page->BtnLPdel->text(), RecordEditor::kCancel);
    // The row on show is chosen again, so Delete takes that purchase.
    EXPECT_EQ(page->LBLP->ListIndex(), a);
    page->BtnLPdel->click();   // Cancel: the purchase on show, as stored
    EXPECT_EQ(page->cbLPLocation->currentText(), QStringLiteral("A"));
    // Cancel reads the purchase again, now without the fault, and the stored cost comes back
    // formatted.
    EXPECT_NE(page->tfLPcost->text(), QStringLiteral("9"));
    EXPECT_EQ(page->laLPLBRow->text(), QString::number(a));
    EXPECT_EQ(count(QStringLiteral("LP_DBT")), 2);

    // Added after the page was opened. The box can offer it because a load brings its rows up to
    // date with the table of places.
    GlobalModule::arLocationTable << QStringLiteral("Depot");
    page->LBLP->SetListIndex(b);
    EXPECT_GE(page->cbLPLocation->findText(QStringLiteral("Depot")), 0);
    EXPECT_EQ(page->cbLPLocation->currentText(), QStringLiteral("B"));
    EXPECT_EQ(page->BTNLPsave->text(), RecordEditor::kNew);
}

// After a purchase that cannot be read, Save stores the purchase on show
// under its own id: the chosen row's purchase keeps its figures.
TEST_F(LPPageTest, ASaveAfterAFailedLoadStoresThePurchaseOnShow)
{
    auto page = open();
    add(*page, QStringLiteral("A"), QStringLiteral("1/1/2023"), QStringLiteral("1"), QStringLiteral("2"));
    add(*page, QStringLiteral("B"), QStringLiteral("1/1/2024"), QStringLiteral("1"), QStringLiteral("3"));
    page->LBLP->SetListIndex(rowOf(*page, QStringLiteral("A")));
    testing_support::retype(page->tfLPcost, QStringLiteral("9"));
    {
        testing_support::StatementFault fault(Data::MainDB->handle(), "SELECT * FROM LP_DBT WHERE id");
        dialogs.expect(QStringLiteral("Do you want to save changes to "), platform::Button::Alternate);
        dialogs.expect(QStringLiteral("LPFuelContainerControl.LPPopData"));
        page->LBLP->SetListIndex(rowOf(*page, QStringLiteral("B")));
        settle();
        dialogs.verifyAllShown();
        ASSERT_EQ(fault.fired(), 1);
    }
    page->BTNLPsave->click();
    settle();
    // The two costs tell where the save went: under B's id the result would be a 9 in place of B's
    // 3. The inner query orders by id so that the text is put together in a settled order.
    EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(location || '/' || cost) FROM (SELECT * FROM LP_DBT ORDER BY id)"))
                  .toString(),
              QStringLiteral("A/9,B/3"));
    // Sorted before comparing, because the save has turned the list round and the order is not the
    // point here.
    QStringList places = column(*page->LBLP, 1);
    places.sort();
    EXPECT_EQ(places, (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    expectCountersMatch();
}

// A delete whose read of the purchase then chosen fails shows no purchase:
// the deleted one is gone from the file, so it is neither on show nor saved
// again, Delete then asks for a row, and a purchase typed there is added.
TEST_F(LPPageTest, ADeleteWhoseNextPurchaseCannotBeReadShowsNoPurchase)
{
    auto page = open();
    add(*page, QStringLiteral("A"), QStringLiteral("1/1/2023"), QStringLiteral("1"), QStringLiteral("2"));
    add(*page, QStringLiteral("B"), QStringLiteral("1/1/2024"), QStringLiteral("1"), QStringLiteral("3"));
    page->LBLP->SetListIndex(rowOf(*page, QStringLiteral("A")));
    {
        // The delete's own read of the purchase passes; the next one fails.
        testing_support::StatementFault fault(Data::MainDB->handle(), "SELECT * FROM LP_DBT WHERE id");
        // The delete reads the purchase before removing it, and that read must pass. The second
        // matching read, for the purchase chosen afterwards, is the one that fails.
        fault.spareFirst(1);
        dialogs.expect(QStringLiteral("Do you want to delete the selected record?"));
        dialogs.expect(QStringLiteral("LPFuelContainerControl.LPPopData"));
        page->BtnLPdel->click();
        settle();
        dialogs.verifyAllShown();
        ASSERT_EQ(fault.fired(), 1);
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(location) FROM LP_DBT")).toString(), QStringLiteral("B"));
    EXPECT_EQ(page->LBLP->ListCount(), 1);
    // B is still listed but not chosen. Choosing it would make the list claim a purchase the form
    // does not show.
    EXPECT_EQ(page->LBLP->ListIndex(), -1);
    EXPECT_TRUE(page->tfLPID->text().isEmpty());
    EXPECT_TRUE(page->tfLPcost->text().isEmpty());
    EXPECT_NE(page->cbLPLocation->currentText(), QStringLiteral("A"));
    EXPECT_EQ(page->BTNLPsave->text(), RecordEditor::kNew);
    EXPECT_EQ(page->BtnLPdel->text(), RecordEditor::kDelete);
    // With no row chosen, Delete has nothing to act on. It must not fall back on the purchase
    // already deleted.
    dialogs.expect(QStringLiteral("Please select a Row in the List Box and try again."));
    page->BtnLPdel->click();
    dialogs.verifyAllShown();
    EXPECT_EQ(count(QStringLiteral("LP_DBT")), 1);
    // A purchase typed into the emptied form is added, without pressing New.
    page->cbLPLocation->setEditText(QStringLiteral("C"));
    testing_support::retype(page->tfLPgal, QStringLiteral("4"));
    testing_support::retype(page->tfLPcost, QStringLiteral("5"));
    page->BTNLPsave->click();
    settle();
    // C is stored as a purchase of its own. Had the page still held A's id, the save would have
    // looked for a record that no longer exists.
    EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(location || '/' || cost) FROM (SELECT * FROM LP_DBT ORDER BY id)"))
                  .toString(),
              QStringLiteral("B/3,C/5"));
    EXPECT_EQ(page->LBLP->ListCount(), 2);
    expectCountersMatch();
}

// An add whose purchase cannot be read back keeps that purchase on show as
// stored, under its own id and with its own row chosen, wherever the list
// puts it: an edit then saves into it and Delete takes it, never a copy or
// another purchase. The same when its list row could not be read first
// either, and the whole list was read again for it.
TEST_F(LPPageTest, AnAddWhosePurchaseCannotBeReadBackStaysTheOneOnShow)
{
    struct Case {
        const char* name;
        const char* date;   // of the purchase added beside "Old"
        bool deleteAfter;   // else an edit is saved
        bool rowUnread;     // its list row's read failed before
    };
    // The table is emptied for each case and holds "Old" and "Added" when the failure strikes. The
    // dates put the new purchase on either side of "Old", so keeping the right row cannot come
    // from its position.
    for (const Case& c : {Case{"listed first, saved", "1/1/2022", false, false},
                          Case{"listed last, saved", "1/1/2024", false, false},
                          Case{"listed first, deleted", "1/1/2022", true, false},
                          Case{"listed last, deleted", "1/1/2024", true, false},
                          Case{"row unread, listed first, saved", "1/1/2022", false, true},
                          Case{"row unread, listed first, deleted", "1/1/2022", true, true},
                          Case{"row unread, listed last, deleted", "1/1/2024", true, true}}) {
        SCOPED_TRACE(c.name);
        Data::MainDB->sqlExecute(QStringLiteral("DELETE FROM LP_DBT"));
        auto page = open();
        add(*page, QStringLiteral("Old"), QStringLiteral("1/1/2023"), QStringLiteral("1"), QStringLiteral("2"));
        page->BTNLPsave->click();   // New
        typePurchase(*page, QStringLiteral("Added"), QString::fromLatin1(c.date), QStringLiteral("1"),
                     QStringLiteral("3"));
        {
            const char* load = "SELECT * FROM LP_DBT WHERE id";
            testing_support::StatementFault fault(
                Data::MainDB->handle(),
                c.rowUnread ? "SELECT date, location, paytype, gal, cost, cost_per_gal, id FROM LP_DBT WHERE" : load);
            // Arms a second failure. The read of the saved row for the list fails first, which
            // makes the page read the whole list again, and then the load into the form fails as
            // well; fired() therefore has to be 2.
            if (c.rowUnread)
                fault.thenFail(load);
            dialogs.expect(QStringLiteral("LPFuelContainerControl.LPPopData"));
            page->BTNLPsave->click();
            settle();
            dialogs.verifyAllShown();
            ASSERT_EQ(fault.fired(), c.rowUnread ? 2 : 1);
        }
        ASSERT_EQ(page->LBLP->ListCount(), 2);
        // The id comes from the table, independent of the page, and is what the form has to show
        // for later actions to reach this purchase.
        const QString addedId = scalar(QStringLiteral("SELECT id FROM LP_DBT WHERE location = 'Added'")).toString();
        ASSERT_FALSE(addedId.isEmpty());
        EXPECT_EQ(page->tfLPID->text(), addedId);
        ASSERT_EQ(page->LBLP->ListIndex(), rowOf(*page, QStringLiteral("Added")));
        EXPECT_EQ(page->cbLPLocation->currentText(), QStringLiteral("Added"));
        EXPECT_EQ(page->BTNLPsave->text(), RecordEditor::kNew);
        EXPECT_EQ(page->BtnLPdel->text(), RecordEditor::kDelete);
        if (c.deleteAfter) {
            dialogs.expect(QStringLiteral("Do you want to delete the selected record?"));
            page->BtnLPdel->click();
            settle();
            dialogs.verifyAllShown();
            EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(location) FROM LP_DBT")).toString(),
                      QStringLiteral("Old"));
        } else {
            // An edit saved under the right id gives "Old/2,Added/7". A copy would add a third
            // entry, and a wrong id would change the cost of "Old".
            testing_support::retype(page->tfLPcost, QStringLiteral("7"));
            page->BTNLPsave->click();
            settle();
            dialogs.verifyAllShown();
            EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(location || '/' || cost) FROM "
                                            "(SELECT * FROM LP_DBT ORDER BY id)"))
                          .toString(),
                      QStringLiteral("Old/2,Added/7"));
        }
        expectCountersMatch();
        // Closed before the next case empties the table, so that no open page is left with rows
        // that have been removed.
        page.reset();
    }
}

// Cancel of a new purchase shows the chosen one again, and it cannot be
// read: the new purchase stays new with its entries open, so Save adds it
// rather than looking for it as a stored one.
TEST_F(LPPageTest, ACancelledNewPurchaseWhoseChosenOneCannotBeReadStaysNew)
{
    auto page = open();
    add(*page, QStringLiteral("A"), QStringLiteral("1/1/2023"), QStringLiteral("1"), QStringLiteral("2"));
    add(*page, QStringLiteral("B"), QStringLiteral("1/1/2024"), QStringLiteral("1"), QStringLiteral("3"));
    page->BTNLPsave->click();   // New
    typePurchase(*page, QStringLiteral("Typed"), QStringLiteral("2/2/2024"), QStringLiteral("1"), QStringLiteral("5"));
    {
        testing_support::StatementFault fault(Data::MainDB->handle(), "SELECT * FROM LP_DBT WHERE id");
        dialogs.expect(QStringLiteral("LPFuelContainerControl.LPPopData"));
        // Cancel would normally show the chosen purchase over the typed one. When that read fails
        // there is nothing to put in its place, and the typed entries are left standing.
        page->BtnLPdel->click();   // Cancel
        settle();
        dialogs.verifyAllShown();
        ASSERT_EQ(fault.fired(), 1);
    }
    EXPECT_EQ(page->cbLPLocation->currentText(), QStringLiteral("Typed"));
    EXPECT_EQ(page->BTNLPsave->text(), RecordEditor::kSave);
    EXPECT_EQ(page->BtnLPdel->text(), RecordEditor::kCancel);
    // The flag decides between add and update at the next save. If it had been cleared by the
    // Cancel, "Typed" would be looked up as a stored purchase.
    EXPECT_TRUE(page->Editor().NewFlag());
    page->BTNLPsave->click();
    settle();
    dialogs.verifyAllShown();
    EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(location || '/' || cost) FROM (SELECT * FROM LP_DBT ORDER BY id)"))
                  .toString(),
              QStringLiteral("A/2,B/3,Typed/5"));
    expectCountersMatch();
}

// After a list that could not be read the page counts no purchase, however
// many the table holds: the form is empty, a save adds what is typed, and a
// Cancel leaves the Delete button reading Cancel. A purchase on show when a
// refill fails is not left there to be saved again as a copy.
TEST_F(LPPageTest, AfterAFailedFillThePageCountsNoPurchase)
{
    struct Case {
        const char* name;
        bool refillAfterUpdate;   // else the opening's fill fails
        bool cancel;              // else the typed purchase is saved
    };
    for (const Case& c : {Case{"opening, save", false, false}, Case{"opening, cancel", false, true},
                          Case{"refill after an update, save", true, false}}) {
        SCOPED_TRACE(c.name);
        Data::MainDB->sqlExecute(QStringLiteral("DELETE FROM LP_DBT"));
        for (const char* place : {"A", "B"})
            Data::MainDB->sqlExecute(QStringLiteral("INSERT INTO LP_DBT (location, date, gal, cost, cost_per_gal) "
                                                    "VALUES ('%1', '1/1/2024', 1, 2, 2)")
                                         .arg(QLatin1String(place)));
        std::unique_ptr<LPFuelContainerControl> page;
        {
            // Armed for one failure when the opening is to fail. In the refill case it is armed
            // for none, so the page opens normally and a separate fault is set after the edit.
            testing_support::StatementFault fault(Data::MainDB->handle(), "SELECT date, location",
                                                  c.refillAfterUpdate ? 0 : 1);
            if (!c.refillAfterUpdate)
                dialogs.expect(QStringLiteral("Could not fill LP list: "));
            page = open();
            settle();
            dialogs.verifyAllShown();
        }
        if (c.refillAfterUpdate) {
            ASSERT_EQ(page->LBLP->ListCount(), 2);
            testing_support::retype(page->tfLPcost, QStringLiteral("9"));
            // The updated purchase's row and then the whole list cannot be read.
            testing_support::StatementFault fault(Data::MainDB->handle(), "SELECT date, location", 2);
            dialogs.expect(QStringLiteral("Could not fill LP list: "));
            page->BTNLPsave->click();
            settle();
            dialogs.verifyAllShown();
            // The update itself was stored before the list was read, so the table has the new cost
            // even though the page can no longer list it.
            EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM LP_DBT WHERE cost = 9")).toInt64(), 1);
        }
        EXPECT_EQ(page->LBLP->ListCount(), 0);
        // The count follows what the page could read, 0, and not the two purchases in the table.
        EXPECT_EQ(GlobalModule::NumOfLPRecords, 0);
        EXPECT_EQ(page->tfLPID->text(), QString());
        EXPECT_EQ(page->tfLPcost->text(), QString());
        EXPECT_EQ(page->BTNLPsave->text(), RecordEditor::kNew);

        typePurchase(*page, QStringLiteral("Typed"), QStringLiteral("2/2/2024"), QStringLiteral("2"),
                     QStringLiteral("6"));
        // Typing into the empty form is enough to turn the button to Save; New was not pressed.
        ASSERT_EQ(page->BTNLPsave->text(), RecordEditor::kSave);
        if (c.cancel) {
            page->BtnLPdel->click();
            settle();
            EXPECT_EQ(page->cbLPLocation->currentText(), QString());
            EXPECT_EQ(page->BTNLPsave->text(), RecordEditor::kNew);
            EXPECT_EQ(page->BtnLPdel->text(), RecordEditor::kCancel);
            EXPECT_EQ(count(QStringLiteral("LP_DBT")), 2);
        } else {
            page->BTNLPsave->click();
            settle();
            dialogs.verifyAllShown();
            // A and B, which the page cannot see, and the typed one beside them: the save added a
            // row and changed neither of the others.
            EXPECT_EQ(count(QStringLiteral("LP_DBT")), 3);
            EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM LP_DBT WHERE location = 'Typed'")).toInt64(), 1);
            EXPECT_EQ(page->BtnLPdel->text(), RecordEditor::kDelete);
        }
        page.reset();
    }
}

TEST_F(LPPageTest, DeleteSelectsAnotherPurchase)
{
    auto page = open();
    add(*page, QStringLiteral("A"), QStringLiteral("1/1/2022"), QStringLiteral("1"), QStringLiteral("2"));
    add(*page, QStringLiteral("B"), QStringLiteral("1/1/2024"), QStringLiteral("1"), QStringLiteral("2"));
    add(*page, QStringLiteral("C"), QStringLiteral("1/1/2023"), QStringLiteral("1"), QStringLiteral("2"));
    // C is the middle one by date, so there is a row on each side that could be chosen next.
    page->LBLP->SetListIndex(rowOf(*page, QStringLiteral("C")));
    dialogs.expect(QStringLiteral("Do you want to delete the selected record?"), platform::Button::Action);
    page->BtnLPdel->click();
    settle();
    dialogs.verifyAllShown();
    ASSERT_EQ(page->LBLP->ListCount(), 2);
    EXPECT_GE(page->LBLP->ListIndex(), 0);
    EXPECT_EQ(page->fldlprec->text(), QStringLiteral("2"));
    // Which of the two is chosen is left open. What has to hold is that the form shows the
    // purchase the list has chosen.
    EXPECT_EQ(page->cbLPLocation->currentText(), page->LBLP->Cell(page->LBLP->ListIndex(), 1));
}

TEST_F(LPPageTest, AnOpeningMendsStaleCountersAndAFillNeverWrites)
{
    auto page = open();
    add(*page, QStringLiteral("Camp"), QStringLiteral("1/10/2024"), QStringLiteral("12.5"), QStringLiteral("45"));
    add(*page, QStringLiteral("E1"), QStringLiteral("5/5/2024"), QStringLiteral("1"), QStringLiteral("5"));
    add(*page, QStringLiteral("Store"), QStringLiteral("3/2/2024"), QStringLiteral("10"), QStringLiteral("30"));
    add(*page, QStringLiteral("E2"), QStringLiteral("05/05/2024"), QStringLiteral("1"), QStringLiteral("5"));
    // E1 and E2 were typed as "5/5/2024" and "05/05/2024" and still fall into one month: 5 + 5
    // over 1 + 1 is $5.00. The total is 85 / 24.5 = $3.47.
    const QList<QStringList> summary = {{"2024", "Jan", "$45.00", "12.50", "$3.60"},
                                        {"2024", "Mar", "$30.00", "10.00", "$3.00"},
                                        {"2024", "May", "$10.00", "2.00", "$5.00"},
                                        {"2024", "TOTAL", "$85.00", "24.50", "$3.47"},
                                        {"", "", "", "", ""}};

    // Counters that hold already are not written again: the table is neither
    // dropped nor made afresh.
    page->Editor().RefillList();
    // SQLite raises schema_version whenever a table is created or dropped. An unchanged value
    // after the second fill proves that the counter table was not rebuilt. The fill before it
    // makes sure that nothing is still waiting to be done.
    const qint64 schema = scalar(QStringLiteral("PRAGMA schema_version")).toInt64();
    page->Editor().RefillList();
    EXPECT_EQ(scalar(QStringLiteral("PRAGMA schema_version")).toInt64(), schema);
    EXPECT_EQ(page->LBLPsm->Rows(), summary);
    // Equal dates keep the order they were stored in, newest first, shown as short dates.
    EXPECT_EQ(column(*page->LBLP, 1), QStringList({"E1", "E2", "Store", "Camp"}));
    EXPECT_EQ(column(*page->LBLP, 0), QStringList({"5/5/2024", "5/5/2024", "3/2/2024", "1/10/2024"}));

    // Counters changed behind the page, and a year no purchase has: a fill
    // shows the purchases' sums and writes nothing; the next opening mends
    // the table.
    Data::MainDB->sqlExecute(QStringLiteral("UPDATE LPcounters_DBT SET cost_total = 999 WHERE year = 2024"));
    Data::MainDB->sqlExecute(QStringLiteral("INSERT INTO LPcounters_DBT (year, cost_01, cost_total) VALUES (2019, 7, 7)"));
    // SQLite counts the rows changed on this connection. It is read after the two statements that
    // spoil the counters, so a later difference could come from the fill alone.
    const qint64 written = sqlite3_total_changes(Data::MainDB->handle());
    page->Editor().RefillList();
    EXPECT_EQ(sqlite3_total_changes(Data::MainDB->handle()), written);
    // The summary is right while the table is still wrong, since a fill adds up the purchases and
    // does not take the stored counters.
    EXPECT_EQ(page->LBLPsm->Rows(), summary);
    page.reset();
    page = open();
    settle();
    EXPECT_EQ(page->LBLPsm->Rows(), summary);
    expectCountersMatch();
    // Mending does more than correct years that have purchases: the year 2019, which no purchase
    // supports, is gone altogether.
    EXPECT_EQ(LPRecords::ReadCounters()->count(2019), 0u);
    EXPECT_EQ(page->fldlprec->text(), QStringLiteral("4"));
}

// The counter table is made by one statement, word for word, as older files
// hold it (SQLite keeps the leading "create table" in capitals).
TEST_F(LPPageTest, TheCountersTableIsMadeByItsOwnStatement)
{
    auto page = open();
    add(*page, QStringLiteral("Camp"), QStringLiteral("1/10/2024"), QStringLiteral("12.5"), QStringLiteral("45"));
    // Twelve months and a total for the cost, then the same for the quantity, the order of the
    // thirteen slots in YearSums. The quantity columns are declared Integer, but SQLite keeps a
    // fraction such as 12.5 in them unchanged.
    const QString expected = QStringLiteral(
        "CREATE TABLE LPcounters_DBT (year Integer NOT NULL PRIMARY KEY,cost_01 currency"
        ",cost_02 currency,cost_03 currency,cost_04 currency,cost_05 currency,cost_06 currency"
        ",cost_07 currency,cost_08 currency,cost_09 currency,cost_10 currency,cost_11 currency"
        ",cost_12 currency,cost_total currency,gal_01 Integer,gal_02 Integer,gal_03 Integer"
        ",gal_04 Integer,gal_05 Integer,gal_06 Integer,gal_07 Integer,gal_08 Integer,gal_09 Integer"
        ",gal_10 Integer,gal_11 Integer,gal_12 Integer,gal_total Integer)");
    EXPECT_EQ(scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = 'LPcounters_DBT'")).toString(), expected);
}

// Counters made afresh at the opening whose commit fails say so, and the
// table stays as it was.
TEST_F(LPPageTest, AFailedCommitOfTheCountersMadeAfreshIsTold)
{
    auto page = open();
    add(*page, QStringLiteral("Camp"), QStringLiteral("1/10/2024"), QStringLiteral("12.5"), QStringLiteral("45"));
    page.reset();
    // Spoiled while no page is open, so that the next opening finds counters that disagree and has
    // to make them afresh.
    Data::MainDB->sqlExecute(QStringLiteral("UPDATE LPcounters_DBT SET cost_total = 999 WHERE year = 2024"));
    {
        testing_support::StatementFault fault(Data::MainDB->handle(), "COMMIT");
        dialogs.expect(QStringLiteral("Database Error: "));
        page = open();
        settle();
        dialogs.verifyAllShown();
        ASSERT_EQ(fault.fired(), 1);
    }
    ASSERT_FALSE(dialogs.shown().empty());
    EXPECT_TRUE(dialogs.shown().back().text.contains(QStringLiteral("\nLPFuelContainerControl.CreateTableCountLP\n")));
    // The old table with its 999 is back: the dropping and making were undone with the failed
    // commit, so a failure does not leave the file without counters.
    EXPECT_EQ(LPRecords::ReadCounters()->at(2024).cost[12], 999.0);
}

// A file without the counters table gets it at the first showing. When that
// fails (here at its BEGIN, its DROP or its COMMIT), the purchases typed
// afterwards are still stored, the table made then, its sums those of the
// purchases; a new file otherwise stored no purchase until the next start.
TEST_F(LPPageTest, ACounterTableTheFirstShowingCouldNotMakeIsMadeByTheNextSave)
{
    // The three statements stand at the start, in the middle and at the end of the work. Each has
    // to leave the file as it was, without the table, whichever point was reached.
    for (const char* failing : {"BEGIN", "Drop table if exists LPcounters", "COMMIT"}) {
        SCOPED_TRACE(failing);
        exec(QStringLiteral("DROP TABLE IF EXISTS LPcounters_DBT"));
        exec(QStringLiteral("DELETE FROM LP_DBT"));
        std::unique_ptr<LPFuelContainerControl> page;
        {
            testing_support::StatementFault fault(Data::MainDB->handle(), failing);
            dialogs.expect(QString());
            page = open();
            settle();
            dialogs.verifyAllShown();
            ASSERT_EQ(fault.fired(), 1);
        }
        // Confirms the starting point for the adds: if the table had been made after all, the
        // saves below would prove nothing.
        ASSERT_EQ(scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = 'LPcounters_DBT'")).toInt64(), 0);

        // The fault is gone by now. The first add finds no counters to post to and has to make the
        // table from the purchases, and the second adds to it.
        add(*page, QStringLiteral("Camp"), QStringLiteral("1/10/2024"), QStringLiteral("12.5"), QStringLiteral("45"));
        add(*page, QStringLiteral("Depot"), QStringLiteral("2/10/2024"), QStringLiteral("10"), QStringLiteral("30"));
        EXPECT_EQ(count(QStringLiteral("LP_DBT")), 2);
        EXPECT_EQ(page->LBLP->ListCount(), 2);
        EXPECT_EQ(page->BTNLPsave->text(), RecordEditor::kNew);
        expectCountersMatch();
        // And an update of a purchase stored before the table was made.
        page.reset();
        // Back to a file without the table, this time with two purchases already in it. Changing
        // Camp from 45 to 50 has to bring in Depot's figures too, not just those of the purchase
        // being saved.
        exec(QStringLiteral("DROP TABLE LPcounters_DBT"));
        {
            testing_support::StatementFault fault(Data::MainDB->handle(), failing);
            dialogs.expect(QString());
            page = open();
            settle();
            dialogs.verifyAllShown();
        }
        page->LBLP->SetListIndex(rowOf(*page, QStringLiteral("Camp")));
        testing_support::retype(page->tfLPcost, QStringLiteral("50"));
        page->BTNLPsave->click();
        settle();
        EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT cost FROM LP_DBT WHERE location = 'Camp'")).toDouble(), 50.0);
        expectCountersMatch();
        dialogs.verifyAllShown();
    }
}

// The counters are made afresh only from every purchase: a purchase read
// that breaks off, at once or part way, at the first showing or after an
// add, is told as a failed list read and the counters are not rewritten
// from the purchases read before the break.
TEST_F(LPPageTest, APurchaseReadThatBreaksOffNeverRewritesTheCounters)
{
    auto page = open();
    add(*page, QStringLiteral("Camp"), QStringLiteral("1/10/2024"), QStringLiteral("12.5"), QStringLiteral("45"));
    add(*page, QStringLiteral("Depot"), QStringLiteral("2/10/2024"), QStringLiteral("10"), QStringLiteral("30"));
    add(*page, QStringLiteral("Store"), QStringLiteral("3/10/2023"), QStringLiteral("5"), QStringLiteral("20"));
    add(*page, QStringLiteral("Pump"), QStringLiteral("4/10/2023"), QStringLiteral("8"), QStringLiteral("24"));
    const char* const read = "SELECT gal, cost, date FROM LP_DBT";
    // Measures how many steps the statement takes for these four purchases, so that a break can be
    // placed part way without a fixed number that would depend on the SQLite in use.
    const int steps = testing_support::StepsOf(Data::MainDB->handle(), read,
                                               [] { ASSERT_TRUE(LPRecords::SumPurchases().has_value()); });
    ASSERT_GT(steps, 4);
    // Step 1 breaks the read before it gets anywhere. Three quarters of the way, for example step
    // 6 of 8, some purchases have been read, and sums made of those would look plausible while
    // being too low.
    for (const int atStep : {1, steps * 3 / 4}) {
        SCOPED_TRACE(atStep);
        // At the first showing: the stale counters stay as they are.
        page.reset();
        Data::MainDB->sqlExecute(QStringLiteral("UPDATE LPcounters_DBT SET cost_total = 999 WHERE year = 2024"));
        {
            testing_support::StatementFault fault(Data::MainDB->handle(), read, 1, atStep);
            dialogs.expect(QStringLiteral("Could not fill LP list: interrupted\nLPFuelContainerControl.LPPopListBox"));
            page = open();
            settle();
            dialogs.verifyAllShown();
            EXPECT_EQ(fault.fired(), 1);
        }
        // The wrong 999 is better evidence than a right figure: it is still there only if nothing
        // rewrote the table.
        EXPECT_EQ(LPRecords::ReadCounters()->at(2024).cost[12], 999.0);
        // After an add: the counters hold what its posting left.
        page.reset();
        page = open();
        settle();
        expectCountersMatch();
        {
            testing_support::StatementFault fault(Data::MainDB->handle(), read, 1, atStep);
            dialogs.expect(QStringLiteral("Could not fill LP list: interrupted\nLPFuelContainerControl.LPPopListBox"));
            add(*page, QStringLiteral("Lake"), QStringLiteral("5/10/2024"), QStringLiteral("4"), QStringLiteral("12"));
            dialogs.verifyAllShown();
            EXPECT_EQ(fault.fired(), 1);
        }
        // The add posted its own amounts to the counters before the list was read, so they match
        // all the purchases, Lake included, although the read broke off.
        expectCountersMatch();
        // Brings the purchases back to the four the steps were measured with. The counters still
        // include Lake, which the next pass puts right when it opens the page without a fault.
        exec(QStringLiteral("DELETE FROM LP_DBT WHERE location = 'Lake'"));
    }
}

TEST_F(LPPageTest, CountersAreSettledAtTheFirstShowingNotAtTheOpeningAndOncePerFile)
{
    Data::MainDB->sqlExecute(
        QStringLiteral("INSERT INTO LP_DBT (location, date, gal, cost, cost_per_gal) VALUES ('Camp', '1/10/2024', 12.5, 45, 3.6)"));
    Data::MainDB->sqlExecute(QStringLiteral("INSERT INTO LPcounters_DBT (year, cost_01, cost_total) VALUES (2019, 7, 7)"));

    // Opened at start but never looked at: nothing read, nothing written.
    auto page = std::make_unique<LPFuelContainerControl>();
    page->resize(1150, 680);
    host.install(Pages::LPGas, page.get());
    const qint64 before = sqlite3_total_changes(Data::MainDB->handle());
    page->Open();
    GlobalModule::gStartDone = true;
    // Opening by itself leaves the spoiled 2019 row in place and the list empty. The work waits
    // until the page is looked at.
    EXPECT_EQ(sqlite3_total_changes(Data::MainDB->handle()), before);
    EXPECT_EQ(page->LBLP->ListCount(), 0);

    // The first showing settles the counters before the first list.
    page->show();
    settle();
    expectCountersMatch();
    EXPECT_EQ(LPRecords::ReadCounters()->count(2019), 0u);
    EXPECT_EQ(page->LBLP->ListCount(), 1);

    // Shown again: the file was settled already.
    Data::MainDB->sqlExecute(QStringLiteral("INSERT INTO LPcounters_DBT (year, cost_01, cost_total) VALUES (2018, 7, 7)"));
    const qint64 settled = sqlite3_total_changes(Data::MainDB->handle());
    page->hide();
    page->show();
    settle();
    EXPECT_EQ(sqlite3_total_changes(Data::MainDB->handle()), settled);
}

TEST_F(LPPageTest, CountersEqualARecomputationAfterRandomEdits)
{
    auto page = open();
    // The seed is fixed, so each run makes the same forty edits and a failure can be repeated from
    // its step number.
    std::mt19937 rng(20261217);
    // Gives 0 to n - 1 and needs n above 0. The remainder is taken directly, since the standard
    // fixes the numbers of mt19937 but not those of its distributions.
    auto pick = [&](int n) { return int(rng() % unsigned(n)); };
    auto randomDate = [&] {
        // Days stop at 28, so the date is valid in each month. With three years to draw from, an
        // update often moves a purchase to another month or year, and both places in the counters
        // have to change.
        return QStringLiteral("%1/%2/%3").arg(1 + pick(12)).arg(1 + pick(28)).arg(2022 + pick(3));
    };
    for (int step = 0; step < 40; ++step) {
        // On an empty list there is nothing to update or delete, so the step becomes an add.
        // Otherwise 0 adds, 1 updates and 2 deletes.
        const int op = page->LBLP->ListCount() == 0 ? 0 : pick(3);
        // Quantities run from 1.0 to 20.9 and costs from 0.00 to 49.99, so a quantity of zero does
        // not occur but a cost of zero can.
        const QString gal = QString::number(1 + pick(200) / 10.0);
        const QString cost = QString::number(pick(5000) / 100.0);
        if (op == 0) {
            add(*page, QStringLiteral("P%1").arg(step), randomDate(), gal, cost);
        } else if (op == 1) {
            page->LBLP->SetListIndex(pick(page->LBLP->ListCount()));
            typePurchase(*page, page->cbLPLocation->currentText(), randomDate(), gal, cost);
            page->BTNLPsave->click();
            settle();
        } else {
            page->LBLP->SetListIndex(pick(page->LBLP->ListCount()));
            dialogs.expect(QStringLiteral("Do you want to delete the selected record?"), platform::Button::Action);
            page->BtnLPdel->click();
            settle();
        }
        // Checked after each step and not just at the end. A fatal failure inside the helper would
        // return from the helper alone; this wrapper stops the test there and names the step.
        ASSERT_NO_FATAL_FAILURE(expectCountersMatch()) << "step " << step;
        ASSERT_EQ(page->LBLP->ListCount(), count(QStringLiteral("LP_DBT")));
    }
    dialogs.verifyAllShown();
}

} // namespace

namespace {

using namespace lp_test;

class LPChartsAndExportTest : public PageFixture {};

TEST(LPChartTest, EachButtonTakesItsRowsFromTheSummary)
{
    // A summary as the page shows it, with its closing blank row, because the charts are drawn
    // from the list's texts and not from the database.
    const QList<QStringList> rows = {{"2024", "Jan", "$45.00", "12.50", "$3.60"},
                                     {"2024", "Mar", "$30.00", "10.00", "$3.00"},
                                     {"2024", "TOTAL", "$75.00", "22.50", "$3.33"},
                                     {"", "", "", "", ""}};
    using LPRecords::Chart;
    struct Case {
        Chart chart;
        bool quantities;
        QVector<double> values;
        QStringList labels;
        bool columns;
        int turn;
        const char* title;
    };
    // Month charts take the month rows and year charts the TOTAL rows. The blank row is dropped,
    // except in the bar chart by month, where it becomes a column of 0 labelled "-" that sets the
    // years apart. The month charts turn their labels, the year charts do not.
    const Case cases[] = {
        {Chart::LineMonths, false, {45, 30}, {"2024-Jan", "2024-Mar"}, false, 1, "LP Cost - by Month-Year"},
        {Chart::BarMonths, false, {45, 30, 0}, {"2024-Jan", "2024-Mar", "-"}, true, 1, "LP Cost - by Month-Year"},
        {Chart::LineYears, false, {75}, {"2024-TOTAL"}, false, 0, "LP Cost - by Month-Year"},
        {Chart::BarYears, false, {75}, {"2024-TOTAL"}, true, 0, "LP Cost - by Month-Year"},
        {Chart::LineMonths, true, {12.5, 10}, {"2024-Jan", "2024-Mar"}, false, 1, "LP Gallon - by Month-Year"},
        {Chart::BarYears, true, {22.5}, {"2024-TOTAL"}, true, 0, "LP Gallon - by Month-Year"},
    };
    for (const Case& c : cases) {
        const WinChart::ChartData d = LPRecords::ChartFor(c.chart, rows, c.quantities, QStringLiteral("Gallon"));
        EXPECT_EQ(d.values, c.values) << int(c.chart);
        EXPECT_EQ(d.labels, c.labels) << int(c.chart);
        EXPECT_EQ(d.columns, c.columns) << int(c.chart);
        EXPECT_EQ(d.rotateLabels, c.turn) << int(c.chart);
        EXPECT_EQ(d.title, QString::fromLatin1(c.title)) << int(c.chart);
        EXPECT_EQ(d.colours, QVector<QColor>{QColor(127, 0, 127)});
    }
    // The cells are read as shown: the cost without its symbol, the
    // quantity as a number, however large, a negative month included.
    const QList<QStringList> large = {{"2025", "Feb", "-$5.00", "-2.00", "$2.50"},
                                      {"2025", "TOTAL", "$123456789.00", "234567890.50", "$0.53"}};
    // "-$5.00" has its sign before the symbol and still has to come out as -5. The TOTAL row
    // beside it is left out of a month chart, and in the year charts below the large figures have
    // to arrive undiminished.
    EXPECT_EQ(LPRecords::ChartFor(Chart::LineMonths, large, false, QStringLiteral("Gallon")).values, QVector<double>{-5});
    EXPECT_EQ(LPRecords::ChartFor(Chart::LineYears, large, false, QStringLiteral("Gallon")).values,
              QVector<double>{123456789});
    EXPECT_EQ(LPRecords::ChartFor(Chart::BarYears, large, true, QStringLiteral("Gallon")).values,
              QVector<double>{234567890.5});
    EXPECT_EQ(LPRecords::ChartFor(Chart::BarMonths, large, true, QStringLiteral("Gallon")).values, QVector<double>{-2});
    const WinChart::ChartData none = LPRecords::ChartFor(Chart::LineMonths, {}, false, QStringLiteral("Gallon"));
    // Without rows there is no chart: even the title stays empty.
    EXPECT_TRUE(none.values.isEmpty());
    EXPECT_TRUE(none.title.isEmpty());
}

TEST_F(LPChartsAndExportTest, TheChartButtonsDrawFromTheListInTheChartWindow)
{
    auto page = openPage<LPFuelContainerControl>(Pages::LPGas);
    page->BTNLPsave->click();
    typePurchase(*page, QStringLiteral("Camp"), QStringLiteral("1/10/2024"), QStringLiteral("12.5"), QStringLiteral("45"));
    page->BTNLPsave->click();
    testing_support::settle();
    // Switches the chart from the cost to the quantity; ChartType gives the index of the chosen
    // button.
    page->RadioButton1[1]->click();
    EXPECT_EQ(page->ChartType(), 1);
    page->pbByYear->click();
    WinChart* window = WinChart::instance();
    EXPECT_TRUE(window->isVisible());
    // A backdrop that is not null shows that something was drawn, whatever the picture looks like.
    EXPECT_FALSE(window->cvsChart->Backdrop().isNull());
    // The window belongs to the program and not to this page, so it is closed here instead of
    // being left open for the tests that follow.
    window->close();
}

TEST_F(LPChartsAndExportTest, ExportWritesEveryPurchase)
{
    auto page = openPage<LPFuelContainerControl>(Pages::LPGas);
    // One place contains a comma and the other has blanks around it, and the second cost is large
    // enough for a thousands separator, three things that could spoil a comma-separated line.
    for (const auto& [loc, cost] : {std::pair{"Camp, Store", "12.5"}, std::pair{" Depot ", "1234.5"}}) {
        page->BTNLPsave->click();
        typePurchase(*page, QString::fromLatin1(loc), QStringLiteral("1/10/2024"), QStringLiteral("3"), QString::fromLatin1(cost));
        choosePayment(*page, QStringLiteral("Cash"));
        page->BTNLPsave->click();
        testing_support::settle();
    }
    QTemporaryDir tmp;
    // The answer for the folder choice has to be queued before the export asks for it.
    files.answers.push_back(tmp.path());
    dialogs.expect(QStringLiteral("LP records exported: 2"));
    LPRecords::HandleExport_csv();
    dialogs.verifyAllShown();
    QFile f(QDir(tmp.path()).filePath(QStringLiteral("WMRL Export LP.csv")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], QStringLiteral("0 location,1 date,2 cost,3 Gallons,4 paytype"));
    // A comma inside a text is written as "~", since a comma ends a column: "Camp, Store" becomes
    // "Camp~ Store". The cost is written as 1234.50 in the other line, with two decimals and
    // neither currency sign nor thousands comma. The order of the two lines is left open.
    EXPECT_TRUE(lines.contains(QStringLiteral("Camp~ Store,1/10/2024,12.50,3.00,Cash")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Depot,1/10/2024,1234.50,3.00,Cash")));
}

// The export reads the whole purchase table; a read that fails says so with
// the database's words and claims no count.
TEST_F(LPChartsAndExportTest, AnExportWhoseReadFailsIsToldWithoutACount)
{
    auto page = openPage<LPFuelContainerControl>(Pages::LPGas);
    page->BTNLPsave->click();
    typePurchase(*page, QStringLiteral("Depot"), QStringLiteral("1/10/2024"), QStringLiteral("3"), QStringLiteral("9"));
    page->BTNLPsave->click();
    testing_support::settle();
    QTemporaryDir tmp;
    files.answers.push_back(tmp.path());
    testing_support::StatementFault fault(Data::MainDB->handle(), "Select * FROM LP_DBT");
    dialogs.expect(QStringLiteral("Error reading LP Table: "));
    LPRecords::HandleExport_csv();
    dialogs.verifyAllShown();
    EXPECT_EQ(fault.fired(), 1);
    const QString told = dialogs.shownTexts().constLast();
    // The fixed parts of the message are measured without the database's own words. A longer text
    // proves that something stands between them without tying the test to SQLite's wording.
    EXPECT_GT(told.size(), QStringLiteral("Error reading LP Table: \nLPFuelContainerControl.HandleExport_csv").size());
    EXPECT_TRUE(told.endsWith(QStringLiteral("\nLPFuelContainerControl.HandleExport_csv"))) << told.toStdString();
    EXPECT_FALSE(dialogs.shownTexts().join(QLatin1Char('|')).contains(QStringLiteral("LP records exported")));
}

// The fuel unit word names the quantity everywhere the page shows it and the
// export's quantity column; the figures are never converted.
TEST_F(LPChartsAndExportTest, TheUnitWordNamesTheQuantityOnThePageTheSummaryAndTheExport)
{
    // Set before the page is opened, since the captions and headings are given their unit word
    // then.
    GlobalModule::PrefUnitFuel = QStringLiteral("Liter");
    auto page = openPage<LPFuelContainerControl>(Pages::LPGas);
    page->BTNLPsave->click();   // New
    typePurchase(*page, QStringLiteral("Camp"), QStringLiteral("1/10/2024"), QStringLiteral("12.5"), QStringLiteral("45"));
    page->BTNLPsave->click();
    testing_support::settle();
    EXPECT_EQ(page->laLPwordgal->text(), QStringLiteral("Liter"));
    EXPECT_EQ(page->laLPcostPG->text(), QStringLiteral("Cost per Liter"));
    EXPECT_EQ(page->LBLP->Heading(3), QStringLiteral("Liters"));
    EXPECT_EQ(page->RadioButton1[1]->text(), QStringLiteral("Liter"));
    EXPECT_TRUE(page->RadioButton1[0]->isChecked());
    EXPECT_EQ(page->LBLPsm->Heading(3), QStringLiteral("Liters"));
    EXPECT_EQ(page->LBLPsm->Heading(4), QStringLiteral("Per Liter"));
    // Same figures as with gallons, 45 / 12.5 = $3.60: the unit changes the words and leaves the
    // numbers alone.
    EXPECT_EQ(page->LBLPsm->Rows().value(0), (QStringList{"2024", "Jan", "$45.00", "12.50", "$3.60"}));

    QTemporaryDir tmp;
    files.answers.push_back(tmp.path());
    dialogs.expect(QStringLiteral("LP records exported: 1"));
    LPRecords::HandleExport_csv();
    dialogs.verifyAllShown();
    QFile f(QDir(tmp.path()).filePath(QStringLiteral("WMRL Export LP.csv")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // No payment was chosen for this purchase, so its line ends with a comma and an empty last
    // column.
    EXPECT_EQ(QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts),
              (QStringList{"0 location,1 date,2 cost,3 Liters,4 paytype", "Camp,1/10/2024,45.00,12.50,"}));
}

} // namespace

namespace {

using namespace lp_test;

class LPEntryAidsTest : public PageFixture {};

TEST_F(LPEntryAidsTest, TheConverterFillsOnlyAnEmptyQuantityAndRightClickEmptiesTheCost)
{
    auto page = openPage<LPFuelContainerControl>(Pages::LPGas);
    page->BTNLPsave->click();   // New
    page->pbLPcalUnits->click();
    // A QPointer turns to null if the window is deleted. As the window may go after handing over
    // its result, the pointer is fetched anew before the second use.
    QPointer<WinCalUnits> w = WinCalUnits::instance();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->btnresult->text(), WinCalUnits::LPFuel);
    // The result is put straight into the converter's output field, as the conversion itself is
    // not under test here.
    w->tfConvOut->setText(QStringLiteral("7.93"));
    w->btnresult->click();
    testing_support::settle();
    EXPECT_EQ(page->tfLPgal->text(), QStringLiteral("7.93"));
    EXPECT_EQ(page->BTNLPsave->text(), RecordEditor::kSave);   // an edit like typing

    page->pbLPcalUnits->click();
    w = WinCalUnits::instance();
    w->tfConvOut->setText(QStringLiteral("1.00"));
    // The quantity now holds 7.93, so the converter must not overwrite it. The page says so and
    // the 1.00 is dropped.
    dialogs.expect(QStringLiteral("LP Fuel field 'Gallon' already contains data?"));
    w->btnresult->click();
    dialogs.verifyAllShown();
    EXPECT_EQ(page->tfLPgal->text(), QStringLiteral("7.93"));
    w->close();

    testing_support::retype(page->tfLPcost, QStringLiteral("$12.00"));
    // Sends the signal a right click leads to, without depending on how the platform turns mouse
    // presses into context menus.
    emit page->tfLPcost->customContextMenuRequested(QPoint(2, 2));
    EXPECT_TRUE(page->tfLPcost->text().isEmpty());
}

TEST_F(LPEntryAidsTest, TooltipsFollowThePreferenceAndTheCaptionsAtOpening)
{
    // A new page is opened for each setting, because the tips are put on the controls when the
    // page opens.
    for (const bool on : {true, false}) {
        GlobalModule::PrefToolTip = on;
        auto page = openPage<LPFuelContainerControl>(Pages::LPGas);
        // Gives the expected text with the preference on and an empty one with it off, so a tip
        // left behind by mistake fails as well.
        const auto tip = [&](const QString& text) { return on ? text : QString(); };
        EXPECT_EQ(page->BTNLPsave->toolTip(), tip(QStringLiteral("Clears data for keying data for new record.")));
        EXPECT_EQ(page->BtnLPdel->toolTip(), tip(QStringLiteral("Delete displayed record.")));
        EXPECT_EQ(page->tfLPcost->toolTip(), tip(QStringLiteral("\nLP purchase cost.")));
        EXPECT_EQ(page->LBLP->toolTip(), tip(QStringLiteral("\nData from highlighted row is shown below.")));
        EXPECT_EQ(page->fldlprec->toolTip(), tip(QStringLiteral("\nNumber of LP Fuel records.")));
    }
}

TEST_F(LPEntryAidsTest, TheCalendarMarksAnEditAndARightClickKeepsTheDate)
{
    auto page = openPage<LPFuelContainerControl>(Pages::LPGas);
    page->BTNLPsave->click();   // New
    typePurchase(*page, QStringLiteral("Depot"), QStringLiteral("2/1/2024"), QStringLiteral("4"), QStringLiteral("10"));
    page->BTNLPsave->click();
    testing_support::settle();
    ASSERT_EQ(page->BTNLPsave->text(), RecordEditor::kNew);
    // Leaving the calendar without a day keeps the date and marks an edit.
    modals.expect<CalendarWindow>([](CalendarWindow& w) { w.reject(); });
    testing_support::click(page->tfLPdate, {5, 5});
    EXPECT_EQ(page->tfLPdate->text(), QStringLiteral("2/1/2024"));
    EXPECT_EQ(page->BTNLPsave->text(), RecordEditor::kSave);
    EXPECT_EQ(page->BtnLPdel->text(), RecordEditor::kCancel);
    // The press is sent straight to the field. No calendar is arranged for this time, since a
    // right click is not meant to open one or to empty the field as it does with the cost.
    QMouseEvent right(QEvent::MouseButtonPress, QPointF(5, 5), page->tfLPdate->mapToGlobal(QPointF(5, 5)),
                      Qt::RightButton, Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(page->tfLPdate, &right);
    EXPECT_EQ(page->tfLPdate->text(), QStringLiteral("2/1/2024"));
}

} // namespace

namespace {

class LPLayoutTest : public lp_test::PageFixture {};

// Both lists rule their columns apart, not their rows.
TEST_F(LPLayoutTest, BothListsHaveColumnLinesOnly)
{
    auto page = openPage<LPFuelContainerControl>(Pages::LPGas);
    for (platform::ListBox* list : {page->LBLP, page->LBLPsm}) {
        EXPECT_TRUE(list->VerticalGridLines()) << list->objectName().toStdString();
        EXPECT_FALSE(list->HorizontalGridLines()) << list->objectName().toStdString();
    }
}

// At the page's own size (1100 × 800) every control stands at its frame:
// those under the tab panel in page coordinates, those of the chart box in
// the box's own.
TEST_F(LPLayoutTest, ControlsStandAtTheirFramesAtTheDesignSize)
{
    auto page = openPage<LPFuelContainerControl>(Pages::LPGas);
    // The box is found by its object name, unlike the other controls, which the page offers as
    // members.
    QWidget* box = page->findChild<QWidget*>(QStringLiteral("Rectangle1"));
    ASSERT_TRUE(box);
    // Finds a caption by its text, taking the first match. It returns null when there is none,
    // which the check in the loop reports under the name of the case.
    const auto caption = [&page](const QString& text) -> QWidget* {
        for (QLabel* l : page->findChildren<QLabel*>())
            if (l->text() == text)
                return l;
        return nullptr;
    };
    // Every frame is the page's own, wherever the panel's frame and tab bar
    // put the tab pages: a tab's controls are measured on the page, with
    // their tab on show. As the page grows the lists stretch, the chart box
    // keeps to the right edge and the entry row to the bottom.
    enum Follow { Stretch, Right, Bottom, Corner };
    // The frames are for the 1100 × 800 page and the last column says how a control follows a
    // change of size: by growing with it, or by moving with the right edge, the bottom edge or
    // both.
    const struct {
        const char* name;
        QWidget* control;
        int tab;   // -1: below the tabs
        QRect frame;
        Follow follow;
    } cases[] = {
        {"Units Conversion", page->pbLPcalUnits, -1, QRect(20, 760, 134, 20), Bottom},
        {"Delete", page->BtnLPdel, -1, QRect(908, 760, 80, 20), Corner},
        {"New", page->BTNLPsave, -1, QRect(1000, 760, 80, 20), Corner},
        {"purchases", page->LBLP, 0, QRect(40, 99, 1020, 535), Stretch},
        {"Location caption", caption(QStringLiteral("Location")), 0, QRect(40, 646, 100, 12), Bottom},
        {"Date caption", caption(QStringLiteral("Date")), 0, QRect(353, 646, 100, 12), Bottom},
        {"Cost caption", caption(QStringLiteral("Cost")), 0, QRect(593, 646, 80, 12), Bottom},
        {"Payment caption", caption(QStringLiteral("Payment Method")), 0, QRect(701, 646, 120, 12), Bottom},
        {"unit caption", page->laLPwordgal, 0, QRect(496, 646, 80, 12), Bottom},
        {"location", page->cbLPLocation, 0, QRect(40, 661, 293, 22), Bottom},
        {"date", page->tfLPdate, 0, QRect(353, 661, 120, 22), Bottom},
        {"quantity", page->tfLPgal, 0, QRect(496, 661, 80, 22), Bottom},
        {"cost", page->tfLPcost, 0, QRect(593, 661, 80, 22), Bottom},
        {"payment", page->pmLPpaytype, 0, QRect(701, 661, 186, 22), Bottom},
        {"cost per unit", page->tfLPpergal, 0, QRect(593, 695, 80, 22), Bottom},
        {"summary", page->LBLPsm, 1, QRect(40, 99, 761, 620), Stretch},
        {"chart box", box, 1, QRect(813, 99, 247, 288), Right},
        {"Chart Data", page->gbType, 1, QRect(833, 119, 207, 103), Right},
        {"Cost choice", page->RadioButton1[0], 1, QRect(860, 147, 100, 20), Right},
        {"unit choice", page->RadioButton1[1], 1, QRect(860, 179, 100, 20), Right},
        {"bar by month", page->pbByMonth, 1, QRect(833, 237, 207, 20), Right},
        {"line by month", page->pbByMonth1, 1, QRect(833, 268, 207, 20), Right},
        {"bar by year", page->pbByYear, 1, QRect(833, 302, 207, 20), Right},
        {"line by year", page->pbByYear1, 1, QRect(833, 334, 207, 20), Right},
    };
    // At the page's own size, and at the smallest window's page, where the
    // locked edges keep their distances.
    const QSize sizes[] = {QSize(1100, 800), QSize(1150, 680)};
    for (const QSize& size : sizes) {
        page->resize(size);
        // At 1150 × 680 this gives dw = 50 and dh = -120. The purchase list grows to 1070 × 415 in
        // its place, and Delete moves from (908, 760) to (958, 640) without changing its size.
        const int dw = size.width() - 1100, dh = size.height() - 800;
        for (int tab : {0, 1}) {
            page->tpLP->setCurrentIndex(tab);
            testing_support::settle();
            for (const auto& c : cases) {
                // A control on a tab is measured while that tab is in front. Those below the tabs,
                // marked -1, are measured with either.
                if (c.tab >= 0 && c.tab != tab)
                    continue;
                SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(size.width()));
                ASSERT_TRUE(c.control);
                QRect want = c.frame;
                switch (c.follow) {
                case Stretch: want.adjust(0, 0, dw, dh); break;
                case Right: want.translate(dw, 0); break;
                case Bottom: want.translate(0, dh); break;
                case Corner: want.translate(dw, dh); break;
                }
                // Maps the top left corner to the page, so controls nested in a tab or in the
                // chart box can be compared in one set of coordinates.
                EXPECT_EQ(QRect(c.control->mapTo(page.get(), QPoint(0, 0)), c.control->size()), want);
            }
        }
    }
}

TEST_F(LPLayoutTest, BothTabsFitTheSmallestWindow)
{
    auto page = openPage<LPFuelContainerControl>(Pages::LPGas);
    testing_support::settle();
    testing_support::ExpectFitsWithoutOverlap(*page, page->HeaderRectangle);
    for (int tab = 0; tab < 2; ++tab) {
        page->tpLP->setCurrentIndex(tab);
        testing_support::settle();
        // Measured for one tab at a time, as the two share the same space and would overlap by
        // nature.
        testing_support::ExpectFitsWithoutOverlap(*page->tpLP->currentWidget());
    }
    const QList<QLabel*> labels = page->findChildren<QLabel*>();
    // Looks for a label whose buddy is the field. In Qt that link joins a caption to its control
    // for keyboard shortcuts and screen readers; a caption that merely stands above the field
    // would not pass.
    for (QWidget* w : {static_cast<QWidget*>(page->cbLPLocation), static_cast<QWidget*>(page->tfLPdate),
                       static_cast<QWidget*>(page->tfLPgal), static_cast<QWidget*>(page->tfLPcost),
                       static_cast<QWidget*>(page->pmLPpaytype)})
        EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [w](QLabel* l) { return l->buddy() == w; }))
            << w->objectName().toStdString();
}

} // namespace

namespace {

class LPReadOnlyTest : public lp_test::PageFixture {};

TEST_F(LPReadOnlyTest, AFileOpenForReadingOnlyIsListedAndSummedWithoutWriting)
{
    Data::MainDB->sqlExecute(
        QStringLiteral("INSERT INTO LP_DBT (location, date, gal, cost, cost_per_gal) VALUES ('Camp', '1/10/2024', 12.5, 45, 3.6)"));
    // Refused before the page opens, so the counters cannot be settled at its first showing,
    // although the purchase above was stored without being counted.
    Data::MainDB->refuseWrites();
    auto page = openPage<LPFuelContainerControl>(Pages::LPGas);
    EXPECT_EQ(page->LBLP->ListCount(), 1);
    ASSERT_GE(page->LBLPsm->ListCount(), 2);
    // Row 0 is January and row 1 the TOTAL. The figures are right without a counter for 2024,
    // because they are summed from the purchases.
    EXPECT_EQ(page->LBLPsm->Rows().at(1), (QStringList{"2024", "TOTAL", "$45.00", "12.50", "$3.60"}));
}

TEST_F(LPReadOnlyTest, AListFillNeverWritesEvenWhenTheCountersDisagree)
{
    auto page = openPage<LPFuelContainerControl>(Pages::LPGas);
    // Stored after the page has opened and settled its counters, so the table knows nothing of
    // this purchase when the list is filled again.
    Data::MainDB->sqlExecute(
        QStringLiteral("INSERT INTO LP_DBT (location, date, gal, cost, cost_per_gal) VALUES ('Camp', '1/10/2024', 12.5, 45, 3.6)"));
    // Writes refused without the program being told: one tried would fail
    // with an error box.
    Data::MainDB->sqlExecute(QStringLiteral("PRAGMA query_only = ON"));
    page->Editor().RefillList();
    EXPECT_EQ(page->LBLP->ListCount(), 1);
    ASSERT_GE(page->LBLPsm->ListCount(), 2);
    EXPECT_EQ(page->LBLPsm->Rows().at(1), (QStringList{"2024", "TOTAL", "$45.00", "12.50", "$3.60"}));
    Data::MainDB->sqlExecute(QStringLiteral("PRAGMA query_only = OFF"));
}

// A purchase deleted behind the page leaves the list when deleted, and the
// count shown goes down with it; the counters keep the purchase that stays.
TEST_F(LPPageTest, APurchaseGoneBehindThePageLeavesTheListAndTheCount)
{
    auto page = open();
    add(*page, QStringLiteral("Stays"), QStringLiteral("1/1/2023"), QStringLiteral("1"), QStringLiteral("5"));
    add(*page, QStringLiteral("Gone"), QStringLiteral("1/1/2024"), QStringLiteral("1"), QStringLiteral("2"));
    page->LBLP->SetListIndex(rowOf(*page, QStringLiteral("Gone")));
    settle();
    ASSERT_EQ(page->fldlprec->text(), QStringLiteral("2"));
    // Takes the record away while its row is chosen and shown. The delete below then finds nothing
    // to remove, yet it has to end like any other, with the row gone and no error message.
    Data::MainDB->sqlExecute(QStringLiteral("DELETE FROM LP_DBT WHERE location = 'Gone'"));
    dialogs.expect(QStringLiteral("Do you want to delete the selected record?"));
    page->BtnLPdel->click();
    settle();
    dialogs.verifyAllShown();
    EXPECT_EQ(page->LBLP->ListCount(), 1);
    EXPECT_EQ(rowOf(*page, QStringLiteral("Gone")), -1);
    EXPECT_EQ(page->fldlprec->text(), QStringLiteral("1"));
    EXPECT_EQ(GlobalModule::NumOfLPRecords, 1);
    // The purchase of 2023 was not involved, and its 5.00 has to be untouched by a delete that
    // found no amounts to take away.
    EXPECT_EQ(LPRecords::ReadCounters()->at(2023).cost[12], 5.0);
}

} // namespace
