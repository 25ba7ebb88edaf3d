/*
 * A flat list model that holds the texts in one string list and the tags in a separate vector,
 * which may be shorter but never longer. A row beyond the end of the tags has none, so each method
 * that touches tags checks their size first. Changes to the number of rows stand between the begin
 * and end calls of the base class, which keep attached views and their indexes in step.
 */
#include "platform/widgets/PopupRows.h"

#include <algorithm>

namespace platform {

PopupRows::PopupRows(QObject* parent) : QAbstractListModel(parent) {}

int PopupRows::rowCount(const QModelIndex& parent) const
{
    // A valid parent is itself a row, and rows of a flat list have no children.
    return parent.isValid() ? 0 : int(m_texts.size());
}

QVariant PopupRows::data(const QModelIndex& index, int role) const
{
    const int row = index.row();
    if (!index.isValid() || row >= m_texts.size())
        return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return m_texts.at(row);
    if (role == Qt::UserRole && size_t(row) < m_tags.size())
        return m_tags[size_t(row)];
    return {};
}

bool PopupRows::setData(const QModelIndex& index, const QVariant& value, int role)
{
    const int row = index.row();
    if (!index.isValid() || row >= m_texts.size())
        return false;
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        m_texts[row] = value.toString();
    else if (role == Qt::UserRole) {
        // The first real tag makes room for all rows: tagging row 2 of 5 gives five entries, four
        // of them invalid. Clearing a tag that was never stored succeeds without a signal, as
        // nothing changes.
        if (m_tags.size() <= size_t(row)) {
            if (!value.isValid())
                return true;
            m_tags.resize(size_t(m_texts.size()));
        }
        m_tags[size_t(row)] = value;
    } else
        return false;
    emit dataChanged(index, index, {role});
    return true;
}

Qt::ItemFlags PopupRows::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
}

bool PopupRows::insertRows(int row, int count, const QModelIndex& parent)
{
    if (parent.isValid() || row < 0 || row > m_texts.size() || count <= 0)
        return false;
    beginInsertRows(QModelIndex(), row, row + count - 1);
    m_texts.insert(row, count, QString());
    // With 5 rows and 3 tags, inserting at row 1 moves the tags of rows 1 and 2 along; inserting
    // at row 3 or later moves none.
    if (size_t(row) < m_tags.size())
        m_tags.insert(m_tags.begin() + row, size_t(count), QVariant());
    endInsertRows();
    return true;
}

bool PopupRows::removeRows(int row, int count, const QModelIndex& parent)
{
    if (parent.isValid() || row < 0 || count <= 0 || row + count > m_texts.size())
        return false;
    beginRemoveRows(QModelIndex(), row, row + count - 1);
    m_texts.remove(row, count);
    // The range may run past the last tag: with 5 rows and 3 tags, removing rows 2 and 3 erases
    // tag 2 alone.
    if (size_t(row) < m_tags.size())
        m_tags.erase(m_tags.begin() + row, m_tags.begin() + std::min(m_tags.size(), size_t(row + count)));
    endRemoveRows();
    return true;
}

void PopupRows::append(const QStringList& texts)
{
    if (texts.isEmpty())
        return;
    const int first = int(m_texts.size());
    beginInsertRows(QModelIndex(), first, first + int(texts.size()) - 1);
    // An empty menu shares the list it is given: holds() then knows it at
    // once, without comparing every text.
    if (m_texts.isEmpty())
        m_texts = texts;
    else
        m_texts += texts;
    endInsertRows();
}

bool PopupRows::holds(const QStringList& texts) const
{
    // Tags set and later cleared leave invalid entries behind, which count as no tag.
    return m_texts == texts && std::all_of(m_tags.begin(), m_tags.end(), [](const QVariant& t) { return !t.isValid(); });
}

} // namespace platform
