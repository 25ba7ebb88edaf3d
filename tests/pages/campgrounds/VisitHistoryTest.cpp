// The Visit History and History List tabs driven as a user would: a
// campground's stays listed oldest first, added, corrected (also the arrival
// date) without a second row, refused when another visit holds the date,
// deleted, taken over from a reservation, and every stay in the History List.

#include "CampgroundPageSupport.h"
#include "StatementFault.h"
#include "PageLayout.h"
#include "ListStripe.h"

#include "data/GlobalModule.h"
#include "pages/campgrounds/ccCGHist.h"
#include "pages/campgrounds/VisitDates.h"
#include "pages/campgrounds/ccCGHistList.h"
#include "platform/widgets/ListBox.h"
#include "platform/widgets/PopupMenu.h"
#include "shared/ControlHelpers.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>

namespace {

using platform::Button;
using testing_support::settle;
using namespace campgrounds_test;

class VisitHistoryTest : public CampgroundTabFixture<8> {
protected:

    void visit(const QString& campground, const QString& arrival, const QString& extra = QString(),
               const QString& values = QString())
    {
        exec(QStringLiteral("INSERT INTO CGHist (campground, tfArrivalDate") + extra + QStringLiteral(") VALUES ('")
             + campground + QStringLiteral("', '") + arrival + QStringLiteral("'") + values + QStringLiteral(")"));
    }

    static QStringList dates(ccCGHist& h)
    {
        QStringList out;
        for (int row = 0; row < h.lbLHist->ListCount(); ++row)
            out << h.lbLHist->Cell(row, 0);
        return out;
    }

    QString stored(const QString& column, const QString& arrival)
    {
        return scalar(QStringLiteral("SELECT ") + column + QStringLiteral(" FROM CGHist WHERE tfArrivalDate = '")
                      + arrival + QStringLiteral("'"))
            .toString();
    }
};

TEST_F(VisitHistoryTest, TheCampgroundsVisitsListOldestFirstAndTheEarliestIsLoaded)
{
    visit(QStringLiteral("Aspen"), QStringLiteral("7/4/2021"));
    visit(QStringLiteral("Aspen"), QStringLiteral("3/15/2020"),
          QStringLiteral(", tfDepartDate, tfStayDays, tfCampFee, cbwifi, pumWether, pumSiteType, pumCoverage2"),
          QStringLiteral(", '3/20/2020', '9', '1234.5', 1, 'Rain', 'Mansion', ''"));
    visit(QStringLiteral("Aspen"), QStringLiteral("1/1/2022"));
    visit(QStringLiteral("Birch"), QStringLiteral("5/5/2019"));
    // Stored under a twin campground's exact name: that campground's visit alone.
    testing_support::storeCampground(QStringLiteral("aspen"));
    visit(QStringLiteral("aspen"), QStringLiteral("6/6/2018"));
    auto page = open();
    showCampground(*page, QStringLiteral("Aspen"));
    ccCGHist& h = *page->ccCGHist1;
    EXPECT_EQ(dates(h), (QStringList{QStringLiteral("3/15/2020"), QStringLiteral("7/4/2021"), QStringLiteral("1/1/2022")}));
    EXPECT_EQ(h.lbLHist->ListIndex(), 0);
    EXPECT_EQ(h.tfArrivalDate->text(), QStringLiteral("3/15/2020"));
    // Stored nights stand, though the dates give 5.
    EXPECT_EQ(h.tfStayDays->text(), QStringLiteral("9"));
    EXPECT_EQ(h.tfCampFee->text(), QStringLiteral("$1,234.50"));
    EXPECT_TRUE(h.cbWiFi->isChecked());
    EXPECT_EQ(h.pumWether->Text(), QStringLiteral("Rain"));
    EXPECT_EQ(h.pumSiteType->ListIndex(), -1);    // a text no longer offered
    EXPECT_EQ(h.pumCoverage[2]->Text(), QStringLiteral("10"));   // empty: the first row
    EXPECT_EQ(h.pbHistSave->text(), QStringLiteral("New Visit"));
    EXPECT_EQ(h.pbHistDel->text(), RecordEditor::kDelete);
    EXPECT_EQ(h.tfArrivalDate->placeholderText(), QStringLiteral("mm/dd/yyyy"));
    EXPECT_EQ(h.tfDepartDate->placeholderText(), QStringLiteral("mm/dd/yyyy"));

    showCampground(*page, QStringLiteral("Birch"));
    EXPECT_EQ(dates(h), QStringList{QStringLiteral("5/5/2019")});
}

// The question before another visit is shown, in the tab's own words.
TEST_F(VisitHistoryTest, ChoosingAnotherVisitWithEditsAsksAboutTheHistoryRecord)
{
    visit(QStringLiteral("Aspen"), QStringLiteral("7/4/2021"));
    visit(QStringLiteral("Aspen"), QStringLiteral("1/1/2022"));
    auto page = open();
    ccCGHist& h = *page->ccCGHist1;
    retype(h.tfCampFee, QStringLiteral("$20"));
    EXPECT_EQ(h.pbHistSave->text(), QStringLiteral("Save Visit"));
    dialogs.expect(QStringLiteral("Do you want to save changes to History Record?"), platform::Button::Cancel);
    h.lbLHist->SetListIndex(1);
    settle();
    dialogs.verifyAllShown();
    ASSERT_FALSE(dialogs.shown().empty());
    EXPECT_EQ(dialogs.shown().back().explanation, QStringLiteral("If you don't save, your changes will be lost. (1)"));
    // Cancel: no visit selected, the edits kept.
    EXPECT_EQ(h.lbLHist->ListIndex(), -1);
    EXPECT_EQ(h.tfCampFee->text(), QStringLiteral("$20"));
    EXPECT_EQ(h.pbHistSave->text(), QStringLiteral("Save Visit"));
    EXPECT_EQ(h.pbHistDel->text(), RecordEditor::kCancel);

    // Save: the edited visit stored, then the visit chosen shown.
    dialogs.expect(QStringLiteral("Do you want to save changes to History Record?"), platform::Button::Action);
    h.lbLHist->SetListIndex(1);
    settle();
    dialogs.verifyAllShown();
    EXPECT_EQ(stored(QStringLiteral("tfCampFee"), QStringLiteral("7/4/2021")), QStringLiteral("20.0"));
    EXPECT_EQ(h.lbLHist->ListIndex(), 1);
    EXPECT_EQ(h.tfArrivalDate->text(), QStringLiteral("1/1/2022"));
    EXPECT_EQ(h.pbHistSave->text(), QStringLiteral("New Visit"));

    // Saved from the question under another arrival date: a visit of its
    // own, listed beside the one it was loaded from, and kept on show as a
    // new visit is.
    retype(h.tfArrivalDate, QStringLiteral("2/2/2023"));
    dialogs.expect(QStringLiteral("Do you want to save changes to History Record?"), platform::Button::Action);
    h.lbLHist->SetListIndex(0);
    settle();
    dialogs.verifyAllShown();
    EXPECT_EQ(count(QStringLiteral("CGHist")), 3);
    EXPECT_EQ(stored(QStringLiteral("count(*)"), QStringLiteral("1/1/2022")), QStringLiteral("1"));
    EXPECT_EQ(dates(h), (QStringList{QStringLiteral("7/4/2021"), QStringLiteral("1/1/2022"), QStringLiteral("2/2/2023")}));
    EXPECT_EQ(h.tfArrivalDate->text(), QStringLiteral("2/2/2023"));

    // A new visit saved there stays on show under its own row.
    h.pbHistSave->click();   // New
    retype(h.tfArrivalDate, QStringLiteral("9/9/2023"));
    dialogs.expect(QStringLiteral("Do you want to save changes to History Record?"), platform::Button::Action);
    h.lbLHist->SetListIndex(0);
    settle();
    dialogs.verifyAllShown();
    ASSERT_GE(h.lbLHist->ListIndex(), 0);
    EXPECT_EQ(h.lbLHist->Cell(h.lbLHist->ListIndex(), 0), QStringLiteral("9/9/2023"));
    EXPECT_EQ(h.tfArrivalDate->text(), QStringLiteral("9/9/2023"));
    EXPECT_EQ(h.pbHistSave->text(), QStringLiteral("New Visit"));
}

TEST_F(VisitHistoryTest, ANewVisitIsSavedAndAnotherArrivalDateSavesAnotherVisit)
{
    visit(QStringLiteral("Aspen"), QStringLiteral("7/4/2021"));
    auto page = open();
    ccCGHist& h = *page->ccCGHist1;
    h.pbHistSave->click();   // New
    retype(h.tfArrivalDate, QStringLiteral(" 3/15/2020 "));
    retype(h.tfDepartDate, QStringLiteral("3/18/2020"));
    EXPECT_EQ(h.tfStayDays->text(), QStringLiteral("3"));
    retype(h.tfCampFee, QStringLiteral("$1,234.50"));
    h.pumPaymentMeth->SetListIndex(1);
    h.cbWiFi->setChecked(true);
    h.taNote->setPlainText(QStringLiteral("Quiet loop, \"site 4\""));
    h.pbHistSave->click();   // Save
    EXPECT_EQ(dates(h), (QStringList{QStringLiteral("3/15/2020"), QStringLiteral("7/4/2021")}));
    EXPECT_EQ(h.lbLHist->ListIndex(), 0);
    EXPECT_EQ(stored(QStringLiteral("campground"), QStringLiteral("3/15/2020")), QStringLiteral("Aspen"));
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT tfCampFee FROM CGHist WHERE tfArrivalDate = '3/15/2020'")).toDouble(),
                     1234.5);
    EXPECT_EQ(stored(QStringLiteral("pumPaymentMeth"), QStringLiteral("3/15/2020")), QStringLiteral("Cash"));
    EXPECT_EQ(stored(QStringLiteral("cbwifi"), QStringLiteral("3/15/2020")), QStringLiteral("1"));
    EXPECT_EQ(stored(QStringLiteral("taNote"), QStringLiteral("3/15/2020")), QStringLiteral("Quiet loop, \"site 4\""));
    EXPECT_EQ(stored(QStringLiteral("tfStayDays"), QStringLiteral("3/15/2020")), QStringLiteral("3"));
    EXPECT_EQ(h.tfCampFee->text(), QStringLiteral("$1,234.50"));
    EXPECT_EQ(h.pbHistSave->text(), QStringLiteral("New Visit"));

