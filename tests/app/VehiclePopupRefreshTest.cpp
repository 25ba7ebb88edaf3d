#include "AppFixture.h"

#include "app/MainToolbar.h"

#include <QAction>
#include <QGuiApplication>
#include <QScreen>
#include <map>

#include "StatementCounter.h"
#include "pages/PageContainer.h"
#include "pages/PageTable.h"
#include "pages/VehicleFilter.h"
#include "pages/vehicles/VehicleContainerControl.h"
#include "pages/vendors/VendorContainerControl.h"
#include "platform/widgets/ListBox.h"
#include "platform/widgets/PopupMenu.h"

#include <QStackedWidget>

namespace {

// A page with a vehicle filter that notes every choice it is told about.
class FilterPage : public PageContainer {
public:
    explicit FilterPage(const QString& name) : PageContainer(name), popup(new platform::PopupMenu(this))
    {
        QObject::connect(popup, &platform::PopupMenu::change, this, [this] {
            choices << popup->Text();
            updatingSeen << Host()->IsUpdatingUI();
        });
    }
    platform::PopupMenu* VehiclePopup() override { return popup; }
    platform::PopupMenu* popup;
    QStringList choices;
    QList<bool> updatingSeen;
};

class VehiclePopupRefreshTest : public StartedAppFixture {
protected:
    void SetUp() override
    {
        StartedAppFixture::SetUp();
        ASSERT_TRUE(startExpectingWelcome());
        w = App::instance().Window();
        for (int page : {0, 1, 2, 4, 5, 6, 7, 8}) {
            pages[page] = new FilterPage(QStringLiteral("page %1").arg(page));
            w->InstallPage(page, pages[page]);
        }
    }
    MainWindow* w = nullptr;
    std::map<int, FilterPage*> pages;
};

TEST_F(VehiclePopupRefreshTest, AllSevenPagesFollowTheStoredChoice)
{
    Data::MainDB->sqlExecute(QStringLiteral("INSERT INTO t_vehicle (id, name) VALUES (4, 'Toad'), (9, 'Big Rig')"));
    Preferences::Set(Preferences::Key::SelectedVehicleID, 9);
    w->RefreshVehiclePopups();
    for (int page : {0, 1, 2, 4, 5, 6, 7}) {
        platform::PopupMenu* p = pages[page]->popup;
        ASSERT_EQ(p->ListCount(), 3) << page;
        EXPECT_EQ(p->RowText(0), QStringLiteral("All"));
        EXPECT_EQ(p->RowTag(0).toLongLong(), -1);
        EXPECT_EQ(p->RowTag(2).toLongLong(), 9);
        EXPECT_EQ(p->Text(), QStringLiteral("Big Rig")) << page;
        EXPECT_EQ(pages[page]->choices, QStringList{QStringLiteral("Big Rig")});
        EXPECT_EQ(pages[page]->updatingSeen, QList<bool>{true});
    }
    EXPECT_EQ(pages[8]->popup->ListCount(), 0);   // Inventory's filter takes no part
    EXPECT_FALSE(w->IsUpdatingUI());

    // A vehicle that no longer exists: nothing is selected anywhere.
    Preferences::Set(Preferences::Key::SelectedVehicleID, 77);
    w->RefreshVehiclePopups();
    EXPECT_EQ(pages[0]->popup->ListIndex(), -1);
    EXPECT_EQ(pages[0]->choices.size(), 1);
}

TEST_F(VehiclePopupRefreshTest, EveryFillListsVehiclesInStoredOrderAndEveryRefreshTellsEveryPage)
{
    Data::MainDB->sqlExecute(
        QStringLiteral("INSERT INTO t_vehicle (id, name) VALUES (2, 'Zephyr'), (4, 'Toad'), (9, 'Big Rig')"));
    const QStringList stored{QStringLiteral("All"), QStringLiteral("Zephyr"), QStringLiteral("Toad"),
                             QStringLiteral("Big Rig")};
    auto rows = [](const platform::PopupMenu& p) {
        QStringList out;
        for (int row = 0; row < p.ListCount(); ++row)
            out << p.RowText(row);
        return out;
    };
    // A page's own fill and the shared refresh give one order.
    VehicleFilter::FillVehiclePopup(*pages[0]->popup, w);
    EXPECT_EQ(rows(*pages[0]->popup), stored);
    Preferences::Set(Preferences::Key::SelectedVehicleID, 4);
    w->RefreshVehiclePopups();
    for (int page : {0, 1, 2, 4, 5, 6, 7})
        EXPECT_EQ(rows(*pages[page]->popup), stored) << page;

    // The same vehicles and choice again: every pop-up is filled anew and
    // every page is told the choice again, as its list may have to follow.
    std::map<int, int> removals;
    for (int page : {0, 1, 2, 4, 5, 6, 7})
        QObject::connect(pages[page]->popup->model(), &QAbstractItemModel::rowsRemoved,
                         [&removals, page] { ++removals[page]; });
    const qsizetype told = pages[1]->choices.size();
    w->RefreshVehiclePopups();
    EXPECT_EQ(removals.size(), 7u);
    EXPECT_EQ(pages[1]->choices.size(), told + 1);
    EXPECT_EQ(pages[1]->popup->Text(), QStringLiteral("Toad"));

    // A new vehicle reaches every pop-up, and the choice stays.
    Data::MainDB->sqlExecute(QStringLiteral("INSERT INTO t_vehicle (id, name) VALUES (12, 'Alpha')"));
    w->RefreshVehiclePopups();
    for (int page : {0, 1, 2, 4, 5, 6, 7}) {
        EXPECT_EQ(rows(*pages[page]->popup), QStringList(stored) << QStringLiteral("Alpha")) << page;
        EXPECT_EQ(pages[page]->popup->Text(), QStringLiteral("Toad")) << page;
    }
}

TEST_F(VehiclePopupRefreshTest, PageButtonsOpenOnceAVehicleRecordIsBegun)
{
    EXPECT_FALSE(w->MainToolbar1()->ComponentsItem()->isEnabled());
    w->RefreshFilterPopups();
    EXPECT_TRUE(w->MainToolbar1()->ComponentsItem()->isEnabled());
    EXPECT_TRUE(w->MainToolbar1()->NotesItem()->isEnabled());
    EXPECT_EQ(w->PageValue(), 10);
}

// The real pages opened in the toolbar's order, each choosing the stored
// vehicle in its own pop-up as it opens.
class PageOpeningTest : public StartedAppFixture {};

TEST_F(PageOpeningTest, AnOpeningChoosesTheStoredVehicleWithoutWritingThePreferencesRowAgain)
{
    ASSERT_TRUE(startExpectingWelcome());
    Data::MainDB->sqlExecute(QStringLiteral("INSERT INTO t_vehicle (id, name) VALUES (4, 'Toad'), (9, 'Big Rig')"));
    MainWindow* w = App::instance().Window();
    w->RefreshFilterPopups();
    auto stored = [](const char* column) {
        return Data::MainDB->sqlSelect(QStringLiteral("SELECT %1 FROM t_preferences WHERE id = 1").arg(QLatin1String(column)))
            .column(0)
            .toString();
    };
    testing_support::StatementCounter writes(Data::MainDB->handle(), "UPDATE t_preferences");

    // The owner's choice is stored.
    w->SetPage(Pages::Maintenance);
    platform::PopupMenu* maintenance = w->Page(Pages::Maintenance)->VehiclePopup();
    ASSERT_TRUE(maintenance);
    const int before = writes.count;
    maintenance->SetListIndex(2);
    EXPECT_EQ(writes.count, before + 1);
    EXPECT_EQ(stored("fuelvehicle"), QStringLiteral("Big Rig"));
    EXPECT_EQ(stored("servicevehicle"), QStringLiteral("Big Rig"));

    // Pages opened later, a minute apart, choose it again and write nothing.
    for (int page : {Pages::Service, Pages::LPGas, Pages::Tires, Pages::Fuel}) {
        clock.time = clock.time.addSecs(60);
        const int seen = writes.count;
        w->SetPage(page);
        QCoreApplication::processEvents();
        EXPECT_EQ(writes.count, seen) << Pages::Info(page).caption;
        if (platform::PopupMenu* popup = w->Page(page)->VehiclePopup()) {
            EXPECT_EQ(popup->Text(), QStringLiteral("Big Rig")) << Pages::Info(page).caption;
        }
    }

    // Another choice on any page is stored at once.
    clock.time = clock.time.addSecs(60);
    platform::PopupMenu* fuel = w->Page(Pages::Fuel)->VehiclePopup();
    ASSERT_TRUE(fuel);
    const int seen = writes.count;
    fuel->SetListIndex(0);
    EXPECT_EQ(writes.count, seen + 1);
    EXPECT_EQ(stored("fuelvehicle"), QStringLiteral("All"));
    EXPECT_EQ(stored("partvehicle"), QStringLiteral("All"));
}

// Without a vehicle the other pages are reached through the View menu only;
// their own buttons leave the toolbar as it is, the Vehicles page's open it.
TEST_F(PageOpeningTest, OnlyTheVehiclesPageButtonsTurnTheOtherPageButtonsOn)
{
    ASSERT_TRUE(startExpectingWelcome());
    MainWindow* w = App::instance().Window();
    QAction* components = w->MainToolbar1()->ComponentsItem();
    ASSERT_FALSE(components->isEnabled());

    App::instance().ViewPage(Pages::Vendors);
    auto* vendors = dynamic_cast<VendorContainerControl*>(w->VendorContainer());
    ASSERT_NE(vendors, nullptr);
    vendors->BtnVenSave->click();   // New
    vendors->BtnVenDel->click();    // Cancel
    vendors->BtnVenSave->click();   // New
    vendors->FldVenName->setText(QStringLiteral("Camping World"));
    vendors->BtnVenSave->click();   // Save
    ASSERT_EQ(Data::MainDB->sqlSelect(QStringLiteral("SELECT count(*) FROM t_vendor")).column(0).toInt64(), 1);
    EXPECT_FALSE(components->isEnabled());
    EXPECT_FALSE(w->MainToolbar1()->NotesItem()->isEnabled());

    App::instance().ViewPage(Pages::Vehicles);
    auto* vehicles = dynamic_cast<VehicleContainerControl*>(w->Page(Pages::Vehicles));
    ASSERT_NE(vehicles, nullptr);
    vehicles->SaveButton->click();   // New, before any vehicle is stored
    EXPECT_TRUE(components->isEnabled());
    EXPECT_TRUE(w->MainToolbar1()->NotesItem()->isEnabled());
}

} // namespace

