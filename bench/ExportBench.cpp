// The CSV exports of the two largest tables against the sqlite3 shell writing
// the same query to a file, on the generated ten-year file, in one run:
// File > Export > Services... (with its pictures) and Components....
//
//   bench_export [--scale=X] [--seed=N]
//
// Every figure is the median of 5 runs; an export may take at most twice
// the shell's time.

#include "TenYearFile.h"

#include "data/Data.h"
#include "data/GlobalModule.h"
#include "data/PrefStore.h"
#include "data/ComponentExport.h"
#include "pages/service/ServiceRecords.h"
#include "pages/service/ServiceExport.h"
#include "platform/Seams.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Five timings per export and five for the shell. An odd count makes each median a sample that was
// really taken, the third of the sorted five.
constexpr int kRuns = 5;
constexpr double kLimit = 2.0;

// Answers the export's questions as a user who picks `folder` would, and
// takes its closing message without a window.
class Answers final : public platform::FileDialogs, public platform::Dialogs {
public:
    QString folder;
    // Texts shown since the last clear. measure() empties the list before each export and expects
    // exactly one entry after it.
    QStringList messages;
    QString openFile(const QString&, const QString&, const QString&) override { return {}; }
    QString saveFile(const QString&, const QString&, const QString&) override { return {}; }
    QString chooseFolder(const QString&, const QString&) override { return folder; }
    platform::Button show(const platform::Message& m) override
    {
        messages << m.text;
        return platform::Button::Action;
    }
};

// Takes its samples by value, so the sort leaves the caller's order alone. At least one sample is
// needed: five give index 2, four give the mean of indexes 1 and 2.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// The shell's own CSV of the query, to a file, as a person would run it.
double shellOnce(const QString& shell, const QString& db, const QString& sql, const QString& out)
{
    QProcess p;
    // Output goes straight to the file rather than through a pipe to this program, so reading it
    // back adds nothing to the shell's time. An existing file is truncated, which lets each run
    // reuse the same name.
    p.setStandardOutputFile(out);
    QElapsedTimer t;
    // Started before the process, so the figure includes launching the shell and opening the
    // database, not just the query.
    t.start();
    // The program still has this database open while the shell reads it, hence the read-only flag.
    p.start(shell, {QStringLiteral("-csv"), QStringLiteral("-readonly"), db, sql});
    // Waits up to ten minutes. A shell that never started also ends up here, as there is then
    // nothing to wait for.
    if (!p.waitForFinished(600000) || p.exitCode() != 0) {
        std::fprintf(stderr, "sqlite3 failed: %s\n", p.readAllStandardError().constData());
        std::exit(1);
    }
    return t.nsecsElapsed() / 1e9;
}

struct Figure {
    const char* name;
    // Both times are median seconds; main() turns them into milliseconds when it prints.
    double exported;
    double shell;
    int records;
    qint64 bytes;
};

// Export and shell alternate within each run, so a change in the machine's load touches both sides
// of the ratio.
Figure measure(const char* name, void (*run)(), const QString& sql, const QString& csvName, const QString& shell,
               const QString& db, const QString& work, Answers& answers)
{
    std::vector<double> exportTimes, shellTimes;
    int records = 0;
    qint64 bytes = 0;
    for (int i = 0; i < kRuns; ++i) {
        // A new folder each run, as a first export into it.
        const QString folder = QDir(work).filePath(QStringLiteral("%1 %2").arg(QLatin1String(name)).arg(i));
        QDir().mkpath(folder);
        // `run` takes no arguments; the export learns its folder by asking the dialogs, which
        // `answers` stands in for.
        answers.folder = folder;
        answers.messages.clear();
        QElapsedTimer t;
        t.start();
        run();
        exportTimes.push_back(t.nsecsElapsed() / 1e9);
        const QString closing = answers.messages.isEmpty() ? QString() : answers.messages.last();
        // The number after the last colon of the closing message: a text ending in ": 5200" gives
        // 5200. Text that is no number gives 0, which is only printed and fails nothing.
        records = closing.section(QLatin1Char(':'), -1).trimmed().toInt();
        bytes = QFileInfo(QDir(folder).filePath(csvName)).size();
        // A missing file also has size 0, so this catches an export that wrote nothing as well as
        // one that showed no message or several.
        if (answers.messages.size() != 1 || bytes == 0) {
            std::fprintf(stderr, "%s export failed: %s\n", name, qPrintable(answers.messages.join(QLatin1Char('|'))));
            std::exit(1);
        }
        shellTimes.push_back(shellOnce(shell, db, sql, QDir(work).filePath(QStringLiteral("shell.csv"))));
    }
    // Removed only after the last timing, so the deletions don't slow a measured run.
    for (int i = 0; i < kRuns; ++i)
        QDir(QDir(work).filePath(QStringLiteral("%1 %2").arg(QLatin1String(name)).arg(i))).removeRecursively();
    return {name, median(exportTimes), median(shellTimes), records, bytes};
}

} // namespace

