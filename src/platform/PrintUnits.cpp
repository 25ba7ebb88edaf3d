/*
 * Maps a painter to 72 units per inch: at 600 dpi the scale is 600/72, so a device 5100 pixels
 * wide measures 612 points.
 */
#include "platform/PrintUnits.h"

#include <QPaintDevice>
#include <QPainter>

namespace platform {

QSizeF UsePoints(QPainter& painter)
{
    const QPaintDevice* device = painter.device();
    // An empty size tells the caller that the painter was left unscaled.
    if (!device || device->logicalDpiX() <= 0 || device->logicalDpiY() <= 0)
        return QSizeF();
    const double sx = device->logicalDpiX() / 72.0;
    const double sy = device->logicalDpiY() / 72.0;
    painter.resetTransform();
    painter.scale(sx, sy);
    return QSizeF(device->width() / sx, device->height() / sy);
}

} // namespace platform
