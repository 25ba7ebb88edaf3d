// A fill's write and what follows from it: the chain of the fills after it
// and the monthly counters change with it or not at all, whatever statement
// fails; the lists only read; a save changes its rows in place as a refill
// would show them; a vehicle's counters go with the vehicle.

#include "FuelPageSupport.h"
#include "StatementCounter.h"
#include "StatementFault.h"

#include "data/DependentDeletes.h"
#include "pages/fuel/FillCheck.h"
#include "pages/fuel/FuelForm.h"
#include "pages/fuel/FuelRecords.h"
#include "data/records/MonthlyCounters.h"
#include "pages/fuel/ccFuel_Sum.h"
#include "platform/Seams.h"

#include <QLabel>

#include <sqlite3.h>

#include <functional>

namespace {

using namespace fuel_test;
using testing_support::settle;

// Every dialog answered with its action button: a write that fails may
// show any number of error boxes.
class AnswerAll final : public platform::Dialogs {
public:
    // The answer is the same for questions and error boxes, so a delete's question is confirmed
    // and a failing write runs to its end however many boxes it raises. Nothing is checked here;
    // cases that care which boxes appear use ScriptedDialogs instead.
    platform::Button show(const platform::Message&) override { return platform::Button::Action; }
};

// The fixture writes fills straight into the tables, past the page, and judges the outcome from
// the tables again. A test that stores fills while a page is open therefore has to call rest
// before it uses the page's lists.
class FillWriteTest : public TwoVehicles {
protected:
    // Each row goes in with previous reading and distance 0 and posts nothing to the counters, so
    // chain and counters are not right until FillCheck::Settle has run. The cost column is passed
    // in because t_fuel calls it cost and t_def calls it paid.
    void store(const char* table, const char* costColumn, const QString& vehicle, double odometer, double units,
               double cost, const QString& date)
    {
        auto st = Data::MainDB->prepare(QStringLiteral("INSERT INTO %1 (vehicle, odometer, prevodmeter, gal, %2, date, "
                                                       "distance) VALUES (?, ?, 0, ?, ?, ?, 0)")
                                            .arg(QLatin1String(table), QLatin1String(costColumn)));
        st->bindText(0, vehicle);
        st->bindDouble(1, odometer);
        st->bindDouble(2, units);
        st->bindDouble(3, cost);
        st->bindText(4, date);
        st->execute();
    }

    // The fills every case starts from, their chains and counters settled.
    void storeFills()
    {
        // Everything goes first, so each case starts alike whatever the one before it left, half
        // done or finished. The counter tables are dropped rather than emptied, which leaves the
        // settling below to build them from the fills.
        for (const char* table : {"t_fuel", "t_def"})
            exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        for (const char* table : {"Fuelcounters_DBT", "DEFcounters_DBT"})
            exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(QLatin1String(table)));
        store("t_fuel", "cost", QStringLiteral("Bus"), 1000, 20, 80.10, QStringLiteral("1/5/2024"));
        store("t_fuel", "cost", QStringLiteral("Bus"), 1300, 30, 120.20, QStringLiteral("2/5/2024"));
        store("t_fuel", "cost", QStringLiteral("Bus"), 1600, 30, 0, QStringLiteral("3/5/2024"));
        // The highest reading has the earliest date, in another year. The chain goes by reading,
        // so this fill still follows the 1600 one, while its money belongs to the counters of 2023
        // and not of 2024.
        store("t_fuel", "cost", QStringLiteral("Bus"), 1900, 25, 99.99, QStringLiteral("12/30/2023"));
        store("t_fuel", "cost", QStringLiteral("Car"), 500, 10, 30.30, QStringLiteral("2/7/2024"));
        store("t_def", "paid", QStringLiteral("Bus"), 1000, 2.5, 9, QStringLiteral("1/5/2024"));
        store("t_def", "paid", QStringLiteral("Bus"), 1500, 2.5, 9.5, QStringLiteral("4/5/2024"));
        store("t_def", "paid", QStringLiteral("Car"), 700, 1, 4, QStringLiteral("5/5/2024"));
        // A failed ASSERT leaves only this function, not the test that called it. The loop over
        // failing statements therefore looks at HasFatalFailure itself.
        ASSERT_TRUE(FillCheck::Settle(FuelRecords::Fuel(), MonthlyCounters::Fuel(), QStringLiteral("Bus")));
        ASSERT_TRUE(FillCheck::Settle(FuelRecords::DEF(), MonthlyCounters::DEF(), QStringLiteral("Bus")));
    }

