#pragma once

// The default (Return) and cancel (Escape) buttons of an embedded page.
// Pages are not dialogs, so the keys are page-wide shortcuts that press
// whichever button is marked at the moment, when it is visible and enabled.
// Widgets that use the keys themselves (a text area's Return, an open cell
// editor's Escape) keep them.

#include <QObject>
#include <QPointer>

class QAbstractButton;
class QWidget;

namespace platform {

class DefaultButtons final : public QObject {
public:
    explicit DefaultButtons(QWidget* page);

    QAbstractButton* Default() const { return m_default; }
    void SetDefault(QAbstractButton* button);   // nullptr: none
    QAbstractButton* Cancel() const { return m_cancel; }
    void SetCancel(QAbstractButton* button);

private:
    static void press(QAbstractButton* button);

    QPointer<QAbstractButton> m_default;
    QPointer<QAbstractButton> m_cancel;
};

} // namespace platform
