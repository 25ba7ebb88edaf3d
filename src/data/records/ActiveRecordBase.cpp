#include "data/records/ActiveRecordBase.h"

#include "data/Data.h"
#include "platform/Database.h"
#include "platform/Exceptions.h"
#include "platform/Seams.h"

namespace Data {

QDateTime ActiveRecordBase::Now()
{
    return platform::clock().now();
}

QString ActiveRecordBase::NowSQLDateTime()
{
    return Now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString ActiveRecordBase::ListText(const QString& table, const QString& where, const QString& order)
{
    QString sql = QStringLiteral("select  * From ") + table + QStringLiteral(" ");
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    if (!order.trimmed().isEmpty())
        sql += QStringLiteral(" ORDER BY ") + order;
    return sql;
}

platform::RecordSet ActiveRecordBase::Select(const QString& sql, const QVariantList& params, bool* ok)
{
    *ok = false;
    platform::Database* db = MainDB.get();
    if (!db)
        throw platform::NilObjectException(QStringLiteral("Data.MainDB is not set"));
    auto st = db->prepare(sql);
    platform::RecordSet rs;
    if (st) {
        for (int i = 0; i < params.size(); ++i)
            st->bind(i, params.at(i));
        rs = st->select();
    }
    if (db->error()) {
        platform::systemLog().info(db->errorMessage());
        return platform::RecordSet();
    }
    *ok = true;
    return rs;
}

} // namespace Data
