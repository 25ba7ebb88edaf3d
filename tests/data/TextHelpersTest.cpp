#include "data/GlobalModule.h"
#include "data/TextHelpers.h"

#include <gtest/gtest.h>

namespace {

TEST(KillDSCMTest, MoneyTextReadsBackAsItsAmount)
{
    GlobalModule::ResetState();
    struct Case {
        QString text;
        double amount;
    };
    const Case cases[] = {
        {QStringLiteral("$1,234.56"), 1234.56}, {QString(), 0}, {QStringLiteral("abc"), 0},
        {QStringLiteral("12 gal"), 12}, {QStringLiteral("12,50"), 1250}, {QStringLiteral("\u00a51,234.56"), 1234.56},
        {QStringLiteral("\u20ac1,234.56"), 1234.56}, {QStringLiteral("\u20a31,234.56"), 1234.56},
        {QStringLiteral("#12"), 0}, {QStringLiteral("-$12.00"), -12}, {QStringLiteral("$-12.00"), -12},
        {QStringLiteral("1.2.3"), 1.2}, {QStringLiteral("  $ 7.5"), 7.5},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(GlobalModule::KillDSCM(c.text), c.amount) << c.text.toStdString();

    GlobalModule::prefcurrencysysmbol = QStringLiteral("CHF");
    EXPECT_DOUBLE_EQ(GlobalModule::KillDSCM(QStringLiteral("CHF2,500.25")), 2500.25);
    EXPECT_EQ(GlobalModule::KillDSCMPR(QStringLiteral("(CHF1,250.00)")), QStringLiteral("1250.00"));
    EXPECT_EQ(GlobalModule::KillDSCMPR(QStringLiteral("($1,250.00)")), QStringLiteral("1250.00"));
    GlobalModule::ResetState();
}

} // namespace
