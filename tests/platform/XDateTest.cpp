// Table tests of the date type. Total seconds count the local wall clock,
// so they do not depend on the machine's time zone; only the conversions
// from and to QDateTime touch the zone, and their expectations are computed
// with Qt. The clock seam is fixed at 14 March 2026, 09:26:53 (test fixture).

#include "platform/XDate.h"
#include "platform/NumberFormat.h"

#include "TestFixture.h"

#include <QTimeZone>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using platform::ParseDate;
using platform::XDate;

namespace {

// The inherited clock member can be set inside a test, which then decides what now(), today() and
// the two-digit year window are based on.
class XDateTest : public testing_support::AppFixture {};

// Turns a QString into a std::string, which compares with plain literals and which GoogleTest
// prints readably when an expectation fails.
std::string text(const QString& s)
{
    return s.toStdString();
}

// A default date is zero seconds, which is 1 January 1904 at 00:00. Being empty is judged by the
// day: one hour into that day still counts as empty, while the second before it and the day after
// it do not.
TEST_F(XDateTest, TheEmptyDateIsTheEpoch)
{
    const XDate d;
    EXPECT_EQ(d.totalSeconds(), 0.0);
    EXPECT_EQ(text(d.shortDate()), "1/1/1904");
    EXPECT_EQ(text(d.sqlDate()), "1904-01-01");
    EXPECT_EQ(text(d.sqlDateTime()), "1904-01-01 00:00:00");
    EXPECT_EQ(text(d.sortKey()), "00000000000.0");
    EXPECT_TRUE(d.isEmptyDate());
    // Days of the week count from 1 for Sunday to 7 for Saturday.
    EXPECT_EQ(d.dayOfWeek(), 6);  // a Friday
    EXPECT_TRUE(XDate::fromTotalSeconds(3600).isEmptyDate());
    EXPECT_FALSE(XDate(1904, 1, 2).isEmptyDate());
    EXPECT_FALSE(XDate(1903, 12, 31, 23, 59, 59).isEmptyDate());
}

// One date with everything derived from it. The total is in seconds since 1 January 1904 and is
// negative before that day; the day of the week starts at 1 for Sunday and the day of the year at
// 1 for 1 January.
struct FieldsCase {
    int y, m, d, h, mi, s;
    double total;
    const char* shortDate;
    const char* sqlDateTime;
    int dayOfWeek;
    int dayOfYear;
};

TEST_F(XDateTest, PartsTotalSecondsAndTexts)
{
    // Two rows traced: 1970 starts 66 years after 1904, with 17 leap days between, so 66 * 365 +
    // 17 = 24107 days, times 86,400 is 2082844800. For 5 March 2024 the day of the year is 31 + 29
    // + 5 = 65, and 14:07:09 adds 50829 seconds to the total of that midnight.
    const FieldsCase cases[] = {
        {2000, 1, 1, 0, 0, 0, 3029529600.0, "1/1/2000", "2000-01-01 00:00:00", 7, 1},
        {2024, 3, 5, 0, 0, 0, 3792441600.0, "3/5/2024", "2024-03-05 00:00:00", 3, 65},
        {2024, 3, 5, 14, 7, 9, 3792492429.0, "3/5/2024", "2024-03-05 14:07:09", 3, 65},
        {1903, 12, 31, 23, 59, 59, -1.0, "12/31/1903", "1903-12-31 23:59:59", 5, 365},
        {2024, 2, 29, 0, 0, 0, 3792009600.0, "2/29/2024", "2024-02-29 00:00:00", 5, 60},
        {2019, 6, 11, 0, 0, 0, 3643056000.0, "6/11/2019", "2019-06-11 00:00:00", 3, 162},
        {2025, 6, 3, 0, 0, 0, 3831753600.0, "6/3/2025", "2025-06-03 00:00:00", 3, 154},
        {2100, 12, 31, 23, 59, 59, 6216825599.0, "12/31/2100", "2100-12-31 23:59:59", 6, 365},
        {1970, 1, 1, 0, 0, 0, 2082844800.0, "1/1/1970", "1970-01-01 00:00:00", 5, 1},
        {1, 1, 1, 0, 0, 0, -60052752000.0, "1/1/0001", "0001-01-01 00:00:00", 2, 1},
        {2024, 12, 31, 0, 0, 0, 3818448000.0, "12/31/2024", "2024-12-31 00:00:00", 3, 366},
        {2021, 2, 1, 0, 0, 0, 3694982400.0, "2/1/2021", "2021-02-01 00:00:00", 2, 32},
        {2022, 1, 1, 0, 0, 0, 3723840000.0, "1/1/2022", "2022-01-01 00:00:00", 7, 1},
        {2015, 2, 1, 0, 0, 0, 3505593600.0, "2/1/2015", "2015-02-01 00:00:00", 1, 32},
    };
    for (const FieldsCase& c : cases) {
        SCOPED_TRACE(c.sqlDateTime);
        const XDate d(c.y, c.m, c.d, c.h, c.mi, c.s);
        // Exact comparison of doubles is fine here, since whole seconds of this size have an exact
        // double value.
        EXPECT_EQ(d.totalSeconds(), c.total);
        EXPECT_EQ(text(d.shortDate()), c.shortDate);
        EXPECT_EQ(text(d.sqlDateTime()), c.sqlDateTime);
        // The first ten characters of the SQL date-time are its date part.
        EXPECT_EQ(text(d.sqlDate()), std::string(c.sqlDateTime).substr(0, 10));
        EXPECT_EQ(d.year(), c.y);
        EXPECT_EQ(d.month(), c.m);
        EXPECT_EQ(d.day(), c.d);
        EXPECT_EQ(d.hour(), c.h);
        EXPECT_EQ(d.minute(), c.mi);
        EXPECT_EQ(d.second(), c.s);
        EXPECT_EQ(d.dayOfWeek(), c.dayOfWeek);
        EXPECT_EQ(d.dayOfYear(), c.dayOfYear);

        // The way back: the total alone must give the same date and time again.
        const XDate back = XDate::fromTotalSeconds(c.total);
        EXPECT_EQ(text(back.sqlDateTime()), c.sqlDateTime);
        // An independent count: whole days from QDate, times 86,400.
        if (c.y >= 1) {
            const qint64 days = QDate(1904, 1, 1).daysTo(QDate(c.y, c.m, c.d));
            EXPECT_EQ(d.totalSeconds(), double(days * 86400 + c.h * 3600 + c.mi * 60 + c.s));
            EXPECT_EQ(d.toQDate(), QDate(c.y, c.m, c.d));
            // Qt counts Monday as 1 and Sunday as 7. The remainder turns Sunday into 0, and adding
            // 1 gives Sunday 1, Monday 2 and Saturday 7.
            EXPECT_EQ(d.dayOfWeek(), QDate(c.y, c.m, c.d).dayOfWeek() % 7 + 1);
            EXPECT_EQ(d.dayOfYear(), QDate(c.y, c.m, c.d).dayOfYear());
        }
    }
}

// The key is the total in seconds, padded with zeros to eleven digits and followed by one decimal,
// so comparing keys as text gives the same order as comparing dates.
TEST_F(XDateTest, TheSortKeyOrdersDatesAsText)
{
    EXPECT_EQ(text(XDate(2000, 1, 1).sortKey()), "03029529600.0");
    EXPECT_EQ(text(XDate(2024, 3, 5, 14, 7, 9).sortKey()), "03792492429.0");
    // The last date shows why the padding matters: the total for the end of 2999 has eleven digits
    // and starts with 34, the one for January 2025 has ten and starts with 38. Unpadded, the year
    // 2999 would sort first.
    const std::vector<XDate> inOrder = {XDate(),           XDate(1904, 1, 1, 0, 0, 1), XDate(1969, 12, 31),
                                        XDate(1999, 9, 9), XDate(2024, 10, 3),         XDate(2024, 12, 20),
                                        XDate(2025, 1, 15), XDate(2999, 12, 31)};
    for (std::size_t i = 1; i < inOrder.size(); ++i) {
        EXPECT_LT(inOrder[i - 1], inOrder[i]);
        EXPECT_LT(inOrder[i - 1].sortKey(), inOrder[i].sortKey()) << text(inOrder[i].sortKey());
        // Eleven digits, the point and one decimal. Text order matches number order here because
        // the lengths are equal.
        EXPECT_EQ(inOrder[i].sortKey().size(), 13);
    }
}

TEST_F(XDateTest, TotalSecondsRoundTrip)
{
    // The fractions are halves and quarters, which a double holds exactly, so the round trip can
    // be compared without a tolerance.
    const double samples[] = {0, 1, -1, 12.5, 86399.75, 86400, 3029529600.0, 3792492429.5, -60052752000.0,
                              6216825599.0, 1e12, -1e11};
    for (double s : samples) {
        SCOPED_TRACE(s);
        XDate d;
        d.setTotalSeconds(s);
        EXPECT_EQ(d.totalSeconds(), s);
        EXPECT_EQ(XDate::fromTotalSeconds(s).totalSeconds(), s);
    }
    // second() gives the whole seconds, 12, while the fraction is kept apart. Minute 1 then makes
    // 60 + 12.75 = 72.75, and second 30 replaces the 12 but not the fraction, giving 60 + 30.75 =
    // 90.75.
    XDate d = XDate::fromTotalSeconds(12.75);
    EXPECT_EQ(d.second(), 12);
    d.setMinute(1);  // keeps the fraction of a second
    EXPECT_EQ(d.totalSeconds(), 72.75);
    d.setSecond(30);
    EXPECT_EQ(d.totalSeconds(), 90.75);
}

// Totals are held between -1e14 and 1e14 seconds, about 3.17 million years either way. Infinity
// and larger values end at the nearer bound, and a value that is not a number becomes the empty
// date.
TEST_F(XDateTest, ExtremeValuesStayInRange)
{
    EXPECT_EQ(XDate::fromTotalSeconds(std::numeric_limits<double>::quiet_NaN()), XDate());
    const XDate far = XDate::fromTotalSeconds(std::numeric_limits<double>::infinity());
    EXPECT_EQ(far.totalSeconds(), 1e14);
    EXPECT_GT(far.year(), 3000000);
    EXPECT_EQ(XDate::fromTotalSeconds(-1e300).totalSeconds(), -1e14);
    XDate d;
    // The largest int in four parts one after another must add up without overflow. The year alone
    // is far beyond the upper bound, so the total stops there.
    d.setYear(std::numeric_limits<int>::max());
    d.setMonth(std::numeric_limits<int>::max());
    d.setDay(std::numeric_limits<int>::max());
    d.setHour(std::numeric_limits<int>::max());
    EXPECT_EQ(d.totalSeconds(), 1e14);
    // The year replaces the earlier one, so the date moves from the upper bound to the lower one.
    d.setYear(std::numeric_limits<int>::min());
    d.setSecond(std::numeric_limits<int>::min());
    EXPECT_EQ(d.totalSeconds(), -1e14);
}

// A part set on a date, with the date it gives.
struct RollCase {
    const char* start;  // SQL date-time
    // Selects the setter that the test's switch calls with the value.
    enum Part { Year, Month, Day, Hour, Minute, Second } part;
    int value;
    const char* expected;  // SQL date-time
};

// A part outside its usual range is accepted and carried into the neighbouring parts, not refused.
// Callers can therefore do date arithmetic by setting a part to a sum.
TEST_F(XDateTest, PartsCarryOverLikeTheFramework)
{
    // Month 14 is twelve months plus February of the next year. Downwards, month 0 is the December
    // before and -1 the November before, so -12 set on March 2024 gives December 2022. Month 2 set
    // on 31 January gives 31 February, which is 2 March in a leap year and 3 March otherwise.
    const RollCase cases[] = {
        // Months beyond December carry into the following years.
        {"2024-01-15 10:00:00", RollCase::Month, 14, "2025-02-15 10:00:00"},
        {"2024-01-15 10:00:00", RollCase::Month, 25, "2026-01-15 10:00:00"},
        {"2024-03-15 10:00:00", RollCase::Month, 0, "2023-12-15 10:00:00"},
        {"2024-03-15 10:00:00", RollCase::Month, -1, "2023-11-15 10:00:00"},
        {"2024-03-15 10:00:00", RollCase::Month, -12, "2022-12-15 10:00:00"},
        // A day the month lacks carries into the next month.
        {"2024-01-31 00:00:00", RollCase::Month, 2, "2024-03-02 00:00:00"},
        {"2023-01-31 00:00:00", RollCase::Month, 2, "2023-03-03 00:00:00"},
        {"2024-03-31 08:30:00", RollCase::Month, 4, "2024-05-01 08:30:00"},
        {"2024-04-15 00:00:00", RollCase::Day, 31, "2024-05-01 00:00:00"},
        {"2024-02-10 00:00:00", RollCase::Day, 30, "2024-03-01 00:00:00"},
        {"2023-02-10 00:00:00", RollCase::Day, 29, "2023-03-01 00:00:00"},
        {"2024-12-31 00:00:00", RollCase::Day, 32, "2025-01-01 00:00:00"},
        {"2024-03-01 00:00:00", RollCase::Day, 0, "2024-02-29 00:00:00"},
        {"2024-03-01 00:00:00", RollCase::Day, -1, "2024-02-28 00:00:00"},
        {"2024-01-01 00:00:00", RollCase::Day, 366, "2024-12-31 00:00:00"},
        // February 29 in a year without it.
        {"2024-02-29 00:00:00", RollCase::Year, 2025, "2025-03-01 00:00:00"},
        {"2024-02-29 00:00:00", RollCase::Year, 2028, "2028-02-29 00:00:00"},
        // Times carry into days.
        {"2024-03-05 00:30:00", RollCase::Hour, 24, "2024-03-06 00:30:00"},
        {"2024-03-05 09:00:00", RollCase::Minute, 75, "2024-03-05 10:15:00"},
        {"2024-03-05 10:00:00", RollCase::Hour, -1, "2024-03-04 23:00:00"},
        {"2024-03-05 10:00:00", RollCase::Second, 3600, "2024-03-05 11:00:00"},
        {"2024-03-05 10:00:00", RollCase::Second, -1, "2024-03-05 09:59:59"},
        {"2024-12-31 23:00:00", RollCase::Minute, 60, "2025-01-01 00:00:00"},
        // The framework's clock has no daylight-saving gap.
        {"2024-03-10 01:00:00", RollCase::Hour, 2, "2024-03-10 02:00:00"},
        {"2024-03-31 01:00:00", RollCase::Hour, 2, "2024-03-31 02:00:00"},
    };
    for (const RollCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " part " << int(c.part) << " = " << c.value);
        // Starting from a text keeps the table readable. The assertion stops the test before the
        // optional is dereferenced.
        auto d = XDate::fromSQLDateTime(QString::fromLatin1(c.start));
        ASSERT_TRUE(d.has_value());
        switch (c.part) {
        case RollCase::Year: d->setYear(c.value); break;
        case RollCase::Month: d->setMonth(c.value); break;
        case RollCase::Day: d->setDay(c.value); break;
        case RollCase::Hour: d->setHour(c.value); break;
        case RollCase::Minute: d->setMinute(c.value); break;
        case RollCase::Second: d->setSecond(c.value); break;
        }
        EXPECT_EQ(text(d->sqlDateTime()), c.expected);
    }
}

