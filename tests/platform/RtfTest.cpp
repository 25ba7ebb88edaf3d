#include "platform/Rtf.h"

#include <gtest/gtest.h>

namespace {

TEST(RtfTest, PlainTextSurvivesTheRoundTrip)
{
    const QString texts[] = {
        QStringLiteral("one line"), QStringLiteral("two\nlines"), QStringLiteral("braces {and} back\\slash"),
        QStringLiteral("Größe é € 日本"), QStringLiteral("tab\there"), QStringLiteral("emoji 🚐"),
        QStringLiteral("\nleading and trailing\n"), QStringLiteral("x  y"),
    };
    for (const QString& t : texts) {
        const QString rtf = platform::PlainTextToRtf(t);
        EXPECT_TRUE(platform::IsRtf(rtf)) << t.toStdString();
        EXPECT_EQ(platform::RtfToPlainText(rtf), t) << rtf.toStdString();
    }
    EXPECT_EQ(platform::PlainTextToRtf(QString()), QString());
}

TEST(RtfTest, ReadsTheCharactersOfStyledDocuments)
{
    const struct {
        const char* rtf;
        QString text;
    } cases[] = {
        {"{\\rtf1\\ansi{\\fonttbl\\f0\\fswiss Helvetica;}{\\colortbl;\\red255\\green0\\blue0;}"
         "\\f0\\b Bold\\b0  and \\i italic\\i0\\par next}",
         QStringLiteral("Bold and italic\nnext")},
        {"{\\rtf1 caf\\'e9 \\'80 5}", QStringLiteral("café € 5")},
        {"{\\rtf1\\uc1 \\u8364?\\u-10179?\\u-8560? ok}", QStringLiteral("€🚐 ok")},
        {"{\\rtf1{\\*\\generator Some Writer;}text}", QStringLiteral("text")},
        {"{\\rtf1 a\\line b\\tab c\\~d\\emdash e}", QStringLiteral("a\nb\tc") + QChar(0xA0) + QStringLiteral("d")
                                                            + QChar(0x2014) + QStringLiteral("e")},
        {"{\\rtf1 unclosed {group", QStringLiteral("unclosed group")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::RtfToPlainText(QString::fromUtf8(c.rtf)), c.text) << c.rtf;
    // Text that is no RTF comes back as it is.
    EXPECT_EQ(platform::RtfToPlainText(QStringLiteral("plain {x}")), QStringLiteral("plain {x}"));
}

} // namespace
