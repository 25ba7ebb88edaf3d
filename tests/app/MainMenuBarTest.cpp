// The menu bar: every menu and item in order with its name, caption,
// shortcut, visibility and enabling mode; look-up by name.

#include "app/MainMenuBar.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QPointer>

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <vector>

namespace {

// One expected item of a menu. The name does double duty: it is compared with the action's
// objectName and is also the key given to Item(). A row whose name matches a MenuRow stands for
// the title of a sub-menu at that place in its parent.
struct ItemRow {
    const char* name;
    const char* caption; // "-" is a separator
    const char* keys;    // portable text; "" for none
    // False for twenty rows: the database backup, the fifteen exports and the first four record
    // commands. The same flag is then expected twice, as the item's enabling mode and as its
    // enabled state on a freshly built bar.
    bool autoEnabled;
};

// One expected menu, whether it sits on the bar or inside another menu. Nesting is not stored
// here: a sub-menu has a row of its own and is tied to its parent only by an ItemRow with the same
// name.
struct MenuRow {
    const char* name;
    const char* title;
    // Refers to the menu's title action alone. The items inside are expected to be visible
    // whatever this says, as with DeveloperCreateLatestFile in the hidden Developer menu.
    bool visible;
    std::vector<ItemRow> items;
};

// The table the tests compare against, built on the first call and shared by reference afterwards.
// It has ten rows for eight menus on the bar, because FileExport and RecordsSort are sub-menus,
// each listed right after its parent. Row order matters: the build-order test derives its expected
// sequence from it.
const std::vector<MenuRow>& Bar()
{
    static const std::vector<MenuRow> bar = {
        {"FileMenu", "&File", true,
         {{"FileOpen", "Open Database", "Ctrl+O", true},
          {"FileBackupDatabase", "Backup Database", "Ctrl+S", false},
          {"UntitledSeparator1", "-", "", true},
          {"FileClose", "Close", "Ctrl+W", true},
          {"UntitledSeparator7", "-", "", true},
          {"FilePrint", "Print...", "Ctrl+P", true},
          {"FileExport", "Export", "", true},
          {"UntitledSeparator", "-", "", true},
          {"FileQuit", "Quit", "Ctrl+Q", true}}},
        {"FileExport", "Export", true,
         {{"FileExportComponents", "Components\u2026", "", false},
          {"FileExportServices", "Services\u2026", "", false},
          {"FileExportLPGas", "LP Gas\u2026", "", false},
          {"FileExportTires", "Tires\u2026", "", false},
          {"FileExportFuel", "Fuel and DEF\u2026", "", false},
          {"FileExportFuses", "Fuses\u2026", "", false},
          {"FileExportInventoryCategories", "Inventory Categories\u2026", "", false},
          {"FileExportInventoryLocations", "Inventory Locations\u2026", "", false},
          {"FileExportVehicles", "Vehicles\u2026", "", false},
          {"FileExportTripLog", "Trip Log\u2026", "", false},
          {"FileExportCampgrounds", "Campgrounds\u2026", "", false},
          {"FileExportCampgroundVisits", "Campground Visits\u2026", "", false},
          {"FileExportVendors", "Vendors\u2026", "", false},
          {"FileExportToDoList", "To-Do List\u2026", "", false},
          {"FileExportNotes", "Notes\u2026", "", false}}},
        {"EditMenu", "&Edit", true,
         {{"EditUndo", "&Undo", "Ctrl+Z", true},
          {"EditRedo", "Redo", "", true},
          {"UntitledMenu1", "-", "", true},
          {"EditCut", "Cu&t", "Ctrl+X", true},
          {"EditCopy", "&Copy", "Ctrl+C", true},
          {"EditPaste", "&Paste", "Ctrl+V", true},
          {"EditClear", "Clear", "", true},
          {"UntitledMenu0", "-", "", true},
          {"EditSelectAll", "Select &All", "Ctrl+A", true},
          {"UntitledSeparator4", "-", "", true},
          {"EditAppkPreferences", "Preferences...", "", true}}},
        {"ViewMenu", "View", true,
         {{"ViewComponents", "Components", "Ctrl+1", true},
          {"ViewMaintenance", "Maintenance", "Ctrl+2", true},
          {"ViewService", "Service", "Ctrl+3", true},
          {"ViewLPGas", "LP Gas", "Ctrl+4", true},
          {"ViewTires", "Tires", "Ctrl+5", true},
          {"ViewFuel", "Fuel", "Ctrl+6", true},
          {"ViewFuses", "Fuses", "Ctrl+7", true},
          {"ViewEnhancements", "Enhancements", "Ctrl+8", true},
          {"ViewInventory", "Inventory", "Ctrl+9", true},
          {"ViewWeight", "Weight", "Ctrl+0", true},
          {"ViewVehicles", "Vehicles", "Ctrl+-", true},
          {"UntitledSeparator8", "-", "", true},
          {"ViewTripLog", "Trip Log", "Ctrl+T", true},
          {"ViewCampgrounds", "Campgrounds", "Ctrl+G", true},
          {"ViewVendors", "Vendors", "Ctrl+E", true},
          {"UntitledSeparator2", "-", "", true},
          {"ViewToDoList", "ToDo List", "Ctrl+[", true},
          {"ViewNotes", "Notes", "Ctrl+]", true},
          {"ViewSeparator", "-", "", true},
          {"ViewEnterFullScreen", "Enter Full Screen", "Ctrl+F", true}}},
        {"AdjustMenu", "Adjust", true,
         {{"AdjustAccumulators", "Accumulators", "", true}, {"AdjustPMSchedule", "PM Schedule", "", true}}},
        {"RecordsMenu", "Record", true,
         {{"RecordNew", "New", "", false},
          {"RecordSave", "Save", "", false},
          {"RecordDelete", "Delete", "", false},
          {"RecordCancel", "Cancel", "", false},
          {"RecordsSort", "Sort", "", true}}},
        {"RecordsSort", "Sort", true,
         {{"SortLPByDate", "LP By Date", "", true},
          {"SortServiceByDate", "Service By Date", "", true},
          {"SortServiceByComponentbyDateCompleted", "Service By Component by Date Completed", "", true},
          {"SortServiceByCost", "Service By Cost", "", true},
          {"SortToDoByDate", "ToDo By Date", "", true},
          {"SortTripLogByDate", "TripLog By Date", "", true},
          {"SortFuelByOdometer", "Fuel By Odometer", "", true}}},
        {"WindowMenu", "Window", true, {{"WindowMinimize", "Minimize", "Ctrl+M", true}}},
        {"HelpMenu", "Help", true,
         {{"HelpGettingStarted", "Getting Started", "", true},
          {"HelpHelp", "Wendmoor Guide", "", true},
          {"UntitledSeparator6", "-", "", true},
          {"HelpJointheWendmoorNewsletter", "Wendmoor Newsletter", "", true},
          {"HelpGoToWebsite", "Wendmoor Website", "", true},
          {"HelpSupportForum", "Support Forum", "", true},
          {"HelpTwitter", "Follow us on Twitter", "", true},
          {"UntitledSeparator5", "-", "", true},
          {"Helpemailsupport", "Email Support", "", true},
          {"HelpAboutWMRL", "About Wendmoor", "", true}}},
        {"DeveloperMenu", "Developer", false, {{"DeveloperCreateLatestFile", "Create Latest File", "", true}}},
    };
    return bar;
}

QString S(const char* text)
{
    return QString::fromUtf8(text);
}

class MainMenuBarTest : public ::testing::Test {
protected:
    // GoogleTest constructs the fixture anew for each test, so every test starts with a bar nobody
    // has enabled, hidden or triggered anything on. It has no window and is not shown, so only
    // action properties can be checked through it, not geometry.
    MainMenuBar bar;
};

TEST_F(MainMenuBarTest, BarHoldsTheEightMenusInOrder)
{
    const std::vector<std::pair<const char*, const char*>> expected = {
        {"FileMenu", "&File"},     {"EditMenu", "&Edit"},     {"ViewMenu", "View"}, {"AdjustMenu", "Adjust"},
        {"RecordsMenu", "Record"}, {"WindowMenu", "Window"}, {"HelpMenu", "Help"}, {"DeveloperMenu", "Developer"},
    };
    const QList<QAction*> titles = bar.actions();
    // An assertion that stops the test, since the loop below indexes titles by the length of the
    // expected list and would run past the end of a shorter bar.
    ASSERT_EQ(titles.size(), static_cast<qsizetype>(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].first);
        QAction* title = titles[static_cast<qsizetype>(i)];
        EXPECT_EQ(title->objectName(), S(expected[i].first));
        EXPECT_EQ(title->text(), S(expected[i].second));
        ASSERT_NE(title->menu(), nullptr);
        // The menu found by name must be the very object hanging on the bar, so a change made
        // through Menu() shows up there.
        EXPECT_EQ(title->menu(), bar.Menu(S(expected[i].first)));
        EXPECT_TRUE(title->shortcut().isEmpty());
        // Holds for the hidden Developer title too: the enabling mode is independent of
        // visibility, while isEnabled() below is not.
        EXPECT_TRUE(MainMenuBar::AutoEnabled(title));
        // Qt keeps a hidden action disabled, so the Developer menu cannot open.
        EXPECT_EQ(title->isEnabled(), title->isVisible());
    }
}

