/*
 * Sorts key presses into those that press a default button, those that change nothing and those
 * that count as edits, and clicks a marked button when Return, Enter or Escape reaches a scope
 * widget. The filter's result steers the key: true ends its journey, false lets it go on to the
 * scope and from there to its parents.
 */
#include "platform/widgets/DefaultButtons.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QWidget>

namespace platform {

bool PressesDefault(const QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    // Enter on the numeric keypad carries the keypad modifier, so that one is masked out before
    // the test.
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

bool ModifierAlone(const QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    switch (static_cast<const QKeyEvent*>(event)->key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_ScrollLock:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
        return true;
    default:
        return false;
    }
}

bool CopiesOrSelectsAll(const QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    return key->matches(QKeySequence::Copy) || key->matches(QKeySequence::SelectAll);
}

bool CountsAsEdit(const QEvent* event)
{
    // Shift+Return does count as an edit, because PressesDefault accepts no modifier but the
    // keypad's.
    return event->type() == QEvent::KeyPress && !PressesDefault(event) && !ModifierAlone(event)
        && !CopiesOrSelectsAll(event);
}

DefaultButtons::DefaultButtons(QWidget* scope) : QObject(scope)
{
    // A key the focused widget leaves unused travels up through its parents;
    // the innermost scope on the way takes it.
    scope->installEventFilter(this);
}

bool DefaultButtons::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    // Return or Escape with Shift, Control or the like is left for others to handle.
    if (mods != Qt::NoModifier)
        return false;
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return press(m_default);
    case Qt::Key_Escape:
        return press(m_cancel);
    default:
        return false;
    }
}

void DefaultButtons::SetDefault(QAbstractButton* button)
{
    // The default look follows the mark.
    if (auto* old = qobject_cast<QPushButton*>(m_default.data()))
        old->setDefault(false);
    // The old button loses its look before the new one gains it, so marking the same button again
    // still leaves it default.
    m_default = button;
    if (auto* now = qobject_cast<QPushButton*>(button))
        now->setDefault(true);
}

void DefaultButtons::SetCancel(QAbstractButton* button)
{
    m_cancel = button;
}

bool DefaultButtons::press(QAbstractButton* button)
{
    // The button is null when none is marked or the marked one was destroyed. Refusing here leaves
    // the key unused, so a scope further out can still answer it.
    if (!button || !button->isVisible() || !button->isEnabled())
        return false;
    button->click();
    return true;
}

} // namespace platform
