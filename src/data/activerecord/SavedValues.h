#pragma once

#include <QString>
#include <QVariant>

#include <utility>
#include <vector>

namespace ZRB_ActiveRecord {

// Property name to the value last written to or read from the database.
// A small flat list: a record has a few dozen entries at most, and one is
// made for every row read, so it must be cheap to build.
class SavedValues {
public:
    void reserve(size_t n) { m_items.reserve(n); }
    // Adds or replaces the entry for `name`.
    void insert(const QString& name, const QVariant& value)
    {
        if (QVariant* v = find(name, -1))
            *v = value;
        else
            m_items.emplace_back(name, value);
    }
    // Adds an entry the caller knows is not there yet.
    void append(const QString& name, const QVariant& value) { m_items.emplace_back(name, value); }
    void append(const QString& name, QVariant&& value) { m_items.emplace_back(name, std::move(value)); }
    // The entry's value, or an invalid variant; `hint` is the position to try first.
    QVariant value(const QString& name, int hint = -1) const
    {
        const QVariant* v = const_cast<SavedValues*>(this)->find(name, hint);
        return v ? *v : QVariant();
    }
    bool contains(const QString& name) const { return const_cast<SavedValues*>(this)->find(name, -1) != nullptr; }
    qsizetype size() const { return static_cast<qsizetype>(m_items.size()); }

private:
    QVariant* find(const QString& name, int hint)
    {
        if (hint >= 0 && static_cast<size_t>(hint) < m_items.size() && m_items[hint].first == name)
            return &m_items[hint].second;
        for (auto& [k, v] : m_items)
            if (k == name)
                return &v;
        return nullptr;
    }

    std::vector<std::pair<QString, QVariant>> m_items;
};

} // namespace ZRB_ActiveRecord
