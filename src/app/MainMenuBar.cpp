/*
 * Builds the whole menu tree in the constructor and then answers lookups from it. One builder per
 * menu adds the title first and its items after it, and the Add helpers find the menu to fill by
 * name, so a menu or sub-menu has to be added before anything is put in it. Titles, items and
 * separators alike pass through Register, which sets the starting enabled state and files them in
 * the list and the name hash that the lookups share.
 */
#include "app/MainMenuBar.h"

#include "pages/PageTable.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>

namespace {

// Shortcut text is modifiers and one key joined by "+" ("Cmd+O", "Cmd+-",
// "Cmd+Control+F"). Both the Command and the Control key are Ctrl here, so
// "Cmd+Control+F" comes out as Ctrl+F.
QKeySequence KeysFor(const QString& text)
{
    // No text means no shortcut. Leaving here also keeps text.back() below from being called on an
    // empty string.
    if (text.isEmpty())
        return {};
    // The last character is the key, even when it is punctuation: "Cmd+-" parts into "Cmd+" and
    // "-", and dropping the trailing plus leaves "Cmd". A key name longer than one character can't
    // be written this way: "Cmd+F5" would come out as Ctrl+5.
    QString modifiers = text.chopped(1);
    if (modifiers.endsWith(QLatin1Char('+')))
        modifiers.chop(1);
    // Words other than Cmd and Control are passed over silently, so another modifier needs a case
    // of its own here before a menu can use it.
    Qt::KeyboardModifiers mods;
    for (const QString& m : modifiers.split(QLatin1Char('+'), Qt::SkipEmptyParts)) {
        if (m == QLatin1String("Cmd") || m == QLatin1String("Control"))
            mods |= Qt::ControlModifier;
    }
    // Qt's key codes for letters, digits and ASCII punctuation are the
    // upper-case characters themselves.
    const auto key = static_cast<Qt::Key>(text.back().toUpper().unicode());
    return QKeySequence(QKeyCombination(mods, key));
}

} // namespace

MainMenuBar::MainMenuBar(QWidget* parent) : QMenuBar(parent)
{
    // The builders run in the order the menus stand on the bar, which is also the order Items()
    // reports.
    FileMenu();
    EditMenu();
    ViewMenu();
    AdjustMenu();
    RecordsMenu();
    WindowMenu();
    HelpMenu();
    DeveloperMenu();
}

QAction* MainMenuBar::Item(const QString& name) const
{
    // The keys were lower-cased in Register, so the name asked for must be lower-cased the same
    // way.
    return m_itemsByName.value(name.toLower(), nullptr);
}

QMenu* MainMenuBar::Menu(const QString& name) const
{
    // Menus have a hash of their own because a menu and its title share one name: Item("FileMenu")
    // gives the title's action, Menu("FileMenu") the menu that opens from it.
    return m_menusByName.value(name.toLower(), nullptr);
}

bool MainMenuBar::AutoEnabled(const QAction* item)
{
    // A null item, or an action that never went through Register and so lacks the property, counts
    // as not auto-enabled.
    return item && item->property(AutoEnabledProperty).toBool();
}

int MainMenuBar::Index(const QAction* item)
{
    if (!item)
        return -1;
    // A property that was never set reads back as an invalid variant, which keeps "no index" (-1)
    // apart from a real index of 0.
    const QVariant index = item->property(IndexProperty);
    return index.isValid() ? index.toInt() : -1;
}

void MainMenuBar::Register(QAction* item, bool autoEnabled)
{
    // The object name must be set before this call, since it is the key. Names are unique over the
    // whole bar, separators included and letter case ignored; a second use would take the first
    // one's place in the hash while both stayed in the list.
    Q_ASSERT(!m_itemsByName.contains(item->objectName().toLower()));
    item->setProperty(AutoEnabledProperty, autoEnabled);
    // Items without the flag stay off until an enabling pass turns them on.
    item->setEnabled(autoEnabled);
    m_items.append(item);
    m_itemsByName.insert(item->objectName().toLower(), item);
}

QMenu* MainMenuBar::AddMenu(const QString& name, const QString& title, bool visible)
{
    // The bar is the parent, so the menu is deleted along with it.
    auto* menu = new QMenu(title, this);
    menu->setObjectName(name);
    QAction* titleItem = menu->menuAction();
    // The title's action needs the name as well as the menu, because Register takes its key from
    // the action.
    titleItem->setObjectName(name);
    // By default Qt judges a role from the text and, on macOS, may move the item into the
    // application menu; NoRole keeps it where it was added.
    titleItem->setMenuRole(QAction::NoRole);
    // Hiding the title takes the menu off the bar, yet the menu and its items are still built,
    // registered and found by name.
    titleItem->setVisible(visible);
    addMenu(menu);
    // Titles start enabled, as a disabled one would not open its menu.
    Register(titleItem, true);
    m_menusByName.insert(name.toLower(), menu);
    return menu;
}

