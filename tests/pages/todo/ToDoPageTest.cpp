/*
 * Drives the to-do page against a database and compares what its widgets show with what the table
 * holds afterwards. A test usually inserts tasks, opens the page, clicks or types, then reads list
 * columns and runs scalar queries. Boxes are announced with dialogs.expect before the step that
 * raises them and checked with verifyAllShown. Failures come from triggers, a renamed table or a
 * StatementFault that lives for one block; SQL run after the page is open changes the table behind
 * its back. Further tests cover the CSV export and the date sort key, which need no open page.
 */
#include "PageLayout.h"
#include "StatementFault.h"
#include "ToDoPageSupport.h"

#include "data/GlobalModule.h"
#include "platform/XDate.h"
#include "platform/widgets/PopupMenu.h"

#include <QApplication>
#include <QButtonGroup>
#include <QMouseEvent>
#include <QDir>
#include <QFile>
#include <QCheckBox>

namespace {

using namespace todo_test;
using platform::Button;
using testing_support::retype;
using testing_support::settle;

// Adds the shortcuts the page tests share to PageFixture. The page comes back from open as an
// owning pointer, so one opened inside a loop is destroyed at the end of that round and the next
// round starts with a fresh page.
class ToDoPageTest : public PageFixture {
protected:
    std::unique_ptr<ToDoContainerControl> open() { return openPage<ToDoContainerControl>(Pages::ToDoList); }
    // Inserts a task directly, past the page. The fixed values matter to the tests: 9:00 is the
    // time an untouched task still has, and the blanks around info show whether the list trims the
    // text.
    void task(const QString& title, bool done, const QString& priority = QStringLiteral("3"),
              const QString& date = QStringLiteral("5/1/2024"))
    {
        auto st = Data::MainDB->prepare(QStringLiteral(
            "INSERT INTO todolist_DBT (TDL_title, TDL_date, TDL_time, TDL_pri, TDL_comp, TDL_info_rtf, TDL_version) "
            "VALUES (?, ?, '9:00', ?, ?, ' info ', '01')"));
        // Binding counts from 0 here, so 0 to 3 fill the four question marks in order; time, info
        // and version are literals and take no index.
        st->bindText(0, title);
        st->bindText(1, date);
        st->bindText(2, priority);
        st->bindText(3, done ? QStringLiteral("1") : QStringLiteral("0"));
        st->execute();
    }
    // Reads a list column from top to bottom as the cells give it, so one comparison checks text,
    // row order and row count together. The columns used in these tests are 0 title, 1 date, 2
    // time, 3 priority or completed mark, 4 id, 5 info and 6 sort key.
    static QStringList column(const platform::ListBox& list, int c)
    {
        QStringList out;
        for (int row = 0; row < list.ListCount(); ++row)
            out << list.Cell(row, c);
        return out;
    }
    qint64 number(const QString& sql) { return scalar(sql).toInt64(); }
};

TEST_F(ToDoPageTest, TheFilterShowsToDoDoneOrAllAndMarksCompletedTasks)
{
    task(QStringLiteral("Wash roof"), false, QStringLiteral("7"));
    task(QStringLiteral("Sell trailer"), true);
    // A date text that is no date, so that the sort key in column 6 has to fall back to the text
    // itself.
    task(QStringLiteral("Lube jacks"), false, QStringLiteral("2"), QStringLiteral("someday"));
    auto page = open();
    EXPECT_EQ(column(*page->lbTask, 0),
              (QStringList{QStringLiteral("Wash roof"), QStringLiteral("Sell trailer"), QStringLiteral("Lube jacks")}));
    EXPECT_EQ(column(*page->lbTask, 3),
              (QStringList{QStringLiteral("7"), QStringLiteral("**Completed**"), QStringLiteral("2")}));
    EXPECT_EQ(page->lbTask->Cell(0, 5), QStringLiteral("info"));
    // Thirteen characters is the width of a key such as 00000086400.0: eleven digits, a point and
    // one decimal. Zero padding to one width lets a plain text comparison put the keys in date
    // order.
    EXPECT_EQ(page->lbTask->Cell(0, 6).size(), 13);   // the date's sort key
    EXPECT_EQ(page->lbTask->Cell(2, 6), QStringLiteral("someday"));
    for (int row = 0; row < page->lbTask->ListCount(); ++row)
        EXPECT_EQ(page->lbTask->Cell(row, 6), ToDoRecords::DateSortKey(page->lbTask->Cell(row, 1))) << row;
    EXPECT_EQ(page->FTTTitle->toPlainText(), QStringLiteral("Wash roof"));

    // Button 0 lists the open tasks, button 1 the completed ones and button 2 all of them; the
    // page has opened with all three listed.
    page->segments->button(0)->click();
    EXPECT_EQ(column(*page->lbTask, 0), (QStringList{QStringLiteral("Wash roof"), QStringLiteral("Lube jacks")}));
    page->segments->button(1)->click();
    EXPECT_EQ(column(*page->lbTask, 0), QStringList{QStringLiteral("Sell trailer")});
    EXPECT_TRUE(page->cbComp->isChecked());
    // The counter stands for the whole table and not for the filtered list: one task is listed at
    // this point, yet it reads 3.
    EXPECT_EQ(GlobalModule::NumOfToDoRecords, 3);
}

// A flag written by another program, or by none, lists its task under the
// filter that its mark and check box agree with.
TEST_F(ToDoPageTest, EveryStoredFlagListsItsTaskUnderTheFilterItsMarkShows)
{
    // flagSql is spliced into the statement as SQL and not bound, so the cases can differ in type:
    // '1' is text, 1 an integer and NULL no value, before any conversion by the column's affinity.
    // The done cases are 1 and TRUE, with blanks around them ignored; yes and 1.5 do not count as
    // done.
    const struct {
        const char* title;
        const char* flagSql;
        bool done;
    } cases[] = {
        {"one", "'1'", true},       {"padded one", "' 1'", true}, {"TRUE", "'TRUE '", true},
        {"integer", "1", true},     {"zero", "'0'", false},       {"none", "NULL", false},
        {"empty", "''", false},     {"yes", "'yes'", false},      {"real", "1.5", false},
    };
    for (const auto& c : cases)
        exec(QStringLiteral("INSERT INTO todolist_DBT (TDL_title, TDL_date, TDL_time, TDL_pri, TDL_comp, "
                            "TDL_info_rtf, TDL_version) VALUES ('%1', '', '', '4', %2, '', '01')")
                 .arg(QString::fromLatin1(c.title), QString::fromLatin1(c.flagSql)));
    auto page = open();
    QStringList done, notDone;
    // Read once while all tasks are listed. The two expected lists are then gathered in case
    // order, which is also the insert order, so they can be compared with the filtered columns
    // without sorting.
    const QStringList titles = column(*page->lbTask, 0);
    for (const auto& c : cases) {
        const int row = int(titles.indexOf(QString::fromLatin1(c.title)));
        // indexOf gives -1 for a title that is not listed; stopping here keeps that from being
        // used as a row number.
        ASSERT_GE(row, 0) << c.title;
        EXPECT_EQ(page->lbTask->Cell(row, 3) == QStringLiteral("**Completed**"), c.done) << c.title;
        (c.done ? done : notDone) << QString::fromLatin1(c.title);
    }
    page->segments->button(0)->click();
    EXPECT_EQ(column(*page->lbTask, 0), notDone);
    page->segments->button(1)->click();
    EXPECT_EQ(column(*page->lbTask, 0), done);
    // Still under the completed filter: choosing a row loads its task into the form, which checks
    // that the box agrees with the mark for text, padded and integer flags.
    for (int row = 0; row < page->lbTask->ListCount(); ++row) {
        page->lbTask->SetListIndex(row);
        EXPECT_TRUE(page->cbComp->isChecked()) << page->lbTask->Cell(row, 0).toStdString();
    }
}

// A stored flag is saved as stored while the Completed box is left alone,
// also one this program would not write; a box ticked or cleared is saved
// as "1" or "0". After New the box stands for no stored flag.
TEST_F(ToDoPageTest, AStoredFlagIsKeptUntilItsBoxIsToggled)
{
    // The second member is how the box has to look for the stored flag. Several flags look alike
    // on the form, NULL, 'TBD' and 2 all showing a clear box, which is why the saved value has to
    // be compared and not the box alone.
    const struct {
        const char* flagSql;
        bool shownTicked;
    } cases[] = {{"NULL", false}, {"''", false},    {"'TBD'", false}, {"2", false},
                 {"'true'", true}, {"' 1'", true}, {"1.5", false},   {"'0'", false}};
    task(QStringLiteral("Wash roof"), false);
    // quote() renders the value as an SQL literal, so NULL, '' and '0' give three different texts
    // where a plain read could make NULL and '' look the same.
    const QString quoted = QStringLiteral("SELECT quote(TDL_comp) FROM todolist_DBT WHERE TDL_title = 'Wash roof'");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flagSql);
        exec(QStringLiteral("UPDATE todolist_DBT SET TDL_comp = %1").arg(QLatin1String(c.flagSql)));
        // Read back instead of being taken from flagSql, since column affinity may store 2 or 1.5
        // as text, and quote() then prints it with quotation marks.
        const QString before = scalar(quoted).toString();
        auto page = open();
        ASSERT_EQ(page->FTTTitle->toPlainText(), QStringLiteral("Wash roof"));
        EXPECT_EQ(page->cbComp->isChecked(), c.shownTicked);
        // An edit of another field gives Save something to write while the box stays untouched.
        retype(page->TFtime, QStringLiteral("7:15"));
        page->pbNew->click();
        dialogs.verifyAllShown();
        EXPECT_EQ(scalar(quoted).toString(), before);
        EXPECT_EQ(page->lbTask->Cell(0, 3) == QStringLiteral("**Completed**"), c.shownTicked);

