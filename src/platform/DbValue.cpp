#include "platform/DbValue.h"

namespace platform {

DbValue DbValue::integer(qint64 v)
{
    DbValue d;
    d.m_kind = Kind::Integer;
    d.m_int = v;
    return d;
}

DbValue DbValue::real(double v)
{
    DbValue d;
    d.m_kind = Kind::Real;
    d.m_real = v;
    return d;
}

DbValue DbValue::text(QByteArray utf8)
{
    DbValue d;
    d.m_kind = Kind::Text;
    d.m_bytes = std::move(utf8);
    return d;
}

DbValue DbValue::blob(QByteArray bytes)
{
    DbValue d;
    d.m_kind = Kind::Blob;
    d.m_bytes = std::move(bytes);
    return d;
}

qint64 DbValue::toInt64() const
{
    switch (m_kind) {
    case Kind::Integer: return m_int;
    case Kind::Real: return static_cast<qint64>(m_real);
    case Kind::Text:
    case Kind::Blob: {
        // SQLite's own rule: the leading number, 0 when there is none.
        const QByteArray t = m_bytes.trimmed();
        bool ok = false;
        const qint64 v = t.toLongLong(&ok);
        if (ok)
            return v;
        const double d = t.toDouble(&ok);
        return ok ? static_cast<qint64>(d) : 0;
    }
    case Kind::Null: break;
    }
    return 0;
}

double DbValue::toDouble() const
{
    switch (m_kind) {
    case Kind::Integer: return static_cast<double>(m_int);
    case Kind::Real: return m_real;
    case Kind::Text:
    case Kind::Blob: {
        bool ok = false;
        const double d = m_bytes.trimmed().toDouble(&ok);
        return ok ? d : 0.0;
    }
    case Kind::Null: break;
    }
    return 0.0;
}

bool DbValue::toBool() const
{
    switch (m_kind) {
    case Kind::Integer: return m_int != 0;
    case Kind::Real: return m_real != 0.0;
    case Kind::Text:
    case Kind::Blob: {
        const QByteArray t = m_bytes.trimmed().toLower();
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
    case Kind::Integer: return QString::number(m_int);
    case Kind::Real: return QString::number(m_real, 'g', 17);
    case Kind::Text:
    case Kind::Blob: return QString::fromUtf8(m_bytes);
    case Kind::Null: break;
    }
    return QString();
}

QByteArray DbValue::toBytes() const
{
    switch (m_kind) {
    case Kind::Text:
    case Kind::Blob: return m_bytes;
    case Kind::Integer:
    case Kind::Real: return toString().toUtf8();
    case Kind::Null: break;
    }
    return QByteArray();
}

QVariant DbValue::toVariant() const
{
    switch (m_kind) {
    case Kind::Integer: return QVariant(static_cast<qlonglong>(m_int));
    case Kind::Real: return QVariant(m_real);
    case Kind::Text: return QVariant(QString::fromUtf8(m_bytes));
    case Kind::Blob: return QVariant(m_bytes);
    case Kind::Null: break;
    }
    return QVariant();
}

} // namespace platform
