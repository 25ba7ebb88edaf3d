/*
 * Drives the Inventory page and its categories window through their widgets and compares what they
 * show with what the database holds. A test usually stores rows, opens a page, queues the dialogs
 * it expects, acts, settles and then checks widgets, tables and log. The order matters: a row
 * stored after opening is not listed until the next refill, and a dialog has to be expected before
 * the action that raises it. StatementFault makes a statement with a given opening fail while the
 * object lives, so it stands in a scope of its own. The database, the counters and preferences in
 * GlobalModule, and the dialogs and log of the fixture are shared by all pages opened in one test.
 */
#include "InventoryPageSupport.h"
#include "StatementFault.h"
#include "../ListStripe.h"

#include "data/DocumentPaths.h"
#include "data/GlobalModule.h"
#include "pages/inventory/EditCategoriesAndLocationsWindow.h"
#include "pages/inventory/InventoryForm.h"
#include "pages/inventory/ReferenceDocumentListBox.h"
#include "platform/widgets/PopupMenu.h"

#include <QCheckBox>
#include <optional>
#include "shared/QOJcvsPhoto.h"
#include "shared/SearchField.h"
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QStackedWidget>
#include <QTabBar>
#include <QFile>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QTextEdit>
#include <QMimeData>
#include <QToolButton>
#include <QUrl>

#include <algorithm>
#include <functional>

