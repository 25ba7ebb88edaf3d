#pragma once

// Builds and runs the statements of a record's table, binding every value by
// its column's kind. Never shows a message; failures are DatabaseException.

#include "data/activerecord/SavedValues.h"
#include "data/activerecord/TableInfo.h"
#include "platform/RecordSet.h"

#include <QHash>
#include <QVariant>
#include <QVariantList>

#include <optional>

namespace platform {
class Database;
class PreparedStatement;
}

namespace ZRB_ActiveRecord {

class Base;


// The value a double property holds for a NULL column.
inline constexpr double kNullDouble = 1.7e308;

class DatabaseAdapter {
public:
    virtual ~DatabaseAdapter() = default;

    virtual void BeginTransaction();
    // A level around a single statement (see Database::beginStatementLevel);
    // ended by CommitTransaction or RollbackTransaction like any other.
    virtual void BeginStatementTransaction();
    virtual void CommitTransaction();
    virtual platform::Database* Db() const;
    virtual void DeleteRecord(Base& record);
    virtual bool HasTable(const QString& tableName);
    virtual qint64 InsertRecord(Base& record, std::optional<SavedValues>& saved);
    virtual void RollbackTransaction();
    // Values in `where` are placeholders bound from `params`, in order.
    virtual platform::RecordSet SelectList(const QString& tableName, const QString& where, const QString& order,
                                           const QVariantList& params = {});
    virtual platform::RecordSet SelectRecord(Base& record, qint64 id);
    virtual void SQLExecute(const QString& sql);
    virtual platform::RecordSet SQLSelect(const QString& sql, const QVariantList& params = {});
    virtual void UpdateRecord(Base& record, std::optional<SavedValues>& saved);

    // The statement texts, as they are sent.
    static QString SelectListText(const QString& tableName, const QString& where, const QString& order);

protected:
    DatabaseAdapter() = default;
    virtual qint64 GetLastInsertID();
    platform::Database& requireDb() const;

private:
    void beginLevel(bool oneStatement);
    void BindId(platform::PreparedStatement& st, int pos, qint64 id);
    void BindNull(platform::PreparedStatement& st, int pos);
    // `previous`: the values the row holds, for an update; a property that
    // was NULL there and still holds what NULL reads as is written as NULL again.
    SavedValues BindValues(platform::PreparedStatement& st, const Base& record,
                           const std::vector<std::shared_ptr<P::FieldInfo>>& fields,
                           const SavedValues* previous = nullptr);
    std::unique_ptr<platform::PreparedStatement> prepareOrThrow(const QString& sql);
    platform::PreparedStatement& cachedOrThrow(const QString& sql);

    // The record statements of a mapping, built once.
    struct Texts {
        std::shared_ptr<P::TableInfo> info;   // held, so its address is never reused
        QString select, del, insert, update;
        std::vector<std::shared_ptr<P::FieldInfo>> insertFields, updateFields;
    };
    const Texts& TextsFor(const std::shared_ptr<P::TableInfo>& mapping);
    QHash<const P::TableInfo*, std::shared_ptr<Texts>> m_texts;
};

} // namespace ZRB_ActiveRecord
