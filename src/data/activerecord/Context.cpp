/*
 * Keeps two hash tables keyed by a class's full name, one giving the database adapter and one the
 * table mapping, both created on the first set. An adapter is inherited from the nearest
 * registered base class, while a mapping is found only under the exact class. Each look-up, set or
 * remove holds the one mutex while it works, and both look-ups remember their last hit until the
 * next set or remove. The mutex is not recursive, so code running under it must not call another
 * locking method here.
 */
#include "data/activerecord/Context.h"

#include "data/activerecord/ActiveRecordException.h"
#include "data/activerecord/Base.h"

namespace ZRB_ActiveRecord::P {

namespace {

void checkRecordClass(const platform::ClassInfo* cls)
{
    if (!cls)
        throw platform::NilObjectException(QStringLiteral("Context: no class"));
    if (!cls->isA(Base::staticClassInfo()))
        throw ActiveRecordException(QStringLiteral("Invalid type. Expected a subclass of ZRB_ActiveRecord.Base"));
}

} // namespace

ScopedLock::ScopedLock(std::mutex* lock) : m_cs(lock)
{
    if (!m_cs)
        throw ActiveRecordException(QStringLiteral("Lock is set to Nil"));
    m_cs->lock();
}

ScopedLock::~ScopedLock()
{
    m_cs->unlock();
}

qint64 Context::ConnectionAdapter_Count()
{
    ScopedLock lock(&m_cs);
    return m_dictTypeDb ? m_dictTypeDb->size() : 0;
}

// Takes no lock itself: callers already hold m_cs, and locking it again would deadlock.
void Context::forgetLastLookups()
{
    m_lastAdapterClass = nullptr;
    m_lastAdapter.reset();
    m_lastTableClass = nullptr;
    m_lastTable.reset();
}

std::shared_ptr<DatabaseAdapter> Context::ConnectionAdapter_Get(const platform::ClassInfo* cls)
{
    ScopedLock lock(&m_cs);
    if (!m_dictTypeDb)
        return nullptr;
    if (cls && cls == m_lastAdapterClass)
        return m_lastAdapter;
    // Walks from the class towards its root and takes the nearest entry that holds an adapter.
    // With one set only for Base, a subclass misses under its own name, hits under Base, and the
    // result is remembered for the subclass.
    for (const platform::ClassInfo* c = cls; c; c = c->base()) {
        auto it = m_dictTypeDb->constFind(c->fullName());
        if (it != m_dictTypeDb->constEnd() && *it) {
            m_lastAdapterClass = cls;
            m_lastAdapter = *it;
            return *it;
        }
    }
    return nullptr;
}

void Context::ConnectionAdapter_Remove(const platform::ClassInfo* cls)
{
    checkRecordClass(cls);
    ScopedLock lock(&m_cs);
    // The remembered adapter may have come from a base class's entry, so it is dropped whichever
    // class is removed; otherwise a subclass would keep getting the removed adapter.
    forgetLastLookups();
    if (m_dictTypeDb)
        m_dictTypeDb->remove(cls->fullName());
}

void Context::ConnectionAdapter_Set(const platform::ClassInfo* cls, std::shared_ptr<DatabaseAdapter> adapter)
{
    if (!adapter)
        throw platform::NilObjectException(QStringLiteral("Context: no adapter"));
    checkRecordClass(cls);
    ScopedLock lock(&m_cs);
    forgetLastLookups();
    if (!m_dictTypeDb)
        m_dictTypeDb.emplace();
    m_dictTypeDb->insert(cls->fullName(), std::move(adapter));
}

std::shared_ptr<TableInfo> Context::TableInfo_Get(const platform::ClassInfo* cls)
{
    ScopedLock lock(&m_cs);
    if (!m_dictTypeTableInfo || !cls)
        return nullptr;
    if (cls == m_lastTableClass)
        return m_lastTable;
    std::shared_ptr<TableInfo> info = m_dictTypeTableInfo->value(cls->fullName());
    if (info) {
        m_lastTableClass = cls;
        m_lastTable = info;
    }
    return info;
}

std::vector<std::shared_ptr<TableInfo>> Context::TableInfo_List()
{
    ScopedLock lock(&m_cs);
    std::vector<std::shared_ptr<TableInfo>> out;
    if (m_dictTypeTableInfo)
        for (const auto& info : std::as_const(*m_dictTypeTableInfo))
            out.push_back(info);
    return out;
}

void Context::TableInfo_Set(const platform::ClassInfo* cls, std::shared_ptr<TableInfo> info)
{
    if (!cls)
        throw platform::NilObjectException(QStringLiteral("Context: no class"));
    ScopedLock lock(&m_cs);
    forgetLastLookups();
    if (!m_dictTypeTableInfo)
        m_dictTypeTableInfo.emplace();
    m_dictTypeTableInfo->insert(cls->fullName(), std::move(info));
}

} // namespace ZRB_ActiveRecord::P
