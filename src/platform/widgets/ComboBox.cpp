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
        if (!filling() && !m_leaving)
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

void ComboBox::focusOutEvent(QFocusEvent* e)
{
    const QString shown = currentText();
    m_leaving = true;
    PopupMenu::focusOutEvent(e);
    m_leaving = false;
    // A text that only changed its letter case is the one shown, kept with
    // the row it stands for; any other change is the field's own.
    const QString now = currentText();
    if (now == shown)
        return;
    if (now.compare(shown, Qt::CaseInsensitive) == 0) {
        m_leaving = true;
        setEditText(shown);
        m_leaving = false;
    } else {
        emit textChanged(now);
    }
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
