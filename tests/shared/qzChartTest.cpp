/*
 * Tests a chart drawer on four levels: its scale and series arithmetic, its layout, the pixels it
 * paints, and charts with little or nothing to plot. A call to chartColumn() or chartLine()
 * returns the picture and leaves the margins and a list of drawn shapes in the object. The helpers
 * pick labels and boxes out of that list by position, so they have to be called after a chart has
 * been drawn.
 */
#include "shared/qzChart.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>

namespace {

const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);
const QColor kGrey(153, 153, 153);
const QColor kBlack(0, 0, 0);
const QColor kWhite(255, 255, 255);

bool anyPixel(const QImage& img, const QRect& area, const QColor& colour)
{
    // Cutting the area to the picture keeps pixelColor() within range. An area wholly outside
    // gives an empty rectangle, whose right edge lies before its left, so the loops do not run and
    // the answer is false.
    const QRect r = area.intersected(img.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (img.pixelColor(x, y).rgb() == colour.rgb())
                return true;
    return false;
}

std::vector<qzChart::Shape> textsWhere(const qzChart& chart, const std::function<bool(const qzChart::Shape&)>& pick)
{
    std::vector<qzChart::Shape> out;
    for (const auto& s : chart.shapes())
        if (s.kind == qzChart::Shape::Kind::Text && pick(s))
            out.push_back(s);
    return out;
}

// Keeps the order in which the shapes were drawn, with the legend boxes before the columns;
// callers index on that.
std::vector<qzChart::Shape> rects(const qzChart& chart)
{
    std::vector<qzChart::Shape> out;
    for (const auto& s : chart.shapes())
        if (s.kind == qzChart::Shape::Kind::Rect)
            out.push_back(s);
    return out;
}

QStringList valueLabels(const qzChart& chart)
{
    QStringList out;
    // The labels of the value scale are the texts anchored at x 10, whatever the width of the left
    // margin.
    for (const auto& s : textsWhere(chart, [](const qzChart::Shape& s) { return s.anchor.x() == 10; }))
        out << s.text;
    return out;
}

std::vector<qzChart::Shape> categoryLabels(const qzChart& chart)
{
    // The category labels hang 8 below the bottom line, which moves with the height of the label
    // band, so the position is taken from the chart just drawn.
    const double y = double(chart.gridBottom + 8);
    return textsWhere(chart, [y](const qzChart::Shape& s) { return s.anchor.y() == y; });
}

QStringList years()
{
    QStringList out;
    for (int y = 2000; y <= 2025; ++y)
        out << QString::number(y);
    return out;
}

// ---------------------------------------------------------------- scale

TEST(ChartScale, ValueLabelsRoundUpToHundredthsWithoutFloatingNoise)
{
    struct Row {
        double value;
        const char* text;
    };
    // Rounding goes upwards, not to the nearest: 12.341 becomes 12.35 and -12.349 becomes -12.34.
    // The tiny excess left by adding fractions must not count, or 2.4000000000000004 would read
    // 2.41. A small negative value that rounds to zero loses its sign.
    const Row rows[] = {
        {2.4000000000000004, "2.4"},  // what summing 0.2 twelve times gives
        {0.1 * 3, "0.3"},
        {12.341, "12.35"},
        {-12.349, "-12.34"},
        {866.6666, "866.67"},
        {2600, "2600"},
        {12.5, "12.5"},
        {0, "0"},
        {-0.001, "0"},
        {26000, "26000"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(qzChart::valueLabelText(r.value), QString::fromLatin1(r.text)) << r.value;
}

TEST(ChartScale, GridLabelsRunFromMinToMaxInEqualSteps)
{
    struct Row {
        double min, max, steps;
        QStringList labels;
    };
    const Row rows[] = {
        {0, 2.4, 12, {"0", "0.2", "0.4", "0.6", "0.8", "1", "1.2", "1.4", "1.6", "1.8", "2", "2.2", "2.4"}},
        {0, 1, 10, {"0", "0.1", "0.2", "0.3", "0.4", "0.5", "0.6", "0.7", "0.8", "0.9", "1"}},
        {-5, 5, 4, {"-5", "-2.5", "0", "2.5", "5"}},
        {0, 3000, 3, {"0", "1000", "2000", "3000"}},
        {0.1, 0.7, 6, {"0.1", "0.2", "0.3", "0.4", "0.5", "0.6", "0.7"}},
    };
    for (const Row& r : rows) {
        QStringList got;
        // Both ends are labelled, so there is one label more than there are steps: 0 to 2.4 in 12
        // steps is 0.2 apart and gives 13.
        for (int k = 0; k <= r.steps; ++k)
            got << qzChart::valueLabelText(qzChart::gridValue(r.min, r.max, r.steps, k));
        EXPECT_EQ(got, r.labels) << r.min << ".." << r.max << " in " << r.steps;

        qzChart chart;
        // No values, labels or series are passed, so the labels found must come from the scale
        // alone.
        chart.chartColumn(300, 400, "t", r.min, r.max, r.steps, {}, {}, {}, {}, 0, 1);
        EXPECT_EQ(valueLabels(chart), r.labels) << "as drawn";
    }
}

TEST(ChartScale, OnlyFiniteRisingScalesWithStepsAreUsable)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Row {
        double min, max, steps;
        bool usable;
    };
    // The maximum must lie above the minimum, and the number of steps must be positive. Infinity
    // and NaN are refused in any of the places tried here, since no grid position could be worked
    // out from them.
    const Row rows[] = {
        {0, 10, 10, true}, {-3, 0, 3, true},  {5, 5, 10, false},  {10, 0, 10, false},
        {0, 10, 0, false}, {0, 10, -2, false}, {0, inf, 10, false}, {nan, 10, 10, false},
        {0, 10, nan, false},
    };
    for (const Row& r : rows)
        EXPECT_EQ(qzChart::scaleUsable(r.min, r.max, r.steps), r.usable) << r.min << " " << r.max << " " << r.steps;
}

TEST(ChartScale, ValuesSplitIntoSeriesOneAfterAnother)
{
    using R = std::vector<std::pair<qsizetype, qsizetype>>;
    struct Row {
        qsizetype values, series;
        R columns, lines;
    };
    // Each series gets the whole-number share of the values, with the end of a range not included:
    // 130 over 5 gives 26 each. The two kinds of chart differ when there are fewer values than
    // series: with 1 value and 2 series, columns let both series use that value, while lines give
    // both an empty range.
    const Row rows[] = {
        {130, 5, {{0, 26}, {26, 52}, {52, 78}, {78, 104}, {104, 130}},
         {{0, 26}, {26, 52}, {52, 78}, {78, 104}, {104, 130}}},
        {4, 1, {{0, 4}}, {{0, 4}}},
        {0, 1, {{0, 0}}, {{0, 0}}},
        {0, 2, {{0, 0}, {0, 0}}, {{0, 0}, {0, 0}}},
        {7, 2, {{0, 3}, {3, 6}}, {{0, 3}, {3, 6}}},   // the odd value is left out
        {1, 2, {{0, 1}, {0, 1}}, {{0, 0}, {0, 0}}},
        {3, 0, {}, {}},
    };
    // Turned into plain pairs so that whole lists can be compared at once.
    const auto flat = [](const std::vector<qzChart::SeriesRange>& v) {
        R out;
        for (const auto& r : v)
            out.emplace_back(r.first, r.end);
        return out;
    };
    for (const Row& r : rows) {
        EXPECT_EQ(flat(qzChart::columnSeries(r.values, r.series)), r.columns) << r.values << "/" << r.series;
        EXPECT_EQ(flat(qzChart::lineSeries(r.values, r.series)), r.lines) << r.values << "/" << r.series;
    }
}

// ---------------------------------------------------------------- layout

TEST(ChartLayout, MarginsFollowLabelsNamesAndMaximum)
{
    struct Row {
        int rotate;
        QString label;
        QString name;
        double max;
        qint64 labelBand, left, legend;
    };
    // The left margin follows the digits of the maximum, 24 for each and 10 more: 26000 gives 5 *
    // 24 + 10 = 130, and 5 gives 34. The legend band fits 7 for each letter of the name and 25
    // more: "Labor" gives 60, twenty letters give 165 and an empty name leaves 25. The label band
    // grows only in the row with rotation 1.
    const Row rows[] = {
        {0, "2000", "Labor", 26000, 32, 130, 60},
        {1, "2024-12-31", "Labor", 26000, 95, 130, 60},
        {2, "2024-12-31", "Labor", 26000, 32, 130, 60},   // turned, but the band stays 32
        {0, "2024-12-31", "Labor", 26000, 32, 130, 60},
        {0, "a", QString(20, 'x'), 5, 32, 34, 165},
        {0, "a", "", 5, 32, 34, 25},
    };
    for (const Row& r : rows) {
        qzChart chart;
        chart.chartColumn(800, 600, "t", 0, r.max, 5, {1}, {r.label}, {r.name}, {kRed}, r.rotate, 1);
        EXPECT_EQ(chart.labelHeightSpacing, r.labelBand) << r.rotate << " " << r.label.toStdString();
        EXPECT_EQ(chart.yStartPosition, r.left) << r.max;
        EXPECT_EQ(chart.yEndPosition, r.legend) << r.name.toStdString();
        // The label band is taken off the bottom, so a picture 600 high has its bottom line at 568
        // or, with the tall band, at 505.
        EXPECT_EQ(chart.gridBottom, 600 - r.labelBand);
        EXPECT_EQ(chart.gridTop, 30);
    }
}

TEST(ChartLayout, YearlyCostChartPlacesColumnsAndLegend)
{
    // All series lie end to end in one list, 26 years each. Series s in year y is therefore at s *
    // 26 + y, which puts Labor in 2001 at 27.
    QVector<double> values(130, 0.0);
    values[0] = 13000;        // Total, 2000
    values[26 + 1] = 26000;   // Labor, 2001
    const QStringList names{"Total", "Labor", "Part", "Shop", "Tax"};
    const QVector<QColor> colours{QColor(0x7F, 0, 0x7F), QColor(0xFF, 0xFF, 0), QColor(0xFF, 0x47, 0x70),
                                  QColor(0, 0, 0xFF), QColor(0xFF, 0xCC, 0x66)};
    qzChart chart;
    const QImage pic = chart.chartColumn(1460, 732, "Grand Total Vehicle Service Cost", 0, 26000, 26, values,
                                         years(), names, colours, 0, 1);
    ASSERT_EQ(pic.size(), QSize(1460, 732));
    EXPECT_EQ(chart.yStartPosition, 130);
    EXPECT_EQ(chart.yEndPosition, 60);
    EXPECT_EQ(chart.gridBottom, 700);

    const auto labels = valueLabels(chart);
    ASSERT_EQ(labels.size(), 27);
    EXPECT_EQ(labels.front(), "0");
    EXPECT_EQ(labels.at(1), "1000");
    EXPECT_EQ(labels.back(), "26000");

    const auto boxes = rects(chart);
    // A value of zero still leaves a rectangle in the list, so all 130 are counted, after the five
    // legend boxes.
    ASSERT_EQ(boxes.size(), size_t(5 + 130));
    for (int i = 0; i < 5; ++i) {
        // The legend starts at 1460 - 60 = 1400, with the boxes 14 further in and the names 25 in.
        // Entries follow each other 20 apart.
        EXPECT_EQ(boxes[size_t(i)].anchor, QPointF(1414, 34 + 20 * i));
        EXPECT_EQ(boxes[size_t(i)].size, QSizeF(8, 8));
        EXPECT_EQ(boxes[size_t(i)].fill, colours[i]);
    }
    const auto legendNames =
        textsWhere(chart, [](const qzChart::Shape& s) { return s.anchor.x() == 1425; });
    ASSERT_EQ(legendNames.size(), size_t(5));
    EXPECT_EQ(legendNames[4].text, "Tax");
    // The fifth name is at 39 + 4 * 20 = 119, 5 below the anchor of its box.
    EXPECT_EQ(legendNames[4].anchor.y(), 119);

    // First column of the first series: left edge 130.96, 9.38 wide, 335 high.
    const auto& first = boxes[5];
    // A rectangle is anchored at its centre, so half its width or height has to come off to reach
    // an edge.
    EXPECT_NEAR(first.anchor.x() - first.size.width() / 2, 130.96, 0.01);
    EXPECT_NEAR(first.size.width(), 9.38, 0.01);
    // The plot is 700 - 30 = 670 high. 13000 is half of the maximum, so the column is 335 high and
    // its top is at 700 - 335 = 365.
    EXPECT_NEAR(first.anchor.y() - first.size.height() / 2, 365, 1e-9);
    EXPECT_NEAR(first.anchor.y() + first.size.height() / 2, 700, 1e-9);
    // Second series sits 9 whole pixels to the right, one slot further on.
    const auto& labor2001 = boxes[5 + 26 + 1];
    // The plot is 1460 - 130 - 60 = 1270 wide and shared by 26 years, so a slot is about 48.85
    // wide. The distance is one such slot plus the 9 pixels between neighbouring series.
    EXPECT_NEAR(labor2001.anchor.x() - first.anchor.x(), 9 + 1270.0 / 26, 1e-9);
    // The value equals the maximum, so the column reaches the top line exactly.
    EXPECT_NEAR(labor2001.anchor.y() - labor2001.size.height() / 2, 30, 1e-9);

    // The pixels agree: purple at the middle of the first column, white above it.
    EXPECT_EQ(pic.pixelColor(135, 500).rgb(), colours[0].rgb());
    // Row 350 lies 15 pixels above the top of this column, at the same x.
    EXPECT_EQ(pic.pixelColor(135, 350).rgb(), kWhite.rgb());
}

TEST(ChartLayout, CategoryLabelsAreBoundedByValuesAndTurnedWhenAsked)
{
    struct Row {
        int rotate;
        QVector<double> values;
        size_t drawn;
        double rotation;
    };
    // A label without a value is not drawn: one value with three labels draws "Jan" alone. Here
    // both 1 and 3 turn the labels by a quarter.
    const Row rows[] = {
        {0, {1, 2, 3}, 3, 0},
        {0, {1}, 1, 0},          // fewer values than labels
        {1, {1, 2, 3}, 3, -90},
        {3, {1, 2}, 2, -90},
        {0, {}, 0, 0},
    };
    const QStringList labels{"Jan", "Feb", "Mar"};
    for (const Row& r : rows) {
        qzChart chart;
        chart.chartLine(600, 400, "t", 0, 5, 5, r.values, labels, {"A"}, {kRed}, r.rotate, 1);
        const auto drawn = categoryLabels(chart);
        ASSERT_EQ(drawn.size(), r.drawn) << r.rotate << " with " << r.values.size();
        // Slots are shared out by the number of labels, not of values, so a short list does not
        // spread. Here the plot is 600 - 34 - 32 = 534 wide, each slot 178, and the first centre
        // is at 34 + 89 = 123.
        const double pitch = double(600 - chart.yStartPosition - chart.yEndPosition) / 3;
        for (size_t i = 0; i < drawn.size(); ++i) {
            EXPECT_EQ(drawn[i].text, labels.at(qsizetype(i)));
            EXPECT_EQ(drawn[i].rotation, r.rotation);
            const double centre = double(chart.yStartPosition) + pitch / 2 + double(i) * pitch;
            // A turned label is anchored 4 to the right of the slot centre, the first one at 127.
            EXPECT_NEAR(drawn[i].anchor.x(), r.rotation == 0 ? centre : centre + 4, 1e-9);
        }
    }
}

TEST(ChartLayout, ReusedDrawerLaysOutTheNextChartLikeAFreshOne)
{
    qzChart reused;
    // The first chart has longer labels and a longer series name than the second, so a margin or a
    // shape left over from it would show up in the comparisons.
    reused.chartColumn(800, 600, "a", 0, 10, 10, {1, 2}, {"2024-01", "2024-02"}, {"Quantity"}, {kRed}, 1, 1);
    reused.chartColumn(800, 600, "b", 0, 10, 10, {1, 2}, {"x", "y"}, {"Cost"}, {kBlue}, 1, 1);
    qzChart fresh;
    fresh.chartColumn(800, 600, "b", 0, 10, 10, {1, 2}, {"x", "y"}, {"Cost"}, {kBlue}, 1, 1);
    EXPECT_EQ(reused.labelHeightSpacing, fresh.labelHeightSpacing);
    EXPECT_EQ(reused.yEndPosition, fresh.yEndPosition);
    EXPECT_EQ(reused.yStartPosition, fresh.yStartPosition);
    EXPECT_EQ(reused.shapes().size(), fresh.shapes().size());
}

// ---------------------------------------------------------------- pixels
// 400 x 300, scale 0..10 in 10 steps, two labels: left margin 58, legend
// band 32, grid from y 268 up to 30, slots 155 wide centred at 135.5 and 290.5.

struct Probe {
    int x, y;
    QColor colour;
    int slack = 0;   // accept the colour anywhere this many pixels around
};

// A slack of 0 looks at one pixel and a slack of 1 at a square of 3 by 3, which is needed where
// smoothing or rounding may move a thin line by a pixel.
void expectProbes(const QImage& pic, const std::vector<Probe>& probes, const char* what)
{
    for (const Probe& p : probes)
        EXPECT_TRUE(anyPixel(pic, QRect(p.x - p.slack, p.y - p.slack, 2 * p.slack + 1, 2 * p.slack + 1), p.colour))
            << what << ": expected " << p.colour.name().toStdString() << " at " << p.x << "," << p.y << " got "
            << pic.pixelColor(p.x, p.y).name().toStdString();
}

TEST(ChartPixels, ColumnsRiseFromTheBottomLineInGroupsPerSlot)
{
    qzChart chart;
    // Red: 5 and 10; blue: 10 and -2 (hangs below the bottom line).
    const QImage pic =
        chart.chartColumn(400, 300, "Costs", 0, 10, 10, {5, 10, 10, -2}, {"a", "b"}, {"A", "B"}, {kRed, kBlue}, 0, 1);
    ASSERT_EQ(pic.size(), QSize(400, 300));
    ASSERT_EQ(chart.gridBottom, 268);
    // One unit of value is 238 / 10 = 23.8 pixels high. A 5 thus reaches 268 - 119 = 149 and a 10
    // reaches 30, while -2 would go down to about 316 and is cut by the picture's edge at 300. The
    // grid line probed between the groups is that of value 3, at about 197.
    expectProbes(pic,
                 {
                     {100, 200, kRed},    // red slot a, rising to y 149
                     {100, 140, kWhite},  // above it
                     {168, 50, kBlue},    // blue slot a, full height
                     {168, 25, kWhite},   // nothing above the top line
                     {258, 50, kRed},     // red slot b, full height
                     {320, 285, kBlue},   // blue slot b below the bottom line
                     {320, 232, kWhite},  // but not above it
                     {212, 197, kGrey, 1},  // a grid line between the groups
                 },
                 "columns");
}

TEST(ChartPixels, LinesJoinMarkedPointsAtSlotCentres)
{
    qzChart chart;
    const QImage pic = chart.chartLine(400, 300, "Costs", 0, 10, 10, {5, 10}, {"a", "b"}, {"A"}, {kRed}, 0, 1);
    ASSERT_EQ(pic.size(), QSize(400, 300));
    // The points are at 135.5,149 and 290.5,30, so the middle of the line is at about 213,90. The
    // outline is probed 4 pixels left of the first centre.
    expectProbes(pic,
                 {
                     {136, 149, kRed},       // marker of 5 in slot a
                     {132, 149, kBlack},     // its outline
                     {291, 30, kRed},        // marker of 10 in slot b
                     {213, 90, kRed, 1},     // half way along the line
                     {213, 200, kWhite},     // well below it
                 },
                 "lines");
}

TEST(ChartPixels, GridStyleChoosesLinesAndTicks)
{
    struct Row {
        int gridStyle;
        bool horizontal, leftAxis, rightAxis, fullHeight;
    };
    const Row rows[] = {
        {0, false, false, false, false},
        {1, true, false, false, false},
        {2, true, true, false, false},
        {3, true, true, true, false},
        {4, true, true, true, true},
    };
    for (const Row& r : rows) {
        qzChart chart;
        // Values at the minimum: nothing but the grid stands in the plot.
        const QImage pic = chart.chartColumn(400, 300, "t", 0, 10, 10, {0, 0}, {"a", "b"}, {"A"}, {kRed}, 0, r.gridStyle);
        // Grey is the colour of the grid, so finding it in a small area tells whether a grid line
        // or tick crosses there.
        const auto grey = [&](const QRect& area) { return anyPixel(pic, area, kGrey); };
        // Value 5 lies at 268 - 5 * 23.8 = 149, within the four rows looked at. The lines of 6 and
        // 7 are at about 125 and 101, which leaves the rows used below free of horizontal lines.
        EXPECT_EQ(grey(QRect(95, 147, 10, 4)), r.horizontal) << r.gridStyle;     // line at y 149
        // Rows 108..117 lie between two grid lines.
        EXPECT_EQ(grey(QRect(56, 108, 4, 10)), r.leftAxis) << r.gridStyle;       // x 58
        EXPECT_EQ(grey(QRect(366, 108, 4, 10)), r.rightAxis) << r.gridStyle;     // x 368
        EXPECT_EQ(grey(QRect(133, 108, 6, 10)), r.fullHeight) << r.gridStyle;    // slot centre 135.5
        // In style 4 the line through the slot centre replaces the tick below it, so exactly one
        // of the two is found there; the other styles have the tick.
        EXPECT_EQ(grey(QRect(133, 269, 6, 3)), !r.fullHeight) << "tick below slot a, style " << r.gridStyle;
        EXPECT_EQ(valueLabels(chart).size(), 11) << r.gridStyle;
    }
}

// ---------------------------------------------------------------- empty and degenerate

TEST(ChartEmpty, NothingToPlotGivesAnEmptyChartOfTheRequestedSize)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Row {
        const char* name;
        double min, max, steps;
        QVector<double> values;
        QStringList labels;
        QStringList names;
        QVector<QColor> colours;
        int valueLabels;
        size_t categoryLabels;
    };
    // The two label counts fail separately. A scale that cannot be used drops the value labels but
    // keeps the category labels, while missing values drop the category labels and leave the
    // scale. With 10 steps a usable scale has 11 labels.
    const Row rows[] = {
        {"no values", 0, 10, 10, {}, {"a", "b"}, {"A"}, {kRed}, 11, 0},
        {"no labels", 0, 10, 10, {3, 4}, {}, {"A"}, {kRed}, 11, 0},
        {"max equals min", 5, 5, 10, {5, 5}, {"a", "b"}, {"A"}, {kRed}, 0, 2},
        {"max below min", 10, 0, 10, {5, 5}, {"a", "b"}, {"A"}, {kRed}, 0, 2},
        {"zero steps", 0, 10, 0, {5, 5}, {"a", "b"}, {"A"}, {kRed}, 0, 2},
        {"scale not a number", nan, 10, 10, {5, 5}, {"a", "b"}, {"A"}, {kRed}, 0, 2},
        {"a single line point", 0, 10, 10, {5}, {"a"}, {"A"}, {kRed}, 11, 1},
        {"no series", 0, 10, 10, {5, 5}, {"a", "b"}, {}, {}, 11, 2},
    };
    for (const Row& r : rows) {
        for (const bool columns : {true, false}) {
            // One value is enough for a column, so this case is empty for lines alone, which need
            // two points. The name is wrapped because comparing two char pointers would compare
            // addresses, not text.
            if (columns && QByteArray(r.name) == "a single line point")
                continue;
            qzChart chart;
            QImage pic;
            ASSERT_NO_THROW(pic = columns ? chart.chartColumn(500, 400, "Empty", r.min, r.max, r.steps, r.values,
                                                              r.labels, r.names, r.colours, 0, 1)
                                          : chart.chartLine(500, 400, "Empty", r.min, r.max, r.steps, r.values,
                                                            r.labels, r.names, r.colours, 0, 1))
                << r.name;
            EXPECT_EQ(pic.size(), QSize(500, 400)) << r.name;
            // The series colour shows only in the legend box.
            const QRect plot(0, 0, int(500 - chart.yEndPosition), 400);
            // The legend band is left out of the searched area, since its box is painted in the
            // series colour even when nothing is plotted.
            EXPECT_FALSE(anyPixel(pic, plot, kRed)) << r.name << (columns ? " columns" : " lines");
            EXPECT_EQ(valueLabels(chart).size(), r.valueLabels) << r.name;
            EXPECT_EQ(categoryLabels(chart).size(), r.categoryLabels) << r.name;
            EXPECT_EQ(textsWhere(chart, [](const qzChart::Shape& s) { return s.text == "Empty"; }).size(), size_t(1))
                << r.name;
        }
    }
}

TEST(ChartEmpty, NoRoomGivesAnEmptyPicture)
{
    qzChart chart;
    // A picture without any area comes back as a null image, not as an exception.
    EXPECT_TRUE(chart.chartColumn(0, 0, "t", 0, 10, 10, {1}, {"a"}, {"A"}, {kRed}, 0, 1).isNull());
    // Narrower than its margins: drawn without failing.
    EXPECT_EQ(chart.chartLine(24, 10, "t", 0, 10, 10, {1, 2}, {"a", "b"}, {"A"}, {kRed}, 1, 4).size(), QSize(24, 10));
}

TEST(ChartEmpty, ValuesFarOutsideTheScaleAreCutAtTheEdge)
{
    qzChart chart;
    // A height worked out from 1e300 is beyond what an int can hold, so it has to be limited
    // before painting. Both signs are tried because one column leaves the picture at the top and
    // the other at the bottom.
    const QImage pic = chart.chartColumn(400, 300, "t", 0, 10, 10, {1e300, -1e300}, {"a", "b"}, {"A"}, {kRed}, 0, 1);
    EXPECT_TRUE(anyPixel(pic, QRect(100, 0, 10, 5), kRed));     // up past the top
    EXPECT_TRUE(anyPixel(pic, QRect(250, 295, 10, 5), kRed));   // down past the bottom
}

TEST(ChartEmpty, FewerColoursThanSeriesNamesIsRefused)
{
    qzChart chart;
    // Colours are matched to series names by position, so a second name without a colour is
    // refused with an exception. Both kinds of chart do this, and an empty colour list counts as
    // too short as well.
    EXPECT_THROW(chart.chartColumn(400, 300, "t", 0, 10, 10, {1, 2}, {"a"}, {"A", "B"}, {kRed}, 0, 1),
                 std::invalid_argument);
    EXPECT_THROW(chart.chartLine(400, 300, "t", 0, 10, 10, {1, 2}, {"a"}, {"A", "B"}, {}, 0, 1),
                 std::invalid_argument);
}

} // namespace
