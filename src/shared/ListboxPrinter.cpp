/*
 * Prints a list box as a table over as many pages as its rows need. A first pass measures the
 * cells, fitWidths shares out the page width, and a second pass paints the rows through
 * printHeaders and printCell, with closePage adding the column lines to each page. Lengths are in
 * points, as the painter is scaled before anything is measured or drawn. The source list, painter,
 * page size and column widths are members that print sets before its helpers use them. Cancelling
 * in either pass drops the job.
 */
#include "shared/ListboxPrinter.h"

#include "platform/LongTask.h"
#include "platform/NumberFormat.h"
#include "platform/PrintUnits.h"
#include "platform/Seams.h"
#include "platform/XDate.h"
#include "platform/widgets/ListBox.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QSet>
#include <QTextLayout>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

namespace {

const QString kSystemFont = QStringLiteral("System");
// Points between a column's line and its text, on either side.
constexpr double kInset = 3;

// Sizes are whole points; on the point-scaled painter a pixel size is one.
void setFont(QPainter& g, const QString& family, int size, bool bold, bool italic = false, bool underline = false)
{
    // "System" stands for the application's own font family; other names are used as they are.
    QFont f(family == kSystemFont ? QGuiApplication::font().family() : family);
    f.setPixelSize(std::max(1, size));
    f.setBold(bold);
    f.setItalic(italic);
    f.setUnderline(underline);
    g.setFont(f);
}

QString familyOf(const QFont& f)
{
    return f.family();
}

int sizeOf(const QFont& f)
{
    // Point sizes are cut to whole numbers, so 9.75 becomes 9. A font set in pixels reports a
    // point size of -1, and its pixel size is taken instead.
    return f.pointSizeF() > 0 ? int(f.pointSizeF()) : f.pixelSize();
}

QFontMetricsF metrics(const QPainter& g)
{
    return QFontMetricsF(g.font(), g.device());
}

double ascent(const QPainter& g)
{
    return metrics(g).ascent();
}

double lineHeight(const QPainter& g)
{
    return metrics(g).height();
}

double textWidth(const QPainter& g, const QString& text)
{
    return metrics(g).horizontalAdvance(text);
}

// The text laid out in lines no wider than `width`; long words break
// anywhere rather than run out of their column.
class Wrapped {
public:
    Wrapped(const QPainter& g, QString text, double width)
    {
        // QTextLayout breaks at the Unicode line separator, not at newline characters. The pair of
        // return and newline is reduced first, as it would otherwise give two breaks.
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        text.replace(QLatin1Char('\n'), QChar::LineSeparator);
        text.replace(QLatin1Char('\r'), QChar::LineSeparator);
        m_layout.setText(text);
        m_layout.setFont(g.font());
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        m_layout.setTextOption(option);
        m_layout.beginLayout();
        // A line needs its width before its height means anything. Each one is placed at the
        // height reached so far, so m_height ends as the height of the whole text.
        for (QTextLine line = m_layout.createLine(); line.isValid(); line = m_layout.createLine()) {
            line.setLineWidth(width);
            line.setPosition(QPointF(0, m_height));
            m_height += line.height();
        }
        m_layout.endLayout();
    }

    double height() const { return m_height; }