    // Saved under another arrival date, the form is another visit: the one
    // under the old date stays as stored, and the new one is listed and shown.
    retype(h.tfArrivalDate, QStringLiteral("3/16/2020"));
    retype(h.tfCampFee, QStringLiteral("$12"));
    h.pbHistSave->click();
    EXPECT_EQ(count(QStringLiteral("CGHist")), 3);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT tfCampFee FROM CGHist WHERE tfArrivalDate = '3/15/2020'")).toDouble(),
                     1234.5);
    EXPECT_EQ(stored(QStringLiteral("taNote"), QStringLiteral("3/16/2020")), QStringLiteral("Quiet loop, \"site 4\""));
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT tfCampFee FROM CGHist WHERE tfArrivalDate = '3/16/2020'")).toDouble(),
                     12);
    EXPECT_EQ(dates(h), (QStringList{QStringLiteral("3/15/2020"), QStringLiteral("3/16/2020"), QStringLiteral("7/4/2021")}));
    EXPECT_EQ(h.lbLHist->ListIndex(), 1);
    EXPECT_EQ(h.tfArrivalDate->text(), QStringLiteral("3/16/2020"));
    EXPECT_EQ(h.pbHistSave->text(), QStringLiteral("New Visit"));

    // Moved past the other visit: listed in its place. Shown again, the new
    // visit departs before it arrives.
    retype(h.tfArrivalDate, QStringLiteral("8/1/2021"));
    dialogs.expect(QStringLiteral("Warning!  Arrival date after departure date."));
    h.pbHistSave->click();
    dialogs.verifyAllShown();
    EXPECT_EQ(dates(h), (QStringList{QStringLiteral("3/15/2020"), QStringLiteral("3/16/2020"), QStringLiteral("7/4/2021"),
                                     QStringLiteral("8/1/2021")}));
    EXPECT_EQ(h.lbLHist->ListIndex(), 3);

    // Saved under its own date, a visit is rewritten in place.
    retype(h.tfSiteLoc, QStringLiteral("B12"));
    dialogs.expect(QStringLiteral("Warning!  Arrival date after departure date."));
    h.pbHistSave->click();
    dialogs.verifyAllShown();
    EXPECT_EQ(count(QStringLiteral("CGHist")), 4);
    EXPECT_EQ(stored(QStringLiteral("tfSiteLoc"), QStringLiteral("8/1/2021")), QStringLiteral("B12"));
    EXPECT_EQ(h.lbLHist->ListIndex(), 3);
}

TEST_F(VisitHistoryTest, ADateAnotherVisitHoldsOrAFeeThatIsNoAmountIsRefusedAndTheEditsKept)
{
    visit(QStringLiteral("Birch"), QStringLiteral("5/5/2019"), QStringLiteral(", taNote"), QStringLiteral(", 'birch'"));
    visit(QStringLiteral("Aspen"), QStringLiteral("7/4/2021"), QStringLiteral(", taNote"), QStringLiteral(", 'aspen'"));
    auto page = open();
    ccCGHist& h = *page->ccCGHist1;

    // A loaded visit moved onto the other campground's date.
    retype(h.tfArrivalDate, QStringLiteral("5/5/2019"));
    dialogs.expect(QStringLiteral("A visit with this arrival date is already stored."));
    h.pbHistSave->click();
    EXPECT_EQ(stored(QStringLiteral("campground"), QStringLiteral("5/5/2019")), QStringLiteral("Birch"));
    EXPECT_EQ(stored(QStringLiteral("taNote"), QStringLiteral("5/5/2019")), QStringLiteral("birch"));
    EXPECT_EQ(stored(QStringLiteral("taNote"), QStringLiteral("7/4/2021")), QStringLiteral("aspen"));
    EXPECT_EQ(h.tfArrivalDate->text(), QStringLiteral("5/5/2019"));
    EXPECT_EQ(h.pbHistSave->text(), QStringLiteral("Save Visit"));
    EXPECT_EQ(dates(h), QStringList{QStringLiteral("7/4/2021")});

    // A new visit on a date this campground already holds.
    h.pbHistDel->click();   // Cancel
    h.pbHistSave->click();  // New
    retype(h.tfArrivalDate, QStringLiteral("7/4/2021"));
    dialogs.expect(QStringLiteral("A visit with this arrival date is already stored."));
    h.pbHistSave->click();
    EXPECT_EQ(count(QStringLiteral("CGHist")), 2);
    EXPECT_EQ(stored(QStringLiteral("taNote"), QStringLiteral("7/4/2021")), QStringLiteral("aspen"));
    EXPECT_EQ(h.lbLHist->ListCount(), 1);

    // No arrival date: the visit would have no key.
    retype(h.tfArrivalDate, QStringLiteral("  "));
    dialogs.expect(QStringLiteral("Please enter the Arrival Date."));
    h.pbHistSave->click();
    EXPECT_EQ(count(QStringLiteral("CGHist")), 2);

    // A fee that is no amount.
    retype(h.tfArrivalDate, QStringLiteral("9/9/2022"));
    retype(h.tfCampFee, QStringLiteral("abc"));
    dialogs.expect(QStringLiteral("\"abc\" is not an amount"));
    h.pbHistSave->click();
    EXPECT_EQ(count(QStringLiteral("CGHist")), 2);
    EXPECT_EQ(h.tfCampFee->text(), QStringLiteral("abc"));
    dialogs.verifyAllShown();
}

// Cancel with no visit chosen (after the question's Cancel) empties the form:
// it shows no stored visit, so the date of the one it showed before, typed
// into it, is refused as taken instead of emptying that visit.
TEST_F(VisitHistoryTest, AFormCancelledWithNoVisitChosenWritesOverNoStoredVisit)
{
    visit(QStringLiteral("Aspen"), QStringLiteral("7/4/2021"), QStringLiteral(", tfSiteLoc, taNote"),
          QStringLiteral(", 'B2', 'shady'"));
    visit(QStringLiteral("Aspen"), QStringLiteral("1/1/2022"));
    auto page = open();
    ccCGHist& h = *page->ccCGHist1;
    retype(h.tfSiteLoc, QStringLiteral("A4"));
    dialogs.expect(QStringLiteral("Do you want to save changes to History Record?"), platform::Button::Cancel);
    h.lbLHist->SetListIndex(1);
    settle();
    h.pbHistDel->click();   // Cancel
    ASSERT_EQ(h.lbLHist->ListIndex(), -1);
    ASSERT_EQ(h.tfArrivalDate->text(), QString());

    retype(h.tfArrivalDate, QStringLiteral("7/4/2021"));
    retype(h.tfSiteLoc, QStringLiteral("X"));
    dialogs.expect(QStringLiteral("A visit with this arrival date is already stored."));
    h.pbHistSave->click();
    settle();
    dialogs.verifyAllShown();
    EXPECT_EQ(stored(QStringLiteral("tfSiteLoc"), QStringLiteral("7/4/2021")), QStringLiteral("B2"));
    EXPECT_EQ(stored(QStringLiteral("taNote"), QStringLiteral("7/4/2021")), QStringLiteral("shady"));
    EXPECT_EQ(h.tfSiteLoc->text(), QStringLiteral("X"));
    EXPECT_EQ(h.pbHistSave->text(), QStringLiteral("Save Visit"));

    // Under a date no visit holds it is a visit of its own.
    retype(h.tfArrivalDate, QStringLiteral("8/8/2021"));
    h.pbHistSave->click();
    settle();
    EXPECT_EQ(count(QStringLiteral("CGHist")), 3);
    EXPECT_EQ(stored(QStringLiteral("tfSiteLoc"), QStringLiteral("8/8/2021")), QStringLiteral("X"));
    EXPECT_EQ(dates(h), (QStringList{QStringLiteral("7/4/2021"), QStringLiteral("8/8/2021"), QStringLiteral("1/1/2022")}));
}

// A visit an older file holds without an arrival date is saved again under
// its empty key; a dated visit whose date is emptied is still refused.
TEST_F(VisitHistoryTest, AVisitStoredWithoutAnArrivalDateCanBeSavedAgain)
{
    visit(QStringLiteral("Aspen"), QString(), QStringLiteral(", taNote"), QStringLiteral(", 'undated'"));
    visit(QStringLiteral("Aspen"), QStringLiteral("7/4/2021"), QStringLiteral(", taNote"), QStringLiteral(", 'dated'"));
    auto page = open();
    ccCGHist& h = *page->ccCGHist1;
    ASSERT_EQ(dates(h), (QStringList{QString(), QStringLiteral("7/4/2021")}));
    h.lbLHist->SetListIndex(0);
    ASSERT_EQ(h.taNote->toPlainText(), QStringLiteral("undated"));
    h.taNote->setPlainText(QStringLiteral("undated, edited"));
    h.pbHistSave->click();
    dialogs.verifyAllShown();
    EXPECT_EQ(stored(QStringLiteral("taNote"), QString()), QStringLiteral("undated, edited"));
    EXPECT_EQ(count(QStringLiteral("CGHist")), 2);
    EXPECT_EQ(h.pbHistSave->text(), QStringLiteral("New Visit"));

    h.lbLHist->SetListIndex(1);
    retype(h.tfArrivalDate, QString());
    dialogs.expect(QStringLiteral("Please enter the Arrival Date."));
    h.pbHistSave->click();
    dialogs.verifyAllShown();
    EXPECT_EQ(stored(QStringLiteral("taNote"), QStringLiteral("7/4/2021")), QStringLiteral("dated"));
    EXPECT_EQ(count(QStringLiteral("CGHist")), 2);
}

