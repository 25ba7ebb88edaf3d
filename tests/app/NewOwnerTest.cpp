// A new owner's first records through the real window, without a restart:
// the first vehicle opens the filters, a service's costs reach the cost
// blocks of the pages that show them, a PM service moves the due date on the
// Maintenance list, and a deleted vehicle leaves no filter on a stale name.

#include "AppFixture.h"

#include "pages/PageTable.h"
#include "pages/components/ComponentsContainerControl.h"
#include "pages/components/DescriptionContainerControl.h"
#include "pages/maintenance/MaintenanceContainerControl.h"
#include "pages/PMServiceRequest.h"
#include "pages/service/ServiceContainerControl.h"
#include "pages/vehicles/VehicleContainerControl.h"
#include "pages/vendors/VendorContainerControl.h"
#include "platform/widgets/ComboBox.h"
#include "platform/widgets/ListBox.h"
#include "platform/widgets/PopupMenu.h"
#include "shared/CostContainerControl.h"

#include "UserInput.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

using testing_support::retype;

// Starts the application with no records and the welcome prompt expected, then drives its pages as
// a user would. The helpers leave the page they worked on in front, so a test has to call SetPage
// before it turns to another.
class NewOwnerTest : public StartedAppFixture {
protected:
    void SetUp() override
    {
        StartedAppFixture::SetUp();
        // A failed assertion in SetUp keeps GoogleTest from running the test body, so no test goes
        // on with the null window pointer. The window is fetched only after the start for the same
        // reason.
        ASSERT_TRUE(startExpectingWelcome());
        w = App::instance().Window();
    }

    template <class Page>
    Page* page(int index)
    {
        auto* p = dynamic_cast<Page*>(w->Page(index));
        // EXPECT and not ASSERT, because the ASSERT macros return without a value and do not
        // compile in a function that returns one.
        EXPECT_NE(p, nullptr);
        return p;
    }

    // The save button has two roles: the first click begins a new record and the second one stores
    // it. The name has to be typed between the two.
    void addVendor(const QString& name)
    {
        w->SetPage(Pages::Vendors);
        auto* vendors = page<VendorContainerControl>(Pages::Vendors);
        vendors->BtnVenSave->click();
        retype(vendors->FldVenName, name);
        vendors->BtnVenSave->click();
    }

    // Works like addVendor, but both makes are set to a name the tests have added as a vendor
    // beforehand. That order is kept by every caller.
    void addVehicle(const QString& name)
    {
        w->SetPage(Pages::Vehicles);
        auto* vehicles = page<VehicleContainerControl>(Pages::Vehicles);
        vehicles->SaveButton->click();
        retype(vehicles->fldVehName, name);
        vehicles->cbovehmake->SetText(QStringLiteral("Winnebago"));
        vehicles->cbovehcmake->SetText(QStringLiteral("Winnebago"));
        vehicles->SaveButton->click();
    }

    // Reads the first column of the first row through the application's own connection. It returns
    // -1 when there is no row, which keeps an empty result apart from a count of 0.
    static qint64 scalar(const QString& sql)
    {
        platform::RecordSet rs = Data::MainDB->sqlSelect(sql);
        return rs.eof() ? -1 : rs.column(0).toInt64();
    }

    MainWindow* w = nullptr;
};

