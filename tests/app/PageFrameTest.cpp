// The page frame: the main window as the pages' host, the table of pages it
// is built from, and what it sends to the pages (open, Record and Sort items,
// Print, the quit question, the vendor and component refresh).

#include "AppFixture.h"

#include "app/MainMenuBar.h"
#include "app/MainToolbar.h"
#include "pages/PageContainer.h"
#include "pages/PageTable.h"
#include "platform/widgets/ComboBox.h"
#include "platform/widgets/ListBox.h"

#include <QAction>
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QStackedWidget>

namespace {

// A page that writes down everything the frame sends it, in one journal
// shared by all pages so that the order across pages shows.
class RecordingPage : public PageContainer {
public:
    // The journal is held by reference, so it must outlive every call that writes to it.
    RecordingPage(const QString& name, QStringList& journal) : PageContainer(name), m_journal(journal) {}

    void Event_Open() override
    {
        // A count, not a flag, so that a page opened twice shows up as 2.
        ++opened;
        note(QStringLiteral("open"));
    }
    void Event_EnableMenuItems(const std::function<void(const QString&)>& enable) override
    {
        // The page only names its items and the callback does the enabling; an empty list leaves
        // them all to the frame.
        for (const QString& item : enables)
            enable(item);
    }
    bool RecordMenuCommand(RecordCommand command) override
    {
        // Commands and sorts go into the page's own lists, which keeps the shared journal to open,
        // quit, vendor and component lines.
        commands << command;
        return true;
    }
    bool SortMenuCommand(const QString& item) override
    {
        sorts << item;
        return true;
    }
    bool SaveAtQuit() override
    {
        // Written before the answer is given, so a page that refuses is still seen to have been
        // asked.
        note(QStringLiteral("quit?"));
        return mayQuit;
    }
    void PopMenuVendor() override { note(QStringLiteral("vendors")); }
    void PopMenuPart() override { note(QStringLiteral("parts")); }
    platform::ListBox* PrintableList() override { return list; }
    // An empty title falls back on the base class, so a test can check the default title as well
    // as one of its own.
    QString PrintTitle() const override { return title.isEmpty() ? PageContainer::PrintTitle() : title; }

    int opened = 0;
    QStringList enables;
    QList<RecordCommand> commands;
    QStringList sorts;
    bool mayQuit = true;
    platform::ListBox* list = nullptr;
    QString title;

private:
    // The page name comes first, so a line reads "Service quit?" and tells which page was called
    // as well as what for.
    void note(const QString& what) { m_journal << PageName() + QLatin1Char(' ') + what; }
    QStringList& m_journal;
};

// Starts the program before each test and gives short ways to put a recording page in place,
// trigger a menu item and read whether it is enabled. Tests that compare the journal clear it
// after installing their pages, because installing into the open window already writes an "open"
// line.
class PageFrameTest : public StartedAppFixture {
protected:
    void SetUp() override
    {
        StartedAppFixture::SetUp();
        // A fatal failure here makes the test framework skip the test body, so the tests can use w
        // without checking it.
        ASSERT_TRUE(startExpectingWelcome());
        w = App::instance().Window();
    }
    RecordingPage* install(int page)
    {
        // The page gets its caption from the table as its name, so journal lines start with the
        // same words the user sees.
        auto* p = new RecordingPage(QString::fromLatin1(Pages::Info(page).caption), journal);
        w->InstallPage(page, p);
        return p;
    }
    // The item name must exist, since the result is used unchecked. Triggering a disabled action
    // does nothing, which the tests rely on.
    void trigger(const char* item) { w->Menus()->Item(QString::fromLatin1(item))->trigger(); }
    bool enabled(const char* item) const { return w->Menus()->Item(QString::fromLatin1(item))->isEnabled(); }

