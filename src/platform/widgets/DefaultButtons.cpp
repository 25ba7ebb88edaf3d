#include "platform/widgets/DefaultButtons.h"

#include <QPushButton>
#include <QShortcut>

namespace platform {

DefaultButtons::DefaultButtons(QWidget* page) : QObject(page)
{
    for (const QKeySequence& key : {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)}) {
        auto* s = new QShortcut(key, page);
        s->setContext(Qt::WidgetWithChildrenShortcut);
        connect(s, &QShortcut::activated, this, [this] { press(m_default); });
    }
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), page);
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, this, [this] { press(m_cancel); });
}

void DefaultButtons::SetDefault(QAbstractButton* button)
{
    // The default look follows the mark.
    if (auto* old = qobject_cast<QPushButton*>(m_default.data()))
        old->setDefault(false);
    m_default = button;
    if (auto* now = qobject_cast<QPushButton*>(button))
        now->setDefault(true);
}

void DefaultButtons::SetCancel(QAbstractButton* button)
{
    m_cancel = button;
}

void DefaultButtons::press(QAbstractButton* button)
{
    if (button && button->isVisible() && button->isEnabled())
        button->click();
}

} // namespace platform
