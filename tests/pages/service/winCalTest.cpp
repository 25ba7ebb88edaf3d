/*
 * Drives the winCal sheet from the Service page, from adding up amounts to writing their total
 * into one cost field. A test queues a handler with modals.expect, then clicks the page's pbCal.
 * The handler acts on the open sheet, and the page and database are checked once the click has
 * returned. Handlers and expected dialogs must therefore be queued before the click that raises
 * them. Between sheet and page the total travels as text with a sign and currency symbol, and only
 * the page's Save turns it into a stored number.
 */
#include "ScannedDocumentsSupport.h"

#include "../../shared/ModalScript.h"
#include "pages/service/winCal.h"
#include "data/PrefStore.h"
#include "platform/widgets/PopupMenu.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace {

using namespace service_test;
using testing_support::ModalScript;

class winCalTest : public ScannedDocumentsFixture {
protected:
    // The Service page showing service 1, with labor and parts costs of 100 and 40.
    ServiceContainerControl& shown()
    {
        service(1, QStringLiteral("Water Pump"), QStringLiteral("1/1/2020"), std::nullopt, QStringLiteral("Open"));
        // The costs are set by SQL before the page opens, so that the record is loaded with them.
        // The total of 140 is stored here as well, being 100 + 40.
        Data::MainDB->sqlExecute(QStringLiteral("UPDATE t_service SET cost_labor = 100, cost_parts = 40, cost = 140 WHERE id = 1"));
        ServiceContainerControl& p = openServicePage();
        EXPECT_TRUE(p.ServFindInLB(QStringLiteral("1")));
        // The kNew caption shows that no edit is pending, so a later kSave can only come from what
        // the test did.
        EXPECT_EQ(p.btnServSave->text(), RecordEditor::kNew);
        return p;
    }

    // Enters one amount as a user would: typed into the field, then booked with bbAdd or bbSub.
    // The button decides the sign, since the field refuses "-". An empty amount is allowed and
    // gives a row of zero.
    static void enter(winCal& w, const QString& amount, QToolButton* button)
    {
        testing_support::type(w.tfAmt, amount);
        button->click();
    }

    static QList<QStringList> rows(const winCal& w) { return w.lbCal->Rows(); }

    // The row counts from 0, while the sheet's question counts from 1. visualRect gives viewport
    // coordinates, so the click has to go to the viewport and not to the list itself.
    static void doubleClickRow(winCal& w, int row)
    {
        const QRect r = w.lbCal->visualRect(w.lbCal->model()->index(row, 0));
        testing_support::doubleClick(w.lbCal->viewport(), r.center());
    }

    // Holds the queued handlers, used in the order they were added, one for each sheet opened; its
    // shown member counts the sheets.
    ModalScript modals;
};

