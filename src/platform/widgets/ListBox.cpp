/*
 * Builds a list of whole, selectable rows on QTableView, with ListBoxModel holding the cells.
 * Calls from code go through to the model, those that move, add or remove rows under a Quiet
 * guard, while the user's input arrives through the overridden event methods and the header's
 * click. Selections are compared by row identity, not row number, so rows that merely move raise
 * no change. Hooks such as onCellClick, onHeaderPressed and onSortColumn are asked first, and the
 * built-in behaviour follows only where they return false or are not set.
 */
#include "platform/widgets/ListBox.h"

#include "platform/NumberFormat.h"
#include "platform/TextFold.h"
#include "platform/XDate.h"
#include "platform/widgets/ColumnWidths.h"
#include "platform/widgets/ListBoxAccessible.h"
#include "platform/widgets/ListBoxDelegate.h"
#include "platform/widgets/ListBoxModel.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QPointer>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionFocusRect>

#include <algorithm>
#include <numeric>
#include <utility>
#include <vector>

namespace platform {

// Changes made by code raise neither `cellAction` nor a selection check
// half-way; the check runs once the change is complete.
class ListBox::Quiet {
public:
    // A count rather than a flag, so guards can nest: the list speaks again when the last one
    // goes.
    explicit Quiet(const ListBox* list) : m_list(const_cast<ListBox*>(list)) { ++m_list->m_quiet; }
    // Only counts down. RemoveRow, DeleteAllRows and Refill call selectionMayHaveChanged
    // themselves after their guard's scope has ended.
    ~Quiet() { --m_list->m_quiet; }
    Quiet(const Quiet&) = delete;
    Quiet& operator=(const Quiet&) = delete;

private:
    ListBox* m_list;
};

ListBox::ListBox(QWidget* parent) : QTableView(parent), m_model(new ListBoxModel(this))
{
    ListBoxAccessible::Install();
    setModel(m_model);
    setItemDelegate(new ListBoxDelegate(this));
    setShowGrid(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    // Tab leaves the list for the next widget instead of walking through the cells.
    setTabKeyNavigation(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                    QAbstractItemView::EditKeyPressed);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // With Qt's own sorting off, setting the header's sort indicator only draws the arrow; the
    // rows are ordered by Sort.
    setSortingEnabled(false);

    // Rows are all one height and have no heading of their own: the view
    // then keeps next to nothing per row, however long the list.
    QHeaderView* rows = verticalHeader();
    rows->hide();
    rows->setMinimumSectionSize(1);
    rows->setSectionResizeMode(QHeaderView::Fixed);
    updateRowHeight();

    QHeaderView* h = header();
    h->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    h->setHighlightSections(false);
    h->setStretchLastSection(false);
    // A narrow column keeps the width it is given; a larger minimum would widen it.
    h->setMinimumSectionSize(0);
    h->setSectionResizeMode(QHeaderView::Fixed);
    h->setSectionsClickable(true);
    h->setSectionsMovable(false);
    h->setSortIndicatorShown(false);
    connect(h, &QHeaderView::sectionClicked, this, &ListBox::headerClicked);

    // setModel above created this selection model, so the connection has to come after it. Setting
    // another model later would bring a new selection model that this connection does not know.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &ListBox::selectionMayHaveChanged);
    // Comes last because it works on the model, the header and the selection model set up above.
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
    return m_model->columns();
}

void ListBox::SetColumnCount(int count)
{
    // A list has at least one column: 0 or a negative count gives one.
    count = std::max(count, 1);
    const Quiet quiet(this);
    // A row counts as selected only when all its cells are: new columns join
    // the selection of their rows.
    const std::vector<quint64> selected = selectedIds();
    m_model->setColumns(count);
    if (selectedIds() != selected)
        selectIds(selected);
    // Columns that stay keep their settings and new ones start with the defaults: going from 3 to
    // 5 columns adds two default entries to each list. Going back to 3 drops those two, so their
    // settings are lost.
    m_alignments.resize(count, Alignment::Default);
    m_alignmentOffsets.resize(count, 0);
    m_columnTypes.resize(count, CellType::Normal);
    m_directions.resize(count, Ascending);
    // -1 stands for no sorted column; Sort then returns at once and the arrow is hidden.
    if (m_sortedColumn >= count)
        m_sortedColumn = -1;
    applyColumnWidths();
    showSortIndicator();
}

bool ListBox::HasHeading() const
{
    // isHidden tells whether the heading itself was hidden; isVisible would also be false whenever
    // the list is not on the screen yet.
    return !header()->isHidden();
}

void ListBox::SetHasHeading(bool on)
{
    header()->setHidden(!on);
}

void ListBox::SetVerticalGridLines(bool on)
{
    m_verticalLines = on;
    viewport()->update();
}

void ListBox::SetHorizontalGridLines(bool on)
{
    m_horizontalLines = on;
    viewport()->update();
}

void ListBox::SetHorizontalGridLineStyle(Qt::PenStyle style)
{
    m_horizontalLineStyle = style;
    viewport()->update();
}

QString ListBox::Heading(int column) const
{
    return m_model->heading(column);
}

void ListBox::SetHeading(int column, const QString& text)
{
    m_model->setHeading(column, text);
}

QString ListBox::HeadingName(int column) const
{
    // The words shown win. The name from SetHeadingName is used only for a heading that is empty
    // or blank, and with neither the result is empty.
    const QString words = Heading(column).trimmed();
    return words.isEmpty() ? m_headingNames.value(column) : words;
}

void ListBox::SetHeadingName(int column, const QString& name)
{
    m_headingNames.insert(column, name);
}

void ListBox::SetColumnWidths(const QString& text)
{
    // Pages give their widths again at every fill; the same text changes
    // nothing (a resize applies it anew).
    if (text == m_widthText)
        return;
    m_widthText = text;
    applyColumnWidths();
}

int ListBox::ColumnActualWidth(int column) const
{
    return column >= 0 && column < ColumnCount() ? columnWidth(column) : 0;
}

// The widths depend on the width text, the column count and the viewport's width, so
// SetColumnWidths, SetColumnCount and resizeEvent each come here after changing one of them.
void ListBox::applyColumnWidths()
{
    // With no horizontal scroll bar a column past the edge could never be
    // seen: the one crossing it ends there, so its right-aligned figures
    // show whole.
    const QList<int> widths = LayoutColumnWidths(m_widthText, ColumnCount(), viewport()->width(),
                                                 horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff);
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

int ListBox::ColumnAlignmentOffset(int column) const
{
    return column >= 0 && column < m_alignmentOffsets.size() ? m_alignmentOffsets[column] : 0;
}

void ListBox::SetColumnAlignmentOffset(int column, int offset)
{
    if (column < 0 || column >= m_alignmentOffsets.size())
        return;
    m_alignmentOffsets[column] = offset;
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
    // For a single cell Default means "as the column says". A column has nothing further to fall
    // back on, so it stores Normal instead.
    m_columnTypes[column] = type == CellType::Default ? CellType::Normal : type;
    // A column of check boxes can need taller rows than text alone, and all rows share one height.
    updateRowHeight();
    viewport()->update();
}

void ListBox::SetDefaultRowHeight(int pixels)
{
    m_rowHeight = pixels;
    updateRowHeight();
}

int ListBox::RowHeight() const
{
    return verticalHeader()->defaultSectionSize();
}

void ListBox::updateRowHeight()
{
    // A line of text in the list's font, or a check box where a column has
    // them: what the delegate asks for a cell of either.
    int height = m_rowHeight;
    // A height given to SetDefaultRowHeight is used as it is; zero or less goes back to measuring.
    if (height <= 0) {
        QStyleOptionViewItem cell;
        initViewItemOption(&cell);
        cell.features |= QStyleOptionViewItem::HasDisplay;
        if (m_columnTypes.contains(CellType::CheckBox))
            cell.features |= QStyleOptionViewItem::HasCheckIndicator;
        // Sample text: only the height of the measured size is used.
        cell.text = QStringLiteral("Xg");
        height = style()->sizeFromContents(QStyle::CT_ItemViewItem, &cell, QSize(), this).height();
    }
    if (verticalHeader()->defaultSectionSize() != height)
        verticalHeader()->setDefaultSectionSize(height);
}

// ---- rows

int ListBox::ListCount() const
{
    return m_model->rows();
}

void ListBox::AddRow(const QStringList& cells)
{
    Appender add(*this, 1);
    // Add returns the new row's cells, one for each column. Texts beyond the column count are
    // dropped, so five texts in a three-column list lose the last two, and missing ones leave
    // their cells as the model made them.
    QString* row = add.Add();
    for (int c = 0; c < std::min<int>(int(cells.size()), ColumnCount()); ++c)
        row[c] = cells[c];
}

void ListBox::AddRows(const QList<NewRow>& rows)
{
    // One Appender serves all the rows, so the model's beginAppend and endAppend run once however
    // long the batch is.
    Appender add(*this, rows.size());
    for (const NewRow& r : rows) {
        QString* row = add.Add();
        for (int c = 0; c < std::min<int>(int(r.cells.size()), ColumnCount()); ++c)
            row[c] = r.cells[c];
        if (r.rowTag.isValid())
            add.SetRowTag(r.rowTag);
        for (const auto& [column, tag] : r.cellTags)
            add.SetCellTag(column, tag);
    }
}

// Row -1 means no row has been added yet: until the first Add, SetRowTag does nothing, and an
// Appender that goes away unused leaves m_lastIndex as it was.
ListBox::Appender::Appender(ListBox& list, qsizetype expected) : RowCells(list, -1)
{
    m_list.m_model->beginAppend(expected);
}

// The append is finished by scope, so it also ends on an early return. endAppend runs under a
// guard of its own because rows joining the list can stir the selection.
ListBox::Appender::~Appender()
{
    {
        const Quiet quiet(&m_list);
        m_list.m_model->endAppend();
    }
    if (m_row >= 0)
        m_list.m_lastIndex = m_list.ListCount() - 1;
}

QString* ListBox::Appender::Add()
{
    // From here the inherited setters write to this row; the row added before can no longer be
    // reached through this Appender.
    m_cells = m_list.m_model->appendRow();
    m_row = m_list.ListCount() - 1;
    return m_cells;
}

void ListBox::Appender::SetSharedTexts(int column, std::vector<QString> texts)
{
    // Taken by value and moved on, so a caller that moves its vector in pays for no copy of the
    // strings.
    m_list.m_model->setSharedTexts(column, std::move(texts));
}

void ListBox::Appender::SetSharedText(int column, quint32 index)
{
    // The index picks from the texts handed to SetSharedTexts for this column. It is passed on
    // unchecked, so it must lie within them.
    if (isCell(column))
        m_list.m_model->setSharedText(m_row, column, index);
}

void ListBox::RowCells::SetText(int column, const QString& text)
{
    if (!isCell(column))
        return;
    // While a row is being appended, m_cells points at its texts and the write goes straight
    // there. Without that pointer the row is already the model's, and setText does the work.
    if (m_cells)
        m_cells[column] = text;
    else
        m_list.m_model->setText(m_row, column, text);
}

void ListBox::RowCells::SetRowTag(const QVariant& tag)
{
    if (m_row >= 0)
        m_list.m_model->setTag(m_row, tag);
}

void ListBox::RowCells::SetCellTag(int column, const QVariant& tag)
{
    if (!isCell(column))
        return;
    m_list.m_model->extraFor(m_row, column).tag = tag;
    // A row being appended gets no report for each cell; one already in the list does.
    if (!m_cells)
        m_list.m_model->changed(m_row, column);
}

void ListBox::RowCells::SetNumber(int column, double value)
{
    if (isCell(column))
        m_list.m_model->setNumber(m_row, column, value);
}

const QString ListBox::RowCells::kIdPattern = QStringLiteral("0");

// Stores an id as a number where the column's pattern is "0", otherwise as its digits in text.
// 12345 in such a column becomes a number; -5, or any id in a column with another pattern, is
// written as text.
void ListBox::RowCells::SetId(int column, qint64 value)
{
    if (!isCell(column))
        return;
    // Below 10^15 a double holds the number exactly and the pattern writes
    // its digits.
    if (value >= 0 && value < 1000000000000000 && m_list.m_model->columnFormat(column) == kIdPattern)
        m_list.m_model->setNumber(m_row, column, double(value));
    else
        m_list.m_model->setText(m_row, column, QString::number(value));
}

// Keeps the seconds as a number when the column has the sort key pattern and the value lies from 0
// to 99,999,999,999; otherwise the cell gets the text SortKeyOfSeconds makes. True means a number
// was stored, false that it was text or that there is no such cell.
bool ListBox::RowCells::SetDateKey(int column, qint64 seconds)
{
    if (!isCell(column))
        return false;
    if (seconds >= 0 && seconds < 100000000000 && m_list.m_model->columnFormat(column) == kSortKeyPattern) {
        m_list.m_model->setNumber(m_row, column, double(seconds));
        return true;
    }
    m_list.m_model->setText(m_row, column, SortKeyOfSeconds(seconds));
    return false;
}

void ListBox::RowCells::SetSharedText(int column, TextPool& pool, const QString& text)
{
    if (!isCell(column))
        return;
    // The index is taken in a statement of its own: C++ does not fix the order in which arguments
    // are evaluated, and texts() has to be read after index() has had its chance to add the text.
    const quint32 at = pool.index(text);
    SetSharedText(column, pool.texts(), at);
}

void ListBox::RowCells::SetSharedText(int column, TextPool& pool, QByteArrayView utf8)
{
    if (!isCell(column))
        return;
    const quint32 at = pool.index(utf8);
    SetSharedText(column, pool.texts(), at);
}

void ListBox::RowCells::SetSharedText(int column, TextPool& pool, const RowReader& read, int readColumn)
{
    if (!isCell(column))
        return;
    const quint32 at = pool.index(read, readColumn);
    SetSharedText(column, pool.texts(), at);
}

// The row's state decides what is stored. While it is appended only the index goes to the model,
// so it must match the texts given to Appender::SetSharedTexts; while the model is loading, the
// index goes together with its texts; otherwise the cell gets the text itself. An index past the
// end changes nothing.
void ListBox::RowCells::SetSharedText(int column, const std::vector<QString>& texts, quint32 index)
{
    if (!isCell(column) || index >= texts.size())
        return;
    if (m_cells)
        m_list.m_model->setSharedText(m_row, column, index);
    else if (m_list.m_model->loading())
        m_list.m_model->setPooledText(m_row, column, texts, index);
    else
        m_list.m_model->setText(m_row, column, texts[index]);
}

namespace {

// The value of a figure written as the pattern "0" or "0.0…" writes it back
// (no leading zeros, no "-0", the pattern's count of decimals, at most 15
// digits), read without the general parser: a long list's fill does it for
// most of its cells. Nothing for any other text or pattern; the general
// read then judges it.
std::optional<double> plainFigure(QByteArrayView utf8, const QString& pattern)
{
    if (pattern.isEmpty() || pattern.front() != QLatin1Char('0'))
        return std::nullopt;
    qsizetype decimals = 0;
    if (pattern.size() > 1) {
        // Six characters, as in "0.0000", is the longest pattern taken: its four decimals are the
        // last entry of kScale below. More decimals would need a longer table.
        if (pattern.at(1) != QLatin1Char('.') || pattern.size() > 6)
            return std::nullopt;
        decimals = pattern.size() - 2;
        for (qsizetype i = 2; i < pattern.size(); ++i)
            if (pattern.at(i) != QLatin1Char('0'))
                return std::nullopt;
    }
    const char* p = utf8.data();
    const char* const end = p + utf8.size();
    const bool minus = p != end && *p == '-';
    if (minus)
        ++p;
    const char* const wholeStart = p;
    qint64 n = 0;
    while (p != end && *p >= '0' && *p <= '9')
        n = n * 10 + (*p++ - '0');
    const qsizetype wholeDigits = p - wholeStart;
    // A zero may lead only when it stands alone before the point: "0" and "0.5" pass, "07" and
    // ".5" do not, as the pattern would never write them.
    if (wholeDigits == 0 || (wholeDigits > 1 && *wholeStart == '0'))
        return std::nullopt;
    if (decimals > 0) {
        if (p == end || *p != '.')
            return std::nullopt;
        ++p;
        // The count of decimals must match exactly: with "0.00" the text "1.5" is turned down
        // here, since the pattern writes it as "1.50".
        if (end - p != decimals)
            return std::nullopt;
        for (; p != end; ++p) {
            if (*p < '0' || *p > '9')
                return std::nullopt;
            // Decimals join the same integer, so the point is simply left out: "12.50" is gathered
            // as 1250.
            n = n * 10 + (*p - '0');
        }
    }
    // Characters left over, as in "12x", are turned down here along with too many digits and a
    // minus before zero.
    if (p != end || wholeDigits + decimals > 15 || (minus && n == 0))
        return std::nullopt;
    // Both exact below 1e15: one correctly rounded division gives the
    // nearest double, as the general parser does.
    static constexpr double kScale[] = {1, 10, 100, 1000, 10000};
    // With the pattern "0.00", "-12.50" arrives as n = 1250 with two decimals: 1250 / 100 = 12.5,
    // and the sign goes back on below.
    const double value = decimals ? double(n) / kScale[decimals] : double(n);
    return minus ? -value : value;
}

} // namespace

// Tries plainFigure first, then the general parser, and last keeps the text as it came. A number
// is stored only if the column's pattern writes it back exactly as given, so the cell reads the
// same either way. The result tells whether a number was stored.
bool ListBox::RowCells::SetNumberText(int column, QByteArrayView utf8)
{
    if (!isCell(column))
        return false;
    ListBoxModel& model = *m_list.m_model;
    const QString& pattern = model.columnFormat(column);
    if (const std::optional<double> figure = plainFigure(utf8, pattern)) {
        model.setNumber(m_row, column, *figure);
        return true;
    }
    // Without a pattern there is nothing to write a number back with, so the column's texts stay
    // texts.
    if (!pattern.isNull() && !utf8.isEmpty()) {
        bool ok = false;
        const double value = utf8.toDouble(&ok);
        // Numbers are written in Latin-1; the comparison rules out any text
        // the pattern would not give back alike (blanks, zeros, signs).
        if (ok && FormatNumber(value, pattern) == QLatin1StringView(utf8)) {
            model.setNumber(m_row, column, value);
            return true;
        }
    }
    model.setText(m_row, column, QString::fromUtf8(utf8));
    return false;
}

bool ListBox::RowCells::SetDateText(int column, QByteArrayView utf8)
{
    if (!isCell(column))
        return false;
    ListBoxModel& model = *m_list.m_model;
    // Only a column marked by SetColumnDates takes a date as its seconds, and only when the reader
    // calls it plain. Anything else, an unreadable date included, is kept as the text it was.
    if (model.columnDates(column)) {
        const std::optional<ShortDate> date = ReadShortDate(utf8);
        if (date && date->plain) {
            model.setNumber(m_row, column, double(date->totalSeconds()));
            return true;
        }
    }
    model.setText(m_row, column, QString::fromUtf8(utf8));
    return false;
}

// Brackets a refill by scope: the model's beginRefill runs here and endRefill in the destructor,
// so the rows are to be put in while this object lives.
ListBox::Refill::Refill(ListBox& list) : m_list(list)
{
    const Quiet quiet(&m_list);
    m_list.m_model->beginRefill();
}

ListBox::Refill::~Refill()
{
    {
        const Quiet quiet(&m_list);
        m_list.m_model->endRefill();
    }
    // The refilled list may be shorter, so m_lastIndex is held to its last row; with no rows left
    // it becomes -1.
    m_list.m_lastIndex = std::min(m_list.m_lastIndex, m_list.ListCount() - 1);
    // Outside the guard's scope, where the check can act. However much the refill did to the
    // selection, this compares only the start with the end and raises at most one change.
    m_list.selectionMayHaveChanged();
}

void ListBox::AddRowsOnDemand(const std::vector<int>& segmentSizes, SegmentLoader load, AllLoader loadAll,
                              std::vector<QVariant> rowTags, ReadFailed readFailed)
{
    {
        const Quiet quiet(this);
        // The rows count as part of the list now, while their cells are loaded later, a segment at
        // a time or, for Sort, all at once. The loaders and tags are moved into the model.
        m_model->appendOnDemand(segmentSizes, std::move(load), std::move(loadAll), std::move(rowTags),
                                std::move(readFailed));
    }
    m_lastIndex = ListCount() - 1;
}

bool ListBox::RowLoaded(int row) const
{
    return m_model->loaded(row);
}

int ListBox::WaitingSegment(int row) const
{
    return m_model->waitingSegmentOf(row);
}

void ListBox::LoadSegment(int segment)
{
    m_model->loadSegment(segment);
}

int ListBox::SegmentsLeft() const
{
    return m_model->segmentsLeft();
}

void ListBox::InsertRow(int row, const QString& text)
{
    // A row outside the range is brought into it rather than ignored, unlike in MoveRow and
    // RemoveRow: in a list of 5 rows, -1 inserts at the top and 99 at the end, as row 5.
    row = std::clamp(row, 0, ListCount());
    {
        const Quiet quiet(this);
        m_model->insertRow(row, text);
    }
    m_lastIndex = row;
}

// Rows between the two places shift by one, and m_lastIndex follows. Moving row 1 to 4 takes a
// last index of 3 to 2, as rows 2 to 4 close the gap; moving row 4 to 1 takes it from 3 to 4.
void ListBox::MoveRow(int from, int to)
{
    if (!isRow(from) || !isRow(to) || from == to)
        return;
    {
        const Quiet quiet(this);
        m_model->moveRow(from, to);
    }
    // The row added last is still named where it went.
    if (m_lastIndex == from)
        m_lastIndex = to;
    else if (from < m_lastIndex && m_lastIndex <= to)
        --m_lastIndex;
    else if (to <= m_lastIndex && m_lastIndex < from)
        ++m_lastIndex;
}

void ListBox::RemoveRow(int row)
{
    if (!isRow(row))
        return;
    {
        const Quiet quiet(this);
        // Qt may select a neighbour in place of a removed selected row; the
        // user chose none of them.
        const quint64 removed = m_model->row(row).id;
        // The selection as it should be afterwards: what is chosen now, less the removed row.
        // Identities are used because row numbers below the removed one change.
        std::vector<quint64> keep = selectedIds();
        keep.erase(std::remove(keep.begin(), keep.end(), removed), keep.end());
        m_model->removeRow(row);
        if (selectedIds() != keep)
            selectIds(keep);
    }
    // Keep naming the row added last where it can; never a row beyond the list.
    if (row < m_lastIndex)
        --m_lastIndex;
    // If the row added last is itself removed, the index passes to the row that takes its place,
    // or to the new last row: removing row 4 of 5 with the index at 4 gives 3.
    m_lastIndex = std::min(m_lastIndex, ListCount() - 1);
    // Called with the guard gone, or it would return at once. It reports a change when the removed
    // row was among the selected ones.
    selectionMayHaveChanged();
}

void ListBox::DeleteAllRows()
{
    {
        const Quiet quiet(this);
        m_model->clear();
    }
    m_lastIndex = -1;
    selectionMayHaveChanged();
}

// ---- cells and tags

QString ListBox::Cell(int row, int column) const
{
    return isCell(row, column) ? m_model->text(row, column) : QString();
}

const QString& ListBox::CellText(int row, int column) const
{
    // Static because a reference to it is returned; one to a local string would dangle.
    static const QString none;
    return isCell(row, column) ? m_model->text(row, column) : none;
}

void ListBox::SetCell(int row, int column, const QString& text)
{
    if (isCell(row, column))
        m_model->setText(row, column, text);
}

void ListBox::SetColumnFormat(int column, const QString& pattern)
{
    const Quiet quiet(this);
    m_model->setColumnFormat(column, pattern);
}

void ListBox::SetColumnDates(int column)
{
    const Quiet quiet(this);
    m_model->setColumnDates(column);
}

QString ListBox::ColumnFormat(int column) const
{
    return m_model->columnFormat(column);
}

void ListBox::SetCellNumber(int row, int column, double value)
{
    if (isCell(row, column))
        m_model->setNumber(row, column, value);
}

std::optional<double> ListBox::CellNumber(int row, int column) const
{
    return isCell(row, column) ? m_model->number(row, column) : std::nullopt;
}

QVariant ListBox::CellTag(int row, int column) const
{
    if (!isCell(row, column))
        return {};
    // A cell may have no extra record, in which case reads get null and answer with a default. The
    // setters use extraFor, which gives them one to write into.
    const ListBoxModel::CellExtra* e = m_model->extra(row, column);
    return e ? e->tag : QVariant();
}

void ListBox::SetCellTag(int row, int column, const QVariant& tag)
{
    if (isCell(row, column))
        m_model->extraFor(row, column).tag = tag;
}

QVariant ListBox::RowTag(int row) const
{
    return isRow(row) ? m_model->tag(row) : QVariant();
}

void ListBox::SetRowTag(int row, const QVariant& tag)
{
    if (isRow(row))
        m_model->setTag(row, tag);
}

bool ListBox::CellCheck(int row, int column) const
{
    if (!isCell(row, column))
        return false;
    // The stored state, whatever the cell shows.
    const ListBoxModel::CellExtra* e = m_model->extra(row, column);
    // A cell without extras, or with any state other than 1, reads as not checked.
    return e && e->check == 1;
}

void ListBox::SetCellCheck(int row, int column, bool checked)
{
    if (!isCell(row, column))
        return;
    m_model->extraFor(row, column).check = checked ? 1 : 0;
    m_model->changed(row, column);
}

// The cell's own type wins unless it is Default; then the column's applies. A cell outside the
// list also ends at ColumnType, which answers Normal for a column it does not know.
ListBox::CellType ListBox::CellTypeAt(int row, int column) const
{
    if (isCell(row, column))
        if (const ListBoxModel::CellExtra* e = m_model->extra(row, column))
            if (e->type != static_cast<int>(CellType::Default))
                return static_cast<CellType>(e->type);
    return ColumnType(column);
}

void ListBox::SetCellType(int row, int column, CellType type)
{
    if (!isCell(row, column))
        return;
    m_model->extraFor(row, column).type = static_cast<int>(type);
    m_model->changed(row, column);
}

QFont ListBox::CellFont(int row, int column) const
{
    if (isCell(row, column))
        if (const ListBoxModel::CellExtra* e = m_model->extra(row, column); e && e->font)
            return *e->font;
    // A cell without a font of its own takes the list's at the time of asking, so it follows a
    // later font change.
    return font();
}

void ListBox::SetCellFont(int row, int column, const QFont& font)
{
    if (!isCell(row, column))
        return;
    m_model->extraFor(row, column).font = std::make_unique<QFont>(font);
    m_model->changed(row, column);
}

void ListBox::EditCell(int row, int column)
{
    if (!isCell(row, column))
        return;
    const QModelIndex i = m_model->index(row, column);
    scrollTo(i);
    // AllEditTriggers opens the editor whatever triggers the constructor allowed. The flag is
    // raised for this one call only and must be dropped right after, or later edits would count as
    // forced too.
    m_forceEdit = true;
    edit(i, QAbstractItemView::AllEditTriggers, nullptr);
    m_forceEdit = false;
}

// Commits first and closes second, since closing an editor does not by itself write its value to
// the model. NoHint closes it without moving on to another cell. With no editor open, nothing
// happens.
void ListBox::EndEdit()
{
    QWidget* editor = m_editing.isValid() ? indexWidget(m_editing) : nullptr;
    if (!editor)
        return;
    const QPointer<QWidget> open(editor);
    commitData(editor);
    // What the edit set off may have taken the row, and the editor, away.
    if (open && m_editing.isValid() && indexWidget(m_editing) == open)
        closeEditor(open, QAbstractItemDelegate::NoHint);
}

quint64 ListBox::RowIdentity(int row) const
{
    return isRow(row) ? m_model->row(row).id : 0;
}

QList<QStringList> ListBox::Rows() const
{
    QList<QStringList> out;
    out.reserve(ListCount());
    for (int r = 0; r < ListCount(); ++r) {
        QStringList cells;
        cells.reserve(ColumnCount());
        for (int c = 0; c < ColumnCount(); ++c)
            cells << m_model->text(r, c);
        out << cells;
    }
    return out;
}

void ListBox::userChangedCell(int row, int column)
{
    if (m_quiet)
        return;
    emit cellAction(row, column);
}

// ---- selection

int ListBox::ListIndex() const
{
    // selectedRows promises no order, so the lowest row is searched for: with rows 8, 3 and 5
    // chosen the result is 3, and with none it stays -1.
    int lowest = -1;
    for (const QModelIndex& i : selectionModel()->selectedRows())
        if (lowest < 0 || i.row() < lowest)
            lowest = i.row();
    return lowest;
}

void ListBox::SetListIndex(int row)
{
    if (!isRow(row)) {
        clearSelection();
        // Clearing the selection leaves the current index in place; this takes that away as well,
        // so no row is left with the keyboard's frame.
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
        return;
    }
    const QModelIndex i = m_model->index(row, 0);
    // Scrolled first: the change the selection raises may refill the list.
    scrollTo(i);
    // Rows widens the index in column 0 to the whole row. Without it, selectedRows would not count
    // the row in a list of several columns.
    selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

bool ListBox::Selected(int row) const
{
    return isRow(row) && selectionModel()->isRowSelected(row, QModelIndex());
}

void ListBox::SetSelected(int row, bool on)
{
    if (!isRow(row) || Selected(row) == on)
        return;
    // The selection model does not know the view's selection mode: a plain Select in single mode
    // would leave two rows chosen, so SetListIndex replaces the old one instead.
    if (on && SelectionMode() == SelectionType::Single)
        SetListIndex(row);
    else
        selectionModel()->select(m_model->index(row, 0), (on ? QItemSelectionModel::Select
                                                              : QItemSelectionModel::Deselect) |
                                                             QItemSelectionModel::Rows);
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
        // Changing the mode does not drop rows already chosen, so the surplus goes here: with 3, 5
        // and 8 selected only 3 stays.
        if (SelectedCount() > 1)
            SetListIndex(keep);
    } else {
        setSelectionMode(QAbstractItemView::ExtendedSelection);
    }
}

// Sorted, so that two results are equal exactly when the same rows are chosen, whatever order Qt
// lists them in. The bound check keeps the model from being asked for a row it no longer has.
std::vector<quint64> ListBox::selectedIds() const
{
    std::vector<quint64> ids;
    for (const QModelIndex& i : selectionModel()->selectedRows())
        if (i.row() < ListCount())
            ids.push_back(m_model->row(i.row()).id);
    std::sort(ids.begin(), ids.end());
    return ids;
}

void ListBox::selectIds(const std::vector<quint64>& ids)
{
    // Gathered first and applied in one step, which replaces the old selection as a whole. An
    // identity whose row is gone is passed over, and an empty list clears the selection.
    QItemSelection rows;
    for (quint64 id : ids) {
        const int r = m_model->rowOfId(id);
        if (r >= 0)
            rows.select(m_model->index(r, 0), m_model->index(r, ColumnCount() - 1));
    }
    selectionModel()->select(rows, QItemSelectionModel::ClearAndSelect);
}

void ListBox::selectionMayHaveChanged()
{
    // Leaves m_lastSelection untouched, so the check made after the guard still sees the whole
    // difference.
    if (m_quiet)
        return;
    std::vector<quint64> now = selectedIds();
    if (now == m_lastSelection)
        return;
    // Stored before the signal goes out: a handler that changes the selection again is then
    // compared with this state, not the old one.
    m_lastSelection = std::move(now);
    emit change();
}

// ---- sorting

void ListBox::SetSortedColumn(int column)
{
    // Only marks the column and its arrow; the rows stay where they are until Sort is called.
    m_sortedColumn = column >= 0 && column < ColumnCount() ? column : -1;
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
    // Any negative number means descending, zero and above ascending. The rows are not sorted
    // again here.
    m_directions[column] = direction < 0 ? Descending : Ascending;
    showSortIndicator();
}

void ListBox::Sort()
{
    // Held in a local, so the whole sort works on one column even if a hook marks another
    // meanwhile.
    const int column = m_sortedColumn;
    if (column < 0)
        return;
    // A sort reads every row: rows still waiting load at once, not one
    // segment at a time as the comparisons reach them.
    m_model->loadAll();
    // A hook that returns true has done the ordering itself, for instance through SetOrder.
    // Otherwise the texts decide when there is no onCompareRows, and that hook decides when there
    // is.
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
    // The hook compares rows as they stood before the sort: only the order
    // moves until the sort is done.
    std::vector<int> order(static_cast<size_t>(ListCount()));
    // Starts as 0, 1, 2 and so on. After the sort, each place holds the old number of the row that
    // belongs there: texts c, a, b give 1, 2, 0.
    std::iota(order.begin(), order.end(), 0);
    auto less = [this, column](int a, int b) {
        int result = 0;
        // The hook returns true when it has judged the pair, with the answer in result. Where it
        // declines, the texts are compared without regard to case.
        if (onCompareRows(a, b, column, result))
            return result < 0;
        return m_model->text(a, column).compare(m_model->text(b, column), Qt::CaseInsensitive) < 0;
    };
    // Descending swaps the two rows in the comparison instead of reversing the finished order, so
    // equal rows keep their order in both directions.
    if (descending)
        std::stable_sort(order.begin(), order.end(), [&less](int a, int b) { return less(b, a); });
    else
        std::stable_sort(order.begin(), order.end(), less);
    {
        const Quiet quiet(this);
        m_model->reorder(order);
    }
    showSortIndicator();
}

void ListBox::sortByText(int column, bool descending)
{
    // The rows' order by the column's text, letter case ignored, equal texts
    // keeping their order.
    const std::vector<int> order = CaseBlindOrder(
        ListCount(), [this, column](int row) -> const QString& { return m_model->text(row, column); }, descending);
    const Quiet quiet(this);
    m_model->reorder(order);
}

// Accepts the order only if it names each row exactly once, and otherwise leaves the list alone.
// For three rows {2, 0, 1} is taken, while {2, 0, 0} and {0, 1} are ignored. The right length
// without repeats or strays proves that no row is left out.
void ListBox::SetOrder(const std::vector<int>& order)
{
    if (int(order.size()) != ListCount())
        return;
    std::vector<bool> named(order.size(), false);
    for (int row : order) {
        if (row < 0 || row >= ListCount() || named[size_t(row)])
            return;
        named[size_t(row)] = true;
    }
    const Quiet quiet(this);
    m_model->reorder(order);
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
        // QHeaderView moves its arrow by itself on a click; this puts it back on the column the
        // list counts as sorted.
        showSortIndicator();
        return;
    }
    // A second click on a column turns its direction round; a click on another sorts by that one
    // in the direction it had last. The minus sign relies on Ascending and Descending being each
    // other's negatives.
    if (column == m_sortedColumn)
        m_directions[column] = -m_directions[column];
    else
        m_sortedColumn = column;
    Sort();
}

// ---- hit tests

int ListBox::RowFromXY(int x, int y) const
{
    // The point comes in the list's own coordinates, heading and frame included, while indexAt
    // expects the viewport's.
    const QPoint p = viewport()->mapFrom(this, QPoint(x, y));
    if (!viewport()->rect().contains(p))
        return -1;
    const QModelIndex i = indexAt(p);
    return i.isValid() ? i.row() : -1;
}

int ListBox::ColumnFromXY(int x, int y) const
{
    const QPoint p = viewport()->mapFrom(this, QPoint(x, y));
    // The height is checked against the whole list, not the viewport, so a point on the heading
    // still finds its column, where RowFromXY gives -1.
    if (p.x() < 0 || p.x() >= viewport()->width() || y < 0 || y >= height())
        return -1;
    return columnAt(p.x());
}

// ---- events

QModelIndex ListBox::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex current = currentIndex();
    switch (action) {
    case MoveLeft:
    case MoveRight: {
        // Rows are chosen whole: the side arrows scroll the columns.
        QScrollBar* bar = horizontalScrollBar();
        bar->setValue(bar->value() + (action == MoveLeft ? -bar->singleStep() : bar->singleStep()));
        // The same index again tells the view that the cursor has not moved, so the selection
        // stays.
        return current;
    }
    case MoveHome:
    case MoveEnd:
        // The first or last row, not the row's first or last cell.
        if (ListCount() == 0)
            return {};
        return m_model->index(action == MoveHome ? 0 : ListCount() - 1, current.isValid() ? current.column() : 0);
    case MoveNext:
    case MovePrevious:
        // Tab out of a cell's editor goes to the same column a row on.
        return QTableView::moveCursor(action == MoveNext ? MoveDown : MoveUp, modifiers);
    default:
        return QTableView::moveCursor(action, modifiers);
    }
}

void ListBox::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    // Past QTableView's own report, which numbers the cells counting the
    // hidden columns and row headings.
    QAbstractItemView::currentChanged(current, previous);
    ListBoxAccessible::CurrentChanged(this);
}

