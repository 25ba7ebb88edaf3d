#include "AppFixture.h"

#include "pages/components/ComponentsContainerControl.h"
#include "pages/components/ComponentsServiceContainerControl.h"
#include "pages/service/SOFindWin.h"
#include "pages/service/ServiceContainerControl.h"
#include "pages/service/winSDAudit.h"
#include "shared/ScannedDocumentField.h"
#include "platform/widgets/ListBox.h"
#include "platform/widgets/PopupMenu.h"

#include <QLabel>
#include <QPushButton>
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

// The reference field's menu opens both document windows over the main
// window, and each leads back to the Service page from another page.
TEST_F(ServicePageWiringTest, TheDocumentWindowsLeadBackToTheServicePage)
{
    ASSERT_TRUE(startExpectingWelcome());
    Data::MainDB->sqlExecute(QStringLiteral("INSERT INTO t_vehicle (id, name) VALUES (1, 'Bounder')"));
    Data::MainDB->sqlExecute(QStringLiteral(
        "INSERT INTO t_service (id, vehicle, component, serv_vendor, status, docref) VALUES "
        "(7, 'Bounder', 'Brakes', '', 'Open', 'inv 7.pdf'), (8, 'Bounder', 'Roof', '', 'Open', '')"));
    MainWindow* w = App::instance().Window();
    auto* service = dynamic_cast<ServiceContainerControl*>(w->Page(2));
    ASSERT_NE(service, nullptr);
    w->SetPage(2);

    service->ReferenceDocumentsField->ContextualMenuAction(QStringLiteral("Find Service Records with Ref. No."));
    SOFindWin* find = SOFindWin::existing();
    ASSERT_NE(find, nullptr);
    EXPECT_EQ(find->parentWidget(), w);
    EXPECT_TRUE(find->isVisible());
    find->pbFind->click();
    ASSERT_EQ(find->lbSOFind->ListCount(), 1);
    w->SetPage(0);
    find->lbSOFind->SetListIndex(0);
    emit find->lbSOFind->doubleClick();
    EXPECT_EQ(w->PageValue(), 2);
    EXPECT_EQ(service->FldServID->text(), QStringLiteral("7"));
    find->close();

    files.answers.push_back(tempPath(QString()));
    service->ReferenceDocumentsField->ContextualMenuAction(QStringLiteral("Scanned Document Inventory"));
    auto* audit = qobject_cast<winSDAudit*>(GlobalModule::WindowSDAudit.data());
    ASSERT_NE(audit, nullptr);
    EXPECT_EQ(audit->parentWidget(), w);
    ASSERT_EQ(audit->lbSO1->ListCount(), 1);
    w->SetPage(0);
    audit->lbSO1->SetListIndex(0);
    emit audit->lbSO1->doubleClick();
    EXPECT_EQ(w->PageValue(), 2);
    EXPECT_EQ(service->FldServID->text(), QStringLiteral("8"));
    audit->close();
}

} // namespace
