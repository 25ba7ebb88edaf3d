#pragma once

#include "platform/DbValue.h"

#include <QStringList>

#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace platform {

// The cells of a row set, in blocks that never move once written: a large
// result grows without copying what it already holds.
class CellBlocks {
public:
    CellBlocks() = default;
    CellBlocks(CellBlocks&& other) noexcept
        : m_blocks(std::move(other.m_blocks)), m_size(std::exchange(other.m_size, 0))
    {
    }
    CellBlocks(const CellBlocks& other)
    {
        for (size_t i = 0; i < other.size(); ++i)
            push_back(DbValue(other[i]));
    }
    CellBlocks& operator=(const CellBlocks& other)
    {
        if (this != &other) {
            CellBlocks copy(other);
            *this = std::move(copy);
        }
        return *this;
    }
    CellBlocks& operator=(CellBlocks&& other) noexcept
    {
        if (this != &other) {
            clear();
            m_blocks = std::move(other.m_blocks);
            m_size = std::exchange(other.m_size, 0);
        }
        return *this;
    }
    ~CellBlocks() { clear(); }

    void push_back(DbValue&& v)
    {
        emplace([&v] { return std::move(v); });
    }
    // The next cell, made in place from what `make` returns.
    template <class Make>
    void emplace(Make&& make)
    {
        if (m_size % kBlock == 0)
            m_blocks.push_back(std::unique_ptr<Slot[]>(new Slot[kBlock]));
        new (&m_blocks.back()[m_size % kBlock]) DbValue(make());
        ++m_size;
    }
    const DbValue& operator[](size_t i) const
    {
        return *std::launder(reinterpret_cast<const DbValue*>(&m_blocks[i / kBlock][i % kBlock]));
    }
    size_t size() const { return m_size; }

private:
    static constexpr size_t kBlock = 256;
    struct Slot {
        alignas(DbValue) unsigned char bytes[sizeof(DbValue)];
    };
    void clear()
    {
        for (size_t i = 0; i < m_size; ++i)
            const_cast<DbValue&>((*this)[i]).~DbValue();
        m_size = 0;
        m_blocks.clear();
    }
    std::vector<std::unique_ptr<Slot[]>> m_blocks;
    size_t m_size = 0;
};

// The rows of a query, read into memory, with a cursor. Column positions
// count from 0; look-ups by name ignore letter case.
class RecordSet {
public:
    RecordSet() = default;
    RecordSet(QStringList columns, std::vector<std::vector<DbValue>> rows);
    // Cells row after row, columnCount() to a row.
    RecordSet(QStringList columns, std::vector<DbValue> cells);
    RecordSet(QStringList columns, CellBlocks cells);

    bool eof() const { return m_pos >= m_rowCount; }
    void moveNext()
    {
        if (m_pos < m_rowCount)
            ++m_pos;
    }
    void moveFirst() { m_pos = 0; }
    int rowCount() const { return static_cast<int>(m_rowCount); }
    int columnCount() const { return static_cast<int>(m_columns.size()); }
    const QStringList& columnNames() const { return m_columns; }
    QString columnName(int i) const { return m_columns.value(i); }

    // -1 when the row set has no such column.
    int columnIndex(const QString& name) const;
    // The same, trying position `hint` first (callers that walk a table's
    // columns in order mostly hit it).
    int columnIndex(const QString& name, int hint) const;
    bool hasField(const QString& name) const { return columnIndex(name) >= 0; }
    // The value in the current row; NULL when the column is missing or the
    // cursor is past the end.
    DbValue field(const QString& name) const;
    DbValue column(int index) const { return cell(index); }
    // The same without a copy; a NULL value when there is no such cell.
    const DbValue& cell(int index) const
    {
        if (eof() || index < 0 || index >= columnCount())
            return nullValue();
        return (*m_cells)[m_pos * m_columns.size() + index];
    }

    // The cells of every row, shared with readers that keep a row after the
    // row set is gone (a record keeps the values it was read with), and
    // where the current row's cells start among them. Never changed.
    const std::shared_ptr<const CellBlocks>& cells() const { return m_cells; }
    size_t rowStart() const { return m_pos * static_cast<size_t>(m_columns.size()); }

    // What a reader of many rows worked out once from the columns (where
    // its fields are, say), kept with the row set under a key of its own.
    // nullptr when the row set keeps nothing under `key`; owned by the row set.
    const void* readerState(const void* key) const { return key == m_readerKey ? m_readerState.get() : nullptr; }
    // The same, for a reader that keeps it.
    std::shared_ptr<const void> sharedReaderState(const void* key) const
    {
        return key == m_readerKey ? m_readerState : nullptr;
    }
    void setReaderState(const void* key, std::shared_ptr<const void> state) const
    {
        m_readerKey = key;
        m_readerState = std::move(state);
    }

private:
    static const DbValue& nullValue();

    QStringList m_columns;
    std::shared_ptr<const CellBlocks> m_cells;
    size_t m_rowCount = 0;
    size_t m_pos = 0;
    mutable const void* m_readerKey = nullptr;
    mutable std::shared_ptr<const void> m_readerState;
};

} // namespace platform
