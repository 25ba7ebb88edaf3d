#include "app/MainWindow.h"

#include "app/App.h"
#include "app/MainMenuBar.h"
#include "app/MainToolbar.h"
#include "app/Preferences.h"
#include "data/Data.h"
#include "pages/PageContainer.h"
#include "pages/PageTable.h"
#include "pages/PlaceholderPage.h"
#include "pages/vehicles/VehicleContainerControl.h"
#include "pages/vendors/VendorContainerControl.h"
#include "platform/Database.h"
#include "platform/Seams.h"
#include "platform/widgets/ListBox.h"
#include "platform/widgets/PopupMenu.h"
#include "shared/ListboxPrinter.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QStackedWidget>
#include <QUrl>

#include <functional>

namespace {

MainWindow* g_window = nullptr;

// The page buttons other than Vehicles, in the order the window enables them.
const char* const kOtherPageButtons[] = {
    "ComponentsItem", "CampgroundsItem", "EnhancementsItem", "FuelItem", "FusesItem",
    "InventoryItem",  "LPGasItem",       "MaintenanceItem",  "NotesItem", "ServiceItem",
    "TiresItem",      "ToDoItem",        "TripLogItem",      "VendorsItem", "WeightItem"};

const char* const kPageNames[MainWindow::kPageCount] = {
    "Components", "Maintenance", "Service",  "LP Gas",      "Tires",   "Fuel",      "Fuses",     "Enhancements",
    "Inventory",  "Weight",      "Vehicles", "Trip Log",    "Campgrounds", "Vendors", "ToDo List", "Notes"};

const char* const kPageObjectNames[MainWindow::kPageCount] = {
    "ComponentsContainer", "MaintenanceContainer", "ServiceContainer", "LPFuelContainer",
    "TireContainer",       "FuelContainer",        "FuseContainer",    "EnhancementsContainer",
    "InventoryContainer",  "WeightContainer",      "VehicleContainer", "TripLogContainer",
    "CampgroundContainer", "VendorContainer",      "ToDoContainer",    "NoteContainer"};

QAction* toolItem(const MainToolbar* toolbar, const QString& name)
{
    for (QAction* a : toolbar->Items())
        if (a->objectName() == name)
            return a;
    return nullptr;
}

void setToolItemEnabled(const MainToolbar* toolbar, const char* name, bool enabled)
{
    if (QAction* a = toolItem(toolbar, QString::fromLatin1(name)))
        a->setEnabled(enabled);
}

// The seven pages whose vehicle pop-ups follow one shared choice.
const int kFilterPages[] = {0, 1, 2, 4, 5, 6, 7};

} // namespace

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent)
{
    g_window = this;
    setObjectName(QStringLiteral("MainWindow"));
    setWindowTitle(QStringLiteral("Wendmoor"));
    setMinimumSize(kMinWidth, kMinHeight);
    resize(kMinWidth, kMinHeight);

    m_menus = new MainMenuBar(this);
    setMenuBar(m_menus);

    m_toolbar = new MainToolbar(this);
    m_toolbar->setObjectName(QStringLiteral("MainToolbar1"));
    addToolBar(Qt::TopToolBarArea, m_toolbar);
    connect(m_toolbar, &MainToolbar::Action, this, &MainWindow::MainToolbar1_Action);

    m_panel = new QStackedWidget(this);
    m_panel->setObjectName(QStringLiteral("MainPanel"));
    setCentralWidget(m_panel);
    for (int i = 0; i < kPageCount; ++i) {
        m_pages[i] = new PlaceholderPage(QString::fromLatin1(kPageNames[i]), m_panel);
        m_pages[i]->setObjectName(QString::fromLatin1(kPageObjectNames[i]));
        m_panel->addWidget(m_pages[i]);
    }
    InstallPage(Pages::Vehicles, new VehicleContainerControl(m_panel));
    InstallPage(Pages::Vendors, new VendorContainerControl(m_panel));
    connect(m_panel, &QStackedWidget::currentChanged, this, &MainWindow::MainPanel_Change);
    ConnectMenus();
}

MainWindow::~MainWindow()
{
    if (g_window == this)
        g_window = nullptr;
}

