#include "app/MainWindow.h"

#include "app/App.h"
#include "app/MainMenuBar.h"
#include "app/MainToolbar.h"
#include "app/Preferences.h"
#include "data/Data.h"
#include "data/GlobalModule.h"
#include "pages/PageContainer.h"
#include "pages/PageTable.h"
#include "pages/VehicleFilter.h"
#include "data/ComponentExport.h"
#include "pages/components/ComponentsContainerControl.h"
#include "pages/campgrounds/CampgroundContainerControl.h"
#include "pages/fuel/FuelContainerControl.h"
#include "pages/fuses/FuseContainerControl.h"
#include "pages/inventory/InventoryContainerControl.h"
#include "pages/maintenance/MaintenanceContainerControl.h"
#include "pages/service/ServiceContainerControl.h"
#include "pages/service/ServiceExport.h"
#include "pages/tires/TireContainerControl.h"
#include "pages/campgrounds/CampgroundContainerControl.h"
#include "pages/enhancements/EnhancementsContainerControl.h"
#include "pages/lpgas/LPFuelContainerControl.h"
#include "pages/lpgas/LPRecords.h"
#include "pages/notes/NoteContainerControl.h"
#include "pages/notes/NoteRecords.h"
#include "pages/todo/ToDoContainerControl.h"
#include "pages/todo/ToDoRecords.h"
#include "pages/trips/TripLogContainerControl.h"
#include "pages/vehicles/VehicleContainerControl.h"
#include "data/VehicleRecords.h"
#include "pages/vendors/VendorContainerControl.h"
#include "data/VendorRecords.h"
#include "pages/weight/WeightContainerControl.h"
#include "platform/Database.h"
#include "platform/Seams.h"
#include "platform/widgets/ListBox.h"
#include "platform/widgets/PanelScroll.h"
#include "platform/widgets/TextEditing.h"
#include "platform/widgets/PopupMenu.h"
#include "shared/ListboxPrinter.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QScrollArea>
#include <QStackedWidget>
#include <QUrl>

#include <functional>