// Setters store their part as given, and carrying over waits until the date is read or normalized.
// The order of setting and reading therefore changes the result. In the constructor case below,
// month 14 and day 31 give 3 March 2025, hour 25 moves that to the 4th at 01:00, and 61 minutes
// and 61 seconds make it 02:02:01.
TEST_F(XDateTest, PartsSetInARowCarryOverTogether)
{
    // No read comes between the setters, so the passing state of 31 February is not carried over,
    // and day 15 lands in February.
    XDate d(2023, 1, 31);
    d.setMonth(2);
    d.setDay(15);
    EXPECT_EQ(text(d.sqlDate()), "2023-02-15");

    // Same start, but day() is read in between. That settles the date on 3 March, so the next
    // setDay works on March.
    XDate e(2023, 1, 31);
    e.setMonth(2);
    EXPECT_EQ(e.day(), 3);  // reading carries over: 3 March
    e.setDay(15);
    EXPECT_EQ(text(e.sqlDate()), "2023-03-15");

    XDate f(2023, 1, 31);
    f.setMonth(2);
    // Has the same effect as a read: 31 February becomes 3 March before the day is set to 1.
    f.normalize();
    f.setDay(1);
    EXPECT_EQ(text(f.sqlDate()), "2023-03-01");

    // The constructor takes its parts together.
    EXPECT_EQ(text(XDate(2024, 14, 31, 25, 61, 61).sqlDateTime()), "2025-03-04 02:02:01");
    // The leap year has 29 February, so day 30 is one day too many.
    EXPECT_EQ(text(XDate(2024, 2, 30).sqlDate()), "2024-03-01");
}