    MainWindow* w = nullptr;
    QStringList journal;
};

TEST_F(PageFrameTest, TheTableOfPagesNamesEveryPageButtonAndViewItem)
{
    for (const Pages::PageInfo& info : Pages::PageTable()) {
        const QString caption = QString::fromLatin1(info.caption);
        SCOPED_TRACE(caption.toStdString());
        PageContainer* page = w->Page(info.id);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->objectName(), QString::fromLatin1(info.objectName));
        EXPECT_EQ(page->PageName(), caption);
        EXPECT_EQ(page->Host(), w);
        // A page's id is also its index in the panel, so the table and the stacked widget must
        // keep the same order.
        EXPECT_EQ(w->MainPanel()->widget(info.id), page);
        QAction* button = w->MainToolbar1()->PageButton(info.id);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->objectName(), QString::fromLatin1(info.toolbarItem));
        EXPECT_EQ(button->text(), caption);
        QAction* view = w->Menus()->Item(QString::fromLatin1(info.viewItem));
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->text(), caption);
        // Triggering the item proves that it is wired to this page, which matching captions alone
        // would not.
        view->trigger();
        EXPECT_EQ(w->PageValue(), info.id);
    }
}

TEST_F(PageFrameTest, AnInstalledPageIsHostedAndOpensOnceTheDatabaseIsOpen)
{
    RecordingPage* fuel = install(Pages::Fuel);
    EXPECT_EQ(fuel->Host(), w);
    EXPECT_EQ(w->Page(Pages::Fuel), fuel);
    EXPECT_EQ(fuel->objectName(), QStringLiteral("FuelContainer"));
    EXPECT_EQ(fuel->opened, 1);   // the database is open: at once

    // A window's pages open with the window, once.
    Data::MainDB->sqlExecute(QStringLiteral("INSERT INTO t_vehicle (name) VALUES ('Toad')"));   // no welcome
    // The database is open here too, so what holds the page back is that this second window has
    // not had its own Event_Open yet.
    MainWindow early;
    auto* notes = new RecordingPage(QStringLiteral("Notes"), journal);
    early.InstallPage(Pages::Notes, notes);
    EXPECT_EQ(notes->Host(), &early);
    EXPECT_EQ(notes->opened, 0);
    early.Event_Open();
    EXPECT_EQ(notes->opened, 1);
    // The old and the new page are the same object here, so a replacement that deleted the old one
    // first would leave a dangling pointer.
    early.InstallPage(Pages::Notes, notes);   // installing it again changes nothing
    EXPECT_EQ(notes->opened, 1);
    EXPECT_EQ(early.Page(Pages::Notes), notes);
    EXPECT_EQ(early.MainPanel()->widget(Pages::Notes), notes);
}

TEST_F(PageFrameTest, RecordAndSortItemsGoToThePageOnShowAndOnlyWhereItEnablesThem)
{
    RecordingPage* lp = install(Pages::LPGas);
    RecordingPage* fuel = install(Pages::Fuel);
    // Filled in before SetPage, because nothing else refreshes the menus between the change of
    // page and the checks.
    lp->enables = {QStringLiteral("RecordNew"), QStringLiteral("RecordSave"), QStringLiteral("RecordDelete"),
                   QStringLiteral("RecordCancel"), QStringLiteral("SortLPByDate")};
    fuel->enables = {QStringLiteral("RecordNew")};

    w->SetPage(Pages::LPGas);
    EXPECT_TRUE(enabled("SortLPByDate"));
    EXPECT_FALSE(enabled("SortFuelByOdometer"));
    for (const char* item : {"RecordNew", "RecordSave", "RecordDelete", "RecordCancel", "SortLPByDate"})
        trigger(item);
    // The four Record items arrive as commands in the order they were triggered, while the Sort
    // item arrives by name in its own list.
    EXPECT_EQ(lp->commands, (QList<RecordCommand>{RecordCommand::New, RecordCommand::Save, RecordCommand::Delete,
                                                  RecordCommand::Cancel}));
    EXPECT_EQ(lp->sorts, QStringList{QStringLiteral("SortLPByDate")});

    w->SetPage(Pages::Fuel);
    EXPECT_FALSE(enabled("RecordSave"));
    EXPECT_FALSE(enabled("SortLPByDate"));
    for (const char* item : {"RecordNew", "RecordSave", "SortLPByDate"})
        trigger(item);   // the disabled ones do nothing
    EXPECT_EQ(fuel->commands, QList<RecordCommand>{RecordCommand::New});
    EXPECT_TRUE(fuel->sorts.isEmpty());
    // Still the four from before: the New triggered on the Fuel page did not also reach the LP gas
    // page, now hidden.
    EXPECT_EQ(lp->commands.size(), 4);
}