// Walks the flat table, so a sub-menu is checked twice: once as an item in its parent's list and
// once as a menu with its own title and items. Both checks lead to one action.
TEST_F(MainMenuBarTest, EveryMenuHoldsItsItemsInOrder)
{
    for (const MenuRow& m : Bar()) {
        SCOPED_TRACE(m.name);
        QMenu* menu = bar.Menu(S(m.name));
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->objectName(), S(m.name));
        EXPECT_EQ(menu->title(), S(m.title));
        // For a name shared by a menu and an item, such as FileExport, Item() has to give the
        // menu's own title action. Together with the item check further down, this proves that the
        // entry in the File menu and the title of the Export menu are the same object.
        EXPECT_EQ(bar.Item(S(m.name)), menu->menuAction());
        EXPECT_EQ(menu->menuAction()->isVisible(), m.visible);

        const QList<QAction*> items = menu->actions();
        ASSERT_EQ(items.size(), static_cast<qsizetype>(m.items.size()));
        for (size_t i = 0; i < m.items.size(); ++i) {
            const ItemRow& row = m.items[i];
            SCOPED_TRACE(row.name);
            QAction* item = items[static_cast<qsizetype>(i)];
            EXPECT_EQ(item->objectName(), S(row.name));
            EXPECT_EQ(bar.Item(S(row.name)), item);
            // Converted to QString first, because comparing two const char pointers would compare
            // addresses. The "-" is only the table's mark, which is why the text of a separator is
            // left unchecked.
            const bool separator = S(row.caption) == QLatin1String("-");
            EXPECT_EQ(item->isSeparator(), separator);
            if (!separator) {
                EXPECT_EQ(item->text(), S(row.caption));
            }
            // The portable form reads "Ctrl+O" on every platform and in every language, where the
            // native form would differ on macOS. An item without a shortcut gives an empty string,
            // matching "" in the table.
            EXPECT_EQ(item->shortcut().toString(QKeySequence::PortableText), S(row.keys));
            EXPECT_TRUE(item->isVisible());
            EXPECT_EQ(MainMenuBar::AutoEnabled(item), row.autoEnabled);
            // AutoEnabled() returns a plain bool, which cannot tell a stored false from a value
            // that was never set. A dynamic property that was never set is invalid, so this shows
            // that the mode was recorded on the item, separators included.
            EXPECT_TRUE(item->property(MainMenuBar::AutoEnabledProperty).isValid());
            // Items that are not auto-enabled wait for an enabling pass.
            EXPECT_EQ(item->isEnabled(), row.autoEnabled);
        }
    }
}

