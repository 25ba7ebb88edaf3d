#pragma once

// The multi-column list the pages are built on: rows of cell texts with a tag
// per row and per cell, headings, column widths given as text, a sort that a
// page may take over, and hooks to paint a cell's background or text.
//
// Rows are counted from 0; -1 means "no row". Events that answer something
// are hooks (plain functions a page sets); the others are signals.
//
// The rows live in a model that keeps only their texts and tags, so a list of
// tens of thousands of rows fills and sorts quickly; use an Appender for long
// lists.

#include "platform/RowReader.h"

#include <QHash>
#include <QTableView>
#include <QVariant>

#include <functional>
#include <optional>
#include <vector>

class QFont;
class QHeaderView;

namespace platform {

class ListBoxModel;

class ListBox : public QTableView {
    Q_OBJECT

public:
    enum class Alignment { Default, Left, Center, Right, Decimal };
    enum class CellType { Default, Normal, CheckBox, TextField };
    enum class SelectionType { Single, Multiple };
    static constexpr int Ascending = 1;
    static constexpr int Descending = -1;

    explicit ListBox(QWidget* parent = nullptr);
    ~ListBox() override;

    // The column headings.
    QHeaderView* header() const { return horizontalHeader(); }

    // Columns and headings
    int ColumnCount() const;
    void SetColumnCount(int count);
    bool HasHeading() const;
    void SetHasHeading(bool on);
    QString Heading(int column) const;
    void SetHeading(int column, const QString& text);
    // What a screen reader reads for the heading: the heading's words, or
    // those given for a heading left blank on screen.
    QString HeadingName(int column) const;
    void SetHeadingName(int column, const QString& name);
    // Thin lines between the columns, down every row.
    bool VerticalGridLines() const { return m_verticalLines; }
    void SetVerticalGridLines(bool on);
    // Thin lines between the rows, across every column.
    bool HorizontalGridLines() const { return m_horizontalLines; }
    void SetHorizontalGridLines(bool on);
    // Solid unless a list asks for dotted lines between its rows.
    Qt::PenStyle HorizontalGridLineStyle() const { return m_horizontalLineStyle; }
    void SetHorizontalGridLineStyle(Qt::PenStyle style);
    QString ColumnWidths() const { return m_widthText; }
    void SetColumnWidths(const QString& text);
    int ColumnActualWidth(int column) const;
    Alignment ColumnAlignment(int column) const;
    void SetColumnAlignment(int column, Alignment a);
    // Where a Decimal column puts its decimal point (or a whole number's
    // end): this many pixels from the cell's right edge, negative to the left.
    int ColumnAlignmentOffset(int column) const;
    void SetColumnAlignmentOffset(int column, int offset);
    CellType ColumnType(int column) const;
    void SetColumnType(int column, CellType type);
    void SetDefaultRowHeight(int pixels);   // -1: the style's height
    int DefaultRowHeight() const { return m_rowHeight; }
    int RowHeight() const;   // every row's, in pixels

