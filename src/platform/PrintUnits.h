#pragma once

// Printed pages are laid out in points (1/72 inch), whatever the resolution
// of the printer or PDF file they go to.

#include <QSizeF>

class QPainter;

namespace platform {

// Scales the painter (begun on a printer or PDF device) so that one unit is
// one point, origin at the printable area's top left. Returns the printable
// area's size in points. Fonts drawn on it must be sized in pixels: a pixel
// size then reads as points.
QSizeF UsePoints(QPainter& painter);

} // namespace platform
