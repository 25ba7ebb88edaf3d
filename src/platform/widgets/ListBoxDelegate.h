#pragma once

// Draws a ListBox cell in the order the pages expect: the page's background,
// the selection highlight (unless the page took the background), the page's
// text paint, then check box and text. Opens an editor only on cells whose
// type is TextField.

#include <QStyledItemDelegate>

class QFontMetrics;

namespace platform {

class ListBox;

class ListBoxDelegate final : public QStyledItemDelegate {
    Q_OBJECT

public:
    explicit ListBoxDelegate(ListBox* list);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    // The right edge a Decimal cell's text is drawn to: its decimal point
    // (or, without one, its end) `offset` pixels from the cell's right edge.
    static int DecimalRight(const QString& text, const QFontMetrics& fm, int cellRight, int offset);

protected:
    bool eventFilter(QObject* editor, QEvent* e) override;

private:
    Qt::Alignment alignmentOf(int column) const;

    ListBox* m_list;
};

} // namespace platform