    // Rows
    int ListCount() const;
    int LastIndex() const { return m_lastIndex; }   // the row added last
    void AddRow(const QStringList& cells = {});
    void AddRow(const QString& text) { AddRow(QStringList{text}); }
    // A row for AddRows: its cells, its row tag and tags of some cells.
    struct NewRow {
        QStringList cells;
        QVariant rowTag;
        QList<QPair<int, QVariant>> cellTags;
    };
    // Appends many rows in one step, far quicker than one AddRow each for a
    // long list; LastIndex() is the last of them.
    void AddRows(const QList<NewRow>& rows);
    // The cells of one row, written the same way whether a fill appends
    // the row (an Appender) or a save rewrites it where it stands: a list
    // builds its rows with one function over this.
    class RowCells {
    public:
        RowCells(ListBox& list, int row) : m_list(list), m_row(row) {}
        RowCells(const RowCells&) = delete;
        RowCells& operator=(const RowCells&) = delete;
        void SetText(int column, const QString& text);
        void SetRowTag(const QVariant& tag);
        void SetCellTag(int column, const QVariant& tag);
        // A number in a cell (see SetCellNumber).
        void SetNumber(int column, double value);
        // A whole number such as a record id in a column whose pattern is
        // kIdPattern: kept as a number and written when read, as
        // QString::number writes it; one too large for that is written now.
        void SetId(int column, qint64 value);
        static const QString kIdPattern;
        // A date's sort key in a column whose pattern is kSortKeyPattern
        // (XDate.h): kept as the seconds and written when read while the key
        // has eleven digits, as every key of such a column must for keys
        // and seconds to order alike; written now otherwise. True when kept.
        bool SetDateKey(int column, qint64 seconds);
        // A cell from its stored text (UTF-8): kept as a number when the
        // column's pattern writes that number back as the very same text,
        // otherwise kept as the text. True when a number.
        bool SetNumberText(int column, QByteArrayView utf8);
        // The same for a column of dates (SetColumnDates): a date written
        // month/day/year as the column writes it back is kept as its seconds.
        bool SetDateText(int column, QByteArrayView utf8);
        // A text that repeats down a long list: a row a fill appends keeps
        // its place in `pool` (the fill gives the column the pool's texts
        // with Appender::SetSharedTexts at its end); a row rewritten in
        // place keeps the text itself; a row a segment load writes keeps
        // its place too, when the loader keeps one pool for every segment.
        void SetSharedText(int column, TextPool& pool, const QString& text);
        void SetSharedText(int column, TextPool& pool, QByteArrayView utf8);
        // The same for a column of the row a reader stands on.
        void SetSharedText(int column, TextPool& pool, const RowReader& read, int readColumn);
        // The same for the text at `index` of a table the fill keeps itself.
        void SetSharedText(int column, const std::vector<QString>& texts, quint32 index);

    protected:
        bool isCell(int column) const { return m_row >= 0 && column >= 0 && column < m_list.ColumnCount(); }
        ListBox& m_list;
        int m_row;
        QString* m_cells = nullptr;   // the appended row's own texts
    };
    // The quickest fill: rows written straight into the list, which the view
    // learns of when the appender goes. The cells are those of the row added
    // last.
    class Appender : public RowCells {
    public:
        explicit Appender(ListBox& list, qsizetype expected = 0);
        ~Appender();
        // A new row's ColumnCount() cells, to be written before the next Add.
        QString* Add();
        // A column's table of texts, and the place in it of the text of a
        // cell of the row added last: a long list of few distinct texts
        // keeps a number a cell, not a string (see TextPool::index). The
        // table lasts until the list is emptied; SetCell gives a cell its
        // own text again.
        void SetSharedTexts(int column, std::vector<QString> texts);
        using RowCells::SetSharedText;
        void SetSharedText(int column, quint32 index);
    };
    // Emptying and filling the list again as one change: the view hears of
    // it once, at the end, instead of at every step. Select rows after it.
    class Refill {
    public:
        explicit Refill(ListBox& list);
        ~Refill();
        Refill(const Refill&) = delete;
        Refill& operator=(const Refill&) = delete;

