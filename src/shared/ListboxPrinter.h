#pragma once

// Prints the rows of a list box as a simple report: on every page a title
// line (date, title, page number), the column headings and the rows cell by
// cell with the list's fonts and alignments, every other row shaded, light
// column lines. Printing goes through the page set-up and print dialogs and
// never changes the list.
//
// Coordinates are points from the top left of the printable area. Each
// column printed is as wide as its text needs (see fitWidths); columns
// hidden on the screen stay hidden. A long list shows its progress and may
// be stopped, and then nothing is printed.

#include <QColor>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <functional>

class QPainter;

namespace platform {
class ListBox;
class LongTask;
}

class ListboxPrinter {
public:
    ListboxPrinter();

    // What one column's text needs, in points with its insets.
    struct ColumnNeed {
        double line = 0;   // its widest text on one line
        double word = 0;   // its widest word
        bool shown = true; // false: hidden on the screen, printed 0 wide
    };
    // The printed widths: each column its `line` when all fit the page;
    // otherwise each at least its `word`, the room left shared out by how
    // much more each needs; only when the words alone are too wide are
    // they scaled down (and break inside). `fill` spreads what is left of
    // the page over the columns by their widths.
    static QList<qint64> fitWidths(const QList<ColumnNeed>& needs, qint64 pageWidth, bool fill);

    // The whole list as one job; nothing happens when a dialog or the
    // progress is cancelled.
    void print(platform::ListBox* list, bool fit, const QString& title);
    // The column widths of the last job printed.
    const QList<qint64>& PrintedWidths() const { return m_printed; }
    // The title line of a new page; counts the page. Always 0.
    qint64 printTitle(QList<qint64>& positions, const QString& title);
    // The title line and the heading row; fills the column positions and
    // answers where the rows may begin.
    qint64 printHeaders(int firstColumn, QPainter& g, float scale, QList<qint64>& positions, const QString& title);
    // One cell with its top left at (x, y); `cellHeight` gets the height taken.
    void printCell(int row, int column, QPainter& g, qint64 x, qint64 y, qint64 width, qint64& cellHeight);

    // Called once a page just before the headings; its answer is where the
    // column lines begin.
    std::function<qint64(QPainter& g)> DrawHeader;

    QColor backColor;
    QColor lineColor;
    QColor TextColor;
    QPainter* g = nullptr;
    qint64 headerHeight = 0;
    qint64 PageNo = 0;
    qint64 pgHeight = 0;
    qint64 pgWidth = 0;
    qint64 totalWidth = 0;
    platform::ListBox* source = nullptr;

private:
    void closePage(const QList<qint64>& positions);
    // The width of column `c`: as fitted for this job, else the screen's scaled.
    qint64 widthOf(int c, float scale) const;
    // What every column's text needs with the list's fonts on this painter;
    // false when the user stopped the job meanwhile.
    bool measureColumns(QPainter& painter, QList<ColumnNeed>& needs, platform::LongTask& progress);

    QList<qint64> m_widths;   // fitted for the job being printed
    QList<qint64> m_printed;  // those of the last job
};

namespace GlobalModule {

// Prints `list` under `title`; `fit` spreads the columns over the page width.
void HandleLBPrint(platform::ListBox* list, const QString& title, bool fit);

} // namespace GlobalModule
