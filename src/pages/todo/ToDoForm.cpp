#include "pages/todo/ToDoForm.h"

#include "data/Data.h"
#include "data/GlobalModule.h"
#include "pages/todo/ToDoContainerControl.h"
#include "platform/Database.h"
#include "platform/RowReader.h"
#include "platform/Seams.h"
#include "platform/widgets/ListBox.h"
#include "platform/widgets/PopupMenu.h"
#include "platform/XDate.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTextEdit>

#include <cmath>
#include <optional>

using namespace ToDoRecords;

namespace {

// The texts that repeat down the list, kept once each.
struct SharedTexts {
    platform::TextPool titles, times, marks, notes;
};

// A task's row from the list's read row: title, due date, due time, the
// priority or "**Completed**", the id, the info trimmed, and the due date's
// sort key (its seconds where the column keeps them, else its text).
void taskCells(platform::ListBox::RowCells& out, SharedTexts& shared, const platform::RowReader& rs)
{
    out.SetSharedText(0, shared.titles, rs, 1);
    // A date as the form stores it is read from the query's bytes once: its
    // seconds are its sort key, as the general reader would make them.
    const std::optional<platform::ShortDate> stored =
        rs.isText(2) ? platform::ReadShortDate(rs.utf8(2)) : std::nullopt;
    QString date;
    if (stored) {
        out.SetDateText(1, rs.utf8(2));
    } else {
        date = rs.text(2);
        out.SetDateText(1, date.toUtf8());
    }
    out.SetSharedText(2, shared.times, rs, 3);
    // The flag as this program stores it is read without a conversion.
    const QByteArrayView flag = rs.utf8(5);
    const bool done = flag == "1" || (flag != "0" && IsCompleted(QString::fromUtf8(flag)));
    if (done)
        out.SetSharedText(3, shared.marks, QStringLiteral("**Completed**"));
    else
        out.SetSharedText(3, shared.marks, rs, 4);
    out.SetId(4, rs.int64(0));
    // A note whose first and last characters are plain ASCII and no blank
    // is pooled from its bytes; only one that may need trimming is made a
    // text first.
    const QByteArrayView noteBytes = rs.isText(6) ? rs.utf8(6) : QByteArrayView();
    const auto plainEnd = [](char c) { return uchar(c) < 0x80 && !QChar::isSpace(uchar(c)); };
    if (rs.isText(6) && (noteBytes.isEmpty() || (plainEnd(noteBytes.front()) && plainEnd(noteBytes.back())))) {
        out.SetSharedText(5, shared.notes, rs, 6);
    } else {
        QString note = rs.text(6);
        if (!note.isEmpty() && (note.front().isSpace() || note.back().isSpace()))
            note = note.trimmed();
        out.SetSharedText(5, shared.notes, note);
    }
    if (stored) {
        out.SetDateKey(6, stored->totalSeconds());
        return;
    }
    const QString t = date.trimmed();
    const std::optional<platform::XDate> d = platform::XDate::parse(t);
    const double seconds = d ? d->totalSeconds() : 0;
    if (d && seconds == std::trunc(seconds) && std::fabs(seconds) < 1e15)
        out.SetDateKey(6, qint64(seconds));
    else
        out.SetText(6, d ? d->sortKey() : t);
}

// A failed fill lists no task and counts none.
void listFailed(platform::ListBox& list)
{
    const QString message = Data::MainDB->errorMessage();
    list.DeleteAllRows();
    GlobalModule::NumOfToDoRecords = 0;
    platform::dialogs().msgBox(QStringLiteral("Error reading ToDoList Table: ") + message
                               + QStringLiteral("\nToDoContainerControl.ToDoPopLB"));
}

} // namespace

void ToDoForm::FillList(platform::ListBox& list)
{
    m_fillFailed = false;
    if (!Data::MainDB)
        return;
    // The tasks are listed in stored order: no heading is marked.
    list.SetSortedColumn(-1);
    const bool all = m_page.Filter() == Filter::All;
    // Every task counts, shown or not: under "All" they are counted as read.
    GlobalModule::NumOfToDoRecords = all ? 0 : CountTasks();
    // A count that cannot be read fails the fill as a failed list read does.
    if (Data::MainDB->error()) {
        m_fillFailed = true;
        listFailed(list);
        return;
    }
    // Read straight from the query: the filter is its WHERE.
    const std::unique_ptr<platform::RowReader> rs = ReadListRows(m_page.Filter());
    // Ids are written when read (drawn, loaded), not for every task here.
    list.SetColumnFormat(4, platform::ListBox::Appender::kIdPattern);
    list.SetColumnFormat(6, platform::kSortKeyPattern);
    // Dates are kept as their seconds where the column writes them back
    // alike; titles, times, priorities and notes repeat and are kept once.
    list.SetColumnDates(1);
    {
        SharedTexts shared;
        platform::ListBox::Appender add(list);
        while (rs->next()) {
            add.Add();
            taskCells(add, shared, *rs);
            if (all)
                ++GlobalModule::NumOfToDoRecords;
        }
        add.SetSharedTexts(0, shared.titles.texts());
        add.SetSharedTexts(2, shared.times.texts());
        add.SetSharedTexts(3, shared.marks.texts());
        add.SetSharedTexts(5, shared.notes.texts());
    }
    // A read that breaks off lists no task, as one that fails at once.
    if (Data::MainDB->error()) {
        m_fillFailed = true;
        listFailed(list);
    }
}

