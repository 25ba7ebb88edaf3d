/*
 * Turns mouse and key presses on a line edit into calendar and clear actions by means of an event
 * filter. The filter sees an event before the field does: returning true keeps it from the field,
 * returning false lets the field handle it as usual.
 */
#include "shared/DateField.h"

#include "shared/PickDate.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

namespace GlobalModule {

namespace {

class DateFieldFilter final : public QObject {
public:
    // The field is the filter's parent and so deletes it, which is why MakeDateField keeps no
    // pointer to it.
    DateFieldFilter(QLineEdit* field, DateClear clear, std::function<void()> picked, std::function<bool()> mayPick)
        : QObject(field), m_field(field), m_clear(clear), m_picked(std::move(picked)), m_mayPick(std::move(mayPick))
    {
        field->installEventFilter(this);
        // A field the gesture cannot empty keeps the usual edit menu.
        if (clear == DateClear::Allowed)
            field->setContextMenuPolicy(Qt::PreventContextMenu);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Checked for each event, so a field that is disabled or made read-only later stops
        // reacting without the filter being removed.
        if (watched != m_field || !m_field->isEnabled() || m_field->isReadOnly())
            return false;
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            const auto button = static_cast<QMouseEvent*>(event)->button();
            if (button == Qt::LeftButton) {
                pick();
                return true;
            }
            if (button == Qt::RightButton)
                return clear();
            return false;
        }
        case QEvent::ContextMenu:
            return clear();
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(event);
            // Down without Alt goes on to the field.
            if (key->key() == Qt::Key_F4 || (key->key() == Qt::Key_Down && (key->modifiers() & Qt::AltModifier))) {
                pick();
                return true;
            }
            return false;
        }
        default:
            return false;
        }
    }

private:
    void pick()
    {
        // A refusal also skips m_picked, yet the click or key that asked is still used up.
        if (m_mayPick && !m_mayPick())
            return;
        const QString chosen = PickDate(m_field->text());
        // Setting the same text again would still reset the field's undo history.
        if (chosen != m_field->text())
            m_field->setText(chosen);
        if (m_picked)
            m_picked();
    }

    bool clear()
    {
        // The result tells eventFilter whether the gesture was used; false leaves the right-click
        // to the field and its menu.
        if (m_clear == DateClear::Never)
            return false;
        // Emptied as the user's own edit (and undone as one): a page that
        // counts what the user edits must count this too.
        m_field->selectAll();
        m_field->del();
        return true;
    }

    QLineEdit* m_field;
    DateClear m_clear;
    std::function<void()> m_picked;
    std::function<bool()> m_mayPick;
};

} // namespace

void MakeDateField(QLineEdit* field, DateClear clear, std::function<void()> picked)
{
    new DateFieldFilter(field, clear, std::move(picked), {});
}

void MakeDateField(QLineEdit* field, DateClear clear, std::function<void()> picked, std::function<bool()> mayPick)
{
    new DateFieldFilter(field, clear, std::move(picked), std::move(mayPick));
}

} // namespace GlobalModule
