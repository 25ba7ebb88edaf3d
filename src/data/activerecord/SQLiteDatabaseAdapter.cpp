#include "data/activerecord/SQLiteDatabaseAdapter.h"

#include "data/activerecord/DatabaseException.h"
#include "platform/Database.h"

namespace ZRB_ActiveRecord {

SQLiteDatabaseAdapter::SQLiteDatabaseAdapter(const std::shared_ptr<platform::Object>& connection)
{
    if (!connection)
        throw platform::RuntimeException(QString());
    m_db = std::dynamic_pointer_cast<platform::Database>(connection);
    if (!m_db)
        throw platform::IllegalCastException(QStringLiteral("Illegal cast from ") + connection->classInfo().fullName()
                                             + QStringLiteral(" to platform.Database"));
}

void SQLiteDatabaseAdapter::BeginTransaction()
{
    if (m_iTransactionCt == 0) {
        // Work that other code left open on the shared connection is kept.
        m_db->commit();
        SQLExecute(QStringLiteral("BEGIN"));
    }
    ++m_iTransactionCt;
}

void SQLiteDatabaseAdapter::CommitTransaction()
{
    if (m_iTransactionCt == 0)
        return;
    if (--m_iTransactionCt > 0)
        return;
    m_db->commit();
    if (m_db->error()) {
        DatabaseException e(m_db.get(), QStringLiteral("Commit"));
        m_db->rollback();
        throw e;
    }
}

void SQLiteDatabaseAdapter::RollbackTransaction()
{
    if (m_iTransactionCt == 0)
        return;
    if (--m_iTransactionCt > 0)
        return;
    m_db->rollback();
}

qint64 SQLiteDatabaseAdapter::GetLastInsertID()
{
    return m_db->lastRowID();
}

} // namespace ZRB_ActiveRecord
