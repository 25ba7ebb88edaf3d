/*
 * Presents a ListBox to assistive technology as a table whose children are its headings, if it has
 * them, then its cells row by row. A factory handed to Qt builds the table, which makes a leaf for
 * a heading or cell when first asked and keeps its id until the model is reset or the table goes.
 * A leaf holds a place rather than content and looks up column, text and state at each call.
 * Changes of focus or selection travel the other way, as events that name a child by its index.
 */
#include "platform/widgets/ListBoxAccessible.h"

#include "platform/widgets/ColumnWidths.h"
#include "platform/widgets/ListBox.h"

#include <QHeaderView>
#include <QPointer>

#include <algorithm>
#include <utility>

namespace platform {

namespace {

// What a cell and a heading share: a leaf of the list's reading, at a place
// among the columns read.
class Leaf : public QAccessibleInterface {
public:
    Leaf(ListBox* list, int column) : m_list(list), m_column(column) {}

    // A leaf has no QObject of its own, so Qt can't find it from one or drop it when one dies; the
    // table registers it by id and deletes it itself.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_list ? m_list->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(m_list.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    void setText(QAccessible::Text, const QString&) override {}

    // The place among the columns read, not the list's column number; logical() turns one into the
    // other.
    int column() const { return m_column; }

protected:
    // The list's column at this leaf's place among the columns read.
    int logical() const
    {
        // The -1 for a list already destroyed lets isValid() in both leaf types test logical()
        // first and touch m_list only when it is still there.
        if (!m_list)
            return -1;
        // Worked out anew at each call, so a column hidden or given another width shifts what the
        // leaf stands for at once. With columns 0, 2 and 3 read, place 1 is column 2 and place 3
        // gives -1.
        const QList<int> read = ListBoxAccessible::ReadColumns(m_list);
        return m_column >= 0 && m_column < read.size() ? read[m_column] : -1;
    }

    // Clears itself when the list is destroyed, since a client may still hold a leaf then.
    QPointer<ListBox> m_list;
    int m_column;
};

// A cell's reading: its text, where it stands, whether it is chosen. It
// reads what stands at its place now, so a sort or refill never leaves it
// reading another row's text.
class Cell final : public Leaf, public QAccessibleTableCellInterface {
public:
    Cell(ListBox* list, int row, int column) : Leaf(list, column), m_row(row) {}

    bool isValid() const override { return logical() >= 0 && m_row < m_list->ListCount(); }
    QAccessible::Role role() const override { return QAccessible::Cell; }

    QString text(QAccessible::Text t) const override
    {
        // Text kinds other than the name stay empty. Making a cell reads nothing from the list; it
        // is this call to Cell() that can load a waiting segment of rows.
        if (t != QAccessible::Name || !isValid())
            return QString();
        return m_list->Cell(m_row, logical());
    }

    QRect rect() const override
    {
        if (!isValid())
            return QRect();
        // visualRect answers in viewport coordinates, so the corner is mapped from the viewport
        // and not from the list, whose origin also takes in the heading. A row scrolled away gets
        // a place outside the viewport.
        const QRect r = m_list->visualRect(m_list->model()->index(m_row, logical()));
        return QRect(m_list->viewport()->mapToGlobal(r.topLeft()), r.size());
    }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        // A cell whose row or column is gone reports the plain default state, with no flag set.
        if (!isValid())
            return s;
        s.selectable = true;
        s.focusable = true;
        s.multiSelectable = m_list->SelectionMode() == ListBox::SelectionType::Multiple;
        s.selected = m_list->Selected(m_row);
        // Only the list with the keyboard has a focused cell.
        const QModelIndex current = m_list->currentIndex();
        s.focused = m_list->hasFocus() && current.isValid() && current.row() == m_row
            && focusedColumn(current.column()) == m_column;
        if (m_list->CellTypeAt(m_row, logical()) == ListBox::CellType::CheckBox) {
            s.checkable = true;
            s.checked = m_list->CellCheck(m_row, logical());
        }
        // The viewport's area on screen: a cell wholly scrolled out of it counts as invisible, one
        // partly in view does not.
        const QRect seen(m_list->viewport()->mapToGlobal(QPoint(0, 0)), m_list->viewport()->size());
        s.invisible = !m_list->isVisible() || !seen.intersects(rect());
        return s;
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // The cast matters because the result is a void pointer: the table cell base lies at
        // another address than the Leaf base, and the caller turns the pointer straight back into
        // the type it asked for.
        return type == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface*>(this) : nullptr;
    }