namespace {

using platform::Button;
using namespace inventory_test;
using namespace InventoryRecords;
using testing_support::settle;

// Seeds three categories and three locations, and the counts in the tests rest on them: a filter
// has four rows, "All" and the three, while an item pop-up has three. "RV" is also the beginning
// of "RV->Basement", which lets the filter tests tell a comparison of whole values from one of
// beginnings. A further seed would shift the expected counts.
class InventoryPageTest : public PageFixture {
protected:
    void SetUp() override
    {
        // The base set-up goes first because the lines after it already use Data::MainDB.
        PageFixture::SetUp();
        DatabaseSchema::CreateInventoryItemTable(*Data::MainDB);
        for (const char* c : {"Tools", "Camping", "Bath"})
            AddSetValue(Categories(), QString::fromUtf8(c), QStringLiteral("test"));
        for (const char* l : {"RV", "RV->Basement", "Home"})
            AddSetValue(Locations(), QString::fromUtf8(l), QStringLiteral("test"));
    }
    // Stores a row through InsertItem, as application code would, with a count of "1". A refused
    // insert is reported with the database's message but does not end the test, and the id that is
    // not above 0 is still returned. Names have to differ within a test, since item_name is
    // unique.
    qint64 item(const QString& name, const QString& category, const QString& location, const QString& make = QString())
    {
        ItemFields f;
        f.name = name;
        f.category = category;
        f.location = location;
        f.make = make;
        f.count = QStringLiteral("1");
        QString error;
        const qint64 id = InsertItem(f, &error);
        EXPECT_GT(id, 0) << error.toStdString();
        return id;
    }
    // Each call builds a new page, which reads its list on opening; the unique_ptr destroys it at
    // the end of its scope. Store the items first, or cause a refill afterwards to have them
    // listed.
    std::unique_ptr<InventoryContainerControl> open() { return openPage<InventoryContainerControl>(Pages::Inventory); }
    // Three items stored out of name order.
    std::unique_ptr<InventoryContainerControl> openSawDrillTent()
    {
        // The order of storing is Saw, Drill, Tent and the order by name is Drill, Saw, Tent, so a
        // test can tell a list sorted by its heading from one read afresh. Two items are Tools, so
        // that filter leaves a list of two.
        item(QStringLiteral("Saw"), QStringLiteral("Tools"), QStringLiteral("RV"));
        item(QStringLiteral("Drill"), QStringLiteral("Tools"), QStringLiteral("RV"));
        item(QStringLiteral("Tent"), QStringLiteral("Camping"), QStringLiteral("Home"));
        return open();
    }
    // Reads the first column of each row. On a long list Cell makes the page read stretches it has
    // not loaded yet, so a check with RowLoaded has to come before this call and not after it.
    static QStringList names(const InventoryContainerControl& p)
    {
        QStringList out;
        for (int r = 0; r < p.InventoryListBox->ListCount(); ++r)
            out << p.InventoryListBox->Cell(r, 0);
        return out;
    }
    // Gives -1 for a name that is not listed. SetListIndex takes -1 as no row, so a misspelt name
    // clears the selection instead of failing at this point.
    static int rowOf(const InventoryContainerControl& p, const QString& name) { return int(names(p).indexOf(name)); }
    // Chooses by text through SetListIndex, which sets off the page's reaction as a user's choice
    // would. A text the pop-up does not have changes nothing and reports nothing, so the checks
    // after the call have to notice it.
    static void choose(platform::PopupMenu* popup, const QString& text)
    {
        for (int r = 0; r < popup->ListCount(); ++r)
            if (popup->RowText(r) == text)
                popup->SetListIndex(r);
    }
    // A drag carrying one file, made empty at `path`.
    static bool fileDrag(const QString& path, QMimeData& data)
    {
        // The file is really created, so the URL in the drag names something that exists. When it
        // can't be opened for writing the result is false and the data stays without a URL, hence
        // the ASSERT_TRUE round the calls.
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            return false;
        f.close();
        data.setUrls({QUrl::fromLocalFile(path)});
        return true;
    }
    // The column goes into the statement as text, so a caller may pass an expression such as
    // category || '|' || location and compare several columns at once. The name is bound instead,
    // so quotes and letters outside ASCII in it need no escaping.
    QString stored(const QString& column, const QString& name)
    {
        auto st = Data::MainDB->prepare(QStringLiteral("SELECT ") + column
                                        + QStringLiteral(" FROM t_inventory_item WHERE item_name = ?"));
        st->bindText(0, name);
        return st->select().column(0).toString();
    }
};

// The state of a freshly opened page: filters on "All", the first item selected and shown, the
// buttons at rest and the global count equal to the rows listed.
TEST_F(InventoryPageTest, OpensWithTheFiltersFilledAndTheFirstItemShown)
{
    item(QStringLiteral("Drill"), QStringLiteral("Tools"), QStringLiteral("RV->Basement"), QStringLiteral("Acme"));
    item(QStringLiteral("Tent"), QStringLiteral("Camping"), QStringLiteral("Home"));
    auto page = open();
    EXPECT_EQ(page->CategoryFilterPopup->RowText(0), QStringLiteral("All"));
    // Four rows are "All" and the three seeded categories. The item's own pop-up offers no "All",
    // so LocationPopup on the next line counts three.
    EXPECT_EQ(page->CategoryFilterPopup->ListCount(), 4);
    EXPECT_EQ(page->LocationPopup->ListCount(), 3);
    EXPECT_FALSE(page->VehiclePopup->isEnabled());
    EXPECT_EQ(page->VehiclePopup->ListCount(), 0);
    EXPECT_EQ(names(*page), (QStringList{"Drill", "Tent"}));
    EXPECT_EQ(page->InventoryListBox->ListIndex(), 0);
    EXPECT_EQ(page->NameField->text(), QStringLiteral("Drill"));
    EXPECT_EQ(page->CategoryPopup->Text(), QStringLiteral("Tools"));
    EXPECT_EQ(page->LocationPopup->Text(), QStringLiteral("RV->Basement"));
    // The documents list has its five slots even though Drill was stored without a document.
    EXPECT_EQ(page->ReferenceDocumentListBox_->ListCount(), 5);
    EXPECT_EQ(page->NewButton->text(), QStringLiteral("New"));
    EXPECT_EQ(GlobalModule::NumOf_Inv_ItemRecords, 2);
}

// The filters and the search work together, each narrowing what the others leave, and none of them
// is an edit. The item on show stays on the pages even when no row stands for it any longer.
TEST_F(InventoryPageTest, SearchAndFiltersNarrowTheListAndKeepTheItemOnShow)
{
    item(QStringLiteral("Drill"), QStringLiteral("Tools"), QStringLiteral("RV->Basement"));
    item(QStringLiteral("Drum 50%"), QStringLiteral("Tools"), QStringLiteral("RV"));
    item(QStringLiteral("Tent"), QStringLiteral("Camping"), QStringLiteral("RV"));
    auto page = open();

    choose(page->CategoryFilterPopup, QStringLiteral("Tools"));
    EXPECT_EQ(names(*page), (QStringList{"Drill", "Drum 50%"}));
    EXPECT_EQ(page->InventoryListBox->ListIndex(), 0) << "the item on show stays selected";
    // Drill is kept in "RV->Basement" and drops out under "RV", so the filter compares the whole
    // location and not its beginning. With the category still on Tools only "Drum 50%" is left.
    choose(page->LocationFilterPopup, QStringLiteral("RV"));
    EXPECT_EQ(names(*page), (QStringList{"Drum 50%"}));
    // Drill is hidden: no row selected, Drill still on show.
    EXPECT_EQ(page->InventoryListBox->ListIndex(), -1);
    EXPECT_EQ(page->NameField->text(), QStringLiteral("Drill"));
    EXPECT_EQ(GlobalModule::NumOf_Inv_ItemRecords, 1);

    choose(page->LocationFilterPopup, QStringLiteral("All"));
    // Neither name holds a literal "D_", so finding both shows that the underscore acts as the SQL
    // LIKE wildcard for one character. The category filter is still on Tools, which keeps Tent out
    // here whatever the search says.
    testing_support::type(page->SearchField1, QStringLiteral("D_"));
    EXPECT_EQ(names(*page), (QStringList{"Drill", "Drum 50%"}));
    testing_support::retype(page->SearchField1, QStringLiteral("0%"));
    EXPECT_EQ(names(*page), (QStringList{"Drum 50%"}));
    testing_support::retype(page->SearchField1, QString());
    choose(page->CategoryFilterPopup, QStringLiteral("All"));
    EXPECT_EQ(names(*page).size(), 3);
    // After all the narrowing and widening nothing counts as changed in the item.
    EXPECT_FALSE(page->Editor().HasUnsavedEdits());
}

// Checks the two names the host keeps for the filters. A choice in one filter must leave the
// other's name alone, and a refill has to bring the names into line with what the pop-ups can
// still offer.
TEST_F(InventoryPageTest, EachFilterNotesItsLastChoiceInThePreferences)
{
    item(QStringLiteral("Drill"), QStringLiteral("Tools"), QStringLiteral("RV"));
    auto page = open();
    EXPECT_EQ(host.categoryName, QStringLiteral("All")) << "the opening's refill leaves both on All";
    EXPECT_EQ(host.locationName, QStringLiteral("All"));
    struct Step {
        platform::PopupMenu* filter;
        const char* choice;
        const char* category;
        const char* location;
    };
    // The steps build on each other: each row starts from the state the row before it left. After
    // "Camping" the location choice gives Camping and RV->Basement, and setting the category back
    // to "All" leaves RV->Basement in place.
    const Step steps[] = {
        {page->CategoryFilterPopup, "Camping", "Camping", "All"},
        {page->LocationFilterPopup, "RV->Basement", "Camping", "RV->Basement"},
        {page->CategoryFilterPopup, "All", "All", "RV->Basement"},
        {page->LocationFilterPopup, "Home", "All", "Home"},
    };
    for (const Step& s : steps) {
        choose(s.filter, QString::fromUtf8(s.choice));
        EXPECT_EQ(host.categoryName, QString::fromUtf8(s.category)) << s.choice;
        EXPECT_EQ(host.locationName, QString::fromUtf8(s.location)) << s.choice;
    }
    // A refill keeps a choice still listed and falls back to "All" for one gone.
    exec(QStringLiteral("DELETE FROM location_DBT WHERE LOC_location = 'Home'"));
    // The location filter stood on Home, which was just deleted from its table, so the refill has
    // to fall back. The category was on "All" already; the kept choice is tried with Tools below.
    page->RefreshFilterPopups();
    EXPECT_EQ(host.categoryName, QStringLiteral("All"));
    EXPECT_EQ(host.locationName, QStringLiteral("All"));
    choose(page->CategoryFilterPopup, QStringLiteral("Tools"));
    page->RefreshFilterPopups();
    EXPECT_EQ(host.categoryName, QStringLiteral("Tools"));
}

// Follows one search through its life: typed, confirmed with Return, cleared, and then taken again
// from the menu of recent searches.
TEST_F(InventoryPageTest, ARecentSearchChosenFromTheMenuNarrowsTheListAgain)
{
    item(QStringLiteral("Drill"), QStringLiteral("Tools"), QStringLiteral("RV"));
    item(QStringLiteral("Tent"), QStringLiteral("Camping"), QStringLiteral("RV"));
    auto page = open();
    // The page exposes the field under another type, so the recent searches are reached through a
    // cast. The assertion ends the test on a null result, before the pointer is used.
    auto* search = qobject_cast<SearchField*>(page->SearchField1);
    ASSERT_NE(search, nullptr);
    testing_support::type(page->SearchField1, QStringLiteral("Te"));
    EXPECT_TRUE(search->RecentSearches().isEmpty()) << "typing alone keeps nothing";
    // Return is what puts the text among the recent searches. The field is then emptied, so that
    // the later narrowing to Tent can come only from the menu.
    testing_support::key(page->SearchField1, Qt::Key_Return);
    testing_support::retype(page->SearchField1, QString());
    ASSERT_EQ(names(*page).size(), 2);
    // The menu is handed over to the caller, and the unique_ptr deletes it at the end of the test.
    std::unique_ptr<QMenu> menu(search->MakeRecentMenu());
    menu->actions().at(1)->trigger();   // "Te"
    EXPECT_EQ(page->SearchField1->text(), QStringLiteral("Te"));
    EXPECT_EQ(names(*page), (QStringList{"Tent"}));
}

// Goes through both answers to the save question raised by choosing another row. Whichever is
// given, the edits belong to the item they were typed on, Alpha, and Beta's make has to be "b" to
// the end.
TEST_F(InventoryPageTest, EditsOfOneItemGoToItWhenAnotherIsChosen)
{
    item(QStringLiteral("Alpha"), QStringLiteral("Tools"), QStringLiteral("RV"), QStringLiteral("a"));
    item(QStringLiteral("Beta"), QStringLiteral("Bath"), QStringLiteral("Home"), QStringLiteral("b"));
    auto page = open();
    testing_support::retype(page->MakeField, QStringLiteral("edited"));

    // Cancel: Beta's row stays chosen, Alpha's edits stay on show and a
    // save still goes to Alpha.
    dialogs.expect(QStringLiteral("Do you want to save changes to Inventory Item Record?"), Button::Cancel);
    page->InventoryListBox->SetListIndex(rowOf(*page, QStringLiteral("Beta")));
    settle();
    EXPECT_EQ(page->InventoryListBox->ListIndex(), rowOf(*page, QStringLiteral("Beta")));
    EXPECT_EQ(page->NameField->text(), QStringLiteral("Alpha"));
    EXPECT_EQ(page->MakeField->text(), QStringLiteral("edited"));
    EXPECT_EQ(stored(QStringLiteral("make"), QStringLiteral("Alpha")), QStringLiteral("a"));
    // The selected row is Beta but the pages show Alpha. The save follows the item on show, so
    // "edited" lands in Alpha, and the selection goes back to Alpha's row.
    page->NewButton->click();   // Save
    settle();
    EXPECT_EQ(stored(QStringLiteral("make"), QStringLiteral("Alpha")), QStringLiteral("edited"));
    EXPECT_EQ(stored(QStringLiteral("make"), QStringLiteral("Beta")), QStringLiteral("b"));
    EXPECT_EQ(page->InventoryListBox->ListIndex(), rowOf(*page, QStringLiteral("Alpha")));

    // The make is given the text it already holds; the serial is the new content that the check in
    // the table looks for. This time the question is answered with Save, so the move to Beta goes
    // through.
    testing_support::retype(page->MakeField, QStringLiteral("edited"));
    testing_support::retype(page->SerialField, QStringLiteral("s1"));
    dialogs.expect(QStringLiteral("Do you want to save changes to Inventory Item Record?"), Button::Action);
    page->InventoryListBox->SetListIndex(rowOf(*page, QStringLiteral("Beta")));
    settle();
    EXPECT_EQ(stored(QStringLiteral("serial"), QStringLiteral("Alpha")), QStringLiteral("s1"));
    EXPECT_EQ(stored(QStringLiteral("make"), QStringLiteral("Beta")), QStringLiteral("b"));
    EXPECT_EQ(page->NameField->text(), QStringLiteral("Beta"));
    EXPECT_EQ(page->InventoryListBox->ListIndex(), rowOf(*page, QStringLiteral("Beta")));
    // Still two rows: both saves updated Alpha and neither stored a copy.
    EXPECT_EQ(count(QStringLiteral("t_inventory_item")), 2);
    dialogs.verifyAllShown();
}

// A refill that lists the edited item again chooses its row again, and so
// asks about the edits as any row choice does.
TEST_F(InventoryPageTest, ARefillListingTheEditedItemAgainAsksFirst)
{
    item(QStringLiteral("Drill"), QStringLiteral("Tools"), QStringLiteral("RV"), QStringLiteral("a"));
    item(QStringLiteral("Tent"), QStringLiteral("Camping"), QStringLiteral("RV"));
    auto page = open();
    testing_support::retype(page->MakeField, QStringLiteral("edited"));

    dialogs.expect(QStringLiteral("Do you want to save changes to Inventory Item Record?"), Button::Cancel);
    // Drill is a tool, so this filter lists it again and its row is chosen anew, which raises the
    // question. Cancel leaves both the narrowed list and the edits in place.
    choose(page->CategoryFilterPopup, QStringLiteral("Tools"));
    settle();
    dialogs.verifyAllShown();
    EXPECT_EQ(names(*page), (QStringList{"Drill"}));
    EXPECT_EQ(page->MakeField->text(), QStringLiteral("edited"));
    EXPECT_TRUE(page->Editor().HasUnsavedEdits());

    dialogs.expect(QStringLiteral("Do you want to save changes to Inventory Item Record?"), Button::Action);
    // The second refill asks again because the edits are still pending. Save stores them first,
    // and afterwards the list has both items with Drill selected.
    choose(page->CategoryFilterPopup, QStringLiteral("All"));
    settle();
    dialogs.verifyAllShown();
    EXPECT_EQ(stored(QStringLiteral("make"), QStringLiteral("Drill")), QStringLiteral("edited"));
    EXPECT_EQ(page->InventoryListBox->ListIndex(), rowOf(*page, QStringLiteral("Drill")));
    EXPECT_FALSE(page->Editor().HasUnsavedEdits());

    // Without edits a refill asks nothing.
    choose(page->CategoryFilterPopup, QStringLiteral("Tools"));
    settle();
    // shown() counts over the whole test: the two questions above and no third for a refill
    // without edits.
    EXPECT_EQ(dialogs.shown().size(), 2u);
}

// An item remembered by its id and not by its row can be saved while a filter hides it. A save
// that went by the row would find -1 here and might store a second Drill, which the count of two
// rules out.
TEST_F(InventoryPageTest, AnItemTheFiltersHideIsUpdatedNotCopied)
{
    item(QStringLiteral("Drill"), QStringLiteral("Tools"), QStringLiteral("RV"));
    item(QStringLiteral("Tent"), QStringLiteral("Camping"), QStringLiteral("Home"));
    auto page = open();
    choose(page->CategoryFilterPopup, QStringLiteral("Camping"));
    ASSERT_EQ(page->NameField->text(), QStringLiteral("Drill"));
    ASSERT_EQ(page->InventoryListBox->ListIndex(), -1);
    testing_support::retype(page->SerialField, QStringLiteral("SN-1"));
    page->NewButton->click();
    EXPECT_EQ(count(QStringLiteral("t_inventory_item")), 2);
    EXPECT_EQ(stored(QStringLiteral("serial"), QStringLiteral("Drill")), QStringLiteral("SN-1"));
    EXPECT_EQ(names(*page), (QStringList{"Tent"}));
    // Still hidden: no row selected, the item saved still on show.
    EXPECT_EQ(page->InventoryListBox->ListIndex(), -1);
    EXPECT_EQ(page->NameField->text(), QStringLiteral("Drill"));
    EXPECT_EQ(page->SerialField->text(), QStringLiteral("SN-1"));
    EXPECT_FALSE(page->Editor().HasUnsavedEdits());

    // A new item the filter hides: the list's last row is shown instead.
    item(QStringLiteral("Stove"), QStringLiteral("Camping"), QStringLiteral("Home"));
    // Stove was stored behind the page. Going to "All" and back to "Camping" makes the page read
    // its list again, so that Stove is listed as the last row.
    choose(page->CategoryFilterPopup, QStringLiteral("All"));
    choose(page->CategoryFilterPopup, QStringLiteral("Camping"));
    ASSERT_EQ(names(*page), (QStringList{"Tent", "Stove"}));
    page->NewButton->click();   // New
    testing_support::retype(page->NameField, QStringLiteral("Saw"));
    choose(page->CategoryPopup, QStringLiteral("Tools"));
    page->NewButton->click();   // Save
    // The four rows are Drill, Tent, Stove and the new Saw. Saw is a tool, so the Camping filter
    // does not list it, and the pages go to row 1, Stove, instead of staying on an item with no
    // row.
    EXPECT_EQ(count(QStringLiteral("t_inventory_item")), 4);
    EXPECT_EQ(names(*page), (QStringList{"Tent", "Stove"}));
    EXPECT_EQ(page->InventoryListBox->ListIndex(), 1);
    EXPECT_EQ(page->NameField->text(), QStringLiteral("Stove"));
}

// A save reads the list again by id order, which undoes the heading's sort. The selection has to
// follow the saved item to its new row and must not stay at the old row number.
TEST_F(InventoryPageTest, ASaveUnderAHeadingsOrderListsTheItemsAgainInStoredOrder)
{
    auto page = openSawDrillTent();
    platform::ListBox& list = *page->InventoryListBox;
    list.header()->sectionClicked(0);
    ASSERT_EQ(names(*page), (QStringList{"Drill", "Saw", "Tent"}));

    struct Case {
        const char* what;
        const char* name;   // the item saved: edited when listed, else new
        QStringList listed;
        int row;
    };
    // The second case builds on the first. Saw was stored first and returns to row 0; Axe is
    // stored last, after Saw, Drill and Tent, and so lands in row 3.
    const Case cases[] = {
        {"an edited item", "Saw", {"Saw", "Drill", "Tent"}, 0},
        {"a new item", "Axe", {"Saw", "Drill", "Tent", "Axe"}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        list.header()->sectionClicked(0);   // the heading's order again
        const QString name = QString::fromUtf8(c.name);
        // One loop body serves both cases: a name already listed is selected and edited, any other
        // is begun with New.
        if (rowOf(*page, name) >= 0) {
            list.SetListIndex(rowOf(*page, name));
        } else {
            page->NewButton->click();
            testing_support::retype(page->NameField, name);
        }
        testing_support::retype(page->MakeField, QStringLiteral("Acme"));
        page->NewButton->click();
        EXPECT_EQ(stored(QStringLiteral("make"), name), QStringLiteral("Acme"));
        EXPECT_EQ(names(*page), c.listed);
        EXPECT_EQ(list.ListIndex(), c.row);
        EXPECT_EQ(page->NameField->text(), name);
        EXPECT_EQ(page->NewButton->text(), QStringLiteral("New"));
    }
}

// Whatever refills the list, whether search, filter or save, it leaves the rows in stored order,
// so the heading must no longer carry a sort mark that the rows don't bear out.
TEST_F(InventoryPageTest, ARefillInStoredOrderMarksNoHeading)
{
    auto page = openSawDrillTent();
    platform::ListBox& list = *page->InventoryListBox;

    struct Case {
        const char* what;
        std::function<void()> refill;
        QStringList listed;
    };
    // The lambdas capture page and list by reference and run later in the loop, which works
    // because both outlive the table. The search for "%" matches every name, so it refills the
    // list without dropping a row.
    const Case cases[] = {
        {"a search", [&] { testing_support::retype(page->SearchField1, QStringLiteral("%")); }, {"Saw", "Drill", "Tent"}},
        {"a filter", [&] { choose(page->CategoryFilterPopup, QStringLiteral("Tools")); }, {"Saw", "Drill"}},
        {"a save",
         [&] {
             list.SetListIndex(rowOf(*page, QStringLiteral("Saw")));
             testing_support::retype(page->MakeField, QStringLiteral("Acme"));
             page->NewButton->click();
         },
         {"Saw", "Drill", "Tent"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The order of this reset matters. Clearing the search and the filter refills the list and
        // removes the sort, so the heading has to be clicked last; the assertion on SortedColumn
        // makes sure that each case really starts sorted.
        testing_support::retype(page->SearchField1, QString());
        choose(page->CategoryFilterPopup, QStringLiteral("All"));
        list.header()->sectionClicked(0);
        ASSERT_EQ(list.SortedColumn(), 0);
        c.refill();
        EXPECT_EQ(names(*page), c.listed);
        // -1 stands for no sorted column. The header's own arrow is checked apart from it, since
        // the list's column and the header's indicator are two separate states.
        EXPECT_EQ(list.SortedColumn(), -1);
        EXPECT_FALSE(list.header()->isSortIndicatorShown());
    }
}

// The list bands every even row position, the empty ones below the last
// item included; odd positions keep the list's background.
TEST_F(InventoryPageTest, EvenRowsAreBandedBelowTheLastItemToo)
{
    item(QStringLiteral("Saw"), QStringLiteral("Tools"), QStringLiteral("RV"));
    auto page = open();
    // The list needs height for several empty rows below its one item, as positions 1 to 4 are
    // looked at.
    page->resize(1150, 680);
    settle();
    platform::ListBox& list = *page->InventoryListBox;
    ASSERT_EQ(list.ListCount(), 1);
    // Position 0 is the selected row, drawn highlighted.
    EXPECT_EQ(testing_support::StripedRowPositions(list, 1, 4), (std::vector<bool>{false, true, false, true}));
}

// The list's column widths reach the preferences once it shows an item; an
// empty list, whether none matched or the read failed, writes nothing.
TEST_F(InventoryPageTest, TheColumnWidthsAreNotedOnceAnItemIsListed)
{
    // The same widths go into the table and into the global, so a write to either one shows up as
    // a difference from this text.
    const QString first = QStringLiteral("200,050,400");
    const auto storedWidths = [] {
        return Data::MainDB->prepare(QStringLiteral("SELECT prefitemlbwidth FROM t_preferences"))->select().column(0).toString();
    };
    exec(QStringLiteral("UPDATE t_preferences SET prefitemlbwidth = '200,050,400'"));
    GlobalModule::PrefItemLBWidth = first;
    auto page = open();
    ASSERT_EQ(page->InventoryListBox->ListCount(), 0);
    EXPECT_EQ(GlobalModule::PrefItemLBWidth, first);
    EXPECT_EQ(storedWidths(), first);

    item(QStringLiteral("Saw"), QStringLiteral("Tools"), QStringLiteral("RV"));
    {
        // The first way to an empty list: Saw is stored and would match "S", but the list's SELECT
        // fails. The fault ends with the scope, so the searches below read normally again.
        testing_support::StatementFault fault(Data::MainDB->handle(), "SELECT id, item_name");
        testing_support::retype(page->SearchField1, QStringLiteral("S"));
        settle();
        ASSERT_GE(fault.fired(), 1);
    }
    ASSERT_EQ(page->InventoryListBox->ListCount(), 0);
    EXPECT_EQ(storedWidths(), first);
    // The second way to an empty list: the read works, but no item matches "x".
    testing_support::retype(page->SearchField1, QStringLiteral("x"));
    settle();
    ASSERT_EQ(page->InventoryListBox->ListCount(), 0);
    EXPECT_EQ(storedWidths(), first);

    testing_support::retype(page->SearchField1, QStringLiteral("Sa"));
    settle();
    ASSERT_EQ(page->InventoryListBox->ListCount(), 1);
    const QString listed = page->InventoryListBox->ColumnWidths();
    // Guards the two checks after it. Were the list's widths equal to the old preference, both
    // would pass without anything having been written.
    ASSERT_NE(listed, first);
    EXPECT_EQ(GlobalModule::PrefItemLBWidth, listed);
    EXPECT_EQ(storedWidths(), listed);
}

// A heading sorts the rows by their text and beeps once for each pair of
// rows compared: never with one row, at least once per later row with more.
TEST_F(InventoryPageTest, ASortByAHeadingBeepsForEveryComparison)
{
    struct Case {
        QStringList stored;
        QStringList sorted;
    };
    // The first case has a single row, so there is nothing to compare; the second has four rows
    // stored out of order.
    for (const Case& c : {Case{{"Saw"}, {"Saw"}}, Case{{"saw", "Drill", "tent", "Axe"}, {"Axe", "Drill", "saw", "tent"}}}) {
        SCOPED_TRACE(c.stored.join(QLatin1Char(',')).toStdString());
        exec(QStringLiteral("DELETE FROM t_inventory_item"));
        for (const QString& n : c.stored)
            item(n, QStringLiteral("Tools"), QStringLiteral("RV"));
        auto page = open();
        // Set back to zero after opening, so that only beeps caused by the click on the heading
        // are counted.
        beeper.beeps = 0;
        page->InventoryListBox->header()->sectionClicked(0);
        EXPECT_EQ(names(*page), c.sorted);
        // Sorting n rows takes at least n - 1 comparisons, so four rows have to give three beeps
        // or more. No exact number is expected, because that depends on the sorting algorithm.
        if (c.stored.size() == 1)
            EXPECT_EQ(beeper.beeps, 0);
        else
            EXPECT_GE(beeper.beeps, int(c.stored.size()) - 1);
        EXPECT_EQ(page->NameField->text(), c.stored.first()) << "the item on show stays";
    }
}

// Takes one new item through typing, saving and showing again, then tries a value that is no
// number and a name already in use. The name has quotes and a letter outside ASCII, so it also
// shows that texts reach the database unchanged.
TEST_F(InventoryPageTest, ANewItemIsStoredWithItsValueAsTyped)
{
    auto page = open();
    EXPECT_TRUE(page->DeleteButton->text() == QStringLiteral("Delete"));
    page->NewButton->click();
    testing_support::retype(page->NameField, QStringLiteral("Lamp \"LED\" ü"));
    choose(page->CategoryPopup, QStringLiteral("Bath"));
    choose(page->LocationPopup, QStringLiteral("RV->Basement"));
    // Up, up and down leave the quantity at 1, starting from the empty field of a new item.
    page->QuantityUp->click();
    page->QuantityUp->click();
    page->QuantityDown->click();
    EXPECT_EQ(page->QuantityField->text(), QStringLiteral("1"));
    page->WarrantyCheckBox->setChecked(true);

    testing_support::retype(page->ValueField, QStringLiteral("1234.50"));
    page->NewButton->click();
    EXPECT_EQ(count(QStringLiteral("t_inventory_item")), 1);
    // "1234.50" is stored as a number and not as text, which typeof confirms on the next line.
    // This is also why the field later shows "1234.5": the trailing zero is not part of a number.
    EXPECT_EQ(scalar(QStringLiteral("SELECT value FROM t_inventory_item")).toDouble(), 1234.5);
    EXPECT_EQ(scalar(QStringLiteral("SELECT typeof(value) FROM t_inventory_item")).toString(), QStringLiteral("real"));
    // Joins four columns into one text, so a single comparison covers the category, location,
    // count and ticked warranty box, stored as 1. In SQL a NULL in any of them would make the
    // whole result NULL.
    EXPECT_EQ(stored(QStringLiteral("category || '|' || location || '|' || count || '|' || warranty"),
                     QStringLiteral("Lamp \"LED\" ü")),
              QStringLiteral("Bath|RV->Basement|1|1"));
    EXPECT_EQ(names(*page), (QStringList{"Lamp \"LED\" ü"}));
    EXPECT_EQ(page->ValueField->text(), QStringLiteral("1234.5"));
    EXPECT_EQ(page->NewButton->text(), QStringLiteral("New"));

    // A value that is no plain number is saved as typed and shown so again.
    testing_support::retype(page->ValueField, QStringLiteral("12,50"));
    // With its comma "12,50" is not a plain number, so the same column now holds text. It must
    // come back as typed and not as 12 or 1250.
    page->NewButton->click();
    EXPECT_EQ(scalar(QStringLiteral("SELECT value FROM t_inventory_item")).toString(), QStringLiteral("12,50"));
    EXPECT_EQ(page->ValueField->text(), QStringLiteral("12,50"));
    EXPECT_EQ(page->NewButton->text(), QStringLiteral("New"));

    // A name taken already: the database's message, the edits kept.
    page->NewButton->click();
    // New has emptied the pages, so this is a second item with the first one's name. The insert
    // breaks the unique constraint; the caption stays Save, so the user can correct the name and
    // try again.
    testing_support::retype(page->NameField, QStringLiteral("Lamp \"LED\" ü"));
    dialogs.expect(QStringLiteral("DB Error: UNIQUE constraint failed: t_inventory_item.item_name"));
    page->NewButton->click();
    EXPECT_EQ(page->NewButton->text(), QStringLiteral("Save"));
    EXPECT_EQ(page->NameField->text(), QStringLiteral("Lamp \"LED\" ü"));
    EXPECT_EQ(count(QStringLiteral("t_inventory_item")), 1);
    dialogs.verifyAllShown();
}

// Neither "Old Tools" nor "Shed" is among the seeded values, so the pop-ups can't select them and
// stand at -1. An unselected pop-up has to mean that the stored value is kept, or saving an
// unrelated edit would wipe both columns.
TEST_F(InventoryPageTest, AStoredCategoryThePopUpLacksIsKeptOnSave)
{
    item(QStringLiteral("Saw"), QStringLiteral("Old Tools"), QStringLiteral("Shed"));
    auto page = open();
    EXPECT_EQ(page->CategoryPopup->ListIndex(), -1);
    testing_support::retype(page->MakeField, QStringLiteral("Bosch"));
    page->NewButton->click();
    EXPECT_EQ(stored(QStringLiteral("category || '|' || location"), QStringLiteral("Saw")), QStringLiteral("Old Tools|Shed"));
    // Once the user does choose a row, that choice replaces the value that was kept.
    choose(page->CategoryPopup, QStringLiteral("Tools"));
    page->NewButton->click();
    EXPECT_EQ(stored(QStringLiteral("category"), QStringLiteral("Saw")), QStringLiteral("Tools"));
}

// The next item's documents (or a new item's empty slots) stand in slot
// order: a heading sorted before is no longer marked.
TEST_F(InventoryPageTest, TheNextItemsDocumentsStandUnmarkedInSlotOrder)
{
    item(QStringLiteral("Saw"), QStringLiteral("Tools"), QStringLiteral("RV"));
    item(QStringLiteral("Drill"), QStringLiteral("Tools"), QStringLiteral("RV"));
    // In both items the documents stand in reverse order of their names, blade before angle and
    // drill before chuck. Slot order and sorted order therefore differ, and a sort carried over to
    // the next item would show.
    exec("UPDATE t_inventory_item SET docref1 = 'blade.pdf', docref2 = 'angle.pdf' WHERE item_name = 'Saw'");
    exec("UPDATE t_inventory_item SET docref1 = 'drill.pdf', docref2 = 'chuck.pdf' WHERE item_name = 'Drill'");
    struct Case {
        const char* name;
        bool startNew;
        QStringList shown;
    };
    const Case cases[] = {
        {"another item", false, {"drill.pdf", "chuck.pdf", "", "", ""}},
        {"New", true, {"", "", "", "", ""}},
    };
    // Each case opens a page of its own, so the sort from the case before can't carry over.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto page = open();
        ReferenceDocumentListBox& docs = *page->ReferenceDocumentListBox_;
        page->InventoryListBox->SetListIndex(rowOf(*page, QStringLiteral("Saw")));
        docs.header()->sectionClicked(0);
        ASSERT_EQ(docs.SortedColumn(), 0);
        if (c.startNew)
            page->NewButton->click();
        else
            page->InventoryListBox->SetListIndex(rowOf(*page, QStringLiteral("Drill")));
        // Collects all slots, the empty ones as well: the expected lists have five entries, and a
        // slot left over from Saw would show among them.
        QStringList shown;
        for (int r = 0; r < docs.ListCount(); ++r)
            shown << docs.Cell(r, 0);
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(docs.SortedColumn(), -1);
    }
}

// A drop into the documents list makes the item dirty just as typing does, and the save writes two
// columns: the file's name for display and its path.
TEST_F(InventoryPageTest, ADroppedDocumentIsAnEditSavedWithTheItem)
{
    item(QStringLiteral("Heater"), QStringLiteral("Tools"), QStringLiteral("RV"));
    auto page = open();
    const QString path = tmp.filePath(QStringLiteral("Heater manual.pdf"));
    QMimeData data;
    ASSERT_TRUE(fileDrag(path, data));
    page->ReferenceDocumentListBox_->DropObject(&data);
    EXPECT_EQ(page->NewButton->text(), QStringLiteral("Save"));
    page->NewButton->click();
    EXPECT_EQ(stored(QStringLiteral("docref1"), QStringLiteral("Heater")), QStringLiteral("Heater manual.pdf"));
    // The path is stored in the form that DocumentPaths::ShellPath gives, so the comparison goes
    // through the same function and not against the raw path.
    EXPECT_EQ(stored(QStringLiteral("docrefpath1"), QStringLiteral("Heater")), DocumentPaths::ShellPath(path));
}

// On a page that has shown no item and begun none, the documents list has no
// slots: a drop there records nothing and is no edit. New lays the five out.
TEST_F(InventoryPageTest, ADropBeforeAnyItemIsBegunRecordsNothing)
{
    auto page = open();
    QMimeData data;
    ASSERT_TRUE(fileDrag(tmp.filePath(QStringLiteral("Receipt.pdf")), data));
    ASSERT_EQ(page->InventoryListBox->ListCount(), 0);
    EXPECT_EQ(page->ReferenceDocumentListBox_->ListCount(), 0);
    page->ReferenceDocumentListBox_->DropObject(&data);
    EXPECT_EQ(page->ReferenceDocumentListBox_->ListCount(), 0);
    EXPECT_EQ(page->NewButton->text(), RecordEditor::kNew);
    EXPECT_FALSE(page->Editor().HasUnsavedEdits());

    page->NewButton->click();
    ASSERT_EQ(page->ReferenceDocumentListBox_->ListCount(), 5);
    // The same drag data is dropped a second time, so the only difference from the drop without
    // effect is that New has laid out the slots. The document takes the first of them.
    page->ReferenceDocumentListBox_->DropObject(&data);
    EXPECT_EQ(page->ReferenceDocumentListBox_->Cell(0, 0), QStringLiteral("Receipt.pdf"));
    testing_support::retype(page->NameField, QStringLiteral("Heater"));
    page->NewButton->click();
    EXPECT_EQ(stored(QStringLiteral("docref1"), QStringLiteral("Heater")), QStringLiteral("Receipt.pdf"));
}

// Selecting a row in the documents list turns the page to Save and Cancel, although no text was
// changed. Showing an item must not count as such a selection, so moving to Tent after the Cancel
// leaves the buttons at rest.
TEST_F(InventoryPageTest, ChoosingAReferenceIsAnEditButShowingTheItemIsNot)
{
    item(QStringLiteral("Heater"), QStringLiteral("Tools"), QStringLiteral("RV"));
    item(QStringLiteral("Tent"), QStringLiteral("Tools"), QStringLiteral("RV"));
    auto page = open();
    ASSERT_EQ(page->NewButton->text(), QStringLiteral("New"));
    page->ReferenceDocumentListBox_->SetListIndex(2);
    EXPECT_EQ(page->NewButton->text(), QStringLiteral("Save"));
    EXPECT_EQ(page->DeleteButton->text(), QStringLiteral("Cancel"));
    page->DeleteButton->click();   // Cancel
    EXPECT_EQ(page->NewButton->text(), QStringLiteral("New"));
    page->InventoryListBox->SetListIndex(1);
    EXPECT_EQ(page->NameField->text(), QStringLiteral("Tent"));
    EXPECT_EQ(page->NewButton->text(), QStringLiteral("New"));
}

// Opening a document starts with selecting its row, which alone would turn New into Save. Opening
// takes that one change of state back, but must not take back an edit typed before or after the
// selection.
TEST_F(InventoryPageTest, OpeningAReferenceUndoesOnlyTheChoiceOfItsRow)
{
    item(QStringLiteral("Heater"), QStringLiteral("Tools"), QStringLiteral("RV"));
    struct Case {
        const char* name;
        bool typeBefore;
        bool typeAfter;
        bool menu;
        const char* caption;
    };
    // The last column is the caption expected on the New button after opening. A mere choice
    // returns to "New"; typing on either side of the choice keeps "Save", whether the document is
    // opened by double-click or from the menu.
    const Case cases[] = {
        {"double-click after a mere choice", false, false, false, "New"},
        {"menu command after a mere choice", false, false, true, "New"},
        {"typed before the choice", true, false, false, "Save"},
        {"typed after the choice", false, true, false, "Save"},
        {"menu after typing", true, false, true, "Save"},
    };
    for (const Case& c : cases) {
        auto page = open();
        if (c.typeBefore)
            testing_support::type(page->MakeField, QStringLiteral("x"));
        page->ReferenceDocumentListBox_->SetListIndex(1);
        if (c.typeAfter)
            testing_support::type(page->ModelField, QStringLiteral("y"));
        // Every case passes through Save first. Without this check the "New" cases would also pass
        // if selecting a row had never been an edit.
        ASSERT_EQ(page->NewButton->text(), QStringLiteral("Save")) << c.name;
        if (c.menu)
            page->ReferenceDocumentListBox_->ContextualMenuItemSelected(ReferenceDocumentListBox::kReveal);
        else
            page->ReferenceDocumentListBox_->DoublePressed();
        EXPECT_EQ(page->NewButton->text(), QString::fromUtf8(c.caption)) << c.name;
        // The two captions go in pairs here: New with Delete, Save with Cancel.
        EXPECT_EQ(page->DeleteButton->text(), QString::fromUtf8(c.caption) == QStringLiteral("New") ? QStringLiteral("Delete")
                                                                                                  : QStringLiteral("Cancel"))
            << c.name;
    }
}

// New empties the item pop-ups; taking a category or a location off them is
// an edit, so Save is offered at once. Cancel shows the item again.
TEST_F(InventoryPageTest, NewOverAnItemWithACategoryOrLocationOffersSave)
{
    struct Case {
        const char* category;
        const char* location;
        const char* caption;
    } cases[] = {
        {"Tools", "RV", "Save"},
        {"Tools", "", "Save"},
        {"", "RV", "Save"},
        {"", "", "New"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.category) + "/" + c.location);
        exec(QStringLiteral("DELETE FROM t_inventory_item"));
        item(QStringLiteral("Drill"), QString::fromUtf8(c.category), QString::fromUtf8(c.location));
        auto page = open();
        // New empties the pop-ups only if there was something in them. With both values empty
        // nothing is taken off and the caption stays "New", while Cancel is offered in all four
        // cases.
        ASSERT_EQ(page->NameField->text(), QStringLiteral("Drill"));
        page->NewButton->click();
        EXPECT_EQ(page->NewButton->text(), QString::fromUtf8(c.caption));
        EXPECT_EQ(page->DeleteButton->text(), QStringLiteral("Cancel"));
        EXPECT_EQ(page->CategoryPopup->ListIndex(), -1);
        EXPECT_EQ(page->LocationPopup->ListIndex(), -1);
        // Cancel reads Drill again from the table, and the count shows that the entry begun was
        // not stored.
        page->DeleteButton->click();
        settle();
        EXPECT_EQ(page->NameField->text(), QStringLiteral("Drill"));
        EXPECT_EQ(page->NewButton->text(), QStringLiteral("New"));
        EXPECT_EQ(count(QStringLiteral("t_inventory_item")), 1);
    }
}

// After a delete the same row number is selected again, now holding the next item: with A, B, C
// and row 1 deleted, C moves to row 1 and is shown.
TEST_F(InventoryPageTest, DeleteSelectsTheRowThatMovedUp)
{
    for (const char* n : {"A", "B", "C"})
        item(QString::fromUtf8(n), QStringLiteral("Tools"), QStringLiteral("RV"));
    auto page = open();
    page->InventoryListBox->SetListIndex(1);
    dialogs.expect(QStringLiteral("Do you want to delete the selected record?"), Button::Action);
    page->DeleteButton->click();
    EXPECT_EQ(names(*page), (QStringList{"A", "C"}));
    EXPECT_EQ(page->NameField->text(), QStringLiteral("C"));
    EXPECT_EQ(GlobalModule::NumOf_Inv_ItemRecords, 2);
    dialogs.verifyAllShown();
    // With no row chosen the page says so in its own words, then shows the
    // item on show again as stored.
    page->InventoryListBox->SetListIndex(-1);
    // Changed behind the page, so the text "Stored" can reach the make field only if the page
    // reads C again after its message.
    exec(QStringLiteral("UPDATE t_inventory_item SET make = 'Stored' WHERE item_name = 'C'"));
    dialogs.expect(QStringLiteral("Please select a row in the list and try again."));
    page->DeleteButton->click();
    dialogs.verifyAllShown();
    EXPECT_EQ(names(*page), (QStringList{"A", "C"}));
    EXPECT_EQ(page->NameField->text(), QStringLiteral("C"));
    EXPECT_EQ(page->MakeField->text(), QStringLiteral("Stored"));
    EXPECT_EQ(page->NewButton->text(), RecordEditor::kNew);
    EXPECT_EQ(page->DeleteButton->text(), RecordEditor::kDelete);
    EXPECT_EQ(count(QStringLiteral("t_inventory_item")), 2);
}

// A delete whose read of the item then chosen fails is logged and shows no
// item with no row chosen: Delete then asks for a row instead of taking an
// item the page does not show.
TEST_F(InventoryPageTest, ADeleteWhoseNextItemCannotBeReadLeavesNoRowChosen)
{
    for (const char* n : {"A", "B", "C"})
        item(QString::fromUtf8(n), QStringLiteral("Tools"), QStringLiteral("RV"));
    auto page = open();
    page->InventoryListBox->SetListIndex(rowOf(*page, QStringLiteral("A")));
    settle();
    // Emptied here so that the log looked at below comes from the delete alone.
    log.lines.clear();
    {
        // This matches the read of one item's details. The list's read begins with "SELECT id,
        // item_name" and is not touched, so the delete and the refill work and only showing the
        // next item, B, fails.
        testing_support::StatementFault fault(Data::MainDB->handle(), "SELECT item_name, category");
        dialogs.expect(QStringLiteral("Do you want to delete the selected record?"), Button::Action);
        page->DeleteButton->click();
        settle();
        dialogs.verifyAllShown();
        ASSERT_EQ(fault.fired(), 1);
    }
    EXPECT_TRUE(log.lines.join(QLatin1Char('\n')).contains(QStringLiteral("InventoryContainerControl.RefreshDetailArea: ")))
        << log.lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(names(*page), (QStringList{"B", "C"}));
    EXPECT_EQ(GlobalModule::NumOf_Inv_ItemRecords, 2);
    // Had row 0 stayed selected over empty pages, the next Delete would have taken B without the
    // user having seen it. With -1 it has to ask for a row, which the second click below confirms.
    EXPECT_EQ(page->InventoryListBox->ListIndex(), -1);
    EXPECT_TRUE(page->NameField->text().isEmpty());
    EXPECT_EQ(page->NewButton->text(), RecordEditor::kNew);
    EXPECT_EQ(page->DeleteButton->text(), RecordEditor::kDelete);
    dialogs.expect(QStringLiteral("Please select a row in the list and try again."));
    page->DeleteButton->click();
    settle();
    dialogs.verifyAllShown();
    EXPECT_EQ(count(QStringLiteral("t_inventory_item")), 2);
    EXPECT_TRUE(page->NameField->text().isEmpty());
}

// A delete the database refuses is logged under the button's handler and
// told; the item stays listed and on show, as it is still stored.
TEST_F(InventoryPageTest, ARefusedDeleteIsLoggedAndKeepsTheItem)
{
    for (const char* n : {"A", "B"})
        item(QString::fromUtf8(n), QStringLiteral("Tools"), QStringLiteral("RV"));
    auto page = open();
    page->InventoryListBox->SetListIndex(rowOf(*page, QStringLiteral("B")));
    settle();
    log.lines.clear();
    {
        // The confirmation still comes first; the statement fails only after it was answered. The
        // two dialogs are therefore expected in this order.
        testing_support::StatementFault fault(Data::MainDB->handle(), "DELETE FROM t_inventory_item");
        dialogs.expect(QStringLiteral("Do you want to delete the selected record?"), Button::Action);
        dialogs.expect(QStringLiteral("DB Error: interrupted"));
        page->DeleteButton->click();
        settle();
        EXPECT_EQ(fault.fired(), 1);
    }
    dialogs.verifyAllShown();
    // contains on a list of lines compares whole lines, so the handler's name and the message have
    // to match exactly. Where other tests join the lines first, a part of the text is enough.
    EXPECT_TRUE(log.lines.contains(QStringLiteral("InventoryContainerControl.DeleteButton.Pressed interrupted")))
        << log.lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(names(*page), (QStringList{"A", "B"}));
    EXPECT_EQ(page->NameField->text(), QStringLiteral("B"));
    EXPECT_EQ(count(QStringLiteral("t_inventory_item")), 2);
}

// Changes in the categories window have to reach the page behind it without disturbing the edit
// pending there. The make is left at "pending" on purpose and is looked at again after each step.
TEST_F(InventoryPageTest, TheCategoriesWindowRefreshesThePageOncePerChange)
{
    item(QStringLiteral("Drill"), QStringLiteral("Tools"), QStringLiteral("RV"));
    auto page = open();
    choose(page->CategoryFilterPopup, QStringLiteral("Tools"));
    testing_support::retype(page->MakeField, QStringLiteral("pending"));
    page->PushButton1->click();
    EditCategoriesAndLocationsWindow* window = page->CategoriesWindow();
    ASSERT_NE(window, nullptr);
    page->PushButton1->click();
    EXPECT_EQ(page->CategoriesWindow(), window) << "one window only";

    window->SaveCategoryButton->click();   // New
    // The blanks round the name are not stored: the count further down looks for exactly 'Garden'.
    testing_support::retype(window->CategoryField, QStringLiteral("  Garden  "));
    EXPECT_EQ(page->CategoryFilterPopup->ListCount(), 4) << "typing refreshes nothing";
    window->SaveCategoryButton->click();   // Save
    // Five rows are "All", the three seeded categories and Garden. The filter and the item's
    // pop-up keep Tools although both were filled again.
    EXPECT_EQ(page->CategoryFilterPopup->ListCount(), 5);
    EXPECT_EQ(page->CategoryFilterPopup->Text(), QStringLiteral("Tools"));
    EXPECT_EQ(page->CategoryPopup->Text(), QStringLiteral("Tools"));
    EXPECT_EQ(page->MakeField->text(), QStringLiteral("pending"));
    EXPECT_TRUE(page->Editor().HasUnsavedEdits());
    EXPECT_EQ(names(*page), (QStringList{"Drill"}));
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM category_DBT WHERE CAT_category = 'Garden'")).toInt64(), 1);

    // The filter's category renamed: the filter falls back to "All".
    window->CategoryListbox->SetListIndex(window->CategoryListbox->ListCount() - 1);   // Tools (sorted)
    ASSERT_EQ(window->CategoryField->text(), QStringLiteral("Tools"));
    testing_support::retype(window->CategoryField, QStringLiteral("Hand Tools"));
    // The refill under "All" lists the edited item again, and so asks.
    dialogs.expect(QStringLiteral("Do you want to save changes to Inventory Item Record?"), Button::Cancel);
    // Renaming Tools takes the filter's own choice away, so it falls back to "All" and the list is
    // refilled, which raises the question. The answer is Cancel, so the edit is still pending
    // afterwards.
    window->SaveCategoryButton->click();
    settle();
    dialogs.verifyAllShown();
    EXPECT_EQ(page->CategoryFilterPopup->Text(), QStringLiteral("All"));
    // The pop-up no longer has "Tools" to select. The item's row still holds the old name, because
    // renaming a category does not rewrite the items that use it.
    EXPECT_EQ(page->CategoryPopup->ListIndex(), -1);
    EXPECT_EQ(page->MakeField->text(), QStringLiteral("pending"));
    EXPECT_EQ(stored(QStringLiteral("category"), QStringLiteral("Drill")), QStringLiteral("Tools"));
    window->close();
    settle();
}

// A category or location set that cannot be read is logged, never shown:
// its filter keeps only "All", the other set is still read, and the item on
// show keeps its stored category and location through a save.
TEST_F(InventoryPageTest, ASetThatCannotBeReadLeavesItsFilterAtAllAndTheItemsValues)
{
    item(QStringLiteral("Drill"), QStringLiteral("Tools"), QStringLiteral("RV->Basement"));
    item(QStringLiteral("Tent"), QStringLiteral("Camping"), QStringLiteral("Home"));
    // Lists the texts of a pop-up's rows, so that an emptied pop-up and one with only "All" can be
    // compared directly.
    auto rows = [](const platform::PopupMenu* p) {
        QStringList out;
        for (int r = 0; r < p->ListCount(); ++r)
            out << p->RowText(r);
        return out;
    };
    struct Case {
        const char* read;
        bool categories;   // the set whose read fails
    };
    // Each pass fails the read of one set and expects the other to be complete, which shows that
    // the first failure does not end the refill. The items are stored once, before the loop, as
    // neither pass changes their category or location.
    for (const Case c : {Case{"SELECT CAT_category", true}, Case{"SELECT LOC_location", false}}) {
        SCOPED_TRACE(c.read);
        auto page = open();
        choose(page->CategoryFilterPopup, QStringLiteral("Tools"));
        choose(page->LocationFilterPopup, QStringLiteral("RV->Basement"));
        ASSERT_EQ(names(*page), (QStringList{"Drill"}));
        ASSERT_EQ(page->NameField->text(), QStringLiteral("Drill"));
        log.lines.clear();
        {
            testing_support::StatementFault fault(Data::MainDB->handle(), c.read);
            page->RefreshFilterPopups();
            settle();
            ASSERT_EQ(fault.fired(), 1);
        }
        EXPECT_TRUE(dialogs.shown().empty());
        // Exactly one line: the failure is logged once, and the set that could be read adds
        // nothing.
        ASSERT_EQ(log.lines.size(), 1) << log.lines.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(log.lines.first().startsWith(QStringLiteral("InventoryContainerControl.RefreshFilterPopups: ")));
        platform::PopupMenu* unread = c.categories ? page->CategoryFilterPopup : page->LocationFilterPopup;
        platform::PopupMenu* read = c.categories ? page->LocationFilterPopup : page->CategoryFilterPopup;
        EXPECT_EQ(rows(unread), QStringList{"All"});
        EXPECT_EQ(unread->Text(), QStringLiteral("All"));
        // The set that was read has all its rows: four in the filter with "All" and, a few lines
        // on, three in the item's pop-up. The pop-up of the failed set is empty.
        EXPECT_EQ(rows(read).size(), 4);
        EXPECT_EQ(read->Text(), c.categories ? QStringLiteral("RV->Basement") : QStringLiteral("Tools"));
        EXPECT_TRUE(rows(c.categories ? page->CategoryPopup : page->LocationPopup).isEmpty());
        EXPECT_EQ(rows(c.categories ? page->LocationPopup : page->CategoryPopup).size(), 3);
        EXPECT_EQ(page->NameField->text(), QStringLiteral("Drill"));
        // Losing the rows of a pop-up must not count as taking the category or location off the
        // item; otherwise the save below would store an empty value.
        EXPECT_FALSE(page->Editor().HasUnsavedEdits());

        // The serial is set to the text of the failing statement, which differs in each pass, so
        // the check can't be met by what the pass before stored.
        testing_support::retype(page->SerialField, QString::fromUtf8(c.read));
        page->NewButton->click();
        settle();
        EXPECT_EQ(stored(QStringLiteral("serial"), QStringLiteral("Drill")), QString::fromUtf8(c.read));
        EXPECT_EQ(stored(QStringLiteral("category"), QStringLiteral("Drill")), QStringLiteral("Tools"));
        EXPECT_EQ(stored(QStringLiteral("location"), QStringLiteral("Drill")), QStringLiteral("RV->Basement"));
    }
}

// An inventory longer than one read: its rows are read a stretch at a time
// as they are needed, and the page behaves as with every row read.
class InventoryLongListTest : public InventoryPageTest {
protected:
    // Three full reads and 40 rows more, whatever the size of one read. Expressed through
    // kItemsReadAtOnce, so that the list stays longer than one read if that number changes.
    static constexpr int kItems = 3 * kItemsReadAtOnce + 40;
    // Fills the table with one recursive statement on top of the base's seeds, instead of calling
    // item() for each row. The ids are three times the number in the name, so an id can't be taken
    // for a row: the item at row 9 is "Item 0010" with id 30.
    void SetUp() override
    {
        InventoryPageTest::SetUp();
        // "Item 0001" ... in id order; every hundredth is camping gear at
        // home, the rest tools in the RV.
        exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                            "INSERT INTO t_inventory_item (id, item_name, category, location, count, make) "
                            "SELECT i * 3, printf('Item %04d', i), CASE WHEN i % 100 = 0 THEN 'Camping' ELSE 'Tools' "
                            "END, CASE WHEN i % 100 = 0 THEN 'Home' ELSE 'RV' END, '1', 'make ' || i FROM n")
                 .arg(kItems));
    }
    // Pads to four digits like the printf in the set-up: name(7) is "Item 0007". The numbers start
    // at 1 and the rows at 0, so row r shows name(r + 1) as long as nothing was inserted before
    // it.
    static QString name(int i) { return QStringLiteral("Item %1").arg(i, 4, 10, QLatin1Char('0')); }
    // Far down, in a stretch not read when the page opens.
    static constexpr int kFar = 3 * kItemsReadAtOnce + 10;
};

