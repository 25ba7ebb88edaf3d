/*
 * Checks how posted service costs become a chart: the scale, the two questions put to the user,
 * the choice of rows by name, and the picture in the chart window. Tests post costs, queue answers
 * to the questions and call ChartDo with a RecordingChart, which keeps the arguments of each
 * drawing call. An empty list of calls therefore means that no chart was drawn. WinChart is one
 * shared window, so TearDown closes it before the next test.
 */
#include "shared/CostCharts.h"

#include "data/CostAccumulators.h"
#include "shared/WinChart.h"
#include "shared/qzChart.h"

#include "../data/OpenDataFixture.h"
#include "StoredRecords.h"

#include <QApplication>
#include <QCoreApplication>

#include <cmath>
#include <limits>

namespace {

using platform::Button;

// Keeps what the chart routine hands over and draws it as usual.
class RecordingChart : public qzChart {
public:
    // The arguments of one drawing call and the picture it gave. columns is true for a bar chart
    // and false for a line chart.
    struct Call {
        bool columns = false;
        int width = 0;
        int height = 0;
        QString title;
        double min = 0, max = 0, steps = 0;
        QVector<double> values;
        QStringList labels, names;
        QVector<QColor> colours;
        int rotateLabels = -1, gridStyle = -1;
        QImage picture;
    };
    std::vector<Call> calls;

    QImage chartColumn(int width, int height, const QString& title, double min, double max, double steps,
                       const QVector<double>& values, const QStringList& labels, const QStringList& seriesNames,
                       const QVector<QColor>& colours, int rotateLabels, int gridStyle) override
    {
        // The real drawing is kept, so that a test can compare this picture with the one the
        // window shows.
        QImage pic = qzChart::chartColumn(width, height, title, min, max, steps, values, labels, seriesNames, colours,
                                          rotateLabels, gridStyle);
        // The values are matched to the fields of Call by position, so a field added or moved
        // there must be changed in both overrides.
        calls.push_back({true, width, height, title, min, max, steps, values, labels, seriesNames, colours,
                         rotateLabels, gridStyle, pic});
        return pic;
    }
    QImage chartLine(int width, int height, const QString& title, double min, double max, double steps,
                     const QVector<double>& values, const QStringList& labels, const QStringList& seriesNames,
                     const QVector<QColor>& colours, int rotateLabels, int gridStyle) override
    {
        QImage pic = qzChart::chartLine(width, height, title, min, max, steps, values, labels, seriesNames, colours,
                                        rotateLabels, gridStyle);
        calls.push_back({false, width, height, title, min, max, steps, values, labels, seriesNames, colours,
                         rotateLabels, gridStyle, pic});
        return pic;
    }
};

class CostChartsTest : public OpenDataFixture {
protected:
    void TearDown() override
    {
        WinChart::instance()->close();
        // Runs the deletions that are still waiting from deleteLater(), which would otherwise wait
        // for an event loop, before the base fixture goes.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        OpenDataFixture::TearDown();
    }

    static void post(const QString& vehicle, const QString& vendor, const QString& date, double labor, double parts,
                     double shop, double tax)
    {
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(GlobalModule::PostServiceChange(
            std::nullopt, testing_support::serviceCost(vehicle, date, QStringLiteral("Roof"), vendor, labor, parts, shop, tax)));
    }

    // Value of one series and year in what was handed to the drawer.
    static double at(const RecordingChart::Call& call, int series, int year)
    {
        // The values lie in one flat list, one run of years after another, with the first label
        // being 2000. With 26 years, series 4 in 2021 is at 4 * 26 + 21 = 125. The year has to lie
        // within the labels.
        const qsizetype years = call.labels.size();
        return call.values.at(series * years + (year - 2000));
    }

