// The Service page on a small and a large generated file, in one run: start-up,
// the page's first opening (fill and first paint, offscreen), a save, a
// delete, a vehicle filter switch, the filter to every vehicle and from there
// to one again, and one search letter, each at scale 1 and
// scale 4, with the floor of the first opening (the C API stepping the page's
// query and reading every column, plus a plain model of that many rows shown
// in a table view, timed in a program of its own started the same way). Every
// figure is taken as a user meets it: right after the start, with the
// whole-file check still running. Prints the medians and the target ratios.
//
//   bench_service [--scales=1,4] [--runs=5] [--seed=N]
//
// Each file is generated once into a temporary folder and deleted at the end.
// The page figures come from a fresh program per run (bench_service --measure
// HOME): the real window, started as the program starts, on that file.

#include "BenchSupport.h"
#include "ChildSupport.h"

#include "app/App.h"
#include "app/MainWindow.h"
#include "app/WendmoorApplication.h"
#include "data/Data.h"
#include "data/GlobalModule.h"
#include "pages/PageTable.h"
#include "pages/service/ServiceContainerControl.h"
#include "platform/Database.h"
#include "platform/Seams.h"
#include "platform/widgets/ListBox.h"
#include "platform/widgets/PopupMenu.h"
#include "platform/widgets/QtSeams.h"

#include <QAbstractTableModel>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

const char* const kServiceQuery = "SELECT id, vehicle, component, serv_comp_date, serv_vendor, status, cost FROM t_service";

using benchsupport::check;
using benchsupport::paint;
using benchsupport::startAsTheUser;
using benchsupport::loadAverage;
using benchsupport::median;
using benchsupport::ms;
using benchsupport::report;

// ---- one program on one file (the child)

void typeKey(QWidget* w, Qt::Key key, const QString& text)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(w, &release);
}

// The floor in a program of its own, started the same way, so that it meets
// the file as the page's first opening does.
int measureFloor(int argc, char** argv)
{
    WendmoorApplication application(argc, argv);
    if (!startAsTheUser())
        return 1;
    report("floor", benchsupport::floorOnce(MainWindow::instance(), kServiceQuery,
                                            {QStringLiteral("Motorhome 12"), QStringLiteral("Water pump"),
                                             QStringLiteral("12/31/2019"), QStringLiteral("Main Street Garage"),
                                             QStringLiteral("Closed"), QStringLiteral("$1,234.56")}));
    std::fflush(nullptr);
    _exit(0);
}

// One run on the file of the support folder HOME (set as XDG_DATA_HOME by the
// parent): start the program, open the Service page, then time the actions.
int measure(int argc, char** argv)
{
    WendmoorApplication application(argc, argv);
    if (!startAsTheUser())
        return 1;
    MainWindow* window = MainWindow::instance();

    // The page is made as it is first shown: that is part of its opening.
    QElapsedTimer t;
    t.start();
    window->SetPage(Pages::Service);
    paint(window);
    report("first opening", ms(t));
    auto* page = qobject_cast<ServiceContainerControl*>(window->Page(Pages::Service));
    if (!page) {
        std::fprintf(stderr, "no Service page\n");
        return 1;
    }
    platform::ListBox& list = *page->ServiceListbox;
    std::fprintf(stderr, "listed %d services\n", list.ListCount());

    // A service in the middle of the list: its labor cost edited and saved.
    list.SetListIndex(list.ListCount() / 2);
    QCoreApplication::processEvents();
    page->FldServCost_labor->setText(QString::number(100 + QCoreApplication::applicationPid() % 900) +
                                     QStringLiteral(".25"));
    t.restart();
    page->RecordMenuCommand(RecordCommand::Save);
    paint(window);
    report("save", ms(t));

    // Another one deleted ("Yes" to the question).
    list.SetListIndex(list.ListCount() / 3);
    QCoreApplication::processEvents();
    t.restart();
    page->RecordMenuCommand(RecordCommand::Delete);
    paint(window);
    report("delete", ms(t));

    // From one vehicle to another in the page's vehicle filter.
    platform::PopupMenu* vehicles = page->VehiclePopup();
    if (vehicles && vehicles->ListCount() > 3) {
        vehicles->SetListIndex(1);
        QCoreApplication::processEvents();
        paint(window);
        t.restart();
        vehicles->SetListIndex(2);
        paint(window);
        report("filter switch", ms(t));
        std::fprintf(stderr, "one vehicle: %d services\n", list.ListCount());
        t.restart();
        vehicles->SetListIndex(0);   // back to every vehicle
        paint(window);
        report("filter to All", ms(t));
        // From every vehicle to one, as an owner narrows the list.
        t.restart();
        vehicles->SetListIndex(2);
        paint(window);
        report("filter All to one", ms(t));
        std::fprintf(stderr, "one vehicle from All: %d services\n", list.ListCount());
    }

    // One letter typed into an empty search field.
    page->tfSearch->setFocus();
    page->tfSearch->clear();
    QCoreApplication::processEvents();
    t.restart();
    typeKey(page->tfSearch, Qt::Key_T, QStringLiteral("t"));
    paint(window);
    report("search letter", ms(t));

    // No quit: the quit compacts the file, which is not what is measured.
    std::fflush(nullptr);
    _exit(0);
}

