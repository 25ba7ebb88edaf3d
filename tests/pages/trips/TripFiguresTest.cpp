/*
 * Pins the arithmetic and text of the trip figures: clock times typed by hand, durations between
 * two dated times, stop time, running time and speed, distance totals and gaps in an odometer
 * chain. Most tests walk a table of typed strings and expected results, so a new input rule is
 * usually one more row. The helpers build on each other here: stop hours feed the trip detail, and
 * the total feeds its text. Only the message test needs the application fixture, because there a
 * bad time also raises a dialog.
 */
#include "pages/trips/TripFigures.h"

#include "TestFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace TripFigures;

// Without a colon, as in "930", both parts read -1. Typed parts are not range-checked: "9:75"
// keeps minute 75 and "24:00" keeps hour 24. A pm mark adds 12 except at 12, so "9:30 p" gives 21
// and "12:30 pm" stays 12, while "12:30 am" becomes 0. In "123:45" the hour is 12, so the third
// digit is dropped.
TEST(TripTimeTest, HoursAndMinutesOfTypedTimes)
{
    struct Case {
        const char* time;
        qint64 hour;
        qint64 minute;
    };
    const Case cases[] = {
        {"9:30", 9, 30},     {"09:30", 9, 30},     {"21:30", 21, 30},    {"9:30 pm", 21, 30},
        {"9:30PM", 21, 30},  {"9:30 p", 21, 30},   {"9:30 am", 9, 30},   {"9:30 AM", 9, 30},
        {"12:30 pm", 12, 30}, {"12:30 am", 0, 30}, {"930", -1, -1},      {"123:45", 12, 45},
        {"9 :30", 9, 30},    {"0", -1, -1},        {"", -1, -1},         {"9:75", 9, 75},
        {"24:00", 24, 0},    {"9:", 9, 0},         {":30", 3, 30},       {"-1:30", -1, 30},
        {"9:-5", 9, -5},     {"11:05 pA", 11, 5},  {"9:30 Uhr", 9, 30},
        // A number ends at a letter: no exponent is read.
        {"9:1e3", 9, 1},     {"9:30E2", 9, 30},    {"1e:05", 1, 5},      {"9:4.9", 9, 4},
    };
    for (const Case& c : cases) {
        const QString t = QString::fromUtf8(c.time);
        EXPECT_EQ(TimeGetHour(t), c.hour) << c.time;
        EXPECT_EQ(TimeGetMin(t), c.minute) << c.time;
    }
}

// The checks run end date, end time, start date, start time, and the first failure wins; rows with
// two bad fields fix that order. Minutes past 59 carry over: 9:00 to 9:75 is 1.25 hours. Across
// midnight, 22:00 to 1:30 is 24 + 1.5 - 22 = 3.5. An end before its start is no error and gives
// negative hours.
TEST(TripTimeTest, DurationsCarryOverAndCheckTheEndFirst)
{
    struct Case {
        const char* startDate;
        const char* startTime;
        const char* endDate;
        const char* endTime;
        TimeError error;
        double hours;
    };
    const Case cases[] = {
        {"3/1/2024", "22:00", "3/2/2024", "1:30", TimeError::None, 3.5},
        {"3/1/2024", "10:00", "3/1/2024", "9:00", TimeError::None, -1},
        {"3/1/2024", "10:00", "3/1/2024", "10:00", TimeError::None, 0},
        {"3/1/2024", "00:00", "3/1/2024", "24:00", TimeError::None, 24},
        {"3/2/2024", "00:00", "3/1/2024", "24:00", TimeError::None, 0},
        {"3/1/2024", "9:00", "3/1/2024", "9:75", TimeError::None, 1.25},
        {"3/1/2024", "9:30 pm", "3/2/2024", "12:30 am", TimeError::None, 3},
        {"3/1/2024", "00:00", "3/1/2024", "00:01", TimeError::None, 1.0 / 60},
        {"2/28/2024", "12:00", "3/1/2024", "12:00", TimeError::None, 48},
        {"3/1/2024", "8:00", "3/2/2024", "8:06", TimeError::None, 24.1},
        {"3/1/2024", "9:00", "3/1/2024", "9:1e2", TimeError::None, 1.0 / 60},
        {"not a date", "9:00", "also not", "930", TimeError::EndDate, 0},
        {"not a date", "9:00", "3/1/2024", "930", TimeError::EndTime, 0},
        {"not a date", "930", "3/1/2024", "9:00", TimeError::StartDate, 0},
        {"3/1/2024", "930", "3/1/2024", "9:00", TimeError::StartTime, 0},
        {"3/1/2024", "-1:00", "3/1/2024", "9:00", TimeError::StartTime, 0},
        {"3/1/2024", "9:00", "", "9:00", TimeError::EndDate, 0},
    };
    for (const Case& c : cases) {
        const Duration d = TripDuration(QString::fromUtf8(c.startDate), QString::fromUtf8(c.startTime),
                                        QString::fromUtf8(c.endDate), QString::fromUtf8(c.endTime));
        EXPECT_EQ(d.error, c.error) << c.startTime << " " << c.endTime;
        // The 0 in the error rows is only a filler, so hours are compared only where a duration
        // exists.
        if (c.error == TimeError::None) {
            EXPECT_NEAR(d.hours, c.hours, 1e-9) << c.startTime << " " << c.endTime;
        }
    }
}