        // One click turns the box over, so the value expected below is the opposite of what was
        // shown: NULL, shown clear, becomes '1', and ' 1', shown ticked, becomes '0'.
        page->cbComp->click();
        page->pbNew->click();
        dialogs.verifyAllShown();
        EXPECT_EQ(scalar(quoted).toString(), c.shownTicked ? QStringLiteral("'0'") : QStringLiteral("'1'"));
    }

    // A new task typed after a stored flag of none was shown takes the box.
    exec(QStringLiteral("UPDATE todolist_DBT SET TDL_comp = NULL"));
    auto page = open();
    page->pbNew->click();
    typeText(page->FTTTitle, QStringLiteral("Lube jacks"));
    // The box is clear both before and after New, but the new task must store '0' and not inherit
    // the NULL of the task that was on show.
    page->pbNew->click();
    dialogs.verifyAllShown();
    EXPECT_EQ(scalar(QStringLiteral("SELECT quote(TDL_comp) FROM todolist_DBT WHERE TDL_title = 'Lube jacks'")).toString(),
              QStringLiteral("'0'"));
}

// Dates kept as their seconds and repeated texts kept once read exactly as
// stored, whatever form each date has.
TEST_F(ToDoPageTest, EveryListedDateReadsAsStored)
{
    // Texts that would change if they were rebuilt from a date value: 5/1/2024 and 05/01/2024 name
    // the same day, 2/30/2024 names none, 12/31/1899 lies before the day the sort key counts from,
    // and the last one ends in a blank.
    const QStringList dates{QStringLiteral("5/1/2024"), QStringLiteral("05/01/2024"), QStringLiteral("someday"),
                            QString(), QStringLiteral("2/30/2024"), QStringLiteral("12/31/1899"),
                            QStringLiteral("5/1/2024 ")};
    for (const QString& date : dates)
        task(QStringLiteral("Wash roof"), false, QStringLiteral("3"), date);
    auto page = open();
    EXPECT_EQ(column(*page->lbTask, 1), dates);
    // With one title for all seven tasks, position alone ties a date to its row, so the checks on
    // columns 1 and 6 depend on the rows keeping their stored order.
    EXPECT_EQ(column(*page->lbTask, 0), QStringList(dates.size(), QStringLiteral("Wash roof")));
    for (int row = 0; row < page->lbTask->ListCount(); ++row)
        EXPECT_EQ(page->lbTask->Cell(row, 6), ToDoRecords::DateSortKey(dates.at(row))) << row;
}

// The answer decides what becomes of the filter. Cancel has to bring back All together with its
// button and keep the typed time; the saving answer has to store the time and leave To-Do as the
// filter.
TEST_F(ToDoPageTest, ChangingTheFilterWithEditsAsksFirst)
{
    task(QStringLiteral("Wash roof"), false);
    auto page = open();
    retype(page->TFtime, QStringLiteral("10:30"));
    dialogs.expect(QStringLiteral("Do you want to save changes to ToDo Record?"), Button::Cancel);
    page->segments->button(1)->click();
    // Filter and button are tested apart, because a click on a checkable button moves the check by
    // itself and the page has to move it back when the question is cancelled.
    EXPECT_EQ(page->Filter(), ToDoRecords::Filter::All);
    EXPECT_TRUE(page->segments->button(2)->isChecked());
    EXPECT_EQ(page->TFtime->text(), QStringLiteral("10:30"));

    dialogs.expect(QStringLiteral("Do you want to save changes to ToDo Record?"), Button::Action);
    page->segments->button(0)->click();
    dialogs.verifyAllShown();
    EXPECT_EQ(scalar(QStringLiteral("SELECT TDL_time FROM todolist_DBT")).toString(), QStringLiteral("10:30"));
    EXPECT_EQ(page->Filter(), ToDoRecords::Filter::ToDo);
}

TEST_F(ToDoPageTest, ANewTaskIsStoredTrimmedAndMarkingItDoneShowsCompleted)
{
    // The table starts out empty, so the queries below need no WHERE: the one row they can find is
    // the task saved here.
    auto page = open();
    page->pbNew->click();
    typeText(page->FTTTitle, QStringLiteral("  Check tire \"pressure\"  "));
    retype(page->TFdate, QStringLiteral(" 6/1/2024 "));
    // The entry is looked up by its text, so the test does not depend on where 9 stands in the
    // menu.
    page->pumPrty->SetListIndex(page->pumPrty->findText(QStringLiteral("9")));
    // The same button starts a new task when it reads New, so a click without this caption would
    // do something else and make the checks below misleading.
    ASSERT_EQ(page->pbNew->text(), RecordEditor::kSave);
    page->pbNew->click();
    EXPECT_EQ(scalar(QStringLiteral("SELECT TDL_title FROM todolist_DBT")).toString(),
              QStringLiteral("Check tire \"pressure\""));
    EXPECT_EQ(scalar(QStringLiteral("SELECT TDL_date FROM todolist_DBT")).toString(), QStringLiteral("6/1/2024"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT TDL_version FROM todolist_DBT")).toString(), QStringLiteral("01"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT TDL_pri FROM todolist_DBT")).toString(), QStringLiteral("9"));
    EXPECT_EQ(column(*page->lbTask, 3), QStringList{QStringLiteral("9")});

    // The added task is the first in the list and therefore on show again after the save, so this
    // click edits it and the next save is an update; the count of 1 below fits that.
    page->cbComp->click();
    page->pbNew->click();
    EXPECT_EQ(column(*page->lbTask, 3), QStringList{QStringLiteral("**Completed**")});
    EXPECT_EQ(number(QStringLiteral("SELECT count(*) FROM todolist_DBT WHERE TDL_comp = '1'")), 1);
}

// An add fills the list again under the filter and shows its first task;
// so does one made at the question before another row.
TEST_F(ToDoPageTest, AnAddListsTheTasksAgainAndShowsTheFirst)
{
    task(QStringLiteral("one"), false);
    task(QStringLiteral("two"), false);
    auto page = open();
    page->segments->button(0)->click();   // To-Do
    // Row 1 is task two, which is open and so listed under To-Do.
    page->lbTask->SetListIndex(1);
    // Marked done: listed under To-Do until the next fill.
    page->cbComp->click();
    page->pbNew->click();
    EXPECT_EQ(column(*page->lbTask, 3), (QStringList{QStringLiteral("3"), QStringLiteral("**Completed**")}));

    page->pbNew->click();   // New
    typeText(page->FTTTitle, QStringLiteral("three"));
    page->pbNew->click();   // Save
    // The fill after the add applies the filter afresh: two, now completed, drops out and three
    // comes in, so the list goes from one, two to one, three.
    EXPECT_EQ(column(*page->lbTask, 0), (QStringList{QStringLiteral("one"), QStringLiteral("three")}));
    EXPECT_EQ(page->lbTask->ListIndex(), 0);
    EXPECT_EQ(page->FTTTitle->toPlainText(), QStringLiteral("one"));
    EXPECT_EQ(page->pbNew->text(), RecordEditor::kNew);

    page->pbNew->click();   // New
    typeText(page->FTTTitle, QStringLiteral("four"));
    dialogs.expect(QStringLiteral("Do you want to save changes to ToDo Record?"), Button::Action);
    // Choosing a row while a new task is open raises the question, and its saving answer makes the
    // add. The row asked for is then not the one shown, since the fill that follows the add
    // chooses row 0.
    page->lbTask->SetListIndex(1);
    settle();
    dialogs.verifyAllShown();
    EXPECT_EQ(column(*page->lbTask, 0),
              (QStringList{QStringLiteral("one"), QStringLiteral("three"), QStringLiteral("four")}));
    EXPECT_EQ(page->lbTask->ListIndex(), 0);
    EXPECT_EQ(page->FTTTitle->toPlainText(), QStringLiteral("one"));
}