    private:
        ListBox& m_list;
    };
    // Rows whose cells are written when first needed, for a long list that
    // shows a few screens of it: `segmentSizes` rows in consecutive
    // segments are added at once without cells (counted, scrolled and
    // selected by position), and the first read of any cell, number or tag
    // of a segment (the view drawing it, Cell, a search) has `load` write
    // that segment's rows through RowCells(list, firstRow + i). A load runs
    // inside a read: it only reads, and the view hears nothing of it. A
    // sort first loads every segment; an insert, remove or move loads only
    // a segment it would split or take a row from; emptying or refilling
    // the list forgets them. A load answers false when it could not read
    // its rows, which then stay without cells.
    using SegmentLoader = std::function<bool(int segment, int firstRow, int rows)>;
    // Optional: writes every waiting segment in one go (each segment with
    // its first row), for a list that reads everything at once quicker
    // than a segment at a time; a sort then calls it instead of `load`.
    using AllLoader = std::function<bool(const std::vector<std::pair<int, int>>& waiting)>;
    // Optional: what the owner does about rows that could not be read (say
    // so, empty the list). Since a load may run inside a draw, it is called
    // from the event loop after it, once for these rows, and not at all
    // when the list was emptied or refilled in between.
    using ReadFailed = std::function<void()>;
    // Optional too: every row's tag, known before its cells (a record id),
    // so that finding a row by its tag loads nothing.
    void AddRowsOnDemand(const std::vector<int>& segmentSizes, SegmentLoader load, AllLoader loadAll = {},
                         std::vector<QVariant> rowTags = {}, ReadFailed readFailed = {});
    // False while the row's segment waits for its load.
    bool RowLoaded(int row) const;
    // That segment, or -1 for a row whose cells are there.
    int WaitingSegment(int row) const;
    void LoadSegment(int segment);
    int SegmentsLeft() const;
    void InsertRow(int row, const QString& text);
    void RemoveRow(int row);
    // The row to another place, the others keeping their order; the
    // selection follows its rows.
    void MoveRow(int from, int to);
    void DeleteAllRows();

    // Cells and tags
    QString Cell(int row, int column) const;
    // The same text without a copy, valid until the list next changes: for
    // reading a column of a long list.
    const QString& CellText(int row, int column) const;
    void SetCell(int row, int column, const QString& text);
    // Number cells, for long lists of amounts: a column given a pattern may
    // hold numbers, written as FormatNumber writes them with that pattern
    // when the cell is first read (drawn, sorted, printed, copied, searched),
    // not when the row is added. Cell() and CellText() give that text;
    // SetCell() makes the cell a text cell again. A new pattern rewrites the
    // column's numbers. Without a pattern a number is written at once.
    void SetColumnFormat(int column, const QString& pattern);
    QString ColumnFormat(int column) const;
    // A column of dates kept as numbers: seconds from 1 Jan 1904, written
    // month/day/year without leading zeros ("3/2/2024") when read.
    void SetColumnDates(int column);
    void SetCellNumber(int row, int column, double value);
    // The number a cell holds; none for a text cell.
    std::optional<double> CellNumber(int row, int column) const;
    QVariant CellTag(int row, int column) const;
    void SetCellTag(int row, int column, const QVariant& tag);
    QVariant RowTag(int row) const;
    void SetRowTag(int row, const QVariant& tag);
    bool CellCheck(int row, int column) const;
    void SetCellCheck(int row, int column, bool checked);
    CellType CellTypeAt(int row, int column) const;   // the cell's own, else its column's
    void SetCellType(int row, int column, CellType type);
    QFont CellFont(int row, int column) const;   // the list's font unless set
    void SetCellFont(int row, int column, const QFont& font);
    void EditCell(int row, int column);
    // Ends a cell's edit still open as leaving the cell would: what was
    // typed becomes the cell's text (with cellAction when it changed). For
    // a command that takes no focus from the cell (a tool button, a menu
    // item, a shortcut) and acts on the cells.
    void EndEdit();
    // A number that stays with a row wherever sorts move it.
    quint64 RowIdentity(int row) const;
    // Every cell, row by row: what a printout of the list needs.
    QList<QStringList> Rows() const;

    // Selection. Setting it from code raises `change` as a click would.
    int ListIndex() const;   // the lowest selected row
    void SetListIndex(int row);   // -1 or a row beyond the list: none
    bool Selected(int row) const;
    void SetSelected(int row, bool on);
    int SelectedCount() const;
    SelectionType SelectionMode() const;
    void SetSelectionMode(SelectionType type);
    bool RequiresSelection() const { return m_requiresSelection; }
    void SetRequiresSelection(bool on) { m_requiresSelection = on; }

