/*
 * Compresses texts and expands them again, checking that the bytes come back whole or not at all.
 * Bzip2Decompress takes the stream, a size estimate that may be wrong, the output, a limit on the
 * expanded size and, where wanted, a place for the first part. Its result tells a good stream from
 * a damaged one and from one that expands past the limit.
 */
#include "platform/Bzip2.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

namespace {

using platform::Bzip2Compress;
using platform::Bzip2Decompress;
using platform::Bzip2Result;

TEST(Bzip2Test, TextsComeBackWholeWhateverTheEstimate)
{
    QByteArray repetitive;
    for (int i = 0; i < 60000; ++i)
        repetitive += "{\\b line} of the note \\par ";   // about 1.6 MB, compresses far beyond 10:1
    QByteArray random(5000, Qt::Uninitialized);
    // A fixed seed gives the same bytes on each run. Random bytes hardly compress, so for them 2.5
    // times the stream is too large an estimate rather than too small.
    QRandomGenerator gen(7);
    for (char& c : random)
        c = char(gen.bounded(256));
    for (const QByteArray& text : {QByteArray(), QByteArray("x"), random, repetitive}) {
        const QByteArray stream = Bzip2Compress(text);
        ASSERT_FALSE(stream.isEmpty());
        // The stored estimate (2.5 times the stream) is far too small for the long one.
        for (qint64 expected : {qint64(0), qint64(stream.size() * 2.5), qint64(text.size())}) {
            QByteArray out;
            ASSERT_EQ(Bzip2Decompress(stream, expected, out), Bzip2Result::Ok) << text.size();
            EXPECT_EQ(out, text);
        }
    }
    EXPECT_LT(Bzip2Compress(repetitive).size() * 10, repetitive.size());
}

TEST(Bzip2Test, DamagedTruncatedForeignAndOversizedStreamsGiveNothing)
{
    QByteArray text;
    for (int i = 0; i < 20000; ++i)
        text += QByteArray::number(i) + " note text ";
    const QByteArray stream = Bzip2Compress(text);
    QByteArray damaged = stream;
    // XOR with a mask other than zero is sure to change the byte, and the checksums that bzip2
    // keeps in the stream expose the change.
    damaged[damaged.size() / 2] = char(damaged[damaged.size() / 2] ^ 0x5A);
    struct Case {
        const char* what;
        QByteArray bytes;
        qint64 limit;
        Bzip2Result result;
    };
    const Case cases[] = {
        {"cut short", stream.left(stream.size() / 2), platform::kBzip2Limit, Bzip2Result::Damaged},
        {"last byte missing", stream.left(stream.size() - 1), platform::kBzip2Limit, Bzip2Result::Damaged},
        {"damaged", damaged, platform::kBzip2Limit, Bzip2Result::Damaged},
        {"plain RTF", QByteArray("{\\rtf1 not compressed}"), platform::kBzip2Limit, Bzip2Result::Damaged},
        {"empty", QByteArray(), platform::kBzip2Limit, Bzip2Result::Damaged},
        {"garbage after it", stream + "trailing", platform::kBzip2Limit, Bzip2Result::Damaged},
        {"larger than the limit", stream, text.size() - 1, Bzip2Result::TooLarge},
    };
    for (const Case& c : cases) {
        // Starts filled, so a failed call that merely left the output alone would be noticed.
        QByteArray out("left over");
        EXPECT_EQ(Bzip2Decompress(c.bytes, 100, out, c.limit), c.result) << c.what;
        EXPECT_TRUE(out.isEmpty()) << c.what;
    }
    QByteArray exact;
    // The limit itself is still allowed: text.size() passes here, while text.size() - 1 gave
    // TooLarge above.
    EXPECT_EQ(Bzip2Decompress(stream, 100, exact, text.size()), Bzip2Result::Ok);
    EXPECT_EQ(exact, text);
}

TEST(Bzip2Test, AStreamPastTheLimitGivesItsFirstPartOnlyWhereAsked)
{
    // A stream of a few hundred bytes that expands to 64 MB.
    const QByteArray bomb = Bzip2Compress(QByteArray(64 * 1024 * 1024, 'A'));
    ASSERT_LT(bomb.size(), 1000);
    QByteArray out("left over");
    QByteArray first("left over");
    EXPECT_EQ(Bzip2Decompress(bomb, 0, out, 1000000, &first), Bzip2Result::TooLarge);
    EXPECT_TRUE(out.isEmpty());
    EXPECT_EQ(first, QByteArray(1000000, 'A'));
    // A stream within the limit leaves the first part empty; so does a damaged one.
    const QByteArray small = Bzip2Compress("note");
    EXPECT_EQ(Bzip2Decompress(small, 0, out, 1000000, &first), Bzip2Result::Ok);
    EXPECT_EQ(out, QByteArray("note"));
    // The call before last left a million bytes in first, so success has to clear it as well.
    EXPECT_TRUE(first.isEmpty());
    EXPECT_EQ(Bzip2Decompress(small.left(small.size() - 1), 0, out, 1000000, &first), Bzip2Result::Damaged);
    EXPECT_TRUE(first.isEmpty());
    // A limit below the first buffer's size is kept too.
    EXPECT_EQ(Bzip2Decompress(small, 0, out, 2, &first), Bzip2Result::TooLarge);
    // Of the four bytes in the text, two fit the limit.
    EXPECT_EQ(first, QByteArray("no"));
}

} // namespace