TEST_F(PageFrameTest, PrintPrintsOnlyTheTripListAndOnlyOnTheTripLogPage)
{
    RecordingPage* vendors = install(Pages::Vendors);
    // Parented to the page, which therefore deletes it.
    vendors->list = new platform::ListBox(vendors);
    vendors->list->SetColumnCount(1);
    vendors->list->AddRow(QStringList{QStringLiteral("Camping World")});
    vendors->title = QStringLiteral("Vendor List");
    RecordingPage* trips = install(Pages::TripLog);
    // The list has no rows and the page no title of its own, so the print below shows that an
    // empty list is still sent, under the default title.
    trips->list = new platform::ListBox(trips);
    install(Pages::Weight);   // no list

    w->SetPage(Pages::Weight);
    // The action reports true even though nothing is printed; only the recorded titles tell the
    // two cases apart.
    EXPECT_TRUE(w->_FilePrint_Action());
    EXPECT_TRUE(printer.titles.isEmpty());
    // Another page's list is not printed from the menu, even when it has one.
    w->SetPage(Pages::Vendors);
    EXPECT_TRUE(w->_FilePrint_Action());
    EXPECT_TRUE(printer.titles.isEmpty());
    EXPECT_EQ(printer.pageSetups, 0);
    w->SetPage(Pages::TripLog);
    EXPECT_TRUE(w->_FilePrint_Action());
    EXPECT_EQ(printer.titles, QStringList{QStringLiteral("Trip Log")});
}

TEST_F(PageFrameTest, QuittingAsksThePagesInPageOrderAndStopsAtTheFirstRefusal)
{
    // Installed in the order Weight, Service, Fuel, so a journal that starts with Service can only
    // come from the page order.
    RecordingPage* weight = install(Pages::Weight);
    RecordingPage* service = install(Pages::Service);
    RecordingPage* fuel = install(Pages::Fuel);
    journal.clear();
    fuel->mayQuit = false;

    trigger("FileQuit");
    QCoreApplication::processEvents();
    // Fuel refuses, so Weight, which comes after it, is never asked and no quit request is made.
    EXPECT_EQ(journal, (QStringList{QStringLiteral("Service quit?"), QStringLiteral("Fuel quit?")}));
    EXPECT_TRUE(quitter.requests.empty());
    journal.clear();
    // QWidget::close returns false when the close event is ignored, which is how a refusal shows
    // here.
    EXPECT_FALSE(w->close());   // closing the window is quitting too
    QCoreApplication::processEvents();
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(quitter.requests.empty());

    fuel->mayQuit = true;
    journal.clear();
    trigger("FileQuit");
    QCoreApplication::processEvents();
    EXPECT_EQ(journal, (QStringList{QStringLiteral("Service quit?"), QStringLiteral("Fuel quit?"),
                                    QStringLiteral("Weight quit?")}));
    ASSERT_EQ(quitter.requests.size(), 1u);
    EXPECT_EQ(quitter.requests.back(), 0);
    EXPECT_TRUE(w->close());
    QCoreApplication::processEvents();
    // The program goes on running after a recorded request, so closing the window adds a second
    // one to the first.
    EXPECT_EQ(quitter.requests.size(), 2u);
    Q_UNUSED(weight);
    Q_UNUSED(service);
}