// Opening reports the full count at once although most rows are not read yet. Reading them later
// has to give the same list, with the same ids, as one complete read would.
TEST_F(InventoryLongListTest, OpensReadingOnlyTheFirstRowsAndListsEveryItemInOrder)
{
    auto page = open();
    platform::ListBox& list = *page->InventoryListBox;
    ASSERT_EQ(list.ListCount(), kItems);
    EXPECT_EQ(GlobalModule::NumOf_Inv_ItemRecords, kItems);
    EXPECT_EQ(page->NameField->text(), name(1));
    // This has to come before names(), which touches each row and so loads them all.
    EXPECT_FALSE(list.RowLoaded(kFar)) << "a far row is read only when needed";
    // The rows read later are those a whole read lists, ids and all.
    QStringList expected;
    for (int i = 1; i <= kItems; ++i)
        expected << name(i);
    EXPECT_EQ(names(*page), expected);
    // The tag is the item's id. Row kFar holds item number kFar + 1, whose id is three times that.
    EXPECT_EQ(list.RowTag(kFar).toLongLong(), 3 * (kFar + 1));
    EXPECT_EQ(list.Cell(kFar, 1), QStringLiteral("make %1").arg(kFar + 1));
    EXPECT_EQ(list.Cell(kFar, 3), QStringLiteral("1"));
}