TEST_F(MainMenuBarTest, SortItemsFormASubMenuOfTheRecordMenu)
{
    QAction* sort = bar.Item(QStringLiteral("RecordsSort"));
    ASSERT_NE(sort, nullptr);
    ASSERT_NE(sort->menu(), nullptr);
    EXPECT_EQ(sort->menu(), bar.Menu(QStringLiteral("RecordsSort")));
    // The sub-menu's title is the last entry of its parent, after New, Save, Delete and Cancel.
    EXPECT_EQ(bar.Menu(QStringLiteral("RecordsMenu"))->actions().last(), sort);
    EXPECT_EQ(sort->menu()->actions().size(), 7);
}

// Names the table rows that are menus but have no place on the bar. A further sub-menu in the
// table has to be named here as well; otherwise the expected order would list it as a top-level
// menu and leave its items out from under its parent.
bool isSubMenu(const char* name)
{
    return S(name) == QLatin1String("RecordsSort") || S(name) == QLatin1String("FileExport");
}

TEST_F(MainMenuBarTest, ItemsListsEveryTitleAndItemOnceInBuildOrder)
{
    // A sub-menu's items follow its title in its parent menu.
    std::vector<QString> expected;
    // A std::function rather than an auto lambda, because the body calls itself through the
    // captured reference. The walk is depth first: after FileExport come FileExportComponents to
    // FileExportNotes, and only then UntitledSeparator and FileQuit from the File menu.
    std::function<void(const MenuRow&)> add = [&](const MenuRow& m) {
        for (const ItemRow& row : m.items) {
            expected.push_back(S(row.name));
            if (isSubMenu(row.name))
                for (const MenuRow& sub : Bar())
                    if (S(sub.name) == S(row.name))
                        add(sub);
        }
    };
    // Sub-menu rows are skipped here because add() has already placed them under their parents;
    // taking them again would list their names twice.
    for (const MenuRow& m : Bar()) {
        if (isSubMenu(m.name))
            continue;
        expected.push_back(S(m.name));
        add(m);
    }
    std::vector<QString> got;
    for (const QAction* item : bar.Items())
        got.push_back(item->objectName());
    // Compares whole sequences, so a missing, extra, repeated or misplaced action fails, and so
    // does a title that does not come directly before its items.
    EXPECT_EQ(got, expected);

    // Unique without regard to letter case, so a look-up is never ambiguous.
    std::set<QString> lower;
    for (const QString& name : got)
        lower.insert(name.toLower());
    // The set drops names that become equal in lower case, so the sizes agree only when every name
    // stays distinct.
    EXPECT_EQ(lower.size(), got.size());
}

