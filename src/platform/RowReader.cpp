/*
 * Runs a prepared SELECT row by row and turns repeated cell texts into shared strings. A reader
 * prepares and binds its statement, then each next() makes one row current for the column calls,
 * until the end or an error finalizes the statement. Text cells go from there as raw UTF-8 bytes
 * into the pool's hash table, which makes a QString only for bytes it has not met; NULLs, numbers
 * and ready-made strings take separate paths. All those paths append to one list of texts, whose
 * positions are the indexes handed out.
 */
#include "platform/RowReader.h"

#include "platform/Database.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <limits>

namespace platform {

namespace {

// An empty text reads as empty, not null, as the record layer reads it.
QString fromUtf8(const char* data, qsizetype size)
{
    // SQLite may give a null pointer for a value of no bytes, and QString::fromUtf8 would make a
    // null string of that.
    return size > 0 ? QString::fromUtf8(data, size) : QString(QLatin1String(""));
}

// A quick hash of a short text, eight bytes at a step.
quint64 hashBytes(const char* p, size_t n)
{
    // The length goes into the seed because the last bytes are padded with zeros: "a" and "a" plus
    // a zero byte would otherwise hash alike.
    quint64 h = 0x9E3779B97F4A7C15ull ^ n;
    for (; n >= 8; p += 8, n -= 8) {
        quint64 k;
        std::memcpy(&k, p, 8);
        h = (h ^ k) * 0xBF58476D1CE4E5B9ull;
        h ^= h >> 31;
    }
    quint64 k = 0;
    if (n > 0)
        std::memcpy(&k, p, n);
    h = (h ^ k) * 0x94D049BB133111EBull;
    // The table takes its slot from the low bits, and a multiplication carries only upwards, so
    // the high bits are folded down.
    return h ^ (h >> 29);
}

// Both texts must hold n bytes: the caller compares the lengths first. A text of 20 bytes takes
// two steps of eight, then four single bytes.
bool sameBytes(const char* a, const char* b, size_t n)
{
    for (; n >= 8; a += 8, b += 8, n -= 8) {
        quint64 x;
        quint64 y;
        std::memcpy(&x, a, 8);
        std::memcpy(&y, b, 8);
        if (x != y)
            return false;
    }
    for (; n > 0; ++a, ++b, --n)
        if (*a != *b)
            return false;
    return true;
}

} // namespace

RowReader::RowReader(Database& db, const QString& sql) : m_db(db)
{
    // hasRow() tells a failure from an empty result by the connection's error, so one left by an
    // earlier read must go first.
    m_db.clearError();
    if (!m_db.handle()) {
        m_db.setError(SQLITE_MISUSE, QStringLiteral("database is not connected"));
        return;
    }
    const QByteArray utf8 = sql.toUtf8();
    if (sqlite3_prepare_v2(m_db.handle(), utf8.constData(), int(utf8.size()), &m_stmt, nullptr) != SQLITE_OK) {
        m_db.takeError();
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
        return;
    }
    m_columns = m_stmt ? sqlite3_column_count(m_stmt) : 0;
}

RowReader::RowReader(Database& db, const QString& sql, const QStringList& texts) : RowReader(db, sql)
{
    if (!m_stmt)
        return;
    for (int i = 0; i < texts.size(); ++i) {
        const QByteArray utf8 = texts.at(i).toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the bytes, as utf8 ends with this pass of the loop.
        // SQLite counts placeholders from 1, hence i + 1.
        if (sqlite3_bind_text(m_stmt, i + 1, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT) != SQLITE_OK) {
            m_db.takeError();
            sqlite3_finalize(m_stmt);
            // Without a statement next() gives false, so the query never runs with a placeholder
            // left unbound, which SQLite would read as NULL.
            m_stmt = nullptr;
            m_columns = 0;
            return;
        }
    }
}

RowReader::~RowReader()
{
    sqlite3_finalize(m_stmt);
}

void RowReader::bindText(int position, const QString& value)
{
    if (!m_stmt)
        return;
    const QByteArray utf8 = value.toUtf8();
    if (sqlite3_bind_text(m_stmt, position + 1, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT) != SQLITE_OK)
        m_db.takeError();
}

void RowReader::bindInt64(int position, qint64 value)
{
    if (m_stmt && sqlite3_bind_int64(m_stmt, position + 1, value) != SQLITE_OK)
        m_db.takeError();
}

std::optional<bool> RowReader::hasRow()
{
    const bool row = next();
    if (m_db.error())
        return std::nullopt;
    return row;
}

bool RowReader::next()
{
    if (!m_stmt)
        return false;
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc != SQLITE_DONE)
        m_db.takeError();
    // Dropped at the end as well as on an error: stepping a finished statement again would start
    // the query over. Later calls of next() stop at the null check.
    sqlite3_finalize(m_stmt);
    m_stmt = nullptr;
    return false;
}

bool RowReader::isNull(int column) const
{
    return sqlite3_column_type(m_stmt, column) == SQLITE_NULL;
}

bool RowReader::isText(int column) const
{
    return sqlite3_column_type(m_stmt, column) == SQLITE_TEXT;
}

// A cell's value is fetched once and read through the value calls: each
// column call locks the connection, and a long list reads many cells.
QByteArrayView RowReader::utf8(int column) const
{
    sqlite3_value* v = sqlite3_column_value(m_stmt, column);
    // The text must be asked for before the size, since this call may convert a number to text and
    // so change the byte count.
    const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return QByteArrayView(p, sqlite3_value_bytes(v));
}

QByteArrayView RowReader::storedText(int column) const
{
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
    // The length comes from the terminating zero, which saves the second call; a text is therefore
    // read up to its first zero byte.
    return p ? QByteArrayView(p, qsizetype(std::strlen(p))) : QByteArrayView();
}

