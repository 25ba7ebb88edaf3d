#pragma once

// The adapter on one SQLite connection. Its transactions are the
// connection's levels, shared with every other guard on it.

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

    platform::Database* Db() const override { return m_db.get(); }
    qint64 GetLastInsertID() override;

    qint64 TransactionDepth() const;

private:
    std::shared_ptr<platform::Database> m_db;
};

} // namespace ZRB_ActiveRecord