    // Queues the answers to both questions of ChartDo, which must happen before the call.
    void answer(const QString& kind, Button scope, Button style)
    {
        dialogs.expect(QStringLiteral("Do you want Chart for ") + kind + QStringLiteral(" or Grand Total?"), scope);
        // Cancelling the first question ends the routine, so a second one queued here would never
        // be shown.
        if (scope != Button::Cancel)
            dialogs.expect(QStringLiteral("Do you want Bar or Line Char?"), style);
    }
};

TEST_F(CostChartsTest, ScaleFollowsTheLargestValue)
{
    struct Case {
        QVector<double> values;
        double minimum, maximum, steps;
    };
    // The top is the next full unit above the largest value, where the unit is a power of ten: 7.5
    // gives 8, 20 gives 30 and 4321 gives 5000. A value already on a unit still moves up, as 100
    // to 200. The unit stops at 1000 at first, so 25000 needs 26 steps; for 2000000 it becomes
    // 10000, which gives 201 steps. A negative value becomes the minimum as it is, and NaN is
    // passed over.
    const Case cases[] = {
        {{}, 0, 1, 10},
        {{0, 0}, 0, 1, 10},
        {{7.5, 2}, 0, 8, 10},
        {{20}, 0, 30, 10},
        {{99.99}, 0, 100, 10},
        {{100}, 0, 200, 10},
        {{999}, 0, 1000, 10},
        {{4321, 12}, 0, 5000, 10},
        {{25000}, 0, 26000, 26},
        {{-35.5, 12, -3}, -35.5, 20, 10},
        {{std::numeric_limits<double>::quiet_NaN(), 5}, 0, 6, 10},
        // Beyond 1000 units the unit grows instead of the step count.
        {{998999}, 0, 999000, 999},
        {{2000000}, 0, 2010000, 201},
    };
    for (const Case& c : cases) {
        double minimum = 0, maximum = 0, steps = 0;
        GlobalModule::ChartSetScale(c.values, minimum, maximum, steps);
        EXPECT_EQ(minimum, c.minimum) << c.values.value(0);
        EXPECT_EQ(maximum, c.maximum) << c.values.value(0);
        EXPECT_EQ(steps, c.steps) << c.values.value(0);
    }
    double minimum = 0, maximum = 0, steps = 0;
    // Close to the largest double, rounding up must not overflow to infinity, and the number of
    // steps must stay bounded.
    GlobalModule::ChartSetScale({1.7e308}, minimum, maximum, steps);
    EXPECT_GE(maximum, 1.7e308);
    EXPECT_TRUE(std::isfinite(maximum));
    EXPECT_LE(steps, 1000);
}

TEST_F(CostChartsTest, BarChartOfOneVehicleShowsItsFiveSeriesByYear)
{
    post("Bounder", "Cummins", "4/2/2019", 100, 50, 0, 10);
    post("Bounder", "Cummins", "9/9/2021", 20, 0, 5, 0);
    post("Toad", "Cummins", "9/9/2021", 999, 0, 0, 0);

    // Asked for from a page: the chart still opens as a window of its own.
    QWidget mainWindow;
    mainWindow.show();
    mainWindow.activateWindow();
    QApplication::processEvents();
    // The check for a missing parent below means something only if another window was active when
    // the chart opened.
    ASSERT_EQ(QApplication::activeWindow(), &mainWindow);

    answer(QStringLiteral("Vehicle"), Button::Action, Button::Action);
    RecordingChart drawer;
    // The name is asked for in lower case while the costs are stored under "Bounder". The rows are
    // found all the same, and the title repeats the name as asked.
    GlobalModule::ChartDo(QStringLiteral("bounder"), QStringLiteral("vehiclecounters"), QStringLiteral("Vehicle"),
                          drawer);
    dialogs.verifyAllShown();
    EXPECT_EQ(WinChart::instance()->parentWidget(), nullptr);
    ASSERT_EQ(dialogs.shown().size(), 2u);
    const platform::Message& first = dialogs.shown().front();
    EXPECT_EQ(first.explanation, QStringLiteral(" "));
    EXPECT_EQ(first.actionButton, QStringLiteral("Vehicle"));
    EXPECT_EQ(first.cancelButton, QStringLiteral("Cancel"));
    EXPECT_EQ(first.alternateButton, QStringLiteral("Grand Total"));
    EXPECT_EQ(dialogs.shown().back().actionButton, QStringLiteral("Bar Chart"));
    EXPECT_EQ(dialogs.shown().back().alternateButton, QStringLiteral("Line Chart"));
    // Both questions: the question icon, one title, the alternate answer the default.
    for (const platform::Message& m : dialogs.shown()) {
        EXPECT_EQ(m.title, QStringLiteral("Chart Select - Vehicle Service Cost"));
        EXPECT_EQ(m.icon, platform::Icon::Question);
        EXPECT_TRUE(m.alternateIsDefault);
    }

    ASSERT_EQ(drawer.calls.size(), 1u);
    const RecordingChart::Call& call = drawer.calls.front();
    EXPECT_TRUE(call.columns);
    EXPECT_EQ(call.title, QStringLiteral("bounder Service Cost"));
    // The years run on to 2025 although the last cost posted is from 2021; years without costs
    // hold zeros.
    ASSERT_EQ(call.labels.size(), 26);
    EXPECT_EQ(call.labels.front(), QStringLiteral("2000"));
    EXPECT_EQ(call.labels.back(), QStringLiteral("2025"));
    EXPECT_EQ(call.names, QStringList({"Total", "Labor", "Part", "Shop", "Tax"}));
    // One colour for each series, in the same order as the names.
    EXPECT_EQ(call.colours, QVector<QColor>({QColor(0x7F007F), QColor(0xFFFF00), QColor(0xFF4770), QColor(0x0000FF),
                                             QColor(0xFFCC66)}));
    // 5 series of 26 years.
    ASSERT_EQ(call.values.size(), 130);
    // One row for each series, with 2019 first and 2021 second. The totals are sums of the other
    // four: 100 + 50 + 0 + 10 = 160 and 20 + 0 + 5 + 0 = 25. The 999 posted for Toad must not
    // appear.
    const double expected[5][2] = {{160, 25}, {100, 20}, {50, 0}, {0, 5}, {10, 0}};
    for (int series = 0; series < 5; ++series) {
        for (int year = 2000; year <= 2025; ++year) {
            const double want = year == 2019 ? expected[series][0] : year == 2021 ? expected[series][1] : 0;
            EXPECT_DOUBLE_EQ(at(call, series, year), want) << series << " " << year;
        }
    }
    EXPECT_EQ(call.min, 0);
    // The largest value is 160, which the scale takes up to the next hundred.
    EXPECT_EQ(call.max, 200);
    EXPECT_EQ(call.steps, 10);
    EXPECT_EQ(call.rotateLabels, 0);
    EXPECT_EQ(call.gridStyle, 1);

    WinChart* win = WinChart::instance();
    // The picture is drawn at the size of the canvas, so it fills it without scaling.
    EXPECT_EQ(QSize(call.width, call.height), win->cvsChart->size());
    EXPECT_EQ(win->cvsChart->Backdrop(), call.picture);
    EXPECT_FALSE(call.picture.isNull());
    EXPECT_TRUE(win->isVisible());
}

// Names differing only in letter case are two records: each charts its own
// costs, a vehicle named "Total" too beside the grand total.
TEST_F(CostChartsTest, EachNameChartsItsOwnRowBesideItsLetterCaseTwin)
{
    post("BUS", "Cummins", "9/9/2021", 700, 0, 0, 0);
    post("Bus", "Cummins", "9/9/2021", 100, 0, 0, 0);
    post("Total", "Cummins", "9/9/2021", 5, 0, 0, 0);
    // "bus" has no row of its own and takes the first that matches without regard to case, BUS
    // with 700. The vehicle "Total" must give its own 5 and not the grand total of 805.
    const std::pair<const char*, double> cases[] = {{"BUS", 700}, {"Bus", 100}, {"Total", 5}, {"bus", 700}};
    for (const auto& [name, total] : cases) {
        SCOPED_TRACE(name);
        answer(QStringLiteral("Vehicle"), Button::Action, Button::Action);
        RecordingChart drawer;
        GlobalModule::ChartDo(QLatin1String(name), QStringLiteral("vehiclecounters"), QStringLiteral("Vehicle"), drawer);
        dialogs.verifyAllShown();
        ASSERT_EQ(drawer.calls.size(), 1u);
        EXPECT_DOUBLE_EQ(at(drawer.calls.front(), 0, 2021), total);
    }
}

// A vehicle, component or vendor without costs of its own charts nothing
// beside a stored twin named alike but for letter case, nor the grand total
// when named "Total"; a name none of its kind has exactly still charts
// under the case-blind match.
TEST_F(CostChartsTest, NoRecordChartsItsLetterCaseTwinsCosts)
{
    // One kind of record: its name in the questions, its table of yearly costs, its table of
    // records, and a function that builds a cost with the name in the place belonging to that
    // kind.
    struct Kind {
        const char* kind;
        const char* counters;
        const char* records;
        GlobalModule::ServiceCost (*cost)(const QString& name, double labor);
    };
    const Kind kinds[] = {
        {"Vehicle", "vehiclecounters", "t_vehicle",
         [](const QString& n, double labor) {
             return testing_support::serviceCost(n, QStringLiteral("9/9/2021"), QStringLiteral("Roof"),
                                                 QStringLiteral("Cummins"), labor, 0);
         }},
        {"Component", "partcounters", "t_parts",
         [](const QString& n, double labor) {
             return testing_support::serviceCost(QStringLiteral("Bus"), QStringLiteral("9/9/2021"), n,
                                                 QStringLiteral("Cummins"), labor, 0);
         }},
        {"Vendor", "Vendorcounters", "t_vendor",
         [](const QString& n, double labor) {
             return testing_support::serviceCost(QStringLiteral("Bus"), QStringLiteral("9/9/2021"),
                                                 QStringLiteral("Roof"), n, labor, 0);
         }},
    };
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.kind);
        // The records exist before costs are posted, so "Jeep" is a known name without costs.
        exec(QStringLiteral("INSERT INTO %1 (name) VALUES ('Jeep'), ('JEEP'), ('Toad')").arg(QLatin1String(k.records)));
        ASSERT_TRUE(GlobalModule::PostServiceChange(std::nullopt, k.cost(QStringLiteral("JEEP"), 40)));
        // The cost goes to "toad" while the record is "Toad"; no record bears the posted spelling.
        ASSERT_TRUE(GlobalModule::PostServiceChange(std::nullopt, k.cost(QStringLiteral("toad"), 9)));
        // -1 stands for no chart. "Jeep" must not borrow the 40 of "JEEP", and "Total", which is
        // no record here, must not pick up the grand total. "Toad" may use the costs of "toad",
        // since no other record claims them.
        const std::pair<const char*, double> cases[] = {{"Jeep", -1}, {"JEEP", 40}, {"Toad", 9}, {"Total", -1}};
        for (const auto& [name, total] : cases) {
            SCOPED_TRACE(name);
            answer(QLatin1String(k.kind), Button::Action, Button::Action);
            // Only a name without costs brings up this message, and then nothing reaches the
            // drawer.
            if (total < 0)
                dialogs.expect(QStringLiteral("Sorry, nothing to show. All amounts are zero!"));
            RecordingChart drawer;
            GlobalModule::ChartDo(QLatin1String(name), QLatin1String(k.counters), QLatin1String(k.kind), drawer);
            dialogs.verifyAllShown();
            ASSERT_EQ(drawer.calls.size(), total < 0 ? 0u : 1u);
            if (total >= 0) {
                EXPECT_DOUBLE_EQ(at(drawer.calls.front(), 0, 2021), total);
            }
        }
    }
}

