#include "platform/widgets/ListBox.h"

#include "platform/widgets/ColumnWidths.h"
#include "platform/widgets/ListBoxDelegate.h"
#include "platform/widgets/ListBoxItem.h"

#include <QHeaderView>
#include <QMouseEvent>

#include <algorithm>
#include <utility>
#include <vector>

namespace platform {

// Changes made by code raise neither `cellAction` nor a selection check
// half-way; the check runs once the change is complete.
class ListBox::Quiet {
public:
    explicit Quiet(const ListBox* list) : m_list(const_cast<ListBox*>(list)) { ++m_list->m_quiet; }
    ~Quiet() { --m_list->m_quiet; }
    Quiet(const Quiet&) = delete;
    Quiet& operator=(const Quiet&) = delete;

private:
    ListBox* m_list;
};

ListBox::ListBox(QWidget* parent) : QTreeWidget(parent)
{
    setItemDelegate(new ListBoxDelegate(this));
    setRootIsDecorated(false);
    setIndentation(0);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                    QAbstractItemView::EditKeyPressed);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setSortingEnabled(false);

    QHeaderView* h = header();
    h->setStretchLastSection(false);
    h->setMinimumSectionSize(0);
    h->setSectionResizeMode(QHeaderView::Fixed);
    h->setSectionsClickable(true);
    h->setSectionsMovable(false);
    h->setSortIndicatorShown(false);
    connect(h, &QHeaderView::sectionClicked, this, &ListBox::headerClicked);

    connect(this, &QTreeWidget::itemSelectionChanged, this, &ListBox::selectionMayHaveChanged);
    connect(this, &QTreeWidget::itemChanged, this, &ListBox::itemEdited);

    headerItem()->setText(0, QString());
    SetColumnCount(1);
}

ListBox::~ListBox()
{
    // Tearing down the rows must not reach this half-destroyed list's slots
    // nor the page's handlers.
    blockSignals(true);
}

// ---- columns

int ListBox::ColumnCount() const
{
    return columnCount();
}

void ListBox::SetColumnCount(int count)
{
    count = std::max(count, 1);
    const Quiet quiet(this);
    const int old = columnCount();
    setColumnCount(count);
    // Headings start empty, not numbered.
    for (int c = old; c < count; ++c)
        headerItem()->setText(c, QString());
    m_alignments.resize(count, Alignment::Default);
    m_columnTypes.resize(count, CellType::Normal);
    m_directions.resize(count, Ascending);
    if (m_sortedColumn >= count)
        m_sortedColumn = -1;
    applyColumnWidths();
    showSortIndicator();
}

bool ListBox::HasHeading() const
{
    return !header()->isHidden();
}

void ListBox::SetHasHeading(bool on)
{
    header()->setHidden(!on);
}

QString ListBox::Heading(int column) const
{
    return column >= 0 && column < columnCount() ? headerItem()->text(column) : QString();
}

void ListBox::SetHeading(int column, const QString& text)
{
    if (column >= 0 && column < columnCount())
        headerItem()->setText(column, text);
}

void ListBox::SetColumnWidths(const QString& text)
{
    m_widthText = text;
    applyColumnWidths();
}

int ListBox::ColumnActualWidth(int column) const
{
    return column >= 0 && column < columnCount() ? columnWidth(column) : 0;
}

void ListBox::applyColumnWidths()
{
    const QList<int> widths = LayoutColumnWidths(m_widthText, columnCount(), viewport()->width());
    for (int c = 0; c < widths.size(); ++c)
        setColumnWidth(c, widths[c]);
}

ListBox::Alignment ListBox::ColumnAlignment(int column) const
{
    return column >= 0 && column < m_alignments.size() ? m_alignments[column] : Alignment::Default;
}

void ListBox::SetColumnAlignment(int column, Alignment a)
{
    if (column < 0 || column >= m_alignments.size())
        return;
    m_alignments[column] = a;
    viewport()->update();
}

ListBox::CellType ListBox::ColumnType(int column) const
{
    return column >= 0 && column < m_columnTypes.size() ? m_columnTypes[column] : CellType::Normal;
}

void ListBox::SetColumnType(int column, CellType type)
{
    if (column < 0 || column >= m_columnTypes.size())
        return;
    m_columnTypes[column] = type == CellType::Default ? CellType::Normal : type;
    viewport()->update();
}

void ListBox::SetDefaultRowHeight(int pixels)
{
    m_rowHeight = pixels;
    // The delegate's size hint changed: have the view measure again.
    doItemsLayout();
}

// ---- rows

int ListBox::ListCount() const
{
    return topLevelItemCount();
}

