#pragma once

// The one guard for a unit of work on a database connection. The connection
// counts the levels: the outermost guard opens the transaction and only its
// commit writes; a guard opened inside another (a record save inside a page
// routine, say) is a savepoint of it, so giving it up undoes only its own
// part. Whatever is not committed is rolled back when the guard goes away.

#include <QString>

#include <QList>
#include <QVariant>

#include <functional>

namespace platform {
class Database;
}

namespace Data {

class Transaction {
public:
    // Opens (or joins) a transaction on Data::MainDB. Throws
    // NilObjectException when there is no connection.
    Transaction();
    // The same on another connection.
    explicit Transaction(platform::Database& db);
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
    // Gives the guard's part up: its own work since it began is undone; an
    // outer guard decides about the rest.
    void rollback();

    const QString& errorMessage() const { return m_error; }
    // The connection's error code of the failed begin or commit.
    int errorCode() const { return m_errorCode; }
    // The database error box for a failed begin or commit, naming the routine.
    void ShowError(const QString& where) const;

private:
    void takeError();

    platform::Database* m_db = nullptr;
    bool m_begun = false;
    bool m_nested = false;
    bool m_open = false;
    int m_errorCode = 0;
    QString m_error;
};

// A unit of work in its own guard: `write` runs inside it; a false answer
// or an exception rolls everything back (an exception is reported as a
// database error of `where`). True when committed. A guard that cannot be
// opened or committed is shown as a database error of `where`, unless
// `report` answers that it has told the user itself.
bool WriteInTransaction(const std::function<bool()>& write, const QString& where,
                        const std::function<bool(const Transaction& failed)>& report = {});

// Writes these columns of one row back as given, none included, inside the
// caller's transaction: a record's save writes every column as its fields
// hold them, so a value they cannot hold (a text such as "TBD" in a number
// column) goes back after it. True when there was nothing to write or the
// update ran; the connection's error is set otherwise.
bool RewriteColumns(const QString& table, qint64 id, const QList<std::pair<QString, QVariant>>& columns);

} // namespace Data