// After a heading's sort an updated task keeps its row, as an update does,
// and a fill lists the tasks in stored order with no heading marked.
TEST_F(ToDoPageTest, UnderAHeadingsOrderAnUpdateKeepsItsRowAndAFillMarksNoHeading)
{
    // Says what follows the click on the heading. In both cases the stored order wash roof, bake,
    // awning has been sorted to awning, bake, wash roof; Update then renames the middle row in
    // place, and Filter fills the list again in stored order.
    enum class Step { Update, Filter };
    const struct {
        Step step;
        QStringList titles;
    } cases[] = {
        {Step::Update, {"awning", "zinc anode", "wash roof"}},
        {Step::Filter, {"wash roof", "bake", "awning"}},
    };
    for (const auto& c : cases) {
        // A scoped enum does not convert to a number by itself, so the cast lets the trace print
        // which step was running.
        SCOPED_TRACE(int(c.step));
        Data::MainDB->sqlExecute(QStringLiteral("DELETE FROM todolist_DBT"));
        task(QStringLiteral("wash roof"), false);
        task(QStringLiteral("bake"), false);
        task(QStringLiteral("awning"), false);
        auto page = open();
        // sectionClicked is a signal of QHeaderView; emitting it runs what is connected to a
        // heading click without working out mouse coordinates.
        page->lbTask->header()->sectionClicked(0);
        ASSERT_EQ(column(*page->lbTask, 0), (QStringList{"awning", "bake", "wash roof"}));
        ASSERT_TRUE(page->lbTask->header()->isSortIndicatorShown());
        if (c.step == Step::Update) {
            // Row 1 is bake. Its new title, zinc anode, would sort behind wash roof, so finding it
            // still at row 1 shows that the update did not sort again.
            page->lbTask->SetListIndex(1);
            settle();
            page->FTTTitle->selectAll();
            typeText(page->FTTTitle, QStringLiteral("zinc anode"));
            page->pbNew->click();   // Save
            EXPECT_EQ(page->lbTask->ListIndex(), 1);
        } else {
            // All three tasks are open, so this filter lists the same ones as before and the
            // difference lies in their order.
            page->segments->button(0)->click();   // To-Do
            EXPECT_EQ(page->lbTask->SortedColumn(), -1);
            EXPECT_FALSE(page->lbTask->header()->isSortIndicatorShown());
        }
        EXPECT_EQ(column(*page->lbTask, 0), c.titles);
    }
}

// The Tab order, and the priority a new task starts with: the one chosen
// last, none after a priority the menu does not offer.
TEST_F(ToDoPageTest, TabGoesInTheFormsOrderAndANewTaskKeepsThePriorityChosenLast)
{
    // The two priorities are picked for the second half of the test: high is not in the menu, 7
    // is.
    task(QStringLiteral("Odd"), false, QStringLiteral("high"));
    task(QStringLiteral("Seven"), false, QStringLiteral("7"));
    auto page = open();
    const QList<QWidget*> order = {page->lbTask,   page->TFdate,  page->TFtime,    page->pbNew,   page->PBdelete,
                                   page->cbComp,   page->pumPrty, page->fteaction, page->FTTTitle};
    // Walks the focus chain as Tab would, passing widgets whose policy lacks the Tab bit and
    // widgets hidden inside the page. isVisibleTo asks whether a widget would show if the page
    // did, so the result does not depend on the page itself being on screen. The chain is
    // circular, so the loop needs some widget that takes Tab in order to end.
    const auto nextByTab = [&](QWidget* w) {
        do
            w = w->nextInFocusChain();
        while ((w->focusPolicy() & Qt::TabFocus) != Qt::TabFocus || !w->isVisibleTo(page.get()));
        return w;
    };
    // Starts at 1 because each step is checked from the widget before it; the way from the title
    // back to the list is not part of the check.
    for (qsizetype i = 1; i < order.size(); ++i)
        EXPECT_EQ(nextByTab(order[i - 1]), order[i]) << order[i]->objectName().toStdString();

    // Row 1 is Seven. New empties the title but leaves the priority menu at 7, which Save then
    // writes for Next.
    page->lbTask->SetListIndex(1);
    page->pbNew->click();   // New
    typeText(page->FTTTitle, QStringLiteral("Next"));
    page->pbNew->click();   // Save
    EXPECT_EQ(scalar(QStringLiteral("SELECT TDL_pri FROM todolist_DBT WHERE TDL_title = 'Next'")).toString(),
              QStringLiteral("7"));
    // Row 0 is Odd. Its priority high has no entry in the menu, which therefore stands at -1; New
    // leaves it there, and the added task gets an empty priority.
    page->lbTask->SetListIndex(0);
    ASSERT_EQ(page->pumPrty->ListIndex(), -1);
    page->pbNew->click();   // New
    typeText(page->FTTTitle, QStringLiteral("Plain"));
    page->pbNew->click();   // Save
    // QString() compares equal to any empty string, so this check makes no difference between a
    // null string and an empty one.
    EXPECT_EQ(scalar(QStringLiteral("SELECT TDL_pri FROM todolist_DBT WHERE TDL_title = 'Plain'")).toString(),
              QString());
}

// New on a task on show empties it, which is an edit: Save stores the empty
// task. New on an empty form offers Save only once something is typed.
TEST_F(ToDoPageTest, NewOnAShownTaskOffersSaveAndStoresTheEmptyTask)
{
    // Done and with priority 8, so that the new task can show both halves of the rule: New clears
    // the box but keeps the priority.
    task(QStringLiteral("one"), true, QStringLiteral("8"));
    auto page = open();
    page->pbNew->click();   // New
    EXPECT_EQ(page->pbNew->text(), RecordEditor::kSave);
    EXPECT_EQ(page->PBdelete->text(), RecordEditor::kCancel);
    EXPECT_FALSE(page->cbComp->isChecked());
    page->pbNew->click();   // Save
    // The condition on mod_time also rules out NULL, because comparing NULL with <> does not yield
    // true. The original task cannot be counted here, since its title is one.
    EXPECT_EQ(number(QStringLiteral("SELECT count(*) FROM todolist_DBT WHERE TDL_title = '' AND TDL_date = '' AND "
                                    "TDL_time = '' AND TDL_info_rtf = '' AND TDL_pri = '8' AND TDL_comp = '0' AND "
                                    "TDL_version = '01' AND mod_time <> ''")),
              1);
    // The save before has filled the list again and shown task one, so New empties a filled form
    // once more. The second save makes one original and two empty tasks, hence the 3 below.
    page->pbNew->click();   // New on the task shown: the first one
    page->pbNew->click();   // Save
    ASSERT_EQ(number(QStringLiteral("SELECT count(*) FROM todolist_DBT")), 3);
    page->lbTask->SetListIndex(1);
    // Emptying a form that is already empty changes no text, so there is nothing to save yet and
    // the button still reads New. The other button reads Cancel all the same, because a new task
    // has been started.
    page->pbNew->click();   // New on the empty task
    EXPECT_EQ(page->pbNew->text(), RecordEditor::kNew);
    EXPECT_EQ(page->PBdelete->text(), RecordEditor::kCancel);
}

// Choosing a task deleted meanwhile shows nothing of it, puts the focus on
// the title and ends at rest.
TEST_F(ToDoPageTest, ATaskGoneMeanwhileLeavesTheFocusOnTheTitle)
{
    task(QStringLiteral("one"), false);
    task(QStringLiteral("two"), false);
    auto page = open();
    // hasFocus needs an active window, so the page is activated before the list gets the focus.
    // The ASSERT below separates a failure of this set-up from a failure of the behaviour under
    // test.
    page->activateWindow();
    page->lbTask->setFocus();
    settle();
    ASSERT_TRUE(page->lbTask->hasFocus());
    // Deleted behind the page: the row for two is still listed and can be chosen, but reading its
    // task finds nothing.
    exec(QStringLiteral("DELETE FROM todolist_DBT WHERE TDL_title = 'two'"));
    page->lbTask->SetListIndex(1);
    settle();
    EXPECT_TRUE(page->FTTTitle->hasFocus());
    EXPECT_EQ(page->pbNew->text(), RecordEditor::kNew);
    dialogs.verifyAllShown();
}