QAction* MainMenuBar::AddItem(const QString& menuName, const QString& name, const QString& caption,
                              const QString& shortcut, bool autoEnabled)
{
    QMenu* menu = Menu(menuName);
    // The menu must have been added already; a misspelt name stops a debug build here.
    Q_ASSERT(menu);
    auto* item = new QAction(caption, menu);
    item->setObjectName(name);
    // Plain items keep their places; only the three special kinds may move.
    item->setMenuRole(QAction::NoRole);
    // No two items may share a shortcut: Qt treats keys held by two active actions as ambiguous
    // and triggers neither. Note that Cmd and Control count as the same key when looking for a
    // clash.
    item->setShortcut(KeysFor(shortcut));
    menu->addAction(item);
    Register(item, autoEnabled);
    // Handed back so that the caller can replace the role or add an index, as Quit and Inventory
    // do.
    return item;
}

QAction* MainMenuBar::AddViewItem(int page, const QString& shortcut)
{
    const Pages::PageInfo& info = Pages::Info(page);
    // The enabled flag is left at its default, so the page items are on from the start.
    return AddItem(QStringLiteral("ViewMenu"), QString::fromLatin1(info.viewItem), QString::fromLatin1(info.caption),
                   shortcut);
}

void MainMenuBar::AddSeparator(const QString& menuName, const QString& name)
{
    QMenu* menu = Menu(menuName);
    Q_ASSERT(menu);
    QAction* item = menu->addSeparator();
    // Separators are named and registered like items, so each needs a name not used elsewhere on
    // the bar.
    item->setObjectName(name);
    Register(item, true);
}

QMenu* MainMenuBar::AddSubMenu(const QString& menuName, const QString& name, const QString& caption)
{
    QMenu* parentMenu = Menu(menuName);
    Q_ASSERT(parentMenu);
    // Owned by the menu it opens from, and so deleted with it.
    auto* menu = new QMenu(caption, parentMenu);
    menu->setObjectName(name);
    QAction* titleItem = menu->menuAction();
    titleItem->setObjectName(name);
    titleItem->setMenuRole(QAction::NoRole);
    parentMenu->addMenu(menu);
    Register(titleItem, true);
    // Filed beside the top-level menus, which lets AddItem fill a sub-menu by name just as it
    // fills a menu.
    m_menusByName.insert(name.toLower(), menu);
    return menu;
}

void MainMenuBar::FileMenu()
{
    const QString m = QStringLiteral("FileMenu");
    AddMenu(m, QStringLiteral("&File"));
    AddItem(m, QStringLiteral("FileOpen"), QStringLiteral("Open Database"), QStringLiteral("Cmd+O"));
    // Starts disabled, unlike its neighbours, until something turns it on.
    AddItem(m, QStringLiteral("FileBackupDatabase"), QStringLiteral("Backup Database"), QStringLiteral("Cmd+S"),
            false);
    AddSeparator(m, QStringLiteral("UntitledSeparator1"));
    AddItem(m, QStringLiteral("FileClose"), QStringLiteral("Close"), QStringLiteral("Cmd+W"));
    AddSeparator(m, QStringLiteral("UntitledSeparator7"));
    AddItem(m, QStringLiteral("FilePrint"), QStringLiteral("Print..."), QStringLiteral("Cmd+P"));
    // One item per record kind's export, in page order; each is on while its
    // page is there.
    AddSubMenu(m, QStringLiteral("FileExport"), QStringLiteral("Export"));
    const QString e = QStringLiteral("FileExport");
    // The empty braces stand for "no shortcut" and are there only to reach the last argument,
    // which starts each export item disabled.
    AddItem(e, QStringLiteral("FileExportComponents"), QStringLiteral("Components\u2026"), {}, false);
    AddItem(e, QStringLiteral("FileExportServices"), QStringLiteral("Services\u2026"), {}, false);
    AddItem(e, QStringLiteral("FileExportLPGas"), QStringLiteral("LP Gas\u2026"), {}, false);
    AddItem(e, QStringLiteral("FileExportTires"), QStringLiteral("Tires\u2026"), {}, false);
    AddItem(e, QStringLiteral("FileExportFuel"), QStringLiteral("Fuel and DEF\u2026"), {}, false);
    AddItem(e, QStringLiteral("FileExportFuses"), QStringLiteral("Fuses\u2026"), {}, false);
    AddItem(e, QStringLiteral("FileExportInventoryCategories"), QStringLiteral("Inventory Categories\u2026"), {}, false);
    AddItem(e, QStringLiteral("FileExportInventoryLocations"), QStringLiteral("Inventory Locations\u2026"), {}, false);
    AddItem(e, QStringLiteral("FileExportVehicles"), QStringLiteral("Vehicles\u2026"), {}, false);
    AddItem(e, QStringLiteral("FileExportTripLog"), QStringLiteral("Trip Log\u2026"), {}, false);
    AddItem(e, QStringLiteral("FileExportCampgrounds"), QStringLiteral("Campgrounds\u2026"), {}, false);
    AddItem(e, QStringLiteral("FileExportCampgroundVisits"), QStringLiteral("Campground Visits\u2026"), {}, false);
    AddItem(e, QStringLiteral("FileExportVendors"), QStringLiteral("Vendors\u2026"), {}, false);
    AddItem(e, QStringLiteral("FileExportToDoList"), QStringLiteral("To-Do List\u2026"), {}, false);
    AddItem(e, QStringLiteral("FileExportNotes"), QStringLiteral("Notes\u2026"), {}, false);
    AddSeparator(m, QStringLiteral("UntitledSeparator"));
    // Set after AddItem has put NoRole on the item, so this role is the one that lasts. On macOS
    // it moves Quit to the application menu; elsewhere the item stays at the foot of File.
    AddItem(m, QStringLiteral("FileQuit"), QStringLiteral("Quit"), QStringLiteral("Cmd+Q"))
        ->setMenuRole(QAction::QuitRole);
}