    // With the first line's baseline at `baseline`.
    void draw(QPainter& g, double x, double baseline) const
    {
        // The layout is drawn from its top edge, so the first line's ascent is taken off: a
        // baseline of 30 with an ascent of 11 puts the top at 19.
        const double top = m_layout.lineCount() > 0 ? baseline - m_layout.lineAt(0).ascent() : baseline;
        m_layout.draw(&g, QPointF(x, top));
    }

private:
    QTextLayout m_layout;
    double m_height = 0;
};

// The room for text in a column `width` wide.
double textRoom(qint64 width)
{
    // A column of 60 leaves 54 for its text. The floor of 1 keeps the wrapping width positive in
    // columns too narrow for both insets.
    return std::max(1.0, double(width) - 2 * kInset);
}

// Text at x and a baseline, wrapped to `width`; 0 draws one line.
void drawText(QPainter& g, const QString& text, double x, double baseline, double width)
{
    if (width <= 0) {
        g.drawText(QPointF(x, baseline), text);
        return;
    }
    Wrapped(g, text, width).draw(g, x, baseline);
}

void drawLine(QPainter& g, const QColor& colour, double x1, double y1, double x2, double y2)
{
    // The pen stays in the line colour afterwards, which is why the callers set TextColor again
    // before any text follows.
    g.setPen(QPen(colour, 1));
    g.drawLine(QPointF(x1, y1), QPointF(x2, y2));
}

qint64 columnWidth(const platform::ListBox& list, int column, float scale)
{
    return qint64(std::trunc(float(list.ColumnActualWidth(column)) * scale));
}

// Widens `need` to hold `text` on one line and its widest word, in `m`.
void measureText(const QFontMetricsF& m, const QString& text, ListboxPrinter::ColumnNeed& need)
{
    double line = 0;
    qsizetype start = 0;
    // Runs one step past the end so that the last line, which no break closes, is measured as
    // well. A return followed by a newline adds only an empty line of width 0.
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text.at(i) != QLatin1Char('\n') && text.at(i) != QLatin1Char('\r'))
            continue;
        line = std::max(line, m.horizontalAdvance(text.mid(start, i - start)));
        start = i + 1;
    }
    need.line = std::max(need.line, std::ceil(line) + 2 * kInset);
    // No word is wider than its line: most texts need no look at their words.
    if (std::ceil(line) + 2 * kInset <= need.word)
        return;
    start = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && !text.at(i).isSpace())
            continue;
        if (i > start)
            need.word = std::max(need.word, std::ceil(m.horizontalAdvance(text.mid(start, i - start))) + 2 * kInset);
        start = i + 1;
    }
}

} // namespace

// Full lines are kept when they all fit, stretched in proportion if fill is set. If only the
// widest words fit, each column gets its word plus a share of the spare room, in proportion to
// what its line still lacks. Otherwise the word widths are shrunk to the page. For lines of 300
// and 100, words of 50 each and a page of 200, the spare 100 is split 250 to 50, giving 133 and
// 66.
QList<qint64> ListboxPrinter::fitWidths(const QList<ColumnNeed>& needs, qint64 pageWidth, bool fill)
{
    double lines = 0;
    double words = 0;
    for (const ColumnNeed& n : needs) {
        if (n.shown) {
            lines += std::max(n.line, n.word);
            words += n.word;
        }
    }
    // With a page width that is not negative no division below is by zero: the spare room is
    // shared only when lines exceed the page and words do not, and words are shrunk only when they
    // exceed it.
    const double page = double(pageWidth);
    QList<qint64> widths;
    for (const ColumnNeed& n : needs) {
        const double line = std::max(n.line, n.word);
        double w = 0;
        if (!n.shown)
            w = 0;
        else if (lines <= page)
            w = fill && lines > 0 ? line * page / lines : line;
        else if (words <= page)
            w = n.word + (page - words) * (line - n.word) / (lines - words);
        else
            w = n.word * page / words;
        // Rounded down to whole points, so that rounding cannot push the columns past the page
        // edge.
        widths << qint64(std::floor(w));
    }
    return widths;
}

qint64 ListboxPrinter::widthOf(int c, float scale) const
{
    // Fitted widths win while there are any; without them the list's widths on screen are used,
    // scaled and cut to whole points.
    if (!m_widths.isEmpty())
        return m_widths.value(c);
    return columnWidth(*source, c, scale);
}

