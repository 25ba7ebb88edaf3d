// The Summary tab: which counter rows belong to a vehicle, the month and
// total rows, the DEF cells, and what each chart draws from the list.

#include "FuelPageSupport.h"

#include "data/DependentDeletes.h"
#include "data/records/MonthlyCounters.h"
#include "pages/fuel/ccFuel_Sum.h"

#include <QApplication>
#include <QPushButton>

namespace {

using namespace fuel_test;
using Sums = ccFuel_Sum::YearSums;

Sums month(int m, double cost, double units, double distance)
{
    Sums s;
    s.cost[size_t(m - 1)] = s.cost[12] = cost;
    s.units[size_t(m - 1)] = s.units[12] = units;
    s.distance[size_t(m - 1)] = s.distance[12] = distance;
    return s;
}

TEST(FuelSummaryRows, AVehicleIsMatchedByItsWholeNameAndAllSumsEveryVehicle)
{
    const std::map<QString, Sums> rows{{"0000Bus", Sums()},
                                       {"2023Bus", month(3, 100, 20, 301.7)},
                                       {"2023Minibus", month(3, 50, 10, 100)},
                                       {"2023Bus 2", month(4, 7, 1, 10)},
                                       {"2023BUS", month(5, 8, 1, 10)},
                                       {"2024Bus", month(1, 0, 0, 0)}};
    std::map<QString, Sums> bus = ccFuel_Sum::SelectYears(rows, QStringLiteral("Bus"), {});
    ASSERT_EQ(bus.size(), 2u);
    EXPECT_EQ(bus["2023"].cost[2], 100);   // not "Minibus"
    EXPECT_EQ(bus["2023"].cost[3], 0);   // "Bus 2" is another vehicle
    EXPECT_EQ(bus["2023"].cost[4], 8);   // no vehicle is "BUS": letter case aside, it is Bus
    // With a vehicle named "BUS" stored as well, its rows are its own.
    const QSet<QString> twins{"Bus", "BUS", "Bus 2", "Minibus"};
    bus = ccFuel_Sum::SelectYears(rows, QStringLiteral("Bus"), twins);
    EXPECT_EQ(bus["2023"].cost[12], 100);
    std::map<QString, Sums> caps = ccFuel_Sum::SelectYears(rows, QStringLiteral("BUS"), twins);
    ASSERT_EQ(caps.size(), 1u);
    EXPECT_EQ(caps["2023"].cost[12], 8);
    std::map<QString, Sums> all = ccFuel_Sum::SelectYears(rows, QStringLiteral("All"), twins);
    EXPECT_EQ(all["2023"].cost[2], 150);
    EXPECT_EQ(all["2023"].cost[12], 165);
    EXPECT_EQ(all.count(QStringLiteral("0000")), 0u);

    // A month with nothing bought has no row; figures keep their patterns.
    Sums fuel = month(3, 1234.5, 1234.5, 301.7);
    fuel.cost[5] = 0;
    fuel.units[5] = 0;
    std::vector<QStringList> shown = ccFuel_Sum::YearRows(QStringLiteral("2023"), fuel, nullptr);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0][1], QStringLiteral("Mar"));
    EXPECT_EQ(shown[0][2], QStringLiteral("302"));
    EXPECT_EQ(shown[0][3], QStringLiteral("1234.50"));
    EXPECT_EQ(shown[0][5], QStringLiteral("$1234.50"));
    EXPECT_EQ(shown[0][7], QString());   // no DEF counters: empty DEF cells
    EXPECT_EQ(shown[1][1], QStringLiteral("TOTAL"));
    const Sums def = month(3, 10, 4, 300);
    shown = ccFuel_Sum::YearRows(QStringLiteral("2023"), fuel, &def);
    EXPECT_EQ(shown[0][7], QStringLiteral("4.00"));
    EXPECT_EQ(shown[0][8], QStringLiteral("$2.50"));
    EXPECT_EQ(shown[0][10], QStringLiteral("75.00"));
}

