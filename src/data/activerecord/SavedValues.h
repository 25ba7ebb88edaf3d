#pragma once

#include "platform/Reflection.h"

#include <QString>
#include <QVariant>

#include <utility>
#include <vector>

namespace ZRB_ActiveRecord {

// Property to the value last written to or read from the database: what
// change tracking compares a record with. A small flat list, made for every
// row read, so it must be cheap to build: entries point at their property's
// name (properties live as long as their class) instead of copying it.
class SavedValues {
public:
    void reserve(size_t n) { m_items.reserve(n); }
    // Adds an entry the caller knows is not there yet.
    void append(const platform::PropertyInfo& prop, QVariant&& value) { m_items.emplace_back(&prop.name, std::move(value)); }
    void append(const platform::PropertyInfo& prop, const QVariant& value) { m_items.emplace_back(&prop.name, value); }
    // The entry's value, or an invalid variant; `hint` is the position to try first.
    QVariant value(const QString& name, int hint = -1) const
    {
        const QVariant* v = find(name, hint);
        return v ? *v : QVariant();
    }
    bool contains(const QString& name) const { return find(name, -1) != nullptr; }
    qsizetype size() const { return static_cast<qsizetype>(m_items.size()); }

private:
    const QVariant* find(const QString& name, int hint) const
    {
        if (hint >= 0 && static_cast<size_t>(hint) < m_items.size() && *m_items[hint].first == name)
            return &m_items[hint].second;
        for (const auto& [k, v] : m_items)
            if (*k == name)
                return &v;
        return nullptr;
    }

    std::vector<std::pair<const QString*, QVariant>> m_items;
};

} // namespace ZRB_ActiveRecord
