/*
 * Paints a chart in layers on one QImage: title, grid, category labels, legend, then columns or
 * lines. drawGrid works out the margins, which the labels, legend and series all read, so it has
 * to run before them. Each layer opens its own painter on the picture. Texts and rectangles go
 * through placeText and placeRect, which also record them in m_shapes; grid lines, ticks and the
 * strokes and markers of a line chart are not recorded. The number of colours, not of series
 * names, decides how the values are split into series.
 */
#include "shared/qzChart.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

const QColor kGridColour(153, 153, 153);
const QString kFontName = QStringLiteral("Helvetica");

// Sizes are pixels of the picture, whatever resolution the image claims.
QFont chartFont(int size, bool bold)
{
    QFont f(kFontName);
    f.setPixelSize(size);
    f.setBold(bold);
    return f;
}

// Counts characters, not pixels; drawGrid allows 7 pixels for each to estimate a width. An empty
// list gives 0, which leaves only the fixed part of a margin.
qint64 longestText(const QStringList& texts)
{
    qint64 longest = 0;
    for (const QString& t : texts)
        longest = std::max<qint64>(longest, t.length());
    return longest;
}

// Painting far outside the picture gains nothing and can overflow the
// rasterizer's fixed-point coordinates.
double keepNear(double v, double low, double high)
{
    return std::clamp(v, low, high);
}

void prepare(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, true);
}

} // namespace

QImage qzChart::chartColumn(int width, int height, const QString& title, double min, double max, double steps,
                            const QVector<double>& values, const QStringList& labels,
                            const QStringList& seriesNames, const QVector<QColor>& colours, int rotateLabels,
                            int gridStyle)
{
    return drawChart(true, width, height, title, min, max, steps, values, labels, seriesNames, colours,
                     rotateLabels, gridStyle);
}

QImage qzChart::chartLine(int width, int height, const QString& title, double min, double max, double steps,
                          const QVector<double>& values, const QStringList& labels,
                          const QStringList& seriesNames, const QVector<QColor>& colours, int rotateLabels,
                          int gridStyle)
{
    return drawChart(false, width, height, title, min, max, steps, values, labels, seriesNames, colours,
                     rotateLabels, gridStyle);
}

QImage qzChart::drawChart(bool columns, int width, int height, const QString& title, double min, double max,
                          double steps, const QVector<double>& values, const QStringList& labels,
                          const QStringList& seriesNames, const QVector<QColor>& colours, int rotateLabels,
                          int gridStyle)
{
    // Checked before anything is drawn, so no half-drawn chart escapes.
    if (colours.size() < seriesNames.size())
        throw std::invalid_argument("qzChart: fewer colours than series names");
    // Cleared after the colour check, so a call that throws keeps the shapes of the previous
    // chart, while an empty size returns a null image and no shapes.
    m_shapes.clear();
    if (width <= 0 || height <= 0)
        return QImage();

    QImage pic(width, height, QImage::Format_RGB32);
    pic.fill(Qt::white);
    drawChartTitle(pic, title, width);
    drawGrid(pic, width, height, min, max, steps, labels, seriesNames, rotateLabels, gridStyle);
    drawLabel(pic, width, height, values, labels, rotateLabels, gridStyle);
    drawLegend(pic, width, seriesNames, colours);
    // Values cannot be placed on a scale that has no grid.
    if (!scaleUsable(min, max, steps))
        return pic;
    if (columns)
        drawColumn(pic, width, height, min, max, values, labels, colours);
    else
        drawLine(pic, width, min, max, values, labels, colours);
    return pic;
}

void qzChart::drawChartTitle(QImage& pic, const QString& title, int width)
{
    QPainter p(&pic);
    prepare(p);
    Shape s;
    s.text = title;
    s.pointSize = 16;
    s.bold = true;
    s.anchor = QPointF(width / 2.0, 20);
    s.alignment = Qt::AlignHCenter | Qt::AlignBaseline;
    placeText(p, s);
}

