// Where the keyboard focus is after start and after each way of changing the
// page: on the first control of the page on show, never on a hidden one.

#include "AppFixture.h"

#include "app/MainMenuBar.h"
#include "app/AboutWindow.h"
#include "app/MainToolbar.h"
#include "pages/PageTable.h"
#include "pages/components/ComponentsContainerControl.h"
#include "pages/components/DescriptionContainerControl.h"
#include "pages/service/ServiceContainerControl.h"
#include "pages/vehicles/VehicleContainerControl.h"
#include "data/PickLists.h"
#include "platform/widgets/ComboBox.h"

#include "UserInput.h"
#include "platform/widgets/ListBox.h"

#include <QAction>
#include <QApplication>
#include <QStackedWidget>
#include <QWindow>

#include <functional>

// A key as the window system delivers it (QtGui's own entry for test tools).
Q_GUI_EXPORT void qt_handleKeyEvent(QWindow* w, QEvent::Type t, int k, Qt::KeyboardModifiers mods,
                                    const QString& text = QString(), bool autorep = false, ushort count = 1);

namespace {

class PageFocusTest : public StartedAppFixture {
protected:
    MainWindow* window() const { return App::instance().Window(); }

    // The window system makes the window shown at start the active one.
    void activate()
    {
        window()->activateWindow();
        QCoreApplication::processEvents();
        ASSERT_EQ(QApplication::activeWindow(), window());
    }

    // The focus is on the page's first control in Tab order, which is shown,
    // and no control outside the page has it.
    void expectFocusOnPage(int page)
    {
        MainWindow* w = window();
        ASSERT_EQ(w->PageValue(), page);
        QWidget* shown = w->MainPanel()->currentWidget();
        QWidget* first = MainWindow::FirstControl(shown);
        ASSERT_NE(first, nullptr) << Pages::Info(page).caption;
        EXPECT_TRUE(first->isVisible());
        EXPECT_EQ(w->focusWidget(), first) << Pages::Info(page).caption << ": "
                                           << (w->focusWidget() ? qPrintable(w->focusWidget()->objectName()) : "none");
        EXPECT_EQ(QApplication::focusWidget(), first);
        for (QWidget* other : w->findChildren<QWidget*>()) {
            if (other->hasFocus()) {
                EXPECT_TRUE(other->isVisible()) << other->objectName().toStdString() << " is hidden and has the focus";
            }
        }
    }

    void startWithAVehicle()
    {
        ASSERT_TRUE(startExpectingWelcome());
        Data::MainDB->sqlExecute(QStringLiteral("INSERT INTO t_vehicle (id, name) VALUES (1, 'Bounder')"));
        Data::MainDB->sqlExecute(
            QStringLiteral("INSERT INTO t_parts (name, vehicle, pm_req) VALUES ('Brakes', 'Bounder', 'No')"));
        Data::MainDB->sqlExecute(QStringLiteral(
            "INSERT INTO t_service (id, vehicle, component, serv_vendor, status) VALUES (7, 'Bounder', 'Brakes', '', 'Open')"));
        quit();
        ASSERT_TRUE(App::instance().Event_Open());
        activate();
    }

