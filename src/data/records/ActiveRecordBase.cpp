/*
 * Supplies the time stamps and the table read that the record classes share. SelectRows finds the
 * adapter of the class, hands it the condition with its bound values, and turns a database error
 * into an empty set with ok left false. FindFirst then gives a null and ListOf an empty list.
 */
#include "data/records/ActiveRecordBase.h"

#include "data/activerecord/DatabaseException.h"
#include "data/activerecord/ZRB_ActiveRecord.h"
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

platform::RecordSet ActiveRecordBase::SelectRows(const platform::ClassInfo& cls, const QString& table,
                                                const QString& where, const QString& order,
                                                const QVariantList& params, bool* ok)
{
    *ok = false;
    std::shared_ptr<ZRB_ActiveRecord::DatabaseAdapter> adapter = ZRB_ActiveRecord::GetContext().ConnectionAdapter_Get(&cls);
    // A class without an adapter is not reported through ok: the exception goes up to the caller.
    if (!adapter)
        throw platform::NilObjectException(QStringLiteral("No database adapter for ") + cls.fullName());
    try {
        platform::RecordSet rs = adapter->SelectList(table, where, order.trimmed(), params);
        *ok = true;
        return rs;
    } catch (const ZRB_ActiveRecord::DatabaseException& e) {
        platform::systemLog().info(e.ErrorMessage);
        return platform::RecordSet();
    }
}

} // namespace Data