// The undated visit's row is chosen like any other at the question before
// it; a visit saved while no row is chosen leaves the form empty.
TEST_F(VisitHistoryTest, AnUndatedRowIsChosenLikeAnyOtherAndASaveWithNoRowChosenEmptiesTheForm)
{
    struct Case {
        const char* what;
        Button answer;
        bool typedStored;
        int shownRow;   // -1: no row and an empty form
        const char* shownNote;
    };
    const Case cases[] = {
        {"Save, then the undated visit", Button::Action, true, 0, "undated"},
        {"Don't Save, then the undated visit", Button::Alternate, false, 0, "undated"},
        {"Cancel, then the Save button", Button::Cancel, true, -1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        exec(QStringLiteral("DELETE FROM CGHist"));
        visit(QStringLiteral("Aspen"), QString(), QStringLiteral(", taNote"), QStringLiteral(", 'undated'"));
        visit(QStringLiteral("Aspen"), QStringLiteral("7/4/2021"), QStringLiteral(", taNote"), QStringLiteral(", 'dated'"));
        auto page = open();
        ccCGHist& h = *page->ccCGHist1;
        ASSERT_EQ(dates(h), (QStringList{QString(), QStringLiteral("7/4/2021")}));
        h.lbLHist->SetListIndex(1);
        settle();
        h.taNote->setPlainText(QStringLiteral("typed"));
        dialogs.expect(QStringLiteral("Do you want to save changes to History Record?"), c.answer);
        h.lbLHist->SetListIndex(0);
        settle();
        if (c.answer == Button::Cancel) {
            ASSERT_EQ(h.lbLHist->ListIndex(), -1);
            h.pbHistSave->click();
            settle();
        }
        dialogs.verifyAllShown();
        EXPECT_EQ(stored(QStringLiteral("taNote"), QStringLiteral("7/4/2021")),
                  c.typedStored ? QStringLiteral("typed") : QStringLiteral("dated"));
        EXPECT_EQ(stored(QStringLiteral("taNote"), QString()), QStringLiteral("undated"));
        EXPECT_EQ(h.lbLHist->ListIndex(), c.shownRow);
        EXPECT_EQ(h.tfArrivalDate->text(), QString());
        EXPECT_EQ(h.taNote->toPlainText(), QLatin1String(c.shownNote));
        EXPECT_EQ(h.pbHistSave->text(), QStringLiteral("New Visit"));
        EXPECT_EQ(h.pbHistDel->text(), QStringLiteral("Delete"));
        EXPECT_FALSE(h.Editor().HasUnsavedEdits());
    }
}

// Choices the pop-ups no longer offer show no choice and are kept by a save
// of another field; one the user chooses is stored.
TEST_F(VisitHistoryTest, StoredChoicesThePopUpsNoLongerOfferAreKept)
{
    visit(QStringLiteral("Aspen"), QStringLiteral("7/4/2021"), QStringLiteral(", pumPaymentMeth, pumSiteType, taNote"),
          QStringLiteral(", 'Barter', 'Treehouse', 'first'"));
    auto page = open();
    ccCGHist& h = *page->ccCGHist1;
    h.lbLHist->SetListIndex(0);
    settle();
    ASSERT_EQ(h.taNote->toPlainText(), QStringLiteral("first"));
    EXPECT_EQ(h.pumPaymentMeth->ListIndex(), -1);
    h.taNote->setPlainText(QStringLiteral("second"));
    h.pbHistSave->click();
    dialogs.verifyAllShown();
    EXPECT_EQ(stored(QStringLiteral("pumPaymentMeth || '|' || pumSiteType"), QStringLiteral("7/4/2021")),
              QStringLiteral("Barter|Treehouse"));
    ASSERT_GT(h.pumPaymentMeth->ListCount(), 0);
    h.pumPaymentMeth->SetListIndex(0);
    h.pbHistSave->click();
    dialogs.verifyAllShown();
    EXPECT_EQ(stored(QStringLiteral("pumPaymentMeth || '|' || pumSiteType"), QStringLiteral("7/4/2021")),
              h.pumPaymentMeth->RowText(0).trimmed() + QStringLiteral("|Treehouse"));
}

// A fee is read with the chosen currency symbol and its group separators;
// odometer readings are kept as typed.
TEST_F(VisitHistoryTest, AFeeIsReadWithTheChosenSymbolAndReadingsAreKeptAsTyped)
{
    struct Case {
        const char* symbol;
        const char* fee;
        double stored;
    };
    const Case cases[] = {{"$", "$1,234.50", 1234.5}, {"$", "1234.5", 1234.5},  {"\u00A3", "\u00A312", 12},
                          {"\u20AC", "\u20AC8.25", 8.25}, {"$", "12,000", 12000}, {"$", "", 0},
                          {"$", "-$5", -5}};
    auto page = open();
    ccCGHist& h = *page->ccCGHist1;
    int day = 1;
    for (const Case& c : cases) {
        GlobalModule::prefcurrencysysmbol = QString::fromUtf8(c.symbol);
        const QString arrival = QStringLiteral("5/%1/2023").arg(day++);
        h.pbHistSave->click();   // New
        retype(h.tfArrivalDate, arrival);
        retype(h.tfCampFee, QString::fromUtf8(c.fee));
        retype(h.tfODBegin, QStringLiteral("41,000"));
        retype(h.tfODEnd, QStringLiteral("about 41200"));
        h.pbHistSave->click();
        EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT tfCampFee FROM CGHist WHERE tfArrivalDate = '") + arrival
                                + QStringLiteral("'"))
                             .toDouble(),
                         c.stored)
            << c.fee;
        EXPECT_EQ(stored(QStringLiteral("tfODBegin"), arrival), QStringLiteral("41,000")) << c.fee;
        EXPECT_EQ(stored(QStringLiteral("tfODEnd"), arrival), QStringLiteral("about 41200")) << c.fee;
    }
    EXPECT_EQ(count(QStringLiteral("CGHist")), int(std::size(cases)));

    // Another currency's sign is no amount in the chosen one, nor are
    // words or stray separators.
    GlobalModule::prefcurrencysysmbol = QStringLiteral("$");
    for (const char* fee : {"abc", "12 dollars", "\u00A312", "\u20AC8", "12\u20AC", "1,2,3"}) {
        h.pbHistSave->click();
        retype(h.tfArrivalDate, QStringLiteral("6/1/2023"));
        retype(h.tfCampFee, QString::fromUtf8(fee));
        dialogs.expect(QLatin1Char('"') + QString::fromUtf8(fee) + QStringLiteral("\" is not an amount"));
        h.pbHistSave->click();
        h.pbHistDel->click();   // Cancel
    }
    EXPECT_EQ(count(QStringLiteral("CGHist")), int(std::size(cases)));
    dialogs.verifyAllShown();
}

// New on a shown visit offers Save at once; a campground without visits reads
// "New Visit" and "Delete", and Delete asks for a row.
TEST_F(VisitHistoryTest, NewOffersSaveOnAShownVisitAndAnEmptyListStillOffersDelete)
{
    visit(QStringLiteral("Aspen"), QStringLiteral("7/4/2021"));
    auto page = open();
    ccCGHist& h = *page->ccCGHist1;
    // New empties a shown visit: that is an edit, Save is offered at once.
    h.pbHistSave->click();
    EXPECT_EQ(h.tfArrivalDate->text(), QString());
    EXPECT_EQ(h.lbLHist->ListIndex(), 0);
    EXPECT_EQ(h.pbHistSave->text(), QStringLiteral("Save Visit"));
    EXPECT_EQ(h.pbHistDel->text(), RecordEditor::kCancel);
    h.pbHistDel->click();   // Cancel: the visit again
    EXPECT_EQ(h.tfArrivalDate->text(), QStringLiteral("7/4/2021"));

    showCampground(*page, QStringLiteral("Birch"));
    EXPECT_EQ(h.lbLHist->ListCount(), 0);
    EXPECT_EQ(h.pbHistSave->text(), QStringLiteral("New Visit"));
    EXPECT_EQ(h.pbHistDel->text(), RecordEditor::kDelete);
    dialogs.expect(QStringLiteral("Please select a Row in the List Box and try again."));
    h.pbHistDel->click();
    dialogs.verifyAllShown();
    h.pbHistSave->click();   // New on an empty form: still New, and Cancel
    EXPECT_EQ(h.pbHistSave->text(), QStringLiteral("New Visit"));
    EXPECT_EQ(h.pbHistDel->text(), RecordEditor::kCancel);
    h.pbHistDel->click();
    EXPECT_EQ(h.pbHistDel->text(), RecordEditor::kDelete);
    EXPECT_EQ(h.pbHistSave->text(), QStringLiteral("New Visit"));
}

// Before any visit was shown the button reads "Delete Visit": a press deletes
// nothing, and once a campground is named it shows that campground's state.
TEST_F(VisitHistoryTest, DeleteVisitBeforeAnyVisitWasShownDeletesNothing)
{
    exec(QStringLiteral("DELETE FROM CampGround"));
    visit(QStringLiteral("Zed"), QStringLiteral("7/4/2021"));
    auto page = open();
    ccCGHist& h = *page->ccCGHist1;
    ASSERT_EQ(h.pbHistDel->text(), QStringLiteral("Delete Visit"));
    h.pbHistDel->click();   // no campground named: nothing changes
    EXPECT_EQ(h.pbHistDel->text(), QStringLiteral("Delete Visit"));

    page->SaveButton->click();   // a new campground
    retype(page->CampgroundMainContainer->tfCGName, QStringLiteral("Zed"));
    h.pbHistDel->click();
    EXPECT_EQ(h.pbHistSave->text(), QStringLiteral("New Visit"));
    EXPECT_EQ(h.pbHistDel->text(), RecordEditor::kDelete);
    EXPECT_EQ(count(QStringLiteral("CGHist")), 1);
    dialogs.verifyAllShown();
}

// With no campground shown the visit form has not changed: Return presses no
// visit button, at start or after New on the page; the first edit makes the
// visit button the one Return presses.
TEST_F(VisitHistoryTest, WithNoCampgroundShownReturnPressesNoVisitButtonUntilAnEdit)
{
    exec(QStringLiteral("DELETE FROM CampGround"));
    auto page = open();
    ccCGHist& h = *page->ccCGHist1;
    const auto returnPressesNothing = [&h] {
        EXPECT_FALSE(h.pbHistSave->isDefault());
        testing_support::key(h.tfSiteLoc, Qt::Key_Return);
        EXPECT_EQ(h.pbHistSave->text(), QStringLiteral("New Visit"));
        EXPECT_EQ(h.pbHistDel->text(), QStringLiteral("Delete Visit"));
        EXPECT_FALSE(h.Editor().NewFlag());
    };
    {
        SCOPED_TRACE("at start");
        returnPressesNothing();
    }
    page->SaveButton->click();   // a new campground, on the General tab
    page->CampgroundPanel->setCurrentIndex(8);
    settle();
    {
        SCOPED_TRACE("after New on the page");
        returnPressesNothing();
    }
    retype(h.tfSiteLoc, QStringLiteral("A4"));
    EXPECT_TRUE(h.pbHistSave->isDefault());
    EXPECT_EQ(h.pbHistSave->text(), QStringLiteral("Save Visit"));
    EXPECT_EQ(h.pbHistDel->text(), RecordEditor::kCancel);
}