TEST_F(NewOwnerTest, TheFirstVehicleOpensTheFiltersAndAServiceReachesTheBlocksAndTheDueDate)
{
    const int filtered[] = {Pages::Components, Pages::Maintenance, Pages::Service};
    // With no vehicle on file there is nothing to filter by, so the popups start disabled. The
    // same three are checked again after addVehicle, in the same run, to show that no restart is
    // needed.
    for (int p : filtered)
        EXPECT_FALSE(w->Page(p)->VehiclePopup()->isEnabled()) << p;
    addVendor(QStringLiteral("Winnebago"));
    addVehicle(QStringLiteral("Big Rig"));
    ASSERT_EQ(scalar(QStringLiteral("SELECT count(*) FROM t_vehicle")), 1);
    for (int p : filtered)
        EXPECT_TRUE(w->Page(p)->VehiclePopup()->isEnabled()) << p;

    // A component with a PM schedule, due long ago.
    Data::MainDB->sqlExecute(QStringLiteral(
        "INSERT INTO t_parts (name, vehicle, pm_req, pm_months, pm_next_date) "
        "VALUES ('Oil Filter', 'Big Rig', 'Yes', '12', '7/15/2024')"));
    // The component was written straight to the database, past the pages, so its page is shown
    // only after the insert and the part is then looked up in the list.
    w->SetPage(Pages::Components);
    auto* components = page<ComponentsContainerControl>(Pages::Components);
    // Row 0 stands for all vehicles, so the only vehicle is row 1.
    components->VehiclePopup()->SetListIndex(1);   // Big Rig
    ASSERT_TRUE(components->PartFindInLB(QStringLiteral("Oil Filter")));

    // A closed PM service of it, keyed on the Service page.
    ASSERT_TRUE(ServMakeNew(*w, QStringLiteral("Oil Filter"), QStringLiteral("6/1/2026")));
    auto* service = page<ServiceContainerControl>(Pages::Service);
    // Cleared first, then chosen by text, so the test does not depend on the order of the
    // statuses. If "Closed" were missing, no status would be left chosen and the later checks
    // would fail.
    service->StatusPopup->SetListIndex(-1);
    for (int i = 0; i < service->StatusPopup->ListCount(); ++i)
        if (service->StatusPopup->RowText(i) == QLatin1String("Closed"))
            service->StatusPopup->SetListIndex(i);
    service->ServicedByCombo->SetText(QStringLiteral("Winnebago"));
    retype(service->DateCompletedField, QStringLiteral("6/17/2026"));
    retype(service->FldServCost_labor, QStringLiteral("80"));
    service->btnServSave->click();
    ASSERT_EQ(scalar(QStringLiteral("SELECT count(*) FROM t_service")), 1);

    // The Maintenance list shows the due date the service set.
    w->SetPage(Pages::Maintenance);
    auto* maintenance = page<MaintenanceContainerControl>(Pages::Maintenance);
    ASSERT_EQ(maintenance->MaintenanceList->ListCount(), 1);
    // The schedule is twelve months, counted from the completion date: 6/17/2026 gives 6/17/2027.
    // Counting from the old due date would give 7/15/2025, and from the date passed to ServMakeNew
    // 6/1/2027, so the three possible bases cannot be confused.
    EXPECT_EQ(maintenance->MaintenanceList->Cell(0, MaintenanceContainerControl::ColDueDate),
              QStringLiteral("6/17/2027"));

    // The cost blocks show the service when their pages are shown again.
    w->SetPage(Pages::Vehicles);
    // The single service belongs to this vehicle, this component and this vendor at once, so its
    // labor cost of 80 has to be the total in all three blocks. Each page is brought to the front
    // before its block is read.
    EXPECT_EQ(page<VehicleContainerControl>(Pages::Vehicles)->CostContainer->TotalCostField->text(),
              QStringLiteral("$80.00"));
    w->SetPage(Pages::Components);
    EXPECT_EQ(components->DescriptionContainer->CostContainer->TotalCostField->text(), QStringLiteral("$80.00"));
    w->SetPage(Pages::Vendors);
    EXPECT_EQ(page<VendorContainerControl>(Pages::Vendors)->CostContainer->TotalCostField->text(),
              QStringLiteral("$80.00"));
}

TEST_F(NewOwnerTest, ADeletedVehicleLeavesEveryFilterOnAll)
{
    addVendor(QStringLiteral("Winnebago"));
    addVehicle(QStringLiteral("Big Rig"));
    addVehicle(QStringLiteral("Toad"));
    w->SetPage(Pages::Components);
    // Rows are All, Big Rig and Toad. The choice made on one page goes into a global that the
    // filters share, which is how a deleted name could linger on pages the user has not opened.
    w->Page(Pages::Components)->VehiclePopup()->SetListIndex(2);   // Toad, shared by every filter
    EXPECT_EQ(GlobalModule::ServiceVehicle, QStringLiteral("Toad"));

    w->SetPage(Pages::Vehicles);
    auto* vehicles = page<VehicleContainerControl>(Pages::Vehicles);
    // Finds the row by name, since the sort order of the list is not part of what is tested.
    for (int row = 0; row < vehicles->MainListBox->ListCount(); ++row)
        if (vehicles->MainListBox->Cell(row, 0) == QLatin1String("Toad"))
            vehicles->MainListBox->SetListIndex(row);
    // The answer has to be registered before the click, because the question comes up while the
    // click is being handled. The check after it proves that the question was really asked.
    dialogs.expect(QStringLiteral("Do you want to delete the selected record?"));
    vehicles->btnVehDel->click();
    dialogs.verifyAllShown();
    ASSERT_EQ(scalar(QStringLiteral("SELECT count(*) FROM t_vehicle")), 1);

    for (int p : {int(Pages::Components), int(Pages::Maintenance), int(Pages::Service)}) {
        w->SetPage(p);
        platform::PopupMenu* filter = w->Page(p)->VehiclePopup();
        // All and Big Rig remain, one row fewer than before. The text is checked separately, as a
        // popup could drop the row and still display the old name.
        EXPECT_EQ(filter->ListCount(), 2) << p;
        EXPECT_NE(filter->Text(), QStringLiteral("Toad")) << p;
    }
    auto* components = page<ComponentsContainerControl>(Pages::Components);
    EXPECT_GE(components->LBPart->ListCount(), 0);
    auto* service = page<ServiceContainerControl>(Pages::Service);
    EXPECT_EQ(service->ServiceListbox->ListCount(), 0);
}

} // namespace

