// A component's stored figures survive an edit of another field: the cost
// kept to four decimals although the form shows cents, and readings the
// form would refuse if typed.

#include "ComponentsPageSupport.h"
#include "StoredFiguresContract.h"

#include <QCheckBox>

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

// A figure stored as none, as no number, or with more decimals than shown
// is written back as it was by a save of another field, the last PM figures
// the form does not show included.
TEST_F(ComponentCostKeptTest, AFigureOfNoneOrNoNumberSurvivesAnEditOfTheBrand)
{
    const char* const columns[] = {"cost",         "pm_odometer",  "pm_months", "pm_next_odometer",
                                   "pm_last_cost", "pm_last_odometer"};
    const char* const stored[] = {"NULL", "'TBD'", "''", "12.345"};
    auto page = open();
    addRecord(*page, QStringLiteral("Water pump"));
    for (const char* c : columns) {
        const QString column = QString::fromLatin1(c);
        for (const char* v : stored) {
            const QString value = QString::fromLatin1(v);
            SCOPED_TRACE(std::string(c) + " " + v);
            exec(QStringLiteral("UPDATE t_parts SET cost = 5, pm_odometer = 3000, pm_months = 6, "
                                "pm_next_odometer = 12000, pm_last_cost = 7, pm_last_odometer = 9000"));
            exec(QStringLiteral("UPDATE t_parts SET %1 = %2").arg(column, value));
            EXPECT_NO_FATAL_FAILURE(reopenEditAndSave(page, QStringLiteral("Water pump")));
            EXPECT_EQ(scalar(QStringLiteral("SELECT quote(%1) FROM t_parts").arg(column)).toString(), value);
        }
    }
}

// Boxes left alone (Original Equipment, Replaced) are written back as
// stored (none, or a text or number an older file kept); a box the user
// ticks or clears is saved as 1 or 0.
TEST_F(ComponentCostKeptTest, AMarkLeftAloneSurvivesAnEditOfTheBrand)
{
    const char* const columns[] = {"originalEquip", "replaced"};
    const char* const stored[] = {"NULL", "''", "'TBD'", "2", "'true'", "1", "0"};
    auto page = open();
    addRecord(*page, QStringLiteral("Water pump"));
    for (const char* c : columns) {
        const QString column = QString::fromLatin1(c);
        for (const char* v : stored) {
            const QString value = QString::fromLatin1(v);
            SCOPED_TRACE(std::string(c) + " " + v);
            exec(QStringLiteral("UPDATE t_parts SET originalEquip = 1, replaced = 0, %1 = %2").arg(column, value));
            EXPECT_NO_FATAL_FAILURE(reopenEditAndSave(page, QStringLiteral("Water pump")));
            EXPECT_EQ(scalar(QStringLiteral("SELECT quote(%1) FROM t_parts").arg(column)).toString(), value);

            choose(*page, rowOf(*page, QStringLiteral("Water pump")));
            QCheckBox* box = column == QLatin1String("replaced") ? page->DescriptionContainer->ReplacedCheckBox
                                                                  : page->DescriptionContainer->OriginalEquipmentCheckBox;
            box->click();
            ComponentsEditor::saveButton(*page).click();
            dialogs.verifyAllShown();
            EXPECT_EQ(scalar(QStringLiteral("SELECT quote(%1) FROM t_parts").arg(column)).toString(),
                      box->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
        }
    }
}

} // namespace