QTreeWidgetItem* ListBox::rowItem(int row) const
{
    return row >= 0 && row < topLevelItemCount() ? topLevelItem(row) : nullptr;
}

int ListBox::rowOf(const QTreeWidgetItem* item) const
{
    return item ? indexFromItem(item).row() : -1;
}

QTreeWidgetItem* ListBox::newRow(const QStringList& cells) const
{
    return new ListBoxItem(cells.mid(0, columnCount()));
}

void ListBox::AddRow(const QStringList& cells)
{
    {
        const Quiet quiet(this);
        addTopLevelItem(newRow(cells));
    }
    m_lastIndex = topLevelItemCount() - 1;
}

void ListBox::AddRows(const QList<NewRow>& rows)
{
    QList<QTreeWidgetItem*> items;
    items.reserve(rows.size());
    for (const NewRow& r : rows) {
        QTreeWidgetItem* item = newRow(r.cells);
        // Tags set before the item joins the list cost no change signals.
        if (r.rowTag.isValid())
            item->setData(0, ListBoxItem::RowTagRole, r.rowTag);
        for (const auto& [column, tag] : r.cellTags)
            if (column >= 0 && column < columnCount())
                item->setData(column, ListBoxItem::CellTagRole, tag);
        items << item;
    }
    {
        const Quiet quiet(this);
        addTopLevelItems(items);
    }
    m_lastIndex = topLevelItemCount() - 1;
}

void ListBox::InsertRow(int row, const QString& text)
{
    row = std::clamp(row, 0, topLevelItemCount());
    {
        const Quiet quiet(this);
        insertTopLevelItem(row, newRow({text}));
    }
    m_lastIndex = row;
}

void ListBox::RemoveRow(int row)
{
    QTreeWidgetItem* item = rowItem(row);
    if (!item)
        return;
    {
        const Quiet quiet(this);
        // Qt would select a neighbour in place of a removed selected row;
        // the user chose none of them.
        QList<QTreeWidgetItem*> keep = selectedItems();
        keep.removeAll(item);
        delete takeTopLevelItem(row);
        if (selectedItems().size() != keep.size()) {
            clearSelection();
            for (QTreeWidgetItem* k : keep)
                k->setSelected(true);
        }
    }
    // Keep naming the row added last where it can; never a row beyond the list.
    if (row < m_lastIndex)
        --m_lastIndex;
    m_lastIndex = std::min(m_lastIndex, topLevelItemCount() - 1);
    selectionMayHaveChanged();
}

void ListBox::DeleteAllRows()
{
    {
        const Quiet quiet(this);
        clear();
    }
    m_lastIndex = -1;
    selectionMayHaveChanged();
}

// ---- cells and tags

QString ListBox::Cell(int row, int column) const
{
    const QTreeWidgetItem* item = rowItem(row);
    return item && column >= 0 && column < columnCount() ? item->text(column) : QString();
}

void ListBox::SetCell(int row, int column, const QString& text)
{
    QTreeWidgetItem* item = rowItem(row);
    if (!item || column < 0 || column >= columnCount())
        return;
    const Quiet quiet(this);
    item->setText(column, text);
}

QVariant ListBox::CellTag(int row, int column) const
{
    const QTreeWidgetItem* item = rowItem(row);
    return item && column >= 0 && column < columnCount() ? item->data(column, ListBoxItem::CellTagRole) : QVariant();
}

void ListBox::SetCellTag(int row, int column, const QVariant& tag)
{
    QTreeWidgetItem* item = rowItem(row);
    if (!item || column < 0 || column >= columnCount())
        return;
    const Quiet quiet(this);
    item->setData(column, ListBoxItem::CellTagRole, tag);
}

QVariant ListBox::RowTag(int row) const
{
    const QTreeWidgetItem* item = rowItem(row);
    return item ? item->data(0, ListBoxItem::RowTagRole) : QVariant();
}

void ListBox::SetRowTag(int row, const QVariant& tag)
{
    QTreeWidgetItem* item = rowItem(row);
    if (!item)
        return;
    const Quiet quiet(this);
    item->setData(0, ListBoxItem::RowTagRole, tag);
}

bool ListBox::CellCheck(int row, int column) const
{
    const QTreeWidgetItem* item = rowItem(row);
    if (!item || column < 0 || column >= columnCount())
        return false;
    // The stored state, whatever the cell shows.
    return item->QTreeWidgetItem::data(column, Qt::CheckStateRole).toInt() == Qt::Checked;
}