// A stretch read later that fails, at once or part way, is logged once, as a
// failed list read is, and then leaves the list empty and nothing counted,
// with no message; the item on show stays. An item added next lists every
// item again, the new one chosen.
TEST_F(InventoryLongListTest, AStretchReadThatFailsIsLoggedAndEmptiesTheList)
{
    // atStep says where the read breaks: at 1 before a row has come, at 40 after some rows of the
    // stretch have. The sort needs all stretches and so meets the fault without naming a row.
    const struct {
        const char* what;
        int atStep;
        std::function<void(platform::ListBox&)> read;
    } cases[] = {
        {"a draw", 1, [](platform::ListBox& list) { (void)list.Cell(kFar, 0); }},
        {"a draw part way", 40, [](platform::ListBox& list) { (void)list.Cell(kFar, 0); }},
        {"a sort of every stretch", 1,
         [](platform::ListBox& list) {
             list.SetSortedColumn(1);
             list.Sort();
         }},
    };
    // Items added stay stored through the loop, so this counter keeps their names apart and gives
    // the expected totals: kItems + 1 after the first case, kItems + 2 after the second and so on.
    int added = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto page = open();
        platform::ListBox& list = *page->InventoryListBox;
        ASSERT_FALSE(list.RowLoaded(kFar));
        ASSERT_EQ(page->NameField->text(), name(1));
        const QString newCaption = page->NewButton->text();
        log.lines.clear();
        {
            testing_support::StatementFault fault(Data::MainDB->handle(), "SELECT id, item_name", 1, c.atStep);
            // Calling Cell for a row not yet loaded is what sets off the read, so the failure
            // comes out of a plain look at the list and not out of something the user asked for.
            c.read(list);
            EXPECT_EQ(fault.fired(), 1);
        }
        settle();
        ASSERT_EQ(log.lines.size(), 1) << log.lines.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(log.lines[0].contains(QStringLiteral("InventoryContainerControl.RefreshInventoryListBox: ")));
        EXPECT_TRUE(dialogs.shown().empty());
        // No stale rows are left and the global count agrees with the empty list. The pages keep
        // item 1, since the failure was the list's and not the item's.
        EXPECT_EQ(list.ListCount(), 0);
        EXPECT_EQ(GlobalModule::NumOf_Inv_ItemRecords, 0);
        EXPECT_EQ(page->NameField->text(), name(1));
        EXPECT_EQ(page->NewButton->text(), newCaption);

        page->NewButton->click();
        const QString kettle = QStringLiteral("Zz Kettle %1").arg(++added);
        testing_support::retype(page->NameField, kettle);
        page->NewButton->click();   // Save
        settle();
        dialogs.verifyAllShown();
        // The save reads the list afresh, now without the fault, so all items are back and not
        // just the new one.
        EXPECT_EQ(list.ListCount(), kItems + added);
        EXPECT_EQ(GlobalModule::NumOf_Inv_ItemRecords, kItems + added);
        ASSERT_GE(list.ListIndex(), 0);
        EXPECT_EQ(list.Cell(list.ListIndex(), 0), kettle);
        // A far row is readable again, so the earlier failure is not remembered against the
        // stretch.
        EXPECT_EQ(list.Cell(kFar, 0), name(kFar + 1));
        EXPECT_EQ(page->NameField->text(), kettle);
    }
}

