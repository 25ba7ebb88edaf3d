/*
 * Measures how well an icon's average colour stands out from a background and, where it fades into
 * a dark one, draws a white rim around its shape. ReadableIcon makes the decision from InkColour
 * and ContrastRatio; the button variant only wraps its result.
 */
#include "platform/IconContrast.h"

#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// The contrast a symbol needs to stand out from what is around it.
constexpr double kEnough = 3.0;

double channel(double c)
{
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(const QColor& c)
{
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

} // namespace

double ContrastRatio(const QColor& a, const QColor& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor InkColour(const QImage& icon)
{
    const QImage argb = icon.convertToFormat(QImage::Format_ARGB32);
    double r = 0, g = 0, b = 0, weight = 0;
    for (int y = 0; y < argb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            // Needs the unpremultiplied format above: premultiplied colours would have the opacity
            // counted twice.
            const double a = qAlpha(line[x]) / 255.0;
            r += a * qRed(line[x]);
            g += a * qGreen(line[x]);
            b += a * qBlue(line[x]);
            weight += a;
        }
    }
    if (weight <= 0)
        return QColor();
    return QColor(int(std::lround(r / weight)), int(std::lround(g / weight)), int(std::lround(b / weight)));
}

QImage ReadableIcon(const QImage& icon, const QColor& background)
{
    const QColor outline(Qt::white);
    // Dark means white stands out more than black does. Mid grey (128) still counts as light:
    // about 3.9 against white, 5.3 against black.
    const bool dark = ContrastRatio(outline, background) > ContrastRatio(Qt::black, background);
    const QColor ink = InkColour(icon);
    if (!dark || !ink.isValid() || ContrastRatio(ink, background) >= kEnough)
        return icon;

    // The icon's shape in the outline colour, drawn a pixel off in every
    // direction, then the icon itself over it.
    QImage shape = icon.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    {
        QPainter p(&shape);
        // SourceIn keeps each pixel's opacity and replaces its colour, leaving a white silhouette.
        // The block ends this painter before the silhouette is drawn from.
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(shape.rect(), outline);
    }
    // The size stays the icon's own, so the outline is cut off where the shape touches the edge.
    QImage result(icon.size(), QImage::Format_ARGB32_Premultiplied);
    result.fill(Qt::transparent);
    QPainter p(&result);
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            if (dx != 0 || dy != 0)
                p.drawImage(dx, dy, shape);
    p.drawImage(0, 0, icon);
    p.end();
    return result;
}

QIcon ReadableButtonIcon(const QImage& icon, const QColor& background)
{
    return QIcon(QPixmap::fromImage(ReadableIcon(icon, background)));
}

} // namespace platform
