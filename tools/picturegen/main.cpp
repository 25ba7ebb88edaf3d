// Draws every fixed picture of Wendmoor and writes it, with the .qrc that
// packs them, into the folder given on the command line.
//
// Toolbar icons are drawn on a 32-unit grid, the small button icons on a
// 16-unit grid; each drawing is scaled to its picture's size. Cut-outs are
// transparent so the icons sit on light and dark toolbars alike.

#include <QFile>
#include <QGuiApplication>
#include <QDir>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QTextStream>
#include <QTransform>

#include <cmath>
#include <cstdio>
#include <functional>
#include <numbers>
#include <vector>

namespace {

using Drawing = std::function<void(QPainter&)>;

// A radius of zero gives square corners; the drawings below build most of their shapes from this
// by union and subtraction.
QPainterPath rect(qreal x, qreal y, qreal w, qreal h, qreal r = 0)
{
    QPainterPath p;
    if (r > 0)
        p.addRoundedRect(QRectF(x, y, w, h), r, r);
    else
        p.addRect(QRectF(x, y, w, h));
    return p;
}

QPainterPath circle(qreal cx, qreal cy, qreal r)
{
    QPainterPath p;
    p.addEllipse(QPointF(cx, cy), r, r);
    return p;
}

QPainterPath polygon(std::initializer_list<QPointF> points)
{
    QPainterPath p;
    p.addPolygon(QPolygonF(QList<QPointF>(points)));
    // Filling closes a shape by itself, but stroking does not: without this the last edge would be
    // missing from outlined polygons.
    p.closeSubpath();
    return p;
}

// A circle drawn out to a point, the shape of a map pin or a drop.
QPainterPath teardrop(QPointF centre, qreal r, QPointF tip)
{
    // The tip must lie outside the circle, or the arc cosine below has no value.
    const QLineF axis(centre, tip);
    const qreal d = axis.length();
    // A tangent from the tip meets the circle where the cosine of this angle is r / d. For the map
    // pin r is 9 and d is 18, so the angle is 60 degrees; the tip lies straight down at 90
    // degrees, and the tangents touch at 30 and 150.
    const qreal side = std::acos(r / d);                 // angle at the centre
    const qreal toward = std::atan2(tip.y() - centre.y(), tip.x() - centre.x());
    auto at = [&](qreal a) { return centre + QPointF(r * std::cos(a), r * std::sin(a)); };
    // The kite runs through the centre so that it overlaps the circle and the union has no gap;
    // its two outer sides are tangents, so the outline has no kink where they meet the curve.
    return circle(centre.x(), centre.y(), r).united(polygon({tip, at(toward + side), centre, at(toward - side)}));
}

QPen pen(const QColor& c, qreal width)
{
    return QPen(c, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// ---- toolbar icons, 32 units ----

void carBattery(QPainter& p, const QColor& c)
{
    // The signs are cut out of the body rather than painted, so the toolbar shows through them.
    QPainterPath body = rect(3, 10, 26, 18, 2.5);
    body = body.subtracted(rect(8.25, 18.25, 6.5, 1.5).united(rect(10.75, 15.5, 1.5, 6.5)));  // plus
    body = body.subtracted(rect(17.25, 18.25, 6.5, 1.5));                                     // minus
    p.fillPath(body, c);
    // The terminals reach down to 11, one unit into the body that starts at 10, so no seam shows
    // between them.
    p.fillPath(rect(7, 6.5, 5, 4.5, 1).united(rect(20, 6.5, 5, 4.5, 1)), c.darker(125));
}

void oilCan(QPainter& p, const QColor& c)
{
    QPainterPath can = rect(3, 17, 18, 11, 2);
    can = can.united(polygon({{7, 17.5}, {9, 13}, {15, 13}, {17, 17.5}}));
    can = can.united(rect(10, 10, 4, 3.5, 0.8));
    can = can.united(polygon({{18.5, 18.5}, {29, 11.5}, {30.2, 13}, {21.5, 22.5}}));
    can = can.united(teardrop({29.6, 19}, 1.7, {29.6, 15.2}));
    p.fillPath(can, c);
    // The handle is an open curve, so it is stroked instead of filled. Both ends overlap the can,
    // which hides the round caps.
    QPainterPath handle;
    handle.moveTo(4, 20.5);
    handle.cubicTo(0, 20.5, 0, 13.5, 8, 14.5);
    p.strokePath(handle, pen(c, 2));
}

void wrench(QPainter& p, const QColor& c)
{
    // The tool is laid out along the x axis around the origin, which keeps its numbers simple; the
    // translate and rotate below then put it in the middle of the grid with the jaw at the upper
    // right.
    QPainterPath w = rect(-11, -2.2, 17, 4.4, 2.2);
    w = w.united(circle(8, 0, 6));
    w = w.united(circle(-11, 0, 4.3));
    // The slot runs to 17, past the head's edge at 14, so the jaw is open at the end and not a
    // closed hole.
    w = w.subtracted(rect(8, -2.4, 9, 4.8).united(circle(8, 0, 2.4)));  // open jaw
    w = w.subtracted(circle(-11, 0, 2));                                 // ring end
    p.save();
    p.translate(16, 16);
    p.rotate(-45);
    p.fillPath(w, c);
    p.restore();
}

void gasCylinder(QPainter& p, const QColor& c)
{
    QPainterPath t = rect(7, 9, 18, 20, 6.5);
    t = t.subtracted(rect(7, 17.4, 18, 1.3));                            // weld seam
    QPainterPath collar = rect(10, 3, 12, 7.5, 2).subtracted(rect(12.5, 5, 7, 3.5, 1));
    // The collar already has its opening, so the valve stem added here stays visible inside it.
    // Adding the stem before the cut would remove most of it.
    t = t.united(collar).united(rect(14.5, 6.5, 3, 3)).united(rect(9, 27.5, 14, 2.5, 1));
    p.fillPath(t, c);
}

void tire(QPainter& p, const QColor& c)
{
    // Each tread notch is modelled at the top of a circle around the origin, then turned in steps
    // of 15 degrees and moved to the centre. It starts at radius 14.5, outside the rubber's 14, so
    // it cuts cleanly through the edge.
    QPainterPath rubber = circle(16, 16, 14).subtracted(circle(16, 16, 8.5));
    for (int i = 0; i < 24; ++i)   // shallow tread, many blocks: a tyre, not a cog
        rubber = rubber.subtracted(QTransform().translate(16, 16).rotate(i * 15).map(rect(-0.5, -14.5, 1, 1.9)));
    p.fillPath(rubber, c);
    QPainterPath rim = circle(16, 16, 7).subtracted(circle(16, 16, 2));
    for (int i = 0; i < 5; ++i) {
        // Subtracting a quarter turn puts the first hole at the top, at (16, 11.5); the others
        // follow 72 degrees apart.
        const qreal a = i * 2 * std::numbers::pi / 5 - std::numbers::pi / 2;
        rim = rim.subtracted(circle(16 + 4.5 * std::cos(a), 16 + 4.5 * std::sin(a), 1));
    }
    p.fillPath(rim, c.lighter(130));
}

void fuelPump(QPainter& p, const QColor& c)
{
    QPainterPath pump = rect(4, 5, 15, 23, 2).subtracted(rect(7, 8, 9, 6, 1));
    pump = pump.united(rect(2, 27, 19, 3, 1)).united(rect(24.5, 5, 4, 6, 1));
    p.fillPath(pump, c);
    // The hose starts on the pump's right edge at 19 and ends at y 10, inside the nozzle that
    // reaches down to 11, so the three parts read as one line.
    QPainterPath hose;
    hose.moveTo(19, 19.5);
    hose.lineTo(22.5, 19.5);
    hose.lineTo(22.5, 24);
    hose.quadTo(22.5, 26, 24.5, 26);
    hose.quadTo(26.5, 26, 26.5, 24);
    hose.lineTo(26.5, 10);
    p.strokePath(hose, pen(c, 1.9));
}

void bladeFuse(QPainter& p, const QColor& c)
{
    QPainterPath housing = rect(6, 4, 20, 14, 2.5).subtracted(rect(10, 7, 12, 5, 1));
    housing = housing.united(rect(12, 9, 8, 1.2));                       // the element seen through the window
    // The prongs are painted first and start at 16, so the housing, which ends at 18, covers their
    // upper ends. Their grey does not follow the icon's colour.
    p.fillPath(rect(9, 16, 5, 12, 1).united(rect(18, 16, 5, 12, 1)), QColor(0x8a, 0x90, 0x96));
    p.fillPath(housing, c);
}

void hammerAndSparkle(QPainter& p, const QColor& c)
{
    p.save();
    p.translate(15, 17);
    p.rotate(-45);
    p.fillPath(rect(-1.8, -4, 3.6, 17, 1.5).united(rect(-8, -9, 16, 6, 1.2)), c);
    p.restore();
    // Outer points lie at distance r and the inner corners at a quarter of r on both axes, which
    // gives thin rays. With r 5 at (25, 7.5), the top point is (25, 2.5) and the next corner
    // (26.25, 6.25).
    auto star = [](qreal x, qreal y, qreal r) {
        const qreal k = r * 0.25;
        return polygon({{x, y - r}, {x + k, y - k}, {x + r, y}, {x + k, y + k},
                        {x, y + r}, {x - k, y + k}, {x - r, y}, {x - k, y - k}});
    };
    p.fillPath(star(25, 7.5, 5).united(star(28.5, 15, 2.5)), c);
}

// The slit is two units wide, centred, and takes the top 38 percent of the height, so it opens at
// the upper edge: on a box 11 high it is about 4.2 deep.
QPainterPath box(qreal x, qreal y, qreal w, qreal h)
{
    return rect(x, y, w, h, 1.2).subtracted(rect(x + w / 2 - 1, y, 2, h * 0.38));
}

// Returns a path and not a finished drawing, because the toolbar icon and the white picture fill
// the same shape with different colours.
QPainterPath boxes()
{
    return box(3, 17, 12, 11).united(box(17, 17, 12, 11)).united(box(10, 5, 12, 11));
}

void balanceScale(QPainter& p, const QColor& c)
{
    QPainterPath s = rect(15, 8, 2, 18).united(rect(9, 26, 14, 3, 1.5));
    s = s.united(rect(4, 8.2, 24, 2, 1)).united(circle(16, 6, 2.2));
    for (qreal x : {5.0, 27.0}) {
        QPainterPath pan;
        pan.moveTo(x - 4.2, 19);
        // Qt counts angles counter-clockwise from three o'clock, so 180 degrees onward from 180
        // goes from the left rim through the bottom to the right rim. The ellipse's middle is at y
        // 19, which makes the lower half a bowl under that line.
        pan.arcTo(QRectF(x - 4.2, 14.8, 8.4, 8.4), 180, 180);
        pan.closeSubpath();
        s = s.united(pan);
    }
    p.fillPath(s, c);
    // The cords are thin lines from the beam's underside to near the pan rims, drawn with a pen
    // because the fill above has no outline.
    p.setPen(pen(c, 1));
    for (qreal x : {5.0, 27.0}) {
        p.drawLine(QPointF(x, 10), QPointF(x - 3.5, 19));
        p.drawLine(QPointF(x, 10), QPointF(x + 3.5, 19));
    }
}

// The travel trailer, in parts, so the logo can colour them one by one.
struct Trailer {
    // The wheel arch has radius 5.2 and the wheel 3.8 around the same centre, which leaves a gap
    // of 1.4 between them. Change both circles together, and the hub with them.
    QPainterPath body = rect(2, 7, 25, 16, 4).subtracted(circle(12, 24, 5.2));
    QPainterPath window = rect(5.5, 10.5, 9, 5, 1);
    QPainterPath door = rect(18, 10.5, 5, 9.5, 1);
    QPainterPath wheel = circle(12, 24, 3.8);
    QPainterPath hub = circle(12, 24, 1.3);
    QPainterPath hitch = rect(26, 19.5, 5.5, 1.8, 0.9).united(rect(29.4, 20, 1.4, 5.5, 0.6));
};

QPainterPath trailerGlyph()
{
    const Trailer t;
    // Window and door become holes, since a single colour could not set them apart from the body.
    // The logo paints these parts in their own colours instead.
    return t.body.subtracted(t.window).subtracted(t.door).united(t.wheel.subtracted(t.hub)).united(t.hitch);
}

void trailer(QPainter& p, const QColor& c)
{
    p.fillPath(trailerGlyph(), c);
}

void mapPin(QPainter& p, const QColor& c)
{
    p.fillPath(teardrop({16, 12}, 9, {16, 30}).subtracted(circle(16, 12, 3.5)), c);
}

void tent(QPainter& p, const QColor& c)
{
    // The doorway is cut from the foot of the triangle, so the stroke below outlines the opening
    // as well.
    const QPainterPath t = polygon({{3, 27}, {16, 6}, {29, 27}}).subtracted(polygon({{12.5, 27}, {16, 18}, {19.5, 27}}));
    const QPainterPath ground = rect(1, 27, 30, 2.2, 1.1);
    const QColor edge = c.darker(165);
    p.fillPath(t, c);
    p.strokePath(t, pen(edge, 1.2));
    // Painted after the outline, in the same colour, so the tent's lower edge merges with the
    // ground.
    p.fillPath(ground, edge);
    p.setPen(pen(edge, 1.4));
    p.drawLine(QPointF(16, 6), QPointF(13.5, 2.5));
    p.drawLine(QPointF(16, 6), QPointF(18.5, 2.5));
}

void building(QPainter& p, const QColor& c)
{
    QPainterPath b = rect(4, 6, 15, 23).united(rect(19, 14, 10, 15));
    for (qreal x : {6.5, 10.25, 14.0})
        for (qreal y : {9.0, 13.5, 18.0})
            b = b.subtracted(rect(x, y, 2.5, 2.5));
    // The door's lower edge is at 29, the same as the building's, so it opens at the foot instead
    // of being a closed hole like the windows.
    b = b.subtracted(rect(9.5, 23, 4, 6));
    for (qreal x : {21.5, 25.0})
        for (qreal y : {17.0, 21.5})
            b = b.subtracted(rect(x, y, 2.5, 2.5));
    p.fillPath(b, c);
}

void clipboardList(QPainter& p, const QColor& c)
{
    p.fillPath(rect(5, 4.5, 22, 26, 2.5).subtracted(rect(8, 8.5, 16, 19, 1)), c);
    // The clip is painted over the board's top edge; it ends at 7, above the page opening that
    // starts at 8.5.
    p.fillPath(rect(11, 2, 10, 5, 1.5), c);
    // Each row is centred on y: the tick goes 1.5 below and above it, and the bar is 1.4 high and
    // starts 0.7 higher.
    for (qreal y : {12.5, 17.5, 22.5}) {
        QPainterPath tick;
        tick.moveTo(10, y);
        tick.lineTo(11.5, y + 1.5);
        tick.lineTo(14, y - 1.5);
        p.strokePath(tick, pen(c, 1.4));
        p.fillPath(rect(15.5, y - 0.7, 6.5, 1.4, 0.7), c);
    }
}

void notebook(QPainter& p, const QColor& c)
{
    QPainterPath cover = rect(8, 3.5, 19, 26, 2).subtracted(rect(13, 8, 10, 5, 1));
    QPainterPath rings;
    for (qreal y : {7.0, 11.5, 16.0, 20.5, 25.0}) {
        cover = cover.subtracted(circle(10.5, y, 1.1));
        // A ring spans 5 to 11.3, from outside the cover's left edge at 8 into its hole around
        // 10.5, so it seems to pass through the cover. The rings are therefore filled after the
        // cover.
        rings = rings.united(rect(5, y - 0.9, 6.3, 1.8, 0.9));
    }
    p.fillPath(cover, c);
    p.fillPath(rings, c.darker(135));
}

void gear(QPainter& p, const QColor& c)
{
    // A tooth covers radius 8 to 14 and so sinks 1.5 into the disc of 9.5, which joins them
    // without gaps. The bore is cut last.
    QPainterPath g = circle(16, 16, 9.5);
    for (int i = 0; i < 8; ++i)
        g = g.united(QTransform().translate(16, 16).rotate(i * 45).map(rect(-2.4, -14, 4.8, 6, 1)));
    p.fillPath(g.subtracted(circle(16, 16, 4)), c);
}

// ---- the logo and the beta marker ----

void logo(QPainter& p)
{
    // The clip has to be set before anything is painted, since it rounds the corners of every
    // layer that follows. The layers go from back to front, and each hides the lower edge of what
    // lies behind it.
    p.setClipPath(rect(0, 0, 160, 160, 30));
    QLinearGradient sky(0, 0, 0, 112);
    sky.setColorAt(0, QColor(0x1d, 0x5f, 0xa8));
    sky.setColorAt(1, QColor(0x79, 0xb7, 0xea));
    p.fillRect(QRectF(0, 0, 160, 160), sky);
    p.fillPath(circle(116, 44, 15), QColor(0xff, 0xd5, 0x4a));
    p.fillPath(polygon({{0, 104}, {30, 74}, {52, 92}, {84, 52}, {118, 94}, {136, 80}, {160, 98}, {160, 120}, {0, 120}}),
               QColor(0x4f, 0x72, 0x96));
    // The snow cap's outer corners lie on the mountain's slopes. Going down 12 from the peak at
    // (84, 52), the left slope moves 12 * 32 / 40 = 9.6 to 74.4 and the right one 12 * 34 / 42 =
    // 9.7 to 93.7. Moving the peak means working these out again.
    p.fillPath(polygon({{84, 52}, {74.4, 64}, {79, 61.5}, {84, 65}, {89, 61.5}, {93.7, 64}}), Qt::white);
    p.fillRect(QRectF(0, 112, 160, 48), QColor(0x4e, 0x8f, 0x3a));
    p.fillRect(QRectF(0, 128, 160, 16), QColor(0x55, 0x5b, 0x61));
    // Dashes start at 4, 28 and so on up to 148, which ends exactly at the right edge; at y 135 to
    // 137 they sit in the middle of the road.
    for (qreal x = 4; x < 160; x += 24)
        p.fillRect(QRectF(x, 135, 12, 2), QColor(0xf2, 0xf2, 0xf2));
    p.fillRect(QRectF(0, 144, 160, 16), QColor(0x3f, 0x7f, 0x33));

    const Trailer t;
    p.save();
    // Moving before scaling keeps the offset in logo units. The trailer spans 2 to 31.5 on its own
    // grid, so at three times the size it runs from 35.75 to 124.25, centred on 80, and its wheel
    // touches the road at 24 + 3.8 = 27.8, times 3, plus 56.6 = 140.
    p.translate(29.75, 56.6);
    p.scale(3, 3);
    p.fillPath(t.hitch, QColor(0x3a, 0x3a, 0x3a));
    p.fillPath(t.body, QColor(0xf7, 0xf5, 0xf0));
    // Intersecting with the body keeps the stripe out of the wheel arch, whose top at 18.8 reaches
    // into it.
    p.fillPath(t.body.intersected(rect(2, 17.5, 25, 1.6)), QColor(0xc0, 0x46, 0x2e));
    p.fillPath(t.window, QColor(0x2d, 0x4b, 0x6b));
    // The pen width is scaled too, so 0.5 here is 1.5 on the logo's grid.
    p.strokePath(t.door, pen(QColor(0x8a, 0x80, 0x5c), 0.5));
    p.fillPath(t.wheel, QColor(0x22, 0x22, 0x22));
    p.fillPath(t.hub, QColor(0xb8, 0xbc, 0xc0));
    p.restore();
}

// Centres the drawn letter shapes and not the font's line box, so room for descenders or accents
// does not push capitals off the middle.
void centredText(QPainter& p, const QString& text, const QFont& font, QRectF box, const QColor& c)
{
    QPainterPath path;
    path.addText(0, 0, font, text);
    const QRectF r = path.boundingRect();
    p.fillPath(path.translated(box.center() - r.center()), c);
}

QFont boldFont(int pixels)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setBold(true);
    // Pixel size makes the letters follow the drawing's grid and the painter's scale, where a
    // point size would also depend on the screen's resolution. Qt substitutes another font when
    // this one is not installed, which changes the lettering.
    f.setPixelSize(pixels);
    return f;
}

void betaMarker(QPainter& p)
{
    p.fillPath(rect(1, 1, 96, 62, 10), QColor(0xe2, 0x57, 0x1e));
    p.strokePath(rect(5, 5, 88, 54, 7), pen(QColor(255, 255, 255, 150), 1.5));
    QFont f = boldFont(26);
    // Spacing after the last letter does not shift the word, as centring uses the outlines alone.
    f.setLetterSpacing(QFont::AbsoluteSpacing, 1.5);
    centredText(p, QStringLiteral("BETA"), f, QRectF(0, 0, 98, 64), Qt::white);
}

// ---- page and button glyphs ----

void addGlyph(QPainter& p)
{
    p.fillPath(circle(12.5, 12.5, 11), QColor(0x2e, 0xa0, 0x4f));
    // Both bars are centred on 12.5 like the disc, and they are joined first so that they fill as
    // one shape.
    p.fillPath(rect(6.5, 11.5, 12, 2, 1).united(rect(11.5, 6.5, 2, 12, 1)), Qt::white);
}

void removeGlyph(QPainter& p)
{
    p.fillPath(circle(12.5, 12.5, 11), QColor(0xd9, 0x3f, 0x36));
    // Same disc and bar position as the add glyph, so the two match side by side.
    p.fillPath(rect(6.5, 11.5, 12, 2, 1), Qt::white);
}

void blankPicture(QPainter& p)
{
    const QColor ink(0xa9, 0xb1, 0xbb);
    p.fillRect(QRectF(0, 0, 320, 240), QColor(0xec, 0xef, 0xf3));
    p.strokePath(rect(110, 70, 100, 80, 8), pen(ink, 5));
    // The hills end at 142, inside the frame's inner edge at 147.5, so they do not touch the
    // outline.
    p.fillPath(polygon({{118, 142}, {145, 108}, {162, 128}, {176, 114}, {202, 142}}), ink);
    p.fillPath(circle(182, 92, 8), ink);
}

const QColor kButtonInk(0x3c, 0x3c, 0x3c);

void expandArrows(QPainter& p)
{
    p.setPen(pen(kButtonInk, 1.6));
    p.drawLine(QPointF(9.5, 6.5), QPointF(12.5, 3.5));
    p.drawLine(QPointF(6.5, 9.5), QPointF(3.5, 12.5));
    // The two arrows are each other's image through the centre (8, 8): a corner at (14, 2) answers
    // one at (2, 14). The lines end inside the heads, which hides their round caps.
    p.fillPath(polygon({{14, 2}, {14, 7.5}, {8.5, 2}}).united(polygon({{2, 14}, {2, 8.5}, {7.5, 14}})), kButtonInk);
}

void exportArrow(QPainter& p)
{
    QPainterPath tray;
    tray.moveTo(2.5, 9);
    tray.lineTo(2.5, 13.5);
    tray.lineTo(13.5, 13.5);
    tray.lineTo(13.5, 9);
    QPainterPath arrow;
    arrow.moveTo(8, 10.5);
    arrow.lineTo(8, 2.5);
    // A second subpath for the head, meeting the shaft at its tip (8, 2.5); both are stroked in
    // one go.
    arrow.moveTo(4.8, 5.7);
    arrow.lineTo(8, 2.5);
    arrow.lineTo(11.2, 5.7);
    p.strokePath(tray, pen(kButtonInk, 1.6));
    p.strokePath(arrow, pen(kButtonInk, 1.6));
}

// An arc with its head at the upper right, turning clockwise.
void clockwiseArrow(QPainter& p)
{
    const QPointF c(8, 8.5);
    const qreal r = 5;
    const qreal endDeg = 45;
    QPainterPath arc;
    // Qt's angles grow counter-clockwise, so a negative sweep runs clockwise: from 335 degrees
    // over 290 to 45, leaving a gap of 70 degrees on the right. The move to the start is needed,
    // or the arc would be joined to the origin by a line.
    arc.arcMoveTo(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), endDeg + 290);
    arc.arcTo(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), endDeg + 290, -290);
    p.strokePath(arc, pen(kButtonInk, 1.6));
    const qreal a = endDeg * std::numbers::pi / 180;
    // The sine is negated because y grows downward on the picture. At 45 degrees the arc ends at
    // about (11.5, 5).
    const QPointF end = c + QPointF(r * std::cos(a), -r * std::sin(a));
    const QPointF dir(std::sin(a), std::cos(a));     // clockwise along the circle
    const QPointF out(std::cos(a), -std::sin(a));    // away from the centre
    // The head's tip is 2.6 ahead of the arc's end, and its base lies 0.8 behind it and 2.6 to
    // each side, so it overlaps the stroke.
    p.fillPath(polygon({end + dir * 2.6, end + out * 2.6 - dir * 0.8, end - out * 2.6 - dir * 0.8}), kButtonInk);
}

