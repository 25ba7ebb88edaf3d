// Every page's first opening, each in a fresh program, on a small and a large
// generated file in one run (scale 1 and 4); every page's first opening again
// in one program, in the toolbar's order as an owner goes through them
// (with an owner's pause on each page before Fuel); the Campgrounds page loading
// another campground; the Enhancements page's service menu first opened and
// the page shown again; start-up to usable;
// the quit after every page was opened, and the memory then held per listed
// row. Every figure is taken as a user meets it: right after the start, with
// the whole-file check still running. Prints the medians (with the core
// count and the load) and the targets: under 100 ms at the large scale and
// at most 1.5 times the small scale's figure.
//
//   bench_pages [--scales=1,4] [--runs=5] [--seed=N]

#include "BenchSupport.h"
#include "ChildSupport.h"

#include "app/App.h"
#include "app/MainWindow.h"
#include "app/ProcessExit.h"
#include "app/WendmoorApplication.h"
#include "pages/PageContainer.h"
#include "pages/PageTable.h"
#include "pages/campgrounds/CampgroundContainerControl.h"
#include "pages/enhancements/EnhancementsContainerControl.h"
#include "pages/enhancements/ccEnhData.h"
#include "platform/widgets/PopupMenu.h"
#include "platform/widgets/ListBox.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QTemporaryDir>
#include <QThread>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <malloc.h>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using benchsupport::check;
using benchsupport::median;
using benchsupport::ms;
using benchsupport::paint;
using benchsupport::report;
using benchsupport::startAsTheUser;

// Milliseconds on the clock every process of the machine shares.
double steadyNow()
{
    return double(std::chrono::duration_cast<std::chrono::microseconds>(
                      std::chrono::steady_clock::now().time_since_epoch())
                      .count())
           / 1000.0;
}

std::string openingFigure(int page)
{
    return std::string("open ") + Pages::Info(page).caption;
}

// The same opening in one program where every page before it in the
// toolbar's order was opened first.
std::string inOrderFigure(int page)
{
    return std::string("in order: open ") + Pages::Info(page).caption;
}

// How long an owner looks at a page before the next one: long enough for
// what an opening leaves behind to run (the whole-file check, let go of
// the file for a write, starts again after 2 s).
constexpr int kOwnerPauseMs = 2500;

// The figures of one list: the heap its rows hold and how many it lists.
std::string listName(int page, const platform::ListBox& list)
{
    return std::string(Pages::Info(page).caption) + " " + list.objectName().toStdString();
}

// ---- the children

// Passes the program's log lines on and notes when the window was shown.
class ShownLog final : public platform::SystemLog {
public:
    explicit ShownLog(platform::SystemLog* next) : m_next(next) { m_clock.start(); }
    void info(const QString& line) override
    {
        if (line == QLatin1String("MainWindow.Open shown"))
            shownAt = ms(m_clock);
        if (m_next)
            m_next->info(line);
    }
    void warning(const QString& line) override
    {
        if (m_next)
            m_next->warning(line);
    }
    double shownAt = -1;
    QElapsedTimer m_clock;

private:
    platform::SystemLog* m_next;
};

int measurePage(int page)
{
    MainWindow* window = MainWindow::instance();
    QElapsedTimer t;
    t.start();
    window->SetPage(page);
    paint(window);
    report(openingFigure(page).c_str(), ms(t));

    if (page == Pages::Campgrounds) {
        auto* cg = dynamic_cast<CampgroundContainerControl*>(window->Page(page));
        if (cg && cg->LBCGName->ListCount() > 1) {
            t.restart();
            cg->LBCGName->SetListIndex(cg->LBCGName->ListIndex() == 1 ? 0 : 1);
            paint(window);
            report("Campgrounds: another campground", ms(t));
        }
    }
    if (page == Pages::Enhancements) {
        // The service menu reached (Tab or a click gives it the focus) and
        // its list opened: the rows shown are read then.
        auto* enh = dynamic_cast<EnhancementsContainerControl*>(window->Page(page));
        if (enh) {
            t.restart();
            QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
            QCoreApplication::sendEvent(enh->ccEnhData1->pumService, &in);
            enh->ccEnhData1->pumService->showPopup();
            paint(enh->ccEnhData1->pumService->view()->window());
            paint(window);
            report("Enhancements: service menu opened", ms(t));
            enh->ccEnhData1->pumService->hidePopup();
        }
        window->SetPage(Pages::Components);
        paint(window);
        t.restart();
        window->SetPage(page);
        paint(window);
        report("Enhancements: shown again", ms(t));
    }
    return 0;
}

// The program left running, as while an owner reads a page.
void ownerPause()
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < kOwnerPauseMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(10);
    }
}

