#pragma once

// The colour a record list paints behind one of its cells, read from a
// small picture painted through the list's cell-background hook.

#include "platform/widgets/ListBox.h"

#include <QImage>
#include <QPainter>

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

} // namespace testing_support
