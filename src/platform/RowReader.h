#pragma once

// Steps through a SELECT's rows one at a time, straight from the statement:
// what a long list needs, where holding every row as record values first
// would double the work. Values read as the record layer reads them.

#include "platform/DbValue.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <memory>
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

private:
    // Open addressing on a cheap hash of the bytes: the lookup runs for
    // several cells of every row.
    // One cache line a slot: short texts are compared where they lie.
    struct alignas(64) Slot {
        quint64 hash = 0;
        qsizetype size = -1;   // -1: empty
        const char* bytes = nullptr;   // the slot's own `near`, or kept in m_bytes
        QString text;
        char near[16] = {};
    };
    void grow();
    std::vector<Slot> m_slots = std::vector<Slot>(64);
    std::vector<std::unique_ptr<char[]>> m_bytes;   // what the slots point at
    size_t m_used = 0;
};

} // namespace platform