void counterClockwiseArrow(QPainter& p)
{
    // Mirrors the other drawing by turning x into 16 - x; the arc's end moves from about 11.5 to
    // 4.5. Without the shift the mirrored picture would lie left of the image.
    p.translate(16, 0);
    p.scale(-1, 1);
    clockwiseArrow(p);
}

void flipArrows(QPainter& p)
{
    QPen dashes(kButtonInk, 1, Qt::CustomDashLine, Qt::FlatCap);
    // Dash lengths count in pen widths, here 1, so dash and gap are both 1.5 units. Flat caps keep
    // the dashes from growing into the gaps.
    dashes.setDashPattern({1.5, 1.5});
    p.setPen(dashes);
    p.drawLine(QPointF(8, 1), QPointF(8, 15));
    p.fillPath(polygon({{1.5, 12.5}, {6.3, 12.5}, {6.3, 3.5}}), kButtonInk);
    // The outlined triangle is the filled one mirrored at x 8, with 6.3 becoming 9.7 and 1.5
    // becoming 14.5.
    p.strokePath(polygon({{9.7, 3.5}, {9.7, 12.5}, {14.5, 12.5}}), pen(kButtonInk, 1.2));
}

void pencil(QPainter& p)
{
    p.save();
    p.translate(8, 8);
    p.rotate(-45);
    // Drawn lying on the x axis with its point at the left; the turn brings the point to the lower
    // left. The narrow gaps set off the point and the end piece.
    p.fillPath(rect(-4.2, -2, 9.4, 4).united(rect(5.8, -2, 2.6, 4, 0.8)), kButtonInk);
    p.fillPath(polygon({{-5, -2}, {-8.6, 0}, {-5, 2}}), kButtonInk);
    p.restore();
}

