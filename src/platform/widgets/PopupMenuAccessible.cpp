/*
 * Lets assistive tools read and work a PopupMenu. After Install, Qt passes objects that need an
 * accessible interface to popupFactory, which answers for pop-up menus. The interface keeps no
 * copy of text or state but asks the live widget on each call. Its child numbers mean the same
 * throughout: 0 is the list view, 1 the field of an editable menu.
 */
#include "platform/widgets/PopupMenuAccessible.h"

#include "platform/widgets/PopupMenu.h"

#include <QAbstractItemView>
#include <QLineEdit>

namespace platform {

namespace {

QAccessibleInterface* popupFactory(const QString& /*className*/, QObject* object)
{
    // Null for other objects lets Qt go on to its other factories.
    auto* menu = qobject_cast<PopupMenu*>(object);
    return menu ? new PopupMenuAccessible(menu) : nullptr;
}

} // namespace

PopupMenuAccessible::PopupMenuAccessible(PopupMenu* menu) : QAccessibleWidget(menu, QAccessible::ComboBox) {}

void PopupMenuAccessible::Install()
{
    // The static's initializer runs once, so repeated calls do not register the factory again.
    static const bool installed = [] {
        QAccessible::installFactory(popupFactory);
        return true;
    }();
    (void)installed;
}

PopupMenu* PopupMenuAccessible::menu() const
{
    return static_cast<PopupMenu*>(widget());
}

QString PopupMenuAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Value)
        return menu()->isEditable() && menu()->lineEdit() ? menu()->lineEdit()->text() : menu()->currentText();
    // The name: the accessible name, else the buddy caption (without "&").
    return QAccessibleWidget::text(t);
}

QAccessible::State PopupMenuAccessible::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    s.expandable = true;
    s.expanded = menu()->view()->isVisible();
    return s;
}

int PopupMenuAccessible::childCount() const
{
    // The other child methods rely on this: a count of 2 also means that lineEdit() is not null.
    return menu()->isEditable() && menu()->lineEdit() ? 2 : 1;
}

QAccessibleInterface* PopupMenuAccessible::child(int index) const
{
    if (index == 0)
        return QAccessible::queryAccessibleInterface(menu()->view());
    if (index == 1 && childCount() == 2)
        return QAccessible::queryAccessibleInterface(menu()->lineEdit());
    return nullptr;
}

int PopupMenuAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    if (!child)
        return -1;
    if (child->object() == menu()->view())
        return 0;
    if (childCount() == 2 && child->object() == menu()->lineEdit())
        return 1;
    return -1;
}

QAccessibleInterface* PopupMenuAccessible::childAt(int x, int y) const
{
    QLineEdit* field = childCount() == 2 ? menu()->lineEdit() : nullptr;
    // The point comes in screen coordinates, while the field's rect starts at its own corner,
    // hence the mapping. Points outside the visible field give null, even over the list.
    if (field && field->isVisible() && field->rect().contains(field->mapFromGlobal(QPoint(x, y))))
        return child(1);
    return nullptr;
}

QStringList PopupMenuAccessible::actionNames() const
{
    return {showMenuAction(), pressAction()};
}

void PopupMenuAccessible::doAction(const QString& name)
{
    if (name != showMenuAction() && name != pressAction())
        return;
    // Both action names do the same: they close an open list and open a closed one.
    if (menu()->view()->isVisible())
        menu()->hidePopup();
    else
        menu()->showPopup();
}

QStringList PopupMenuAccessible::keyBindingsForAction(const QString& /*name*/) const
{
    return {};
}

} // namespace platform