// Every page opened in the toolbar's order in one program, each timed as
// its first opening, with an owner's pause on each page before Fuel.
int measureInOrder()
{
    MainWindow* window = MainWindow::instance();
    for (int page = 0; page < Pages::kPageCount; ++page) {
        QElapsedTimer t;
        t.start();
        window->SetPage(page);
        paint(window);
        report(inOrderFigure(page).c_str(), ms(t));
        if (page < Pages::Fuel)
            ownerPause();
    }
    std::fflush(nullptr);
    _exit(0);
}

qint64 residentBytes()
{
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    return QString::fromLatin1(f.readAll()).section(QLatin1Char(' '), 1, 1).toLongLong() * sysconf(_SC_PAGESIZE);
}

// Every page opened, as a user who looked at each; then the quit, as the
// program quits. The parent times the quit to the process's end.
int measureQuit(WendmoorApplication& application)
{
    App& app = App::instance();
    QObject::connect(&application, &QCoreApplication::aboutToQuit, [&app] { app.Event_Close(); });
    MainWindow* window = MainWindow::instance();
    for (int page = 0; page < Pages::kPageCount; ++page) {
        window->SetPage(page);
        paint(window);
    }
    qint64 rows = 0;
    for (int page = 0; page < Pages::kPageCount; ++page)
        for (const platform::ListBox* list : window->Page(page)->findChildren<platform::ListBox*>())
            rows += list->ListCount();
    report("listed rows", double(rows));
    report("memory MB", double(residentBytes()) / (1 << 20));
    report("quit asked at", steadyNow());
    window->_FileQuit_Action();
    platform::QtQuitter::m_loopRunning = true;
    const int status = application.exec();
    ProcessExit::endAfterQuit(status);
    return status;
}

// Blocks in use, the large ones the allocator maps on their own included.
double heapBytes()
{
    const struct mallinfo2 m = mallinfo2();
    return double(m.uordblks) + double(m.hblkhd);
}

// Every page opened; then each list that lists rows is deleted, and what
// that gives back to the heap is the list's share.
int measureLists()
{
    MainWindow* window = MainWindow::instance();
    for (int page = 0; page < Pages::kPageCount; ++page) {
        window->SetPage(page);
        paint(window);
    }
    for (int page = 0; page < Pages::kPageCount; ++page)
        for (platform::ListBox* list : window->Page(page)->findChildren<platform::ListBox*>()) {
            if (list->ListCount() == 0)
                continue;
            const std::string name = listName(page, *list);
            report(("rows " + name).c_str(), list->ListCount());
            const double before = heapBytes();
            delete list;
            report(("heap " + name).c_str(), before - heapBytes());
        }
    std::fflush(nullptr);
    _exit(0);
}

int child(int argc, char** argv, const char* mode, int page)
{
    WendmoorApplication application(argc, argv);
    platform::installQtSeams();
    static ShownLog log(&platform::systemLog());
    platform::seams().log = &log;
    if (!startAsTheUser())
        return 1;
    if (std::strcmp(mode, "--usable") == 0) {
        const double usable = ms(log.m_clock);
        report("start-up to usable", usable);
        if (log.shownAt >= 0)
            report("shown to usable", usable - log.shownAt);
        report("usable at", steadyNow());
        std::fflush(nullptr);
        _exit(0);
    }
    if (std::strcmp(mode, "--quit") == 0)
        return measureQuit(application);
    if (std::strcmp(mode, "--lists") == 0)
        return measureLists();
    if (std::strcmp(mode, "--order") == 0)
        return measureInOrder();
    measurePage(page);
    // No quit: it is measured on its own.
    std::fflush(nullptr);
    _exit(0);
}

// ---- the run (the parent)

using benchsupport::Scale;

void runChild(Scale& s, const QStringList& arguments)
{
    QProcess p;
    p.setProcessEnvironment(benchsupport::offscreenWithHome(s.home));
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const double started = steadyNow();
    p.start(QCoreApplication::applicationFilePath(), arguments);
    if (!p.waitForFinished(600000) || p.exitCode() != 0) {
        std::fprintf(stderr, "a measuring run failed (scale %g, %s)\n", s.scale, qPrintable(arguments.join(' ')));
        std::exit(1);
    }
    const double ended = steadyNow();
    std::map<std::string, std::vector<double>> got;
    benchsupport::readReports(p.readAllStandardOutput(), got);
    for (auto& [name, values] : got) {
        if (name == "usable at")
            s.samples["process start to usable"].push_back(values.front() - started);
        else if (name == "quit asked at")
            s.samples["quit"].push_back(ended - values.front());
        else
            s.samples[name].insert(s.samples[name].end(), values.begin(), values.end());
    }
}