MainWindow* MainWindow::instance()
{
    return g_window;
}

PageContainer* MainWindow::Page(int page) const
{
    return page >= 0 && page < kPageCount ? m_pages[page] : nullptr;
}

void MainWindow::InstallPage(int page, PageContainer* container)
{
    if (page < 0 || page >= kPageCount || !container)
        return;
    const bool shown = m_panel->currentIndex() == page;
    QWidget* old = m_pages[page];
    container->setObjectName(QString::fromLatin1(kPageObjectNames[page]));
    m_panel->insertWidget(page, container);
    m_panel->removeWidget(old);
    old->deleteLater();
    m_pages[page] = container;
    if (shown)
        m_panel->setCurrentIndex(page);
}

int MainWindow::PageValue() const
{
    return m_panel->currentIndex();
}

void MainWindow::SetPage(int page)
{
    if (page < 0 || page >= kPageCount)
        return;
    if (m_panel->currentIndex() == page)
        MainPanel_Change();   // setting the same page still refreshes the menus
    else
        m_panel->setCurrentIndex(page);
}

void MainWindow::MainToolbar1_Action(int page)
{
    SetPage(page);
}

void MainWindow::MainPanel_Change()
{
    if (QAction* button = m_toolbar->PageButton(PageValue()))
        button->setChecked(true);
    UpdateMenus();
}

QRect MainWindow::RestoredGeometry(const QRect& stored, const QList<QRect>& screens, const QRect& primary)
{
    // A window whose middle is on no screen (a monitor was removed) comes
    // back on the main screen.
    for (const QRect& s : screens)
        if (s.contains(stored.center()))
            return stored;
    QRect r = stored;
    r.setSize(r.size().boundedTo(primary.size()));
    r.moveCenter(primary.center());
    if (r.top() < primary.top())
        r.moveTop(primary.top());
    return r;
}

void MainWindow::Event_Open()
{
    if (App::StageCode == 2)
        setWindowTitle(QStringLiteral("Wendmoor Beta Build ") + QString::number(App::NonReleaseVersion));

    if (Preferences::BoolValue(QStringLiteral("WindowFullScreen"), false)) {
        setWindowState(windowState() | Qt::WindowFullScreen);
    } else {
        const QScreen* main = QGuiApplication::primaryScreen();
        const QRect available = main ? main->availableGeometry() : QRect(0, 0, kMinWidth, kMinHeight);
        QRect g(0, 0, kMinWidth, kMinHeight);
        g.moveCenter(available.center());
        if (Preferences::Prefs.contains(QStringLiteral("WindowLeft")))
            g.moveLeft(int(Preferences::IntValue(QStringLiteral("WindowLeft"), g.left())));
        g.moveTop(int(qMax<qint64>(120, Preferences::IntValue(QStringLiteral("WindowTop"), 120))));
        const qint64 w = Preferences::IntValue(QStringLiteral("WindowWidth"), kMinWidth);
        const qint64 h = Preferences::IntValue(QStringLiteral("WindowHeight"), kMinHeight);
        g.setWidth(int(available.width() < w ? kMinWidth : w));
        g.setHeight(int(available.height() < h ? kMinHeight : h));
        QList<QRect> screens;
        for (const QScreen* s : QGuiApplication::screens())
            screens << s->availableGeometry();
        g = RestoredGeometry(g, screens, available);
        move(g.topLeft());
        resize(g.size());
    }
    // The welcome question comes up over the window, not before it.
    show();
    platform::systemLog().info(QStringLiteral("MainWindow.Open shown"));

    if (!Data::MainDB || !Data::MainDB->isConnected())
        return;
    platform::RecordSet rs = Data::MainDB->sqlSelect(QStringLiteral("SELECT COUNT(*) FROM t_vehicle"));
    if (Data::MainDB->error()) {
        platform::systemLog().info(QStringLiteral("MainWindow.Open ") + Data::MainDB->errorMessage());
        return;
    }
    if (rs.eof())
        return;
    const bool haveVehicle = rs.column(0).toInt64() > 0;
    for (const char* name : kOtherPageButtons)
        setToolItemEnabled(m_toolbar, name, haveVehicle);
    if (haveVehicle) {
        MainPanel_Change();
        return;
    }
    SetPage(10);
    platform::Message welcome;
    welcome.text = QStringLiteral("Welcome to Wendmoor 4");
    welcome.explanation = QStringLiteral("Create a vehicle record to get started");
    welcome.alternateButton = QStringLiteral("Help");
    if (platform::dialogs().show(welcome) == platform::Button::Alternate)
        platform::opener().openUrl(QUrl(QStringLiteral("https://") + App::WebSite()
                                        + QStringLiteral("/getting-started.html")));
}