TEST_F(CostChartsTest, GrandTotalLineChartReachesTheNewestYear)
{
    post("Bounder", "Cummins", "4/2/2019", 100, 0, 0, 0);
    post("Toad", "Dometic", "2/2/2027", 30, 0, 0, 2.5);

    // The alternate button means the grand total in the first question and a line chart in the
    // second.
    answer(QStringLiteral("Vendor"), Button::Alternate, Button::Alternate);
    RecordingChart drawer;
    GlobalModule::ChartDo(QStringLiteral("Dometic"), QStringLiteral("Vendorcounters"), QStringLiteral("Vendor"),
                          drawer);
    ASSERT_EQ(drawer.calls.size(), 1u);
    const RecordingChart::Call& call = drawer.calls.front();
    EXPECT_FALSE(call.columns);
    EXPECT_EQ(call.title, QStringLiteral("Grand Total Vendor Service Cost"));
    // A cost dated 2027 stretches the axis past 2025: 2000 to 2027 makes 28 years.
    ASSERT_EQ(call.labels.size(), 28);
    EXPECT_EQ(call.labels.back(), QStringLiteral("2027"));
    ASSERT_EQ(call.values.size(), 5 * 28);
    // This amount was posted for Cummins, so the chart covers all vendors although Dometic was
    // passed in.
    EXPECT_DOUBLE_EQ(at(call, 0, 2019), 100);
    EXPECT_DOUBLE_EQ(at(call, 0, 2026), 0);
    // 30 labor and 2.5 tax.
    EXPECT_DOUBLE_EQ(at(call, 0, 2027), 32.5);
    EXPECT_DOUBLE_EQ(at(call, 1, 2027), 30);
    // No parts or shop amount was ever posted: those rows do not exist and chart as zeros.
    for (int year = 2000; year <= 2027; ++year) {
        EXPECT_EQ(at(call, 2, year), 0);
        EXPECT_EQ(at(call, 3, year), 0);
    }
    EXPECT_DOUBLE_EQ(at(call, 4, 2027), 2.5);
    EXPECT_EQ(call.max, 200);

    // A second chart replaces the first in the same window.
    WinChart* win = WinChart::instance();
    answer(QStringLiteral("Vendor"), Button::Action, Button::Action);
    // Both the vendor and the table name are written in another letter case than before and must
    // still lead to the same costs.
    GlobalModule::ChartDo(QStringLiteral("DOMETIC"), QStringLiteral("vendorcounters"), QStringLiteral("Vendor"),
                          drawer);
    // The drawer is the same object as before, so its calls add up.
    ASSERT_EQ(drawer.calls.size(), 2u);
    EXPECT_EQ(WinChart::instance(), win);
    EXPECT_EQ(win->cvsChart->Backdrop(), drawer.calls.back().picture);
    EXPECT_DOUBLE_EQ(at(drawer.calls.back(), 0, 2027), 32.5);
    // For Dometic alone the largest value is 32.5, with a unit of 10, so the top is 40 instead of
    // 200.
    EXPECT_EQ(drawer.calls.back().max, 40);
}

