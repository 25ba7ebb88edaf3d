/*
 * Builds an empty scroll area for the caller to put a panel in.
 */
#include "PanelScroll.h"

#include <QScrollArea>

namespace platform {

QScrollArea* panelScroll(QWidget* parent)
{
    // Without a parent, the caller must delete it.
    auto* scroll = new QScrollArea(parent);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setFocusPolicy(Qt::NoFocus);
    return scroll;
}

} // namespace platform
