#pragma once

// What a record page may ask of the window that holds it. The main window
// implements it; pages reach other pages and the shared program state only
// through it, so no page includes the application layer.

#include <QString>
#include <QtGlobal>

class PageContainer;

class PageHost {
public:
    virtual ~PageHost() = default;

    // The page at that index (the table in PageTable.h), or nullptr.
    virtual PageContainer* Page(int page) const = 0;
    // The index of the page on show.
    virtual int PageValue() const = 0;
    // Shows a page (toolbar and View menu do the same).
    virtual void SetPage(int page) = 0;

    // True while the program itself fills controls; change handlers return.
    virtual bool IsUpdatingUI() const = 0;
    virtual void SetUpdatingUI(bool updating) = 0;

    // The vehicle chosen in the shared vehicle pop-ups: -1 for "All".
    virtual qint64 SelectedVehicleID() const = 0;
    virtual QString SelectedVehicleName() const = 0;
    // Stores the shared choice (and saves it where the program keeps it).
    virtual void SetSelectedVehicle(qint64 id, const QString& name) = 0;
    // Refills every page's vehicle pop-up and reselects the stored choice.
    virtual void RefreshVehiclePopups() = 0;
    // Enables the other pages once a first vehicle exists.
    virtual void RefreshFilterPopups() = 0;
    // Brings the menu items' enabled state up to date (after a caption change).
    virtual void UpdateMenus() = 0;
    // Every page refreshes its vendor (or component) pop-up menus.
    virtual void SetMenuVender() = 0;
    virtual void SetMenuPart() = 0;
};

// Sets the updating flag for a scope and clears it on every way out.
class UpdatingUIGuard {
public:
    explicit UpdatingUIGuard(PageHost& host) : m_host(host), m_was(host.IsUpdatingUI()) { m_host.SetUpdatingUI(true); }
    ~UpdatingUIGuard() { m_host.SetUpdatingUI(m_was); }
    UpdatingUIGuard(const UpdatingUIGuard&) = delete;
    UpdatingUIGuard& operator=(const UpdatingUIGuard&) = delete;

private:
    PageHost& m_host;
    bool m_was;
};
