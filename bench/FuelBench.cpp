// The Fuel page on a small and a large generated file, in one run: the
// page's first opening (every fill listed, offscreen paint included), a
// fill saved and one deleted with one vehicle listed, and the vehicle filter
// switched to that vehicle and back to every vehicle, each at scale 1 and
// scale 4, with the floor of the first opening (the C API stepping the
// list's query and reading every column, plus a plain model of that many
// rows shown in a table view), and apart from those the one-time settle of a
// file whose fills were never settled (a file another program wrote: the
// generator writes what a first run would, the file settled). Prints the
// medians and the target ratios.
//
//   bench_fuel [--scales=1,4] [--runs=5] [--seed=N]
//
// The page figures come from a fresh program per run (bench_fuel --measure):
// the real window, started as the program starts, on that file.

#include "PageBench.h"

#include "app/App.h"
#include "app/MainWindow.h"
#include "app/WendmoorApplication.h"
#include "data/AppControl.h"
#include "data/Data.h"
#include "pages/PageTable.h"
#include "pages/RecordEditor.h"
#include "pages/fuel/FuelContainerControl.h"
#include "pages/fuel/ccFuel_Data.h"
#include "platform/Database.h"
#include "platform/widgets/ListBox.h"
#include "platform/widgets/PopupMenu.h"
#include "platform/widgets/QtSeams.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <malloc.h>
#include <cstring>
#include <unistd.h>

