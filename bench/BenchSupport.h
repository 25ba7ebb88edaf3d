#pragma once

// What the benchmarks share: the median of samples, a generated file in a
// support folder of its own, one timed start of the program on it, the
// machine's load, and the lines a measuring child prints and its parent reads.

#include "TenYearFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace benchsupport {

inline double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Writes the generated file where the program looks for it when `home` is
// its XDG_DATA_HOME; ends the run when that fails.
inline void generateInto(const QString& home, double scale, quint64 seed)
{
    const QString folder = QDir(home).filePath(QStringLiteral("Wendmoor"));
    QDir().mkpath(folder);
    tenyear::Options o;
    o.path = QDir(folder).filePath(QStringLiteral("WendmoorDB.wmrl"));
    o.scale = scale;
    o.seed = seed;
    QElapsedTimer t;
    t.start();
    const QString why = tenyear::Generate(o);
    if (!why.isEmpty()) {
        std::fprintf(stderr, "generating the file failed: %s\n", qPrintable(why));
        std::exit(1);
    }
    std::fprintf(stderr, "ten-year file (scale %g) made in %.1f s, %lld MB\n", scale, t.elapsed() / 1000.0,
                 static_cast<long long>(QFileInfo(o.path).size() >> 20));
}

inline QString loadAverage()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("unknown");
    return QString::fromLatin1(f.readAll()).section(QLatin1Char(' '), 0, 2);
}

inline double ms(const QElapsedTimer& t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

// One figure of a measuring child, for its parent.
inline void report(const char* figure, double value)
{
    std::printf("BENCH %s %.3f\n", figure, value);
    std::fflush(stdout);
}

// The figures a child reported, added to `samples` by name.
template <typename Samples>
void readReports(const QByteArray& output, Samples& samples)
{
    for (const QByteArray& line : output.split('\n')) {
        if (!line.startsWith("BENCH "))
            continue;
        const QByteArray rest = line.mid(6);
        const qsizetype space = rest.lastIndexOf(' ');
        samples[rest.left(space).toStdString()].push_back(rest.mid(space + 1).toDouble());
    }
}

inline bool check(const char* what, double value, double limit)
{
    const bool met = value <= limit;
    std::printf("  %-58s %6.2f (limit %.2f): %s\n", what, value, limit, met ? "met" : "MISSED");
    return met;
}

// A run over several files: its scales, runs and seed
// ([--scales=1,4] [--runs=5] [--seed=N]), the temporary folder its files go
// in and the machine's load as it began. Ends the run without the folder.
struct ScaleRun {
    std::vector<double> scales{1, 4};
    int runs = 5;
    quint64 seed = 17;
    QTemporaryDir dir;
    QString loadBefore = loadAverage();

    // The support folder's parent (XDG_DATA_HOME) of the file of that scale.
    QString homeOf(double scale) const { return dir.filePath(QStringLiteral("scale-%1").arg(scale)); }
};

inline std::unique_ptr<ScaleRun> startScaleRun(int argc, char** argv)
{
    auto r = std::make_unique<ScaleRun>();
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        if (a.startsWith(QLatin1String("--scales="))) {
            r->scales.clear();
            for (const QString& v : a.mid(9).split(QLatin1Char(',')))
                r->scales.push_back(v.toDouble());
        } else if (a.startsWith(QLatin1String("--runs="))) {
            r->runs = std::max(1, a.mid(7).toInt());
        } else if (a.startsWith(QLatin1String("--seed="))) {
            r->seed = a.mid(7).toULongLong();
        }
    }
    if (!r->dir.isValid()) {
        std::fprintf(stderr, "no temporary folder\n");
        std::exit(1);
    }
    return r;
}

inline QProcessEnvironment offscreenWithHome(const QString& home)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_DATA_HOME"), home);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return env;
}

// One file of a run and the figures measured on it, in ms by figure.
struct Scale {
    double scale;
    QString home;   // the support folder's parent, as XDG_DATA_HOME
    std::map<std::string, std::vector<double>> samples;
};

// Runs this benchmark again as a measuring child (`mode`, e.g. "--measure")
// on the file of `s` and adds its figures to `s.samples`; ends the run when
// the child fails.
inline void measureChild(Scale& s, const char* mode)
{
    QProcess p;
    p.setProcessEnvironment(offscreenWithHome(s.home));
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(mode)});
    if (!p.waitForFinished(600000) || p.exitCode() != 0) {
        std::fprintf(stderr, "the measuring run failed (scale %g)\n", s.scale);
        std::exit(1);
    }
    readReports(p.readAllStandardOutput(), s.samples);
}

// The medians of `figures` per scale, under a line with the run's title,
// runs, core count and the load before and now.
template <typename Figures>
void printMedians(const char* title, const ScaleRun& plan, std::vector<Scale>& all, const Figures& figures,
                  int nameWidth = 22)
{
    std::printf("\n%s, medians of %d runs in one run; %d cores; load %s at the start, %s at the end\n", title,
                plan.runs, QThread::idealThreadCount(), qPrintable(plan.loadBefore), qPrintable(loadAverage()));
    std::printf("  %-*s", nameWidth, "");
    for (const Scale& s : all)
        std::printf(" %10s%-4g", "scale ", s.scale);
    std::printf("\n");
    for (const auto& figure : figures) {
        const std::string f(figure);
        std::printf("  %-*s", nameWidth, f.c_str());
        for (Scale& s : all)
            std::printf(" %11.1f ms", median(s.samples[f]));
        std::printf("\n");
    }
}

// Seconds from process start to the main window shown (the program logs
// "MainWindow.Open shown"); the program is killed then, so its quit does
// nothing to the file.
inline double startOnce(const QString& exe, const QString& home)
{
    QProcess p;
    p.setProcessEnvironment(offscreenWithHome(home));
    p.setStandardOutputFile(QProcess::nullDevice());
    p.setReadChannel(QProcess::StandardError);
    QElapsedTimer t;
    t.start();
    p.start(exe, {});
    QByteArray seen;
    double shown = -1;
    while (shown < 0 && p.waitForReadyRead(60000)) {
        seen += p.readAllStandardError();
        if (seen.contains("MainWindow.Open shown"))
            shown = double(t.nsecsElapsed()) / 1e9;
    }
    p.kill();
    p.waitForFinished();
    if (shown < 0) {
        std::fprintf(stderr, "the program never showed its window:\n%s\n", seen.constData());
        std::exit(1);
    }
    return shown;
}

} // namespace benchsupport