void qzChart::drawGrid(QImage& pic, int width, int height, double min, double max, double steps,
                       const QStringList& labels, const QStringList& seriesNames, int rotateLabels, int gridStyle)
{
    // The layout comes from this chart's texts only, so an object that draws
    // a second chart lays it out like a fresh one.
    labelHeightSpacing = rotateLabels == 1 ? longestText(labels) * 7 + 25 : 32;
    // A maximum of 2600 has four characters and gives a left margin of 4 * 24 + 10 = 106; a
    // longest series name of five characters gives a right band of 5 * 7 + 25 = 60.
    yStartPosition = numberText(max).length() * 24 + 10;
    yEndPosition = longestText(seriesNames) * 7 + 25;
    gridBottom = height - labelHeightSpacing;

    // The layout fields are set before this return because the labels and legend are drawn even
    // without a usable scale.
    if (!scaleUsable(min, max, steps))
        return;

    QPainter p(&pic);
    prepare(p);
    p.setPen(QPen(kGridColour, 1));
    const double span = double(height - gridTop - labelHeightSpacing);
    const double right = double(width - yEndPosition);
    for (qint64 k = 0; k <= steps; ++k) {
        const double y = double(gridBottom) - double(k) * span / steps;
        // Grid styles add up: 1 draws the horizontal lines, 2 adds the left edge, 3 the right
        // edge, and 4 makes drawLabel run its ticks up the full height.
        if (gridStyle >= 1)
            p.drawLine(QPointF(double(yStartPosition), y), QPointF(right, y));

        Shape s;
        s.text = valueLabelText(gridValue(min, max, steps, int(k)));
        s.anchor = QPointF(10, y + 5);
        s.alignment = Qt::AlignLeft | Qt::AlignBaseline;
        placeText(p, s);
        p.setPen(QPen(kGridColour, 1));

        // On the last step y has reached gridTop, so the side edges can be drawn from here down to
        // gridBottom.
        if (double(k) == steps) {
            if (gridStyle >= 2)
                p.drawLine(QPointF(double(yStartPosition), y), QPointF(double(yStartPosition), double(gridBottom)));
            if (gridStyle >= 3)
                p.drawLine(QPointF(right, y), QPointF(right, double(gridBottom)));
        }
    }
}

void qzChart::drawLabel(QImage& pic, int width, int /*height*/, const QVector<double>& values,
                        const QStringList& labels, int rotateLabels, int gridStyle)
{
    // Without values no labels appear. With fewer values than labels only the first ones do, yet
    // the slots are still measured over all labels, so those keep their places.
    const qsizetype count = std::min(values.size(), labels.size());
    if (count == 0)
        return;
    QPainter p(&pic);
    prepare(p);
    for (qsizetype i = 0; i < count; ++i) {
        const double x = slotCentre(width, labels.size(), i);
        p.setPen(QPen(kGridColour, 1));
        if (gridStyle >= 4)
            p.drawLine(QPointF(x, double(gridTop)), QPointF(x, double(gridBottom)));
        else
            p.drawLine(QPointF(x, double(gridBottom + 5)), QPointF(x, double(gridBottom)));

        Shape s;
        s.text = labels.at(i);
        if (rotateLabels != 0) {
            // Turned to read upwards, ending just below the tick.
            s.anchor = QPointF(x + 4, double(gridBottom + 8));
            // After the turn the text runs upwards and its letters rise to the left. AlignRight
            // therefore makes the word end at the anchor and hang below it, and the 4 pixels added
            // to x bring the letters roughly centred under the tick.
            s.rotation = -90;
            s.alignment = Qt::AlignRight | Qt::AlignBaseline;
        } else {
            s.anchor = QPointF(x, double(gridBottom + 8));
            s.alignment = Qt::AlignHCenter | Qt::AlignTop;
        }
        placeText(p, s);
    }
}

