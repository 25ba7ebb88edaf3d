#pragma once

// The rows behind a ListBox: cell texts kept column by column, a tag per
// row, and the rare per-cell extras (tags, ticks, cell types, fonts) only on
// the rows that have them. Rows stay where they were stored; the list's
// order is a separate array of positions, so a sort moves numbers, not rows.
// The view asks for the texts it draws.
//
// A column given a number pattern may also hold numbers: such a cell's text
// is written (as FormatNumber writes it) the first time anything reads it,
// so a long list formats only the rows that are drawn, sorted or copied.
//
// Rows may also come without their cells, in segments a loader writes the
// first time any cell of the segment is read (see appendOnDemand).

#include "platform/widgets/RowChunks.h"

#include <QAbstractTableModel>
#include <QFont>
#include <QStringList>
#include <QVariant>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace platform {

class ListBox;

class ListBoxModel final : public QAbstractTableModel {
    Q_OBJECT

public:
    struct CellExtra {
        int column = 0;
        QVariant tag;
        std::unique_ptr<QFont> font;
        signed char check = -1;   // -1: never set
        int type = 0;             // ListBox::CellType; 0 is Default
    };
    struct Row {
        quint64 id = 0;   // stays with the row when rows move
        // Only the cells that have any, on the rows that have any: most
        // rows of a long list have none.
        std::unique_ptr<std::vector<CellExtra>> extras;
    };

    explicit ListBoxModel(ListBox* list);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    // Without the base's two virtual count calls: the view asks for every
    // cell it paints, looks up or searches.
    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override
    {
        if (parent.isValid() || row < 0 || column < 0 || row >= rows() || column >= m_columns)
            return {};
        return createIndex(row, column);
    }
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    int rows() const { return static_cast<int>(m_order.size()); }
    int columns() const { return m_columns; }
    void setColumns(int count);
    QString heading(int column) const { return m_headings.value(column); }
    void setHeading(int column, const QString& text);

    const QString& text(int row, int column) const
    {
        const size_t s = stored(row);
        need(s);
        const QString* own = ownText(s, column);
        if (own && !own->isNull())
            return *own;
        if (size_t(column) < m_shared.size())
            if (const QString* shared = sharedText(s, column))
                return *shared;
        if (isNumberColumn(column) && !std::isnan(m_numbers[size_t(column)].values.at(s)))
            return numberText(s, column);
        return nullText();
    }
    void setText(int row, int column, const QString& text);
    // Number cells: the column's pattern first (a column keeps it, and its
    // numbers are written again when it changes).
    void setColumnFormat(int column, const QString& pattern);
    const QString& columnFormat(int column) const;
    bool columnDates(int column) const { return isNumberColumn(column) && m_numbers[size_t(column)].dates; }
    // A column of dates: its numbers are seconds from 1 Jan 1904, written
    // month/day/year without leading zeros ("3/2/2024"). A pattern set
    // later makes it a number column again.
    void setColumnDates(int column);
    // On a column without a pattern the number is written at once, as an
    // empty pattern writes it.
    void setNumber(int row, int column, double value);
    // The number a cell holds; none for a text cell.
    std::optional<double> number(int row, int column) const;
    // Shared texts: a column may keep a table of texts and, for each cell,
    // the place of its text in it instead of a copy, so a long list of a
    // few distinct texts costs no per-cell string. A cell's own text (set
    // with setText) goes before it. The table lasts until the list is
    // cleared.
    void setSharedTexts(int column, std::vector<QString> texts);
    void setSharedText(int row, int column, quint32 index);
    Row& row(int r) { return m_rows[stored(r)]; }
    const Row& row(int r) const { return m_rows[stored(r)]; }
    // A row's tag; a list keeps room for tags once any row has one.
    QVariant tag(int r) const
    {
        if (!m_onDemand.tagsKnown)
            need(stored(r));
        return stored(r) < m_tags.size() ? m_tags[stored(r)] : QVariant();
    }
    void setTag(int r, const QVariant& tag);
    // The row's extras of a cell; null when it has none.
    const CellExtra* extra(int row, int column) const;
    // The cell's extras, made when missing; tell the view with changed().
    CellExtra& extraFor(int row, int column);
    void changed(int row, int column);