    // The stored chain and counters agree with what the stored fills give.
    void expectSound(const std::string& what)
    {
        // Both kinds are checked after every write, so a fuel write that disturbed the DEF chain
        // or counters would show too.
        const std::pair<const FuelRecords::FillKind*, const MonthlyCounters::CounterTable*> kinds[] = {
            {&FuelRecords::Fuel(), &MonthlyCounters::Fuel()}, {&FuelRecords::DEF(), &MonthlyCounters::DEF()}};
        for (const auto& [kind, counters] : kinds) {
            const auto read = FuelRecords::ReadFuelList(*kind, QStringLiteral("All"));
            ASSERT_TRUE(read) << what;
            // The chain is worked out again from the stored rows, and a row marked changed is one
            // whose stored link differs from the result. No fixed figures are compared, so the
            // check holds for the file before a write as well as after it, and fails for a mixture
            // of the two.
            const auto chain = FuelFigures::RunChain(FuelRecords::ChainRows(read->rows));
            for (size_t i = 0; i < chain.size(); ++i)
                EXPECT_FALSE(chain[i].changed) << what << " " << kind->table.toStdString() << " fill at "
                                               << read->rows[i].odometer;
            // The stored counters are held against sums made afresh from the same rows. A write
            // that changed a fill but not its month, or the month but not the fill, makes the two
            // differ.
            const auto stored = MonthlyCounters::ReadCounters(*counters);
            ASSERT_TRUE(stored) << what;
            EXPECT_TRUE(MonthlyCounters::SameSums(*stored, MonthlyCounters::SumPostings(FillCheck::Postings(read->rows))))
                << what << " " << counters->table.toStdString();
        }
    }

    // The page back to resting: nothing typed, the stored fills listed.
    void rest(FuelContainerControl& page)
    {
        // The DEF case leaves its own tab in front, so the first tab is chosen again before the
        // refresh. The refresh is needed because storeFills replaced the rows behind the page's
        // back.
        page.FuelTab->setCurrentIndex(0);
        page.RefreshAll();
        settle();
    }

    double number(const QString& sql) { return scalar(sql).toDouble(); }
};

// The rows of a list as the user reads them.
QList<QStringList> rowsOf(platform::ListBox& list)
{
    QList<QStringList> out;
    for (int row = 0; row < list.ListCount(); ++row) {
        QStringList cells;
        for (int c = 0; c < list.ColumnCount(); ++c)
            cells << list.CellText(row, c);
        out << cells;
    }
    return out;
}

// A write is the user's steps on a page at rest that lists the Bus. The steps pick rows by
// position, so they rely on the fills of storeFills in order of reading.
struct WriteCase {
    const char* name;
    std::function<void(FuelContainerControl&)> write;
    const char* question = nullptr;   // asked before the write
};