void qzChart::drawLegend(QImage& pic, int width, const QStringList& seriesNames, const QVector<QColor>& colours)
{
    if (seriesNames.isEmpty())
        return;
    // Repeated from drawChart because this step is public and colours.at(i) below needs an entry
    // for each name.
    if (colours.size() < seriesNames.size())
        throw std::invalid_argument("qzChart: fewer colours than series names");
    QPainter p(&pic);
    prepare(p);
    const double left = double(width - yEndPosition);
    for (qsizetype i = 0; i < seriesNames.size(); ++i) {
        const double y = 34.0 + 20.0 * double(i);
        placeRect(p, QPointF(left + 14, y), QSizeF(8, 8), colours.at(i));
        Shape s;
        s.text = seriesNames.at(i);
        s.anchor = QPointF(left + 25, y + 5);
        s.alignment = Qt::AlignLeft | Qt::AlignBaseline;
        placeText(p, s);
    }
}

void qzChart::drawColumn(QImage& pic, int width, int height, double min, double max,
                         const QVector<double>& values, const QStringList& labels, const QVector<QColor>& colours)
{
    const qsizetype slotCount = labels.size();
    const qsizetype series = colours.size();
    // Being public, this step checks the scale itself; equal limits would make the division for
    // scale fail.
    if (slotCount == 0 || series == 0 || values.isEmpty() || !std::isfinite(min) || !std::isfinite(max) || !(max > min))
        return;

    QPainter p(&pic);
    prepare(p);
    const double pitch = slotPitch(width, slotCount);
    // The 50 pixels are shared out as gaps between the groups. With width 600, margins 106 and 60
    // and four labels, pitch is 108.5 and group 96, so 12.5 pixels stay free per slot; two series
    // then get columns 48 wide.
    const double group = double(width - yStartPosition - yEndPosition - 50) / double(slotCount);
    const double column = group / double(series);
    const double scale = double(gridBottom - gridTop) / (max - min);
    const auto ranges = columnSeries(values.size(), series);
    double offset = 0;
    for (qsizetype i = 0; i < series; ++i) {
        if (i > 0)
            offset = std::trunc(offset + column);
        const SeriesRange r = ranges[size_t(i)];
        for (qsizetype idx = r.first; idx < r.end; ++idx) {
            const double v = values.at(idx);
            // The slot comes from the index, so a skipped value leaves a gap and the later columns
            // do not move up.
            if (!std::isfinite(v))
                continue;
            const qsizetype k = idx - r.first;
            const double left = double(yStartPosition) + pitch / 2 - group / 2 + offset + double(k) * pitch;
            // Negative h points upwards. With gridBottom 268, gridTop 30 and a scale from 0 to
            // 1000, a value of 500 gives -119 and a column from 149 to 268. A value below min
            // gives a column hanging down from gridBottom.
            const double h = -(v - min) * scale;
            // Cut 10 pixels outside the picture, so the border of an oversized column falls out of
            // sight. The recorded shape has the cut size too.
            const double a = keepNear(double(gridBottom) + std::min(h, 0.0), -10, height + 10.0);
            const double b = keepNear(double(gridBottom) + std::max(h, 0.0), -10, height + 10.0);
            placeRect(p, QPointF(left + column / 2, (a + b) / 2), QSizeF(column, b - a), colours.at(i));
        }
    }
}

