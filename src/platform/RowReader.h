#pragma once

// Steps through a SELECT's rows one at a time, straight from the statement:
// what a long list needs, where holding every row as record values first
// would double the work. Values read as the record layer reads them.

#include "platform/DbValue.h"

#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

struct sqlite3_stmt;

namespace platform {

class Database;

class RowReader {
public:
    // A failed prepare or step sets the connection's error, as its other
    // reads do; next() is then false.
    RowReader(Database& db, const QString& sql);
    // The same with each "?" of the statement bound to a text, in order.
    RowReader(Database& db, const QString& sql, const QStringList& texts);
    ~RowReader();
    RowReader(const RowReader&) = delete;
    RowReader& operator=(const RowReader&) = delete;

    // Binds a text to the statement's placeholder at `position` (from 0),
    // before the first next().
    void bindText(int position, const QString& value);
    void bindInt64(int position, qint64 value);

    bool next();
    // Whether the read gives a row at all (a look-up by key); nothing when
    // it fails. Moves to that row.
    std::optional<bool> hasRow();
    int columnCount() const { return m_columns; }

    bool isNull(int column) const;
    bool isText(int column) const;
    // The cell's UTF-8 text (a number as text); valid until the next step.
    QByteArrayView utf8(int column) const;
    QString text(int column) const;
    // The UTF-8 text of a column whose values are stored as text (a column
    // of text affinity: names, dates as typed), in one call into SQLite
    // where utf8() takes two; NULL reads as empty. Valid until the next step.
    QByteArrayView storedText(int column) const;
    qint64 int64(int column) const;
    double real(int column) const;
    DbValue value(int column) const;

private:
    Database& m_db;
    sqlite3_stmt* m_stmt = nullptr;
    int m_columns = 0;
};

// Texts that repeat down a long list (a vehicle's name, a status) made once
// and shared by every row that shows them.
class TextPool {
public:
    QString text(const RowReader& row, int column);
    // The same for a text already read (its UTF-8 bytes).
    QString text(QByteArrayView bytes);
    // The text's place in texts(): a list can keep that number for a cell
    // instead of a copy of the text (ListBox::Appender::SetSharedText).
    quint32 index(const RowReader& row, int column);
    // The same for a text already read (its UTF-8 bytes).
    quint32 index(QByteArrayView bytes) { return indexOf(bytes); }
    // The same for a text already made.
    quint32 index(const QString& text);
    // Every text made so far, in the order first met.
    const std::vector<QString>& texts() const { return m_texts; }

private:
    // Open addressing on a cheap hash of the bytes: the lookup runs for
    // several cells of every row.
    // One cache line a slot: names and dates of up to kNear bytes are
    // compared where they lie, so a lookup mostly touches one line.
    static constexpr int kNear = 48;
    struct alignas(64) Slot {
        quint64 hash = 0;
        qint32 size = -1;   // -1: empty
        quint32 index = 0;  // in m_texts
        char near[kNear] = {};   // the bytes, or for a longer text where m_bytes keeps them
        const char* bytes() const;
    };
    static_assert(sizeof(Slot) == 64);
    quint32 indexOf(QByteArrayView bytes);
    void grow();
    quint32 add(const QString& text);
    std::vector<Slot> m_slots = std::vector<Slot>(64);
    std::vector<std::unique_ptr<char[]>> m_bytes;   // what the slots point at
    std::vector<QString> m_texts;
    size_t m_used = 0;
    // Cells that hold no text (NULL, numbers) and texts already made go by
    // their written text.
    QHash<QString, quint32> m_others;
    std::optional<quint32> m_null;
};

} // namespace platform
