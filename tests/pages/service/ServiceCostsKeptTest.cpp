// A service's five amounts, kept to four decimals, survive an edit of
// another field although the form shows cents.

#include "ServicePageSupport.h"
#include "StoredFiguresContract.h"

namespace {

using service_test::ServiceEditor;

class ServiceCostsKeptTest : public testing_support::StoredFiguresContract<ServiceEditor> {};

TEST_F(ServiceCostsKeptTest, StoredAmountsSurviveAnEditOfTheVendor)
{
    auto page = open();
    addRecord(*page, QStringLiteral("Furnace"));
    exec(QStringLiteral("UPDATE t_service SET serv_comp_date = '3/1/2024', cost_labor = 12.3457, cost_parts = 0.0049,"
                        " cost_shop_supplies = 99999999.99, cost_disc = 1.2345, cost_tax = 0.5555"));
    const QString columns = QStringLiteral(
        "SELECT printf('%!.17g|%!.17g|%!.17g|%!.17g|%!.17g', cost_labor, cost_parts, cost_shop_supplies, cost_disc, cost_tax)"
        " FROM t_service");
    const QString before = scalar(columns).toString();
    page.reset();
    page = open();
    choose(*page, rowOf(*page, QStringLiteral("Furnace")));
    EXPECT_EQ(page->FldServCost_labor->text(), QStringLiteral("$12.35"));
    ServiceEditor::typeEdit(*page, QStringLiteral("edited"));
    ServiceEditor::saveButton(*page).click();
    dialogs.verifyAllShown();
    EXPECT_FALSE(ServiceEditor::editor(*page).HasUnsavedEdits());
    EXPECT_EQ(scalar(columns).toString(), before);
}

} // namespace
