#pragma once

// What the To-do page does with the task table, apart from its controls:
// the tasks under the To-Do / Done / All filter, and writing one task.

#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <optional>
#include <vector>

namespace platform {
class RowReader;
}

namespace ToDoRecords {

// The filter: tasks not completed, completed ones, or all.
enum class Filter { ToDo = 0, Done = 1, All = 2 };

// One task as the form shows it.
struct Task {
    qint64 id = 0;   // 0: not stored yet
    QString title;
    QString date;
    QString time;
    QString priority;
    bool completed = false;
    // The flag as stored, and kept so while its box is left alone (also
    // none, or a text another program wrote).
    QVariant storedCompleted;
    std::optional<QVariant> untouchedCompleted;
    QString info;
};

// The sort key of a due date: its total seconds "00000000000.0" when it
// reads as a date, else the text trimmed.
QString DateSortKey(const QString& date);

// The list's rows straight from the query: id, title, date, time,
// priority, the completed flag as stored, and info; the tasks under the
// filter in stored order.
std::unique_ptr<platform::RowReader> ReadListRows(Filter filter);
// True for a stored completed flag that holds true ("1" as the binding
// stores it, or "true"); anything else is an open task.
bool IsCompleted(QStringView stored);
// How many tasks are stored (under no filter).
qint64 CountTasks();
// The stored task; nothing when it is gone, or after a reported failure
// (`failed` then set).
std::optional<Task> LoadTask(qint64 id, bool& failed);
// Stores the task (its texts trimmed, but for those still equal to their
// text in `stored`, the task as loaded): id 0 adds it; a task gone meanwhile
// is not written again. Runs inside the caller's transaction. The stored
// id, or 0 after the user was told why. `written`, when given, takes the
// texts as they were written.
qint64 SaveTask(const Task& task, const Task* stored = nullptr, Task* written = nullptr);
// Deletes the task (one deleted meanwhile needs nothing); false after the
// error box, or the message that the delete was refused.
bool DeleteTask(qint64 id);

// Writes every task, whatever the filter, to "WMRL Export ToDo List.csv" in
// the folder the user picks.
void HandleExport_csv();

} // namespace ToDoRecords
