#pragma once

// What a screen reader finds in a ListBox: a table of the rows and of the
// columns a user sees, under their headings. A column laid out zero wide
// holds ids and sort keys for the program, not for reading, and the rows
// have no headings of their own. Only a list that has the keyboard reports
// a cell as focused.

#include <QAccessibleWidget>
#include <QHash>

namespace platform {

class ListBox;

class ListBoxAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit ListBoxAccessible(ListBox* list);
    ~ListBoxAccessible() override;

    // From now on every ListBox is read through this class.
    static void Install();
    // Tells a screen reader that the keyboard's cell (the current one) or
    // the selection of a list changed.
    static void CurrentChanged(ListBox* list);
    static void SelectionChanged(ListBox* list, int selectedRow, int deselectedRow);
    // Where those reports go: to the screen reader's bridge while one runs,
    // or to a listener set here (a test's, which hears them with no bridge).
    using Listener = void (*)(QAccessibleEvent* event);
    static void SetListener(Listener listener);

    // The columns read, in order: those the width text gives some room.
    static QList<int> ReadColumns(const ListBox* list);

    void* interface_cast(QAccessible::InterfaceType type) override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override;
    int selectedCellCount() const override;
    QList<QAccessibleInterface*> selectedCells() const override;
    QString columnDescription(int column) const override;
    QString rowDescription(int) const override { return QString(); }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override;
    int columnCount() const override;
    int rowCount() const override;
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override;
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int row) const override;
    bool selectRow(int row) override;
    bool selectColumn(int) override { return false; }
    bool unselectRow(int row) override;
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent* event) override;

    // The heading of a read column (its place among the read columns), or
    // nullptr when the list shows no headings.
    QAccessibleInterface* headingAt(int column) const;

private:
    ListBox* list() const;
    bool hasHeadings() const;
    // A cell (row -1: a heading) by its place among the read columns.
    QAccessibleInterface* made(int row, int column) const;
    void forget();

    mutable QHash<quint64, QAccessible::Id> m_made;
};

} // namespace platform
