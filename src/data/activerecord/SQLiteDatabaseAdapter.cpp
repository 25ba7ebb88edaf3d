/*
 * Ties the general adapter to one connection, which it co-owns, and answers the last inserted row
 * id and the transaction depth from it.
 */
#include "data/activerecord/SQLiteDatabaseAdapter.h"

#include "data/activerecord/DatabaseException.h"
#include "platform/Database.h"

namespace ZRB_ActiveRecord {

SQLiteDatabaseAdapter::SQLiteDatabaseAdapter(const std::shared_ptr<platform::Object>& connection)
{
    if (!connection)
        throw platform::RuntimeException(QString());
    // Once the constructor has succeeded m_db is not null, so the other methods use it without a
    // check.
    m_db = std::dynamic_pointer_cast<platform::Database>(connection);
    if (!m_db)
        throw platform::IllegalCastException(QStringLiteral("Illegal cast from ") + connection->classInfo().fullName()
                                             + QStringLiteral(" to platform.Database"));
}

qint64 SQLiteDatabaseAdapter::TransactionDepth() const
{
    return m_db->transactionDepth();
}

qint64 SQLiteDatabaseAdapter::GetLastInsertID()
{
    return m_db->lastRowID();
}

} // namespace ZRB_ActiveRecord
