/*
 * Paints and edits the cells of a list, asking that list for column alignment, cell types, grid
 * lines and row height. Painting is layered, and each page callback answers whether it took over
 * its layer, which decides what is still drawn after it. Editing starts in createEditor, which
 * records the cell on the list and reports typing through the list's signal; the event filter then
 * keeps the closing keys with the editor.
 */
#include "platform/widgets/ListBoxDelegate.h"

#include "platform/widgets/ListBox.h"
#include "platform/widgets/NoLengthLimit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>

namespace platform {

int ListBoxDelegate::DecimalRight(const QString& text, const QFontMetrics& fm, int cellRight, int offset)
{
    // The text is right-aligned, so pushing its right edge out by the width of the fraction leaves
    // the point in one place in each row. With cellRight 100, offset -20 and ".50" 18 pixels wide,
    // the edge is 98 and the point starts at 80; "12" has no fraction and ends at 80.
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    const int fraction = point < 0 ? 0 : fm.horizontalAdvance(text.mid(point));
    return cellRight + offset + fraction;
}

ListBoxDelegate::ListBoxDelegate(ListBox* list) : QStyledItemDelegate(list), m_list(list) {}

Qt::Alignment ListBoxDelegate::alignmentOf(int column) const
{
    switch (m_list->ColumnAlignment(column)) {
    case ListBox::Alignment::Center:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    case ListBox::Alignment::Right:
    case ListBox::Alignment::Decimal:
        return Qt::AlignRight | Qt::AlignVCenter;
    default:
        return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

void ListBoxDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    opt.displayAlignment = alignmentOf(index.column());
    const int row = index.row();
    const int column = index.column();
    // Kept apart because opt.rect may be widened or narrowed for a Decimal column, while the grid
    // lines need the real cell edges.
    const QRect cell = opt.rect;
    const QWidget* widget = opt.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();

    bool backgroundTaken = false;
    if (m_list->onCellBackgroundPaint) {
        // The page paints with the cell's top left corner as its origin and clipped to the cell;
        // restore undoes both before the next layer.
        painter->save();
        painter->translate(cell.topLeft());
        painter->setClipRect(QRect(QPoint(0, 0), cell.size()));
        backgroundTaken = m_list->onCellBackgroundPaint(*painter, row, column, cell.size());
        painter->restore();
    }

    const bool selected = opt.state & QStyle::State_Selected;
    if (selected && !backgroundTaken) {
        QStyleOptionViewItem panel = opt;
        panel.backgroundBrush = Qt::NoBrush;
        style->drawPrimitive(QStyle::PE_PanelItemViewItem, &panel, painter, widget);
    }

    if (m_list->onCellTextPaint) {
        const QFontMetrics fm(opt.font);
        const int x = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
        // A baseline that centres the line: height 20, ascent 12 and descent 4 give 14, so the
        // glyphs span 2 to 18.
        const int y = (cell.height() + fm.ascent() - fm.descent()) / 2;
        painter->save();
        painter->translate(cell.topLeft());
        painter->setClipRect(QRect(QPoint(0, 0), cell.size()));
        const bool textTaken = m_list->onCellTextPaint(*painter, row, column, x, y);
        painter->restore();
        // With the text emptied, the style still draws the check box but no second text over the
        // page's.
        if (textTaken)
            opt.text.clear();
    }

    // Check box and text over what is already there: no panel of their own.
    const QPalette::ColorGroup group = (opt.state & QStyle::State_Active) ? QPalette::Active : QPalette::Inactive;
    // The selected state is removed next, so the style will use the plain Text colour; it has to
    // hold the highlighted one by then.
    if (selected && !backgroundTaken)
        opt.palette.setColor(group, QPalette::Text, opt.palette.color(group, QPalette::HighlightedText));
    // Left in, these states would make the style paint its own highlight or focus frame over the
    // page's background.
    opt.state &= ~(QStyle::State_Selected | QStyle::State_MouseOver | QStyle::State_HasFocus);
    opt.backgroundBrush = Qt::NoBrush;
    if (m_list->ColumnAlignment(column) == ListBox::Alignment::Decimal)
        opt.rect.setRight(DecimalRight(opt.text, opt.fontMetrics, cell.right(), m_list->ColumnAlignmentOffset(column)));
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
    const bool vertical = m_list->VerticalGridLines() && column < m_list->ColumnCount() - 1;
    if (vertical || m_list->HorizontalGridLines()) {
        painter->save();
        QPen pen(opt.palette.color(QPalette::Mid), 0);
        painter->setPen(pen);
        if (vertical)
            painter->drawLine(cell.topRight(), cell.bottomRight());
        if (m_list->HorizontalGridLines()) {
            // Set after the vertical line is drawn, so only the horizontal one takes this style.
            pen.setStyle(m_list->HorizontalGridLineStyle());
            painter->setPen(pen);
            painter->drawLine(cell.bottomLeft(), cell.bottomRight());
        }
        painter->restore();
    }
}

QSize ListBoxDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize s = QStyledItemDelegate::sizeHint(option, index);
    if (m_list->DefaultRowHeight() > 0)
        s.setHeight(m_list->DefaultRowHeight());
    return s;
}

QWidget* ListBoxDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                       const QModelIndex& index) const
{
    const int row = index.row();
    const int column = index.column();
    // m_forceEdit lets an edit through on a cell of another type.
    if (!m_list->m_forceEdit && m_list->CellTypeAt(row, column) != ListBox::CellType::TextField)
        return nullptr;
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    m_list->m_editing = QPersistentModelIndex(index);
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        NoLengthLimit(line);
        line->setAlignment(alignmentOf(column));
        ListBox* list = m_list;
        const QPersistentModelIndex where(index);
        // textEdited fires for typing only, not when the editor is filled by code. The persistent
        // index follows its row if rows move, and turns invalid if the row goes.
        connect(line, &QLineEdit::textEdited, list, [list, where] {
            if (where.isValid())
                emit list->cellTextChange(where.row(), where.column());
        });
    }
    return editor;
}

bool ListBoxDelegate::eventFilter(QObject* editor, QEvent* e)
{
    // Return ends the edit and Escape drops it; a page's default and cancel
    // shortcuts must not take them.
    if (e->type() == QEvent::ShortcutOverride) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
            // An accepted override comes back as an ordinary key press, which the base filter
            // handles.
            e->accept();
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(editor, e);
}

} // namespace platform
