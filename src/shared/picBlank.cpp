/*
 * Hands out a reference to one shared white image of 100 x 100.
 */
#include "shared/picBlank.h"

namespace {

QImage makeBlank()
{
    QImage blank(100, 100, QImage::Format_ARGB32);
    blank.fill(Qt::white);
    return blank;
}

} // namespace

const QImage& picBlank()
{
    static const QImage blank = makeBlank();
    return blank;
}
