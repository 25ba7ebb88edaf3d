#include "pages/HeaderBand.h"

#include <QColor>
#include <QFrame>
#include <QLabel>

QFrame* MakeHeaderBand(QWidget* page, const QColor& colour)
{
    auto* band = new QFrame(page);
    band->setObjectName(QStringLiteral("HeaderRectangle"));
    band->setAutoFillBackground(true);
    QPalette p = band->palette();
    p.setColor(QPalette::Window, colour);
    band->setPalette(p);
    return band;
}

QLabel* MakeHeaderTitle(QFrame* band, const QString& text, const QString& objectName, int pixelSize)
{
    auto* title = new QLabel(text, band);
    title->setObjectName(objectName);
    QFont f = title->font();
    f.setPixelSize(pixelSize);
    title->setFont(f);
    title->setStyleSheet(QStringLiteral("color: white;"));
    return title;
}