void printer(QPainter& p)
{
    p.strokePath(rect(4.2, 1.6, 7.6, 4.4, 0.5), pen(kButtonInk, 1.2));
    p.fillPath(rect(1.5, 5.5, 13, 6.5, 1.5), kButtonInk);
    // Filled white over the casing, not cut out, so the sheet hides the casing's lower edge and
    // stays white on a dark background.
    p.fillPath(rect(4, 9.5, 8, 5), Qt::white);
    p.strokePath(rect(4, 9.5, 8, 5), pen(kButtonInk, 1.2));
    p.fillPath(circle(12.3, 7.6, 0.7), QColor(0x7c, 0xd6, 0x7c));
}

void magnifier(QPainter& p)
{
    const QColor ink(0x6b, 0x6b, 0x6b);
    p.strokePath(circle(9, 9, 6), pen(ink, 2.2));
    p.setPen(pen(ink, 3));
    // The handle starts about 6.5 from the lens centre, within the ring's stroke that spans 4.9 to
    // 7.1, so no gap shows.
    p.drawLine(QPointF(13.6, 13.6), QPointF(19.5, 19.5));
}

void defBadge(QPainter& p)
{
    p.fillPath(rect(2, 2, 44, 44, 9), QColor(0x1e, 0x6b, 0xb8));
    // The tip lies above the centre here, so the same teardrop that makes the map pin points
    // upward.
    p.fillPath(teardrop({24, 16.5}, 6, {24, 5.5}), Qt::white);
    centredText(p, QStringLiteral("DEF"), boldFont(14), QRectF(2, 27, 44, 14), Qt::white);
}

