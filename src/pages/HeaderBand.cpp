/*
 * Builds the band as a child of the page and the title as a child of the band, so the title moves
 * with the band and is deleted with it.
 */
#include "pages/HeaderBand.h"

#include "platform/widgets/Anchors.h"

#include <QColor>
#include <QFrame>
#include <QLabel>

QFrame* MakeHeaderBand(QWidget* page, const QColor& colour)
{
    auto* band = new QFrame(page);
    band->setObjectName(QStringLiteral("HeaderRectangle"));
    // The palette's Window colour is painted only because the background is filled automatically.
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
    // Every page's title is set in the medium weight of its face.
    f.setWeight(QFont::Medium);
    title->setFont(f);
    title->setStyleSheet(QStringLiteral("color: white;"));
    return title;
}

HeaderBand PlaceHeaderBand(QWidget* page, platform::Anchors& anchors, int width, const QColor& colour,
                           const QString& title, const QString& titleName, int titleWidth)
{
    HeaderBand h;
    h.band = MakeHeaderBand(page, colour);
    // With the bottom not locked, the height stays at 60 while the width follows the page.
    anchors.Place(h.band, 0, 0, width, 60, platform::LockLeft | platform::LockTop | platform::LockRight);
    h.title = MakeHeaderTitle(h.band, title, titleName, 28);
    // Coordinates are the band's own: 13 above and 32 high leave 15 of the 60 below.
    h.title->setGeometry(20, 13, titleWidth, 32);
    return h;
}
