#include "data/CostCounterText.h"

#include "data/Data.h"
#include "data/GlobalModule.h"
#include "platform/Database.h"
#include "platform/NumberFormat.h"
#include "platform/Seams.h"

QString CostCounterText(const QString& table, const QString& key, const QString& failureText, const QString& where)
{
    if (!Data::MainDB)
        return QString();
    platform::Database& db = *Data::MainDB;
    // `table` is one of the program's own counter tables, never user text.
    auto st = db.prepare(QStringLiteral("SELECT total FROM ") + table + QStringLiteral(" WHERE name = ?"));
    platform::RecordSet rs;
    if (st) {
        st->bindText(0, key);
        rs = st->select();
    }
    if (!st || db.error()) {
        platform::dialogs().msgBox(failureText + db.errorMessage() + QStringLiteral("\n") + where);
        return QString();
    }
    if (rs.eof())
        return QStringLiteral("$0.00");
    return platform::FormatNumber(rs.column(0).toDouble(), GlobalModule::gDolMask3);
}

std::optional<QString> CounterKey(const QString& counterTable, const QString& recordTable, const QString& name,
                                  const QString& failureText, const QString& where)
{
    if (!Data::MainDB || name.trimmed() == name)
        return name;
    platform::Database& db = *Data::MainDB;
    // Both tables are the program's own, never user text.
    auto st = db.prepare(QStringLiteral("SELECT name FROM ") + counterTable
                         + QStringLiteral(" WHERE name = ?1 COLLATE BINARY OR (name = ?2 COLLATE BINARY AND NOT EXISTS "
                                          "(SELECT 1 FROM ")
                         + recordTable
                         + QStringLiteral(" WHERE name = ?2 COLLATE BINARY)) ORDER BY name <> ?1 COLLATE BINARY LIMIT 1"));
    platform::RecordSet rs;
    if (st) {
        st->bindText(0, name);
        st->bindText(1, name.trimmed());
        rs = st->select();
    }
    if (!st || db.error()) {
        platform::dialogs().msgBox(failureText + db.errorMessage() + QStringLiteral("\n") + where);
        return std::nullopt;
    }
    return rs.eof() ? name : rs.column(0).toString();
}
