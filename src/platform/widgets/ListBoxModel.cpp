#include "platform/widgets/ListBoxModel.h"

#include "platform/NumberFormat.h"
#include "platform/ShownText.h"
#include "platform/XDate.h"
#include "platform/widgets/ListBox.h"

#include <QMetaObject>

#include <algorithm>
#include <utility>
#include <cmath>
#include <iterator>
#include <limits>

namespace platform {

namespace {

constexpr double kNoNumber = std::numeric_limits<double>::quiet_NaN();

} // namespace

ListBoxModel::ListBoxModel(ListBox* list) : QAbstractTableModel(list), m_list(list) {}

int ListBoxModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_shown;
}

int ListBoxModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_columns;
}

QVariant ListBoxModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_shown)
        return {};
    const int r = index.row();
    const int c = index.column();
    switch (role) {
    case Qt::DisplayRole:
        // A cell is one line of a row: sizing a stored text of megabytes
        // froze the list.
        return ShownText(text(r, c), kShownCellLimit);
    case Qt::EditRole:
        return text(r, c);
    case Qt::CheckStateRole: {
        if (m_list->CellTypeAt(r, c) != ListBox::CellType::CheckBox)
            return {};
        const CellExtra* e = extra(r, c);
        return (e && e->check == 1) ? Qt::Checked : Qt::Unchecked;
    }
    case Qt::FontRole: {
        const CellExtra* e = extra(r, c);
        return e && e->font ? QVariant(*e->font) : QVariant();
    }
    default:
        return {};
    }
}

bool ListBoxModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // Only the view calls this: the user finished an edit or ticked a box.
    if (!index.isValid() || index.row() >= m_shown)
        return false;
    const int r = index.row();
    const int c = index.column();
    if (role == Qt::EditRole || role == Qt::DisplayRole) {
        const QString t = value.toString();
        if (t == text(r, c))
            return true;
        storeText(stored(r), c, t);
    } else if (role == Qt::CheckStateRole) {
        const signed char check = value.toInt() == Qt::Checked ? 1 : 0;
        CellExtra& e = extraFor(r, c);
        if (e.check == check)
            return true;
        e.check = check;
    } else {
        return false;
    }
    changed(r, c);
    m_list->userChangedCell(r, c);
    return true;
}

Qt::ItemFlags ListBoxModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable | Qt::ItemIsUserCheckable |
           Qt::ItemNeverHasChildren;
}

QVariant ListBoxModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_columns)
        return m_headings.value(section);
    return {};
}

void ListBoxModel::setColumns(int count)
{
    flush();   // rows still being appended join first
    count = std::max(count, 1);
    const int old = m_columns;
    if (count == old)
        return;
    loadAll();
    if (refilling()) {
    } else if (count > old) {
        beginInsertColumns(QModelIndex(), old, count - 1);
    } else {
        beginRemoveColumns(QModelIndex(), count, old - 1);
    }
    m_texts.resize(size_t(count));
    m_pending.resize(size_t(count));
    m_columns = count;
    m_headings.resize(count);
    if (m_numbers.size() > size_t(count))
        m_numbers.resize(size_t(count));
    if (m_shared.size() > size_t(count))
        m_shared.resize(size_t(count));
    for (Row& row : m_rows)
        if (row.extras)
            row.extras->erase(std::remove_if(row.extras->begin(), row.extras->end(),
                                             [count](const CellExtra& e) { return e.column >= count; }),
                              row.extras->end());
    if (refilling())
        return;
    if (count > old)
        endInsertColumns();
    else
        endRemoveColumns();
}

void ListBoxModel::setHeading(int column, const QString& text)
{
    if (column < 0 || column >= m_columns)
        return;
    m_headings[column] = text;
    if (!refilling())
        emit headerDataChanged(Qt::Horizontal, column, column);
}

void ListBoxModel::setText(int row, int column, const QString& text)
{
    need(stored(row));
    storeText(stored(row), column, text);
    changed(row, column);
}