TEST_F(PageFrameTest, APageIsMadeWhenFirstShownOrAskedForAndNotByRefreshes)
{
    // The welcome left the Vehicles page on show.
    ASSERT_EQ(w->PageValue(), int(Pages::Vehicles));
    // BuiltPage only looks and gives null for a page not made yet, whereas Page makes it. The
    // checks must use BuiltPage, or they would create what they test for.
    ASSERT_NE(w->BuiltPage(Pages::Vehicles), nullptr);
    EXPECT_EQ(w->BuiltPage(Pages::Service), nullptr);
    EXPECT_EQ(w->BuiltPage(Pages::Fuel), nullptr);

    // What goes to every page goes to the pages there are.
    w->SetMenuVender();
    // These calls visit the pages in a loop; going through Page instead of BuiltPage there would
    // build every page at the first refresh.
    w->SetMenuPart();
    w->RefreshVehiclePopups();
    w->UpdateMenus();
    EXPECT_TRUE(w->PagesAllowQuit());
    EXPECT_TRUE(enabled("FileExportFuel"));   // the page it needs is made when asked for
    EXPECT_EQ(w->BuiltPage(Pages::Service), nullptr);
    EXPECT_EQ(w->BuiltPage(Pages::Fuel), nullptr);

    trigger(Pages::Info(Pages::Service).viewItem);
    PageContainer* service = w->BuiltPage(Pages::Service);
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(w->PageValue(), int(Pages::Service));
    EXPECT_EQ(w->MainPanel()->currentWidget(), service);
    // Shown through the menu, the page must be made, hosted and opened within the one trigger, as
    // no events are processed in between.
    EXPECT_TRUE(service->Opened());
    EXPECT_TRUE(service->isVisible());
    EXPECT_EQ(service->Host(), w);

    // Asked for by another page: made and opened out of sight.
    PageContainer* fuel = w->Page(Pages::Fuel);
    ASSERT_NE(fuel, nullptr);
    EXPECT_EQ(w->BuiltPage(Pages::Fuel), fuel);
    EXPECT_TRUE(fuel->Opened());
    EXPECT_FALSE(fuel->isVisible());
    EXPECT_EQ(w->PageValue(), int(Pages::Service));
    // Making a page late must replace a widget in the panel, not add one, or the ids of the pages
    // after it would no longer match their indexes.
    EXPECT_EQ(w->MainPanel()->count(), int(Pages::kPageCount));
    EXPECT_EQ(w->MainPanel()->widget(Pages::Fuel), fuel);
}

TEST_F(PageFrameTest, VendorRefreshReachesServiceThenTiresAndComponentRefreshEveryPage)
{
    // Pages that pick from the vendors too (components, weighings) refill
    // their lists at their own loads and are not asked.
    install(Pages::Tires);
    install(Pages::Weight);
    install(Pages::Service);
    install(Pages::Components);
    journal.clear();
    w->SetMenuVender();
    // Components and Weight are installed as well, so their absence shows that the vendor refresh
    // passes them by.
    EXPECT_EQ(journal, (QStringList{QStringLiteral("Service vendors"), QStringLiteral("Tires vendors")}));
    journal.clear();
    w->SetMenuPart();
    EXPECT_EQ(journal, (QStringList{QStringLiteral("Components parts"), QStringLiteral("Service parts"),
                                    QStringLiteral("Tires parts"), QStringLiteral("Weight parts")}));
}

TEST_F(PageFrameTest, TheUpdatingFlagNestsAndTheChosenVehicleIsKeptInThePreferencesFile)
{
    // Used through the interface that the pages see, not through the window's own type.
    PageHost& host = *w;
    EXPECT_FALSE(host.IsUpdatingUI());
    {
        UpdatingUIGuard outer(host);
        {
            UpdatingUIGuard inner(host);
            EXPECT_TRUE(GlobalModule::AppIsUpdatingUI);
        }
        // The inner guard has ended but the outer has not, so the flag must be counted or
        // restored, not simply cleared when a guard goes.
        EXPECT_TRUE(host.IsUpdatingUI());
        host.RefreshVehiclePopups();   // a refresh inside a fill leaves the fill's flag up
        EXPECT_TRUE(host.IsUpdatingUI());
    }
    EXPECT_FALSE(host.IsUpdatingUI());

    // With no vehicle chosen the id is -1 and the name is "All"; the two go together.
    EXPECT_EQ(host.SelectedVehicleID(), -1);
    EXPECT_EQ(host.SelectedVehicleName(), QStringLiteral("All"));
    host.SetSelectedVehicle(9, QStringLiteral("Big Rig"));
    // Reading the file again replaces the values in memory, so the checks pass only if the choice
    // was written at once.
    Preferences::Initialize();   // read back from the file
    EXPECT_EQ(host.SelectedVehicleID(), 9);
    EXPECT_EQ(host.SelectedVehicleName(), QStringLiteral("Big Rig"));
}

