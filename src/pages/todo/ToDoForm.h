#pragma once

// The To-do page's record form: how a task fills a row of the task list and
// the form beside it, and what adding, updating and deleting a task does.

#include "pages/RecordEditor.h"
#include "pages/todo/ToDoRecords.h"

#include <QString>

#include <optional>

class ToDoContainerControl;

class ToDoForm final : public RecordForm {
public:
    explicit ToDoForm(ToDoContainerControl& page) : RecordForm(4), m_page(page) {}

    void FillList(platform::ListBox& list) override;
    bool ListedEveryRecord() const override { return !m_fillFailed; }
    // A task added while the list stays unread is listed alone under its id.
    QString KeyListedAlone(const QString& savedKey) const override
    {
        return m_saved > 0 ? QString::number(m_saved) : savedKey;
    }
    bool LoadRecord(int row) override;
    // After a failed read the row of the record on show is selected again:
    // under the chosen row, Delete took that row's record instead.
    bool FailedLoadReselectsOpenRow() const override { return true; }
    // The item deleted is gone from the file: when the one chosen next
    // cannot be read, the form shows none rather than the deleted one.
    bool FailedLoadAfterDeleteEmptiesForm() const override { return true; }
    // A new task let go whose task to show next cannot be read stays new:
    // taken for a stored task, its Save was refused or written over that one.
    bool FailedCancelKeepsEdits() const override { return true; }
    void ClearForm() override;
    bool Verify() override { return true; }
    bool AddRecord() override;
    bool UpdateRecord() override;
    bool DeleteRecord(int row) override;
    QString SaveRoutine(bool adding) const override
    {
        return adding ? QStringLiteral("ToDoAdd") : QStringLiteral("ToDoUpdate");
    }
    QString DeleteRoutine() const override { return QStringLiteral("ToDoDelete"); }
    bool HasStoredRecords() override;
    // A form with no id holds no stored task (emptied by a delete whose next
    // task cannot be read): a save adds what is typed there, as after New.
    bool HoldsNoStoredRecord() const override;
    QString FormKey() const override;
    bool WriteRow(platform::ListBox& list, int row) override;
    // An updated task keeps its row, whatever order the list stands in.
    void PlaceRow(platform::ListBox&, int) override {}
    void OnNew() override;
    // New on a task on show emptied it: Save is offered at once.
    bool NewFilledIn() const override { return m_clearedContent; }
    // A task added at the question before another row leaves the list
    // filled again, its first task shown.
    AfterSavedRowChange RowAfterSavedChange(bool added) const override
    {
        return added ? AfterSavedRowChange::KeepSaved : AfterSavedRowChange::OpenChosen;
    }

private:
    // Writes the form into the task `id` (0 adds one); false after the error box.
    bool write(qint64 id);

    ToDoContainerControl& m_page;
    qint64 m_saved = 0;
    bool m_added = false;   // the last save added a task
    // The row chosen last holds a task gone behind the page: the form still
    // shows the task before it, which a save writes to its own row.
    bool m_goneChosen = false;
    bool m_clearedContent = false;   // the last clearing emptied a field
    bool m_fillFailed = false;   // the last fill could not read the list
    // The task on show as stored: a text left alone is saved as stored.
    std::optional<ToDoRecords::Task> m_loaded;
    // The task as the last save wrote it, for its list row.
    ToDoRecords::Task m_written;
};