int main(int argc, char** argv)
{
    tenyear::Options options;
    options.scale = 1.0;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--scale=", 8) == 0)
            options.scale = std::atof(argv[i] + 8);
        else if (std::strncmp(argv[i], "--seed=", 7) == 0)
            options.seed = std::strtoull(argv[i] + 7, nullptr, 10);
    }
    // Must precede the QApplication, which picks its platform plugin as it is constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString shell = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    if (shell.isEmpty()) {
        std::fprintf(stderr, "the sqlite3 shell is missing (Debian package sqlite3)\n");
        return 1;
    }
    QTemporaryDir work;
    options.path = work.filePath(QStringLiteral("WendmoorDB.wmrl"));
    QElapsedTimer made;
    made.start();
    if (const QString why = tenyear::Generate(options); !why.isEmpty()) {
        std::fprintf(stderr, "generating the file failed: %s\n", qPrintable(why));
        return 1;
    }
    std::fprintf(stderr, "ten-year file (scale %g) made in %.1f s\n", options.scale, made.elapsed() / 1000.0);
    if (!Data::OpenDB(options.path)) {
        std::fprintf(stderr, "cannot open %s\n", qPrintable(options.path));
        return 1;
    }
    // The program's own start is not run here, so the open flag and the preferences are set up by
    // hand once the database is open.
    GlobalModule::MainDBOpen = true;
    GlobalModule::PrefLoad();

    Answers answers;
    // One object serves both seams through its two interfaces. The seams hold its address, so it
    // has to outlive both measure() calls.
    platform::seams().files = &answers;
    platform::seams().dialogs = &answers;
    const std::vector<Figure> figures = {
        measure("Services", &ServiceExport::HandleExport_csv, ServiceRecords::ExportSql(),
                QString::fromLatin1(ServiceExport::kFileName), shell, options.path, work.path(), answers),
        measure("Components", &ComponentExport::HandleExport_csv, ComponentExport::SelectSql(),
                QStringLiteral("WMRL Export Component.csv"), shell, options.path, work.path(), answers),
    };
    Data::CloseDB();

    std::printf("\nCSV exports against sqlite3 -csv, medians of %d runs, same run, %d cores:\n", kRuns,
                QThread::idealThreadCount());
    bool ok = true;
    for (const Figure& f : figures) {
        // For example, 300 ms against the shell's 200 ms is 1.50 and met; exactly 2.00 still
        // passes.
        const double ratio = f.exported / f.shell;
        const bool pass = ratio <= kLimit;
        // A miss is remembered without leaving the loop, so both tables are printed and the exit
        // code is 1 if either missed.
        ok = ok && pass;
        std::printf("export %s: %d records, %.1f MB, %.1f ms, sqlite3 -csv %.1f ms, ratio %.2f (limit %.0f): %s\n",
                    f.name, f.records, f.bytes / 1e6, f.exported * 1000, f.shell * 1000, ratio, kLimit,
                    pass ? "met" : "MISSED");
    }
    return ok ? 0 : 1;
}
