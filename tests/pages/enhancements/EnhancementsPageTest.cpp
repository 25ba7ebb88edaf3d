#include "EnhancementsPageSupport.h"
#include "PageLayout.h"
#include "StatementCounter.h"
#include "StatementFault.h"

#include "data/DependentDeletes.h"
#include "data/GlobalModule.h"
#include "data/PickLists.h"
#include "data/PictureText.h"
#include "data/ComponentRecords.h"
#include "pages/enhancements/ccEnhaSum.h"
#include "pages/service/ServiceRecords.h"
#include "platform/Rtf.h"
#include "shared/CalendarWindow.h"
#include "shared/PictureGallery.h"
#include "shared/StyledText.h"
#include "platform/widgets/PopupMenu.h"

#include <QHeaderView>
#include <QAbstractTextDocumentLayout>
#include <QElapsedTimer>
#include <QTextBlock>
#include <QTextDocument>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextCursor>

#include <functional>
#include <numeric>
#include <optional>
#include <vector>

namespace {

using namespace enhancements_test;
using platform::Button;
using testing_support::click;
using testing_support::settle;

class EnhancementsPageTest : public PageFixture {
protected:
    std::unique_ptr<EnhancementsContainerControl> open()
    {
        return openPage<EnhancementsContainerControl>(Pages::Enhancements);
    }
    qint64 number(const QString& sql) { return scalar(sql).toInt64(); }
    QString text(const QString& sql) { return scalar(sql).toString(); }

    qint64 project(const QString& title, const QString& vehicle = QStringLiteral("Bounder"),
                   const QString& description = QString())
    {
        auto st = Data::MainDB->prepare(
            QStringLiteral("INSERT INTO t_enhancement (title, vehicle, decsription, start_date, end_date) "
                           "VALUES (?, ?, ?, '2024-05-01', '2024-05-31')"));
        st->bindText(0, title);
        st->bindText(1, vehicle);
        st->bindText(2, description);
        st->execute();
        return Data::MainDB->lastRowID();
    }
    // Projects C, A and B stored in that order; A's id.
    qint64 projectsCAB()
    {
        project(QStringLiteral("C"));
        const qint64 a = project(QStringLiteral("A"));
        project(QStringLiteral("B"));
        return a;
    }
    qint64 service(double cost, qint64 enhancement = 0, const QString& component = QStringLiteral("Roof"))
    {
        exec(QStringLiteral("INSERT INTO t_service (vehicle, component, cost, serv_start_date, serv_comp_date, "
                            "enhance_id) VALUES ('Bounder', '%1', %2, '5/1/2024', '5/3/2024', %3)")
                 .arg(component)
                 .arg(cost)
                 .arg(enhancement));
        return Data::MainDB->lastRowID();
    }
    void component(const QString& name, double cost, qint64 enhancement)
    {
        exec(QStringLiteral("INSERT INTO t_parts (name, vehicle, cost, enhance_id) VALUES ('%1', 'Bounder', %2, %3)")
                 .arg(QString(name).replace(QLatin1Char('\''), QStringLiteral("''")))
                 .arg(cost)
                 .arg(enhancement));
    }
    void indirectCost(qint64 enhancement, const QString& desc, double cost)
    {
        exec(QStringLiteral("INSERT INTO t_enh_idc (ownerid, desc, cost) VALUES (%1, '%2', %3)")
                 .arg(enhancement)
                 .arg(desc)
                 .arg(cost));
    }
    static int rowOf(EnhancementsContainerControl& page, qint64 id)
    {
        for (int row = 0; row < page.LBEnhList->ListCount(); ++row)
            if (page.LBEnhList->Cell(row, 0) == QString::number(id))
                return row;
        return -1;
    }
    static void choose(EnhancementsContainerControl& page, qint64 id)
    {
        page.LBEnhList->SetListIndex(rowOf(page, id));
        settle();
    }
    // A control reached as a user reaches it: Tab or a click gives it the focus.
    static void reach(QWidget* w)
    {
        QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(w, &in);
    }
    // New, a title typed and saved, with the saved project's read back failing.
    static void addUnreadBack(ccEnhData& d, const QString& title)
    {
        d.BtnSave->click();   // New
        retype(d.tfProjTitle, title);
        testing_support::StatementFault fault(Data::MainDB->handle(), "SELECT ID, title, vehicle, decsription");
        d.BtnSave->click();
        settle();
        ASSERT_EQ(fault.fired(), 1);
    }
    static QStringList column(const platform::ListBox& list, int c)
    {
        QStringList out;
        for (int row = 0; row < list.ListCount(); ++row)
            out << list.Cell(row, c);
        return out;
    }
};

TEST_F(EnhancementsPageTest, ANewProjectWithOnlyATitleIsListedAndStoredWithoutDates)
{
    auto page = open();
    ccEnhData& d = *page->ccEnhData1;
    EXPECT_EQ(page->LBEnhList->ListCount(), 0);
    EXPECT_FALSE(d.bbIDCostAdd->isEnabled());
    d.BtnSave->click();   // New
    retype(d.tfProjTitle, QStringLiteral("Solar \"Pro\" für's Dach"));
    ASSERT_EQ(d.BtnSave->text(), RecordEditor::kSave);
    d.BtnSave->click();
    EXPECT_EQ(number("SELECT count(*) FROM t_enhancement"), 1);
    EXPECT_EQ(text("SELECT title FROM t_enhancement"), QStringLiteral("Solar \"Pro\" für's Dach"));
    EXPECT_EQ(text("SELECT version FROM t_enhancement"), QStringLiteral("277"));
    EXPECT_TRUE(scalar(QStringLiteral("SELECT start_date FROM t_enhancement")).isNull());
    EXPECT_TRUE(scalar(QStringLiteral("SELECT end_date FROM t_enhancement")).isNull());
    EXPECT_EQ(column(*page->LBEnhList, 1), QStringList{QStringLiteral("Solar \"Pro\" für's Dach")});
    EXPECT_EQ(page->LBEnhList->ListIndex(), 0);
    EXPECT_EQ(GlobalModule::NumOfEnhancementRecords, 1);
    // A stored project takes links, costs and pictures now.
    EXPECT_TRUE(d.bbIDCostAdd->isEnabled());
    EXPECT_TRUE(d.bbServAdd->isEnabled());
    EXPECT_TRUE(page->Gallery->bbImageAdd->isEnabled());
    EXPECT_EQ(d.lbIDC->Cell(d.lbIDC->ListCount() - 1, 2), QStringLiteral("0.00*"));
    EXPECT_EQ(d.laTotal->text(), QStringLiteral("Enhancement Total   0.00"));
}

TEST_F(EnhancementsPageTest, TheListIsSortedByTitleAndShowsEveryVehiclesProjects)
{
    project(QStringLiteral("b tow bar"), QStringLiteral("Jeep"));
    project(QStringLiteral("Awning"));
    project(QStringLiteral("Cell booster"), QStringLiteral("Gone vehicle"));
    auto page = open();
    EXPECT_EQ(column(*page->LBEnhList, 1),
              (QStringList{QStringLiteral("Awning"), QStringLiteral("b tow bar"), QStringLiteral("Cell booster")}));
    EXPECT_EQ(column(*page->LBEnhList, 0), (QStringList{QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("3")}));
    // The first project is on show, its dates as stored.
    EXPECT_EQ(page->ccEnhData1->tfProjTitle->text(), QStringLiteral("Awning"));
    EXPECT_EQ(page->ccEnhData1->tfStartDate->text(), QStringLiteral("5/1/2024"));
    EXPECT_EQ(page->ccEnhData1->tfEndDate->text(), QStringLiteral("5/31/2024"));
}

// Sorted by the ID heading, a save fills the list again in title order,
// the saved project chosen.
TEST_F(EnhancementsPageTest, ASaveUnderTheIdHeadingSortListsTheProjectsByTitleAgain)
{
    const qint64 a = projectsCAB();
    auto page = open();
    ccEnhData& d = *page->ccEnhData1;
    platform::ListBox& list = *page->LBEnhList;
    list.header()->sectionClicked(0);
    ASSERT_EQ(column(list, 1), (QStringList{"C", "A", "B"}));

    struct Step {
        const char* title;
        bool add;
        QStringList rows;
    };
    const Step steps[] = {
        {"Z", false, {"B", "C", "Z"}},
        {"M", true, {"B", "C", "M", "Z"}},
    };
    choose(*page, a);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.title);
        list.header()->sectionClicked(0);
        ASSERT_EQ(list.SortedColumn(), 0);
        if (step.add)
            d.BtnSave->click();   // New
        retype(d.tfProjTitle, QString::fromLatin1(step.title));
        d.BtnSave->click();
        EXPECT_EQ(column(list, 1), step.rows);
        EXPECT_EQ(list.SortedColumn(), 1);
        ASSERT_GE(list.ListIndex(), 0);
        EXPECT_EQ(list.Cell(list.ListIndex(), 1), QString::fromLatin1(step.title));
        EXPECT_EQ(d.tfProjTitle->text(), QString::fromLatin1(step.title));
    }
}

// A project read that fails, at once or part way, is logged and reads as an
// empty table: the projects read before the break are not listed.
TEST_F(EnhancementsPageTest, AProjectReadThatBreaksOffListsNoProject)
{
    for (const char* title : {"Awning", "Booster", "Cover", "Deck"})
        project(QString::fromLatin1(title));
    auto page = open();
    const char* const read = "SELECT ID, title";
    // The list read alone.
    const int steps = testing_support::StepsOf(Data::MainDB->handle(), read, [&] { page->Editor().RefillList(); });
    ASSERT_GT(steps, 4);
    for (const int atStep : {1, steps * 3 / 4}) {
        SCOPED_TRACE(atStep);
        page->Editor().PopLB();
        ASSERT_EQ(page->LBEnhList->ListCount(), 4);
        log.lines.clear();
        {
            testing_support::StatementFault fault(Data::MainDB->handle(), read, 1, atStep);
            page->Editor().PopLB();
            EXPECT_EQ(fault.fired(), 1);
        }
        EXPECT_EQ(page->LBEnhList->ListCount(), 0);
        // The database's words alone.
        EXPECT_EQ(log.lines, QStringList{QStringLiteral("interrupted")});
    }
}

// Sorted Z to A by the title heading, a save or a fill lists the titles
// A to Z again.
TEST_F(EnhancementsPageTest, AfterATitlesZToASortASaveOrAFillListsThemAToZ)
{
    const qint64 a = projectsCAB();
    auto page = open();
    ccEnhData& d = *page->ccEnhData1;
    platform::ListBox& list = *page->LBEnhList;
    const std::function<void()> actions[] = {
        [&] {
            retype(d.tfProjTitle, QStringLiteral("D"));
            d.BtnSave->click();
        },
        [&] { page->Editor().PopLB(); },
    };
    for (const auto& act : actions) {
        choose(*page, a);
        while (list.ColumnSortDirection(1) >= 0)
            list.header()->sectionClicked(1);
        ASSERT_EQ(list.SortedColumn(), 1);
        ASSERT_GT(column(list, 1).first(), column(list, 1).last());
        act();
        QStringList sorted = column(list, 1);
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(column(list, 1), sorted);
        EXPECT_GE(list.ColumnSortDirection(1), 0);
    }
}

TEST_F(EnhancementsPageTest, EditsAreSavedIntoTheEditedProjectWhenAnotherIsChosen)
{
    const qint64 a = project(QStringLiteral("A"));
    const qint64 b = project(QStringLiteral("B"));
    auto page = open();
    ccEnhData& d = *page->ccEnhData1;
    choose(*page, a);
    retype(d.tfProjTitle, QStringLiteral("A edited"));

    // Cancel: the edits stay on show with A, no project is chosen, and what
    // works on the chosen project is off.
    dialogs.expect(QStringLiteral("Do you want to save changes to Enhancements Record?"), Button::Cancel);
    choose(*page, b);
    EXPECT_EQ(d.tfProjTitle->text(), QStringLiteral("A edited"));
    EXPECT_EQ(page->LBEnhList->ListIndex(), -1);
    for (const QWidget* w : {static_cast<QWidget*>(d.bbIDCostAdd), static_cast<QWidget*>(d.bbServAdd),
                             static_cast<QWidget*>(d.bbPartDel), static_cast<QWidget*>(page->Gallery->bbImageAdd)})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_EQ(text(QStringLiteral("SELECT title FROM t_enhancement WHERE ID = %1").arg(a)), QStringLiteral("A"));
    EXPECT_EQ(d.BtnSave->text(), RecordEditor::kSave);

    // Save: A gets the edits and stays chosen and on show; B is unchanged.
    dialogs.expect(QStringLiteral("Do you want to save changes to Enhancements Record?"), Button::Action);
    choose(*page, b);
    EXPECT_EQ(text(QStringLiteral("SELECT title FROM t_enhancement WHERE ID = %1").arg(a)), QStringLiteral("A edited"));
    EXPECT_EQ(text(QStringLiteral("SELECT title FROM t_enhancement WHERE ID = %1").arg(b)), QStringLiteral("B"));
    EXPECT_EQ(d.tfProjTitle->text(), QStringLiteral("A edited"));
    EXPECT_EQ(page->LBEnhList->ListIndex(), rowOf(*page, a));
    EXPECT_EQ(d.BtnSave->text(), RecordEditor::kNew);
    EXPECT_TRUE(d.bbServAdd->isEnabled());
    EXPECT_EQ(number("SELECT count(*) FROM t_enhancement"), 2);
    dialogs.verifyAllShown();
}

// A project that cannot be read leaves the one on show chosen in the list:
// Delete and Save then take the project the user sees, never the unread one.
TEST_F(EnhancementsPageTest, AProjectThatCannotBeReadLeavesTheProjectOnShowChosen)
{
    const struct {
        bool edited;   // A edited first, then Don't Save
    } cases[] = {{false}, {true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edited ? "edited" : "at rest");
        exec(QStringLiteral("DELETE FROM t_enhancement"));
        const qint64 a = project(QStringLiteral("A"));
        const qint64 b = project(QStringLiteral("B"));
        auto page = open();
        ccEnhData& d = *page->ccEnhData1;
        choose(*page, a);
        if (c.edited) {
            retype(d.tfProjTitle, QStringLiteral("A edited"));
            dialogs.expect(QStringLiteral("Do you want to save changes to Enhancements Record?"), Button::Alternate);
        }
        {
            testing_support::StatementFault fault(Data::MainDB->handle(), "SELECT ID, title, vehicle, decsription");
            choose(*page, b);
            EXPECT_EQ(fault.fired(), 1);
        }
        dialogs.verifyAllShown();
        EXPECT_EQ(d.tfProjTitle->text(), c.edited ? QStringLiteral("A edited") : QStringLiteral("A"));
        EXPECT_EQ(page->LBEnhList->ListIndex(), rowOf(*page, a));
        if (c.edited) {
            EXPECT_EQ(d.BtnSave->text(), RecordEditor::kSave);
            d.BtnSave->click();
            EXPECT_EQ(text(QStringLiteral("SELECT title FROM t_enhancement WHERE ID = %1").arg(a)),
                      QStringLiteral("A edited"));
        } else {
            dialogs.expect(QStringLiteral("Do you want to delete the selected record?"), Button::Action);
            d.BtnDel->click();
            EXPECT_EQ(number(QStringLiteral("SELECT count(*) FROM t_enhancement WHERE ID = %1").arg(a)), 0);
        }
        dialogs.verifyAllShown();
        EXPECT_EQ(text(QStringLiteral("SELECT title FROM t_enhancement WHERE ID = %1").arg(b)), QStringLiteral("B"));
    }
}

// Cancel of a new project shows the chosen project again. When the project
// cannot be read the new one stays new with its entries open, so Save adds
// it; when only its cost lists cannot be read the chosen project is on show,
// and Save updates it, adding no copy.
TEST_F(EnhancementsPageTest, ACancelledNewProjectWhoseChosenProjectCannotBeReadStaysNew)
{
    const struct {
        const char* failing;
        bool projectRead;
    } cases[] = {{"SELECT ID, title, vehicle, decsription", false}, {"SELECT id, component, serv", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.failing);
        exec(QStringLiteral("DELETE FROM t_enhancement"));
        const qint64 a = project(QStringLiteral("A"));
        auto page = open();
        ccEnhData& d = *page->ccEnhData1;
        choose(*page, a);
        d.BtnSave->click();   // New
        retype(d.tfProjTitle, QStringLiteral("B"));
        {
            testing_support::StatementFault fault(Data::MainDB->handle(), c.failing);
            if (c.projectRead)
                dialogs.expect(QStringLiteral("interrupted"));
            d.BtnDel->click();   // Cancel
            settle();
            ASSERT_EQ(fault.fired(), 1);
        }
        dialogs.verifyAllShown();
        EXPECT_EQ(d.tfProjTitle->text(), c.projectRead ? QStringLiteral("A") : QStringLiteral("B"));
        EXPECT_EQ(d.BtnSave->text(), RecordEditor::kSave);
        EXPECT_EQ(d.BtnDel->text(), RecordEditor::kCancel);
        EXPECT_EQ(page->Editor().NewFlag(), !c.projectRead);
        if (c.projectRead)
            retype(d.tfProjTitle, QStringLiteral("A renamed"));
        d.BtnSave->click();
        settle();
        dialogs.verifyAllShown();
        EXPECT_EQ(text(QStringLiteral("SELECT group_concat(title) FROM (SELECT * FROM t_enhancement ORDER BY ID)")),
                  c.projectRead ? QStringLiteral("A renamed") : QStringLiteral("A,B"));
        EXPECT_EQ(page->LBEnhList->ListCount(), c.projectRead ? 1 : 2);
        EXPECT_EQ(d.tfProjTitle->text(), c.projectRead ? QStringLiteral("A renamed") : QStringLiteral("B"));
        EXPECT_EQ(page->LBEnhList->Cell(page->LBEnhList->ListIndex(), 1), d.tfProjTitle->text());
        EXPECT_EQ(d.BtnSave->text(), RecordEditor::kNew);
    }
}

TEST_F(EnhancementsPageTest, AClickOnADateOpensTheCalendarAndARightClickLeavesTheDate)
{
    project(QStringLiteral("A"));
    auto page = open();
    ccEnhData& d = *page->ccEnhData1;
    ASSERT_EQ(d.BtnSave->text(), RecordEditor::kNew);
    // A right-click neither empties a date nor marks the project changed.
    for (QLineEdit* date : {d.tfStartDate, d.tfEndDate}) {
        const QString before = date->text();
        ASSERT_FALSE(before.isEmpty());
        QMouseEvent right(QEvent::MouseButtonPress, QPointF(3, 3), date->mapToGlobal(QPointF(3, 3)), Qt::RightButton,
                          Qt::RightButton, Qt::NoModifier);
        QApplication::sendEvent(date, &right);
        EXPECT_EQ(date->text(), before) << date->objectName().toStdString();
    }
    EXPECT_EQ(d.BtnSave->text(), RecordEditor::kNew);
    // A click opens the calendar on the date; the day chosen is written.
    modals.expect<CalendarWindow>([](CalendarWindow& w) {
        for (QToolButton* b : w.BevelButton1)
            if (!b->isHidden() && b->text() == QStringLiteral("9")) {
                click(b, b->rect().center());
                return;
            }
        ADD_FAILURE() << "no day 9";
    });
    click(d.tfStartDate, {3, 3});
    EXPECT_EQ(d.tfStartDate->text(), QStringLiteral("5/9/2024"));
    EXPECT_EQ(d.BtnSave->text(), RecordEditor::kSave);
}

