// A component's stored figures survive an edit of another field: the cost
// kept to four decimals although the form shows cents, and readings the
// form would refuse if typed.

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

// An older file's reading below 0 or past eight digits, left alone, neither
// refuses the save nor changes.
TEST_F(ComponentCostKeptTest, AStoredReadingTheCheckWouldRefuseSurvivesAnEditOfTheBrand)
{
    const struct {
        const char* column;
        qint64 stored;
    } cases[] = {
        {"pm_odometer", -5000},
        {"pm_odometer", 123456789},
        {"pm_next_odometer", -1},
        {"pm_next_odometer", 987654321},
    };
    auto page = open();
    addRecord(*page, QStringLiteral("Water pump"));
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " " + std::to_string(c.stored));
        exec(QStringLiteral("UPDATE t_parts SET pm_odometer = 3000, pm_next_odometer = 12000"));
        exec(QStringLiteral("UPDATE t_parts SET %1 = %2").arg(QString::fromLatin1(c.column)).arg(c.stored));
        EXPECT_NO_FATAL_FAILURE(reopenEditAndSave(page, QStringLiteral("Water pump")));
        EXPECT_EQ(scalar(QStringLiteral("SELECT %1 FROM t_parts").arg(QString::fromLatin1(c.column))).toInt64(),
                  c.stored);
    }
}

} // namespace
