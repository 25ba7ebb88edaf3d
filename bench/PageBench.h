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
#include <QTreeView>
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

// Runs this benchmark again as the child (`--measure`) on the file of `home`
// and adds its figures to `samples`; ends the run when the child fails.
inline void measureChild(const QString& home, double scale, std::map<std::string, std::vector<double>>& samples)
{
    QProcess p;
    p.setProcessEnvironment(offscreenWithHome(home));
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--measure")});
    if (!p.waitForFinished(600000) || p.exitCode() != 0) {
        std::fprintf(stderr, "the measuring run failed (scale %g)\n", scale);
        std::exit(1);
    }
    for (const QByteArray& line : p.readAllStandardOutput().split('\n')) {
        if (!line.startsWith("BENCH "))
            continue;
        const QByteArray rest = line.mid(6);
        const qsizetype space = rest.lastIndexOf(' ');
        samples[rest.left(space).toStdString()].push_back(rest.mid(space + 1).toDouble());
    }
}

// One scale's file and the figures measured on it, in ms.
struct ScaleRun {
    double scale;
    QString home;   // the support folder's parent, as XDG_DATA_HOME
    std::map<std::string, std::vector<double>> samples;
};

// The parent's run: `--scales=1,4 --runs=5 --seed=N` read from the
// arguments, a file generated per scale in `dir`, then per run and scale
// the program's start (when `exe` is given; the first start timed apart)
// and a child measuring; the files go at the end. Prints the medians of `figures` with the core
// count and the load before and after.
inline std::vector<ScaleRun> runScales(int argc, char** argv, const char* title,
                                       const std::vector<const char*>& figures, const QString& exe = QString())
{
    QTemporaryDir dir;
    if (!dir.isValid()) {
        std::fprintf(stderr, "no temporary folder\n");
        std::exit(1);
    }
    std::vector<double> scales = {1, 4};
    int runs = 5;
    quint64 seed = 17;
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        if (a.startsWith(QLatin1String("--scales="))) {
            scales.clear();
            for (const QString& v : a.mid(9).split(QLatin1Char(',')))
                scales.push_back(v.toDouble());
        } else if (a.startsWith(QLatin1String("--runs="))) {
            runs = std::max(1, a.mid(7).toInt());
        } else if (a.startsWith(QLatin1String("--seed="))) {
            seed = a.mid(7).toULongLong();
        }
    }
    const QString loadBefore = loadAverage();
    std::vector<ScaleRun> all;
    for (double scale : scales) {
        ScaleRun s{scale, dir.filePath(QStringLiteral("scale-%1").arg(scale)), {}};
        generateInto(s.home, scale, seed);
        // The first start upgrades what the generator leaves as an old
        // version would: timed once, apart.
        if (!exe.isEmpty())
            s.samples["first start"].push_back(startOnce(exe, s.home) * 1000);
        all.push_back(std::move(s));
    }
    // Scales take turns, so that a change in the machine's load touches both.
    for (int r = 0; r < runs; ++r)
        for (ScaleRun& s : all) {
            if (!exe.isEmpty())
                s.samples["start-up"].push_back(startOnce(exe, s.home) * 1000);
            measureChild(s.home, s.scale, s.samples);
        }
    std::printf("\n%s, medians of %d runs in one run; %d cores; load %s at the start, %s at the end\n", title, runs,
                QThread::idealThreadCount(), qPrintable(loadBefore), qPrintable(loadAverage()));
    std::printf("  %-22s", "");
    for (const ScaleRun& s : all)
        std::printf(" %10s%-4g", "scale ", s.scale);
    std::printf("\n");
    for (const char* f : figures) {
        std::printf("  %-22s", f);
        for (ScaleRun& s : all)
            std::printf(" %11.1f ms", median(s.samples[f]));
        std::printf("\n");
    }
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