// Next-due dates as the schedules compute them: Month = Month + n.
struct AdvanceCase {
    // The start is read with ParseDate and the result written with shortDate(), so these rows
    // cover the way from text to text.
    const char* from;  // short date
    int months;
    const char* expected;  // short date
};

// The month sum may go past 12 and the day may not exist in the target month; both are settled by
// the carrying over. The result is not held back to the last day of the month.
TEST_F(XDateTest, AdvancingByMonthsAsTheNextDueDatesDo)
{
    // 31 December 2024 plus 2 is month 14, so 31 February 2025, which becomes 3 March. 30 June
    // 2024 plus 120 is month 126, exactly ten years on.
    const AdvanceCase cases[] = {
        {"3/15/2021", 6, "9/15/2021"},   // PM due date
        {"11/15/2023", 3, "2/15/2024"},  // November + 3 falls in February of the next year
        {"3/15/2024", 12, "3/15/2025"},
        {"3/15/2024", 10, "1/15/2025"},
        {"3/15/2024", 0, "3/15/2024"},
        {"1/31/2024", 1, "3/2/2024"},    // 31 January plus one month
        {"1/31/2023", 1, "3/3/2023"},
        {"8/31/2024", 1, "10/1/2024"},
        {"12/31/2024", 2, "3/3/2025"},
        {"6/30/2024", 120, "6/30/2034"},
    };
    for (const AdvanceCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " + " << c.months);
        XDate d = XDate::fromTotalSeconds(123.0);  // whatever it held before
        ASSERT_TRUE(ParseDate(QString::fromLatin1(c.from), d));
        d.setMonth(d.month() + c.months);
        EXPECT_EQ(text(d.shortDate()), c.expected);
    }

    // The Maintenance page's reference instants keep the time of day, and its
    // strict tests put the class boundaries on the same day of the month.
    XDate now(2024, 3, 15, 10, 0, 0);
    // The instants are separate copies of now, so moving one leaves the others at their start.
    XDate plus1 = now, plus3 = now, plus6 = now;
    plus1.setMonth(plus1.month() + 1);
    plus3.setMonth(plus3.month() + 3);
    plus6.setMonth(plus6.month() + 6);
    EXPECT_EQ(text(plus1.sqlDateTime()), "2024-04-15 10:00:00");
    EXPECT_EQ(text(plus3.sqlDateTime()), "2024-06-15 10:00:00");
    EXPECT_EQ(text(plus6.sqlDateTime()), "2024-09-15 10:00:00");
    // The instant is 15 April at 10:00, so a date of 15 April, which means its midnight, lies
    // before it and 16 April does not.
    EXPECT_GT(plus1, XDate(2024, 4, 15));
    EXPECT_FALSE(plus1 > XDate(2024, 4, 16));
    EXPECT_GT(now, XDate(2024, 3, 15));  // a date of today is past due once the day has begun
}