TEST_F(CostChartsTest, CancelOrNothingPostedShowsNoChart)
{
    post("Bounder", "Cummins", "4/2/2019", 100, 0, 0, 0);
    RecordingChart drawer;
    // The style makes no difference here, because answer() queues no second question after a
    // cancel.
    for (Button style : {Button::Cancel, Button::Action}) {
        answer(QStringLiteral("Vehicle"), Button::Cancel, style);
        GlobalModule::ChartDo(QStringLiteral("Bounder"), QStringLiteral("vehiclecounters"), QStringLiteral("Vehicle"),
                              drawer);
    }
    // This time the first question is answered and the second cancelled.
    answer(QStringLiteral("Vehicle"), Button::Action, Button::Cancel);
    GlobalModule::ChartDo(QStringLiteral("Bounder"), QStringLiteral("vehiclecounters"), QStringLiteral("Vehicle"),
                          drawer);
    dialogs.verifyAllShown();
    // Two rounds with one question each, then one with both: 2 + 2 = 4.
    EXPECT_EQ(dialogs.shown().size(), 4u);

    // Neither name has a cost row, so both questions are asked and then the message comes up in
    // place of a chart.
    for (const char* name : {"Nobody", ""}) {
        answer(QStringLiteral("Component"), Button::Action, Button::Action);
        dialogs.expect(QStringLiteral("Sorry, nothing to show. All amounts are zero!"));
        GlobalModule::ChartDo(QString::fromUtf8(name), QStringLiteral("partcounters"), QStringLiteral("Component"),
                              drawer);
        dialogs.verifyAllShown();
    }
    EXPECT_TRUE(drawer.calls.empty());

    // A row that came back to zero is still drawn, on the smallest scale.
    post("Bounder", "Cummins", "4/2/2019", -100, 0, 0, 0);
    answer(QStringLiteral("Vehicle"), Button::Action, Button::Action);
    GlobalModule::ChartDo(QStringLiteral("Bounder"), QStringLiteral("vehiclecounters"), QStringLiteral("Vehicle"),
                          drawer);
    ASSERT_EQ(drawer.calls.size(), 1u);
    // 100 - 100 leaves only zeros, which scale from 0 to 1 as {0, 0} does in the scale test. No
    // message is queued, since a row that exists counts as something to show.
    EXPECT_EQ(drawer.calls.front().max, 1);
    EXPECT_EQ(drawer.calls.front().steps, 10);
}