// The trigger aborts the INSERT, and its text, full, is what the box must tell. Title and Save
// caption have to survive so that the same click can be tried again, and the table must hold no
// task.
TEST_F(ToDoPageTest, AFailedAddKeepsTheTypedTask)
{
    auto page = open();
    exec(QStringLiteral("CREATE TRIGGER no_add BEFORE INSERT ON todolist_DBT BEGIN SELECT RAISE(ABORT, 'full'); END"));
    page->pbNew->click();
    typeText(page->FTTTitle, QStringLiteral("Keep me"));
    dialogs.expect(QStringLiteral("full"));
    page->pbNew->click();
    dialogs.verifyAllShown();
    EXPECT_EQ(page->FTTTitle->toPlainText(), QStringLiteral("Keep me"));
    EXPECT_EQ(page->pbNew->text(), RecordEditor::kSave);
    EXPECT_EQ(number(QStringLiteral("SELECT count(*) FROM todolist_DBT")), 0);
}

// A delete keeps the row number, so the task that moves up is shown: with three deleted at index
// 2, that index holds four. When the last row goes there is nothing to move up and the row before
// it is taken: with five deleted at index 3, four is shown again.
TEST_F(ToDoPageTest, DeleteSelectsTheNextRow)
{
    for (const char* t : {"one", "two", "three", "four", "five"})
        task(QString::fromLatin1(t), false);
    auto page = open();
    page->lbTask->SetListIndex(2);
    dialogs.expect(QStringLiteral("Do you want to delete the selected record?"), Button::Action);
    page->PBdelete->click();
    dialogs.verifyAllShown();
    EXPECT_EQ(column(*page->lbTask, 0),
              (QStringList{QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("four"), QStringLiteral("five")}));
    EXPECT_EQ(page->lbTask->ListIndex(), 2);
    EXPECT_EQ(page->FTTTitle->toPlainText(), QStringLiteral("four"));
    // The last row deleted: the new last row is shown.
    page->lbTask->SetListIndex(3);
    dialogs.expect(QStringLiteral("Do you want to delete the selected record?"), Button::Action);
    page->PBdelete->click();
    EXPECT_EQ(page->FTTTitle->toPlainText(), QStringLiteral("four"));
}

TEST_F(ToDoPageTest, ARefusedDeleteSaysSoAndKeepsTheTask)
{
    task(QStringLiteral("one"), false);
    task(QStringLiteral("two"), false);
    auto page = open();
    page->lbTask->SetListIndex(0);
    // Refuses a delete from inside SQLite, so the page goes through its normal delete and meets
    // the failure there. RAISE(ABORT) undoes the statement and hands its text, kept, to the
    // message.
    exec(QStringLiteral("CREATE TRIGGER keep BEFORE DELETE ON todolist_DBT BEGIN SELECT RAISE(ABORT, 'kept'); END"));
    dialogs.expect(QStringLiteral("Do you want to delete the selected record?"), Button::Action);
    // The box joins fixed words, the database's own text and, after a line break, the name of the
    // routine.
    dialogs.expect(QStringLiteral("Could not delete ToDoList data: kept\nToDoContainerControl.ToDoDelete"));
    page->PBdelete->click();
    dialogs.verifyAllShown();
    EXPECT_EQ(number(QStringLiteral("SELECT count(*) FROM todolist_DBT")), 2);
    EXPECT_EQ(page->lbTask->ListCount(), 2);
    // A task deleted meanwhile leaves the list without a word.
    exec(QStringLiteral("DROP TRIGGER keep"));
    // The trigger has to be dropped before this line, as it would refuse the test's own DELETE
    // just as it refused the page's.
    exec(QStringLiteral("DELETE FROM todolist_DBT WHERE TDL_title = 'one'"));
    page->lbTask->SetListIndex(0);
    dialogs.expect(QStringLiteral("Do you want to delete the selected record?"), Button::Action);
    page->PBdelete->click();
    dialogs.verifyAllShown();
    EXPECT_EQ(column(*page->lbTask, 0), QStringList{QStringLiteral("two")});
}

