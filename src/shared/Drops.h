#pragma once

// What the controls that take dropped files share: which file a drop brings
// and the drag events of a drop target.

#include <QString>

#include <functional>

class QEvent;
class QMimeData;

namespace GlobalModule {

// The first dragged item when it is a local file; empty otherwise. Further
// items of a drop are not looked at.
QString FirstDroppedFile(const QMimeData* data);

// Answers a drag entering, moving over or let go on a drop target: the drag
// is taken when `accepts` says so, and a drop runs `drop`, which answers
// whether it took the data. False for every other event.
bool HandleDragEvent(QEvent* event, const std::function<bool(const QMimeData*)>& accepts,
                     const std::function<bool(const QMimeData*)>& drop);

} // namespace GlobalModule
