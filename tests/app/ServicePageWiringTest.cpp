#include "AppFixture.h"

#include "pages/components/ComponentsContainerControl.h"
#include "pages/components/ComponentsServiceContainerControl.h"
#include "pages/service/ServiceContainerControl.h"
#include "platform/widgets/ListBox.h"
#include "platform/widgets/PopupMenu.h"

#include <QLabel>
#include <QTabWidget>

namespace {

class ServicePageWiringTest : public StartedAppFixture {};

// The real window: page 2 is the Service page, its vehicle choice reaches
// the Components page's pop-up, and a double-click on a service shows its
// component there.
TEST_F(ServicePageWiringTest, TheServicePageSharesTheVehicleAndLeadsToTheComponent)
{
    ASSERT_TRUE(startExpectingWelcome());
    Data::MainDB->sqlExecute(QStringLiteral("INSERT INTO t_vehicle (id, name) VALUES (1, 'Bounder'), (2, 'Jeep')"));
    Data::MainDB->sqlExecute(QStringLiteral("INSERT INTO t_parts (name, vehicle, pm_req) VALUES ('Brakes', 'Jeep', 'No')"));
    Data::MainDB->sqlExecute(QStringLiteral(
        "INSERT INTO t_service (id, vehicle, component, serv_vendor, status) VALUES (7, 'Jeep', 'Brakes', '', 'Open')"));
    MainWindow* w = App::instance().Window();
    auto* service = dynamic_cast<ServiceContainerControl*>(w->Page(2));
    auto* components = dynamic_cast<ComponentsContainerControl*>(w->Page(0));
    ASSERT_NE(service, nullptr);
    ASSERT_NE(components, nullptr);
    w->RefreshVehiclePopups();
    w->SetPage(2);

    platform::PopupMenu* vehicles = service->VehiclePopup();
    ASSERT_EQ(vehicles->ListCount(), 3);
    vehicles->SetListIndex(2);   // Jeep
    EXPECT_EQ(components->VehiclePopup()->Text(), QStringLiteral("Jeep"));
    ASSERT_EQ(service->ServiceListbox->ListCount(), 1);
    EXPECT_EQ(service->FldServID->text(), QStringLiteral("7"));

    service->SelectedRow = 0;
    service->ServiceListbox_DoubleClick();
    EXPECT_EQ(w->PageValue(), 0);
    EXPECT_EQ(components->LBPart->Cell(components->LBPart->ListIndex(), 1), QStringLiteral("Brakes"));

    // And back: the component's service log leads to the service.
    components->PartPanel->setCurrentIndex(1);
    platform::ListBox* log = components->ServiceContainer->LBPartServ;
    ASSERT_EQ(log->ListCount(), 1);
    log->SetListIndex(0);
    emit log->doubleClick();
    EXPECT_EQ(w->PageValue(), 2);
    EXPECT_EQ(service->FldServID->text(), QStringLiteral("7"));
}

} // namespace
