#include "shared/RowStripes.h"

#include "platform/widgets/ListBox.h"

#include <QPainter>

namespace GlobalModule {

bool IsDarkAppearance(const QWidget* w)
{
    return w->palette().color(QPalette::Window).lightness() < 128;
}

void StripeEvenRows(platform::ListBox* list)
{
    list->onCellBackgroundPaint = [list](QPainter& g, int row, int, const QSize& cell) {
        if (row % 2 == 0)
            g.fillRect(QRect(QPoint(0, 0), cell),
                       IsDarkAppearance(list) ? QColor(0x1D, 0x1D, 0x1D) : QColor(0xF3, 0xF6, 0xFA));
        return false;
    };
}

} // namespace GlobalModule
