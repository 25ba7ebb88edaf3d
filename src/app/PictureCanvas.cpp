/*
 * Paints one picture scaled to the widget's whole area, fetching it afresh at each paint; without
 * a source or a usable picture it draws nothing over the translucent background.
 */
#include "app/PictureCanvas.h"

#include <QPainter>

PictureCanvas::PictureCanvas(std::function<EmbeddedPictures::Picture()> picture, QWidget* parent)
    : QWidget(parent), m_picture(std::move(picture))
{
    setAttribute(Qt::WA_TranslucentBackground);
}

void PictureCanvas::paintEvent(QPaintEvent*)
{
    const EmbeddedPictures::Picture picture = m_picture ? m_picture() : nullptr;
    if (!picture || picture->isNull())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(rect(), *picture, picture->rect());
}
