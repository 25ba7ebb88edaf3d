#pragma once

#include "platform/DbValue.h"

#include <QStringList>

#include <vector>

namespace platform {

// The rows of a query, read into memory, with a cursor. Column positions
// count from 0; look-ups by name ignore letter case.
class RecordSet {
public:
    RecordSet() = default;
    RecordSet(QStringList columns, std::vector<std::vector<DbValue>> rows);

    bool eof() const { return m_pos >= m_rows.size(); }
    void moveNext()
    {
        if (m_pos < m_rows.size())
            ++m_pos;
    }
    void moveFirst() { m_pos = 0; }
    int rowCount() const { return static_cast<int>(m_rows.size()); }
    int columnCount() const { return static_cast<int>(m_columns.size()); }
    const QStringList& columnNames() const { return m_columns; }
    QString columnName(int i) const { return m_columns.value(i); }

    // -1 when the row set has no such column.
    int columnIndex(const QString& name) const;
    bool hasField(const QString& name) const { return columnIndex(name) >= 0; }
    // The value in the current row; NULL when the column is missing or the
    // cursor is past the end.
    DbValue field(const QString& name) const;
    DbValue column(int index) const;

private:
    QStringList m_columns;
    std::vector<std::vector<DbValue>> m_rows;
    size_t m_pos = 0;
};

} // namespace platform
