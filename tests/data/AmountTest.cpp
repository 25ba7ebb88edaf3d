/*
 * Checks how texts and doubles become an Amount, held in whole ten-thousandths (12 gives 120000
 * units), and which doubles may be posted. Money and readings share one table helper, which takes
 * the reading function as a pointer. An empty optional means refused and is kept apart from an
 * amount of 0, which blank text gives. The currency symbol is global state that the money reader
 * consults, so the money tests reset it first.
 */
#include "data/Amount.h"
#include "data/GlobalModule.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using GlobalModule::Amount;

struct Case {
    const char* text;
    std::optional<qint64> units;   // nothing: refused
};

void expectAll(std::optional<Amount> (*read)(const QString&), std::initializer_list<Case> cases)
{
    for (const Case& c : cases) {
        const std::optional<Amount> got = read(QString::fromUtf8(c.text));
        if (!c.units) {
            EXPECT_FALSE(got) << c.text << " read as " << got->units;
            continue;
        }
        // Ends the helper at once, as the next line dereferences got; the cases after a failed one
        // then go unchecked.
        ASSERT_TRUE(got) << c.text;
        EXPECT_EQ(got->units, *c.units) << c.text;
    }
}

TEST(AmountTest, MoneyTextPassesOnlyAsOneNumberWithinTheBound)
{
    GlobalModule::ResetState();
    const std::optional<qint64> refused;
    // More than four decimals are rounded, a half going away from zero: -1.23455 is -12345.5 units
    // and gives -12346. The bound is 99,999,999.99 itself, so 99999999.995 is refused although it
    // is only half a cent above.
    expectAll(GlobalModule::ReadMoney, {
        {"", 0}, {"   ", 0}, {"0", 0}, {"12", 120000}, {"$1,234.50", 12345000}, {"  $ 7.5 ", 75000},
        {"-$12.00", -120000}, {"$-12.00", -120000}, {"+3.25", 32500}, {".5", 5000}, {"5.", 50000},
        {"1,000", 10000000}, {"12,345,678", 123456780000}, {"0012", 120000},
        {"1.23456", 12346}, {"-1.23455", -12346}, {"1.23454", 12345}, {"0.00005", 1},
        {"99999999.99", 999999999900}, {"-99,999,999.99", -999999999900}, {"$99,999,999.99", 999999999900},
        // what used to be read as another number
        {"1.2.3", refused}, {"..5", refused}, {"12,50", refused}, {"1,2345", refused}, {",123", refused},
        {"1,234,56", refused}, {"\u20ac12", refused}, {"\u00a312", refused}, {"\u00a512", refused},
        {"12 gal", refused}, {"abc", refused}, {"1e3", refused}, {"$", refused},
        {"-", refused}, {".", refused}, {"--5", refused}, {"$$5", refused}, {"5$", refused}, {"0x10", refused},
        // a negative amount as the program shows it
        {"(12.00)", -120000}, {"($1,234.50)", -12345000}, {"( $7 )", -70000}, {"((1))", refused}, {"(1", refused},
        {"(-5)", refused}, {"()", refused},
        // beyond the bound
        {"100000000", refused}, {"99999999.995", refused}, {"-100,000,000.00", refused},
        {"99999999999999999999", refused},
    });
    // Four hundred nines overflow a double as well as a qint64 and must still end in a refusal. As
    // many zeros after the point are accepted: length alone refuses nothing.
    const std::optional<Amount> huge = GlobalModule::ReadMoney(QString(400, QLatin1Char('9')));
    EXPECT_FALSE(huge);
    const std::optional<Amount> tiny = GlobalModule::ReadMoney(QStringLiteral("0.") + QString(400, QLatin1Char('0')));
    ASSERT_TRUE(tiny);
    EXPECT_EQ(tiny->units, 0);
}

TEST(AmountTest, TheChosenCurrencySymbolIsTheOneTaken)
{
    GlobalModule::ResetState();
    GlobalModule::prefcurrencysysmbol = QStringLiteral("\u20ac");
    expectAll(GlobalModule::ReadMoney, {{"\u20ac12", 120000}, {"-\u20ac1,200.5", -12005000}, {"$12", std::nullopt}});
    // A symbol of several letters has to be there whole: the beginning CH is not enough.
    GlobalModule::prefcurrencysysmbol = QStringLiteral("CHF");
    expectAll(GlobalModule::ReadMoney, {{"CHF 2,500.25", 25002500}, {"CH2", std::nullopt}});
    GlobalModule::ResetState();
}

TEST(AmountTest, ReadingsAreWholeTextsUpToEightDigits)
{
    const std::optional<qint64> refused;
    expectAll(GlobalModule::ReadReading, {
        {"", 0}, {"12345", 123450000}, {"12,345", 123450000}, {"12,345.6", 123456000}, {"99,999,999", 999999990000},
        {"99999999.0", 999999990000}, {"12,50", refused}, {"1.2.3", refused}, {"..5", refused}, {"-5", refused},
        {"$5", refused}, {"100,000,000", refused}, {"99999999.5", refused}, {"12 mi", refused},
        {"12345678901234567890123", refused},
    });
}

TEST(AmountTest, OnlyFiniteAmountsWithinTheBoundArePosted)
{
    EXPECT_TRUE(GlobalModule::IsPostableAmount(0));
    EXPECT_TRUE(GlobalModule::IsPostableAmount(-99999999.99));
    // The limit for posting is five times the largest money field, 499,999,999.95; one more is
    // refused.
    EXPECT_TRUE(GlobalModule::IsPostableAmount(5 * 99999999.99));
    EXPECT_FALSE(GlobalModule::IsPostableAmount(5 * 99999999.99 + 1));
    EXPECT_FALSE(GlobalModule::IsPostableAmount(1e20));
    EXPECT_FALSE(GlobalModule::IsPostableAmount(std::numeric_limits<double>::infinity()));
    EXPECT_FALSE(GlobalModule::IsPostableAmount(std::nan("")));
    EXPECT_EQ(Amount::FromDouble(1.23456)->units, 12346);
    EXPECT_EQ(Amount::FromDouble(-1.23456)->units, -12346);
    EXPECT_EQ(Amount::FromDouble(12.5)->value(), 12.5);
    EXPECT_FALSE(Amount::FromDouble(std::numeric_limits<double>::infinity()));
}

} // namespace