const std::vector<WriteCase>& writeCases()
{
    static const std::vector<WriteCase> cases = {
        {"a fill added between two", [](FuelContainerControl& p) {
             // The reading 1450 falls between 1300 and 1600. The save has to link the new fill to
             // 1300 and move the link of the 1600 fill from 1300 to 1450.
             typeFill(*p.ccFuel_Data1, QStringLiteral("Mid"), 1450, QStringLiteral("12"), QStringLiteral("$50.00"));
             retype(p.ccFuel_Data1->TFfuelPrevOD, QStringLiteral("1300"));
             p.ccFuel_Data1->SaveButton->click();
         }},
        {"the first reading moved past the last", [](FuelContainerControl& p) {
             ccFuel_Data& t = *p.ccFuel_Data1;
             // Row 0 is the fill read at 1000. At 2000 it follows 1900, and the 1300 fill becomes
             // the first, with previous reading 0. The new date also moves its cost from January
             // to June in the counters.
             t.LBFuel->SetListIndex(0);
             retype(t.tffuelodom, QStringLiteral("2000"));
             retype(t.tffueldate, QStringLiteral("6/1/2024"));
             t.SaveButton->click();
         }},
        {"a fill deleted from the middle", [](FuelContainerControl& p) {
             // Row 1 is the fill read at 1300. Once it is gone, the 1600 fill has to link to 1000.
             p.ccFuel_Data1->LBFuel->SetListIndex(1);
             p.ccFuel_Data1->BtnFuelDel->click();
         }, "Do you want to delete the selected record?"},
        {"a DEF fill given to another vehicle", [](FuelContainerControl& p) {
             ccDEF_DEF& d = *p.ccFuel_DEF1;
             p.FuelTab->setCurrentWidget(d.parentWidget());
             // Two chains change in one write: the Bus's 1000 fill goes behind the Car's 700, and
             // the Bus's 1500 fill becomes the first of its vehicle. The counters of both vehicles
             // change with them.
             d.LBDEF->SetListIndex(0);
             GlobalModule::SetPopUpMenuItem(QStringLiteral("Car"), d.puDEFveh);
             d.BtnDEFSave->click();
         }},
    };
    return cases;
}

// Each write is run again and again with a later statement failing each time, until the failing
// number lies beyond the last statement the write starts. The file must be sound after every run,
// whether the write was undone or had already been done.
TEST_F(FillWriteTest, AWriteFailingAtAnyStatementLeavesChainAndCountersSound)
{
    storeFills();
    chooseVehicle(*this, bus, QStringLiteral("Bus"));
    auto page = openPage<FuelContainerControl>(Pages::Fuel);
    settle();
    AnswerAll answers;
    for (const WriteCase& c : writeCases()) {
        int faults = 0;
        for (int failing = 1;; ++failing) {
            storeFills();
            rest(*page);
            platform::seams().dialogs = &answers;
            int started = 0;
            {
                // The fault lives only in this block, so the reads of expectSound below are
                // neither counted nor made to fail.
                testing_support::StatementFault fault(Data::MainDB->handle(), failing);
                c.write(*page);
                settle();
                started = fault.started();
                faults += fault.fired() ? 1 : 0;
            }
            platform::seams().dialogs = &dialogs;
            expectSound(std::string(c.name) + ", statement " + std::to_string(failing));
            // When fewer statements started than the number meant to fail, nothing was cut short
            // and no later number can be either. A write of 12 statements is thus run 13 times. A
            // fatal failure also ends the loop, as the file is then not in a known state.
            if (failing > started || HasFatalFailure())
                break;
        }
        // The write was cut short at each of its statements.
        EXPECT_GT(faults, 10) << c.name;
        // And without a fault it is done, and sound.
        storeFills();
        rest(*page);
        platform::seams().dialogs = &answers;
        // The run without a fault has scripted dialogs of its own: the question, if the case has
        // one, has to be asked.
        testing_support::ScriptedDialogs quiet;
        if (c.question)
            quiet.expect(QLatin1String(c.question));
        platform::seams().dialogs = &quiet;
        c.write(*page);
        settle();
        // The seam holds a plain pointer, and quiet ends with this pass of the loop, so the
        // fixture's dialogs go back in before that.
        platform::seams().dialogs = &dialogs;
        quiet.verifyAllShown();
        expectSound(std::string(c.name) + ", no fault");
    }
    // This counts what the last case left, so the DEF case has to stay last in writeCases. The two
    // fills are the Car's own at 700 and the one given to it at 1000.
    EXPECT_EQ(number(QStringLiteral("SELECT count(*) FROM t_def WHERE vehicle = 'Car'")), 2);
}