TEST_F(PageFrameTest, ResetProgramStateLeavesNothingOfTheRunBehind)
{
    // The flag is raised and left up on purpose, so that the reset has something to clear.
    w->SetUpdatingUI(true);
    w->SetSelectedVehicle(4, QStringLiteral("Toad"));
    ResetProgramState();
    // From here on w no longer points to the program's window and must not be used.
    EXPECT_EQ(App::instance().Window(), nullptr);
    EXPECT_EQ(Data::MainDB, nullptr);
    EXPECT_FALSE(GlobalModule::AppIsUpdatingUI);
    EXPECT_FALSE(GlobalModule::gStartDone);
    EXPECT_FALSE(GlobalModule::MainDBOpen);
    EXPECT_TRUE(Preferences::Prefs.isEmpty());
    EXPECT_TRUE(GlobalModule::VehicleList.isEmpty());
}

} // namespace

// The standard Edit items act on the text field with the focus and are off
// while no text control has it.
TEST_F(PageFrameTest, EditItemsWorkOnTheFocusedTextField)
{
    PageContainer* vehicles = w->BuiltPage(Pages::Vehicles);
    ASSERT_NE(vehicles, nullptr);
    auto* field = vehicles->findChild<QLineEdit*>(QStringLiteral("fldVehModel"));
    auto* list = vehicles->findChild<platform::ListBox*>();
    ASSERT_NE(field, nullptr);
    ASSERT_NE(list, nullptr);
    const char* const items[] = {"EditUndo", "EditRedo", "EditCut", "EditCopy", "EditPaste", "EditClear",
                                 "EditSelectAll"};
    // A list can hold the focus but is no text control, so this is the case where all seven items
    // must be off.
    list->setFocus();
    w->UpdateMenus();
    for (const char* item : items)
        EXPECT_FALSE(enabled(item)) << item;

    field->setFocus();
    // Asks the window for its focus widget, which is kept even while the window is not the active
    // one.
    ASSERT_EQ(w->focusWidget(), field);
    w->UpdateMenus();
    for (const char* item : items)
        EXPECT_TRUE(enabled(item)) << item;
    // setText clears the undo history, so the later Undo can only take back the Clear.
    field->setText(QStringLiteral("Bounder"));
    trigger("EditSelectAll");
    EXPECT_EQ(field->selectedText(), QStringLiteral("Bounder"));
    trigger("EditCopy");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Bounder"));
    trigger("EditClear");
    EXPECT_EQ(field->text(), QString());
    trigger("EditUndo");
    EXPECT_EQ(field->text(), QStringLiteral("Bounder"));
    // Moves the caret to the end without selecting, so that the paste appends instead of replacing
    // a selection.
    field->end(false);
    trigger("EditPaste");
    EXPECT_EQ(field->text(), QStringLiteral("BounderBounder"));
    // Selects the first seven of the fourteen characters, one "Bounder"; cutting it leaves the
    // other and puts the same word on the clipboard again.
    field->setSelection(0, 7);
    trigger("EditCut");
    EXPECT_EQ(field->text(), QStringLiteral("Bounder"));

    // A pick box keeps the focus itself; the items act on what is typed in it.
    auto* make = vehicles->findChild<platform::ComboBox*>(QStringLiteral("cbovehmake"));
    ASSERT_NE(make, nullptr);
    make->setFocus();
    // The box, not its inner line edit, is the focus widget, so a check for QLineEdit alone would
    // turn the items off here.
    ASSERT_EQ(w->focusWidget(), make);
    w->UpdateMenus();
    for (const char* item : items)
        EXPECT_TRUE(enabled(item)) << item;
    make->setEditText(QStringLiteral("Winnebago"));
    trigger("EditSelectAll");
    EXPECT_EQ(make->lineEdit()->selectedText(), QStringLiteral("Winnebago"));
    trigger("EditPaste");
    // The paste replaces the selected "Winnebago" with the "Bounder" left on the clipboard by the
    // Cut above.
    EXPECT_EQ(make->currentText(), QStringLiteral("Bounder"));
}
