#pragma once

// Prints the rows of a list box as a simple report: on every page a title
// line (date, title, page number), the column headings and the rows cell by
// cell with the list's fonts and alignments, every other row shaded, light
// column lines. Printing goes through the page set-up and print dialogs and
// never changes the list.
//
// Coordinates are points from the top left of the printable area; the list's
// on-screen column widths are taken as points, scaled to fill the page's
// width when fitting.

#include <QColor>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <functional>

class QPainter;

namespace platform {
class ListBox;
}

class ListboxPrinter {
public:
    ListboxPrinter();

    // The whole list as one job; nothing happens when a dialog is cancelled.
    void print(platform::ListBox* list, bool fit, const QString& title);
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
};

namespace GlobalModule {

// Prints `list` under `title`; `fit` spreads the columns over the page width.
void HandleLBPrint(platform::ListBox* list, const QString& title, bool fit);

} // namespace GlobalModule
