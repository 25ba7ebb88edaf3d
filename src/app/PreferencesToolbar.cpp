#include "app/PreferencesToolbar.h"

#include "shared/EmbeddedPictures.h"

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
    if (const EmbeddedPictures::Picture icon = EmbeddedPictures::general())
        ToolItem1->setIcon(QIcon(QPixmap::fromImage(*icon)));
    addWidget(ToolItem1);
}