void ListBoxModel::storeText(size_t storedRow, int column, const QString& text)
{
    // No text keeps no place: a column of mostly empty cells stays without
    // a string a row.
    if (text.isNull())
        clearText(storedRow, column);
    else
        ownTextFor(storedRow, column) = text;
    if (isNumberColumn(column))
        m_numbers[size_t(column)].values.set(storedRow, kNoNumber);
    dropShared(storedRow, column);
}

void ListBoxModel::dropShared(size_t storedRow, int column)
{
    if (size_t(column) < m_shared.size())
        m_shared[size_t(column)].places.set(storedRow, kNoShared);
}

void ListBoxModel::setSharedTexts(int column, std::vector<QString> texts)
{
    if (column < 0 || column >= m_columns)
        return;
    if (m_shared.size() <= size_t(column))
        m_shared.resize(size_t(column) + 1);
    SharedColumn& c = m_shared[size_t(column)];
    c.texts = std::move(texts);
    if (m_shown > 0 && !refilling())
        emit dataChanged(index(0, column), index(m_shown - 1, column));
}

void ListBoxModel::setSharedText(int row, int column, quint32 place)
{
    if (column < 0 || column >= m_columns)
        return;
    const size_t s = stored(row);
    need(s);
    if (m_shared.size() <= size_t(column))
        m_shared.resize(size_t(column) + 1);
    SharedColumn& c = m_shared[size_t(column)];
    clearText(s, column);
    if (isNumberColumn(column))
        m_numbers[size_t(column)].values.set(s, kNoNumber);
    c.places.set(s, place);
    changed(row, column);
}

const QString& ListBoxModel::nullText()
{
    static const QString none;
    return none;
}

QString& ListBoxModel::ownTextFor(size_t storedRow, int column) const
{
    if (storedRow == m_pendingRow)
        return m_pending[size_t(column)];
    TextColumn& texts = m_texts[size_t(column)];
    if (!texts.dense.empty())
        return texts.dense[storedRow];
    // Elements of the map stay where they are as it grows.
    return texts.sparse[storedRow];
}

void ListBoxModel::clearText(size_t storedRow, int column)
{
    if (storedRow == m_pendingRow) {
        m_pending[size_t(column)] = QString();
        return;
    }
    TextColumn& texts = m_texts[size_t(column)];
    if (!texts.dense.empty())
        texts.dense[storedRow] = QString();
    else if (!texts.sparse.empty())
        texts.sparse.erase(storedRow);
}

const QString& ListBoxModel::numberText(size_t storedRow, int column) const
{
    QString& cell = ownTextFor(storedRow, column);
    writeNumber(storedRow, column, cell);
    return cell;
}

void ListBoxModel::storePending()
{
    // A column that keeps a text a row gets the row's cell, even a null
    // one; another starts to at its first text given with a new row (the
    // append may move texts: what was read before it is not kept).
    const size_t s = std::exchange(m_pendingRow, kNoPending);
    QString* cell = m_pending.data();
    for (TextColumn& texts : m_texts) {
        // A QString moved from is null again, ready for the next row.
        if (!texts.dense.empty()) {
            texts.dense.emplace_back(std::move(*cell));
        } else if (!cell->isNull()) {
            texts.dense.reserve(std::max(m_reserveTo, s + 1));
            texts.dense.resize(s);
            for (auto& [row, text] : texts.sparse)
                texts.dense[row] = std::move(text);
            texts.sparse.clear();
            texts.dense.emplace_back(std::move(*cell));
        }
        ++cell;
    }
}

void ListBoxModel::writeNumber(size_t storedRow, int column, QString& cell) const
{
    const NumberColumn& n = m_numbers[size_t(column)];
    if (n.pattern.isNull())
        return;
    const double v = n.values.at(storedRow);
    if (std::isnan(v))
        return;
    if (n.dates) {
        cell = XDate::fromTotalSeconds(v).shortDate();
        return;
    }
    cell = FormatNumber(v, n.pattern);
    // Never null again, or it would be written at every read.
    if (cell.isNull())
        cell = QString(QLatin1String(""));
}

void ListBoxModel::setColumnFormat(int column, const QString& pattern)
{
    setNumberForm(column, pattern.isNull() ? QString(QLatin1String("")) : pattern, false);
}

