#include "app/PreferencesToolbar.h"

#include "platform/IconContrast.h"
#include "shared/EmbeddedPictures.h"

#include <QEvent>
#include <QPixmap>
#include <QToolButton>

PreferencesToolbar::PreferencesToolbar(QWidget* parent) : QToolBar(parent)
{
    setObjectName(QStringLiteral("PreferencesToolbar1"));
    setMovable(false);
    setFloatable(false);
    setIconSize(QSize(32, 32));
    ToolItem1 = new QToolButton(this);
    ToolItem1->setObjectName(QStringLiteral("ToolItem1"));
    ToolItem1->setText(QStringLiteral("General"));
    ToolItem1->setEnabled(true);
    ToolItem1->setCheckable(false);
    ToolItem1->setToolTip(QString());
    ToolItem1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // A toolbar item, as on the main window's toolbar: no Tab stop. Pressing
    // it does nothing, and the window would open with the focus on it.
    ToolItem1->setFocusPolicy(Qt::NoFocus);
    if (const EmbeddedPictures::Picture icon = EmbeddedPictures::general())
        m_general = *icon;
    setIcon();
    addWidget(ToolItem1);
}

// The grey gear fades into a dark toolbar: there it gets a light outline.
void PreferencesToolbar::setIcon()
{
    if (!m_general.isNull())
        ToolItem1->setIcon(platform::ReadableButtonIcon(m_general, palette().color(backgroundRole())));
}

void PreferencesToolbar::changeEvent(QEvent* event)
{
    QToolBar::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        setIcon();
}
