#pragma once

// The adapter on one SQLite connection. Transactions nest: one real
// transaction at the outermost level, a depth counter inside it.

#include "data/activerecord/DatabaseAdapter.h"

#include <memory>

namespace platform {
class Object;
}

namespace ZRB_ActiveRecord {

class SQLiteDatabaseAdapter : public DatabaseAdapter {
public:
    // Throws IllegalCastException for a connection that is not SQLite and a
    // plain runtime error (empty message) for none.
    explicit SQLiteDatabaseAdapter(const std::shared_ptr<platform::Object>& connection);

    void BeginTransaction() override;
    void CommitTransaction() override;
    platform::Database* Db() const override { return m_db.get(); }
    void RollbackTransaction() override;
    qint64 GetLastInsertID() override;

    qint64 TransactionDepth() const { return m_iTransactionCt; }

private:
    std::shared_ptr<platform::Database> m_db;
    qint64 m_iTransactionCt = 0;
};

} // namespace ZRB_ActiveRecord
