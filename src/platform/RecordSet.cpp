#include "platform/RecordSet.h"

namespace platform {

RecordSet::RecordSet(QStringList columns, std::vector<std::vector<DbValue>> rows)
    : m_columns(std::move(columns)), m_rows(std::move(rows))
{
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
    return column(columnIndex(name));
}

DbValue RecordSet::column(int index) const
{
    if (eof() || index < 0 || index >= columnCount())
        return DbValue();
    const auto& row = m_rows[m_pos];
    return index < static_cast<int>(row.size()) ? row[index] : DbValue();
}

} // namespace platform