// Fills needs with one entry for each column, hidden ones included, so that indexes match column
// numbers. False means the user cancelled, and needs is then incomplete.
bool ListboxPrinter::measureColumns(QPainter& painter, QList<ColumnNeed>& needs, platform::LongTask& progress)
{
    const platform::ListBox& list = *source;
    // printCell paints with the list's family and size as well; a different base here would give
    // widths that do not suit the painted text.
    QFont base(familyOf(list.font()));
    base.setPixelSize(std::max(1, sizeOf(list.font())));
    // One set of metrics for each style a cell may have.
    std::array<std::optional<QFontMetricsF>, 4> styled;
    const auto metricsFor = [&](bool bold, bool italic) -> const QFontMetricsF& {
        // Plain is 0, bold 1, italic 2 and both together 3. Underlining has no entry because it
        // does not change a text's width.
        std::optional<QFontMetricsF>& m = styled[(bold ? 1 : 0) + (italic ? 2 : 0)];
        if (!m) {
            QFont f = base;
            f.setBold(bold);
            f.setItalic(italic);
            m.emplace(f, painter.device());
        }
        return *m;
    };
    const int columns = list.ColumnCount();
    needs = QList<ColumnNeed>(columns);
    for (int c = 0; c < columns; ++c) {
        needs[c].shown = list.ColumnActualWidth(c) > 0;
        if (needs[c].shown && list.HasHeading())
            measureText(metricsFor(false, false), list.Heading(c), needs[c]);
    }
    // A text measured once in a column needs no second look: lists repeat
    // their vehicles, components, vendors and states.
    std::vector<QSet<QString>> measured(static_cast<std::size_t>(columns));
    const int rows = list.ListCount();
    for (int row = 0; row < rows; ++row) {
        for (int c = 0; c < columns; ++c) {
            if (!needs[c].shown)
                continue;
            const QFont cellFont = list.CellFont(row, c);
            const QString text = list.Cell(row, c);
            // The style digit in front keeps equal texts of different style apart: "0Oil" for
            // plain and "1Oil" for bold are each measured once.
            const QString key = QChar(u'0' + (cellFont.bold() ? 1 : 0) + (cellFont.italic() ? 2 : 0)) + text;
            if (measured[size_t(c)].contains(key))
                continue;
            measured[size_t(c)].insert(key);
            measureText(metricsFor(cellFont.bold(), cellFont.italic()), text, needs[c]);
        }
        if (!progress.step(row + 1))
            return false;
    }
    return true;
}

ListboxPrinter::ListboxPrinter()
    : backColor(245, 245, 245)
    , lineColor(0xDD, 0xDD, 0xDD)
    , TextColor(Qt::black)
{
}

void ListboxPrinter::print(platform::ListBox* list, bool fit, const QString& title)
{
    QList<qint64> positions;
    PageNo = 0;
    source = list;
    // Nothing is measured or painted without a list or when the page setup answers false.
    if (!list || !platform::printer().pageSetup())
        return;
    const int rows = list->ListCount();
    // Measured once, then painted: each row is two steps.
    platform::LongTask progress(QStringLiteral("Printing ") + title, 2 * qint64(rows));
    // The painting code refers to local variables of this method, so it must run before the method
    // returns; the widths it leaves behind are picked up below.
    platform::printer().print(title, [&](QPagedPaintDevice& device) {
        QPainter painter(&device);
        const QSizeF printable = platform::UsePoints(painter);
        // The helpers reach the painter through this member. It points to a local object, so it is
        // cleared on every way out.
        g = &painter;
        pgHeight = qint64(printable.height());
        pgWidth = qint64(printable.width());

        // Cancelled: the printer drops the pages, and the painter goes with this call.
        auto abandon = [&] {
            platform::printer().abort(device);
            g = nullptr;
        };
        QList<ColumnNeed> needs;
        if (!measureColumns(painter, needs, progress))
            return abandon();
        m_widths = fitWidths(needs, pgWidth, fit);
        totalWidth = 0;
        for (const qint64 w : std::as_const(m_widths))
            totalWidth += w;
        setFont(painter, kSystemFont, 12, false);
        painter.setPen(TextColor);
        const float scale = 1.0f;

        // From here on top is the y of the next row, starting 3 points below the headings.
        qint64 top = printHeaders(0, painter, scale, positions, title) + 3;
        for (int row = 0; row < rows; ++row) {
            // The second half of the steps: with 50 rows, measuring reports 1 to 50 and painting
            // 51 to 100.
            if (!progress.step(rows + row + 1))
                return abandon();
            qint64 rowHeight = 0;
            for (int c = 0; c < list->ColumnCount(); ++c) {
                const qint64 width = widthOf(c, scale);
                if (width <= 0)
                    continue;
                qint64 cellHeight = 0;
                printCell(row, c, painter, positions.value(c), top, width, cellHeight);
                rowHeight = std::max(rowHeight, cellHeight);
            }
            top += rowHeight + 2;
            // Decided after a row is painted, by whether another line would come within 10 points
            // of the bottom. On a page 700 high with an ascent of 11, a top of 679 goes on, as 690
            // is not above 690, while 680 starts a new page.
            if (double(top) + ascent(painter) > double(pgHeight - 10)) {
                closePage(positions);
                device.newPage();
                top = printHeaders(0, painter, scale, positions, title) + 3;
            }
        }
        closePage(positions);
        g = nullptr;
    });
    // Keeps the widths of this print in m_printed and empties m_widths, so that widthOf goes back
    // to the list's own widths.
    m_printed = std::exchange(m_widths, {});
    g = nullptr;
}