// The visit button answers Return once anything of the form has changed after
// start-up, also when the change was the load of a visit; from then on it does
// whatever the button reads.
TEST_F(VisitHistoryTest, ReturnActsOnTheVisitButtonFromTheFirstChangeOfTheFormOn)
{
    visit(QStringLiteral("Aspen"), QStringLiteral("7/4/2021"));
    auto page = open();
    ccCGHist& h = *page->ccCGHist1;
    ASSERT_EQ(h.tfArrivalDate->text(), QStringLiteral("7/4/2021"));
    testing_support::key(h.tfSiteLoc, Qt::Key_Return);   // New
    EXPECT_EQ(h.tfArrivalDate->text(), QString());
    EXPECT_EQ(h.pbHistDel->text(), RecordEditor::kCancel);
    EXPECT_TRUE(h.Editor().NewFlag());
    h.pbHistDel->click();   // Cancel
    EXPECT_EQ(h.tfArrivalDate->text(), QStringLiteral("7/4/2021"));
    EXPECT_EQ(h.pbHistSave->text(), QStringLiteral("New Visit"));
    EXPECT_EQ(h.pbHistDel->text(), RecordEditor::kDelete);

    retype(h.tfSiteLoc, QStringLiteral("A4"));
    EXPECT_EQ(h.pbHistSave->text(), QStringLiteral("Save Visit"));
    h.pbHistDel->click();   // Cancel
    EXPECT_EQ(h.pbHistSave->text(), QStringLiteral("New Visit"));
    testing_support::key(h.tfSiteLoc, Qt::Key_Return);   // New
    EXPECT_EQ(h.tfArrivalDate->text(), QString());
    EXPECT_EQ(h.pbHistDel->text(), RecordEditor::kCancel);
    EXPECT_TRUE(h.Editor().NewFlag());
}

// A visit that cannot be read is told with the load's own box; the form stays
// cleared and the buttons keep what they read.
TEST_F(VisitHistoryTest, AVisitThatCannotBeReadLeavesTheButtonsAsTheyWereAndASaveLeavesItAlone)
{
    visit(QStringLiteral("Aspen"), QStringLiteral("7/4/2021"), QStringLiteral(", tfSiteLoc"), QStringLiteral(", 'B2'"));
    visit(QStringLiteral("Aspen"), QStringLiteral("1/1/2022"), QStringLiteral(", tfSiteLoc"), QStringLiteral(", 'C3'"));
    auto page = open();
    ccCGHist& h = *page->ccCGHist1;
    retype(h.tfSiteLoc, QStringLiteral("A4"));
    exec(QStringLiteral("ALTER TABLE CGHist RENAME TO hist_gone"));
    dialogs.expect(QStringLiteral("Do you want to save changes to History Record?"), Button::Alternate);
    dialogs.expect(QStringLiteral("CGHist table error (PopHist): "));
    h.lbLHist->SetListIndex(1);
    settle();
    dialogs.verifyAllShown();
    ASSERT_FALSE(dialogs.shown().empty());
    EXPECT_TRUE(dialogs.shown().back().text.endsWith(QStringLiteral("\nccCGHist.HistPopData")));
    EXPECT_EQ(h.tfArrivalDate->text(), QString());
    EXPECT_EQ(h.tfSiteLoc->text(), QString());
    EXPECT_EQ(h.pbHistSave->text(), QStringLiteral("Save Visit"));
    EXPECT_EQ(h.pbHistDel->text(), RecordEditor::kCancel);
    exec(QStringLiteral("ALTER TABLE hist_gone RENAME TO CGHist"));
    // The visit that could not be shown is not emptied by a save of the
    // cleared form under its date.
    retype(h.tfArrivalDate, QStringLiteral("1/1/2022"));
    dialogs.expect(QStringLiteral("A visit with this arrival date is already stored."));
    h.pbHistSave->click();
    settle();
    dialogs.verifyAllShown();
    EXPECT_EQ(stored(QStringLiteral("tfSiteLoc"), QStringLiteral("1/1/2022")), QStringLiteral("C3"));
}

TEST_F(VisitHistoryTest, DatesCountTheNightsAndWarnWhenTheDepartureComesFirst)
{
    auto page = open();
    ccCGHist& h = *page->ccCGHist1;
    h.pbHistSave->click();
    retype(h.tfDepartDate, QStringLiteral("1/2/2025"));
    EXPECT_EQ(h.tfStayDays->text(), QString());
    retype(h.tfArrivalDate, QStringLiteral("12/30/2024"));
    EXPECT_EQ(h.tfStayDays->text(), QStringLiteral("3"));
    // Typed: empty nights, and the warning once the field is left.
    retype(h.tfArrivalDate, QStringLiteral("1/10/2025"));
    EXPECT_EQ(h.tfStayDays->text(), QString());
    dialogs.expect(QStringLiteral("Warning!  Arrival date after departure date."));
    h.DateEditingFinished();
    // Picked: the count shows as negative.
    dialogs.expect(QStringLiteral("Warning!  Arrival date after departure date."));
    h.DatePicked();
    EXPECT_EQ(h.tfStayDays->text(), QStringLiteral("-8"));
    // Text that is no date counts nothing and warns of nothing.
    retype(h.tfArrivalDate, QStringLiteral("someday"));
    EXPECT_EQ(h.tfStayDays->text(), QString());
    h.DatePicked();
    EXPECT_EQ(h.tfStayDays->text(), QString());
    dialogs.verifyAllShown();
}

TEST_F(VisitHistoryTest, AStoredVisitThatDepartsFirstWarnsAsItIsShownAndKeepsItsNights)
{
    visit(QStringLiteral("Aspen"), QStringLiteral("1/10/2025"), QStringLiteral(", tfDepartDate, tfStayDays"),
          QStringLiteral(", '1/1/2025', '9'"));
    dialogs.expect(QStringLiteral("Warning!  Arrival date after departure date."));
    auto page = open();
    dialogs.verifyAllShown();
    ccCGHist& h = *page->ccCGHist1;
    EXPECT_EQ(h.tfStayDays->text(), QStringLiteral("9"));
    EXPECT_EQ(h.pbHistSave->text(), QStringLiteral("New Visit"));
}

// The begin odometer typed alone is an edit like any other: it is saved by
// the button, and choosing another visit asks about it.
TEST_F(VisitHistoryTest, TheBeginOdometerAloneIsSavedOrAskedAboutAndANewCampgroundTakesNoVisit)
{
    visit(QStringLiteral("Aspen"), QStringLiteral("7/4/2021"));
    visit(QStringLiteral("Aspen"), QStringLiteral("1/1/2022"));
    auto page = open();
    ccCGHist& h = *page->ccCGHist1;
    struct Case {
        const char* how;
        const char* reading;
        bool byButton;
    };
    for (const Case c : {Case{"saved", "41000", true}, Case{"asked", "42000", false}}) {
        SCOPED_TRACE(c.how);
        h.lbLHist->SetListIndex(0);
        settle();
        ASSERT_EQ(h.tfArrivalDate->text(), QStringLiteral("7/4/2021"));
        retype(h.tfODBegin, QString::fromLatin1(c.reading));
        EXPECT_EQ(h.pbHistSave->text(), QStringLiteral("Save Visit"));
        EXPECT_EQ(h.pbHistDel->text(), RecordEditor::kCancel);
        if (c.byButton) {
            h.pbHistSave->click();
        } else {
            dialogs.expect(QStringLiteral("Do you want to save changes to History Record?"), Button::Action);
            h.lbLHist->SetListIndex(1);
        }
        settle();
        dialogs.verifyAllShown();
        EXPECT_EQ(stored(QStringLiteral("tfODBegin"), QStringLiteral("7/4/2021")), QString::fromLatin1(c.reading));
        EXPECT_EQ(h.pbHistSave->text(), QStringLiteral("New Visit"));
    }
    EXPECT_EQ(h.tfArrivalDate->text(), QStringLiteral("1/1/2022"));

    page->SaveButton->click();   // a new campground
    EXPECT_EQ(h.lbLHist->ListCount(), 0);
    retype(page->CampgroundMainContainer->tfCGName, QStringLiteral("Cedar"));
    retype(h.tfArrivalDate, QStringLiteral("1/1/2023"));
    dialogs.expect(QStringLiteral("Please save the new campground first."));
    h.pbHistSave->click();
    EXPECT_EQ(count(QStringLiteral("CGHist")), 2);
    dialogs.verifyAllShown();
}