void ListBox::SetCellCheck(int row, int column, bool checked)
{
    QTreeWidgetItem* item = rowItem(row);
    if (!item || column < 0 || column >= columnCount())
        return;
    const Quiet quiet(this);
    item->setData(column, Qt::CheckStateRole, checked ? Qt::Checked : Qt::Unchecked);
}

ListBox::CellType ListBox::effectiveType(const QTreeWidgetItem* item, int column) const
{
    if (item) {
        const QVariant own = item->data(column, ListBoxItem::CellTypeRole);
        if (own.isValid() && own.toInt() != static_cast<int>(CellType::Default))
            return static_cast<CellType>(own.toInt());
    }
    return ColumnType(column);
}

ListBox::CellType ListBox::CellTypeAt(int row, int column) const
{
    return effectiveType(rowItem(row), column);
}

void ListBox::SetCellType(int row, int column, CellType type)
{
    QTreeWidgetItem* item = rowItem(row);
    if (!item || column < 0 || column >= columnCount())
        return;
    const Quiet quiet(this);
    item->setData(column, ListBoxItem::CellTypeRole, static_cast<int>(type));
}

void ListBox::EditCell(int row, int column)
{
    QTreeWidgetItem* item = rowItem(row);
    if (!item || column < 0 || column >= columnCount())
        return;
    scrollToItem(item);
    m_forceEdit = true;
    editItem(item, column);
    m_forceEdit = false;
}

QList<QStringList> ListBox::Rows() const
{
    QList<QStringList> out;
    out.reserve(topLevelItemCount());
    for (int r = 0; r < topLevelItemCount(); ++r) {
        const QTreeWidgetItem* item = topLevelItem(r);
        QStringList cells;
        cells.reserve(columnCount());
        for (int c = 0; c < columnCount(); ++c)
            cells << item->text(c);
        out << cells;
    }
    return out;
}

// ---- selection

int ListBox::ListIndex() const
{
    int lowest = -1;
    for (const QModelIndex& i : selectionModel()->selectedRows())
        if (lowest < 0 || i.row() < lowest)
            lowest = i.row();
    return lowest;
}