void ListBox::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    QAbstractItemView::selectionChanged(selected, deselected);
    // value(0) gives an invalid index when nothing was added or removed, passed on as row -1. As
    // in currentChanged, QTableView's own report is skipped.
    const QModelIndex added = selected.indexes().value(0);
    const QModelIndex removed = deselected.indexes().value(0);
    ListBoxAccessible::SelectionChanged(this, added.isValid() ? added.row() : -1, removed.isValid() ? removed.row() : -1);
}

void ListBox::paintEvent(QPaintEvent* e)
{
    QTableView::paintEvent(e);
    if (m_paintsEmptyRows && onCellBackgroundPaint)
        paintEmptyRows();
    // The row that has the keyboard is framed whole.
    const QModelIndex current = currentIndex();
    if (!hasFocus() || !current.isValid())
        return;
    const int y = rowViewportPosition(current.row());
    const int h = rowHeight(current.row());
    if (y + h < 0 || y > viewport()->height())
        return;
    QStyleOptionFocusRect frame;
    frame.initFrom(this);
    // Some styles draw the focus frame only when this state is set.
    frame.state |= QStyle::State_KeyboardFocusChange;
    const QPalette::ColorGroup group = isEnabled() ? QPalette::Normal : QPalette::Disabled;
    frame.backgroundColor =
        palette().color(group, selectionModel()->isSelected(current) ? QPalette::Highlight : QPalette::Window);
    // Spans all the columns, also those scrolled out of sight: with 40 pixels scrolled off and 500
    // of columns, the frame runs from -40 to 460.
    frame.rect = QRect(-horizontalOffset(), y, header()->length(), h);
    QPainter painter(viewport());
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &frame, &painter, this);
}

