#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QVariant>
#include <QtGlobal>

namespace platform {

// One SQLite value as it came out of a row. Text keeps its raw bytes, so a
// column that holds picture or compressed data is never damaged by decoding.
// Numbers and short texts live in the value itself: a row set of thousands
// of rows makes no heap allocation per cell for them.
class DbValue {
public:
    enum class Kind : quint8 { Null, Integer, Real, Text, Blob };

    DbValue() noexcept {}
    DbValue(const DbValue& other);
    DbValue(DbValue&& other) noexcept;
    DbValue& operator=(const DbValue& other);
    DbValue& operator=(DbValue&& other) noexcept;
    ~DbValue() { release(); }

    static DbValue integer(qint64 v);
    static DbValue real(double v);
    static DbValue text(QByteArray utf8);
    static DbValue blob(QByteArray bytes);
    // The same from bytes that are copied.
    static DbValue text(const char* data, qsizetype size);
    static DbValue blob(const char* data, qsizetype size);

    Kind kind() const { return m_kind; }
    bool isNull() const { return m_kind == Kind::Null; }

    qint64 toInt64() const;
    double toDouble() const;
    bool toBool() const;
    QString toString() const;      // text decoded as UTF-8; numbers written out
    QByteArray toBytes() const;    // raw bytes of text or blob
    // The raw bytes of text or blob without a copy, valid while the value
    // is; empty for numbers and NULL.
    QByteArrayView bytes() const;
    // The value as the row set delivers it: qlonglong, double, QString,
    // QByteArray or an invalid variant for NULL.
    QVariant toVariant() const;

private:
    static constexpr qsizetype kInline = 24;
    static_assert(sizeof(QByteArray) <= kInline);

    bool hasBytes() const { return m_kind == Kind::Text || m_kind == Kind::Blob; }
    bool onHeap() const { return hasBytes() && !m_inline; }
    QByteArray* heap() { return std::launder(reinterpret_cast<QByteArray*>(m_data)); }
    const QByteArray* heap() const { return std::launder(reinterpret_cast<const QByteArray*>(m_data)); }
    void setBytes(Kind kind, const char* data, qsizetype size);
    void setBytes(Kind kind, QByteArray&& bytes);
    void copyFrom(const DbValue& other);
    void moveFrom(DbValue& other) noexcept;
    void release() noexcept;

    // An integer, a double, up to kInline bytes, or a QByteArray.
    alignas(8) char m_data[kInline];
    Kind m_kind = Kind::Null;
    bool m_inline = false;
    quint8 m_size = 0;   // of inline bytes
};

} // namespace platform
