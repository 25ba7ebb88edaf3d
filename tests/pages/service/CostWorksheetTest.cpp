/*
 * Checks the text and number conversions behind a cost worksheet: amounts become signed dollar
 * text, and typed or shown text becomes numbers again. The cases run free functions on literal
 * values, so no page or database is needed. The last test pins the exact wording of the target
 * choices and the delete question.
 */
#include "pages/service/CostWorksheet.h"

#include <gtest/gtest.h>

namespace {

using namespace CostWorksheet;

TEST(CostWorksheetTest, AmountsAndTotalsShowDollarSignGroupsAndTwoDecimals)
{
    // Rounding comes before sign and grouping: -0.001 rounds to zero and takes the plus sign, and
    // 999.995 carries into a new thousands group.
    const std::pair<double, const char*> cases[] = {
        {12.5, "$+12.50"},          {-2.25, "$-2.25"},   {10.25, "$+10.25"},
        {1234567.891, "$+1,234,567.89"}, {0, "$+0.00"},   {-5, "$-5.00"},
        {0.006, "$+0.01"},          {-0.001, "$+0.00"},  {999.995, "$+1,000.00"},
    };
    for (const auto& [amount, text] : cases)
        EXPECT_EQ(MoneyText(amount), QString::fromLatin1(text)) << amount;
}

TEST(CostWorksheetTest, TypedTextCountsByItsLeadingNumberAndShownCellsReadBack)
{
    // Reading stops at the second point, so "1.2.3" gives 1.2; "1e999" overflows a double and
    // counts as 0, not infinity.
    const std::pair<const char*, double> typed[] = {
        {"12.5", 12.5}, {"", 0}, {"abc", 0}, {"1.2.3", 1.2}, {".5", 0.5}, {"1e999", 0}, {"0.006", 0.006},
    };
    for (const auto& [text, amount] : typed)
        EXPECT_DOUBLE_EQ(EnteredAmount(QString::fromLatin1(text)), amount) << text;
    // Every shown amount reads back as what it shows.
    for (double v : {12.5, -2.25, 1234567.89, 0.0, -1234.5})
        EXPECT_DOUBLE_EQ(CellAmount(MoneyText(v)), v) << v;
    // Rounding is lost for good: 0.006 is shown as $+0.01, so the cell reads back 0.01.
    EXPECT_DOUBLE_EQ(CellAmount(MoneyText(0.006)), 0.01);
}

TEST(CostWorksheetTest, ChoicesNameTheFiveCostFieldsAndTheQuestionNamesThePosition)
{
    EXPECT_EQ(TargetChoices(), (QStringList{"Please Select", "Labor Cost", "Part Cost", "Shop Supplies", "Discount",
                                            "Tax"}));
    EXPECT_EQ(TargetOf(QStringLiteral("Please Select")), Target::None);
    EXPECT_EQ(TargetOf(QStringLiteral("Labor Cost")), Target::Labor);
    EXPECT_EQ(TargetOf(QStringLiteral("Part Cost")), Target::Parts);
    EXPECT_EQ(TargetOf(QStringLiteral("Shop Supplies")), Target::Shop);
    EXPECT_EQ(TargetOf(QStringLiteral("Discount")), Target::Discount);
    EXPECT_EQ(TargetOf(QStringLiteral("Tax")), Target::Tax);
    EXPECT_EQ(TargetOf(QString()), Target::None);
    EXPECT_EQ(DeleteQuestion(QStringLiteral("$-2.25"), 2), QStringLiteral("Do you want to delete amount $-2.25 in row 2?"));
}

} // namespace