void ListboxPrinter::closePage(const QList<qint64>& positions)
{
    // Drawn after the rows, because the row backgrounds would otherwise be filled over the lines.
    for (const qint64 x : positions)
        drawLine(*g, lineColor, double(x), double(headerHeight), double(x), double(pgHeight));
    g->setPen(TextColor);
}

qint64 ListboxPrinter::printTitle(QList<qint64>& positions, const QString& title)
{
    // Without a title the page gets no date and no page number either, and the page count does not
    // move.
    if (title.isEmpty())
        return 0;
    QPainter& p = *g;
    // Remembered because the title switches to 16 points bold, while the page number is drawn in
    // the font found on entry.
    const QString family = familyOf(p.font());
    const int size = sizeOf(p.font());
    const bool bold = p.font().bold();
    positions.clear();

    drawText(p, platform::XDate::now().shortDate(), 5, ascent(p), 0);

    setFont(p, kSystemFont, 16, true);
    // Centred and then moved 10 points to the left: on a page 500 wide a title of 100 starts at
    // 250 - 50 - 10 = 190.
    const double x = std::trunc(double(pgWidth) / 2.0 - textWidth(p, title) / 2.0) - 10;
    drawText(p, title, x, ascent(p), 0);

    ++PageNo;
    const QString page = QStringLiteral("Page ") + platform::FormatNumber(double(PageNo), QStringLiteral("###0"));
    QFont restored = p.font();
    restored.setFamily(family);
    restored.setPixelSize(std::max(1, size));
    restored.setBold(bold);
    p.setFont(restored);
    drawText(p, page, double(pgWidth) - textWidth(p, page), ascent(p), 0);

    positions.append(0);
    drawLine(p, lineColor, 0, 0, double(pgWidth), 0);
    p.setPen(TextColor);
    return 0;
}