// The minute count is far beyond what a qint64 holds. The test fixes no value, only that the
// result is finite and not reported as an error.
TEST(TripTimeTest, HugeHoursAndMinutesStayNumbers)
{
    const Duration d = TripDuration(QStringLiteral("3/1/2024"), QStringLiteral("0:00"), QStringLiteral("3/1/2024"),
                                    QStringLiteral("0:99999999999999999999999"));
    EXPECT_EQ(d.error, TimeError::None);
    EXPECT_TRUE(std::isfinite(d.hours));
}

class TripTimeMessages : public testing_support::AppFixture {};

TEST_F(TripTimeMessages, AnErrorIsShownAndGivesEmptyText)
{
    // Both dates are bad, yet only the end date message is expected, since the end is checked
    // first. The expectation is set before the call that raises the dialog.
    dialogs.expect(QStringLiteral("End date error, please correct"));
    EXPECT_EQ(TimeGetDiff(QStringLiteral("x"), QStringLiteral("9:00"), QStringLiteral("y"), QStringLiteral("9:00")),
              QString());
    dialogs.expect(QStringLiteral("Start time error, please correct"));
    EXPECT_EQ(TimeGetDiff(QStringLiteral("3/1/2024"), QStringLiteral("930"), QStringLiteral("3/1/2024"),
                          QStringLiteral("9:00")),
              QString());
    dialogs.verifyAllShown();
    // Stops the test here on a wrong count, so that the indexed read below stays in range.
    ASSERT_EQ(dialogs.shown().size(), 2u);
    // The message stands alone.
    EXPECT_EQ(dialogs.shown().at(0).text, QStringLiteral("End date error, please correct"));

    // On success the text is the hours as a plain number: 20 minutes is 1/3, which decimal text
    // can only approximate, hence the wider tolerance.
    const QString third = TimeGetDiff(QStringLiteral("3/1/2024"), QStringLiteral("9:00"), QStringLiteral("3/1/2024"),
                                      QStringLiteral("9:20"));
    EXPECT_NEAR(third.toDouble(), 1.0 / 3, 1e-6);
    EXPECT_EQ(OneDecimal(third.toDouble()), QStringLiteral("0.3"));
}

// Running time is hours minus stops, and speed is distance over running time: 2.5 - 1.5 = 1.0, so
// 100 miles give 100.0. With no running time the speed is empty rather than a division by zero.
// Stops longer than the trip give negative figures, not an error.
TEST(TripDetailTest, RunningTimeAndAverageSpeed)
{
    struct Case {
        const char* hours;
        const char* distance;
        double stops;
        const char* shownHours;
        const char* shownDistance;
        const char* running;
        const char* speed;
    };
    // Six stops of ten minutes, added up as the stop list is.
    double sixTens = 0;
    // A sixth of an hour has no exact binary form, so this sum can miss 1 by a rounding error. Its
    // row still expects an empty speed; dividing by such a tiny remainder would show an enormous
    // one.
    for (int i = 0; i < 6; ++i)
        sixTens += StopHours(QString(), QStringLiteral("10"));
    const Case cases[] = {
        {"2.5", "100", 0, "2.5", "100.0", "2.5", "40.0"},
        {"1.0", "60", sixTens, "1.0", "60.0", "0.0", ""},
        {"2.5", "100", StopHours(QStringLiteral("1"), QString()) + StopHours(QString(), QStringLiteral("30")), "2.5",
         "100.0", "1.0", "100.0"},
        {"1.5", "80", 1.5, "1.5", "80.0", "0.0", ""},
        {"2", "100", 3, "2.0", "100.0", "-1.0", "-100.0"},
        {"", "", 0, "0.0", "0.0", "0.0", ""},
        {"abc", "12 mi", 0, "0.0", "12.0", "0.0", ""},
    };
    for (const Case& c : cases) {
        const Detail d = TripDetail(QString::fromUtf8(c.hours), QString::fromUtf8(c.distance), c.stops);
        EXPECT_EQ(d.hours, QString::fromUtf8(c.shownHours)) << c.hours;
        EXPECT_EQ(d.distance, QString::fromUtf8(c.shownDistance)) << c.hours;
        EXPECT_EQ(d.runningTime, QString::fromUtf8(c.running)) << c.hours;
        EXPECT_EQ(d.averageSpeed, QString::fromUtf8(c.speed)) << c.hours;
    }
}