    bool isSelected() const override { return isValid() && m_list->Selected(m_row); }
    QList<QAccessibleInterface*> columnHeaderCells() const override
    {
        // The cast relies on the list's interface being the one listFactory makes. The heading has
        // the same place as the cell, and a list without headings yields an empty list.
        auto* table = static_cast<ListBoxAccessible*>(parent());
        QAccessibleInterface* heading = table ? table->headingAt(m_column) : nullptr;
        return heading ? QList<QAccessibleInterface*>{heading} : QList<QAccessibleInterface*>{};
    }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return m_column; }
    int rowIndex() const override { return m_row; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

    int row() const { return m_row; }

private:
    // Rows are chosen whole: a current cell in a column not read stands for
    // the row's first cell read.
    int focusedColumn(int logicalColumn) const
    {
        // With columns 0, 2 and 3 read, a current cell in column 2 gives place 1; one in column 1
        // is not found and gives place 0.
        const qsizetype at = ListBoxAccessible::ReadColumns(m_list).indexOf(logicalColumn);
        return at < 0 ? 0 : int(at);
    }

    int m_row;
};

// A column heading's reading. Like a cell it stands for a place, and it turns invalid when the
// list's headings are switched off or fewer columns are read.
class Heading final : public Leaf {
public:
    Heading(ListBox* list, int column) : Leaf(list, column) {}

    bool isValid() const override { return logical() >= 0 && m_list->HasHeading(); }
    QAccessible::Role role() const override { return QAccessible::ColumnHeader; }

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name && isValid() ? m_list->HeadingName(logical()) : QString();
    }

    QRect rect() const override
    {
        if (!isValid())
            return QRect();
        // The section's position already allows for sideways scrolling, so the rectangle follows
        // the heading as it moves on screen.
        const QHeaderView* h = m_list->header();
        const QPoint at = h->mapToGlobal(QPoint(h->sectionViewportPosition(logical()), 0));
        return QRect(at, QSize(h->sectionSize(logical()), h->height()));
    }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.invisible = !isValid() || !m_list->isVisible();
        return s;
    }
};

// Null for any object that is not a ListBox lets Qt go on to its other factories.
QAccessibleInterface* listFactory(const QString& /*className*/, QObject* object)
{
    auto* list = qobject_cast<ListBox*>(object);
    return list ? new ListBoxAccessible(list) : nullptr;
}

// Asking Qt for the interface makes it if the list has none yet. The result is null when the
// list's interface is of another type, which callers must check.
ListBoxAccessible* readingOf(ListBox* list)
{
    return dynamic_cast<ListBoxAccessible*>(QAccessible::queryAccessibleInterface(list));
}

// When set, it receives the events in place of Qt, and counts as someone listening even while no
// assistive technology is active.
ListBoxAccessible::Listener g_listener = nullptr;

// Checked before an event is built, so that moving through a list makes no table or cells while
// nobody listens.
bool anyoneListens()
{
    return g_listener || QAccessible::isActive();
}

// The events passed in live on the caller's stack, so a listener must take what it needs before it
// returns.
void report(QAccessibleEvent* event)
{
    if (g_listener)
        g_listener(event);
    else
        QAccessible::updateAccessibility(event);
}

} // namespace

ListBoxAccessible::ListBoxAccessible(ListBox* list) : QAccessibleWidget(list, QAccessible::Table) {}

// Qt's registry would otherwise keep the leaves, as they have no QObject whose end would remove
// them.
ListBoxAccessible::~ListBoxAccessible()
{
    forget();
}

void ListBoxAccessible::Install()
{
    // The static's initialiser runs once, so calling this again does not install the factory
    // twice.
    static const bool installed = [] {
        QAccessible::installFactory(listFactory);
        return true;
    }();
    (void)installed;
}

