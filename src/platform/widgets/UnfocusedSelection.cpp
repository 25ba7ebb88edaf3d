#include "platform/widgets/UnfocusedSelection.h"

#include <QApplication>
#include <QEvent>
#include <QPalette>
#include <QTextEdit>

namespace platform {

void UnfocusedSelection::Install(QTextEdit* area)
{
    if (area)
        new UnfocusedSelection(area);
}

UnfocusedSelection::UnfocusedSelection(QTextEdit* area) : QObject(area), m_area(area)
{
    area->installEventFilter(this);
    apply();
}

void UnfocusedSelection::apply()
{
    // An unfocused text area draws its selection in the inactive colours:
    // making them the area's own background and text hides it.
    m_applying = true;
    QPalette palette = m_area->palette();
    palette.setBrush(QPalette::Inactive, QPalette::Highlight, palette.brush(QPalette::Inactive, QPalette::Base));
    palette.setBrush(QPalette::Inactive, QPalette::HighlightedText, palette.brush(QPalette::Inactive, QPalette::Text));
    m_area->setPalette(palette);
    m_applying = false;
}

bool UnfocusedSelection::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_area && !m_applying
        && (event->type() == QEvent::PaletteChange || event->type() == QEvent::ApplicationPaletteChange
            || event->type() == QEvent::StyleChange))
        apply();
    return QObject::eventFilter(watched, event);
}

} // namespace platform