// A stretch whose read failed shows its rows empty while each still opens
// its own item: Delete takes that item, never the one stored with an empty
// name, and a look-up of the name that fails deletes nothing.
TEST_F(InventoryLongListTest, DeleteOnARowLeftUnreadTakesItsOwnItem)
{
    // An item with an empty name and id 1, below the id 3 of "Item 0001", so it takes row 0 and
    // moves the rest down by one: in this test row r shows name(r). An unread row also shows an
    // empty name, and a delete going by the text in the list would hit this item.
    exec(QStringLiteral("INSERT INTO t_inventory_item (id, item_name, count) VALUES (1, '', '1')"));
    struct Case {
        const char* what;
        const char* failing;   // the delete's statement that fails, if any
        qint64 chosenLeft;
    };
    // chosenLeft is the number of rows expected with the chosen id after the delete: 0 when it
    // goes through, 1 when the look-up of the name fails and nothing may be deleted.
    const Case cases[] = {
        {"read", nullptr, 0},
        {"name look-up fails", "SELECT item_name FROM t_inventory_item WHERE id", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto page = open();
        platform::ListBox& list = *page->InventoryListBox;
        ASSERT_EQ(list.ListCount(), kItems + 1);
        ASSERT_FALSE(list.RowLoaded(kFar));
        {
            // Makes the stretch of kFar fail to load. The row is still there afterwards, with an
            // empty cell and its id in the tag.
            testing_support::StatementFault fault(Data::MainDB->handle(), "SELECT id, item_name");
            (void)list.Cell(kFar, 0);
            ASSERT_EQ(fault.fired(), 1);
        }
        ASSERT_EQ(list.Cell(kFar, 0), QString());
        const qint64 chosen = list.RowTag(kFar).toLongLong();
        list.SetListIndex(kFar);
        // The item is opened by the id in the row's tag, so its real name appears on the pages
        // although the list shows none.
        ASSERT_EQ(page->NameField->text(), name(kFar));
        dialogs.expect(QStringLiteral("Do you want to delete the selected record?"), Button::Action);
        // The fault is optional because only one case needs it. emplace arms it just before the
        // click, and the reset after the click ends it before the queries that count the rows.
        std::optional<testing_support::StatementFault> fault;
        if (c.failing) {
            fault.emplace(Data::MainDB->handle(), c.failing);
            dialogs.expect(QStringLiteral("DB Error: interrupted"));
        }
        page->DeleteButton->click();
        fault.reset();
        dialogs.verifyAllShown();
        EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM t_inventory_item WHERE id = %1").arg(chosen)).toInt64(),
                  c.chosenLeft);
        EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM t_inventory_item WHERE item_name = ''")).toInt64(), 1);
        // kItems + 1 rows were listed. With chosenLeft 0 one of them goes and kItems remain; with
        // chosenLeft 1 all of them stay.
        EXPECT_EQ(list.ListCount(), kItems + 1 - (1 - c.chosenLeft));
        // Puts the deleted item back under its old id, so the next case finds the same rows. After
        // a delete that took nothing the row still exists and OR IGNORE skips the insert.
        exec(QStringLiteral("INSERT OR IGNORE INTO t_inventory_item (id, item_name, count) VALUES (%1, '%2', '1')")
                 .arg(chosen)
                 .arg(name(kFar)));
    }
}

// Sorting needs the text of every row, so it has to read the stretches still open first. Sorting
// only the loaded rows would leave the far ones out of order.
TEST_F(InventoryLongListTest, AHeadingSortsEveryRowReadOrNot)
{
    auto page = open();
    platform::ListBox& list = *page->InventoryListBox;
    list.header()->sectionClicked(0);
    list.header()->sectionClicked(0);   // the other way
    // After the second click the order is descending, so the last item stands first. The zeros in
    // front of the numbers make the order by text the same as the order by number.
    EXPECT_EQ(list.Cell(0, 0), name(kItems));
    EXPECT_EQ(list.Cell(kItems - 1, 0), name(1));
    EXPECT_EQ(list.RowTag(0).toLongLong(), 3 * kItems);
    // Item 1 was on show in row 0 and is now in the last row: the selection follows the item and
    // not the row number.
    EXPECT_EQ(list.ListIndex(), kItems - 1) << "the item on show keeps its row";
    EXPECT_EQ(page->NameField->text(), name(1));
}

// Saving, adding and deleting far down has to keep the selection right without giving up the
// reading in stretches. The checks with RowLoaded look at a row in a stretch between the first one
// and the far one, which none of these steps needs.
TEST_F(InventoryLongListTest, AFarRowSavedOrAddedIsSelectedWithoutReadingEveryRow)
{
    auto page = open();
    platform::ListBox& list = *page->InventoryListBox;
    list.SetListIndex(kFar);
    ASSERT_EQ(page->NameField->text(), name(kFar + 1));
    testing_support::retype(page->MakeField, QStringLiteral("Acme"));
    page->NewButton->click();
    EXPECT_EQ(stored(QStringLiteral("make"), name(kFar + 1)), QStringLiteral("Acme"));
    EXPECT_EQ(list.ListIndex(), kFar);
    EXPECT_EQ(list.Cell(kFar, 1), QStringLiteral("Acme"));
    EXPECT_EQ(list.ListCount(), kItems);
    EXPECT_FALSE(list.RowLoaded(kItemsReadAtOnce + 10)) << "the save read rows it did not change";

    page->NewButton->click();
    testing_support::retype(page->NameField, QStringLiteral("Zz Kettle"));
    page->NewButton->click();
    ASSERT_EQ(list.ListCount(), kItems + 1);
    // Rows count from 0, so with kItems + 1 rows the new one is at index kItems.
    EXPECT_EQ(list.ListIndex(), kItems) << "the new item, listed last";
    EXPECT_EQ(list.Cell(kItems, 0), QStringLiteral("Zz Kettle"));
    EXPECT_EQ(page->NameField->text(), QStringLiteral("Zz Kettle"));
    EXPECT_FALSE(list.RowLoaded(kItemsReadAtOnce + 10));
    EXPECT_EQ(GlobalModule::NumOf_Inv_ItemRecords, kItems + 1);

    // A far row deleted: the one after it moves up and is shown.
    list.SetListIndex(kFar);
    dialogs.expect(QStringLiteral("Do you want to delete the selected record?"), Button::Action);
    page->DeleteButton->click();
    dialogs.verifyAllShown();
    // One item was added and one deleted, so the table is back at kItems.
    EXPECT_EQ(count(QStringLiteral("t_inventory_item")), kItems);
    EXPECT_EQ(list.ListIndex(), kFar);
    // Row kFar held item kFar + 1; with that gone, item kFar + 2 moves up into the row and is
    // shown. The row before it is unchanged.
    EXPECT_EQ(page->NameField->text(), name(kFar + 2));
    EXPECT_EQ(list.Cell(kFar - 1, 0), name(kFar));
}

// Search and filters are answered by the database and not from the rows in the list, so they find
// items in stretches never loaded.
TEST_F(InventoryLongListTest, SearchAndFiltersFindRowsNotYetRead)
{
    auto page = open();
    platform::ListBox& list = *page->InventoryListBox;
    ASSERT_FALSE(list.RowLoaded(kFar));
    // mid(5) cuts "Item " off the name and leaves the four digits, which appear in one item's name
    // only.
    testing_support::type(page->SearchField1, name(kFar + 1).mid(5));
    EXPECT_EQ(names(*page), QStringList{name(kFar + 1)});
    EXPECT_EQ(list.ListIndex(), -1) << "the item on show is not listed";
    EXPECT_EQ(page->NameField->text(), name(1));
    testing_support::retype(page->SearchField1, QString());
    ASSERT_EQ(list.ListCount(), kItems);
    EXPECT_EQ(list.ListIndex(), 0) << "the item on show is selected again";

    choose(page->CategoryFilterPopup, QStringLiteral("Camping"));
    QStringList camping;
    for (int i = 100; i <= kItems; i += 100)
        camping << name(i);
    EXPECT_EQ(names(*page), camping);
    // Every hundredth item is both camping gear and at home, so Camping together with RV matches
    // nothing.
    choose(page->LocationFilterPopup, QStringLiteral("RV"));
    EXPECT_EQ(list.ListCount(), 0);
    choose(page->CategoryFilterPopup, QStringLiteral("All"));
    // All items in the RV: the whole list less the camping ones, which are the only items kept at
    // home.
    EXPECT_EQ(list.ListCount(), kItems - int(camping.size()));
    choose(page->LocationFilterPopup, QStringLiteral("All"));
    // The item on show, found among rows not read, is selected again.
    list.SetListIndex(kFar);
    choose(page->CategoryFilterPopup, QStringLiteral("Tools"));
    choose(page->CategoryFilterPopup, QStringLiteral("All"));
    // Two refills later the item is selected again at its old place, found by its id even though
    // the new list has not loaded that stretch by itself.
    EXPECT_EQ(list.ListIndex(), kFar);
    EXPECT_EQ(page->NameField->text(), name(kFar + 1));
}

} // namespace

namespace {

using namespace inventory_test;
using InventoryRecords::AddSetValue;

// One category and one location are seeded, so index 0 in a pop-up is Tools or RV. No items are
// stored, so the page opens empty.
class InventoryOlderPathTest : public PageFixture {
protected:
    void SetUp() override
    {
        PageFixture::SetUp();
        DatabaseSchema::CreateInventoryItemTable(*Data::MainDB);
        AddSetValue(InventoryRecords::Categories(), QStringLiteral("Tools"), QStringLiteral("t"));
        AddSetValue(InventoryRecords::Locations(), QStringLiteral("RV"), QStringLiteral("t"));
    }
};

// Tooltips change only when HelpTagSet is called, which is why the test calls it after each step.
// It reads the preference and the button captions as they are at that moment.
TEST_F(InventoryOlderPathTest, TooltipsFollowThePreferenceAndTheCaptionsOfTheMoment)
{
    auto page = openPage<InventoryContainerControl>(Pages::Inventory);
    GlobalModule::PrefToolTip = true;
    page->HelpTagSet();
    EXPECT_EQ(page->NewButton->toolTip(), QStringLiteral("\nClears fields to prepare for new data."));
    EXPECT_EQ(page->MakeField->toolTip(), QStringLiteral("Who made it."));
    page->NewButton->click();
    page->HelpTagSet();
    // New was pressed but nothing typed, so the button still reads New and keeps its explanation.
    // The name typed next turns it into Save, and the tooltip changes with it.
    EXPECT_EQ(page->NewButton->toolTip(), QStringLiteral("\nClears fields to prepare for new data."));
    testing_support::retype(page->NameField, QStringLiteral("Jack"));
    page->HelpTagSet();
    EXPECT_EQ(page->NewButton->toolTip(), QStringLiteral("\nSave changes made to record."));
    EXPECT_EQ(page->DeleteButton->toolTip(), QStringLiteral("\nReturn data back to previous state."));
    GlobalModule::PrefToolTip = false;
    page->HelpTagSet();
    EXPECT_TRUE(page->NameField->toolTip().isEmpty());
    // With the preference off the name field's tooltip is cleared, but the vehicle pop-up still
    // has one.
    EXPECT_EQ(page->VehiclePopup->toolTip(), QStringLiteral("Select a vehicle to add or edit information."));
}

// ItemRecordAdd checks the fields one after another, shows the first problem and returns false
// without storing. The row it finally adds goes into inventory_table, not into t_inventory_item,
// which the rest of the page works with.
TEST_F(InventoryOlderPathTest, TheOlderAddChecksThenStoresInTheOlderTable)
{
    auto page = openPage<InventoryContainerControl>(Pages::Inventory);
    page->NewButton->click();
    dialogs.expect(QStringLiteral("Item must have a name.\nPlease Correct"));
    EXPECT_FALSE(page->ItemRecordAdd());
    testing_support::retype(page->NameField, QStringLiteral("Jack"));
    testing_support::retype(page->QuantityField, QStringLiteral("2"));
    // The location is chosen before the second try, so the category is what the next message has
    // to be about.
    page->LocationPopup->SetListIndex(0);
    dialogs.expect(QStringLiteral("Error: Category missing."));
    EXPECT_FALSE(page->ItemRecordAdd());
    page->CategoryPopup->SetListIndex(0);
    EXPECT_TRUE(page->ItemRecordAdd());
    EXPECT_EQ(scalar(QStringLiteral("SELECT item_name || '|' || category || '|' || location FROM inventory_table"))
                  .toString(),
              QStringLiteral("Jack|Tools|RV"));
    // This path leaves the New button without a caption, unlike a save through the button, which
    // ends on "New".
    EXPECT_EQ(page->NewButton->text(), QString());
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM category_DBT")).toInt64(), 1) << "a known category is not added";
    dialogs.verifyAllShown();
}

} // namespace

