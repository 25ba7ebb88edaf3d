/*
 * Sets up small widgets for the fill tabs: the functions don't call on shared state here, but
 * style or wire the widget they are given, and the click and date handlers run later, reading the
 * widgets as they are then.
 */
#include "pages/fuel/FillTabParts.h"

#include "platform/Seams.h"
#include "shared/DateField.h"
#include "shared/FuelHelpWin.h"

#include <QFont>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace FillTabParts {

QToolButton* HelpButton(QWidget* parent, const char* name, const QString& about)
{
    auto* b = new QToolButton(parent);
    b->setText(QStringLiteral("?"));
    b->setObjectName(QString::fromLatin1(name));
    b->setAccessibleName(about);
    // Reached with the Tab key but not focused by a click, so the field being typed in keeps the
    // focus.
    b->setFocusPolicy(Qt::TabFocus);
    MakeBold(b);
    // The window is looked up at each click, since a form may be moved under another parent after
    // it is built.
    QObject::connect(b, &QToolButton::clicked, parent, [parent] { FuelHelpWin::instance()->ShowWithin(parent->window()); });
    return b;
}

void MakeBold(QWidget* w)
{
    // font() gives a copy, so the change only takes effect through setFont; family and size carry
    // over.
    QFont f = w->font();
    f.setBold(true);
    w->setFont(f);
}

void SetTotalsMode(QPushButton* button, const QString& mode)
{
    button->setText(mode);
    button->setAccessibleName(QStringLiteral("Selected Line Calculation ") + mode);
}

void MakeFillDateField(QLineEdit* field)
{
    GlobalModule::MakeDateField(field, GlobalModule::DateClear::Allowed, {}, [field] {
        // A filled date is asked about before the calendar replaces it.
        if (field->text().isEmpty())
            return true;
        platform::Message m = platform::MakeMessage(QStringLiteral("Caution! Date already fillin, do you want to continue?"),
                                                    QString(), QStringLiteral("Yes"), QStringLiteral("No"), QString());
        m.icon = platform::Icon::Question;
        m.parent = field->parentWidget();
        // Only the Action answer returns true; any other result returns false, as a refusal.
        return platform::dialogs().show(m) == platform::Button::Action;
    });
}

} // namespace FillTabParts
