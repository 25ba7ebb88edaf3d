#pragma once

// What the page benchmarks share: a child program measured on one file
// (its figures printed as "BENCH <figure> <ms>" lines and collected by the
// parent), every question answered with its action button, a plain list
// model as the floor of a list's first showing, and the targets' report.

#include "BenchSupport.h"
#include "ChildSupport.h"

#include "app/App.h"
#include "app/MainWindow.h"
#include "data/Data.h"
#include "pages/PageContainer.h"
#include "platform/widgets/ListBox.h"
#include "platform/Database.h"
#include "platform/Seams.h"
#include "platform/widgets/QtSeams.h"

#include <QAbstractTableModel>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>
#include <QWidget>

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace pagebench {

using benchsupport::check;
using benchsupport::floorOnce;
using benchsupport::paint;
using benchsupport::YesDialogs;
using benchsupport::generateInto;
using benchsupport::offscreenWithHome;
using benchsupport::startOnce;
using benchsupport::loadAverage;
using benchsupport::median;
using benchsupport::ms;
using benchsupport::report;

// The child's program started on its file as the program starts, every
// question answered by `yes`; what the start leaves for later runs first and
// the whole-file check is waited for, as neither belongs to the figures.
// The main window, or none when the start failed.
inline MainWindow* startMeasured(YesDialogs& yes)
{
    platform::installQtSeams();
    platform::seams().dialogs = &yes;
    App& app = App::instance();
    if (!app.Event_Open())
        return nullptr;
    QCoreApplication::processEvents();
    app.FinishFileCheck();
    QCoreApplication::processEvents();
    return MainWindow::instance();
}


// A record's save and another's delete, each timed from the command to the
// last paint: the row in the middle of the list gets `edit`, then is saved;
// the row a third down is deleted ("Yes" to the question).
inline void timeSaveAndDelete(QWidget* window, PageContainer& page, platform::ListBox& list,
                              const std::function<void()>& edit)
{
    QElapsedTimer t;
    list.SetListIndex(list.ListCount() / 2);
    QCoreApplication::processEvents();
    edit();
    t.start();
    page.RecordMenuCommand(RecordCommand::Save);
    paint(window);
    report("save", ms(t));

    list.SetListIndex(list.ListCount() / 3);
    QCoreApplication::processEvents();
    t.restart();
    page.RecordMenuCommand(RecordCommand::Delete);
    paint(window);
    report("delete", ms(t));
}

// The child's end. No quit: the quit compacts the file, which is not what
// is measured.
[[noreturn]] inline void endMeasured()
{
    std::fflush(nullptr);
    _exit(0);
}

using ScaleRun = benchsupport::Scale;

// The parent's run: `--scales=1,4 --runs=5 --seed=N` read from the
// arguments, a file generated per scale in a temporary folder, then per run and scale
// the program's start (when `exe` is given; the first start timed apart)
// and a child measuring, then `eachRun` when given; the files go at the end.
// Prints the medians of `figures` with the core count and the load before
// and after.
inline std::vector<ScaleRun> runScales(int argc, char** argv, const char* title,
                                       const std::vector<const char*>& figures, const QString& exe = QString(),
                                       const std::function<void(ScaleRun&)>& eachRun = {})
{
    const auto plan = benchsupport::startScaleRun(argc, argv);
    std::vector<ScaleRun> all;
    for (double scale : plan->scales) {
        ScaleRun s{scale, plan->homeOf(scale), {}};
        generateInto(s.home, scale, plan->seed);
        // The first start upgrades what the generator leaves as an old
        // version would: timed once, apart.
        if (!exe.isEmpty())
            s.samples["first start"].push_back(startOnce(exe, s.home) * 1000);
        all.push_back(std::move(s));
    }
    // Scales take turns, so that a change in the machine's load touches both.
    for (int r = 0; r < plan->runs; ++r)
        for (ScaleRun& s : all) {
            if (!exe.isEmpty())
                s.samples["start-up"].push_back(startOnce(exe, s.home) * 1000);
            benchsupport::measureChild(s, "--measure");
            if (eachRun)
                eachRun(s);
        }
    benchsupport::printMedians(title, *plan, all, figures);
    return all;
}

// The first opening at most twice its floor, at every scale.
inline bool checkFloors(std::vector<ScaleRun>& all)
{
    bool ok = true;
    for (ScaleRun& s : all) {
        const double floor = median(s.samples["floor"]);
        if (floor > 0)
            ok = check(qPrintable(QStringLiteral("first opening / floor, scale %1").arg(s.scale)),
                       median(s.samples["first opening"]) / floor, 2.0)
                 && ok;
    }
    return ok;
}

// A page benchmark's main: the child with `--measure`, else the parent.
inline int pageBenchMain(int argc, char** argv, int (*measure)(int, char**), int (*run)(int, char**))
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--measure") == 0) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
            return measure(argc, argv);
        }
    return run(argc, argv);
}

} // namespace pagebench
