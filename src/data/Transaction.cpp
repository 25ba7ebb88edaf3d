/*
 * Ties one unit of database work to the life of a guard object. The constructor opens a level on
 * the connection, commit() ends it, and the destructor rolls back a level that is still open.
 * WriteInTransaction wraps a callback in such a guard and turns failures into message boxes, while
 * RewriteColumns issues a single UPDATE in whatever transaction the caller holds.
 */
#include "data/Transaction.h"

#include "data/Data.h"
#include "data/GlobalModule.h"
#include "data/activerecord/DatabaseException.h"
#include "data/modWMRDB.h"
#include "platform/Database.h"
#include "platform/Exceptions.h"
#include "platform/Seams.h"

namespace Data {

namespace {

platform::Database& mainDb()
{
    if (!MainDB)
        throw platform::NilObjectException(QStringLiteral("Data.MainDB is not set"));
    return *MainDB;
}

} // namespace

Transaction::Transaction() : Transaction(mainDb()) {}

Transaction::Transaction(platform::Database& db) : m_db(&db)
{
    // Read before beginTransactionLevel(), because this guard's own level would otherwise count as
    // an outer one.
    m_nested = db.transactionDepth() > 0 || db.inTransaction();
    m_begun = db.beginTransactionLevel();
    if (!m_begun)
        takeError();
    m_open = m_begun;
}

Transaction::~Transaction()
{
    rollback();
}

void Transaction::takeError()
{
    m_errorCode = m_db->errorCode();
    m_error = m_db->errorMessage();
}

bool Transaction::commit()
{
    if (!m_open)
        return false;
    // Cleared before the attempt, so that after a failed commit the destructor's rollback() does
    // nothing and cannot end an outer guard's level.
    m_open = false;
    if (m_db->commitTransactionLevel())
        return true;
    takeError();
    return false;
}

void Transaction::rollback()
{
    if (!m_open)
        return;
    m_open = false;
    m_db->rollbackTransactionLevel();
}

void Transaction::ShowError(const QString& where) const
{
    // The shared database box: code and message, where, the file.
    platform::dialogs().msgBox(modWMRDB::DatabaseErrorText(m_errorCode, m_error, where, GlobalModule::dbshellpath));
}

bool WriteInTransaction(const std::function<bool()>& write, const QString& where,
                        const std::function<bool(const Transaction& failed)>& report)
{
    try {
        Transaction tx;
        auto failed = [&] {
            if (!report || !report(tx))
                tx.ShowError(where);
            return false;
        };
        if (!tx.begun())
            return failed();
        // A false answer leaves without a message; leaving the block destroys tx, which rolls
        // back. An exception unwinds tx the same way before its handler shows the box.
        if (!write())
            return false;
        if (!tx.commit())
            return failed();
        return true;
    } catch (const ZRB_ActiveRecord::DatabaseException& e) {
        platform::dialogs().msgBox(
            modWMRDB::DatabaseErrorText(e.ErrorCode, e.ErrorMessage, where, GlobalModule::dbshellpath));
    } catch (const platform::RuntimeException& e) {
        platform::dialogs().msgBox(e.message() + QStringLiteral("\n") + where);
    }
    return false;
}

bool RewriteColumns(const QString& table, qint64 id, const QList<std::pair<QString, QVariant>>& columns)
{
    if (columns.isEmpty())
        return true;
    if (!MainDB)
        return false;
    QStringList sets;
    for (const auto& column : columns)
        sets << column.first + QStringLiteral(" = ?");
    auto st = MainDB->prepare(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ")
                              + sets.join(QStringLiteral(", ")) + QStringLiteral(" WHERE id = ?"));
    if (!st)
        return false;
    int p = 0;
    for (const auto& column : columns)
        st->bind(p++, column.second);
    // p now equals the number of columns: with two of them the values took 0 and 1, and the id
    // takes 2.
    st->bindInt64(p, id);
    st->execute();
    return !MainDB->error();
}

} // namespace Data