// The manufacture date is 1 January plus the week number in weeks, and the life is counted as 52
// weeks a year. Both are added as seconds, with 604800 to the week.
TEST_F(XDateTest, TheTireDateRule)
{
    // DOT 2319, life 6: made on 11 June 2019, replace by 3 June 2025.
    XDate jan1;
    ASSERT_TRUE(ParseDate(QStringLiteral("1/1/20") + QStringLiteral("19"), jan1));
    // 23 weeks are 161 days, which leads from 1 January to day 162 of the year, 11 June.
    const XDate madeOn = XDate::fromTotalSeconds(jan1.totalSeconds() + 23 * 604800.0);
    EXPECT_EQ(text(madeOn.shortDate()), "6/11/2019");
    XDate madeOnDay;
    // Writing the date and reading it again leaves the day at 00:00, the form in which the life is
    // added.
    ASSERT_TRUE(ParseDate(madeOn.shortDate(), madeOnDay));
    // 6 * 52 = 312 weeks are 2184 days, eight days short of six calendar years, hence 3 June and
    // not 11 June.
    const XDate replaceBy = XDate::fromTotalSeconds(madeOnDay.totalSeconds() + 6 * 52 * 604800.0);
    EXPECT_EQ(text(replaceBy.shortDate()), "6/3/2025");
    // The comparison is strict and replaceBy is a midnight, so the limit is passed one second into
    // 3 June.
    EXPECT_TRUE(XDate(2025, 6, 3, 0, 0, 1) > replaceBy);
    EXPECT_FALSE(XDate(2025, 6, 2, 23, 59, 59) > replaceBy);

    XDate y2099;
    // A four-digit year is taken as written, even outside the window used for two-digit years.
    ASSERT_TRUE(ParseDate(QStringLiteral("1/1/2099"), y2099));
    EXPECT_EQ(y2099.year(), 2099);
}