// The next project's services and components stand in the order they were
// linked, their total last: a heading sorted before is no longer marked.
TEST_F(EnhancementsPageTest, TheNextProjectsCostListsStandUnmarkedInLinkedOrder)
{
    const qint64 a = project(QStringLiteral("Solar"));
    const qint64 b = project(QStringLiteral("Awning"));
    service(50, a);
    service(10, a);
    service(30, b, QStringLiteral("Awning"));
    service(20, b, QStringLiteral("Arm"));
    component(QStringLiteral("Panel"), 5, a);
    component(QStringLiteral("Fabric"), 7, b);
    component(QStringLiteral("Bracket"), 3, b);
    indirectCost(a, QStringLiteral("Zinc"), 5);
    indirectCost(b, QStringLiteral("Zed"), 5);
    indirectCost(b, QStringLiteral("Axe"), 9);
    auto page = open();
    ccEnhData& d = *page->ccEnhData1;
    struct Case {
        const char* name;
        platform::ListBox* list;
        int heading;
        int column;
        QStringList linked;
    };
    const Case cases[] = {
        {"services by cost", d.lbServ, 4, 4, {"30.00", "20.00", "50.00*"}},
        {"components by name", d.lbPart, 1, 2, {"7.00", "3.00", "10.00*"}},
        {"indirect costs by description", d.lbIDC, 1, 1, {"Zed", "Axe", "  *** Indirect Cost Total"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        choose(*page, a);
        c.list->header()->sectionClicked(c.heading);
        ASSERT_EQ(c.list->SortedColumn(), c.heading);
        choose(*page, b);
        EXPECT_EQ(column(*c.list, c.column), c.linked);
        EXPECT_EQ(c.list->SortedColumn(), -1);
    }
}

TEST_F(EnhancementsPageTest, TotalsFollowTheirPatterns)
{
    const qint64 a = project(QStringLiteral("Solar"));
    const qint64 empty = project(QStringLiteral("Zilch"));
    service(1234.5, a);
    service(-20, a);
    auto page = open();
    ccEnhData& d = *page->ccEnhData1;
    choose(*page, a);
    EXPECT_EQ(column(*d.lbServ, 4), (QStringList{QStringLiteral("1234.50"), QStringLiteral("(20.00)"),
                                                QStringLiteral("1214.50*")}));
    EXPECT_EQ(column(*d.lbServ, 1).last(), QStringLiteral("  *** Service Cost Total"));
    EXPECT_EQ(column(*d.lbPart, 2), QStringList{QStringLiteral("0.00*")});
    EXPECT_EQ(d.laTotal->text(), QStringLiteral("Enhancement Total   1,214.50"));

    exec(QStringLiteral("UPDATE t_service SET cost = -1234.5 WHERE cost = 1234.5"));
    exec(QStringLiteral("UPDATE t_service SET cost = 0 WHERE cost = -20"));
    choose(*page, empty);
    choose(*page, a);
    EXPECT_EQ(d.laTotal->text(), QStringLiteral("Enhancement Total   (1,234.50)"));
    choose(*page, empty);
    for (platform::ListBox* list : {d.lbServ, d.lbPart, d.lbIDC})
        EXPECT_EQ(list->Cell(list->ListCount() - 1, list->ColumnCount() - 1), QStringLiteral("0.00*"));
}

TEST_F(EnhancementsPageTest, NewEmptiesTheProjectButLeavesItsTotalAndCancelShowsItAgain)
{
    const qint64 a = project(QStringLiteral("Solar"), QStringLiteral("Bounder"), QStringLiteral("Two panels"));
    service(300, a);
    component(QStringLiteral("Panel"), 50, a);
    auto page = open();
    ccEnhData& d = *page->ccEnhData1;
    choose(*page, a);
    QImage picture(8, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    page->Gallery->ImageAddPic(picture, QStringLiteral("roof.png"));
    ASSERT_EQ(page->Gallery->lbImage->ListCount(), 1);
    const QString total = QStringLiteral("Enhancement Total   350.00");
    ASSERT_EQ(d.laTotal->text(), total);

    d.BtnSave->click();   // New
    for (const QLineEdit* f : {d.tfProjTitle, d.tfStartDate, d.tfEndDate})
        EXPECT_TRUE(f->text().isEmpty()) << f->objectName().toStdString();
    EXPECT_TRUE(d.ftcdesc->document()->isEmpty());
    for (const platform::ListBox* list : {d.lbServ, d.lbPart, d.lbIDC})
        EXPECT_EQ(list->ListCount(), 0) << list->objectName().toStdString();
    // The total is the last one worked out until the next load.
    EXPECT_EQ(d.laTotal->text(), total);
    // The pictures of the project shown before are not offered under the new one.
    EXPECT_EQ(page->Gallery->lbImage->ListCount(), 0);
    EXPECT_EQ(d.BtnDel->text(), RecordEditor::kCancel);

    d.BtnDel->click();   // Cancel
    EXPECT_EQ(d.tfProjTitle->text(), QStringLiteral("Solar"));
    EXPECT_EQ(d.lbServ->ListCount(), 2);
    EXPECT_EQ(d.laTotal->text(), total);
    EXPECT_EQ(d.BtnSave->text(), RecordEditor::kNew);
    EXPECT_EQ(d.BtnDel->text(), RecordEditor::kDelete);
}

TEST_F(EnhancementsPageTest, LinkingAServiceOfAnotherProjectAsksAndMovesIt)
{
    const qint64 a = project(QStringLiteral("A"));
    const qint64 b = project(QStringLiteral("B"));
    const qint64 s = service(100, b);
    auto page = open();
    ccEnhData& d = *page->ccEnhData1;
    choose(*page, a);
    // Nothing chosen in the menu.
    dialogs.expect(QStringLiteral("Please select item from popup menu to the left of button."));
    d.bbServAdd->click();
    reach(d.pumService);
    d.pumService->SetListIndex(d.pumService->findText(QStringLiteral("%1 * %1").arg(s)));

    dialogs.expect(QStringLiteral("Service Record with ID used in another project. "), Button::Cancel);
    d.bbServAdd->click();
    EXPECT_EQ(number(QStringLiteral("SELECT enhance_id FROM t_service WHERE id = %1").arg(s)), b);

    dialogs.expect(QStringLiteral("Service Record with ID used in another project. "), Button::Action);
    d.bbServAdd->click();
    EXPECT_EQ(number(QStringLiteral("SELECT enhance_id FROM t_service WHERE id = %1").arg(s)), a);
    EXPECT_EQ(column(*d.lbServ, 0), (QStringList{QString::number(s), QString()}));
    EXPECT_EQ(d.laTotal->text(), QStringLiteral("Enhancement Total   100.00"));

    // Unlinking asks; No keeps it, Yes takes only the link.
    d.lbServ->SetListIndex(0);
    dialogs.expect(QStringLiteral("Delete selected row?"), Button::Cancel);
    d.bbServDel->click();
    EXPECT_EQ(number(QStringLiteral("SELECT enhance_id FROM t_service WHERE id = %1").arg(s)), a);
    dialogs.expect(QStringLiteral("Delete selected row?"), Button::Action);
    d.bbServDel->click();
    EXPECT_EQ(number(QStringLiteral("SELECT enhance_id FROM t_service WHERE id = %1").arg(s)), 0);
    EXPECT_EQ(number("SELECT count(*) FROM t_service"), 1);
    EXPECT_EQ(d.lbServ->ListCount(), 1);
    dialogs.verifyAllShown();
}

// A linked row gone stale behind the page (its service deleted and the id
// taken by a service of another project, its component deleted and the name
// taken by one of another project): removing it breaks no other
// project's link, and the lists show what is stored.
TEST_F(EnhancementsPageTest, RemovingAStaleLinkedRowLeavesAnotherProjectsLink)
{
    for (const bool isService : {true, false}) {
        SCOPED_TRACE(isService ? "service" : "component");
        const qint64 a = project(QStringLiteral("A"));
        const qint64 b = project(QStringLiteral("B"));
        const qint64 s = service(100, a);
        component(QStringLiteral("Panel"), 50, a);
        auto page = open();
        ccEnhData& d = *page->ccEnhData1;
        choose(*page, a);
        ASSERT_EQ(d.lbServ->ListCount(), 2);
        ASSERT_EQ(d.lbPart->ListCount(), 2);
        if (isService) {
            exec(QStringLiteral("DELETE FROM t_service WHERE id = %1").arg(s));
            exec(QStringLiteral("INSERT INTO t_service (id, vehicle, component, cost, enhance_id) "
                                "VALUES (%1, 'Bounder', 'Awning', 7, %2)").arg(s).arg(b));
        } else {
            exec(QStringLiteral("DELETE FROM t_parts"));
            component(QStringLiteral("Panel"), 7, b);
        }
        platform::ListBox& list = isService ? *d.lbServ : *d.lbPart;
        list.SetListIndex(0);
        dialogs.expect(QStringLiteral("Delete selected row?"), Button::Action);
        (isService ? d.bbServDel : d.bbPartDel)->click();
        settle();
        dialogs.verifyAllShown();
        const QString taken = isService ? QStringLiteral("SELECT enhance_id FROM t_service WHERE id = %1").arg(s)
                                        : QStringLiteral("SELECT enhance_id FROM t_parts WHERE name = 'Panel'");
        EXPECT_EQ(number(taken), b);
        EXPECT_EQ(list.ListCount(), 1);
        page.reset();
        for (const char* table : {"t_service", "t_parts", "t_enhancement"})
            exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
    }
}

TEST_F(EnhancementsPageTest, AfterEveryFillOfTheProjectListNoComponentIsChosen)
{
    const qint64 a = project(QStringLiteral("A"));
    const qint64 b = project(QStringLiteral("B"));
    project(QStringLiteral("C"), QStringLiteral("Lance"));
    component(QStringLiteral("Panel A"), 10, 0);
    component(QStringLiteral("Panel B"), 20, 0);
    GlobalModule::BuildListPart();
    auto page = open();
    ccEnhData& d = *page->ccEnhData1;
    struct Case {
        const char* what;
        std::function<void()> fill;
    };
    const Case cases[] = {
        {"a save",
         [&] {
             retype(d.tfProjTitle, QStringLiteral("A2"));
             d.BtnSave->click();
         }},
        {"a delete",
         [&] {
             choose(*page, b);
             dialogs.expect(QStringLiteral("Do you want to delete the selected record?"), Button::Action);
             d.BtnDel->click();
         }},
        {"a vehicle's projects deleted", [&] { page->EnhancementdeleteVehicle(QStringLiteral("Lance")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        choose(*page, a);
        d.pumPart->SetListIndex(d.pumPart->findText(QStringLiteral("Panel B")));
        c.fill();
        settle();
        dialogs.verifyAllShown();
        choose(*page, a);
        EXPECT_EQ(d.pumPart->ListIndex(), -1);
        // "+" links nothing the user did not choose.
        dialogs.expect(QStringLiteral("Please select item from popup menu to the left of button."));
        d.bbPartAdd->click();
        dialogs.verifyAllShown();
        EXPECT_EQ(number("SELECT count(*) FROM t_parts WHERE enhance_id <> 0"), 0);
    }
}

TEST_F(EnhancementsPageTest, LinkingAComponentWhileTheProjectIsEditedKeepsTheEdits)
{
    const qint64 a = project(QStringLiteral("A"));
    component(QStringLiteral("O'Neil Panel"), 300, 0);
    GlobalModule::BuildListPart();
    auto page = open();
    ccEnhData& d = *page->ccEnhData1;
    choose(*page, a);
    retype(d.tfProjTitle, QStringLiteral("A, still typing"));
    d.pumPart->SetListIndex(d.pumPart->findText(QStringLiteral("O'Neil Panel")));
    d.bbPartAdd->click();
    EXPECT_EQ(number("SELECT enhance_id FROM t_parts"), a);
    EXPECT_EQ(column(*d.lbPart, 1), (QStringList{QStringLiteral("O'Neil Panel"), QStringLiteral(" *** Compnents Total")}));
    EXPECT_EQ(d.tfProjTitle->text(), QStringLiteral("A, still typing"));
    EXPECT_EQ(d.BtnSave->text(), RecordEditor::kSave);
    EXPECT_EQ(d.laTotal->text(), QStringLiteral("Enhancement Total   300.00"));
}

// The lists read again after "+" or "-" that cannot be read are told once.
TEST_F(EnhancementsPageTest, AListThatCannotBeReadAfterALinkIsToldOnce)
{
    const qint64 a = project(QStringLiteral("A"));
    const qint64 linked = service(10, a);
    const qint64 free = service(20);
    component(QStringLiteral("Panel A"), 1, a);
    component(QStringLiteral("Panel B"), 2, 0);
    GlobalModule::BuildAllPickLists();
    auto page = open();
    ccEnhData& d = *page->ccEnhData1;
    struct Case {
        const char* what;
        std::function<void()> act;
        bool asks = false;   // "Delete selected row?" first
    };
    const Case cases[] = {
        {"service +",
         [&] {
             d.pumService->SetListIndex(d.pumService->findText(QStringLiteral("%1 * %1").arg(free)));
             d.bbServAdd->click();
         }},
        {"service -",
         [&] {
             d.lbServ->SetListIndex(0);
             d.bbServDel->click();
         },
         true},
        {"component +",
         [&] {
             d.pumPart->SetListIndex(d.pumPart->findText(QStringLiteral("Panel B")));
             d.bbPartAdd->click();
         }},
        {"component -",
         [&] {
             d.lbPart->SetListIndex(0);
             d.bbPartDel->click();
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        exec(QStringLiteral("UPDATE t_service SET enhance_id = CASE id WHEN %1 THEN %2 ELSE 0 END").arg(linked).arg(a));
        exec(QStringLiteral("UPDATE t_parts SET enhance_id = CASE name WHEN 'Panel A' THEN %1 ELSE 0 END").arg(a));
        choose(*page, a);
        page->LBEnhList->SetListIndex(-1);
        choose(*page, a);
        {
            testing_support::StatementFault fault(Data::MainDB->handle(), "SELECT id, component, serv", 10);
            if (c.asks)
                dialogs.expect(QStringLiteral("Delete selected row?"), Button::Action);
            dialogs.expect(QStringLiteral("ccEnhData.DataPopData"));
            c.act();
            settle();
        }
        dialogs.verifyAllShown();
    }
}

// A service's "+" and "-" change its link and stamp it; the fields an older
// file stores as NULL stay NULL.
TEST_F(EnhancementsPageTest, LinkingAServiceWritesOnlyItsLinkAndStamp)
{
    const qint64 a = project(QStringLiteral("A"));
    const qint64 s = service(20);
    exec(QStringLiteral("UPDATE t_service SET serv_vendor = NULL, comments = NULL, odmeter_serv = NULL, "
                        "mod_time = NULL, version = NULL WHERE id = %1")
             .arg(s));
    GlobalModule::BuildAllPickLists();
    auto page = open();
    ccEnhData& d = *page->ccEnhData1;
    choose(*page, a);
    const QString row = QStringLiteral("SELECT quote(serv_vendor) || quote(comments) || quote(odmeter_serv) || ' ' "
                                       "|| enhance_id || ' ' || version || ' ' || (mod_time IS NOT NULL) "
                                       "FROM t_service");
    d.pumService->SetListIndex(d.pumService->findText(QStringLiteral("%1 * %1").arg(s)));
    d.bbServAdd->click();
    settle();
    EXPECT_EQ(text(row), QStringLiteral("NULLNULLNULL %1 277 1").arg(a));
    exec(QStringLiteral("UPDATE t_service SET mod_time = NULL, version = NULL"));
    d.lbServ->SetListIndex(0);
    dialogs.expect(QStringLiteral("Delete selected row?"), Button::Action);
    d.bbServDel->click();
    settle();
    dialogs.verifyAllShown();
    EXPECT_EQ(text(row), QStringLiteral("NULLNULLNULL 0 277 1"));
}

// A service's link whose service cannot be read, or that cannot be written,
// names the button's own routine and leaves the service where it was.
TEST_F(EnhancementsPageTest, AServiceLinkThatCannotBeReadOrWrittenNamesItsButtonAndChangesNothing)
{
    const qint64 a = project(QStringLiteral("A"));
    const qint64 linked = service(10, a);
    const qint64 free = service(20);
    GlobalModule::BuildAllPickLists();
    auto page = open();
    ccEnhData& d = *page->ccEnhData1;
    choose(*page, a);
    const std::function<void()> add = [&] {
        d.pumService->SetListIndex(d.pumService->findText(QStringLiteral("%1 * %1").arg(free)));
        d.bbServAdd->click();
    };
    const std::function<void()> remove = [&] {
        d.lbServ->SetListIndex(0);
        d.bbServDel->click();
    };
    struct Case {
        const char* where;
        const char* refused;
        const std::function<void()>& act;
        bool asks;
    };
    const Case cases[] = {
        {"ccEnhData.bbServAdd", "UPDATE t_service", add, false},
        {"ccEnhData.bbServDel", "UPDATE t_service", remove, true},
        {"ccEnhData.bbServAdd", "SELECT * FROM t_service WHERE", add, false},
        {"ccEnhData.bbServDel", "SELECT * FROM t_service WHERE", remove, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.where) + ", " + c.refused);
        {
            testing_support::StatementFault fault(Data::MainDB->handle(), c.refused);
            if (c.asks)
                dialogs.expect(QStringLiteral("Delete selected row?"), Button::Action);
            dialogs.expect(QStringLiteral("interrupted\n") + QString::fromLatin1(c.where));
            c.act();
            settle();
        }
        dialogs.verifyAllShown();
        EXPECT_EQ(number(QStringLiteral("SELECT enhance_id FROM t_service WHERE id = %1").arg(linked)), a);
        EXPECT_EQ(number(QStringLiteral("SELECT enhance_id FROM t_service WHERE id = %1").arg(free)), 0);
        EXPECT_EQ(column(*d.lbServ, 0), (QStringList{QString::number(linked), QString()}));
    }
}

// A cost's save that fails at any of its statements names the cost's own
// save, stores nothing and keeps the typed row; the next save stores it once.
TEST_F(EnhancementsPageTest, ACostSaveThatFailsNamesTheCostsSaveAndKeepsTheRow)
{
    for (const char* statement : {"BEGIN", "SELECT 1 FROM t_enh_idc", "UPDATE t_enh_idc", "COMMIT"}) {
        SCOPED_TRACE(statement);
        exec(QStringLiteral("DELETE FROM t_enh_idc"));
        exec(QStringLiteral("DELETE FROM t_enhancement"));
        const qint64 a = project(QStringLiteral("A"));
        exec(QStringLiteral("INSERT INTO t_enh_idc (ownerid, desc, cost) VALUES (%1, 'Old', 3)").arg(a));
        auto page = open();
        ccEnhData& d = *page->ccEnhData1;
        choose(*page, a);
        d.lbIDC->SetListIndex(0);
        typeCell(*d.lbIDC, 0, 2, QStringLiteral("7"));
        dialogs.expect(QStringLiteral("Database Error: "));
        {
            testing_support::StatementFault fault(Data::MainDB->handle(), statement);
            d.bbIDCostSave->click();
            EXPECT_EQ(fault.fired(), 1);
        }
        dialogs.verifyAllShown();
        EXPECT_TRUE(dialogs.shownTexts().last().contains(QStringLiteral("\nccEnhData.bbIDCostSave\n")));
        EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT cost FROM t_enh_idc")).toDouble(), 3);
        EXPECT_EQ(d.lbIDC->Cell(0, 2), QStringLiteral("7"));
        d.bbIDCostSave->click();
        EXPECT_EQ(number("SELECT count(*) FROM t_enh_idc"), 1);
        EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT cost FROM t_enh_idc")).toDouble(), 7);
    }
}

// A project just added that cannot be read back, or whose list cannot be
// read before nor after the add, stays the project on show: a further save
// updates it, never stores it a second time.
TEST_F(EnhancementsPageTest, AnAddedProjectThatCannotBeReadBackIsUpdatedByTheNextSave)
{
    const struct {
        const char* name;
        bool listUnread;
    } cases[] = {{"the project unread", false}, {"the list unread before and after", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        exec(QStringLiteral("DELETE FROM t_enhancement"));
        project(QStringLiteral("A"));
        std::unique_ptr<EnhancementsContainerControl> page;
        if (c.listUnread) {
            {
                testing_support::StatementFault fault(Data::MainDB->handle(), "SELECT ID, title FROM t_enhancement");
                page = open();
                ASSERT_EQ(fault.fired(), 1);
            }
            ccEnhData& d = *page->ccEnhData1;
            ASSERT_EQ(page->LBEnhList->ListCount(), 0);
            if (d.BtnSave->text() != RecordEditor::kSave)
                d.BtnSave->click();   // New
            retype(d.tfProjTitle, QStringLiteral("B"));
            testing_support::StatementFault fault(Data::MainDB->handle(), "SELECT ID, title FROM t_enhancement");
            d.BtnSave->click();
            settle();
            ASSERT_EQ(fault.fired(), 1);
            // Listed in a row of its own, chosen.
            ASSERT_EQ(page->LBEnhList->ListCount(), 1);
            EXPECT_EQ(page->LBEnhList->ListIndex(), 0);
        } else {
            page = open();
            addUnreadBack(*page->ccEnhData1, QStringLiteral("B"));
        }
        ccEnhData& d = *page->ccEnhData1;
        ASSERT_EQ(number("SELECT count(*) FROM t_enhancement WHERE title = 'B'"), 1);
        EXPECT_EQ(d.tfProjTitle->text(), QStringLiteral("B"));
        typeDescription(d.ftcdesc, QStringLiteral("wired"));
        d.BtnSave->click();
        settle();
        dialogs.verifyAllShown();
        EXPECT_EQ(number("SELECT count(*) FROM t_enhancement"), 2);
        EXPECT_EQ(number("SELECT count(*) FROM t_enhancement WHERE title = 'B' AND decsription LIKE '%wired%'"), 1);
    }
}

// The project added and not read back is the one its links and costs go to:
// "+" and the costs' New do not fall silent on it.
TEST_F(EnhancementsPageTest, AnAddedProjectThatCannotBeReadBackTakesLinksAndCosts)
{
    project(QStringLiteral("A"));
    const qint64 s = service(40);
    component(QStringLiteral("Awning"), 300, 0);
    GlobalModule::BuildListPart();
    auto page = open();
    ccEnhData& d = *page->ccEnhData1;
    addUnreadBack(d, QStringLiteral("B"));
    const qint64 b = number("SELECT ID FROM t_enhancement WHERE title = 'B'");
    ASSERT_EQ(d.tfProjTitle->text(), QStringLiteral("B"));

    reach(d.pumService);
    d.pumService->SetListIndex(d.pumService->findText(QStringLiteral("%1 * %1").arg(s)));
    d.bbServAdd->click();
    d.pumPart->SetListIndex(d.pumPart->findText(QStringLiteral("Awning")));
    d.bbPartAdd->click();
    EXPECT_EQ(number(QStringLiteral("SELECT enhance_id FROM t_service WHERE id = %1").arg(s)), b);
    EXPECT_EQ(number("SELECT enhance_id FROM t_parts"), b);

    platform::ListBox& costs = *d.lbIDC;
    d.bbIDCostAdd->click();
    const int row = costs.ListIndex();
    ASSERT_GE(row, 0);
    typeCell(costs, row, 1, QStringLiteral("Wire"));
    typeCell(costs, row, 2, QStringLiteral("5"));
    d.bbIDCostSave->click();
    settle();
    dialogs.verifyAllShown();
    EXPECT_EQ(number(QStringLiteral("SELECT count(*) FROM t_enh_idc WHERE ownerid = %1").arg(b)), 1);
    EXPECT_EQ(d.laTotal->text(), QStringLiteral("Enhancement Total   345.00"));
    EXPECT_EQ(number("SELECT count(*) FROM t_enhancement"), 2);
}

TEST_F(EnhancementsPageTest, IndirectCostsAreTypedInPlaceCheckedSavedAndDeleted)
{
    const qint64 a = project(QStringLiteral("A"));
    auto page = open();
    ccEnhData& d = *page->ccEnhData1;
    platform::ListBox& list = *d.lbIDC;
    choose(*page, a);
    // The costs are read with none chosen.
    EXPECT_EQ(list.ListIndex(), -1);

    d.bbIDCostAdd->click();
    const int row = list.ListIndex();
    EXPECT_EQ(row, list.ListCount() - 1);
    typeCell(list, row, 2, QStringLiteral("5"));
    dialogs.expect(QStringLiteral("Indirect Cost must have a Description."));
    d.bbIDCostSave->click();
    typeCell(list, row, 1, QStringLiteral("Wire \"12 ga\""));
    typeCell(list, row, 2, QStringLiteral("abc"));
    dialogs.expect(QStringLiteral("Indicrect Cost must have Cost."));
    d.bbIDCostSave->click();
    EXPECT_EQ(number("SELECT count(*) FROM t_enh_idc"), 0);
    typeCell(list, row, 2, QStringLiteral("(20.00)"));
    d.bbIDCostSave->click();
    dialogs.verifyAllShown();
    EXPECT_EQ(number("SELECT count(*) FROM t_enh_idc"), 1);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT cost FROM t_enh_idc")).toDouble(), -20);
    EXPECT_EQ(number("SELECT ownerid FROM t_enh_idc"), a);
    EXPECT_EQ(column(list, 2), (QStringList{QStringLiteral("(20.00)"), QStringLiteral("(20.00)*")}));
    EXPECT_EQ(d.laTotal->text(), QStringLiteral("Enhancement Total   (20.00)"));
    // Read again after the save with none chosen: Del says so.
    EXPECT_EQ(list.ListIndex(), -1);
    dialogs.expect(QStringLiteral("No row selected."));
    d.bbIDCostDel->click();
    EXPECT_EQ(number("SELECT count(*) FROM t_enh_idc"), 1);

    // Saved again with only its description changed, the amount stays.
    list.SetListIndex(0);
    typeCell(list, 0, 1, QStringLiteral("Copper wire"));
    d.bbIDCostSave->click();
    EXPECT_EQ(number("SELECT count(*) FROM t_enh_idc"), 1);
    EXPECT_EQ(text("SELECT desc FROM t_enh_idc"), QStringLiteral("Copper wire"));
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT cost FROM t_enh_idc")).toDouble(), -20);

    // The total row is no cost: deleting it asks and does nothing.
    list.SetListIndex(1);
    dialogs.expect(QStringLiteral("Delete selected row?"), Button::Action);
    d.bbIDCostDel->click();
    EXPECT_EQ(number("SELECT count(*) FROM t_enh_idc"), 1);
    list.SetListIndex(0);
    dialogs.expect(QStringLiteral("Delete selected row?"), Button::Action);
    d.bbIDCostDel->click();
    EXPECT_EQ(number("SELECT count(*) FROM t_enh_idc"), 0);
    EXPECT_EQ(column(list, 2), QStringList{QStringLiteral("0.00*")});
    EXPECT_EQ(d.laTotal->text(), QStringLiteral("Enhancement Total   0.00"));
    dialogs.verifyAllShown();

    // With no row chosen, Del says so in its own words and reads the costs again.
    list.SetListIndex(-1);
    ASSERT_EQ(d.bbIDCostDel->text(), QStringLiteral("Del"));
    dialogs.expect(QStringLiteral("No row selected."));
    d.bbIDCostDel->click();
    dialogs.verifyAllShown();
    EXPECT_EQ(column(list, 2), QStringList{QStringLiteral("0.00*")});
}

// A click below the rows leaves no cost chosen, the edits of the row typed
// into still on show: Del then says no row is chosen and leaves the list as
// it is, so the edit is stored by its row's Save. Read again, the cost
// changed or typed in was gone unasked.
TEST_F(EnhancementsPageTest, DelWithNoCostChosenKeepsTheCostsTypedAndNotSaved)
{
    const struct {
        const char* what;
        bool newRow;   // a row begun with New, else the stored cost changed
        const char* stored;
    } cases[] = {
        {"a stored cost changed", false, "Wire:99.0"},
        {"a row begun with New", true, "Wire:10.0 Glue:99.0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        exec(QStringLiteral("DELETE FROM t_enhancement"));
        exec(QStringLiteral("DELETE FROM t_enh_idc"));
        const qint64 a = project(QStringLiteral("A"));
        indirectCost(a, QStringLiteral("Wire"), 10);
        auto page = open();
        ccEnhData& d = *page->ccEnhData1;
        platform::ListBox& list = *d.lbIDC;
        page->TPEnhancement->setCurrentIndex(0);
        choose(*page, a);
        int row = 0;
        if (c.newRow) {
            d.bbIDCostAdd->click();
            row = list.ListIndex();
            typeCell(list, row, 1, QStringLiteral("Glue"));
        } else {
            list.SetListIndex(0);
        }
        typeCell(list, row, 2, QStringLiteral("99"));
        const QRect last = list.visualRect(list.model()->index(list.ListCount() - 1, 1));
        click(list.viewport(), QPoint(last.center().x(), last.bottom() + 10));
        settle();
        ASSERT_EQ(list.ListIndex(), -1);
        dialogs.expect(QStringLiteral("No row selected."));
        d.bbIDCostDel->click();
        settle();
        dialogs.verifyAllShown();
        EXPECT_EQ(list.Cell(row, 2), QStringLiteral("99"));
        EXPECT_TRUE(page->IndirectCostEditor().HoldsEdits());
        list.SetListIndex(row);
        d.bbIDCostSave->click();
        settle();
        dialogs.verifyAllShown();
        EXPECT_EQ(text(QStringLiteral("SELECT group_concat(desc || ':' || cost, ' ') FROM t_enh_idc")),
                  QLatin1String(c.stored));
        EXPECT_FALSE(page->IndirectCostEditor().HoldsEdits());
        page.reset();
    }
}

// With no cost chosen (a click below the rows), Save stores the row typed
// into: the cost's own button, and the Save answer to the question before
// the project's New and before the quit, which then go on. It stored
// nothing and said nothing, the quit and New stopped.
TEST_F(EnhancementsPageTest, SaveWithNoCostChosenStoresTheRowTypedInto)
{
    enum class How { Button, ProjectNew, Quit };
    const struct {
        const char* what;
        How how;
    } cases[] = {
        {"the cost's Save", How::Button},
        {"Save at the question before New", How::ProjectNew},
        {"Save at the quit", How::Quit},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        exec(QStringLiteral("DELETE FROM t_enhancement"));
        exec(QStringLiteral("DELETE FROM t_enh_idc"));
        const qint64 a = project(QStringLiteral("A"));
        indirectCost(a, QStringLiteral("Wire"), 10);
        auto page = open();
        ccEnhData& d = *page->ccEnhData1;
        platform::ListBox& list = *d.lbIDC;
        page->TPEnhancement->setCurrentIndex(0);
        choose(*page, a);
        list.SetListIndex(0);
        typeCell(list, 0, 2, QStringLiteral("99"));
        const QRect last = list.visualRect(list.model()->index(list.ListCount() - 1, 1));
        click(list.viewport(), QPoint(last.center().x(), last.bottom() + 10));
        settle();
        ASSERT_EQ(list.ListIndex(), -1);
        if (c.how != How::Button)
            dialogs.expect(QStringLiteral("Do you want to save changes to Indirect Cost Record?"), Button::Action);
        switch (c.how) {
        case How::Button: d.bbIDCostSave->click(); break;
        case How::ProjectNew: d.BtnSave->click(); break;
        case How::Quit: EXPECT_TRUE(page->SaveAtQuit()); break;
        }
        settle();
        dialogs.verifyAllShown();
        EXPECT_EQ(text(QStringLiteral("SELECT group_concat(desc || ':' || cost, ' ') FROM t_enh_idc")),
                  QStringLiteral("Wire:99.0"));
        EXPECT_FALSE(page->IndirectCostEditor().HoldsEdits());
        if (c.how == How::ProjectNew) {
            EXPECT_EQ(d.tfProjTitle->text(), QString());
        }
        page.reset();
    }
}

// The cost list's Save reads "Save" whatever the state: pressed with no
// edit it stores the row chosen again or, with none chosen, does nothing; it
// never begins a new row (that is "New"'s).
TEST_F(EnhancementsPageTest, TheIndirectCostSaveButtonAlwaysReadsSaveAndNeverBeginsARow)
{
    const qint64 a = project(QStringLiteral("A"));
    exec(QStringLiteral("INSERT INTO t_enh_idc (ownerid, desc, cost, modified) VALUES (%1, 'Wire', 5, "
                        "'2020-01-01 00:00:00')")
             .arg(a));
    auto page = open();
    ccEnhData& d = *page->ccEnhData1;
    platform::ListBox& list = *d.lbIDC;
    choose(*page, a);
    ASSERT_EQ(list.ListCount(), 2);   // the cost and the total row
    EXPECT_EQ(d.bbIDCostSave->text(), QStringLiteral("Save"));

    const struct {
        const char* what;
        int chosen;           // the cost list's row chosen before Save
        const char* modified;  // the stored cost's change time afterwards, or nullptr: changed
    } cases[] = {
        {"no row chosen", -1, "2020-01-01 00:00:00"},
        {"the total row", 1, "2020-01-01 00:00:00"},
        {"the stored cost, unedited", 0, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        list.SetListIndex(c.chosen);
        d.bbIDCostSave->click();
        dialogs.verifyAllShown();
        EXPECT_EQ(list.ListCount(), 2);
        EXPECT_EQ(number("SELECT count(*) FROM t_enh_idc"), 1);
        EXPECT_EQ(text("SELECT desc || cost FROM t_enh_idc"), QStringLiteral("Wire5.0"));
        if (c.modified)
            EXPECT_EQ(text("SELECT modified FROM t_enh_idc"), QString::fromLatin1(c.modified));
        else
            EXPECT_NE(text("SELECT modified FROM t_enh_idc"), QStringLiteral("2020-01-01 00:00:00"));
        EXPECT_EQ(d.bbIDCostSave->text(), QStringLiteral("Save"));
    }
    // Edited, it still reads "Save".
    list.SetListIndex(0);
    typeCell(list, 0, 2, QStringLiteral("7"));
    EXPECT_EQ(d.bbIDCostSave->text(), QStringLiteral("Save"));
    d.bbIDCostSave->click();
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT cost FROM t_enh_idc")).toDouble(), 7);
}

// The cost list's Del reads "Del" whatever the state and always deletes
// the row chosen, edited or not, after its question; a row never saved stays
// (it goes when the costs are read again).
TEST_F(EnhancementsPageTest, TheIndirectCostDelAlwaysReadsDelAndDeletes)
{
    const qint64 a = project(QStringLiteral("A"));
    for (const char* desc : {"Wire", "Glue"})
        exec(QStringLiteral("INSERT INTO t_enh_idc (ownerid, desc, cost) VALUES (%1, '%2', 5)").arg(a).arg(desc));
    auto page = open();
    ccEnhData& d = *page->ccEnhData1;
    platform::ListBox& list = *d.lbIDC;
    choose(*page, a);
    ASSERT_EQ(list.ListCount(), 3);

    const struct {
        const char* what;
        bool newRow;        // a row begun with New, else the first stored one
        Button answer;
        qint64 storedAfter;
        int rowsAfter;      // cost rows listed, the total row included
    } cases[] = {
        {"an edited stored cost, No", false, Button::Cancel, 2, 3},
        {"an edited stored cost, Yes", false, Button::Action, 1, 2},
        {"a new row, Yes", true, Button::Action, 1, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.newRow) {
            d.bbIDCostAdd->click();
            typeCell(list, list.ListIndex(), 1, QStringLiteral("Tape"));
        } else {
            list.SetListIndex(0);
            typeCell(list, 0, 2, QStringLiteral("9"));
        }
        EXPECT_EQ(d.bbIDCostDel->text(), QStringLiteral("Del"));
        dialogs.expect(QStringLiteral("Delete selected row?"), c.answer);
        d.bbIDCostDel->click();
        dialogs.verifyAllShown();
        EXPECT_EQ(number("SELECT count(*) FROM t_enh_idc"), c.storedAfter);
        EXPECT_EQ(list.ListCount(), c.rowsAfter);
        EXPECT_EQ(d.bbIDCostDel->text(), QStringLiteral("Del"));
        // Nothing typed was stored.
        EXPECT_EQ(number("SELECT count(*) FROM t_enh_idc WHERE cost = 9 OR desc = 'Tape'"), 0);
        if (c.answer == Button::Cancel) {
            // The edit stays until the costs are read again.
            EXPECT_EQ(list.Cell(0, 2), QStringLiteral("9"));
            page->IndirectCostEditor().PopLB();
        }
    }
}

// A row begun with New stays in the list, empty, whatever the user does
// next, until the costs are read again; each such row is stored by its own
// Save.
TEST_F(EnhancementsPageTest, RowsBegunWithNewStayUntilTheCostsAreReadAgain)
{
    const qint64 a = project(QStringLiteral("A"));
    exec(QStringLiteral("INSERT INTO t_enh_idc (ownerid, desc, cost) VALUES (%1, 'Wire', 5)").arg(a));
    const struct {
        const char* what;
        int chosen;   // the row chosen after New: -1 for New pressed again
    } cases[] = {
        {"New again", -1},
        {"the stored cost chosen", 0},
        {"the total row chosen", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto page = open();
        ccEnhData& d = *page->ccEnhData1;
        platform::ListBox& list = *d.lbIDC;
        choose(*page, a);
        ASSERT_EQ(list.ListCount(), 2);
        d.bbIDCostAdd->click();
        if (c.chosen < 0)
            d.bbIDCostAdd->click();
        else
            list.SetListIndex(c.chosen);
        settle();
        dialogs.verifyAllShown();
        const QStringList begun = c.chosen < 0 ? QStringList{QString(), QString()} : QStringList{QString()};
        EXPECT_EQ(column(list, 1), QStringList({QStringLiteral("Wire"), QStringLiteral("  *** Indirect Cost Total")})
                                       + begun);
        EXPECT_EQ(number("SELECT count(*) FROM t_enh_idc"), 1);

        // The first row begun is checked when chosen and saved as it is, then
        // typed into and saved; the refill drops any other.
        list.SetListIndex(2);
        dialogs.expect(QStringLiteral("Indirect Cost must have a Description."));
        d.bbIDCostSave->click();
        dialogs.verifyAllShown();
        typeCell(list, 2, 1, QStringLiteral("Tape"));
        typeCell(list, 2, 2, QStringLiteral("3"));
        d.bbIDCostSave->click();
        dialogs.verifyAllShown();
        EXPECT_EQ(number("SELECT count(*) FROM t_enh_idc WHERE desc = 'Tape' AND cost = 3"), 1);
        exec(QStringLiteral("DELETE FROM t_enh_idc WHERE desc = 'Tape'"));
        EXPECT_EQ(column(list, 1), (QStringList{QStringLiteral("Wire"), QStringLiteral("Tape"),
                                                QStringLiteral("  *** Indirect Cost Total")}));
    }
}

TEST_F(EnhancementsPageTest, ChoosingAnotherProjectAsksAboutUnsavedIndirectCosts)
{
    const qint64 a = project(QStringLiteral("A"));
    const qint64 b = project(QStringLiteral("B"));
    auto page = open();
    ccEnhData& d = *page->ccEnhData1;
    choose(*page, a);
    d.bbIDCostAdd->click();
    typeCell(*d.lbIDC, d.lbIDC->ListIndex(), 1, QStringLiteral("Glue"));
    typeCell(*d.lbIDC, d.lbIDC->ListIndex(), 2, QStringLiteral("$125"));
    dialogs.expect(QStringLiteral("Do you want to save changes to Indirect Cost Record?"), Button::Action);
    choose(*page, b);
    dialogs.verifyAllShown();
    EXPECT_EQ(number(QStringLiteral("SELECT count(*) FROM t_enh_idc WHERE ownerid = %1 AND cost = 125").arg(a)), 1);
    EXPECT_EQ(d.tfProjTitle->text(), QStringLiteral("B"));
    EXPECT_EQ(column(*d.lbIDC, 2), QStringList{QStringLiteral("0.00*")});
}

// Cancel at the question about a cost, asked before another project, or a
// save there that is refused, keeps the cost's project chosen: its Save, New
// and Del stay on, and Save stores the edit kept. Off, the edit stood on
// show with no way to store it but to choose the project again. Cancel at
// the project's own question leaves no project chosen, as before.
TEST_F(EnhancementsPageTest, CancelAtACostsQuestionKeepsItsProjectChosenAndItsButtonsOn)
{
    const struct {
        const char* how;
        bool projectEdited;
        bool descriptionEmptied;
        Button costAnswer;
        bool projectChosen;
    } cases[] = {
        {"cost alone edited, Cancel", false, false, Button::Cancel, true},
        {"cost and project edited, Cancel at the cost's", true, false, Button::Cancel, true},
        {"cost's save refused", false, true, Button::Action, true},
        {"cost saved, Cancel at the project's", true, false, Button::Action, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        exec(QStringLiteral("DELETE FROM t_enhancement"));
        exec(QStringLiteral("DELETE FROM t_enh_idc"));
        const qint64 a = project(QStringLiteral("A"));
        const qint64 b = project(QStringLiteral("B"));
        indirectCost(a, QStringLiteral("Wire"), 10);
        auto page = open();
        ccEnhData& d = *page->ccEnhData1;
        page->TPEnhancement->setCurrentIndex(0);
        choose(*page, a);
        d.lbIDC->SetListIndex(0);
        typeCell(*d.lbIDC, 0, 2, QStringLiteral("99"));
        if (c.descriptionEmptied)
            typeCell(*d.lbIDC, 0, 1, QString());
        if (c.projectEdited)
            typeDescription(d.ftcdesc, QStringLiteral("edited"));
        dialogs.expect(QStringLiteral("Do you want to save changes to Indirect Cost Record?"), c.costAnswer);
        if (c.descriptionEmptied)
            dialogs.expect(QStringLiteral("Indirect Cost must have a Description."));
        else if (c.costAnswer != Button::Cancel)
            dialogs.expect(QStringLiteral("Do you want to save changes to Enhancements Record?"), Button::Cancel);
        page->LBEnhList->SetListIndex(rowOf(*page, b));
        settle();
        settle();
        dialogs.verifyAllShown();
        EXPECT_EQ(d.tfProjTitle->text(), QStringLiteral("A"));
        EXPECT_EQ(page->LBEnhList->ListIndex(), c.projectChosen ? rowOf(*page, a) : -1);
        for (QToolButton* button : {d.bbIDCostAdd, d.bbIDCostDel, d.bbIDCostSave, d.bbServAdd, d.bbPartAdd})
            EXPECT_EQ(button->isEnabled(), c.projectChosen) << button->objectName().toStdString();
        if (!c.projectChosen) {
            page.reset();
            continue;
        }
        // The edit kept is stored by the cost's own Save.
        EXPECT_EQ(d.lbIDC->Cell(0, 2), QStringLiteral("99"));
        d.lbIDC->SetListIndex(0);
        if (c.descriptionEmptied)
            typeCell(*d.lbIDC, 0, 1, QStringLiteral("Wire"));
        d.bbIDCostSave->click();
        settle();
        dialogs.verifyAllShown();
        EXPECT_EQ(text(QStringLiteral("SELECT group_concat(ownerid || ':' || cost) FROM t_enh_idc")),
                  QStringLiteral("%1:99.0").arg(a));
        EXPECT_EQ(d.BtnSave->text(), c.projectEdited ? RecordEditor::kSave : RecordEditor::kNew);
        page.reset();
    }
}

TEST_F(EnhancementsPageTest, DeletingAProjectUnlinksItsRecordsAndTakesItsCostsAndPictures)
{
    const qint64 gone = project(QStringLiteral("Gone"));
    const qint64 kept = project(QStringLiteral("Kept"));
    for (int i = 0; i < 3; ++i)
        service(10, gone);
    component(QStringLiteral("Panel A"), 1, gone);
    component(QStringLiteral("Panel B"), 1, gone);
    exec(QStringLiteral("INSERT INTO t_enh_idc (desc, cost, ownerid) VALUES ('Wire', 5, %1)").arg(gone));
    exec(QStringLiteral("INSERT INTO t_picture277 (owner, ownerid, picturename) VALUES ('enha', %1, 'p'), "
                        "('part', %1, 'q')")
             .arg(gone));
    GlobalModule::BuildAllPickLists();
    auto page = open();
    choose(*page, gone);
    EXPECT_EQ(page->ccEnhData1->lbServ->ListCount(), 4);

    dialogs.expect(QStringLiteral("Do you want to delete the selected record?"), Button::Cancel);
    page->ccEnhData1->BtnDel->click();
    EXPECT_EQ(number("SELECT count(*) FROM t_enhancement"), 2);
    // A delete that cannot begin its transaction says so and changes nothing.
    dialogs.expect(QStringLiteral("Do you want to delete the selected record?"), Button::Action);
    dialogs.expect(QStringLiteral("Begin transaction error: interrupted\nccEnhData.RecordDelete"));
    {
        testing_support::StatementFault refuse(Data::MainDB->handle(), "BEGIN");
        page->ccEnhData1->BtnDel->click();
        EXPECT_EQ(refuse.fired(), 1);
    }
    EXPECT_EQ(number("SELECT count(*) FROM t_enhancement"), 2);
    EXPECT_EQ(number("SELECT count(*) FROM t_service WHERE enhance_id <> 0"), 3);
    EXPECT_EQ(page->ccEnhData1->tfProjTitle->text(), QStringLiteral("Gone"));
    dialogs.expect(QStringLiteral("Do you want to delete the selected record?"), Button::Action);
    page->ccEnhData1->BtnDel->click();
    dialogs.verifyAllShown();
    EXPECT_EQ(number("SELECT count(*) FROM t_enhancement"), 1);
    EXPECT_EQ(number("SELECT count(*) FROM t_service WHERE enhance_id <> 0"), 0);
    EXPECT_EQ(number("SELECT count(*) FROM t_parts WHERE enhance_id <> 0"), 0);
    EXPECT_EQ(number("SELECT count(*) FROM t_enh_idc"), 0);
    EXPECT_EQ(number("SELECT count(*) FROM t_picture277 WHERE owner = 'enha'"), 0);
    EXPECT_EQ(number("SELECT count(*) FROM t_picture277"), 1);
    EXPECT_EQ(column(*page->LBEnhList, 0), QStringList{QString::number(kept)});
    EXPECT_EQ(page->ccEnhData1->tfProjTitle->text(), QStringLiteral("Kept"));
    EXPECT_EQ(GlobalModule::NumOfEnhancementRecords, 1);

    // The components are free to go now.
    EXPECT_TRUE(ComponentRecords::PartDelete(QStringLiteral("Panel A")));
}

// A delete whose read of the project shown next fails shows no project: the
// deleted one is gone from the file, so a save cannot store it again and
// Delete asks for a row.
TEST_F(EnhancementsPageTest, ADeleteWhoseNextProjectCannotBeReadShowsNoProject)
{
    const qint64 gone = project(QStringLiteral("Gone"));
    const qint64 kept = project(QStringLiteral("Kept"));
    auto page = open();
    ccEnhData& d = *page->ccEnhData1;
    choose(*page, gone);
    ASSERT_EQ(d.tfProjTitle->text(), QStringLiteral("Gone"));
    {
        testing_support::StatementFault fault(Data::MainDB->handle(), "SELECT ID, title, vehicle, decsription");
        dialogs.expect(QStringLiteral("Do you want to delete the selected record?"), Button::Action);
        d.BtnDel->click();
        settle();
        ASSERT_EQ(fault.fired(), 1);
    }
    dialogs.verifyAllShown();
    EXPECT_EQ(column(*page->LBEnhList, 0), QStringList{QString::number(kept)});
    EXPECT_EQ(page->LBEnhList->ListIndex(), -1);
    EXPECT_TRUE(d.tfProjTitle->text().isEmpty());
    EXPECT_EQ(d.BtnSave->text(), RecordEditor::kNew);
    dialogs.expect(QStringLiteral("Please select a Row in the List Box and try again."));
    d.BtnDel->click();
    dialogs.verifyAllShown();
    EXPECT_EQ(number("SELECT count(*) FROM t_enhancement"), 1);
    EXPECT_EQ(text(QStringLiteral("SELECT title FROM t_enhancement")), QStringLiteral("Kept"));
}

TEST_F(EnhancementsPageTest, ACostListThatCannotBeReadShowsNoOtherProjectsRows)
{
    struct Case {
        const char* table;
        const char* message;
        int services;     // rows of the service list afterwards
        int components;   // rows of the component list afterwards
    };
    const Case cases[] = {
        // The service list is emptied; the component list is not read yet.
        {"t_service", "no such table: t_service\nccEnhData.DataPopData", 0, 2},
        // The service list is filled; the component list is emptied.
        {"t_parts", "no such table: t_parts\nccEnhData.DataPopData", 3, 0},
    };
    const qint64 a = project(QStringLiteral("A"));
    const qint64 b = project(QStringLiteral("B"));
    service(10, a);
    component(QStringLiteral("Panel A"), 1, a);
    service(20, b);
    service(30, b);
    GlobalModule::BuildAllPickLists();
    auto page = open();
    ccEnhData& d = *page->ccEnhData1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        choose(*page, a);
        const QString total = d.laTotal->text();
        exec(QStringLiteral("ALTER TABLE %1 RENAME TO away").arg(QString::fromLatin1(c.table)));
        dialogs.expect(QString::fromLatin1(c.message));
        choose(*page, b);
        dialogs.verifyAllShown();
        exec(QStringLiteral("ALTER TABLE away RENAME TO %1").arg(QString::fromLatin1(c.table)));
        EXPECT_EQ(d.tfProjTitle->text(), QStringLiteral("B"));
        EXPECT_EQ(d.lbServ->ListCount(), c.services);
        EXPECT_EQ(d.lbPart->ListCount(), c.components);
        EXPECT_FALSE(d.lbServ->isEnabled());
        EXPECT_FALSE(d.lbPart->isEnabled());
        EXPECT_EQ(d.laTotal->text(), total);
        // The fill stopped before it set the buttons at rest: its fields
        // count as edited.
        EXPECT_EQ(d.BtnSave->text(), RecordEditor::kSave);
        EXPECT_EQ(d.BtnDel->text(), RecordEditor::kCancel);
        // The next good read shows the project whole again.
        dialogs.expect(QStringLiteral("Do you want to save changes to Enhancements Record?"), Button::Alternate);
        choose(*page, a);
        dialogs.verifyAllShown();
        EXPECT_TRUE(d.lbServ->isEnabled());
        EXPECT_TRUE(d.lbPart->isEnabled());
        EXPECT_EQ(d.lbServ->ListCount(), 2);
        EXPECT_EQ(d.lbPart->ListCount(), 2);
    }
}

// A project chosen after New is the stored one, also when its cost lists
// cannot be read: the next Save updates it and adds no copy.
TEST_F(EnhancementsPageTest, AProjectChosenAfterNewWhoseCostsCannotBeReadIsUpdatedNotCopied)
{
    const struct {
        const char* table;
        bool typedFirst;   // a title typed into the new project, then Don't Save
    } cases[] = {{"t_service", false}, {"t_parts", false}, {"t_service", true}, {"t_parts", true}};
    const qint64 a = project(QStringLiteral("A"));
    const qint64 b = project(QStringLiteral("B"));
    service(10, b);
    component(QStringLiteral("Panel B"), 1, b);
    GlobalModule::BuildAllPickLists();
    auto page = open();
    ccEnhData& d = *page->ccEnhData1;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.table) + (c.typedFirst ? ", typed first" : ""));
        choose(*page, a);
        d.BtnSave->click();   // New
        ASSERT_TRUE(page->Editor().NewFlag());
        if (c.typedFirst) {
            testing_support::retype(d.tfProjTitle, QStringLiteral("Unsaved"));
            dialogs.expect(QStringLiteral("Do you want to save changes to "), Button::Alternate);
        }
        dialogs.expect(QStringLiteral("no such table: ") + QString::fromLatin1(c.table));
        exec(QStringLiteral("ALTER TABLE %1 RENAME TO away").arg(QString::fromLatin1(c.table)));
        choose(*page, b);
        exec(QStringLiteral("ALTER TABLE away RENAME TO %1").arg(QString::fromLatin1(c.table)));
        dialogs.verifyAllShown();
        EXPECT_EQ(d.tfProjTitle->text(), QStringLiteral("B"));
        EXPECT_FALSE(page->Editor().NewFlag());
        // The fill stopped before its end: the project shows as edited.
        EXPECT_EQ(d.BtnSave->text(), RecordEditor::kSave);
        EXPECT_EQ(d.BtnDel->text(), RecordEditor::kCancel);

        testing_support::retype(d.tfProjTitle, QStringLiteral("B renamed"));
        d.BtnSave->click();
        dialogs.verifyAllShown();
        EXPECT_EQ(number(QStringLiteral("SELECT count(*) FROM t_enhancement")), 2);
        EXPECT_EQ(text(QStringLiteral("SELECT title FROM t_enhancement WHERE id = %1").arg(b)),
                  QStringLiteral("B renamed"));
        exec(QStringLiteral("UPDATE t_enhancement SET title = 'B' WHERE id = %1").arg(b));
    }
}

// A count of the projects that cannot be read is no sign that none is
// stored: the project on show is updated, and a new one added once.
TEST_F(EnhancementsPageTest, ASaveWhileTheProjectCountCannotBeReadAddsNoCopy)
{
    const struct {
        bool newProject;
        const char* title;
        qint64 stored;   // projects afterwards
    } cases[] = {{false, "A edited", 2}, {true, "Fresh", 3}};
    const qint64 a = project(QStringLiteral("A"));
    project(QStringLiteral("B"));
    auto page = open();
    ccEnhData& d = *page->ccEnhData1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        choose(*page, a);
        if (c.newProject)
            d.BtnSave->click();   // New
        testing_support::retype(d.tfProjTitle, QString::fromLatin1(c.title));
        {
            testing_support::StatementFault fault(Data::MainDB->handle(), "SELECT count(*) FROM t_enhancement");
            d.BtnSave->click();
            EXPECT_EQ(fault.fired(), 1);
        }
        dialogs.verifyAllShown();
        EXPECT_EQ(number(QStringLiteral("SELECT count(*) FROM t_enhancement")), c.stored);
        EXPECT_EQ(number(QStringLiteral("SELECT count(*) FROM t_enhancement WHERE title = '%1'").arg(c.title)), 1);
        EXPECT_FALSE(page->Editor().NewFlag());
        EXPECT_EQ(d.BtnSave->text(), RecordEditor::kNew);
    }
    EXPECT_EQ(text(QStringLiteral("SELECT title FROM t_enhancement WHERE id = %1").arg(a)), QStringLiteral("A edited"));
}

// A save that cannot look up the project on show writes nothing, adds no
// copy and keeps the edits; the next save updates it.
TEST_F(EnhancementsPageTest, ASaveThatCannotLookUpItsProjectIsToldAndAddsNoCopy)
{
    const qint64 a = project(QStringLiteral("A"));
    auto page = open();
    ccEnhData& d = *page->ccEnhData1;
    choose(*page, a);
    testing_support::retype(d.tfProjTitle, QStringLiteral("A edited"));
    dialogs.expect(QStringLiteral("Database Error: "));
    {
        testing_support::StatementFault fault(Data::MainDB->handle(), "SELECT 1 FROM t_enhancement");
        d.BtnSave->click();
        EXPECT_EQ(fault.fired(), 1);
    }
    dialogs.verifyAllShown();
    EXPECT_TRUE(dialogs.shownTexts().last().contains(QStringLiteral("\nccEnhData.RecordSave")));
    EXPECT_EQ(text("SELECT group_concat(title, '|') FROM t_enhancement"), QStringLiteral("A"));
    EXPECT_EQ(d.tfProjTitle->text(), QStringLiteral("A edited"));
    EXPECT_EQ(d.BtnSave->text(), RecordEditor::kSave);
    d.BtnSave->click();
    EXPECT_EQ(text("SELECT group_concat(ID || ' ' || title, '|') FROM t_enhancement"),
              QString::number(a) + QStringLiteral(" A edited"));
}

TEST_F(EnhancementsPageTest, AStyledDescriptionSurvivesSaveAndRestart)
{
    const qint64 a = project(QStringLiteral("A"));
    auto page = open();
    ccEnhData& d = *page->ccEnhData1;
    choose(*page, a);
    typeDescription(d.ftcdesc, QStringLiteral("plain "));
    QTextCursor cursor(d.ftcdesc->document());
    cursor.movePosition(QTextCursor::End);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    bold.setForeground(QColor(200, 0, 0));
    cursor.insertText(QStringLiteral("bold red é"), bold);
    ASSERT_EQ(d.BtnSave->text(), RecordEditor::kSave);
    d.BtnSave->click();
    EXPECT_TRUE(platform::IsRtf(text("SELECT decsription FROM t_enhancement")));

    page.reset();
    restart();
    page = open();
    choose(*page, a);
    QTextDocument* doc = page->ccEnhData1->ftcdesc->document();
    EXPECT_EQ(doc->toPlainText(), QStringLiteral("plain bold red é"));
    bool found = false;
    for (auto it = doc->begin().begin(); !it.atEnd(); ++it)
        if (it.fragment().text() == QStringLiteral("bold red é")) {
            found = true;
            EXPECT_EQ(it.fragment().charFormat().fontWeight(), QFont::Bold);
            EXPECT_EQ(it.fragment().charFormat().foreground().color(), QColor(200, 0, 0));
        }
    EXPECT_TRUE(found);
    EXPECT_EQ(page->ccEnhData1->BtnSave->text(), RecordEditor::kNew);
}

TEST_F(EnhancementsPageTest, ADescriptionThatIsNoRtfIsShownAndKeptAsStored)
{
    const QString broken = QStringLiteral("{\\rtf1 broken {\\b bold");
    const qint64 a = project(QStringLiteral("A"), QStringLiteral("Bounder"), broken);
    auto page = open();
    ccEnhData& d = *page->ccEnhData1;
    choose(*page, a);
    EXPECT_EQ(d.ftcdesc->toPlainText(), QStringLiteral("broken bold"));
    retype(d.tfProjTitle, QStringLiteral("A2"));
    d.BtnSave->click();
    EXPECT_EQ(text("SELECT decsription FROM t_enhancement"), broken);
}

TEST_F(EnhancementsPageTest, ADescriptionThatCannotBeShownWholeIsReadOnlyAndKeptThroughASave)
{
    const QString huge = QStringLiteral("{\\rtf1 a") + QStringLiteral("\\par ").repeated(1000000) + QLatin1Char('}');
    const QString headerOnly = QStringLiteral("{\\rtf1{\\pard\\header Kept only up here}}");
    const qint64 a = project(QStringLiteral("A"), QStringLiteral("Bounder"), huge);
    const qint64 b = project(QStringLiteral("B"), QStringLiteral("Bounder"), headerOnly);
    // Short, but laid out far taller than an area can take.
    const QString tall = QStringLiteral("{\\rtf1\\fs2147483647 ") + QStringLiteral("batteries ").repeated(2900) + QLatin1Char('}');
    const qint64 c = project(QStringLiteral("C"), QStringLiteral("Bounder"), tall);
    auto page = open();
    ccEnhData& d = *page->ccEnhData1;
    for (const qint64 id : {a, b, c}) {
        QElapsedTimer t;
        t.start();
        choose(*page, id);
        d.ftcdesc->document()->documentLayout()->blockBoundingRect(d.ftcdesc->document()->lastBlock());
        EXPECT_LT(t.elapsed(), 2000);
        EXPECT_TRUE(d.ftcdesc->isReadOnly());
        const QString shown = d.ftcdesc->toPlainText();
        EXPECT_EQ(shown.endsWith(StyledText::tooLargeMessage()), id != b) << id;
        EXPECT_LE(shown.size(), StyledText::kShownPart + 3 + StyledText::tooLargeMessage().size());
        // The rest of the project is still edited and saved.
        retype(d.tfProjTitle, QStringLiteral("Renamed %1").arg(id));
        d.BtnSave->click();
        auto st = Data::MainDB->prepare(QStringLiteral("SELECT title, decsription FROM t_enhancement WHERE id = ?"));
        st->bindInt64(0, id);
        platform::RecordSet rs = st->select();
        EXPECT_EQ(rs.column(0).toString(), QStringLiteral("Renamed %1").arg(id));
        EXPECT_EQ(rs.column(1).toString(), id == a ? huge : id == b ? headerOnly : tall);
    }
    // An ordinary description is editable again.
    d.BtnSave->click();   // New
    EXPECT_FALSE(d.ftcdesc->isReadOnly());
}

// The Details tab chooses the project's vehicle whatever its capitals or
// blanks, and its own row beside a name differing only in capitals; a save
// that leaves the vehicle alone stores it as it was, and a row chosen is
// stored as chosen.
TEST_F(EnhancementsPageTest, AProjectsVehicleIsChosenWhateverItsCapitalsAndBesideItsTwinAsItself)
{
    const struct {
        bool twin;            // a vehicle "JEEP" is stored beside "Jeep"
        const char* stored;
        const char* picked;   // the row the user chooses; empty for none
        const char* shown;    // the menu's choice; empty for none
        const char* saved;
    } cases[] = {
        {false, "Jeep", "", "Jeep", "Jeep"},
        {false, "jeep", "", "Jeep", "jeep"},
        {false, "JEEP ", "", "Jeep", "JEEP "},
        {false, "Jeeps", "", "", "Jeeps"},
        {true, "JEEP", "", "JEEP", "JEEP"},
        {true, "Jeep", "", "Jeep", "Jeep"},
        {true, "JEEP", "Jeep", "JEEP", "Jeep"},
        {true, "Jeep", "JEEP", "Jeep", "JEEP"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 picked %2").arg(QLatin1String(c.stored), QLatin1String(c.picked)).toStdString());
        exec(QStringLiteral("DELETE FROM t_vehicle"));
        exec(c.twin ? QStringLiteral("INSERT INTO t_vehicle (name) VALUES ('Jeep'), ('JEEP')")
                    : QStringLiteral("INSERT INTO t_vehicle (name) VALUES ('Jeep')"));
        GlobalModule::BuildAllPickLists();
        exec(QStringLiteral("DELETE FROM t_enhancement"));
        const qint64 a = project(QStringLiteral("A"), QString::fromLatin1(c.stored));
        auto page = open();
        ccEnhData& d = *page->ccEnhData1;
        choose(*page, a);
        EXPECT_EQ(d.pumVeh->ListIndex() >= 0 ? d.pumVeh->Text() : QString(), QString::fromLatin1(c.shown));
        EXPECT_EQ(d.BtnSave->text(), RecordEditor::kNew);
        if (*c.picked)
            d.pumVeh->SetListIndex(d.pumVeh->findText(QString::fromLatin1(c.picked)));
        retype(d.tfProjTitle, QStringLiteral("A2"));
        d.BtnSave->click();
        EXPECT_EQ(text("SELECT title || '|' || vehicle FROM t_enhancement"),
                  QStringLiteral("A2|") + QString::fromLatin1(c.saved));
        // A second save of the same choice stores it again.
        retype(d.tfProjTitle, QStringLiteral("A3"));
        d.BtnSave->click();
        EXPECT_EQ(text("SELECT title || '|' || vehicle FROM t_enhancement"),
                  QStringLiteral("A3|") + QString::fromLatin1(c.saved));
    }
}

// Vehicles named alike but for letter case are two vehicles: a project shows
// its own, and choosing the other one stores it.
TEST_F(EnhancementsPageTest, AProjectsVehicleShowsAsItselfBesideItsLetterCaseTwin)
{
    exec(QStringLiteral("INSERT INTO t_vehicle (name) VALUES ('Jeep'), ('JEEP')"));
    GlobalModule::BuildAllPickLists();
    const std::pair<const char*, const char*> cases[] = {{"Jeep", "JEEP"}, {"JEEP", "Jeep"}};
    for (const auto& [own, twin] : cases) {
        SCOPED_TRACE(own);
        exec(QStringLiteral("DELETE FROM t_enhancement"));
        const qint64 a = project(QStringLiteral("A"), QString::fromLatin1(own));
        auto page = open();
        ccEnhData& d = *page->ccEnhData1;
        choose(*page, a);
        EXPECT_EQ(d.pumVeh->Text(), QString::fromLatin1(own));
        d.pumVeh->SetListIndex(d.pumVeh->findText(QString::fromLatin1(twin)));
        d.BtnSave->click();
        EXPECT_EQ(text("SELECT vehicle FROM t_enhancement"), QString::fromLatin1(twin));
    }
}

// A project whose vehicle is not listed, or who has none, shows no vehicle
// (not the menu's first one, which it does not have) and keeps its own
// through a save of its other fields.
TEST_F(EnhancementsPageTest, AProjectWhoseVehicleWasDeletedKeepsItsVehicle)
{
    exec(QStringLiteral("INSERT INTO t_vehicle (name) VALUES ('Jeep')"));
    GlobalModule::BuildAllPickLists();
    for (const QString& stored : {QStringLiteral("Gone vehicle"), QString()}) {
        SCOPED_TRACE(stored.toStdString());
        exec(QStringLiteral("DELETE FROM t_enhancement"));
        const qint64 a = project(QStringLiteral("A"), stored);
        auto page = open();
        ccEnhData& d = *page->ccEnhData1;
        choose(*page, a);
        ASSERT_GT(d.pumVeh->ListCount(), 0);
        EXPECT_EQ(d.pumVeh->ListIndex(), -1);
        retype(d.tfProjTitle, QStringLiteral("A2"));
        d.BtnSave->click();
        EXPECT_EQ(text("SELECT vehicle FROM t_enhancement"), stored);
        // Choosing a vehicle is an edit and is stored.
        d.pumVeh->SetListIndex(d.pumVeh->findText(QStringLiteral("Jeep")));
        EXPECT_EQ(d.BtnSave->text(), RecordEditor::kSave);
        d.BtnSave->click();
        EXPECT_EQ(text("SELECT vehicle FROM t_enhancement"), QStringLiteral("Jeep"));
    }
}

TEST_F(EnhancementsPageTest, TheSummaryListsEveryProjectWithItsCostAndFollowsChanges)
{
    const qint64 a = project(QStringLiteral("Solar"), QStringLiteral("Bounder"));
    project(QStringLiteral("Tow"), QStringLiteral("Jeep"));
    service(1234.5, a);
    auto page = open();
    page->TPEnhancement->setCurrentIndex(1);
    platform::ListBox& sum = *page->ccEnhaSum1->LBEnhSum;
    ASSERT_EQ(sum.ListCount(), 2);
    EXPECT_EQ(sum.Rows().at(0), (QStringList{QString::number(a), QStringLiteral("Bounder"), QStringLiteral("Solar"),
                                             QStringLiteral("5/1/2024"), QStringLiteral("5/31/2024"),
                                             QStringLiteral("1,234.50")}));
    EXPECT_EQ(sum.Cell(1, 5), QStringLiteral("0.00"));
    // The tab is remembered.
    EXPECT_EQ(GlobalModule::PrefTPEnhWin, 1);
    EXPECT_EQ(number("SELECT PrefTPEnhWin FROM t_preferences"), 1);

    // A cost added on the Details tab shows when the Summary is next shown.
    page->TPEnhancement->setCurrentIndex(0);
    choose(*page, a);
    page->ccEnhData1->bbIDCostAdd->click();
    typeCell(*page->ccEnhData1->lbIDC, page->ccEnhData1->lbIDC->ListIndex(), 1, QStringLiteral("Wire"));
    typeCell(*page->ccEnhData1->lbIDC, page->ccEnhData1->lbIDC->ListIndex(), 2, QStringLiteral("1,000"));
    page->ccEnhData1->bbIDCostSave->click();
    page->TPEnhancement->setCurrentIndex(1);
    EXPECT_EQ(sum.Cell(0, 5), QStringLiteral("2,234.50"));
}

// Services and components are changed and deleted on their own pages: the
// project's lists, its total and the Summary show them as stored when the
// page is next shown, and the project's own edits stay as typed.
TEST_F(EnhancementsPageTest, TheCostsShownFollowChangesMadeOnOtherPages)
{
    const qint64 a = project(QStringLiteral("Solar"));
    const qint64 s = service(1234.5, a);
    component(QStringLiteral("Panel"), -20, a);
    auto page = open();
    page->show();
    ccEnhData& d = *page->ccEnhData1;
    platform::ListBox& sum = *page->ccEnhaSum1->LBEnhSum;
    page->TPEnhancement->setCurrentIndex(1);
    ASSERT_EQ(sum.Cell(0, 5), QStringLiteral("1,214.50"));
    page->TPEnhancement->setCurrentIndex(0);
    choose(*page, a);
    ASSERT_EQ(d.laTotal->text(), QStringLiteral("Enhancement Total   1,214.50"));
    retype(d.tfProjTitle, QStringLiteral("Solar roof"));

    page->hide();
    exec(QStringLiteral("UPDATE t_service SET cost = 100 WHERE id = %1").arg(s));
    exec(QStringLiteral("DELETE FROM t_parts"));
    page->show();
    settle();
    dialogs.verifyAllShown();
    EXPECT_EQ(d.lbServ->Rows(), (QList<QStringList>{{QString::number(s), "Roof", "5/1/2024", "5/3/2024", "100.00"},
                                                    {"", "  *** Service Cost Total", "", "", "100.00*"}}));
    EXPECT_EQ(d.lbPart->Rows(), (QList<QStringList>{{"", " *** Compnents Total", "0.00*"}}));
    EXPECT_EQ(d.laTotal->text(), QStringLiteral("Enhancement Total   100.00"));
    EXPECT_EQ(d.tfProjTitle->text(), QStringLiteral("Solar roof"));
    EXPECT_EQ(d.BtnSave->text(), RecordEditor::kSave);
    page->TPEnhancement->setCurrentIndex(1);
    EXPECT_EQ(sum.Cell(0, 5), QStringLiteral("100.00"));
}

// The Summary stands in stored order after every fill: a heading clicked
// before is no longer marked.
TEST_F(EnhancementsPageTest, TheSummaryFilledAgainStandsUnmarkedInStoredOrder)
{
    const qint64 a = project(QStringLiteral("Solar"));
    project(QStringLiteral("Awning"));
    auto page = open();
    page->TPEnhancement->setCurrentIndex(1);
    platform::ListBox& sum = *page->ccEnhaSum1->LBEnhSum;
    sum.header()->sectionClicked(2);
    ASSERT_EQ(column(sum, 2), (QStringList{QStringLiteral("Awning"), QStringLiteral("Solar")}));
    page->TPEnhancement->setCurrentIndex(0);
    choose(*page, a);
    page->ccEnhData1->bbIDCostAdd->click();
    platform::ListBox& costs = *page->ccEnhData1->lbIDC;
    typeCell(costs, costs.ListIndex(), 1, QStringLiteral("Wire"));
    typeCell(costs, costs.ListIndex(), 2, QStringLiteral("1"));
    page->ccEnhData1->bbIDCostSave->click();
    page->TPEnhancement->setCurrentIndex(1);
    EXPECT_EQ(column(sum, 2), (QStringList{QStringLiteral("Solar"), QStringLiteral("Awning")}));
    EXPECT_EQ(sum.Cell(0, 5), QStringLiteral("1.00"));
    EXPECT_EQ(sum.SortedColumn(), -1);
}

TEST_F(EnhancementsPageTest, AVehiclesDeleteTakesItsProjectsAndTheListFollows)
{
    exec(QStringLiteral("INSERT INTO t_vehicle (name) VALUES ('Bounder')"));
    const qint64 mine = project(QStringLiteral("Mine"));
    const qint64 other = project(QStringLiteral("Other"), QStringLiteral("Jeep"));
    const qint64 zed = project(QStringLiteral("Zed"), QStringLiteral("Jeep"));
    service(10, mine);
    exec(QStringLiteral("UPDATE t_service SET vehicle = 'Jeep'"));
    auto page = open();
    ASSERT_EQ(page->LBEnhList->ListCount(), 3);
    choose(*page, zed);
    dialogs.expect(QStringLiteral("There is 1 Enhancements record that use this Vehicle Record."), Button::Action);
    EXPECT_FALSE(GlobalModule::DeleteSub(GlobalModule::VehicleDeleteChecks(), QStringLiteral("Bounder"),
                                         QStringLiteral("Vehicle"), [] { return true; }));
    dialogs.verifyAllShown();
    EXPECT_EQ(column(*page->LBEnhList, 0), (QStringList{QString::number(other), QString::number(zed)}));
    EXPECT_EQ(number("SELECT count(*) FROM t_service WHERE enhance_id <> 0"), 0);
    // The list is filled as at the page's opening: its first project on show.
    EXPECT_EQ(page->LBEnhList->ListIndex(), 0);
    EXPECT_EQ(page->ccEnhData1->tfProjTitle->text(), QStringLiteral("Other"));
}

// A vehicle's delete that takes the project on show, while the next
// project cannot be read, leaves no project on show: a save there stored
// the deleted project again, under the vehicle deleted.
TEST_F(EnhancementsPageTest, AVehiclesDeleteWhoseNextProjectCannotBeReadShowsNoProject)
{
    exec(QStringLiteral("INSERT INTO t_vehicle (name) VALUES ('Bounder')"));
    const qint64 mine = project(QStringLiteral("Mine"));
    project(QStringLiteral("Other"), QStringLiteral("Jeep"));
    auto page = open();
    choose(*page, mine);
    ccEnhData& d = *page->ccEnhData1;
    ASSERT_EQ(d.tfProjTitle->text(), QStringLiteral("Mine"));
    dialogs.expect(QStringLiteral("There is 1 Enhancements record that use this Vehicle Record."), Button::Action);
    {
        testing_support::StatementFault fault(Data::MainDB->handle(), "SELECT ID, title, vehicle, decsription");
        EXPECT_FALSE(GlobalModule::DeleteSub(GlobalModule::VehicleDeleteChecks(), QStringLiteral("Bounder"),
                                             QStringLiteral("Vehicle"), [] { return true; }));
        settle();
        ASSERT_EQ(fault.fired(), 1);
    }
    dialogs.verifyAllShown();
    EXPECT_TRUE(d.tfProjTitle->text().isEmpty());
    EXPECT_EQ(page->LBEnhList->ListIndex(), -1);
    EXPECT_EQ(d.BtnSave->text(), RecordEditor::kNew);
    retype(d.tfProjTitle, QStringLiteral("Mine edited"));
    d.BtnSave->click();
    settle();
    EXPECT_EQ(number(QStringLiteral("SELECT count(*) FROM t_enhancement WHERE vehicle = 'Bounder'")), 0);
    EXPECT_EQ(text(QStringLiteral("SELECT group_concat(title) FROM (SELECT title FROM t_enhancement ORDER BY ID)")),
              QStringLiteral("Other,Mine edited"));
}

// A vehicle's delete while another vehicle's project is edited keeps the
// edits: the list follows once they end, by Save or by Cancel.
TEST_F(EnhancementsPageTest, AVehiclesDeleteWaitsForTheEditedProject)
{
    const struct {
        const char* ending;
        bool save;
        const char* stored;
    } cases[] = {{"Save", true, "Zed edited"}, {"Cancel", false, "Zed"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ending);
        exec(QStringLiteral("DELETE FROM t_enhancement"));
        exec(QStringLiteral("DELETE FROM t_vehicle"));
        exec(QStringLiteral("INSERT INTO t_vehicle (name) VALUES ('Bounder')"));
        project(QStringLiteral("Mine"));
        const qint64 other = project(QStringLiteral("Other"), QStringLiteral("Jeep"));
        const qint64 zed = project(QStringLiteral("Zed"), QStringLiteral("Jeep"));
        auto page = open();
        ccEnhData& d = *page->ccEnhData1;
        choose(*page, zed);
        retype(d.tfProjTitle, QStringLiteral("Zed edited"));
        dialogs.expect(QStringLiteral("There is 1 Enhancements record that use this Vehicle Record."), Button::Action);
        EXPECT_FALSE(GlobalModule::DeleteSub(GlobalModule::VehicleDeleteChecks(), QStringLiteral("Bounder"),
                                             QStringLiteral("Vehicle"), [] { return true; }));
        dialogs.verifyAllShown();
        EXPECT_EQ(d.tfProjTitle->text(), QStringLiteral("Zed edited"));
        EXPECT_EQ(d.BtnSave->text(), RecordEditor::kSave);
        (c.save ? d.BtnSave : d.BtnDel)->click();
        settle();
        EXPECT_EQ(text(QStringLiteral("SELECT title FROM t_enhancement WHERE ID = %1").arg(zed)),
                  QString::fromLatin1(c.stored));
        EXPECT_EQ(column(*page->LBEnhList, 0), (QStringList{QString::number(other), QString::number(zed)}));
        EXPECT_EQ(d.BtnSave->text(), RecordEditor::kNew);
    }
}

// A vehicle's delete takes the project being edited, which stays on show
// until its edits end: a link, a cost or a picture made meanwhile would name
// a project that is gone, leaving a component its page may never delete and
// a picture no project shows once the edits are saved as a new project.
TEST_F(EnhancementsPageTest, NoLinkCostOrPictureGoesToAProjectAVehiclesDeleteTookWhileItWasEdited)
{
    enum Step { Service, Component, Cost, Picture };
    for (const Step step : {Service, Component, Cost, Picture}) {
        SCOPED_TRACE(int(step));
        for (const char* table : {"t_enhancement", "t_vehicle", "t_service", "t_parts", "t_enh_idc"})
            exec(QStringLiteral("DELETE FROM ") + QLatin1String(table));
        exec(QStringLiteral("INSERT INTO t_vehicle (name) VALUES ('Bounder')"));
        const qint64 mine = project(QStringLiteral("Mine"));
        project(QStringLiteral("Other"), QStringLiteral("Jeep"));
        const qint64 s = service(40);
        component(QStringLiteral("Awning"), 300, 0);
        exec(QStringLiteral("UPDATE t_service SET vehicle = 'Jeep'"));
        exec(QStringLiteral("UPDATE t_parts SET vehicle = 'Jeep'"));
        GlobalModule::BuildListPart();
        auto page = open();
        ccEnhData& d = *page->ccEnhData1;
        choose(*page, mine);
        retype(d.tfProjTitle, QStringLiteral("Mine edited"));
        dialogs.expect(QStringLiteral("There is 1 Enhancements record that use this Vehicle Record."), Button::Action);
        ASSERT_FALSE(GlobalModule::DeleteSub(GlobalModule::VehicleDeleteChecks(), QStringLiteral("Bounder"),
                                             QStringLiteral("Vehicle"), [] { return true; }));
        ASSERT_EQ(d.tfProjTitle->text(), QStringLiteral("Mine edited"));

        dialogs.expect(QStringLiteral("Enhacement record not found."));
        switch (step) {
        case Service:
            reach(d.pumService);
            d.pumService->SetListIndex(d.pumService->findText(QStringLiteral("%1 * %1").arg(s)));
            d.bbServAdd->click();
            break;
        case Component:
            d.pumPart->SetListIndex(d.pumPart->findText(QStringLiteral("Awning")));
            d.bbPartAdd->click();
            break;
        case Cost:
            d.bbIDCostAdd->click();
            typeCell(*d.lbIDC, d.lbIDC->ListIndex(), 1, QStringLiteral("Wire"));
            typeCell(*d.lbIDC, d.lbIDC->ListIndex(), 2, QStringLiteral("5"));
            d.bbIDCostSave->click();
            break;
        case Picture:
            // Told before any file is chosen.
            EXPECT_FALSE(pressPictureAdd(*page->Gallery));
            break;
        }
        settle();
        dialogs.verifyAllShown();
        EXPECT_EQ(number("SELECT count(*) FROM t_service WHERE enhance_id <> 0"), 0);
        EXPECT_EQ(number("SELECT count(*) FROM t_parts WHERE enhance_id <> 0"), 0);
        EXPECT_EQ(number("SELECT count(*) FROM t_enh_idc"), 0);
        EXPECT_EQ(number("SELECT count(*) FROM t_picture277"), 0);
        // The project's own edits are still there to be saved.
        EXPECT_EQ(d.tfProjTitle->text(), QStringLiteral("Mine edited"));
    }
}

// Picture ids are reused: once a vehicle's delete took the project being
// edited and its picture, a picture added to another record may take that
// picture's id. Choosing the gone picture in the gallery still listing it
// shows nothing of the other record's.
TEST_F(EnhancementsPageTest, AGonePicturesIdTakenByAnotherRecordsPictureIsNotShownAsItsNameAndNote)
{
    exec(QStringLiteral("INSERT INTO t_vehicle (name) VALUES ('Bounder')"));
    const qint64 mine = project(QStringLiteral("Mine"));
    const qint64 other = project(QStringLiteral("Other"), QStringLiteral("Jeep"));
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    const QByteArray png = GlobalModule::PictureToString(picture);
    auto insert = [&](const QString& sql) {
        auto st = Data::MainDB->prepare(sql);
        st->bindBlob(0, png);
        st->execute();
    };
    insert(QStringLiteral("INSERT INTO t_picture277 (id, owner, ownerid, picturename, note, picturedata) "
                          "VALUES (6, 'enha', %1, 'kept', '', ?)")
               .arg(other));
    insert(QStringLiteral("INSERT INTO t_picture277 (id, owner, ownerid, picturename, note, picturedata) "
                          "VALUES (7, 'enha', %1, 'roof', 'my note', ?)")
               .arg(mine));
    insert(QStringLiteral("INSERT INTO t_picture277 (id, owner, ownerid, picturename, note, picturedata) "
                          "VALUES (8, 'enha', %1, 'porch', 'porch note', ?)")
               .arg(mine));
    auto page = open();
    page->show();
    page->TPEnhancement->setCurrentIndex(2);   // Images
    choose(*page, mine);
    PictureGallery& g = *page->Gallery;
    ASSERT_EQ(g.lbImage->ListCount(), 2);
    retype(page->ccEnhData1->tfProjTitle, QStringLiteral("Mine edited"));
    dialogs.expect(QStringLiteral("There is 1 Enhancements record that use this Vehicle Record."), Button::Action);
    ASSERT_FALSE(GlobalModule::DeleteSub(GlobalModule::VehicleDeleteChecks(), QStringLiteral("Bounder"),
                                         QStringLiteral("Vehicle"), [] { return true; }));
    settle();
    ASSERT_EQ(number("SELECT count(*) FROM t_picture277"), 1);
    ASSERT_EQ(g.lbImage->ListCount(), 2);
    // Two pictures added elsewhere are given the gone pictures' ids.
    // Another component's and the other project's.
    for (const QString& owner : {QStringLiteral("'part', 1"), QStringLiteral("'enha', %1").arg(other)})
        insert(QStringLiteral("INSERT INTO t_picture277 (owner, ownerid, picturename, note, picturedata) "
                              "VALUES (%1, 'theirs', 'their note', ?)")
                   .arg(owner));
    ASSERT_EQ(number("SELECT count(*) FROM t_picture277 WHERE id IN (7, 8)"), 2);

    for (int row : {1, 0}) {
        g.lbImage->SetListIndex(row);
        settle();
        // The fields keep what they showed, as for a picture simply gone.
        EXPECT_EQ(g.tfImageName->text(), QStringLiteral("roof")) << row;
        EXPECT_EQ(g.ftcNote->toPlainText(), QStringLiteral("my note")) << row;
        EXPECT_TRUE(g.pbImageNChange->isHidden()) << row;
    }
}

TEST_F(EnhancementsPageTest, TooltipsFollowThePreference)
{
    GlobalModule::PrefToolTip = true;
    auto page = open();
    EXPECT_EQ(page->LBEnhList->toolTip(), QStringLiteral("\nList of Enhancements records."));
    EXPECT_EQ(page->ccEnhData1->tfEndDate->toolTip(), QStringLiteral("Used to enter ending project date."));
    EXPECT_EQ(page->Gallery->bbImageAdd->toolTip(), QStringLiteral("Add a picture."));
    GlobalModule::PrefToolTip = false;
    page->HelpTagSet();
    EXPECT_TRUE(page->LBEnhList->toolTip().isEmpty());
    EXPECT_TRUE(page->ccEnhData1->bbIDCostAdd->toolTip().isEmpty());
    EXPECT_EQ(page->VehiclePopup()->toolTip(), QStringLiteral("Select a vehicle to add or edit information."));
    EXPECT_TRUE(page->pbVehPrt->toolTip().isEmpty());
}

TEST_F(EnhancementsPageTest, AMissingPictureIsReportedAndAPictureIsShownWithinItsWell)
{
    auto page = open();
    dialogs.expect(QStringLiteral("Error updating t_picture277 record=EnhancementsContainerControl.ImageUpdatePicRecord"));
    page->ImageUpdatePicRecord(QStringLiteral("x"), QStringLiteral("abc"), QByteArray());
    dialogs.verifyAllShown();

    WinPict::ImageWell well;
    well.resize(200, 200);
    struct Case {
        QSize picture;
        QSize shown;
    };
    for (const Case& c : {Case{{400, 200}, {200, 100}}, Case{{100, 400}, {50, 200}}, Case{{200, 200}, {200, 200}},
                          Case{{50, 20}, {50, 20}}}) {
        QImage picture(c.picture, QImage::Format_RGB32);
        picture.fill(Qt::red);
        page->ShowPicIW(picture, &well);
        EXPECT_EQ(well.Image().size(), c.shown) << c.picture.width() << "x" << c.picture.height();
    }
}

// A stored picture of the project on show gets its new data, name and change
// time and keeps the rest; a failed read or write names the page's routine
// and writes nothing.
TEST_F(EnhancementsPageTest, APictureIsRewrittenInPlaceOrTheFailureIsShown)
{
    const qint64 a = project(QStringLiteral("A"));
    exec(QStringLiteral("INSERT INTO t_picture277 (id, owner, ownerid, picturename, note, version, created, modified, "
                        "picturedata) VALUES (7, 'enha', %1, 'old', 'a note', '276', '2020-01-01 00:00:00', "
                        "'2020-01-01 00:00:00', 'old data')")
             .arg(a));
    auto page = open();
    choose(*page, a);
    page->ImageUpdatePicRecord(QStringLiteral("new"), QStringLiteral("7"), QByteArray("new data"));
    EXPECT_EQ(text("SELECT picturename || '|' || CAST(picturedata AS TEXT) || '|' || note || '|' || version || '|' "
                   "|| owner || '|' || created FROM t_picture277"),
              QStringLiteral("new|new data|a note|276|enha|2020-01-01 00:00:00"));
    EXPECT_NE(text("SELECT modified FROM t_picture277"), QStringLiteral("2020-01-01 00:00:00"));

    const char* const failing[] = {"SELECT count(*) FROM t_picture277", "UPDATE t_picture277"};
    for (const char* statement : failing) {
        SCOPED_TRACE(statement);
        dialogs.expect(QStringLiteral("Database Error: "));
        {
            testing_support::StatementFault fault(Data::MainDB->handle(), statement);
            page->ImageUpdatePicRecord(QStringLiteral("other"), QStringLiteral("7"), QByteArray("other data"));
            EXPECT_EQ(fault.fired(), 1);
        }
        dialogs.verifyAllShown();
        EXPECT_TRUE(dialogs.shownTexts().last().contains(QStringLiteral("\nEnhancementsContainerControl.ImageUpdatePicRecord")));
        EXPECT_EQ(text("SELECT picturename FROM t_picture277"), QStringLiteral("new"));
    }

    // Picture ids are reused: the id of another record's picture is no
    // picture of this project.
    const struct {
        const char* owner;
        qint64 ownerId;
    } others[] = {{"part", a}, {"serv", a}, {"enha", a + 1}};
    for (const auto& o : others) {
        SCOPED_TRACE(o.owner);
        exec(QStringLiteral("UPDATE t_picture277 SET owner = '%1', ownerid = %2").arg(QLatin1String(o.owner)).arg(o.ownerId));
        dialogs.expect(QStringLiteral("Error updating t_picture277 record=EnhancementsContainerControl.ImageUpdatePicRecord"));
        page->ImageUpdatePicRecord(QStringLiteral("other"), QStringLiteral("7"), QByteArray("other data"));
        dialogs.verifyAllShown();
        EXPECT_EQ(text("SELECT picturename || '|' || CAST(picturedata AS TEXT) FROM t_picture277"),
                  QStringLiteral("new|new data"));
    }
}

TEST_F(EnhancementsPageTest, ThePageFitsTheSmallestWindowAndEveryFieldIsNamed)
{
    project(QStringLiteral("A"));
    auto page = open();
    page->resize(1150, 590);
    settle();
    ccEnhData& d = *page->ccEnhData1;
    testing_support::ExpectFitsWithoutOverlap(*page, page->HeaderRectangle);
    testing_support::ExpectFitsWithoutOverlap(d);
    EXPECT_GE(d.lbServ->height(), 60);
    for (QWidget* field : {static_cast<QWidget*>(d.tfProjTitle), static_cast<QWidget*>(d.pumVeh),
                           static_cast<QWidget*>(d.tfStartDate), static_cast<QWidget*>(d.tfEndDate),
                           static_cast<QWidget*>(d.ftcdesc), static_cast<QWidget*>(d.lbIDC),
                           static_cast<QWidget*>(d.pumService), static_cast<QWidget*>(d.lbServ),
                           static_cast<QWidget*>(d.pumPart), static_cast<QWidget*>(d.lbPart),
                           static_cast<QWidget*>(page->LBEnhList), static_cast<QWidget*>(page->ccEnhaSum1->LBEnhSum),
                           static_cast<QWidget*>(d.bbServAdd), static_cast<QWidget*>(d.bbPartDel)})
        EXPECT_FALSE(field->accessibleName().isEmpty()) << field->objectName().toStdString();
    // The lists grow with the window.
    const int before = page->LBEnhList->height();
    page->resize(1400, 900);
    settle();
    EXPECT_GT(page->LBEnhList->height(), before);
}

// In the smallest window the Images tab keeps the picture's note a few lines
// high, clear of the name field and the OK and Cancel buttons, and scrolls
// to them; where the page has room it shows no scroll bar.
TEST_F(EnhancementsPageTest, TheImagesTabKeepsThePictureNoteInSightInAShortWindow)
{
    project(QStringLiteral("A"));
    auto page = open();
    page->show();
    page->TPEnhancement->setCurrentIndex(2);
    PictureGallery& g = *page->Gallery;
    auto* scroll = qobject_cast<QScrollArea*>(page->TPEnhancement->currentWidget());
    ASSERT_NE(scroll, nullptr);
    for (const QSize size : {QSize(1150, 596), QSize(1100, 700)}) {
        SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
        page->resize(size);
        settle();
        g.ftcNote->setFocus();
        testing_support::type(g.ftcNote, QStringLiteral("x"));
        settle();
        ASSERT_TRUE(g.pbImageNChange->isVisible());
        EXPECT_GE(g.ftcNote->height(), 3 * g.ftcNote->fontMetrics().lineSpacing());
        const std::vector<QWidget*> controls{g.lbImage, g.bbImageAdd, g.bbPrint, g.tfImageName,
                                             g.ftcNote, g.pbImageNCancel, g.pbImageNChange};
        for (size_t i = 0; i < controls.size(); ++i) {
            EXPECT_TRUE(g.rect().contains(controls[i]->geometry())) << controls[i]->accessibleName().toStdString();
            for (size_t j = i + 1; j < controls.size(); ++j)
                EXPECT_FALSE(controls[i]->geometry().intersects(controls[j]->geometry()))
                    << controls[i]->accessibleName().toStdString() << " over " << j;
        }
        EXPECT_EQ(scroll->verticalScrollBar()->isVisible(), size.height() < 700);
        scroll->ensureWidgetVisible(g.pbImageNChange);
        settle();
        const QRect ok(g.pbImageNChange->mapTo(scroll->viewport(), QPoint(0, 0)), g.pbImageNChange->size());
        EXPECT_TRUE(scroll->viewport()->rect().contains(ok));
        g.pbImageNCancel->click();
        settle();
    }
}

// Projects titled alike are told apart by their ids: the list's ID column
// shows a five-figure id whole, and the title column keeps the rest.
TEST_F(EnhancementsPageTest, TheProjectListShowsFiveFigureIdsWhole)
{
    exec("INSERT INTO t_enhancement (id, title, vehicle) VALUES (12345, 'Awning Replacement 2016', 'Bounder'),"
         " (23456, 'Awning Replacement 2016', 'Bounder')");
    auto page = open();
    page->resize(1150, 596);
    page->show();
    settle();
    platform::ListBox& list = *page->LBEnhList;
    ASSERT_EQ(list.ListCount(), 2);
    EXPECT_EQ(list.Cell(0, 0), QStringLiteral("12345"));
    EXPECT_LE(list.fontMetrics().horizontalAdvance(QStringLiteral("23456")) + 8, list.ColumnActualWidth(0));
    EXPECT_GE(list.ColumnActualWidth(1), 100);
    EXPECT_LE(list.ColumnActualWidth(0) + list.ColumnActualWidth(1), list.viewport()->width());
}

// The gallery stands 20 in from its tab's sides and bottom in page
// coordinates, wherever the style puts the tab page, and follows the page as
// it grows; in a short window it keeps its height and moves with the scroll.
TEST_F(EnhancementsPageTest, TheGalleryStandsAtItsFrameOnThePageAndScrollsWithItsTab)
{
    project(QStringLiteral("A"));
    auto page = open();
    page->show();
    page->TPEnhancement->setCurrentIndex(2);
    auto* scroll = qobject_cast<QScrollArea*>(page->TPEnhancement->currentWidget());
    ASSERT_NE(scroll, nullptr);
    const QWidget& g = *page->Gallery;
    auto onPage = [&] { return QRect(g.mapTo(page.get(), QPoint(0, 0)), g.size()); };
    const struct {
        QSize size;
        QRect want;
    } cases[] = {
        {QSize(1100, 700), QRect(231, 99, 829, 561)},
        {QSize(1366, 768), QRect(231, 99, 1095, 629)},
        {QSize(1920, 1080), QRect(231, 99, 1649, 941)},
        // Short: the laid-out height stays, the tab scrolls.
        {QSize(1150, 596), QRect(231, 99, 879, 561)},
    };
    // A tab that scrolls keeps the gallery 20 in from its scroll bar.
    auto barWidth = [&] { return scroll->maximumViewportSize().width() - scroll->viewport()->width(); };
    for (const auto& c : cases) {
        page->resize(c.size);
        settle();
        EXPECT_EQ(onPage(), c.want.adjusted(0, 0, -barWidth(), 0)) << c.size.width() << "x" << c.size.height();
    }
    QScrollBar& bar = *scroll->verticalScrollBar();
    ASSERT_GT(bar.maximum(), 0);
    ASSERT_GT(barWidth(), 0);
    bar.setValue(bar.maximum());
    settle();
    EXPECT_EQ(onPage(), QRect(231, 99 - bar.maximum(), 879 - barWidth(), 561));
    // Scrolled to its end, the gallery's foot stands 20 above the tab's.
    EXPECT_EQ(onPage().bottom(), page->TPEnhancement->geometry().bottom() - 20);
    // Grown again, the gallery is back at its frame with no scroll.
    page->resize(1100, 700);
    settle();
    EXPECT_EQ(bar.maximum(), 0);
    EXPECT_EQ(onPage(), QRect(231, 99, 829, 561));
}

// At its own size the page holds the list, its Print button and the tabs
// where it puts them; the list draws lines between its columns.
TEST_F(EnhancementsPageTest, ThePageStandsAsLaidOut)
{
    auto page = open();
    page->resize(1100, 700);
    settle();
    auto frame = [&](const QWidget* c) { return QRect(c->mapTo(page.get(), QPoint(0, 0)), c->size()); };
    EXPECT_EQ(frame(page->LBEnhList), QRect(0, 61, 200, 587));
    EXPECT_EQ(frame(page->pbVehPrt), QRect(119, 660, 80, 20));
    EXPECT_EQ(frame(page->TPEnhancement), QRect(211, 61, 869, 619));
    EXPECT_TRUE(page->LBEnhList->VerticalGridLines());
    EXPECT_FALSE(page->LBEnhList->HorizontalGridLines());
    EXPECT_EQ(page->LBEnhList->ColumnAlignment(0), platform::ListBox::Alignment::Default);
    // The linked lists are marked as sorted by their ID, the costs' not at all.
    EXPECT_EQ(page->ccEnhData1->lbServ->SortedColumn(), 0);
    EXPECT_EQ(page->ccEnhData1->lbPart->SortedColumn(), 0);
    EXPECT_EQ(page->ccEnhData1->lbIDC->SortedColumn(), -1);
    // Every list stripes its empty rows below the last project or cost too.
    for (const platform::ListBox* list : {page->LBEnhList, page->ccEnhData1->lbServ, page->ccEnhData1->lbPart,
                                          page->ccEnhData1->lbIDC, page->ccEnhaSum1->LBEnhSum})
        EXPECT_TRUE(list->PaintsEmptyRows()) << list->objectName().toStdString();
}

// On the page the Summary stands 20 in from its tab's sides and bottom,
// where the Details fill theirs.
TEST_F(EnhancementsPageTest, TheSummaryStandsTwentyInsideItsTab)
{
    auto page = open();
    page->resize(1100, 700);
    page->show();
    auto frame = [&](const QWidget* c) { return QRect(c->mapTo(page.get(), QPoint(0, 0)), c->size()); };
    page->TPEnhancement->setCurrentIndex(0);
    settle();
    const QRect details = frame(page->ccEnhData1);
    page->TPEnhancement->setCurrentIndex(1);
    settle();
    EXPECT_EQ(frame(page->ccEnhaSum1), details.adjusted(20, 0, -20, -20));
}

// The Details form and the summary stand at their frames on the page,
// wherever the style puts the tab page, and their controls at theirs in
// them as the page grows or shrinks.
TEST_F(EnhancementsPageTest, TabControlsStandAtTheirFramesOnThePage)
{
    auto page = open();
    EnhancementsContainerControl& p = *page;
    const ccEnhData& d = *p.ccEnhData1;
    enum Follow { Fixed, Right, Taller, Stretch, Wider };
    const struct {
        const char* name;
        QWidget* control;
        int tab;
        QRect frame;
        Follow follow;
    } cases[] = {
        {"title", d.tfProjTitle, 0, QRect(286, 106, 774, 40), Wider},
        {"vehicle", d.pumVeh, 0, QRect(286, 158, 157, 20), Fixed},
        {"Save", d.BtnSave, 0, QRect(980, 257, 80, 20), Right},
        {"indirect costs", d.lbIDC, 0, QRect(231, 317, 480, 76), Fixed},
        {"services", d.lbServ, 0, QRect(231, 478, 479, 182), Taller},
        {"components", d.lbPart, 0, QRect(735, 370, 325, 290), Stretch},
        {"summary", p.ccEnhaSum1->LBEnhSum, 1, QRect(251, 119, 789, 496), Stretch},
    };
    p.show();
    for (const QSize size : {QSize(1100, 700), QSize(1150, 596), QSize(1366, 690)}) {
        p.resize(size);
        const int dw = size.width() - 1100, dh = size.height() - 700;
        for (const auto& c : cases) {
            p.TPEnhancement->setCurrentIndex(c.tab);
            settle();
            QRect want = c.frame;
            if (c.follow == Right)
                want.translate(dw, 0);
            else if (c.follow != Fixed)
                want.adjust(0, 0, c.follow == Taller ? 0 : dw, c.follow == Wider ? 0 : dh);
            EXPECT_EQ(QRect(c.control->mapTo(&p, QPoint(0, 0)), c.control->size()), want)
                << c.name << " at " << size.width() << "x" << size.height();
        }
    }
}

// The Summary at its own size: the list and its Print button where the tab
// puts them; the list draws lines between its columns, which the user may
// widen.
TEST_F(EnhancementsPageTest, TheSummaryStandsAsLaidOut)
{
    ccEnhaSum sum;
    sum.resize(880, 474);
    sum.show();
    settle();
    auto frame = [&](const QWidget* c) { return QRect(c->mapTo(&sum, QPoint(0, 0)), c->size()); };
    EXPECT_EQ(frame(sum.LBEnhSum), QRect(20, 20, 840, 409));
    EXPECT_EQ(frame(sum.PushButton1), QRect(780, 441, 80, 20));
    EXPECT_EQ(sum.PushButton1->font().pixelSize(), 12);
    EXPECT_TRUE(sum.LBEnhSum->VerticalGridLines());
    EXPECT_FALSE(sum.LBEnhSum->HorizontalGridLines());
    EXPECT_EQ(sum.LBEnhSum->header()->sectionResizeMode(0), QHeaderView::Interactive);
}

// The Details form at its own size: each control where the form puts it, in
// its face; the three lists draw lines between their columns.
TEST_F(EnhancementsPageTest, TheDetailsFormStandsAsLaidOut)
{
    ccEnhData d;
    d.resize(ccEnhData::DesignSize());
    d.show();
    settle();
    auto frame = [&](const QWidget* c) { return QRect(c->mapTo(&d, QPoint(0, 0)), c->size()); };
    struct Case {
        const QWidget* control;
        QRect expected;
    };
    const Case cases[] = {
        {d.tfProjTitle, QRect(75, 7, 785, 40)},  {d.pumVeh, QRect(75, 59, 157, 20)},
        {d.tfStartDate, QRect(330, 57, 110, 22)}, {d.tfEndDate, QRect(539, 57, 110, 22)},
        {d.ftcdesc, QRect(20, 123, 656, 62)},    {d.BtnDel, QRect(688, 158, 80, 20)},
        {d.BtnSave, QRect(780, 158, 80, 20)},    {d.pumService, QRect(20, 328, 283, 20)},
        {d.bbServAdd, QRect(304, 328, 22, 22)},  {d.bbServDel, QRect(325, 328, 22, 22)},
        {d.lbServ, QRect(20, 379, 479, 151)},    {d.pumPart, QRect(524, 218, 281, 20)},
        {d.bbPartAdd, QRect(807, 217, 22, 22)},  {d.bbPartDel, QRect(828, 217, 22, 22)},
        {d.lbIDC, QRect(20, 218, 480, 76)},
        {d.lbPart, QRect(524, 271, 336, 259)},
        {d.bbIDCostAdd, QRect(411, 195, 28, 24)}, {d.bbIDCostDel, QRect(439, 195, 30, 24)},
        {d.bbIDCostSave, QRect(469, 195, 30, 24)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(frame(c.control), c.expected) << c.control->objectName().toStdString();
    // The total reads from its left edge, and a large one is not cut.
    EXPECT_EQ(frame(d.laTotal).left(), 600);
    EXPECT_TRUE(d.laTotal->alignment() & Qt::AlignLeft);
    EXPECT_LE(d.laTotal->fontMetrics().horizontalAdvance(QStringLiteral("Enhancement Total   (999,999.99)")),
              d.laTotal->width());
    EXPECT_LE(frame(d.laTotal).right(), d.width() - 1);
    EXPECT_EQ(d.tfProjTitle->font().pixelSize(), 24);
    EXPECT_TRUE(d.tfProjTitle->font().bold());
    EXPECT_EQ(d.laTotal->font().pixelSize(), 14);
    EXPECT_EQ(d.Label11->font().pixelSize(), 11);
    EXPECT_EQ(d.tfStartDate->placeholderText(), QStringLiteral("mm/dd/yyyyy"));
    for (const QToolButton* b : {d.bbIDCostAdd, d.bbIDCostDel, d.bbIDCostSave}) {
        EXPECT_EQ(b->font().pixelSize(), 10) << b->objectName().toStdString();
        EXPECT_TRUE(b->font().bold()) << b->objectName().toStdString();
        EXPECT_LE(b->fontMetrics().horizontalAdvance(b->text()), b->width()) << b->objectName().toStdString();
    }
    EXPECT_EQ(d.bbIDCostAdd->text(), QStringLiteral("New"));
    EXPECT_EQ(d.bbIDCostDel->text(), QStringLiteral("Del"));
    EXPECT_EQ(d.bbIDCostSave->text(), QStringLiteral("Save"));
    for (const QToolButton* b : {d.bbServAdd, d.bbServDel, d.bbPartAdd, d.bbPartDel})
        EXPECT_EQ(b->font().pixelSize(), 18) << b->objectName().toStdString();
    for (const platform::ListBox* list : {d.lbIDC, d.lbServ, d.lbPart}) {
        EXPECT_TRUE(list->VerticalGridLines()) << list->objectName().toStdString();
        EXPECT_FALSE(list->HorizontalGridLines()) << list->objectName().toStdString();
        EXPECT_EQ(list->font().pixelSize(), 12) << list->objectName().toStdString();
    }
}

TEST_F(EnhancementsPageTest, TheServiceMenuListsEveryServiceInOrderReadingOnlyTheRowsDrawn)
{
    // Ids with gaps, over several blocks of the menu's reads.
    exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
                        "INSERT INTO t_service (id, vehicle, component) SELECT i * 3 + i % 2, 'Bounder', 'Roof' FROM n"));
    QStringList expected{QString()};
    for (int i = 1; i <= 3000; ++i)
        expected << QStringLiteral("%1 * %1").arg(i * 3 + i % 2);

    auto page = open();
    const platform::PopupMenu& menu = *page->ccEnhData1->pumService;
    ASSERT_EQ(menu.ListCount(), expected.size());
    {
        // One row drawn costs one read of a block, its neighbours none.
        testing_support::StatementCounter reads(Data::MainDB->handle(), "FROM t_service");
        EXPECT_EQ(menu.RowText(600), expected.at(600));
        EXPECT_EQ(menu.RowText(601), expected.at(601));
        EXPECT_EQ(reads.count, 1);
    }
    {
        // The open pop-up reads the rows it shows (and the view looks at the
        // last ones), not all of them.
        testing_support::StatementCounter reads(Data::MainDB->handle(), "FROM t_service");
        page->ccEnhData1->pumService->showPopup();
        settle();
        page->ccEnhData1->pumService->hidePopup();
        EXPECT_LE(reads.count, 3);
    }
    // Rows reached in every order a user can: from the end, downwards,
    // upwards, and jumps into blocks not read yet.
    struct Order {
        const char* name;
        std::vector<int> rows;
    };
    std::vector<int> down(expected.size());
    std::iota(down.begin(), down.end(), 0);
    std::vector<int> jumps{3000, 3, 2100, 256, 257, 255, 512, 1500, 2999, 100, 1, 0};
    for (const Order& order : {Order{"jumps", jumps}, Order{"up", {down.rbegin(), down.rend()}}, Order{"down", down}}) {
        SCOPED_TRACE(order.name);
        page->hide();
        page->show();   // the menu is read anew
        settle();
        for (int row : order.rows)
            ASSERT_EQ(menu.RowText(row), expected.at(row)) << row;
    }

    // Services deleted and added on another page while this one is hidden.
    page->hide();
    ASSERT_TRUE(ServiceRecords::ServDelete(4));
    exec(QStringLiteral("INSERT INTO t_service (id, vehicle, component) VALUES (100000, 'Bounder', 'Roof')"));
    {
        testing_support::StatementCounter reads(Data::MainDB->handle(), "FROM t_service");
        settle();
        EXPECT_EQ(menu.RowText(1), expected.at(1));   // out of sight: left as it was
        EXPECT_EQ(reads.count, 0);
    }
    page->show();
    settle();
    expected.removeAt(1);
    expected << QStringLiteral("100000 * 100000");
    ASSERT_EQ(menu.ListCount(), expected.size());
    for (int row = 0; row < expected.size(); ++row)
        ASSERT_EQ(menu.RowText(row), expected.at(row)) << row;
}

} // namespace

namespace {

class EnhancementsKeyboardTest : public PageFixture {
};

TEST_F(EnhancementsKeyboardTest, AProjectIsAddedAndSavedWithTheKeyboardAlone)
{
    auto page = openPage<EnhancementsContainerControl>(Pages::Enhancements);
    ccEnhData& d = *page->ccEnhData1;
    page->show();
    page->activateWindow();
    page->LBEnhList->setFocus();
    testing_support::settle();
    testing_support::key(page->LBEnhList, Qt::Key_Return);   // New
    EXPECT_EQ(d.BtnDel->text(), RecordEditor::kCancel);
    // New leaves the keyboard where it was; Tab goes on to the title.
    EXPECT_TRUE(page->LBEnhList->hasFocus());
    testing_support::key(page->LBEnhList, Qt::Key_Tab);
    testing_support::key(page->pbVehPrt, Qt::Key_Tab);
    EXPECT_TRUE(d.tfProjTitle->hasFocus());
    testing_support::type(d.tfProjTitle, QStringLiteral("Tow bar"));
    testing_support::key(d.tfProjTitle, Qt::Key_Return);      // Save
    EXPECT_EQ(scalar(QStringLiteral("SELECT title FROM t_enhancement")).toString(), QStringLiteral("Tow bar"));
    EXPECT_EQ(d.BtnSave->text(), RecordEditor::kNew);
    // The saved project is chosen and the list has the keyboard.
    EXPECT_EQ(page->LBEnhList->ListIndex(), 0);
    EXPECT_TRUE(page->LBEnhList->hasFocus());
}

TEST_F(EnhancementsKeyboardTest, AnIndirectCostSavedFromItsButtonLeavesTheCostListTheKeyboard)
{
    exec(QStringLiteral("INSERT INTO t_enhancement (title, vehicle) VALUES ('A', 'Bounder')"));
    auto page = openPage<EnhancementsContainerControl>(Pages::Enhancements);
    ccEnhData& d = *page->ccEnhData1;
    page->show();
    page->activateWindow();
    testing_support::settle();
    ASSERT_EQ(page->LBEnhList->ListIndex(), 0);
    d.bbIDCostAdd->click();
    typeCell(*d.lbIDC, d.lbIDC->ListIndex(), 1, QStringLiteral("Wire"));
    typeCell(*d.lbIDC, d.lbIDC->ListIndex(), 2, QStringLiteral("5"));
    d.bbIDCostSave->setFocus();
    testing_support::key(d.bbIDCostSave, Qt::Key_Space);
    EXPECT_EQ(scalar(QStringLiteral("SELECT desc FROM t_enh_idc")).toString(), QStringLiteral("Wire"));
    EXPECT_TRUE(d.lbIDC->hasFocus());
}

// A cost cell still being typed into when a cost button is clicked, or the
// program quits, holds what the save acts on: it takes what was typed, as
// leaving the cell would.
TEST_F(EnhancementsKeyboardTest, ACostCellStillBeingTypedIntoIsTakenByTheButtonClicked)
{
    exec(QStringLiteral("INSERT INTO t_enhancement (title, vehicle) VALUES ('A', 'Bounder')"));
    const struct Case {
        const char* what;
        bool newRow;       // typed into a row begun with New, else the stored cost
        int column;        // the cell left open
        enum { Save, New, Quit } how;  // Save, New answered Save, or the quit question answered Save
        const char* stored;  // desc and cost stored afterwards
    } cases[] = {
        {"stored description, Save", false, 1, Case::Save, "Tape5.0"},
        {"stored cost, Save", false, 2, Case::Save, "Wire7.0"},
        {"new row's cost, Save", true, 2, Case::Save, "Glue7.0"},
        {"stored cost, New", false, 2, Case::New, "Wire7.0"},
        {"stored cost, quit", false, 2, Case::Quit, "Wire7.0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        exec(QStringLiteral("DELETE FROM t_enh_idc"));
        exec(QStringLiteral("INSERT INTO t_enh_idc (ownerid, desc, cost) SELECT ID, 'Wire', 5 FROM t_enhancement"));
        auto page = openPage<EnhancementsContainerControl>(Pages::Enhancements);
        ccEnhData& d = *page->ccEnhData1;
        platform::ListBox& list = *d.lbIDC;
        page->show();
        page->activateWindow();
        testing_support::settle();
        ASSERT_EQ(list.ListCount(), 2);
        int row = 0;
        if (c.newRow) {
            exec(QStringLiteral("DELETE FROM t_enh_idc"));
            d.bbIDCostAdd->click();
            row = list.ListIndex();
            typeCell(list, row, 1, QStringLiteral("Glue"));
        } else {
            list.SetListIndex(0);
            testing_support::settle();
        }
        list.EditCell(row, c.column);
        testing_support::settle();
        QLineEdit* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        testing_support::retype(editor, QLatin1String(c.column == 1 ? "Tape" : "7"));
        if (c.how != Case::Save)
            dialogs.expect(QStringLiteral("Do you want to save changes to Indirect Cost Record?"), Button::Action);
        if (c.how == Case::Quit) {
            EXPECT_TRUE(page->SaveAtQuit());
        } else {
            QToolButton* button = c.how == Case::New ? d.bbIDCostAdd : d.bbIDCostSave;
            click(button, button->rect().center());
        }
        testing_support::settle();
        dialogs.verifyAllShown();
        EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM t_enh_idc")).toInt64(), 1);
        EXPECT_EQ(scalar(QStringLiteral("SELECT desc || cost FROM t_enh_idc")).toString(), QLatin1String(c.stored));
    }
}

// On the Images tab the form's Save is out of sight: Return presses the
// picture editor's OK, wherever the keyboard is, once; with no edit pending
// it presses nothing (no new project is begun out of sight).
TEST_F(EnhancementsKeyboardTest, ReturnOnTheImagesTabPressesThePictureEditorsOk)
{
    exec(QStringLiteral("INSERT INTO t_enhancement (title, vehicle) VALUES ('A', 'Bounder')"));
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    const QByteArray data = GlobalModule::PictureToString(picture);
    for (const char* name : {"porch", "awning"}) {
        auto st = Data::MainDB->prepare(QStringLiteral(
            "INSERT INTO t_picture277 (owner, ownerid, picturename, picturedata) VALUES ('enha', 1, ?, ?)"));
        st->bindText(0, QString::fromLatin1(name));
        st->bindBlob(1, data);
        st->execute();
    }
    auto page = openPage<EnhancementsContainerControl>(Pages::Enhancements);
    ccEnhData& d = *page->ccEnhData1;
    PictureGallery& g = *page->Gallery;
    page->show();
    page->activateWindow();
    page->TPEnhancement->setCurrentIndex(2);
    testing_support::settle();
    ASSERT_EQ(g.lbImage->ListCount(), 2);

    const struct {
        const char* where;
        QWidget* focus;
        const char* typed;     // into the name field; nullptr: no edit
        const char* message;   // expected, or nullptr
        const char* stored;    // the first picture's stored name afterwards
    } cases[] = {
        {"picture list", g.lbImage, "front porch", nullptr, "front porch"},
        {"project list", page->LBEnhList, "porch light", nullptr, "porch light"},
        {"name field", g.tfImageName, "porch step", nullptr, "porch step"},
        {"name field, blank", g.tfImageName, "   ", "Name cannot be blank", "porch step"},
        {"project list, nothing edited", page->LBEnhList, nullptr, nullptr, "porch step"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        g.lbImage->SetListIndex(0);
        testing_support::settle();
        if (c.typed)
            g.tfImageName->setText(QString::fromLatin1(c.typed));
        EXPECT_EQ(g.pbImageNChange->isHidden(), c.typed == nullptr);
        if (c.message)
            dialogs.expect(QString::fromLatin1(c.message));
        c.focus->setFocus();
        testing_support::key(c.focus, Qt::Key_Return);
        dialogs.verifyAllShown();
        EXPECT_EQ(scalar(QStringLiteral("SELECT picturename FROM t_picture277 ORDER BY id LIMIT 1")).toString(),
                  QString::fromLatin1(c.stored));
        // The form out of sight was not pressed.
        EXPECT_EQ(d.BtnDel->text(), RecordEditor::kDelete);
        EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM t_enhancement")).toInt64(), 1);
        g.pbImageNCancel_Action();
    }
    // Back on the Details tab Return is the form's again.
    page->TPEnhancement->setCurrentIndex(0);
    testing_support::settle();
    page->LBEnhList->setFocus();
    testing_support::key(page->LBEnhList, Qt::Key_Return);
    EXPECT_EQ(d.BtnDel->text(), RecordEditor::kCancel);
}

// Choosing a project deleted behind the page leaves the project before it on
// show; a save then tells that the chosen one is gone and writes nothing, the
// edits kept: the project on show is not renamed under the gone one's row.
TEST_F(EnhancementsPageTest, AProjectGoneBehindThePageIsToldAndNothingIsSaved)
{
    const qint64 a = projectsCAB();
    auto page = open();
    choose(*page, a);
    const qint64 b = number("SELECT ID FROM t_enhancement WHERE title = 'B'");
    exec(QStringLiteral("DELETE FROM t_enhancement WHERE title = 'B'"));
    choose(*page, b);
    ccEnhData& d = *page->ccEnhData1;
    testing_support::retype(d.tfProjTitle, QStringLiteral("edited"));
    dialogs.expect(QStringLiteral("The project 'B' is no longer in the database; nothing was saved."));
    d.BtnSave->click();
    settle();
    dialogs.verifyAllShown();
    EXPECT_EQ(text("SELECT group_concat(title) FROM t_enhancement"), QStringLiteral("C,A"));
    EXPECT_EQ(column(*page->LBEnhList, 1), (QStringList{"A", "B", "C"}));
    EXPECT_EQ(d.tfProjTitle->text(), QStringLiteral("edited"));
    EXPECT_EQ(d.BtnSave->text(), RecordEditor::kSave);
}

} // namespace

// A save of other fields leaves each date cell as stored, also one the form
// cannot show whole; a date typed in is written as typed.
TEST_F(EnhancementsPageTest, ADateLeftAsShownKeepsItsStoredCell)
{
    const struct {
        const char* stored;   // SQL for the stored start date
        const char* typed;    // typed into the start date field; nullptr: left as shown
        const char* shown;
        const char* after;    // quote(start_date) after the save
    } cases[] = {
        {"'TBD'", nullptr, "", "'TBD'"},
        {"'2024-05-01 13:45:00'", nullptr, "5/1/2024", "'2024-05-01 13:45:00'"},
        {"''", nullptr, "", "''"},
        {"NULL", nullptr, "", "NULL"},
        {"'2024-05-01'", nullptr, "5/1/2024", "'2024-05-01'"},
        {"'TBD'", "6/2/2024", "", "'2024-06-02'"},
        {"'2024-05-01 13:45:00'", "", "5/1/2024", "NULL"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.stored) + " typed " + (c.typed ? c.typed : "(none)"));
        const qint64 a = project(QStringLiteral("A"));
        exec(QStringLiteral("UPDATE t_enhancement SET start_date = %1 WHERE ID = %2")
                 .arg(QString::fromLatin1(c.stored))
                 .arg(a));
        auto page = open();
        ccEnhData& d = *page->ccEnhData1;
        choose(*page, a);
        EXPECT_EQ(d.tfStartDate->text(), QString::fromLatin1(c.shown));
        typeDescription(d.ftcdesc, QStringLiteral("edited"));
        if (c.typed)
            retype(d.tfStartDate, QString::fromLatin1(c.typed));
        d.BtnSave->click();
        settle();
        dialogs.verifyAllShown();
        const QString where = QStringLiteral(" FROM t_enhancement WHERE ID = %1").arg(a);
        EXPECT_EQ(text(QStringLiteral("SELECT decsription") + where).contains(QStringLiteral("edited")), true);
        EXPECT_EQ(text(QStringLiteral("SELECT quote(start_date)") + where), QString::fromLatin1(c.after));
        EXPECT_EQ(text(QStringLiteral("SELECT end_date") + where), QStringLiteral("2024-05-31"));
        exec(QStringLiteral("DELETE FROM t_enhancement"));
    }
}

// An older file's project may store its title, vehicle or description as
// NULL: a save of other fields keeps the NULL, also at a second save; a value
// the user gives that field is stored.
TEST_F(EnhancementsPageTest, ATextColumnStoredAsNullStaysNullUntilItsFieldIsGivenAValue)
{
    exec(QStringLiteral("INSERT INTO t_vehicle (name) VALUES ('Jeep')"));
    GlobalModule::BuildAllPickLists();
    const struct {
        const char* column;   // stored as NULL
        const char* edited;   // the field the user changes
        const char* holds;    // true of the row after each save
    } cases[] = {
        {"title", "description", "title IS NULL"},
        {"vehicle", "title", "vehicle IS NULL"},
        {"decsription", "title", "decsription IS NULL"},
        {"title", "title", "title = 'Awning'"},
        {"vehicle", "vehicle", "vehicle = 'Jeep'"},
        {"decsription", "description", "decsription LIKE '{\\rtf%Awning%'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " NULL, " + c.edited + " edited");
        const qint64 a = project(QStringLiteral("A"));
        exec(QStringLiteral("UPDATE t_enhancement SET %1 = NULL WHERE ID = %2").arg(QLatin1String(c.column)).arg(a));
        auto page = open();
        ccEnhData& d = *page->ccEnhData1;
        choose(*page, a);
        const QString edited = QString::fromLatin1(c.edited);
        if (edited == QLatin1String("title"))
            retype(d.tfProjTitle, QStringLiteral("Awning"));
        else if (edited == QLatin1String("vehicle"))
            d.pumVeh->SetListIndex(d.pumVeh->findText(QStringLiteral("Jeep")));
        else
            typeDescription(d.ftcdesc, QStringLiteral("Awning"));
        const QString holds = QStringLiteral("SELECT count(*) FROM t_enhancement WHERE ID = %1 AND %2")
                                  .arg(a)
                                  .arg(QLatin1String(c.holds));
        for (const char* start : {"6/2/2024", "6/3/2024"}) {
            ASSERT_EQ(d.BtnSave->text(), RecordEditor::kSave);
            d.BtnSave->click();
            settle();
            dialogs.verifyAllShown();
            EXPECT_EQ(number(holds), 1) << "after the save with the start date " << start;
            // The next save changes only the start date.
            retype(d.tfStartDate, QString::fromLatin1(start));
        }
        exec(QStringLiteral("DELETE FROM t_enhancement"));
    }
}

// Writing a kept date back is part of the save: when it fails nothing is
// stored and the edits stay.
TEST_F(EnhancementsPageTest, AKeptDateThatCannotBeWrittenBackStoresNothing)
{
    const qint64 a = project(QStringLiteral("A"));
    exec(QStringLiteral("UPDATE t_enhancement SET start_date = 'TBD' WHERE ID = %1").arg(a));
    auto page = open();
    ccEnhData& d = *page->ccEnhData1;
    choose(*page, a);
    retype(d.tfProjTitle, QStringLiteral("A edited"));
    dialogs.expect(QStringLiteral("Database Error: "));
    {
        testing_support::StatementFault fault(Data::MainDB->handle(), "UPDATE t_enhancement SET start_date");
        d.BtnSave->click();
        EXPECT_EQ(fault.fired(), 1);
    }
    dialogs.verifyAllShown();
    EXPECT_TRUE(dialogs.shownTexts().last().contains(QStringLiteral("\nccEnhData.RecordSave")));
    EXPECT_EQ(text(QStringLiteral("SELECT title || ' ' || start_date FROM t_enhancement")), QStringLiteral("A TBD"));
    EXPECT_EQ(d.tfProjTitle->text(), QStringLiteral("A edited"));
    EXPECT_EQ(d.BtnSave->text(), RecordEditor::kSave);
}

// The project's Cancel shows it again as stored, its indirect costs too: a
// cost edited before it is dropped, also when the costs cannot be read
// (then none is listed), and nothing asks about it afterwards.
TEST_F(EnhancementsPageTest, TheProjectsCancelDropsItsIndirectCostEditsToo)
{
    for (const bool unreadable : {false, true}) {
        SCOPED_TRACE(unreadable ? "costs unreadable" : "costs read");
        exec(QStringLiteral("DELETE FROM t_enhancement"));
        exec(QStringLiteral("DELETE FROM t_enh_idc"));
        const qint64 a = project(QStringLiteral("A"));
        const qint64 b = project(QStringLiteral("B"));
        exec(QStringLiteral("INSERT INTO t_enh_idc (ownerid, desc, cost, deleted) VALUES (%1, 'Wire', 10, 0)").arg(a));
        exec(QStringLiteral("INSERT INTO t_enh_idc (ownerid, desc, cost, deleted) VALUES (%1, 'Fuse', 5, 0)").arg(b));
        auto page = open();
        ccEnhData& d = *page->ccEnhData1;
        choose(*page, a);
        d.lbIDC->SetListIndex(0);
        typeCell(*d.lbIDC, 0, 2, QStringLiteral("99"));
        typeDescription(d.ftcdesc, QStringLiteral("edited"));
        ASSERT_EQ(d.BtnDel->text(), RecordEditor::kCancel);
        if (unreadable)
            exec(QStringLiteral("ALTER TABLE t_enh_idc RENAME TO away"));
        // The edited cost is asked about first; not saved, it goes too.
        dialogs.expect(QStringLiteral("Do you want to save changes to Indirect Cost Record?"), Button::Alternate);
        d.BtnDel->click();   // Cancel
        if (unreadable)
            exec(QStringLiteral("ALTER TABLE away RENAME TO t_enh_idc"));
        EXPECT_EQ(d.BtnSave->text(), RecordEditor::kNew);
        EXPECT_EQ(d.BtnDel->text(), RecordEditor::kDelete);
        EXPECT_EQ(d.lbIDC->ListIndex(), -1);
        ASSERT_EQ(d.lbIDC->ListCount(), unreadable ? 1 : 2);
        EXPECT_EQ(d.lbIDC->Cell(0, 2), unreadable ? QStringLiteral("0.00*") : QStringLiteral("10.00"));
        // Whatever is chosen and saved now, the stored costs stay.
        d.lbIDC->SetListIndex(0);
        d.bbIDCostSave->click();
        dialogs.verifyAllShown();
        EXPECT_EQ(text(QStringLiteral("SELECT group_concat(ownerid || ':' || desc || ':' || cost, ' ') FROM t_enh_idc")),
                  QStringLiteral("%1:Wire:10.0 %2:Fuse:5.0").arg(a).arg(b));
        // Nothing is left unsaved: the next project opens without a question.
        choose(*page, b);
        dialogs.verifyAllShown();
        EXPECT_EQ(d.tfProjTitle->text(), QStringLiteral("B"));
        page.reset();
    }
}

// New and Cancel of a stored project read its indirect costs again: a cost
// changed or typed in and not saved is asked about first; Cancel at that
// question keeps every edit and the project on show. Read again unasked,
// the costs' edits were lost.
TEST_F(EnhancementsPageTest, NewAndCancelAskFirstAboutIndirectCostsEditedAndNotSaved)
{
    enum class Command { New, Cancel };
    const struct {
        const char* how;
        Command command;
        bool typedRow;   // a cost begun with New, else the stored one changed
        Button answer;
    } passes[] = {
        {"New, changed cost, Cancel", Command::New, false, Button::Cancel},
        {"New, changed cost, Don't Save", Command::New, false, Button::Alternate},
        {"New, changed cost, Save", Command::New, false, Button::Action},
        {"New, typed cost, Save", Command::New, true, Button::Action},
        {"Cancel, changed cost, Cancel", Command::Cancel, false, Button::Cancel},
        {"Cancel, changed cost, Save", Command::Cancel, false, Button::Action},
        {"Cancel, typed cost, Cancel", Command::Cancel, true, Button::Cancel},
        {"Cancel, typed cost, Don't Save", Command::Cancel, true, Button::Alternate},
    };
    for (const auto& pass : passes) {
        SCOPED_TRACE(pass.how);
        exec(QStringLiteral("DELETE FROM t_enhancement"));
        exec(QStringLiteral("DELETE FROM t_enh_idc"));
        const qint64 a = project(QStringLiteral("A"));
        indirectCost(a, QStringLiteral("Wire"), 10);
        auto page = open();
        ccEnhData& d = *page->ccEnhData1;
        choose(*page, a);
        int row = 0;
        if (pass.typedRow) {
            d.bbIDCostAdd->click();
            row = d.lbIDC->ListIndex();
            typeCell(*d.lbIDC, row, 1, QStringLiteral("Glue"));
        } else {
            d.lbIDC->SetListIndex(0);
        }
        typeCell(*d.lbIDC, row, 2, QStringLiteral("99"));
        if (pass.command == Command::Cancel)
            typeDescription(d.ftcdesc, QStringLiteral("edited"));
        dialogs.expect(QStringLiteral("Do you want to save changes to Indirect Cost Record?"), pass.answer);
        (pass.command == Command::New ? d.BtnSave : d.BtnDel)->click();
        settle();
        dialogs.verifyAllShown();
        const QString costs =
            text(QStringLiteral("SELECT group_concat(desc || ':' || cost, ' ') FROM t_enh_idc ORDER BY ID"));
        const QString saved = pass.typedRow ? QStringLiteral("Wire:10.0 Glue:99.0") : QStringLiteral("Wire:99.0");
        EXPECT_EQ(costs, pass.answer == Button::Action ? saved : QStringLiteral("Wire:10.0"));
        // The project's own edits are never stored by the cost's question.
        EXPECT_EQ(text(QStringLiteral("SELECT title FROM t_enhancement")), QStringLiteral("A"));
        if (pass.answer == Button::Cancel) {
            EXPECT_EQ(d.tfProjTitle->text(), QStringLiteral("A"));
            EXPECT_EQ(d.lbIDC->Cell(row, 2), QStringLiteral("99"));
            if (pass.command == Command::Cancel) {
                EXPECT_EQ(d.ftcdesc->toPlainText(), QStringLiteral("edited"));
                EXPECT_EQ(d.BtnSave->text(), RecordEditor::kSave);
            }
            page.reset();
            continue;
        }
        EXPECT_EQ(d.tfProjTitle->text(), pass.command == Command::New ? QString() : QStringLiteral("A"));
        if (pass.command == Command::Cancel) {
            EXPECT_EQ(d.ftcdesc->toPlainText(), QString());
        }
        page.reset();
    }
}


namespace {

// Another project chosen, the quit or the Record menu's New from the Summary
// or Images tab ask about an indirect cost edited and not saved on the
// Details tab, brought forward: asked from another tab, the cost the question
// was about was out of sight. Cancel keeps it and the project on show;
// saved or dropped, the tab the user was on comes back.
TEST_F(EnhancementsPageTest, LeavingAProjectAsksAboutIndirectCostEditsOnTheDetailsTab)
{
    enum class Command { Row, Quit, MenuNew };
    const struct {
        const char* how;
        Command command;
        int tab;   // the tab on show when the command is given
        Button answer;
    } passes[] = {
        {"row from Summary, Cancel", Command::Row, 1, Button::Cancel},
        {"row from Images, Save", Command::Row, 2, Button::Action},
        {"quit from Images, Cancel", Command::Quit, 2, Button::Cancel},
        {"quit from Summary, Don't Save", Command::Quit, 1, Button::Alternate},
        {"menu New from Summary, Cancel", Command::MenuNew, 1, Button::Cancel},
    };
    for (const auto& pass : passes) {
        SCOPED_TRACE(pass.how);
        exec(QStringLiteral("DELETE FROM t_enhancement"));
        exec(QStringLiteral("DELETE FROM t_enh_idc"));
        const qint64 a = project(QStringLiteral("A"));
        const qint64 b = project(QStringLiteral("B"));
        indirectCost(a, QStringLiteral("Wire"), 10);
        GlobalModule::PrefTPEnhWin = 0;
        auto page = open();
        ccEnhData& d = *page->ccEnhData1;
        choose(*page, a);
        d.lbIDC->SetListIndex(0);
        typeCell(*d.lbIDC, 0, 2, QStringLiteral("99"));
        page->TPEnhancement->setCurrentIndex(pass.tab);
        QList<int> tabsShown;
        QObject::connect(page->TPEnhancement, &QTabWidget::currentChanged, page.get(),
                         [&tabsShown](int tab) { tabsShown << tab; });
        dialogs.expect(QStringLiteral("Do you want to save changes to Indirect Cost Record?"), pass.answer);
        switch (pass.command) {
        case Command::Row: choose(*page, b); break;
        case Command::Quit: EXPECT_EQ(page->SaveAtQuit(), pass.answer != Button::Cancel); break;
        case Command::MenuNew: page->RecordMenuCommand(RecordCommand::New); break;
        }
        settle();
        dialogs.verifyAllShown();
        // Brought forward for the question; the tab the user was on comes
        // back once the other project is on show.
        const bool letGo = pass.answer != Button::Cancel && pass.command != Command::Quit;
        EXPECT_EQ(tabsShown, (letGo ? QList<int>{0, pass.tab} : QList<int>{0}));
        EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT cost FROM t_enh_idc")).toDouble(),
                         pass.answer == Button::Action ? 99 : 10);
        if (pass.command == Command::Quit)
            page->QuitAbandoned();
        if (pass.answer == Button::Cancel || pass.command == Command::Quit) {
            EXPECT_EQ(d.tfProjTitle->text(), QStringLiteral("A"));
            EXPECT_EQ(d.lbIDC->Cell(0, 2), QStringLiteral("99"));
        } else {
            EXPECT_EQ(d.tfProjTitle->text(), QStringLiteral("B"));
        }
        page.reset();
    }
}

// A vehicle deleted while a project is being edited leaves its projects
// listed until the edits end. The project on show once the question about
// them is answered (the one saved, or the one the user went on to) stays on
// show when the list follows; it is not replaced by the first row.
TEST_F(EnhancementsPageTest, AProjectChosenWhileTheListWaitsToFollowAVehiclesDeleteStaysOnShow)
{
    const struct {
        const char* what;
        platform::Button answer;
        qint64 saved;
        const char* shown;
    } cases[] = {
        {"edits saved", platform::Button::Action, 1, "A"},
        {"edits dropped", platform::Button::Alternate, 0, "C"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        exec("DELETE FROM t_enhancement");
        // The first row, once the list has followed, is neither project.
        project(QStringLiteral("0 First"));
        const qint64 a = project(QStringLiteral("A"));
        project(QStringLiteral("B"), QStringLiteral("Lance"));
        const qint64 cc = project(QStringLiteral("C"));
        auto page = open();
        ccEnhData& d = *page->ccEnhData1;
        choose(*page, a);
        typeDescription(d.ftcdesc, QStringLiteral("typed"));
        page->hide();
        page->EnhancementdeleteVehicle(QStringLiteral("Lance"));
        settle();
        page->show();
        settle();
        ASSERT_EQ(page->LBEnhList->ListCount(), 4);
        dialogs.expect(QStringLiteral("Do you want to save changes to Enhancements Record?"), c.answer);
        page->LBEnhList->SetListIndex(rowOf(*page, cc));
        settle();
        settle();
        dialogs.verifyAllShown();
        EXPECT_EQ(page->LBEnhList->ListCount(), 3);
        EXPECT_EQ(d.tfProjTitle->text(), QLatin1String(c.shown));
        ASSERT_GE(page->LBEnhList->ListIndex(), 0);
        EXPECT_EQ(page->LBEnhList->Cell(page->LBEnhList->ListIndex(), 1), QLatin1String(c.shown));
        EXPECT_EQ(d.BtnSave->text(), RecordEditor::kNew);
        EXPECT_EQ(number(QStringLiteral("SELECT ifnull(decsription, '') LIKE '%typed%' FROM t_enhancement WHERE id = %1")
                             .arg(a)),
                  c.saved);
    }
}

// A cost added after its list could not be read: the list read again lists
// every cost, none chosen; unread again, the cost added is listed alone and
// chosen, the total row and the project total counting it, not left at 0.00.
TEST_F(EnhancementsPageTest, ACostAddedWhileTheCostListStaysUnreadIsListedAloneAndCounted)
{
    const struct {
        const char* how;
        int failingReads;   // the reads after the save: the list's, then the total's
        QStringList listed;
        int chosen;
        const char* listTotal;
        const char* projectTotal;
    } cases[] = {
        {"read again", 0, {QStringLiteral("Awning"), QStringLiteral("Wire"), QStringLiteral("Fuse"), EnhancementRecords::kIndirectTotalLabel}, -1, "27.00*",
         "Enhancement Total   27.00"},
        {"unread again", 2, {QStringLiteral("Fuse"), EnhancementRecords::kIndirectTotalLabel}, 0, "2.00*", "Enhancement Total   2.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        exec(QStringLiteral("DELETE FROM t_enh_idc"));
        exec(QStringLiteral("DELETE FROM t_enhancement"));
        const qint64 a = project(QStringLiteral("A"));
        exec(QStringLiteral("INSERT INTO t_enh_idc (ownerid, \"desc\", cost) VALUES (%1, 'Awning', 20), (%1, 'Wire', 5)")
                 .arg(a));
        auto page = open();
        ccEnhData& d = *page->ccEnhData1;
        platform::ListBox& list = *d.lbIDC;
        choose(*page, a);
        {
            testing_support::StatementFault fault(Data::MainDB->handle(), "SELECT * FROM t_enh_idc ");
            page->IndirectCostEditor().PopLB();
            settle();
            ASSERT_EQ(fault.fired(), 1);
        }
        ASSERT_EQ(list.ListCount(), 1);
        d.bbIDCostAdd->click();
        const int row = list.ListIndex();
        typeCell(list, row, 1, QStringLiteral("Fuse"));
        typeCell(list, row, 2, QStringLiteral("2"));
        {
            std::optional<testing_support::StatementFault> fault;
            if (c.failingReads > 0)
                fault.emplace(Data::MainDB->handle(), "SELECT * FROM t_enh_idc ", c.failingReads);
            d.bbIDCostSave->click();
            settle();
            dialogs.verifyAllShown();
            if (fault) {
                EXPECT_EQ(fault->fired(), c.failingReads);
            }
        }
        EXPECT_EQ(number("SELECT count(*) FROM t_enh_idc WHERE \"desc\" = 'Fuse'"), 1);
        QStringList listed;
        for (int r = 0; r < list.ListCount(); ++r)
            listed << list.Cell(r, 1);
        EXPECT_EQ(listed, c.listed);
        EXPECT_EQ(list.ListIndex(), c.chosen);
        EXPECT_EQ(list.Cell(list.LastIndex(), 2), QString::fromLatin1(c.listTotal));
        EXPECT_EQ(d.laTotal->text(), QString::fromLatin1(c.projectTotal));
        EXPECT_FALSE(page->IndirectCostEditor().HasUnsavedEdits());
        // Listed alone, it is deleted as any listed cost is; the rest come back.
        if (c.chosen >= 0) {
            dialogs.expect(QStringLiteral("Delete selected row?"), platform::Button::Action);
            d.bbIDCostDel->click();
            settle();
            dialogs.verifyAllShown();
            EXPECT_EQ(number("SELECT count(*) FROM t_enh_idc"), 2);
            EXPECT_EQ(list.ListCount(), 3);
        }
    }
}

} // namespace

// The Details tab brought forward for a question (about a cost, or about
// the project at the quit or from the Record menu) is not the tab
// remembered for the next start: the one the user chose is, whether the
// quit goes on, a row change lets the edit go or Cancel keeps it on show.
TEST_F(EnhancementsPageTest, TheTabBroughtForwardForACostsQuestionIsNotRemembered)
{
    enum class Asks { Cost, Project, RecordDelete };
    const struct {
        const char* how;
        bool quit;
        int tab;
        Button answer;
        Asks asks = Asks::Cost;
    } passes[] = {
        {"quit from Summary, Save", true, 1, Button::Action},
        {"quit from Images, Don't Save", true, 2, Button::Alternate},
        {"row from Summary, Cancel", false, 1, Button::Cancel},
        {"row from Images, Save", false, 2, Button::Action},
        {"project's quit from Summary, Don't Save", true, 1, Button::Alternate, Asks::Project},
        {"project's quit from Images, Cancel", true, 2, Button::Cancel, Asks::Project},
        {"Record Delete from Summary, No", false, 1, Button::Cancel, Asks::RecordDelete},
    };
    for (const auto& pass : passes) {
        SCOPED_TRACE(pass.how);
        exec(QStringLiteral("DELETE FROM t_enhancement"));
        exec(QStringLiteral("DELETE FROM t_enh_idc"));
        const qint64 a = project(QStringLiteral("A"));
        const qint64 b = project(QStringLiteral("B"));
        indirectCost(a, QStringLiteral("Wire"), 10);
        GlobalModule::PrefTPEnhWin = 0;
        auto page = open();
        ccEnhData& d = *page->ccEnhData1;
        choose(*page, a);
        if (pass.asks == Asks::Cost) {
            d.lbIDC->SetListIndex(0);
            typeCell(*d.lbIDC, 0, 2, QStringLiteral("99"));
        } else if (pass.asks == Asks::Project) {
            testing_support::retype(d.tfProjTitle, QStringLiteral("A2"));
        }
        page->TPEnhancement->setCurrentIndex(pass.tab);
        ASSERT_EQ(number("SELECT PrefTPEnhWin FROM t_preferences"), pass.tab);
        const QString question = pass.asks == Asks::Cost
            ? QStringLiteral("Do you want to save changes to Indirect Cost Record?")
            : pass.asks == Asks::Project ? QStringLiteral("Do you want to save changes to Enhancements Record?")
                                         : QStringLiteral("Do you want to delete the selected record?");
        dialogs.expect(question, pass.answer);
        if (pass.asks == Asks::RecordDelete) {
            EXPECT_TRUE(page->RecordMenuCommand(RecordCommand::Delete));
        } else if (pass.quit) {
            EXPECT_EQ(page->SaveAtQuit(), pass.answer != Button::Cancel);
        } else {
            choose(*page, b);
        }
        settle();
        dialogs.verifyAllShown();
        if (pass.asks != Asks::Cost) {
            EXPECT_EQ(page->TPEnhancement->currentIndex(), 0);
        }
        if (pass.asks == Asks::Project && pass.answer == Button::Cancel) {
            page->QuitAbandoned();
            d.BtnDel->click();   // Cancel: the title typed goes
            settle();
        }
        EXPECT_EQ(GlobalModule::PrefTPEnhWin, pass.tab);
        EXPECT_EQ(number("SELECT PrefTPEnhWin FROM t_preferences"), pass.tab);
        // A tab the user picks afterwards is remembered as before.
        int other = 0;
        while (other == page->TPEnhancement->currentIndex() || other == pass.tab)
            ++other;
        page->TPEnhancement->setCurrentIndex(other);
        EXPECT_EQ(number("SELECT PrefTPEnhWin FROM t_preferences"), other);
        page.reset();
    }
}