void qzChart::drawLine(QImage& pic, int width, double min, double max, const QVector<double>& values,
                       const QStringList& labels, const QVector<QColor>& colours)
{
    const qsizetype slotCount = labels.size();
    const qsizetype series = colours.size();
    if (slotCount == 0 || series == 0 || values.size() < 2 || !std::isfinite(min) || !std::isfinite(max) || !(max > min))
        return;

    QPainter p(&pic);
    prepare(p);
    const double pitch = slotPitch(width, slotCount);
    const double scale = double(gridBottom - gridTop) / (max - min);
    // The limit lies far beyond the picture, unlike that for columns: cutting a point at the
    // picture's edge would change the slope of the visible part of its segment.
    const auto toY = [&](double v) { return keepNear(double(gridBottom) - (v - min) * scale, -1e6, 1e6); };
    const auto lines = lineSeries(values.size(), series);
    for (qsizetype i = 0; i < series; ++i) {
        const QColor colour = colours.at(i);
        const SeriesRange r = lines[size_t(i)];
        // Each pass draws one segment with both its markers, so a series of a single value draws
        // nothing.
        for (qsizetype idx = r.first; idx + 1 < r.end; ++idx) {
            const double v = values.at(idx), w = values.at(idx + 1);
            // A value that is not finite drops the segments on both sides of it. A point between
            // two such values gets no marker.
            if (!std::isfinite(v) || !std::isfinite(w))
                continue;
            const double x1 = slotCentre(width, slotCount, idx - r.first);
            // Whole pixels, so each stroke runs through the middle of its 9 x 9 markers.
            const QPoint a(qRound(x1), qRound(toY(v)));
            const QPoint b(qRound(x1 + pitch), qRound(toY(w)));
            p.setPen(QPen(colour, 5, Qt::SolidLine, Qt::FlatCap));
            p.drawLine(a, b);
            // Markers follow the stroke so that they lie on top. A point shared by two segments is
            // painted twice, since the second stroke runs over the marker left by the first.
            for (const QPoint& m : {a, b})
                p.fillRect(QRect(m.x() - 4, m.y() - 4, 9, 9), colour);
            p.setPen(QPen(Qt::black, 1));
            p.setBrush(Qt::NoBrush);
            // A one-pixel pen adds a pixel to the width and height of a drawn rectangle, so 8 x 8
            // outlines the 9 x 9 fill exactly.
            for (const QPoint& m : {a, b})
                p.drawRect(QRect(m.x() - 4, m.y() - 4, 8, 8));
        }
    }
}

double qzChart::slotPitch(int width, qsizetype labelCount) const
{
    if (labelCount <= 0)
        return 0;
    return double(width - yStartPosition - yEndPosition) / double(labelCount);
}

// With width 600, margins 106 and 60 and four labels, the pitch is 108.5 and the first two centres
// are 160.25 and 268.75. Ticks, labels and line points share this formula, which keeps them
// aligned.
double qzChart::slotCentre(int width, qsizetype labelCount, qsizetype slot) const
{
    const double pitch = slotPitch(width, labelCount);
    return double(yStartPosition) + pitch / 2 + double(slot) * pitch;
}

void qzChart::placeText(QPainter& p, Shape s)
{
    s.kind = Shape::Kind::Text;
    // Despite its name, pointSize is used as a pixel size.
    const QFont font = chartFont(s.pointSize, s.bold);
    const QFontMetricsF fm(font, p.device());
    const double w = fm.horizontalAdvance(s.text);
    double x = 0;
    if (s.alignment & Qt::AlignHCenter)
        x = -w / 2;
    else if (s.alignment & Qt::AlignRight)
        x = -w;
    // drawText takes the baseline, so top alignment moves the text down by the ascent; other
    // vertical alignments count as baseline.
    const double y = (s.alignment & Qt::AlignTop) ? fm.ascent() : 0.0;

    // The alignment offsets are applied after moving and turning the painter, so they run along
    // the text even when it is rotated. Save and restore give the caller back its pen, font and
    // transform.
    p.save();
    p.setFont(font);
    p.setPen(Qt::black);
    p.translate(s.anchor);
    p.rotate(s.rotation);
    p.drawText(QPointF(x, y), s.text);
    p.restore();
    m_shapes.push_back(std::move(s));
}

