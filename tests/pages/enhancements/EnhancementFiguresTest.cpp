// A project's dates and indirect costs through the Enhancements page: a date
// that is no date is refused with its message; a cost left alone (none, no
// figure, more decimals than the list shows) is kept when its description is
// edited.

#include "EnhancementsPageSupport.h"
#include "StoredFiguresContract.h"

#include <QLabel>

namespace {

using enhancements_test::IndirectCostEditor;
using enhancements_test::ProjectEditor;

class EnhancementDatesTest : public testing_support::StoredFiguresContract<ProjectEditor> {};

TEST_F(EnhancementDatesTest, ADateIsADateOrEmptyOrRefused)
{
    const struct {
        const char* start;
        const char* end;
        const char* refusal;   // nullptr: saved
        const char* storedStart;
    } cases[] = {
        {"2/29/2024", "3/1/2024", nullptr, "2024-02-29"},
        {"", "", nullptr, nullptr},
        {"2/30/2025", "", "Start Date invalid, please correct.", nullptr},
        {"13/1/2025", "", "Start Date invalid, please correct.", nullptr},
        {"text", "", "Start Date invalid, please correct.", nullptr},
        {"2/29/2025", "", "Start Date invalid, please correct.", nullptr},
        {"", "2/30/2025", "End Date invalid, please correct.", nullptr},
        {"1/1/2024", "1/1/2024 10:00", "End Date invalid, please correct.", nullptr},
    };
    auto page = open();
    int n = 0;
    for (const auto& c : cases) {
        const QString title = QStringLiteral("Project %1").arg(++n);
        pressNew(*page);
        ProjectEditor::typeNewRecord(*page, title);
        testing_support::retype(page->ccEnhData1->tfStartDate, QString::fromUtf8(c.start));
        testing_support::retype(page->ccEnhData1->tfEndDate, QString::fromUtf8(c.end));
        if (c.refusal)
            dialogs.expect(QString::fromUtf8(c.refusal));
        ProjectEditor::saveButton(*page).click();
        dialogs.verifyAllShown();
        EXPECT_EQ(stored(title), c.refusal ? 0 : 1) << c.start << " " << c.end;
        if (c.refusal) {
            ProjectEditor::deleteButton(*page).click();   // Cancel
            continue;
        }
        auto st = Data::MainDB->prepare(QStringLiteral("SELECT substr(start_date, 1, 10) FROM t_enhancement WHERE title = ?"));
        st->bindText(0, title);
        platform::RecordSet rs = st->select();
        EXPECT_EQ(rs.column(0).toString(), QString::fromUtf8(c.storedStart ? c.storedStart : "")) << c.start;
    }
}

class IndirectCostFiguresTest : public testing_support::StoredFiguresContract<IndirectCostEditor> {
protected:
    // Types a new description into the cost's row and saves it.
    template <class Page>
    void saveDescription(Page& page, int row, const QString& description)
    {
        enhancements_test::typeCell(IndirectCostEditor::list(page), row, 1, description);
        IndirectCostEditor::saveButton(page).click();
        dialogs.verifyAllShown();
        EXPECT_EQ(scalar(QStringLiteral("SELECT desc FROM t_enh_idc")).toString(), description);
    }
};

TEST_F(IndirectCostFiguresTest, AStoredCostKeepsItsDecimalsWhenItsDescriptionIsEdited)
{
    auto page = open();
    addRecord(*page, QStringLiteral("Wiring"));
    exec(QStringLiteral("UPDATE t_enh_idc SET cost = 12.3457"));
    page.reset();
    page = open();
    const int row = rowOf(*page, QStringLiteral("Wiring"));
    ASSERT_GE(row, 0);
    choose(*page, row);
    EXPECT_EQ(IndirectCostEditor::list(*page).Cell(row, 2), QStringLiteral("12.35"));
    enhancements_test::typeCell(IndirectCostEditor::list(*page), row, 1, QStringLiteral("Wiring, all of it"));
    IndirectCostEditor::saveButton(*page).click();
    dialogs.verifyAllShown();
    EXPECT_EQ(scalar(QStringLiteral("SELECT desc FROM t_enh_idc")).toString(), QStringLiteral("Wiring, all of it"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT cost FROM t_enh_idc")).toDouble(), 12.3457);
}

// A cost that is none, no figure or more decimals than the list shows is
// listed and added up as the figure shown and, left alone, written back as
// stored when its description is edited.
TEST_F(IndirectCostFiguresTest, AStoredCostLeftAloneIsSavedAsStored)
{
    const struct {
        const char* stored;   // SQL
        const char* shown;   // also the list's and the project's total
    } cases[] = {
        {"NULL", "0.00"},
        {"'TBD'", "0.00"},
        {"''", "0.00"},
        {"12.345", "12.35"},
    };
    auto page = open();
    addRecord(*page, QStringLiteral("Wiring"));
    int edit = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        exec(QStringLiteral("UPDATE t_enh_idc SET cost = %1, \"desc\" = 'Wiring'").arg(QString::fromUtf8(c.stored)));
        page.reset();
        page = open();
        const int row = rowOf(*page, QStringLiteral("Wiring"));
        ASSERT_GE(row, 0);
        choose(*page, row);
        const platform::ListBox& list = IndirectCostEditor::list(*page);
        const QString shown = QString::fromUtf8(c.shown);
        EXPECT_EQ(list.Cell(row, 2), shown);
        EXPECT_EQ(list.Cell(list.LastIndex(), 2), shown + QLatin1Char('*'));
        EXPECT_EQ(page->ccEnhData1->laTotal->text(), QStringLiteral("Enhancement Total   ") + shown);
        saveDescription(*page, row, QStringLiteral("Wiring ") + QString::number(++edit));
        EXPECT_EQ(scalar(QStringLiteral("SELECT quote(cost) FROM t_enh_idc")).toString(), QString::fromUtf8(c.stored));
    }
}

// An older file's cost past what the form takes when typed, left alone,
// neither refuses the save of the description nor changes.
TEST_F(IndirectCostFiguresTest, AStoredCostTheCheckWouldRefuseSurvivesAnEditOfTheDescription)
{
    auto page = open();
    addRecord(*page, QStringLiteral("Wiring"));
    int edit = 0;
    for (const double stored : {123456789012.5, -1e12}) {
        SCOPED_TRACE(stored);
        auto write = Data::MainDB->prepare(QStringLiteral("UPDATE t_enh_idc SET cost = ?, \"desc\" = 'Wiring'"));
        write->bindDouble(0, stored);
        write->execute();
        page.reset();
        page = open();
        const int row = rowOf(*page, QStringLiteral("Wiring"));
        ASSERT_GE(row, 0);
        choose(*page, row);
        saveDescription(*page, row, QStringLiteral("Wiring ") + QString::number(++edit));
        EXPECT_EQ(scalar(QStringLiteral("SELECT cost FROM t_enh_idc")).toDouble(), stored);
    }
}

} // namespace
