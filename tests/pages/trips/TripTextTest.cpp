// Text typed into a trip is stored as the form shows it: a lone surrogate
// (half of an emoji) is replaced as it is typed, so the trip reloads as
// shown and can be saved again.

#include "StoredFiguresContract.h"
#include "TripPageSupport.h"

#include <QLineEdit>

namespace {

using trips_test::TripsEditor;

class TripTextTest : public testing_support::StoredFiguresContract<TripsEditor> {};

TEST_F(TripTextTest, ALoneSurrogateIsReplacedAsTypedAndTheTripSavesAgain)
{
    const QChar high(0xD83D), low(0xDE90);
    const struct {
        QString typed;
        QString shown;
    } cases[] = {
        {QStringLiteral("Bend ") + high, QStringLiteral("Bend \uFFFD")},
        {QString(low) + QStringLiteral("Sisters"), QStringLiteral("\uFFFDSisters")},
        {QStringLiteral("Camp ") + high + low, QStringLiteral("Camp ") + high + low},
    };
    auto page = open();
    for (const auto& c : cases) {
        pressNew(*page);
        TripsEditor::typeNewRecord(*page, QStringLiteral("x"));
        // Pasted over the typed text.
        page->cbTripstartloc->lineEdit()->selectAll();
        page->cbTripstartloc->lineEdit()->insert(c.typed);
        EXPECT_EQ(page->cbTripstartloc->Text(), c.shown);
        TripsEditor::saveButton(*page).click();
        dialogs.verifyAllShown();
        EXPECT_EQ(stored(c.shown), 1);

        page.reset();
        page = open();
        choose(*page, rowOf(*page, c.shown));
        EXPECT_EQ(page->cbTripstartloc->Text(), c.shown);
        TripsEditor::typeEdit(*page, QStringLiteral("again"));
        TripsEditor::saveButton(*page).click();
        dialogs.verifyAllShown();
        EXPECT_FALSE(TripsEditor::editor(*page).HasUnsavedEdits());
        EXPECT_EQ(stored(c.shown), 1);
    }
}

// A location typed that is no choice yet edits the stored trip: Save offers
// itself and stores it.
TEST_F(TripTextTest, ANewLocationTypedIntoAStoredTripIsAnEditAndIsSaved)
{
    auto page = open();
    pressNew(*page);
    TripsEditor::typeNewRecord(*page, QStringLiteral("Sisters"));
    TripsEditor::saveButton(*page).click();
    dialogs.verifyAllShown();
    page.reset();
    page = open();
    choose(*page, rowOf(*page, QStringLiteral("Sisters")));
    ASSERT_EQ(TripsEditor::saveButton(*page).text(), RecordEditor::kNew);
    page->cbTripendloc->lineEdit()->selectAll();
    page->cbTripendloc->lineEdit()->insert(QStringLiteral("Brand New Place"));
    EXPECT_EQ(TripsEditor::saveButton(*page).text(), RecordEditor::kSave);
    TripsEditor::saveButton(*page).click();
    dialogs.verifyAllShown();
    EXPECT_FALSE(TripsEditor::editor(*page).HasUnsavedEdits());
    EXPECT_EQ(scalar(QStringLiteral("SELECT endlocation FROM trip_DBT")).toString(), QStringLiteral("Brand New Place"));
}

} // namespace
