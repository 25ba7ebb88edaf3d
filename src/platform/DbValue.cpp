/*
 * Holds one database cell as a tagged value: a kind plus a small buffer with the integer, the real
 * or a short run of bytes. Longer text and blobs put a QByteArray object into that same buffer, so
 * the buffer is raw memory whose lifetime is managed by hand. Building and assigning go through
 * copyFrom, moveFrom, release and setBytes, which keep kind, inline flag and buffer in step. The
 * conversions then switch on the kind and read the buffer accordingly, with null giving zero,
 * false or an empty result.
 */
#include "platform/DbValue.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <new>

namespace platform {

DbValue::DbValue(const DbValue& other)
{
    copyFrom(other);
}

DbValue::DbValue(DbValue&& other) noexcept
{
    moveFrom(other);
}

DbValue& DbValue::operator=(const DbValue& other)
{
    if (this != &other) {
        // The old array must be destroyed before the buffer is overwritten, or it would leak. The
        // self check matters because this would also destroy the source.
        release();
        copyFrom(other);
    }
    return *this;
}

DbValue& DbValue::operator=(DbValue&& other) noexcept
{
    if (this != &other) {
        release();
        moveFrom(other);
    }
    return *this;
}

// Expects a target that owns no array. A long value's QByteArray is implicitly shared, so copying
// it doesn't duplicate the bytes.
void DbValue::copyFrom(const DbValue& other)
{
    if (other.onHeap())
        new (m_data) QByteArray(*other.heap());
    else
        std::memcpy(m_data, other.m_data, sizeof m_data);
    m_kind = other.m_kind;
    m_inline = other.m_inline;
    m_size = other.m_size;
}

void DbValue::moveFrom(DbValue& other) noexcept
{
    if (other.onHeap()) {
        new (m_data) QByteArray(std::move(*other.heap()));
        // Moving from an array doesn't end its lifetime, so it is destroyed here; the Null kind
        // set below keeps the source from destroying it again.
        other.heap()->~QByteArray();
    } else {
        std::memcpy(m_data, other.m_data, sizeof m_data);
    }
    m_kind = other.m_kind;
    m_inline = other.m_inline;
    m_size = other.m_size;
    other.m_kind = Kind::Null;
}

void DbValue::release() noexcept
{
    if (onHeap())
        heap()->~QByteArray();
    m_kind = Kind::Null;
}

// Overwrites the buffer without releasing it, so call it only on a value that owns no array, as
// the factories do with a fresh one.
void DbValue::setBytes(Kind kind, const char* data, qsizetype size)
{
    m_kind = kind;
    m_inline = size <= kInline;
    if (m_inline) {
        // An empty value may come with a null pointer, which memcpy must not be given.
        if (size > 0)
            std::memcpy(m_data, data, static_cast<size_t>(size));
        // Set for inline bytes only; a longer value takes its length from the QByteArray.
        m_size = static_cast<quint8>(size);
    } else {
        new (m_data) QByteArray(data, size);
    }
}

void DbValue::setBytes(Kind kind, QByteArray&& bytes)
{
    if (bytes.size() <= kInline) {
        setBytes(kind, bytes.constData(), bytes.size());
        return;
    }
    m_kind = kind;
    m_inline = false;
    new (m_data) QByteArray(std::move(bytes));
}

DbValue DbValue::integer(qint64 v)
{
    DbValue d;
    d.m_kind = Kind::Integer;
    std::memcpy(d.m_data, &v, sizeof v);
    return d;
}

DbValue DbValue::real(double v)
{
    DbValue d;
    d.m_kind = Kind::Real;
    std::memcpy(d.m_data, &v, sizeof v);
    return d;
}

DbValue DbValue::text(QByteArray utf8)
{
    DbValue d;
    d.setBytes(Kind::Text, std::move(utf8));
    return d;
}

DbValue DbValue::blob(QByteArray bytes)
{
    DbValue d;
    d.setBytes(Kind::Blob, std::move(bytes));
    return d;
}

DbValue DbValue::text(const char* data, qsizetype size)
{
    DbValue d;
    d.setBytes(Kind::Text, data, size);
    return d;
}

DbValue DbValue::blob(const char* data, qsizetype size)
{
    DbValue d;
    d.setBytes(Kind::Blob, data, size);
    return d;
}

// The view points into this object or its array, so it must not outlive the value or a change to
// it.
QByteArrayView DbValue::bytes() const
{
    if (!hasBytes())
        return QByteArrayView();
    if (m_inline)
        return QByteArrayView(m_data, m_size);
    return QByteArrayView(*heap());
}

namespace {

// memcpy avoids the alignment and aliasing trouble of reading the char buffer through a cast
// pointer.
qint64 int64Of(const char* data)
{
    qint64 v;
    std::memcpy(&v, data, sizeof v);
    return v;
}

double realOf(const char* data)
{
    double v;
    std::memcpy(&v, data, sizeof v);
    return v;
}

// As SQLite converts a real: past the whole numbers the nearest bound, no
// number 0; a plain cast of such a figure is undefined.
qint64 wholeOf(double d)
{
    if (std::isnan(d))
        return 0;
    if (d <= double(std::numeric_limits<qint64>::min()))
        return std::numeric_limits<qint64>::min();
    // The largest qint64 has no exact double and rounds up to 2^63, so >= also catches 2^63
    // itself, which would not fit.
    if (d >= double(std::numeric_limits<qint64>::max()))
        return std::numeric_limits<qint64>::max();
    return static_cast<qint64>(d);
}

} // namespace

qint64 DbValue::toInt64() const
{
    switch (m_kind) {
    case Kind::Integer: return int64Of(m_data);
    case Kind::Real: return wholeOf(realOf(m_data));
    case Kind::Text:
    case Kind::Blob: {
        // SQLite's own rule: the leading number, 0 when there is none.
        const QByteArrayView b = bytes();
        const QByteArray t = QByteArray::fromRawData(b.data(), b.size()).trimmed();
        bool ok = false;
        const qint64 v = t.toLongLong(&ok);
        if (ok)
            return v;
        // Text such as "3.7" fails as an integer, parses here as 3.7 and is cut to 3.
        const double d = t.toDouble(&ok);
        return ok ? wholeOf(d) : 0;
    }
    case Kind::Null: break;
    }
    return 0;
}

double DbValue::toDouble() const
{
    switch (m_kind) {
    // Beyond 2^53 not every integer has a double: 9007199254740993 becomes 9007199254740992.
    case Kind::Integer: return static_cast<double>(int64Of(m_data));
    case Kind::Real: return realOf(m_data);
    case Kind::Text:
    case Kind::Blob: {
        const QByteArrayView b = bytes();
        bool ok = false;
        const double d = QByteArray::fromRawData(b.data(), b.size()).trimmed().toDouble(&ok);
        return ok ? d : 0.0;
    }
    case Kind::Null: break;
    }
    return 0.0;
}

bool DbValue::toBool() const
{
    switch (m_kind) {
    case Kind::Integer: return int64Of(m_data) != 0;
    case Kind::Real: return realOf(m_data) != 0.0;
    case Kind::Text:
    case Kind::Blob: {
        const QByteArrayView b = bytes();
        const QByteArray t = QByteArray::fromRawData(b.data(), b.size()).trimmed().toLower();
        // The word counts in any letter case and with spaces around it; other text is true only if
        // it parses to a nonzero number, so "0.5" is true and "yes" false.
        if (t == "true")
            return true;
        return toDouble() != 0.0;
    }
    case Kind::Null: break;
    }
    return false;
}

QString DbValue::toString() const
{
    switch (m_kind) {
    case Kind::Integer: return QString::number(int64Of(m_data));
    // 17 significant digits let the text be read back as the same double, at the price of 0.1
    // showing as 0.10000000000000001.
    case Kind::Real: return QString::number(realOf(m_data), 'g', 17);
    case Kind::Text:
    case Kind::Blob: return QString::fromUtf8(bytes());
    case Kind::Null: break;
    }
    return QString();
}

QByteArray DbValue::toBytes() const
{
    switch (m_kind) {
    case Kind::Text:
    case Kind::Blob: return m_inline ? QByteArray(m_data, m_size) : *heap();
    case Kind::Integer:
    case Kind::Real: return toString().toUtf8();
    case Kind::Null: break;
    }
    return QByteArray();
}

QVariant DbValue::toVariant() const
{
    switch (m_kind) {
    case Kind::Integer: return QVariant(static_cast<qlonglong>(int64Of(m_data)));
    case Kind::Real: return QVariant(realOf(m_data));
    case Kind::Text: return QVariant(toString());
    case Kind::Blob: return QVariant(toBytes());
    case Kind::Null: break;
    }
    return QVariant();
}

} // namespace platform
