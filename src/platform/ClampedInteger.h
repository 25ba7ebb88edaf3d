#pragma once

// Turns a number read from outside (a JSON value, typed text) into an
// integer within a setting's range, without the undefined behaviour of
// casting a huge, infinite or NaN double to an integer.

#include <QVariant>
#include <QtGlobal>

#include <limits>

namespace platform {

struct IntegerRange {
    qint64 lowest = std::numeric_limits<qint64>::min();
    qint64 highest = std::numeric_limits<qint64>::max();
};

// The value as an integer clamped into `range`; `fallback` when it is not a
// number at all (text, a boolean, NaN). Fractions are cut toward zero.
qint64 clampedInteger(const QVariant& value, IntegerRange range, qint64 fallback);

} // namespace platform
