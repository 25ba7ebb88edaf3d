// A vehicle's purchase price, stored with more than the cents the form
// shows, is kept when another field is edited.

#include "StoredFiguresContract.h"
#include "VehiclePageSupport.h"

namespace {

using vehicles_test::VehiclesEditor;

// Built on the shared contract for stored figures, from which it takes open(), addRecord(),
// choose() and the fixture's dialogs.
class VehiclePriceKeptTest : public testing_support::StoredFiguresContract<VehiclesEditor> {};

TEST_F(VehiclePriceKeptTest, AStoredPriceSurvivesAnEditOfTheModel)
{
    auto page = open();
    addRecord(*page, QStringLiteral("Bounder"));
    // Both prices go through the same record in turn. At two decimals 0.0049 reads as zero, so a
    // save that wrote the shown figure back would lose it entirely.
    for (const QString& price : {QStringLiteral("35000.1234"), QStringLiteral("0.0049")}) {
        auto st = Data::MainDB->prepare(QStringLiteral("UPDATE t_vehicle SET purchase_price = ?"));
        st->bindText(0, price);
        st->execute();
        // The old page is destroyed first, so the next one reads the price just written behind it.
        page.reset();
        page = open();
        choose(*page, rowOf(*page, QStringLiteral("Bounder")));
        VehiclesEditor::typeEdit(*page, QStringLiteral("Model ") + price.left(5));
        VehiclesEditor::saveButton(*page).click();
        dialogs.verifyAllShown();
        EXPECT_FALSE(VehiclesEditor::editor(*page).HasUnsavedEdits()) << price.toStdString();
        EXPECT_EQ(scalar(QStringLiteral("SELECT purchase_price FROM t_vehicle")).toString(), price);
    }
}

} // namespace
