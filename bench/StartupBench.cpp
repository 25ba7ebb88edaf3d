// Start-up of the program on a generated ten-year file and on an empty one,
// in the same run: process start to the main window shown (the program logs
// "MainWindow.Open shown"). Also the list fill of each page against the bare
// SELECT of the rows it lists, on the same file.
//
//   bench_startup [--scale=X] [--seed=N] [Google Benchmark options]
//
// Every figure is the median of 5 runs; the ratios are printed at the end.

#include "BenchSupport.h"

#include "data/Data.h"
#include "data/GlobalModule.h"
#include "data/PickLists.h"
#include "data/PrefStore.h"
#include "pages/RecordEditor.h"
#include "pages/components/ComponentsContainerControl.h"
#include "pages/fuel/FuelContainerControl.h"
#include "data/records/MonthlyCounters.h"
#include "pages/fuel/ccDEF_DEF.h"
#include "pages/fuel/ccFuel_Data.h"
#include "platform/RowReader.h"
#include "pages/lpgas/LPFuelContainerControl.h"
#include "pages/inventory/InventoryContainerControl.h"
#include "pages/enhancements/EnhancementsContainerControl.h"
#include "pages/notes/NoteContainerControl.h"
#include "pages/todo/ToDoContainerControl.h"
#include "pages/service/ServiceContainerControl.h"
#include "pages/vehicles/VehicleContainerControl.h"
#include "pages/fuses/FuseContainerControl.h"
#include "pages/tires/TireContainerControl.h"
#include "pages/campgrounds/CampgroundContainerControl.h"
#include "pages/campgrounds/CampgroundMainContainerControl.h"
#include "pages/campgrounds/CampgroundSubRecords.h"
#include "pages/campgrounds/ccCGBuz.h"
#include "pages/campgrounds/ccCGHistList.h"
#include "pages/campgrounds/ccCGResv.h"
#include "pages/trips/TripLogContainerControl.h"
#include "pages/vendors/VendorContainerControl.h"
#include "pages/weight/WeightContainerControl.h"
#include "pages/RecordEditor.h"
#include "pages/maintenance/MaintenanceContainerControl.h"
#include "platform/Database.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <set>
#include <QThread>
#include <QFileInfo>
#include <QLineEdit>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int kRuns = 5;
double g_scale = 1.0;
quint64 g_seed = 17;
QTemporaryDir* g_dir = nullptr;
std::map<std::string, std::vector<double>> g_samples;   // seconds, by figure

using benchsupport::median;

// The support folder of one kind of start; the ten-year one holds the
// generated file, the empty one starts without a file.
QString supportHome(bool tenYears)
{
    const QString home = g_dir->filePath(tenYears ? QStringLiteral("ten-years") : QStringLiteral("empty"));
    if (QDir(QDir(home).filePath(QStringLiteral("Wendmoor"))).exists())
        return home;
    if (tenYears)
        benchsupport::generateInto(home, g_scale, g_seed);
    else
        QDir().mkpath(QDir(home).filePath(QStringLiteral("Wendmoor")));
    return home;
}

double startOnce(const QString& home)
{
    return benchsupport::startOnce(QStringLiteral(WENDMOOR_EXE), home);
}

void BM_StartUp(benchmark::State& state)
{
    const bool tenYears = state.range(0) != 0;
    const QString home = supportHome(tenYears);
    startOnce(home);   // the first start makes or upgrades the file
    const std::string key = tenYears ? "start ten-year file" : "start empty file";
    for (auto _ : state) {
        const double s = startOnce(home);
        g_samples[key].push_back(s);
        state.SetIterationTime(s);
    }
}
BENCHMARK(BM_StartUp)->Arg(0)->Arg(1)->Iterations(1)->Repetitions(kRuns)->UseManualTime()
    ->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

// --- Page list fills ----------------------------------------------------------
//
// A page's list fill is timed against the bare SELECT of what it lists, both
// on the generated file opened as the program opens it. To add a page, add a
// row to listFills(): its name, the SELECT that returns exactly the rows and
// columns its list shows (as its fill would run it), and a function that
// builds the page and fills its list once. A fill slower than 3 times its
// bare SELECT fails the page.

struct ListFill {
    const char* name;
    const char* bareSelect;
    std::function<void()> fill;
    std::function<void()> prepare = {};   // once, before the first run
};

// The Fuel page, built once and shown, so that a refresh fills its tabs.
FuelContainerControl* fuelPage()
{
    static FuelContainerControl* page = [] {
        auto* p = new FuelContainerControl;
        p->Open();
        GlobalModule::FuelVehicle = QStringLiteral("All");
        p->resize(1150, 680);
        p->show();
        return p;
    }();
    return page;
}