TEST_F(winCalTest, AddedAndSubtractedAmountsReplaceTheChosenCostAndMarkTheServiceChanged)
{
    ServiceContainerControl& p = shown();
    ASSERT_EQ(p.FldServCost_Parts->text(), QStringLiteral("$40.00"));
    modals.expect<winCal>([&](winCal& w) {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Calculate"));
        EXPECT_EQ(w.size(), QSize(435, 420));
        EXPECT_EQ(w.minimumSize(), QSize(64, 64));
        // Modal to the page's window alone: the program's other windows stay usable.
        EXPECT_EQ(w.windowModality(), Qt::WindowModal);
        EXPECT_EQ(w.parentWidget(), p.window());
        EXPECT_EQ(QApplication::activeModalWidget(), &w);
        EXPECT_EQ(w.laTot->text(), QStringLiteral("0"));
        EXPECT_EQ(w.pumCal->Text(), QStringLiteral("Please Select"));
        enter(w, QStringLiteral("12.5"), w.bbAdd);
        enter(w, QStringLiteral("2.25"), w.bbSub);
        EXPECT_EQ(rows(w), (QList<QStringList>{{"1", "$+12.50"}, {"2", "$-2.25"}}));
        EXPECT_EQ(w.laTot->text(), QStringLiteral("$+10.25"));
        // The field is emptied after an entry, so the next amount typed does not run on from the
        // last.
        EXPECT_TRUE(w.tfAmt->text().isEmpty());

        // No field chosen: told so, and the sheet stays as it is.
        dialogs.expect(QStringLiteral("Please make a selection or cancel"));
        w.pbClose->click();
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(w.lbCal->ListCount(), 2);

        w.pumCal->SetListIndex(2);   // Part Cost
        w.pbClose->click();
    });
    p.pbCal->click();
    EXPECT_EQ(modals.shown, 1);
    dialogs.verifyAllShown();
    // The total replaces the old $40.00 and is not added to it. The page then recounts its own
    // total: 100 + 10.25 = 110.25.
    EXPECT_EQ(p.FldServCost_Parts->text(), QStringLiteral("$+10.25"));
    EXPECT_EQ(p.FldServCost_Total->text(), QStringLiteral("$110.25"));
    EXPECT_EQ(p.btnServSave->text(), RecordEditor::kSave);
    p.btnServSave->click();
    // The field reads "$+10.25", yet the database gets the plain number, so saving has to cope
    // with both the symbol and the plus sign.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT cost_parts FROM t_service WHERE id = 1")).toDouble(), 10.25);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT cost FROM t_service WHERE id = 1")).toDouble(), 110.25);
    EXPECT_EQ(winCal::existing(), nullptr);
}

// Under another currency symbol the sheet still shows "$", but the total
// goes into the cost field in the chosen symbol: the page counts it in its
// total and saves it, where "$+10.25" was refused as no number.
TEST_F(winCalTest, UnderAnotherCurrencySymbolTheTotalIsWrittenInItAndSaved)
{
    const struct {
        const char* symbol;
        const char* amount;
        // A pointer to member, because the table is built before any sheet exists; the handler
        // applies it to the sheet it is given.
        QToolButton* winCal::*button;
        const char* written;
        const char* total;
        double stored;
    } cases[] = {
        {"\u00a3", "10.25", &winCal::bbAdd, "\u00a3+10.25", "\u00a3110.25", 10.25},
        {"\u20ac", "2.5", &winCal::bbSub, "\u20ac-2.50", "\u20ac97.50", -2.5},
    };
    service(1, QStringLiteral("Water Pump"), QStringLiteral("1/1/2020"), std::nullopt, QStringLiteral("Open"));
    Data::MainDB->sqlExecute(QStringLiteral("UPDATE t_service SET cost_labor = 100, cost_parts = 40, cost = 140 WHERE id = 1"));
    ServiceContainerControl& p = openServicePage();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.symbol);
        GlobalModule::prefcurrencysysmbol = QString::fromUtf8(c.symbol);
        // The symbol is applied before the record is selected again and the sheet opened, so both
        // work under the new one.
        GlobalModule::SetCurrencySymbol();
        ASSERT_TRUE(p.ServFindInLB(QStringLiteral("1")));
        modals.expect<winCal>([&](winCal& w) {
            enter(w, QLatin1String(c.amount), w.*c.button);
            EXPECT_TRUE(w.laTot->text().startsWith(QLatin1Char('$')));
            w.pumCal->SetListIndex(2);   // Part Cost
            w.pbClose->click();
        });
        p.pbCal->click();
        EXPECT_EQ(p.FldServCost_Parts->text(), QString::fromUtf8(c.written));
        EXPECT_EQ(p.FldServCost_Total->text(), QString::fromUtf8(c.total));
        p.btnServSave->click();
        dialogs.verifyAllShown();
        EXPECT_EQ(p.btnServSave->text(), RecordEditor::kNew);
        EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT cost_parts FROM t_service WHERE id = 1")).toDouble(), c.stored);
        // Labor stays at 100 through both passes and the second parts cost overwrites the first:
        // 100 + 10.25 = 110.25, then 100 - 2.5 = 97.5.
        EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT cost FROM t_service WHERE id = 1")).toDouble(), 100 + c.stored);
    }
}