// A fill stored with blanks around its vehicle is in that vehicle's chain,
// as the list of every vehicle shows it: a write of the vehicle's other
// fills links it again too.
TEST_F(FillWriteTest, AFillStoredWithBlanksAroundItsVehicleIsRelinkedWithIt)
{
    chooseVehicle(*this, bus, QStringLiteral("Bus"));
    // The tab is there because blanks are more than spaces: a trim that took only spaces would
    // leave the third name a vehicle of its own.
    for (const char* padded : {" Bus", "Bus ", "\tBus  "}) {
        for (const WriteCase& c : writeCases()) {
            // The fuel tab's writes; the DEF tab shares the relinking.
            if (QLatin1String(c.name).contains(QLatin1String("DEF")))
                continue;
            SCOPED_TRACE(std::string(c.name) + " [" + padded + "]");
            storeFills();
            // One more fill of the bus, between its first two.
            store("t_fuel", "cost", QString::fromLatin1(padded), 1150, 5, 20, QStringLiteral("1/20/2024"));
            // storeFills settled the file before the padded fill was added, so it is settled
            // again. At 1150 the fill then follows 1000; in the case that moves the 1000 reading
            // to 2000, it has to become the first, with previous reading 0.
            ASSERT_TRUE(FillCheck::Settle(FuelRecords::Fuel(), MonthlyCounters::Fuel(), QStringLiteral("Bus")));
            auto page = openPage<FuelContainerControl>(Pages::Fuel);
            settle();
            if (c.question)
                dialogs.expect(QLatin1String(c.question));
            c.write(*page);
            settle();
            dialogs.verifyAllShown();
            expectSound(c.name);
        }
    }
}

// Vehicles whose names differ only in letter case are two vehicles with a
// chain each: settling the file links every fill to its own vehicle's fill
// before it, and the list of every vehicle keeps each one's fills together.
TEST_F(FillWriteTest, NamesDifferingOnlyInCaseKeepChainsOfTheirOwn)
{
    const struct {
        const char* table;
        const char* costColumn;
        const FuelRecords::FillKind& kind;
        const MonthlyCounters::CounterTable& counters;
    } kinds[] = {
        {"t_fuel", "cost", FuelRecords::Fuel(), MonthlyCounters::Fuel()},
        {"t_def", "paid", FuelRecords::DEF(), MonthlyCounters::DEF()},
    };
    for (const auto& k : kinds) {
        exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(k.table)));
        // The readings of the two names interleave on purpose. A chain that ignored case would run
        // 500, 1000, 1200, 1500 and link the bus's 1500 fill to 1200 instead of 500.
        for (const auto& [vehicle, odometer] :
             {std::pair{"bus", 500}, std::pair{"Bus", 1000}, std::pair{"bus", 1500}, std::pair{"Bus", 1200}})
            store(k.table, k.costColumn, QLatin1String(vehicle), odometer, 10, 40, QStringLiteral("1/5/2024"));
    }
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.table);
        ASSERT_TRUE(FillCheck::Settle(k.kind, k.counters, QStringLiteral("All")));
        // The inner query orders by id, so the links come out in the order the fills were stored.
        // The cast drops the decimals, so that 500.0 reads as 500 in the text compared.
        EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(vehicle || ':' || CAST(prevodmeter AS INTEGER), ' ') "
                                        "FROM (SELECT * FROM %1 ORDER BY id)")
                             .arg(QLatin1String(k.table)))
                      .toString(),
                  QStringLiteral("bus:0 Bus:0 bus:500 Bus:1000"));
        const auto read = FuelRecords::ReadFuelList(k.kind, QStringLiteral("All"));
        ASSERT_TRUE(read);
        QStringList listed;
        for (const FuelRecords::FuelRow& f : read->rows)
            listed << f.vehicle + QLatin1Char(':') + QString::number(f.odometer);
        // Capitals sort before small letters here, so all of Bus comes before all of bus, each by
        // reading.
        EXPECT_EQ(listed.join(QLatin1Char(' ')), QStringLiteral("Bus:1000 Bus:1200 bus:500 bus:1500"));
    }
    expectSound("names differing only in case");

    // A save puts its row where a refill would: among its own vehicle's.
    addVehicle(*this, QStringLiteral("bus"));
    chooseVehicle(*this, 0, QStringLiteral("All"));
    auto page = openPage<FuelContainerControl>(Pages::Fuel);
    settle();
    ccFuel_Data& t = *page->ccFuel_Data1;
    ASSERT_EQ(t.LBFuel->ListCount(), 4);
    // Row 2 is the bus's fill at 500. Its new reading, 1100, lies between the Bus's 1000 and 1200,
    // so a place found without regard to case would put it at row 1, among the other vehicle's
    // fills.
    t.LBFuel->SetListIndex(2);
    ASSERT_EQ(t.LBFuel->Cell(2, 0), QStringLiteral("bus"));
    retype(t.tffuelodom, QStringLiteral("1100"));
    t.SaveButton->click();
    settle();
    dialogs.verifyAllShown();
    // The rows are taken before the refill, which reads the table again and would hide a row the
    // save had put in the wrong place.
    const QList<QStringList> inPlace = rowsOf(*t.LBFuel);
    t.Editor().RefillList();
    EXPECT_EQ(rowsOf(*t.LBFuel), inPlace);
    expectSound("a save among names differing only in case");
}