void ListBox::paintEmptyRows()
{
    const int rows = model()->rowCount();
    const int height = verticalHeader()->defaultSectionSize();
    int top = rows > 0 ? rowViewportPosition(rows - 1) + rowHeight(rows - 1) : 0;
    // A height of zero would never move the loop below on, so it ends here.
    if (height <= 0 || top >= viewport()->height())
        return;
    QPainter painter(viewport());
    // The row numbers run on past the list: with 3 rows the hook is called for 3, 4 and so on
    // until the viewport is full, so it must not take them for rows that exist.
    for (int row = rows; top < viewport()->height(); ++row, top += height) {
        for (int column = 0; column < model()->columnCount(); ++column) {
            if (isColumnHidden(column) || columnWidth(column) <= 0)
                continue;
            const QRect cell(columnViewportPosition(column), top, columnWidth(column), height);
            // The hook paints with the cell's corner as its origin and cannot draw outside the
            // cell. Restoring undoes both this and whatever the hook set on the painter.
            painter.save();
            painter.translate(cell.topLeft());
            painter.setClipRect(QRect(QPoint(0, 0), cell.size()));
            onCellBackgroundPaint(painter, row, column, cell.size());
            painter.restore();
        }
    }
}

void ListBox::scrollContentsBy(int dx, int dy)
{
    QTableView::scrollContentsBy(dx, dy);
    if (dy)
        alignRowsToTop();
}

