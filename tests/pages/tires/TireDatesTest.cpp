/*
 * Checks how a tire's year, week and life texts turn into a made-on date, a replace-by date and a
 * due flag, and how a DOT text splits into the week and year. Texts and the current time go in as
 * arguments, so no page, database or clock takes part. Most tests walk a table of cases and name
 * the failing row in a trace or message.
 */
#include "pages/tires/TireDates.h"

#include <gtest/gtest.h>

using platform::XDate;
using TireDates::Compute;

namespace {

struct DateCase {
    const char* year;
    const char* week;
    const char* life;
    const char* madeOn;
    const char* replaceBy;
};

} // namespace

// The week counts whole weeks after 1 January, 23 * 7 = 161 days. Six years of 364 days are 2184
// days, so the tire is due eight days short of six calendar years. A life that is empty, zero or
// not a number adds nothing and both dates agree.
TEST(TireDates, MadeOnAndReplaceByFollowTheDotDigitsAndTheLife)
{
    const DateCase cases[] = {
        {"19", "23", "6", "6/11/2019", "6/3/2025"},     // 161 days, then 2,184
        {"19", "01", "6", "1/8/2019", "12/31/2024"},    // week 1 is 8 January
        {"19", "00", "1", "1/1/2019", "12/31/2019"},    // week 0: 1 January; a year is 364 days
        {"19", "", "1", "1/1/2019", "12/31/2019"},      // no week: 1 January
        {"19", "23", "2.5", "6/11/2019", "12/7/2021"},  // 910 days
        {"19", "23", "0", "6/11/2019", "6/11/2019"},
        {"19", "23", "", "6/11/2019", "6/11/2019"},
        {"19", "23", "six", "6/11/2019", "6/11/2019"},
        {"19", "23", "6 years", "6/11/2019", "6/3/2025"},   // the leading number counts
        {"99", "10", "0", "3/12/2099", "3/12/2099"},    // the century is always 20
        {"20", "52", "0", "12/30/2020", "12/30/2020"},
    };
    const XDate now(2026, 3, 14, 9, 0, 0);
    for (const DateCase& c : cases) {
        SCOPED_TRACE(std::string(c.year) + "/" + c.week + "/" + c.life);
        const TireDates::TireDate d = Compute(QString::fromUtf8(c.year), QString::fromUtf8(c.week),
                                              QString::fromUtf8(c.life), now);
        EXPECT_TRUE(d.known);
        EXPECT_EQ(d.madeOn, QString::fromUtf8(c.madeOn));
        EXPECT_EQ(d.replaceBy, QString::fromUtf8(c.replaceBy));
    }
}

// These inputs give a replace-by date of 3 June 2025, so the flag must turn between the last
// second of 2 June and the first second after midnight.
TEST(TireDates, TheNoticeShowsFromTheReplaceByDayOn)
{
    const struct {
        XDate now;
        bool due;
    } cases[] = {
        {XDate(2025, 6, 2, 0, 0, 0), false},
        {XDate(2025, 6, 2, 23, 59, 59), false},
        {XDate(2025, 6, 3, 0, 0, 1), true},
        {XDate(2025, 6, 3, 12, 0, 0), true},
        {XDate(2031, 1, 1, 0, 0, 0), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.now.sqlDateTime().toStdString());
        EXPECT_EQ(Compute(QStringLiteral("19"), QStringLiteral("23"), QStringLiteral("6"), c.now).due, c.due);
    }
    // With no life the tire is due as soon as its made-on day has begun.
    EXPECT_TRUE(Compute(QStringLiteral("19"), QStringLiteral("23"), QString(), XDate(2019, 6, 11, 8, 0, 0)).due);
}

TEST(TireDates, AYearTextThatMakesNoDateGivesNoDates)
{
    for (const char* year : {"7", "ab", "1x", "123"}) {
        SCOPED_TRACE(year);
        const TireDates::TireDate d =
            Compute(QString::fromUtf8(year), QStringLiteral("23"), QStringLiteral("6"), XDate(2026, 1, 1));
        EXPECT_FALSE(d.known);
        EXPECT_TRUE(d.madeOn.isEmpty());
        EXPECT_TRUE(d.replaceBy.isEmpty());
        EXPECT_FALSE(d.due);
    }
}

TEST(TireDates, AnAbsurdLifeStillGivesADate)
{
    // 1e300 years is more days than an integer holds, so the test asks only for some replace-by
    // text that lies after the present, not for a certain day.
    const TireDates::TireDate d =
        Compute(QStringLiteral("19"), QStringLiteral("23"), QStringLiteral("1e300"), XDate(2026, 1, 1));
    EXPECT_TRUE(d.known);
    EXPECT_FALSE(d.replaceBy.isEmpty());
    EXPECT_FALSE(d.due);
}

// Blanks at the ends are dropped first. The two parts may overlap: 123 gives 12 and 23, sharing
// the 2, and 5 gives itself twice.
TEST(TireDates, TheDotTextSplitsIntoItsFirstAndLastTwoCharacters)
{
    const struct {
        const char* dot;
        const char* week;
        const char* year;
    } cases[] = {
        {"2319", "23", "19"},
        {" 2319 ", "23", "19"},
        {"123", "12", "23"},
        {"23", "23", "23"},
        {"5", "5", "5"},
        {"", "", ""},
        {"DOT U2LL LMLR 2319", "DO", "19"},
        {"ab19", "ab", "19"},
        // Whole characters: an emoji is never cut into halves.
        {"1\U0001F690" "9", "1\U0001F690", "\U0001F690" "9"},
        {"\U0001F690", "\U0001F690", "\U0001F690"},
    };
    for (const auto& c : cases) {
        const TireDates::DotParts parts = TireDates::SplitDot(QString::fromUtf8(c.dot));
        EXPECT_EQ(parts.week, QString::fromUtf8(c.week)) << c.dot;
        EXPECT_EQ(parts.year, QString::fromUtf8(c.year)) << c.dot;
        // The emoji is two UTF-16 units, so a split that counted units would leave a lone
        // surrogate, which this catches.
        EXPECT_TRUE(parts.week.isValidUtf16() && parts.year.isValidUtf16()) << c.dot;
    }
}
