/*
 * Checks how a maintenance schedule is sorted into due classes from its next date and odometer
 * figures, how date text is read, and which classes get a colour. Due classes are judged against a
 * ReferenceInstants built from a fixed date, so no result depends on the day the tests run. The
 * class tests feed tables of cases through ClassOf, and the boundary rows come in pairs: the last
 * day of one class, then the first day of the next.
 */
#include "pages/maintenance/PMSchedule.h"

#include <gtest/gtest.h>

namespace {

using platform::XDate;
using namespace PMSchedule;

// 15 March 2025, 10:00.
const ReferenceInstants kAt = ReferenceInstants::at(XDate(2025, 3, 15, 10, 0, 0));

// Wrapped in an optional so that a date can share a table column with std::nullopt, the schedule
// without a date.
std::optional<XDate> day(int y, int m, int d)
{
    return XDate(y, m, d);
}

TEST(PMScheduleTest, DateClassBoundariesAgainstAFixedClock)
{
    struct Case {
        std::optional<XDate> next;
        int expected;
    } cases[] = {
        {day(2025, 3, 15), PastDue},          // today counts once the day has begun
        {day(2024, 12, 1), PastDue},
        {day(2025, 3, 16), DueWithinMonth},
        {day(2025, 4, 15), DueWithinMonth},
        {day(2025, 4, 16), DueIn3Months},
        {day(2025, 6, 15), DueIn3Months},
        {day(2025, 6, 16), DueIn6Months},
        {day(2025, 9, 15), DueIn6Months},
        {day(2025, 9, 16), DueLater},
        {day(2031, 1, 1), DueLater},
    };
    // A next odometer of 0 keeps the odometer rule out, so the 50000 has no effect. The failure
    // message dereferences next, so a row without a date cannot go in this table.
    for (const Case& c : cases)
        EXPECT_EQ(ClassOf(c.next, 0, 50000, kAt), c.expected) << c.next->shortDate().toStdString();
}

// The odometer is judged first and needs a next odometer above zero that the current one exceeds:
// 12001 against 12000 counts, 12000 does not. With -5 against 0 the current figure is higher, yet
// the class is still DueLater.
TEST(PMScheduleTest, OdometerClassOutranksTheDateAndNeedsANextOdometer)
{
    struct Case {
        std::optional<XDate> next;
        qint64 nextOdometer, current;
        int expected;
    } cases[] = {
        {day(2025, 1, 1), 12000, 12001, DueByOdometer},     // over both: odometer wins
        {day(2025, 1, 1), 12000, 12000, PastDue},           // equal is not past
        {day(2025, 4, 1), 12000, 11000, DueWithinMonth},
        {day(2025, 4, 1), 0, 99999, DueWithinMonth},        // no next odometer
        {std::nullopt, 12000, 12001, DueByOdometer},        // odometer schedule only
        {std::nullopt, 12000, 5000, DueLater},              // not "past due" for lack of a date
        {std::nullopt, 0, 5000, DueLater},
        {std::nullopt, -5, 0, DueLater},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClassOf(c.next, c.nextOdometer, c.current, kAt), c.expected)
            << c.nextOdometer << " at " << c.current;
}

TEST(PMScheduleTest, NextDateTextsAndMonthCarry)
{
    EXPECT_FALSE(NextDate(QString()));
    EXPECT_FALSE(NextDate(QStringLiteral("1/1/1904")));
    EXPECT_FALSE(NextDate(QStringLiteral("soon")));
    // Asserted, not expected, because the next line dereferences the result.
    ASSERT_TRUE(NextDate(QStringLiteral("10/3/2024")));
    EXPECT_EQ(NextDate(QStringLiteral("10/3/2024"))->shortDate(), QStringLiteral("10/3/2024"));

    // Months past December carry into the next year; the day and time stay.
    const ReferenceInstants late = ReferenceInstants::at(XDate(2024, 11, 20, 8, 30, 0));
    EXPECT_EQ(late.month1.shortDate(), QStringLiteral("12/20/2024"));
    // November plus 3 is month 14, which becomes February of the next year.
    EXPECT_EQ(late.month3.shortDate(), QStringLiteral("2/20/2025"));
    EXPECT_EQ(late.month6.shortDate(), QStringLiteral("5/20/2025"));
    EXPECT_EQ(late.month6.hour(), 8);
}

TEST(PMScheduleTest, OnlyTheFiveKeyedClassesHaveAColour)
{
    EXPECT_EQ(DueColor(PastDue), QColor(0xFF, 0x47, 0x70));
    EXPECT_EQ(DueColor(DueWithinMonth), QColor(0xFF, 0xFF, 0x00));
    EXPECT_EQ(DueColor(DueIn3Months), QColor(0x66, 0xCC, 0xFF));
    EXPECT_EQ(DueColor(DueIn6Months), QColor(0x80, 0xFF, 0x00));
    EXPECT_EQ(DueColor(DueByOdometer), QColor(0xFF, 0xCC, 0x66));
    // An invalid QColor is the answer for "no colour", also for numbers that are no keyed class.
    for (int none : {0, int(DueLater), 7})
        EXPECT_FALSE(DueColor(none).isValid());
}

} // namespace
