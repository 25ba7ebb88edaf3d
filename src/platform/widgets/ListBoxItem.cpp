/*
 * A tree row that asks its list for cell types and for the sort column and comparison.
 */
#include "platform/widgets/ListBoxItem.h"

#include "platform/widgets/ListBox.h"

namespace platform {

ListBoxItem::ListBoxItem(const QStringList& cells) : QTreeWidgetItem(cells, QTreeWidgetItem::UserType)
{
    setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable | Qt::ItemIsUserCheckable);
}

ListBox* ListBoxItem::list() const
{
    // Null while the row is in no tree; the cast is unchecked, so the tree must be a ListBox.
    return static_cast<ListBox*>(treeWidget());
}

QVariant ListBoxItem::data(int column, int role) const
{
    if (role == Qt::CheckStateRole) {
        const ListBox* l = list();
        // Each row is flagged checkable, so only an invalid value here keeps the box away.
        if (!l || l->effectiveType(this, column) != ListBox::CellType::CheckBox)
            return {};
        const QVariant v = QTreeWidgetItem::data(column, role);
        return v.isValid() ? v : QVariant(Qt::Unchecked);
    }
    return QTreeWidgetItem::data(column, role);
}

bool ListBoxItem::operator<(const QTreeWidgetItem& other) const
{
    const ListBox* l = list();
    const int column = l ? l->m_sortingColumn : 0;
    const auto* o = dynamic_cast<const ListBoxItem*>(&other);
    if (l && l->onCompareRows && o) {
        int result = 0;
        // A false return means the page did not decide, and the text comparison below does.
        if (l->onCompareRows(sortRow, o->sortRow, column, result))
            return result < 0;
    }
    return text(column).compare(other.text(column), Qt::CaseInsensitive) < 0;
}

} // namespace platform
