#include "pages/todo/ToDoRecords.h"

#include "data/CsvExport.h"
#include "data/Data.h"
#include "data/modWMRDB.h"
#include "data/records/ActiveRecordBase.h"
#include "platform/Database.h"
#include "platform/Exceptions.h"
#include "platform/RowReader.h"
#include "platform/Seams.h"
#include "platform/XDate.h"

namespace ToDoRecords {

namespace {

// A completed flag as the binding stores a Boolean ("1"), or as another
// program may have written it: read as IsCompleted reads it, so a task is
// listed under the filter its mark and check box show (an absent flag is
// not done).
const QString kCompleted = QStringLiteral(
    "coalesce(lower(trim(TDL_comp, ' ' || char(9, 10, 11, 12, 13))) IN ('1', 'true'), 0)");
// The order is a contract: taskOf and the list's row reader take these columns by position, so the
// id must stay 0, the flag 5 and the info 6.
const QString kColumns = QStringLiteral("TDL_id, TDL_title, TDL_date, TDL_time, TDL_pri, TDL_comp, TDL_info_rtf");

// Throws when no database is open, so the functions here need no null test of their own.
platform::Database& db()
{
    if (!Data::MainDB)
        throw platform::NilObjectException(QStringLiteral("Data.MainDB is not set"));
    return *Data::MainDB;
}

// The flag is kept twice, raw in storedCompleted and as read in completed. untouchedCompleted
// stays unset here.
Task taskOf(const platform::RecordSet& rs)
{
    Task t;
    t.id = rs.column(0).toInt64();
    t.title = rs.column(1).toString();
    t.date = rs.column(2).toString();
    t.time = rs.column(3).toString();
    t.priority = rs.column(4).toString();
    t.storedCompleted = rs.column(5).toVariant();
    t.completed = IsCompleted(rs.column(5).toString());
    t.info = rs.column(6).toString();
    return t;
}

} // namespace

// A text that does not read as a date sorts as itself: " soon " gives "soon".
QString DateSortKey(const QString& date)
{
    const QString t = date.trimmed();
    const std::optional<platform::XDate> d = platform::XDate::parse(t);
    return d ? d->sortKey() : t;
}

// Blanks around the flag and the case of "true" do not matter: " TRUE " is done, while "yes", "2"
// and an empty text are open.
bool IsCompleted(QStringView stored)
{
    const QStringView t = stored.trimmed();
    return t == u"1" || t.compare(u"true", Qt::CaseInsensitive) == 0;
}

// The coalesce in kCompleted matters for the NOT: a NULL flag would otherwise make both conditions
// NULL, and the task would be listed under neither To-Do nor Done.
std::unique_ptr<platform::RowReader> ReadListRows(Filter filter)
{
    QString sql = QStringLiteral("SELECT ") + kColumns + QStringLiteral(" FROM todolist_DBT");
    if (filter == Filter::ToDo)
        sql += QStringLiteral(" WHERE NOT ") + kCompleted;
    else if (filter == Filter::Done)
        sql += QStringLiteral(" WHERE ") + kCompleted;
    return std::make_unique<platform::RowReader>(db(), sql);
}

// Gives 0 for a failed read as well as for an empty table; a caller that must tell them apart asks
// error() next.
qint64 CountTasks()
{
    platform::RecordSet rs = db().sqlSelect(QStringLiteral("SELECT count(*) FROM todolist_DBT"));
    return db().error() ? 0 : rs.column(0).toInt64();
}

std::optional<Task> LoadTask(qint64 id, bool& failed)
{
    failed = false;
    auto st = db().prepare(QStringLiteral("SELECT ") + kColumns + QStringLiteral(" FROM todolist_DBT WHERE TDL_id = ?"));
    platform::RecordSet rs;
    if (st) {
        st->bindInt64(0, id);
        rs = st->select();
    }
    if (!st || db().error()) {
        modWMRDB::DisplayDatabaseError(true, QStringLiteral("ToDoContainerControl.ToDoPopData"));
        failed = true;
        return std::nullopt;
    }
    // No row is not a failure: `failed` stays false, which is how the form tells a task gone
    // meanwhile from a read that broke.
    if (rs.eof())
        return std::nullopt;
    return taskOf(rs);
}

qint64 SaveTask(const Task& t, const Task* stored, Task* written)
{
    const QString where = t.id > 0 ? QStringLiteral("ToDoContainerControl.ToDoUpdate")
                                   : QStringLiteral("ToDoContainerControl.ToDoAdd");
    // A text the user left alone is written as stored, blanks and all.
    const auto text = [&t, stored](QString Task::*member) {
        const QString& value = t.*member;
        // With " Call " stored and unchanged, the blanks are kept; edited to " Call Bob ", it is
        // written as "Call Bob". A new task has no stored text, so its texts are all trimmed.
        return stored && value == (*stored).*member ? value : value.trimmed();
    };
    // Set only when the id is found. It then picks UPDATE over INSERT, the eighth binding and the
    // id returned.
    bool held = false;
    if (t.id > 0) {
        auto check = db().prepare(QStringLiteral("SELECT 1 FROM todolist_DBT WHERE TDL_id = ?"));
        if (check) {
            check->bindInt64(0, t.id);
            held = !check->select().eof();
        }
        // Tested before `held`, since a failed check also leaves it false and would be reported as
        // a deleted task.
        if (!check || db().error()) {
            modWMRDB::DisplayDatabaseError(false, where);
            return 0;
        }
        // A task deleted meanwhile stays deleted: the form keeps the edits.
        if (!held) {
            platform::dialogs().msgBox(QStringLiteral("This task is no longer stored; nothing was saved."));
            return 0;
        }
    }
    // A text an older file left NULL stays NULL while it is left empty.
    auto st = db().prepare(
        held ? QStringLiteral("UPDATE todolist_DBT SET %1, %2, %3, %4, TDL_comp = ?5, %5, mod_time = ?7 WHERE TDL_id = ?8")
                   .arg(platform::SetKeepingNull(QStringLiteral("TDL_title"), 1),
                        platform::SetKeepingNull(QStringLiteral("TDL_date"), 2),
                        platform::SetKeepingNull(QStringLiteral("TDL_time"), 3),
                        platform::SetKeepingNull(QStringLiteral("TDL_pri"), 4),
                        platform::SetKeepingNull(QStringLiteral("TDL_info_rtf"), 6))
             : QStringLiteral("INSERT INTO todolist_DBT (TDL_title, TDL_date, TDL_time, TDL_pri, "
                              "TDL_comp, TDL_info_rtf, mod_time, TDL_version) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?, '01')"));
    // Bindings count from 0 and the numbered placeholders from 1, so index 5 fills ?6. Both
    // statements take indexes 0 to 6 in the same order; only the UPDATE has an eighth, the id.
    if (st) {
        Task out = t;
        out.title = text(&Task::title);
        out.date = text(&Task::date);
        out.time = text(&Task::time);
        out.priority = text(&Task::priority);
        out.info = text(&Task::info);
        st->bindText(0, out.title);
        st->bindText(1, out.date);
        st->bindText(2, out.time);
        st->bindText(3, out.priority);
        st->bindKeptOr(4, t.untouchedCompleted, t.completed ? QStringLiteral("1") : QStringLiteral("0"));
        st->bindText(5, out.info);
        // Filled before the statement runs, so it holds the texts even if the write then fails;
        // only a returned id above 0 says they were stored.
        if (written)
            *written = out;
        st->bindText(6, Data::ActiveRecordBase::NowSQLDateTime());
        if (held)
            st->bindInt64(7, t.id);
        st->execute();
    }
    if (!st || db().error()) {
        modWMRDB::DisplayDatabaseError(false, where);
        return 0;
    }
    // An update keeps its id; an add takes the one the database has just given the new row.
    return held ? t.id : db().lastRowID();
}

// True means the task is no longer stored, whether this call removed it or it was already gone.
bool DeleteTask(qint64 id)
{
    const QString where = QStringLiteral("ToDoContainerControl.ToDoDelete");
    auto find = db().prepare(QStringLiteral("SELECT TDL_id FROM ToDoList_DBT WHERE TDL_id = ? "));
    platform::RecordSet found;
    if (find) {
        find->bindInt64(0, id);
        found = find->select();
    }
    if (!find || db().error()) {
        modWMRDB::DisplayDatabaseError(true, where);
        return false;
    }
    // A task deleted meanwhile has nothing left to delete.
    if (found.eof())
        return true;
    auto st = db().prepare(QStringLiteral("DELETE FROM todolist_DBT WHERE TDL_id = ?"));
    if (st) {
        st->bindInt64(0, id);
        st->execute();
    }
    if (!st || db().error()) {
        platform::dialogs().msgBox(QStringLiteral("Could not delete ToDoList data: ") + db().errorMessage()
                                   + QStringLiteral("\n") + where);
        return false;
    }
    return true;
}

void HandleExport_csv()
{
    const GlobalModule::ExportKind kind{QStringLiteral("WMRL Export ToDo List.csv"),
                                        QStringLiteral("ToDo List records exported: "),
                                        QStringLiteral("Error reading ToDoList Table: "),
                                        QStringLiteral("ToDoContainerControl.HandleExport_csv")};
    // This is the order of the values in each exported record. They are fetched by name, so the
    // table's own column order does not matter.
    const QStringList columns{QStringLiteral("TDL_title"), QStringLiteral("TDL_date"), QStringLiteral("TDL_time"),
                              QStringLiteral("TDL_pri"), QStringLiteral("TDL_comp"), QStringLiteral("TDL_info_rtf")};
    GlobalModule::RunExport(kind, columns, 0, [&columns](GlobalModule::CsvExportFile& file) {
        platform::RecordSet rs = db().sqlSelect(QStringLiteral("Select * FROM todolist_DBT"));
        if (db().error())
            return GlobalModule::ExportRead::Failed;
        // Stops at the first failed write instead of reading on through the table; Failed above is
        // kept for a table that could not be read.
        for (; !rs.eof() && !file.failed(); rs.moveNext()) {
            QStringList values;
            for (const QString& name : columns)
                values << rs.field(name).toString();
            file.writeRecord(values);
        }
        return GlobalModule::ExportRead::Done;
    });
}

} // namespace ToDoRecords