// The columns a reader is told of, in the list's column order: the index in the result is the
// place used by cells and headings, the value is the list's column. Four columns with the second
// hidden give 0, 2, 3.
QList<int> ListBoxAccessible::ReadColumns(const ListBox* list)
{
    QList<int> out;
    if (!list)
        return out;
    // Laid out however wide, such a column gets nothing: "0", "0%", or the
    // rest after columns that take it all.
    const QList<int> widths = LayoutColumnWidths(list->ColumnWidths(), list->ColumnCount(), 100000);
    for (int c = 0; c < list->ColumnCount(); ++c)
        if (c < widths.size() && widths[c] > 0 && !list->isColumnHidden(c))
            out << c;
    return out;
}

void ListBoxAccessible::SetListener(Listener listener)
{
    g_listener = listener;
}

// Says that the current cell has the focus, and stays silent unless the list has the keyboard. A
// current cell in a column not read is reported as the row's first cell read, matching the focused
// state that cell gives.
void ListBoxAccessible::CurrentChanged(ListBox* list)
{
    if (!anyoneListens() || !list->hasFocus())
        return;
    const QModelIndex current = list->currentIndex();
    ListBoxAccessible* table = readingOf(list);
    if (!current.isValid() || !table)
        return;
    const qsizetype column = ReadColumns(list).indexOf(current.column());
    QAccessibleInterface* cell = table->cellAt(current.row(), column < 0 ? 0 : int(column));
    if (!cell)
        return;
    QAccessibleEvent event(list, QAccessible::Focus);
    event.setChild(table->indexOfChild(cell));
    report(&event);
}

// Either row may be -1 for none. A row is reported through its first cell read, so nothing is said
// when no column is read; the added row is reported before the removed one.
void ListBoxAccessible::SelectionChanged(ListBox* list, int selectedRow, int deselectedRow)
{
    if (!anyoneListens())
        return;
    ListBoxAccessible* table = readingOf(list);
    if (!table)
        return;
    for (const auto& [row, type] : {std::pair{selectedRow, QAccessible::SelectionAdd},
                                    std::pair{deselectedRow, QAccessible::SelectionRemove}}) {
        QAccessibleInterface* cell = row >= 0 ? table->cellAt(row, 0) : nullptr;
        if (!cell)
            continue;
        QAccessibleEvent event(list, type);
        event.setChild(table->indexOfChild(cell));
        report(&event);
    }
}

ListBox* ListBoxAccessible::list() const
{
    // Holds because the constructor takes nothing but a ListBox.
    return static_cast<ListBox*>(widget());
}

bool ListBoxAccessible::hasHeadings() const
{
    return list()->HasHeading();
}

void* ListBoxAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TableInterface)
        return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

int ListBoxAccessible::childCount() const
{
    // The headings count as one more row. With no column read there are no children, however many
    // rows the list has.
    return (rowCount() + (hasHeadings() ? 1 : 0)) * columnCount();
}

QAccessibleInterface* ListBoxAccessible::child(int index) const
{
    const int columns = columnCount();
    if (index < 0 || columns == 0 || index >= childCount())
        return nullptr;
    // With headings and 3 columns, index 7 is 7 / 3 - 1 = row 1, place 7 % 3 = 1; indexes 0 to 2
    // give row -1, the headings.
    return made(index / columns - (hasHeadings() ? 1 : 0), index % columns);
}

// The reverse of child(): with headings and 3 columns, the cell at row 1, place 1 gives (1 + 1) *
// 3 + 1 = 7. A leaf of another list, or one whose place no longer exists, gives -1.
int ListBoxAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    const int heading = hasHeadings() ? 1 : 0;
    if (!child || child->parent() != this)
        return -1;
    if (auto* cell = dynamic_cast<const Cell*>(child))
        return child->isValid() ? (cell->row() + heading) * columnCount() + cell->column() : -1;
    if (auto* h = dynamic_cast<const Heading*>(child))
        return child->isValid() ? h->column() : -1;
    return -1;
}

QAccessibleInterface* ListBoxAccessible::childAt(int x, int y) const
{
    // The point is in screen coordinates. The heading is tried first because it lies outside the
    // viewport that indexAt() works in; a point over no column or row ends in null.
    const QPoint global(x, y);
    const QHeaderView* h = list()->header();
    if (h->isVisible() && QRect(h->mapToGlobal(QPoint(0, 0)), h->size()).contains(global)) {
        const qsizetype at = ReadColumns(list()).indexOf(h->logicalIndexAt(h->mapFromGlobal(global)));
        return at < 0 ? nullptr : headingAt(int(at));
    }
    const QModelIndex index = list()->indexAt(list()->viewport()->mapFromGlobal(global));
    if (!index.isValid())
        return nullptr;
    const qsizetype at = ReadColumns(list()).indexOf(index.column());
    return at < 0 ? nullptr : cellAt(index.row(), int(at));
}

