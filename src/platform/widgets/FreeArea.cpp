/*
 * Fits a window's rectangle into an area and measures a window together with its frame, borrowing
 * another window's frame while it has none.
 */
#include "platform/widgets/FreeArea.h"

#include <QWidget>

#include <algorithm>

namespace platform {

QRect KeptInArea(QRect placed, const QRect& area)
{
    if (area.isEmpty())
        return placed;
    // QRect::right() is left + width - 1, hence the + 1.
    placed.moveLeft(std::max(area.left(), std::min(placed.left(), area.right() + 1 - placed.width())));
    placed.moveTop(std::max(area.top(), std::min(placed.top(), area.bottom() + 1 - placed.height())));
    return placed;
}

QSize FramedSize(const QWidget* window, const QWidget* like)
{
    QSize size = window->frameGeometry().size();
    if (size == window->size() && like && like != window)
        size += like->window()->frameGeometry().size() - like->window()->size();
    return size;
}

} // namespace platform