void MainMenuBar::EditMenu()
{
    const QString m = QStringLiteral("EditMenu");
    AddMenu(m, QStringLiteral("&Edit"));
    AddItem(m, QStringLiteral("EditUndo"), QStringLiteral("&Undo"), QStringLiteral("Cmd+Z"));
    AddItem(m, QStringLiteral("EditRedo"), QStringLiteral("Redo"));
    AddSeparator(m, QStringLiteral("UntitledMenu1"));
    // The ampersand marks the letter that picks the item from the keyboard: this one reads "Cut"
    // and answers to T.
    AddItem(m, QStringLiteral("EditCut"), QStringLiteral("Cu&t"), QStringLiteral("Cmd+X"));
    AddItem(m, QStringLiteral("EditCopy"), QStringLiteral("&Copy"), QStringLiteral("Cmd+C"));
    AddItem(m, QStringLiteral("EditPaste"), QStringLiteral("&Paste"), QStringLiteral("Cmd+V"));
    AddItem(m, QStringLiteral("EditClear"), QStringLiteral("Clear"));
    AddSeparator(m, QStringLiteral("UntitledMenu0"));
    AddItem(m, QStringLiteral("EditSelectAll"), QStringLiteral("Select &All"), QStringLiteral("Cmd+A"));
    AddSeparator(m, QStringLiteral("UntitledSeparator4"));
    AddItem(m, QStringLiteral("EditAppkPreferences"), QStringLiteral("Preferences..."))
        ->setMenuRole(QAction::PreferencesRole);
}

void MainMenuBar::ViewMenu()
{
    const QString m = QStringLiteral("ViewMenu");
    AddMenu(m, QStringLiteral("View"));
    // The pages follow the order of the toolbar's buttons. The first eleven take the number row
    // from 1 to 0 and then the minus key; the later ones take letters and brackets.
    AddViewItem(Pages::Components, QStringLiteral("Cmd+1"));
    AddViewItem(Pages::Maintenance, QStringLiteral("Cmd+2"));
    AddViewItem(Pages::Service, QStringLiteral("Cmd+3"));
    AddViewItem(Pages::LPGas, QStringLiteral("Cmd+4"));
    AddViewItem(Pages::Tires, QStringLiteral("Cmd+5"));
    AddViewItem(Pages::Fuel, QStringLiteral("Cmd+6"));
    AddViewItem(Pages::Fuses, QStringLiteral("Cmd+7"));
    AddViewItem(Pages::Enhancements, QStringLiteral("Cmd+8"));
    // The only View item with an index: Index() gives 1 for it and -1 for the others.
    AddViewItem(Pages::Inventory, QStringLiteral("Cmd+9"))->setProperty(IndexProperty, 1);
    AddViewItem(Pages::Weight, QStringLiteral("Cmd+0"));
    AddViewItem(Pages::Vehicles, QStringLiteral("Cmd+-"));
    AddSeparator(m, QStringLiteral("UntitledSeparator8"));
    AddViewItem(Pages::TripLog, QStringLiteral("Cmd+T"));
    AddViewItem(Pages::Campgrounds, QStringLiteral("Cmd+G"));
    AddViewItem(Pages::Vendors, QStringLiteral("Cmd+E"));
    AddSeparator(m, QStringLiteral("UntitledSeparator2"));
    AddViewItem(Pages::ToDoList, QStringLiteral("Cmd+["));
    AddViewItem(Pages::Notes, QStringLiteral("Cmd+]"));
    AddSeparator(m, QStringLiteral("ViewSeparator"));
    AddItem(m, QStringLiteral("ViewEnterFullScreen"), QStringLiteral("Enter Full Screen"),
            QStringLiteral("Cmd+Control+F"));
}

