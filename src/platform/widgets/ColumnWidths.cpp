/*
 * Turns a comma-separated width text into whole pixel widths. Each entry is read by itself into a
 * kind and a value; the layout then goes over the columns twice, first to add up fixed and percent
 * widths, then to split what they leave among the shares, and rounds last. Nothing is kept between
 * calls.
 */
#include "platform/widgets/ColumnWidths.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// An empty entry, a negative number and unreadable text all fall through to the last return as one
// share, so "100,,50" gives its middle column the rest.
ColumnWidth parseEntry(QString entry)
{
    entry = entry.trimmed();
    bool ok = false;
    if (entry.endsWith(QLatin1Char('*'))) {
        entry.chop(1);
        if (entry.isEmpty())
            return {ColumnWidth::Share, 1.0};
        const double v = entry.toDouble(&ok);
        if (ok && v >= 0)
            return {ColumnWidth::Share, v};
    } else if (entry.endsWith(QLatin1Char('%'))) {
        entry.chop(1);
        const double v = entry.toDouble(&ok);
        if (ok && v >= 0)
            return {ColumnWidth::Percent, v};
    } else {
        const double v = entry.toDouble(&ok);
        if (ok && v >= 0)
            return {ColumnWidth::Fixed, v};
    }
    return {ColumnWidth::Share, 1.0};
}

} // namespace

QList<ColumnWidth> ParseColumnWidths(const QString& text)
{
    QList<ColumnWidth> out;
    if (text.trimmed().isEmpty())
        return out;
    const QStringList entries = text.split(QLatin1Char(','));
    out.reserve(entries.size());
    for (const QString& e : entries)
        out << parseEntry(e);
    return out;
}

QList<int> LayoutColumnWidths(const QString& text, int columnCount, int available, bool withinEdge)
{
    QList<int> out;
    if (columnCount <= 0)
        return out;
    available = std::max(available, 0);
    const QList<ColumnWidth> entries = ParseColumnWidths(text);

    QList<double> exact(columnCount, 0.0);
    double fixedTotal = 0;
    double shares = 0;
    for (int i = 0; i < columnCount; ++i) {
        const ColumnWidth w = i < entries.size() ? entries[i] : ColumnWidth{};
        switch (w.kind) {
        case ColumnWidth::Fixed:
            exact[i] = w.value;
            fixedTotal += w.value;
            break;
        case ColumnWidth::Percent:
            exact[i] = available * w.value / 100.0;
            fixedTotal += exact[i];
            break;
        case ColumnWidth::Share:
            shares += w.value;
            break;
        }
    }
    // Fixed and percent widths beyond the available width leave 0 here, so share columns shrink to
    // nothing instead of going negative.
    const double left = std::max(0.0, available - fixedTotal);
    for (int i = 0; i < columnCount; ++i) {
        const ColumnWidth w = i < entries.size() ? entries[i] : ColumnWidth{};
        // With "0*" as the only shares the sum is 0, and the test avoids dividing by it.
        if (w.kind == ColumnWidth::Share)
            exact[i] = shares > 0 ? left * w.value / shares : 0.0;
    }

    // Round the running edge, not each width, so the columns close up
    // exactly at the list's right edge.
    out.reserve(columnCount);
    double edge = 0;
    int previous = 0;
    // Three "*" in 100 pixels have edges at 33.3, 66.7 and 100, rounded to 33, 67 and 100: widths
    // 33, 34 and 33.
    for (double w : exact) {
        edge += w;
        int rounded = static_cast<int>(std::lround(edge));
        // "80,50" in 100 pixels: the second edge, 130, is cut to 100, giving 80 and 20.
        if (withinEdge)
            rounded = std::min(rounded, available);
        out << std::max(0, rounded - previous);
        previous = std::max(previous, rounded);
    }
    return out;
}

} // namespace platform
