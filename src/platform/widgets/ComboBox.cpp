#include "platform/widgets/ComboBox.h"

#include "platform/widgets/NoLengthLimit.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace platform {

ComboBox::ComboBox(QWidget* parent) : PopupMenu(parent)
{
    setEditable(true);
    NoLengthLimit(lineEdit());
    setInsertPolicy(QComboBox::NoInsert);
    lineEdit()->installEventFilter(this);
    connect(this, &QComboBox::editTextChanged, this, [this](const QString& text) {
        if (!filling())
            emit textChanged(text);
    });
    // Return chooses the first row equal to the text whatever its letter
    // case; a row of exactly the text typed is that one, not its twin.
    connect(lineEdit(), &QLineEdit::returnPressed, this, [this] {
        const int exact = findText(m_typedAtReturn);
        if (exact >= 0 && exact != currentIndex())
            setCurrentIndex(exact);
    });
}

bool ComboBox::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::KeyPress && watched == lineEdit()) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            m_typedAtReturn = lineEdit()->text();
    }
    return PopupMenu::eventFilter(watched, e);
}

void ComboBox::SetText(const QString& text)
{
    setEditText(text);
}

void ComboBox::SetListIndex(int row)
{
    PopupMenu::SetListIndex(row);
    if (ListIndex() < 0)
        setEditText(QString());
}

} // namespace platform