void ListBox::SetListIndex(int row)
{
    QTreeWidgetItem* item = rowItem(row);
    if (!item) {
        clearSelection();
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
        return;
    }
    // Scrolled first: the change the selection raises may refill the list.
    scrollToItem(item);
    selectionModel()->setCurrentIndex(indexFromItem(item),
                                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

bool ListBox::Selected(int row) const
{
    const QTreeWidgetItem* item = rowItem(row);
    return item && item->isSelected();
}

void ListBox::SetSelected(int row, bool on)
{
    QTreeWidgetItem* item = rowItem(row);
    if (!item || item->isSelected() == on)
        return;
    if (on && SelectionMode() == SelectionType::Single)
        SetListIndex(row);
    else
        item->setSelected(on);
}

int ListBox::SelectedCount() const
{
    return static_cast<int>(selectionModel()->selectedRows().size());
}

ListBox::SelectionType ListBox::SelectionMode() const
{
    return selectionMode() == QAbstractItemView::SingleSelection ? SelectionType::Single : SelectionType::Multiple;
}

void ListBox::SetSelectionMode(SelectionType type)
{
    if (type == SelectionMode())
        return;
    if (type == SelectionType::Single) {
        // One row at most, as the mode says: keep the lowest.
        const int keep = ListIndex();
        setSelectionMode(QAbstractItemView::SingleSelection);
        if (SelectedCount() > 1)
            SetListIndex(keep);
    } else {
        setSelectionMode(QAbstractItemView::ExtendedSelection);
    }
}

void ListBox::selectionMayHaveChanged()
{
    if (m_quiet)
        return;
    QList<QTreeWidgetItem*> now = selectedItems();
    std::sort(now.begin(), now.end());
    if (now == m_lastSelection)
        return;
    m_lastSelection = now;
    emit change();
}

void ListBox::itemEdited(QTreeWidgetItem* item, int column)
{
    if (m_quiet)
        return;
    emit cellAction(rowOf(item), column);
}

// ---- sorting

void ListBox::SetSortedColumn(int column)
{
    m_sortedColumn = column >= 0 && column < columnCount() ? column : -1;
    showSortIndicator();
}

int ListBox::ColumnSortDirection(int column) const
{
    return column >= 0 && column < m_directions.size() ? m_directions[column] : Ascending;
}

void ListBox::SetColumnSortDirection(int column, int direction)
{
    if (column < 0 || column >= m_directions.size())
        return;
    m_directions[column] = direction < 0 ? Descending : Ascending;
    showSortIndicator();
}

void ListBox::Sort()
{
    const int column = m_sortedColumn;
    if (column < 0)
        return;
    if (onSortColumn && onSortColumn(column)) {
        showSortIndicator();
        return;
    }
    const bool descending = ColumnSortDirection(column) == Descending;
    if (!onCompareRows) {
        sortByText(column, descending);
        showSortIndicator();
        return;
    }
    for (int r = 0; r < topLevelItemCount(); ++r)
        if (auto* item = dynamic_cast<ListBoxItem*>(topLevelItem(r)))
            item->sortRow = r;
    m_sortingColumn = column;
    {
        const Quiet quiet(this);
        sortItems(column, descending ? Qt::DescendingOrder : Qt::AscendingOrder);
    }
    m_sortingColumn = -1;
    showSortIndicator();
}

void ListBox::sortByText(int column, bool descending)
{
    // The rows' order by the column's text, letter case ignored, equal texts
    // keeping their order: what sortItems gives, but each text is read once,
    // not at every comparison (long lists sort many times faster).
    const Quiet quiet(this);
    const QList<QTreeWidgetItem*> selected = selectedItems();
    QTreeWidgetItem* current = currentItem();
    QList<QTreeWidgetItem*> items = invisibleRootItem()->takeChildren();
    std::vector<std::pair<QString, QTreeWidgetItem*>> keyed;
    keyed.reserve(size_t(items.size()));
    for (QTreeWidgetItem* item : items)
        keyed.emplace_back(item->text(column), item);
    std::stable_sort(keyed.begin(), keyed.end(), [descending](const auto& a, const auto& b) {
        return descending ? b.first.compare(a.first, Qt::CaseInsensitive) < 0
                          : a.first.compare(b.first, Qt::CaseInsensitive) < 0;
    });
    for (qsizetype i = 0; i < items.size(); ++i)
        items[i] = keyed[size_t(i)].second;
    addTopLevelItems(items);
    if (current)
        setCurrentItem(current, 0, QItemSelectionModel::NoUpdate);
    for (QTreeWidgetItem* item : selected)
        item->setSelected(true);
}

void ListBox::showSortIndicator()
{
    QHeaderView* h = header();
    const bool on = m_sortedColumn >= 0;
    h->setSortIndicatorShown(on);
    if (on)
        h->setSortIndicator(m_sortedColumn, ColumnSortDirection(m_sortedColumn) == Descending ? Qt::DescendingOrder
                                                                                              : Qt::AscendingOrder);
}

void ListBox::headerClicked(int column)
{
    if (onHeaderPressed && onHeaderPressed(column)) {
        showSortIndicator();
        return;
    }
    if (column == m_sortedColumn)
        m_directions[column] = -m_directions[column];
    else
        m_sortedColumn = column;
    Sort();
}

// ---- hit tests

int ListBox::RowFromXY(int x, int y) const
{
    const QPoint p = viewport()->mapFrom(this, QPoint(x, y));
    if (!viewport()->rect().contains(p))
        return -1;
    const QModelIndex i = indexAt(p);
    return i.isValid() ? i.row() : -1;
}

int ListBox::ColumnFromXY(int x, int y) const
{
    const QPoint p = viewport()->mapFrom(this, QPoint(x, y));
    if (p.x() < 0 || p.x() >= viewport()->width() || y < 0 || y >= height())
        return -1;
    return columnAt(p.x());
}

// ---- events

void ListBox::resizeEvent(QResizeEvent* e)
{
    QTreeWidget::resizeEvent(e);
    applyColumnWidths();
}

void ListBox::mousePressEvent(QMouseEvent* e)
{
    const QPoint p = e->position().toPoint();
    const QModelIndex i = indexAt(p);
    if (i.isValid() && onCellClick) {
        const QRect cell = visualRect(i);
        if (onCellClick(i.row(), i.column(), p.x() - cell.left(), p.y() - cell.top())) {
            e->accept();
            return;
        }
    }
    if (!i.isValid() && !m_requiresSelection) {
        // Qt keeps a single selection on a click below the rows; here it clears.
        clearSelection();
    }
    if (m_requiresSelection && ListIndex() >= 0) {
        // The user may move the selection but not clear it.
        const bool clears = !i.isValid() || ((e->modifiers() & Qt::ControlModifier) &&
                                             selectionModel()->isSelected(i) && SelectedCount() == 1);
        if (clears) {
            e->accept();
            return;
        }
    }
    QTreeWidget::mousePressEvent(e);
}

void ListBox::mouseDoubleClickEvent(QMouseEvent* e)
{
    QTreeWidget::mouseDoubleClickEvent(e);
    emit doubleClick();
}

} // namespace platform