void tirePressureWarning(QPainter& p)
{
    const QColor amber(0xf2, 0xa2, 0x1b);
    // The outline is left open between (17, 12) and (47, 12), so it must not be closed before
    // stroking.
    QPainterPath shell;
    shell.moveTo(17, 12);
    shell.cubicTo(8, 20, 8, 40, 14, 50);
    shell.lineTo(50, 50);
    shell.cubicTo(56, 40, 56, 20, 47, 12);
    p.strokePath(shell, pen(amber, 5));
    for (qreal x : {19.0, 25.5, 32.0, 38.5, 45.0})
        p.fillPath(rect(x - 1.5, 50, 3, 6, 1.2), amber);
    p.fillPath(rect(29.5, 19, 5, 19, 2.5).united(circle(32, 44, 3)), amber);
}

// ---- the list of pictures ----

enum class Kind { Png, Jpeg };

// The grid's unit is the same in both directions, so its height follows from the size: 320 by 240
// pixels with 320 units gives 240 units downward.
struct Picture {
    QString resource;  // the name the program asks the resources for
    QSize size;
    qreal units;       // width of the drawing grid
    Drawing draw;
    Kind kind = Kind::Png;
};

Drawing icon(void (*f)(QPainter&, const QColor&), QRgb colour)
{
    // Function and colour are captured by value, as the drawing is called long after this function
    // returns. QColor ignores the alpha of a bare number, so six hex digits give an opaque colour.
    return [f, colour](QPainter& p) { f(p, QColor(colour)); };
}

