#pragma once

// The default (Return) and cancel (Escape) buttons of one part of a page.
// Pages are not dialogs: the keys that reach the part's widget (the focused
// field did not use them) press whichever button is marked at the moment,
// when it is visible and enabled. Two parts of one page each keep their own
// keys, and an inner part answers before the part around it. Widgets that
// use the keys themselves (a text area's Return, an open cell editor's
// Escape) keep them.

#include <QObject>
#include <QPointer>

class QAbstractButton;
class QEvent;
class QWidget;

namespace platform {

// Return or Enter pressed alone: the key that presses the default button.
// It types nothing, so fields that count every key as an edit leave it out.
bool PressesDefault(const QEvent* event);

// Shift, Control, Alt, Meta or a lock key pressed on its own, as on the way
// to a shortcut: no key of its own, so it is no edit either.
bool ModifierAlone(const QEvent* event);

// The copy and select-all shortcuts: the Edit menu's commands, taken by the
// focused field, that leave its text as it was.
bool CopiesOrSelectsAll(const QEvent* event);

// A key press that a field counting every key takes as an edit: any but the
// three above.
bool CountsAsEdit(const QEvent* event);

class DefaultButtons final : public QObject {
public:
    explicit DefaultButtons(QWidget* scope);

    QAbstractButton* Default() const { return m_default; }
    void SetDefault(QAbstractButton* button);   // nullptr: none
    QAbstractButton* Cancel() const { return m_cancel; }
    void SetCancel(QAbstractButton* button);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static bool press(QAbstractButton* button);

    QPointer<QAbstractButton> m_default;
    QPointer<QAbstractButton> m_cancel;
};

} // namespace platform