// Hours are worked out by subtracting totals. Since totals follow the wall clock, a day has 86,400
// seconds here whatever the time zone does.
TEST_F(XDateTest, DifferencesOfTimesOfDayAreWallClockHours)
{
    // The trip log: 22:00 to 1:30 the next day is 3.5 hours, also across a
    // daylight-saving change, and 24:00 is 00:00 of the following day.
    XDate start, end;
    ASSERT_TRUE(ParseDate(QStringLiteral("3/9/2024"), start));
    ASSERT_TRUE(ParseDate(QStringLiteral("3/10/2024"), end));
    // ParseDate left both dates at 00:00, so setting hour and minute gives the complete time: two
    // hours up to midnight plus one and a half after it.
    start.setHour(22);
    start.setMinute(0);
    end.setHour(1);
    end.setMinute(30);
    EXPECT_EQ((end.totalSeconds() - start.totalSeconds()) / 60 / 60, 3.5);

    XDate midnight(2024, 3, 9);
    midnight.setHour(24);
    midnight.setMinute(0);
    EXPECT_EQ(midnight, XDate(2024, 3, 10));
    // Minutes carry over in the constructor as well: 9:75 is 10:15.
    EXPECT_EQ(XDate(2024, 3, 9, 9, 75), XDate(2024, 3, 9, 10, 15));
}

// One typed text and the day it stands for.
struct ParseCase {
    const char* text;
    const char* expected;  // SQL date; nullptr: refused
};