// Leaves the painter with a black pen and no brush, so a caller that draws on must set its own.
// The shape records the size as given, while the painted rectangle is normalized.
void qzChart::placeRect(QPainter& p, const QPointF& centre, const QSizeF& size, const QColor& fill)
{
    Shape s;
    s.kind = Shape::Kind::Rect;
    s.anchor = centre;
    s.size = size;
    s.fill = fill;
    const QRectF r = QRectF(centre.x() - size.width() / 2, centre.y() - size.height() / 2, size.width(),
                            size.height()).normalized();
    p.fillRect(r, fill);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r);
    m_shapes.push_back(std::move(s));
}

bool qzChart::scaleUsable(double min, double max, double steps)
{
    // The comparisons alone would let infinities through, and an infinite step count would keep
    // the loop in drawGrid from ending.
    return std::isfinite(min) && std::isfinite(max) && std::isfinite(steps) && max > min && steps > 0;
}

double qzChart::gridValue(double min, double max, double steps, int k)
{
    // Written as a negation so that NaN is caught along with zero and negative steps.
    if (!(steps > 0))
        return min;
    return min + double(k) * ((max - min) / steps);
}

double qzChart::roundLabelUp(double v)
{
    if (!std::isfinite(v))
        return v;
    double x = v * 100;
    const double whole = std::round(x);
    // 0.07 * 100 comes out as 7.000000000000001, which ceil would turn into 8 and the label into
    // 0.08. The relative part lets the tolerance grow with large values.
    if (std::abs(x - whole) <= 1e-9 + std::abs(x) * 1e-12)
        x = whole;
    // Up means towards the larger value, so 866.666 becomes 866.67 but -1.239 becomes -1.23. For
    // -0.004 ceil yields a negative zero, which the next line replaces.
    const double r = std::ceil(x) / 100;
    return r == 0 ? 0.0 : r;   // no "-0"
}

QString qzChart::numberText(double v)
{
    // Negative zero also compares equal to 0, so it never prints a sign.
    if (v == 0)
        return QStringLiteral("0");
    return QString::number(v, 'g', 15);
}

// Running positions are truncated at each step. Seven values in two series give q = 3.5 and the
// ranges [0, 3) and [3, 6); the seventh value belongs to neither. Eight values split evenly into
// [0, 4) and [4, 8).
std::vector<qzChart::SeriesRange> qzChart::columnSeries(qsizetype valueCount, qsizetype seriesCount)
{
    std::vector<SeriesRange> out;
    if (seriesCount <= 0)
        return out;
    const double q = double(valueCount) / double(seriesCount);
    // Inclusive last index, as columns count them.
    double start = 0;
    double last = std::trunc(q - 1);
    for (qsizetype i = 0; i < seriesCount; ++i) {
        if (i > 0) {
            start = std::trunc(start + q);
            last = std::trunc(last + q);
        }
        const auto first = std::clamp<qsizetype>(qsizetype(start), 0, valueCount);
        // With first as the lower bound a range can be empty but never reversed, and both ends
        // stay within the values.
        const auto end = std::clamp<qsizetype>(qsizetype(last) + 1, first, valueCount);
        out.push_back({first, end});
    }
    return out;
}

// Works like columnSeries but tracks an exclusive end. With fewer values than series, end stays 0
// and each range is empty, so no line is drawn.
std::vector<qzChart::SeriesRange> qzChart::lineSeries(qsizetype valueCount, qsizetype seriesCount)
{
    std::vector<SeriesRange> out;
    if (seriesCount <= 0)
        return out;
    const double q = double(valueCount) / double(seriesCount);
    double start = 0;
    double end = std::trunc(q);
    for (qsizetype i = 0; i < seriesCount; ++i) {
        if (i > 0) {
            start = std::trunc(start + q);
            end = std::trunc(end + q);
        }
        const auto first = std::clamp<qsizetype>(qsizetype(start), 0, valueCount);
        out.push_back({first, std::clamp<qsizetype>(qsizetype(end), first, valueCount)});
    }
    return out;
}