void ListBox::updateGeometries()
{
    QTableView::updateGeometries();
    // Qt works out the rows' offset anew in its own update, so the alignment has to follow it.
    alignRowsToTop();
}

void ListBox::alignRowsToTop()
{
    // Scrolled to the end, the rows still start whole at the top, with room
    // below the last one, as at every other step of the scroll bar.
    const QScrollBar* bar = verticalScrollBar();
    QHeaderView* rows = verticalHeader();
    // Nothing to do when scrolling by pixels, when all rows fit, anywhere but at the end, or when
    // the top row already starts whole.
    if (verticalScrollMode() != ScrollPerItem || bar->maximum() <= 0 || bar->value() != bar->maximum()
        || rows->offset() == rows->sectionPosition(bar->value()))
        return;
    // Ten rows of 20 pixels in a viewport of 90: Qt's end position is 200 - 90 = 110, halfway into
    // row 5. The bar stands at 6, so the offset becomes 120 and 10 pixels stay free below row 9.
    rows->setOffsetToSectionPosition(bar->value());
    viewport()->update();
}

void ListBox::changeEvent(QEvent* e)
{
    QTableView::changeEvent(e);
    // The measured height comes from the font and the style, so a change of either calls for a new
    // one.
    if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange)
        updateRowHeight();
}