namespace {

using pagebench::check;
using pagebench::median;
using pagebench::ms;
using pagebench::paint;
using pagebench::report;

const char* const kFuelQuery = "SELECT id, vehicle, date, gal, cost, odometer, prevodmeter, distance, mpg, "
                               "cost_per_gal, APUHrGal, APUuse, location, paytype, Exclude, FuelAPU FROM t_fuel";

// The filter pop-up's row of the vehicle with the most fills.
int busiestVehicleRow(platform::PopupMenu& popup)
{
    platform::RecordSet rs =
        Data::MainDB->sqlSelect(QStringLiteral("SELECT vehicle FROM t_fuel GROUP BY vehicle ORDER BY count(*) DESC LIMIT 1"));
    const QString name = rs.eof() ? QString() : rs.column(0).toString();
    for (int i = 0; i < popup.ListCount(); ++i)
        if (popup.RowText(i) == name)
            return i;
    return -1;
}

// The Fuel page's first opening with every vehicle listed, as a first
// opening finds it, in ms: the page is made as it is first shown, which is
// part of its opening.
double firstOpening(MainWindow* window)
{
    window->SetSelectedVehicle(-1, QStringLiteral("All"));
    QCoreApplication::processEvents();
    QElapsedTimer t;
    t.start();
    window->SetPage(Pages::Fuel);
    paint(window);
    return ms(t);
}

int measure(int argc, char** argv)
{
    WendmoorApplication application(argc, argv);
    pagebench::YesDialogs yes;
    MainWindow* window = pagebench::startMeasured(yes);
    if (!window)
        return 1;
    report("first opening", firstOpening(window));
    QElapsedTimer t;
    auto* page = qobject_cast<FuelContainerControl*>(window->Page(Pages::Fuel));
    if (!page) {
        std::fprintf(stderr, "no Fuel page\n");
        return 1;
    }
    platform::PopupMenu& popup = *page->VehiclePopup();
    ccFuel_Data& tab = *page->ccFuel_Data1;
    platform::ListBox& list = *tab.LBFuel;
    std::fprintf(stderr, "listed %d fills\n", list.ListCount());
    report("floor", pagebench::floorOnce(
                        window, kFuelQuery,
                        {QStringLiteral("Motorhome 12"), QStringLiteral("12/31/2019"), QStringLiteral("45.1"),
                         QStringLiteral("$180.40"), QStringLiteral("123,456.0"), QStringLiteral("123,056.0"),
                         QStringLiteral("400.0"), QStringLiteral("8.9"), QStringLiteral("$4.00"), QString(), QString(),
                         QStringLiteral("1234"), QStringLiteral("Motorhome 1200000123456.000")}));
    paint(window);

    const int busiest = busiestVehicleRow(popup);
    const int all = popup.ListIndex();
    if (busiest < 0) {
        std::fprintf(stderr, "no vehicle with fills\n");
        return 1;
    }
    t.restart();
    popup.SetListIndex(busiest);
    paint(window);
    report("filter to one", ms(t));
    std::fprintf(stderr, "one vehicle: %d fills\n", list.ListCount());

    // A fill's cost edited and saved, another fill deleted.
    pagebench::timeSaveAndDelete(window, *page, list, [&tab] {
        tab.TFfuelcost->setText(QStringLiteral("$%1.25").arg(100 + QCoreApplication::applicationPid() % 900));
    });

    t.restart();
    popup.SetListIndex(all);
    paint(window);
    report("filter to All", ms(t));

    // What the list keeps per fill: what deleting the filled list gives
    // back to the heap (a refill reuses the storage a clear keeps, so
    // clearing and refilling would count nearly nothing).
    {
        const int rows = std::max(1, list.ListCount());
        const struct mallinfo2 before = mallinfo2();
        delete &list;
        const struct mallinfo2 after = mallinfo2();
        report("bytes per listed fill", (double(before.uordblks) + double(before.hblkhd) - double(after.uordblks)
                                         - double(after.hblkhd)) / rows);
    }
    pagebench::endMeasured();
}

// The Fuel page's first opening on a file that was never settled: every
// fill read, its chain run and the counters made again, once per file.
int measureSettle(int argc, char** argv)
{
    WendmoorApplication application(argc, argv);
    pagebench::YesDialogs yes;
    MainWindow* window = pagebench::startMeasured(yes);
    if (!window)
        return 1;
    report("one-time settle", firstOpening(window));
    pagebench::endMeasured();
}

// The file's mark that its fills were settled taken away, so that the next
// opening settles it again (which writes the same figures back).
void unsettle(const pagebench::ScaleRun& s)
{
    const QByteArray file = QDir(s.home).filePath(QStringLiteral("Wendmoor/WendmoorDB.wmrl")).toUtf8();
    sqlite3* db = nullptr;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_open(file.constData(), &db) != SQLITE_OK
        || sqlite3_prepare_v2(db, "DELETE FROM t_app_control WHERE keyfield = ?", -1, &st, nullptr) != SQLITE_OK
        || sqlite3_bind_text(st, 1, AppControl::kFillsSettledKey, -1, SQLITE_STATIC) != SQLITE_OK
        || sqlite3_step(st) != SQLITE_DONE) {
        std::fprintf(stderr, "could not take the settled mark away: %s\n", sqlite3_errmsg(db));
        std::exit(1);
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
}

int run(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    std::vector<pagebench::ScaleRun> all = pagebench::runScales(
        argc, argv, "Fuel page",
        {"first opening", "floor", "filter to one", "save", "delete", "filter to All", "one-time settle"}, QString(),
        [](pagebench::ScaleRun& s) {
            unsettle(s);
            benchsupport::measureChild(s, "--settle");
        });
    std::printf("targets:\n");
    bool ok = pagebench::checkFloors(all);
    for (pagebench::ScaleRun& s : all)
        ok = check(qPrintable(QStringLiteral("bytes per listed fill, scale %1").arg(s.scale)),
                   median(s.samples["bytes per listed fill"]), 300)
             && ok;
    if (all.size() >= 2) {
        pagebench::ScaleRun& small = all.front();
        pagebench::ScaleRun& large = all.back();
        const QString pair = QStringLiteral("scale %1 / scale %2").arg(large.scale).arg(small.scale);
        for (const char* f : {"first opening", "filter to one", "save", "delete", "filter to All"}) {
            const double a = median(small.samples[f]);
            const double b = median(large.samples[f]);
            if (a > 0)
                ok = check(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(f), pair)), b / a, 1.5) && ok;
            ok = check(qPrintable(QStringLiteral("%1 in ms, scale %2").arg(QLatin1String(f)).arg(large.scale)), b, 100)
                 && ok;
        }
    }
    return ok ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--settle") == 0) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
            return measureSettle(argc, argv);
        }
    return pagebench::pageBenchMain(argc, argv, measure, run);
}
