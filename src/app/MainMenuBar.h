#pragma once

// The program's menu bar: eight menus (the last, Developer, built hidden)
// whose titles and items carry unique names. Commands and the enabling pass
// find items by name, letter case ignored; nothing is wired to a command
// here. The main window owns the one instance (QMainWindow::setMenuBar).

#include <QHash>
#include <QList>
#include <QMenuBar>
#include <QString>

class QAction;
class QMenu;

class MainMenuBar : public QMenuBar {
    Q_OBJECT

public:
    // Dynamic properties set on every title and item.
    static constexpr const char* AutoEnabledProperty = "AutoEnabled";
    static constexpr const char* IndexProperty = "Index"; // only where given

    explicit MainMenuBar(QWidget* parent = nullptr);

    // The menu title or item of that name, in any menu; null when none.
    QAction* Item(const QString& name) const;
    // The menu or sub-menu of that name; null when none.
    QMenu* Menu(const QString& name) const;
    // Every menu title, item and separator, in the order built (a menu's
    // title before its items, the Sort items after their sub-menu's title).
    const QList<QAction*>& Items() const { return m_items; }

    static bool AutoEnabled(const QAction* item);
    // The index an item's command receives; -1 for an item without one.
    static int Index(const QAction* item);

private:
    void FileMenu();
    void EditMenu();
    void ViewMenu();
    void AdjustMenu();
    void RecordsMenu();
    void WindowMenu();
    void HelpMenu();
    void DeveloperMenu();

    QMenu* AddMenu(const QString& name, const QString& title, bool visible = true);
    QAction* AddItem(const QString& menuName, const QString& name, const QString& caption,
                     const QString& shortcut = {}, bool autoEnabled = true);
    // The View item of a page, named and captioned from the table of pages.
    QAction* AddViewItem(int page, const QString& shortcut);
    void AddSeparator(const QString& menuName, const QString& name);
    QMenu* AddSubMenu(const QString& menuName, const QString& name, const QString& caption);
    void Register(QAction* item, bool autoEnabled);

    QList<QAction*> m_items;
    QHash<QString, QAction*> m_itemsByName; // keys in lower case
    QHash<QString, QMenu*> m_menusByName;   // keys in lower case
};