DbValue RowReader::value(int column) const
{
    return ReadColumn(m_stmt, column);
}

QString RowReader::text(int column) const
{
    sqlite3_value* v = sqlite3_column_value(m_stmt, column);
    switch (sqlite3_value_type(v)) {
    case SQLITE_TEXT:
    case SQLITE_BLOB: {
        const auto* p = static_cast<const char*>(sqlite3_value_blob(v));
        return fromUtf8(p, sqlite3_value_bytes(v));
    }
    // A null string, so that callers can still tell NULL from an empty text.
    case SQLITE_NULL: return QString();
    default: return value(column).toString();
    }
}

qint64 RowReader::int64(int column) const
{
    sqlite3_value* v = sqlite3_column_value(m_stmt, column);
    // Only a stored integer takes the short way; other types are converted by DbValue.
    if (sqlite3_value_type(v) == SQLITE_INTEGER)
        return sqlite3_value_int64(v);
    return value(column).toInt64();
}

double RowReader::real(int column) const
{
    sqlite3_value* v = sqlite3_column_value(m_stmt, column);
    switch (sqlite3_value_type(v)) {
    case SQLITE_FLOAT: return sqlite3_value_double(v);
    case SQLITE_INTEGER: return double(sqlite3_value_int64(v));
    default: return value(column).toDouble();
    }
}

const char* TextPool::Slot::bytes() const
{
    if (size <= kNear)
        return near;
    const char* far = nullptr;
    // For a longer text the first bytes of near hold a pointer, copied out with memcpy because a
    // char array may not be read as one directly.
    std::memcpy(&far, near, sizeof far);
    return far;
}

QString TextPool::text(const RowReader& row, int column)
{
    // Numbers are written as the record layer writes them, not as SQLite
    // does: those go the long way.
    if (!row.isText(column))
        return row.text(column);
    return text(row.utf8(column));
}

QString TextPool::text(QByteArrayView bytes)
{
    return m_texts[indexOf(bytes)];
}

quint32 TextPool::add(const QString& text)
{
    m_texts.push_back(text);
    return quint32(m_texts.size() - 1);
}

quint32 TextPool::index(const RowReader& row, int column)
{
    if (row.isText(column))
        return indexOf(row.utf8(column));
    if (row.isNull(column)) {
        // NULL has its own entry because QHash treats null and empty strings as equal keys; in
        // m_others the two would share whichever came first.
        if (!m_null)
            m_null = add(QString());
        return *m_null;
    }
    // Numbers are looked up by their written text in m_others, apart from the byte table, so a
    // number 5 and a text "5" can have two entries in texts().
    return index(row.text(column));
}

quint32 TextPool::index(const QString& text)
{
    auto found = m_others.constFind(text);
    if (found == m_others.constEnd())
        found = m_others.insert(text, add(text));
    return *found;
}

quint32 TextPool::indexOf(QByteArrayView bytes)
{
    // Too long for a slot's 32-bit size, so it is added without a slot and gets a new entry each
    // time.
    if (bytes.size() > std::numeric_limits<qint32>::max())
        return add(fromUtf8(bytes.data(), bytes.size()));
    const auto size = qint32(bytes.size());
    const quint64 hash = hashBytes(bytes.data(), size_t(size));
    // The mask works because the slot count is a power of two: 64 at first, then doubled.
    size_t mask = m_slots.size() - 1;
    size_t i = size_t(hash) & mask;
    for (;; i = (i + 1) & mask) {
        const Slot& slot = m_slots[i];
        // Slots are never emptied again, so the first empty one proves the text is new. The load
        // limit below keeps some empty, which also ends this loop.
        if (slot.size < 0)
            break;
        if (slot.hash == hash && slot.size == size && sameBytes(slot.bytes(), bytes.data(), size_t(size)))
            return slot.index;
    }
    // At most three quarters full: 64 slots take 48 texts, and the 49th doubles them. The empty
    // slot found above is then void, so the probe runs again, without comparing since the text is
    // known to be new.
    if ((m_used + 1) * 4 > m_slots.size() * 3) {
        grow();
        mask = m_slots.size() - 1;
        for (i = size_t(hash) & mask; m_slots[i].size >= 0; i = (i + 1) & mask) {
        }
    }
    Slot& slot = m_slots[i];
    if (size <= kNear) {
        if (size > 0)
            std::memcpy(slot.near, bytes.data(), size_t(size));
    } else {
        auto copy = std::make_unique<char[]>(size_t(size));
        std::memcpy(copy.get(), bytes.data(), size_t(size));
        const char* far = copy.get();
        std::memcpy(slot.near, &far, sizeof far);
        // The vector may move its unique_ptrs as it grows, but the arrays stay where they are, so
        // the pointer in the slot holds.
        m_bytes.push_back(std::move(copy));
    }
    slot.hash = hash;
    slot.size = size;
    slot.index = add(fromUtf8(bytes.data(), size));
    ++m_used;
    return slot.index;
}

void TextPool::grow()
{
    // After the swap m_slots is the empty table of twice the size and old holds the entries.
    std::vector<Slot> old(m_slots.size() * 2);
    old.swap(m_slots);
    const size_t mask = m_slots.size() - 1;
    for (const Slot& s : old) {
        if (s.size < 0)
            continue;
        // The stored hash saves reading the texts again. Every entry needs a new place, since the
        // wider mask uses one more bit.
        size_t i = size_t(s.hash) & mask;
        while (m_slots[i].size >= 0)
            i = (i + 1) & mask;
        // A longer text's pointer is copied with its slot, and m_bytes still owns the bytes;
        // indexes already handed out stay the same.
        m_slots[i] = s;
    }
}

} // namespace platform