// Starts a page: draws the title line and the headings, returns the y at which they end and
// refills positions with each column's left edge. Hidden columns get an entry too, since print
// looks positions up by column number; that fits because it passes 0 as the first column.
qint64 ListboxPrinter::printHeaders(int firstColumn, QPainter& g, float scale, QList<qint64>& positions,
                                    const QString& title)
{
    printTitle(positions, title);
    const platform::ListBox& list = *source;
    positions.clear();
    if (!list.HasHeading()) {
        // Rows begin under the title line, in the same columns as with headings.
        qint64 x = 0;
        for (int c = firstColumn; c < list.ColumnCount(); ++c) {
            positions.append(x);
            x += widthOf(c, scale);
        }
        headerHeight = 0;
        return 20;
    }

    QFont listFont = g.font();
    listFont.setFamily(familyOf(list.font()));
    listFont.setPixelSize(std::max(1, sizeOf(list.font())));
    g.setFont(listFont);
    // An optional callback that may draw on the page; the value it returns is the y at which
    // closePage starts the column lines.
    headerHeight = DrawHeader ? DrawHeader(g) : 0;

    qint64 x = 0;
    qint64 tallest = 0;
    for (int c = firstColumn; c < list.ColumnCount(); ++c) {
        const qint64 width = widthOf(c, scale);
        positions.append(x);
        if (width > 0) {
            const QString heading = list.Heading(c);
            const double headingWidth = textWidth(g, heading);
            // A heading narrower than its column is centred on one line; a
            // wider one starts inside the column and wraps within its insets.
            const bool centred = double(width) > headingWidth;
            const Wrapped wrapped(g, heading, centred ? double(width) : textRoom(width));
            const qint64 height =
                std::max(qint64(std::trunc(wrapped.height())), qint64(std::trunc(lineHeight(g))));
            tallest = std::max(tallest, height);
            // In a column of 100, a heading 40 wide starts at 50 - 20 = 30, and one 120 wide
            // starts at the inset of 3.
            const qint64 inset =
                centred ? qint64(std::trunc(double(width) / 2.0 - headingWidth / 2.0)) : qint64(kInset);
            wrapped.draw(g, double(x + inset), 20 + ascent(g));
        }
        x += width;
    }
    drawLine(g, lineColor, 0, double(20 + tallest), double(pgWidth), double(20 + tallest));
    g.setPen(TextColor);
    return 20 + tallest;
}

void ListboxPrinter::printCell(int row, int column, QPainter& g, qint64 x, qint64 y, qint64 width,
                               qint64& cellHeight)
{
    const platform::ListBox& list = *source;
    const QString text = list.Cell(row, column);
    const QFont cellFont = list.CellFont(row, column);
    // Only bold, italic and underline come from the cell; family and size are the list's for every
    // cell, as in the measuring pass.
    setFont(g, familyOf(list.font()), sizeOf(list.font()), cellFont.bold(), cellFont.italic(), cellFont.underline());

    const Wrapped wrapped(g, text, textRoom(width));
    // At least one line high, so a row of empty cells still takes up its space. The caller uses
    // the tallest cell to find the next row.
    cellHeight = qint64(std::trunc(wrapped.height()));
    if (lineHeight(g) > double(cellHeight))
        cellHeight = qint64(std::trunc(lineHeight(g)));

    // Rows count from 0, so the first one is shaded. The fill has to precede the text or it would
    // cover it.
    if (row % 2 == 0)
        g.fillRect(QRectF(double(x), double(y), double(width), double(cellHeight)), backColor);

    g.setPen(TextColor);
    // The width of the whole text on one line. With x at 100 and a width of 80, a text of 30
    // starts at 125 when centred and at 147 when aligned right. A text of 90 would start left of
    // the column either way, so it falls back to 103.
    const qint64 textW = qint64(std::trunc(textWidth(g, text)));
    qint64 left = x + 3;
    switch (list.ColumnAlignment(column)) {
    case platform::ListBox::Alignment::Center:
        left = qint64(std::trunc(double(x) + double(width - textW) / 2.0));
        if (left < x)
            left = x + 3;
        break;
    case platform::ListBox::Alignment::Right:
        left = x + width - textW - 3;
        if (left < x)
            left = x + 3;
        break;
    default:
        break;
    }
    wrapped.draw(g, double(left), double(y) + ascent(g));
}

namespace GlobalModule {

void HandleLBPrint(platform::ListBox* list, const QString& title, bool fit)
{
    // Each call gets a fresh printer object, so no page number or column width carries over from
    // an earlier print.
    ListboxPrinter printer;
    printer.print(list, fit, title);
}

} // namespace GlobalModule