TEST_F(FillWriteTest, ListsAndFilterSwitchesOnlyRead)
{
    storeFills();
    chooseVehicle(*this, bus, QStringLiteral("Bus"));
    auto page = openPage<FuelContainerControl>(Pages::Fuel);
    settle();
    ccFuel_Data& t = *page->ccFuel_Data1;
    const QList<QStringList> busRows = rowsOf(*t.LBFuel);
    ASSERT_EQ(busRows.size(), 4);

    // The connection refuses every write without telling the program: any
    // write a list fill tried would fail with an error box.
    exec(QStringLiteral("PRAGMA query_only = ON"));
    page->RefreshAll();
    settle();
    // The fills of both lists and the summary are also called directly, so that each runs while
    // writes are refused.
    t.FuelPopLB();
    page->ccFuel_DEF1->DEFPopLB();
    page->ccFuel_Sum1->FuelSummary();
    chooseVehicle(*this, -1, QStringLiteral("All"));
    page->RefreshAll();
    settle();
    EXPECT_EQ(t.LBFuel->ListCount(), 5);
    EXPECT_EQ(t.fldfuerec->text(), QStringLiteral("5"));
    chooseVehicle(*this, bus, QStringLiteral("Bus"));
    page->RefreshAll();
    settle();
    EXPECT_EQ(rowsOf(*t.LBFuel), busRows);
    // The count is of the whole table, not of the rows listed: it stays at 5 while the Bus's list
    // has 4.
    EXPECT_EQ(t.fldfuerec->text(), QStringLiteral("5"));
    exec(QStringLiteral("PRAGMA query_only = OFF"));

    // Nor does a refill count the table again.
    testing_support::StatementCounter counts(Data::MainDB->handle(), "count(*) FROM t_fuel");
    page->RefreshAll();
    settle();
    EXPECT_EQ(counts.count, 0);
}

TEST_F(FillWriteTest, ASaveOrDeleteChangesItsRowsInPlaceAsARefillWouldShowThem)
{
    storeFills();
    chooseVehicle(*this, bus, QStringLiteral("Bus"));
    auto page = openPage<FuelContainerControl>(Pages::Fuel);
    settle();
    ccFuel_Data& t = *page->ccFuel_Data1;
    // The rows, the six totals and the record count are compared as one value, so a save that kept
    // the rows right but not the totals fails as well.
    auto shown = [&t] {
        return std::make_pair(rowsOf(*t.LBFuel), QStringList{t.tffueltotcost->text(), t.tffueltotgal->text(),
                                                             t.tffueltotdis->text(), t.tffueltotpergal->text(),
                                                             t.tffueltotcostpermile->text(), t.tffueltotmpg->text(),
                                                             t.fldfuerec->text()});
    };
    for (const WriteCase& c : writeCases()) {
        if (QLatin1String(c.name).contains(QLatin1String("DEF")))
            continue;
        storeFills();
        rest(*page);
        // One read of the vehicle's fills (the relinking), none of the list.
        testing_support::StatementCounter reads(Data::MainDB->handle(), "FROM t_fuel WHERE vehicle");
        if (c.question)
            dialogs.expect(QLatin1String(c.question));
        c.write(*page);
        settle();
        // Counting stops before the refill below, whose own read of the vehicle's fills would
        // otherwise be added.
        reads.stop();
        EXPECT_EQ(reads.count, 1) << c.name;
        const auto inPlace = shown();
        const int selected = t.LBFuel->ListIndex();
        EXPECT_GE(selected, 0) << c.name;
        t.Editor().RefillList();
        EXPECT_EQ(shown(), inPlace) << c.name;
        dialogs.verifyAllShown();
    }
}