int run(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const auto plan = benchsupport::startScaleRun(argc, argv);
    std::vector<Scale> all;
    for (double scale : plan->scales) {
        Scale s{scale, plan->homeOf(scale), {}};
        benchsupport::generateInto(s.home, scale, plan->seed);
        // The first start upgrades the generated file and makes its indexes:
        // once, apart from the figures.
        runChild(s, {QStringLiteral("--usable")});
        s.samples.clear();
        all.push_back(std::move(s));
    }
    // Scales take turns, so that a change in the machine's load touches both.
    for (int r = 0; r < plan->runs; ++r)
        for (Scale& s : all) {
            runChild(s, {QStringLiteral("--usable")});
            for (int page = 0; page < Pages::kPageCount; ++page)
                runChild(s, {QStringLiteral("--page"), QString::number(page)});
            runChild(s, {QStringLiteral("--order")});
            runChild(s, {QStringLiteral("--quit")});
            runChild(s, {QStringLiteral("--lists")});
        }

    // From the program's start (its libraries loaded) to the first moment a
    // click is answered.
    std::vector<std::string> figures{"start-up to usable", "shown to usable"};
    for (int page = 0; page < Pages::kPageCount; ++page)
        figures.push_back(openingFigure(page));
    for (const char* f : {"Campgrounds: another campground", "Enhancements: service menu opened",
                          "Enhancements: shown again", "quit"})
        figures.push_back(f);
    // Pages opened one after another: Fuel's after Maintenance, Service, LP
    // Gas and Tires is held to the targets; the others are shown.
    figures.push_back(inOrderFigure(Pages::Fuel));
    std::vector<std::string> shown;
    for (int page = 0; page < Pages::kPageCount; ++page)
        if (page != Pages::Fuel)
            shown.push_back(inOrderFigure(page));
    std::vector<std::string> printed = figures;
    printed.insert(printed.end(), shown.begin(), shown.end());
    benchsupport::printMedians("Pages", *plan, all, printed, 34);
    for (const char* f : {"process start to usable", "listed rows", "memory MB"}) {
        std::printf("  %-34s", f);
        for (Scale& s : all)
            std::printf(" %14.1f", median(s.samples[f]));
        std::printf("\n");
    }

    bool ok = true;
    std::printf("targets:\n");
    Scale& small = all.front();
    Scale& large = all.back();
    for (const std::string& f : figures) {
        const double b = median(large.samples[f]);
        ok = check(qPrintable(QStringLiteral("%1, scale %2 (ms)").arg(QString::fromStdString(f)).arg(large.scale)),
                   b, 100) && ok;
        const double a = median(small.samples[f]);
        if (all.size() >= 2 && a > 0)
            ok = check(qPrintable(QStringLiteral("%1, scale %2 / scale %3")
                                      .arg(QString::fromStdString(f))
                                      .arg(large.scale)
                                      .arg(small.scale)),
                       b / a, 1.5)
                 && ok;
    }
    // Fuel opened after other pages costs what it costs right after the start.
    for (Scale& s : all) {
        const double fresh = median(s.samples[openingFigure(Pages::Fuel)]);
        if (fresh > 0)
            ok = check(qPrintable(QStringLiteral("open Fuel in order / right after the start, scale %1").arg(s.scale)),
                       median(s.samples[inOrderFigure(Pages::Fuel)]) / fresh, 1.5)
                 && ok;
    }
    if (all.size() >= 2) {
        const double rows = median(large.samples["listed rows"]) - median(small.samples["listed rows"]);
        const double bytes = (median(large.samples["memory MB"]) - median(small.samples["memory MB"])) * (1 << 20);
        if (rows > 0)
            ok = check("memory per listed row (bytes)", bytes / rows, 300) && ok;
        // Each list's rows, by what the list held at the large scale over
        // what it held at the small one (its fixed share falls out).
        for (const auto& [figure, values] : large.samples) {
            if (figure.rfind("rows ", 0) != 0)
                continue;
            const std::string list = figure.substr(5);
            const double listRows = median(values) - median(small.samples[figure]);
            if (listRows < 100)
                continue;   // too few more rows to tell a row's share
            const double listBytes = median(large.samples["heap " + list]) - median(small.samples["heap " + list]);
            ok = check(("heap per listed row, " + list + " (bytes; " + std::to_string(qint64(median(values)))
                        + " rows)").c_str(),
                       listBytes / listRows, 300)
                 && ok;
        }
    }
    return ok ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        const char* mode = argv[i];
        if (std::strcmp(mode, "--page") == 0 || std::strcmp(mode, "--quit") == 0 || std::strcmp(mode, "--usable") == 0
            || std::strcmp(mode, "--lists") == 0 || std::strcmp(mode, "--order") == 0) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
            return child(argc, argv, mode, i + 1 < argc ? std::atoi(argv[i + 1]) : 0);
        }
    }
    return run(argc, argv);
}
