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

    // The page at that index (the table in PageTable.h), or nullptr. A page
    // is made the first time it is asked for or shown.
    virtual PageContainer* Page(int page) = 0;
    // The page at that index if it has been made, or nullptr: for refreshes,
    // which a page made later does not need (it reads the file as it opens).
    virtual PageContainer* BuiltPage(int page) const = 0;
    // The index of the page on show.
    virtual int PageValue() const = 0;
    // Shows a page (toolbar and View menu do the same).
    virtual void SetPage(int page) = 0;

    // The program's one updating flag: true while the program itself fills
    // controls or switches pages; change handlers return. A vehicle pop-up's
    // handler skips only its call of RefreshVehiclePopups, since that refresh
    // selects the stored vehicle in every pop-up with the flag up and each
    // page must still follow the choice. Set it with UpdatingUIGuard.
    virtual bool IsUpdatingUI() const = 0;
    virtual void SetUpdatingUI(bool updating) = 0;

    // The vehicle chosen in the shared vehicle pop-ups: -1 and "All" for
    // all vehicles. Kept only in the preferences file.
    virtual qint64 SelectedVehicleID() const = 0;
    virtual QString SelectedVehicleName() const = 0;
    // Stores the shared choice and saves the preferences file.
    virtual void SetSelectedVehicle(qint64 id, const QString& name) = 0;
    // The Inventory filters' last choices, "All" included: noted in the
    // preferences in memory only, written by the next save of that file.
    virtual void SetSelectedCategoryName(const QString& name) = 0;
    virtual void SetSelectedLocationName(const QString& name) = 0;
    // Refills every page's vehicle pop-up and reselects the stored choice.
    virtual void RefreshVehiclePopups() = 0;
    // Enables the other pages once a first vehicle exists.
    virtual void RefreshFilterPopups() = 0;
    // Brings the menu items' enabled state up to date (after a caption change).
    virtual void UpdateMenus() = 0;
    // After a vendor was added or deleted on the Vendors page: the Service
    // and then the Tires page refill their vendor pop-ups (PopMenuVendor).
    // After a component was added or deleted: every page's PopMenuPart, in
    // page order.
    virtual void SetMenuVender() = 0;
    virtual void SetMenuPart() = 0;
};

// Sets the updating flag for a scope and puts back what it was on every way
// out, so a fill inside another fill leaves the outer one's flag up. Given no
// host (a page tested on its own) it does nothing.
class UpdatingUIGuard {
public:
    explicit UpdatingUIGuard(PageHost& host) : UpdatingUIGuard(&host) {}
    explicit UpdatingUIGuard(PageHost* host) : m_host(host), m_was(host && host->IsUpdatingUI())
    {
        if (m_host)
            m_host->SetUpdatingUI(true);
    }
    ~UpdatingUIGuard()
    {
        if (m_host)
            m_host->SetUpdatingUI(m_was);
    }
    UpdatingUIGuard(const UpdatingUIGuard&) = delete;
    UpdatingUIGuard& operator=(const UpdatingUIGuard&) = delete;

private:
    PageHost* m_host;
    bool m_was;
};
