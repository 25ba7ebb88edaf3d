// Writes a ten-year database file: wendmoor-tenyear [--seed N] [--scale X] FILE

#include "TenYearFile.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>

// Turns the command line into tenyear::Options and leaves the rest to tenyear::Generate, whose
// empty answer means success. The exit code is 0 when the file was written, 1 when Generate gave a
// reason, which goes to stderr, and 2 when the arguments are wrong.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Writes the database of ten years of records."));
    parser.addHelpOption();
    parser.addOption({QStringLiteral("seed"), QStringLiteral("Seed of the rows (default 17)."), QStringLiteral("N"),
                      QStringLiteral("17")});
    parser.addOption({QStringLiteral("scale"), QStringLiteral("1 is ten busy years (default 1)."), QStringLiteral("X"),
                      QStringLiteral("1")});
    parser.addPositionalArgument(QStringLiteral("file"), QStringLiteral("The new database file."));
    parser.process(app);
    if (parser.positionalArguments().size() != 1)
        parser.showHelp(2);

    tenyear::Options options;
    options.path = parser.positionalArguments().front();
    bool ok = false;
    options.seed = parser.value(QStringLiteral("seed")).toULongLong(&ok);
    // Both conversions share ok, so scale is read only after a good seed; otherwise a valid scale
    // would hide a bad seed.
    if (ok)
        options.scale = parser.value(QStringLiteral("scale")).toDouble(&ok);
    if (!ok) {
        std::fprintf(stderr, "seed and scale must be numbers\n");
        return 2;
    }
    QElapsedTimer timer;
    timer.start();
    const QString why = tenyear::Generate(options);
    if (!why.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(why));
        return 1;
    }
    // Dividing by 1000.0 keeps the fraction: 1540 ms prints as 1.5 s.
    std::printf("%s written in %.1f s\n", qPrintable(options.path), timer.elapsed() / 1000.0);
    return 0;
}