    // Appending: rows added between begin and end reach the view at once.
    void beginAppend(qsizetype expected);
    QString* appendRow();   // the new row's cells, valid until the next append
    void endAppend();

    void insertRow(int row, const QString& firstCell);
    void removeRow(int row);
    void clear();
    // Puts the rows in a new order: new row i is the row that was at order[i].
    // Selections and other kept positions follow their rows.
    void reorder(const std::vector<int>& order);
    // One row to another place, the others keeping their order.
    void moveRow(int from, int to);
    int rowOfId(quint64 id) const;

    // Rows whose cells come later: `sizes` rows in consecutive segments,
    // appended as rows without cells. The first read of any cell, tag or
    // extra of a segment's row has `load` write that segment's cells
    // (segment, its first row, its rows) through the usual cell writers;
    // the view hears nothing of it. Reordering or a change of column count
    // first loads every segment; a row inserted, removed or moved loads
    // only a segment it would split or take a row from. clear() forgets
    // them. A loader answers false when it could not read its rows.
    using SegmentLoader = std::function<bool(int segment, int firstRow, int rows)>;
    // Optional: writes every waiting segment at once (segment and first
    // row of each), where one read of everything is quicker than a read a
    // segment; loading every segment (a sort) calls it instead.
    using AllLoader = std::function<bool(const std::vector<std::pair<int, int>>& waiting)>;
    // Optional: called once, from the event loop, after the first load that
    // could not read its rows, unless the list was emptied before.
    using ReadFailed = std::function<void()>;
    // `tags`, when it holds one for every row, gives the rows their tags at
    // once: reading a tag then loads nothing.
    void appendOnDemand(const std::vector<int>& sizes, SegmentLoader load, AllLoader all = {},
                        std::vector<QVariant> tags = {}, ReadFailed failed = {});
    bool loaded(int row) const;
    // The waiting segment holding the row, or -1.
    int waitingSegmentOf(int row) const;
    void loadSegment(int segment) const;
    void loadAll() const;
    int segmentsLeft() const { return m_onDemand.left; }
    // True while a loader writes.
    bool loading() const { return m_loading > 0; }
    // A loaded cell's text as its place in `pool` (a table the loader keeps
    // for every segment of the list, growing only at its end).
    void setPooledText(int row, int column, const std::vector<QString>& pool, quint32 index);
    // Between these the rows may change any way; the view hears of it once,
    // as a new list, at the end.
    void beginRefill();
    void endRefill();
    bool refilling() const { return m_refilling > 0; }

private:
    void need(size_t storedRow) const
    {
        if (m_onDemand.left > 0 && storedRow >= m_onDemand.firstStored)
            loadSegmentOf(storedRow);
    }
    void loadSegmentOf(size_t storedRow) const;
    // The segment holding the stored row, loaded or not; -1 outside them.
    int segmentOfStored(size_t storedRow) const;
    void loadWaitingRow(int row);
    void loadAroundGap(int gap);
    int rowOfStored(size_t storedRow, int guess) const;
    int newStoredRow();
    bool isNumberColumn(int column) const
    {
        return size_t(column) < m_numbers.size() && !m_numbers[size_t(column)].pattern.isNull();
    }
    void writeNumber(size_t storedRow, int column, QString& cell) const;
    const QString& numberText(size_t storedRow, int column) const;
    static const QString& nullText();
    // The cell's own text; null when its column keeps none.
    const QString* ownText(size_t storedRow, int column) const
    {
        if (storedRow == m_pendingRow)
            return &m_pending[size_t(column)];
        const TextColumn& texts = m_texts[size_t(column)];
        if (!texts.dense.empty())
            return &texts.dense[storedRow];
        if (texts.sparse.empty())
            return nullptr;
        const auto found = texts.sparse.find(storedRow);
        return found == texts.sparse.end() ? nullptr : &found->second;
    }
    // The place of a cell's own text, made when missing.
    QString& ownTextFor(size_t storedRow, int column) const;
    void clearText(size_t storedRow, int column);
    // The row added last joins the stored rows at the next row or at the
    // end of the append.
    void settle()
    {
        if (m_pendingRow != kNoPending)
            storePending();
    }
    void storePending();
    void setNumberForm(int column, const QString& pattern, bool dates);
    const QString* sharedText(size_t storedRow, int column) const
    {
        const SharedColumn& c = m_shared[size_t(column)];
        const quint32 i = c.places.at(storedRow);
        return i < c.texts.size() ? &c.texts[i] : nullptr;
    }
    void storeText(size_t storedRow, int column, const QString& text);
    void dropShared(size_t storedRow, int column);
    void flush();
    size_t stored(int row) const { return size_t(m_order[size_t(row)]); }

