#pragma once

#include "data/activerecord/TableInfo.h"
#include "platform/RecordSet.h"
#include "platform/Reflection.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <memory>
#include <tuple>
#include <utility>
#include <vector>

namespace ZRB_ActiveRecord {

// The rows of one row set as one record class reads them: its mapping,
// where each mapped field's column is (-1: missing), and the cells. Worked
// out once per row set, not once per row, and kept by every record read from
// it as the values it was read with.
struct ReadRows {
    std::shared_ptr<P::TableInfo> info;
    std::vector<int> columns;
    std::shared_ptr<const platform::CellBlocks> cells;
};

// The value a stored date gives a date property: no date for NULL and blank
// text. Throws UnsupportedFormatException for text that is no date.
QVariant StoredDateValue(const platform::DbValue& v, DbType kind);

// The value change tracking compares a field with after it was read from
// `v`: what the member was given, or the stored value where converting it
// to the member's type lost something.
QVariant ReadValue(const P::FieldInfo& field, const platform::DbValue& v);

// Property to the value last written to or read from the database: what
// change tracking compares a record with. Made for every row read and every
// save, so it must be cheap to build. Values written are a small flat list
// whose entries point at their property's name (properties live as long as
// their class). Values read are the row itself: the record shares the row
// set's cells and works a value out only when it is asked for.
class SavedValues {
public:
    SavedValues() = default;
    // The values of the row that starts at cell `first` of `rows`.
    SavedValues(std::shared_ptr<const ReadRows> rows, size_t first) : m_rows(std::move(rows)), m_first(first) {}

    void reserve(size_t n) { m_items.reserve(n); }
    // Adds an entry the caller knows is not there yet (to values written),
    // its variant made in place from `value`.
    template <class T>
    void append(const platform::PropertyInfo& prop, T&& value)
    {
        m_items.emplace_back(std::piecewise_construct, std::forward_as_tuple(&prop.name),
                             std::forward_as_tuple(std::forward<T>(value)));
    }
    // The entry's value, or an invalid variant; `hint` is the position to try first.
    QVariant value(const QString& name, int hint = -1) const;
    // Whether the entry holds NULL: a cell read as NULL, or a value written as none.
    bool isNull(const QString& name, int hint = -1) const;
    bool contains(const QString& name) const;
    qsizetype size() const;

private:
    const QVariant* find(const QString& name, int hint) const;
    // The field of a row read, or -1 when it has no column there.
    int readField(const QString& name) const;

    std::vector<std::pair<const QString*, QVariant>> m_items;
    std::shared_ptr<const ReadRows> m_rows;
    size_t m_first = 0;
};

} // namespace ZRB_ActiveRecord
