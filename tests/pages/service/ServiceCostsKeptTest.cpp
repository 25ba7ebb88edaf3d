// A service's stored figures survive an edit of another field: the five
// amounts kept to four decimals although the form shows cents, readings
// and a completion date the form would refuse if typed, and the PM mark.

#include "ServicePageSupport.h"
#include "StatementFault.h"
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

// An older file's reading below 0, past eight digits or with words after
// it, or a completion date that is no date or before 2000, left alone,
// neither refuses the save nor changes.
TEST_F(ServiceCostsKeptTest, AStoredReadingOrDateTheCheckWouldRefuseSurvivesAnEditOfTheVendor)
{
    const struct {
        const char* column;
        const char* stored;
    } cases[] = {
        {"odmeter_serv", "-5"},
        {"odmeter_serv", "123456789"},
        {"odmeter_serv", "12 mi"},
        {"problem_odmeter", "-1"},
        {"problem_odmeter", "987654321"},
        {"problem_odmeter", "about 40000"},
        {"serv_comp_date", "TBD"},
        {"serv_comp_date", "6/1/1999"},
    };
    auto page = open();
    addRecord(*page, QStringLiteral("Furnace"));
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " " + c.stored);
        exec(QStringLiteral("UPDATE t_service SET odmeter_serv = '100', problem_odmeter = '90',"
                            " serv_comp_date = '3/1/2024'"));
        auto write = Data::MainDB->prepare(
            QStringLiteral("UPDATE t_service SET %1 = ?").arg(QString::fromLatin1(c.column)));
        write->bindText(0, QString::fromLatin1(c.stored));
        write->execute();
        EXPECT_NO_FATAL_FAILURE(reopenEditAndSave(page, QStringLiteral("Furnace")));
        EXPECT_EQ(scalar(QStringLiteral("SELECT %1 FROM t_service").arg(QString::fromLatin1(c.column))).toString(),
                  QString::fromLatin1(c.stored));
    }
}

// A stored amount or reading that is none, a note such as "TBD", empty text
// or a number with more decimals than shown, left alone, is saved back as
// stored when another field is edited.
TEST_F(ServiceCostsKeptTest, AStoredAmountOrReadingThatIsNoFigureSurvivesAnEditOfTheVendor)
{
    const char* const columns[] = {"cost_labor", "cost_parts", "cost_shop_supplies", "cost_disc", "cost_tax",
                                   "odmeter_serv", "problem_odmeter"};
    const char* const stored[] = {"NULL", "'TBD'", "''", "12.345"};
    auto page = open();
    addRecord(*page, QStringLiteral("Furnace"));
    for (const char* column : columns) {
        for (const char* value : stored) {
            SCOPED_TRACE(std::string(column) + " = " + value);
            exec(QStringLiteral("UPDATE t_service SET serv_comp_date = '3/1/2024', %1 = %2")
                     .arg(QLatin1String(column), QLatin1String(value)));
            const QString read = QStringLiteral("SELECT quote(%1) FROM t_service").arg(QLatin1String(column));
            const QString before = scalar(read).toString();
            EXPECT_NO_FATAL_FAILURE(reopenEditAndSave(page, QStringLiteral("Furnace")));
            EXPECT_EQ(scalar(read).toString(), before);
        }
    }
}

// A save whose write of the amounts kept as stored fails says so and stores
// nothing: the record's own figures are not left in their place, and the
// edit stays to be saved again.
TEST_F(ServiceCostsKeptTest, AFailedWriteOfTheKeptAmountsStoresNothing)
{
    auto page = open();
    addRecord(*page, QStringLiteral("Furnace"));
    exec(QStringLiteral("UPDATE t_service SET serv_comp_date = '3/1/2024', cost_labor = 'TBD'"));
    const QString read = QStringLiteral("SELECT quote(cost_labor) || '|' || ifnull(Recc_serv_vendor, '') FROM t_service");
    const QString before = scalar(read).toString();
    page.reset();
    page = open();
    choose(*page, rowOf(*page, QStringLiteral("Furnace")));
    ServiceEditor::typeEdit(*page, QStringLiteral("edited"));
    dialogs.expect(QStringLiteral("ServiceContainerControl.ServUpdateRec"));
    {
        testing_support::StatementFault fault(Data::MainDB->handle(), "UPDATE t_service SET cost_labor");
        ServiceEditor::saveButton(*page).click();
        EXPECT_EQ(fault.fired(), 1);
    }
    dialogs.verifyAllShown();
    EXPECT_EQ(scalar(read).toString(), before);
    EXPECT_TRUE(ServiceEditor::editor(*page).HasUnsavedEdits());
    EXPECT_EQ(ServiceEditor::editedValue(*page), QStringLiteral("edited"));
    ServiceEditor::saveButton(*page).click();
    dialogs.verifyAllShown();
    EXPECT_FALSE(ServiceEditor::editor(*page).HasUnsavedEdits());
    EXPECT_EQ(scalar(QStringLiteral("SELECT quote(cost_labor) FROM t_service")).toString(), QStringLiteral("'TBD'"));
}

// The PM mark stored as none, empty text, a note or another spelling is
// saved as stored while the box is left alone; a box the user ticks or
// clears is saved as "Yes" or "No".
TEST_F(ServiceCostsKeptTest, AStoredPMMarkIsKeptUntilItsBoxIsToggled)
{
    const struct {
        const char* stored;
        bool shownTicked;
    } cases[] = {{"NULL", false}, {"''", false}, {"'TBD'", false}, {"2", false}, {"'true'", false}, {"' yes'", false},
                 {"'YES'", true}};
    const QString read = QStringLiteral("SELECT quote(pm) FROM t_service");
    auto page = open();
    addRecord(*page, QStringLiteral("Furnace"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        exec(QStringLiteral("UPDATE t_service SET pm = %1").arg(QLatin1String(c.stored)));
        const QString before = scalar(read).toString();
        EXPECT_NO_FATAL_FAILURE(reopenEditAndSave(page, QStringLiteral("Furnace")));
        EXPECT_EQ(page->PreventiveMaintenanceCheckBox->isChecked(), c.shownTicked);
        EXPECT_EQ(scalar(read).toString(), before);

        page->PreventiveMaintenanceCheckBox->setChecked(!c.shownTicked);
        ServiceEditor::saveButton(*page).click();
        dialogs.verifyAllShown();
        EXPECT_EQ(scalar(read).toString(), c.shownTicked ? QStringLiteral("'No'") : QStringLiteral("'Yes'"));
    }
}

} // namespace