void MainWindow::RefreshFilterPopups()
{
    for (const char* name : kOtherPageButtons)
        setToolItemEnabled(m_toolbar, name, true);
}

void MainWindow::RefreshVehiclePopups()
{
    App& app = App::instance();
    // Cleared on every way out, so an error in a page's handler never leaves
    // the pages thinking the program is still updating them.
    struct UpdatingGuard {
        App& a;
        ~UpdatingGuard() { a.IsUpdatingUI = false; }
    } guard{app};
    app.IsUpdatingUI = true;

    std::vector<platform::PopupMenu*> popups;
    for (int page : kFilterPages)
        if (platform::PopupMenu* p = Page(page)->VehiclePopup())
            popups.push_back(p);
    for (platform::PopupMenu* p : popups)
        p->DeleteAllRows();
    for (platform::PopupMenu* p : popups)
        p->AddRow(QStringLiteral("All"), QVariant(qlonglong(-1)));

    platform::RecordSet rs;
    if (Data::MainDB) {
        rs = Data::MainDB->sqlSelect(QStringLiteral("SELECT * from t_vehicle"));
        if (Data::MainDB->error()) {
            platform::systemLog().info(QStringLiteral("MainWindow.RefreshVehiclePopups ") + Data::MainDB->errorMessage());
            rs = platform::RecordSet();
        }
    }
    for (; !rs.eof(); rs.moveNext())
        for (platform::PopupMenu* p : popups)
            p->AddRow(rs.field(QStringLiteral("name")).toString(),
                      QVariant(qlonglong(rs.field(QStringLiteral("id")).toInt64())));

    const qint64 chosen = Preferences::IntValue(QStringLiteral("SelectedVehicleID"), -1);
    if (popups.empty())
        return;
    platform::PopupMenu* reference = popups.front();
    for (int i = 0; i < reference->ListCount(); ++i)
        if (reference->RowTag(i).toLongLong() == chosen)
            for (platform::PopupMenu* p : popups)
                p->SetListIndex(i);
}

void MainWindow::ConnectMenus()
{
    App& app = App::instance();
    const std::vector<std::pair<const char*, std::function<bool()>>> handlers{
        {"FileOpen", [&app] { return app._FileOpen_Action(); }},
        {"FileBackupDatabase", [&app] { return app._FileBackupDatabase_Action(); }},
        {"FileClose", [this] { return _FileClose_Action(); }},
        {"FilePrint", [this] { return _FilePrint_Action(); }},
        {"FileQuit", [] {
             QMetaObject::invokeMethod(qApp, [] { platform::quitter().quit(0); }, Qt::QueuedConnection);
             return true;
         }},
        {"ViewEnterFullScreen", [this] { return _ViewEnterFullScreen_Action(); }},
        {"WindowMinimize", [this] { return _WindowMinimize_Action(); }},
        {"HelpGettingStarted", [&app] { return app._HelpGettingStarted_Action(); }},
        {"HelpHelp", [&app] { return app._HelpHelp_Action(); }},
        {"HelpGoToWebsite", [&app] { return app._HelpGoToWebsite_Action(); }},
        {"HelpJointheWendmoorNewsletter", [&app] { return app._HelpJointheWendmoorNewsletter_Action(); }},
        {"HelpSupportForum", [&app] { return app._HelpSupportForum_Action(); }},
        {"HelpTwitter", [&app] { return app._HelpTwitter_Action(); }},
        {"HelpEmailSupport", [&app] { return app._HelpEmailSupport_Action(); }},
    };
    for (const auto& [name, handler] : handlers) {
        if (QAction* a = m_menus->Item(QString::fromLatin1(name))) {
            a->setProperty("HasHandler", true);
            connect(a, &QAction::triggered, this, [handler] { handler(); });
        }
    }
    const char* const views[kPageCount] = {"ViewComponents", "ViewMaintenance", "ViewService", "ViewLPGas",
                                            "ViewTires",      "ViewFuel",        "ViewFuses",   "ViewEnhancements",
                                            "ViewInventory",  "ViewWeight",      "ViewVehicles", "ViewTripLog",
                                            "ViewCampgrounds", "ViewVendors",    "ViewToDoList", "ViewNotes"};
    for (int page = 0; page < kPageCount; ++page) {
        if (QAction* a = m_menus->Item(QString::fromLatin1(views[page]))) {
            a->setProperty("HasHandler", true);
            connect(a, &QAction::triggered, this, [&app, page] { app.ViewPage(page); });
        }
    }
    for (QMenu* menu : m_menus->findChildren<QMenu*>())
        connect(menu, &QMenu::aboutToShow, this, &MainWindow::UpdateMenus);
}