void ListBoxModel::setColumnDates(int column)
{
    setNumberForm(column, QString(QLatin1String("")), true);
}

void ListBoxModel::setNumberForm(int column, const QString& pattern, bool dates)
{
    if (column < 0 || column >= m_columns)
        return;
    flush();   // rows still being appended join first
    if (m_numbers.size() < size_t(m_columns))
        m_numbers.resize(size_t(m_columns));
    NumberColumn& n = m_numbers[size_t(column)];
    if (!n.pattern.isNull() && n.pattern == pattern && n.dates == dates)
        return;
    const bool hadNumbers = !n.pattern.isNull();
    n.pattern = pattern;
    n.dates = dates;
    if (!hadNumbers)
        return;
    // The numbers are written with the new pattern when next read.
    n.values.forEach([&](size_t s, double) { clearText(s, column); });
    if (m_shown > 0 && !refilling())
        emit dataChanged(index(0, column), index(m_shown - 1, column));
}

const QString& ListBoxModel::columnFormat(int column) const
{
    return isNumberColumn(column) ? m_numbers[size_t(column)].pattern : nullText();
}

void ListBoxModel::setNumber(int row, int column, double value)
{
    if (!isNumberColumn(column) || std::isnan(value)) {
        setText(row, column, FormatNumber(value, columnFormat(column)));
        return;
    }
    const size_t s = stored(row);
    need(s);
    m_numbers[size_t(column)].values.set(s, value);
    clearText(s, column);
    dropShared(s, column);
    changed(row, column);
}

std::optional<double> ListBoxModel::number(int row, int column) const
{
    if (!isNumberColumn(column))
        return std::nullopt;
    need(stored(row));
    const double v = m_numbers[size_t(column)].values.at(stored(row));
    return std::isnan(v) ? std::nullopt : std::optional<double>(v);
}

void ListBoxModel::setTag(int r, const QVariant& tag)
{
    const size_t s = stored(r);
    need(s);
    if (s >= m_tags.size()) {
        if (!tag.isValid())
            return;
        m_tags.resize(m_rows.size());
    }
    m_tags[s] = tag;
}

const ListBoxModel::CellExtra* ListBoxModel::extra(int row, int column) const
{
    need(stored(row));
    if (const auto& extras = m_rows[stored(row)].extras)
        for (const CellExtra& e : *extras)
            if (e.column == column)
                return &e;
    return nullptr;
}

ListBoxModel::CellExtra& ListBoxModel::extraFor(int row, int column)
{
    need(stored(row));
    auto& kept = m_rows[stored(row)].extras;
    if (!kept)
        kept = std::make_unique<std::vector<CellExtra>>();
    std::vector<CellExtra>& extras = *kept;
    for (CellExtra& e : extras)
        if (e.column == column)
            return e;
    CellExtra e;
    e.column = column;
    extras.push_back(std::move(e));
    return extras.back();
}

void ListBoxModel::changed(int row, int column)
{
    // A load runs inside a read, often the view's own painting.
    if (row < m_shown && !refilling() && !loading()) {
        const QModelIndex i = index(row, column);
        emit dataChanged(i, i);
    }
}

void ListBoxModel::beginAppend(qsizetype expected)
{
    // Grown by doubling at least, or a list filled row by row copies itself
    // at every row.
    const auto grow = [](auto& v, size_t needed) {
        if (needed > v.capacity())
            v.reserve(std::max(needed, v.capacity() * 2));
    };
    m_appendStart = m_rows.size();
    m_reserveTo = m_rows.size() + size_t(std::max<qsizetype>(expected, 0));
    m_roomBefore = {m_rows.capacity(), m_order.capacity()};
    if (expected > 0) {
        grow(m_rows, m_rows.size() + size_t(expected));
        grow(m_order, m_order.size() + size_t(expected));
        for (TextColumn& texts : m_texts)
            if (!texts.dense.empty())
                grow(texts.dense, texts.dense.size() + size_t(expected));
    }
}