// A record page is built once; each run refills its list as the page does,
// without loading a record into the form.
template <typename Page>
std::function<void()> editorRefill()
{
    return [] {
        static Page* page = [] {
            auto* p = new Page;
            p->Event_Open();
            return p;
        }();
        page->Editor().RefillList();
    };
}

// The Campgrounds page showing the home campground, whose reservations and
// area businesses its tabs list.
CampgroundContainerControl* homeCampgroundPage()
{
    static CampgroundContainerControl* page = [] {
        auto* p = new CampgroundContainerControl;
        p->Event_Open();
        p->CampgroundMainContainer->tfCGName->setText(QString::fromLatin1(tenyear::kHomeCampground));
        return p;
    }();
    return page;
}

const std::vector<ListFill>& listFills()
{
    // The tabs' own match of the campground (any letter case, twins kept
    // apart), with the home campground written in for the binds.
    const auto homeRows = [](const char* columns, const CampgroundSubRecords::SubTable& t) {
        QString where = CampgroundSubRecords::CampgroundIs(t);
        where.replace(QLatin1Char('?'), QStringLiteral("'") + QLatin1String(tenyear::kHomeCampground) + QLatin1Char('\''));
        return (QStringLiteral("SELECT ") + QLatin1String(columns) + QStringLiteral(" FROM ") + t.table
                + QStringLiteral(" WHERE ") + where)
            .toStdString();
    };
    static const std::string homeReservations =
        homeRows("tfArrivalDate", {QStringLiteral("CGReservations"), QStringLiteral("tfArrivalDate"), true});
    static const std::string homeBusinesses =
        homeRows("item, rate, tag, note, campground", {QStringLiteral("CGBuz"), QStringLiteral("item"), true});
    static const std::vector<ListFill> fills = {
        {"Vehicles",
         "SELECT name, year, make, model, chassis_mf, cur_ometer, cur_ometer_date FROM t_vehicle "
         "ORDER BY name COLLATE NOCASE, name",
         editorRefill<VehicleContainerControl>()},
        {"Vendors", "SELECT name, contact, phone1, phone2, type, city, state FROM t_vendor",
         editorRefill<VendorContainerControl>()},
        // The list shows each component's cost total.
        {"Components",
         "SELECT p.id,p.name,p.vehicle,p.pm_info_rtf,p.pm_next_date,p.pm_next_odometer,c.total"
         " FROM t_parts p LEFT JOIN partcounters c ON c.name = p.name",
         editorRefill<ComponentsContainerControl>()},
        {"Service", "SELECT id, vehicle, component, serv_comp_date, serv_vendor, status, cost FROM t_service",
         editorRefill<ServiceContainerControl>()},
        // Every vehicle's DEF fills, as the fuel ones below. Both fills read
        // each fill's place (for the shared list of places) and its Exclude
        // mark (for the chain) besides what their lists show.
        {"DEF",
         "SELECT id, vehicle, date, gal, paid, odometer, prevodmeter, distance, mpg, cost_per_gal, location, Exclude"
         " FROM t_def",
         [] {
             fuelPage()->ccFuel_DEF1->Editor().RefillList();
         }},
        // The monthly fuel counters of one refresh: the table emptied, every
        // fill summed and each counter row written once, one unit of work.
        // The zero row's key alternates, so that every run really rewrites
        // the table (a refill that changes nothing writes nothing).
        {"Fuel counters", "SELECT vehicle, date, gal, cost, distance, odometer FROM t_fuel",
         [] {
             std::vector<MonthlyCounters::Posting> postings;
             {
                 platform::RowReader r(*Data::MainDB,
                                       QStringLiteral("SELECT vehicle, date, gal, cost, distance, odometer FROM t_fuel"));
                 while (r.next())
                     postings.push_back({r.real(2), r.real(3), MonthlyCounters::CountedDistance(r.real(4), r.real(5)),
                                         MonthlyCounters::YearMonth(r.text(1).trimmed()), r.text(0).trimmed()});
             }
             static bool other = false;
             other = !other;
             MonthlyCounters::Rebuild(MonthlyCounters::Fuel(), other ? QStringLiteral("All") : QStringLiteral("all"),
                                      postings);
         }},
        // Every vehicle's fills ("All"): the chain, the monthly counters and
        // the totals come with the fill.
        {"Fuel",
         "SELECT id, vehicle, date, gal, cost, odometer, prevodmeter, distance, mpg, cost_per_gal, APUHrGal, APUuse,"
         " location, Exclude FROM t_fuel",
         [] {
             GlobalModule::FuelVehicle = QStringLiteral("All");
             fuelPage()->ccFuel_Data1->Editor().RefillList();
         }},
        // Every LP purchase; the fill rebuilds the monthly counters and the
        // summary from the same rows.
        {"LP Gas", "SELECT date, location, paytype, gal, cost, cost_per_gal, id FROM LP_DBT",
         editorRefill<LPFuelContainerControl>()},
        // Every vehicle's tires, with their dates worked out.
        {"Tires",
         "SELECT id, vehicle, position, psi, dot_week_of_manf, dot_year_of_manf, notify FROM tires ORDER BY id",
         editorRefill<TireContainerControl>(), [] { GlobalModule::TireVehicle = QStringLiteral("All"); }},
        // Every vehicle's fuses with their vehicle's name (no filter chosen).
        {"Fuses",
         "SELECT f.ID, v.name, f.Type, f.Size, f.Amps, f.Installed, f.Spare FROM Fuses f"
         " LEFT JOIN t_vehicle v ON v.id = f.VehicleID ORDER BY f.ID",
         [] {
             static FuseContainerControl page;
             page.RefreshAll();
         }},
        {"Inventory", "SELECT id, item_name, make, model, count FROM t_inventory_item",
         editorRefill<InventoryContainerControl>()},
        {"Campgrounds", "SELECT tfCGName FROM CampGround ORDER BY tfCGName COLLATE NOCASE",
         editorRefill<CampgroundContainerControl>()},
        // Every stay at every campground, as the History List shows them.
        {"Campground visits",
         "SELECT tfArrivalDate, tfDepartDate, tfStayDays, campground, tfCampFee, tfSiteLoc, taNote FROM CGHist",
         [] {
             static ccCGHistList list;
             list.PopLB();
         }},
        // The home campground's reservations and businesses, as their tabs
        // list them (the stored tags join the business tab's pick list once,
        // before the first fill).
        {"Campground reservations", homeReservations.c_str(),
         [] { homeCampgroundPage()->ccCGResv1->Editor().RefillList(); }},
        {"Area businesses", homeBusinesses.c_str(), [] { homeCampgroundPage()->ccCGBuz1->Editor().RefillList(); },
         [] { homeCampgroundPage()->ccCGBuz1->Editor().RefillList(); }},
        // Both kinds of weighing in one list, each with its date key.
        {"Weight",
         "SELECT vehicle, tow_vehicle, date FROM weight_mh UNION ALL SELECT vehicle, tow_vehicle, date FROM weight_tt",
         [] {
             static WeightContainerControl* page = [] {
                 auto* p = new WeightContainerControl;
                 p->Event_Open();
                 return p;
             }();
             page->MotorhomeEditor().RefillList();
         }},
        {"Enhancements", "SELECT ID, title FROM t_enhancement", editorRefill<EnhancementsContainerControl>()},
        {"ToDo", "SELECT TDL_id, TDL_title, TDL_date, TDL_time, TDL_pri, TDL_comp, TDL_info_rtf FROM todolist_DBT",
         editorRefill<ToDoContainerControl>()},
        {"Notes", "SELECT ID, title FROM Note_Index", editorRefill<NoteContainerControl>()},
        {"Trip Log",
         "SELECT Startdate, hours, distance, startlocation, endlocation, vehicle, tow_vehicle, id, endodometer, "
         "enddate, endtime, startodometer FROM trip_DBT",
         editorRefill<TripLogContainerControl>()},
        {"Maintenance",
         "SELECT vehicle,name,pm_next_date,pm_next_odometer,pm_last_cost,pm_info FROM t_parts"
         " WHERE pm_req = 'Yes' COLLATE NOCASE",
         [] {
             static MaintenanceContainerControl page;
             GlobalModule::PMSelectVehicle = QStringLiteral("All");
             page.RefreshAll();
         },
         // The generated components carry no schedule: every one gets one, with
         // dates over four years and some odometer-only.
         [] {
             Data::MainDB->sqlExecute(QStringLiteral(
                 "UPDATE t_parts SET pm_req = 'Yes', pm_last_cost = id % 300,"
                 " pm_next_date = CASE WHEN id % 5 = 0 THEN '' ELSE ((id % 12) + 1) || '/' || ((id % 28) + 1)"
                 " || '/' || (2024 + id % 4) END, pm_next_odometer = (id % 7) * 20000"));
         }},
    };
    return fills;
}