namespace {

using namespace inventory_test;

class InventoryPhotoTest : public PageFixture {};

// Follows the photo through a refused drop, a drop that can't be decoded, Cancel, and a good
// picture that is saved. The stored red picture makes it visible whether Cancel really brings the
// old photo back.
TEST_F(InventoryPhotoTest, APictureDropIsAnEditThatCancelTakesBack)
{
    DatabaseSchema::CreateInventoryItemTable(*Data::MainDB);
    InventoryRecords::ItemFields f;
    f.name = QStringLiteral("Lamp");
    QImage red(30, 20, QImage::Format_RGB32);
    red.fill(Qt::red);
    f.photo = red;
    QString error;
    ASSERT_GT(InventoryRecords::InsertItem(f, &error), 0);
    auto page = openPage<InventoryContainerControl>(Pages::Inventory);
    // Brings the panel's third page to the front before the canvas is used.
    page->SegmentedButton1->setCurrentIndex(2);
    ASSERT_FALSE(page->PhotoCanvas->Backdrop().isNull());
    const QImage before = page->PhotoCanvas->Backdrop();

    // Writes the bytes to a file in the temporary folder and drops its URL on the canvas; the
    // result says whether the drop was taken. The checks inside are EXPECT and not ASSERT because
    // an ASSERT needs a function returning void.
    auto fileDrop = [&](const QString& name, const QByteArray& bytes) {
        QFile file(tmp.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(file.fileName())});
        return testing_support::dropOn(page->PhotoCanvas, data);
    };
    // A text file is refused outright, so it is not an edit and the canvas keeps its picture.
    EXPECT_FALSE(fileDrop(QStringLiteral("notes.txt"), "plain text"));
    // A picture file that cannot be read empties the canvas as an edit;
    // Cancel brings the stored photo back.
    fileDrop(QStringLiteral("broken.jpg"), QByteArray("\xFF\xD8 not a picture", 17));
    EXPECT_TRUE(page->PhotoCanvas->Backdrop().isNull());
    EXPECT_TRUE(page->Editor().HasUnsavedEdits());
    page->DeleteButton->click();
    // Both pictures are converted to one pixel format first, so the comparison is about the
    // colours and not about how the image happens to be held in memory.
    EXPECT_EQ(page->PhotoCanvas->Backdrop().convertToFormat(QImage::Format_RGB32),
              before.convertToFormat(QImage::Format_RGB32));
    EXPECT_FALSE(page->Editor().HasUnsavedEdits());

    QImage blue(40, 40, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    ASSERT_TRUE(blue.save(tmp.filePath(QStringLiteral("blue.png"))));
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(tmp.filePath(QStringLiteral("blue.png")))});
    EXPECT_TRUE(testing_support::dropOn(page->PhotoCanvas, data));
    EXPECT_TRUE(page->Editor().HasUnsavedEdits());
    page->NewButton->click();
    const QByteArray png = scalar(QStringLiteral("SELECT pic FROM t_inventory_item")).toBytes();
    // The picture was one plain colour, so any pixel will do to tell blue from the red stored
    // before. The bytes come straight from the table, which shows that the save replaced the photo
    // there and not just on the canvas.
    EXPECT_EQ(QImage::fromData(png).pixelColor(5, 5), QColor(Qt::blue));
}

} // namespace

namespace {

using namespace inventory_test;

class InventoryKeyboardTest : public PageFixture {};

// No button answers Return before the first change of the buttons' state;
// from then on Return presses the New/Save button whatever it reads.
TEST_F(InventoryKeyboardTest, ReturnPressesNewOrSaveOnceAnItemIsShownOrBegun)
{
    DatabaseSchema::CreateInventoryItemTable(*Data::MainDB);
    auto page = openPage<InventoryContainerControl>(Pages::Inventory);
    // The page has just opened on an empty table. Had Return pressed New, the other button would
    // now read Cancel.
    testing_support::key(page->InventoryListBox, Qt::Key_Return);
    EXPECT_EQ(page->DeleteButton->text(), QStringLiteral("Delete")) << "Return started nothing";
    // The button accepts the focus through Tab, so the keyboard alone can reach it. Space then
    // presses it whether or not it is the default button.
    EXPECT_EQ(page->NewButton->focusPolicy() & Qt::TabFocus, Qt::TabFocus);
    testing_support::key(page->NewButton, Qt::Key_Space);   // New
    EXPECT_EQ(page->DeleteButton->text(), QStringLiteral("Cancel"));
    testing_support::type(page->NameField, QStringLiteral("Kettle"));
    EXPECT_EQ(page->NewButton->text(), QStringLiteral("Save"));
    testing_support::key(page->NameField, Qt::Key_Return);   // Save
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM t_inventory_item WHERE item_name = 'Kettle'")).toInt64(), 1);
    EXPECT_EQ(page->NewButton->text(), QStringLiteral("New"));
    EXPECT_EQ(page->DeleteButton->text(), QStringLiteral("Delete"));
    // Return in the list now starts a new item, because the buttons have changed state since the
    // page opened. The name field is empty, so Kettle did not stay on show.
    testing_support::key(page->InventoryListBox, Qt::Key_Return);   // New
    EXPECT_EQ(page->DeleteButton->text(), QStringLiteral("Cancel"));
    EXPECT_EQ(page->NameField->text(), QString());
    testing_support::type(page->NameField, QStringLiteral("Lamp"));
    testing_support::key(page->NewButton, Qt::Key_Space);   // Save
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM t_inventory_item")).toInt64(), 2);
}

// The first showing lists and shows the first item as the program's
// start-up would: nothing answers Return until the first change of state
// (an edit, another item shown), and New alone does not make Save the
// default. Typing an item into the empty page is such a change.
TEST_F(InventoryKeyboardTest, TheFirstShowingLeavesReturnToTheFirstChangeOfState)
{
    DatabaseSchema::CreateInventoryItemTable(*Data::MainDB);
    // Written by direct SQL with neither category nor location. That matters further down: New
    // then has no pop-up to empty and so is not an edit.
    Data::MainDB->sqlExecute(QStringLiteral("INSERT INTO t_inventory_item (item_name, count) VALUES ('Drill', '1')"));
    Data::MainDB->sqlExecute(QStringLiteral("INSERT INTO t_inventory_item (item_name, count) VALUES ('Tent', '1')"));
    auto page = openPage<InventoryContainerControl>(Pages::Inventory);
    testing_support::settle();
    ASSERT_EQ(page->NameField->text(), QStringLiteral("Drill"));
    EXPECT_FALSE(page->NewButton->isDefault());
    // Tries Return in the search field, the list and the name field. The casts give the three
    // widgets one common type for the braces.
    for (QWidget* w : {static_cast<QWidget*>(page->SearchField1), static_cast<QWidget*>(page->InventoryListBox),
                       static_cast<QWidget*>(page->NameField)})
        testing_support::key(w, Qt::Key_Return);
    EXPECT_EQ(page->NameField->text(), QStringLiteral("Drill")) << "Return started no item";
    EXPECT_EQ(page->DeleteButton->text(), QStringLiteral("Delete"));

    page->NewButton->click();   // nothing chosen to empty: no edit yet
    EXPECT_EQ(page->NewButton->text(), QStringLiteral("New"));
    EXPECT_FALSE(page->NewButton->isDefault());
    // Cancel shows the stored item again and is the first change of the buttons' state, so from
    // here on New is the default button and answers Return.
    page->DeleteButton->click();   // Cancel: Drill again, at rest
    EXPECT_EQ(page->NameField->text(), QStringLiteral("Drill"));
    EXPECT_TRUE(page->NewButton->isDefault());
    testing_support::key(page->SearchField1, Qt::Key_Return);   // New
    EXPECT_EQ(page->DeleteButton->text(), QStringLiteral("Cancel"));
    EXPECT_EQ(page->NameField->text(), QString());

    // An empty page: the first typed letter makes Save the default.
    page.reset();
    Data::MainDB->sqlExecute(QStringLiteral("DELETE FROM t_inventory_item"));
    page = openPage<InventoryContainerControl>(Pages::Inventory);
    testing_support::settle();
    testing_support::type(page->NameField, QStringLiteral("Kettle"));
    EXPECT_EQ(page->NewButton->text(), QStringLiteral("Save"));
    testing_support::key(page->NameField, Qt::Key_Return);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM t_inventory_item WHERE item_name = 'Kettle'")).toInt64(), 1);
}

// The field New or a refused value gives the focus to is brought on show
// with its page, whichever page of the panel was in front, so that what is
// typed next is seen where it goes.
TEST_F(InventoryKeyboardTest, TheFieldGivenTheFocusIsOnShow)
{
    DatabaseSchema::CreateInventoryItemTable(*Data::MainDB);
    Data::MainDB->sqlExecute(QStringLiteral("INSERT INTO t_inventory_item (item_name, count) VALUES ('Drill', '1')"));
    auto page = openPage<InventoryContainerControl>(Pages::Inventory);
    // Qt gives a widget the keyboard focus only in an active window, so without this focusWidget()
    // would have nothing to report.
    page->activateWindow();
    testing_support::settle();
    struct Case {
        int inFront;          // the panel's page shown before
        bool refusedCount;    // Save with a quantity that is no count; else New
    } cases[] = {{1, false}, {2, false}, {1, true}, {2, true}};
    for (const Case& c : cases) {
        // Puts the case into one number for the failure message: 21 is page 2 in front with a
        // refused quantity, 10 is page 1 with New.
        SCOPED_TRACE(c.inFront * 10 + int(c.refusedCount));
        QLineEdit* expected = c.refusedCount ? page->QuantityField : page->NameField;
        // Past the field's own typing limit, as a paste or an import gives it.
        if (c.refusedCount)
            page->QuantityField->setText(QStringLiteral("2.5"));
        page->SegmentedButton1->setCurrentIndex(c.inFront);
        if (c.refusedCount)
            dialogs.expect(QStringLiteral("Quantity is not a number, please correct."));
        // With the quantity changed the button reads Save and the save is refused; without a
        // change it reads New. Both ways the panel has to return to page 0, where the two fields
        // are.
        page->NewButton->click();
        testing_support::settle();
        dialogs.verifyAllShown();
        // The row of buttons and the panel each keep an index of their own, so both are checked to
        // be on the same page.
        EXPECT_EQ(page->SegmentedButton1->currentIndex(), 0);
        EXPECT_EQ(page->TabPanel1->currentIndex(), 0);
        EXPECT_TRUE(expected->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), expected);
        // Takes back the new entry or the refused quantity, so the next case starts from Drill at
        // rest.
        page->DeleteButton->click();   // Cancel
        testing_support::settle();
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM t_inventory_item")).toInt64(), 1);
}

} // namespace

