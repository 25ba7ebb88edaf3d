/*
 * Keeps one-time marks as keys in t_app_control: a key counts as recorded when at least one row
 * carries it. Each function first asks whether the table exists and checks for a database error
 * before trusting the answer, because a failed look-up must not pass for a missing table. Only
 * record creates the table.
 */
#include "data/AppControl.h"

#include "data/GlobalModule.h"
#include "data/schema/SchemaTables.h"
#include "platform/Database.h"
#include "platform/XDate.h"

namespace AppControl {

// Three answers: true, false, or nothing when the database could not be read. A missing table is a
// plain false.
std::optional<bool> recorded(platform::Database& db, const QString& key)
{
    const bool table = GlobalModule::DoesTableExist(&db, QStringLiteral("t_app_control"));
    if (db.error())
        return std::nullopt;
    if (!table)
        return false;
    auto st = db.prepare(QStringLiteral("SELECT count(*) FROM t_app_control WHERE keyfield = ? "));
    if (!st)
        return std::nullopt;
    st->bindText(0, key);
    const platform::RecordSet rs = st->select();
    if (db.error())
        return std::nullopt;
    return rs.column(0).toInt64() > 0;
}

bool isRecorded(platform::Database& db, const QString& key)
{
    // A failed read becomes false here; call recorded where that difference matters.
    return recorded(db, key).value_or(false);
}

bool record(platform::Database& db, const QString& key)
{
    const bool table = GlobalModule::DoesTableExist(&db, QStringLiteral("t_app_control"));
    if (db.error())
        return false;
    // Made on first use, before the insert that needs it.
    if (!table) {
        db.sqlExecute(SchemaTables::appControlCreateSql());
        if (db.error())
            return false;
    }
    db.insertRecord(QStringLiteral("t_app_control"), {{QStringLiteral("keyfield"), key},
                                                      {QStringLiteral("valuefield"), QStringLiteral("1")},
                                                      {QStringLiteral("mod_time"), platform::XDate::now().sqlDateTime()}});
    return !db.error();
}

bool forget(platform::Database& db, const QString& key)
{
    // Unread, the table list is no sign that there is nothing to remove.
    const bool table = GlobalModule::DoesTableExist(&db, QStringLiteral("t_app_control"));
    if (db.error())
        return false;
    // Without the table no key can be recorded, so the goal is already met. A key that has no row
    // also succeeds.
    if (!table)
        return true;
    auto st = db.prepare(QStringLiteral("DELETE FROM t_app_control WHERE keyfield = ? "));
    if (!st)
        return false;
    st->bindText(0, key);
    st->execute();
    return !db.error();
}

} // namespace AppControl