// Steps through every row and reads every column, as plainly as the C API allows.
double bareSelect(const char* sql)
{
    QElapsedTimer t;
    t.start();
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(Data::MainDB->handle(), sql, -1, &st, nullptr);
    size_t bytes = 0;
    while (sqlite3_step(st) == SQLITE_ROW)
        for (int c = 0; c < sqlite3_column_count(st); ++c)
            bytes += static_cast<size_t>(sqlite3_column_bytes(st, c));
    sqlite3_finalize(st);
    benchmark::DoNotOptimize(bytes);
    return t.nsecsElapsed() / 1e9;
}

void openTenYearFile()
{
    const QString file = QDir(supportHome(true)).filePath(QStringLiteral("Wendmoor/WendmoorDB.wmrl"));
    if (Data::MainDB && Data::MainDB->isConnected())
        return;
    if (!Data::OpenDB(file)) {
        std::fprintf(stderr, "cannot open %s\n", qPrintable(file));
        std::exit(1);
    }
    GlobalModule::MainDBOpen = true;
    // The program state the pages find after a start.
    GlobalModule::PrefLoad();
    GlobalModule::SetCurrencySymbol();
    GlobalModule::BuildAllPickLists();
    GlobalModule::gStartDone = true;
}

void BM_ListFill(benchmark::State& state)
{
    const ListFill& f = listFills().at(static_cast<size_t>(state.range(0)));
    openTenYearFile();
    const std::string key = std::string("list fill ") + f.name;
    static std::set<std::string> prepared;
    if (f.prepare && prepared.insert(f.name).second)
        f.prepare();
    for (auto _ : state) {
        g_samples[key + " bare select"].push_back(bareSelect(f.bareSelect));
        QElapsedTimer t;
        t.start();
        f.fill();
        const double s = t.nsecsElapsed() / 1e9;
        g_samples[key].push_back(s);
        state.SetIterationTime(s);
    }
    state.SetLabel(f.name);
}

