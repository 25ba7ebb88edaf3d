// The Reservations tab driven as a user would: a campground's reservations
// listed in date order, added and updated by their arrival date, refused
// where another campground holds the date, the question before another row,
// deleted, turned into a visit, and never stored under the next campground.

#include "CampgroundPageSupport.h"
#include "PageLayout.h"
#include "StatementFault.h"

#include "data/Data.h"
#include "data/GlobalModule.h"
#include "pages/campgrounds/ccCGHist.h"
#include "pages/campgrounds/ccCGResv.h"
#include "platform/Database.h"
#include "platform/widgets/ListBox.h"
#include "platform/widgets/PopupMenu.h"
#include "shared/CalendarWindow.h"
#include "shared/ControlHelpers.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>

namespace {

using platform::Button;
using testing_support::click;
using testing_support::settle;
using namespace campgrounds_test;

class ReservationsTabTest : public CampgroundTabFixture<7> {
protected:

    void reservation(const QString& campground, const QString& arrival, const QString& note = QString())
    {
        exec(QStringLiteral("INSERT INTO CGReservations (campground, tfArrivalDate, taNote) VALUES ('") + campground
             + QStringLiteral("', '") + arrival + QStringLiteral("', '") + note + QStringLiteral("')"));
    }

    QString stored(const QString& column, const QString& arrival)
    {
        return scalar(QStringLiteral("SELECT ") + column + QStringLiteral(" FROM CGReservations WHERE tfArrivalDate = '")
                      + arrival + QStringLiteral("'"))
            .toString();
    }

    static QStringList dates(ccCGResv& r) { return firstColumn(*r.lbListResv); }

