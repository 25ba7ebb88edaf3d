#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <QtGlobal>

namespace platform {

// One SQLite value as it came out of a row. Text keeps its raw bytes, so a
// column that holds picture or compressed data is never damaged by decoding.
class DbValue {
public:
    enum class Kind { Null, Integer, Real, Text, Blob };

    DbValue() = default;
    static DbValue integer(qint64 v);
    static DbValue real(double v);
    static DbValue text(QByteArray utf8);
    static DbValue blob(QByteArray bytes);

    Kind kind() const { return m_kind; }
    bool isNull() const { return m_kind == Kind::Null; }

    qint64 toInt64() const;
    double toDouble() const;
    bool toBool() const;
    QString toString() const;      // text decoded as UTF-8; numbers written out
    QByteArray toBytes() const;    // raw bytes of text or blob
    // The value as the row set delivers it: qlonglong, double, QString,
    // QByteArray or an invalid variant for NULL.
    QVariant toVariant() const;

private:
    Kind m_kind = Kind::Null;
    union {
        qint64 m_int = 0;
        double m_real;
    };
    QByteArray m_bytes;
};

} // namespace platform