TEST_F(ToDoPageTest, EveryKeyButTabInTheTimeFieldIsAnEditAndARightClickKeepsTheDate)
{
    task(QStringLiteral("one"), false);
    auto page = open();
    // The loops below compare captions, so the form has to start unedited for a change to mean
    // anything.
    ASSERT_EQ(page->pbNew->text(), RecordEditor::kNew);
    // Tab moves on, a modifier alone is no key: neither marks an edit.
    for (const Qt::Key k : {Qt::Key_Shift, Qt::Key_Tab}) {
        testing_support::key(page->TFtime, k);
        EXPECT_EQ(page->pbNew->text(), RecordEditor::kNew) << k;
    }
    // Any other key marks the task edited, one that changes no text too.
    for (const Qt::Key k : {Qt::Key_Right, Qt::Key_Home, Qt::Key_Escape, Qt::Key_Backspace}) {
        testing_support::key(page->TFtime, k);
        EXPECT_EQ(page->pbNew->text(), RecordEditor::kSave) << k;
        EXPECT_EQ(page->PBdelete->text(), RecordEditor::kCancel) << k;
        // Cancel brings the caption back to New before the next key; without it, the Save caption
        // left by Key_Right would let the remaining keys pass whatever they did.
        page->PBdelete->click();   // Cancel
        ASSERT_EQ(page->pbNew->text(), RecordEditor::kNew);
    }
    // Backspace can remove a character, so the stored time is back on show because Cancel dropped
    // the edit.
    EXPECT_EQ(page->TFtime->text(), QStringLiteral("9:00"));
    // Built by hand with a position inside the field, given in local and in global coordinates.
    // The right button appears twice, once as the button that caused the event and once in the set
    // of buttons held. sendEvent delivers it before returning, so the checks can follow at once.
    QMouseEvent right(QEvent::MouseButtonPress, QPointF(5, 5), page->TFdate->mapToGlobal(QPointF(5, 5)),
                      Qt::RightButton, Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(page->TFdate, &right);
    EXPECT_EQ(page->TFdate->text(), QStringLiteral("5/1/2024"));
    EXPECT_EQ(page->pbNew->text(), RecordEditor::kNew);
}

TEST_F(ToDoPageTest, PrioritiesOutsideTheMenuAreKeptAndTooltipsFollowThePreference)
{
    task(QStringLiteral("Odd"), false, QStringLiteral("high"));
    task(QStringLiteral("Blank"), false, QString());
    // Set before the page opens, so that the tooltip is there from the start. When the preference
    // is turned off further down, HelpTagSet is called to bring the open page into line.
    GlobalModule::PrefToolTip = true;
    auto page = open();
    EXPECT_EQ(page->lbTask->toolTip(), QStringLiteral("\nList of Task."));
    EXPECT_EQ(page->pumPrty->ListIndex(), -1);
    // Saves Odd after an edit elsewhere. The menu shows no choice for high, and the save must keep
    // the stored text and not write the menu's missing choice over it.
    retype(page->TFtime, QStringLiteral("8:00"));
    page->pbNew->click();
    EXPECT_EQ(scalar(QStringLiteral("SELECT TDL_pri FROM todolist_DBT WHERE TDL_title = 'Odd'")).toString(),
              QStringLiteral("high"));
    page->lbTask->SetListIndex(1);
    // An empty stored priority, unlike an unknown one, is shown as the entry 0.
    EXPECT_EQ(page->pumPrty->Text(), QStringLiteral("0"));
    GlobalModule::PrefToolTip = false;
    page->HelpTagSet();
    EXPECT_TRUE(page->lbTask->toolTip().isEmpty());
}

// Runs one action for each case against a database that refuses it. A case passes when the
// announced box appears, the table holds the expected number of tasks, the edited time is stored
// nowhere and the page keeps its rows and its typed entries.
TEST_F(ToDoPageTest, EveryFailedReadOrWriteShowsItsMessageAndLosesNothing)
{
    enum class Act { Choose, Update, Add, Delete };
    struct Case {
        const char* name;
        // SQL run once task one is on show, so that opening the page and choosing the row still
        // work.
        const char* before;
        // SQL that undoes the first statement before the table is counted; empty where there is
        // nothing to undo.
        const char* after;
        Act act;
        const char* message;
        qint64 storedAfter;   // tasks in the table afterwards
    };
    // With the table renamed, a statement that uses its old name fails with "no such table" while
    // the tasks survive under the new name, ready to be counted once it is renamed back.
    const char* renamed = "ALTER TABLE todolist_DBT RENAME TO todo_away";
    const char* back = "ALTER TABLE todo_away RENAME TO todolist_DBT";
    // SQLite repeats a missing table's name as the failing statement spells it, so the messages
    // for the form read and for the delete differ in upper and lower case. In the case of the gone
    // task one of the two tasks is deleted beforehand, hence its 1.
    const Case cases[] = {
        {"read for the form", renamed, back, Act::Choose, "no such table: todolist_DBT\nToDoContainerControl.ToDoPopData",
         2},
        {"update", "CREATE TRIGGER t BEFORE UPDATE ON todolist_DBT BEGIN SELECT RAISE(ABORT, 'full'); END",
         "DROP TRIGGER t", Act::Update, "full\nToDoContainerControl.ToDoUpdate", 2},
        // Deleted meanwhile: the task is not written back.
        {"update of a gone task", "DELETE FROM todolist_DBT WHERE TDL_title = 'one'", "", Act::Update,
         "This task is no longer stored; nothing was saved.", 1},
        {"add", "CREATE TRIGGER t BEFORE INSERT ON todolist_DBT BEGIN SELECT RAISE(ABORT, 'full'); END",
         "DROP TRIGGER t", Act::Add, "full\nToDoContainerControl.ToDoAdd", 2},
        {"find before a delete", renamed, back, Act::Delete,
         "no such table: ToDoList_DBT\nToDoContainerControl.ToDoDelete", 2},
        {"delete", "CREATE TRIGGER t BEFORE DELETE ON todolist_DBT BEGIN SELECT RAISE(ABORT, 'kept'); END",
         "DROP TRIGGER t", Act::Delete, "Could not delete ToDoList data: kept\nToDoContainerControl.ToDoDelete", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the tasks of the round before. This works because that round has already dropped
        // its trigger or renamed the table back.
        exec(QStringLiteral("DELETE FROM todolist_DBT"));
        task(QStringLiteral("one"), false);
        task(QStringLiteral("two"), false);
        auto page = open();
        page->lbTask->SetListIndex(0);
        ASSERT_EQ(page->FTTTitle->toPlainText(), QStringLiteral("one"));
        if (c.act == Act::Add)
            page->pbNew->click();
        // Delete is left out because an edit would turn its button into Cancel, and the click
        // would then drop the edit and not ask about deleting.
        if (c.act != Act::Delete)
            retype(page->TFtime, QStringLiteral("10:30"));
        exec(QString::fromLatin1(c.before));
        switch (c.act) {
        case Act::Choose:
            // The Alternate answer lets the edit go without saving, so the page moves on to read
            // task two and fails there. The edit must still be on show afterwards, since nothing
            // has replaced it.
            dialogs.expect(QStringLiteral("Do you want to save changes to ToDo Record?"), Button::Alternate);
            dialogs.expect(QString::fromLatin1(c.message));
            page->lbTask->SetListIndex(1);
            settle();
            break;
        case Act::Update:
        case Act::Add:
            dialogs.expect(QString::fromLatin1(c.message));
            page->pbNew->click();
            break;
        case Act::Delete:
            // Expectations are given in the order the boxes come up: the question first, then the
            // message about the failure that follows the answer.
            dialogs.expect(QStringLiteral("Do you want to delete the selected record?"), Button::Action);
            dialogs.expect(QString::fromLatin1(c.message));
            page->PBdelete->click();
            break;
        }
        dialogs.verifyAllShown();
        // Tests the first character, so the empty text of the gone task runs no statement.
        if (*c.after)
            exec(QString::fromLatin1(c.after));
        EXPECT_EQ(number(QStringLiteral("SELECT count(*) FROM todolist_DBT")), c.storedAfter);
        EXPECT_EQ(number(QStringLiteral("SELECT count(*) FROM todolist_DBT WHERE TDL_time = '10:30'")), 0);
        // Holds for the gone task as well: its row stays listed although the table has one task
        // left.
        EXPECT_EQ(page->lbTask->ListCount(), 2);
        if (c.act == Act::Delete) {
            EXPECT_EQ(page->FTTTitle->toPlainText(), QStringLiteral("one"));
            continue;
        }
        // The typed edits stay on show, still to be saved.
        EXPECT_EQ(page->TFtime->text(), QStringLiteral("10:30"));
        // New has emptied the title in the add case, and the time alone was typed after it; the
        // other cases still show task one.
        EXPECT_EQ(page->FTTTitle->toPlainText(), c.act == Act::Add ? QString() : QStringLiteral("one"));
        EXPECT_EQ(page->pbNew->text(), RecordEditor::kSave);
        EXPECT_EQ(page->PBdelete->text(), RecordEditor::kCancel);
    }
}

// A list read that fails, at once or part way, under any filter, is told
// and lists no task: the tasks read before the break are not shown as the
// whole list.
TEST_F(ToDoPageTest, AListReadThatBreaksOffIsToldAndListsNothing)
{
    for (const char* title : {"one", "two", "three", "four"})
        task(QString::fromLatin1(title), false);
    // The one completed task, so that a list under All and a list under To-Do have different
    // lengths.
    task(QStringLiteral("five"), true);
    auto page = open();
    // The text that picks out the statements to count and to break. The list read begins with it,
    // and so does the read of a single task, which is why the steps are measured over a refill of
    // the list alone.
    const char* const read = "SELECT TDL_id, TDL_title";
    // -1 leaves the page as it opened, with all five tasks listed; 0 presses To-Do, which leaves
    // four.
    for (const int filter : {-1, 0}) {
        SCOPED_TRACE(filter);
        if (filter >= 0)
            page->segments->button(filter)->click();
        const int listed = filter < 0 ? 5 : 4;
        // The list read alone.
        const int steps =
            testing_support::StepsOf(Data::MainDB->handle(), read, [&] { page->Editor().RefillList(); });
        // Makes the two break points differ: from 6 steps up, steps * 3 / 4 is at least 4, well
        // apart from 1. The later point stands for a read that breaks after it has begun.
        ASSERT_GT(steps, 5);
        for (const int atStep : {1, steps * 3 / 4}) {
            SCOPED_TRACE(atStep);
            // A complete fill before each fault, so that the empty list found afterwards is the
            // work of this fault and not left over from the round before.
            page->Editor().PopLB();
            ASSERT_EQ(page->lbTask->ListCount(), listed);
            ASSERT_EQ(GlobalModule::NumOfToDoRecords, 5);
            {
                // The fault lives until the end of this block, so the fill at the start of the
                // next round reads undisturbed.
                testing_support::StatementFault fault(Data::MainDB->handle(), read, 1, atStep);
                dialogs.expect(QStringLiteral("Error reading ToDoList Table: "));
                page->Editor().PopLB();
                dialogs.verifyAllShown();
                EXPECT_EQ(fault.fired(), 1);
            }
            EXPECT_EQ(page->lbTask->ListCount(), 0);
            EXPECT_EQ(page->lbTask->ListIndex(), -1);
        }
    }
    // Under a filter the tasks are counted apart: a count that fails is told
    // as well, never listed with no task counted.
    page->Editor().PopLB();
    // To-Do is still the filter from the last round of the loop, so the four open tasks are listed
    // and the separate count is in use.
    ASSERT_EQ(page->lbTask->ListCount(), 4);
    {
        testing_support::StatementFault fault(Data::MainDB->handle(), "SELECT count(*) FROM todolist_DBT", 10);
        dialogs.expect(QStringLiteral("Error reading ToDoList Table: interrupted\nToDoContainerControl.ToDoPopLB"));
        page->Editor().PopLB();
        dialogs.verifyAllShown();
        EXPECT_GE(fault.fired(), 1);
    }
    EXPECT_EQ(page->lbTask->ListCount(), 0);
    EXPECT_EQ(GlobalModule::NumOfToDoRecords, 0);
}

// A save whose count of the stored tasks cannot be read updates the task on
// show: it never stores it a second time.
TEST_F(ToDoPageTest, ASaveWhileTheTaskCountCannotBeReadAddsNoCopy)
{
    task(QStringLiteral("one"), false);
    task(QStringLiteral("two"), false);
    auto page = open();
    page->lbTask->SetListIndex(0);
    ASSERT_EQ(page->FTTTitle->toPlainText(), QStringLiteral("one"));
    retype(page->TFtime, QStringLiteral("10:30"));
    {
        // Aimed at the count alone. No box is announced for it: the save is meant to go on as an
        // update of the task on show.
        testing_support::StatementFault fault(Data::MainDB->handle(), "SELECT count(*) FROM todolist_DBT");
        page->pbNew->click();
        EXPECT_EQ(fault.fired(), 1);
    }
    EXPECT_EQ(number(QStringLiteral("SELECT count(*) FROM todolist_DBT")), 2);
    // Together with the total of 2 this tells an update from a copy: a copy would have made three
    // tasks, and a save that wrote nothing would leave no task one at 10:30.
    EXPECT_EQ(number(QStringLiteral("SELECT count(*) FROM todolist_DBT WHERE TDL_title = 'one' AND TDL_time = '10:30'")), 1);
}

// A task that cannot be read leaves the one on show, and its row, chosen:
// Delete then takes the task on show, never the unread one.
TEST_F(ToDoPageTest, ADeleteAfterAFailedReadTakesTheTaskOnShow)
{
    task(QStringLiteral("one"), false);
    task(QStringLiteral("two"), false);
    auto page = open();
    page->lbTask->SetListIndex(0);
    ASSERT_EQ(page->FTTTitle->toPlainText(), QStringLiteral("one"));
    {
        // Given a position and no text, the fault strikes the first statement to come, which here
        // is the read of the task chosen in the list.
        testing_support::StatementFault fault(Data::MainDB->handle(), 1);
        dialogs.expect(QStringLiteral("\nToDoContainerControl.ToDoPopData"));
        page->lbTask->SetListIndex(1);
        settle();
        dialogs.verifyAllShown();
        ASSERT_EQ(fault.fired(), 1);
    }
    EXPECT_EQ(page->FTTTitle->toPlainText(), QStringLiteral("one"));
    // The choice has to move back from row 1 to row 0. If it stayed on the unread row, form and
    // list would name different tasks and Delete could take the wrong one.
    EXPECT_EQ(page->lbTask->ListIndex(), 0);
    // No button is named here, and the counts below show that the default answer goes through with
    // the delete.
    dialogs.expect(QStringLiteral("Do you want to delete the selected record?"));
    page->PBdelete->click();
    settle();
    dialogs.verifyAllShown();
    EXPECT_EQ(number(QStringLiteral("SELECT count(*) FROM todolist_DBT WHERE TDL_title = 'one'")), 0);
    EXPECT_EQ(number(QStringLiteral("SELECT count(*) FROM todolist_DBT WHERE TDL_title = 'two'")), 1);
}

// A task just added whose list cannot be read again, or whose first task
// then cannot be shown, stays the task in the form: a further save updates
// it, never stores it a second time.
TEST_F(ToDoPageTest, AnAddedTaskTheRefillCannotShowIsUpdatedByTheNextSave)
{
    // Position 5 breaks the list read and position 6 lets the list through but breaks the read of
    // its first task. Both count from the start of the save, so a statement added to or taken out
    // of that sequence shifts them.
    const struct {
        const char* read;
        int statement;   // of the save: count, BEGIN, INSERT, COMMIT, list, task
        const char* box;
    } cases[] = {
        {"list", 5, "Error reading ToDoList Table: interrupted\nToDoContainerControl.ToDoPopLB"},
        {"task", 6, "\nToDoContainerControl.ToDoPopData"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.read);
        exec(QStringLiteral("DELETE FROM todolist_DBT"));
        task(QStringLiteral("one"), false);
        auto page = open();
        page->pbNew->click();   // New
        typeText(page->FTTTitle, QStringLiteral("two"));
        {
            testing_support::StatementFault fault(Data::MainDB->handle(), c.statement);
            dialogs.expect(QString::fromUtf8(c.box));
            page->pbNew->click();
            settle();
            dialogs.verifyAllShown();
            ASSERT_EQ(fault.fired(), 1);
        }
        // The INSERT and its COMMIT are statements 3 and 4, ahead of either fault, so the task is
        // stored although the save ended with an error box.
        ASSERT_EQ(number(QStringLiteral("SELECT count(*) FROM todolist_DBT WHERE TDL_title = 'two'")), 1);
        EXPECT_EQ(page->FTTTitle->toPlainText(), QStringLiteral("two"));
        retype(page->TFtime, QStringLiteral("10:30"));
        // The form must by now count as the stored task two. If it still counted as new, this save
        // would insert again and the table would hold three tasks and not two.
        page->pbNew->click();
        settle();
        dialogs.verifyAllShown();
        EXPECT_EQ(number(QStringLiteral("SELECT count(*) FROM todolist_DBT")), 2);
        EXPECT_EQ(number(QStringLiteral("SELECT count(*) FROM todolist_DBT WHERE TDL_title = 'two' AND TDL_time = '10:30'")), 1);
        EXPECT_EQ(number(QStringLiteral("SELECT count(*) FROM todolist_DBT WHERE TDL_title = 'one' AND TDL_time = '9:00'")), 1);
        // Title and id have to go together in a row: the row titled two carries the id of two, and
        // no other row does. This catches a row written with the title of one task and the id of
        // another.
        for (int row = 0; row < page->lbTask->ListCount(); ++row)
            EXPECT_EQ(page->lbTask->Cell(row, 0) == QLatin1String("two"),
                      page->lbTask->Cell(row, 4) == scalar(QStringLiteral("SELECT TDL_id FROM todolist_DBT WHERE TDL_title = 'two'")).toString())
                << row;
    }
}

// A task added (by Save, or by Save at the question before another row)
// whose first task the refill then cannot show stays on show with its own
// row chosen: Delete takes the task the user sees, not the first one.
TEST_F(ToDoPageTest, AnAddedTaskTheRefillCannotShowKeepsItsRowChosen)
{
    // Both ways of saving run through the same checks, since each ends in a refill that chooses a
    // task it then cannot read.
    for (const bool atQuestion : {false, true}) {
        SCOPED_TRACE(atQuestion ? "Save at the question" : "Save button");
        exec(QStringLiteral("DELETE FROM todolist_DBT"));
        task(QStringLiteral("one"), false);
        task(QStringLiteral("two"), false);
        auto page = open();
        page->lbTask->SetListIndex(0);
        settle();
        page->pbNew->click();   // New
        typeText(page->FTTTitle, QStringLiteral("three"));
        {
            // The list is read again; the task it then chooses is not.
            testing_support::StatementFault fault(Data::MainDB->handle(), "SELECT TDL_id, TDL_title");
            // List read and task read begin with the same words, so the first match is let through
            // and the second one fails.
            fault.spareFirst(1);
            if (atQuestion)
                dialogs.expect(QStringLiteral("Do you want to save changes to ToDo Record?"), Button::Action);
            dialogs.expect(QStringLiteral("\nToDoContainerControl.ToDoPopData"));
            // Row 1 is asked for merely to raise the question; the row that ends up chosen must be
            // that of the added task.
            if (atQuestion)
                page->lbTask->SetListIndex(1);
            else
                page->pbNew->click();   // Save
            settle();
            dialogs.verifyAllShown();
            ASSERT_EQ(fault.fired(), 1);
        }
        // The database gives out the id during the add, so it is looked up afterwards. The ASSERT
        // keeps an empty id from matching an empty cell.
        const QString three = scalar(QStringLiteral("SELECT TDL_id FROM todolist_DBT WHERE TDL_title = 'three'")).toString();
        ASSERT_FALSE(three.isEmpty());
        EXPECT_EQ(page->FTTTitle->toPlainText(), QStringLiteral("three"));
        // Cell needs a real row, so a list without a choice has to stop the test here.
        ASSERT_GE(page->lbTask->ListIndex(), 0);
        EXPECT_EQ(page->lbTask->Cell(page->lbTask->ListIndex(), 4), three);
        EXPECT_EQ(page->pbNew->text(), RecordEditor::kNew);
        // The button has to read Delete and not Cancel for the click below to ask about deleting.
        EXPECT_EQ(page->PBdelete->text(), RecordEditor::kDelete);
        dialogs.expect(QStringLiteral("Do you want to delete the selected record?"));
        page->PBdelete->click();
        settle();
        dialogs.verifyAllShown();
        // The subquery puts the rows in id order before group_concat joins their titles, so the
        // one text shows which tasks are left and in what order they were added.
        EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(TDL_title) FROM (SELECT * FROM todolist_DBT ORDER BY TDL_id)"))
                      .toString(),
                  QStringLiteral("one,two"));
    }
}

// An update writes its own row from what it stored, reading nothing back:
// when the task cannot then be shown again, a task just marked done stays
// listed under To-Do, marked, and the other rows keep their cells.
TEST_F(ToDoPageTest, AnUpdatedTasksRowTakesWhatWasWrittenWhenTheTaskCannotBeShownAgain)
{
    task(QStringLiteral("one"), false);
    // Has another priority than task one, so that a mix-up of the two rows would show in column 3.
    task(QStringLiteral("two"), false, QStringLiteral("7"));
    auto page = open();
    page->segments->button(0)->click();   // To-Do
    page->lbTask->SetListIndex(1);
    settle();
    ASSERT_EQ(page->FTTTitle->toPlainText(), QStringLiteral("two"));
    page->cbComp->click();
    // Typed with blanks around it. Table and row both have to show 10:30, so the row takes the
    // value as stored and not as typed.
    retype(page->TFtime, QStringLiteral(" 10:30 "));
    {
        // Strikes the first read that begins this way. Since the row below still has the new
        // values, they cannot have come from reading the task again after the update.
        testing_support::StatementFault fault(Data::MainDB->handle(), "SELECT TDL_id, TDL_title");
        dialogs.expect(QStringLiteral("\nToDoContainerControl.ToDoPopData"));
        page->pbNew->click();
        settle();
        dialogs.verifyAllShown();
        ASSERT_EQ(fault.fired(), 1);
    }
    EXPECT_EQ(number(QStringLiteral("SELECT count(*) FROM todolist_DBT WHERE TDL_title = 'two' AND TDL_comp = '1' "
                                    "AND TDL_time = '10:30'")),
              1);
    EXPECT_EQ(column(*page->lbTask, 0), (QStringList{QStringLiteral("one"), QStringLiteral("two")}));
    EXPECT_EQ(column(*page->lbTask, 2), (QStringList{QStringLiteral("9:00"), QStringLiteral("10:30")}));
    EXPECT_EQ(column(*page->lbTask, 3), (QStringList{QStringLiteral("3"), QStringLiteral("**Completed**")}));
    EXPECT_EQ(column(*page->lbTask, 5), (QStringList{QStringLiteral("info"), QStringLiteral("info")}));
    // The id cell is compared as well, because a row that lost it would no longer lead to its
    // task.
    EXPECT_EQ(page->lbTask->Cell(1, 4),
              scalar(QStringLiteral("SELECT TDL_id FROM todolist_DBT WHERE TDL_title = 'two'")).toString());
    EXPECT_EQ(page->lbTask->ListIndex(), 1);
}

// A new task let go by Cancel, or by "Don't Save" at a filter change, whose
// next task cannot be read stays new with its entries open: Save adds it
// rather than writing it over a stored task.
TEST_F(ToDoPageTest, ANewTaskLetGoWhoseNextTaskCannotBeReadStaysNew)
{
    const struct {
        const char* how;
        bool filter;   // To-Do chosen, else Cancel
    } cases[] = {{"Cancel", false}, {"filter", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        exec(QStringLiteral("DELETE FROM todolist_DBT"));
        task(QStringLiteral("one"), false);
        task(QStringLiteral("two"), false);
        auto page = open();
        // Gives both rounds the same starting filter and makes the later click on To-Do a real
        // change.
        page->segments->button(2)->click();   // All
        page->lbTask->SetListIndex(0);
        settle();
        page->pbNew->click();   // New
        typeText(page->FTTTitle, QStringLiteral("three"));
        {
            testing_support::StatementFault fault(Data::MainDB->handle(), "SELECT TDL_id, TDL_title");
            if (c.filter) {
                // A filter change reads the list before the task, so one match is spared. Cancel
                // reads the task straight away and its first match has to fail.
                fault.spareFirst(1);   // the list
                dialogs.expect(QStringLiteral("Do you want to save changes to ToDo Record?"), Button::Alternate);
            }
            dialogs.expect(QStringLiteral("\nToDoContainerControl.ToDoPopData"));
            if (c.filter)
                page->segments->button(0)->click();   // To-Do
            else
                page->PBdelete->click();   // Cancel
            settle();
            dialogs.verifyAllShown();
            ASSERT_EQ(fault.fired(), 1);
        }
        EXPECT_EQ(page->FTTTitle->toPlainText(), QStringLiteral("three"));
        EXPECT_EQ(page->pbNew->text(), RecordEditor::kSave);
        EXPECT_EQ(page->PBdelete->text(), RecordEditor::kCancel);
        // The form must still count as new here. The Save below then has to add three, and the
        // titles one,two,three show that neither stored task was written over.
        EXPECT_TRUE(page->Editor().NewFlag());
        page->pbNew->click();   // Save
        dialogs.verifyAllShown();
        EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(TDL_title) FROM (SELECT * FROM todolist_DBT ORDER BY TDL_id)"))
                      .toString(),
                  QStringLiteral("one,two,three"));
        EXPECT_EQ(page->lbTask->ListCount(), 3);
    }
}

TEST_F(ToDoPageTest, ThePageFitsTheSmallestWindowAndEveryFieldIsNamed)
{
    auto page = open();
    page->resize(1150, 590);
    testing_support::ExpectFitsWithoutOverlap(*page, page->HeaderRectangle);
    // The fields belong to different widget classes; the casts give the braced list the single
    // element type that the loop needs.
    for (QWidget* field : {static_cast<QWidget*>(page->lbTask), static_cast<QWidget*>(page->FTTTitle),
                           static_cast<QWidget*>(page->TFdate), static_cast<QWidget*>(page->TFtime),
                           static_cast<QWidget*>(page->pumPrty), static_cast<QWidget*>(page->fteaction)})
        EXPECT_FALSE(field->accessibleName().isEmpty()) << field->objectName().toStdString();
    // Measured at the small size, so that the comparison below shows the list taking part of the
    // height the page gains.
    const int before = page->lbTask->height();
    page->resize(1400, 900);
    EXPECT_GT(page->lbTask->height(), before);
}

TEST_F(ToDoPageTest, TheTaskListReadsInTwelvePointWithLinesBetweenItsColumnsOnly)
{
    auto page = open();
    // Qt keeps a font's size either in pixels or in points, and pointSize gives -1 for a font set
    // in pixels, so the check asks for pixels.
    EXPECT_EQ(page->lbTask->font().pixelSize(), 12);
    EXPECT_EQ(page->lbTask->RowHeight(), 25);
    EXPECT_TRUE(page->lbTask->VerticalGridLines());
    EXPECT_FALSE(page->lbTask->HorizontalGridLines());
}

} // namespace

