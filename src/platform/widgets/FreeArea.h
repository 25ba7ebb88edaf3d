#pragma once

// Keeps a window being placed on the screen's free area.

#include <QRect>

namespace platform {

// `placed` moved as little as it takes to lie inside `area`; a window larger
// than the area keeps its left or top edge on the area's.
QRect KeptInArea(QRect placed, const QRect& area);

} // namespace platform