// The kind, not the name's ending, decides the format and the flattening, so a .jpg entry has to
// say Kind::Jpeg itself. A drawing can serve several entries at different sizes and colours.
std::vector<Picture> pictures()
{
    const QSize toolbar(32, 32);
    const QSize button(16, 16);
    return {
        {"np_carbattery_1942198_2489D3", toolbar, 32, icon(carBattery, 0x2489D3)},
        {"np_oil_2157504_FF9300", toolbar, 32, icon(oilCan, 0xFF9300)},
        {"np_service_1880934_4CD137", toolbar, 32, icon(wrench, 0x4CD137)},
        {"np_gas_1529202_5E588A", toolbar, 32, icon(gasCylinder, 0x5E588A)},
        {"np_tire_1226332_487EB0", toolbar, 32, icon(tire, 0x487EB0)},
        {"np_fuel_2376581_B13634", toolbar, 32, icon(fuelPump, 0xB13634)},
        {"np_fuse_2387445_AA7942", toolbar, 32, icon(bladeFuse, 0xAA7942)},
        {"np_enhancetool_1926058_0001E1", toolbar, 32, icon(hammerAndSparkle, 0x0001E1)},
        {"np_inventory_2302634_48AF96", toolbar, 32, [](QPainter& p) { p.fillPath(boxes(), QColor(0x48AF96)); }},
        {"np_scale_690087_935B8C", toolbar, 32, icon(balanceScale, 0x935B8C)},
        {"np_caravan_924198_978C64", toolbar, 32, icon(trailer, 0x978C64)},
        {"np_location_1521467_E84118", toolbar, 32, icon(mapPin, 0xE84118)},
        {"np_campground_1116_B8E994", toolbar, 32, icon(tent, 0xB8E994)},
        {"np_company_509354_273C75", toolbar, 32, icon(building, 0x273C75)},
        {"np_tasklist_2243960_4C4C4C", toolbar, 32, icon(clipboardList, 0x4C4C4C)},
        {"np_journal_2389044_942192", toolbar, 32, icon(notebook, 0x942192)},
        {"AboutLogo", {160, 160}, 160, logo},
        {"beta", {98, 64}, 98, betaMarker},
        {"general", toolbar, 32, icon(gear, 0x6B6B6B)},
        {"VehiclesWhiteImage", {38, 38}, 32, icon(trailer, 0xFFFFFF)},
        {"InventoryWhiteImage", {38, 38}, 32, [](QPainter& p) { p.fillPath(boxes(), Qt::white); }},
        {"AddItemImage", {25, 25}, 25, addGlyph},
        {"RemoveItemImage", {25, 25}, 25, removeGlyph},
        {"picBlank.png", {320, 240}, 320, blankPicture},
        {"picexpand.jpg", button, 16, expandArrows, Kind::Jpeg},
        {"picexport.png", button, 16, exportArrow},
        {"picrotateCW.png", button, 16, clockwiseArrow},
        {"picrotateCCW.jpg", button, 16, counterClockwiseArrow, Kind::Jpeg},
        {"picarrow2.png", button, 16, flipArrows},
        {"picpen.jpg", button, 16, pencil, Kind::Jpeg},
        {"print.png", button, 16, printer},
        {"SearchPic.png", {22, 22}, 22, magnifier},
        {"DEFpic.png", {48, 48}, 48, defBadge},
        {"TireWarn.png", {64, 64}, 64, tirePressureWarning},
    };
}