TEST_F(winCalTest, CancelAndTheCloseBoxWriteNothingButMarkTheServiceChangedAndEscapeIsNoCancel)
{
    ServiceContainerControl& p = shown();
    modals.expect<winCal>([&](winCal& w) {
        enter(w, QStringLiteral("30"), w.bbAdd);
        w.pumCal->SetListIndex(1);
        // An amount and a field are already chosen here, so a missing choice cannot be what keeps
        // the sheet open.
        testing_support::key(&w, Qt::Key_Escape);
        EXPECT_TRUE(w.isVisible());
        w.pbCancel->click();
    });
    p.pbCal->click();
    modals.expect<winCal>([&](winCal& w) {
        // A fresh sheet every time.
        EXPECT_EQ(w.lbCal->ListCount(), 0);
        EXPECT_EQ(w.laTot->text(), QStringLiteral("0"));
        EXPECT_EQ(w.pumCal->ListIndex(), 0);
        enter(w, QStringLiteral("30"), w.bbAdd);
        w.pumCal->SetListIndex(1);
        w.close();
    });
    p.pbCal->click();
    EXPECT_EQ(modals.shown, 2);
    EXPECT_EQ(p.FldServCost_labor->text(), QStringLiteral("$100.00"));
    // Opening the sheet is enough to put the page into editing, even though neither run changed a
    // cost.
    EXPECT_EQ(p.btnServSave->text(), RecordEditor::kSave);
    EXPECT_EQ(p.CancelButton->text(), RecordEditor::kCancel);
}

TEST_F(winCalTest, DoubleClickTakesTheRowsAmountOffAndRowsKeepTheirNumbers)
{
    ServiceContainerControl& p = shown();
    modals.expect<winCal>([&](winCal& w) {
        enter(w, QStringLiteral("10"), w.bbAdd);
        enter(w, QStringLiteral("4"), w.bbSub);
        enter(w, QStringLiteral("1,000"), w.bbAdd);   // the "," is refused as typed
        // With the comma dropped, "1000" is booked and the list adds its own grouping. The total
        // is 10 - 4 + 1000 = 1,006.
        EXPECT_EQ(rows(w).last(), (QStringList{"3", "$+1,000.00"}));
        EXPECT_EQ(w.laTot->text(), QStringLiteral("$+1,006.00"));
        // Row numbers line up on their end, set in from the column's edge.
        EXPECT_EQ(w.lbCal->ColumnAlignment(0), platform::ListBox::Alignment::Decimal);
        EXPECT_EQ(w.lbCal->ColumnAlignmentOffset(0), -20);

        // No takes nothing off.
        dialogs.expect(QStringLiteral("Do you want to delete amount $-4.00 in row 2?"), platform::Button::Cancel);
        doubleClickRow(w, 1);
        EXPECT_EQ(w.lbCal->ListCount(), 3);

        // Deleting a subtracted row raises the total by it.
        dialogs.expect(QStringLiteral("Do you want to delete amount $-4.00 in row 2?"));
        // Taking off -4 means 1,006 - (-4) = 1,010. The remaining rows are not renumbered, which
        // leaves 1 and 3.
        doubleClickRow(w, 1);
        EXPECT_EQ(rows(w), (QList<QStringList>{{"1", "$+10.00"}, {"3", "$+1,000.00"}}));
        EXPECT_EQ(w.laTot->text(), QStringLiteral("$+1,010.00"));

        // The next row takes the count after it is added; the question names
        // the position, not the number shown.
        enter(w, QString(), w.bbSub);
        // Two rows were left, so the new one becomes 3 and that number now appears twice. A
        // subtracted zero shows a plus sign.
        EXPECT_EQ(rows(w).last(), (QStringList{"3", "$+0.00"}));
        dialogs.expect(QStringLiteral("Do you want to delete amount $+1,000.00 in row 2?"));
        // Position 2 holds the older row numbered 3, so 1,000 comes off and the zero row stays.
        doubleClickRow(w, 1);
        EXPECT_EQ(w.laTot->text(), QStringLiteral("$+10.00"));

        // A double-click below the rows asks nothing.
        testing_support::doubleClick(w.lbCal->viewport(), QPoint(20, w.lbCal->viewport()->height() - 4));
        EXPECT_EQ(w.lbCal->ListCount(), 2);

        // An amount with more decimals counts in full but comes off as shown.
        enter(w, QStringLiteral("0.006"), w.bbAdd);
        EXPECT_EQ(w.laTot->text(), QStringLiteral("$+10.01"));
        EXPECT_DOUBLE_EQ(w.Amt, 10.006);
        dialogs.expect(QStringLiteral("Do you want to delete amount $+0.01 in row 3?"));
        doubleClickRow(w, 2);
        // The row shows 0.01 for 0.006, and the shown value is subtracted: 10.006 - 0.01 = 9.996.
        // The comparison needs a tolerance because the steps are done in floating point.
        EXPECT_NEAR(w.Amt, 9.996, 1e-9);
        EXPECT_EQ(w.laTot->text(), QStringLiteral("$+10.00"));

        w.pumCal->SetListIndex(5);   // Tax
        w.pbClose->click();
    });
    p.pbCal->click();
    dialogs.verifyAllShown();
    // The field receives the rounded text of the total, not the 9.996 behind it.
    EXPECT_EQ(p.FldServCost_tax->text(), QStringLiteral("$+10.00"));
}