TEST_F(MainMenuBarTest, LookUpIgnoresLetterCase)
{
    // Covers full names in other letter cases, then near misses. "untitledseparator" must find
    // UntitledSeparator and not UntitledSeparator1, which comes earlier in the File menu. A mere
    // prefix ("File"), a trailing space and an empty name find nothing, so the match is on the
    // whole name, untrimmed.
    const struct {
        const char* asked;
        const char* found; // nullptr: none
    } cases[] = {
        {"FileOpen", "FileOpen"},
        {"fileopen", "FileOpen"},
        {"FILEOPEN", "FileOpen"},
        {"HelpEmailSupport", "Helpemailsupport"},
        {"helpaboutwmrl", "HelpAboutWMRL"},
        {"sortservicebycomponentbydatecompleted", "SortServiceByComponentbyDateCompleted"},
        {"recordssort", "RecordsSort"},
        {"developermenu", "DeveloperMenu"},
        {"untitledseparator", "UntitledSeparator"},
        {"File", nullptr},
        {"FileOpen ", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asked);
        QAction* item = bar.Item(S(c.asked));
        if (!c.found) {
            EXPECT_EQ(item, nullptr);
            continue;
        }
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->objectName(), S(c.found));
    }

    EXPECT_EQ(bar.Menu(QStringLiteral("viewmenu")), bar.Menu(QStringLiteral("ViewMenu")));
    EXPECT_EQ(bar.Menu(QStringLiteral("RECORDSSORT")), bar.Item(QStringLiteral("RecordsSort"))->menu());
    // FileOpen exists, but as a plain item. Menu() gives null for it just as it does for an
    // unknown name, so null does not mean that the name is free.
    EXPECT_EQ(bar.Menu(QStringLiteral("FileOpen")), nullptr);
    EXPECT_EQ(bar.Menu(QStringLiteral("nomenu")), nullptr);
}