bool ToDoForm::LoadRecord(int row)
{
    m_saved = 0;
    m_added = false;
    bool failed = false;
    const std::optional<Task> t = LoadTask(m_page.lbTask->Cell(row, 4).toLongLong(), failed);
    m_goneChosen = !t && !failed;
    if (!t) {
        // A failed read leaves the form and its buttons as they were; a
        // task gone meanwhile only ends at rest, the title focused.
        if (failed)
            LoadFailed();
        else
            m_page.FTTTitle->setFocus();
        return false;
    }
    m_page.ShowTask(*t);
    m_loaded = t;
    m_page.FTTTitle->setFocus();
    return true;
}

void ToDoForm::ClearForm()
{
    m_loaded.reset();
    m_saved = 0;
    m_added = false;
    m_goneChosen = false;
    // Emptying a task on show is an edit, as typing is.
    m_clearedContent = !m_page.TFdate->text().isEmpty() || !m_page.TFtime->text().isEmpty()
        || !m_page.FTTTitle->document()->isEmpty() || !m_page.fteaction->document()->isEmpty()
        || m_page.cbComp->isChecked();
    for (QLineEdit* f : {m_page.tfID, m_page.TFdate, m_page.TFtime})
        f->clear();
    m_page.FTTTitle->clear();
    m_page.fteaction->clear();
    m_page.cbComp->setChecked(false);
    m_page.ForgetShown();
    // The priority chosen last is kept for the next task; with none chosen
    // (a stored priority the menu does not offer) the next task has none.
    m_page.pumPrty->setProperty("storedPriority", QString());
    m_page.pumPrty->setProperty("shownPriorityRow", QVariant());
}

bool ToDoForm::write(qint64 id)
{
    Task t = m_page.FormTask();
    t.id = id;
    m_saved = SaveTask(t, id > 0 && m_loaded ? &*m_loaded : nullptr, &m_written);
    return m_saved > 0;
}

bool ToDoForm::AddRecord()
{
    m_added = write(0);
    // The form holds the task just stored: should the list not be read
    // again, a further save updates it instead of adding it a second time.
    if (m_added)
        m_page.tfID->setText(QString::number(m_saved));
    return m_added;
}

bool ToDoForm::UpdateRecord()
{
    m_added = false;
    return write(m_page.tfID->text().toLongLong());
}

bool ToDoForm::DeleteRecord(int row)
{
    return DeleteTask(m_page.lbTask->Cell(row, 4).toLongLong());
}

bool ToDoForm::HasStoredRecords()
{
    const qint64 stored = CountTasks();
    // A count that cannot be read is no sign that none is stored: a save
    // would add the task on show a second time.
    if (Data::MainDB && Data::MainDB->error())
        return true;
    GlobalModule::NumOfToDoRecords = stored;
    return stored > 0;
}

bool ToDoForm::HoldsNoStoredRecord() const
{
    return m_page.tfID->text().isEmpty();
}

QString ToDoForm::FormKey() const
{
    // After an add the list is filled again and shows its first task.
    if (m_added)
        return QString();
    return m_saved > 0 ? QString::number(m_saved) : m_page.tfID->text();
}

bool ToDoForm::WriteRow(platform::ListBox& list, int row)
{
    // An added task is listed by a fill under the filter (an update stays in
    // its row until the next fill), and so is one saved while a gone task's
    // row was chosen: that row is not the saved task's. One added while the
    // list stays unread takes a row of its own.
    if (m_saved <= 0 || (m_added && !m_fillFailed) || m_goneChosen)
        return false;
    // The row takes what was just written; the filter and the date's sort
    // key apply again at the next fill.
    platform::ListBox::RowCells out(list, row);
    out.SetId(4, m_saved);
    out.SetText(0, m_written.title);
    out.SetDateText(1, m_written.date.toUtf8());
    out.SetText(2, m_written.time);
    out.SetText(5, m_written.info.trimmed());
    out.SetText(3, m_written.completed ? QStringLiteral("**Completed**") : m_written.priority);
    return true;
}

void ToDoForm::OnNew()
{
    m_page.FTTTitle->setFocus();
}