// A new campground empties the visit form: when that took a visit off the
// form it is an edit of the form, as New on a shown visit is.
TEST_F(VisitHistoryTest, ANewCampgroundThatEmptiesAShownVisitLeavesTheFormEdited)
{
    struct Case {
        const char* name;
        bool withVisit;
        const char* save;
        const char* del;
        bool edited;
    };
    const Case cases[] = {
        {"a visit on show", true, "Save Visit", "Cancel", true},
        {"a campground without visits", false, "New Visit", "Delete", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        exec(QStringLiteral("DELETE FROM CGHist"));
        if (c.withVisit)
            visit(QStringLiteral("Aspen"), QStringLiteral("7/4/2021"), QStringLiteral(", cbwifi"), QStringLiteral(", 1"));
        auto page = open();
        ccCGHist& h = *page->ccCGHist1;
        ASSERT_EQ(h.pbHistSave->text(), QStringLiteral("New Visit"));
        page->SaveButton->click();   // a new campground
        EXPECT_EQ(h.tfArrivalDate->text(), QString());
        EXPECT_FALSE(h.cbWiFi->isChecked());
        EXPECT_EQ(h.pbHistSave->text(), QLatin1String(c.save));
        EXPECT_EQ(h.pbHistDel->text(), QLatin1String(c.del));
        EXPECT_EQ(h.Editor().HasUnsavedEdits(), c.edited);
        // The first load changed the form: Return presses the visit button.
        EXPECT_TRUE(h.pbHistSave->isDefault());
        // Cancel shows the (empty) list's state again.
        if (c.edited) {
            h.pbHistDel->click();
            EXPECT_EQ(h.pbHistSave->text(), QStringLiteral("New Visit"));
            EXPECT_FALSE(h.Editor().HasUnsavedEdits());
        }
        EXPECT_EQ(count(QStringLiteral("CGHist")), c.withVisit ? 1 : 0);
    }
    dialogs.verifyAllShown();
}

// The last campground deleted (or none left under the filter): the page
// clears itself, and a visit that clearing took off the form, stored or
// typed, leaves it edited, with nothing to ask about. The emptied campground
// reads edited itself, so quitting asks about it.
TEST_F(VisitHistoryTest, TheLastCampgroundDeletedLeavesAnEmptiedVisitFormEdited)
{
    struct Case {
        const char* name;
        bool withVisit;
        const char* typed;   // into a new visit first
        bool byFilter;       // a state with no campground chosen instead
        const char* save;
        const char* del;
    };
    const Case cases[] = {
        {"a visit on show", true, "", false, "Save Visit", "Cancel"},
        {"a visit typed", false, "A7", false, "Save Visit", "Cancel"},
        {"no visit", false, "", false, "New Visit", "Delete"},
        {"a visit on show, no campground under the filter", true, "", true, "Save Visit", "Cancel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GlobalModule::PrefCGSelState = QStringLiteral("All");
        exec(QStringLiteral("DELETE FROM CGHist"));
        exec(QStringLiteral("DELETE FROM CampGround"));
        testing_support::storeCampground(QStringLiteral("Aspen"));
        if (c.withVisit)
            visit(QStringLiteral("Aspen"), QStringLiteral("7/4/2021"), QStringLiteral(", cbwifi"), QStringLiteral(", 1"));
        auto page = open();
        ccCGHist& h = *page->ccCGHist1;
        ASSERT_EQ(h.pbHistSave->text(), QStringLiteral("New Visit"));
        if (*c.typed) {
            h.pbHistSave->click();   // New Visit
            retype(h.tfSiteLoc, QLatin1String(c.typed));
        }
        if (c.byFilter) {
            GlobalModule::SetPopUpMenuItem(QStringLiteral("WY"), page->PU_States);
        } else {
            dialogs.expect(QStringLiteral("Do you want to delete the selected record?"));
            page->DeleteButton->click();
        }
        settle();
        dialogs.verifyAllShown();
        ASSERT_EQ(page->LBCGName->ListCount(), 0);
        // The dates of the campground shown before stay listed (none once it
        // is deleted).
        EXPECT_EQ(h.lbLHist->ListCount(), c.byFilter ? 1 : 0);
        EXPECT_FALSE(h.cbWiFi->isChecked());
        EXPECT_EQ(h.tfSiteLoc->text(), QString());
        EXPECT_EQ(h.pbHistSave->text(), QLatin1String(c.save));
        EXPECT_EQ(h.pbHistDel->text(), QLatin1String(c.del));
        // The delete loads the campground of no row after its refill: "New".
        EXPECT_EQ(page->SaveButton->text(), c.byFilter ? RecordEditor::kSave : RecordEditor::kNew);
        EXPECT_EQ(page->DeleteButton->text(), RecordEditor::kCancel);
        // Nothing was typed into the emptied forms: quitting asks nothing.
        EXPECT_TRUE(page->Editor().SaveAtQuit());
        dialogs.verifyAllShown();
        // A new campground typed into the emptied form and saved shows its
        // (empty) visits at rest.
        retype(page->CampgroundMainContainer->tfCGName, QStringLiteral("Cedar"));
        page->SaveButton->click();
        settle();
        EXPECT_EQ(page->CampgroundMainContainer->tfCGName->text(), QStringLiteral("Cedar"));
        EXPECT_EQ(h.pbHistSave->text(), QStringLiteral("New Visit"));
        dialogs.verifyAllShown();
    }
}

// After a new campground emptied the visit form, choosing another
// campground asks about the visit only when something was typed into it.
TEST_F(VisitHistoryTest, AnotherCampgroundAsksAboutTheEmptiedVisitOnlyWhenSomethingWasTyped)
{
    visit(QStringLiteral("Aspen"), QStringLiteral("7/4/2021"));
    struct Case {
        const char* typed;   // into the site location after the new campground
        QStringList questions;
    };
    const Case cases[] = {
        {"", {QStringLiteral("Do you want to save changes to Campground Record?")}},
        {"B12",
         {QStringLiteral("Do you want to save changes to History Record?"),
          QStringLiteral("Do you want to save changes to Campground Record?")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        auto page = open();
        ccCGHist& h = *page->ccCGHist1;
        page->SaveButton->click();   // a new campground
        ASSERT_EQ(h.pbHistSave->text(), QStringLiteral("Save Visit"));
        if (*c.typed)
            retype(h.tfSiteLoc, QLatin1String(c.typed));
        for (const QString& q : c.questions)
            dialogs.expect(q, Button::Alternate);   // Don't Save
        showCampground(*page, QStringLiteral("Birch"));
        dialogs.verifyAllShown();
        EXPECT_EQ(page->CampgroundMainContainer->tfCGName->text(), QStringLiteral("Birch"));
        EXPECT_EQ(h.pbHistSave->text(), QStringLiteral("New Visit"));
        EXPECT_EQ(count(QStringLiteral("CGHist")), 1);
    }
}

// A payment method or weather the pop-ups no longer offer shows none; a
// save of the other fields keeps it, and a choice made replaces it.
TEST_F(VisitHistoryTest, AStoredChoiceThePopUpsLackIsKeptOnSave)
{
    const struct {
        const char* what;
        int payChoice;   // -1 leaves the pop-up as loaded
        bool chosen;
    } cases[] = {
        {"other fields edited", -1, false},
        {"a payment method chosen", 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        exec(QStringLiteral("DELETE FROM CGHist"));
        visit(QStringLiteral("Aspen"), QStringLiteral("7/4/2021"), QStringLiteral(", pumPaymentMeth, pumWether"),
              QStringLiteral(", 'Barter', 'Foggy'"));
        auto page = open();
        ccCGHist& h = *page->ccCGHist1;
        ASSERT_EQ(h.tfArrivalDate->text(), QStringLiteral("7/4/2021"));
        EXPECT_EQ(h.pumPaymentMeth->ListIndex(), -1);
        EXPECT_EQ(h.pumWether->ListIndex(), -1);
        retype(h.tfSiteLoc, QStringLiteral("A5"));
        if (c.payChoice >= 0)
            h.pumPaymentMeth->SetListIndex(c.payChoice);
        h.pbHistSave->click();
        EXPECT_EQ(stored(QStringLiteral("tfSiteLoc"), QStringLiteral("7/4/2021")), QStringLiteral("A5"));
        EXPECT_EQ(stored(QStringLiteral("pumPaymentMeth"), QStringLiteral("7/4/2021")),
                  c.chosen ? h.pumPaymentMeth->RowText(c.payChoice) : QStringLiteral("Barter"));
        EXPECT_EQ(stored(QStringLiteral("pumWether"), QStringLiteral("7/4/2021")), QStringLiteral("Foggy"));
    }
}

// A check box left as loaded keeps what the visit stores (none, a text an
// older file holds) when another field is saved; one the user clicks is
// stored as ticked or not.
TEST_F(VisitHistoryTest, AStoredFlagLeftAloneIsKeptOnSave)
{
    visit(QStringLiteral("Aspen"), QStringLiteral("7/4/2021"), QStringLiteral(", cbCable, cbWater, cbSewer, cbwifi"),
          QStringLiteral(", NULL, 'yes', 'TBD', 1"));
    auto page = open();
    ccCGHist& h = *page->ccCGHist1;
    ASSERT_EQ(h.tfArrivalDate->text(), QStringLiteral("7/4/2021"));
    EXPECT_FALSE(h.cbCable->isChecked());
    EXPECT_TRUE(h.cbWiFi->isChecked());
    retype(h.tfSiteLoc, QStringLiteral("A5"));
    h.cbSewer->click();
    h.pbHistSave->click();
    const auto flag = [this](const char* column) {
        return stored(QStringLiteral("quote(") + QLatin1String(column) + QStringLiteral(")"), QStringLiteral("7/4/2021"));
    };
    EXPECT_EQ(stored(QStringLiteral("tfSiteLoc"), QStringLiteral("7/4/2021")), QStringLiteral("A5"));
    EXPECT_EQ(flag("cbCable"), QStringLiteral("NULL"));
    EXPECT_EQ(flag("cbWater"), QStringLiteral("'yes'"));
    EXPECT_EQ(flag("cbSewer"), QStringLiteral("1"));
    EXPECT_EQ(flag("cbwifi"), QStringLiteral("1"));
    EXPECT_EQ(flag("cbPatio"), QStringLiteral("NULL"));
}

// The texts, fee and pop-ups an older file left NULL stay NULL through a
// save of another field; one the user fills is written.
TEST_F(VisitHistoryTest, StoredNullsTheUserLeavesAloneStayNullOnSave)
{
    visit(QStringLiteral("Aspen"), QStringLiteral("7/4/2021"));
    auto page = open();
    ccCGHist& h = *page->ccCGHist1;
    ASSERT_EQ(h.tfArrivalDate->text(), QStringLiteral("7/4/2021"));
    retype(h.tfSiteLoc, QStringLiteral("A5"));
    h.pbHistSave->click();
    const auto value = [this](const char* column) {
        return stored(QStringLiteral("quote(") + QLatin1String(column) + QStringLiteral(")"), QStringLiteral("7/4/2021"));
    };
    EXPECT_EQ(value("tfSiteLoc"), QStringLiteral("'A5'"));
    for (const char* column : {"tfDepartDate", "tfStayDays", "tfCampFee", "taNote", "pumWether", "pumCoverage0"})
        EXPECT_EQ(value(column), QStringLiteral("NULL")) << column;

    retype(h.tfDepartDate, QStringLiteral("7/6/2021"));
    h.pumWether->SetListIndex(1);
    h.pbHistSave->click();
    EXPECT_EQ(value("tfDepartDate"), QStringLiteral("'7/6/2021'"));
    EXPECT_EQ(value("tfStayDays"), QStringLiteral("'2'"));
    EXPECT_EQ(value("pumWether"), QLatin1Char('\'') + h.pumWether->Text() + QLatin1Char('\''));
    EXPECT_EQ(value("taNote"), QStringLiteral("NULL"));
}

TEST_F(VisitHistoryTest, DeleteAsksAndTakesTheVisitFromTableAndList)
{
    visit(QStringLiteral("Aspen"), QStringLiteral("7/4/2021"));
    visit(QStringLiteral("Aspen"), QStringLiteral("1/1/2022"));
    auto page = open();
    ccCGHist& h = *page->ccCGHist1;
    dialogs.expect(QStringLiteral("Do you want to delete the selected record?"));
    h.pbHistDel->click();
    EXPECT_EQ(stored(QStringLiteral("count(*)"), QStringLiteral("7/4/2021")), QStringLiteral("0"));
    EXPECT_EQ(dates(h), QStringList{QStringLiteral("1/1/2022")});
    EXPECT_EQ(h.tfArrivalDate->text(), QStringLiteral("1/1/2022"));

    // A row whose visit has gone meanwhile: told, the row stays and the form
    // shows what is stored of it: nothing.
    exec(QStringLiteral("DELETE FROM CGHist"));
    dialogs.expect(QStringLiteral("Do you want to delete the selected record?"));
    dialogs.expect(QStringLiteral("Could not find CGHist in database: "));
    h.pbHistDel->click();
    EXPECT_EQ(dates(h), QStringList{QStringLiteral("1/1/2022")});
    dialogs.verifyAllShown();
    EXPECT_EQ(h.tfArrivalDate->text(), QString());
    EXPECT_EQ(h.pbHistSave->text(), QStringLiteral("New Visit"));
    EXPECT_EQ(h.pbHistDel->text(), QStringLiteral("Delete"));
}

// A delete looks the visit up before it deletes it: a lookup that fails is
// told as not found; a deletion that fails, or whose unit of work cannot be
// opened or committed, as not deleted. The visit stays stored and listed.
TEST_F(VisitHistoryTest, ADeleteWhoseLookupOrDeletionFailsIsToldInItsOwnWords)
{
    visit(QStringLiteral("Aspen"), QStringLiteral("7/4/2021"));
    auto page = open();
    ccCGHist& h = *page->ccCGHist1;
    ASSERT_EQ(dates(h), QStringList{QStringLiteral("7/4/2021")});

    struct Case {
        const char* failing;   // the statement that fails
        const char* told;
    };
    const Case cases[] = {
        {"SELECT tfArrivalDate FROM CGHist WHERE",
         "Could not find CGHist in database: interrupted\nccCGHist.HistDelete"},
        {"DELETE", "Could not delete CGHist Record: interrupted\nccCGHist.HistDelete"},
        {"BEGIN", "Could not delete CGHist Record: interrupted\nccCGHist.HistDelete"},
        {"COMMIT", "Could not delete CGHist Record: interrupted\nccCGHist.HistDelete"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failing);
        testing_support::StatementFault fault(Data::MainDB->handle(), c.failing);
        dialogs.expect(QStringLiteral("Do you want to delete the selected record?"));
        dialogs.expect(QString::fromLatin1(c.told));
        h.pbHistDel->click();
        settle();
        dialogs.verifyAllShown();
        EXPECT_EQ(dialogs.shownTexts().last(), QString::fromLatin1(c.told));
        EXPECT_EQ(fault.fired(), 1);
        EXPECT_EQ(count(QStringLiteral("CGHist")), 1);
        EXPECT_EQ(dates(h), QStringList{QStringLiteral("7/4/2021")});
    }
}

TEST_F(VisitHistoryTest, TheHistoryListShowsEveryVisitOldestFirst)
{
    visit(QStringLiteral("Birch"), QStringLiteral("3/10/2024"), QStringLiteral(", tfCampFee, taNote"),
          QStringLiteral(", '45', 'line one\nline two'"));
    visit(QStringLiteral("Aspen"), QStringLiteral("3/2/2024"), QStringLiteral(", tfCampFee, tfSiteLoc"),
          QStringLiteral(", '1234.5', 'A4'"));
    visit(QStringLiteral("Aspen"), QStringLiteral("soon"));
    auto page = open();
    ccCGHistList& list = *page->ccCGHistList1;
    page->CampgroundPanel->setCurrentIndex(9);
    // Lines between the columns, none between the rows.
    EXPECT_TRUE(list.lbList->VerticalGridLines());
    EXPECT_FALSE(list.lbList->HorizontalGridLines());
    ASSERT_EQ(list.lbList->ListCount(), 3);
    EXPECT_EQ(list.lbList->Cell(0, 0), QStringLiteral("3/2/2024"));
    EXPECT_EQ(list.lbList->Cell(0, 1), VisitDates::SortKey(QStringLiteral("3/2/2024")));
    EXPECT_EQ(list.lbList->Cell(0, 4), QStringLiteral("Aspen"));
    EXPECT_EQ(list.lbList->Cell(0, 5), QStringLiteral("$1,234.50"));
    EXPECT_EQ(list.lbList->Cell(0, 6), QStringLiteral("A4"));
    EXPECT_EQ(list.lbList->Cell(1, 0), QStringLiteral("3/10/2024"));
    EXPECT_EQ(list.lbList->Cell(1, 5), QStringLiteral("$45.00"));
    EXPECT_EQ(list.lbList->Cell(1, 7), QStringLiteral("line one\nline two"));
    EXPECT_EQ(list.lbList->Cell(2, 0), QStringLiteral("soon"));
    EXPECT_EQ(list.lbList->Cell(2, 5), QStringLiteral("$0.00"));

    exec(QStringLiteral("DELETE FROM CGHist WHERE tfArrivalDate = 'soon'"));
    list.pbRefresh->click();
    EXPECT_EQ(list.lbList->ListCount(), 2);
}

// On show, the History List follows the visits: a visit saved at the
// question before another campground, and the visit-date fill that follows,
// list it again (with its first row chosen).
TEST_F(VisitHistoryTest, TheHistoryListOnShowListsAVisitSavedWhileItShows)
{
    visit(QStringLiteral("Aspen"), QStringLiteral("7/4/2021"));
    visit(QStringLiteral("Birch"), QStringLiteral("1/1/2022"));
    auto page = open();
    ccCGHist& h = *page->ccCGHist1;
    retype(h.tfSiteLoc, QStringLiteral("B12"));
    page->CampgroundPanel->setCurrentIndex(9);
    platform::ListBox& list = *page->ccCGHistList1->lbList;
    ASSERT_EQ(list.ListCount(), 2);
    EXPECT_EQ(list.Cell(0, 6), QString());
    list.SetListIndex(1);
    dialogs.expect(QStringLiteral("Do you want to save changes to History Record?"), Button::Action);
    showCampground(*page, QStringLiteral("Birch"));
    dialogs.verifyAllShown();
    EXPECT_EQ(stored(QStringLiteral("tfSiteLoc"), QStringLiteral("7/4/2021")), QStringLiteral("B12"));
    EXPECT_EQ(list.Cell(0, 6), QStringLiteral("B12"));
    EXPECT_EQ(list.ListIndex(), 0);

    // Off show it is read when its tab is shown, as before.
    page->CampgroundPanel->setCurrentIndex(8);
    exec(QStringLiteral("DELETE FROM CGHist WHERE tfArrivalDate = '1/1/2022'"));
    showCampground(*page, QStringLiteral("Aspen"));
    EXPECT_EQ(list.ListCount(), 2);
    page->CampgroundPanel->setCurrentIndex(9);
    EXPECT_EQ(list.ListCount(), 1);
}

// A campground's visits that cannot be read leave the History List on show
// as it was: it is read again only after visits that could be read.
TEST_F(VisitHistoryTest, AVisitReadThatFailsLeavesTheHistoryListOnShowAsItWas)
{
    visit(QStringLiteral("Aspen"), QStringLiteral("7/4/2021"));
    auto page = open();
    page->CampgroundPanel->setCurrentIndex(9);
    platform::ListBox& list = *page->ccCGHistList1->lbList;
    ASSERT_EQ(list.ListCount(), 1);
    visit(QStringLiteral("Birch"), QStringLiteral("1/1/2022"));
    {
        testing_support::StatementFault fault(Data::MainDB->handle(), "SELECT tfArrivalDate FROM CGHist");
        dialogs.expect(QStringLiteral("ccCGHist.HistPopLB"));
        showCampground(*page, QStringLiteral("Birch"));
        dialogs.verifyAllShown();
        EXPECT_EQ(fault.fired(), 1);
    }
    EXPECT_EQ(page->ccCGHist1->lbLHist->ListCount(), 0);
    EXPECT_EQ(list.ListCount(), 1);
    showCampground(*page, QStringLiteral("Aspen"));
    EXPECT_EQ(list.ListCount(), 2);
}

// The list keeps dates as numbers where it can: every date must still read
// exactly as stored, leading zeros included.
TEST_F(VisitHistoryTest, DatesShowAsStoredWhateverFormTheyAreIn)
{
    visit(QStringLiteral("Aspen"), QStringLiteral("03/09/2024"), QStringLiteral(", tfDepartDate"),
          QStringLiteral(", '03/12/2024'"));
    visit(QStringLiteral("Birch"), QStringLiteral("3/2/2024"), QStringLiteral(", tfDepartDate"),
          QStringLiteral(", '3/5/2024'"));
    visit(QStringLiteral("Cedar"), QStringLiteral("12/31/2023"), QStringLiteral(", tfDepartDate"),
          QStringLiteral(", '1/2/2024'"));
    visit(QStringLiteral("Cedar"), QStringLiteral("2/29/2024"), QStringLiteral(", tfDepartDate"),
          QStringLiteral(", 'next week'"));
    auto page = open();
    platform::ListBox& list = *page->ccCGHistList1->lbList;
    page->CampgroundPanel->setCurrentIndex(9);
    QStringList arrivals;
    QStringList departures;
    for (int row = 0; row < list.ListCount(); ++row) {
        arrivals << list.Cell(row, 0);
        departures << list.Cell(row, 2);
        EXPECT_EQ(list.Cell(row, 1), VisitDates::SortKey(arrivals.last()));
    }
    EXPECT_EQ(arrivals, QStringList({"12/31/2023", "2/29/2024", "3/2/2024", "03/09/2024"}));
    EXPECT_EQ(departures, QStringList({"1/2/2024", "next week", "3/5/2024", "03/12/2024"}));
    EXPECT_EQ(list.Rows().value(3).value(2), QStringLiteral("03/12/2024"));   // as printed
}

TEST_F(VisitHistoryTest, ArrivalsThatAreNoPlainDatesOrderByTheirKeys)
{
    visit(QStringLiteral("Aspen"), QStringLiteral("soon"));
    visit(QStringLiteral("Birch"), QStringLiteral("2024-03-05"), QStringLiteral(", tfCampFee"),
          QStringLiteral(", ' 12.5 per night'"));
    visit(QStringLiteral("Aspen"), QStringLiteral("Soon"));
    visit(QStringLiteral("Birch"), QStringLiteral("3/2/2024"));
    visit(QStringLiteral("Cedar"), QStringLiteral("7/4/1850"));
    auto page = open();
    ccCGHistList& list = *page->ccCGHistList1;
    page->CampgroundPanel->setCurrentIndex(9);
    QStringList arrivals;
    for (int row = 0; row < list.lbList->ListCount(); ++row)
        arrivals << list.lbList->Cell(row, 0);
    // Before 1904 first; texts that are no date after every date, those
    // equal but for letter case in the order they were stored.
    EXPECT_EQ(arrivals, QStringList({"7/4/1850", "3/2/2024", "2024-03-05", "soon", "Soon"}));
    EXPECT_EQ(list.lbList->Cell(2, 5), QStringLiteral("$12.50"));
    EXPECT_EQ(list.lbList->Cell(3, 1), QStringLiteral("soon"));
    EXPECT_EQ(list.lbList->ListIndex(), 0);
}

TEST_F(VisitHistoryTest, AReservationTakenOverIsStoredAndShownOpenForItsOtherFields)
{
    visit(QStringLiteral("Aspen"), QStringLiteral("1/1/2020"));
    auto page = open();
    ccCGHist& h = *page->ccCGHist1;
    const QMap<QString, QString> reservation{
        {QStringLiteral("pumPayMethod"), QStringLiteral("Traveler's Check")},
        {QStringLiteral("pumSiteType"), QStringLiteral("No hook ups")},
        {QStringLiteral("tfArrivalDate"), QStringLiteral("6/1/2024")},
        {QStringLiteral("taNote"), QStringLiteral("by the river")},
        {QStringLiteral("tfCost"), QStringLiteral("$1,200.00")},
        {QStringLiteral("tfDepartDate"), QStringLiteral("6/4/2024")},
        {QStringLiteral("tfNights"), QStringLiteral("4")}};
    EXPECT_TRUE(h.Transfer(reservation));
    EXPECT_EQ(stored(QStringLiteral("pumPaymentMeth"), QStringLiteral("6/1/2024")), QStringLiteral("Traveler's Check"));
    EXPECT_EQ(stored(QStringLiteral("pumSiteType"), QStringLiteral("6/1/2024")), QStringLiteral("No hook ups"));
    EXPECT_EQ(stored(QStringLiteral("tfStayDays"), QStringLiteral("6/1/2024")), QStringLiteral("4"));
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT tfCampFee FROM CGHist WHERE tfArrivalDate = '6/1/2024'")).toDouble(),
                     1200);
    EXPECT_EQ(h.lbLHist->Cell(h.lbLHist->ListIndex(), 0), QStringLiteral("6/1/2024"));
    EXPECT_EQ(h.pumPaymentMeth->Text(), QStringLiteral("Traveler's Check"));
    EXPECT_EQ(h.pbHistSave->text(), QStringLiteral("Save Visit"));
    EXPECT_EQ(page->CampgroundPanel->currentIndex(), 7);

    // The form still holds the taken-over visit open: a second is refused.
    dialogs.expect(QStringLiteral("Can not transfer to History as you have unsaved changes to History. "));
    EXPECT_FALSE(h.Transfer(reservation));
    h.pbHistDel->click();   // Cancel

    // A new campground took the visit off the form, an edit not saved there.
    page->SaveButton->click();
    dialogs.expect(QStringLiteral("Can not transfer to History as you have unsaved changes to History. "));
    EXPECT_FALSE(h.Transfer(reservation));
    h.pbHistDel->click();   // Cancel
    // No campground named: nothing stored.
    EXPECT_FALSE(h.Transfer(reservation));
    EXPECT_EQ(count(QStringLiteral("CGHist")), 2);
    dialogs.verifyAllShown();
}

// A reservation's arrival date with blanks round it is stored without them;
// the visit taken over is the one on show, so what the user adds to it goes
// to the new stay and never over the earliest visit listed.
TEST_F(VisitHistoryTest, AReservationDatedWithBlanksIsTheVisitShownAndCompleted)
{
    visit(QStringLiteral("Aspen"), QStringLiteral("1/1/2020"), QStringLiteral(", tfSiteLoc"), QStringLiteral(", 'A1'"));
    auto page = open();
    ccCGHist& h = *page->ccCGHist1;
    EXPECT_TRUE(h.Transfer({{QStringLiteral("pumPayMethod"), QString()},
                            {QStringLiteral("pumSiteType"), QString()},
                            {QStringLiteral("tfArrivalDate"), QStringLiteral(" 6/1/2024 ")},
                            {QStringLiteral("taNote"), QStringLiteral("by the river")},
                            {QStringLiteral("tfCost"), QString()},
                            {QStringLiteral("tfDepartDate"), QString()},
                            {QStringLiteral("tfNights"), QString()}}));
    EXPECT_EQ(dates(h), (QStringList{QStringLiteral("1/1/2020"), QStringLiteral("6/1/2024")}));
    EXPECT_EQ(h.lbLHist->ListIndex(), 1);
    EXPECT_EQ(h.tfArrivalDate->text(), QStringLiteral("6/1/2024"));
    EXPECT_EQ(h.taNote->toPlainText(), QStringLiteral("by the river"));
    ASSERT_EQ(h.pbHistSave->text(), QStringLiteral("Save Visit"));

    retype(h.tfSiteLoc, QStringLiteral("B7"));
    h.pbHistSave->click();
    dialogs.verifyAllShown();
    EXPECT_EQ(stored(QStringLiteral("tfSiteLoc"), QStringLiteral("6/1/2024")), QStringLiteral("B7"));
    EXPECT_EQ(stored(QStringLiteral("taNote"), QStringLiteral("6/1/2024")), QStringLiteral("by the river"));
    EXPECT_EQ(stored(QStringLiteral("tfSiteLoc"), QStringLiteral("1/1/2020")), QStringLiteral("A1"));
    EXPECT_EQ(count(QStringLiteral("CGHist")), 2);
}

// A saved visit's row shows the date as saved, with nothing read back for
// it: with the campground's dates then unreadable, the visit is still listed,
// chosen and shown, where reading the row and the list again both failed and
// left the form empty.
TEST_F(VisitHistoryTest, ASavedVisitIsListedWithoutItsDatesReadAgain)
{
    visit(QStringLiteral("Aspen"), QStringLiteral("1/1/2020"), QStringLiteral(", taNote"), QStringLiteral(", 'first'"));
    enum class How { New, NewDate, Transfer };
    struct Case {
        const char* how;
        How way;
        const char* shownSave;   // the Save button's caption afterwards
    };
    const Case cases[] = {
        {"a new visit", How::New, "New Visit"},
        {"the loaded one under a new date", How::NewDate, "New Visit"},
        {"a reservation taken over", How::Transfer, "Save Visit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        exec(QStringLiteral("DELETE FROM CGHist WHERE tfArrivalDate <> '1/1/2020'"));
        auto page = open();
        ccCGHist& h = *page->ccCGHist1;
        ASSERT_EQ(h.taNote->toPlainText(), QStringLiteral("first"));
        {
            testing_support::StatementFault fault(Data::MainDB->handle(), "SELECT tfArrivalDate FROM CGHist", 2);
            if (c.way == How::Transfer) {
                EXPECT_TRUE(h.Transfer({{QStringLiteral("pumPayMethod"), QString()},
                                        {QStringLiteral("pumSiteType"), QString()},
                                        {QStringLiteral("tfArrivalDate"), QStringLiteral("6/1/2024")},
                                        {QStringLiteral("taNote"), QStringLiteral("saved")},
                                        {QStringLiteral("tfCost"), QString()},
                                        {QStringLiteral("tfDepartDate"), QString()},
                                        {QStringLiteral("tfNights"), QString()}}));
            } else {
                if (c.way == How::New)
                    h.pbHistSave->click();
                retype(h.tfArrivalDate, QStringLiteral("6/1/2024"));
                h.taNote->setPlainText(QStringLiteral("saved"));
                h.pbHistSave->click();
            }
            settle();
            EXPECT_EQ(fault.fired(), 0);
        }
        dialogs.verifyAllShown();
        EXPECT_EQ(stored(QStringLiteral("taNote"), QStringLiteral("6/1/2024")), QStringLiteral("saved"));
        EXPECT_EQ(stored(QStringLiteral("taNote"), QStringLiteral("1/1/2020")), QStringLiteral("first"));
        EXPECT_EQ(dates(h), (QStringList{QStringLiteral("1/1/2020"), QStringLiteral("6/1/2024")}));
        EXPECT_EQ(h.lbLHist->ListIndex(), 1);
        EXPECT_EQ(h.tfArrivalDate->text(), QStringLiteral("6/1/2024"));
        EXPECT_EQ(h.taNote->toPlainText(), QStringLiteral("saved"));
        EXPECT_EQ(h.pbHistSave->text(), QString::fromLatin1(c.shownSave));
    }
}

// Dates written for the user warn at once when the departure comes first;
// the takeover goes on and its nights stand.
TEST_F(VisitHistoryTest, AReservationThatDepartsBeforeItArrivesWarnsAndIsStillTakenOver)
{
    auto page = open();
    ccCGHist& h = *page->ccCGHist1;
    const QMap<QString, QString> reservation{
        {QStringLiteral("pumPayMethod"), QString()},          {QStringLiteral("pumSiteType"), QString()},
        {QStringLiteral("tfArrivalDate"), QStringLiteral("1/10/2025")}, {QStringLiteral("taNote"), QString()},
        {QStringLiteral("tfCost"), QStringLiteral("20")},     {QStringLiteral("tfDepartDate"), QStringLiteral("3/1/2024")},
        {QStringLiteral("tfNights"), QStringLiteral("2")}};
    // As the dates are written, and as the stored visit is shown.
    dialogs.expect(QStringLiteral("Warning!  Arrival date after departure date."));
    dialogs.expect(QStringLiteral("Warning!  Arrival date after departure date."));
    EXPECT_TRUE(h.Transfer(reservation));
    dialogs.verifyAllShown();
    EXPECT_EQ(stored(QStringLiteral("tfStayDays"), QStringLiteral("1/10/2025")), QStringLiteral("2"));
    EXPECT_EQ(stored(QStringLiteral("pumPaymentMeth"), QStringLiteral("1/10/2025")), QStringLiteral("American Express"));
}

// Styled text pasted into the note keeps its styles there; the visit stores
// its characters.
TEST_F(VisitHistoryTest, StyledTextPastedInTheNoteIsStoredAsItsCharacters)
{
    visit(QStringLiteral("Aspen"), QStringLiteral("7/4/2021"));
    auto page = open();
    ccCGHist& h = *page->ccCGHist1;
    EXPECT_TRUE(testing_support::pasteBoldWord(h.taNote));
    EXPECT_EQ(h.pbHistSave->text(), QStringLiteral("Save Visit"));
    h.pbHistSave->click();
    EXPECT_EQ(stored(QStringLiteral("taNote"), QStringLiteral("7/4/2021")), QStringLiteral("Bold plain"));
}

TEST_F(VisitHistoryTest, TheRecordButtonsAndPopUpsHaveTheirLaidOutHeights)
{
    auto page = open();
    ccCGHist& h = *page->ccCGHist1;
    for (QPushButton* b : {h.pbHistDel, h.pbHistSave})
        EXPECT_EQ(b->size(), QSize(93, 20)) << b->objectName().toStdString();
    const QList<platform::PopupMenu*> popups = h.findChildren<platform::PopupMenu*>();
    EXPECT_EQ(popups.size(), 17);
    for (const platform::PopupMenu* p : popups)
        EXPECT_EQ(p->height(), 20) << p->objectName().toStdString();
    // Twenty points clear of the bottom edge at the laid-out size.
    h.resize(794, 567);
    settle();
    EXPECT_EQ(h.height() - h.pbHistSave->geometry().bottom() - 1, 20);
}

// The History List fills its tab: the list keeps 20 points to the tab's
// left, top and right and 52 to its foot, and Refresh, 97 × 20, keeps 20 to
// the right and the foot, whatever the window's size.
TEST_F(VisitHistoryTest, TheHistoryListAndRefreshKeepTheirMarginsToTheTab)
{
    auto page = open();
    page->CampgroundPanel->setCurrentIndex(9);
    ccCGHistList& l = *page->ccCGHistList1;
    for (const QSize window : {QSize(1150, 596), QSize(1400, 800)}) {
        SCOPED_TRACE(window.width());
        page->resize(window);
        settle();
        const QWidget* tab = page->CampgroundPanel->currentWidget();
        const QRect list = l.lbList->geometry().translated(l.mapTo(tab, QPoint(0, 0)));
        const QRect refresh = l.pbRefresh->geometry().translated(l.mapTo(tab, QPoint(0, 0)));
        EXPECT_EQ(list.topLeft(), QPoint(20, 20));
        EXPECT_EQ(tab->width() - list.right() - 1, 20);
        EXPECT_EQ(tab->height() - list.bottom() - 1, 52);
        EXPECT_EQ(refresh.size(), QSize(97, 20));
        EXPECT_EQ(tab->width() - refresh.right() - 1, 20);
        EXPECT_EQ(tab->height() - refresh.bottom() - 1, 20);
    }
}

// The visit-date list and the History List shade every even row position,
// the empty ones below the last visit included; odd positions keep the
// list's background.
TEST_F(VisitHistoryTest, TheVisitListsShadeEvenRowsBelowTheLastVisitToo)
{
    visit(QStringLiteral("Aspen"), QStringLiteral("7/4/2021"));
    auto page = open();
    page->resize(1150, 680);
    const struct {
        const char* list;
        int tab;
        platform::ListBox* (*of)(CampgroundContainerControl&);
    } cases[] = {
        {"visit dates", 8, [](CampgroundContainerControl& p) { return p.ccCGHist1->lbLHist; }},
        {"history list", 9, [](CampgroundContainerControl& p) { return p.ccCGHistList1->lbList; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        page->CampgroundPanel->setCurrentIndex(c.tab);
        settle();
        platform::ListBox& list = *c.of(*page);
        ASSERT_EQ(list.ListCount(), 1);
        // Position 0 is the selected row, drawn highlighted.
        EXPECT_EQ(testing_support::StripedRowPositions(list, 1, 4), (std::vector<bool>{false, true, false, true}));
    }
}

TEST_F(VisitHistoryTest, BothTabsFitTheSmallestWindowWithEveryControlNamed)
{
    auto page = open();
    page->resize(1150, 596);
    settle();
    ccCGHist& h = *page->ccCGHist1;
    testing_support::ExpectFitsWithoutOverlap(h);
    if (qEnvironmentVariableIsSet("WENDMOOR_SHOT"))
        page->grab().save(QStringLiteral("/tmp/shots-visits/visit-history.png"));
    testing_support::ExpectDirectControlsNamed(h);
    // The note grows with the window; the buttons keep to its corner.
    const int noteHeight = h.taNote->height();
    page->resize(1400, 800);
    settle();
    EXPECT_GT(h.taNote->height(), noteHeight);
    testing_support::ExpectFitsWithoutOverlap(h);

    page->resize(1150, 596);
    page->CampgroundPanel->setCurrentIndex(9);
    settle();
    testing_support::ExpectFitsWithoutOverlap(*page->ccCGHistList1);
    if (qEnvironmentVariableIsSet("WENDMOOR_SHOT"))
        page->grab().save(QStringLiteral("/tmp/shots-visits/history-list.png"));
}

// A delete whose read of the visit moved into its place fails shows no
// visit: the deleted one is gone from the file, and Delete asks for a row.
TEST_F(VisitHistoryTest, ADeleteWhoseNextVisitCannotBeReadShowsNoVisit)
{
    visit(QStringLiteral("Aspen"), QStringLiteral("7/4/2021"));
    visit(QStringLiteral("Aspen"), QStringLiteral("1/1/2022"));
    auto page = open();
    ccCGHist& h = *page->ccCGHist1;
    ASSERT_EQ(h.tfArrivalDate->text(), QStringLiteral("7/4/2021"));
    {
        testing_support::StatementFault fault(Data::MainDB->handle(), "SELECT pumCoverage0");
        dialogs.expect(QStringLiteral("Do you want to delete the selected record?"));
        dialogs.expect(QStringLiteral("ccCGHist.HistPopData"));
        h.pbHistDel->click();
        settle();
        ASSERT_EQ(fault.fired(), 1);
    }
    EXPECT_EQ(count(QStringLiteral("CGHist")), 1);
    EXPECT_EQ(dates(h), QStringList{QStringLiteral("1/1/2022")});
    EXPECT_EQ(h.lbLHist->ListIndex(), -1);
    EXPECT_TRUE(h.tfArrivalDate->text().isEmpty());
    EXPECT_EQ(h.pbHistDel->text(), QStringLiteral("Delete"));
    dialogs.expect(QStringLiteral("Please select a Row in the List Box and try again."));
    h.pbHistDel->click();
    dialogs.verifyAllShown();
    EXPECT_EQ(count(QStringLiteral("CGHist")), 1);
}

// A visit whose read fails leaves the emptied form with Cancel, not Delete:
// a Delete there took the chosen visit, which the user never saw. Cancel
// reads it again.
TEST_F(VisitHistoryTest, AVisitThatCannotBeReadCannotBeDeletedUnseen)
{
    visit(QStringLiteral("Aspen"), QStringLiteral("7/4/2021"), QStringLiteral(", tfSiteLoc"), QStringLiteral(", 'B2'"));
    visit(QStringLiteral("Aspen"), QStringLiteral("1/1/2022"), QStringLiteral(", tfSiteLoc"), QStringLiteral(", 'C3'"));
    struct Case {
        const char* how;
        bool fromOtherCampground;   // Aspen chosen, else its second visit
        const char* chosen;
    };
    const Case cases[] = {
        {"another visit chosen", false, "C3"},
        {"the campground chosen", true, "B2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        auto page = open();
        ccCGHist& h = *page->ccCGHist1;
        if (c.fromOtherCampground)
            showCampground(*page, QStringLiteral("Birch"));
        {
            testing_support::StatementFault fault(Data::MainDB->handle(), "SELECT pumCoverage0");
            dialogs.expect(QStringLiteral("CGHist table error (PopHist): "));
            if (c.fromOtherCampground)
                showCampground(*page, QStringLiteral("Aspen"));
            else
                h.lbLHist->SetListIndex(1);
            settle();
            dialogs.verifyAllShown();
            ASSERT_EQ(fault.fired(), 1);
        }
        EXPECT_EQ(h.tfSiteLoc->text(), QString());
        EXPECT_EQ(h.pbHistSave->text(), QStringLiteral("New Visit"));
        EXPECT_EQ(h.pbHistDel->text(), RecordEditor::kCancel);
        h.pbHistDel->click();
        settle();
        dialogs.verifyAllShown();
        EXPECT_EQ(count(QStringLiteral("CGHist")), 2);
        EXPECT_EQ(h.tfSiteLoc->text(), QLatin1String(c.chosen));
        EXPECT_EQ(h.pbHistDel->text(), RecordEditor::kDelete);
    }
}

} // namespace

// A visit deleted behind the page is stored again by its save, in its own
// row; a date only another campground holds is still not written over.
TEST_F(VisitHistoryTest, AVisitGoneBehindThePageIsStoredAgainByItsSave)
{
    struct Case {
        const char* elsewhere;   // another campground's visit of that date
        const char* told;
        int stored;              // rows of that date afterwards
        const char* button;
    };
    const Case cases[] = {
        {nullptr, nullptr, 1, "New Visit"},
        {"Birch", "Error updating CGHist record=ccCGHist.HistUpdate", 1, "Save Visit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.elsewhere ? c.elsewhere : "none");
        exec(QStringLiteral("DELETE FROM CGHist"));
        visit(QStringLiteral("Aspen"), QStringLiteral("7/4/2021"));
        visit(QStringLiteral("Aspen"), QStringLiteral("1/1/2022"));
        auto page = open();
        ccCGHist& h = *page->ccCGHist1;
        ASSERT_EQ(h.tfArrivalDate->text(), QStringLiteral("7/4/2021"));
        exec(QStringLiteral("DELETE FROM CGHist WHERE tfArrivalDate = '7/4/2021'"));
        if (c.elsewhere)
            visit(QString::fromLatin1(c.elsewhere), QStringLiteral("7/4/2021"));
        retype(h.tfCampFee, QStringLiteral("$20"));
        if (c.told)
            dialogs.expect(QString::fromLatin1(c.told));
        h.pbHistSave->click();
        settle();
        dialogs.verifyAllShown();
        EXPECT_EQ(stored(QStringLiteral("count(*)"), QStringLiteral("7/4/2021")), QString::number(c.stored));
        EXPECT_EQ(stored(QStringLiteral("campground"), QStringLiteral("7/4/2021")),
                  QString::fromLatin1(c.elsewhere ? c.elsewhere : "Aspen"));
        EXPECT_EQ(dates(h), (QStringList{QStringLiteral("7/4/2021"), QStringLiteral("1/1/2022")}));
        EXPECT_EQ(h.lbLHist->ListIndex(), 0);
        EXPECT_EQ(h.pbHistSave->text(), QString::fromLatin1(c.button));
        if (!c.elsewhere) {
            EXPECT_EQ(stored(QStringLiteral("tfCampFee"), QStringLiteral("7/4/2021")).toDouble(), 20.0);
        }
    }
}
