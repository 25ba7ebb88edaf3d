// A fill's gallons and money, kept to more decimals than the Fuel tab shows,
// survive an edit of another field; a fill too large to show within the
// limits can still be saved again.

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

} // namespace