    ListBox* m_list;
    int m_columns = 1;
    QStringList m_headings{QString()};
    // By column, the cells' own texts. A column given texts as its rows are
    // added keeps one for every stored row; another keeps only the texts
    // written to it later (a save's row, a number cell once read), so one
    // write never costs a string for every row. Number and shared cells
    // need no string until read; a number cell's text is null until then.
    struct TextColumn {
        std::vector<QString> dense;   // by stored row, or empty
        std::unordered_map<size_t, QString> sparse;   // by stored row, while dense is empty
    };
    mutable std::vector<TextColumn> m_texts = std::vector<TextColumn>(1);
    // The cells of the row added last, as the caller writes them, until
    // they are stored.
    static constexpr size_t kNoPending = size_t(-1);
    mutable std::vector<QString> m_pending = std::vector<QString>(1);
    size_t m_pendingRow = kNoPending;
    size_t m_reserveTo = 0;   // the rows the append in progress expects
    size_t m_appendStart = 0; // the rows there were when it began
    std::pair<size_t, size_t> m_roomBefore;   // the rows' and order's room as it began
    // By column, for the columns given a pattern (none when no column has
    // one); a value per stored row, NaN for the cells that hold text.
    struct NoNumber {
        static double none() { return std::numeric_limits<double>::quiet_NaN(); }
        static bool is(double v) { return std::isnan(v); }
    };
    struct NumberColumn {
        QString pattern;   // null: not a number column
        bool dates = false;
        RowChunks<double, NoNumber> values;
    };
    std::vector<NumberColumn> m_numbers;
    // By column, for the columns that share texts (none when no column
    // does); a place per stored row, kNoShared for a cell with none.
    static constexpr quint32 kNoShared = 0xFFFFFFFFu;
    struct NoShared {
        static quint32 none() { return kNoShared; }
        static bool is(quint32 v) { return v == kNoShared; }
    };
    struct SharedColumn {
        std::vector<QString> texts;
        RowChunks<quint32, NoShared> places;
    };
    std::vector<SharedColumn> m_shared;
    std::vector<Row> m_rows;        // by stored row; removed rows stay empty until the list is cleared
    std::vector<QVariant> m_tags;   // by stored row, or empty while no row has a tag
    std::vector<int> m_order;       // the stored row at each position of the list
    quint64 m_nextId = 1;
    // Rows the view knows of: appended rows join at the end of the append.
    int m_shown = 0;
    int m_refilling = 0;
    // The rows still waiting for their cells, all after firstStored. A
    // waiting segment's rows stay together and in order; single rows
    // inserted, removed or moved around them shift them from firstRow.
    struct OnDemand {
        size_t firstStored = 0;
        int firstRow = 0;
        std::vector<int> ends;      // after the last row of each segment, counted from firstStored
        std::vector<char> loaded;   // by segment
        int left = 0;               // segments not loaded
        bool tagsKnown = false;     // every row got its tag with the append
        SegmentLoader load;
        AllLoader loadAll;
    };
    mutable OnDemand m_onDemand;
    mutable int m_loading = 0;
    // Who hears of a failed load of the rows added on demand, and whether
    // that is on its way; gone when the list is emptied.
    struct FailedLoadReport {
        ReadFailed tell;
        bool queued = false;
    };
    mutable std::shared_ptr<FailedLoadReport> m_failedLoad;
    void loadFailed() const;
};

} // namespace platform