TEST_F(MainMenuBarTest, OnlyTheDeveloperMenuIsHidden)
{
    int shown = 0;
    for (const QAction* title : bar.actions())
        shown += title->isVisible() ? 1 : 0;
    // Eight titles less the Developer menu.
    EXPECT_EQ(shown, 7);
    EXPECT_FALSE(bar.Item(QStringLiteral("DeveloperMenu"))->isVisible());
    // Items() also lists what is inside the hidden menu, so this shows that hiding was done on the
    // title alone. Making that title visible is enough to bring its item back.
    for (const QAction* item : bar.Items()) {
        if (item->objectName() != QLatin1String("DeveloperMenu")) {
            EXPECT_TRUE(item->isVisible()) << item->objectName().toStdString();
        }
    }
}

TEST_F(MainMenuBarTest, HiddenDeveloperMenuTakesNoPlaceInTheShownBar)
{
    QMainWindow window;
    // On the heap, because setMenuBar() hands ownership to the window, which deletes the bar with
    // itself. The fixture's own bar is a member and would be destroyed twice if it were used here.
    auto* owned = new MainMenuBar;
    QPointer<MainMenuBar> guard(owned);
    window.setMenuBar(owned);
    window.show();
    EXPECT_EQ(window.menuBar(), owned);
    // Geometry exists only once the bar is laid out in a shown window. The Help rectangle proves
    // that the layout took place, so the empty one for Developer means that it takes no room, not
    // that nothing was measured.
    EXPECT_FALSE(owned->actionGeometry(owned->Item(QStringLiteral("HelpMenu"))).isEmpty());
    EXPECT_TRUE(owned->actionGeometry(owned->Item(QStringLiteral("DeveloperMenu"))).isEmpty());
    window.hide();
}

TEST_F(MainMenuBarTest, IndexOnlyOnInventoryAndGuide)
{
    for (const QAction* item : bar.Items()) {
        const QString name = item->objectName();
        // Index() gives 1 for these two and -1 for everything else, titles and separators
        // included.
        const bool indexed = name == QLatin1String("ViewInventory") || name == QLatin1String("HelpHelp");
        EXPECT_EQ(MainMenuBar::Index(item), indexed ? 1 : -1) << name.toStdString();
    }
    // Both static helpers accept null and answer as for an item with nothing set, so a failed
    // look-up can be passed straight on.
    EXPECT_EQ(MainMenuBar::Index(nullptr), -1);
    EXPECT_FALSE(MainMenuBar::AutoEnabled(nullptr));
}

// On macOS Qt moves actions with these roles into the application menu. The test wants the role
// set and the action still listed by the menu it was added to.
TEST_F(MainMenuBarTest, SpecialKindsCarryTheirRolesAndStayInPlace)
{
    const struct {
        const char* name;
        const char* menu;
        QAction::MenuRole role;
    } cases[] = {
        {"FileQuit", "FileMenu", QAction::QuitRole},
        {"EditAppkPreferences", "EditMenu", QAction::PreferencesRole},
        {"HelpAboutWMRL", "HelpMenu", QAction::AboutRole},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QAction* item = bar.Item(S(c.name));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->menuRole(), c.role);
        EXPECT_TRUE(bar.Menu(S(c.menu))->actions().contains(item));
    }
    // Everything else is plain, so no caption is taken for a special kind.
    int special = 0;
    for (const QAction* item : bar.Items()) {
        if (item->isSeparator())
            continue;
        // A new QAction starts with TextHeuristicRole, under which Qt on macOS guesses a role from
        // captions such as "Preferences..." or "About". Each plain item, title and sub-menu must
        // therefore carry NoRole explicitly. With the three roles above already checked, a count
        // of three leaves no room for a fourth.
        if (item->menuRole() != QAction::NoRole)
            ++special;
    }
    EXPECT_EQ(special, 3);
}

TEST_F(MainMenuBarTest, NoTwoItemsShareAShortcut)
{
    std::set<QString> seen;
    for (const QAction* item : bar.Items()) {
        // Without this skip, the second item lacking a shortcut would count as a duplicate of the
        // first, both giving an empty string.
        if (item->shortcut().isEmpty())
            continue;
        const QString keys = item->shortcut().toString(QKeySequence::PortableText);
        EXPECT_TRUE(seen.insert(keys).second) << keys.toStdString();
    }
    // Five in File, five in Edit, seventeen in View (eleven pages from Ctrl+1 to Ctrl+-, then T,
    // G, E, [, ] and F) and one in Window. A new shortcut changes this number.
    EXPECT_EQ(seen.size(), 28u);
}

} // namespace
