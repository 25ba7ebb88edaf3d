// A fill's gallons and money, kept to more decimals than the Fuel tab shows,
// survive an edit of another field; a fill too large to show within the
// limits can still be saved again; a date the form would refuse if typed
// does not stop the save while it is left alone.

#include "FuelPageSupport.h"
#include "StoredFiguresContract.h"

namespace {

using fuel_test::FuelEditor;

class FillFiguresTest : public testing_support::StoredFiguresContract<FuelEditor> {};

TEST_F(FillFiguresTest, StoredGallonsAndCostSurviveAnEditOfThePayment)
{
    const struct {
        double gallons;
        double cost;
        const char* shown;
    } cases[] = {
        {12.345, 40.4321, "12.3"},
        {1234.56, 4321.9876, "1234.6"},
        {99999999.99, 99999999.99, "100000000.0"},
    };
    auto page = open();
    addRecord(*page, QStringLiteral("Pilot"));
    for (const auto& c : cases) {
        auto st = Data::MainDB->prepare(QStringLiteral("UPDATE t_fuel SET gal = ?, cost = ?"));
        st->bindDouble(0, c.gallons);
        st->bindDouble(1, c.cost);
        st->execute();
        page.reset();
        page = open();
        choose(*page, rowOf(*page, QStringLiteral("Pilot")));
        EXPECT_EQ(page->ccFuel_Data1->tffuelgal->text(), QString::fromLatin1(c.shown));
        FuelEditor::typeEdit(*page, QStringLiteral("edited"));
        FuelEditor::saveButton(*page).click();
        dialogs.verifyAllShown();
        EXPECT_FALSE(FuelEditor::editor(*page).HasUnsavedEdits()) << c.gallons;
        EXPECT_EQ(scalar(QStringLiteral("SELECT gal FROM t_fuel")).toDouble(), c.gallons);
        EXPECT_EQ(scalar(QStringLiteral("SELECT cost FROM t_fuel")).toDouble(), c.cost);
        FuelEditor::typeEdit(*page, QStringLiteral("Cash"));
        FuelEditor::saveButton(*page).click();
    }
}

// An older file's date that reads as no date, left alone, neither refuses
// the save of a new cost nor changes; typed, it is refused.
TEST_F(FillFiguresTest, AStoredDateTheCheckWouldRefuseSurvivesAnEditOfTheCost)
{
    auto page = open();
    addRecord(*page, QStringLiteral("Pilot"));
    int cost = 60;
    for (const char* stored : {"TBD", "13/45/2019", " spring "}) {
        SCOPED_TRACE(stored);
        auto write = Data::MainDB->prepare(QStringLiteral("UPDATE t_fuel SET date = ?"));
        write->bindText(0, QString::fromLatin1(stored));
        write->execute();
        page.reset();
        page = open();
        choose(*page, rowOf(*page, QStringLiteral("Pilot")));
        testing_support::retype(page->ccFuel_Data1->TFfuelcost, QString::number(++cost) + QStringLiteral(".25"));
        FuelEditor::saveButton(*page).click();
        dialogs.verifyAllShown();
        EXPECT_FALSE(FuelEditor::editor(*page).HasUnsavedEdits());
        EXPECT_EQ(scalar(QStringLiteral("SELECT date FROM t_fuel")).toString(), QString::fromLatin1(stored));
    }
    testing_support::retype(page->ccFuel_Data1->tffueldate, QStringLiteral("TBD"));
    dialogs.expect(QStringLiteral("Date not valid, please correct."));
    FuelEditor::saveButton(*page).click();
    dialogs.verifyAllShown();
    EXPECT_EQ(scalar(QStringLiteral("SELECT date FROM t_fuel")).toString(), QStringLiteral(" spring "));
}

} // namespace
