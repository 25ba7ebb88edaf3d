/*
 * Tests ServMakeNew against a fake host and a stub page: it shows the Service page and hands it
 * the component and date, refuses with an error while that page holds pending edits, and does
 * nothing without the page.
 */
#include "pages/PMServiceRequest.h"

#include "pages/PageContainer.h"
#include "pages/PageHost.h"
#include "pages/PageTable.h"

#include "FakePageHost.h"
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
        // Joins both arguments into one entry, such as "Oil Filter on 4/2/2026", so one comparison
        // checks their values and their order.
        started << component + QStringLiteral(" on ") + problemDate;
    }
};

class PMServiceRequestTest : public testing_support::AppFixture {};

TEST_F(PMServiceRequestTest, ShowsTheServicePageAndStartsThePMRecordUnlessOneIsBeingEdited)
{
    ServicePageStub page;
    testing_support::FakePageHost host;
    host.install(Pages::Service, &page);
    EXPECT_TRUE(ServMakeNew(host, QStringLiteral("Oil Filter"), QStringLiteral("4/2/2026")));
    EXPECT_EQ(host.shown, Pages::Service);
    EXPECT_EQ(page.started, QStringList{QStringLiteral("Oil Filter on 4/2/2026")});

    page.editing = true;
    // Moved off the Service page so that the check below proves the refused request still brings
    // it to the front.
    host.shown = Pages::Maintenance;
    dialogs.expect(QStringLiteral("error: "));
    EXPECT_FALSE(ServMakeNew(host, QStringLiteral("Awning"), QStringLiteral("5/1/2026")));
    EXPECT_EQ(host.shown, Pages::Service);
    // Still the one entry from the first request.
    EXPECT_EQ(page.started.size(), 1);
    dialogs.verifyAllShown();
}

TEST_F(PMServiceRequestTest, WithoutAServicePageNothingStarts)
{
    testing_support::FakePageHost host;
    EXPECT_FALSE(ServMakeNew(host, QStringLiteral("Oil Filter"), QStringLiteral("4/2/2026")));
    EXPECT_TRUE(dialogs.shown().empty());
}

} // namespace
