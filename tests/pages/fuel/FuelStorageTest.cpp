// The stored fuel fills and the monthly counters, apart from the page: the
// list read and its order, writes, the chain's rewrites, the counter
// postings and rebuild, and the two exports.

#include "FuelPageSupport.h"
#include "StatementFault.h"

#include "pages/fuel/FuelRecords.h"
#include "data/records/MonthlyCounters.h"

#include "data/GlobalModule.h"
#include "data/Transaction.h"

#include "../../data/OpenDataFixture.h"

#include <QDir>
#include <QFile>

namespace {

using platform::Button;
using namespace FuelRecords;

class FuelStorageTest : public OpenDataFixture {
protected:
    qint64 addFill(const QString& vehicle, double odometer, double previous, double units, double cost,
                   const QString& date = QStringLiteral("3/14/2024"))
    {
        FuelEntry e = fuel_test::fillEntry(vehicle, odometer, previous, units, cost, date);
        e.location = QStringLiteral("Pilot");
        e.paytype = QStringLiteral("Cash");
        const std::optional<qint64> id = InsertFuel(Fuel(), e);
        EXPECT_TRUE(id.has_value()) << Data::MainDB->errorMessage().toStdString();
        return id.value_or(-1);
    }
    double number(const QString& sql) { return scalar(sql).toDouble(); }
    QString text(const QString& sql) { return scalar(sql).toString(); }
};

TEST_F(FuelStorageTest, ListIsFilteredInTheQueryAndOrderedByVehicleAndReading)
{
    addFill(QStringLiteral("Motorhome"), 1600, 0, 35, 140);
    addFill(QStringLiteral("Bus"), 500.04, 0, 10, 40);
    addFill(QStringLiteral("Motorhome"), 1000, 0, 20, 80);
    addFill(QStringLiteral("Bus 2"), 100, 0, 10, 40);
    addFill(QStringLiteral("Motorhome"), 12345.67, 0, 35, 140);

    std::optional<FuelList> all = ReadFuelList(Fuel(), QStringLiteral("All"));
    ASSERT_TRUE(all);
    EXPECT_EQ(all->total, 5);
    QStringList order;
    for (const FuelRow& r : all->rows)
        order << r.vehicle + QLatin1Char('@') + QString::number(r.odometer, 'g', 10);
    // "Bus 2..." sorts before "Bus0..." as the list sorts its key text.
    EXPECT_EQ(order, (QStringList{"Bus 2@100", "Bus@500.04", "Motorhome@1000", "Motorhome@1600",
                                  "Motorhome@12345.67"}));

    std::optional<FuelList> bus = ReadFuelList(Fuel(), QStringLiteral("Bus"));
    ASSERT_TRUE(bus);
    ASSERT_EQ(bus->rows.size(), 1u);
    EXPECT_EQ(bus->rows[0].vehicle, QStringLiteral("Bus"));
    EXPECT_EQ(bus->total, 5);
    // A name that holds a quote is bound, not pasted into the query.
    EXPECT_TRUE(ReadFuelList(Fuel(), QStringLiteral("O'Brien")).value().rows.empty());
}

TEST_F(FuelStorageTest, WritesAndTheChainRewriteOnlyWhatChanged)
{
    const qint64 a = addFill(QStringLiteral("Bus"), 1000, 0, 20, 80);
    const qint64 b = addFill(QStringLiteral("Bus"), 1250, 999, 25, 100);
    const qint64 c = addFill(QStringLiteral("Bus"), 1600, 1250, 35, 140);
    exec(QStringLiteral("UPDATE t_fuel SET mod_time = 'old'"));

    FuelList list = ReadFuelList(Fuel(), QStringLiteral("Bus")).value();
    std::vector<FuelFigures::ChainFigures> f = FuelFigures::RunChain(ChainRows(list.rows));
    ASSERT_TRUE(WriteChain(Fuel(), list.rows, f));
    EXPECT_EQ(number(QStringLiteral("SELECT prevodmeter FROM t_fuel WHERE id = %1").arg(b)), 1000);
    EXPECT_EQ(number(QStringLiteral("SELECT distance FROM t_fuel WHERE id = %1").arg(b)), 250);
    EXPECT_EQ(number(QStringLiteral("SELECT distance FROM t_fuel WHERE id = %1").arg(a)), 1000);
    EXPECT_NE(text(QStringLiteral("SELECT mod_time FROM t_fuel WHERE id = %1").arg(b)), QStringLiteral("old"));

    // Run again over what is stored now: nothing left to rewrite.
    exec(QStringLiteral("UPDATE t_fuel SET mod_time = 'old'"));
    list = ReadFuelList(Fuel(), QStringLiteral("Bus")).value();
    for (const auto& again : FuelFigures::RunChain(ChainRows(list.rows)))
        EXPECT_FALSE(again.changed);

    // Deleting the middle fill relinks the last to the first.
    ASSERT_TRUE(DeleteFuel(Fuel(), b));
    list = ReadFuelList(Fuel(), QStringLiteral("Bus")).value();
    ASSERT_TRUE(WriteChain(Fuel(), list.rows, FuelFigures::RunChain(ChainRows(list.rows))));
    EXPECT_EQ(number(QStringLiteral("SELECT prevodmeter FROM t_fuel WHERE id = %1").arg(c)), 1000);
    EXPECT_EQ(number(QStringLiteral("SELECT distance FROM t_fuel WHERE id = %1").arg(c)), 600);
    EXPECT_EQ(text(QStringLiteral("SELECT mod_time FROM t_fuel WHERE id = %1").arg(a)), QStringLiteral("old"));

    // An update of a fill that is gone writes nothing.
    FuelEntry e;
    e.vehicle = QStringLiteral("Bus");
    e.odometer = 5;
    EXPECT_FALSE(UpdateFuel(Fuel(), b, e));
    EXPECT_EQ(number(QStringLiteral("SELECT count(*) FROM t_fuel")), 2);
    EXPECT_TRUE(UpdateFuel(Fuel(), c, e));
    EXPECT_EQ(number(QStringLiteral("SELECT odometer FROM t_fuel WHERE id = %1").arg(c)), 5);
    bool failed = true;
    EXPECT_FALSE(FindFuel(Fuel(), b, &failed));
    EXPECT_FALSE(failed);
}

TEST_F(FuelStorageTest, CounterPostingsAndRebuildAgree)
{
    using namespace MonthlyCounters;
    const CounterTable& t = MonthlyCounters::Fuel();
    ASSERT_TRUE(InitCnt(t, QStringLiteral("0000"), QStringLiteral("Bus")));
    auto cell = [this](const char* column, const char* key) {
        return number(QStringLiteral("SELECT %1 FROM Fuelcounters_DBT WHERE year_vehicle = '%2'")
                          .arg(QLatin1String(column), QLatin1String(key)));
    };
    auto rows = [this] { return scalar(QStringLiteral("SELECT count(*) FROM Fuelcounters_DBT")).toInt64(); };
    EXPECT_EQ(rows(), 1);

    // A cost of 0 counts nowhere, even without its row.
    ASSERT_TRUE(AccumCost(t, {12.5, 0, 301.7, YearMonth(QStringLiteral("3/14/2023")), QStringLiteral("Bus")}));
    EXPECT_EQ(rows(), 1);
    ASSERT_TRUE(AccumCost(t, {12.5, 45.5, 301.7, YearMonth(QStringLiteral("3/14/2023")), QStringLiteral("Bus")}));
    ASSERT_TRUE(AccumCost(t, {10, 30, 200, YearMonth(QStringLiteral("3/20/2023")), QStringLiteral("Bus")}));
    ASSERT_TRUE(AccumCost(t, {1, 3, 20, YearMonth(QStringLiteral("3/20/2023")), QStringLiteral("Minibus")}));
    EXPECT_EQ(cell("gal_03", "2023Bus"), 22.5);
    EXPECT_EQ(cell("dis_total", "2023Bus"), 501.7);
    EXPECT_EQ(cell("cost_total", "2023Minibus"), 3);
    ASSERT_TRUE(AccumCost(t, {-10, -30, -200, YearMonth(QStringLiteral("3/20/2023")), QStringLiteral("Bus")}));
    EXPECT_EQ(cell("cost_03", "2023Bus"), 45.5);
    EXPECT_EQ(cell("cost_04", "2023Bus"), 0);
    // A refund in another month leaves the year's totals at 0 but its months
    // as they are: the row stays.
    auto hasRow = [this](const char* key) {
        return scalar(QStringLiteral("SELECT count(*) FROM Fuelcounters_DBT WHERE year_vehicle = '%1'")
                          .arg(QLatin1String(key)))
                   .toInt64()
            == 1;
    };
    ASSERT_TRUE(AccumCost(t, {5, 20, 50, YearMonth(QStringLiteral("1/5/2022")), QStringLiteral("Van")}));
    ASSERT_TRUE(AccumCost(t, {-5, -20, -50, YearMonth(QStringLiteral("2/5/2022")), QStringLiteral("Van")}));
    ASSERT_TRUE(hasRow("2022Van"));
    EXPECT_EQ(cell("cost_01", "2022Van"), 20);
    EXPECT_EQ(cell("gal_02", "2022Van"), -5);
    ASSERT_TRUE(AccumCost(t, {-5, -20, -50, YearMonth(QStringLiteral("1/5/2022")), QStringLiteral("Van")}));
    EXPECT_TRUE(hasRow("2022Van"));
    ASSERT_TRUE(AccumCost(t, {5, 20, 50, YearMonth(QStringLiteral("2/5/2022")), QStringLiteral("Van")}));
    // With both taken out the row holds zeros. A posting never takes it
    // away: whether a stored fill still counts in it is asked after the
    // write, and only for a row of zeros.
    EXPECT_TRUE(hasRow("2022Van"));
    int asked = 0;
    auto answer = [&asked](bool counted) {
        return [&asked, counted]() -> std::optional<bool> {
            ++asked;
            return counted;
        };
    };
    EXPECT_TRUE(DropEmptied(t, QStringLiteral("2023Bus"), answer(false)));
    EXPECT_TRUE(hasRow("2023Bus"));
    EXPECT_EQ(asked, 0);
    EXPECT_TRUE(DropEmptied(t, QStringLiteral("2022Van"), answer(true)));
    EXPECT_TRUE(hasRow("2022Van"));
    EXPECT_TRUE(DropEmptied(t, QStringLiteral("2022Van"), answer(false)));
    EXPECT_FALSE(hasRow("2022Van"));
    EXPECT_EQ(asked, 2);
    // An empty date is today (the test clock's March 2026); a text that is no
    // date counts nowhere.
    ASSERT_TRUE(AccumCost(t, {1, 2, 3, YearMonth(QString()), QStringLiteral("Bus")}));
    EXPECT_EQ(cell("cost_03", "2026Bus"), 2);
    const qint64 before = rows();
    ASSERT_TRUE(AccumCost(t, {1, 2, 3, YearMonth(QStringLiteral("no date")), QStringLiteral("Bus")}));
    EXPECT_EQ(rows(), before);
    // Nor does a year 0, whose key would be the rebuild's zero row; a year
    // written with a leading zero keeps its four digits in the key.
    EXPECT_FALSE(YearMonth(QStringLiteral("3/1/0000")));
    ASSERT_TRUE(AccumCost(t, {1, 2, 3, YearMonth(QStringLiteral("3/1/0224")), QStringLiteral("Bus")}));
    EXPECT_EQ(cell("cost_03", "0224Bus"), 2);

    // The rebuild leaves what posting the same fills one by one leaves.
    const std::vector<Posting> postings{{12.5, 45.5, 301.7, YearMonth(QStringLiteral("3/14/2023")), QStringLiteral("Bus")},
                                        {1, 3, 20, YearMonth(QStringLiteral("3/20/2023")), QStringLiteral("Minibus")},
                                        {1, 2, 3, YearMonth(QString()), QStringLiteral("Bus")},
                                        {9, 0, 3, YearMonth(QStringLiteral("1/2/2020")), QStringLiteral("Bus")}};
    ASSERT_TRUE(Rebuild(t, QStringLiteral("All"), postings));
    EXPECT_EQ(rows(), 4);
    EXPECT_EQ(cell("cost_total", "0000All"), 0);
    EXPECT_EQ(cell("gal_03", "2023Bus"), 12.5);
    EXPECT_EQ(cell("dis_03", "2023Bus"), 301.7);
    EXPECT_EQ(cell("cost_total", "2023Minibus"), 3);
    EXPECT_EQ(cell("cost_total", "2026Bus"), 2);
    EXPECT_EQ(MonthlyCounters::CountedDistance(1000, 1000), 0);
    EXPECT_EQ(MonthlyCounters::CountedDistance(250, 1250), 250);

    // A second zero row for a key that is there is the database's error.
    dialogs.expect(QStringLiteral("ccFuel_Data.InitFuelCnt"));
    EXPECT_FALSE(InitCnt(t, QStringLiteral("2023"), QStringLiteral("Bus")));
    EXPECT_EQ(cell("gal_03", "2023Bus"), 12.5);
    dialogs.verifyAllShown();

    // A zero row whose unit of work cannot begin says so in its own words.
    {
        Data::Transaction outer;
        testing_support::StatementFault fault(Data::MainDB->handle(), "SAVEPOINT");
        dialogs.expect(QStringLiteral("Begin transaction error: interrupted\nccFuel_Data.InitFuelCnt"));
        EXPECT_FALSE(InitCnt(t, QStringLiteral("2024"), QStringLiteral("Bus")));
        EXPECT_EQ(fault.fired(), 1);
        dialogs.verifyAllShown();
    }
    EXPECT_EQ(rows(), 4);
}

TEST_F(FuelStorageTest, ExportsWriteEveryFillWithItsHeaderAndEscapes)
{
    addFill(QStringLiteral("Bus"), 1000, 0, 20, 80);
    FuelEntry e;
    e.vehicle = QStringLiteral("Bus, the big one");
    e.location = QStringLiteral("  Pilot\rTexas  ");
    e.odometer = 2000;
    e.units = 1.5;
    e.cost = 4.25;
    e.exclude = true;
    ASSERT_TRUE(InsertFuel(Fuel(), e));
    exec(QStringLiteral("UPDATE t_fuel SET paytype = NULL WHERE vehicle = 'Bus'"));

    files.answers.push_back(tmp.path());
    dialogs.expect(QStringLiteral("Fuel records exported: 2"));
    HandleExport_Fuel_csv();
    dialogs.verifyAllShown();
    QFile f(QDir(tmp.path()).filePath(QStringLiteral("WMRL Export Fuel.csv")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 4);   // header, two fills, the empty text after the last line end
    EXPECT_EQ(lines[0], QStringLiteral("0 cost,1 cost_per_gal,2 date,3 gal,4 location,5 distance,6 mpg,7 odometer,"
                                       "8 prevodmeter,9 paytype,10 vehicle,11 APUHrGal,12 APUuse,13 FuelAPU,14 Exclude"));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("80.0,")));
    EXPECT_EQ(lines[1].split(QLatin1Char(','))[9], QString());   // no payment stored
    const QStringList second = lines[2].split(QLatin1Char(','));
    ASSERT_EQ(second.size(), 15);
    EXPECT_EQ(second[4], QStringLiteral("Pilot`Texas"));
    EXPECT_EQ(second[10], QStringLiteral("Bus~ the big one"));
    EXPECT_EQ(second[14], QStringLiteral("1"));

