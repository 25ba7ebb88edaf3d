/*
 * Packs rows into one flat, shared, read-only run of cells and finds columns by name. A cell sits
 * at row times column count plus column, so the constructors must leave the cells in row order.
 */
#include "platform/RecordSet.h"

namespace platform {

RecordSet::RecordSet(QStringList columns, std::vector<std::vector<DbValue>> rows)
    : m_columns(std::move(columns)), m_rowCount(rows.size())
{
    const size_t n = m_columns.size();
    CellBlocks cells;
    for (auto& row : rows) {
        // Pads short rows and cuts long ones; one uneven row would shift every later cell.
        row.resize(n);
        for (auto& cell : row)
            cells.push_back(std::move(cell));
    }
    m_cells = std::make_shared<const CellBlocks>(std::move(cells));
}

RecordSet::RecordSet(QStringList columns, std::vector<DbValue> cells) : m_columns(std::move(columns))
{
    CellBlocks blocks;
    for (DbValue& cell : cells)
        blocks.push_back(std::move(cell));
    // Whole rows only: 7 cells in 3 columns count as 2 rows. Without columns the division is
    // skipped.
    m_rowCount = m_columns.isEmpty() ? 0 : blocks.size() / m_columns.size();
    m_cells = std::make_shared<const CellBlocks>(std::move(blocks));
}

RecordSet::RecordSet(QStringList columns, CellBlocks cells) : m_columns(std::move(columns))
{
    m_rowCount = m_columns.isEmpty() ? 0 : cells.size() / m_columns.size();
    m_cells = std::make_shared<const CellBlocks>(std::move(cells));
}

int RecordSet::columnIndex(const QString& name, int hint) const
{
    // The exact comparison comes first as the cheaper test; a wrong or out-of-range hint only
    // costs the full search.
    if (hint >= 0 && hint < m_columns.size()
        && (m_columns[hint] == name || m_columns[hint].compare(name, Qt::CaseInsensitive) == 0))
        return hint;
    return columnIndex(name);
}

int RecordSet::columnIndex(const QString& name) const
{
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

DbValue RecordSet::field(const QString& name) const
{
    // An unknown name becomes -1, which cell() answers with nullValue().
    return column(columnIndex(name));
}

const DbValue& RecordSet::nullValue()
{
    static const DbValue null;
    return null;
}

} // namespace platform
