/*
 * Stacks two auto-repeating tool buttons without a gap and passes their clicks on as the signals
 * up and down.
 */
#include "platform/widgets/UpDownArrows.h"

#include <QToolButton>
#include <QVBoxLayout>

namespace platform {

namespace {

QToolButton* arrow(QWidget* parent, Qt::ArrowType type, const QString& name)
{
    auto* b = new QToolButton(parent);
    b->setArrowType(type);
    b->setFocusPolicy(Qt::NoFocus);
    // Holding a button down repeats clicked, and with it up or down, so a long press keeps
    // stepping.
    b->setAutoRepeat(true);
    b->setAccessibleName(name);
    // Both buttons expand alike, so they share the widget's height equally.
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    return b;
}

} // namespace

UpDownArrows::UpDownArrows(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    m_up = arrow(this, Qt::UpArrow, QStringLiteral("Up"));
    m_down = arrow(this, Qt::DownArrow, QStringLiteral("Down"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_up);
    layout->addWidget(m_down);
    connect(m_up, &QToolButton::clicked, this, &UpDownArrows::up);
    connect(m_down, &QToolButton::clicked, this, &UpDownArrows::down);
}

} // namespace platform