namespace {

class WindowGeometryTest : public StartedAppFixture {};

TEST_F(WindowGeometryTest, MovesAreStoredExceptWhileTheProgramUpdatesTheWindow)
{
    Preferences::Initialize();
    Preferences::Set(Preferences::Key::WindowTop, 40);
    Preferences::Set(Preferences::Key::WindowWidth, 100000);
    Preferences::Save();
    ASSERT_TRUE(startExpectingWelcome());
    MainWindow* w = App::instance().Window();
    // The test screen is too small for the least window at 120: it opens
    // whole on the screen, as wide as the screen allows.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(screen.contains(w->frameGeometry()));
    EXPECT_EQ(w->frameGeometry().width(), screen.width());
    EXPECT_EQ(w->frameGeometry().bottom(), screen.bottom());
    EXPECT_EQ(w->minimumSize(), w->size());
    EXPECT_EQ(w->maximumSize(), QSize(32000, 32000));
    EXPECT_EQ(Preferences::Value(Preferences::Key::WindowTop), 40);   // opening stored nothing

    w->move(200, 300);
    EXPECT_EQ(Preferences::Value(Preferences::Key::WindowLeft), 200);
    EXPECT_EQ(Preferences::Value(Preferences::Key::WindowTop), 300);
    EXPECT_TRUE(Preferences::Contains(Preferences::Key::WindowFullScreen));
    EXPECT_FALSE(Preferences::Value(Preferences::Key::WindowFullScreen));
    Preferences::Initialize();   // it is in the file too
    EXPECT_EQ(Preferences::Value(Preferences::Key::WindowLeft), 200);

    w->SetUpdatingUI(true);
    w->move(400, 300);
    w->SetUpdatingUI(false);
    EXPECT_EQ(Preferences::Value(Preferences::Key::WindowLeft), 200);
}

// The test screen is narrower than the least window: opened in full screen,
// the window still comes back whole on it when full screen is left.
TEST_F(WindowGeometryTest, AWindowOpenedInFullScreenIsWholeOnTheScreenWhenItLeavesIt)
{
    namespace Key = Preferences::Key;
    Preferences::Initialize();
    Preferences::Set(Key::WindowFullScreen, true);
    Preferences::Set(Key::WindowLeft, 3000);
    Preferences::Set(Key::WindowTop, 500);
    Preferences::Set(Key::WindowWidth, 1400);
    Preferences::Set(Key::WindowHeight, 900);
    Preferences::Save();
    ASSERT_TRUE(startExpectingWelcome());
    MainWindow* w = App::instance().Window();
    QCoreApplication::processEvents();
    EXPECT_TRUE(w->isFullScreen());
    // The stored place is neither read nor written while full screen lasts.
    EXPECT_EQ(Preferences::Value(Key::WindowLeft), 3000);
    EXPECT_EQ(Preferences::Value(Key::WindowTop), 500);
    EXPECT_EQ(Preferences::Value(Key::WindowWidth), 1400);
    EXPECT_EQ(Preferences::Value(Key::WindowHeight), 900);

    w->_ViewEnterFullScreen_Action();
    QCoreApplication::processEvents();
    ASSERT_FALSE(w->isFullScreen());
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(screen.contains(w->frameGeometry())) << w->frameGeometry().width() << "x"
                                                     << w->frameGeometry().height();
    EXPECT_LE(qAbs(w->frameGeometry().center().x() - screen.center().x()), 1);
    EXPECT_LE(w->minimumWidth(), w->width());
    // Leaving full screen writes the window's place as it now is.
    EXPECT_FALSE(Preferences::Value(Key::WindowFullScreen));
    EXPECT_EQ(Preferences::Value(Key::WindowLeft), w->x());
    EXPECT_EQ(Preferences::Value(Key::WindowTop), w->y());
    EXPECT_EQ(Preferences::Value(Key::WindowWidth), w->width());
    EXPECT_EQ(Preferences::Value(Key::WindowHeight), w->height());
}

} // namespace

namespace {

class TripPage : public PageContainer {
public:
    TripPage() : PageContainer(QStringLiteral("Trip Log")), list(new platform::ListBox(this))
    {
        list->SetColumnCount(2);
        for (int i = 0; i < 5; ++i)
            list->AddRow(QStringList{QStringLiteral("Trip %1").arg(i), QStringLiteral("100")});
    }
    platform::ListBox* PrintableList() override { return list; }
    platform::ListBox* list;
};

class PrintMenuTest : public StartedAppFixture {};

TEST_F(PrintMenuTest, PrintGivesTheTripListOnlyOnTheTripLogPage)
{
    ASSERT_TRUE(startExpectingWelcome());
    MainWindow* w = App::instance().Window();
    w->InstallPage(11, new TripPage);
    w->InstallPage(3, new PageContainer(QStringLiteral("LP Gas")));   // a page with no list
    w->SetPage(3);
    EXPECT_TRUE(w->_FilePrint_Action());
    EXPECT_TRUE(printer.titles.isEmpty());
    w->SetPage(11);
    EXPECT_TRUE(w->_FilePrint_Action());
    ASSERT_EQ(printer.titles.size(), 1);
    EXPECT_EQ(printer.pageCount, 1);
}

} // namespace