TEST_F(winCalTest, TheAmountFieldTakesOnlyDigitsAndPointsAndReturnDoesNotClose)
{
    ServiceContainerControl& p = shown();
    modals.expect<winCal>([&](winCal& w) {
        testing_support::type(w.tfAmt, QStringLiteral("a,-$1.2.3"));
        EXPECT_EQ(w.tfAmt->text(), QStringLiteral("1.2.3"));
        // Chosen before Return is pressed, so that a sheet closed by the key would not be held
        // back by the question for a selection.
        w.pumCal->SetListIndex(1);
        testing_support::key(w.tfAmt, Qt::Key_Return);
        EXPECT_TRUE(w.isVisible());
        w.bbAdd->click();
        // Several points can be typed, but the number ends at the second one: "1.2.3" counts as
        // 1.2.
        EXPECT_EQ(w.laTot->text(), QStringLiteral("$+1.20"));
        w.pbClose->click();
    });
    p.pbCal->click();
    EXPECT_EQ(p.FldServCost_labor->text(), QStringLiteral("$+1.20"));
}

TEST_F(winCalTest, CloseWithNothingEnteredWritesZeroAndANegativeTotalKeepsItsSign)
{
    ServiceContainerControl& p = shown();
    modals.expect<winCal>([&](winCal& w) {
        // Dotted lines between the amounts, solid ones between the columns.
        EXPECT_TRUE(w.lbCal->HorizontalGridLines());
        EXPECT_EQ(w.lbCal->HorizontalGridLineStyle(), Qt::DotLine);
        EXPECT_TRUE(w.lbCal->VerticalGridLines());
        w.pumCal->SetListIndex(3);
        w.pbClose->click();
    });
    p.pbCal->click();
    // With no rows the total is a bare "0" without symbol or decimals, and it is written just like
    // that. It still counts as a change to the service.
    EXPECT_EQ(p.FldServCost_shop->text(), QStringLiteral("0"));
    EXPECT_EQ(p.btnServSave->text(), RecordEditor::kSave);
    modals.expect<winCal>([&](winCal& w) {
        enter(w, QStringLiteral("5"), w.bbSub);
        w.pumCal->SetListIndex(4);
        w.pbClose->click();
    });
    p.pbCal->click();
    EXPECT_EQ(p.FldServCost_disc->text(), QStringLiteral("$-5.00"));
}

} // namespace