    // Sorting: by the sorted column's text, letter case ignored, unless a
    // hook takes it over. Rows move whole, tags and selection with them.
    int SortedColumn() const { return m_sortedColumn; }
    void SetSortedColumn(int column);   // -1: none
    int ColumnSortDirection(int column) const;
    void SetColumnSortDirection(int column, int direction);   // < 0 descending
    void Sort();
    // Puts the rows in an order a page worked out itself, as a sort would:
    // new row i is the row that was at order[i]. Ignored unless it names
    // every row.
    void SetOrder(const std::vector<int>& order);

    // Hit tests in the list's own coordinates (heading included); -1 outside.
    int RowFromXY(int x, int y) const;
    int ColumnFromXY(int x, int y) const;

    // Hooks. Each answers true when it has handled the event itself.
    // A heading was clicked: true keeps the list from sorting.
    std::function<bool(int column)> onHeaderPressed;
    // The list is about to sort (a heading click or Sort()): true when the
    // page has sorted the rows itself.
    std::function<bool(int column)> onSortColumn;
    // Compare two rows (as they stood before the sort) on a column: true with
    // `result` set to -1, 0 or 1; false leaves it to the text comparison.
    std::function<bool(int row1, int row2, int column, int& result)> onCompareRows;
    // Paint a cell's background; the painter's origin is the cell's top left.
    // True also suppresses the selection highlight.
    std::function<bool(QPainter& g, int row, int column, const QSize& cell)> onCellBackgroundPaint;
    // The cells of the empty rows below the last one get their background
    // painted too, counted on from the last row.
    void SetPaintsEmptyRows(bool on) { m_paintsEmptyRows = on; }
    bool PaintsEmptyRows() const { return m_paintsEmptyRows; }
    // Paint over a cell before its text; x and y are where the text starts
    // (its baseline). True: the list draws no text.
    std::function<bool(QPainter& g, int row, int column, int x, int y)> onCellTextPaint;
    // The mouse went down in a cell (x, y within the cell). True swallows it.
    std::function<bool(int row, int column, int x, int y)> onCellClick;

signals:
    void change();   // the selected rows changed, by the user or by code
    void doubleClick();
    void cellAction(int row, int column);   // the user toggled a check box or finished an edit
    void cellTextChange(int row, int column);   // the user typed in a cell's editor

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    // A screen reader hears of the keyboard's cell and the selection by the
    // list's own reading (ListBoxAccessible), which leaves out hidden columns.
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;
    void paintEvent(QPaintEvent* e) override;
    void scrollContentsBy(int dx, int dy) override;
    void updateGeometries() override;
    void changeEvent(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event = nullptr) const override;

private:
    friend class ListBoxModel;
    friend class ListBoxDelegate;
    class Quiet;

    bool isRow(int row) const { return row >= 0 && row < ListCount(); }
    void paintEmptyRows();
    bool isCell(int row, int column) const { return isRow(row) && column >= 0 && column < ColumnCount(); }
    void applyColumnWidths();
    void updateRowHeight();
    void alignRowsToTop();
    void showSortIndicator();
    void sortByText(int column, bool descending);
    void headerClicked(int column);
    std::vector<quint64> selectedIds() const;
    void selectIds(const std::vector<quint64>& ids);
    void selectionMayHaveChanged();
    void userChangedCell(int row, int column);

    ListBoxModel* m_model;
    QString m_widthText;
    QHash<int, QString> m_headingNames;
    QList<Alignment> m_alignments;
    QList<int> m_alignmentOffsets;
    QList<CellType> m_columnTypes;
    QList<int> m_directions;
    std::vector<quint64> m_lastSelection;
    int m_sortedColumn = -1;
    int m_lastIndex = -1;
    int m_rowHeight = -1;
    int m_quiet = 0;
    bool m_requiresSelection = false;
    bool m_forceEdit = false;
    QPersistentModelIndex m_editing;   // the cell whose editor opened last
    bool m_verticalLines = false;
    bool m_horizontalLines = false;
    Qt::PenStyle m_horizontalLineStyle = Qt::SolidLine;
    bool m_paintsEmptyRows = false;
};

} // namespace platform
