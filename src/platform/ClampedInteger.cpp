/*
 * Sorts the value by its stored type and clamps it in a way that avoids an overflowing cast; types
 * that are not numbers get the fallback.
 */
#include "platform/ClampedInteger.h"

#include <cmath>

namespace platform {

qint64 clampedInteger(const QVariant& value, IntegerRange range, qint64 fallback)
{
    auto clamp = [&range](qint64 v) { return qBound(range.lowest, v, range.highest); };
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Long:
        return clamp(value.toLongLong());
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::ULong: {
        const qulonglong u = value.toULongLong();
        // Cast to qint64, such a value would turn negative and be clamped to the wrong end.
        if (u > qulonglong(std::numeric_limits<qint64>::max()))
            return range.highest;
        return clamp(qint64(u));
    }
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = value.toDouble();
        if (std::isnan(d))
            return fallback;
        // Compared as doubles first: only a value inside the range is cast.
        if (d <= double(range.lowest))
            return range.lowest;
        // With the default range, double(highest) rounds up to 2^63, which does not fit a qint64;
        // ">=" stops that value before the cast.
        if (d >= double(range.highest))
            return range.highest;
        return clamp(qint64(d));
    }
    default:
        return fallback;
    }
}

} // namespace platform