TEST_F(CostChartsTest, AVehicleChartsItsOwnRowsBesideALetterCaseTwin)
{
    post("Bounder", "Cummins", "4/2/2019", 100, 0, 0, 0);
    post("BOUNDER", "Cummins", "9/9/2021", 20, 0, 0, 7);
    post("Bounder", "Cummins", "4/2/2019", 0, 0, 0, 10);   // its tax row comes after BOUNDER's
    // Expected total and tax for the two years with costs. "Bounder" has 100 + 10 = 110 in 2019
    // and "BOUNDER" has 20 + 7 = 27 in 2021.
    struct Case {
        const char* name;
        double total2019, total2021, tax2019, tax2021;
    };
    // With no row of the name exactly, the first that differs only in case,
    // with that row's own shares.
    const Case cases[] = {
        {"BOUNDER", 0, 27, 0, 7},
        {"Bounder", 110, 0, 10, 0},
        {"bounder", 110, 0, 10, 0},
    };
    for (const Case& c : cases) {
        answer(QStringLiteral("Vehicle"), Button::Action, Button::Action);
        RecordingChart drawer;
        GlobalModule::ChartDo(QString::fromLatin1(c.name), QStringLiteral("vehiclecounters"),
                              QStringLiteral("Vehicle"), drawer);
        dialogs.verifyAllShown();
        ASSERT_EQ(drawer.calls.size(), 1u) << c.name;
        const RecordingChart::Call& call = drawer.calls.front();
        EXPECT_DOUBLE_EQ(at(call, 0, 2019), c.total2019) << c.name;
        EXPECT_DOUBLE_EQ(at(call, 0, 2021), c.total2021) << c.name;
        // For "bounder", a case-blind search for the tax row on its own would meet BOUNDER's first
        // and set its 7 beside Bounder's total of 110.
        EXPECT_DOUBLE_EQ(at(call, 4, 2019), c.tax2019) << c.name;
        EXPECT_DOUBLE_EQ(at(call, 4, 2021), c.tax2021) << c.name;
    }
}

