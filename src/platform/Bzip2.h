#pragma once

// Text kept compressed in the database: one bzip2 stream, compressed at the
// strongest level and read back whole, however long it turns out to be.

#include <QByteArray>

namespace platform {

// One bzip2 stream of the bytes, at level 9. Empty bytes give a stream too.
QByteArray Bzip2Compress(const QByteArray& bytes);

enum class Bzip2Result {
    Ok,
    Damaged,    // not a bzip2 stream, or one that is damaged or cut short
    TooLarge,   // it would come back larger than the limit
};

// The largest text a stream is read back to.
inline constexpr qint64 kBzip2Limit = qint64(256) * 1024 * 1024;

// Reads the stream to its end into `out`. `expected` only sizes the first
// buffer, which grows as needed up to `limit`. On anything but Ok `out` is
// empty: a text is never handed back cut short. On TooLarge `firstPart`,
// when given, gets the stream's first `limit` bytes, for showing only.
Bzip2Result Bzip2Decompress(const QByteArray& stream, qint64 expected, QByteArray& out, qint64 limit = kBzip2Limit,
                            QByteArray* firstPart = nullptr);

} // namespace platform
