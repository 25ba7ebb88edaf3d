// The Reservations tab's figures: the cost per day beside the total cost and
// the nights between two picked dates.

#include "pages/campgrounds/ReservationMath.h"

#include "data/GlobalModule.h"

#include <gtest/gtest.h>

namespace {

// Table-driven checks of the two ReservationMath functions, which take raw field text and return
// an optional. An empty optional means there is nothing to write, so the tests treat it as a
// result in its own right, distinct from zero.
TEST(ReservationMath, CostPerDayReadsTheCostAsMoneyAndLeavesTheLabelWithoutNights)
{
    // Set before the first call, so that a mask left in this global by another test cannot decide
    // the expected format.
    GlobalModule::gDolMask1 = QStringLiteral("\\$##0.00");
    struct Case {
        const char* cost;
        const char* nights;
        const char* label;   // nullptr: the label keeps its text
    };
    // Unreadable cost counts as 0, but nights without a usable number give no label. "2 nights"
    // reads as 2, so 2000 / 2 gives 1000.00, without a thousands separator.
    const Case cases[] = {
        {"$350.00", "7", "@$50.00per day"},   {"1,234.50", "3", "@$411.50per day"},
        {"", "4", "@$0.00per day"},           {"100", "3", "@$33.33per day"},
        {"$350.00", "0", nullptr},            {"$350.00", "", nullptr},
        {"$350.00", "seven", nullptr},        {"350", "-10", "@-$35.00per day"},
        {"abc", "2", "@$0.00per day"},        {"$2,000", "2 nights", "@$1000.00per day"},
        {"5", "1e-300", nullptr},
    };
    for (const Case& c : cases) {
        const std::optional<QString> label =
            ReservationMath::CostPerDay(QString::fromLatin1(c.cost), QString::fromLatin1(c.nights));
        if (!c.label)
            EXPECT_FALSE(label.has_value()) << c.cost << " / " << c.nights;
        else
            EXPECT_EQ(label.value_or(QStringLiteral("(none)")), QString::fromLatin1(c.label)) << c.cost << " / " << c.nights;
    }
}

TEST(ReservationMath, PickedDatesGiveCalendarNightsAndWarnWhenReversed)
{
    struct Case {
        const char* arrival;
        const char* departure;
        int nights;   // -999: nothing written
        bool warn;
    };
    // February 29 makes 2/28/2024 to 3/1/2024 two nights, and 731 is 366 + 365. Equal dates give 0
    // without a warning.
    const Case cases[] = {
        {"12/30/2024", "1/2/2025", 3, false},  {"12/30/2023", "1/2/2024", 3, false},
        {"2/28/2024", "3/1/2024", 2, false},   {"6/1/2023", "6/1/2025", 731, false},
        {"1/10/2025", "12/31/2024", -10, true}, {"3/3/2025", "3/3/2025", 0, false},
        {"3/3/2025", "", -999, false},         {"", "3/3/2025", -999, false},
        {"next spring", "3/3/2025", -999, false},
    };
    for (const Case& c : cases) {
        const auto n = ReservationMath::NightsAfterPick(QString::fromLatin1(c.arrival), QString::fromLatin1(c.departure));
        if (c.nights == -999) {
            EXPECT_FALSE(n.has_value()) << c.arrival << " to " << c.departure;
            continue;
        }
        // ASSERT ends the whole test here, because the next lines dereference n.
        ASSERT_TRUE(n.has_value()) << c.arrival << " to " << c.departure;
        EXPECT_EQ(n->nights, c.nights) << c.arrival << " to " << c.departure;
        EXPECT_EQ(n->warn, c.warn) << c.arrival << " to " << c.departure;
    }
}

} // namespace