TEST_F(CostChartsTest, UnreadableTableIsReportedForEachRow)
{
    // With the table gone, each read of a cost row fails.
    exec("DROP TABLE vendorcounters");
    RecordingChart drawer;
    dialogs.expect(QStringLiteral("Do you want Chart for Vendor or Grand Total?"));
    // The total is stored under the plain name and the four shares under the name with a suffix.
    // Each of the five reads reports its own failure, in the order of the series.
    for (const char* row : {"Dometic", "Dometic_labor", "Dometic_parts", "Dometic_shop", "Dometic_tax"})
        dialogs.expect(QStringLiteral("Could not find Vendorcounters data for: ") + row
                       + QStringLiteral("\nno such table: vendorcounters\nGlobalModule.GetCostAnual"));
    // The rows are read between the two questions. Failed reads do not end the routine: it still
    // asks for the style and then finds only zeros.
    dialogs.expect(QStringLiteral("Do you want Bar or Line Char?"));
    dialogs.expect(QStringLiteral("Sorry, nothing to show. All amounts are zero!"));
    GlobalModule::ChartDo(QStringLiteral("Dometic"), QStringLiteral("Vendorcounters"), QStringLiteral("Vendor"),
                          drawer);
    dialogs.verifyAllShown();
    EXPECT_TRUE(drawer.calls.empty());
}

} // namespace