// Numeric dates are read month first unless they begin with a four-digit year, and the separator
// must be the same in both places. Spaces alone may separate the parts when the month is a name,
// but not between three numbers. A day that the calendar lacks is refused here, whereas the
// setters would carry it over.
TEST_F(XDateTest, ParseDateReadsWhatUsersType)
{
    // The clock says 2026: two-digit years run from 1946 to 2045.
    const ParseCase cases[] = {
        {"3/5/2024", "2024-03-05"},
        {"03/05/2024", "2024-03-05"},
        {"3/5/24", "2024-03-05"},
        {"2024-03-05", "2024-03-05"},
        {"2024/3/5", "2024-03-05"},
        {"3-5-2024", "2024-03-05"},
        {"3.5.2024", "2024-03-05"},
        {" 3/5/2024 ", "2024-03-05"},
        {"3 / 5 / 2024", "2024-03-05"},
        {"12/31/2024", "2024-12-31"},
        {"2/29/2024", "2024-02-29"},
        {"1/1/1904", "1904-01-01"},
        {"01/01/1904", "1904-01-01"},
        {"12/31/9999", "9999-12-31"},
        {"3/5/45", "2045-03-05"},
        {"3/5/46", "1946-03-05"},
        {"3/5/99", "1999-03-05"},
        {"3/5/00", "2000-03-05"},
        {"3/5/4", "2004-03-05"},
        {"March 5, 2024", "2024-03-05"},
        {"Mar 5 2024", "2024-03-05"},
        {"mar. 5, 2024", "2024-03-05"},
        {"5 March 2024", "2024-03-05"},
        {"5-Mar-24", "2024-03-05"},
        {"Tuesday, March 5, 2024", "2024-03-05"},
        {"Tue Mar 5 2024", "2024-03-05"},
        {"Sept 5, 2024", "2024-09-05"},
        {"DECEMBER 31 1999", "1999-12-31"},
        // Refused.
        {"", nullptr},
        {"   ", nullptr},
        {"abc", nullptr},
        {"2/30/2024", nullptr},
        {"2/29/2023", nullptr},
        {"13/1/2024", nullptr},
        {"0/1/2024", nullptr},
        {"1/0/2024", nullptr},
        {"1/32/2024", nullptr},
        {"3/5", nullptr},
        {"3/5/2024/", nullptr},
        {"/3/5/2024", nullptr},
        {"3/5-2024", nullptr},
        {"3//5/2024", nullptr},
        {"3,5,2024", nullptr},
        {"3 5 2024", nullptr},
        {"3/5/202", nullptr},
        {"3/5/20245", nullptr},
        {"3/5/0000", nullptr},
        {"003/5/2024", nullptr},
        {"2024-13-01", nullptr},
        {"2024-02-30", nullptr},
        {"3/5/2024 10:30", nullptr},
        {"2024-03-05 10:30:00", nullptr},
        {"March 2024", nullptr},
        {"Mrz 5 2024", nullptr},
        {"Ma 5 2024", nullptr},
        {"Funday, March 5, 2024", nullptr},
        {"March 5, 2024 x", nullptr},
        {"March 32, 2024", nullptr},
        {"12345", nullptr},
        {"20240305", nullptr},
        {"1e3/5/2024", nullptr},
        {"3/5/2024!", nullptr},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.text);
        // Starts with a date and time found in no row, so a refused text can be seen to leave it
        // alone and an accepted one to reset the time of day.
        XDate d(2020, 1, 2, 3, 4, 5);
        const bool ok = ParseDate(QString::fromUtf8(c.text), d);
        // The second entry point returns an optional instead of filling a reference; both must
        // accept and refuse the same texts.
        const auto viaParse = XDate::parse(QString::fromUtf8(c.text));
        if (c.expected) {
            EXPECT_TRUE(ok);
            // A parsed date is at midnight, which replaces the 03:04:05 from before.
            EXPECT_EQ(text(d.sqlDateTime()), std::string(c.expected) + " 00:00:00");
            ASSERT_TRUE(viaParse.has_value());
            EXPECT_EQ(*viaParse, d);
        } else {
            EXPECT_FALSE(ok);
            EXPECT_EQ(text(d.sqlDateTime()), "2020-01-02 03:04:05");  // left as it was
            EXPECT_FALSE(viaParse.has_value());
        }
    }
}

// The form the date fields write is read by a shortcut; blanks around a
// text send it the general way. Both must agree on every day, valid or not.
TEST_F(XDateTest, ThePlainFormReadsAsTheGeneralReadingDoes)
{
    // Months 0 and 13 and days 0 and 32 lie just outside the valid ranges. The years include 1900
    // and 2100, which are no leap years, and 2000, which is one, so 29 February is tried both
    // ways.
    for (int year : {0, 1, 999, 1900, 1903, 1904, 2000, 2023, 2024, 2100, 9999})
        for (int month = 0; month <= 13; ++month)
            for (int day = 0; day <= 32; ++day)
                for (bool padded : {false, true}) {
                    // Gives both "3/5/2024" and "03/05/2024". The year is padded to four digits,
                    // so year 1 is written "0001".
                    const QString plain = QStringLiteral("%1/%2/%3")
                                              .arg(month, padded ? 2 : 1, 10, QLatin1Char('0'))
                                              .arg(day, padded ? 2 : 1, 10, QLatin1Char('0'))
                                              .arg(year, 4, 10, QLatin1Char('0'));
                    SCOPED_TRACE(text(plain));
                    // Both begin with the same value, so for a refused text the comparison of
                    // totals also shows that neither reading changed its date.
                    XDate quick(2020, 1, 2, 3, 4, 5);
                    XDate general(2020, 1, 2, 3, 4, 5);
                    // The leading blank is the one difference between the two texts and selects
                    // the general reading.
                    ASSERT_EQ(ParseDate(plain, quick), ParseDate(QLatin1Char(' ') + plain, general));
                    ASSERT_EQ(quick.totalSeconds(), general.totalSeconds());
                }
}

// The sort key and the short date are written without the number pattern;
// they must read as the pattern and the parts give them.
TEST_F(XDateTest, KeysAndShortDatesAsThePatternWritesThem)
{
    // Chosen for the hard cases of hand-written formatting: totals below zero, totals with more
    // than eleven digits, and fractions. -0.25 lies exactly halfway between two values with one
    // decimal, so the rounding has to agree as well.
    const std::vector<XDate> dates = {XDate(),
                                      XDate(1, 1, 1),
                                      XDate(999, 12, 31),
                                      XDate(1903, 12, 31, 23, 59, 59),
                                      XDate(1904, 1, 1, 0, 0, 1),
                                      XDate(2024, 3, 5),
                                      XDate(2024, 3, 5, 14, 7, 9),
                                      XDate(9999, 12, 31),
                                      XDate::fromTotalSeconds(-1e13),
                                      XDate::fromTotalSeconds(1e13),
                                      XDate::fromTotalSeconds(12.5),
                                      XDate::fromTotalSeconds(-0.25)};
    for (const XDate& d : dates) {
        SCOPED_TRACE(d.totalSeconds());
        EXPECT_EQ(text(d.sortKey()), text(platform::FormatNumber(d.totalSeconds(), QStringLiteral("00000000000.0"))));
        // The sign is put in front of the padded absolute value. Padding the signed number would
        // place zeros before the minus, turning -7 into "00-7". The date at -1e13 seconds has such
        // a year.
        const QString year = d.year() < 0 ? QLatin1Char('-') + QString::number(-d.year()).rightJustified(4, QLatin1Char('0'))
                                          : QString::number(d.year()).rightJustified(4, QLatin1Char('0'));
        EXPECT_EQ(text(d.shortDate()), text(QStringLiteral("%1/%2/").arg(d.month()).arg(d.day()) + year));
    }
    EXPECT_EQ(text(XDate(7, 2, 3).shortDate()), "2/3/0007");
}

