#include "data/Transaction.h"

#include "data/Data.h"
#include "data/GlobalModule.h"
#include "data/activerecord/DatabaseException.h"
#include "data/activerecord/SQLiteDatabaseAdapter.h"
#include "data/activerecord/ZRB_ActiveRecord.h"
#include "data/records/t_service.h"
#include "platform/Database.h"
#include "platform/Exceptions.h"
#include "platform/Seams.h"

namespace Data {

namespace {

const QString kEndedElsewhere = QStringLiteral("The transaction was ended before it could be committed.");

} // namespace

Transaction::Transaction()
{
    m_db = MainDB.get();
    if (!m_db)
        throw platform::NilObjectException(QStringLiteral("Data.MainDB is not set"));

    // The record layer counts its own nesting; going through it keeps a
    // record save inside this transaction from committing it early.
    auto adapter = ZRB_ActiveRecord::GetContext().ConnectionAdapter_Get(&t_service::staticClassInfo());
    if (adapter && adapter->Db() == m_db) {
        m_adapter = adapter;
        if (auto* sqlite = dynamic_cast<ZRB_ActiveRecord::SQLiteDatabaseAdapter*>(adapter.get()))
            m_nested = sqlite->TransactionDepth() > 0;
        else
            m_nested = m_db->inTransaction();
        try {
            m_adapter->BeginTransaction();
            m_begun = true;
        } catch (const platform::RuntimeException& e) {
            m_error = m_db->error() ? m_db->errorMessage() : e.message();
        }
    } else if (m_db->inTransaction()) {
        m_nested = true;
        m_begun = true;
    } else {
        m_db->sqlExecute(QStringLiteral("BEGIN TRANSACTION"));
        if (m_db->error())
            m_error = m_db->errorMessage();
        else
            m_begun = true;
    }
    m_open = m_begun;
}

Transaction::~Transaction()
{
    rollback();
}

bool Transaction::commit()
{
    if (!m_open)
        return false;
    // A step that rolled the connection back on its own has ended the work
    // this guard stands for; committing now would write half of it.
    if (!m_db->inTransaction()) {
        rollback();
        m_error = kEndedElsewhere;
        return false;
    }
    m_open = false;
    if (m_adapter) {
        try {
            m_adapter->CommitTransaction();
        } catch (const ZRB_ActiveRecord::DatabaseException& e) {
            m_error = e.ErrorMessage;
            return false;
        }
        return true;
    }
    if (m_nested)
        return true;
    m_db->commit();
    if (m_db->error()) {
        m_error = m_db->errorMessage();
        m_db->rollback();
        return false;
    }
    return true;
}

void Transaction::rollback()
{
    if (!m_open)
        return;
    m_open = false;
    if (m_adapter)
        m_adapter->RollbackTransaction();
    else if (!m_nested)
        m_db->rollback();
}

void Transaction::ShowError(const QString& where) const
{
    platform::dialogs().msgBox(QStringLiteral("Database Error: ") + m_error + QStringLiteral("\n") + where
                               + QStringLiteral("\n\n") + GlobalModule::dbshellpath);
}

} // namespace Data
