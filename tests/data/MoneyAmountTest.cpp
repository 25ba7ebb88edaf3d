/*
 * Checks how typed text becomes an amount or no value at all. The accepted currency symbol is
 * program-wide state, so both tests reset that state first, and the one that changes the symbol
 * resets it again at the end to keep it from later tests.
 */
#include "data/GlobalModule.h"
#include "data/MoneyAmount.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using GlobalModule::ReadMoneyAmount;

TEST(MoneyAmountTest, OneAmountReadsAndEverythingElseIsRefused)
{
    GlobalModule::ResetState();
    struct Case {
        const char* text;
        std::optional<double> amount;
    };
    // Commas must part groups of three digits, so "1,250" reads while "12,50" and "1,2345" do not.
    // Parentheses or a minus sign make the amount negative. 99999999.99 still reads, but 100000000
    // is refused.
    const Case cases[] = {
        {"125", 125},          {"$125", 125},          {"1,250", 1250},        {"1,234,567.89", 1234567.89},
        {"(20.00)", -20},      {"($1,234.50)", -1234.5}, {"-$3.5", -3.5},      {"$-3.5", -3.5},
        {"+7", 7},             {".5", 0.5},            {"5.", 5},              {"  12.50  ", 12.5},
        {"\u20ac12", 12},      {"99999999.99", 99999999.99}, {"-99,999,999.99", -99999999.99},
        {"", std::nullopt},    {"   ", std::nullopt},  {"abc", std::nullopt},  {"12,50", std::nullopt},
        {"1.2.3", std::nullopt}, {"..5", std::nullopt}, {"$", std::nullopt},   {".", std::nullopt},
        {"1e3", std::nullopt}, {"((1))", std::nullopt}, {"(1", std::nullopt},  {"12 gal", std::nullopt},
        {"100000000", std::nullopt}, {"1,2345", std::nullopt}, {",123", std::nullopt},
        {"99999999999999999999", std::nullopt}, {"--5", std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<double> got = ReadMoneyAmount(QString::fromUtf8(c.text));
        // Asserted, so that the expected amount is read below only when there is one.
        ASSERT_EQ(got.has_value(), c.amount.has_value()) << c.text;
        if (got) {
            EXPECT_DOUBLE_EQ(*got, *c.amount) << c.text;
        }
    }
    // A 400-digit amount is no amount, not infinity.
    EXPECT_FALSE(ReadMoneyAmount(QString(400, QLatin1Char('9'))));
}

TEST(MoneyAmountTest, TheChosenCurrencySymbolIsTakenToo)
{
    GlobalModule::ResetState();
    GlobalModule::prefcurrencysysmbol = QStringLiteral("CHF");
    EXPECT_EQ(ReadMoneyAmount(QStringLiteral("CHF2,500.25")), 2500.25);
    EXPECT_EQ(ReadMoneyAmount(QStringLiteral("(CHF 10)")), -10);
    EXPECT_FALSE(ReadMoneyAmount(QStringLiteral("CHF")));
    GlobalModule::ResetState();
}

} // namespace
