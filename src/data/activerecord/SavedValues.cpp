/*
 * Holds what a record's row contained, in one of two forms. Either m_rows refers to a block of
 * result cells, converted by ReadValue when a value is asked for, or m_items lists name and value
 * pairs such as an insert or update leaves behind. The accessors pick the form by testing m_rows.
 */
#include "data/activerecord/SavedValues.h"

#include "data/activerecord/DatabaseAdapter.h"
#include "platform/Exceptions.h"

#include <QTimeZone>

#include <algorithm>

namespace ZRB_ActiveRecord {

namespace {

// A stored date: date-only text in a Date column is a calendar date (local
// midnight); anything else is a UTC date-time shown in local time.
QDateTime parseStoredDate(const QString& text, DbType kind)
{
    const QString t = text.trimmed();
    QDate dateOnly = QDate::fromString(t.left(10), QStringLiteral("yyyy-MM-dd"));
    // Only the first ten characters count in a Date column: 2024-03-10 00:00:00 gives local
    // midnight of 10 March, with no shift.
    if (kind == DbType::Date && dateOnly.isValid())
        return QDateTime(dateOnly, QTime(0, 0));
    for (const char* fmt : {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd HH:mm:ss.zzz",
                            "yyyy-MM-ddTHH:mm:ss.zzz", "yyyy-MM-dd HH:mm"}) {
        QDateTime dt = QDateTime::fromString(t, QLatin1String(fmt));
        if (dt.isValid()) {
            // Relabels the parsed clock time as UTC without changing it; toLocalTime then shifts
            // it. At UTC+2, 2024-03-09 23:30:00 becomes 01:30 on 10 March, undoing the toUTC in
            // BindValues.
            dt.setTimeZone(QTimeZone::utc());
            return dt.toLocalTime();
        }
    }
    // A bare date outside a Date column means UTC midnight, so at UTC-5 the text 2024-03-10 shows
    // as 19:00 on 9 March.
    if (t.size() == 10 && dateOnly.isValid())
        return QDateTime(dateOnly, QTime(0, 0), QTimeZone::utc()).toLocalTime();
    throw platform::UnsupportedFormatException(QStringLiteral("Not a date: ") + t);
}

} // namespace

QVariant StoredDateValue(const platform::DbValue& v, DbType kind)
{
    const QString text = v.toString();
    if (v.isNull() || text.trimmed().isEmpty())
        return QVariant();
    return QVariant(parseStoredDate(text, kind));
}

QVariant ReadValue(const P::FieldInfo& field, const platform::DbValue& v)
{
    switch (field.piFieldProperty->type) {
    case platform::PropType::Double:
        if (v.isNull())
            return QVariant(kNullDouble);
        return v.kind() == platform::DbValue::Kind::Real ? QVariant(v.toDouble()) : v.toVariant();
    case platform::PropType::Text: return QVariant(v.toString());
    case platform::PropType::Bytes: return QVariant(v.toBytes());
    case platform::PropType::Int64:
    case platform::PropType::Int32:
    case platform::PropType::Boolean: return v.toVariant();
    case platform::PropType::Date: return StoredDateValue(v, field.enFieldType);
    }
    return QVariant();
}

int SavedValues::readField(const QString& name) const
{
    const auto& fields = m_rows->info->aroField;
    for (size_t i = 0; i < fields.size(); ++i) {
        const QString& own = fields[i]->piFieldProperty->name;
        // A negative column means the result has no cell for that field, so it counts as absent.
        // Comparing addresses first can save the text comparison.
        if (m_rows->columns[i] >= 0 && (&own == &name || own == name))
            return static_cast<int>(i);
    }
    return -1;
}

const QVariant* SavedValues::find(const QString& name, int hint) const
{
    // The hint is only a guess at the position: the name there must match, else the whole list is
    // searched.
    if (hint >= 0 && static_cast<size_t>(hint) < m_items.size() && *m_items[hint].first == name)
        return &m_items[hint].second;
    for (const auto& [k, v] : m_items)
        if (*k == name)
            return &v;
    return nullptr;
}

QVariant SavedValues::value(const QString& name, int hint) const
{
    if (m_rows) {
        const int field = readField(name);
        if (field < 0)
            return QVariant();
        const size_t column = static_cast<size_t>(m_rows->columns[field]);
        // m_first is where this row's cells begin: with 8 there and column 2, the value is cell
        // 10.
        return ReadValue(*m_rows->info->aroField[field], (*m_rows->cells)[m_first + column]);
    }
    const QVariant* v = find(name, hint);
    return v ? *v : QVariant();
}

bool SavedValues::isNull(const QString& name, int hint) const
{
    if (m_rows) {
        const int field = readField(name);
        // Asks the cell itself, since ReadValue turns a NULL double into kNullDouble, which is a
        // valid value. An absent property is not reported as NULL.
        return field >= 0 && (*m_rows->cells)[m_first + static_cast<size_t>(m_rows->columns[field])].isNull();
    }
    const QVariant* v = find(name, hint);
    return v && !v->isValid();
}

bool SavedValues::contains(const QString& name) const
{
    return m_rows ? readField(name) >= 0 : find(name, -1) != nullptr;
}

qsizetype SavedValues::size() const
{
    if (!m_rows)
        return static_cast<qsizetype>(m_items.size());
    return std::count_if(m_rows->columns.begin(), m_rows->columns.end(), [](int c) { return c >= 0; });
}

} // namespace ZRB_ActiveRecord