void ListBox::resizeEvent(QResizeEvent* e)
{
    QTableView::resizeEvent(e);
    applyColumnWidths();
}

void ListBox::mousePressEvent(QMouseEvent* e)
{
    const QPoint p = e->position().toPoint();
    const QModelIndex i = indexAt(p);
    // Asked before the selection can move, with the position counted from the cell's corner. True
    // swallows the press, so the row is not selected either.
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
    // Applies only while something is selected. A Control-click on the one chosen row would toggle
    // it off and is swallowed; with two chosen, one of them may still go.
    if (m_requiresSelection && ListIndex() >= 0) {
        // The user may move the selection but not clear it.
        const bool clears = !i.isValid() || ((e->modifiers() & Qt::ControlModifier) &&
                                             selectionModel()->isSelected(i) && SelectedCount() == 1);
        if (clears) {
            e->accept();
            return;
        }
    }
    QTableView::mousePressEvent(e);
}

QItemSelectionModel::SelectionFlags ListBox::selectionCommand(const QModelIndex& index, const QEvent* event) const
{
    // An ordinary click asks to clear and select, which carries neither flag tested below, so it
    // passes unchanged.
    const QItemSelectionModel::SelectionFlags command = QTableView::selectionCommand(index, event);
    // Control+Space takes a chosen row off as a Control-click would: not
    // the last one of a list that must keep one.
    if (m_requiresSelection && SelectedCount() == 1 && index.isValid() && selectionModel()->isSelected(index)
        && (command & (QItemSelectionModel::Deselect | QItemSelectionModel::Toggle)))
        return QItemSelectionModel::NoUpdate;
    return command;
}

void ListBox::mouseDoubleClickEvent(QMouseEvent* e)
{
    QTableView::mouseDoubleClickEvent(e);
    // Sent after Qt's own handling, and for a double click below the rows too, so a receiver
    // cannot count on a row being selected.
    emit doubleClick();
}

} // namespace platform