TEST(FuelSummaryRows, ChartsDrawTheListsRows)
{
    GlobalModule::ResetState();
    const QList<QStringList> rows{
        {"2022", "Mar", "100", "10.00", "$3.00", "$30.00", "10.00"},
        {"2022", "TOTAL", "100", "10.00", "$3.00", "$30.00", "10.00"},
        {"2023", "Jan", "200", "20.00", "$2.50", "$1234.56", "10.00"},
        {"2023", "TOTAL", "200", "20.00", "$2.50", "$1234.56", "10.00"},
    };
    using Chart = ccFuel_Sum::Chart;
    ccFuel_Sum::ChartData d = ccFuel_Sum::ChartFor(Chart::BarYears, rows, false, QStringLiteral("Bus"),
                                                   QStringLiteral("Gallon"));
    EXPECT_EQ(d.labels, (QStringList{"2022-TOTAL", "2023-TOTAL"}));
    EXPECT_EQ(d.values, (QVector<double>{30, 1234.56}));
    EXPECT_TRUE(d.columns);
    EXPECT_EQ(d.title, QStringLiteral("Bus Fuel Cost - by Month-Year"));
    d = ccFuel_Sum::ChartFor(Chart::LineMonths, rows, true, QStringLiteral("Bus"), QStringLiteral("Liter"));
    EXPECT_EQ(d.labels, (QStringList{"2022-Mar", "2023-Jan"}));
    EXPECT_EQ(d.values, (QVector<double>{10, 20}));
    EXPECT_FALSE(d.columns);
    EXPECT_EQ(d.title, QStringLiteral("Bus Fuel Liter - by Month-Year"));
    d = ccFuel_Sum::ChartFor(Chart::LineBoth, rows, true, QStringLiteral("Bus"), QStringLiteral("Gallon"));
    EXPECT_EQ(d.values, (QVector<double>{10, 20, 30, 1234}));
    EXPECT_EQ(d.names, (QStringList{"Gallon", "Cost"}));
    EXPECT_EQ(d.rotateLabels, 1);
    d = ccFuel_Sum::ChartFor(Chart::Price, rows, false, QStringLiteral("Bus"), QStringLiteral("Gallon"));
    EXPECT_EQ(d.values, (QVector<double>{3, 2.5}));
    EXPECT_EQ(d.title, QStringLiteral("Bus Fuel Gallon - Price"));
    d = ccFuel_Sum::ChartFor(Chart::BarMonths, {}, false, QStringLiteral("Bus"), QStringLiteral("Gallon"));
    EXPECT_TRUE(d.values.isEmpty());
    EXPECT_TRUE(d.title.isEmpty());
}

// The chart column: six buttons 20 high one under another, all of them
// keeping their place at the tab's right edge as the list grows beside them.
TEST(FuelSummaryForm, TheChartButtonsStandInOneColumnAtTheRight)
{
    ccFuel_Sum tab;
    tab.show();
    const QList<QPushButton*> buttons = {tab.pbChBarMoYr, tab.pbChLineMoYr, tab.pbChBarYear,
                                         tab.pbChLnYear,  tab.pbChLineBoth, tab.pbChPrice};
    for (const QSize size : {QSize(1000, 548), QSize(1300, 700)}) {
        SCOPED_TRACE(size.width());
        tab.resize(size);
        QApplication::processEvents();
        int previousBottom = 0;
        for (QPushButton* b : buttons) {
            SCOPED_TRACE(b->text().toStdString());
            EXPECT_EQ(b->height(), 20);
            EXPECT_GT(b->y(), previousBottom);
            EXPECT_EQ(size.width() - b->geometry().right(), 1000 - 977);
            EXPECT_GT(b->x(), tab.lbFuelSum->geometry().right());
            previousBottom = b->geometry().bottom();
        }
    }
}

class FuelSummaryPageTest : public PageFixture {};

TEST_F(FuelSummaryPageTest, TheSummaryListsTheChosenVehiclesMonthsWithTheirDEF)
{
    const qint64 bus = addVehicle(*this, QStringLiteral("Bus"));
    addVehicle(*this, QStringLiteral("Minibus"));
    exec(QStringLiteral("INSERT INTO t_fuel (vehicle, date, odometer, prevodmeter, distance, gal, cost) VALUES "
                        "('Bus', '3/1/2023', 1000, 0, 1000, 20, 80), ('Bus', '3/20/2023', 1301.7, 1000, 301.7, 30, 120),"
                        "('Minibus', '3/2/2023', 500, 0, 500, 5, 20)"));
    exec(QStringLiteral("INSERT INTO t_def (vehicle, date, odometer, prevodmeter, distance, gal, paid) VALUES "
                        "('Bus', '3/5/2023', 1100, 0, 1100, 2, 6), ('Bus', '3/25/2023', 1300, 1100, 200, 2, 6)"));
    chooseVehicle(*this, bus, QStringLiteral("Bus"));
    auto page = openPage<FuelContainerControl>(Pages::Fuel);
    testing_support::settle();
    platform::ListBox& list = *page->ccFuel_Sum1->lbFuelSum;
    ASSERT_EQ(list.ListCount(), 2);
    EXPECT_EQ(list.Cell(0, 0), QStringLiteral("2023"));
    EXPECT_EQ(list.Cell(0, 1), QStringLiteral("Mar"));
    // The first fill's whole reading is no distance driven.
    EXPECT_EQ(list.Cell(0, 2), QStringLiteral("302"));
    EXPECT_EQ(list.Cell(0, 3), QStringLiteral("50.00"));
    EXPECT_EQ(list.Cell(0, 7), QStringLiteral("4.00"));
    EXPECT_EQ(list.Cell(0, 10), QStringLiteral("50.00"));

    // A missing counter table is the Summary's message, not a crash.
    exec(QStringLiteral("DROP TABLE Fuelcounters_DBT"));
    dialogs.expect(QStringLiteral("Could not fill Fuelcounters list: "));
    page->ccFuel_Sum1->FuelSummary();
    dialogs.verifyAllShown();
    EXPECT_EQ(list.ListCount(), 0);
}

