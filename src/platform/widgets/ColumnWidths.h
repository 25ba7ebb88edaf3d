#pragma once

// A list's column widths are given as one text, an entry per column separated
// by commas: "100" is a fixed width, "25%" a share of the list's width, "*",
// "2*" or ".3*" a share of what the fixed entries leave over. Columns without
// an entry count as "*"; entries beyond the last column are ignored.

#include <QList>
#include <QString>

namespace platform {

struct ColumnWidth {
    enum Kind { Fixed, Percent, Share };
    Kind kind = Share;
    double value = 1.0;

    bool operator==(const ColumnWidth&) const = default;
};

// The entries of a width text. An entry that cannot be read counts as "*".
QList<ColumnWidth> ParseColumnWidths(const QString& text);

// The pixel width of each of `columnCount` columns in a list `available`
// pixels wide. The widths add up to `available` whenever shares take up the
// rest; fixed and percent columns may add up to more, unless `withinEdge`:
// then a column that would cross the right edge ends at it, and the columns
// after it get no width.
QList<int> LayoutColumnWidths(const QString& text, int columnCount, int available, bool withinEdge = false);

} // namespace platform
