#pragma once

// Keeps a window being placed on the screen's free area.

#include <QRect>

class QWidget;

namespace platform {

// `placed` moved as little as it takes to lie inside `area`; a window larger
// than the area keeps its left or top edge on the area's.
QRect KeptInArea(QRect placed, const QRect& area);

// The size `window` takes on the screen with its frame. A window not shown
// yet has no frame so far: it is given one like `like`'s (a window already
// shown, such as the main window), if there is one.
QSize FramedSize(const QWidget* window, const QWidget* like);

} // namespace platform
