/*
 * Picks the local file out of a drop and turns a target's drag events into calls of two callbacks,
 * whose answer accepts or ignores the proposed action. An event filter hands each event to
 * HandleDragEvent first and carries on with it only when the answer is false.
 */
#include "shared/Drops.h"

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

namespace GlobalModule {

QString FirstDroppedFile(const QMimeData* data)
{
    if (!data || !data->hasUrls() || data->urls().isEmpty())
        return QString();
    const QUrl url = data->urls().constFirst();
    return url.isLocalFile() ? url.toLocalFile() : QString();
}

bool HandleDragEvent(QEvent* event, const std::function<bool(const QMimeData*)>& accepts,
                     const std::function<bool(const QMimeData*)>& drop)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
        return false;
    // The enter and move events derive from QDropEvent, so one cast serves all three types.
    auto* e = static_cast<QDropEvent*>(event);
    const bool taken = type == QEvent::Drop ? drop(e->mimeData()) : accepts(e->mimeData());
    if (taken)
        e->acceptProposedAction();
    else
        e->ignore();
    return true;
}

} // namespace GlobalModule