QImage render(const Picture& pic)
{
    QImage image(pic.size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it must be cleared before drawing.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // One factor for both axes keeps the proportions: 38 pixels over 32 units scale by 1.1875.
    p.scale(pic.size.width() / pic.units, pic.size.width() / pic.units);
    pic.draw(p);
    // The painter must let go of the image before it is returned or copied.
    p.end();
    if (pic.kind == Kind::Png)
        return image;
    QImage flat(pic.size, QImage::Format_RGB32);   // JPEG has no transparency
    // White shows wherever the drawing was transparent, and half-covered edge pixels blend into
    // it.
    flat.fill(Qt::white);
    QPainter f(&flat);
    f.drawImage(0, 0, image);
    return flat;
}

// Bare resource names are PNG files under the same name with ".png" added.
QString fileName(const Picture& pic)
{
    // For example, general becomes general.png, while print.png stays as it is.
    return pic.resource.contains(u'.') ? pic.resource : pic.resource + QStringLiteral(".png");
}

// The program's icon for the desktop's icon theme, drawn afresh at each of
// the theme's usual sizes rather than scaled from one picture.
const int kDesktopIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

// Stops at the first folder or file that fails; sizes already written stay on disk.
bool writeDesktopIcons(const QDir& icons)
{
    for (int side : kDesktopIconSizes) {
        const QString folder = QStringLiteral("hicolor/%1x%1/apps").arg(side);
        if (!icons.mkpath(folder))
            return false;
        // The logo's 160-unit grid applies at each size, so a side of 16 scales it by 0.1.
        const Picture pic{QStringLiteral("wendmoor"), {side, side}, 160, logo};
        if (!render(pic).save(icons.filePath(folder + QStringLiteral("/wendmoor.png")), "PNG"))
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    // Laying out text needs the application object, so it comes before any drawing. It also takes
    // Qt's own options out of the arguments, which is why the count is checked after it.
    QGuiApplication app(argc, argv);
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: picturegen <output folder> [<desktop icons folder>]\n");
        return 2;
    }
    // The desktop icons come first, so a failure here ends the run before the pictures are
    // started. Exit code 2 means wrong usage, 1 a failed write.
    if (argc == 3 && !writeDesktopIcons(QDir(QString::fromLocal8Bit(argv[2])))) {
        std::fprintf(stderr, "cannot write the desktop icons into %s\n", argv[2]);
        return 1;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(out.path())) {
        std::fprintf(stderr, "cannot make %s\n", argv[1]);
        return 1;
    }

    QString qrc;
    QTextStream list(&qrc);
    list << "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n<qresource prefix=\"/pictures\">\n";
    for (const Picture& pic : pictures()) {
        const QString file = fileName(pic);
        // The ending in the file name plays no part, because the format is passed explicitly.
        const bool saved = pic.kind == Kind::Jpeg ? render(pic).save(out.filePath(file), "JPG", 95)
                                                  : render(pic).save(out.filePath(file), "PNG");
        if (!saved) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(out.filePath(file)));
            return 1;
        }
        // Where the file name gained an ending, the alias keeps the bare name valid in the
        // resources: general.png is then found as :/pictures/general. Names are written unescaped,
        // so a new one must not contain XML's special characters.
        if (file == pic.resource)
            list << "    <file>" << file << "</file>\n";
        else
            list << "    <file alias=\"" << pic.resource << "\">" << file << "</file>\n";
    }
    list << "</qresource>\n</RCC>\n";
    // The stream buffers its text, and the string is complete only after the flush.
    list.flush();

    // Written last, so the list is not replaced unless the pictures it names were all saved.
    QFile qrcFile(out.filePath(QStringLiteral("EmbeddedPictures.qrc")));
    if (!qrcFile.open(QIODevice::WriteOnly | QIODevice::Truncate) || qrcFile.write(qrc.toUtf8()) < 0) {
        std::fprintf(stderr, "cannot write the .qrc\n");
        return 1;
    }
    return 0;
}
