#include "data/modWMRDB.h"

#include "data/Data.h"
#include "data/GlobalModule.h"
#include "platform/Database.h"
#include "platform/Exceptions.h"
#include "platform/Seams.h"

namespace modWMRDB {

namespace {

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
    platform::Database& db = mainDb();
    auto st = db.prepare(QStringLiteral("SELECT count(*) FROM ") + table + QStringLiteral(" WHERE ") + column
                         + QStringLiteral(" = ?") + tail);
    if (!st)
        return -1;
    st->bindType(0, platform::BindKind::Text);
    st->bindText(0, value);
    platform::RecordSet rs = st->select();
    if (db.error())
        return -1;
    return rs.column(0).toInt64();
}

} // namespace

QString DatabaseErrorText(const QString& where)
{
    const platform::Database* db = Data::MainDB.get();
    const QString code = db ? QString::number(db->errorCode()) : QStringLiteral("0");
    const QString message = db ? db->errorMessage() : QString();
    return QStringLiteral("Database Error: ") + code + QStringLiteral("\n\n") + message + QStringLiteral("\n") + where
        + QStringLiteral("\n\n") + GlobalModule::dbshellpath;
}

void DisplayDatabaseError(bool rollback, const QString& where)
{
    platform::dialogs().msgBox(DatabaseErrorText(where));
    if (rollback && Data::MainDB)
        Data::MainDB->rollback();
}

bool DBCkDup(const QString& table, const QString& column, const QString& value, const QString& where)
{
    const qint64 n = countRows(table, column, value, QStringLiteral(" "));
    if (n < 0) {
        DisplayDatabaseError(true, where);
        return false;
    }
    if (n <= 0)
        return true;
    if (!where.isEmpty())
        platform::dialogs().msgBox(QStringLiteral("Duplicate\n\nA record with this name already exists."));
    return false;
}

void DBCleanUp()
{
    if (!GlobalModule::MainDBOpen || !Data::MainDB)
        return;
    platform::Database& db = *Data::MainDB;
    if (!WorthCompacting(db))
        return;
    db.sqlExecute(QStringLiteral("VACUUM"));
    if (db.error()) {
        platform::dialogs().msgBox(QStringLiteral("Could not VACUUM ") + db.errorMessage()
                                   + QStringLiteral("\nmodWMRDB.DBCleanUp"));
        return;
    }
    db.commit();
}

bool WorthCompacting(platform::Database& db)
{
    const qint64 free = db.sqlSelect(QStringLiteral("PRAGMA freelist_count")).column(0).toInt64();
    if (db.error())
        return false;
    const qint64 pages = db.sqlSelect(QStringLiteral("PRAGMA page_count")).column(0).toInt64();
    if (db.error())
        return false;
    return free > 0 && free * 10 >= pages;
}

void TableCGUpdate(const QString& campground, const QString& table, const QString& item, qint64 rate, bool yes)
{
    const QString where = QStringLiteral("modWMRDB.TableCGUpdate");
    platform::Database& db = mainDb();
    const QString key = campground + item;
    const qint64 n = countRows(table, QStringLiteral("cg_item"), key, QString());
    if (n < 0) {
        DisplayDatabaseError(true, where);
        return;
    }
    if (n > 0) {
        db.sqlExecute(QStringLiteral("BEGIN TRANSACTION"));
        auto st = db.prepare(QStringLiteral("UPDATE ") + table
                             + QStringLiteral(" SET campground = ?, item = ?, cg_item = ?, rate = ?, yes = ?, "
                                              "mod_time = ? WHERE cg_item = ?"));
        if (st) {
            st->bindText(0, campground);
            st->bindText(1, item);
            st->bindText(2, key);
            st->bindInt64(3, rate);
            st->bindInt64(4, yes ? 1 : 0);
            st->bindText(5, nowText());
            st->bindText(6, key);
            st->execute();
        }
        if (db.error()) {
            DisplayDatabaseError(true, where);
            return;
        }
    } else {
        db.sqlExecute(QStringLiteral("BEGIN TRANSACTION"));
        db.insertRecord(table, {{QStringLiteral("mod_time"), nowText()},
                                {QStringLiteral("campground"), campground},
                                {QStringLiteral("item"), item},
                                {QStringLiteral("cg_item"), key},
                                {QStringLiteral("rate"), QVariant(static_cast<qlonglong>(rate))},
                                {QStringLiteral("yes"), QVariant(yes)}});
        if (db.error()) {
            DisplayDatabaseError(true, where);
            return;
        }
    }
    db.commit();
    if (db.error())
        DisplayDatabaseError(true, where);
}

} // namespace modWMRDB
