// A component's cost kept to four decimals survives an edit of another
// field although the form shows cents.

#include "ComponentsPageSupport.h"
#include "StoredFiguresContract.h"

namespace {

using components_test::ComponentsEditor;

class ComponentCostKeptTest : public testing_support::StoredFiguresContract<ComponentsEditor> {};

TEST_F(ComponentCostKeptTest, AStoredCostSurvivesAnEditOfTheBrand)
{
    auto page = open();
    addRecord(*page, QStringLiteral("Water pump"));
    exec(QStringLiteral("UPDATE t_parts SET cost = 123.4567"));
    page.reset();
    page = open();
    choose(*page, rowOf(*page, QStringLiteral("Water pump")));
    ComponentsEditor::typeEdit(*page, QStringLiteral("Shurflo"));
    ComponentsEditor::saveButton(*page).click();
    dialogs.verifyAllShown();
    EXPECT_FALSE(ComponentsEditor::editor(*page).HasUnsavedEdits());
    EXPECT_EQ(scalar(QStringLiteral("SELECT cost FROM t_parts")).toDouble(), 123.4567);
}

} // namespace