void MainMenuBar::AdjustMenu()
{
    const QString m = QStringLiteral("AdjustMenu");
    AddMenu(m, QStringLiteral("Adjust"));
    AddItem(m, QStringLiteral("AdjustAccumulators"), QStringLiteral("Accumulators"));
    AddItem(m, QStringLiteral("AdjustPMSchedule"), QStringLiteral("PM Schedule"));
}

void MainMenuBar::RecordsMenu()
{
    const QString m = QStringLiteral("RecordsMenu");
    AddMenu(m, QStringLiteral("Record"));
    // The four record commands start disabled, while the Sort items below start enabled.
    AddItem(m, QStringLiteral("RecordNew"), QStringLiteral("New"), {}, false);
    AddItem(m, QStringLiteral("RecordSave"), QStringLiteral("Save"), {}, false);
    AddItem(m, QStringLiteral("RecordDelete"), QStringLiteral("Delete"), {}, false);
    AddItem(m, QStringLiteral("RecordCancel"), QStringLiteral("Cancel"), {}, false);
    // Has to come before the Sort items, which look this sub-menu up by name.
    AddSubMenu(m, QStringLiteral("RecordsSort"), QStringLiteral("Sort"));

    const QString s = QStringLiteral("RecordsSort");
    AddItem(s, QStringLiteral("SortLPByDate"), QStringLiteral("LP By Date"));
    AddItem(s, QStringLiteral("SortServiceByDate"), QStringLiteral("Service By Date"));
    AddItem(s, QStringLiteral("SortServiceByComponentbyDateCompleted"),
            QStringLiteral("Service By Component by Date Completed"));
    AddItem(s, QStringLiteral("SortServiceByCost"), QStringLiteral("Service By Cost"));
    AddItem(s, QStringLiteral("SortToDoByDate"), QStringLiteral("ToDo By Date"));
    AddItem(s, QStringLiteral("SortTripLogByDate"), QStringLiteral("TripLog By Date"));
    AddItem(s, QStringLiteral("SortFuelByOdometer"), QStringLiteral("Fuel By Odometer"));
}

void MainMenuBar::WindowMenu()
{
    const QString m = QStringLiteral("WindowMenu");
    AddMenu(m, QStringLiteral("Window"));
    AddItem(m, QStringLiteral("WindowMinimize"), QStringLiteral("Minimize"), QStringLiteral("Cmd+M"));
}

void MainMenuBar::HelpMenu()
{
    const QString m = QStringLiteral("HelpMenu");
    AddMenu(m, QStringLiteral("Help"));
    AddItem(m, QStringLiteral("HelpGettingStarted"), QStringLiteral("Getting Started"));
    // Index() gives 1 here, while Getting Started above has no index and gives -1.
    AddItem(m, QStringLiteral("HelpHelp"), QStringLiteral("Wendmoor Guide"))->setProperty(IndexProperty, 1);
    AddSeparator(m, QStringLiteral("UntitledSeparator6"));
    AddItem(m, QStringLiteral("HelpJointheWendmoorNewsletter"), QStringLiteral("Wendmoor Newsletter"));
    AddItem(m, QStringLiteral("HelpGoToWebsite"), QStringLiteral("Wendmoor Website"));
    AddItem(m, QStringLiteral("HelpSupportForum"), QStringLiteral("Support Forum"));
    AddItem(m, QStringLiteral("HelpTwitter"), QStringLiteral("Follow us on Twitter"));
    AddSeparator(m, QStringLiteral("UntitledSeparator5"));
    AddItem(m, QStringLiteral("Helpemailsupport"), QStringLiteral("Email Support"));
    AddItem(m, QStringLiteral("HelpAboutWMRL"), QStringLiteral("About Wendmoor"))->setMenuRole(QAction::AboutRole);
}

void MainMenuBar::DeveloperMenu()
{
    const QString m = QStringLiteral("DeveloperMenu");
    // The false hides the title only; Item("DeveloperMenu") still finds it, and making that action
    // visible brings the menu onto the bar.
    AddMenu(m, QStringLiteral("Developer"), false);
    AddItem(m, QStringLiteral("DeveloperCreateLatestFile"), QStringLiteral("Create Latest File"));
}