TEST_F(XDateTest, TheTwoDigitYearWindowFollowsTheClock)
{
    // The window reaches from 80 years before the clock's year to 19 after it. In 2070 that is
    // 1990 to 2089, so 89 falls in this century and 90 in the last one.
    clock.time = QDateTime(QDate(2070, 6, 1), QTime(12, 0));
    XDate d;
    ASSERT_TRUE(ParseDate(QStringLiteral("3/5/89"), d));
    EXPECT_EQ(d.year(), 2089);
    ASSERT_TRUE(ParseDate(QStringLiteral("3/5/90"), d));
    EXPECT_EQ(d.year(), 1990);
    ASSERT_TRUE(ParseDate(QStringLiteral("3/5/24"), d));
    EXPECT_EQ(d.year(), 2024);
}

// Steps through the days from 1900 to the end of 2100, on both sides of 1904, so negative totals
// are covered too. Adding 86400 seconds reaches the next midnight because the totals know no
// daylight saving.
TEST_F(XDateTest, EveryShortDateReadsBack)
{
    for (XDate d(1900, 1, 1); d.year() < 2101; d.setTotalSeconds(d.totalSeconds() + 86400)) {
        // Begins just before midnight on 31 December 1903. No date in the loop has that time, so a
        // parse that reported success without setting the date would be noticed.
        XDate back = XDate::fromTotalSeconds(-5);
        ASSERT_TRUE(ParseDate(d.shortDate(), back)) << text(d.shortDate());
        ASSERT_EQ(back, d) << text(d.shortDate());
    }
    // A time of day is dropped: the parsed date is that day at 00:00.
    XDate noon(2024, 3, 5, 12, 0, 0), back;
    ASSERT_TRUE(ParseDate(noon.shortDate(), back));
    EXPECT_EQ(back, XDate(2024, 3, 5));
}

// Reading SQL texts is stricter than reading what users type: the order is year, month, day with
// dashes, and other forms give an empty optional.
TEST_F(XDateTest, SqlTextsBothWays)
{
    EXPECT_EQ(text(XDate::fromSQLDate(QStringLiteral("2024-03-05"))->sqlDateTime()), "2024-03-05 00:00:00");
    // Blanks around the text and parts of one digit are still accepted.
    EXPECT_EQ(text(XDate::fromSQLDate(QStringLiteral(" 2024-3-5 "))->sqlDate()), "2024-03-05");
    EXPECT_FALSE(XDate::fromSQLDate(QStringLiteral("2024-02-30")).has_value());
    EXPECT_FALSE(XDate::fromSQLDate(QStringLiteral("03/05/2024")).has_value());
    // fromSQLDate refuses a time of day, while fromSQLDateTime below accepts a date without one
    // and takes it as 00:00.
    EXPECT_FALSE(XDate::fromSQLDate(QStringLiteral("2024-03-05 10:00:00")).has_value());
    EXPECT_FALSE(XDate::fromSQLDate(QString()).has_value());

    const auto dt = XDate::fromSQLDateTime(QStringLiteral("2024-03-05 14:07:09"));
    ASSERT_TRUE(dt.has_value());
    EXPECT_EQ(dt->totalSeconds(), 3792492429.0);
    EXPECT_EQ(text(dt->sqlDateTime()), "2024-03-05 14:07:09");
    // The separator may be a blank or the letter T, and the seconds may be left out, which makes
    // them 0.
    EXPECT_EQ(*XDate::fromSQLDateTime(QStringLiteral("2024-03-05T14:07:09")), *dt);
    EXPECT_EQ(*XDate::fromSQLDateTime(QStringLiteral("2024-03-05 14:07")), XDate(2024, 3, 5, 14, 7));
    EXPECT_EQ(*XDate::fromSQLDateTime(QStringLiteral("2024-03-05")), XDate(2024, 3, 5));
    // The milliseconds become the fraction of the total; .250 is exactly a quarter, so it can be
    // compared exactly.
    EXPECT_EQ(XDate::fromSQLDateTime(QStringLiteral("2024-03-05 14:07:09.250"))->totalSeconds(), 3792492429.25);
    // Hour 24 is refused in a text although setHour(24) carries into the next day. Texts are
    // checked against the real ranges, and carrying over belongs to the setters.
    EXPECT_FALSE(XDate::fromSQLDateTime(QStringLiteral("2024-03-05 24:00:00")).has_value());
    EXPECT_FALSE(XDate::fromSQLDateTime(QStringLiteral("2024-03-05 10:60:00")).has_value());
    EXPECT_FALSE(XDate::fromSQLDateTime(QStringLiteral("2024-03-05 10:00:00 x")).has_value());
    EXPECT_FALSE(XDate::fromSQLDateTime(QStringLiteral("yesterday")).has_value());

    // mod_time stamps: the current local date and time.
    EXPECT_EQ(text(XDate::now().sqlDateTime()), "2026-03-14 09:26:53");
    // Years below 1000 are padded to four digits, as the SQL form requires.
    EXPECT_EQ(text(XDate(987, 6, 5, 4, 3, 2).sqlDateTime()), "0987-06-05 04:03:02");
}