namespace {

// A fixture of its own, as the export is a static function that runs without a page; database,
// dialogs and file answers come from PageFixture.
class ToDoExportTest : public testing_support::PageFixture {
};

TEST_F(ToDoExportTest, EveryTaskIsWrittenWhateverTheFilter)
{
    // One open and one completed task, the first with outer blanks and with commas inside its
    // title and its info.
    exec(QStringLiteral("INSERT INTO todolist_DBT (TDL_title, TDL_date, TDL_time, TDL_pri, TDL_comp, TDL_info_rtf) "
                        "VALUES ('  Roof, front  ', '5/1/2024', '', '3', '0', 'a, b'), ('Done one', '', '', '1', '1', '')"));
    const QString folder = tempPath(QStringLiteral("out"));
    QDir().mkpath(folder);
    // Queues the folder that the export is given when it asks where to write; the empty text
    // pushed further down stands for a cancelled choice.
    files.answers.push_back(folder);
    dialogs.expect(QStringLiteral("ToDo List records exported: 2"));
    ToDoRecords::HandleExport_csv();
    dialogs.verifyAllShown();
    QFile file(folder + QStringLiteral("/WMRL Export ToDo List.csv"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    // The file ends with a line break, so splitting gives the heading, two tasks and an empty last
    // piece, four in all.
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], QStringLiteral("0 TDL_title,1 TDL_date,2 TDL_time,3 TDL_pri,4 TDL_comp,5 TDL_info_rtf"));
    // A comma inside a value is written as ~ so that it does not start a new column, and outer
    // blanks are dropped: "  Roof, front  " becomes "Roof~ front".
    EXPECT_EQ(lines[1], QStringLiteral("Roof~ front,5/1/2024,,3,0,a~ b"));
    EXPECT_EQ(lines[2], QStringLiteral("Done one,,,1,1,"));
    // A cancel writes nothing and says nothing.
    files.answers.push_back(QString());
    ToDoRecords::HandleExport_csv();
}

// A read that fails is told with the database's words and the routine; no
// count is claimed.
TEST_F(ToDoExportTest, AFailedReadIsToldWithoutACount)
{
    exec(QStringLiteral("INSERT INTO todolist_DBT (TDL_title) VALUES ('Wash roof')"));
    const QString folder = tempPath(QStringLiteral("out"));
    QDir().mkpath(folder);
    // Spelled as the export's own read, which takes all columns and differs from the reads the
    // page makes.
    testing_support::StatementFault fault(Data::MainDB->handle(), "Select * FROM todolist_DBT");
    files.answers.push_back(folder);
    // Gives the opening words of the message; the routine at its end is checked on the recorded
    // text further down.
    dialogs.expect(QStringLiteral("Error reading ToDoList Table: "));
    ToDoRecords::HandleExport_csv();
    dialogs.verifyAllShown();
    EXPECT_EQ(fault.fired(), 1);
    const QString told = dialogs.shownTexts().last();
    EXPECT_TRUE(told.endsWith(QStringLiteral("\nToDoContainerControl.HandleExport_csv"))) << told.toStdString();
    // Goes through all the boxes shown, so a success message would be found whether it came before
    // or after the error.
    for (const QString& shown : dialogs.shownTexts())
        EXPECT_FALSE(shown.startsWith(QStringLiteral("ToDo List records exported"))) << shown.toStdString();
}

} // namespace