TEST_F(FillWriteTest, AVehicleDeleteTakesItsCountersWhetherOrNotTheFuelPageIsThere)
{
    storeFills();
    // The key is a four-digit year followed by the vehicle's name, and SQLite counts characters
    // from 1, so substr from 5 gives Bus for 2024Bus. Rows of every year are counted.
    auto rowsOfVehicle = [this](const char* table, const char* vehicle) {
        return scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE substr(year_vehicle, 5) = '%2'")
                          .arg(QLatin1String(table), QLatin1String(vehicle)))
            .toInt64();
    };
    // The counters have to be there first, or finding none after the delete would prove nothing.
    ASSERT_GT(rowsOfVehicle("Fuelcounters_DBT", "Bus"), 0);
    ASSERT_GT(rowsOfVehicle("DEFcounters_DBT", "Bus"), 0);
    dialogs.expect(QStringLiteral("Vehicle Fuel"));
    dialogs.expect(QStringLiteral("Vehicle DEF"));
    // No page is open in this test, so the counters must go by the delete itself. DeleteSub
    // returns false when the delete went through and true when it did not, as the failed relink
    // further down shows.
    EXPECT_FALSE(GlobalModule::DeleteSub(GlobalModule::VehicleDeleteChecks(), QStringLiteral("Bus"),
                                         QStringLiteral("Vehicle"), [] { return true; }));
    dialogs.verifyAllShown();
    EXPECT_EQ(rowsOfVehicle("Fuelcounters_DBT", "Bus"), 0);
    EXPECT_EQ(rowsOfVehicle("DEFcounters_DBT", "Bus"), 0);
    EXPECT_GT(rowsOfVehicle("Fuelcounters_DBT", "Car"), 0);
    EXPECT_GT(rowsOfVehicle("DEFcounters_DBT", "Car"), 0);
    expectSound("after the vehicle delete");
}

// A fill stored with blanks around the vehicle's name is not among the
// records a delete of the vehicle takes: it stays, and stays counted.
TEST_F(FillWriteTest, AFillStoredWithBlanksAroundTheNameOfADeletedVehicleStaysCounted)
{
    storeFills();
    store("t_fuel", "cost", QStringLiteral(" Bus "), 2200, 10, 44.40, QStringLiteral("2/9/2024"));
    store("t_def", "paid", QStringLiteral("Bus\t"), 1800, 1, 3.30, QStringLiteral("6/5/2024"));
    ASSERT_TRUE(FillCheck::Settle(FuelRecords::Fuel(), MonthlyCounters::Fuel(), QStringLiteral("Bus")));
    ASSERT_TRUE(FillCheck::Settle(FuelRecords::DEF(), MonthlyCounters::DEF(), QStringLiteral("Bus")));
    dialogs.expect(QStringLiteral("Vehicle Fuel"));
    dialogs.expect(QStringLiteral("Vehicle DEF"));
    EXPECT_FALSE(GlobalModule::DeleteSub(GlobalModule::VehicleDeleteChecks(), QStringLiteral("Bus"),
                                         QStringLiteral("Vehicle"), [] { return true; }));
    dialogs.verifyAllShown();
    const std::pair<const FuelRecords::FillKind*, const MonthlyCounters::CounterTable*> kinds[] = {
        {&FuelRecords::Fuel(), &MonthlyCounters::Fuel()}, {&FuelRecords::DEF(), &MonthlyCounters::DEF()}};
    // These are the costs of the one padded fill left in each table. Before the delete the fuel
    // figure for 2024 was 80.10 + 120.20 + 0 + 44.40 = 244.70.
    const double left[] = {44.40, 3.30};
    for (size_t i = 0; i < 2; ++i) {
        const auto& [kind, counters] = kinds[i];
        SCOPED_TRACE(kind->table.toStdString());
        const auto read = FuelRecords::ReadFuelList(*kind, QStringLiteral("All"));
        ASSERT_TRUE(read);
        const auto stored = MonthlyCounters::ReadCounters(*counters);
        ASSERT_TRUE(stored);
        EXPECT_TRUE(MonthlyCounters::SameSums(*stored, MonthlyCounters::SumPostings(FillCheck::Postings(read->rows))));
        // The key has the name without its blanks. Index 12 covers the year rather than a month:
        // the fuel fill is of February and the DEF fill of June, and both are found there.
        EXPECT_DOUBLE_EQ(stored->at(QStringLiteral("2024Bus")).cost[12], left[i]);
    }
}

