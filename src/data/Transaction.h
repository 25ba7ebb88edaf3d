#pragma once

// A transaction on the shared connection that several steps share. It is
// opened through the record layer, so record saves and deletes inside it
// join it instead of committing it, and a guard opened inside another joins
// the outer one: only the outermost commit writes. Whatever is not committed
// is rolled back when the guard goes away.

#include <QString>

#include <memory>

namespace platform {
class Database;
}

namespace ZRB_ActiveRecord {
class DatabaseAdapter;
}

namespace Data {

class Transaction {
public:
    // Opens (or joins) a transaction on Data::MainDB. Throws
    // NilObjectException when there is no connection.
    Transaction();
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // False when the transaction could not be opened; errorMessage() says why.
    bool begun() const { return m_begun; }
    // True when this guard joined a transaction that was already open.
    bool nested() const { return m_nested; }
    // Ends the guard's part. At the outermost level this writes; false when
    // that failed (everything is rolled back then) or when the transaction
    // had already been ended by someone else.
    bool commit();
    // Gives the guard's part up. At the outermost level everything since the
    // start is undone; inside, the outer guard decides.
    void rollback();

    const QString& errorMessage() const { return m_error; }
    // The database error box for a failed begin or commit, naming the routine.
    void ShowError(const QString& where) const;

private:
    platform::Database* m_db = nullptr;
    std::shared_ptr<ZRB_ActiveRecord::DatabaseAdapter> m_adapter;
    bool m_begun = false;
    bool m_nested = false;
    bool m_open = false;
    QString m_error;
};

} // namespace Data