// Hours and minutes are added as hours, 2 + 15/60 = 2.25, and text without a number counts as 0.
// The hours field takes no clock form: "1:30" reads as 1.
TEST(TripDetailTest, StopTimes)
{
    EXPECT_DOUBLE_EQ(StopHours(QString(), QStringLiteral("45")), 0.75);
    EXPECT_DOUBLE_EQ(StopHours(QStringLiteral("1:30"), QString()), 1.0);
    EXPECT_DOUBLE_EQ(StopHours(QStringLiteral("lunch"), QStringLiteral("a while")), 0.0);
    EXPECT_DOUBLE_EQ(StopHours(QStringLiteral("2"), QStringLiteral("15")), 2.25);
}

// The text has one decimal, at least two digits before the point and grouped thousands, so 5 shows
// as "05.0". An entry that is no number adds nothing to the sum.
TEST(TripTotalsTest, SumsAndItsText)
{
    struct Case {
        QStringList distances;
        const char* text;
    };
    const Case cases[] = {
        {{QStringLiteral("12.5"), QStringLiteral("30")}, "42.5"},
        {{}, "00.0"},
        {{QStringLiteral("5")}, "05.0"},
        {{QStringLiteral("42.46")}, "42.5"},
        {{QStringLiteral("no number"), QStringLiteral("7.0")}, "07.0"},
        {{QStringLiteral("1234.0"), QStringLiteral("1000")}, "2,234.0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TotalText(TotalDistance(c.distances)), QString::fromUtf8(c.text)) << c.text;
}

TEST(TripAuditTest, BreaksInTheOdometerChain)
{
    const auto row = [](const char* date, const char* start, const char* end) {
        return AuditRow{QString::fromUtf8(date), QString::fromUtf8(start), QString::fromUtf8(end)};
    };
    // Chained trips, and an end of 1000.9 against a start of 1000.
    EXPECT_TRUE(OdometerBreaks({row("1/1/2024", "100", "200"), row("1/2/2024", "200", "1000.9"),
                                row("1/3/2024", "1000", "1100")})
                    .isEmpty());
    EXPECT_TRUE(OdometerBreaks({}).isEmpty());
    EXPECT_TRUE(OdometerBreaks({row("1/1/2024", "100", "200")}).isEmpty());

    // Each row's end is compared with the next row's start, so three rows make two pairs: 200
    // against 250, and 300 against the unreadable start. A break carries the index of the earlier
    // row, and its question shows that row's date.
    const QList<AuditBreak> breaks = OdometerBreaks(
        {row("1/1/2024", "100", "200"), row("1/2/2024", "250", "300"), row("1/3/2024", "abc", "400")});
    ASSERT_EQ(breaks.size(), 2);
    EXPECT_EQ(breaks.at(0).row, 0);
    EXPECT_EQ(breaks.at(0).question,
              QStringLiteral("1/1/2024  Start OD: 250,  End   OD: 200\nDo you want to continue?"));
    // A start that is no number reads 0.
    EXPECT_EQ(breaks.at(1).start, 0);
    EXPECT_EQ(breaks.at(1).end, 300);
    // Two that both read 0 chain.
    EXPECT_TRUE(OdometerBreaks({row("d", "0", "x"), row("e", "y", "1")}).isEmpty());
}

} // namespace
