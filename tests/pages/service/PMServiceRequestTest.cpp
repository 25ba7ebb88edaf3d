/*
 * Checks how a request for a PM service record moves the host to the Service page and hands over
 * the component and problem date. ServMakeNew gets a host stub, which supplies the page and keeps
 * the shown page number, and a page stub, which records each start. The tests cover a start, a
 * refusal while a record is being edited, and a host with no Service page.
 */
#include "pages/service/PMServiceRequest.h"

#include "pages/PageContainer.h"
#include "pages/PageHost.h"
#include "pages/PageTable.h"

#include "TestFixture.h"

namespace {

// A Service page that only records what it was asked.
class ServicePageStub : public PageContainer, public PMServiceTarget {
public:
    ServicePageStub() : PageContainer(QStringLiteral("ServiceContainer")) {}
    bool editing = false;
    QStringList started;
    bool HoldsPendingEdits() const override { return editing; }
    void StartPMService(const QString& component, const QString& problemDate) override
    {
        // Both arguments go into one string, so a single comparison checks their values and their
        // order.
        started << component + QStringLiteral(" on ") + problemDate;
    }
};

class HostStub : public PageHost {
public:
    PageContainer* service = nullptr;
    int shown = Pages::Components;
    // Null for other pages, and for Service until a test sets the pointer; the last test relies on
    // that default.
    PageContainer* Page(int page) const override { return page == Pages::Service ? service : nullptr; }
    int PageValue() const override { return shown; }
    void SetPage(int page) override { shown = page; }
    bool IsUpdatingUI() const override { return false; }
    void SetUpdatingUI(bool) override {}
    qint64 SelectedVehicleID() const override { return -1; }
    QString SelectedVehicleName() const override { return QStringLiteral("All"); }
    void SetSelectedVehicle(qint64, const QString&) override {}
    void RefreshVehiclePopups() override {}
    void RefreshFilterPopups() override {}
    void UpdateMenus() override {}
    void SetMenuVender() override {}
    void SetMenuPart() override {}
};

class PMServiceRequestTest : public testing_support::AppFixture {};

TEST_F(PMServiceRequestTest, ShowsTheServicePageAndStartsThePMRecordUnlessOneIsBeingEdited)
{
    ServicePageStub page;
    HostStub host;
    host.service = &page;
    EXPECT_TRUE(ServMakeNew(host, QStringLiteral("Oil Filter"), QStringLiteral("4/2/2026")));
    EXPECT_EQ(host.shown, Pages::Service);
    EXPECT_EQ(page.started, QStringList{QStringLiteral("Oil Filter on 4/2/2026")});

    // The shown page is moved away first, so the later check proves that a refused request still
    // brings Service forward.
    page.editing = true;
    host.shown = Pages::Maintenance;
    dialogs.expect(QStringLiteral("Finish or cancel the current service record first."));
    EXPECT_FALSE(ServMakeNew(host, QStringLiteral("Awning"), QStringLiteral("5/1/2026")));
    EXPECT_EQ(host.shown, Pages::Service);
    // Still the one entry from the first call: the refused Awning request never reached the page.
    EXPECT_EQ(page.started.size(), 1);
    dialogs.verifyAllShown();
}

TEST_F(PMServiceRequestTest, WithoutAServicePageNothingStarts)
{
    HostStub host;
    EXPECT_FALSE(ServMakeNew(host, QStringLiteral("Oil Filter"), QStringLiteral("4/2/2026")));
    // A missing page gives false without a message, unlike the refusal during editing.
    EXPECT_TRUE(dialogs.shown().empty());
}

} // namespace
