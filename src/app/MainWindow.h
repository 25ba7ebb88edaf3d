#pragma once

// The one main window: the toolbar of page buttons, the page panel with the
// sixteen record pages (each made when first shown or asked for), the menu
// bar, and the remembered geometry. It is the pages' host: they reach each
// other and the program's shared state through it.

#include "pages/PageHost.h"
#include "pages/PageTable.h"

#include <QMainWindow>

#include <array>
#include <optional>

class MainMenuBar;
class MainToolbar;
class PageContainer;
class QStackedWidget;

class MainWindow : public QMainWindow, public PageHost {
    Q_OBJECT
public:
    static constexpr int kMinWidth = 1150;
    static constexpr int kMinHeight = 680;
    static constexpr int kMaxSide = 32000;
    static constexpr int kPageCount = Pages::kPageCount;

    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;
    // The window of the running program, or nullptr before start-up made it.
    static MainWindow* instance();

    MainToolbar* MainToolbar1() const { return m_toolbar; }
    QStackedWidget* MainPanel() const { return m_panel; }
    MainMenuBar* Menus() const { return m_menus; }

    // The page host.
    PageContainer* Page(int page) override;
    PageContainer* BuiltPage(int page) const override;
    int PageValue() const override;
    void SetPage(int page) override;
    bool IsUpdatingUI() const override;
    void SetUpdatingUI(bool updating) override;
    qint64 SelectedVehicleID() const override;
    QString SelectedVehicleName() const override;
    void SetSelectedCategoryName(const QString& name) override;
    void SetSelectedLocationName(const QString& name) override;
    void SetSelectedVehicle(qint64 id, const QString& name) override;
    void RefreshVehiclePopups() override;
    void RefreshFilterPopups() override;
    void UpdateMenus() override;
    void SetMenuVender() override;
    void SetMenuPart() override;

    // Puts a page's own container in place of what the panel held there and
    // makes this window its host; once the database is open the page opens
    // at once, before that with the window.
    void InstallPage(int page, PageContainer* container);
    PageContainer* ComponentsContainer() { return Page(Pages::Components); }
    PageContainer* MaintenanceContainer() { return Page(Pages::Maintenance); }
    PageContainer* ServiceContainer() { return Page(Pages::Service); }
    PageContainer* LPFuelContainer() { return Page(Pages::LPGas); }
    PageContainer* TireContainer() { return Page(Pages::Tires); }
    PageContainer* FuelContainer() { return Page(Pages::Fuel); }
    PageContainer* FuseContainer() { return Page(Pages::Fuses); }
    PageContainer* EnhancementsContainer() { return Page(Pages::Enhancements); }
    PageContainer* InventoryContainer() { return Page(Pages::Inventory); }
    PageContainer* WeightContainer() { return Page(Pages::Weight); }
    PageContainer* VehicleContainer() { return Page(Pages::Vehicles); }
    PageContainer* TripLogContainer() { return Page(Pages::TripLog); }
    PageContainer* CampgroundContainer() { return Page(Pages::Campgrounds); }
    PageContainer* VendorContainer() { return Page(Pages::Vendors); }
    PageContainer* ToDoContainer() { return Page(Pages::ToDoList); }
    PageContainer* NoteContainer() { return Page(Pages::Notes); }

    // Opens the pages made so far (the others open as they are made),
    // restores geometry, and opens on the Vehicles page with the welcome
    // message when there is no vehicle yet.
    void Event_Open();
    // Asks every page made so far, in page order, whether the program may
    // quit; false as soon as one page answers that it must not.
    bool PagesAllowQuit();

    bool _FileClose_Action();
    bool _FilePrint_Action();
    bool _FileQuit_Action();
    bool _ViewEnterFullScreen_Action();
    bool _WindowMinimize_Action();

    // The geometry the stored preferences give, kept on a visible screen.
    static QRect RestoredGeometry(const QRect& designed, const QList<QRect>& screens, const QRect& primary);
    // The least window size on a screen whose free area is `available`:
    // 1150 x 680, or less on a smaller screen (the pages then scroll).
    static QSize FittedMinimum(const QSize& available);
    // Where the window opens: the stored left edge (when there is one), top,
    // width and height on the free areas of the screens, the first of them
    // the main one, with a frame of `frame` around the window. The result
    // is the frame's top left and the window's own size, as move() and
    // resize() take them; the whole frame lies on the screen.
    static QRect OpeningGeometry(std::optional<qint64> left, qint64 top, qint64 width, qint64 height,
                                 const QList<QRect>& screens, const QMargins& frame);
    // `placed` (the frame's top left and the window's size) no larger than
    // the free area holds and moved, as little as it takes, to lie whole
    // inside it.
    static QRect KeptOnScreen(const QRect& placed, const QRect& available, const QMargins& frame);
    // The first control of the page that Tab reaches: enabled, shown with
    // the page and taking focus by Tab; null when there is none.
    static QWidget* FirstControl(QWidget* page);

protected:
    void moveEvent(QMoveEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void MainToolbar1_Action(int page);
    void MainPanel_Change();
    // Puts the keyboard focus on the first control of the page on show, so
    // that no control of a hidden page keeps it.
    void FocusPage();
    void StoreGeometry();
    // The frame the window system draws around the window, or room for a
    // title bar while it has drawn none yet.
    QMargins FrameMargins() const;
    bool FrameKnown() const;
    // Once, when the window system has drawn the frame of the opened
    // window: keeps the whole window on its screen's free area.
    void FitToScreen();
    void ConnectMenus();
    void Event_EnableMenuItems();
    void EnableOtherPageButtons(bool enabled);

    MainMenuBar* m_menus = nullptr;
    MainToolbar* m_toolbar = nullptr;
    QStackedWidget* m_panel = nullptr;
    // Null until the page is first asked for or shown; the panel holds an
    // empty stand-in there until then.
    std::array<PageContainer*, kPageCount> m_pages{};
    bool m_pagesOpened = false;
    // Opened but not yet fitted with the frame the window system drew.
    bool m_fitPending = false;
    // Where it was meant to open, before any room was left for the frame.
    QRect m_meant;
};
