#pragma once

// What a screen reader finds in a PopupMenu: the control by what it is (its
// accessible name, else the caption that has it as its buddy) and the row
// chosen, or the text typed, as its value. Qt's own reading on this desktop
// gives the choice as the name, so a user hears "March" and never "Month".

#include <QAccessibleWidget>

namespace platform {

class PopupMenu;

class PopupMenuAccessible : public QAccessibleWidget {
public:
    explicit PopupMenuAccessible(PopupMenu* menu);

    // From now on every PopupMenu is read through this class.
    static void Install();

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;

    // The list that opens, then the field of a menu one types into.
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;

    QStringList actionNames() const override;
    void doAction(const QString& name) override;
    QStringList keyBindingsForAction(const QString& name) const override;

private:
    PopupMenu* menu() const;
};

} // namespace platform
