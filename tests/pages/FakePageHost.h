#pragma once

// A stand-in for the main window in page tests: it holds the pages it is
// given, keeps the updating flag and the shared vehicle choice, and counts
// the refreshes pages ask of it.

#include "pages/PageContainer.h"
#include "pages/PageHost.h"
#include "pages/PageTable.h"

#include <array>

namespace testing_support {

class FakePageHost final : public PageHost {
public:
    // Installs the page under its index and hands it this host.
    void install(int page, PageContainer* container)
    {
        pages.at(std::size_t(page)) = container;
        if (container)
            container->SetHost(this);
    }

    PageContainer* Page(int page) override { return BuiltPage(page); }
    PageContainer* BuiltPage(int page) const override
    {
        return page >= 0 && page < Pages::kPageCount ? pages[std::size_t(page)] : nullptr;
    }
    int PageValue() const override { return shown; }
    void SetPage(int page) override { shown = page; }
    bool IsUpdatingUI() const override { return updating; }
    void SetUpdatingUI(bool on) override { updating = on; }
    qint64 SelectedVehicleID() const override { return selectedId; }
    QString SelectedVehicleName() const override { return selectedName; }
    void SetSelectedVehicle(qint64 id, const QString& name) override
    {
        selectedId = id;
        selectedName = name;
    }
    void SetSelectedCategoryName(const QString& name) override { categoryName = name; }
    void SetSelectedLocationName(const QString& name) override { locationName = name; }
    void RefreshVehiclePopups() override { ++vehiclePopupRefreshes; }
    void RefreshFilterPopups() override { ++filterRefreshes; }
    void UpdateMenus() override { ++menuUpdates; }
    void SetMenuVender() override
    {
        ++vendorMenuRefreshes;
        for (PageContainer* p : pages)
            if (p)
                p->PopMenuVendor();
    }
    void SetMenuPart() override
    {
        for (PageContainer* p : pages)
            if (p)
                p->PopMenuPart();
    }

    std::array<PageContainer*, Pages::kPageCount> pages{};
    int shown = 0;
    bool updating = false;
    qint64 selectedId = -1;
    QString selectedName;
    QString categoryName;   // as last noted; empty until then
    QString locationName;
    int vehiclePopupRefreshes = 0;
    int filterRefreshes = 0;
    int menuUpdates = 0;
    int vendorMenuRefreshes = 0;
};

} // namespace testing_support