int ListBoxModel::newStoredRow()
{
    settle();
    Row row;
    row.id = m_nextId++;
    m_rows.push_back(std::move(row));
    if (!m_tags.empty())
        m_tags.emplace_back();
    m_pendingRow = m_rows.size() - 1;
    return int(m_rows.size()) - 1;
}

QString* ListBoxModel::appendRow()
{
    m_order.push_back(newStoredRow());
    return m_pending.data();
}

void ListBoxModel::endAppend()
{
    settle();
    flush();
    // Grown by doubling, a long list would keep up to as much again unused
    // for as long as it is shown: what its rows do not fill goes back after
    // a fill. A few rows added one at a time keep their room, or each would
    // copy the whole list twice.
    if ((m_rows.size() - m_appendStart) * 8 < m_rows.size())
        return;
    const auto trim = [](auto& v) {
        if (v.capacity() - v.size() > v.size() / 8 + 16)
            v.shrink_to_fit();
    };
    // The room a clear kept of a longer list stays for the next refill (a
    // filter switched back): only what this fill grew goes back.
    if (m_rows.capacity() != m_roomBefore.first)
        trim(m_rows);
    if (m_order.capacity() != m_roomBefore.second)
        trim(m_order);
    trim(m_tags);
    for (TextColumn& texts : m_texts)
        trim(texts.dense);
}

void ListBoxModel::flush()
{
    const int total = rows();
    if (total == m_shown)
        return;
    if (refilling()) {
        m_shown = total;
        return;
    }
    beginInsertRows(QModelIndex(), m_shown, total - 1);
    m_shown = total;
    endInsertRows();
}

void ListBoxModel::insertRow(int row, const QString& firstCell)
{
    flush();   // rows still being appended join first
    row = std::clamp(row, 0, rows());
    loadAroundGap(row);
    if (!refilling())
        beginInsertRows(QModelIndex(), row, row);
    const int s = newStoredRow();
    m_pending[0] = firstCell;
    settle();
    m_order.insert(m_order.begin() + row, s);
    ++m_shown;
    if (!refilling())
        endInsertRows();
}

void ListBoxModel::removeRow(int row)
{
    flush();   // rows still being appended join first
    loadWaitingRow(row);
    if (!refilling())
        beginRemoveRows(QModelIndex(), row, row);
    const size_t s = stored(row);
    m_rows[s] = Row();
    if (s < m_tags.size())
        m_tags[s] = QVariant();
    for (int c = 0; c < m_columns; ++c)
        clearText(s, c);
    for (NumberColumn& n : m_numbers)
        n.values.set(s, kNoNumber);
    for (SharedColumn& c : m_shared)
        c.places.set(s, kNoShared);
    m_order.erase(m_order.begin() + row);
    --m_shown;
    if (!refilling())
        endRemoveRows();
}

void ListBoxModel::moveRow(int from, int to)
{
    flush();   // rows still being appended join first
    const int n = rows();
    if (from < 0 || from >= n || to < 0 || to >= n || from == to)
        return;
    // The gap it goes into is counted among the rows left once it is out.
    loadWaitingRow(from);
    loadAroundGap(to < from ? to : to + 1);
    const bool told = !refilling();
    if (told)
        beginMoveRows(QModelIndex(), from, from, QModelIndex(), to < from ? to : to + 1);
    const int s = m_order[size_t(from)];
    m_order.erase(m_order.begin() + from);
    m_order.insert(m_order.begin() + to, s);
    if (told)
        endMoveRows();
}

int ListBoxModel::segmentOfStored(size_t storedRow) const
{
    if (m_onDemand.left == 0 || storedRow < m_onDemand.firstStored)
        return -1;
    const auto end =
        std::upper_bound(m_onDemand.ends.begin(), m_onDemand.ends.end(), int(storedRow - m_onDemand.firstStored));
    return end == m_onDemand.ends.end() ? -1 : int(end - m_onDemand.ends.begin());
}

int ListBoxModel::waitingSegmentOf(int row) const
{
    if (row < 0 || row >= rows())
        return -1;
    const int segment = segmentOfStored(stored(row));
    return segment >= 0 && !m_onDemand.loaded[size_t(segment)] ? segment : -1;
}

