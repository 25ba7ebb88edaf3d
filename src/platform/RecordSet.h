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
    // Cells row after row, columnCount() to a row.
    RecordSet(QStringList columns, std::vector<DbValue> cells);

    bool eof() const { return m_pos >= m_rowCount; }
    void moveNext()
    {
        if (m_pos < m_rowCount)
            ++m_pos;
    }
    void moveFirst() { m_pos = 0; }
    int rowCount() const { return static_cast<int>(m_rowCount); }
    int columnCount() const { return static_cast<int>(m_columns.size()); }
    const QStringList& columnNames() const { return m_columns; }
    QString columnName(int i) const { return m_columns.value(i); }

    // -1 when the row set has no such column.
    int columnIndex(const QString& name) const;
    // The same, trying position `hint` first (callers that walk a table's
    // columns in order mostly hit it).
    int columnIndex(const QString& name, int hint) const;
    bool hasField(const QString& name) const { return columnIndex(name) >= 0; }
    // The value in the current row; NULL when the column is missing or the
    // cursor is past the end.
    DbValue field(const QString& name) const;
    DbValue column(int index) const { return cell(index); }
    // The same without a copy; a NULL value when there is no such cell.
    const DbValue& cell(int index) const;

private:
    QStringList m_columns;
    std::vector<DbValue> m_cells;
    size_t m_rowCount = 0;
    size_t m_pos = 0;
};

} // namespace platform
