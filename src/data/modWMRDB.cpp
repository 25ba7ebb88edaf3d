/*
 * Gathers the helpers that work on the main connection, Data::MainDB: error messages, duplicate
 * checks, compacting, and saving a campground's rate item. The counting functions return -1 on
 * failure, and their callers turn that into a message box and a rollback. Writes run under a
 * Data::Transaction and end in FinishWrite, which commits only if the connection shows no error.
 * Messages are built from the connection's current error, so they have to be shown before other
 * work on it.
 */
#include "data/modWMRDB.h"

#include "data/Data.h"
#include "data/GlobalModule.h"
#include "data/Transaction.h"
#include "platform/Database.h"
#include "platform/Exceptions.h"
#include "platform/LongTask.h"
#include "platform/Seams.h"

namespace modWMRDB {

namespace {

// For code that cannot go on without a connection; the functions that show errors test
// Data::MainDB themselves, so they also work without one.
platform::Database& mainDb()
{
    if (!Data::MainDB)
        throw platform::NilObjectException(QStringLiteral("Data.MainDB is not set"));
    return *Data::MainDB;
}

QString nowText()
{
    return platform::clock().now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// count(*) of rows whose `column` holds `value`; -1 after an error.
qint64 countRows(const QString& table, const QString& column, const QString& value, const QString& tail)
{
    // Placeholders can stand for values only, so table, column and tail become part of the SQL
    // text as they are. They must be names and clauses fixed by the program, never typed input.
    platform::Database& db = mainDb();
    auto st = db.prepare(QStringLiteral("SELECT count(*) FROM ") + table + QStringLiteral(" WHERE ") + column
                         + QStringLiteral(" = ?") + tail);
    if (!st)
        return -1;
    st->bindType(0, platform::BindKind::Text);
    st->bindText(0, value);
    platform::RecordSet rs = st->select();
    // Checked before the cell is read, so that a failed query is not taken for a count.
    if (db.error())
        return -1;
    return rs.column(0).toInt64();
}

} // namespace

QString DatabaseErrorText(int code, const QString& message, const QString& where, const QString& path)
{
    return QStringLiteral("Database Error: ") + QString::number(code) + QStringLiteral("\n\n") + message
        + QStringLiteral("\n") + where + QStringLiteral("\n\n") + path;
}

QString DatabaseErrorText(const QString& where)
{
    // Without a connection the text is still built, with code 0 and an empty message.
    const platform::Database* db = Data::MainDB.get();
    return DatabaseErrorText(db ? db->errorCode() : 0, db ? db->errorMessage() : QString(), where,
                             GlobalModule::dbshellpath);
}

// Takes the error as values, for callers that have already read it from the connection or want
// another path shown.
void ShowDatabaseError(int code, const QString& message, bool rollback, const QString& where, const QString& path)
{
    platform::dialogs().msgBox(DatabaseErrorText(code, message, where, path));
    if (rollback && Data::MainDB)
        Data::MainDB->rollback();
}

// Must be called while the error of the failed read, if there was one, is still on the connection,
// since that decides which message appears.
void TellUpdateFoundNone(const QString& kind, const QString& name, const QString& where)
{
    // A read that failed is not a record gone: the error says what happened.
    if (Data::MainDB && Data::MainDB->error())
        DisplayDatabaseError(false, where);
    else
        platform::dialogs().msgBox(QStringLiteral("The ") + kind + QStringLiteral(" '") + name
                                   + QStringLiteral("' is no longer in the database; nothing was saved."));
}

void DisplayDatabaseError(bool rollback, const QString& where)
{
    // The text is taken from the connection before the rollback, which could replace the error it
    // holds.
    platform::dialogs().msgBox(DatabaseErrorText(where));
    if (rollback && Data::MainDB)
        Data::MainDB->rollback();
}

bool DBCkDup(const QString& table, const QString& column, const QString& value, const QString& where)
{
    return DBCkDup(table, column, value, where, GlobalModule::dbshellpath);
}

// True means the value is free to use; a duplicate and a failed count both give false. An empty
// `where` silences the duplicate message but not the error message. A failed count also rolls back
// whatever transaction is open.
bool DBCkDup(const QString& table, const QString& column, const QString& value, const QString& where,
             const QString& errorPath)
{
    const qint64 n = countRows(table, column, value, QStringLiteral(" "));
    if (n < 0) {
        const platform::Database& db = mainDb();
        ShowDatabaseError(db.errorCode(), db.errorMessage(), true, where, errorPath);
        return false;
    }
    if (n <= 0)
        return true;
    if (!where.isEmpty())
        platform::dialogs().msgBox(QString::fromLatin1(kDuplicateMessage));
    return false;
}

// Counts rows whose name equals `name` once spaces, tabs and line ends around it are ignored: a
// stored " Oak " counts for "Oak". Rows named exactly `except` are left out.
qint64 TrimmedNameCount(const QString& table, const QString& name, const QString& except)
{
    platform::Database& db = mainDb();
    auto st = db.prepare(QStringLiteral("SELECT count(*) FROM ") + table
                         + QStringLiteral(" WHERE trim(name, char(32, 9, 10, 13)) = ? AND name IS NOT ?"));
    if (!st)
        return -1;
    st->bindText(0, name.trimmed());
    // IS NOT treats NULL as a value: with NULL bound, each row that has a name passes and nothing
    // is excluded. With <> the comparison would yield NULL and no row would count. An empty but
    // non-null `except` is bound as text.
    if (except.isNull())
        st->bindNull(1);
    else
        st->bindText(1, except);
    platform::RecordSet rs = st->select();
    if (db.error())
        return -1;
    return rs.column(0).toInt64();
}

// Like DBCkDup it returns true for a free name, but it reports a duplicate even when `where` is
// empty.
bool DBCkDupTrimmed(const QString& table, const QString& name, const QString& where)
{
    const qint64 n = TrimmedNameCount(table, name);
    if (n < 0) {
        DisplayDatabaseError(true, where);
        return false;
    }
    if (n == 0)
        return true;
    platform::dialogs().msgBox(QString::fromLatin1(kDuplicateMessage));
    return false;
}

void DBCleanUp()
{
    if (!GlobalModule::MainDBOpen || !Data::MainDB)
        return;
    // Rewriting the file is costly, so it is done only when enough of it is free pages.
    if (!WorthCompacting(mainDb()))
        return;
    Vacuum(QStringLiteral("modWMRDB.DBCleanUp"));
}

// SQLite refuses VACUUM inside a transaction, so none may be open on the connection here.
void Vacuum(const QString& where)
{
    platform::Database& db = mainDb();
    // A large file takes seconds to rewrite: past a second the user sees why
    // the program waits (no Cancel: the rewrite is one statement).
    platform::LongTask task(QStringLiteral("Compacting the database…"), 0, platform::LongTask::Stop::NoCancel);
    db.sqlExecuteTicking(QStringLiteral("VACUUM"), [&task] { task.step(0); });
    // Ended before the error is shown, so the task is not still running while the message box
    // waits.
    task.finish();
    if (db.error()) {
        platform::dialogs().msgBox(QStringLiteral("Could not VACUUM ") + db.errorMessage() + QStringLiteral("\n")
                                   + where);
        return;
    }
}

// Last step of a write: true only once the commit has succeeded. Errors of the statements before
// it are caught here, so callers need not test each one.
bool FinishWrite(Data::Transaction& tx, const QString& where)
{
    platform::Database& db = mainDb();
    if (db.error()) {
        // No rollback is asked for; the uncommitted transaction is left to `tx`.
        DisplayDatabaseError(false, where);
        return false;
    }
    if (tx.commit())
        return true;
    // The guard holds the words of a begin or commit that failed; the
    // connection has none left of a transaction that never began.
    tx.ShowError(where);
    return false;
}

// True when at least a tenth of the pages are free: 50 of 500 gives 500 >= 500, 49 gives 490 and
// is not enough. A failed query counts as no.
bool WorthCompacting(platform::Database& db)
{
    const qint64 free = db.sqlSelect(QStringLiteral("PRAGMA freelist_count")).column(0).toInt64();
    if (db.error())
        return false;
    const qint64 pages = db.sqlSelect(QStringLiteral("PRAGMA page_count")).column(0).toInt64();
    if (db.error())
        return false;
    // The first test matters when both counts are 0, as 0 >= 0 would otherwise pass.
    return free > 0 && free * 10 >= pages;
}

// Updates the rows for this campground and item, or inserts one if there are none. A kept value,
// when present, is written in place of `rate` or `yes`, even if it holds NULL.
bool TableCGUpdate(const QString& campground, const QString& table, const QString& item, double rate, bool yes,
                   const std::optional<QVariant>& keptRate, const std::optional<QVariant>& keptYes)
{
    const QString where = QStringLiteral("modWMRDB.TableCGUpdate");
    platform::Database& db = mainDb();
    // The two names joined without a separator, so "Oak" and "Fee" give "OakFee". The row is found
    // by this text, so it must be built the same way wherever cg_item is written.
    const QString key = campground + item;
    const qint64 n = countRows(table, QStringLiteral("cg_item"), key, QString());
    if (n < 0) {
        DisplayDatabaseError(true, where);
        return false;
    }
    Data::Transaction tx(db);
    if (n > 0) {
        auto st = db.prepare(QStringLiteral("UPDATE ") + table
                             + QStringLiteral(" SET campground = ?, item = ?, cg_item = ?, rate = ?, yes = ?, "
                                              "mod_time = ? WHERE cg_item = ?"));
        // A statement that could not be prepared is skipped here and left to the error check in
        // FinishWrite.
        if (st) {
            st->bindText(0, campground);
            st->bindText(1, item);
            st->bindText(2, key);
            st->bindKeptOr(3, keptRate, rate);
            st->bindKeptOr(4, keptYes, qint64(yes ? 1 : 0));
            st->bindText(5, nowText());
            // Bound a second time for the WHERE clause; position 2 writes the same key back.
            st->bindText(6, key);
            st->execute();
        }
    } else {
        db.insertRecord(table, {{QStringLiteral("mod_time"), nowText()},
                                {QStringLiteral("campground"), campground},
                                {QStringLiteral("item"), item},
                                {QStringLiteral("cg_item"), key},
                                {QStringLiteral("rate"), keptRate ? *keptRate : QVariant(rate)},
                                {QStringLiteral("yes"), keptYes ? *keptYes : QVariant(yes)}});
    }
    return FinishWrite(tx, where);
}

} // namespace modWMRDB