void ListBoxModel::loadWaitingRow(int row)
{
    loadSegment(waitingSegmentOf(row));
}

void ListBoxModel::loadAroundGap(int gap)
{
    // A waiting segment's rows stay together and in order: a row coming
    // between two of them loads it first.
    const int segment = waitingSegmentOf(gap);
    if (segment >= 0 && gap > 0 && waitingSegmentOf(gap - 1) == segment)
        loadSegment(segment);
}

void ListBoxModel::clear()
{
    if (!refilling())
        beginResetModel();
    // The storage is kept: a list is mostly refilled with as many rows.
    // Which columns keep texts is found again by the new rows.
    for (TextColumn& texts : m_texts) {
        texts.dense.clear();
        texts.sparse.clear();
    }
    m_pendingRow = kNoPending;
    std::fill(m_pending.begin(), m_pending.end(), QString());
    m_rows.clear();
    m_tags.clear();
    m_order.clear();
    for (NumberColumn& n : m_numbers)
        n.values.clear();
    m_shared.clear();
    m_onDemand = OnDemand();
    m_failedLoad.reset();
    m_shown = 0;
    if (!refilling())
        endResetModel();
}

void ListBoxModel::reorder(const std::vector<int>& order)
{
    flush();   // rows still being appended join first
    const int n = rows();
    if (int(order.size()) != n || n == 0)
        return;
    loadAll();
    if (refilling()) {
        std::vector<int> newOrder(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i)
            newOrder[size_t(i)] = m_order[size_t(order[size_t(i)])];
        m_order = std::move(newOrder);
        return;
    }
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::vector<int> newRowOf(static_cast<size_t>(n));
    std::vector<int> newOrder(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        newRowOf[size_t(order[size_t(i)])] = i;
        newOrder[size_t(i)] = m_order[size_t(order[size_t(i)])];
    }
    m_order = std::move(newOrder);

    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex& i : before)
        after << (i.row() < n ? index(newRowOf[size_t(i.row())], i.column()) : i);
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void ListBoxModel::beginRefill()
{
    if (m_refilling++ == 0)
        beginResetModel();
}

void ListBoxModel::endRefill()
{
    if (--m_refilling > 0)
        return;
    m_shown = rows();
    endResetModel();
}

int ListBoxModel::rowOfId(quint64 id) const
{
    for (int r = 0; r < rows(); ++r)
        if (row(r).id == id)
            return r;
    return -1;
}

void ListBoxModel::appendOnDemand(const std::vector<int>& sizes, SegmentLoader load, AllLoader all,
                                  std::vector<QVariant> tags, ReadFailed failed)
{
    loadAll();
    settle();
    if (failed)
        m_failedLoad = std::make_shared<FailedLoadReport>(FailedLoadReport{std::move(failed), false});
    size_t total = 0;
    for (int n : sizes)
        total += size_t(std::max(n, 0));
    beginAppend(qsizetype(total));
    OnDemand d;
    d.firstStored = m_rows.size();
    d.firstRow = rows();
    int end = 0;
    for (int n : sizes) {
        end += std::max(n, 0);
        d.ends.push_back(end);
    }
    d.loaded.assign(sizes.size(), 0);
    d.load = std::move(load);
    d.loadAll = std::move(all);
    // The rows as an append of rows without cells would leave them, in
    // one step a column.
    const size_t from = m_rows.size();
    const size_t to = from + total;
    m_rows.resize(to);
    for (size_t s = from; s < to; ++s) {
        m_rows[s].id = m_nextId++;
        m_order.push_back(int(s));
    }
    d.tagsKnown = tags.size() == total && total > 0;
    if (d.tagsKnown) {
        m_tags.resize(from);
        m_tags.insert(m_tags.end(), std::make_move_iterator(tags.begin()), std::make_move_iterator(tags.end()));
    } else if (!m_tags.empty()) {
        m_tags.resize(to);
    }
    for (TextColumn& texts : m_texts)
        if (!texts.dense.empty())
            texts.dense.resize(to);
    // Empty segments have nothing to load.
    for (size_t i = 0; i < sizes.size(); ++i)
        if (sizes[i] <= 0)
            d.loaded[i] = 1;
    d.left = int(std::count(d.loaded.begin(), d.loaded.end(), 0));
    if (d.left > 0)
        m_onDemand = std::move(d);
    flush();
}

