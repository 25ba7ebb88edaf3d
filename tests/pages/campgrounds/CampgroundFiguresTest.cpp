// Amounts of a campground's visits and reservations as stored survive an
// edit of another field: a fee kept to four decimals although the form shows
// cents, a reservation cost an older version stored unchecked.

#include "CampgroundPageSupport.h"
#include "StoredFiguresContract.h"

namespace {

using campgrounds_test::ReservationsEditor;
using campgrounds_test::VisitsEditor;

class VisitFeeTest : public testing_support::StoredFiguresContract<VisitsEditor> {};

TEST_F(VisitFeeTest, AStoredFeeKeepsItsDecimalsWhenTheSiteIsEdited)
{
    auto page = open();
    addRecord(*page, QStringLiteral("5/1/2024"));
    exec(QStringLiteral("UPDATE CGHist SET tfCampFee = '12.3457'"));
    page.reset();
    page = open();
    choose(*page, rowOf(*page, QStringLiteral("5/1/2024")));
    EXPECT_EQ(page->ccCGHist1->tfCampFee->text(), QStringLiteral("$12.35"));
    VisitsEditor::typeEdit(*page, QStringLiteral("Site 12"));
    VisitsEditor::saveButton(*page).click();
    dialogs.verifyAllShown();
    EXPECT_EQ(scalar(QStringLiteral("SELECT tfCampFee || '|' || tfSiteLoc FROM CGHist")).toString(),
              QStringLiteral("12.3457|Site 12"));
}

class ReservationCostTest : public testing_support::StoredFiguresContract<ReservationsEditor> {};

TEST_F(ReservationCostTest, AStoredCostThatIsNoAmountIsKeptAndTheReservationSavesAgain)
{
    auto page = open();
    addRecord(*page, QStringLiteral("7/4/2024"));
    exec(QStringLiteral("UPDATE CGReservations SET tfCost = 'about $90'"));
    page.reset();
    page = open();
    choose(*page, rowOf(*page, QStringLiteral("7/4/2024")));
    EXPECT_EQ(page->ccCGResv1->tfCost->text(), QStringLiteral("about $90"));
    ReservationsEditor::typeEdit(*page, QStringLiteral("ABC123"));
    ReservationsEditor::saveButton(*page).click();
    dialogs.verifyAllShown();
    EXPECT_EQ(scalar(QStringLiteral("SELECT tfCost || '|' || tfConfirm FROM CGReservations")).toString(),
              QStringLiteral("about $90|ABC123"));
    // Typed over, it must be an amount again.
    testing_support::retype(page->ccCGResv1->tfCost, QStringLiteral("about $95"));
    dialogs.expect(QStringLiteral("\"about $95\" is not an amount, please correct the Total Cost."));
    ReservationsEditor::saveButton(*page).click();
    dialogs.verifyAllShown();
}

} // namespace
