#pragma once

// The colour a record list paints behind one of its cells, read from a
// small picture painted through the list's cell-background hook.

#include "platform/widgets/ListBox.h"

#include <QHeaderView>
#include <QImage>
#include <QPainter>

#include <vector>

namespace testing_support {

// Magenta where the list paints nothing.
inline QColor StripeColour(platform::ListBox& list, int row, int column = 0)
{
    QImage image(20, 10, QImage::Format_RGB32);
    image.fill(Qt::magenta);
    QPainter g(&image);
    list.onCellBackgroundPaint(g, row, column, QSize(20, 10));
    g.end();
    return image.pixelColor(10, 5);
}

// Whether each of `count` row positions from `first` on, rows and the empty
// positions below them alike, shows the light stripe as the list is drawn.
inline std::vector<bool> StripedRowPositions(platform::ListBox& list, int first, int count)
{
    const int h = list.verticalHeader()->defaultSectionSize();
    const QImage shot = list.viewport()->grab().toImage();
    std::vector<bool> out;
    for (int row = first; row < first + count; ++row)
        out.push_back(row * h + h / 2 < shot.height() && QColor(shot.pixel(5, row * h + h / 2)) == QColor(0xF3, 0xF6, 0xFA));
    return out;
}

} // namespace testing_support