// Those fills stay linked among themselves once the fills they followed
// went with the vehicle: the first of them starts again from 0, in the
// delete's own transaction, and the counters take their new distances. A
// relink that fails leaves the vehicle and all its fills as they were.
TEST_F(FillWriteTest, FillsLeftByAVehicleDeleteAreLinkedAgainWithoutTheFillsThatWent)
{
    auto storeLeftFills = [this] {
        storeFills();
        store("t_fuel", "cost", QStringLiteral(" Bus "), 2200, 10, 44.40, QStringLiteral("2/9/2024"));
        // A second fuel fill is left so that there is a link between two remaining fills, which
        // the relink must keep.
        store("t_fuel", "cost", QStringLiteral("Bus "), 2500, 12, 50, QStringLiteral("3/9/2024"));
        store("t_def", "paid", QStringLiteral("Bus\t"), 1800, 1, 3.30, QStringLiteral("6/5/2024"));
        ASSERT_TRUE(FillCheck::Settle(FuelRecords::Fuel(), MonthlyCounters::Fuel(), QStringLiteral("Bus")));
        ASSERT_TRUE(FillCheck::Settle(FuelRecords::DEF(), MonthlyCounters::DEF(), QStringLiteral("Bus")));
    };
    auto deleteBus = [] {
        return GlobalModule::DeleteSub(GlobalModule::VehicleDeleteChecks(), QStringLiteral("Bus"),
                                       QStringLiteral("Vehicle"), [] { return true; });
    };
    auto page = openPage<FuelContainerControl>(Pages::Fuel);
    settle();
    storeLeftFills();
    // Before the delete the padded fill hangs on the Bus's last reading, 1900, which is about to
    // go.
    ASSERT_EQ(number(QStringLiteral("SELECT prevodmeter FROM t_fuel WHERE vehicle = ' Bus '")), 1900);
    dialogs.expect(QStringLiteral("Vehicle Fuel"));
    dialogs.expect(QStringLiteral("Vehicle DEF"));
    EXPECT_FALSE(deleteBus());
    settle();
    dialogs.verifyAllShown();
    // SQLite's trim takes off spaces only, which is enough for both fuel fills left. The four
    // stored as plain Bus are gone.
    EXPECT_EQ(number(QStringLiteral("SELECT count(*) FROM t_fuel WHERE trim(vehicle) = 'Bus'")), 2);
    EXPECT_EQ(number(QStringLiteral("SELECT prevodmeter FROM t_fuel WHERE vehicle = ' Bus '")), 0);
    EXPECT_EQ(number(QStringLiteral("SELECT prevodmeter FROM t_fuel WHERE vehicle = 'Bus '")), 2200);
    EXPECT_EQ(number(QStringLiteral("SELECT prevodmeter FROM t_def WHERE vehicle = 'Bus\t'")), 0);
    expectSound("after the vehicle delete");

    for (const char* table : {"t_fuel", "t_def"}) {
        SCOPED_TRACE(table);
        storeLeftFills();
        const double fills = number(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(table)));
        AnswerAll answers;
        platform::seams().dialogs = &answers;
        {
            // The text is kept in a variable declared before the fault, so the pointer handed over
            // stays good for as long as the fault stands.
            const QByteArray update = QByteArrayLiteral("UPDATE ") + table + " SET prevodmeter";
            testing_support::StatementFault fault(Data::MainDB->handle(), update.constData());
            EXPECT_TRUE(deleteBus());
            settle();
            // The fault has to have fired, or the delete would have failed for another reason,
            // before it reached the relink.
            EXPECT_EQ(fault.fired(), 1);
        }
        platform::seams().dialogs = &dialogs;
        // The count is needed beside expectSound, which would also accept a delete that had gone
        // through: 7 fuel fills or 4 DEF fills must still be there.
        EXPECT_EQ(number(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(table))), fills);
        expectSound("after a failed relink");
    }
}

} // namespace
