#include "platform/widgets/ColumnWidths.h"

#include <gtest/gtest.h>

using platform::ColumnWidth;
using platform::LayoutColumnWidths;
using platform::ParseColumnWidths;

namespace {

struct LayoutCase {
    const char* text;
    int columns;
    int available;
    QList<int> expected;
    bool withinEdge = false;   // a list without a horizontal scroll bar
};

class ColumnLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(ColumnLayout, GivesEachColumnItsWidth)
{
    const LayoutCase& c = GetParam();
    EXPECT_EQ(LayoutColumnWidths(QString::fromUtf8(c.text), c.columns, c.available, c.withinEdge), c.expected)
        << "\"" << c.text << "\" over " << c.available;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ColumnLayout,
    ::testing::Values(
        // shares of what is left
        LayoutCase{"*,0*,.3*", 3, 130, {100, 0, 30}},
        LayoutCase{"*,0*,*,*,*,0*,0*", 7, 400, {100, 0, 100, 100, 100, 0, 0}},
        LayoutCase{".0*,.99*,.00*,.00*,.00*,.00*", 6, 500, {0, 500, 0, 0, 0, 0}},
        LayoutCase{"2*,*", 2, 300, {200, 100}},
        // fixed widths, with "*" taking the rest
        LayoutCase{"100,50,*", 3, 400, {100, 50, 250}},
        LayoutCase{"200,050,400", 3, 1000, {200, 50, 400}},
        // percentages of the whole width
        LayoutCase{"25%,75%", 2, 400, {100, 300}},
        LayoutCase{"0%,100%,0%", 3, 300, {0, 300, 0}},
        LayoutCase{"15%,11%,08%,08%,11%,11%,07%,06%,06%,00%,00%", 11, 1000,
                   {150, 110, 80, 80, 110, 110, 70, 60, 60, 0, 0}},
        // mixed: percent and fixed first, shares split the rest
        LayoutCase{"15%,*,20%", 3, 1000, {150, 650, 200}},
        LayoutCase{"10%,100,*", 3, 500, {50, 100, 350}},
        // missing entries count as "*", extra entries are ignored
        LayoutCase{"40%", 4, 1000, {400, 200, 200, 200}},
        LayoutCase{"", 2, 301, {151, 150}},
        LayoutCase{".30*,*,.30*,*,.20*,.30*,0,0,0,0,0", 10, 310, {30, 100, 30, 100, 20, 30, 0, 0, 0, 0}},
        // rounding never loses or gains a pixel at the right edge
        LayoutCase{"*,*,*", 3, 100, {33, 34, 33}},
        // fixed widths wider than the list leave shares nothing
        LayoutCase{"300,*", 2, 200, {300, 0}},
        // an entry that cannot be read counts as "*"
        LayoutCase{"abc,100", 2, 300, {200, 100}},
        LayoutCase{"-5,*", 2, 100, {50, 50}},
        LayoutCase{"*", 0, 100, {}},
        // columns that add up to more than the list: past its edge when it
        // can scroll; else the one crossing the edge ends there
        LayoutCase{"15%,11%,08%,08%,11%,11%,07%,06%,06%,08%,10%,00%,00%", 13, 1000,
                   {150, 110, 80, 80, 110, 110, 70, 60, 60, 80, 100, 0, 0}},
        LayoutCase{"15%,11%,08%,08%,11%,11%,07%,06%,06%,08%,10%,00%,00%", 13, 1000,
                   {150, 110, 80, 80, 110, 110, 70, 60, 60, 80, 90, 0, 0}, true},
        LayoutCase{"300,*,50", 3, 200, {200, 0, 0}, true},
        LayoutCase{"25%,75%", 2, 400, {100, 300}, true}));

TEST(ColumnWidthText, ReadsEachKindOfEntry)
{
    const QList<ColumnWidth> expected{{ColumnWidth::Fixed, 100},
                                      {ColumnWidth::Percent, 25},
                                      {ColumnWidth::Share, 1},
                                      {ColumnWidth::Share, 0.3},
                                      {ColumnWidth::Fixed, 0}};
    EXPECT_EQ(ParseColumnWidths(QStringLiteral(" 100 , 25% ,*, .3*,0")), expected);
    EXPECT_TRUE(ParseColumnWidths(QStringLiteral("  ")).isEmpty());
}

} // namespace