QAccessibleInterface* ListBoxAccessible::cellAt(int row, int column) const
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return nullptr;
    return made(row, column);
}

QAccessibleInterface* ListBoxAccessible::headingAt(int column) const
{
    if (!hasHeadings() || column < 0 || column >= columnCount())
        return nullptr;
    return made(-1, column);
}

int ListBoxAccessible::selectedCellCount() const
{
    // Rows are selected whole, so this counts the cells of the columns read, as selectedCells()
    // lists them.
    return selectedRowCount() * columnCount();
}

QList<QAccessibleInterface*> ListBoxAccessible::selectedCells() const
{
    QList<QAccessibleInterface*> out;
    for (int row : selectedRows())
        for (int c = 0; c < columnCount(); ++c)
            out << made(row, c);
    return out;
}

QString ListBoxAccessible::columnDescription(int column) const
{
    const QList<int> read = ReadColumns(list());
    return column >= 0 && column < read.size() ? list()->HeadingName(read[column]) : QString();
}

int ListBoxAccessible::selectedRowCount() const
{
    return list()->SelectedCount();
}

int ListBoxAccessible::columnCount() const
{
    return int(ReadColumns(list()).size());
}

int ListBoxAccessible::rowCount() const
{
    return list()->ListCount();
}

QList<int> ListBoxAccessible::selectedRows() const
{
    QList<int> out;
    for (const QModelIndex& i : list()->selectionModel()->selectedRows())
        out << i.row();
    // The selection model promises no order of rows, so they are sorted from the top down.
    std::sort(out.begin(), out.end());
    return out;
}

bool ListBoxAccessible::isRowSelected(int row) const
{
    return list()->Selected(row);
}

bool ListBoxAccessible::selectRow(int row)
{
    if (row < 0 || row >= rowCount())
        return false;
    // A single-selection list has its selection replaced; a multiple one gains the row and keeps
    // the others.
    if (list()->SelectionMode() == ListBox::SelectionType::Single)
        list()->SetListIndex(row);
    else
        list()->SetSelected(row, true);
    return true;
}

bool ListBoxAccessible::unselectRow(int row)
{
    // A list that requires a selection refuses while at most one row is selected, even if the row
    // asked for is not that one.
    if (row < 0 || row >= rowCount() || (list()->RequiresSelection() && list()->SelectedCount() <= 1))
        return false;
    list()->SetSelected(row, false);
    return true;
}

void ListBoxAccessible::modelChange(QAccessibleTableModelChangeEvent* event)
{
    // A cell reads whatever stands at its place, so only a list emptied and
    // filled again starts its readings anew.
    if (event->modelChangeType() == QAccessibleTableModelChangeEvent::ModelReset)
        forget();
}

// Gives the leaf for a place, row -1 meaning the heading, and the same leaf again while it stays
// registered. Callers check the range first. The registry owns the leaf, so callers must not
// delete it.
QAccessibleInterface* ListBoxAccessible::made(int row, int column) const
{
    // Row plus one fills the upper 32 bits and the column the lower, so headings get 0 above and
    // can't clash with row 0. Row 2, column 1 gives 3 above and 1 below.
    const quint64 key = (quint64(quint32(row + 1)) << 32) | quint32(column);
    // The id is looked up afresh because Qt may have dropped the interface since; a new leaf then
    // takes over the key.
    if (const auto found = m_made.constFind(key); found != m_made.constEnd())
        if (QAccessibleInterface* iface = QAccessible::accessibleInterface(found.value()))
            return iface;
    QAccessibleInterface* iface = row < 0 ? static_cast<QAccessibleInterface*>(new Heading(list(), column))
                                          : new Cell(list(), row, column);
    m_made.insert(key, QAccessible::registerAccessibleInterface(iface));
    return iface;
}

// Deletes the leaves themselves, not just their ids, so pointers got from made() before this must
// not be used after it.
void ListBoxAccessible::forget()
{
    for (QAccessible::Id id : std::as_const(m_made))
        QAccessible::deleteAccessibleInterface(id);
    m_made.clear();
}

} // namespace platform
