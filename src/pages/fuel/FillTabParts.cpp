#include "pages/fuel/FillTabParts.h"

#include "shared/FuelHelpWin.h"

#include <QToolButton>

namespace FillTabParts {

void SetPixelSize(QWidget* w, int size, bool bold)
{
    QFont f = w->font();
    f.setPixelSize(size);
    f.setBold(bold);
    w->setFont(f);
}

QToolButton* HelpButton(QWidget* parent, const char* name, const QString& about)
{
    auto* b = new QToolButton(parent);
    b->setText(QStringLiteral("?"));
    b->setObjectName(QString::fromLatin1(name));
    b->setAccessibleName(about);
    b->setFocusPolicy(Qt::TabFocus);
    SetPixelSize(b, 12, true);
    QObject::connect(b, &QToolButton::clicked, parent, [parent] { FuelHelpWin::instance()->ShowWithin(parent->window()); });
    return b;
}

} // namespace FillTabParts