bool ListBoxModel::loaded(int row) const
{
    return waitingSegmentOf(row) < 0;
}

void ListBoxModel::loadSegmentOf(size_t storedRow) const
{
    loadSegment(segmentOfStored(storedRow));
}

void ListBoxModel::loadSegment(int segment) const
{
    OnDemand& d = m_onDemand;
    if (d.left == 0 || segment < 0 || size_t(segment) >= d.loaded.size() || d.loaded[size_t(segment)])
        return;
    d.loaded[size_t(segment)] = 1;
    --d.left;
    const int from = segment > 0 ? d.ends[size_t(segment) - 1] : 0;
    const int first = rowOfStored(d.firstStored + size_t(from), d.firstRow + from);
    const int count = d.ends[size_t(segment)] - from;
    // Kept by value: the last segment's load lets the loader go.
    const SegmentLoader load = d.load;
    if (d.left == 0)
        d = OnDemand();
    ++m_loading;
    const bool read = load(segment, first, count);
    --m_loading;
    if (!read)
        loadFailed();
}

void ListBoxModel::loadFailed() const
{
    // A load runs inside a read, often a draw, where the list may not
    // change: the owner hears of it when that is over, once.
    if (!m_failedLoad || m_failedLoad->queued)
        return;
    m_failedLoad->queued = true;
    const std::weak_ptr<FailedLoadReport> report = m_failedLoad;
    QMetaObject::invokeMethod(
        const_cast<ListBoxModel*>(this),
        [report] {
            if (const std::shared_ptr<FailedLoadReport> r = report.lock())
                r->tell();
        },
        Qt::QueuedConnection);
}

int ListBoxModel::rowOfStored(size_t storedRow, int guess) const
{
    // Rows move one at a time while segments wait (inserts, removes and
    // moves), so the row is near where it was added.
    const int n = rows();
    for (int d = 0; guess - d >= 0 || guess + d < n; ++d) {
        if (guess + d < n && guess + d >= 0 && stored(guess + d) == storedRow)
            return guess + d;
        if (d > 0 && guess - d >= 0 && guess - d < n && stored(guess - d) == storedRow)
            return guess - d;
    }
    return guess;
}

void ListBoxModel::loadAll() const
{
    OnDemand& d = m_onDemand;
    if (d.left > 1 && d.loadAll) {
        std::vector<std::pair<int, int>> waiting;
        for (size_t i = 0; i < d.loaded.size(); ++i) {
            if (d.loaded[i])
                continue;
            const int from = i > 0 ? d.ends[i - 1] : 0;
            waiting.emplace_back(int(i), rowOfStored(d.firstStored + size_t(from), d.firstRow + from));
        }
        // Kept by value: nothing waits any more.
        const AllLoader load = d.loadAll;
        d = OnDemand();
        ++m_loading;
        const bool read = load(waiting);
        --m_loading;
        if (!read)
            loadFailed();
        return;
    }
    for (size_t i = 0; m_onDemand.left > 0 && i < m_onDemand.loaded.size(); ++i)
        loadSegment(int(i));
}

void ListBoxModel::setPooledText(int row, int column, const std::vector<QString>& pool, quint32 index)
{
    if (column < 0 || column >= m_columns || index >= pool.size())
        return;
    if (m_shared.size() <= size_t(column))
        m_shared.resize(size_t(column) + 1);
    std::vector<QString>& texts = m_shared[size_t(column)].texts;
    while (texts.size() <= index && texts.size() < pool.size())
        texts.push_back(pool[texts.size()]);
    // A table the column got elsewhere keeps its own places.
    if (index < texts.size() && texts[index] == pool[index])
        setSharedText(row, column, index);
    else
        setText(row, column, pool[index]);
}

} // namespace platform