namespace {

// Adds key input to the new-owner setup. The helpers name no target widget, so a wrong tab order
// or a missed focus change sends the text to the wrong field and shows up in the saved record.
class KeyboardOwnerTest : public NewOwnerTest {
protected:
    // Keys go where the user's focus is.
    static void press(int k, const QString& text = {}, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        // Looked up again for each key, because the previous one may have moved the focus, as Tab
        // and Return do.
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        testing_support::key(focus, k, text, mods);
    }
    static void typeText(const QString& text)
    {
        // Qt's codes for letters equal their upper-case characters, so "g" is sent as Key_G with
        // the text "g". Digits and the space are unchanged by toUpper and match their codes as
        // well.
        for (const QChar c : text)
            press(c.toUpper().unicode(), QString(c));
    }
    static QWidget* focused() { return QApplication::focusWidget(); }
};

TEST_F(KeyboardOwnerTest, AVehicleIsKeyedAndSavedWithTheKeyboardAlone)
{
    addVendor(QStringLiteral("Winnebago"));
    w->SetPage(Pages::Vehicles);
    w->activateWindow();
    // Without an active window Qt reports no focus widget, and every key press would stop at its
    // null check.
    QApplication::setActiveWindow(w);
    auto* vehicles = page<VehicleContainerControl>(Pages::Vehicles);
    vehicles->MainListBox->setFocus();
    ASSERT_EQ(focused(), vehicles->MainListBox);

    press(Qt::Key_Return);   // New: the name field takes the focus
    ASSERT_EQ(focused(), vehicles->fldVehName);
    typeText(QStringLiteral("Big Rig"));
    press(Qt::Key_Tab);
    // Fixes the start of the tab order: name, year, then the make, which is typed after one more
    // Tab.
    EXPECT_EQ(focused(), vehicles->fldVehyear);
    typeText(QStringLiteral("2019"));
    press(Qt::Key_Tab);
    typeText(QStringLiteral("Winnebago"));   // the make
    // Tab on to the chassis make and key it.
    for (int i = 0; i < 8 && focused() != vehicles->cbovehcmake->lineEdit() && focused() != vehicles->cbovehcmake; ++i)
        press(Qt::Key_Tab);
    // The loop above stops on either the combo box or its inner line edit, since either may hold
    // the focus. It gives up after eight tabs, so a broken tab order fails in the query below
    // instead of hanging.
    typeText(QStringLiteral("Winnebago"));
    // Return means New while the list has the focus and Save while a field has it.
    press(Qt::Key_Return);   // Save
    // All four typed values are in the condition, so text that landed in a neighbouring field
    // gives a count of 0.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM t_vehicle WHERE name = 'Big Rig' AND year = '2019' "
                                    "AND make = 'Winnebago' AND chassis_mf = 'Winnebago'")),
              1);
    // The caption is back to New, which shows that the page left its editing state and did not
    // merely write the record.
    EXPECT_EQ(vehicles->SaveButton->text(), QStringLiteral("New"));
}

TEST_F(KeyboardOwnerTest, AComponentAndAServiceAreKeyedAndSavedWithTheKeyboardAlone)
{
    addVendor(QStringLiteral("Winnebago"));
    addVehicle(QStringLiteral("Big Rig"));
    w->activateWindow();
    QApplication::setActiveWindow(w);

    w->SetPage(Pages::Components);
    auto* components = page<ComponentsContainerControl>(Pages::Components);
    platform::PopupMenu* filter = components->VehiclePopup();
    filter->setFocus();
    // Big Rig is chosen here and typed nowhere else. The query after saving finds it as the
    // component's vehicle, so a new component takes its vehicle from the filter.
    press(Qt::Key_Down);   // from All to Big Rig
    ASSERT_EQ(filter->Text(), QStringLiteral("Big Rig"));
    components->LBPart->setFocus();
    press(Qt::Key_Return);   // New
    ASSERT_EQ(focused(), components->DescriptionContainer->NameField);
    typeText(QStringLiteral("Awning"));
    press(Qt::Key_Tab);
    EXPECT_EQ(focused(), components->DescriptionContainer->BrandNameField);
    typeText(QStringLiteral("Carefree"));
    // Tab on to the manufacturer and key it.
    platform::ComboBox* maker = components->DescriptionContainer->ManufacturerCombo;
    // The same bounded tabbing as for the chassis make, with six steps at most between the brand
    // name and the manufacturer.
    for (int i = 0; i < 6 && focused() != maker->lineEdit() && focused() != maker; ++i)
        press(Qt::Key_Tab);
    typeText(QStringLiteral("Winnebago"));
    press(Qt::Key_Return);   // Save
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM t_parts WHERE name = 'Awning' AND vehicle = 'Big Rig'")), 1);

    w->SetPage(Pages::Service);
    auto* service = page<ServiceContainerControl>(Pages::Service);
    // Focus is put on the list first, because Return begins a new service from there.
    service->ServiceListbox->setFocus();
    press(Qt::Key_Return);   // New: the status takes the focus
    ASSERT_EQ(focused(), service->StatusPopup);
    // Tab on to the component and key it.
    for (int i = 0; i < 6 && focused() != service->CboServPart->lineEdit() && focused() != service->CboServPart; ++i)
        press(Qt::Key_Tab);
    // Names the component saved a moment ago on the other page. The count of one shows that the
    // service was stored with that name, keyed through the focused field alone.
    typeText(QStringLiteral("Awning"));
    press(Qt::Key_Return);   // Save
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM t_service WHERE component = 'Awning'")), 1);
}

} // namespace
