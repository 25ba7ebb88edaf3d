#include "platform/widgets/EscapeIgnored.h"

#include <QDialog>
#include <QKeyEvent>

namespace platform {

EscapeIgnored::EscapeIgnored(QDialog* dialog) : QObject(dialog)
{
    // A key the focused widget leaves unused reaches the dialog, where this
    // sees it before the dialog's own handling.
    dialog->installEventFilter(this);
}

void EscapeIgnored::Install(QDialog* dialog)
{
    new EscapeIgnored(dialog);
}

bool EscapeIgnored::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        event->accept();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace platform
