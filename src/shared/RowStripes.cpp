/*
 * Shades list rows by installing a painter in the list's onCellBackgroundPaint. StripeEvenRows and
 * ColourRows both assign that one hook, so the later call replaces the earlier painter.
 */
#include "shared/RowStripes.h"

#include "platform/widgets/ListBox.h"

#include <QPainter>

namespace GlobalModule {

bool IsDarkAppearance(const QWidget* w)
{
    // Lightness runs from 0 to 255, so 128 splits it in half. The painters ask again for each
    // cell, so a changed palette shows at the next repaint.
    return w->palette().color(QPalette::Window).lightness() < 128;
}

QColor StripeColour(const QWidget* list)
{
    return IsDarkAppearance(list) ? QColor(0x1D, 0x1D, 0x1D) : QColor(0xF3, 0xF6, 0xFA);
}

void StripeEvenRows(platform::ListBox* list)
{
    list->onCellBackgroundPaint = [list](QPainter& g, int row, int, const QSize& cell) {
        if (row % 2 == 0)
            g.fillRect(QRect(QPoint(0, 0), cell), StripeColour(list));
        return false;
    };
}

void ColourRows(platform::ListBox* list, const QColor& even, const QColor& odd)
{
    list->onCellBackgroundPaint = [list, even, odd](QPainter& g, int row, int, const QSize& cell) {
        if (list->Selected(row))
            return false;
        if (IsDarkAppearance(list)) {
            if (row % 2 == 0)
                g.fillRect(QRect(QPoint(0, 0), cell), StripeColour(list));
        } else {
            g.fillRect(QRect(QPoint(0, 0), cell), row % 2 == 0 ? even : odd);
        }
        return false;
    };
}

} // namespace GlobalModule