void MainWindow::UpdateMenus()
{
    for (QAction* a : m_menus->Items()) {
        if (a->isSeparator() || a->menu())
            continue;
        // Items that work on their own follow whether a command is there;
        // the others wait for the enabling below.
        a->setEnabled(MainMenuBar::AutoEnabled(a) && a->property("HasHandler").toBool());
    }
    App::instance().Event_EnableMenuItems(*m_menus);
    Event_EnableMenuItems();
}

void MainWindow::Event_EnableMenuItems()
{
    PageContainer* page = Page(PageValue());
    if (!page)
        return;
    page->Event_EnableMenuItems([this](const QString& name) {
        if (QAction* a = m_menus->Item(name))
            a->setEnabled(true);
    });
}

bool MainWindow::_FileClose_Action()
{
    close();
    return true;
}

bool MainWindow::_FilePrint_Action()
{
    if (PageValue() == 11)
        if (platform::ListBox* trips = TripLogContainer()->PrintableList())
            GlobalModule::HandleLBPrint(trips, QStringLiteral("Trip Log"), true);
    return true;
}

bool MainWindow::_ViewEnterFullScreen_Action()
{
    QAction* item = m_menus->Item(QStringLiteral("ViewEnterFullScreen"));
    if (isFullScreen()) {
        showNormal();
        if (item)
            item->setText(QStringLiteral("Enter Full Screen"));
    } else {
        showFullScreen();
        if (item)
            item->setText(QStringLiteral("Exit Full Screen"));
    }
    return true;
}

bool MainWindow::_WindowMinimize_Action()
{
    showMinimized();
    return true;
}

void MainWindow::StoreGeometry()
{
    if (App::instance().IsUpdatingUI)
        return;
    if (isFullScreen()) {
        Preferences::Prefs.insert(QStringLiteral("WindowFullScreen"), true);
    } else {
        Preferences::Prefs.insert(QStringLiteral("WindowFullScreen"), false);
        // Position as move() takes it (the frame), size as resize() takes it.
        Preferences::Prefs.insert(QStringLiteral("WindowLeft"), x());
        Preferences::Prefs.insert(QStringLiteral("WindowTop"), y());
        Preferences::Prefs.insert(QStringLiteral("WindowWidth"), width());
        Preferences::Prefs.insert(QStringLiteral("WindowHeight"), height());
    }
    Preferences::Save();
}

void MainWindow::moveEvent(QMoveEvent* e)
{
    QMainWindow::moveEvent(e);
    StoreGeometry();
}

void MainWindow::resizeEvent(QResizeEvent* e)
{
    QMainWindow::resizeEvent(e);
    StoreGeometry();
}

void MainWindow::changeEvent(QEvent* e)
{
    QMainWindow::changeEvent(e);
    if (e->type() == QEvent::WindowStateChange)
        StoreGeometry();
}

void MainWindow::closeEvent(QCloseEvent* e)
{
    e->accept();
    QMetaObject::invokeMethod(qApp, [] { platform::quitter().quit(0); }, Qt::QueuedConnection);
}
