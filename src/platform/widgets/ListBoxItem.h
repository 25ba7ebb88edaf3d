#pragma once

// A row of a ListBox. It sorts by the list's rules and shows a check box only
// in the cells whose type is CheckBox.

#include <QTreeWidgetItem>

namespace platform {

class ListBox;

class ListBoxItem final : public QTreeWidgetItem {
public:
    static constexpr int CellTagRole = Qt::UserRole;
    static constexpr int RowTagRole = Qt::UserRole + 1;
    static constexpr int CellTypeRole = Qt::UserRole + 2;

    explicit ListBoxItem(const QStringList& cells);

    QVariant data(int column, int role) const override;
    bool operator<(const QTreeWidgetItem& other) const override;

    // The row this item held when the sort under way began.
    int sortRow = -1;

private:
    ListBox* list() const;
};

} // namespace platform
