#include "AppFixture.h"

#include "app/MainMenuBar.h"
#include "pages/fuel/FuelContainerControl.h"
#include "pages/fuel/ccFuel_Data.h"
#include "platform/widgets/ListBox.h"
#include "platform/widgets/PopupMenu.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>

namespace {

class FuelPageWiringTest : public StartedAppFixture {};

TEST_F(FuelPageWiringTest, TheFuelPageFollowsTheSharedVehicleAndFileExportStartsEveryExport)
{
    ASSERT_TRUE(startExpectingWelcome());
    Data::MainDB->sqlExecute(QStringLiteral("INSERT INTO t_vehicle (name, cur_ometer) VALUES ('Bus', 0)"));
    Data::MainDB->sqlExecute(QStringLiteral("INSERT INTO t_fuel (vehicle, odometer, prevodmeter, gal, cost, date) "
                                            "VALUES ('Bus', 1000, 0, 20, 80, '3/14/2024')"));
    MainWindow* w = App::instance().Window();
    auto* fuel = qobject_cast<FuelContainerControl*>(w->FuelContainer());
    ASSERT_NE(fuel, nullptr);
    w->RefreshVehiclePopups();
    w->SetPage(5);
    QCoreApplication::processEvents();
    // Choosing the Bus on the page reaches every page's filter.
    platform::PopupMenu* popup = fuel->VehiclePopup();
    ASSERT_EQ(popup->ListCount(), 2);
    popup->SetListIndex(1);
    EXPECT_EQ(w->SelectedVehicleName(), QStringLiteral("Bus"));
    EXPECT_EQ(GlobalModule::PartVehicle, QStringLiteral("Bus"));
    ASSERT_EQ(fuel->ccFuel_Data1->LBFuel->ListCount(), 1);
    EXPECT_TRUE(fuel->ccFuel_Data1->SaveButton->isEnabled());

    // File > Export: the three items are on, in page order.
    w->UpdateMenus();
    MainMenuBar* menus = w->Menus();
    const QList<QAction*> items = menus->Menu(QStringLiteral("FileExport"))->actions();
    ASSERT_EQ(items.size(), 3);
    for (QAction* a : items)
        EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
    files.answers.push_back(tmp.path());
    dialogs.expect(QStringLiteral("Vehicle Fuel/DEF Export"), platform::Button::Action);
    dialogs.expect(QStringLiteral("Fuel records exported: 1"));
    menus->Item(QStringLiteral("FileExportFuel"))->trigger();
    files.answers.push_back(tmp.path());
    dialogs.expect(QStringLiteral("exported: 1"));
    menus->Item(QStringLiteral("FileExportVehicles"))->trigger();
    files.answers.push_back(tmp.path());
    dialogs.expect(QStringLiteral("exported: 0"));
    menus->Item(QStringLiteral("FileExportVendors"))->trigger();
    dialogs.verifyAllShown();
    for (const char* file : {"WMRL Export Fuel.csv", "WMRL Export Vehicle.csv", "WMRL Export Vendor.csv"})
        EXPECT_TRUE(QFile::exists(QDir(tmp.path()).filePath(QString::fromLatin1(file)))) << file;
}

} // namespace
