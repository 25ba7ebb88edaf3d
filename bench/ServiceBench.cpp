// The Service page on a small and a large generated file, in one run: start-up,
// the page's first opening (fill and first paint, offscreen), a save, a
// delete, a vehicle filter switch and one search letter, each at scale 1 and
// scale 4, with the floor of the first opening (the C API stepping the page's
// query and reading every column, plus a plain model of that many rows shown
// in a QTreeView). Prints the medians and the target ratios.
//
//   bench_service [--scales=1,4] [--runs=5] [--seed=N]
//
// Each file is generated once into a temporary folder and deleted at the end.
// The page figures come from a fresh program per run (bench_service --measure
// HOME): the real window, started as the program starts, on that file.

#include "PageBench.h"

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
#include <QTreeView>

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
using benchsupport::median;
using benchsupport::ms;
using benchsupport::paint;
using benchsupport::report;

// The page's query stepped through the C API, every column read, and a plain
// model of that many rows shown and painted in a QTreeView.
void typeKey(QWidget* w, Qt::Key key, const QString& text)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(w, &release);
}

// One run on the file of the support folder HOME (set as XDG_DATA_HOME by the
// parent): start the program, open the Service page, then time the actions.
int measure(int argc, char** argv)
{
    WendmoorApplication application(argc, argv);
    benchsupport::YesDialogs yes;
    MainWindow* window = benchsupport::startMeasured(yes);
    if (!window)
        return 1;
    auto* page = qobject_cast<ServiceContainerControl*>(window->Page(Pages::Service));
    if (!page) {
        std::fprintf(stderr, "no Service page\n");
        return 1;
    }
    platform::ListBox& list = *page->ServiceListbox;

    QElapsedTimer t;
    t.start();
    window->SetPage(Pages::Service);
    paint(window);
    report("first opening", ms(t));
    std::fprintf(stderr, "listed %d services\n", list.ListCount());

    report("floor", benchsupport::floorOnce(window, kServiceQuery,
                                            {QStringLiteral("Motorhome 12"), QStringLiteral("Water pump"),
                                             QStringLiteral("12/31/2019"), QStringLiteral("Main Street Garage"),
                                             QStringLiteral("Completed"), QStringLiteral("$1,234.56")}));
    paint(window);

    // A service's labor cost edited and saved, another service deleted.
    benchsupport::timeSaveAndDelete(window, *page, list, [page] {
        page->FldServCost_labor->setText(QString::number(100 + QCoreApplication::applicationPid() % 900) +
                                         QStringLiteral(".25"));
    });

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
        vehicles->SetListIndex(0);   // back to every vehicle
        QCoreApplication::processEvents();
        paint(window);
    }

    // One letter typed into an empty search field.
    page->tfSearch->setFocus();
    page->tfSearch->clear();
    QCoreApplication::processEvents();
    t.restart();
    typeKey(page->tfSearch, Qt::Key_T, QStringLiteral("t"));
    paint(window);
    report("search letter", ms(t));

    benchsupport::endMeasured();
}

// ---- the run (the parent)

int run(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    std::vector<benchsupport::ScaleRun> all = benchsupport::runScales(
        argc, argv, "Service page",
        {"start-up", "first start", "first opening", "floor", "save", "delete", "filter switch", "search letter"},
        QStringLiteral(WENDMOOR_EXE));
    std::printf("targets:\n");
    bool ok = benchsupport::checkFloors(all);
    if (all.size() >= 2) {
        benchsupport::ScaleRun& small = all.front();
        benchsupport::ScaleRun& large = all.back();
        const QString pair = QStringLiteral("scale %1 / scale %2").arg(large.scale).arg(small.scale);
        const double largeOpening = median(large.samples["first opening"]);
        for (const char* f : {"save", "delete", "filter switch", "search letter"}) {
            const double a = median(small.samples[f]);
            const double b = median(large.samples[f]);
            if (a > 0)
                ok = check(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(f), pair)), b / a, 1.5) && ok;
            if (largeOpening > 0)
                ok = check(qPrintable(QStringLiteral("%1 / first opening, scale %2").arg(QLatin1String(f)).arg(large.scale)),
                           b / largeOpening, 0.25) && ok;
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
    return benchsupport::pageBenchMain(argc, argv, measure, run);
}
