#pragma once

// The process-wide registry: which adapter serves a record class, and which
// table mapping belongs to it.

#include "data/activerecord/TableInfo.h"

#include <QHash>

#include <memory>
#include <mutex>
#include <optional>

namespace ZRB_ActiveRecord {

class DatabaseAdapter;

namespace P {

class ScopedLock {
public:
    // Throws ActiveRecordException "Lock is set to Nil" for a missing lock.
    explicit ScopedLock(std::mutex* lock);
    ~ScopedLock();
    ScopedLock(const ScopedLock&) = delete;
    ScopedLock& operator=(const ScopedLock&) = delete;

private:
    std::mutex* m_cs;
};

class Context {
public:
    Context() = default;
    virtual ~Context() = default;

    virtual qint64 ConnectionAdapter_Count();
    virtual std::shared_ptr<DatabaseAdapter> ConnectionAdapter_Get(const platform::ClassInfo* cls);
    virtual void ConnectionAdapter_Remove(const platform::ClassInfo* cls);
    virtual void ConnectionAdapter_Set(const platform::ClassInfo* cls, std::shared_ptr<DatabaseAdapter> adapter);
    virtual std::shared_ptr<TableInfo> TableInfo_Get(const platform::ClassInfo* cls);
    virtual std::vector<std::shared_ptr<TableInfo>> TableInfo_List();
    virtual void TableInfo_Set(const platform::ClassInfo* cls, std::shared_ptr<TableInfo> info);

    // Whether a dictionary has been created yet (both start absent).
    bool HasAdapterDictionary() const { return m_dictTypeDb.has_value(); }
    bool HasTableInfoDictionary() const { return m_dictTypeTableInfo.has_value(); }

private:
    void forgetLastLookups();

    std::mutex m_cs;
    // The last class each look-up found something for, so that a loop over
    // one class's records hashes no names; forgotten by every change.
    const platform::ClassInfo* m_lastAdapterClass = nullptr;
    std::shared_ptr<DatabaseAdapter> m_lastAdapter;
    const platform::ClassInfo* m_lastTableClass = nullptr;
    std::shared_ptr<TableInfo> m_lastTable;
    std::optional<QHash<QString, std::shared_ptr<DatabaseAdapter>>> m_dictTypeDb;
    std::optional<QHash<QString, std::shared_ptr<TableInfo>>> m_dictTypeTableInfo;
};

} // namespace P
} // namespace ZRB_ActiveRecord