// One vehicle's Summary reads only the counter rows that may name it, and
// shows what every row read would: rows stored in another letter case, or
// with letters SQL does not fold, are still its own.
TEST_F(FuelSummaryPageTest, OneVehiclesSummaryTakesEveryRowThatNamesIt)
{
    const qint64 bus = addVehicle(*this, QStringLiteral("Bus"));
    addVehicle(*this, QStringLiteral("B\u00FCs"));
    addVehicle(*this, QStringLiteral("Minibus"));
    addVehicle(*this, QStringLiteral("Kar"));
    addVehicle(*this, QStringLiteral("\u212Aen"));   // the Kelvin sign, "k" letter case aside
    chooseVehicle(*this, bus, QStringLiteral("Bus"));
    auto page = openPage<FuelContainerControl>(Pages::Fuel);
    testing_support::settle();
    for (const char* table : {"Fuelcounters_DBT", "DEFcounters_DBT"})
        exec(QStringLiteral("INSERT INTO %1 (year_vehicle, cost_03, cost_total, gal_03, gal_total) VALUES "
                            "('2023Bus', 10, 10, 1, 1), ('2023bus', 20, 20, 1, 1), ('2023B\u00DCS', 40, 40, 1, 1), "
                            "('2023b\u00FCs', 80, 80, 1, 1), ('2023Minibus', 160, 160, 1, 1), ('2023Bus 2', 320, 320, 1, 1), "
                            "('2023\u212Aar', 640, 640, 1, 1), ('2023ken', 5, 5, 1, 1)")
                 .arg(QLatin1String(table)));
    struct Case {
        const char* vehicle;
        const char* cost;
    };
    const Case cases[] = {{"Bus", "$30.00"},       {"B\u00FCs", "$120.00"}, {"Minibus", "$160.00"},
                          {"BUS", "$30.00"},       {"Kar", "$640.00"},       {"\u212Aen", "$5.00"}};
    platform::ListBox& list = *page->ccFuel_Sum1->lbFuelSum;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vehicle);
        GlobalModule::FuelVehicle = QString::fromUtf8(c.vehicle);
        page->ccFuel_Sum1->FuelSummary();
        ASSERT_EQ(list.ListCount(), 2);   // March and the year's total
        EXPECT_EQ(list.Cell(1, 1), QStringLiteral("TOTAL"));
        EXPECT_EQ(list.Cell(1, 5), QLatin1String(c.cost));
        EXPECT_EQ(list.Cell(1, 9), QLatin1String(c.cost));
    }
}


// A fill dated in a year written with a leading zero ("0224", a slip of the
// keys) is counted under a key whose year has four digits like every
// other's: its vehicle's Summary shows it, and the vehicle's delete takes it.
TEST_F(FuelSummaryPageTest, AYearBelowOneThousandIsCountedUnderItsVehicle)
{
    const qint64 bus = addVehicle(*this, QStringLiteral("Bus"));
    exec(QStringLiteral("INSERT INTO t_fuel (vehicle, date, odometer, prevodmeter, distance, gal, cost) VALUES "
                        "('Bus', '3/1/0224', 1000, 0, 1000, 20, 80), ('Bus', '3/20/2023', 1300, 1000, 300, 30, 120)"));
    chooseVehicle(*this, bus, QStringLiteral("Bus"));
    auto page = openPage<FuelContainerControl>(Pages::Fuel);
    testing_support::settle();
    platform::ListBox& list = *page->ccFuel_Sum1->lbFuelSum;
    ASSERT_EQ(list.ListCount(), 4);
    EXPECT_EQ(list.Cell(0, 0), QStringLiteral("0224"));
    EXPECT_EQ(list.Cell(1, 1), QStringLiteral("TOTAL"));
    EXPECT_EQ(list.Cell(1, 5), QStringLiteral("$80.00"));
    EXPECT_EQ(list.Cell(2, 0), QStringLiteral("2023"));

    dialogs.expect(QStringLiteral("There are 2 Vehicle Fuel records that use this Vehicle Record."));
    GlobalModule::DeleteSub(GlobalModule::VehicleDeleteChecks(), QStringLiteral("Bus"), QStringLiteral("Vehicle"), [this] {
        exec(QStringLiteral("DELETE FROM t_vehicle WHERE name = 'Bus'"));
        GlobalModule::BuildListVehicle();
        GlobalModule::NumOfVehicleRecords = GlobalModule::VehicleList.size();
        return true;
    });
    testing_support::settle();
    dialogs.verifyAllShown();
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM Fuelcounters_DBT WHERE year_vehicle LIKE '%Bus'")).toInt64(), 0);
}

} // namespace