namespace {

MainWindow* g_window = nullptr;

static_assert(Preferences::Key::WindowWidth.fallback == MainWindow::kMinWidth);
static_assert(Preferences::Key::WindowHeight.fallback == MainWindow::kMinHeight);

// Each page's container as the window is built.
PageContainer* newPage(const Pages::PageInfo& info, QWidget* parent)
{
    switch (info.id) {
    case Pages::Components:
        return new ComponentsContainerControl(parent);
    case Pages::Service:
        return new ServiceContainerControl(parent);
    case Pages::Maintenance:
        return new MaintenanceContainerControl(parent);
    case Pages::Fuel:
        return new FuelContainerControl(parent);
    case Pages::Vehicles:
        return new VehicleContainerControl(parent);
    case Pages::Vendors:
        return new VendorContainerControl(parent);
    case Pages::Tires:
        return new TireContainerControl(parent);
    case Pages::Fuses:
        return new FuseContainerControl(parent);
    case Pages::Inventory:
        return new InventoryContainerControl(parent);
    case Pages::Campgrounds:
        return new CampgroundContainerControl(parent);
    case Pages::Weight:
        return new WeightContainerControl(parent);
    case Pages::Enhancements:
        return new EnhancementsContainerControl(parent);
    case Pages::ToDoList:
        return new ToDoContainerControl(parent);
    case Pages::Notes:
        return new NoteContainerControl(parent);
    case Pages::LPGas:
        return new LPFuelContainerControl(parent);
    case Pages::TripLog:
        return new TripLogContainerControl(parent);
    }
    Q_UNREACHABLE();
    return nullptr;
}

// The File > Export items, in page order: each starts its page's export and
// is on while that page is there.
struct ExportItem {
    const char* item;
    int page;
    bool (*there)(PageContainer*);
    void (*start)(PageContainer*);
};

template <class PageClass>
bool isPage(PageContainer* p)
{
    return qobject_cast<PageClass*>(p) != nullptr;
}

const ExportItem kExportItems[] = {
    {"FileExportComponents", Pages::Components, &isPage<ComponentsContainerControl>,
     [](PageContainer*) { ComponentExport::HandleExport_csv(); }},
    {"FileExportServices", Pages::Service, &isPage<ServiceContainerControl>,
     [](PageContainer*) { ServiceExport::HandleExport_csv(); }},
    {"FileExportLPGas", Pages::LPGas, &isPage<LPFuelContainerControl>,
     [](PageContainer*) { LPRecords::HandleExport_csv(); }},
    {"FileExportTires", Pages::Tires, &isPage<TireContainerControl>,
     [](PageContainer* p) { qobject_cast<TireContainerControl*>(p)->HandleExport_csv(); }},
    {"FileExportFuel", Pages::Fuel, &isPage<FuelContainerControl>,
     [](PageContainer* p) { qobject_cast<FuelContainerControl*>(p)->HandleExport(); }},
    {"FileExportFuses", Pages::Fuses, &isPage<FuseContainerControl>,
     [](PageContainer* p) { qobject_cast<FuseContainerControl*>(p)->HandleExport(); }},
    {"FileExportInventoryCategories", Pages::Inventory, &isPage<InventoryContainerControl>,
     [](PageContainer* p) { qobject_cast<InventoryContainerControl*>(p)->HandleExportCat_csv(); }},
    {"FileExportInventoryLocations", Pages::Inventory, &isPage<InventoryContainerControl>,
     [](PageContainer* p) { qobject_cast<InventoryContainerControl*>(p)->HandleExportLoc_csv(); }},
    {"FileExportVehicles", Pages::Vehicles, &isPage<VehicleContainerControl>,
     [](PageContainer*) { VehicleRecords::HandleExport_csv(); }},
    {"FileExportTripLog", Pages::TripLog, &isPage<TripLogContainerControl>,
     [](PageContainer* p) { qobject_cast<TripLogContainerControl*>(p)->HandleExport_csv(); }},
    {"FileExportCampgrounds", Pages::Campgrounds, &isPage<CampgroundContainerControl>,
     [](PageContainer* p) { qobject_cast<CampgroundContainerControl*>(p)->HandleExportCG_csv(); }},
    {"FileExportCampgroundVisits", Pages::Campgrounds, &isPage<CampgroundContainerControl>,
     [](PageContainer* p) { qobject_cast<CampgroundContainerControl*>(p)->HandleExportHist_csv(); }},
    {"FileExportVendors", Pages::Vendors, &isPage<VendorContainerControl>,
     [](PageContainer*) { VendorRecords::HandleExport_csv(); }},
    {"FileExportToDoList", Pages::ToDoList, &isPage<ToDoContainerControl>,
     [](PageContainer*) { ToDoRecords::HandleExport_csv(); }},
    {"FileExportNotes", Pages::Notes, &isPage<NoteContainerControl>,
     [](PageContainer*) { NoteRecords::HandleExport_csv(); }},
};

} // namespace

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent)
{
    g_window = this;
    setObjectName(QStringLiteral("MainWindow"));
    setWindowTitle(QStringLiteral("Wendmoor"));
    setMinimumSize(kMinWidth, kMinHeight);
    setMaximumSize(kMaxSide, kMaxSide);
    resize(kMinWidth, kMinHeight);

    m_menus = new MainMenuBar(this);
    setMenuBar(m_menus);

    m_toolbar = new MainToolbar(this);
    m_toolbar->setObjectName(QStringLiteral("MainToolbar1"));
    addToolBar(Qt::TopToolBarArea, m_toolbar);
    connect(m_toolbar, &MainToolbar::Action, this, &MainWindow::MainToolbar1_Action);

    m_panel = new QStackedWidget(this);
    m_panel->setObjectName(QStringLiteral("MainPanel"));
    // A window made smaller than the pages were laid out for (a small
    // screen, a large scale) scrolls them rather than squeeze them.
    auto* scroll = platform::panelScroll(this);
    scroll->setObjectName(QStringLiteral("MainPanelScroll"));
    scroll->setWidget(m_panel);
    setCentralWidget(scroll);
    // Keyboard users see the field they move to.
    connect(qApp, &QApplication::focusChanged, scroll, [this, scroll](QWidget*, QWidget* now) {
        if (now && m_panel->isAncestorOf(now))
            scroll->ensureWidgetVisible(now);
    });
    // Building every page's widgets takes longer than opening the file: a
    // page is made when it is first shown or asked for.
    for (int page = 0; page < kPageCount; ++page)
        m_panel->addWidget(new QWidget(m_panel));
    Page(m_panel->currentIndex());
    connect(m_panel, &QStackedWidget::currentChanged, this, [this] {
        MainPanel_Change();
        FocusPage();
    });
    ConnectMenus();
    // The pages keep the room they have in a window of the least size.
    m_panel->setMinimumSize(kMinWidth, kMinHeight - m_menus->sizeHint().height() - m_toolbar->sizeHint().height());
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

PageContainer* MainWindow::Page(int page)
{
    if (page < 0 || page >= kPageCount)
        return nullptr;
    if (!m_pages[page]) {
        // Made and opened as at start: the program's own filling.
        UpdatingUIGuard updating(*this);
        InstallPage(page, newPage(Pages::Info(page), m_panel));
    }
    return m_pages[page];
}

PageContainer* MainWindow::BuiltPage(int page) const
{
    return page >= 0 && page < kPageCount ? m_pages[page] : nullptr;
}

void MainWindow::InstallPage(int page, PageContainer* container)
{
    if (page < 0 || page >= kPageCount || !container || container == m_pages[page])
        return;
    const bool shown = m_panel->currentIndex() == page;
    QWidget* old = m_panel->widget(page);
    container->setObjectName(QString::fromLatin1(Pages::Info(page).objectName));
    container->SetHost(this);
    m_pages[page] = container;
    // Shown before the old one is taken out: taking out the page on show
    // would pass the panel to the next page, and showing that would make it.
    m_panel->insertWidget(page, container);
    if (shown)
        m_panel->setCurrentIndex(page);
    m_panel->removeWidget(old);
    old->deleteLater();
    if (m_pagesOpened)
        container->Open();
}

int MainWindow::PageValue() const
{
    return m_panel->currentIndex();
}

void MainWindow::SetPage(int page)
{
    if (page < 0 || page >= kPageCount)
        return;
    if (m_panel->currentIndex() == page) {
        MainPanel_Change();   // setting the same page still refreshes the menus
        return;
    }
    Page(page);
    m_panel->setCurrentIndex(page);
}

bool MainWindow::IsUpdatingUI() const
{
    return GlobalModule::AppIsUpdatingUI;
}

void MainWindow::SetUpdatingUI(bool updating)
{
    GlobalModule::AppIsUpdatingUI = updating;
}

qint64 MainWindow::SelectedVehicleID() const
{
    return Preferences::Value(Preferences::Key::SelectedVehicleID);
}

QString MainWindow::SelectedVehicleName() const
{
    return Preferences::Value(Preferences::Key::SelectedVehicleName);
}

void MainWindow::SetSelectedVehicle(qint64 id, const QString& name)
{
    // Every page follows a refresh by storing the same choice again: the file
    // is written only when the choice really changed.
    if (SelectedVehicleID() == id && SelectedVehicleName() == name)
        return;
    Preferences::Set(Preferences::Key::SelectedVehicleID, id);
    Preferences::Set(Preferences::Key::SelectedVehicleName, name);
    Preferences::Save();
}

void MainWindow::SetSelectedCategoryName(const QString& name)
{
    Preferences::Set(Preferences::Key::SelectedCategoryName, name);
}

void MainWindow::SetSelectedLocationName(const QString& name)
{
    Preferences::Set(Preferences::Key::SelectedLocationName, name);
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

QWidget* MainWindow::FirstControl(QWidget* page)
{
    if (!page)
        return nullptr;
    // The window's focus chain is the Tab order.
    for (QWidget* w = page->nextInFocusChain(); w && w != page; w = w->nextInFocusChain())
        if (page->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !w->focusProxy()
            && w->isEnabled() && w->isVisibleTo(page))
            return w;
    return nullptr;
}

void MainWindow::FocusPage()
{
    QWidget* page = m_panel->currentWidget();
    if (QWidget* first = FirstControl(page)) {
        first->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (QWidget* had = focusWidget(); had && m_panel->isAncestorOf(had) && !had->isVisibleTo(m_panel))
        had->clearFocus();
}

QSize MainWindow::FittedMinimum(const QSize& available)
{
    return QSize(kMinWidth, kMinHeight).boundedTo(available);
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

QRect MainWindow::KeptOnScreen(const QRect& placed, const QRect& available, const QMargins& frame)
{
    QRect r(placed.topLeft(), placed.size().boundedTo(available.size().shrunkBy(frame)).expandedTo(QSize(0, 0)));
    const QSize outer = r.size().grownBy(frame);
    // Pulled in over the far edges first, so that the near ones win.
    const int left = qMax(available.left(), qMin(r.left(), available.left() + available.width() - outer.width()));
    const int top = qMax(available.top(), qMin(r.top(), available.top() + available.height() - outer.height()));
    r.moveTopLeft(QPoint(left, top));
    return r;
}

namespace {

QRect mainArea(const QList<QRect>& screens)
{
    return screens.value(0, QRect(0, 0, MainWindow::kMinWidth, MainWindow::kMinHeight));
}

// The free area of the screen the point is on; the main one when it is on
// none.
QRect areaAt(const QList<QRect>& screens, QPoint p)
{
    for (const QRect& s : screens)
        if (s.contains(p))
            return s;
    return mainArea(screens);
}

// The free areas of the screens, the main one first.
QList<QRect> screenAreas()
{
    QList<QRect> areas;
    if (const QScreen* main = QGuiApplication::primaryScreen())
        areas << main->availableGeometry();
    for (const QScreen* s : QGuiApplication::screens())
        if (s != QGuiApplication::primaryScreen())
            areas << s->availableGeometry();
    return areas;
}

} // namespace

QRect MainWindow::OpeningGeometry(std::optional<qint64> left, qint64 top, qint64 width, qint64 height,
                                  const QList<QRect>& screens, const QMargins& frame)
{
    const QRect primary = mainArea(screens);
    const QSize least = FittedMinimum(primary.size().shrunkBy(frame));
    QRect g(QPoint(0, 0), least);
    g.moveCenter(primary.center());
    if (left)
        g.moveLeft(int(*left));
    g.moveTop(int(qMax<qint64>(Preferences::Key::WindowTop.fallback, top)));
    g.setWidth(int(primary.width() < width ? least.width() : width));
    g.setHeight(int(primary.height() < height ? least.height() : height));
    g = RestoredGeometry(g, screens, primary);
    // The stored top is kept where the window fits below it; where it does
    // not, the window moves up and, on a small screen, gets smaller.
    return KeptOnScreen(g, areaAt(screens, g.center()), frame);
}

QMargins MainWindow::FrameMargins() const
{
    if (FrameKnown()) {
        const QRect inner = geometry();
        const QRect outer = frameGeometry();
        return QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                        outer.bottom() - inner.bottom());
    }
    return QMargins(0, 2 * fontMetrics().height(), 0, 0);
}

bool MainWindow::FrameKnown() const
{
    return isVisible() && frameGeometry() != geometry();
}

void MainWindow::FitToScreen()
{
    if (!m_fitPending || !FrameKnown() || isFullScreen())
        return;
    m_fitPending = false;
    UpdatingUIGuard updating(*this);
    const QMargins frame = FrameMargins();
    const QList<QRect> screens = screenAreas();
    const QRect area = areaAt(screens, frameGeometry().center());
    setMinimumSize(FittedMinimum(area.size().shrunkBy(frame)));
    // Placed again from where the window was meant to be: the room left for
    // the frame before it was known may have been too much or too little.
    const QRect kept = KeptOnScreen(m_meant, area, frame);
    if (kept.topLeft() != pos())
        move(kept.topLeft());
    if (kept.size() != size())
        resize(kept.size());
}

void MainWindow::Event_Open()
{
    // The pages fill themselves from the database before the window opens.
    if (Data::MainDB && Data::MainDB->isConnected() && !m_pagesOpened) {
        m_pagesOpened = true;
        for (PageContainer* page : m_pages)
            if (page)
                page->Open();
    }

    if (App::StageCode == 2)
        setWindowTitle(QStringLiteral("Wendmoor Beta Build ") + QString::number(App::NonReleaseVersion));

    using namespace Preferences;
    if (Value(Key::WindowFullScreen)) {
        // Left later, the window comes back centred on the main screen and
        // no larger than it, as the stored geometry would on a normal open.
        const QList<QRect> screens = screenAreas();
        const QMargins frame = FrameMargins();
        const QRect area = mainArea(screens);
        const auto placed = [&area](const QMargins& around) {
            QRect g(QPoint(0, 0), FittedMinimum(area.size().shrunkBy(around)));
            g.moveCenter(area.center());
            return KeptOnScreen(g, area, around);
        };
        const QRect g = placed(frame);
        m_meant = placed(QMargins());
        setMinimumSize(g.size());
        move(g.topLeft());
        resize(g.size());
        m_fitPending = true;
        setWindowState(windowState() | Qt::WindowFullScreen);
    } else {
        const QList<QRect> screens = screenAreas();
        const QMargins frame = FrameMargins();
        const auto placed = [&screens](const QMargins& around) {
            return OpeningGeometry(Contains(Key::WindowLeft) ? std::optional<qint64>(Value(Key::WindowLeft))
                                                             : std::nullopt,
                                   Value(Key::WindowTop), Value(Key::WindowWidth), Value(Key::WindowHeight),
                                   screens, around);
        };
        const QRect g = placed(frame);
        m_meant = placed(QMargins());
        setMinimumSize(FittedMinimum(areaAt(screens, g.center()).size().shrunkBy(frame)));
        move(g.topLeft());
        resize(g.size());
        m_fitPending = true;
    }
    // The welcome question comes up over the window, not before it.
    show();
    // The frame is known at once on some window systems, later on others.
    FitToScreen();
    FocusPage();
    platform::systemLog().info(QStringLiteral("MainWindow.Open shown"));

    if (!Data::MainDB || !Data::MainDB->isConnected())
        return;
    platform::RecordSet rs = Data::MainDB->sqlSelect(QStringLiteral("SELECT COUNT(*) FROM t_vehicle"));
    // Whatever the count gives, the menus follow the page on show: their
    // shortcuts (Backup Database's among them) work only on items turned on.
    if (Data::MainDB->error()) {
        platform::systemLog().info(QStringLiteral("MainWindow.Open ") + Data::MainDB->errorMessage());
        UpdateMenus();
        return;
    }
    if (rs.eof()) {
        UpdateMenus();
        return;
    }
    const bool haveVehicle = rs.column(0).toInt64() > 0;
    EnableOtherPageButtons(haveVehicle);
    if (haveVehicle) {
        MainPanel_Change();
        return;
    }
    SetPage(Pages::Vehicles);
    platform::Message welcome;
    welcome.title = QStringLiteral("Getting Started");
    welcome.text = QStringLiteral("Welcome to Wendmoor 4");
    welcome.explanation = QStringLiteral("Create a vehicle record to get started");
    welcome.alternateButton = QStringLiteral("Help");
    if (platform::dialogs().show(welcome) == platform::Button::Alternate)
        platform::opener().openUrl(QUrl(QStringLiteral("https://") + App::WebSite()
                                        + QStringLiteral("/getting-started.html")));
    // Once the box is gone the focus is on the page on show, whatever the
    // window had before.
    FocusPage();
}

// Every page button but the Vehicles page's, which stays enabled.
void MainWindow::EnableOtherPageButtons(bool enabled)
{
    for (const Pages::PageInfo& info : Pages::PageTable())
        if (info.id != Pages::Vehicles)
            if (QAction* button = m_toolbar->PageButton(info.id))
                button->setEnabled(enabled);
}

void MainWindow::RefreshFilterPopups()
{
    EnableOtherPageButtons(true);
}

void MainWindow::RefreshVehiclePopups()
{
    // Restored on every way out, so an error in a page's handler never leaves
    // the pages thinking the program is still updating them.
    UpdatingUIGuard updating(*this);

    std::vector<platform::PopupMenu*> popups;
    for (const Pages::PageInfo& info : Pages::PageTable())
        if (info.vehicleFilter)
            if (PageContainer* page = m_pages[info.id])
                if (platform::PopupMenu* p = page->VehiclePopup())
                    popups.push_back(p);
    // A filter that was off because it held only "All" comes on with the
    // first vehicle, as it would at the next start; any other state stays.
    std::vector<platform::PopupMenu*> waiting;
    for (platform::PopupMenu* p : popups)
        if (p->ListCount() <= 1 && !p->isEnabled())
            waiting.push_back(p);

    std::optional<std::vector<VehicleFilter::Vehicle>> vehicles = VehicleRecords::StoredVehicles();
    if (!vehicles) {
        platform::systemLog().info(QStringLiteral("MainWindow.RefreshVehiclePopups ") + Data::MainDB->errorMessage());
        vehicles.emplace();
    }
    // Every pop-up is filled anew, so the choice below reaches every page's
    // handler, also where the vehicles and the choice are as they were.
    for (platform::PopupMenu* p : popups)
        VehicleFilter::ListVehicles(*p, *vehicles);

    for (platform::PopupMenu* p : waiting)
        if (p->ListCount() > 1)
            p->setEnabled(true);

    const qint64 chosen = SelectedVehicleID();
    if (popups.empty())
        return;
    // A stored choice no pop-up lists leaves none chosen.
    platform::PopupMenu* reference = popups.front();
    for (int i = 0; i < reference->ListCount(); ++i)
        if (reference->RowTag(i).toLongLong() == chosen)
            for (platform::PopupMenu* p : popups)
                p->SetListIndex(i);
}

void MainWindow::SetMenuVender()
{
    // Only these two pick from the vendors without a refill of their own at
    // each load; pages not made yet fill theirs when made.
    for (int page : {int(Pages::Service), int(Pages::Tires)})
        if (PageContainer* built = m_pages[page])
            built->PopMenuVendor();
}

void MainWindow::SetMenuPart()
{
    for (PageContainer* page : m_pages)
        if (page)
            page->PopMenuPart();
}

void MainWindow::ConnectMenus()
{
    App& app = App::instance();
    const std::vector<std::pair<const char*, std::function<bool()>>> handlers{
        {"FileOpen", [&app] { return app._FileOpen_Action(); }},
        {"FileBackupDatabase", [&app] { return app._FileBackupDatabase_Action(); }},
        {"FileClose", [this] { return _FileClose_Action(); }},
        {"FilePrint", [this] { return _FilePrint_Action(); }},
        {"FileQuit", [this] { return _FileQuit_Action(); }},
        {"ViewEnterFullScreen", [this] { return _ViewEnterFullScreen_Action(); }},
        {"WindowMinimize", [this] { return _WindowMinimize_Action(); }},
        {"HelpGettingStarted", [&app] { return app._HelpGettingStarted_Action(); }},
        {"HelpHelp", [&app] { return app._HelpHelp_Action(); }},
        {"HelpGoToWebsite", [&app] { return app._HelpGoToWebsite_Action(); }},
        {"HelpJointheWendmoorNewsletter", [&app] { return app._HelpJointheWendmoorNewsletter_Action(); }},
        {"HelpSupportForum", [&app] { return app._HelpSupportForum_Action(); }},
        {"HelpTwitter", [&app] { return app._HelpTwitter_Action(); }},
        {"HelpEmailSupport", [&app] { return app._HelpEmailSupport_Action(); }},
        {"HelpAboutWMRL", [&app] { return app._HelpAboutWMRL_Action(); }},
        {"EditAppkPreferences", [&app] { return app._EditAppkPreferences_Action(); }},
    };
    // Only these four act on this window; the program's own commands work
    // from whichever of its windows is in front.
    const QStringList windowItems{QStringLiteral("FileClose"), QStringLiteral("FilePrint"),
                                  QStringLiteral("ViewEnterFullScreen"), QStringLiteral("WindowMinimize")};
    for (const auto& [name, handler] : handlers) {
        if (QAction* a = m_menus->Item(QString::fromLatin1(name))) {
            a->setProperty("HasHandler", true);
            if (!windowItems.contains(QString::fromLatin1(name)))
                a->setShortcutContext(Qt::ApplicationShortcut);
            connect(a, &QAction::triggered, this, [handler] { handler(); });
        }
    }
    for (const Pages::PageInfo& info : Pages::PageTable()) {
        if (QAction* a = m_menus->Item(QString::fromLatin1(info.viewItem))) {
            a->setProperty("HasHandler", true);
            a->setShortcutContext(Qt::ApplicationShortcut);
            const int page = info.id;
            connect(a, &QAction::triggered, this, [&app, page] { app.ViewPage(page); });
        }
    }

    for (const ExportItem& e : kExportItems) {
        if (QAction* a = m_menus->Item(QString::fromLatin1(e.item))) {
            connect(a, &QAction::triggered, this, [this, &e] {
                PageContainer* page = Page(e.page);
                if (e.there(page))
                    e.start(page);
            });
        }
    }

    // The standard Edit items work on the text control with the focus.
    for (QAction* a : m_menus->Items()) {
        const QString name = a->objectName();
        if (platform::IsTextEditItem(name))
            connect(a, &QAction::triggered, this, [this, name] { platform::EditText(focusWidget(), name); });
    }

    // The Record items go to the page on show; the pages enable them.
    const std::pair<const char*, RecordCommand> recordItems[] = {
        {"RecordNew", RecordCommand::New},
        {"RecordSave", RecordCommand::Save},
        {"RecordDelete", RecordCommand::Delete},
        {"RecordCancel", RecordCommand::Cancel},
    };
    for (const auto& [name, command] : recordItems) {
        if (QAction* a = m_menus->Item(QString::fromLatin1(name))) {
            const RecordCommand c = command;
            connect(a, &QAction::triggered, this, [this, c] {
                if (PageContainer* page = Page(PageValue()))
                    page->RecordMenuCommand(c);
            });
        }
    }
    // So do the Sort items; they stay off on the pages that don't enable them.
    if (QMenu* sort = m_menus->Menu(QStringLiteral("RecordsSort"))) {
        for (QAction* a : sort->actions()) {
            const QString name = a->objectName();
            connect(a, &QAction::triggered, this, [this, name] {
                if (PageContainer* page = Page(PageValue()))
                    page->SortMenuCommand(name);
            });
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
    const bool textControl = platform::IsTextControl(focusWidget());
    for (QAction* a : m_menus->Items())
        if (platform::IsTextEditItem(a->objectName()))
            a->setEnabled(textControl);
    App::instance().Event_EnableMenuItems(*m_menus);
    Event_EnableMenuItems();
    for (const ExportItem& e : kExportItems)
        if (QAction* a = m_menus->Item(QString::fromLatin1(e.item)))
            // A page not made yet will be made as its own kind.
            a->setEnabled(!m_pages[e.page] || e.there(m_pages[e.page]));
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

bool MainWindow::PagesAllowQuit()
{
    for (PageContainer* page : m_pages) {
        if (page && !page->SaveAtQuit()) {
            // The program goes on: the pages that had answered read again
            // as they did, not with an empty Save button.
            for (PageContainer* asked : m_pages)
                if (asked)
                    asked->QuitAbandoned();
            return false;
        }
    }
    return true;
}

bool MainWindow::_FileClose_Action()
{
    close();
    return true;
}

bool MainWindow::_FilePrint_Action()
{
    // Only the trip list is printed from the menu; the other lists have
    // print buttons of their own or none.
    if (PageValue() == Pages::TripLog)
        if (PageContainer* page = Page(PageValue()))
            if (platform::ListBox* list = page->PrintableList())
                GlobalModule::HandleLBPrint(list, page->PrintTitle(), true);
    return true;
}

bool MainWindow::_FileQuit_Action()
{
    if (PagesAllowQuit())
        QMetaObject::invokeMethod(qApp, [] { platform::quitter().quit(0); }, Qt::QueuedConnection);
    return false;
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
    if (IsUpdatingUI())
        return;
    using namespace Preferences;
    if (isFullScreen()) {
        Set(Key::WindowFullScreen, true);
    } else {
        Set(Key::WindowFullScreen, false);
        // Position as move() takes it (the frame), size as resize() takes it.
        Set(Key::WindowLeft, x());
        Set(Key::WindowTop, y());
        Set(Key::WindowWidth, width());
        Set(Key::WindowHeight, height());
    }
    Save();
}

void MainWindow::moveEvent(QMoveEvent* e)
{
    QMainWindow::moveEvent(e);
    FitToScreen();
    StoreGeometry();
}

void MainWindow::resizeEvent(QResizeEvent* e)
{
    QMainWindow::resizeEvent(e);
    FitToScreen();
    StoreGeometry();
}

void MainWindow::changeEvent(QEvent* e)
{
    QMainWindow::changeEvent(e);
    if (e->type() == QEvent::WindowStateChange)
        StoreGeometry();
}

// Closing the window is the quit, so the pages are asked first.
void MainWindow::closeEvent(QCloseEvent* e)
{
    if (!PagesAllowQuit()) {
        e->ignore();
        return;
    }
    e->accept();
    QMetaObject::invokeMethod(qApp, [] { platform::quitter().quit(0); }, Qt::QueuedConnection);
}
