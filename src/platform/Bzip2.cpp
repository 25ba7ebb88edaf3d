/*
 * Compresses in a single library call into a buffer sized for the worst case, and decompresses in
 * a loop, because the length of the result is only a guess until the stream ends. Compression
 * reports failure as an empty array; decompression reports it in its result and fills `out` only
 * at the very end, once the whole stream has been read.
 */
#include "platform/Bzip2.h"

#include <bzlib.h>

#include <algorithm>
#include <climits>

namespace platform {

QByteArray Bzip2Compress(const QByteArray& bytes)
{
    // The worst case the library documents: 1% larger plus 600 bytes.
    unsigned int size = static_cast<unsigned int>(bytes.size() + bytes.size() / 100 + 601);
    // For 1,000 bytes of input this is 1,000 + 10 + 601 = 1,611; the extra byte makes up for the
    // division rounding down.
    QByteArray out(static_cast<qsizetype>(size), Qt::Uninitialized);
    const int rc = BZ2_bzBuffToBuffCompress(out.data(), &size, const_cast<char*>(bytes.constData()),
                                            static_cast<unsigned int>(bytes.size()), 9, 0, 0);
    if (rc != BZ_OK)
        return QByteArray();
    // The library has replaced `size` with the length it really wrote.
    out.resize(static_cast<qsizetype>(size));
    return out;
}

Bzip2Result Bzip2Decompress(const QByteArray& stream, qint64 expected, QByteArray& out, qint64 limit,
                            QByteArray* firstPart)
{
    out.clear();
    if (firstPart)
        firstPart->clear();
    bz_stream bz{};
    if (BZ2_bzDecompressInit(&bz, 0, 0) != BZ_OK)
        return Bzip2Result::Damaged;
    const qint64 largest = std::min<qint64>(std::max<qint64>(limit, 0), INT_MAX);
    // An `expected` of 0 starts with 4,096 bytes, or with the limit if that is smaller. The inner
    // min keeps the lower bound from passing the upper one, which std::clamp requires.
    QByteArray buffer(static_cast<qsizetype>(std::clamp<qint64>(expected, std::min<qint64>(4096, largest), largest)),
                      Qt::Uninitialized);
    bz.next_in = const_cast<char*>(stream.constData());
    bz.avail_in = static_cast<unsigned int>(stream.size());
    qint64 written = 0;
    Bzip2Result result = Bzip2Result::Damaged;
    for (;;) {
        if (written == buffer.size()) {
            if (written >= limit) {
                result = Bzip2Result::TooLarge;
                if (firstPart) {
                    buffer.resize(static_cast<qsizetype>(written));
                    *firstPart = std::move(buffer);
                }
                break;
            }
            // Room doubles from 4,096 to 8,192 to 16,384 and so on, cut off at the limit.
            buffer.resize(static_cast<qsizetype>(std::min<qint64>(limit, written * 2)));
        }
        bz.next_out = buffer.data() + written;
        bz.avail_out = static_cast<unsigned int>(std::min<qint64>(buffer.size() - written, UINT_MAX));
        const unsigned int before = bz.avail_out;
        const int rc = BZ2_bzDecompress(&bz);
        written += before - bz.avail_out;
        if (rc == BZ_STREAM_END) {
            // Bytes after the stream's end are no part of this note.
            result = bz.avail_in == 0 ? Bzip2Result::Ok : Bzip2Result::Damaged;
            break;
        }
        // `result` still says Damaged here, so each early break reports that.
        if (rc != BZ_OK)
            break;
        // The input is used up and no more comes: the stream was cut short.
        if (bz.avail_in == 0 && bz.avail_out > 0)
            break;
    }
    BZ2_bzDecompressEnd(&bz);
    if (result == Bzip2Result::Ok) {
        buffer.resize(static_cast<qsizetype>(written));
        out = std::move(buffer);
    }
    return result;
}

} // namespace platform