    // Chooses that day of the month the calendar shows.
    void pickDay(QLineEdit* field, int day)
    {
        modals.expect<CalendarWindow>([day](CalendarWindow& w) {
            for (QToolButton* b : w.BevelButton1)
                if (!b->isHidden() && b->text() == QString::number(day)) {
                    click(b, b->rect().center());
                    return;
                }
            ADD_FAILURE() << "no day " << day;
        });
        click(field, {3, 3});
    }
};

TEST_F(ReservationsTabTest, TheCampgroundsReservationsListInDateOrderAndTheEarliestIsLoaded)
{
    reservation(QStringLiteral("Aspen"), QStringLiteral("1/5/2025"));
    exec(QStringLiteral("INSERT INTO CGReservations (campground, tfArrivalDate, tfCost, tfNights, pumPayMethod, "
                        "pumSiteType, tfConfirm, taNote) VALUES ('Aspen', '12/20/2024', '$350.00', '7', 'Visa Card', "
                        "'Gravel pad', 'AB-12', 'two lines\nof note')"));
    reservation(QStringLiteral("Aspen"), QStringLiteral("3/3/2025"));
    reservation(QStringLiteral("Aspen"), QStringLiteral("next spring"));
    reservation(QStringLiteral("Birch"), QStringLiteral("5/5/2025"));
    // A twin campground's exact name: that campground's reservation alone.
    testing_support::storeCampground(QStringLiteral("aspen"));
    reservation(QStringLiteral("aspen"), QStringLiteral("6/6/2024"));
    auto page = open();
    showCampground(*page, QStringLiteral("Aspen"));
    ccCGResv& r = *page->ccCGResv1;
    EXPECT_EQ(dates(r), (QStringList{QStringLiteral("12/20/2024"), QStringLiteral("1/5/2025"),
                                     QStringLiteral("3/3/2025"), QStringLiteral("next spring")}));
    EXPECT_EQ(r.lbListResv->ListIndex(), 0);
    EXPECT_EQ(r.tfArrivalDate->text(), QStringLiteral("12/20/2024"));
    EXPECT_EQ(r.tfConfirm->text(), QStringLiteral("AB-12"));
    EXPECT_EQ(r.taNote->toPlainText(), QStringLiteral("two lines\nof note"));
    EXPECT_EQ(r.pumPayMethod->Text(), QStringLiteral("Visa Card"));
    EXPECT_EQ(r.pumSiteType->ListIndex(), -1);   // a text the pop-up does not offer
    EXPECT_EQ(r.laPerDay->text(), QStringLiteral("@$50.00per day"));
    EXPECT_EQ(r.pbResSave->text(), RecordEditor::kNew);
    EXPECT_EQ(r.pbResDel->text(), RecordEditor::kDelete);
    // The built-in payment methods only.
    EXPECT_EQ(r.pumPayMethod->ListCount(), GlobalModule::arCGPayMethList.size());

    showCampground(*page, QStringLiteral("Birch"));
    EXPECT_EQ(dates(r), QStringList{QStringLiteral("5/5/2025")});
    // A campground without reservations: an empty form, the cost per day kept.
    testing_support::storeCampground(QStringLiteral("Cedar"));
    page->Editor().PopLB(RecordForm::TextKey(QStringLiteral("Cedar")));
    EXPECT_EQ(r.lbListResv->ListCount(), 0);
    EXPECT_EQ(r.tfArrivalDate->text(), QString());
    EXPECT_EQ(r.pbResSave->text(), RecordEditor::kNew);
}

TEST_F(ReservationsTabTest, ANewCampgroundClearsTheReservationShownAndItsTabReadsNewAndCancel)
{
    reservation(QStringLiteral("Aspen"), QStringLiteral("1/5/2025"));
    auto page = open();
    ccCGResv& r = *page->ccCGResv1;
    ASSERT_EQ(r.tfArrivalDate->text(), QStringLiteral("1/5/2025"));
    page->SaveButton->click();   // New campground
    EXPECT_EQ(r.lbListResv->ListCount(), 0);
    EXPECT_EQ(r.tfArrivalDate->text(), QString());
    EXPECT_EQ(r.pbResSave->text(), RecordEditor::kNew);
    EXPECT_EQ(r.pbResDel->text(), RecordEditor::kCancel);
    EXPECT_FALSE(r.Editor().HasUnsavedEdits());
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM CGReservations")).toInt64(), 1);
}

// The button left blank by the "add" state starts a reservation like New:
// the form emptied, the keyboard in the arrival date, the buttons reading
// "New" and "Cancel" again, the stored reservations as they were.
TEST_F(ReservationsTabTest, TheBlankButtonOfTheAddStateStartsAReservationAndReadsNewAgain)
{
    reservation(QStringLiteral("Aspen"), QStringLiteral("1/5/2025"), QStringLiteral("kept"));
    auto page = open();
    page->activateWindow();
    QApplication::setActiveWindow(page.get());
    ccCGResv& r = *page->ccCGResv1;
    ASSERT_EQ(r.tfArrivalDate->text(), QStringLiteral("1/5/2025"));
    r.ResButChange(QStringLiteral("ADD"));
    ASSERT_EQ(r.pbResSave->text(), QString());
    r.pbResSave->click();
    EXPECT_EQ(r.tfArrivalDate->text(), QString());
    EXPECT_EQ(r.taNote->toPlainText(), QString());
    EXPECT_TRUE(r.tfArrivalDate->hasFocus());
    EXPECT_EQ(r.pbResSave->text(), RecordEditor::kNew);
    EXPECT_EQ(r.pbResDel->text(), RecordEditor::kCancel);
    retype(r.tfConfirm, QStringLiteral("C-1"));
    EXPECT_EQ(r.pbResSave->text(), RecordEditor::kSave);
    EXPECT_EQ(stored(QStringLiteral("taNote"), QStringLiteral("1/5/2025")), QStringLiteral("kept"));
}

// The page's clearing reads "Cancel" on the tab whenever it emptied
// something: a stored reservation, or one typed and not saved. A campground
// shown next, or the empty load that follows a delete or a Cancel that leaves
// none listed, lists the tab again and ends on "Delete"; a state with no
// campground ends the page there, and the tab keeps "Cancel".
TEST_F(ReservationsTabTest, ThePagesClearingOfAnythingOnShowLeavesNewAndCancel)
{
    enum class Then { NewCampground, NewThenOther, LastDeleted, NoneUnderFilter, NoneUnderFilterCancelled };
    struct Case {
        const char* name;
        bool stored;            // a stored reservation on show
        const char* typed;      // into a new reservation first
        Then then;
        const char* del;
    };
    const Case cases[] = {
        {"a typed reservation, a new campground", false, "A7", Then::NewCampground, "Cancel"},
        {"nothing on show, a new campground", false, "", Then::NewCampground, "Delete"},
        {"a stored reservation, a new campground, then one without any", true, "", Then::NewThenOther, "Delete"},
        {"a stored reservation, the last campground deleted", true, "", Then::LastDeleted, "Delete"},
        {"a typed reservation, the last campground deleted", false, "A7", Then::LastDeleted, "Delete"},
        {"nothing on show, the last campground deleted", false, "", Then::LastDeleted, "Delete"},
        {"a stored reservation, a state with no campground", true, "", Then::NoneUnderFilter, "Cancel"},
        {"a stored reservation, a state with no campground, then Cancel", true, "", Then::NoneUnderFilterCancelled,
         "Delete"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        exec(QStringLiteral("DELETE FROM CGReservations"));
        exec(QStringLiteral("DELETE FROM CampGround"));
        testing_support::storeCampground(QStringLiteral("Aspen"));
        if (c.then == Then::NewThenOther)
            testing_support::storeCampground(QStringLiteral("Birch"));
        GlobalModule::PrefCGSelState = QStringLiteral("All");
        if (c.stored)
            reservation(QStringLiteral("Aspen"), QStringLiteral("1/5/2025"));
        auto page = open();
        ccCGResv& r = *page->ccCGResv1;
        ASSERT_EQ(r.pbResDel->text(), RecordEditor::kDelete);
        ASSERT_EQ(r.tfArrivalDate->text(), c.stored ? QStringLiteral("1/5/2025") : QString());
        if (*c.typed) {
            r.pbResSave->click();   // New
            retype(r.tfSitesRes, QLatin1String(c.typed));
        }
        switch (c.then) {
        case Then::NewCampground:
            // Typed into a stored campground's tab, it is asked about first.
            if (*c.typed)
                dialogs.expect(QStringLiteral("Do you want to save changes to Reservation Record?"), Button::Alternate);
            page->SaveButton->click();
            break;
        case Then::NewThenOther:
            page->SaveButton->click();
            ASSERT_EQ(r.pbResDel->text(), RecordEditor::kCancel);
            dialogs.expect(QStringLiteral("Do you want to save changes to Campground Record?"), Button::Alternate);
            page->LBCGName->SetListIndex(1);
            settle();
            ASSERT_EQ(page->ShownCampground(), QStringLiteral("Birch"));
            break;
        case Then::LastDeleted:
            dialogs.expect(QStringLiteral("Do you want to delete the selected record?"));
            page->DeleteButton->click();
            settle();
            ASSERT_EQ(page->LBCGName->ListCount(), 0);
            break;
        case Then::NoneUnderFilter:
        case Then::NoneUnderFilterCancelled:
            GlobalModule::SetPopUpMenuItem(QStringLiteral("WY"), page->PU_States);
            settle();
            ASSERT_EQ(page->LBCGName->ListCount(), 0);
            if (c.then == Then::NoneUnderFilterCancelled) {
                ASSERT_EQ(page->DeleteButton->text(), RecordEditor::kCancel);
                page->DeleteButton->click();
                settle();
            }
            break;
        }
        dialogs.verifyAllShown();
        EXPECT_EQ(r.tfSitesRes->text(), QString());
        EXPECT_EQ(r.tfArrivalDate->text(), QString());
        EXPECT_EQ(r.pbResSave->text(), RecordEditor::kNew);
        EXPECT_EQ(r.pbResDel->text(), QLatin1String(c.del));
        EXPECT_FALSE(r.Editor().HasUnsavedEdits());
    }
}

TEST_F(ReservationsTabTest, SavedTwiceItIsAddedThenUpdatedAndANewArrivalDateGivesASecondReservation)
{
    auto page = open();
    ccCGResv& r = *page->ccCGResv1;
    page->activateWindow();
    QApplication::setActiveWindow(page.get());
    r.pbResSave->click();   // New
    EXPECT_TRUE(r.tfArrivalDate->hasFocus());
    retype(r.tfArrivalDate, QStringLiteral(" 6/1/2025 "));
    retype(r.tfCost, QStringLiteral("$350.00"));
    retype(r.tfNights, QStringLiteral("7"));
    EXPECT_EQ(r.laPerDay->text(), QStringLiteral("@$50.00per day"));
    retype(r.tfResPerson, QString::fromUtf8("Zoë O'Neil"));
    r.pumPayMethod->SetListIndex(1);
    r.taNote->setPlainText(QStringLiteral("  pull-through  "));
    ASSERT_EQ(r.pbResSave->text(), RecordEditor::kSave);
    r.pbResSave->click();   // Save
    EXPECT_EQ(count(QStringLiteral("CGReservations")), 1);
    EXPECT_EQ(stored(QStringLiteral("campground"), QStringLiteral("6/1/2025")), QStringLiteral("Aspen"));
    EXPECT_EQ(stored(QStringLiteral("tfCost"), QStringLiteral("6/1/2025")), QStringLiteral("$350.00"));
    EXPECT_EQ(stored(QStringLiteral("tfResPerson"), QStringLiteral("6/1/2025")), QString::fromUtf8("Zoë O'Neil"));
    EXPECT_EQ(stored(QStringLiteral("pumPayMethod"), QStringLiteral("6/1/2025")), QStringLiteral("Cash"));
    EXPECT_EQ(stored(QStringLiteral("taNote"), QStringLiteral("6/1/2025")), QStringLiteral("pull-through"));
    EXPECT_FALSE(stored(QStringLiteral("mod_time"), QStringLiteral("6/1/2025")).isEmpty());
    EXPECT_EQ(dates(r), QStringList{QStringLiteral("6/1/2025")});
    EXPECT_EQ(r.lbListResv->ListIndex(), 0);
    EXPECT_EQ(r.pbResSave->text(), RecordEditor::kNew);
    EXPECT_EQ(r.pbResDel->text(), RecordEditor::kDelete);

    // Saved again: the same row.
    retype(r.tfConfirm, QStringLiteral("X-9"));
    r.pbResSave->click();
    EXPECT_EQ(count(QStringLiteral("CGReservations")), 1);
    EXPECT_EQ(stored(QStringLiteral("tfConfirm"), QStringLiteral("6/1/2025")), QStringLiteral("X-9"));
    EXPECT_EQ(dates(r), QStringList{QStringLiteral("6/1/2025")});

    // The arrival date is the key: a changed one is a second reservation.
    retype(r.tfArrivalDate, QStringLiteral("5/30/2025"));
    retype(r.tfConfirm, QStringLiteral("Y-1"));
    r.pbResSave->click();
    EXPECT_EQ(count(QStringLiteral("CGReservations")), 2);
    EXPECT_EQ(stored(QStringLiteral("tfConfirm"), QStringLiteral("6/1/2025")), QStringLiteral("X-9"));
    EXPECT_EQ(stored(QStringLiteral("tfConfirm"), QStringLiteral("5/30/2025")), QStringLiteral("Y-1"));
    EXPECT_EQ(dates(r), (QStringList{QStringLiteral("5/30/2025"), QStringLiteral("6/1/2025")}));
    EXPECT_EQ(r.lbListResv->ListIndex(), 0);

    // New on a date this campground holds rewrites that reservation; the list
    // shows it once, and the row still selected from before New shows again.
    r.pbResSave->click();
    retype(r.tfArrivalDate, QStringLiteral("6/1/2025"));
    retype(r.tfConfirm, QStringLiteral("Z-3"));
    r.pbResSave->click();
    EXPECT_EQ(count(QStringLiteral("CGReservations")), 2);
    EXPECT_EQ(stored(QStringLiteral("tfConfirm"), QStringLiteral("6/1/2025")), QStringLiteral("Z-3"));
    EXPECT_EQ(dates(r), (QStringList{QStringLiteral("5/30/2025"), QStringLiteral("6/1/2025")}));
    EXPECT_EQ(r.tfArrivalDate->text(), QStringLiteral("5/30/2025"));
    EXPECT_EQ(r.tfConfirm->text(), QStringLiteral("Y-1"));
}

// A payment method or site type the pop-up no longer offers shows none;
// a save of the other fields keeps it, and a choice made replaces it.
TEST_F(ReservationsTabTest, AStoredChoiceThePopUpLacksIsKeptOnSave)
{
    const struct {
        const char* what;
        int payChoice;   // -1 leaves the pop-up as loaded
        const char* payStored;
        const char* siteStored;
    } cases[] = {
        {"other fields edited", -1, "Barter", "Gravel pad"},
        {"a payment method chosen", 1, "Cash", "Gravel pad"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        exec(QStringLiteral("DELETE FROM CGReservations"));
        exec(QStringLiteral("INSERT INTO CGReservations (campground, tfArrivalDate, pumPayMethod, pumSiteType) "
                            "VALUES ('Aspen', '6/1/2025', 'Barter', 'Gravel pad')"));
        auto page = open();
        ccCGResv& r = *page->ccCGResv1;
        ASSERT_EQ(r.tfArrivalDate->text(), QStringLiteral("6/1/2025"));
        EXPECT_EQ(r.pumPayMethod->ListIndex(), -1);
        EXPECT_EQ(r.pumSiteType->ListIndex(), -1);
        retype(r.tfConfirm, QStringLiteral("X-9"));
        if (c.payChoice >= 0)
            r.pumPayMethod->SetListIndex(c.payChoice);
        r.pbResSave->click();
        EXPECT_EQ(stored(QStringLiteral("tfConfirm"), QStringLiteral("6/1/2025")), QStringLiteral("X-9"));
        EXPECT_EQ(stored(QStringLiteral("pumPayMethod"), QStringLiteral("6/1/2025")), QLatin1String(c.payStored));
        EXPECT_EQ(stored(QStringLiteral("pumSiteType"), QStringLiteral("6/1/2025")), QLatin1String(c.siteStored));
    }
}

// Fields an older file left NULL stay NULL through a save of another field,
// whether the row is rewritten or saved under a new arrival date; a field the
// user fills is written.
TEST_F(ReservationsTabTest, StoredNullsTheUserLeavesAloneStayNullOnSave)
{
    const struct {
        const char* what;
        const char* arrival;   // retyped before the save; nullptr keeps it
    } cases[] = {{"rewritten", nullptr}, {"saved under a new date", "6/2/2025"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        exec(QStringLiteral("DELETE FROM CGReservations"));
        reservation(QStringLiteral("Aspen"), QStringLiteral("6/1/2025"), QStringLiteral("pull-through"));
        auto page = open();
        ccCGResv& r = *page->ccCGResv1;
        ASSERT_EQ(r.tfArrivalDate->text(), QStringLiteral("6/1/2025"));
        if (c.arrival)
            retype(r.tfArrivalDate, QLatin1String(c.arrival));
        retype(r.tfConfirm, QStringLiteral("X-9"));
        r.pbResSave->click();
        const QString arrival = c.arrival ? QLatin1String(c.arrival) : QStringLiteral("6/1/2025");
        EXPECT_EQ(stored(QStringLiteral("tfConfirm"), arrival), QStringLiteral("X-9"));
        EXPECT_EQ(stored(QStringLiteral("taNote"), arrival), QStringLiteral("pull-through"));
        EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM CGReservations WHERE tfArrivalDate = '") + arrival
                         + QStringLiteral("' AND pumPayMethod IS NULL AND pumSiteType IS NULL AND tfCost IS NULL "
                                          "AND tfNights IS NULL AND tfDepositAmt IS NULL AND tfDateResMade IS NULL"))
                      .toInt64(),
                  1);
    }
    // Chosen or typed, a NULL field is written.
    auto page = open();
    ccCGResv& r = *page->ccCGResv1;
    ASSERT_EQ(r.tfArrivalDate->text(), QStringLiteral("6/1/2025"));
    r.pumSiteType->SetListIndex(1);
    retype(r.tfCost, QStringLiteral("$90.00"));
    r.pbResSave->click();
    EXPECT_EQ(stored(QStringLiteral("pumSiteType"), QStringLiteral("6/1/2025")), r.pumSiteType->Text());
    EXPECT_EQ(stored(QStringLiteral("tfCost"), QStringLiteral("6/1/2025")), QStringLiteral("$90.00"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT typeof(pumPayMethod) FROM CGReservations WHERE tfArrivalDate = '6/1/2025'"))
                  .toString(),
              QStringLiteral("null"));
}

TEST_F(ReservationsTabTest, ADateAnotherCampgroundHoldsOrACostThatIsNoAmountIsRefusedAndTheEditsKept)
{
    reservation(QStringLiteral("Birch"), QStringLiteral("7/4/2025"), QStringLiteral("birch"));
    auto page = open();
    ccCGResv& r = *page->ccCGResv1;
    r.pbResSave->click();
    retype(r.tfArrivalDate, QStringLiteral("7/4/2025"));
    r.taNote->setPlainText(QStringLiteral("aspen"));
    dialogs.expect(QStringLiteral("Error updating cgreservations record=ccCGResv.ResUpdate"));
    r.pbResSave->click();
    EXPECT_EQ(count(QStringLiteral("CGReservations")), 1);
    EXPECT_EQ(stored(QStringLiteral("campground"), QStringLiteral("7/4/2025")), QStringLiteral("Birch"));
    EXPECT_EQ(stored(QStringLiteral("taNote"), QStringLiteral("7/4/2025")), QStringLiteral("birch"));
    EXPECT_EQ(r.lbListResv->ListCount(), 0);
    EXPECT_EQ(r.pbResSave->text(), RecordEditor::kSave);
    EXPECT_EQ(r.taNote->toPlainText(), QStringLiteral("aspen"));

    for (const char* cost : {"abc", "12 dollars", "1,23"}) {
        retype(r.tfArrivalDate, QStringLiteral("8/8/2025"));
        retype(r.tfCost, QString::fromLatin1(cost));
        dialogs.expect(QLatin1Char('"') + QString::fromLatin1(cost) + QStringLiteral("\" is not an amount"));
        r.pbResSave->click();
        EXPECT_EQ(count(QStringLiteral("CGReservations")), 1) << cost;
    }
    retype(r.tfCost, QStringLiteral("1,234.50"));
    r.pbResSave->click();
    EXPECT_EQ(stored(QStringLiteral("tfCost"), QStringLiteral("8/8/2025")), QStringLiteral("1,234.50"));

    // A campground not yet stored takes no reservation.
    page->SaveButton->click();
    retype(page->CampgroundMainContainer->tfCGName, QStringLiteral("Cedar"));
    r.pbResSave->click();
    retype(r.tfArrivalDate, QStringLiteral("9/9/2025"));
    dialogs.expect(QStringLiteral("Please save the new campground first."));
    r.pbResSave->click();
    EXPECT_EQ(count(QStringLiteral("CGReservations")), 2);
    dialogs.verifyAllShown();
}

TEST_F(ReservationsTabTest, AnotherRowWithEditsAsksAndEachAnswerDoesItsPart)
{
    reservation(QStringLiteral("Aspen"), QStringLiteral("1/1/2025"), QStringLiteral("first"));
    reservation(QStringLiteral("Aspen"), QStringLiteral("2/2/2025"), QStringLiteral("second"));
    auto page = open();
    ccCGResv& r = *page->ccCGResv1;
    r.taNote->setPlainText(QStringLiteral("edited"));

    dialogs.expect(QStringLiteral("Do you want to save changes to Reservation Record?"), Button::Cancel);
    r.lbListResv->SetListIndex(1);
    settle();
    EXPECT_EQ(r.tfArrivalDate->text(), QStringLiteral("1/1/2025"));
    EXPECT_EQ(r.taNote->toPlainText(), QStringLiteral("edited"));
    EXPECT_EQ(r.pbResSave->text(), RecordEditor::kSave);
    EXPECT_EQ(r.pbResDel->text(), RecordEditor::kCancel);
    EXPECT_EQ(r.lbListResv->ListIndex(), -1);

    dialogs.expect(QStringLiteral("Do you want to save changes to Reservation Record?"), Button::Alternate);
    r.lbListResv->SetListIndex(1);
    settle();
    EXPECT_EQ(r.tfArrivalDate->text(), QStringLiteral("2/2/2025"));
    EXPECT_EQ(stored(QStringLiteral("taNote"), QStringLiteral("1/1/2025")), QStringLiteral("first"));

    r.taNote->setPlainText(QStringLiteral("kept"));
    dialogs.expect(QStringLiteral("Do you want to save changes to Reservation Record?"), Button::Action);
    r.lbListResv->SetListIndex(0);
    settle();
    EXPECT_EQ(stored(QStringLiteral("taNote"), QStringLiteral("2/2/2025")), QStringLiteral("kept"));
    EXPECT_EQ(r.tfArrivalDate->text(), QStringLiteral("1/1/2025"));
    EXPECT_EQ(r.pbResSave->text(), RecordEditor::kNew);

    // Cancel drops the edits.
    retype(r.tfSitesRes, QStringLiteral("B12"));
    r.pbResDel->click();
    EXPECT_EQ(r.tfSitesRes->text(), QString());
    EXPECT_EQ(r.pbResDel->text(), RecordEditor::kDelete);
    dialogs.verifyAllShown();
}

// After a save the tab shows the reservation whose row the save leaves
// selected. A reservation stored under a date none held is that row, also
// at the question before another row (the plain new one there: the
// contract). A save that rewrote another reservation of its date leaves the
// row selected before it: the row chosen at the question, or the one on
// show before the Save button.
TEST_F(ReservationsTabTest, ASaveShowsTheReservationWhoseRowItLeavesSelected)
{
    struct Case {
        const char* what;
        bool atQuestion;   // Save answers the question before the row of 3/3/2025
        bool afterNew;
        const char* typedDate;
        const char* shown;       // the reservation on show and selected afterwards
        const char* shownNote;
    };
    const Case cases[] = {
        {"question: the loaded one moved to a free date", true, false, "2/2/2025", "2/2/2025", "typed"},
        {"question: typed after New under a date held here", true, true, "1/1/2025", "3/3/2025", "third"},
        {"button: the loaded one saved under its own date", false, false, "1/1/2025", "1/1/2025", "typed"},
        {"button: the loaded one moved onto a date held here", false, false, "3/3/2025", "1/1/2025", "first"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        exec(QStringLiteral("DELETE FROM CGReservations"));
        reservation(QStringLiteral("Aspen"), QStringLiteral("1/1/2025"), QStringLiteral("first"));
        reservation(QStringLiteral("Aspen"), QStringLiteral("3/3/2025"), QStringLiteral("third"));
        auto page = open();
        ccCGResv& r = *page->ccCGResv1;
        ASSERT_EQ(r.tfArrivalDate->text(), QStringLiteral("1/1/2025"));
        if (c.afterNew)
            r.pbResSave->click();
        retype(r.tfArrivalDate, QLatin1String(c.typedDate));
        r.taNote->setPlainText(QStringLiteral("typed"));
        if (c.atQuestion) {
            dialogs.expect(QStringLiteral("Do you want to save changes to Reservation Record?"), Button::Action);
            r.lbListResv->SetListIndex(int(dates(r).indexOf(QStringLiteral("3/3/2025"))));
        } else {
            r.pbResSave->click();
        }
        settle();
        dialogs.verifyAllShown();
        EXPECT_EQ(stored(QStringLiteral("taNote"), QLatin1String(c.typedDate)), QStringLiteral("typed"));
        EXPECT_EQ(count(QStringLiteral("CGReservations")), QLatin1String(c.typedDate) == QLatin1String("2/2/2025") ? 3 : 2);
        const int selected = r.lbListResv->ListIndex();
        ASSERT_GE(selected, 0);
        EXPECT_EQ(r.lbListResv->Cell(selected, 0), QLatin1String(c.shown));
        EXPECT_EQ(r.tfArrivalDate->text(), QLatin1String(c.shown));
        EXPECT_EQ(r.taNote->toPlainText(), QLatin1String(c.shownNote));
        EXPECT_EQ(r.pbResSave->text(), RecordEditor::kNew);
        EXPECT_EQ(r.pbResDel->text(), RecordEditor::kDelete);
    }
}

// A reservation stored without an arrival date is found by its empty date
// like any other; and a save over a date already held leaves the list's
// selection as it was: the row chosen before is shown, with none an empty form.
TEST_F(ReservationsTabTest, AnUndatedRowIsChosenLikeAnyOtherAndARewriteShowsTheRowChosenBefore)
{
    enum class How { QuestionSave, QuestionDontSave, NewWithoutDate, HeldDateAfterDelete, SaveAfterCancelledQuestion };
    struct Case {
        const char* what;
        How how;
        const char* storedDate;   // where "typed" is stored afterwards
        int shownRow;             // -1: no row and an empty form
        const char* shownNote;
    };
    const Case cases[] = {
        {"Save at the question before the undated row", How::QuestionSave, "1/1/2025", 0, "undated"},
        {"Don't Save at the question before the undated row", How::QuestionDontSave, nullptr, 0, "undated"},
        {"typed after New with no date", How::NewWithoutDate, "", 1, "first"},
        {"a held date typed after a delete", How::HeldDateAfterDelete, "1/1/2025", -1, ""},
        {"Save after Cancel at the question", How::SaveAfterCancelledQuestion, "1/1/2025", -1, ""},
    };
    const QString question = QStringLiteral("Do you want to save changes to Reservation Record?");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        exec(QStringLiteral("DELETE FROM CGReservations"));
        reservation(QStringLiteral("Aspen"), QString(), QStringLiteral("undated"));
        reservation(QStringLiteral("Aspen"), QStringLiteral("1/1/2025"), QStringLiteral("first"));
        reservation(QStringLiteral("Aspen"), QStringLiteral("3/3/2025"), QStringLiteral("third"));
        auto page = open();
        ccCGResv& r = *page->ccCGResv1;
        ASSERT_EQ(dates(r), (QStringList{QString(), QStringLiteral("1/1/2025"), QStringLiteral("3/3/2025")}));
        r.lbListResv->SetListIndex(c.how == How::HeldDateAfterDelete ? 2 : 1);
        settle();
        switch (c.how) {
        case How::QuestionSave:
        case How::QuestionDontSave:
            r.taNote->setPlainText(QStringLiteral("typed"));
            dialogs.expect(question, c.how == How::QuestionSave ? Button::Action : Button::Alternate);
            r.lbListResv->SetListIndex(0);
            break;
        case How::NewWithoutDate:
            r.pbResSave->click();
            r.taNote->setPlainText(QStringLiteral("typed"));
            r.pbResSave->click();
            break;
        case How::HeldDateAfterDelete:
            dialogs.expect(QStringLiteral("Do you want to delete the selected record?"));
            r.pbResDel->click();
            settle();
            ASSERT_EQ(r.lbListResv->ListIndex(), -1);
            retype(r.tfArrivalDate, QStringLiteral("1/1/2025"));
            r.taNote->setPlainText(QStringLiteral("typed"));
            r.pbResSave->click();
            break;
        case How::SaveAfterCancelledQuestion:
            r.taNote->setPlainText(QStringLiteral("typed"));
            dialogs.expect(question, Button::Cancel);
            r.lbListResv->SetListIndex(2);
            settle();
            ASSERT_EQ(r.lbListResv->ListIndex(), -1);
            r.pbResSave->click();
            break;
        }
        settle();
        dialogs.verifyAllShown();
        EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM CGReservations WHERE taNote = 'typed'")).toInt64(),
                  c.storedDate ? 1 : 0);
        if (c.storedDate) {
            EXPECT_EQ(stored(QStringLiteral("taNote"), QLatin1String(c.storedDate)), QStringLiteral("typed"));
        }
        EXPECT_EQ(r.lbListResv->ListIndex(), c.shownRow);
        EXPECT_EQ(r.tfArrivalDate->text(), c.shownRow < 0 ? QString() : r.lbListResv->Cell(c.shownRow, 0));
        EXPECT_EQ(r.taNote->toPlainText(), QLatin1String(c.shownNote));
        EXPECT_EQ(r.pbResSave->text(), RecordEditor::kNew);
        EXPECT_EQ(r.pbResDel->text(), RecordEditor::kDelete);
        EXPECT_FALSE(r.Editor().HasUnsavedEdits());
    }
}

TEST_F(ReservationsTabTest, AVanishedReservationIsToldAndTheLastDeleteEmptiesTheForm)
{
    reservation(QStringLiteral("Aspen"), QStringLiteral("2/2/2025"));
    auto page = open();
    ccCGResv& r = *page->ccCGResv1;
    ASSERT_EQ(r.tfArrivalDate->text(), QStringLiteral("2/2/2025"));

    // Gone meanwhile: told, and the row stays.
    exec(QStringLiteral("DELETE FROM CGReservations"));
    dialogs.expect(QStringLiteral("Do you want to delete the selected record?"));
    dialogs.expect(QStringLiteral("Could not find CGReservations record in database: "));
    r.pbResDel->click();
    EXPECT_EQ(dates(r), QStringList{QStringLiteral("2/2/2025")});

    // The last one deleted: an empty form.
    reservation(QStringLiteral("Aspen"), QStringLiteral("2/2/2025"));
    dialogs.expect(QStringLiteral("Do you want to delete the selected record?"));
    r.pbResDel->click();
    EXPECT_EQ(r.lbListResv->ListCount(), 0);
    EXPECT_EQ(r.tfArrivalDate->text(), QString());
    dialogs.expect(QStringLiteral("Please select a Row in the List Box and try again."));
    r.pbResDel->click();
    dialogs.verifyAllShown();
}

// A reservation or visit stored under the shown campground's name in other
// letter case is listed with it and can be opened, saved and deleted there;
// of twin campgrounds whose names differ only so, each has its own rows.
TEST_F(ReservationsTabTest, RowsUnderTheNameInOtherLetterCaseAreListedOpenedAndDeletedUnlessATwinOwnsThem)
{
    struct Tab {
        const char* table;
        const char* column;   // the text column `field` edits
        int index;
        platform::ListBox* (*list)(CampgroundContainerControl&);
        QLineEdit* (*field)(CampgroundContainerControl&);
        QPushButton* (*save)(CampgroundContainerControl&);
        QPushButton* (*del)(CampgroundContainerControl&);
    };
    const Tab tabs[] = {
        {"CGReservations", "tfConfirm", 7, [](CampgroundContainerControl& p) { return p.ccCGResv1->lbListResv; },
         [](CampgroundContainerControl& p) { return p.ccCGResv1->tfConfirm; },
         [](CampgroundContainerControl& p) { return p.ccCGResv1->pbResSave; },
         [](CampgroundContainerControl& p) { return p.ccCGResv1->pbResDel; }},
        {"CGHist", "tfSiteLoc", 8, [](CampgroundContainerControl& p) { return p.ccCGHist1->lbLHist; },
         [](CampgroundContainerControl& p) { return p.ccCGHist1->tfSiteLoc; },
         [](CampgroundContainerControl& p) { return p.ccCGHist1->pbHistSave; },
         [](CampgroundContainerControl& p) { return p.ccCGHist1->pbHistDel; }},
    };
    struct Case {
        const char* shown;
        const char* storedUnder;   // the row's campground text
        const char* twin;          // another stored campground, or none
        bool listed;
    };
    const Case cases[] = {
        {"Pine Grove", "pine grove", nullptr, true},
        {"Pine Grove", "PINE GROVE", nullptr, true},
        {"Pine Lake", "PINE LAKE", "PINE LAKE", false},
        {"PINE LAKE", "Pine Lake", "Pine Lake", false},
        {"PINE LAKE", "PINE LAKE", "Pine Lake", true},
    };
    for (const Tab& tab : tabs) {
        const QString table = QLatin1String(tab.table);
        const QString column = QLatin1String(tab.column);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(tab.table) + " " + c.shown + " / " + c.storedUnder);
            exec(QStringLiteral("DELETE FROM CampGround"));
            exec(QStringLiteral("DELETE FROM ") + table);
            testing_support::storeCampground(QLatin1String(c.shown));
            if (c.twin)
                testing_support::storeCampground(QLatin1String(c.twin));
            exec(QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (campground, tfArrivalDate, ") + column
                 + QStringLiteral(") VALUES ('") + QLatin1String(c.storedUnder) + QStringLiteral("', '4/4/2024', 'A1')"));
            auto page = open();
            page->CampgroundPanel->setCurrentIndex(tab.index);
            showCampground(*page, QLatin1String(c.shown));
            ASSERT_EQ(page->CampgroundMainContainer->tfCGName->text(), QLatin1String(c.shown));
            platform::ListBox& list = *tab.list(*page);
            const auto storedText = [&](const char* what) {
                return scalar(QStringLiteral("SELECT ") + QLatin1String(what) + QStringLiteral(" FROM ") + table)
                    .toString();
            };
            if (!c.listed) {
                EXPECT_EQ(list.ListCount(), 0);
                EXPECT_EQ(tab.field(*page)->text(), QString());
                continue;
            }
            ASSERT_EQ(firstColumn(list), QStringList{QStringLiteral("4/4/2024")});
            EXPECT_EQ(tab.field(*page)->text(), QStringLiteral("A1"));

            // Saved there, the row is rewritten under its stored name.
            retype(tab.field(*page), QStringLiteral("B2"));
            tab.save(*page)->click();
            settle();
            EXPECT_EQ(storedText("count(*)"), QStringLiteral("1"));
            EXPECT_EQ(storedText(tab.column), QStringLiteral("B2"));
            EXPECT_EQ(storedText("campground"), QLatin1String(c.storedUnder));

            dialogs.expect(QStringLiteral("Do you want to delete the selected record?"));
            tab.del(*page)->click();
            settle();
            dialogs.verifyAllShown();
            EXPECT_EQ(storedText("count(*)"), QStringLiteral("0"));
            EXPECT_EQ(list.ListCount(), 0);
        }
    }

    // Taken over as a visit, such a reservation leaves the list and the table.
    exec(QStringLiteral("DELETE FROM CampGround"));
    exec(QStringLiteral("DELETE FROM CGHist"));
    testing_support::storeCampground(QStringLiteral("Pine Grove"));
    reservation(QStringLiteral("pine grove"), QStringLiteral("5/5/2024"));
    auto page = open();
    showCampground(*page, QStringLiteral("Pine Grove"));
    ccCGResv& r = *page->ccCGResv1;
    ASSERT_EQ(r.tfArrivalDate->text(), QStringLiteral("5/5/2024"));
    dialogs.expect(QStringLiteral("Do you want to transfer selected record to history?"));
    r.pbTrans2Hist->click();
    settle();
    dialogs.verifyAllShown();
    EXPECT_EQ(count(QStringLiteral("CGReservations")), 0);
    EXPECT_EQ(dates(r), QStringList());
    EXPECT_EQ(count(QStringLiteral("CGHist")), 1);
}

// Each failed read or write says so in the tab's words and loses nothing
// stored: a failed load empties the form but leaves the captions, a refused
// save keeps what was typed, a refused delete keeps the row.
TEST_F(ReservationsTabTest, EveryFailedReadOrWriteSaysWhereAndLosesNothing)
{
    reservation(QStringLiteral("Aspen"), QStringLiteral("1/1/2025"), QStringLiteral("first"));
    reservation(QStringLiteral("Aspen"), QStringLiteral("2/2/2025"), QStringLiteral("second"));
    reservation(QStringLiteral("Aspen"), QStringLiteral("3/3/2025"), QStringLiteral("third"));
    auto page = open();
    ccCGResv& r = *page->ccCGResv1;
    ASSERT_EQ(r.taNote->toPlainText(), QStringLiteral("first"));

    // The load of the row chosen fails after its edits were dropped.
    retype(r.tfSitesRes, QStringLiteral("B12"));
    {
        testing_support::StatementFault fault(Data::MainDB->handle(), 1);
        dialogs.expect(QStringLiteral("Do you want to save changes to Reservation Record?"), Button::Alternate);
        dialogs.expect(QStringLiteral("cgreservations table error (PopRes): interrupted\nccCGResv.ResPopData"));
        r.lbListResv->SetListIndex(1);
        settle();
        dialogs.verifyAllShown();
    }
    EXPECT_EQ(r.tfArrivalDate->text(), QString());
    EXPECT_EQ(r.taNote->toPlainText(), QString());
    EXPECT_EQ(r.pbResSave->text(), RecordEditor::kNew);
    EXPECT_EQ(r.pbResDel->text(), RecordEditor::kCancel);
    // Cancel shows the row chosen.
    r.pbResDel->click();
    EXPECT_EQ(r.taNote->toPlainText(), QStringLiteral("second"));
    EXPECT_EQ(r.pbResDel->text(), RecordEditor::kDelete);

    auto refuse = [this](const char* when) {
        exec(QStringLiteral("CREATE TRIGGER refuse BEFORE %1 ON CGReservations BEGIN SELECT RAISE(ABORT, 'refused'); END")
                 .arg(QLatin1String(when)));
    };
    struct Write {
        const char* refused;   // the statement the trigger refuses
        bool adds;             // a new arrival date, else the shown one
    };
    for (const Write& w : {Write{"UPDATE", false}, Write{"INSERT", true}}) {
        SCOPED_TRACE(w.refused);
        refuse(w.refused);
        if (w.adds)
            retype(r.tfArrivalDate, QStringLiteral("4/4/2025"));
        r.taNote->setPlainText(QStringLiteral("typed"));
        dialogs.expect(QStringLiteral("refused\nccCGResv.ResUpdate"));
        r.pbResSave->click();
        dialogs.verifyAllShown();
        EXPECT_EQ(count(QStringLiteral("CGReservations")), 3);
        EXPECT_EQ(stored(QStringLiteral("taNote"), QStringLiteral("2/2/2025")), QStringLiteral("second"));
        EXPECT_EQ(r.taNote->toPlainText(), QStringLiteral("typed"));
        EXPECT_EQ(r.pbResSave->text(), RecordEditor::kSave);
        EXPECT_EQ(dates(r).size(), 3);
        exec(QStringLiteral("DROP TRIGGER refuse"));
        r.pbResDel->click();   // Cancel
    }

    // The count before a save fails: nothing written, the edit kept.
    r.taNote->setPlainText(QStringLiteral("typed"));
    {
        // The first statement opens the save's transaction.
        testing_support::StatementFault fault(Data::MainDB->handle(), 2);
        dialogs.expect(QStringLiteral("interrupted\nccCGResv.ResUpdate"));
        r.pbResSave->click();
        dialogs.verifyAllShown();
    }
    EXPECT_EQ(stored(QStringLiteral("taNote"), QStringLiteral("2/2/2025")), QStringLiteral("second"));
    EXPECT_EQ(r.taNote->toPlainText(), QStringLiteral("typed"));
    r.pbResDel->click();   // Cancel

    // A refused delete names the routine and keeps the reservation listed.
    refuse("DELETE");
    dialogs.expect(QStringLiteral("Do you want to delete the selected record?"));
    dialogs.expect(QStringLiteral("refused\nccCGResv.ResDelete"));
    r.pbResDel->click();
    dialogs.verifyAllShown();
    EXPECT_EQ(count(QStringLiteral("CGReservations")), 3);
    EXPECT_EQ(dates(r).size(), 3);
    exec(QStringLiteral("DROP TRIGGER refuse"));
}

// A reservation whose read fails, however it was asked for, leaves the
// emptied form at "New" and "Cancel": Save cannot store the empty form over
// the reservation kept with no arrival date, Delete cannot take the one never
// shown, and Cancel reads the chosen reservation again.
TEST_F(ReservationsTabTest, AReadThatFailsLeavesTheEmptiedFormAtNewAndCancel)
{
    reservation(QStringLiteral("Aspen"), QString(), QStringLiteral("no date yet"));
    reservation(QStringLiteral("Aspen"), QStringLiteral("1/1/2025"), QStringLiteral("first"));
    reservation(QStringLiteral("Aspen"), QStringLiteral("2/2/2025"), QStringLiteral("second"));
    struct Case {
        const char* how;
        bool edited;   // the sites typed over first
        bool cancel;   // Cancel reads the reservation again, else the next row is chosen
    };
    const Case cases[] = {
        {"Cancel after an edit", true, true},
        {"another row, its edits not saved", true, false},
        {"another row with nothing edited", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        auto page = open();
        ccCGResv& r = *page->ccCGResv1;
        r.lbListResv->SetListIndex(1);
        settle();
        ASSERT_EQ(r.taNote->toPlainText(), QStringLiteral("first"));
        if (c.edited)
            retype(r.tfSitesRes, QStringLiteral("B12"));
        {
            testing_support::StatementFault fault(Data::MainDB->handle(), "SELECT pumPayMethod");
            if (c.edited && !c.cancel)
                dialogs.expect(QStringLiteral("Do you want to save changes to Reservation Record?"), Button::Alternate);
            dialogs.expect(QStringLiteral("cgreservations table error (PopRes): interrupted\nccCGResv.ResPopData"));
            if (c.cancel)
                r.pbResDel->click();
            else
                r.lbListResv->SetListIndex(2);
            settle();
            dialogs.verifyAllShown();
        }
        EXPECT_EQ(r.tfArrivalDate->text(), QString());
        EXPECT_EQ(r.tfSitesRes->text(), QString());
        EXPECT_EQ(r.pbResSave->text(), RecordEditor::kNew);
        EXPECT_EQ(r.pbResDel->text(), RecordEditor::kCancel);

        r.pbResSave->click();
        settle();
        EXPECT_EQ(count(QStringLiteral("CGReservations")), 3);
        EXPECT_EQ(stored(QStringLiteral("taNote"), QString()), QStringLiteral("no date yet"));

        r.pbResDel->click();
        settle();
        EXPECT_EQ(r.taNote->toPlainText(), c.cancel ? QStringLiteral("first") : QStringLiteral("second"));
        EXPECT_EQ(r.pbResDel->text(), RecordEditor::kDelete);
        EXPECT_EQ(dates(r).size(), 3);
    }
}

// A delete looks the reservation up before it deletes it: a lookup that fails
// is told as not found; a deletion that fails, or whose unit of work cannot be
// opened or committed, in the database's words. The reservation stays stored
// and listed.
TEST_F(ReservationsTabTest, ADeleteWhoseLookupOrDeletionFailsIsToldInItsOwnWords)
{
    reservation(QStringLiteral("Aspen"), QStringLiteral("1/1/2025"));
    auto page = open();
    ccCGResv& r = *page->ccCGResv1;
    ASSERT_EQ(dates(r), QStringList{QStringLiteral("1/1/2025")});

    struct Case {
        const char* failing;   // the statement that fails
        const char* told;
    };
    const Case cases[] = {
        {"SELECT tfArrivalDate FROM CGReservations WHERE",
         "Could not find CGReservations record in database: interrupted\nccCGResv.ResDelete"},
        {"DELETE", "interrupted\nccCGResv.ResDelete"},
        {"BEGIN", "interrupted\nccCGResv.ResDelete"},
        {"COMMIT", "interrupted\nccCGResv.ResDelete"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failing);
        testing_support::StatementFault fault(Data::MainDB->handle(), c.failing);
        dialogs.expect(QStringLiteral("Do you want to delete the selected record?"));
        dialogs.expect(QString::fromLatin1(c.told));
        r.pbResDel->click();
        settle();
        dialogs.verifyAllShown();
        EXPECT_EQ(dialogs.shownTexts().last(), QString::fromLatin1(c.told));
        EXPECT_EQ(fault.fired(), 1);
        EXPECT_EQ(count(QStringLiteral("CGReservations")), 1);
        EXPECT_EQ(dates(r), QStringList{QStringLiteral("1/1/2025")});
    }
}

// A campground's reservation or visit dates whose read breaks off, at once or
// part way, are told and none is listed: the dates read before the break are
// not shown as all of them.
TEST_F(ReservationsTabTest, ADateListReadThatBreaksOffIsToldAndListsNoDate)
{
    for (const char* date : {"1/1/2025", "2/2/2025", "3/3/2025", "4/4/2025", "5/5/2025"}) {
        reservation(QStringLiteral("Aspen"), QString::fromLatin1(date));
        exec(QStringLiteral("INSERT INTO CGHist (campground, tfArrivalDate) VALUES ('Aspen', '%1')")
                 .arg(QLatin1String(date)));
    }
    auto page = open();
    struct Case {
        const char* read;
        const char* where;
        platform::ListBox* list;
    };
    const Case cases[] = {
        {"SELECT tfArrivalDate FROM CGReservations", "ccCGResv.ResPopLB", page->ccCGResv1->lbListResv},
        {"SELECT tfArrivalDate FROM CGHist", "ccCGHist.HistPopLB", page->ccCGHist1->lbLHist},
    };
    const auto choose = [&page](const char* name) {
        page->LBCGName->SetListIndex(firstColumn(*page->LBCGName).indexOf(QLatin1String(name)));
        settle();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        const int steps = testing_support::StepsOf(Data::MainDB->handle(), c.read, [&] {
            choose("Birch");
            choose("Aspen");
        });
        ASSERT_GT(steps, 5);
        for (const int atStep : {1, steps * 3 / 4}) {
            SCOPED_TRACE(atStep);
            choose("Birch");
            ASSERT_EQ(c.list->ListCount(), 0);
            {
                testing_support::StatementFault fault(Data::MainDB->handle(), c.read, 1, atStep);
                dialogs.expect(QString::fromLatin1(c.where));
                choose("Aspen");
                dialogs.verifyAllShown();
                EXPECT_EQ(fault.fired(), 1);
            }
            EXPECT_EQ(c.list->ListCount(), 0);
            choose("Birch");
            choose("Aspen");
            EXPECT_EQ(c.list->ListCount(), 5);
        }
    }
}

// A saved reservation's row shows the date as saved, with nothing read back
// for it: with the campground's dates then unreadable, the reservation is
// still listed, chosen and shown, where reading its row, or the list in its
// place, failed and left the tab empty.
TEST_F(ReservationsTabTest, ASavedReservationIsListedWithoutItsDatesReadAgain)
{
    reservation(QStringLiteral("Aspen"), QStringLiteral("1/1/2025"), QStringLiteral("first"));
    struct Case {
        const char* how;
        bool startNew;          // New first, else the loaded reservation is saved
        const char* arrival;    // typed over the date, or nothing
        QStringList listed;
    };
    const Case cases[] = {
        {"a new reservation", true, " 2/2/2025 ", {QStringLiteral("1/1/2025"), QStringLiteral("2/2/2025")}},
        {"the loaded one under a new date", false, "12/1/2024", {QStringLiteral("12/1/2024"), QStringLiteral("1/1/2025")}},
        {"the loaded one under its own date", false, nullptr, {QStringLiteral("1/1/2025")}},
        {"a new one on the date it holds", true, "1/1/2025", {QStringLiteral("1/1/2025")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        exec(QStringLiteral("DELETE FROM CGReservations WHERE tfArrivalDate <> '1/1/2025'"));
        exec(QStringLiteral("UPDATE CGReservations SET taNote = 'first'"));
        auto page = open();
        ccCGResv& r = *page->ccCGResv1;
        ASSERT_EQ(r.taNote->toPlainText(), QStringLiteral("first"));
        if (c.startNew)
            r.pbResSave->click();
        if (c.arrival)
            retype(r.tfArrivalDate, QString::fromLatin1(c.arrival));
        r.taNote->setPlainText(QStringLiteral("saved"));
        const QString key = c.arrival ? QString::fromLatin1(c.arrival).trimmed() : QStringLiteral("1/1/2025");
        {
            testing_support::StatementFault fault(Data::MainDB->handle(), "SELECT tfArrivalDate FROM CGReservations", 2);
            r.pbResSave->click();
            settle();
            EXPECT_EQ(fault.fired(), 0);
        }
        dialogs.verifyAllShown();
        EXPECT_EQ(stored(QStringLiteral("taNote"), key), QStringLiteral("saved"));
        EXPECT_EQ(dates(r), c.listed);
        EXPECT_EQ(r.lbListResv->Cell(r.lbListResv->ListIndex(), 0), key);
        EXPECT_EQ(r.tfArrivalDate->text(), key);
        EXPECT_EQ(r.taNote->toPlainText(), QStringLiteral("saved"));
        EXPECT_EQ(r.pbResSave->text(), RecordEditor::kNew);
        EXPECT_EQ(r.pbResDel->text(), RecordEditor::kDelete);
    }
}

TEST_F(ReservationsTabTest, PickedDatesCountTheNightsAndAReversedPairWarns)
{
    auto page = open();
    ccCGResv& r = *page->ccCGResv1;
    r.pbResSave->click();
    r.tfArrivalDate->setText(QStringLiteral("12/5/2024"));
    retype(r.tfCost, QStringLiteral("$100"));
    // The departure picked while the arrival is set: nights and cost per day.
    r.tfDepartDate->setText(QStringLiteral("12/1/2024"));
    pickDay(r.tfDepartDate, 9);
    EXPECT_EQ(r.tfDepartDate->text(), QStringLiteral("12/9/2024"));
    EXPECT_EQ(r.tfNights->text(), QStringLiteral("4"));
    EXPECT_EQ(r.laPerDay->text(), QStringLiteral("@$25.00per day"));
    // The arrival picked after the departure: warned, the count negative.
    dialogs.expect(QStringLiteral("Warning!  Arrival date after departure date."));
    pickDay(r.tfArrivalDate, 19);
    EXPECT_EQ(r.tfNights->text(), QStringLiteral("-10"));
    EXPECT_EQ(r.laPerDay->text(), QStringLiteral("@-$10.00per day"));
    // Dates typed count nothing; a date that is no date counts nothing when picked.
    retype(r.tfArrivalDate, QStringLiteral("someday"));
    EXPECT_EQ(r.tfNights->text(), QStringLiteral("-10"));
    r.TravelDatePicked();
    EXPECT_EQ(r.tfNights->text(), QStringLiteral("-10"));
    // Empty nights leave the cost per day as it was.
    retype(r.tfNights, QString());
    EXPECT_EQ(r.laPerDay->text(), QStringLiteral("@-$10.00per day"));
    // A right-click leaves every date as it is.
    r.tfDateResMade->setText(QStringLiteral("11/1/2024"));
    for (QLineEdit* date : {r.tfArrivalDate, r.tfDepartDate, r.tfDateResMade}) {
        const QString before = date->text();
        QMouseEvent right(QEvent::MouseButtonPress, QPointF(3, 3), date->mapToGlobal(QPointF(3, 3)), Qt::RightButton,
                          Qt::RightButton, Qt::NoModifier);
        QApplication::sendEvent(date, &right);
        EXPECT_EQ(date->text(), before) << date->objectName().toStdString();
    }
    dialogs.verifyAllShown();
}

TEST_F(ReservationsTabTest, ATransferConfirmedMakesTheVisitAndRemovesTheReservation)
{
    exec(QStringLiteral("INSERT INTO CGReservations (campground, tfArrivalDate, tfDepartDate, tfNights, tfCost, "
                        "pumPayMethod, pumSiteType, tfDepositAmt, taNote) VALUES ('Aspen', '6/1/2024', '6/4/2024', "
                        "'3', '$1,200.00', 'Traveler''s Check', 'No hook ups', '$50', 'by the river')"));
    reservation(QStringLiteral("Aspen"), QStringLiteral("7/1/2024"));
    auto page = open();
    ccCGResv& r = *page->ccCGResv1;
    // Not confirmed: nothing moves.
    dialogs.expect(QStringLiteral("Do you want to transfer selected record to history?"), Button::Cancel);
    r.pbTrans2Hist->click();
    EXPECT_EQ(count(QStringLiteral("CGHist")), 0);

    // The edits on show go with it.
    retype(r.tfNights, QStringLiteral("4"));
    dialogs.expect(QStringLiteral("Do you want to transfer selected record to history?"));
    r.pbTrans2Hist->click();
    EXPECT_EQ(count(QStringLiteral("CGHist")), 1);
    auto visit = [this](const char* column) {
        return scalar(QStringLiteral("SELECT ") + QString::fromLatin1(column)
                      + QStringLiteral(" FROM CGHist WHERE tfArrivalDate = '6/1/2024' AND campground = 'Aspen'"))
            .toString();
    };
    EXPECT_EQ(visit("tfStayDays"), QStringLiteral("4"));
    EXPECT_EQ(visit("tfDepartDate"), QStringLiteral("6/4/2024"));
    EXPECT_EQ(visit("pumPaymentMeth"), QStringLiteral("Traveler's Check"));
    EXPECT_EQ(visit("pumSiteType"), QStringLiteral("No hook ups"));
    EXPECT_EQ(visit("taNote"), QStringLiteral("by the river"));
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT tfCampFee FROM CGHist")).toDouble(), 1200);
    EXPECT_EQ(stored(QStringLiteral("count(*)"), QStringLiteral("6/1/2024")), QStringLiteral("0"));
    EXPECT_EQ(dates(r), QStringList{QStringLiteral("7/1/2024")});
    // No row is chosen for the user: the form stays empty.
    EXPECT_EQ(r.lbListResv->ListIndex(), -1);
    EXPECT_EQ(r.tfArrivalDate->text(), QString());
    EXPECT_EQ(r.pbResSave->text(), RecordEditor::kNew);
    EXPECT_EQ(r.pbResDel->text(), RecordEditor::kDelete);
    EXPECT_EQ(page->CampgroundPanel->currentIndex(), 7);

    // The visit form still holds the new visit open: the next is refused and kept.
    r.lbListResv->SetListIndex(0);
    dialogs.expect(QStringLiteral("Do you want to transfer selected record to history?"));
    dialogs.expect(QStringLiteral("Can not transfer to History as you have unsaved changes to History. "));
    r.pbTrans2Hist->click();
    EXPECT_EQ(count(QStringLiteral("CGHist")), 1);
    EXPECT_EQ(stored(QStringLiteral("count(*)"), QStringLiteral("7/1/2024")), QStringLiteral("1"));
    EXPECT_EQ(dates(r), QStringList{QStringLiteral("7/1/2024")});

    // A visit the history refuses to store (its date is taken) keeps the reservation.
    page->ccCGHist1->pbHistDel->click();   // Cancel
    exec(QStringLiteral("INSERT INTO CGHist (campground, tfArrivalDate) VALUES ('Birch', '7/1/2024')"));
    dialogs.expect(QStringLiteral("Do you want to transfer selected record to history?"));
    dialogs.expect(QStringLiteral("A visit with this arrival date is already stored."));
    r.pbTrans2Hist->click();
    EXPECT_EQ(stored(QStringLiteral("count(*)"), QStringLiteral("7/1/2024")), QStringLiteral("1"));
    EXPECT_EQ(dates(r), QStringList{QStringLiteral("7/1/2024")});
    dialogs.verifyAllShown();
}

// A payment method and site type the pop-ups do not list reach the visit
// as stored: the reservation they came from is gone after the transfer.
TEST_F(ReservationsTabTest, ATransferCarriesAStoredChoiceThePopUpsLack)
{
    exec(QStringLiteral("INSERT INTO CGReservations (campground, tfArrivalDate, pumPayMethod, pumSiteType) "
                        "VALUES ('Aspen', '6/1/2024', 'Barter', 'Gravel pad')"));
    auto page = open();
    ccCGResv& r = *page->ccCGResv1;
    ASSERT_EQ(r.pumPayMethod->ListIndex(), -1);
    dialogs.expect(QStringLiteral("Do you want to transfer selected record to history?"));
    r.pbTrans2Hist->click();
    dialogs.verifyAllShown();
    EXPECT_EQ(count(QStringLiteral("CGReservations")), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT pumPaymentMeth FROM CGHist WHERE tfArrivalDate = '6/1/2024'")).toString(),
              QStringLiteral("Barter"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT pumSiteType FROM CGHist WHERE tfArrivalDate = '6/1/2024'")).toString(),
              QStringLiteral("Gravel pad"));
}

// A new reservation typed after New goes to the history as typed; the stored
// reservation still selected in the list was not handed over and is kept,
// where the transfer deleted it with everything it held.
TEST_F(ReservationsTabTest, ATransferOfANewReservationKeepsTheSelectedOne)
{
    exec(QStringLiteral("INSERT INTO CGReservations (campground, tfArrivalDate, tfConfirm, taNote) VALUES "
                        "('Aspen', '1/1/2025', 'AB-12', 'stored')"));
    auto page = open();
    ccCGResv& r = *page->ccCGResv1;
    ASSERT_EQ(r.tfConfirm->text(), QStringLiteral("AB-12"));
    r.pbResSave->click();   // New
    ASSERT_EQ(r.lbListResv->ListIndex(), 0);
    retype(r.tfArrivalDate, QStringLiteral("3/3/2025"));
    r.taNote->setPlainText(QStringLiteral("typed"));
    dialogs.expect(QStringLiteral("Do you want to transfer selected record to history?"));
    r.pbTrans2Hist->click();
    settle();
    dialogs.verifyAllShown();
    EXPECT_EQ(scalar(QStringLiteral("SELECT taNote FROM CGHist WHERE tfArrivalDate = '3/3/2025'")).toString(),
              QStringLiteral("typed"));
    EXPECT_EQ(stored(QStringLiteral("tfConfirm"), QStringLiteral("1/1/2025")), QStringLiteral("AB-12"));
    EXPECT_EQ(dates(r), QStringList{QStringLiteral("1/1/2025")});
    EXPECT_EQ(r.tfConfirm->text(), QStringLiteral("AB-12"));
    EXPECT_EQ(r.pbResSave->text(), RecordEditor::kNew);
    EXPECT_EQ(r.pbResDel->text(), RecordEditor::kDelete);
}

TEST_F(ReservationsTabTest, APendingEditIsNeverStoredUnderTheNextCampground)
{
    reservation(QStringLiteral("Aspen"), QStringLiteral("1/1/2025"), QStringLiteral("aspen"));
    auto page = open();
    ccCGResv& r = *page->ccCGResv1;
    r.taNote->setPlainText(QStringLiteral("dropped"));
    dialogs.expect(QStringLiteral("Do you want to save changes to Reservation Record?"), Button::Alternate);
    showCampground(*page, QStringLiteral("Birch"));
    EXPECT_EQ(page->CampgroundMainContainer->tfCGName->text(), QStringLiteral("Birch"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM CGReservations WHERE campground = 'Birch'")).toInt64(), 0);
    EXPECT_EQ(stored(QStringLiteral("taNote"), QStringLiteral("1/1/2025")), QStringLiteral("aspen"));
    EXPECT_EQ(r.lbListResv->ListCount(), 0);

    // Saved when asked: under the campground it was made for.
    showCampground(*page, QStringLiteral("Aspen"));
    r.taNote->setPlainText(QStringLiteral("saved"));
    dialogs.expect(QStringLiteral("Do you want to save changes to Reservation Record?"), Button::Action);
    showCampground(*page, QStringLiteral("Birch"));
    EXPECT_EQ(stored(QStringLiteral("campground"), QStringLiteral("1/1/2025")), QStringLiteral("Aspen"));
    EXPECT_EQ(stored(QStringLiteral("taNote"), QStringLiteral("1/1/2025")), QStringLiteral("saved"));

    // A new reservation being typed when the campground is deleted goes with it.
    showCampground(*page, QStringLiteral("Aspen"));
    r.pbResSave->click();
    retype(r.tfArrivalDate, QStringLiteral("4/4/2025"));
    page->CampgroundPanel->setCurrentIndex(0);
    dialogs.expect(QStringLiteral("delete"));
    page->DeleteButton->click();
    settle();
    EXPECT_EQ(count(QStringLiteral("CGReservations")), 0);
    EXPECT_EQ(r.lbListResv->ListCount(), 0);
    EXPECT_EQ(r.pbResSave->text(), RecordEditor::kNew);
    dialogs.verifyAllShown();
}

TEST_F(ReservationsTabTest, TheTabFitsTheSmallestWindowWithEveryControlNamed)
{
    reservation(QStringLiteral("Aspen"), QStringLiteral("1/1/2025"));
    auto page = open();
    page->resize(1150, 596);
    settle();
    ccCGResv& r = *page->ccCGResv1;
    testing_support::ExpectFitsWithoutOverlap(r);
    if (qEnvironmentVariableIsSet("WENDMOOR_SHOT"))
        page->grab().save(QStringLiteral("/tmp/shots-resv/reservations.png"));
    testing_support::ExpectDirectControlsNamed(r);

    const int listHeight = r.lbListResv->height();
    const int noteHeight = r.taNote->height();
    page->resize(1400, 800);
    settle();
    EXPECT_GT(r.lbListResv->height(), listHeight);
    EXPECT_GT(r.taNote->height(), noteHeight);
    testing_support::ExpectFitsWithoutOverlap(r);
}

} // namespace

