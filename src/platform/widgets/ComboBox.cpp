#include "platform/widgets/ComboBox.h"

#include "platform/widgets/NoLengthLimit.h"

#include <QCompleter>
#include <QKeyEvent>
#include <QLineEdit>

namespace platform {

ComboBox::ComboBox(QWidget* parent) : PopupMenu(parent)
{
    setEditable(true);
    NoLengthLimit(lineEdit());
    setInsertPolicy(QComboBox::NoInsert);
    lineEdit()->installEventFilter(this);
    connect(lineEdit(), &QLineEdit::textEdited, this, [this] { m_typed = true; });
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

void ComboBox::focusOutEvent(QFocusEvent* e)
{
    // Leaving the field, Qt puts the text of a row that matches it but for
    // letter case in its place. A text the program showed (a stored name
    // listed only in another case) stays as it is: the user changed nothing.
    QCompleter* completer = lineEdit()->completer();
    const bool keepCase = !m_typed && completer && completer->caseSensitivity() == Qt::CaseInsensitive;
    if (keepCase)
        completer->setCaseSensitivity(Qt::CaseSensitive);
    PopupMenu::focusOutEvent(e);
    if (keepCase)
        completer->setCaseSensitivity(Qt::CaseInsensitive);
}

void ComboBox::SetText(const QString& text)
{
    m_typed = false;
    setEditText(text);
}

void ComboBox::SetListIndex(int row)
{
    m_typed = false;
    PopupMenu::SetListIndex(row);
    if (ListIndex() < 0)
        setEditText(QString());
}

} // namespace platform