    // DEF: an empty table gives the header alone; a cancelled folder nothing.
    files.answers.push_back(tmp.path());
    dialogs.expect(QStringLiteral("DEF records exported: 0"));
    HandleExport_DEF_csv();
    QFile d(QDir(tmp.path()).filePath(QStringLiteral("WMRL Export DEF.csv")));
    ASSERT_TRUE(d.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(d.readAll()),
              QStringLiteral("0 paid,1 cost_per_gal,2 date,3 gal,4 location,5 distance,6 mpg,7 odometer,8 prevodmeter,"
                             "9 paytype,10 vehicle,11 Exclude\n"));
    files.answers.push_back(QString());
    HandleExport_DEF_csv();
    dialogs.verifyAllShown();
}

TEST_F(FuelStorageTest, ExportIntoAFolderThatCannotHoldTheFileSaysSoAndCountsNothing)
{
    addFill(QStringLiteral("Bus"), 1000, 0, 20, 80);
    files.answers.push_back(tmp.path() + QStringLiteral("/missing/folder"));
    dialogs.expect(QStringLiteral("Sorry, I/O error creating export file"));
    dialogs.expect(QStringLiteral("Fuel records exported: 0"));
    HandleExport_Fuel_csv();
    dialogs.verifyAllShown();
}

} // namespace
