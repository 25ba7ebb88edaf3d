#include "platform/widgets/ComboBox.h"

#include "platform/widgets/NoLengthLimit.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QKeyEvent>
#include <QLineEdit>

namespace platform {

namespace {

bool isReturn(const QKeyEvent* e)
{
    return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
}

} // namespace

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
    connect(this, &QComboBox::currentIndexChanged, this, [this](int row) {
        if (!filling() && !m_leaving && row >= 0)
            m_given = itemText(row);
    });
}

bool ComboBox::passesReturn(QKeyEvent* e)
{
    const QCompleter* completer = lineEdit()->completer();
    if (completer && completer->popup() && completer->popup()->isVisible())
        return false;
    if (lineEdit()->text() != m_given) {
        m_typedAtReturn = lineEdit()->text();
        return false;
    }
    // The key goes on to the default button.
    e->ignore();
    return true;
}

void ComboBox::keyPressEvent(QKeyEvent* e)
{
    if (isReturn(e) && passesReturn(e))
        return;
    PopupMenu::keyPressEvent(e);
}

bool ComboBox::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::KeyPress && watched == lineEdit()) {
        auto* key = static_cast<QKeyEvent*>(e);
        if (isReturn(key) && passesReturn(key))
            return true;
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
    m_given = text;
}

void ComboBox::SetListIndex(int row)
{
    PopupMenu::SetListIndex(row);
    if (ListIndex() < 0)
        setEditText(QString());
    m_given = currentText();
}

} // namespace platform
