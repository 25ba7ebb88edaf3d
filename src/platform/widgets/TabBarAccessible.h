#pragma once

// What a screen reader finds in a tab bar: its tabs by their captions, the
// chosen one selected, and focused only while the bar has the keyboard (a
// tab bar on a page out of view never reports the focus).

#include <QAccessibleWidget>
#include <QHash>

class QTabBar;

namespace platform {

class TabBarAccessible : public QAccessibleWidget {
public:
    explicit TabBarAccessible(QTabBar* bar);
    ~TabBarAccessible() override;

    // From now on every tab bar is read through this class.
    static void Install();

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;

private:
    QTabBar* bar() const;

    mutable QHash<int, QAccessible::Id> m_tabs;
};

} // namespace platform
