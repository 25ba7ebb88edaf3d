/*
 * Runs texts with a limit through ShownText and compares the shortened text with the expected one,
 * a trailing ellipsis marking a cut.
 */
#include "platform/ShownText.h"

#include <gtest/gtest.h>

namespace {

TEST(ShownTextTest, LongTextIsCutAtALineEndWithinTheLimit)
{
    const QString ellipsis(QChar(0x2026));
    // With limit 10, "one\ntwo\nthree" keeps its first 8 characters, since the last line end among
    // the first 10 is at index 7. The emoji is a surrogate pair at indexes 9 and 10, so that cut
    // falls back to 9.
    const struct {
        const char* what;
        QString text;
        qsizetype limit;
        QString shown;
    } cases[] = {
        {"short", QStringLiteral("one\ntwo"), 10, QStringLiteral("one\ntwo")},
        {"exactly the limit", QStringLiteral("0123456789"), 10, QStringLiteral("0123456789")},
        {"cut after the last line end", QStringLiteral("one\ntwo\nthree"), 10, QStringLiteral("one\ntwo\n") + ellipsis},
        {"a line end right at the limit", QStringLiteral("123456789\nabc"), 10, QStringLiteral("123456789\n") + ellipsis},
        {"no line end", QString(100, QLatin1Char('x')), 10, QString(10, QLatin1Char('x')) + ellipsis},
        {"no half character", QStringLiteral("abcdefghi") + QStringLiteral("\U0001F690") + QStringLiteral("z"), 10,
         QStringLiteral("abcdefghi") + ellipsis},
        {"empty", QString(), 10, QString()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::ShownText(c.text, c.limit).toStdString(), c.shown.toStdString()) << c.what;
    // The usual limit holds for a text of millions of characters.
    const QString huge(3000000, QLatin1Char('y'));
    // The extra character is the ellipsis, which the limit does not count.
    EXPECT_EQ(platform::ShownText(huge).size(), platform::kShownTextLimit + 1);
}

} // namespace
