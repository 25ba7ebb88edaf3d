/*
 * Takes one vehicle through the fuel page, the Vehicles page and the export menu of a started
 * program. The first rows are stored behind the window's back, so popups and lists have to be
 * refreshed before the pages can show them. A fill is then keyed in on the page, and the exports
 * at the end count both it and the stored one, so the order of the steps matters.
 */
#include "AppFixture.h"

#include "app/MainMenuBar.h"
#include "pages/fuel/FuelContainerControl.h"
#include "pages/fuel/ccFuel_Data.h"
#include "pages/RecordEditor.h"
#include "pages/vehicles/VehicleContainerControl.h"
#include "platform/widgets/ListBox.h"
#include "platform/widgets/PopupMenu.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

namespace {

class FuelPageWiringTest : public StartedAppFixture {};

TEST_F(FuelPageWiringTest, TheFuelPageFollowsTheSharedVehicleAndFileExportStartsEveryExport)
{
    ASSERT_TRUE(startExpectingWelcome());
    // The reading starts at 0, so the fill keyed in later is certain to raise it.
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
    // One entry besides the Bus, which sits at index 1.
    ASSERT_EQ(popup->ListCount(), 2);
    popup->SetListIndex(1);
    EXPECT_EQ(w->SelectedVehicleName(), QStringLiteral("Bus"));
    EXPECT_EQ(GlobalModule::PartVehicle, QStringLiteral("Bus"));
    ccFuel_Data& t = *fuel->ccFuel_Data1;
    ASSERT_EQ(t.LBFuel->ListCount(), 1);
    EXPECT_TRUE(t.SaveButton->isEnabled());

    // A fill keyed on the page raises the reading the Vehicles page shows.
    auto* vehicles = qobject_cast<VehicleContainerControl*>(w->VehicleContainer());
    ASSERT_NE(vehicles, nullptr);
    // The window opened its pages before the vehicle was stored.
    GlobalModule::NumOfVehicleRecords = 1;
    vehicles->Editor().PopLB();
    ASSERT_EQ(vehicles->fldVehName->text(), QStringLiteral("Bus"));
    // One button does both jobs: this click begins a new record, and the click after the fields
    // are filled stores it.
    t.SaveButton->click();   // New
    t.tffueldate->setText(QStringLiteral("3/20/2024"));
    t.tffuelodom->setText(QStringLiteral("1,450.5"));
    t.tffuelgal->setText(QStringLiteral("12"));
    t.TFfuelcost->setText(QStringLiteral("$48.00"));
    t.SaveButton->click();   // Save
    EXPECT_EQ(t.LBFuel->ListCount(), 2);
    // The fill was keyed as 1,450.5; the Vehicles page shows the reading without its fraction, and
    // takes the fill's date along with it.
    EXPECT_EQ(vehicles->fldvehometer->text(), QStringLiteral("1,450"));
    EXPECT_EQ(vehicles->fldvehoddt->text(), QStringLiteral("3/20/2024"));

    // File > Export: every item is on, in page order.
    w->UpdateMenus();
    MainMenuBar* menus = w->Menus();
    // The actions come in menu order, so the comparison below fails on a moved, missing or
    // additional item as well as on a renamed one.
    const QList<QAction*> items = menus->Menu(QStringLiteral("FileExport"))->actions();
    QStringList names;
    for (QAction* a : items) {
        names << a->objectName();
        EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
    }
    EXPECT_EQ(names, (QStringList{"FileExportComponents", "FileExportServices", "FileExportLPGas",
                                  "FileExportTires", "FileExportFuel",
                                  "FileExportFuses", "FileExportInventoryCategories", "FileExportInventoryLocations",
                                  "FileExportVehicles", "FileExportTripLog", "FileExportCampgrounds",
                                  "FileExportCampgroundVisits", "FileExportVendors", "FileExportToDoList",
                                  "FileExportNotes"}));
    // All three exports may share this folder because each writes a file with a different name.
    files.answers.push_back(tmp.path());
    // The fuel export shows a dialog of its own before the closing message, and the test answers
    // it with the action button. The count of 2 is the stored fill plus the keyed one.
    dialogs.expect(QStringLiteral("Vehicle Fuel/DEF Export"), platform::Button::Action);
    dialogs.expect(QStringLiteral("Fuel records exported: 2"));
    menus->Item(QStringLiteral("FileExportFuel"))->trigger();
    files.answers.push_back(tmp.path());
    dialogs.expect(QStringLiteral("exported: 1"));
    menus->Item(QStringLiteral("FileExportVehicles"))->trigger();
    files.answers.push_back(tmp.path());
    // No vendor was stored, yet the loop below still expects a vendor file: an export without
    // records writes one all the same.
    dialogs.expect(QStringLiteral("exported: 0"));
    menus->Item(QStringLiteral("FileExportVendors"))->trigger();
    dialogs.verifyAllShown();
    for (const char* file : {"WMRL Export Fuel.csv", "WMRL Export Vehicle.csv", "WMRL Export Vendor.csv"})
        EXPECT_TRUE(QFile::exists(QDir(tmp.path()).filePath(QString::fromLatin1(file)))) << file;
}

} // namespace