namespace {

// A plain TEST, because the key is worked out from the text alone and needs neither database nor
// page.
TEST(ToDoSortKeyTest, EveryDateGetsTheKeyOfItsDayAndOtherTextStaysAsItIs)
{
    for (const char* date : {"5/1/2024", "12/31/1999", "1/1/1904", "2/29/2024", " 6/15/2030 ", "05/01/2024", "5/1/24",
                             "May 1, 2024", "2024-05-01"}) {
        // The expected key comes from parsing the trimmed text, so " 6/15/2030 " has to get the
        // key of 6/15/2030 although the function is handed the blanks.
        const std::optional<platform::XDate> d = platform::XDate::parse(QString::fromLatin1(date).trimmed());
        ASSERT_TRUE(d) << date;
        EXPECT_EQ(ToDoRecords::DateSortKey(QString::fromLatin1(date)), d->sortKey()) << date;
    }
    // None of these names a day: there is no month 13 and no 30 February. The text comes back
    // unchanged and can still serve as a sort key.
    for (const char* text : {"", "someday", "13/45/2024", "2/30/2024"})
        EXPECT_EQ(ToDoRecords::DateSortKey(QString::fromLatin1(text)), QString::fromLatin1(text)) << text;
    // Fixes the form of the key with a worked value. One day after 1/1/1904 is 24 * 3600 = 86400
    // seconds, padded with zeros to eleven digits and followed by one decimal.
    EXPECT_EQ(ToDoRecords::DateSortKey(QStringLiteral("1/2/1904")), QStringLiteral("00000086400.0"));
}


// Delete and New stand at their laid-out frames and follow the bottom right
// corner when the page grows.
TEST_F(ToDoPageTest, TheRecordButtonsStandAsLaidOut)
{
    auto page = open();
    // The frames are given for 1000 by 600, where both offsets are 0. At 1150 by 700 they are 150
    // and 100, so New is expected at x 900 + 150 = 1050 and y 560 + 100 = 660, with its size
    // unchanged.
    for (const QSize size : {QSize(1000, 600), QSize(1150, 700)}) {
        SCOPED_TRACE(size.width());
        page->resize(size);
        const int right = size.width() - 1000;
        const int down = size.height() - 600;
        EXPECT_EQ(page->PBdelete->geometry(), QRect(808 + right, 560 + down, 80, 20));
        EXPECT_EQ(page->pbNew->geometry(), QRect(900 + right, 560 + down, 80, 20));
    }
}

// Choosing a task deleted behind the page leaves the task before it on show;
// saving it writes that task and lists it once, not in the gone task's row.
TEST_F(ToDoPageTest, ATaskSavedWhileAGoneTasksRowIsChosenIsListedOnce)
{
    for (const char* t : {"A", "B", "C"})
        task(QString::fromLatin1(t), false);
    auto page = open();
    ASSERT_EQ(column(*page->lbTask, 0), (QStringList{"A", "B", "C"}));
    ASSERT_EQ(page->FTTTitle->toPlainText(), QStringLiteral("A"));
    exec(QStringLiteral("DELETE FROM todolist_DBT WHERE TDL_title = 'B'"));
    // Row 1 still reads B, but its task is gone, so the form keeps A while the list has another
    // row chosen.
    page->lbTask->SetListIndex(1);
    settle();
    testing_support::retype(page->TFtime, QStringLiteral("10:00"));
    page->pbNew->click();
    settle();
    dialogs.verifyAllShown();
    EXPECT_EQ(scalar("SELECT TDL_time FROM todolist_DBT WHERE TDL_title = 'A'").toString(), QStringLiteral("10:00"));
    EXPECT_EQ(number("SELECT count(*) FROM todolist_DBT"), 2);
    // Had the save filled the chosen row, the list would read A, A, C. The gone task's row has to
    // leave and A has to stay in its own.
    EXPECT_EQ(column(*page->lbTask, 0), (QStringList{"A", "C"}));
    EXPECT_EQ(page->lbTask->ListIndex(), 0);
    EXPECT_EQ(page->FTTTitle->toPlainText(), QStringLiteral("A"));
    EXPECT_EQ(page->pbNew->text(), RecordEditor::kNew);
}

// A delete whose read of the item moved into its place fails shows no item:
// the deleted one is gone from the file, Delete then asks for a row, and a
// task typed there is added as after New: the list is read again and shows
// its first task.
TEST_F(ToDoPageTest, ADeleteWhoseNextItemCannotBeReadShowsNoItem)
{
    for (const char* t : {"one", "two", "three"})
        task(QString::fromLatin1(t), false);
    auto page = open();
    // Row 1 is two. Once it is deleted, three moves into its place and is the task that the page
    // then tries to read.
    page->lbTask->SetListIndex(1);
    {
        testing_support::StatementFault fault(Data::MainDB->handle(), "SELECT TDL_id, TDL_title");
        dialogs.expect(QStringLiteral("Do you want to delete the selected record?"), Button::Action);
        dialogs.expect(QStringLiteral("ToDoContainerControl.ToDoPopData"));
        page->PBdelete->click();
        settle();
        ASSERT_EQ(fault.fired(), 1);
    }
    dialogs.verifyAllShown();
    EXPECT_EQ(column(*page->lbTask, 0), (QStringList{QStringLiteral("one"), QStringLiteral("three")}));
    // No row may stay chosen, because the form is empty and a row left chosen would let Delete
    // take a task the user does not see.
    EXPECT_EQ(page->lbTask->ListIndex(), -1);
    EXPECT_TRUE(page->FTTTitle->toPlainText().isEmpty());
    EXPECT_EQ(page->pbNew->text(), RecordEditor::kNew);
    dialogs.expect(QStringLiteral("Please select a Row in the List Box and try again."));
    // Without a chosen row there is no question to answer: the page asks for a row, and both tasks
    // stay listed.
    page->PBdelete->click();
    dialogs.verifyAllShown();
    EXPECT_EQ(column(*page->lbTask, 0).size(), 2);

    // Typed into the emptied form without New.
    typeText(page->FTTTitle, QStringLiteral("four"));
    // Typing alone has turned New into Save, although New was never pressed. With no task on show
    // the save has to insert, since there is no stored task it could update.
    ASSERT_EQ(page->pbNew->text(), RecordEditor::kSave);
    page->pbNew->click();
    settle();
    dialogs.verifyAllShown();
    EXPECT_EQ(number("SELECT count(*) FROM todolist_DBT WHERE TDL_title = 'four'"), 1);
    EXPECT_EQ(column(*page->lbTask, 0),
              (QStringList{QStringLiteral("one"), QStringLiteral("three"), QStringLiteral("four")}));
    EXPECT_EQ(page->lbTask->ListIndex(), 0);
    EXPECT_EQ(page->FTTTitle->toPlainText(), QStringLiteral("one"));
    EXPECT_EQ(page->pbNew->text(), RecordEditor::kNew);
}

} // namespace
