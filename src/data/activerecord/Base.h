#pragma once

// Root of every record class: a record finds its table mapping and adapter
// by its run-time class, and loads, saves and deletes itself inside the
// adapter's nested transactions, raising before and after events.

#include "data/activerecord/DatabaseAdapter.h"
#include "data/activerecord/ValidationErrors.h"
#include "platform/Reflection.h"

#include <memory>
#include <optional>
#include <vector>

namespace platform {
class Database;
class RecordSet;
}

namespace ZRB_ActiveRecord {

class Base : public platform::Object {
    WM_CLASS_INFO(Base, "ZRB_ActiveRecord", platform::Object, WM_NO_PROPS)

public:
    // The nine events, as flags for HandledEvents().
    enum Event : unsigned {
        AfterCreate = 1u << 0,
        AfterDelete = 1u << 1,
        AfterSave = 1u << 2,
        AfterUpdate = 1u << 3,
        BeforeCreate = 1u << 4,
        BeforeDelete = 1u << 5,
        BeforeSave = 1u << 6,
        BeforeUpdate = 1u << 7,
        ValidateEvent = 1u << 8,
    };

    Base() = default;
    ~Base() override = default;

    // A new record of class T read from the current row of `rs`.
    template <class T>
    static std::unique_ptr<T> FromRow(const platform::RecordSet& rs)
    {
        auto r = std::make_unique<T>();
        r->ReadRecord(rs);
        return r;
    }

    platform::Database* Db() const;
    QString GetTableName() const;
    qint64 ID() const;
    void setID(qint64 id);
    bool IsNew() const { return ID() < 1; }
    bool IsModified() const { return IsRecordModified(); }
    bool Load(qint64 id);
    void Save();
    void Delete();
    bool Validate(ValidationErrors* errors);
    // -1, 0 or 1; a record never equals nothing.
    virtual qint64 Operator_Compare(const Base* other) const;
    // A new, unsaved record with the same column values, or nullptr.
    virtual std::unique_ptr<Base> Clone() const;
    bool IsEventImplemented(const QString& eventName) const;

    virtual void ReadRecord(const platform::RecordSet& rs);

    const std::optional<SavedValues>& SavedPropertyValues() const { return m_dictSavedPropertyValue; }

protected:
    std::shared_ptr<DatabaseAdapter> GetDatabaseAdapter() const;

    // A record class names the events it handles and overrides their hooks.
    virtual unsigned HandledEvents() const { return 0; }
    // The handled events whose hooks only set the record's own values and
    // never touch the database. A save or delete whose every handled event
    // is one of these runs a single statement, so it joins an open unit of
    // work without a savepoint of its own.
    virtual unsigned QuietEvents() const { return 0; }
    virtual void OnAfterCreate() {}
    virtual void OnAfterDelete() {}
    virtual void OnAfterSave() {}
    virtual void OnAfterUpdate() {}
    virtual void OnBeforeCreate() {}
    virtual void OnBeforeDelete() {}
    virtual void OnBeforeSave() {}
    virtual void OnBeforeUpdate() {}
    virtual void OnValidate(ValidationErrors* /*errors*/) {}

private:
    void Raise(Event e, ValidationErrors* errors = nullptr);
    // Opens the adapter's level for a save or delete raising `events`.
    void BeginLevel(DatabaseAdapter& adapter, unsigned events) const;
    void ReadRecord(const platform::RecordSet& rs, std::shared_ptr<const ReadRows> rows,
                    std::optional<SavedValues>& saved);
    bool IsRecordModified() const;
    DatabaseAdapter& RequireAdapter() const;

    std::optional<SavedValues> m_dictSavedPropertyValue;
};

} // namespace ZRB_ActiveRecord
