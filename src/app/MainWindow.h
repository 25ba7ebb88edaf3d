#pragma once

// The one main window: the toolbar of page buttons, the page panel with the
// sixteen record pages, the menu bar, and the remembered geometry.

#include <QMainWindow>

#include <array>

class MainMenuBar;
class MainToolbar;
class PageContainer;
class QStackedWidget;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    static constexpr int kMinWidth = 1150;
    static constexpr int kMinHeight = 680;
    static constexpr int kPageCount = 16;

    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;
    // The window of the running program, or nullptr before start-up made it.
    static MainWindow* instance();

    MainToolbar* MainToolbar1() const { return m_toolbar; }
    QStackedWidget* MainPanel() const { return m_panel; }
    MainMenuBar* Menus() const { return m_menus; }
    int PageValue() const;
    void SetPage(int page);

    PageContainer* Page(int page) const;
    // Puts a page's own container in place of what the panel held there.
    void InstallPage(int page, PageContainer* container);
    PageContainer* ComponentsContainer() const { return Page(0); }
    PageContainer* MaintenanceContainer() const { return Page(1); }
    PageContainer* ServiceContainer() const { return Page(2); }
    PageContainer* LPFuelContainer() const { return Page(3); }
    PageContainer* TireContainer() const { return Page(4); }
    PageContainer* FuelContainer() const { return Page(5); }
    PageContainer* FuseContainer() const { return Page(6); }
    PageContainer* EnhancementsContainer() const { return Page(7); }
    PageContainer* InventoryContainer() const { return Page(8); }
    PageContainer* WeightContainer() const { return Page(9); }
    PageContainer* VehicleContainer() const { return Page(10); }
    PageContainer* TripLogContainer() const { return Page(11); }
    PageContainer* CampgroundContainer() const { return Page(12); }
    PageContainer* VendorContainer() const { return Page(13); }
    PageContainer* ToDoContainer() const { return Page(14); }
    PageContainer* NoteContainer() const { return Page(15); }

    // Restores geometry, and opens on the Vehicles page with the welcome
    // message when there is no vehicle yet.
    void Event_Open();
    void RefreshFilterPopups();
    void RefreshVehiclePopups();
    // Brings the enabled state of every menu item up to date.
    void UpdateMenus();

    bool _FileClose_Action();
    bool _FilePrint_Action();
    bool _ViewEnterFullScreen_Action();
    bool _WindowMinimize_Action();

    // The geometry the stored preferences give, kept on a visible screen.
    static QRect RestoredGeometry(const QRect& designed, const QList<QRect>& screens, const QRect& primary);

protected:
    void moveEvent(QMoveEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void MainToolbar1_Action(int page);
    void MainPanel_Change();
    void StoreGeometry();
    void ConnectMenus();
    void Event_EnableMenuItems();

    MainMenuBar* m_menus = nullptr;
    MainToolbar* m_toolbar = nullptr;
    QStackedWidget* m_panel = nullptr;
    std::array<PageContainer*, kPageCount> m_pages{};
};
