#include "platform/widgets/PopupMenu.h"

#include "platform/widgets/PopupMenuAccessible.h"
#include "platform/widgets/PopupRows.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QWheelEvent>

namespace platform {

PopupMenu::PopupMenu(QWidget* parent) : QComboBox(parent)
{
    PopupMenuAccessible::Install();
    setModel(new PopupRows(this));
    setInsertPolicy(QComboBox::NoInsert);
    connect(this, &QComboBox::currentIndexChanged, this, &PopupMenu::indexChanged);
}

PopupMenu::~PopupMenu()
{
    // Removing the rows on the way out is no choice of the user's.
    blockSignals(true);
}

void PopupMenu::indexChanged()
{
    if (!filling())
        emit change();
}

void PopupMenu::silently(const std::function<void()>& edit)
{
    const int index = currentIndex();
    const QString text = isEditable() ? currentText() : QString();
    ++m_filling;
    edit();
    // Qt picks the first row of a list that had none selected; a fill picks
    // nothing. Otherwise Qt has kept the selected row where it moved to.
    if (index < 0 && currentIndex() >= 0)
        setCurrentIndex(-1);
    if (isEditable() && currentText() != text)
        setEditText(text);
    --m_filling;
}

void PopupMenu::AddRow(const QString& text, const QVariant& tag)
{
    silently([&] { addItem(text, tag); });
}

void PopupMenu::AddRows(const QStringList& texts)
{
    // Pages that bring a model of their own fill it themselves.
    if (auto* rows = qobject_cast<PopupRows*>(model()))
        silently([&] { rows->append(texts); });
    else
        silently([&] { addItems(texts); });
}

void PopupMenu::InsertRow(int row, const QString& text, const QVariant& tag)
{
    silently([&] { insertItem(row, text, tag); });
}

void PopupMenu::RemoveRow(int row)
{
    if (row < 0 || row >= count())
        return;
    const bool wasSelected = row == currentIndex();
    silently([&] {
        removeItem(row);
        // The chosen row is gone; choosing another would be a choice.
        if (wasSelected)
            setCurrentIndex(-1);
    });
}

void PopupMenu::DeleteAllRows()
{
    silently([&] { clear(); });
}

bool PopupMenu::HoldsRows(const QStringList& texts) const
{
    const auto* rows = qobject_cast<const PopupRows*>(model());
    return rows && rows->holds(texts);
}

QString PopupMenu::RowText(int row) const
{
    return row >= 0 && row < count() ? itemText(row) : QString();
}

QVariant PopupMenu::RowTag(int row) const
{
    return row >= 0 && row < count() ? itemData(row) : QVariant();
}

void PopupMenu::SetRowTag(int row, const QVariant& tag)
{
    if (row >= 0 && row < count())
        setItemData(row, tag);
}

void PopupMenu::SetListIndex(int row)
{
    setCurrentIndex(row >= 0 && row < count() ? row : -1);
}

void PopupMenu::mousePressEvent(QMouseEvent* e)
{
    if (onMouseDown && onMouseDown(e->position().toPoint().x(), e->position().toPoint().y())) {
        e->accept();
        return;
    }
    QComboBox::mousePressEvent(e);
}

void PopupMenu::wheelEvent(QWheelEvent* e)
{
    // Scrolling the page over a pop-up must not choose a row; the page scrolls.
    e->ignore();
}

bool PopupMenu::eventFilter(QObject* watched, QEvent* e)
{
    // A press in a combo box's text field counts as a press on the control.
    if (e->type() == QEvent::MouseButtonPress && watched == lineEdit() && onMouseDown) {
        const QPoint p = lineEdit()->mapTo(this, static_cast<QMouseEvent*>(e)->position().toPoint());
        if (onMouseDown(p.x(), p.y()))
            return true;
    }
    return QComboBox::eventFilter(watched, e);
}

} // namespace platform