    // A key as the window system sends it: the window's shortcuts see it.
    void press(int key, Qt::KeyboardModifiers mods)
    {
        QWindow* handle = window()->windowHandle();
        qt_handleKeyEvent(handle, QEvent::KeyPress, key, mods);
        qt_handleKeyEvent(handle, QEvent::KeyRelease, key, mods);
        QCoreApplication::processEvents();
    }
};

// A new file opens on the Vehicles page under the welcome box; once it is
// closed the focus is on that page, not on the Components page made first.
TEST_F(PageFocusTest, ANewFileOpensWithTheFocusOnTheVehiclesPage)
{
    ASSERT_TRUE(startExpectingWelcome());
    activate();
    ASSERT_NE(window()->BuiltPage(Pages::Components), nullptr);
    expectFocusOnPage(Pages::Vehicles);
    EXPECT_FALSE(window()->BuiltPage(Pages::Components)->isAncestorOf(window()->focusWidget()));
}

// A page that focuses one of its fields while another page is on show does
// not take the keys away from the page on show.
TEST_F(PageFocusTest, AFieldOfAHiddenPageCannotKeepTheFocus)
{
    ASSERT_TRUE(startExpectingWelcome());
    activate();
    auto* components = dynamic_cast<ComponentsContainerControl*>(window()->Page(Pages::Components));
    ASSERT_NE(components, nullptr);
    QLineEdit* hidden = components->DescriptionContainer->NameField;
    hidden->setEnabled(true);
    hidden->setFocus();
    EXPECT_FALSE(hidden->hasFocus());
    expectFocusOnPage(Pages::Vehicles);

    // A field of a tab not on show is as hidden.
    window()->SetPage(Pages::Components);
    components->PartPanel->setCurrentIndex(1);
    hidden->setFocus();
    EXPECT_FALSE(hidden->hasFocus());
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_TRUE(QApplication::focusWidget()->isVisible());
}

// The first vehicle refills the other pages behind the Vehicles page; none
// of them takes the focus.
TEST_F(PageFocusTest, TheFirstVehicleSavedLeavesTheFocusOnTheVehiclesPage)
{
    ASSERT_TRUE(startExpectingWelcome());
    activate();
    auto* vehicles = dynamic_cast<VehicleContainerControl*>(window()->Page(Pages::Vehicles));
    ASSERT_NE(vehicles, nullptr);
    Data::MainDB->sqlExecute(QStringLiteral("INSERT INTO t_vendor (name) VALUES ('Winnebago')"));
    GlobalModule::BuildAllPickLists();
    window()->SetMenuVender();
    vehicles->SaveButton->click();
    testing_support::retype(vehicles->fldVehName, QStringLiteral("Bounder"));
    vehicles->cbovehmake->SetText(QStringLiteral("Winnebago"));
    vehicles->cbovehcmake->SetText(QStringLiteral("Winnebago"));
    vehicles->SaveButton->click();
    testing_support::settle();
    ASSERT_EQ(Data::MainDB->sqlSelect(QStringLiteral("SELECT COUNT(*) FROM t_vehicle")).column(0).toInt64(), 1);
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    EXPECT_TRUE(focus->isVisible()) << focus->objectName().toStdString();
    EXPECT_TRUE(vehicles->isAncestorOf(focus)) << focus->objectName().toStdString();
}

TEST_F(PageFocusTest, AFileWithAVehicleOpensWithTheFocusOnTheComponentsPage)
{
    startWithAVehicle();
    expectFocusOnPage(Pages::Components);
}

// Each way to another page leaves the focus on that page's first control.
TEST_F(PageFocusTest, EveryWayToAnotherPageMovesTheFocusThere)
{
    startWithAVehicle();
    MainWindow* w = window();
    struct Way {
        const char* what;
        int from;
        int to;
        std::function<void()> go;
    };
    // The Components page is left with the focus on a later field.
    QWidget* later = MainWindow::FirstControl(w->MainPanel()->currentWidget())->nextInFocusChain();
    while (!later->isVisible() || !(later->focusPolicy() & Qt::TabFocus))
        later = later->nextInFocusChain();
    later->setFocus();
    ASSERT_TRUE(later->hasFocus());
    const Way ways[] = {
        {"View menu", Pages::Components, Pages::Fuel, [w] { w->Menus()->Item(QStringLiteral("ViewFuel"))->trigger(); }},
        {"toolbar, back to the page left on a later field", Pages::Fuel, Pages::Components,
         [w] { w->MainToolbar1()->ComponentsItem()->trigger(); }},
        {"toolbar", Pages::Components, Pages::Campgrounds, [w] { w->MainToolbar1()->CampgroundsItem()->trigger(); }},
        {"shortcut", Pages::Campgrounds, Pages::Vendors, [this] { press(Qt::Key_E, Qt::ControlModifier); }},
        {"shortcut", Pages::Vendors, Pages::Service, [this] { press(Qt::Key_3, Qt::ControlModifier); }},
        {"double-click on a service", Pages::Service, Pages::Components,
         [w] {
             auto* service = dynamic_cast<ServiceContainerControl*>(w->Page(Pages::Service));
             ASSERT_NE(service, nullptr);
             ASSERT_EQ(service->ServiceListbox->ListCount(), 1);
             service->ServiceListbox->SetListIndex(0);
             service->SelectedRow = 0;
             emit service->ServiceListbox->doubleClick();
         }},
        {"every page by the View menu", Pages::Components, Pages::Notes, [w] {
             for (const Pages::PageInfo& info : Pages::PageTable()) {
                 w->Menus()->Item(QString::fromLatin1(info.viewItem))->trigger();
                 QWidget* first = MainWindow::FirstControl(w->MainPanel()->currentWidget());
                 EXPECT_NE(first, nullptr) << info.caption;
                 EXPECT_EQ(QApplication::focusWidget(), first) << info.caption;
             }
         }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.what);
        ASSERT_EQ(w->PageValue(), way.from);
        QWidget* before = QApplication::focusWidget();
        way.go();
        expectFocusOnPage(way.to);
        EXPECT_NE(QApplication::focusWidget(), before);
    }
}

} // namespace

namespace {

class OtherWindowKeysTest : public PageFocusTest {
protected:
    void pressOn(QWidget* target, int key, Qt::KeyboardModifiers mods)
    {
        qt_handleKeyEvent(target->windowHandle(), QEvent::KeyPress, key, mods);
        qt_handleKeyEvent(target->windowHandle(), QEvent::KeyRelease, key, mods);
        QCoreApplication::processEvents();
    }
};

// With the about box in front, the program's own commands still answer their
// keys; the main window's own ones (minimise, close) do not reach it.
TEST_F(OtherWindowKeysTest, TheProgramsCommandsWorkFromAnotherWindow)
{
    ASSERT_TRUE(startExpectingWelcome());
    activate();
    MainWindow* w = window();
    EXPECT_FALSE(App::instance()._HelpAboutWMRL_Action());
    QWidget* about = AboutWindow::Current();
    ASSERT_NE(about, nullptr);
    about->activateWindow();
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::activeWindow(), about);

    pressOn(about, Qt::Key_BracketRight, Qt::ControlModifier);   // View > Notes
    EXPECT_EQ(w->PageValue(), Pages::Notes);
    pressOn(about, Qt::Key_M, Qt::ControlModifier);   // Window > Minimize
    EXPECT_FALSE(w->isMinimized());
    pressOn(about, Qt::Key_W, Qt::ControlModifier);   // the about box's own Close
    EXPECT_EQ(AboutWindow::Current(), nullptr);
    EXPECT_TRUE(w->isVisible());
}

} // namespace