// ---- the run (the parent)

using benchsupport::Scale;

// Milliseconds from process start to the main window shown.
double startOnce(const QString& home)
{
    return benchsupport::startOnce(QStringLiteral(WENDMOOR_EXE), home) * 1000;
}

int run(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const auto plan = benchsupport::startScaleRun(argc, argv);
    std::vector<Scale> all;
    for (double scale : plan->scales) {
        Scale s{scale, plan->homeOf(scale), {}};
        benchsupport::generateInto(s.home, scale, plan->seed);
        // The first start upgrades what the generator leaves as an old
        // version would: timed once, apart.
        s.samples["first start"].push_back(startOnce(s.home));
        all.push_back(std::move(s));
    }
    // Scales take turns, so that a change in the machine's load touches both.
    for (int r = 0; r < plan->runs; ++r)
        for (Scale& s : all) {
            s.samples["start-up"].push_back(startOnce(s.home));
            benchsupport::measureChild(s, "--measure");
            benchsupport::measureChild(s, "--floor");
        }

    const char* figures[] = {"start-up",      "first start",   "first opening", "floor",
                             "save",          "delete",        "filter switch", "filter to All",
                             "filter All to one", "search letter"};
    benchsupport::printMedians("Service page", *plan, all, figures);
    bool ok = true;
    std::printf("targets:\n");
    for (Scale& s : all) {
        const double floor = median(s.samples["floor"]);
        for (const char* f : {"first opening", "filter to All"})
            if (floor > 0)
                ok = check(qPrintable(QStringLiteral("%1 / floor, scale %2").arg(QLatin1String(f)).arg(s.scale)),
                           median(s.samples[f]) / floor, 2.0)
                     && ok;
    }
    if (all.size() >= 2) {
        Scale& small = all.front();
        Scale& large = all.back();
        const QString pair = QStringLiteral("scale %1 / scale %2").arg(large.scale).arg(small.scale);
        // Each action within 1.5 times its figure on the small file, and
        // under 100 ms on the large one.
        for (const char* f : {"first opening", "save", "delete", "filter switch", "filter to All", "filter All to one",
                              "search letter"}) {
            const double a = median(small.samples[f]);
            const double b = median(large.samples[f]);
            if (a > 0)
                ok = check(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(f), pair)), b / a, 1.5) && ok;
            ok = check(qPrintable(QStringLiteral("%1 in ms, scale %2").arg(QLatin1String(f)).arg(large.scale)), b, 100)
                 && ok;
        }
        const double a = median(small.samples["start-up"]);
        if (a > 0)
            ok = check(qPrintable(QStringLiteral("start-up, %1").arg(pair)), median(large.samples["start-up"]) / a, 1.5)
                 && ok;
    }
    return ok ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--measure") == 0 || std::strcmp(argv[i], "--floor") == 0) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
            return std::strcmp(argv[i], "--measure") == 0 ? measure(argc, argv) : measureFloor(argc, argv);
        }
    return run(argc, argv);
}