// now() keeps the time of day and today() cuts it off; both read the fixture's clock, so the
// results are the same on every run.
TEST_F(XDateTest, NowAndTodayComeFromTheClock)
{
    EXPECT_EQ(text(XDate::now().sqlDateTime()), "2026-03-14 09:26:53");
    EXPECT_EQ(text(XDate::today().sqlDateTime()), "2026-03-14 00:00:00");
    EXPECT_EQ(XDate::today().totalSeconds(), XDate(2026, 3, 14).totalSeconds());

    // A clock in UTC is shown in local time, whatever the machine's zone.
    clock.time = QDateTime(QDate(2026, 7, 1), QTime(23, 30, 15, 500), QTimeZone::utc());
    // The expected parts come from Qt's own conversion, because the local day and hour depend on
    // the machine: 23:30 UTC may already be the next day.
    const QDateTime local = clock.time.toLocalTime();
    const XDate now = XDate::now();
    EXPECT_EQ(now.toQDate(), local.date());
    EXPECT_EQ(now.hour(), local.time().hour());
    EXPECT_EQ(now.minute(), local.time().minute());
    EXPECT_EQ(now.second(), 15);
    // The clock's 500 milliseconds survive as half a second, found by taking the whole seconds
    // away from the total.
    EXPECT_EQ(now.totalSeconds() - std::floor(now.totalSeconds()), 0.5);
}

TEST_F(XDateTest, QtConversions)
{
    EXPECT_EQ(XDate::fromQDate(QDate(2024, 3, 5)), XDate(2024, 3, 5));
    // An invalid QDate or QDateTime becomes the empty date, so callers get 1 January 1904 and not
    // an error.
    EXPECT_EQ(XDate::fromQDate(QDate()), XDate());
    EXPECT_EQ(XDate::fromQDateTime(QDateTime()), XDate());
    EXPECT_EQ(XDate(2024, 3, 5).toQDate(), QDate(2024, 3, 5));
    EXPECT_EQ(XDate().toQDate(), QDate(1904, 1, 1));

    const QDateTime local(QDate(2024, 7, 4), QTime(18, 45, 30));
    // A QDateTime in local time keeps its wall-clock parts in both directions.
    EXPECT_EQ(XDate::fromQDateTime(local), XDate(2024, 7, 4, 18, 45, 30));
    EXPECT_EQ(XDate(2024, 7, 4, 18, 45, 30).toQDateTime(), local);

    // A moment given at another offset is taken in local time.
    const QDateTime offset(QDate(2024, 6, 30), QTime(20, 0), QTimeZone(-5 * 3600));
    // The offset of minus five hours is converted by Qt first; the parts compared are those of the
    // same moment on the local clock, which may fall on another day.
    const QDateTime expected = offset.toLocalTime();
    const XDate fromOffset = XDate::fromQDateTime(offset);
    EXPECT_EQ(fromOffset.toQDate(), expected.date());
    EXPECT_EQ(fromOffset.hour(), expected.time().hour());
    EXPECT_EQ(fromOffset.minute(), expected.time().minute());
}

TEST_F(XDateTest, Comparisons)
{
    // b is one second after a on the same day, so the comparisons must look at the time as well as
    // the day.
    const XDate a(2024, 3, 5), b(2024, 3, 5, 0, 0, 1), c(2024, 3, 6);
    EXPECT_TRUE(a < b);
    EXPECT_TRUE(b < c);
    EXPECT_TRUE(a <= a);
    EXPECT_TRUE(c > a);
    EXPECT_TRUE(c >= b);
    EXPECT_TRUE(a == XDate(2024, 3, 5));
    EXPECT_TRUE(a != b);
    // Month 13 of 2023 is January 2024, and dates built from different parts are equal when they
    // name the same moment.
    EXPECT_EQ(XDate(2024, 1, 31, 0, 0, 0), XDate(2023, 13, 31));
    XDate rolled(2024, 1, 31);
    // Leaves 31 February pending. No read comes before the comparison, so it must settle the date
    // itself, on 2 March in this leap year.
    rolled.setMonth(2);
    EXPECT_EQ(rolled, XDate(2024, 3, 2));  // compared after carrying over
}

} // namespace