namespace {

using namespace inventory_test;

using testing_support::settle;

class InventoryLayoutTest : public PageFixture {};

// At the window's least size the page is 1150 x 680: what follows the right
// and bottom edges moves or grows by 72 and -120, the rest stays.
TEST_F(InventoryLayoutTest, AtTheLeastWindowSizeEachControlFollowsItsEdges)
{
    DatabaseSchema::CreateInventoryItemTable(*Data::MainDB);
    auto page = openPage<InventoryContainerControl>(Pages::Inventory);
    page->resize(1150, 680);
    page->show();
    settle();
    page->SegmentedButton1->setCurrentIndex(1);   // "Notes", for the note's height
    settle();
    // The controls sit inside panels, so their own positions are relative to those. Mapping the
    // corner to the page makes all the rectangles comparable.
    auto frame = [&](const QWidget* w) { return QRect(w->mapTo(page.get(), QPoint(0, 0)), w->size()); };
    struct Case {
        const QWidget* control;
        QRect expected;
    };
    // The rectangles fit together: the header and the list are 718 wide and the panel's 432 beside
    // them make 1150; the header's 220 and the list's 460 make the height of 680. A change to one
    // size has to be carried to its neighbours.
    const Case cases[] = {
        {page->HeaderRectangle, QRect(0, 0, 718, 220)},
        {page->InventoryListBox, QRect(0, 220, 718, 460)},
        {page->TabPanel1, QRect(718, 37, 432, 607)},
        {page->SegmentedButton1, QRect(840, 14, 198, 24)},
        {page->PushButton1, QRect(730, 640, 204, 20)},
        {page->DeleteButton, QRect(958, 640, 80, 20)},
        {page->NewButton, QRect(1050, 640, 80, 20)},
        {page->NoteField, QRect(738, 75, 391, 549)},
        {page->CategoryFilterPopup, QRect(20, 133, 190, 20)},
        {page->LocationFilterPopup, QRect(236, 133, 190, 20)},
        {page->VehiclePopup, QRect(438, 133, 190, 20)},
        {page->SearchField1, QRect(21, 165, 275, 22)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(frame(c.control), c.expected) << c.control->objectName().toStdString();
    // The title in its box, centred, the whole word shown.
    const QRect title = frame(page->Label2);
    EXPECT_EQ(title.topLeft(), QPoint(59, 34));
    EXPECT_EQ(title.height(), 58);
    // Only a least width is given for the title, because the width of its text depends on the font
    // of the machine.
    EXPECT_GE(title.width(), 183);
    EXPECT_GE(title.width(), page->Label2->sizeHint().width());
    EXPECT_EQ(page->Label2->font().pixelSize(), 42);
    EXPECT_TRUE(page->Label2->alignment() & Qt::AlignHCenter);
    // The filter captions end where their boxes end, right-aligned.
    for (auto [label, right] : {std::pair{page->CategoryFilterLabel1, 78}, std::pair{page->LocationFilterLabel, 288},
                                std::pair{page->VehicleFilterLabel, 482}}) {
        // QRect::right() is left + width - 1, the last pixel inside, so 1 is added to get the edge
        // itself: a box from 20 with width 58 has right() 77 and ends at 78.
        EXPECT_EQ(frame(label).right() + 1, right) << label->objectName().toStdString();
        EXPECT_TRUE(label->alignment() & Qt::AlignRight) << label->objectName().toStdString();
        EXPECT_EQ(label->font().pixelSize(), 13) << label->objectName().toStdString();
    }
    for (const QWidget* filter : {static_cast<QWidget*>(page->CategoryFilterPopup), static_cast<QWidget*>(page->LocationFilterPopup)})
        EXPECT_EQ(filter->font().pixelSize(), 12) << filter->objectName().toStdString();
    for (const QWidget* field : std::initializer_list<const QWidget*>{page->NameField, page->QuantityField, page->MakeField,
                                                                      page->ModelField, page->SerialField, page->ValueField,
                                                                      page->DateAcquiredField, page->NoteField}) {
        EXPECT_EQ(field->palette().color(QPalette::Base), QColor(Qt::white)) << field->objectName().toStdString();
        EXPECT_EQ(field->palette().color(QPalette::Text), QColor(Qt::black)) << field->objectName().toStdString();
    }
    // The field captions, 13 px bold.
    const QList<QLabel*> captions = page->findChildren<QLabel*>(QStringLiteral("Label1"));
    EXPECT_EQ(captions.size(), 11);
    for (const QLabel* c : captions) {
        EXPECT_EQ(c->font().pixelSize(), 13) << c->text().toStdString();
        EXPECT_TRUE(c->font().bold()) << c->text().toStdString();
    }
    // The captions' corners, the panel moved 72 right.
    const std::pair<int, QPoint> corners[] = {{1, {737, 57}},  {15, {1068, 57}}, {22, {737, 109}}, {23, {939, 109}},
                                              {21, {737, 163}}, {24, {994, 163}}, {17, {738, 217}}, {14, {942, 217}},
                                              {25, {738, 303}}, {26, {738, 359}}};
    for (const auto& [index, corner] : corners) {
        const auto found = std::find_if(captions.begin(), captions.end(),
                                        [index](const QLabel* c) { return c->property("index").toInt() == index; });
        // Ends the test if no caption has this index, before the iterator is read on the next
        // line.
        ASSERT_NE(found, captions.end()) << index;
        EXPECT_EQ(frame(*found).topLeft(), corner) << index;
    }
}

} // namespace

// The two checks count in inventory_table and not in the table the page lists. The item "New"
// stands only in t_inventory_item with Tools and RV, so counting there would give 1 for each.
TEST_F(InventoryOlderPathTest, ThePageDeleteChecksCountTheOlderTableByWholeValue)
{
    auto page = openPage<InventoryContainerControl>(Pages::Inventory);
    exec(QStringLiteral("INSERT INTO t_inventory_item(item_name, category, location) VALUES ('New', 'Tools', 'RV')"));
    for (const char* n : {"A", "B", "C"})
        exec(QStringLiteral("INSERT INTO inventory_table(item_name, category, location) VALUES ('%1', 'Tools', "
                            "'RV->Basement')")
                 .arg(QString::fromUtf8(n)));
    struct Case {
        bool category;
        const char* value;
        qint64 count;
    };
    // Tools is used by the three rows A, B and C. "RV" gives 0 although all three are in
    // "RV->Basement", so a location inside another is not counted as that other one.
    const Case cases[] = {{true, "Tools", 3}, {true, "Bath", 0}, {false, "RV", 0}, {false, "RV->Basement", 3}};
    for (const Case& c : cases) {
        const QString v = QString::fromUtf8(c.value);
        EXPECT_EQ(c.category ? page->CategoryDelCkItem(v) : page->LocationDelCkItem(v), c.count) << c.value;
    }
}

namespace {

// During a new entry a refill chooses the row of the item shown before it
// (the first row when none was) as a user's choice would: a blank entry gives
// way to that item, a typed one is asked about first. New over an item with
// a category or location empties them, and that is an edit too.
TEST_F(InventoryPageTest, ARefillDuringANewEntryChoosesTheItemShownBefore)
{
    struct Case {
        bool itemShown;
        bool drillPlaced;   // Drill has a category and a location
        const char* typed;
        Button answer;
        const char* shownAfter;
        qint64 rows;
    } cases[] = {
        {true, false, "", Button::Cancel, "Drill", 2},     // blank entry: no question
        {true, true, "", Button::Cancel, "", 2},           // emptied choices: asked, Cancel keeps the entry
        {true, true, "Soap", Button::Cancel, "Soap", 2},   // Cancel keeps the entry
        {true, true, "Soap", Button::Action, "Drill", 3},  // Save stores it, then shows Drill
        {false, true, "", Button::Cancel, "", 2},          // nothing listed before: the first row
    };
    for (const Case& c : cases) {
        exec(QStringLiteral("DELETE FROM t_inventory_item"));
        item(QStringLiteral("Drill"), c.drillPlaced ? QStringLiteral("Tools") : QString(),
             c.drillPlaced ? QStringLiteral("RV") : QString());
        item(QStringLiteral("Tent"), QStringLiteral("Camping"), QStringLiteral("RV"));
        auto page = open();
        if (!c.itemShown)
            choose(page->CategoryFilterPopup, QStringLiteral("Bath"));
        page->NewButton->click();
        if (*c.typed)
            testing_support::retype(page->NameField, QString::fromUtf8(c.typed));
        // Reads the first character of the typed text, which is the closing zero for an empty
        // text. An entry is asked about if something was typed or if New emptied Drill's values.
        const bool asked = *c.typed || c.drillPlaced;
        const size_t before = dialogs.shown().size();
        if (asked)
            dialogs.expect(QStringLiteral("Do you want to save changes to Inventory Item Record?"), c.answer);
        // The refill lists Drill.
        if (c.drillPlaced)
            choose(page->CategoryFilterPopup, QStringLiteral("Tools"));
        else
            testing_support::retype(page->SearchField1, QStringLiteral("Dr"));
        settle();
        dialogs.verifyAllShown();
        EXPECT_EQ(dialogs.shown().size() - before, asked ? 1u : 0u) << c.typed;
        EXPECT_EQ(page->NameField->text(), QString::fromUtf8(c.shownAfter)) << c.typed;
        // Drill's row is selected whichever answer was given, even where Cancel leaves the new
        // entry on the pages.
        EXPECT_EQ(page->InventoryListBox->ListIndex(), rowOf(*page, QStringLiteral("Drill"))) << c.typed;
        EXPECT_EQ(count(QStringLiteral("t_inventory_item")), c.rows) << c.typed;
    }
}

// A new item saved while the search or filters list nothing gives way to the
// item shown before it was begun, or to empty pages when none was.
TEST_F(InventoryPageTest, ANewItemNoRowListsLeavesTheItemShownBefore)
{
    struct Case {
        bool itemBefore;
        const char* shownAfter;
    } cases[] = {{true, "Drill"}, {false, ""}};
    for (const Case& c : cases) {
        exec(QStringLiteral("DELETE FROM t_inventory_item"));
        // -1 is also what SelectedItemID gives when no item is on show, so the one comparison
        // further down serves both cases.
        const qint64 drill = c.itemBefore ? item(QStringLiteral("Drill"), QStringLiteral("Tools"), QStringLiteral("RV")) : -1;
        auto page = open();
        // No item is in Bath, so the list is empty from here on. In the first case Drill stays on
        // the pages without a row.
        choose(page->CategoryFilterPopup, QStringLiteral("Bath"));
        ASSERT_EQ(page->InventoryListBox->ListCount(), 0);
        page->NewButton->click();
        testing_support::retype(page->NameField, QStringLiteral("Soap"));
        testing_support::retype(page->MakeField, QStringLiteral("Acme"));
        choose(page->CategoryPopup, QStringLiteral("Tools"));
        page->NewButton->click();
        settle();
        EXPECT_EQ(stored(QStringLiteral("make"), QStringLiteral("Soap")), QStringLiteral("Acme")) << c.shownAfter;
        EXPECT_EQ(page->InventoryListBox->ListCount(), 0);
        // Soap is stored but can't be listed, so the pages return to what they showed before it.
        // Drill was stored without a make, so the make is empty in both cases and "Acme" can't
        // have been left over.
        EXPECT_EQ(page->NameField->text(), QString::fromUtf8(c.shownAfter));
        EXPECT_EQ(page->MakeField->text(), QString());
        EXPECT_EQ(page->SelectedItemID(), drill);
        EXPECT_EQ(page->NewButton->text(), RecordEditor::kNew) << c.shownAfter;
        EXPECT_FALSE(page->Editor().HasUnsavedEdits()) << c.shownAfter;
        // A later save goes to the item on show, not to a copy of the new one.
        if (c.itemBefore) {
            testing_support::retype(page->SerialField, QStringLiteral("SN-2"));
            page->NewButton->click();
            EXPECT_EQ(stored(QStringLiteral("serial"), QStringLiteral("Drill")), QStringLiteral("SN-2"));
            // Drill and Soap: the later save updated Drill and did not store Soap's values a
            // second time.
            EXPECT_EQ(count(QStringLiteral("t_inventory_item")), 2);
        }
    }
}

} // namespace

namespace {

// At rest the Delete button reads Delete while the list shows items and
// keeps its caption while it shows none; Cancel with no row selected shows
// the stored item the edits began on again.
TEST_F(InventoryPageTest, TheRestCaptionFollowsTheListedItemsAndCancelShowsTheItemAgain)
{
    struct Case {
        const char* filter;   // chosen before the edit
        bool newItem;         // a new item is saved first, then one edited
        const char* deleteAfterSave;
        const char* deleteAfterCancel;
    } cases[] = {
        {"Bath", true, "Cancel", "Cancel"},      // nothing listed: the caption stays
        {"Camping", false, "Delete", "Delete"},  // the item on show is not listed, another is
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filter);
        exec(QStringLiteral("DELETE FROM t_inventory_item"));
        item(QStringLiteral("Drill"), QStringLiteral("Tools"), QStringLiteral("RV"));
        item(QStringLiteral("Tent"), QStringLiteral("Camping"), QStringLiteral("Home"));
        auto page = open();
        choose(page->CategoryFilterPopup, QString::fromUtf8(c.filter));
        ASSERT_EQ(page->NameField->text(), QStringLiteral("Drill"));
        ASSERT_EQ(page->InventoryListBox->ListIndex(), -1);
        if (c.newItem) {
            page->NewButton->click();
            testing_support::retype(page->NameField, QStringLiteral("Soap"));
            page->NewButton->click();
            ASSERT_EQ(count(QStringLiteral("t_inventory_item")), 3);
            // Soap has no row under this filter, so the pages have gone back to Drill, and the
            // edit that follows is made on Drill.
            ASSERT_EQ(page->NameField->text(), QStringLiteral("Drill"));
            EXPECT_EQ(page->DeleteButton->text(), QString::fromUtf8(c.deleteAfterSave));
        }
        testing_support::retype(page->SerialField, QStringLiteral("SN-9"));
        ASSERT_EQ(page->DeleteButton->text(), RecordEditor::kCancel);
        page->DeleteButton->click();
        EXPECT_EQ(page->NameField->text(), QStringLiteral("Drill"));
        EXPECT_EQ(page->SerialField->text(), QString());
        EXPECT_EQ(page->CategoryPopup->Text(), QStringLiteral("Tools"));
        EXPECT_EQ(page->NewButton->text(), RecordEditor::kNew);
        EXPECT_EQ(page->DeleteButton->text(), QString::fromUtf8(c.deleteAfterCancel));
        EXPECT_FALSE(page->Editor().HasUnsavedEdits());
        // What shows is the stored item: a save now writes to it.
        testing_support::retype(page->MakeField, QStringLiteral("Acme"));
        page->NewButton->click();
        EXPECT_EQ(stored(QStringLiteral("make"), QStringLiteral("Drill")), QStringLiteral("Acme"));
        // The serial typed before the Cancel was dropped for good: the later save of the make did
        // not carry it into the table.
        EXPECT_EQ(stored(QStringLiteral("serial"), QStringLiteral("Drill")), QString());
    }
}

// A new item whose add fails (at its statement or its commit) is not stored,
// so it holds no id: Cancel shows the item shown before New, and a second
// Save stores the new item once.
TEST_F(InventoryPageTest, ANewItemWhoseAddFailsHoldsNoIdAndCancelShowsTheItemBefore)
{
    // The add can fail in two places. When the COMMIT fails the INSERT has already run, so the row
    // has to be undone, and the count of one after it shows that it was.
    for (const char* statement : {"INSERT INTO t_inventory_item", "COMMIT"}) {
        SCOPED_TRACE(statement);
        exec(QStringLiteral("DELETE FROM t_inventory_item"));
        item(QStringLiteral("Drill"), QStringLiteral("Tools"), QStringLiteral("RV"));
        auto page = open();
        ASSERT_EQ(page->NameField->text(), QStringLiteral("Drill"));
        page->NewButton->click();
        testing_support::retype(page->NameField, QStringLiteral("Soap"));
        dialogs.expect(QStringLiteral("interrupted"));
        {
            testing_support::StatementFault fault(Data::MainDB->handle(), statement);
            page->NewButton->click();   // Save
            EXPECT_EQ(fault.fired(), 1);
        }
        dialogs.verifyAllShown();
        EXPECT_EQ(count(QStringLiteral("t_inventory_item")), 1);
        EXPECT_EQ(page->NewButton->text(), RecordEditor::kSave);
        // -1 means that the pages stand for no stored item. If the id given by the failed insert
        // were kept, the next save would try to update a row that does not exist.
        EXPECT_EQ(page->Form().ShownItemID(), -1);
        ASSERT_EQ(page->DeleteButton->text(), RecordEditor::kCancel);
        page->DeleteButton->click();
        EXPECT_EQ(page->NameField->text(), QStringLiteral("Drill"));
        EXPECT_FALSE(page->Editor().HasUnsavedEdits());
    }
}

// Cancel after Cancel at the question drops the edits of the item they were
// made on and shows that item again, under its own row, so that Delete then
// takes the item on show and not the row chosen at the question.
TEST_F(InventoryPageTest, CancelAfterTheQuestionShowsTheItemTheEditsWereMadeOn)
{
    struct Case {
        const char* what;
        bool newItem;   // the edits are a new item begun over Alpha
    } cases[] = {{"edited item", false}, {"new item", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        exec(QStringLiteral("DELETE FROM t_inventory_item"));
        item(QStringLiteral("Alpha"), QStringLiteral("Tools"), QStringLiteral("RV"), QStringLiteral("a"));
        item(QStringLiteral("Beta"), QStringLiteral("Bath"), QStringLiteral("Home"), QStringLiteral("b"));
        auto page = open();
        // In the second case the edits are a new item begun while Alpha was shown, so Alpha is the
        // item to go back to in both.
        if (c.newItem) {
            page->NewButton->click();
            testing_support::retype(page->NameField, QStringLiteral("Gamma"));
        } else {
            testing_support::retype(page->MakeField, QStringLiteral("edited"));
        }
        dialogs.expect(QStringLiteral("Do you want to save changes to Inventory Item Record?"), Button::Cancel);
        // Cancel at the question leaves Beta's row selected under Alpha's edits. This is the state
        // in which a Delete going by the row would take the wrong item.
        page->InventoryListBox->SetListIndex(rowOf(*page, QStringLiteral("Beta")));
        settle();
        ASSERT_EQ(page->DeleteButton->text(), RecordEditor::kCancel);
        page->DeleteButton->click();
        settle();
        EXPECT_EQ(page->NameField->text(), QStringLiteral("Alpha"));
        EXPECT_EQ(page->MakeField->text(), QStringLiteral("a"));
        EXPECT_EQ(page->InventoryListBox->ListIndex(), rowOf(*page, QStringLiteral("Alpha")));
        EXPECT_EQ(page->NewButton->text(), RecordEditor::kNew);
        EXPECT_EQ(page->DeleteButton->text(), RecordEditor::kDelete);
        EXPECT_FALSE(page->Editor().HasUnsavedEdits());
        dialogs.expect(QStringLiteral("Do you want to delete the selected record?"), Button::Action);
        page->DeleteButton->click();
        settle();
        dialogs.verifyAllShown();
        // Alpha, the item on show, was deleted and Beta is left, although Beta was the last row
        // clicked.
        EXPECT_EQ(names(*page), (QStringList{"Beta"}));
        EXPECT_EQ(count(QStringLiteral("t_inventory_item")), 1);
    }
}

// A Cancel whose read of the item on show fails keeps its edits pending,
// whether or not the search and filters list the item: left at rest they
// would be stored by the next save. A later Cancel shows the item as stored.
TEST_F(InventoryPageTest, ACancelWhoseItemCannotBeReadKeepsTheEditsPending)
{
    // Under "All" Drill has a row; under "Camping" it is only on the pages. The two cases differ
    // in whether the list still has the item that Cancel has to read.
    for (const char* filter : {"All", "Camping"}) {
        SCOPED_TRACE(filter);
        exec(QStringLiteral("DELETE FROM t_inventory_item"));
        item(QStringLiteral("Drill"), QStringLiteral("Tools"), QStringLiteral("RV"), QStringLiteral("d"));
        item(QStringLiteral("Tent"), QStringLiteral("Camping"), QStringLiteral("Home"), QStringLiteral("t"));
        auto page = open();
        choose(page->CategoryFilterPopup, QString::fromUtf8(filter));
        ASSERT_EQ(page->NameField->text(), QStringLiteral("Drill"));
        testing_support::retype(page->MakeField, QStringLiteral("dropped"));
        log.lines.clear();
        {
            // Fails the read of the item's stored values, which Cancel needs to replace the edits.
            // Without those values the pages can't go back, so the edits and the Save and Cancel
            // buttons stay.
            testing_support::StatementFault fault(Data::MainDB->handle(), "SELECT item_name, category");
            page->DeleteButton->click();   // Cancel
            settle();
            ASSERT_EQ(fault.fired(), 1);
        }
        EXPECT_TRUE(log.lines.join(QLatin1Char('\n')).contains(QStringLiteral("InventoryContainerControl.RefreshDetailArea: ")));
        EXPECT_EQ(page->NameField->text(), QStringLiteral("Drill"));
        EXPECT_EQ(page->MakeField->text(), QStringLiteral("dropped"));
        EXPECT_EQ(page->NewButton->text(), RecordEditor::kSave);
        EXPECT_EQ(page->DeleteButton->text(), RecordEditor::kCancel);
        EXPECT_TRUE(page->Editor().HasUnsavedEdits());
        page->DeleteButton->click();   // Cancel again, the item readable
        settle();
        EXPECT_EQ(page->MakeField->text(), QStringLiteral("d"));
        EXPECT_EQ(page->NewButton->text(), RecordEditor::kNew);
        EXPECT_FALSE(page->Editor().HasUnsavedEdits());
        // The stored make is still "d": neither Cancel wrote anything.
        EXPECT_EQ(stored(QStringLiteral("make"), QStringLiteral("Drill")), QStringLiteral("d"));
        dialogs.verifyAllShown();
    }
}

// Save at the question before another item, when the list cannot be read
// again after it: the edits are stored into the item they were made on and
// the item chosen is shown, read by its id; the next save goes to it.
TEST_F(InventoryPageTest, AQuestionsSaveWhoseListCannotBeReadShowsTheItemChosen)
{
    item(QStringLiteral("Alpha"), QStringLiteral("Tools"), QStringLiteral("RV"), QStringLiteral("a"));
    item(QStringLiteral("Gamma"), QStringLiteral("Tools"), QStringLiteral("RV"), QStringLiteral("g"));
    auto page = open();
    // Both names contain an a, so both items stay listed, but now as the result of a search.
    testing_support::retype(page->SearchField1, QStringLiteral("a"));
    settle();
    ASSERT_EQ(page->NameField->text(), QStringLiteral("Alpha"));
    testing_support::retype(page->MakeField, QStringLiteral("edited"));
    log.lines.clear();
    dialogs.expect(QStringLiteral("Do you want to save changes to Inventory Item Record?"), Button::Action);
    {
        // The saved item's row, then the list.
        testing_support::StatementFault fault(Data::MainDB->handle(), "SELECT * FROM (");
        // Two reads fail one after the other. The first would bring only the saved row up to date;
        // the page then turns to reading the whole list, which fails as well. The count of two
        // below confirms that both were tried.
        fault.thenFail("SELECT id, item_name");
        page->InventoryListBox->SetListIndex(rowOf(*page, QStringLiteral("Gamma")));
        settle();
        ASSERT_EQ(fault.fired(), 2);
    }
    dialogs.verifyAllShown();
    EXPECT_TRUE(log.lines.join(QLatin1Char('\n')).contains(QStringLiteral("InventoryContainerControl.RefreshInventoryListBox: ")));
    EXPECT_EQ(stored(QStringLiteral("make"), QStringLiteral("Alpha")), QStringLiteral("edited"));
    EXPECT_EQ(page->InventoryListBox->ListCount(), 0);
    // No row is left to read Gamma from, so it has to come by the id noted when its row was
    // chosen. The serial saved next goes to Gamma, which shows that the pages hold its id and no
    // longer Alpha's.
    EXPECT_EQ(page->NameField->text(), QStringLiteral("Gamma"));
    EXPECT_EQ(page->MakeField->text(), QStringLiteral("g"));
    EXPECT_EQ(page->NewButton->text(), RecordEditor::kNew);
    EXPECT_FALSE(page->Editor().HasUnsavedEdits());
    testing_support::retype(page->SerialField, QStringLiteral("SN-1"));
    page->NewButton->click();
    settle();
    EXPECT_EQ(stored(QStringLiteral("serial"), QStringLiteral("Gamma")), QStringLiteral("SN-1"));
    EXPECT_EQ(stored(QStringLiteral("serial"), QStringLiteral("Alpha")), QString());
    EXPECT_EQ(stored(QStringLiteral("make"), QStringLiteral("Alpha")), QStringLiteral("edited"));
    EXPECT_EQ(count(QStringLiteral("t_inventory_item")), 2);
    dialogs.verifyAllShown();
}

// The question before quitting is asked whenever an item is listed, edited
// or not: Save stores the item and leaves the New button without caption,
// Cancel answers true and changes nothing.
TEST_F(InventoryPageTest, TheQuitQuestionIsAskedWheneverItemsAreListed)
{
    struct Case {
        bool items;
        const char* typed;   // into the make field first
        Button answer;
        bool cancelled;
        const char* newCaption;
        // The fourth column is the result of ItemSaveAtQuit: true means that the user cancelled.
        // With no items there is no question and the result is false. After Save the caption is
        // empty, and after Cancel it is what it was before.
        const char* storedMake;
    } cases[] = {
        {false, "", Button::Cancel, false, "New", ""},
        {true, "", Button::Cancel, true, "New", ""},
        {true, "", Button::Action, false, "", ""},
        {true, "Acme", Button::Cancel, true, "Save", ""},
        {true, "Acme", Button::Action, false, "", "Acme"},
    };
    for (const Case& c : cases) {
        // Builds a label such as "Acme listed" followed by the answer's number as a digit, so a
        // failing case can be told from the others.
        SCOPED_TRACE(std::string(c.typed) + (c.items ? " listed" : " none") + char('0' + int(c.answer)));
        exec(QStringLiteral("DELETE FROM t_inventory_item"));
        if (c.items)
            item(QStringLiteral("Drill"), QStringLiteral("Tools"), QStringLiteral("RV"));
        auto page = open();
        if (*c.typed)
            testing_support::retype(page->MakeField, QString::fromUtf8(c.typed));
        const size_t before = dialogs.shown().size();
        if (c.items)
            dialogs.expect(QStringLiteral("Do you want to save changes to Inventory Item Record?"), c.answer);
        EXPECT_EQ(page->ItemSaveAtQuit(), c.cancelled);
        dialogs.verifyAllShown();
        // The count is taken from before the call, because shown() gathers the dialogs of all the
        // cases in this test.
        EXPECT_EQ(dialogs.shown().size() - before, c.items ? 1u : 0u);
        EXPECT_EQ(page->NewButton->text(), QString::fromUtf8(c.newCaption));
        if (c.items) {
            EXPECT_EQ(stored(QStringLiteral("make"), QStringLiteral("Drill")), QString::fromUtf8(c.storedMake));
        }
    }
}

// An item whose read fails leaves the detail pages empty at rest; what is
// then typed there is a new item, never written over the unread one.
TEST_F(InventoryPageTest, AnItemThatCannotBeReadIsNotOverwrittenByTheEmptiedPages)
{
    item(QStringLiteral("Alpha"), QStringLiteral("Tools"), QStringLiteral("RV"), QStringLiteral("a"));
    const qint64 beta = item(QStringLiteral("Beta"), QStringLiteral("Bath"), QStringLiteral("Home"), QStringLiteral("b"));
    auto page = open();
    log.lines.clear();
    {
        // Only the read of Beta's details fails. The list and Beta's row stay as they were, so the
        // row stands for an item that the pages don't show.
        testing_support::StatementFault fault(Data::MainDB->handle(), "SELECT item_name, category");
        page->InventoryListBox->SetListIndex(rowOf(*page, QStringLiteral("Beta")));
        settle();
        EXPECT_EQ(fault.fired(), 1);
    }
    ASSERT_EQ(log.lines.size(), 1);
    EXPECT_TRUE(log.lines.first().startsWith(QStringLiteral("InventoryContainerControl.RefreshDetailArea: ")));
    EXPECT_EQ(page->NameField->text(), QString());
    EXPECT_EQ(page->MakeField->text(), QString());
    EXPECT_EQ(page->NewButton->text(), QStringLiteral("New"));
    EXPECT_EQ(page->DeleteButton->text(), QStringLiteral("Delete"));

    // Typing on the emptied pages starts a new item. Had the pages kept Beta's id, this save would
    // have renamed Beta to Gamma and cleared its other values.
    testing_support::retype(page->NameField, QStringLiteral("Gamma"));
    ASSERT_EQ(page->NewButton->text(), QStringLiteral("Save"));
    page->NewButton->click();
    settle();
    EXPECT_EQ(count(QStringLiteral("t_inventory_item")), 3);
    // The same id, make and category as before: Beta was not deleted and stored again either.
    EXPECT_EQ(stored(QStringLiteral("id"), QStringLiteral("Beta")), QString::number(beta));
    EXPECT_EQ(stored(QStringLiteral("make"), QStringLiteral("Beta")), QStringLiteral("b"));
    EXPECT_EQ(stored(QStringLiteral("category"), QStringLiteral("Beta")), QStringLiteral("Bath"));
    EXPECT_EQ(page->NameField->text(), QStringLiteral("Gamma"));
    dialogs.verifyAllShown();
}

// An item saved whose reading back fails stays on the pages with its id: a
// further save updates it, never stores the pages as another item.
TEST_F(InventoryPageTest, ASavedItemThatCannotBeReadBackStaysOnShow)
{
    // An update and an add are both tried, since the add is the harder one: its id is new and has
    // to be kept although the item could not be read back.
    for (const bool adding : {false, true}) {
        SCOPED_TRACE(adding ? "added" : "updated");
        exec(QStringLiteral("DELETE FROM t_inventory_item"));
        item(QStringLiteral("Alpha"), QStringLiteral("Tools"), QStringLiteral("RV"), QStringLiteral("a"));
        auto page = open();
        page->InventoryListBox->SetListIndex(rowOf(*page, QStringLiteral("Alpha")));
        settle();
        const QString name = adding ? QStringLiteral("Beta") : QStringLiteral("Alpha");
        if (adding) {
            page->NewButton->click();   // New
            testing_support::retype(page->NameField, name);
        }
        testing_support::retype(page->MakeField, QStringLiteral("first"));
        log.lines.clear();
        {
            // The statement that stores the item works; what fails is reading its details again
            // for the pages. That is why the table already holds "first" while the log has one
            // line.
            testing_support::StatementFault fault(Data::MainDB->handle(), "SELECT item_name, category");
            page->NewButton->click();
            settle();
            ASSERT_EQ(fault.fired(), 1);
        }
        ASSERT_EQ(log.lines.size(), 1);
        EXPECT_TRUE(log.lines.first().startsWith(QStringLiteral("InventoryContainerControl.RefreshDetailArea: ")));
        EXPECT_EQ(stored(QStringLiteral("make"), name), QStringLiteral("first"));
        EXPECT_EQ(page->NameField->text(), name);
        EXPECT_EQ(page->MakeField->text(), QStringLiteral("first"));
        EXPECT_EQ(page->NewButton->text(), QStringLiteral("New"));
        testing_support::retype(page->MakeField, QStringLiteral("second"));
        page->NewButton->click();
        settle();
        dialogs.verifyAllShown();
        // The second save has to be an update in both cases: Alpha alone makes one row, Alpha and
        // Beta two. A lost id would have tried to store Beta once more.
        EXPECT_EQ(count(QStringLiteral("t_inventory_item")), adding ? 2 : 1);
        EXPECT_EQ(stored(QStringLiteral("make"), name), QStringLiteral("second"));
    }
}

// An item deleted behind the page is not saved over: the user is told, the
// edits stay on show with Save/Cancel and no row is written.
TEST_F(InventoryPageTest, AnItemGoneBehindThePageIsToldAndKeepsItsEdits)
{
    for (const char* n : {"A", "B", "C"})
        item(QString::fromUtf8(n), QStringLiteral("Tools"), QStringLiteral("RV"));
    auto page = open();
    page->InventoryListBox->SetListIndex(rowOf(*page, QStringLiteral("B")));
    settle();
    // Removes the row without the page knowing, as another program on the same database might. The
    // list still has B and the pages still hold its id.
    exec(QStringLiteral("DELETE FROM t_inventory_item WHERE item_name = 'B'"));
    testing_support::retype(page->MakeField, QStringLiteral("edited"));
    dialogs.expect(QStringLiteral("The item 'B' is no longer in the database; nothing was saved."));
    page->NewButton->click();
    settle();
    dialogs.verifyAllShown();
    // Only A and C are left: B was not stored again from the pages. Its edits stay on show under
    // Save and Cancel, so what was typed is not lost.
    EXPECT_EQ(count(QStringLiteral("t_inventory_item")), 2);
    EXPECT_EQ(page->NameField->text(), QStringLiteral("B"));
    EXPECT_EQ(page->MakeField->text(), QStringLiteral("edited"));
    EXPECT_EQ(page->NewButton->text(), RecordEditor::kSave);
    EXPECT_EQ(page->DeleteButton->text(), RecordEditor::kCancel);
}

} // namespace