// The Fuel page's whole refresh under "All": both lists with their chains
// and counters, and the Summary, as one unit of work.
void BM_FuelRefresh(benchmark::State& state)
{
    openTenYearFile();
    FuelContainerControl* page = fuelPage();
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        page->RefreshAll();
        const double s = t.nsecsElapsed() / 1e9;
        g_samples["Fuel page refresh (All)"].push_back(s);
        state.SetIterationTime(s);
    }
}
BENCHMARK(BM_FuelRefresh)->Iterations(1)->Repetitions(kRuns)->UseManualTime()->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

void registerListFills()
{
    for (size_t i = 0; i < listFills().size(); ++i)
        benchmark::RegisterBenchmark((std::string("BM_ListFill/") + listFills()[i].name).c_str(), BM_ListFill)
            ->Arg(static_cast<int64_t>(i))->Iterations(1)->Repetitions(kRuns)->UseManualTime()
            ->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
}

// Takes --scale=X and --seed=N out of the arguments.
void takeOwnOptions(int& argc, char** argv)
{
    int out = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--scale=", 8) == 0)
            g_scale = std::atof(argv[i] + 8);
        else if (std::strncmp(argv[i], "--seed=", 7) == 0)
            g_seed = std::strtoull(argv[i] + 7, nullptr, 10);
        else
            argv[out++] = argv[i];
    }
    argc = out;
}

} // namespace

int main(int argc, char** argv)
{
    takeOwnOptions(argc, argv);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    g_dir = &dir;
    registerListFills();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    Data::CloseDB();

    std::printf("\nmedians of %d runs, same run, %d cores:\n", kRuns, QThread::idealThreadCount());
    for (const auto& [key, samples] : g_samples)
        std::printf("  %-40s %8.1f ms\n", key.c_str(), median(samples) * 1000);
    const double full = median(g_samples["start ten-year file"]);
    const double empty = median(g_samples["start empty file"]);
    bool ok = true;
    if (full > 0 && empty > 0) {
        const bool pass = full <= 0.5 && full <= 3 * empty;
        ok = ok && pass;
        std::printf("start-up: ten-year file %.3f s, empty file %.3f s, ratio %.2f (limits 0.5 s and 3): %s\n", full,
                    empty, full / empty, pass ? "met" : "MISSED");
    }
    const double refresh = median(g_samples["Fuel page refresh (All)"]);
    if (refresh > 0) {
        const bool pass = refresh <= 1.5;
        ok = ok && pass;
        std::printf("Fuel page refresh (All): %.1f ms (limit 1.5 s): %s\n", refresh * 1000, pass ? "met" : "MISSED");
    }
    for (const ListFill& f : listFills()) {
        const std::string key = std::string("list fill ") + f.name;
        const double fill = median(g_samples[key]);
        const double bare = median(g_samples[key + " bare select"]);
        if (fill <= 0 || bare <= 0)
            continue;
        const bool pass = fill <= 3 * bare;
        ok = ok && pass;
        std::printf("list fill %s: %.1f ms, bare select %.1f ms, ratio %.2f (limit 3): %s\n", f.name, fill * 1000,
                    bare * 1000, fill / bare, pass ? "met" : "MISSED");
    }
    return ok ? 0 : 1;
}
