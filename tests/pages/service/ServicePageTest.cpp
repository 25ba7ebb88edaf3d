#include "ServicePageSupport.h"
#include "StoredRecords.h"
#include "RefusedWrites.h"
#include "StatementCounter.h"
#include "StatementFault.h"

#include "data/DependentDeletes.h"
#include "data/GlobalModule.h"
#include "data/PickLists.h"
#include "data/PictureText.h"
#include "data/PrefStore.h"
#include "data/VehicleRecords.h"
#include "pages/PMServiceRequest.h"
#include "pages/service/ServiceExport.h"
#include "pages/vehicles/VehicleContainerControl.h"
#include "shared/CalendarWindow.h"
#include "shared/ScannedDocumentField.h"
#include "shared/WinPict.h"
#include "platform/XDate.h"
#include "platform/widgets/PopupMenu.h"
#include "shared/modSort.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextEdit>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QSet>
#include <QStyle>
#include <QStyleFactory>

#include <set>
#include <functional>

namespace {

using namespace service_test;

class ServicePageTest : public PageFixture {
protected:
    void SetUp() override
    {
        PageFixture::SetUp();
        preparePickLists();
        modSort::ResetState();
        exec("INSERT INTO t_vehicle (id, name) VALUES (1, 'Bounder'), (2, 'Jeep')");
        exec("INSERT INTO t_vendor (name) VALUES ('Joe''s Garage'), ('Camping World')");
        exec("INSERT INTO t_parts (name, vehicle, pm_req) VALUES ('Awning', 'Bounder', 'No'), ('Brakes', 'Jeep', 'No')");
        GlobalModule::BuildAllPickLists();
    }

    // id, vehicle, component, completion date, facility, status, cost
    void service(int id, const char* vehicle, const char* component, const char* date, const char* vendor,
                 const char* status, double cost)
    {
        auto st = Data::MainDB->prepare(QStringLiteral(
            "INSERT INTO t_service (id, vehicle, component, serv_comp_date, serv_vendor, status, cost, cost_labor)"
            " VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
        st->bindInt64(0, id);
        st->bindText(1, QString::fromUtf8(vehicle));
        st->bindText(2, QString::fromUtf8(component));
        st->bindText(3, QString::fromUtf8(date));
        st->bindText(4, QString::fromUtf8(vendor));
        st->bindText(5, QString::fromUtf8(status));
        st->bindDouble(6, cost);
        st->bindDouble(7, cost);
        st->execute();
    }

    void sampleServices()
    {
        service(1, "Bounder", "Awning", "3/1/2024", "Joe's Garage", "Closed", 120);
        service(2, "Bounder", "Awning", "", "", "Open", 0);
        service(3, "Jeep", "Brakes", "5/2/2023", "Camping World", "Closed", 80.5);
        service(4, "", "Brakes", "not yet", "Joe's Garage", "Hold", 0);
        service(5, "Jeep", "awning cover", "1/15/2025", "Camping World", "open", 300);
    }

    // The Vehicles page's delete of the Jeep, answered OK: its component and
    // its two services go with it.
    void deleteJeep()
    {
        dialogs.expect(QStringLiteral("There is 1 Components record that use this Vehicle Record."));
        dialogs.expect(QStringLiteral("There are 2 Service records that use this Vehicle Record."));
        EXPECT_FALSE(GlobalModule::DeleteSub(GlobalModule::VehicleDeleteChecks(), QStringLiteral("Jeep"),
                                             QStringLiteral("Vehicle"), [this] {
                                                 exec("DELETE FROM t_vehicle WHERE id = 2");
                                                 return true;
                                             }));
    }
    std::set<QString> listedIds(ServiceContainerControl& page)
    {
        std::set<QString> ids;
        for (int row = 0; row < page.ServiceListbox->ListCount(); ++row)
            ids.insert(page.ServiceListbox->Cell(row, ServiceContainerControl::ColId));
        return ids;
    }
    // The services listed under each set of vehicle, facility and status filters.
    struct FilterCase {
        const char* vehicle;
        const char* vendor;
        const char* status;
        std::set<QString> ids;
    };
    template <size_t N>
    void expectListed(ServiceContainerControl& page, const FilterCase (&cases)[N])
    {
        for (const FilterCase& c : cases) {
            GlobalModule::ServiceVehicle = QString::fromUtf8(c.vehicle);
            GlobalModule::ServiceVendor = QString::fromUtf8(c.vendor);
            GlobalModule::ServiceStatus = QString::fromUtf8(c.status);
            page.ServicePopLB();
            EXPECT_EQ(listedIds(page), c.ids) << c.vehicle << " / " << c.vendor << " / " << c.status;
        }
    }

    QStringList column(ServiceContainerControl& page, int c)
    {
        QStringList cells;
        for (int row = 0; row < page.ServiceListbox->ListCount(); ++row)
            cells << page.ServiceListbox->Cell(row, c);
        return cells;
    }

    static void PreventiveMaintenanceCheckBoxOff(ServiceContainerControl& page)
    {
        page.PreventiveMaintenanceCheckBox->setChecked(false);
        EXPECT_FALSE(page.labServPMflag->isVisibleTo(&page));
    }

    std::unique_ptr<ServiceContainerControl> open() { return openPage<ServiceContainerControl>(Pages::Service); }

    // Bounder and the Jeep, stored as `jeep`, with the sample services and
    // Brakes naming no vehicle: the page filtered by the Jeep, a clone of its
    // service 3 typed and not yet saved. The Vehicles page, when given, is
    // opened (and its list filled) before the Service page.
    std::unique_ptr<ServiceContainerControl> typeCloneUnderTheJeep(
        const QString& jeep, std::unique_ptr<VehicleContainerControl>* vehicles = nullptr)
    {
        for (const char* table : {"t_service", "t_parts", "t_vehicle"})
            exec(QStringLiteral("DELETE FROM ") + QLatin1String(table));
        auto st = Data::MainDB->prepare(QStringLiteral("INSERT INTO t_vehicle (id, name) VALUES (1, 'Bounder'), (2, ?)"));
        st->bindText(0, jeep);
        st->execute();
        exec("INSERT INTO t_parts (name, vehicle, pm_req) VALUES ('Awning', 'Bounder', 'No'), ('Brakes', '', 'No')");
        GlobalModule::BuildAllPickLists();
        if (vehicles) {
            *vehicles = openPage<VehicleContainerControl>(Pages::Vehicles);
            (*vehicles)->hide();
        }
        sampleServices();
        auto page = open();
        page->VehiclePopup()->SetListIndex(2);
        testing_support::settle();
        EXPECT_EQ(GlobalModule::ServiceVehicle, jeep);
        EXPECT_TRUE(page->ServFindInLB(QStringLiteral("3")));
        page->CloneButton->click();
        retype(page->ProblemDateField, QStringLiteral("1/2/2024"));
        return page;
    }

    // Saves the service typed; the vehicle and component it was stored with.
    QString saveAndReadVehicleAndComponent(ServiceContainerControl& page)
    {
        page.btnServSave->click();
        testing_support::settle();
        dialogs.verifyAllShown();
        // The one added last holds the highest id.
        return scalar(QStringLiteral("SELECT vehicle || '/' || component FROM t_service ORDER BY id DESC LIMIT 1"))
            .toString();
    }
};

// Years of services would slow every start: the list waits for the page.
// The facility lists filled again while the user has a name typed (a vendor
// added on another page, then a click into the box) leave it his own:
// Return takes the row it names, as it would have before the refill.
TEST_F(ServicePageTest, ReturnAfterTheFacilityListIsFilledAgainTakesTheRowOfATypedName)
{
    sampleServices();
    auto page = open();
    QApplication::setActiveWindow(page.get());
    testing_support::settle();
    const QString id = page->FldServID->text();
    ASSERT_FALSE(id.isEmpty());
    platform::ComboBox* box = page->cboSerRVen;
    ASSERT_TRUE(box->isEnabled());
    retype(box, QStringLiteral("camping world"));
    exec("INSERT INTO t_vendor (name) VALUES ('Tire Barn')");
    GlobalModule::BuildAllPickLists();
    const int rows = box->ListCount();
    testing_support::click(box->lineEdit(), QPoint(5, 5));
    ASSERT_EQ(box->ListCount(), rows + 1);
    ASSERT_EQ(box->Text(), QStringLiteral("camping world"));
    box->setFocus();
    testing_support::settle();
    testing_support::key(box, Qt::Key_Return);
    testing_support::settle();
    EXPECT_EQ(box->Text(), QStringLiteral("Camping World"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT recc_serv_vendor FROM t_service WHERE id = ") + id).toString(),
              QStringLiteral("Camping World"));
}

TEST_F(ServicePageTest, TheListIsFilledWhenThePageIsFirstShownNotAtStart)
{
    sampleServices();
    ServiceContainerControl page;
    host.install(Pages::Service, &page);
    page.Open();
    GlobalModule::gStartDone = true;
    EXPECT_EQ(page.ServiceListbox->ListCount(), 0);
    page.show();
    EXPECT_EQ(page.ServiceListbox->ListCount(), 5);
    EXPECT_EQ(page.FldServRec->text(), QStringLiteral("5"));
}

// A list that cannot be read, at once or part way, is logged and left
// empty; the counters are set.
TEST_F(ServicePageTest, AListThatCannotBeReadStillSetsTheCounters)
{
    sampleServices();
    GlobalModule::ServiceStatus = QStringLiteral("Closed");
    auto page = open();
    ASSERT_EQ(page->ServiceListbox->ListCount(), 2);
    exec("INSERT INTO t_service (id, component, serv_vendor, status) VALUES (6, 'Awning', 'Joe''s Garage', 'Closed')");
    const char* const read = "SELECT id, vehicle, component, serv_comp_date";
    int steps = 0;
    {
        testing_support::StatementFault counting(Data::MainDB->handle(), read, 1, 1 << 30);
        page->ServicePopLB();
        steps = counting.steps();
    }
    for (const int atStep : {1, steps * 3 / 4}) {
        SCOPED_TRACE(atStep);
        page->ServicePopLB();
        ASSERT_EQ(page->ServiceListbox->ListCount(), 3);
        page->FldServRec->setText(QStringLiteral("#rec"));
        log.lines.clear();
        {
            testing_support::StatementFault fault(Data::MainDB->handle(), read, 1, atStep);
            page->ServicePopLB();
            EXPECT_TRUE(fault.fired());
        }
        EXPECT_TRUE(dialogs.shown().empty());
        // The database's words alone.
        EXPECT_EQ(log.lines, QStringList{QStringLiteral("interrupted")});
        EXPECT_EQ(page->ServiceListbox->ListCount(), 0);
        EXPECT_EQ(page->FldServRec->text(), QStringLiteral("6"));
    }
    // A read that cannot even start sets them too.
    page->ServicePopLB();
    page->FldServRec->setText(QStringLiteral("#rec"));
    page->FldCostGT->setText(QStringLiteral("Service Cost Grand Total"));
    log.lines.clear();
    exec("ALTER TABLE t_service RENAME COLUMN serv_comp_date TO serv_done");
    page->ServicePopLB();
    EXPECT_EQ(log.lines, QStringList{QStringLiteral("no such column: serv_comp_date")});
    EXPECT_EQ(page->ServiceListbox->ListCount(), 0);
    EXPECT_EQ(page->FldServRec->text(), QStringLiteral("6"));
    EXPECT_EQ(page->FldCostGT->text(), VehicleRecords::GetCostVehicle(QStringLiteral("total")));
}

// A fill that cannot count the services either leaves them counted as
// before, on the page and for the buttons and the preferences: the file
// still holds them. Counted 0, the next save of the service on show was an
// add, and the count stayed 0 after a service added meanwhile.
TEST_F(ServicePageTest, AFillThatCannotCountTheServicesKeepsThemCounted)
{
    sampleServices();
    auto page = open();
    ASSERT_EQ(GlobalModule::NumOfServiceRecords, 5);
    const struct {
        const char* how;
        const char* status;    // the list's filter
        const char* failing;   // the reads beginning so fail
        const char* thenFailing;
        const char* told;
    } cases[] = {
        {"every read fails", "All", "SELECT", nullptr, "VehicleContainerControl.GetCostVehicle"},
        {"the counts alone fail, filtered", "Closed", "SELECT total(services)", "SELECT count(*) FROM t_service",
         nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        GlobalModule::ServiceStatus = QString::fromLatin1(c.status);
        page->FldServRec->setText(QStringLiteral("#rec"));
        if (c.told)
            dialogs.expect(QString::fromLatin1(c.told));
        {
            testing_support::StatementFault fault(Data::MainDB->handle(), c.failing, c.thenFailing ? 1 : 1000);
            if (c.thenFailing)
                fault.thenFail(c.thenFailing);
            page->ServicePopLB();
            EXPECT_EQ(fault.fired() >= 2, true);
        }
        dialogs.verifyAllShown();
        EXPECT_EQ(GlobalModule::NumOfServiceRecords, 5);
        EXPECT_EQ(page->FldServRec->text(), QStringLiteral("5"));
    }
    GlobalModule::ServiceStatus = QStringLiteral("All");
    page->ServicePopLB();
    EXPECT_EQ(GlobalModule::NumOfServiceRecords, 5);
    EXPECT_EQ(page->ServiceListbox->ListCount(), 5);
}

// A find from another page before the Service page was shown reads the
// list first: a service the filters hide leaves the other page in front,
// and only an empty list brings the Service page up.
TEST_F(ServicePageTest, AFindBeforeThePageWasShownSwitchesOnlyForAnEmptyList)
{
    sampleServices();
    for (const bool empty : {false, true}) {
        SCOPED_TRACE(empty);
        GlobalModule::ServiceStatus = empty ? QStringLiteral("Nothing") : QStringLiteral("Closed");
        ServiceContainerControl page;
        host.install(Pages::Service, &page);
        page.Open();
        GlobalModule::gStartDone = true;
        host.shown = Pages::Components;
        EXPECT_FALSE(page.ServFindInLB(QStringLiteral("2")));   // an open service
        EXPECT_EQ(host.shown, empty ? Pages::Service : Pages::Components);
        EXPECT_EQ(page.ServiceListbox->ListCount(), empty ? 0 : 2);
        if (!empty) {
            EXPECT_TRUE(page.ServFindInLB(QStringLiteral("3")));
            EXPECT_EQ(page.FldServID->text(), QStringLiteral("3"));
        }
        host.install(Pages::Service, nullptr);
    }
}

TEST_F(ServicePageTest, FiltersCombineIgnoreCaseAndAllListsServicesWithoutAFacility)
{
    sampleServices();
    auto page = open();
    const FilterCase cases[] = {
        {"all", "all", "all", {"1", "2", "3", "4", "5"}},
        {"ALL", "All", "aLL", {"1", "2", "3", "4", "5"}},
        {"Bounder", "All", "All", {"1", "2"}},
        {"jeep", "All", "All", {"3", "5"}},
        {"All", "Joe's Garage", "All", {"1", "4"}},
        {"All", "All", "open", {"2", "5"}},
        {"Jeep", "camping world", "Open", {"5"}},
        {"Bounder", "Camping World", "All", {}},
    };
    expectListed(*page, cases);
    // The record count is of the table, not of the rows shown.
    EXPECT_EQ(page->FldServRec->text(), QStringLiteral("5"));

    // A status entry that ends in a blank: an added service stores it
    // trimmed, an updated one as shown; its filter lists both.
    service(6, "Jeep", "Roof", "", "Camping World", "Waiting", 0);
    service(7, "Jeep", "Roof", "", "Camping World", "Waiting ", 0);
    for (const char* status : {"Waiting ", "Waiting"}) {
        GlobalModule::ServiceVehicle = QStringLiteral("Jeep");
        GlobalModule::ServiceVendor = QStringLiteral("Camping World ");
        GlobalModule::ServiceStatus = QString::fromUtf8(status);
        page->ServicePopLB();
        EXPECT_EQ(listedIds(*page), (std::set<QString>{"6", "7"})) << '"' << status << '"';
    }
}

// A service added after a list that could not be read lists every service
// the filters pass again, the added one chosen: listed alone, the others
// could not be chosen until the list was next filled. Unfiltered the list is
// read as rows are drawn; under a filter it is read whole.
TEST_F(ServicePageTest, AServiceAddedAfterAListThatCouldNotBeReadListsTheOthersToo)
{
    sampleServices();
    auto page = open();
    const FilterCase cases[] = {
        {"All", "All", "All", {"1", "2", "3", "4", "5"}},
        {"All", "Joe's Garage", "All", {"1", "4"}},
        {"All", "All", "Open", {"2", "5"}},
        {"All", "joe's garage", "open", {}},
    };
    // Each added service passes every filter here.
    std::set<QString> addedIds;
    int added = 5;
    for (const FilterCase& c : cases) {
        SCOPED_TRACE(std::string(c.vendor) + " / " + c.status);
        GlobalModule::ServiceVendor = QString::fromUtf8(c.vendor);
        GlobalModule::ServiceStatus = QString::fromUtf8(c.status);
        {
            testing_support::StatementFault fault(Data::MainDB->handle(), "SELECT id, vehicle, component, serv_comp_date");
            page->ServicePopLB();
            testing_support::settle();
            ASSERT_TRUE(fault.fired());
        }
        ASSERT_EQ(page->ServiceListbox->ListCount(), 0);
        if (page->btnServSave->text() == RecordEditor::kNew)
            page->btnServSave->click();   // New
        retype(page->CboServPart, QStringLiteral("Awning"));
        retype(page->ServicedByCombo, QStringLiteral("Joe's Garage"));
        page->StatusPopup->SetListIndex(page->StatusPopup->findText(QStringLiteral("Open")));
        page->btnServSave->click();   // Save
        testing_support::settle();
        dialogs.verifyAllShown();
        const QString id = QString::number(++added);
        ASSERT_EQ(count(QStringLiteral("t_service")), added);
        addedIds.insert(id);
        std::set<QString> expected = c.ids;
        expected.insert(addedIds.begin(), addedIds.end());
        EXPECT_EQ(listedIds(*page), expected);
        ASSERT_GE(page->ServiceListbox->ListIndex(), 0);
        EXPECT_EQ(page->ServiceListbox->Cell(page->ServiceListbox->ListIndex(), ServiceContainerControl::ColId), id);
        EXPECT_EQ(page->FldServID->text(), id);
        EXPECT_FALSE(page->Editor().HasUnsavedEdits());
    }
}

// Letter case aside for every letter, not for A to Z alone.
TEST_F(ServicePageTest, FiltersIgnoreTheCaseOfLettersBeyondAToZ)
{
    service(1, "Überland", "Roof", "", "Ærø Garage", "Überfällig", 0);
    service(2, "üBERLAND", "Roof", "", "ærø garage", "ÜBERFÄLLIG", 0);
    service(3, "Bounder", "Roof", "", "Joe's Garage", "Open", 0);
    service(4, "Überland 2", "Roof", "", "Ærø Garages", "Überfällig!", 0);
    service(5, "Bounder", "Roof", "", "Campſite", "Open", 0);   // the long s folds to s
    auto page = open();
    const FilterCase cases[] = {
        {"überland", "All", "All", {"1", "2"}},
        {"ÜBERLAND", "All", "All", {"1", "2"}},
        {"All", "ÆRØ GARAGE", "All", {"1", "2"}},
        {"All", "All", "überfällig", {"1", "2"}},
        {"Überland", "ærø Garage", "ÜberFällig", {"1", "2"}},
        {"BOUNDER", "joe's garage", "OPEN", {"3"}},
        {"All", "CAMPSITE", "All", {"5"}},
        {"All", "campſite", "All", {"5"}},
        {"Überlands", "All", "All", {}},
    };
    expectListed(*page, cases);
}

// Vehicles named alike but for letter case list only their own services; a
// service stored under a name no vehicle has exactly still shows under each.
TEST_F(ServicePageTest, VehiclesNamedAlikeButForLetterCaseListTheirOwnServices)
{
    testing_support::storeVehicles({QStringLiteral("Bus"), QStringLiteral("BUS")});
    service(1, "Bus", "Roof", "", "", "Open", 0);
    service(2, "BUS", "Roof", "", "", "Open", 0);
    service(3, "bus ", "Roof", "", "", "Open", 0);
    auto page = open();
    const FilterCase cases[] = {
        {"Bus", "All", "All", {"1", "3"}},
        {"BUS", "All", "All", {"2", "3"}},
        {"All", "All", "All", {"1", "2", "3"}},
    };
    expectListed(*page, cases);

    // An add after the twin was chosen fills the list again with the twin's own.
    GlobalModule::ServiceVehicle = QStringLiteral("Bus");
    page->ServicePopLB();
    platform::PopupMenu& vehicles = *page->VehiclePopup();
    for (int i = 0; i < vehicles.ListCount(); ++i)
        if (vehicles.RowText(i) == QLatin1String("BUS"))
            vehicles.SetListIndex(i);
    ASSERT_EQ(GlobalModule::ServiceVehicle, QStringLiteral("BUS"));
    EXPECT_EQ(listedIds(*page), (std::set<QString>{"1", "3"}));
    page->btnServSave->click();   // New
    retype(page->CboServPart, QStringLiteral("Roof"));
    page->btnServSave->click();   // Save
    const QString added = page->FldServID->text();
    ASSERT_EQ(scalar(QStringLiteral("SELECT vehicle FROM t_service WHERE id = ") + added).toString(),
              QStringLiteral("BUS"));
    EXPECT_EQ(listedIds(*page), (std::set<QString>{"2", "3", added}));
}

TEST_F(ServicePageTest, ListRunsByComponentThenOldestCompletionAndShowsTheFirstRow)
{
    sampleServices();
    auto page = open();
    // The order key is the component followed by the date key, so "awning
    // cover" (a blank) comes before "Awning" with a date (a digit).
    EXPECT_EQ(column(*page, ServiceContainerControl::ColId), (QStringList{"2", "5", "1", "3", "4"}));
    EXPECT_EQ(page->ServiceListbox->ListIndex(), 0);
    EXPECT_EQ(page->FldServID->text(), QStringLiteral("2"));
    EXPECT_EQ(page->Editor().LoadedRow(), 0);
    EXPECT_EQ(page->btnServSave->text(), RecordEditor::kNew);
    EXPECT_EQ(page->ServiceListbox->Cell(2, ServiceContainerControl::ColCost), QStringLiteral("$120.00"));
    // A stored service keeps its component; New lets one be chosen.
    EXPECT_FALSE(page->CboServPart->isEnabled());
    page->btnServSave->click();
    EXPECT_TRUE(page->CboServPart->isEnabled());
    EXPECT_TRUE(page->Editor().NewFlag());

    // Choosing a component shows its PM values and takes its requirement.
    exec("UPDATE t_parts SET pm_req = 'Yes', pm_odometer = 3000 WHERE name = 'Brakes'");
    PreventiveMaintenanceCheckBoxOff(*page);
    retype(page->CboServPart, QStringLiteral("Brakes"));
    EXPECT_EQ(page->ComponentField->text(), QStringLiteral("Brakes"));
    EXPECT_EQ(page->FlSvPMI_PMReqOd->text(), QStringLiteral("3,000"));
    EXPECT_TRUE(page->PreventiveMaintenanceCheckBox->isChecked());
    EXPECT_TRUE(page->labServPMflag->isVisibleTo(page.get()));
    retype(page->CboServPart, QStringLiteral("brakes"));   // no such component: the tab stays
    EXPECT_EQ(page->ComponentField->text(), QStringLiteral("Brakes"));
}

// A stored component name that differs from its component's only in letter
// case or outer blanks still shows that component's PM values, and a save
// works the due values out from them.
TEST_F(ServicePageTest, AServiceOfAComponentNamedInAnotherCaseShowsAndUsesItsPMValues)
{
    exec("UPDATE t_parts SET pm_req = 'Yes', pm_odometer = 3000, pm_months = 6 WHERE name = 'Awning'");
    service(7, "Bounder", " awning", "3/1/2024", "Joe's Garage", "Closed", 0);
    exec("UPDATE t_service SET pm = 'Yes', odmeter_serv = '10000' WHERE id = 7");
    auto page = open();
    ASSERT_TRUE(page->ServFindInLB(QStringLiteral("7")));
    EXPECT_EQ(page->ComponentField->text(), QStringLiteral("Awning"));
    EXPECT_EQ(page->FlSvPMI_PMReqOd->text(), QStringLiteral("3,000"));
    EXPECT_EQ(page->FlSvPMI_PMReqMo->text(), QStringLiteral("6"));
    retype(page->ReoccurredDateField, QStringLiteral("4/1/2024"));
    page->btnServSave->click();
    ASSERT_EQ(page->btnServSave->text(), RecordEditor::kNew);
    auto stored = [&](const char* column) {
        return scalar(QStringLiteral("SELECT ") + QLatin1String(column) + QStringLiteral(" FROM t_service WHERE id = 7"))
            .toString();
    };
    EXPECT_EQ(stored("pm_due_odometer"), QStringLiteral("13000"));
    EXPECT_EQ(stored("pm_due_Date"), QStringLiteral("9/1/2024"));
}

// A component an older version stored with blanks round its name is listed
// trimmed: chosen under that name, it shows its PM values and requirement;
// a PM service of it, added or shown and saved, takes that component's
// intervals and vehicle, where its next PM was stored as due at once and
// under no vehicle, and the component's schedule takes the service.
TEST_F(ServicePageTest, APMServiceOfAComponentStoredWithBlanksTakesItsIntervals)
{
    exec("UPDATE t_parts SET name = ' Awning ', pm_req = 'Yes', pm_odometer = 3000, pm_months = 6 WHERE name = 'Awning'");
    GlobalModule::BuildAllPickLists();
    ASSERT_TRUE(GlobalModule::PartList.contains(QStringLiteral("Awning")));
    GlobalModule::ServiceVehicle = QStringLiteral("All");
    auto page = open();
    page->btnServSave->click();   // New
    retype(page->CboServPart, QStringLiteral("Awning"));
    EXPECT_EQ(page->FlSvPMI_PMReqOd->text(), QStringLiteral("3,000"));
    EXPECT_TRUE(page->PreventiveMaintenanceCheckBox->isChecked());
    page->PreventiveMaintenanceCheckBox->setChecked(true);
    retype(page->DateCompletedField, QStringLiteral("3/1/2024"));
    retype(page->FldServOdmeter, QStringLiteral("10000"));
    page->btnServSave->click();   // Save
    testing_support::settle();
    dialogs.verifyAllShown();
    const QString added = scalar(QStringLiteral("SELECT max(id) FROM t_service")).toString();
    const auto stored = [&] {
        return scalar(QStringLiteral("SELECT vehicle || '|' || pm_due_odometer || '|' || pm_due_Date FROM t_service "
                                     "WHERE id = ") + added)
            .toString();
    };
    EXPECT_EQ(stored(), QStringLiteral("Bounder|13000|9/1/2024"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT pm_next_date || '|' || pm_next_odometer FROM t_parts WHERE name = ' Awning '")).toString(),
              QStringLiteral("9/1/2024|13000"));

    // Shown again and saved: the due values are worked out from the same intervals.
    exec(QStringLiteral("UPDATE t_service SET pm_due_odometer = '', pm_due_Date = '' WHERE id = %1").arg(added));
    ASSERT_TRUE(page->ServFindInLB(added));
    EXPECT_EQ(page->FlSvPMI_PMReqOd->text(), QStringLiteral("3,000"));
    retype(page->ReoccurredDateField, QStringLiteral("4/1/2024"));
    page->btnServSave->click();
    ASSERT_EQ(page->btnServSave->text(), RecordEditor::kNew);
    EXPECT_EQ(stored(), QStringLiteral("Bounder|13000|9/1/2024"));
}

// The component's PM values cannot be read when a PM service is shown: a
// save reads them again, and works the due values out from them, or when
// that read fails too, says so and writes nothing. The empty intervals made
// the next PM due at the service's own odometer and date.
TEST_F(ServicePageTest, APMServiceShownWithoutItsComponentsPMValuesReadsThemAgainToSave)
{
    exec("UPDATE t_parts SET pm_req = 'Yes', pm_odometer = 3000, pm_months = 6 WHERE name = 'Awning'");
    service(2, "Bounder", "Awning", "", "", "Open", 0);
    service(7, "Bounder", "Awning", "3/1/2024", "Joe's Garage", "Closed", 0);
    const auto due = [this] {
        return scalar(QStringLiteral("SELECT pm_due_odometer || ' ' || pm_due_Date FROM t_service WHERE id = 7")).toString();
    };
    for (const bool failsAgain : {false, true}) {
        SCOPED_TRACE(failsAgain ? "read fails again at the save" : "read works at the save");
        exec("UPDATE t_service SET pm = 'Yes', odmeter_serv = '10000', pm_due_odometer = '99999', "
             "pm_due_Date = '1/1/2030', Recc_Date = '' WHERE id = 7");
        auto page = open();
        ASSERT_TRUE(page->ServFindInLB(QStringLiteral("2")));
        {
            testing_support::StatementFault fault(Data::MainDB->handle(), "SELECT * FROM t_parts WHERE");
            ASSERT_TRUE(page->ServFindInLB(QStringLiteral("7")));
            EXPECT_EQ(fault.fired(), 1);
        }
        ASSERT_EQ(page->FldServID->text(), QStringLiteral("7"));
        EXPECT_EQ(page->FlSvPMI_PMReqOd->text(), QString());
        retype(page->ReoccurredDateField, QStringLiteral("4/1/2024"));
        if (failsAgain) {
            dialogs.expect(QStringLiteral("interrupted\nServiceContainerControl.ServUpdateRec\n"));
            {
                testing_support::StatementFault fault(Data::MainDB->handle(), "SELECT * FROM t_parts WHERE");
                page->btnServSave->click();
                EXPECT_EQ(fault.fired(), 1);
            }
            dialogs.verifyAllShown();
            EXPECT_EQ(due(), QStringLiteral("99999 1/1/2030"));
            EXPECT_EQ(page->btnServSave->text(), RecordEditor::kSave);
            EXPECT_EQ(page->ReoccurredDateField->text(), QStringLiteral("4/1/2024"));
        }
        page->btnServSave->click();
        EXPECT_EQ(page->btnServSave->text(), RecordEditor::kNew);
        EXPECT_EQ(due(), QStringLiteral("13000 9/1/2024"));
        EXPECT_EQ(scalar(QStringLiteral("SELECT Recc_Date FROM t_service WHERE id = 7")).toString(),
                  QStringLiteral("4/1/2024"));
    }
}

// Two components whose names differ only in letter case: each service shows,
// and a save works its due values out from, its own component's PM values.
TEST_F(ServicePageTest, AServiceShowsItsOwnComponentsPMValuesBesideOneNamedInAnotherCase)
{
    exec("UPDATE t_parts SET pm_req = 'Yes', pm_odometer = 3000, pm_months = 6 WHERE name = 'Awning'");
    exec("INSERT INTO t_parts (name, vehicle, pm_req, pm_odometer, pm_months) VALUES ('AWNING', 'Bounder', 'Yes', 5000, 2),"
         " ('awning', 'Bounder', 'Yes', 1000, 12)");
    GlobalModule::BuildAllPickLists();
    struct Case {
        int id;
        const char* component;   // as the service stores it
        const char* shown;       // the PM Info tab's component
        const char* interval;
        const char* months;
        const char* nextOdometer;
        const char* nextDate;
    };
    const Case cases[] = {
        {7, "awning", "awning", "1,000", "12", "11000", "3/1/2025"},
        {8, "AWNING", "AWNING", "5,000", "2", "15000", "5/1/2024"},
        {9, "Awning", "Awning", "3,000", "6", "13000", "9/1/2024"},
        {10, " AWNING ", "AWNING", "5,000", "2", "15000", "5/1/2024"},
        {11, "aWnInG", "AWNING", "5,000", "2", "15000", "5/1/2024"},   // no exact name: the first listed of any case
    };
    for (const Case& c : cases) {
        service(c.id, "Bounder", c.component, "3/1/2024", "Joe's Garage", "Closed", 0);
        exec(QStringLiteral("UPDATE t_service SET pm = 'Yes', odmeter_serv = '10000' WHERE id = %1").arg(c.id));
    }
    auto page = open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.component);
        ASSERT_TRUE(page->ServFindInLB(QString::number(c.id)));
        EXPECT_EQ(page->ComponentField->text(), QString::fromLatin1(c.shown));
        EXPECT_EQ(page->FlSvPMI_PMReqOd->text(), QString::fromLatin1(c.interval));
        EXPECT_EQ(page->FlSvPMI_PMReqMo->text(), QString::fromLatin1(c.months));
        retype(page->ReoccurredDateField, QStringLiteral("4/1/2024"));
        page->btnServSave->click();
        ASSERT_EQ(page->btnServSave->text(), RecordEditor::kNew);
        const QString id = QString::number(c.id);
        EXPECT_EQ(scalar(QStringLiteral("SELECT pm_due_odometer FROM t_service WHERE id = ") + id).toString(),
                  QString::fromLatin1(c.nextOdometer));
        EXPECT_EQ(scalar(QStringLiteral("SELECT pm_due_Date FROM t_service WHERE id = ") + id).toString(),
                  QString::fromLatin1(c.nextDate));
    }
}

TEST_F(ServicePageTest, AVehicleChoiceIsSharedAtOnceAndTheListFollowsAtItsNextFill)
{
    sampleServices();
    auto page = open();
    ASSERT_EQ(page->VehiclePopup()->ListCount(), 3);
    page->ServiceListbox->SetListIndex(1);
    const QString shown = page->FldServID->text();
    const int before = host.vehiclePopupRefreshes;
    page->VehiclePopup()->SetListIndex(2);   // Jeep
    EXPECT_EQ(host.selectedId, 2);
    EXPECT_EQ(host.selectedName, QStringLiteral("Jeep"));
    EXPECT_EQ(host.vehiclePopupRefreshes, before + 1);
    EXPECT_EQ(GlobalModule::ServiceVehicle, QStringLiteral("Jeep"));
    EXPECT_EQ(GlobalModule::PartVehicle, QStringLiteral("Jeep"));
    // The rows, the selection and the record on show stay as they were.
    EXPECT_EQ(listedIds(*page).size(), 5u);
    EXPECT_EQ(page->ServiceListbox->ListIndex(), 1);
    EXPECT_EQ(page->FldServID->text(), shown);
    EXPECT_EQ(page->btnServSave->text(), RecordEditor::kNew);

    // An add fills the list again: the chosen vehicle's services and the new one.
    page->btnServSave->click();   // New
    retype(page->CboServPart, QStringLiteral("Brakes"));
    page->btnServSave->click();   // Save
    const QString added = page->FldServID->text();
    ASSERT_EQ(scalar(QStringLiteral("SELECT vehicle FROM t_service WHERE id = ") + added).toString(),
              QStringLiteral("Jeep"));
    EXPECT_EQ(listedIds(*page), (std::set<QString>{"3", "5", added}));
    EXPECT_EQ(page->ServiceListbox->Cell(page->ServiceListbox->ListIndex(), ServiceContainerControl::ColId), added);

    // So does a status choice.
    page->PU_serv_status->SetListIndex(page->PU_serv_status->findText(QStringLiteral("Open")));
    EXPECT_EQ(listedIds(*page), (std::set<QString>{"5"}));

    // A page opened after the choice lists that vehicle from the start.
    page.reset();
    GlobalModule::ServiceStatus = QStringLiteral("All");
    auto later = open();
    EXPECT_EQ(listedIds(*later), (std::set<QString>{"3", "5", added}));
}

TEST_F(ServicePageTest, AVehicleDeletedWithItsServicesLeavesTheListAsStored)
{
    sampleServices();
    auto page = open();
    ASSERT_EQ(listedIds(*page), (std::set<QString>{"1", "2", "3", "4", "5"}));
    deleteJeep();
    dialogs.verifyAllShown();
    EXPECT_EQ(listedIds(*page), (std::set<QString>{"1", "2", "4"}));
}

// A vehicle deleted while the page is out of sight (or its edits pending)
// leaves the list to follow later. A service another window or page then
// leads to, or the user goes on to from the question, stays on show once
// the list has followed; it is not replaced by the first row.
TEST_F(ServicePageTest, AServiceChosenWhileTheListWaitsToFollowAVehiclesDeleteStaysOnShow)
{
    sampleServices();
    const struct {
        const char* what;
        bool edited;
        platform::Button answer;
        std::function<bool(ServiceContainerControl&)> choose;
    } cases[] = {
        {"found by id", false, platform::Button::Action, [](ServiceContainerControl& p) { return p.ServFindInLB(QStringLiteral("1")); }},
        {"found by id, edits saved", true, platform::Button::Action,
         [](ServiceContainerControl& p) { return p.ServFindInLB(QStringLiteral("1")); }},
        {"found by id, edits dropped", true, platform::Button::Alternate,
         [](ServiceContainerControl& p) { return p.ServFindInLB(QStringLiteral("1")); }},
        {"row chosen, edits dropped", true, platform::Button::Alternate,
         [this](ServiceContainerControl& p) {
             p.ServiceListbox->SetListIndex(int(column(p, ServiceContainerControl::ColId).indexOf(QStringLiteral("1"))));
             return true;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        exec("DELETE FROM t_service");
        exec("INSERT OR IGNORE INTO t_vehicle (id, name) VALUES (2, 'Jeep')");
        exec("INSERT INTO t_parts (name, vehicle, pm_req) SELECT 'Brakes', 'Jeep', 'No'"
             " WHERE NOT EXISTS (SELECT 1 FROM t_parts WHERE name = 'Brakes')");
        sampleServices();
        GlobalModule::BuildAllPickLists();
        auto page = open();
        ASSERT_TRUE(page->ServFindInLB(QStringLiteral("4")));
        if (c.edited)
            retype(page->ProblemDateField, QStringLiteral("1/5/2024"));
        page->hide();
        deleteJeep();
        testing_support::settle();
        if (c.edited)
            dialogs.expect(QStringLiteral("Do you want to save changes to Service Record?"), c.answer);
        ASSERT_TRUE(c.choose(*page));
        page->show();
        testing_support::settle();
        testing_support::settle();
        dialogs.verifyAllShown();
        EXPECT_EQ(listedIds(*page), (std::set<QString>{"1", "2", "4"}));
        EXPECT_EQ(page->FldServID->text(), QStringLiteral("1"));
        ASSERT_GE(page->ServiceListbox->ListIndex(), 0);
        EXPECT_EQ(page->ServiceListbox->Cell(page->ServiceListbox->ListIndex(), ServiceContainerControl::ColId),
                  QStringLiteral("1"));
        EXPECT_EQ(page->btnServSave->text(), RecordEditor::kNew);
        const char* stored = c.answer == platform::Button::Action && c.edited ? "1/5/2024" : "";
        EXPECT_EQ(scalar(QStringLiteral("SELECT ifnull(problem_Date, '') FROM t_service WHERE id = 4")).toString(),
                  QLatin1String(stored));
    }
}

// A vehicle's delete takes the service being edited, which stays on show
// until its edits end: a picture added meanwhile would be stored under its
// id, which the next service added is given, and show there.
TEST_F(ServicePageTest, NoPictureGoesToAServiceAVehiclesDeleteTookWhileItWasEdited)
{
    sampleServices();
    auto page = open();
    page->TPserv->setCurrentIndex(3);   // Images
    ASSERT_TRUE(page->ServFindInLB(QStringLiteral("5")));
    retype(page->OdometerField, QStringLiteral("4321"));
    deleteJeep();
    testing_support::settle();
    ASSERT_EQ(page->FldServID->text(), QStringLiteral("5"));

    dialogs.expect(QStringLiteral("The service record '5' is no longer in the database; nothing was saved."));
    // Told before any file is chosen.
    EXPECT_FALSE(pressPictureAdd(*page->Gallery));
    dialogs.verifyAllShown();
    EXPECT_EQ(count(QStringLiteral("t_picture277")), 0);
}

// Picture ids are reused: once a vehicle's delete took the service being
// edited and its picture, a picture added elsewhere may take that picture's
// id. The gallery still lists the gone picture; a rename, a turn or a remove
// of it must leave the other record's picture as it is.
TEST_F(ServicePageTest, AGonePicturesIdTakenByAnotherRecordsPictureIsNotReachedFromTheGallery)
{
    sampleServices();
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    const QByteArray png = GlobalModule::PictureToString(picture);
    auto insert = [&](const char* sql) {
        auto st = Data::MainDB->prepare(QString::fromLatin1(sql));
        st->bindBlob(0, png);
        st->execute();
    };
    insert("INSERT INTO t_picture277 (id, owner, ownerid, picturename, picturedata) VALUES (6, 'enha', 99, 'kept', ?)");
    insert("INSERT INTO t_picture277 (id, owner, ownerid, picturename, picturedata) VALUES (7, 'serv', 5, 'old', ?)");
    auto page = open();
    page->TPserv->setCurrentIndex(3);   // Images
    ASSERT_TRUE(page->ServFindInLB(QStringLiteral("5")));
    ASSERT_EQ(page->Gallery->lbImage->ListCount(), 1);
    retype(page->OdometerField, QStringLiteral("4321"));
    deleteJeep();
    testing_support::settle();
    ASSERT_EQ(page->FldServID->text(), QStringLiteral("5"));
    ASSERT_EQ(page->Gallery->lbImage->ListCount(), 1);
    // Another page adds a picture: it is given the gone picture's id.
    insert("INSERT INTO t_picture277 (owner, ownerid, picturename, picturedata) VALUES ('part', 1, 'theirs', ?)");
    ASSERT_EQ(count(QStringLiteral("t_picture277 WHERE id = 7")), 1);
    auto theirs = [this] {
        return std::make_pair(scalar(QStringLiteral("SELECT picturename FROM t_picture277 WHERE id = 7")).toString(),
                              scalar(QStringLiteral("SELECT picturedata FROM t_picture277 WHERE id = 7")).toBytes());
    };
    const auto before = std::make_pair(QStringLiteral("theirs"), png);

    page->Gallery->lbImage->SetListIndex(0);
    page->Gallery->bbRename->click();
    page->Gallery->tfImageName->setText(QStringLiteral("mine"));
    dialogs.expect(QStringLiteral("Error updating t_picture277 record=ServiceContainerControl.ImageUpdatePicRecord"));
    page->Gallery->pbImageNChange->click();
    dialogs.verifyAllShown();
    EXPECT_EQ(theirs(), before);

    dialogs.expect(QStringLiteral("Error updating t_picture277 record=ServiceContainerControl.ImageUpdatePicRecord"));
    page->Gallery->bbRotateCW->click();
    dialogs.verifyAllShown();
    EXPECT_EQ(theirs(), before);

    dialogs.expect(QStringLiteral("Do you want to delete the selected record?"));
    page->Gallery->bbImageDel->click();
    dialogs.verifyAllShown();
    EXPECT_EQ(theirs(), before);
    EXPECT_EQ(count(QStringLiteral("t_picture277")), 2);
}

// A vehicle deleted with its service on show, while the service moved into
// its place cannot be read, takes the service off the form: a save there is
// checked as a new service, where it was taken for the service gone and
// stored nothing, saying nothing.
TEST_F(ServicePageTest, AVehicleDeletedWhoseNextServiceCannotBeReadShowsNoService)
{
    sampleServices();
    auto page = open();
    ASSERT_TRUE(page->ServFindInLB(QStringLiteral("3")));
    {
        testing_support::StatementFault fault(Data::MainDB->handle(), "SELECT * FROM t_service WHERE");
        // The delete's own read passes; the read of the next service fails.
        fault.spareFirst(1);
        deleteJeep();
        testing_support::settle();
        ASSERT_EQ(fault.fired(), 1);
    }
    dialogs.verifyAllShown();
    EXPECT_EQ(listedIds(*page), (std::set<QString>{"1", "2", "4"}));
    EXPECT_EQ(page->ServiceListbox->ListIndex(), -1);
    EXPECT_TRUE(page->FldServID->text().isEmpty());
    EXPECT_EQ(page->btnServSave->text(), RecordEditor::kNew);
    retype(page->OdometerField, QStringLiteral("4321"));
    dialogs.expect(QStringLiteral("Component field blank, please correct."));
    page->btnServSave->click();
    testing_support::settle();
    dialogs.verifyAllShown();
    EXPECT_EQ(count(QStringLiteral("t_service")), 3);
}

// A row whose service was deleted behind the page: with the edits dropped, the
// form keeps its texts and the vendors go back to those last loaded.
TEST_F(ServicePageTest, ARowWhoseServiceIsGoneShowsTheVendorsLastLoaded)
{
    sampleServices();
    exec("UPDATE t_service SET Recc_serv_vendor = 'Camping World' WHERE id = 1");
    struct Case {
        const char* facility;   // typed before the gone row is chosen
        const char* recurredVendor;
        int goneId;
    };
    const Case cases[] = {
        {"Camping World", "Camping World", 3},
        {"Joe's Garage", "Joe's Garage", 4},
        {"", "", 5},
    };
    auto page = open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.goneId);
        page->ServiceListbox->SetListIndex(int(column(*page, ServiceContainerControl::ColId).indexOf(QStringLiteral("1"))));
        QCoreApplication::processEvents();
        ASSERT_EQ(page->FldServID->text(), QStringLiteral("1"));
        retype(page->ServicedByCombo, QString::fromLatin1(c.facility));
        retype(page->cboSerRVen, QString::fromLatin1(c.recurredVendor));
        ASSERT_TRUE(page->Editor().HasUnsavedEdits());
        exec(QStringLiteral("DELETE FROM t_service WHERE id = %1").arg(c.goneId));
        dialogs.expect(QStringLiteral("Do you want to save changes to Service Record?"), platform::Button::Alternate);
        page->ServiceListbox->SetListIndex(
            int(column(*page, ServiceContainerControl::ColId).indexOf(QString::number(c.goneId))));
        QCoreApplication::processEvents();
        dialogs.verifyAllShown();
        EXPECT_EQ(page->FldServID->text(), QString::number(c.goneId));
        EXPECT_EQ(page->ServicedByCombo->Text(), QStringLiteral("Joe's Garage"));
        EXPECT_EQ(page->cboSerRVen->Text(), QStringLiteral("Camping World"));
        EXPECT_FALSE(page->Editor().HasUnsavedEdits());
    }
}

// A remembered facility and status that list no service still leave both
// filters their choices: the page opens with the form empty, and other
// choices list the services again.
TEST_F(ServicePageTest, FiltersThatListNothingAtOpeningStillOfferTheirChoices)
{
    sampleServices();
    GlobalModule::ServiceVendor = QStringLiteral("Nobody");
    GlobalModule::ServiceStatus = QStringLiteral("Gone");
    auto page = open();
    ASSERT_EQ(page->ServiceListbox->ListCount(), 0);
    auto rows = [](platform::PopupMenu* popup) {
        QStringList texts;
        for (int row = 0; row < popup->ListCount(); ++row)
            texts << popup->RowText(row);
        return texts;
    };
    EXPECT_EQ(rows(page->PU_serv_vendor),
              (QStringList{QStringLiteral("All"), QStringLiteral("Camping World"), QStringLiteral("Joe's Garage")}));
    EXPECT_EQ(rows(page->PU_serv_status),
              (QStringList{QStringLiteral("All"), QStringLiteral("Open"), QStringLiteral("Closed"), QStringLiteral("Hold")}));
    page->PU_serv_vendor->SetListIndex(page->PU_serv_vendor->findText(QStringLiteral("Joe's Garage")));
    EXPECT_EQ(GlobalModule::ServiceVendor, QStringLiteral("Joe's Garage"));
    page->PU_serv_status->SetListIndex(0);
    EXPECT_EQ(listedIds(*page), (std::set<QString>{"1", "4"}));
}

TEST_F(ServicePageTest, AStatusFilterChangeWithEditsAsksFirst)
{
    sampleServices();
    auto page = open();
    retype(page->cboSerRVen, QStringLiteral("edited"));
    ASSERT_TRUE(page->Editor().HasUnsavedEdits());
    const int closed = page->PU_serv_status->findText(QStringLiteral("Closed"));
    ASSERT_GT(closed, 0);

    // Cancel: the filter goes back and the edits stay.
    dialogs.expect(QStringLiteral("Do you want to save changes to Service Record?"), platform::Button::Cancel);
    page->PU_serv_status->SetListIndex(closed);
    EXPECT_TRUE(page->Editor().HasUnsavedEdits());
    EXPECT_EQ(page->cboSerRVen->Text(), QStringLiteral("edited"));
    EXPECT_EQ(page->PU_serv_status->Text(), QStringLiteral("All"));
    EXPECT_EQ(listedIds(*page).size(), 5u);

    // Don't Save: the list follows the filter and the edits go.
    dialogs.expect(QStringLiteral("Do you want to save changes to Service Record?"), platform::Button::Alternate);
    page->PU_serv_status->SetListIndex(closed);
    EXPECT_FALSE(page->Editor().HasUnsavedEdits());
    EXPECT_EQ(GlobalModule::ServiceStatus, QStringLiteral("Closed"));
    EXPECT_EQ(listedIds(*page), (std::set<QString>{"1", "3"}));
    EXPECT_EQ(page->PU_serv_status->Text(), QStringLiteral("Closed"));
    dialogs.verifyAllShown();

    // Without edits the facility filter refills at once, without a question.
    page->PU_serv_vendor->SetListIndex(page->PU_serv_vendor->findText(QStringLiteral("Joe's Garage")));
    EXPECT_EQ(GlobalModule::ServiceVendor, QStringLiteral("Joe's Garage"));
    EXPECT_EQ(listedIds(*page), (std::set<QString>{"1"}));
}

TEST_F(ServicePageTest, TypeAheadSelectsTheFirstComponentThatBeginsWithTheText)
{
    sampleServices();
    auto page = open();
    const struct {
        const char* typed;
        const char* id;   // the record shown afterwards (every key searches)
    } cases[] = {{"b", "3"}, {"AWNING C", "5"}, {"awningx", "2"}, {"aw", "2"}};
    for (const auto& c : cases) {
        page->tfSearch->clear();
        testing_support::type(page->tfSearch, QString::fromUtf8(c.typed));
        EXPECT_EQ(page->FldServID->text(), QString::fromUtf8(c.id)) << c.typed;
    }
    // Backspace in an empty field does nothing.
    page->ServiceListbox->SetListIndex(3);
    page->tfSearch->clear();
    testing_support::key(page->tfSearch, Qt::Key_Backspace);
    EXPECT_EQ(page->ServiceListbox->ListIndex(), 3);
    // Return searches; it does not press New.
    testing_support::type(page->tfSearch, QStringLiteral("b"));
    testing_support::key(page->tfSearch, Qt::Key_Return);
    EXPECT_FALSE(page->Editor().NewFlag());
    EXPECT_EQ(page->FldServID->text(), QStringLiteral("3"));
    // Return in a field of the form presses New there.
    testing_support::key(page->StatusPopup, Qt::Key_Return);
    EXPECT_TRUE(page->Editor().NewFlag());
}

// Tab moves the focus on its press, so its release reaches the control it
// moved to: moving into the search field is no search, and the service on
// show stays.
TEST_F(ServicePageTest, TabbingIntoTheSearchFieldLeavesTheShownService)
{
    sampleServices();
    auto page = open();
    ServiceContainerControl& p = *page;
    p.show();
    p.activateWindow();
    testing_support::settle();
    const struct {
        const char* name;
        QWidget* from;
        Qt::KeyboardModifiers mods;
    } cases[] = {{"forward from the facility filter", p.PU_serv_vendor, Qt::NoModifier},
                 {"back from the list", p.ServiceListbox, Qt::ShiftModifier}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(p.ServFindInLB(QStringLiteral("3")));
        c.from->setFocus(Qt::TabFocusReason);
        testing_support::settle();
        ASSERT_EQ(QApplication::focusWidget(), c.from);
        QKeyEvent press(QEvent::KeyPress, c.mods ? Qt::Key_Backtab : Qt::Key_Tab, c.mods);
        QApplication::sendEvent(c.from, &press);
        testing_support::settle();
        ASSERT_EQ(QApplication::focusWidget(), p.tfSearch);
        QKeyEvent release(QEvent::KeyRelease, c.mods ? Qt::Key_Backtab : Qt::Key_Tab, c.mods);
        QApplication::sendEvent(p.tfSearch, &release);
        EXPECT_EQ(p.FldServID->text(), QStringLiteral("3"));
    }
    // A key pressed and released in the field searches as ever.
    testing_support::type(p.tfSearch, QStringLiteral("a"));
    EXPECT_EQ(p.FldServID->text(), QStringLiteral("2"));
}

TEST_F(ServicePageTest, TheSearchFindsTheFirstListedMatchByHalvingAsAScanWould)
{
    sampleServices();
    // Components that begin one another, differ in letter case or carry
    // digits, and dates that do not parse.
    const char* components[] = {"Awning", "awning", "Awning cover", "Awning2", "AWNINGS", "B", "b2", "Brakes",
                                "brake pads", "Zz", ""};
    int id = 10;
    for (const char* c : components)
        for (const char* date : {"1/2/2020", "12/31/2019", "soon", ""})
            service(id++, "Jeep", c, date, "", "Open", 1);
    auto page = open();
    auto scan = [&](const QString& text) {
        for (int row = 0; row < page->ServiceListbox->ListCount(); ++row)
            if (page->ServiceListbox->Cell(row, ServiceContainerControl::ColComponent).startsWith(text, Qt::CaseInsensitive))
                return row;
        return -1;
    };
    for (const char* text : {"a", "AW", "awning", "Awning ", "awning2", "awning20", "awnings", "b", "B2", "bra",
                             "brake ", "z", "zz", "zzz", "1", "x"})
        EXPECT_EQ(page->searchRow(QString::fromUtf8(text)), scan(QString::fromUtf8(text))) << text;
}

TEST_F(ServicePageTest, DateAndCostHeadingsShareOneDirectionAndANonDateKeepsItsText)
{
    sampleServices();
    auto page = open();
    emit page->ServiceListbox->header()->sectionClicked(ServiceContainerControl::ColDate);
    QStringList dates = column(*page, ServiceContainerControl::ColDate);
    // Descending: a text that is no date sorts by itself, above the dates'
    // keys; then the newest date; the empty date last.
    EXPECT_EQ(dates.first(), QStringLiteral("not yet"));
    EXPECT_EQ(dates.value(1), QStringLiteral("1/15/2025"));
    EXPECT_EQ(dates.last(), QString());

    emit page->ServiceListbox->header()->sectionClicked(ServiceContainerControl::ColCost);
    EXPECT_EQ(column(*page, ServiceContainerControl::ColCost).last(), QStringLiteral("$300.00"));   // ascending

    ASSERT_TRUE(page->SortMenuCommand(QStringLiteral("SortServiceByDate")));
    EXPECT_EQ(column(*page, ServiceContainerControl::ColDate).value(1), QStringLiteral("1/15/2025"));
    ASSERT_TRUE(page->SortMenuCommand(QStringLiteral("SortServiceByComponentbyDateCompleted")));
    EXPECT_EQ(column(*page, ServiceContainerControl::ColId), (QStringList{"2", "5", "1", "3", "4"}));
    // The shown record is still found by its id after the sorts.
    EXPECT_EQ(page->Editor().LoadedRow(), 0);
}

// Written in place after the currency changed, the saved row reads as a
// refill would read every row.
// An update writes the form into its row where it stands: a later date, a
// status the filter hides and a new currency wait for the next fill.
TEST_F(ServicePageTest, AnUpdateRewritesItsRowInPlaceUntilTheNextFill)
{
    sampleServices();
    service(6, "Bounder", "Awning", "1/1/2025", "Joe's Garage", "Closed", 50);
    auto page = open();
    GlobalModule::ServiceStatus = QStringLiteral("Closed");
    page->ServicePopLB();
    ASSERT_EQ(column(*page, ServiceContainerControl::ColId), (QStringList{"1", "6", "3"}));
    GlobalModule::prefcurrencysysmbol = QStringLiteral("\u20AC");
    GlobalModule::SetCurrencySymbol();

    ASSERT_TRUE(page->ServFindInLB(QStringLiteral("6")));
    ASSERT_TRUE(page->ServFindInLB(QStringLiteral("1")));
    retype(page->DateCompletedField, QStringLiteral("2/1/2026"));
    page->StatusPopup->SetListIndex(page->StatusPopup->findText(QStringLiteral("Open")));
    page->btnServSave->click();
    EXPECT_EQ(page->btnServSave->text(), QStringLiteral("New"));
    EXPECT_EQ(column(*page, ServiceContainerControl::ColId), (QStringList{"1", "6", "3"}));
    EXPECT_EQ(page->ServiceListbox->ListIndex(), 0);
    EXPECT_EQ(page->FldServID->text(), QStringLiteral("1"));
    EXPECT_EQ(column(*page, ServiceContainerControl::ColVehicle), (QStringList{"Bounder", "Bounder", "Jeep"}));
    EXPECT_EQ(column(*page, ServiceContainerControl::ColDate), (QStringList{"2/1/2026", "1/1/2025", "5/2/2023"}));
    EXPECT_EQ(column(*page, ServiceContainerControl::ColStatus), (QStringList{"Open", "Closed", "Closed"}));
    EXPECT_EQ(column(*page, ServiceContainerControl::ColCost),
              (QStringList{QStringLiteral("\u20AC120.00"), "$50.00", "$80.50"}));
    EXPECT_EQ(Data::MainDB->sqlSelect(QStringLiteral("SELECT status || ' ' || serv_comp_date FROM t_service WHERE id = 1"))
                  .column(0).toString(),
              QStringLiteral("Open 2/1/2026"));

    // Saved at the question before another row, the edited service's row
    // shows what was saved, not what it held.
    retype(page->DateCompletedField, QStringLiteral("3/3/2027"));
    dialogs.expect(QStringLiteral("Do you want to save changes to Service Record?"), platform::Button::Action);
    page->ServiceListbox->SetListIndex(2);
    QCoreApplication::processEvents();
    dialogs.verifyAllShown();
    EXPECT_EQ(page->FldServID->text(), QStringLiteral("3"));
    EXPECT_EQ(column(*page, ServiceContainerControl::ColDate), (QStringList{"3/3/2027", "1/1/2025", "5/2/2023"}));

    page->ServicePopLB();
    EXPECT_EQ(column(*page, ServiceContainerControl::ColId), (QStringList{"6", "3"}));
    EXPECT_EQ(column(*page, ServiceContainerControl::ColCost),
              (QStringList{QStringLiteral("\u20AC50.00"), QStringLiteral("\u20AC80.50")}));
}

// The calendar left without a day marks the service changed; a right-click
// empties every date field but the problem date.
TEST_F(ServicePageTest, DateFieldsPickAndClear)
{
    service(1, "Bounder", "Awning", "3/1/2024", "Joe's Garage", "Closed", 120);
    exec("UPDATE t_service SET problem_Date = '1/2/2024', serv_start_date = '2/1/2024', recc_date = '4/1/2024'");
    auto page = open();
    const struct {
        QLineEdit* field;
        const char* stored;
        bool clears;
    } cases[] = {
        {page->ProblemDateField, "1/2/2024", false},
        {page->StartDateField, "2/1/2024", true},
        {page->DateCompletedField, "3/1/2024", true},
        {page->ReoccurredDateField, "4/1/2024", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        ASSERT_EQ(c.field->text(), QLatin1String(c.stored));
        modals.expect<CalendarWindow>([](CalendarWindow& w) { w.reject(); });
        testing_support::click(c.field, {5, 5});
        EXPECT_EQ(c.field->text(), QLatin1String(c.stored));
        EXPECT_EQ(page->btnServSave->text(), QStringLiteral("Save"));
        page->CancelButton->click();
        ASSERT_EQ(page->btnServSave->text(), QStringLiteral("New"));

        QMouseEvent right(QEvent::MouseButtonPress, QPointF(5, 5), c.field->mapToGlobal(QPointF(5, 5)), Qt::RightButton,
                          Qt::RightButton, Qt::NoModifier);
        QApplication::sendEvent(c.field, &right);
        EXPECT_EQ(c.field->text().isEmpty(), c.clears);
        EXPECT_EQ(page->btnServSave->text(), c.clears ? QStringLiteral("Save") : QStringLiteral("New"));
        if (c.clears)
            page->CancelButton->click();
    }
}

// With services stored but none listed, the form holds no service: what is
// typed there is added.
TEST_F(ServicePageTest, ASaveWithNoServiceShownAdds)
{
    sampleServices();
    GlobalModule::ServiceStatus = QStringLiteral("Nothing");
    auto page = open();
    ASSERT_EQ(page->ServiceListbox->ListCount(), 0);
    ASSERT_TRUE(page->FormFields().id.isEmpty());
    retype(page->CboServPart, QStringLiteral("Brakes"));
    ASSERT_EQ(page->btnServSave->text(), QStringLiteral("Save"));
    page->btnServSave->click();
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM t_service")).toInt64(), 6);
    EXPECT_EQ(page->btnServSave->text(), QStringLiteral("New"));
}

// The Total button's new total is an edit; the same total is none.
TEST_F(ServicePageTest, TheTotalButtonsNewTotalMarksTheServiceChanged)
{
    service(1, "Bounder", "Awning", "3/1/2024", "Joe's Garage", "Closed", 120);
    auto page = open();
    page->bbTotal->click();
    EXPECT_EQ(page->btnServSave->text(), QStringLiteral("New"));
    GlobalModule::prefcurrencysysmbol = QStringLiteral("\u20AC");
    GlobalModule::SetCurrencySymbol();
    page->bbTotal->click();
    EXPECT_EQ(page->FldServCost_Total->text(), QStringLiteral("\u20AC120.00"));
    EXPECT_EQ(page->btnServSave->text(), QStringLiteral("Save"));
}

TEST_F(ServicePageTest, ASaveOrDeleteChangesItsOwnRowWithoutReadingTheOthers)
{
    sampleServices();
    auto page = open();
    auto ids = [&] { return column(*page, ServiceContainerControl::ColId); };
    // The whole list as a refill orders it, for comparison.
    auto refilledIds = [&] {
        const QStringList now = ids();
        page->ServicePopLB();
        const QStringList fresh = ids();
        return std::make_pair(now, fresh);
    };
    testing_support::StatementCounter fills(Data::MainDB->handle(), "cost FROM t_service");
    auto reset = [&] {
        fills.count = 0;
        fills.statements.clear();
    };
    // Its own row, read back by id, and at most the few rows waiting where
    // it goes: never the whole list.
    auto readsOwnRowOnly = [&] {
        int byId = 0;
        for (const std::string& sql : fills.statements) {
            byId += sql.find("WHERE id = ?") != std::string::npos;
            EXPECT_NE(sql.find("WHERE"), std::string::npos) << sql;
        }
        EXPECT_EQ(byId, 1);
    };

    // An update writes its row from the form: no list row is read.
    ASSERT_TRUE(page->ServFindInLB(QStringLiteral("1")));
    reset();
    retype(page->DateCompletedField, QStringLiteral("2/1/2026"));
    page->btnServSave->click();
    EXPECT_EQ(fills.count, 0);
    EXPECT_EQ(page->FldServID->text(), QStringLiteral("1"));
    EXPECT_EQ(page->ServiceListbox->Cell(page->ServiceListbox->ListIndex(), ServiceContainerControl::ColDate),
              QStringLiteral("2/1/2026"));
    {
        const auto [inPlace, refilled] = refilledIds();
        EXPECT_EQ(inPlace, refilled);
    }

    // A new service goes to its place; the count and the grand total follow.
    reset();
    page->btnServSave->click();   // New
    retype(page->CboServPart, QStringLiteral("Brakes"));
    page->btnServSave->click();   // Save
    readsOwnRowOnly();
    EXPECT_EQ(page->FldServRec->text(), QStringLiteral("6"));
    const QString added = page->FldServID->text();
    {
        const auto [inPlace, refilled] = refilledIds();
        EXPECT_EQ(inPlace, refilled);
    }

    // A delete takes its row out and shows the one that moved into its place.
    ASSERT_TRUE(page->ServFindInLB(added));
    const int at = page->ServiceListbox->ListIndex();
    const QString next = page->ServiceListbox->Cell(at + 1, ServiceContainerControl::ColId);
    reset();
    dialogs.expect(QStringLiteral("Do you want to delete the selected record?"));
    page->CancelButton->click();
    EXPECT_EQ(fills.count, 0);
    EXPECT_EQ(page->ServiceListbox->ListCount(), 5);
    EXPECT_EQ(page->FldServID->text(), next);
    EXPECT_EQ(page->FldServRec->text(), QStringLiteral("5"));
}

// After a heading's sort an added service fills the list again: the rows
// run by component and date once more, and the Date and Cost headings keep
// the direction of the user's last click.
TEST_F(ServicePageTest, AnAddUnderAHeadingsOrderListsAsARefill)
{
    const struct {
        const char* heading;
        int column;
        int clicks;
    } cases[] = {
        {"Date", ServiceContainerControl::ColDate, 1},
        {"Date twice", ServiceContainerControl::ColDate, 2},
        {"Cost", ServiceContainerControl::ColCost, 1},
        {"Component", ServiceContainerControl::ColComponent, 1},
    };
    sampleServices();
    auto page = open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.heading);
        page->ServicePopLB();
        for (int i = 0; i < c.clicks; ++i)
            emit page->ServiceListbox->header()->sectionClicked(c.column);
        const qint64 direction = modSort::gSortDirSv;
        page->btnServSave->click();   // New
        retype(page->CboServPart, QStringLiteral("Brakes"));
        retype(page->DateCompletedField, QStringLiteral("6/1/2024"));
        page->btnServSave->click();   // Save
        ASSERT_EQ(page->btnServSave->text(), QStringLiteral("New"));
        const QString added = page->FldServID->text();
        EXPECT_EQ(page->ServiceListbox->Cell(page->ServiceListbox->ListIndex(), ServiceContainerControl::ColId), added);
        EXPECT_EQ(modSort::gSortDirSv, direction);
        const QStringList shown = column(*page, ServiceContainerControl::ColId);
        const QStringList dates = column(*page, ServiceContainerControl::ColDate);
        page->ServicePopLB();
        EXPECT_EQ(shown, column(*page, ServiceContainerControl::ColId));
        EXPECT_EQ(dates, column(*page, ServiceContainerControl::ColDate));
    }
}

// Components that start others interleave in the list's "component + date
// key" order; letter case aside; a date that is no date; two services of
// one key; a letter outside ASCII in two cases.
class ServiceOnDemandTest : public ServicePageTest {
protected:
    void services()
    {
        service(1, "Bounder", "Filter", "3/1/2024", "Joe's Garage", "Closed", 10);
        service(2, "Bounder", "Filter 1", "1/1/2020", "Joe's Garage", "Closed", 20);
        service(3, "Jeep", "filter 10", "1/1/2019", "Joe's Garage", "Closed", 30);
        service(4, "Jeep", "Filter", "1/1/2019", "Joe's Garage", "Closed", 40);
        service(5, "Bounder", "Oil", "soon", "", "Open", 50);
        service(6, "Bounder", "OIL", "1/1/2021", "Joe's Garage", "Closed", 60);
        service(7, "Jeep", "Oil", "1/1/2021", "Joe's Garage", "Closed", 70);
        service(8, "Jeep", "Brakes", "5/5/2022", "Camping World", "Closed", 80);
        service(9, "Bounder", "Filter 2", "", "", "Open", 90);
        service(10, "Bounder", "Oil filter", "2/2/2022", "Joe's Garage", "Closed", 100);
        service(11, "Jeep", "\xc3\x89" "clair", "1/1/2020", "Joe's Garage", "Closed", 110);
        service(12, "Jeep", "\xc3\xa9" "clair", "1/1/2019", "Joe's Garage", "Closed", 120);
        exec("INSERT INTO t_parts (name, vehicle, pm_req) VALUES ('Oil', 'Bounder', 'No'), ('Filter 2', 'Bounder', 'No')");
        GlobalModule::BuildAllPickLists();
    }
    static QStringList listed(ServiceContainerControl& page)
    {
        QStringList ids;
        for (int row = 0; row < page.ServiceListbox->ListCount(); ++row)
            ids << page.ServiceListbox->Cell(row, ServiceContainerControl::ColId);
        return ids;
    }
    // The list as it stands, then as a refill lists it: the same ids, each
    // once.
    static void listsAsARefill(ServiceContainerControl& page)
    {
        const QStringList now = listed(page);
        page.ServicePopLB();
        const QStringList fresh = listed(page);
        EXPECT_EQ(now, fresh);
        EXPECT_EQ(QSet<QString>(now.begin(), now.end()).size(), now.size());
        page.ServicePopLB();   // rows waiting again
    }
};

TEST_F(ServiceOnDemandTest, UnfilteredTheListReadsAComponentsServicesWhenItsRowsAreFirstRead)
{
    services();
    testing_support::StatementCounter reads(Data::MainDB->handle(), "cost FROM t_service");
    auto page = open();
    // No read of every service: the first row's component, for the form.
    for (const std::string& sql : reads.statements)
        EXPECT_NE(sql.find("WHERE component COLLATE NOCASE IN ("), std::string::npos) << sql;
    EXPECT_GT(page->ServiceListbox->SegmentsLeft(), 0);
    EXPECT_EQ(page->ServiceListbox->ListCount(), 12);
    EXPECT_EQ(page->FldServRec->text(), QStringLiteral("12"));
    EXPECT_EQ(page->FldServID->text(), QStringLiteral("8"));

    // "filter 10" + a date (a digit after "1") before "Filter 1" + a date;
    // blanks before digits before letters; "OIL" and "Oil" of one day in
    // stored order; "é" and "É" alike, after ASCII.
    EXPECT_EQ(listed(*page), (QStringList{"8", "3", "2", "9", "4", "1", "10", "6", "7", "5", "12", "11"}));
    EXPECT_EQ(page->ServiceListbox->SegmentsLeft(), 0);
    // The order a sort of the whole list gives.
    page->ServiceListbox->Sort();
    EXPECT_EQ(listed(*page), (QStringList{"8", "3", "2", "9", "4", "1", "10", "6", "7", "5", "12", "11"}));
    const int soon = 9;
    EXPECT_EQ(page->ServiceListbox->Cell(soon, ServiceContainerControl::ColDate), QStringLiteral("soon"));
    EXPECT_EQ(page->ServiceListbox->Cell(soon, ServiceContainerControl::ColCost), QStringLiteral("$50.00"));
    EXPECT_EQ(page->ServiceListbox->Cell(0, ServiceContainerControl::ColFacility), QStringLiteral("Camping World"));
    EXPECT_EQ(page->ServiceListbox->Cell(0, ServiceContainerControl::ColVehicle), QStringLiteral("Jeep"));

    // A file that keeps no counts (open for reading only, say) is counted
    // at the opening, to the same list.
    exec("DROP TABLE t_service_component_count");
    page->ServicePopLB();
    EXPECT_GT(page->ServiceListbox->SegmentsLeft(), 0);
    EXPECT_EQ(page->FldServRec->text(), QStringLiteral("12"));
    EXPECT_EQ(listed(*page), (QStringList{"8", "3", "2", "9", "4", "1", "10", "6", "7", "5", "12", "11"}));

    // A filter reads its services whole, as before.
    GlobalModule::ServiceVehicle = QStringLiteral("Bounder");
    reads.statements.clear();
    page->ServicePopLB();
    EXPECT_EQ(page->ServiceListbox->SegmentsLeft(), 0);
    EXPECT_EQ(listed(*page), (QStringList{"2", "9", "1", "10", "6", "5"}));
}

TEST_F(ServiceOnDemandTest, ASearchWithRowsWaitingFindsWhatAScanFindsReadingFewOfThem)
{
    // Components that begin one another, differ in letter case or carry
    // digits, and dates that do not parse.
    const char* components[] = {"Awning", "awning", "Awning cover", "Awning2", "AWNINGS", "B", "b2", "Brakes",
                                "brake pads", "Zz", "\xc3\x89" "clair"};
    int id = 10;
    for (const char* c : components)
        for (const char* date : {"1/2/2020", "12/31/2019", "soon", ""})
            service(id++, "Jeep", c, date, "", "Open", 1);
    auto page = open();
    platform::ListBox& list = *page->ServiceListbox;
    auto scan = [&](const QString& text) {
        for (int row = 0; row < list.ListCount(); ++row)
            if (list.Cell(row, ServiceContainerControl::ColComponent).startsWith(text, Qt::CaseInsensitive))
                return row;
        return -1;
    };
    for (const char* text : {"a", "AW", "awning", "Awning ", "awning2", "awning20", "awnings", "b", "B2", "bra",
                             "brake ", "z", "zz", "zzz", "1", "x", "\xc3\xa9", "\xc3\xa9" "clairs"}) {
        SCOPED_TRACE(text);
        page->ServicePopLB();
        const int waiting = list.SegmentsLeft();
        ASSERT_GT(waiting, 0);
        const int found = page->searchRow(QString::fromUtf8(text));
        // The segment it lands in, and the next where its rows end there.
        EXPECT_LE(waiting - list.SegmentsLeft(), 2);
        EXPECT_EQ(found, scan(QString::fromUtf8(text)));
    }
}

// Rows waiting to be shown whose read fails (a fill's first row, a row
// chosen, a draw, the sort's read of all) are logged, as a fill that cannot
// read the services is, with no message; once that read is over the list is
// empty, as after such a fill, where blank rows stood. The counters, the
// service on show and any edits of it stay, its Save writes that service
// alone, and the refill after it lists every service again.
TEST_F(ServiceOnDemandTest, AFailedReadOfWaitingRowsIsLoggedAndEmptiesTheList)
{
    services();
    auto page = open();
    platform::ListBox& list = *page->ServiceListbox;
    const struct {
        const char* what;
        bool edited;   // the service on show was edited first
        std::function<void()> read;
    } cases[] = {
        {"a fill's first row", false, [&] { page->ServicePopLB(); }},
        {"a row chosen", false, [&] { list.SetListIndex(list.ListCount() - 1); }},
        {"a draw", true, [&] { (void)list.Cell(list.ListCount() - 1, ServiceContainerControl::ColId); }},
        {"a sort", false,
         [&] {
             list.SetSortedColumn(ServiceContainerControl::ColCost);
             list.Sort();
         }},
    };
    int odometer = 1000;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        page->ServicePopLB();
        ASSERT_GT(list.SegmentsLeft(), 0);
        ASSERT_EQ(page->FldServID->text(), QStringLiteral("8"));
        const QString typed = QString::number(++odometer);
        if (c.edited)
            retype(page->OdometerField, typed);
        log.lines.clear();
        {
            testing_support::StatementFault fault(Data::MainDB->handle(), "SELECT id, vehicle, component, serv_comp_date");
            c.read();
            EXPECT_TRUE(fault.fired());
        }
        testing_support::settle();
        EXPECT_EQ(log.lines.size(), 1) << log.lines.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(dialogs.shown().empty());
        EXPECT_EQ(list.ListCount(), 0);
        EXPECT_EQ(list.ListIndex(), -1);
        EXPECT_EQ(page->FldServRec->text(), QStringLiteral("12"));
        EXPECT_EQ(page->FldServID->text(), QStringLiteral("8"));
        EXPECT_EQ(page->btnServSave->text(), c.edited ? RecordEditor::kSave : RecordEditor::kNew);
        if (!c.edited) {
            retype(page->OdometerField, typed);
        }
        page->btnServSave->click();   // Save
        testing_support::settle();
        dialogs.verifyAllShown();
        EXPECT_EQ(count(QStringLiteral("t_service")), 12);
        EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(id) FROM t_service WHERE problem_odmeter = '%1'").arg(typed))
                      .toString(),
                  QStringLiteral("8"));
        EXPECT_EQ(page->btnServSave->text(), RecordEditor::kNew);
        page->ServicePopLB();
        EXPECT_EQ(listed(*page), (QStringList{"8", "3", "2", "9", "4", "1", "10", "6", "7", "5", "12", "11"}));
    }
}

// An add whose list cannot read its waiting rows afterwards, at any of the
// reads that follow the write: the list lists nothing, as after any failed
// read of its rows, and the service added stays on show at rest, stored and
// counted once; the next save updates it rather than adding it again.
TEST_F(ServiceOnDemandTest, AnAddWhoseWaitingRowsCannotBeReadKeepsTheServiceToUpdate)
{
    services();
    for (int spared = 1; spared <= 3; ++spared) {
        SCOPED_TRACE(spared);
        exec("DELETE FROM t_service WHERE id > 12");
        auto page = open();
        platform::ListBox& list = *page->ServiceListbox;
        page->btnServSave->click();   // New
        retype(page->CboServPart, QStringLiteral("Brakes"));
        retype(page->DateCompletedField, QStringLiteral("1/1/2021"));
        {
            testing_support::StatementFault fault(Data::MainDB->handle(), "SELECT id, vehicle, component, serv_comp_date");
            fault.spareFirst(spared);
            page->btnServSave->click();   // Save
            ASSERT_TRUE(fault.fired());
        }
        testing_support::settle();
        EXPECT_EQ(list.ListCount(), 0);
        EXPECT_EQ(count(QStringLiteral("t_service")), 13);
        EXPECT_EQ(page->FldServID->text(), QStringLiteral("13"));
        EXPECT_EQ(page->FldServRec->text(), QStringLiteral("13"));
        EXPECT_EQ(page->btnServSave->text(), RecordEditor::kNew);
        EXPECT_FALSE(page->CboServPart->isEnabled());

        retype(page->OdometerField, QStringLiteral("555"));
        page->btnServSave->click();   // Save
        testing_support::settle();
        dialogs.verifyAllShown();
        EXPECT_EQ(count(QStringLiteral("t_service")), 13);
        EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(id) FROM t_service WHERE problem_odmeter = '555'")).toString(),
                  QStringLiteral("13"));
        page->ServicePopLB();
        EXPECT_EQ(list.ListCount(), 13);
    }
}

TEST_F(ServiceOnDemandTest, ASortReadsEveryServiceInOneRead)
{
    services();
    auto page = open();
    platform::ListBox& list = *page->ServiceListbox;
    ASSERT_GT(list.SegmentsLeft(), 1);
    testing_support::StatementCounter reads(Data::MainDB->handle(), "cost FROM t_service");
    list.SetSortedColumn(ServiceContainerControl::ColCost);
    list.Sort();
    EXPECT_EQ(list.SegmentsLeft(), 0);
    ASSERT_EQ(reads.statements.size(), 1u);
    EXPECT_EQ(reads.statements[0].find("WHERE"), std::string::npos) << reads.statements[0];
    // By cost (each service's is ten times its id), in the heading's direction.
    EXPECT_EQ(listed(*page), (QStringList{"12", "11", "10", "9", "8", "7", "6", "5", "4", "3", "2", "1"}));
    // Back to the list's own order, from the rows now there: the two of
    // one key keep the order they stand in.
    list.SetSortedColumn(ServiceContainerControl::ColOrder);
    list.Sort();
    EXPECT_EQ(listed(*page), (QStringList{"8", "3", "2", "9", "4", "1", "10", "7", "6", "5", "12", "11"}));
}

TEST_F(ServiceOnDemandTest, ABlankComponentOrOneThatStartsEveryOtherListsWhole)
{
    services();
    exec("UPDATE t_service SET component = NULL WHERE id = 8");
    auto page = open();
    EXPECT_EQ(page->ServiceListbox->SegmentsLeft(), 0);
    EXPECT_EQ(listed(*page), (QStringList{"8", "3", "2", "9", "4", "1", "10", "6", "7", "5", "12", "11"}));
    exec("DELETE FROM t_service WHERE id IN (5, 6, 7, 8, 10, 11, 12)");
    page->ServicePopLB();
    EXPECT_EQ(page->ServiceListbox->SegmentsLeft(), 0);
    EXPECT_EQ(listed(*page), (QStringList{"3", "2", "9", "4", "1"}));
}

TEST_F(ServiceOnDemandTest, WritesWithRowsWaitingListAsARefillDoes)
{
    services();
    auto page = open();
    platform::ListBox& list = *page->ServiceListbox;
    ASSERT_GT(list.SegmentsLeft(), 0);

    // A new service of a component whose rows wait: they are read before
    // the write, so it is listed once, after the day's other two.
    page->btnServSave->click();   // New
    retype(page->CboServPart, QStringLiteral("Oil"));
    retype(page->DateCompletedField, QStringLiteral("1/1/2021"));
    page->btnServSave->click();   // Save
    const QString added = page->FldServID->text();
    EXPECT_EQ(list.Cell(list.ListIndex(), ServiceContainerControl::ColId), added);
    EXPECT_EQ(list.Cell(list.ListIndex() - 1, ServiceContainerControl::ColId), QStringLiteral("7"));
    EXPECT_EQ(page->FldServRec->text(), QStringLiteral("13"));
    listsAsARefill(*page);

    // An update with a later date keeps its row where it stands, rows of
    // other components still waiting; the next fill moves it past another
    // of its component.
    ASSERT_TRUE(page->ServFindInLB(QStringLiteral("4")));
    EXPECT_GT(list.SegmentsLeft(), 0);
    retype(page->DateCompletedField, QStringLiteral("1/1/2025"));
    page->btnServSave->click();
    EXPECT_EQ(list.Cell(list.ListIndex(), ServiceContainerControl::ColId), QStringLiteral("4"));
    EXPECT_EQ(list.Cell(list.ListIndex() + 1, ServiceContainerControl::ColId), QStringLiteral("1"));
    EXPECT_EQ(list.Cell(list.ListIndex(), ServiceContainerControl::ColDate), QStringLiteral("1/1/2025"));
    page->ServicePopLB();
    ASSERT_TRUE(page->ServFindInLB(QStringLiteral("4")));
    EXPECT_EQ(list.Cell(list.ListIndex() - 1, ServiceContainerControl::ColId), QStringLiteral("1"));
    listsAsARefill(*page);

    // Found by its id from elsewhere (the find windows): only its
    // component's rows are read.
    ASSERT_GT(list.SegmentsLeft(), 1);
    const int waiting = list.SegmentsLeft();
    ASSERT_TRUE(page->ServFindInLB(QStringLiteral("11")));
    EXPECT_EQ(page->FldServID->text(), QStringLiteral("11"));
    EXPECT_LE(waiting - list.SegmentsLeft(), 1);
    EXPECT_FALSE(page->ServFindInLB(QStringLiteral("99")));
    EXPECT_TRUE(page->ServFindInLB(QStringLiteral("8")));
    listsAsARefill(*page);

    // A delete of the first row: the waiting rows load where they now are.
    ASSERT_EQ(page->FldServID->text(), QStringLiteral("8"));
    dialogs.expect(QStringLiteral("Do you want to delete the selected record?"));
    page->CancelButton->click();
    EXPECT_EQ(list.ListCount(), 12);
    EXPECT_EQ(page->FldServID->text(), QStringLiteral("3"));
    listsAsARefill(*page);
}

TEST_F(ServicePageTest, EditingCostsUpdatesTheRecordAndTheVehiclesSums)
{
    sampleServices();
    auto page = open();
    ASSERT_TRUE(page->ServFindInLB(QStringLiteral("1")));   // Bounder, $120
    ASSERT_EQ(page->FldServID->text(), QStringLiteral("1"));
    retype(page->FldServCost_labor, QStringLiteral("150"));
    EXPECT_EQ(page->FldServCost_Total->text(), QStringLiteral("$150.00"));
    ASSERT_EQ(page->btnServSave->text(), RecordEditor::kSave);
    page->btnServSave->click();
    EXPECT_EQ(scalar(QStringLiteral("SELECT cost FROM t_service WHERE id = 1")).toDouble(), 150.0);
    EXPECT_EQ(page->FldServID->text(), QStringLiteral("1"));
    EXPECT_EQ(page->btnServSave->text(), RecordEditor::kNew);
    // The stored 120 was never posted; the update moves 150 - 120 in.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT total FROM vehiclecounters WHERE name = 'Bounder'")).toDouble(), 30.0);
}

// The five amounts take digits and a point only; the odometers take any
// key, and what they hold is checked when the record is saved.
TEST_F(ServicePageTest, OnlyTheAmountFieldsFilterTypedKeys)
{
    sampleServices();
    auto page = open();
    ASSERT_TRUE(page->ServFindInLB(QStringLiteral("2")));   // open, no costs
    const struct {
        QLineEdit* field;
        const char* typed;
        const char* kept;
    } cases[] = {
        {page->FldServCost_labor, "-$1,2a3.5 ", "123.5"}, {page->FldServCost_Parts, "12", "12"},
        {page->FldServCost_shop, "x.5", ".5"},            {page->FldServCost_disc, "-4", "4"},
        {page->FldServCost_tax, "$7", "7"},               {page->OdometerField, "12,345", "12,345"},
        {page->FldServOdmeter, "12,5 mi", "12,5 mi"},
    };
    for (const auto& c : cases) {
        c.field->clear();
        testing_support::type(c.field, QString::fromUtf8(c.typed));
        EXPECT_EQ(c.field->text(), QString::fromUtf8(c.kept)) << c.field->objectName().toStdString();
    }
    EXPECT_EQ(page->btnServSave->text(), RecordEditor::kSave);
    retype(page->DateCompletedField, QStringLiteral("2/1/2026"));

    // The typed service odometer is no reading: nothing is stored.
    dialogs.expect(QStringLiteral("Odometer at service date invalid, please correct."));
    page->btnServSave->click();
    dialogs.verifyAllShown();
    EXPECT_EQ(page->btnServSave->text(), RecordEditor::kSave);
    EXPECT_EQ(scalar(QStringLiteral("SELECT cost_labor FROM t_service WHERE id = 2")).toDouble(), 0.0);

    retype(page->FldServOdmeter, QStringLiteral("12,500"));
    page->btnServSave->click();
    EXPECT_EQ(page->btnServSave->text(), RecordEditor::kNew);
    EXPECT_EQ(scalar(QStringLiteral("SELECT odmeter_serv FROM t_service WHERE id = 2")).toString(), QStringLiteral("12500"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT problem_odmeter FROM t_service WHERE id = 2")).toString(),
              QStringLiteral("12345"));
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT cost FROM t_service WHERE id = 2")).toDouble(), 123.5 + 12 + .5 - 4 + 7);
}

// A stored service keeps its component; its facility may be changed once it
// has one. Cancel closes both until a service with a facility is shown; New
// and a clone open both; an add closes both before the new service is shown.
TEST_F(ServicePageTest, TheComponentAndFacilityChoicesOpenAndCloseWithTheRecord)
{
    sampleServices();
    auto page = open();
    auto choices = [&] {
        return std::pair{page->CboServPart->isEnabled(), page->ServicedByCombo->isEnabled()};
    };
    auto show = [&](const char* id) { ASSERT_TRUE(page->ServFindInLB(QString::fromLatin1(id))) << id; };
    using Open = std::pair<bool, bool>;

    show("1");   // Joe's Garage
    EXPECT_EQ(choices(), Open(false, true));
    show("2");   // no facility: a load never closes it
    EXPECT_EQ(choices(), Open(false, true));
    retype(page->ProblemDateField, QStringLiteral("1/2/2024"));
    page->CancelButton->click();   // Cancel, shown again without a facility
    EXPECT_EQ(choices(), Open(false, false));
    show("3");   // Camping World: open again
    EXPECT_EQ(choices(), Open(false, true));
    retype(page->ProblemDateField, QStringLiteral("1/2/2024"));
    page->CancelButton->click();   // Cancel, shown again with its facility
    EXPECT_EQ(choices(), Open(false, true));
    show("2");

    retype(page->ProblemDateField, QStringLiteral("1/3/2024"));
    page->CancelButton->click();
    EXPECT_EQ(choices(), Open(false, false));
    page->btnServSave->click();   // New
    EXPECT_EQ(choices(), Open(true, true));
    page->CancelButton->click();
    show("1");
    page->CloneButton->click();
    EXPECT_EQ(choices(), Open(true, true));
    page->CancelButton->click();

    // Added without a facility: both closed; with one: the facility opens.
    struct {
        const char* facility;
        Open after;
    } adds[] = {{"", Open(false, false)}, {"Joe's Garage", Open(false, true)}};
    for (const auto& a : adds) {
        ASSERT_EQ(page->btnServSave->text(), RecordEditor::kNew);
        page->btnServSave->click();
        ASSERT_TRUE(page->Editor().NewFlag());
        retype(page->CboServPart, QStringLiteral("Awning"));
        page->ServicedByCombo->SetText(QString::fromUtf8(a.facility));
        retype(page->ProblemDateField, QStringLiteral("1/4/2024"));
        ASSERT_EQ(page->btnServSave->text(), RecordEditor::kSave);
        page->btnServSave->click();
        ASSERT_FALSE(page->Editor().NewFlag()) << a.facility;
        EXPECT_EQ(choices(), a.after) << a.facility;
    }
}

// A loaded service chooses the rows of its component and vendors in their
// boxes (letter case and blanks aside), or none, and each box keeps the text
// as stored, so a save of another field writes them back unchanged.
TEST_F(ServicePageTest, ALoadChoosesTheBoxRowsAndKeepsTheStoredTexts)
{
    service(1, "Bounder", "awning", "3/1/2024", " camping world ", "Closed", 120);
    exec("UPDATE t_service SET Recc_serv_vendor = 'Nobody' WHERE id = 1");
    service(2, "Jeep", "Brakes", "5/2/2023", "", "Closed", 80);
    auto page = open();
    const struct {
        const char* id;
        int part, vendor, recurred;   // rows chosen; -1: none
        const char* partText;
        const char* vendorText;
    } cases[] = {
        {"1", 1, 1, -1, "awning", " camping world "},
        {"2", 2, 0, 0, "Brakes", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        ASSERT_TRUE(page->ServFindInLB(QString::fromLatin1(c.id)));
        EXPECT_EQ(page->CboServPart->ListIndex(), c.part);
        EXPECT_EQ(page->ServicedByCombo->ListIndex(), c.vendor);
        EXPECT_EQ(page->cboSerRVen->ListIndex(), c.recurred);
        EXPECT_EQ(page->CboServPart->Text(), QString::fromLatin1(c.partText));
        EXPECT_EQ(page->ServicedByCombo->Text(), QString::fromLatin1(c.vendorText));
        EXPECT_EQ(page->btnServSave->text(), RecordEditor::kNew);
    }
    ASSERT_TRUE(page->ServFindInLB(QStringLiteral("1")));
    retype(page->ProblemDateField, QStringLiteral("1/2/2024"));
    page->btnServSave->click();
    EXPECT_EQ(scalar(QStringLiteral("SELECT component || '|' || serv_vendor || '|' || Recc_serv_vendor FROM t_service WHERE id = 1")).toString(),
              QStringLiteral("awning| camping world |Nobody"));
}

// A service an older file stores without a component shows it locked, as
// every stored service does: a save of another field keeps the component as
// stored instead of asking for one the box cannot take. A new service, its
// Clone included, still needs one.
TEST_F(ServicePageTest, AServiceStoredWithoutAComponentSavesItsOtherFields)
{
    service(1, "Bounder", "", "3/1/2024", "Joe's Garage", "Closed", 120);
    service(2, "Bounder", "   ", "3/2/2024", "Joe's Garage", "Closed", 60);
    service(3, "Bounder", "", "3/3/2024", "Joe's Garage", "Closed", 30);
    exec("UPDATE t_service SET component = NULL WHERE id = 3");
    auto page = open();
    const struct {
        const char* id;
        const char* stored;   // as the file holds it afterwards
    } cases[] = {{"1", "''"}, {"2", "'   '"}, {"3", "NULL"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        ASSERT_TRUE(page->ServFindInLB(QString::fromLatin1(c.id)));
        EXPECT_FALSE(page->CboServPart->isEnabled());
        retype(page->ProblemDateField, QStringLiteral("1/2/2024"));
        page->btnServSave->click();
        dialogs.verifyAllShown();
        EXPECT_EQ(page->btnServSave->text(), RecordEditor::kNew);
        EXPECT_EQ(scalar(QStringLiteral("SELECT problem_Date || '|' || quote(component) FROM t_service WHERE id = ")
                         + QLatin1String(c.id))
                      .toString(),
                  QStringLiteral("1/2/2024|") + QLatin1String(c.stored));
    }
    ASSERT_TRUE(page->ServFindInLB(QStringLiteral("1")));
    page->CloneButton->click();
    EXPECT_TRUE(page->CboServPart->isEnabled());
    dialogs.expect(QStringLiteral("Component field blank, please correct."));
    page->btnServSave->click();
    dialogs.verifyAllShown();
    EXPECT_EQ(scalar("SELECT count(*) FROM t_service").toInt64(), 3);
}

// Styled text pasted into the problem or the solution keeps its styles
// there; the service stores its characters.
TEST_F(ServicePageTest, StyledTextPastedInTheProblemOrSolutionIsStoredAsItsCharacters)
{
    sampleServices();
    auto page = open();
    const struct {
        QTextEdit* area;
        const char* column;
    } cases[] = {{page->ProblemArea, "problem"}, {page->SolutionArea, "comments"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        ASSERT_TRUE(page->ServFindInLB(QStringLiteral("1")));
        c.area->selectAll();
        EXPECT_TRUE(testing_support::pasteBoldWord(c.area));
        ASSERT_EQ(page->btnServSave->text(), RecordEditor::kSave);
        page->btnServSave->click();
        EXPECT_EQ(scalar(QStringLiteral("SELECT \"%1\" FROM t_service WHERE id = 1").arg(QLatin1String(c.column))).toString(),
                  QStringLiteral("Bold plain"));
    }
}

// After an add or a delete the keyboard is in the list; an update leaves it
// where it was.
// Delete asks first. A service deleted behind the page then leaves the
// list and the count; one that cannot be read stays.
TEST_F(ServicePageTest, AServiceGoneBehindThePageLeavesTheListWhenDeleted)
{
    sampleServices();
    auto page = open();
    ASSERT_TRUE(page->ServFindInLB(QStringLiteral("3")));
    exec("DELETE FROM t_service WHERE id = 3");
    const qint64 counted = GlobalModule::NumOfServiceRecords;
    const std::set<QString> all{"1", "2", "3", "4", "5"};
    {
        testing_support::StatementFault fault(Data::MainDB->handle(), "SELECT");
        dialogs.expect(QStringLiteral("Do you want to delete the selected record?"));
        dialogs.expect(QStringLiteral("ServiceContainerControl.ServDelete"));
        page->CancelButton->click();
        dialogs.verifyAllShown();
        EXPECT_TRUE(fault.fired());
    }
    EXPECT_EQ(listedIds(*page), all);
    EXPECT_EQ(page->FldServID->text(), QStringLiteral("3"));

    dialogs.expect(QStringLiteral("Do you want to delete the selected record?"));
    page->CancelButton->click();
    dialogs.verifyAllShown();
    EXPECT_EQ(listedIds(*page), (std::set<QString>{"1", "2", "4", "5"}));
    EXPECT_EQ(GlobalModule::NumOfServiceRecords, counted);
    EXPECT_EQ(page->FldServID->text(), QStringLiteral("4"));
    EXPECT_EQ(page->CancelButton->text(), RecordEditor::kDelete);
    EXPECT_EQ(count(QStringLiteral("t_service")), 4);
}

// A service deleted behind the page while its edits are pending, saved
// from the row-change question: the question's Save says it is gone, the
// edits stay on the form and nothing is stored.
TEST_F(ServicePageTest, TheQuestionsSaveOfAServiceGoneBehindThePageSaysSo)
{
    sampleServices();
    auto page = open();
    ASSERT_TRUE(page->ServFindInLB(QStringLiteral("5")));
    retype(page->ProblemDateField, QStringLiteral("1/5/2024"));
    exec("DELETE FROM t_service WHERE id = 5");
    dialogs.expect(QStringLiteral("Do you want to save changes to Service Record?"));
    dialogs.expect(QStringLiteral("The service record '5' is no longer in the database; nothing was saved."));
    page->ServiceListbox->SetListIndex(int(column(*page, ServiceContainerControl::ColId).indexOf(QStringLiteral("1"))));
    testing_support::settle();
    dialogs.verifyAllShown();
    EXPECT_EQ(count(QStringLiteral("t_service")), 4);
    EXPECT_EQ(page->FldServID->text(), QStringLiteral("5"));
    EXPECT_EQ(page->ProblemDateField->text(), QStringLiteral("1/5/2024"));
    EXPECT_EQ(page->btnServSave->text(), RecordEditor::kSave);
    EXPECT_EQ(page->CancelButton->text(), RecordEditor::kCancel);
}

TEST_F(ServicePageTest, AnAddOrADeleteGivesTheListTheKeyboard)
{
    sampleServices();
    auto page = open();
    const struct {
        const char* what;
        std::function<void()> act;
        int added;
        bool listFocused;
    } cases[] = {
        {"update",
         [&] {
             retype(page->ProblemDateField, QStringLiteral("1/5/2024"));
             page->btnServSave->click();
         },
         0, false},
        {"add",
         [&] {
             page->btnServSave->click();
             retype(page->CboServPart, QStringLiteral("Brakes"));
             page->btnServSave->click();
         },
         1, true},
        {"delete",
         [&] {
             dialogs.expect(QStringLiteral("Do you want to delete the selected record?"));
             page->CancelButton->click();
         },
         -1, true},
    };
    for (const auto& c : cases) {
        const qint64 before = scalar(QStringLiteral("SELECT count(*) FROM t_service")).toInt64();
        page->ProblemDateField->setFocus();
        c.act();
        EXPECT_EQ(page->btnServSave->text(), RecordEditor::kNew) << c.what;
        EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM t_service")).toInt64(), before + c.added) << c.what;
        EXPECT_EQ(page->focusWidget() == page->ServiceListbox, c.listFocused) << c.what;
    }
    dialogs.verifyAllShown();
}

TEST_F(ServicePageTest, TabMemoryMenuItemsAndTooltips)
{
    GlobalModule::PrefTabPanelServWin = 2;
    GlobalModule::PrefToolTip = true;
    sampleServices();
    auto page = open();
    EXPECT_EQ(page->TPserv->currentIndex(), 2);
    page->TPserv->setCurrentIndex(3);
    EXPECT_EQ(GlobalModule::PrefTabPanelServWin, 3);
    EXPECT_TRUE(page->ServiceListbox->toolTip().startsWith(QStringLiteral("\nData from highlighted row")));
    EXPECT_EQ(page->VehiclePopup()->toolTip(), QStringLiteral("Select a vehicle to add or edit information."));
    EXPECT_EQ(page->FldServCost_labor->toolTip(), QStringLiteral("Enter Labor service cost."));

    QStringList enabled;
    page->Event_EnableMenuItems([&](const QString& item) { enabled << item; });
    EXPECT_TRUE(enabled.contains(QStringLiteral("RecordNew")));
    EXPECT_TRUE(enabled.contains(QStringLiteral("RecordDelete")));
    EXPECT_TRUE(enabled.contains(QStringLiteral("SortServiceByCost")));
    retype(page->cboSerRVen, QStringLiteral("x"));
    enabled.clear();
    page->Event_EnableMenuItems([&](const QString& item) { enabled << item; });
    EXPECT_TRUE(enabled.contains(QStringLiteral("RecordSave")));
    EXPECT_TRUE(enabled.contains(QStringLiteral("RecordCancel")));
    EXPECT_FALSE(enabled.contains(QStringLiteral("RecordNew")));
}

// The Reoccurrence and PM Info tabs are marked while the service shown holds
// a reoccurrence or is a PM service, whatever the letter case stored; a
// clone keeps the marks of the service it came from until the next load.
TEST_F(ServicePageTest, TheTabsAreMarkedForTheShownServicesReoccurrenceAndPM)
{
    sampleServices();
    exec("UPDATE t_service SET recocurrance = 'yes', pm = 'YES' WHERE id = 1");
    exec("UPDATE t_service SET recocurrance = 'Yes ', pm = '' WHERE id = 3");
    exec("UPDATE t_service SET recocurrance = 'No', pm = 'No' WHERE id = 5");
    auto page = open();
    const struct {
        const char* id;
        const char* reoccurrence;
        const char* pm;
    } cases[] = {{"1", "Reoccurrence*", "PM Info*"}, {"5", "Reoccurrence", "PM Info"}, {"3", "Reoccurrence*", "PM Info"},
                 {"2", "Reoccurrence", "PM Info"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        ASSERT_TRUE(page->ServFindInLB(QString::fromLatin1(c.id)));
        EXPECT_EQ(page->TPserv->tabText(1), QLatin1String(c.reoccurrence));
        EXPECT_EQ(page->TPserv->tabText(2), QLatin1String(c.pm));
        EXPECT_EQ(page->PreventiveMaintenanceCheckBox->isChecked(), QLatin1String(c.pm) == QLatin1String("PM Info*"));
    }

    ASSERT_TRUE(page->ServFindInLB(QStringLiteral("1")));
    page->CloneButton->click();
    EXPECT_FALSE(page->PreventiveMaintenanceCheckBox->isChecked());
    EXPECT_FALSE(page->labServPMflag->isVisibleTo(page.get()));
    EXPECT_EQ(page->TPserv->tabText(1), QStringLiteral("Reoccurrence*"));
    EXPECT_EQ(page->TPserv->tabText(2), QStringLiteral("PM Info*"));
    page->CancelButton->click();
    EXPECT_EQ(page->FldServID->text(), QStringLiteral("1"));
    EXPECT_TRUE(page->PreventiveMaintenanceCheckBox->isChecked());
    EXPECT_TRUE(page->labServPMflag->isVisibleTo(page.get()));
}

// The entry fields' text stands as the form lays it out: dates and readings
// centred, amounts right-aligned, the PM Info tab's read-only copies of the
// component's values left-aligned.
TEST_F(ServicePageTest, TheFieldsTextStandsWhereTheFormAlignsIt)
{
    auto page = open();
    ServiceContainerControl& p = *page;
    struct Group {
        std::vector<QLineEdit*> fields;
        Qt::Alignment align;
    };
    const Group groups[] = {
        {{p.ProblemDateField, p.OdometerField, p.StartDateField, p.DateCompletedField, p.FldServOdmeter,
          p.ReferenceDocumentsField, p.ReoccurredDateField},
         Qt::AlignHCenter},
        {{p.FldServCost_labor, p.FldServCost_Parts, p.FldServCost_shop, p.FldServCost_disc, p.FldServCost_tax,
          p.FldServCost_Total},
         Qt::AlignRight},
        {{p.ComponentField, p.FlSvPMI_PMReqOd, p.FlSvPMI_PMReqMo, p.FlSvPMI_CostPM, p.FlSvPMI_OdatPM,
          p.FlSvPMI_OdatPM1, p.FlSvPMI_PMatDt, p.FlSvPMI_PMatDt1, p.FlSvPMI_PMDue, p.FlSvPMI_PMDue1, p.FlSvPMI_PMnxOd,
          p.FlSvPMI_PMnxOd1, p.FlSvPMI_PMnxdt, p.FlSvPMI_PMnxdt1},
         Qt::AlignLeft},
    };
    for (const auto& [fields, align] : groups)
        for (const QLineEdit* f : fields)
            EXPECT_EQ(f->alignment() & Qt::AlignHorizontal_Mask, align) << f->objectName().toStdString();
}

TEST_F(ServicePageTest, AWiderPageStretchesTheFacilityButMovesTheSeparatorAndCostsRight)
{
    auto page = open();
    ServiceContainerControl& p = *page;
    p.resize(1150, 680);
    p.show();
    QCoreApplication::processEvents();
    auto* separator = p.findChild<QFrame*>(QStringLiteral("Separator1"));
    ASSERT_NE(separator, nullptr);
    QWidget* tab = separator->parentWidget();
    const struct {
        QWidget* control;
        bool stretches;
    } cases[] = {{separator, false}, {p.ServicedByCombo, true}, {p.FldServCost_labor, false}, {p.pbCal, false}};
    std::vector<QRect> before;
    for (const auto& c : cases)
        before.push_back(c.control->geometry());
    const int tabWidth = tab->width();
    p.resize(1250, 680);
    QCoreApplication::processEvents();
    const int wider = tab->width() - tabWidth;
    ASSERT_GT(wider, 0);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const QRect now = cases[i].control->geometry();
        const QRect was = before[i];
        const std::string name = cases[i].control->objectName().toStdString();
        if (cases[i].stretches) {
            EXPECT_EQ(now.left(), was.left()) << name;
            EXPECT_EQ(now.width(), was.width() + wider) << name;
        } else {
            EXPECT_EQ(now.left(), was.left() + wider) << name;
            EXPECT_EQ(now.width(), was.width()) << name;
        }
    }
}

// Every tab's controls stand at their frames on the page, with their tab on
// show, and the tabs need no scroll bars: at the page's own size, at the
// smallest window's page and in larger windows, where the panel keeps to the
// bottom edge and the right-hand controls to the right one; and so whatever
// tab bar and panel frame the style draws round the tab pages.
TEST_F(ServicePageTest, TabControlsStandAtTheirFramesOnThePage)
{
    for (const char* styleName : {"Fusion", "Windows"}) {
    SCOPED_TRACE(styleName);
    const std::unique_ptr<QStyle> style(QStyleFactory::create(QString::fromLatin1(styleName)));
    ASSERT_TRUE(style);
    auto page = open();
    ServiceContainerControl& p = *page;
    p.setStyle(style.get());
    for (QWidget* child : p.findChildren<QWidget*>())
        child->setStyle(style.get());
    auto* separator = p.findChild<QFrame*>(QStringLiteral("Separator1"));
    ASSERT_NE(separator, nullptr);
    enum Follow { Fixed, Right, Stretch };
    const struct {
        const char* name;
        QWidget* control;
        int tab;
        QRect frame;
        Follow follow;
    } cases[] = {
        {"status", p.StatusPopup, 0, QRect(36, 418, 100, 22), Fixed},
        {"Worksheet", p.pbCal, 0, QRect(961, 414, 99, 20), Right},
        {"component", p.CboServPart, 0, QRect(36, 458, 400, 22), Fixed},
        {"problem", p.ProblemArea, 0, QRect(36, 500, 400, 67), Fixed},
        {"PM box", p.PreventiveMaintenanceCheckBox, 0, QRect(686, 459, 233, 20), Fixed},
        {"labor", p.FldServCost_labor, 0, QRect(960, 440, 100, 22), Right},
        {"total", p.FldServCost_Total, 0, QRect(960, 565, 100, 22), Right},
        {"separator", separator, 0, QRect(36, 592, 1024, 6), Right},
        {"serviced by", p.ServicedByCombo, 0, QRect(686, 614, 374, 22), Stretch},
        {"reference documents", p.ReferenceDocumentsField, 0, QRect(569, 658, 109, 22), Fixed},
        {"reoccurred", p.ReoccurredPopup, 1, QRect(36, 444, 60, 20), Fixed},
        {"recurrence vendor", p.cboSerRVen, 1, QRect(254, 444, 686, 22), Fixed},
        {"PM component", p.ComponentField, 2, QRect(36, 434, 291, 22), Fixed},
        {"next PM date", p.FlSvPMI_PMnxdt1, 2, QRect(701, 528, 105, 22), Fixed},
        {"PM information", p.FlSvPMI_PMinfo, 2, QRect(846, 434, 214, 246), Right},
        {"picture list", p.Gallery->lbImage, 3, QRect(36, 416, 582, 173), Fixed},
        {"picture", p.Gallery->iwImage, 3, QRect(661, 416, 399, 264), Stretch},
        {"add picture", p.Gallery->bbImageAdd, 3, QRect(36, 590, 29, 24), Fixed},
        {"print picture", p.Gallery->bbPrint, 3, QRect(268, 590, 30, 24), Fixed},
        {"picture row", p.Gallery->laImageRow, 3, QRect(577, 590, 41, 22), Fixed},
        {"record id", p.FldServID, 3, QRect(18, 666, 44, 12), Fixed},
        {"service records", p.FldServRec, 3, QRect(18, 678, 44, 12), Fixed},
    };
    for (const QSize size : {QSize(1100, 752), QSize(1150, 680), QSize(1366, 768), QSize(1900, 1000)}) {
        p.resize(size);
        const int dw = size.width() - 1100, dh = size.height() - 752;
        for (int tab = 0; tab < 4; ++tab) {
            p.TPserv->setCurrentIndex(tab);
            testing_support::settle();
            SCOPED_TRACE("tab " + std::to_string(tab) + " at " + std::to_string(size.width()));
            auto* scroll = qobject_cast<QScrollArea*>(p.TPserv->currentWidget());
            ASSERT_NE(scroll, nullptr);
            // A page too short for eight rows of the list (the second style
            // draws them taller) takes the panel's top for them: the tab
            // scrolls, its controls lower by as much, the right-hand ones
            // left of the scroll bar.
            const int given = p.TPserv->y() - (378 + dh);
            EXPECT_GE(given, 0);
            EXPECT_EQ(scroll->verticalScrollBar()->isVisible(), given > 0);
            EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible());
            const int bar = given > 0 ? scroll->verticalScrollBar()->width() : 0;
            for (const auto& c : cases) {
                if (c.tab != tab)
                    continue;
                SCOPED_TRACE(c.name);
                QRect want = c.frame.translated(0, dh + given);
                if (c.follow == Right)
                    want.translate(dw - bar, 0);
                else if (c.follow == Stretch)
                    want.adjust(0, 0, dw - bar, 0);
                EXPECT_EQ(QRect(c.control->mapTo(&p, QPoint(0, 0)), c.control->size()), want);
            }
        }
    }
    }
}

// The Images tab's record counters show six figures whole, and the picture
// rename row, once open, stands inside the tab clear of them and of the
// tools: nothing on the tab covers another control.
TEST_F(ServicePageTest, TheImagesTabShowsItsCountersAndRenameRowApart)
{
    auto page = open();
    ServiceContainerControl& p = *page;
    p.resize(1150, 680);
    p.show();
    p.TPserv->setCurrentIndex(3);
    PictureGallery& g = *p.Gallery;
    for (QWidget* w : {static_cast<QWidget*>(g.laImageNChange), static_cast<QWidget*>(g.tfImageName),
                       static_cast<QWidget*>(g.pbImageNCancel), static_cast<QWidget*>(g.pbImageNChange)})
        w->show();
    testing_support::settle();
    for (QLabel* figure : {p.FldServID, p.FldServRec})
        EXPECT_LE(figure->fontMetrics().horizontalAdvance(QStringLiteral("100,000")), figure->contentsRect().width())
            << figure->objectName().toStdString();

    // The tab page holds the gallery and the counters with their captions.
    QWidget* tab = p.FldServID->parentWidget();
    const QRect inTab(tab->mapTo(&p, QPoint(0, 0)), tab->size());
    std::vector<std::pair<QWidget*, QRect>> shown;
    for (QWidget* parent : {tab, static_cast<QWidget*>(&g)})
        for (QWidget* w : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (!w->isVisible() || w == &g)
                continue;
            const QRect frame(w->mapTo(&p, QPoint(0, 0)), w->size());
            EXPECT_TRUE(inTab.contains(frame)) << w->metaObject()->className() << " " << w->objectName().toStdString();
            shown.emplace_back(w, frame);
        }
    ASSERT_GE(shown.size(), 17u);
    for (size_t i = 0; i < shown.size(); ++i)
        for (size_t j = i + 1; j < shown.size(); ++j)
            EXPECT_FALSE(shown[i].second.intersects(shown[j].second))
                << shown[i].first->objectName().toStdString() << " " << shown[i].first->metaObject()->className()
                << " over " << shown[j].first->objectName().toStdString() << " "
                << shown[j].first->metaObject()->className();
}

// Tab goes from the tab bar straight to the tab's first control that takes
// the focus, never to the tab's page itself, which shows nothing focused;
// in the smallest window, where the tab scrolls, each control Tab reaches
// is scrolled into view.
TEST_F(ServicePageTest, TabGoesFromTheTabBarToTheTabsFirstControlAndKeepsItInView)
{
    sampleServices();
    auto page = open();
    ServiceContainerControl& p = *page;
    p.resize(1150, 596);
    p.show();
    p.activateWindow();
    testing_support::settle();
    ASSERT_TRUE(p.ServFindInLB(QStringLiteral("1")));
    testing_support::settle();
    auto* bar = p.TPserv->findChild<QTabBar*>();
    ASSERT_NE(bar, nullptr);
    // The PM Info tab's fields are read-only copies: Tab passes on to the
    // bottom bar.
    const struct {
        int tab;
        QWidget* next;
    } cases[] = {{0, p.pbCal}, {1, p.ReoccurredPopup}, {2, p.CloneButton}, {3, p.Gallery->lbImage}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tab);
        p.TPserv->setCurrentIndex(c.tab);
        bar->setFocus(Qt::TabFocusReason);
        testing_support::settle();
        ASSERT_EQ(QApplication::focusWidget(), bar);
        testing_support::key(bar, Qt::Key_Tab);
        testing_support::settle();
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget(), c.next) << QApplication::focusWidget()->metaObject()->className();
    }

    p.TPserv->setCurrentIndex(0);
    auto* scroll = qobject_cast<QScrollArea*>(p.TPserv->currentWidget());
    ASSERT_NE(scroll, nullptr);
    ASSERT_TRUE(scroll->verticalScrollBar()->isVisible());
    p.pbCal->setFocus(Qt::TabFocusReason);
    testing_support::settle();
    const QRect view(scroll->viewport()->mapTo(&p, QPoint(0, 0)), scroll->viewport()->size());
    for (QWidget* now = QApplication::focusWidget(); now && now != p.ReferenceDocumentsField;
         now = QApplication::focusWidget()) {
        testing_support::key(now, Qt::Key_Tab);
        testing_support::settle();
        QWidget* reached = QApplication::focusWidget();
        ASSERT_NE(reached, nullptr);
        ASSERT_TRUE(scroll->isAncestorOf(reached)) << reached->objectName().toStdString();
        EXPECT_TRUE(view.contains(QRect(reached->mapTo(&p, QPoint(0, 0)), reached->size())))
            << reached->objectName().toStdString();
    }
    EXPECT_GT(scroll->verticalScrollBar()->value(), 0);
}

// The scanned-document field's caption stands directly on the field.
TEST_F(ServicePageTest, TheReferenceDocumentsCaptionSitsOnItsField)
{
    auto page = open();
    const QWidget* field = page->ReferenceDocumentsField;
    const QLabel* caption = nullptr;
    for (const QLabel* l : page->findChildren<QLabel*>())
        if (l->buddy() == field)
            caption = l;
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->geometry().left(), field->geometry().left());
    EXPECT_EQ(caption->geometry().bottom() + 1, field->geometry().top());
}

TEST_F(ServicePageTest, DoubleClickGoesToTheComponentOrSaysItIsNotFound)
{
    sampleServices();
    auto page = open();
    page->SelectedRow = 99;   // a row the list no longer has
    page->ServiceListbox_DoubleClick();
    page->SelectedRow = 0;
    // No Components page lists the component.
    dialogs.expect(QStringLiteral("No Component record found"));
    page->ServiceListbox_DoubleClick();
    dialogs.verifyAllShown();
    EXPECT_EQ(host.shown, 0);
}

// New and Clone empty the form (Clone keeps the component); emptying a
// field that held something is an edit, an empty form stays unedited.
// A stored status, schedule type, warranty or reoccurrence is chosen by its
// text: none stored (blanks alike) chooses the first entry, one the lists
// lack chooses none; a save of another field keeps each as it was.
TEST_F(ServicePageTest, AStoredPopupChoiceShowsItsEntryAndAnEmptyOneTheFirst)
{
    const struct {
        const char* stored;
        const char* statusShown;     // nothing when no entry is chosen
        const char* scheduleShown;
        const char* noYesShown;      // warranty and reoccurrence
        const char* statusSaved;
        const char* scheduleSaved;
        const char* noYesSaved;
    } cases[] = {
        // Each pop-up left as loaded keeps its text as stored.
        {"", "Open", "Emergency", "No", "", "", ""},
        {"   ", "Open", "Emergency", "No", "   ", "   ", "   "},
        {"hold", "Hold", nullptr, nullptr, "hold", "hold", "hold"},
        {"scheduled", nullptr, "Scheduled", nullptr, "scheduled", "scheduled", "scheduled"},
        {"yes", nullptr, nullptr, "Yes", "yes", "yes", "yes"},
        {"Pending", nullptr, nullptr, nullptr, "Pending", "Pending", "Pending"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        exec("DELETE FROM t_service");
        service(1, "Bounder", "Awning", "3/1/2024", "Joe's Garage", "Open", 120);
        auto st = Data::MainDB->prepare(QStringLiteral(
            "UPDATE t_service SET status = ?1, scheduled_emergency = ?1, warrantied = ?1, recocurrance = ?1"));
        st->bindText(0, QString::fromUtf8(c.stored));
        st->execute();
        auto page = open();
        const std::pair<platform::PopupMenu*, const char*> shown[] = {{page->StatusPopup, c.statusShown},
                                                                      {page->SchedulePopup, c.scheduleShown},
                                                                      {page->WarrantyPopup, c.noYesShown},
                                                                      {page->ReoccurredPopup, c.noYesShown}};
        for (const auto& [popup, text] : shown) {
            if (text)
                EXPECT_EQ(popup->Text(), QLatin1String(text));
            else
                EXPECT_EQ(popup->ListIndex(), -1);
        }
        retype(page->ProblemDateField, QStringLiteral("2/1/2024"));
        page->btnServSave->click();
        EXPECT_EQ(scalar(QStringLiteral("SELECT status || '|' || scheduled_emergency || '|' || warrantied || '|' ||"
                                        " recocurrance FROM t_service"))
                      .toString(),
                  QStringList({QLatin1String(c.statusSaved), QLatin1String(c.scheduleSaved),
                               QLatin1String(c.noYesSaved), QLatin1String(c.noYesSaved)})
                      .join(QLatin1Char('|')));
    }
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(ServicePageTest, NewAndCloneReadEditedOnlyWhenTheyEmptiedSomething)
{
    struct Case {
        const char* name;
        bool stored;   // a stored service on show; else the empty form of an empty table
        bool clone;    // Clone Record; else New
        QString saveCaption;
        QString component;   // after the press
        // The total is emptied; an amount emptied with it works it out again.
        const char* total;
    };
    const Case cases[] = {
        {"New, a service on show", true, false, RecordEditor::kSave, QString(), "$0.00"},
        {"New, nothing on show", false, false, RecordEditor::kNew, QString(), ""},
        {"Clone, a service on show", true, true, RecordEditor::kSave, QStringLiteral("Awning"), "$0.00"},
        {"Clone, nothing on show", false, true, RecordEditor::kNew, QString(), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        exec("DELETE FROM t_service");
        if (c.stored)
            service(1, "Bounder", "Awning", "3/1/2024", "Joe's Garage", "Closed", 120);
        auto page = open();
        ASSERT_EQ(page->CboServPart->Text(), c.stored ? QStringLiteral("Awning") : QString());
        page->ProblemDateField->setFocus();
        (c.clone ? page->CloneButton : page->btnServSave)->click();
        // New starts at the status; a clone leaves the keyboard where it was.
        EXPECT_EQ(page->focusWidget(), c.clone ? static_cast<QWidget*>(page->ProblemDateField) : page->StatusPopup);
        EXPECT_TRUE(page->Editor().NewFlag());
        EXPECT_TRUE(page->FldServID->text().isEmpty());
        EXPECT_EQ(page->CboServPart->Text(), c.component);
        EXPECT_EQ(page->FldServCost_Total->text(), QLatin1String(c.total));
        EXPECT_EQ(page->btnServSave->text(), c.saveCaption);
        EXPECT_EQ(page->CancelButton->text(), RecordEditor::kCancel);
        // Pressed again on the form left empty: nothing more is emptied.
        if (c.saveCaption == RecordEditor::kNew) {
            page->btnServSave->click();
            EXPECT_EQ(page->btnServSave->text(), RecordEditor::kNew);
        }
        page->CancelButton->click();
        EXPECT_EQ(page->CboServPart->Text(), c.stored ? QStringLiteral("Awning") : QString());
        EXPECT_EQ(count(QStringLiteral("t_service")), c.stored ? 1 : 0);
        EXPECT_TRUE(dialogs.shown().empty());
    }
}

// Each refused read or write says so in the page's words (or, where the
// read is only logged, shows nothing) and loses nothing: the form keeps the
// service on show and what was typed, the table what it held.
// An add that fails at any of its statements tells the database error and
// stores nothing: not under another vehicle when the component's own cannot
// be read, and not counted when the commit fails. Saving again stores the
// service once, under its component's vehicle.
// A clone takes the form's place: edits it holds, of a stored service or of
// a new one, are asked about first; Cancel keeps them and makes no copy.
TEST_F(ServicePageTest, CloneAsksFirstAboutEditsTheFormHolds)
{
    const struct {
        const char* name;
        bool typedNew;
        platform::Button answer;
        bool cloned;
        const char* storedDate;   // the stored service's problem date
        int services;
    } cases[] = {
        {"stored, Save", false, platform::Button::Action, true, "1/5/2024", 1},
        {"stored, Don't Save", false, platform::Button::Alternate, true, "", 1},
        {"stored, Cancel", false, platform::Button::Cancel, false, "", 1},
        {"new, Save", true, platform::Button::Action, true, "", 2},
        {"new, Cancel", true, platform::Button::Cancel, false, "", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        exec("DELETE FROM t_service");
        service(1, "Bounder", "Awning", "3/1/2024", "Joe's Garage", "Closed", 120);
        auto page = open();
        ASSERT_EQ(page->FldServID->text(), QStringLiteral("1"));
        if (c.typedNew) {
            page->btnServSave->click();   // New
            retype(page->CboServPart, QStringLiteral("Awning"));
        }
        retype(page->ProblemDateField, QStringLiteral("1/5/2024"));
        dialogs.expect(QStringLiteral("Do you want to save changes to Service Record?"), c.answer);
        page->CloneButton->click();
        dialogs.verifyAllShown();
        EXPECT_EQ(scalar(QStringLiteral("SELECT ifnull(problem_Date, '') FROM t_service WHERE id = 1")).toString(),
                  QLatin1String(c.storedDate));
        EXPECT_EQ(count(QStringLiteral("t_service")), c.services);
        EXPECT_EQ(page->Editor().NewFlag(), c.cloned || c.typedNew);
        if (c.cloned) {
            EXPECT_TRUE(page->FldServID->text().isEmpty());
            EXPECT_TRUE(page->ProblemDateField->text().isEmpty());
            EXPECT_EQ(page->CboServPart->Text(), QStringLiteral("Awning"));
        } else {
            // The edits stay on show, still to be saved.
            EXPECT_EQ(page->ProblemDateField->text(), QStringLiteral("1/5/2024"));
            EXPECT_EQ(page->btnServSave->text(), RecordEditor::kSave);
            EXPECT_EQ(page->FldServID->text(), c.typedNew ? QString() : QStringLiteral("1"));
        }
    }
}

TEST_F(ServicePageTest, AnAddThatFailsAtAnyStatementStoresAndCountsNothing)
{
    const struct {
        const char* statement;
        const char* routine;
    } cases[] = {
        {"SELECT count(*) FROM t_service", "ServiceContainerControl.ServiceAdd"},
        {"SELECT vehicle FROM t_parts", "ServiceContainerControl.ServiceVehicle"},
        {"INSERT INTO t_service", "ServiceContainerControl.HandleSave"},
        {"COMMIT", "ServiceContainerControl.HandleSave"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.statement);
        exec("DELETE FROM t_service");
        service(1, "Bounder", "Awning", "3/1/2024", "Joe's Garage", "Closed", 120);
        auto page = open();
        const qint64 counted = GlobalModule::NumOfServiceRecords;
        page->btnServSave->click();   // New
        retype(page->CboServPart, QStringLiteral("Brakes"));
        retype(page->OdometerField, QStringLiteral("1700"));
        dialogs.expect(QStringLiteral("Database Error: "));
        {
            testing_support::StatementFault fault(Data::MainDB->handle(), c.statement);
            page->btnServSave->click();   // Save
            EXPECT_EQ(fault.fired(), 1);
        }
        dialogs.verifyAllShown();
        EXPECT_TRUE(dialogs.shownTexts().last().contains(QLatin1Char('\n') + QLatin1String(c.routine) + QLatin1Char('\n')));
        EXPECT_EQ(count(QStringLiteral("t_service")), 1);
        EXPECT_EQ(GlobalModule::NumOfServiceRecords, counted);
        EXPECT_EQ(page->FldServID->text(), QString());
        EXPECT_EQ(page->OdometerField->text(), QStringLiteral("1700"));
        EXPECT_EQ(page->btnServSave->text(), RecordEditor::kSave);
        page->btnServSave->click();   // Save
        EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(vehicle) FROM t_service WHERE component = 'Brakes'")).toString(),
                  QStringLiteral("Jeep"));
        EXPECT_EQ(GlobalModule::NumOfServiceRecords, counted + 1);
    }
}

TEST_F(ServicePageTest, EveryRefusedReadOrWriteLosesNothing)
{
    service(1, "Bounder", "Awning", "3/1/2024", "Joe's Garage", "Closed", 120);
    service(2, "Bounder", "Awning", "", "", "Open", 0);
    exec("UPDATE t_service SET problem_odmeter = '1500' WHERE id = 1");
    auto page = open();
    auto shownId = [&] { return page->FldServID->text(); };
    auto idOfSelected = [&] {
        const int row = page->ServiceListbox->ListIndex();
        return row < 0 ? QString() : page->ServiceListbox->Cell(row, ServiceContainerControl::ColId);
    };
    ASSERT_TRUE(page->ServFindInLB(QStringLiteral("1")));
    ASSERT_EQ(shownId(), QStringLiteral("1"));

    // The load of another service fails: logged, and service 1 stays on show
    // under its own id and selected, so Save and Delete still take it.
    {
        testing_support::StatementFault fault(Data::MainDB->handle(), 1);
        page->ServFindInLB(QStringLiteral("2"));
        EXPECT_TRUE(fault.fired());
    }
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_FALSE(log.lines.isEmpty());
    EXPECT_EQ(shownId(), QStringLiteral("1"));
    EXPECT_EQ(page->OdometerField->text(), QStringLiteral("1,500"));
    EXPECT_EQ(idOfSelected(), QStringLiteral("1"));
    EXPECT_EQ(page->btnServSave->text(), RecordEditor::kNew);
    retype(page->OdometerField, QStringLiteral("1600"));
    page->btnServSave->click();   // Save
    EXPECT_EQ(scalar(QStringLiteral("SELECT problem_odmeter FROM t_service WHERE id = 1")).toString(), QStringLiteral("1600"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT problem_odmeter FROM t_service WHERE id = 2")).toString(), QString());

    // The grand total that cannot be read is named; the service is still shown.
    exec("ALTER TABLE vehiclecounters RENAME TO vehiclecounters_gone");
    dialogs.expect(QStringLiteral("Could not fill vehiclecounters data: no such table: vehiclecounters\n"
                                  "VehicleContainerControl.GetCostVehicle"));
    page->ServFindInLB(QStringLiteral("2"));
    dialogs.verifyAllShown();
    EXPECT_EQ(shownId(), QStringLiteral("2"));
    exec("ALTER TABLE vehiclecounters_gone RENAME TO vehiclecounters");
    page->ServFindInLB(QStringLiteral("1"));

    // Writes the file refuses: the error names the routine, nothing is
    // stored, the typed text stays and the record still reads edited.
    for (const auto& w : testing_support::refusedWrites(QStringLiteral("ServiceContainerControl.HandleSave"),
                                                        QStringLiteral("ServiceContainerControl.HandleDelete"))) {
        SCOPED_TRACE(w.name);
        exec(w.trigger(QStringLiteral("t_service")));
        const QString& expected = w.message;
        if (w.isDelete()) {
            dialogs.expect(QStringLiteral("Do you want to delete the selected record?"));
            dialogs.expect(expected);
            page->CancelButton->click();
            dialogs.verifyAllShown();
            EXPECT_EQ(page->ServiceListbox->ListCount(), 2);
            EXPECT_EQ(shownId(), QStringLiteral("1"));
            EXPECT_EQ(page->CancelButton->text(), RecordEditor::kDelete);
        } else {
            if (w.isAdd()) {
                page->btnServSave->click();   // New
                retype(page->CboServPart, QStringLiteral("Brakes"));
            }
            retype(page->OdometerField, QStringLiteral("1700"));
            dialogs.expect(expected);
            page->btnServSave->click();   // Save
            dialogs.verifyAllShown();
            EXPECT_EQ(page->OdometerField->text(), QStringLiteral("1700"));
            EXPECT_EQ(page->btnServSave->text(), RecordEditor::kSave);
            EXPECT_EQ(page->ServiceListbox->ListCount(), 2);
            page->CancelButton->click();   // Cancel
        }
        EXPECT_EQ(count(QStringLiteral("t_service")), 2);
        EXPECT_EQ(scalar(QStringLiteral("SELECT problem_odmeter FROM t_service WHERE id = 1")).toString(), QStringLiteral("1600"));
        exec(QStringLiteral("DROP TRIGGER refuse"));
    }
}

// An update whose service cannot be read says so and writes nothing; the
// edits stay, and Save stores them once the read works. A service deleted
// behind the page is not written again, and Save says it is gone.
TEST_F(ServicePageTest, AnUpdateWhoseServiceCannotBeReadSaysSoAndKeepsTheEdits)
{
    service(1, "Bounder", "Awning", "3/1/2024", "Joe's Garage", "Closed", 120);
    service(2, "Bounder", "Awning", "", "", "Open", 0);
    auto page = open();
    const auto odometer = [this](int id) {
        return scalar(QStringLiteral("SELECT problem_odmeter FROM t_service WHERE id = %1").arg(id)).toString();
    };
    ASSERT_TRUE(page->ServFindInLB(QStringLiteral("1")));
    retype(page->OdometerField, QStringLiteral("1700"));
    dialogs.expect(QStringLiteral("Database Error: 9\n\ninterrupted\nServiceContainerControl.ServUpdateRec\n\n"));
    {
        testing_support::StatementFault fault(Data::MainDB->handle(), "SELECT * FROM t_service WHERE");
        page->btnServSave->click();
        EXPECT_EQ(fault.fired(), 1);
    }
    dialogs.verifyAllShown();
    EXPECT_EQ(odometer(1), QString());
    EXPECT_EQ(page->OdometerField->text(), QStringLiteral("1700"));
    EXPECT_EQ(page->btnServSave->text(), RecordEditor::kSave);
    page->btnServSave->click();
    EXPECT_EQ(odometer(1), QStringLiteral("1700"));
    EXPECT_EQ(page->btnServSave->text(), RecordEditor::kNew);

    ASSERT_TRUE(page->ServFindInLB(QStringLiteral("2")));
    retype(page->OdometerField, QStringLiteral("1800"));
    exec("DELETE FROM t_service WHERE id = 2");
    dialogs.expect(QStringLiteral("The service record '2' is no longer in the database; nothing was saved."));
    page->btnServSave->click();
    dialogs.verifyAllShown();
    EXPECT_EQ(count(QStringLiteral("t_service")), 1);
    EXPECT_EQ(page->OdometerField->text(), QStringLiteral("1800"));
    EXPECT_EQ(page->btnServSave->text(), RecordEditor::kSave);
}

// The reads whose failure the page words: the message names the read, and
// what the page shows stays as it was or as the failed read leaves it.
TEST_F(ServicePageTest, FailedPickListAndPMReadsShowTheirOwnMessage)
{
    sampleServices();
    exec("UPDATE t_parts SET pm_req = 'Yes', pm_odometer = 3000, pm_months = 6 WHERE name = 'Brakes'");
    auto page = open();

    // The vehicle pop-up: only "All" is left, and it cannot be opened.
    {
        testing_support::StatementFault fault(Data::MainDB->handle(), "SELECT id, name FROM t_vehicle");
        dialogs.expect(QStringLiteral("Error: interrupted"));
        page->RefreshFilterPopups();
        EXPECT_TRUE(fault.fired());
    }
    dialogs.verifyAllShown();
    EXPECT_EQ(page->VehiclePopup()->ListCount(), 1);
    EXPECT_FALSE(page->VehiclePopup()->isEnabled());
    page->RefreshFilterPopups();
    EXPECT_EQ(page->VehiclePopup()->ListCount(), 3);

    // The component's PM values: the PM tab and the box keep what they showed.
    page->btnServSave->click();   // New
    {
        testing_support::StatementFault fault(Data::MainDB->handle(), "SELECT name,vehicle,pm_info");
        dialogs.expect(QStringLiteral("\nServiceContainerControl.CboServPart.Change\n"));
        page->CboServPart->SetListIndex(page->CboServPart->findText(QStringLiteral("Brakes")));
        EXPECT_TRUE(fault.fired());
    }
    dialogs.verifyAllShown();
    EXPECT_EQ(page->FlSvPMI_PMReqOd->text(), QString());
    EXPECT_FALSE(page->PreventiveMaintenanceCheckBox->isChecked());
    EXPECT_EQ(page->btnServSave->text(), RecordEditor::kSave);

    // The intervals an added PM service reads: each failure is named and
    // stores nothing, the new service staying on show to be saved again.
    // Taken as no interval, its next PM would be stored as due at once.
    page->PreventiveMaintenanceCheckBox->setChecked(true);
    retype(page->FldServOdmeter, QStringLiteral("10,000"));
    retype(page->DateCompletedField, QStringLiteral("3/15/2024"));
    const qint64 services = count(QStringLiteral("t_service"));
    const struct {
        const char* lookup;
        const char* where;
    } lookups[] = {{"SELECT pm_odometer FROM t_parts", "\nServiceContainerControl.GetPMDataODPM\n"},
                   {"SELECT pm_months FROM t_parts", "\nServiceContainerControl.GetPMDataMOPM\n"}};
    for (const auto& l : lookups) {
        SCOPED_TRACE(l.lookup);
        testing_support::StatementFault fault(Data::MainDB->handle(), l.lookup);
        dialogs.expect(QString::fromLatin1(l.where));
        page->btnServSave->click();
        EXPECT_TRUE(fault.fired());
        dialogs.verifyAllShown();
        EXPECT_EQ(count(QStringLiteral("t_service")), services);
        EXPECT_EQ(page->btnServSave->text(), RecordEditor::kSave);
        EXPECT_TRUE(page->Editor().NewFlag());
        EXPECT_EQ(page->FldServID->text(), QString());
    }
    page->btnServSave->click();
    dialogs.verifyAllShown();
    EXPECT_EQ(page->btnServSave->text(), RecordEditor::kNew);
    const QString id = page->FldServID->text();
    auto stored = [&](const char* column) {
        return scalar(QStringLiteral("SELECT %1 FROM t_service WHERE id = %2").arg(QLatin1String(column), id)).toString();
    };
    EXPECT_EQ(count(QStringLiteral("t_service")), services + 1);
    EXPECT_EQ(stored("component"), QStringLiteral("Brakes"));
    EXPECT_EQ(stored("pm_due_odometer"), QStringLiteral("13000"));
    EXPECT_EQ(stored("pm_due_Date"), platform::XDate::parse(QStringLiteral("9/15/2024"))->shortDate());
}

// The intervals a PM service is worked out from are read from the component
// as the service is added; the PM Info tab shows them then, even when the
// service is not listed afterwards and the form stays as it was.
TEST_F(ServicePageTest, AnAddedPMServiceShowsTheIntervalsItWasWorkedOutFrom)
{
    const struct {
        const char* statusFilter;
        int listed;
        const char* odometer;   // the tab's interval after the add
        const char* months;
    } cases[] = {{"all", 1, "7,000", "9"}, {"Open", 0, "7000", "9"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.statusFilter);
        exec("DELETE FROM t_service");
        exec("UPDATE t_parts SET pm_req = 'Yes', pm_odometer = 3000, pm_months = 6, pm_next_date = '12/1/2026',"
             " pm_next_odometer = 90000 WHERE name = 'Awning'");
        GlobalModule::ServiceStatus = QString::fromLatin1(c.statusFilter);
        auto page = open();
        page->btnServSave->click();   // New
        retype(page->CboServPart, QStringLiteral("Awning"));
        ASSERT_EQ(page->FlSvPMI_PMReqOd->text(), QStringLiteral("3,000"));
        // Changed elsewhere while the service is typed.
        exec("UPDATE t_parts SET pm_odometer = 7000, pm_months = 9 WHERE name = 'Awning'");
        retype(page->DateCompletedField, QStringLiteral("6/1/2026"));
        retype(page->FldServOdmeter, QStringLiteral("50,000"));
        page->btnServSave->click();
        ASSERT_EQ(count(QStringLiteral("t_service")), 1);
        EXPECT_EQ(scalar(QStringLiteral("SELECT pm_due_odometer FROM t_service")).toString(), QStringLiteral("57000"));
        EXPECT_EQ(page->ServiceListbox->ListCount(), c.listed);
        EXPECT_EQ(QStringList({page->FlSvPMI_PMReqOd->text(), page->FlSvPMI_PMReqMo->text()}),
                  QStringList({QString::fromLatin1(c.odometer), QString::fromLatin1(c.months)}));
    }
}

// A component's PM values are changed on the Components page while this
// page is hidden: shown again, the PM Info tab reads them again, in the form
// in which they were read, and a save works the next PM out from them.
TEST_F(ServicePageTest, ThePMInfoTabReadsTheComponentAgainWhenThePageIsShownAgain)
{
    exec("UPDATE t_parts SET pm_req = 'Yes', pm_odometer = 3000, pm_months = 6, pm_last_cost = 0,"
         " pm_next_date = '12/1/2027', pm_next_odometer = 90000 WHERE name = 'Awning'");
    service(7, "Bounder", "Awning", "3/1/2026", "Joe's Garage", "Closed", 0);
    exec("UPDATE t_service SET pm = 'Yes', odmeter_serv = '10000' WHERE id = 7");
    auto page = open();
    ASSERT_TRUE(page->ServFindInLB(QStringLiteral("7")));
    ASSERT_EQ(page->FlSvPMI_PMReqOd->text(), QStringLiteral("3,000"));
    const auto changedElsewhere = [&](int odometer, int months, double cost) {
        page->hide();
        exec(QStringLiteral("UPDATE t_parts SET pm_odometer = %1, pm_months = %2, pm_last_cost = %3 WHERE name = 'Awning'")
                 .arg(odometer)
                 .arg(months)
                 .arg(cost)
                 .toUtf8()
                 .constData());
        page->show();
    };
    const auto tab = [&] {
        return QStringList({page->FlSvPMI_PMReqOd->text(), page->FlSvPMI_PMReqMo->text(), page->FlSvPMI_CostPM->text()});
    };
    const auto saveAndDue = [&] {
        retype(page->cboSerRVen, QStringLiteral("Camping World"));
        page->btnServSave->click();
        EXPECT_EQ(page->btnServSave->text(), RecordEditor::kNew);
        return scalar(QStringLiteral("SELECT pm_due_odometer || ' ' || pm_due_Date FROM t_service WHERE id = 7")).toString();
    };

    changedElsewhere(7000, 9, 12.5);
    EXPECT_EQ(tab(), QStringList({"7,000", "9", "12.50"}));
    EXPECT_FALSE(page->Editor().HasUnsavedEdits());
    EXPECT_EQ(saveAndDue(), QStringLiteral("17000 ") + platform::XDate(2026, 12, 1).shortDate());

    // A read that fails then is only logged: the tab keeps what it showed,
    // and the save reads the intervals again rather than take those.
    {
        testing_support::StatementFault fault(Data::MainDB->handle(), "SELECT * FROM t_parts");
        changedElsewhere(8000, 4, 12.5);
        EXPECT_TRUE(fault.fired());
    }
    EXPECT_EQ(tab(), QStringList({"7,000", "9", "12.50"}));
    EXPECT_EQ(saveAndDue(), QStringLiteral("18000 ") + platform::XDate(2026, 7, 1).shortDate());

    // A component chosen for a new service is read as it was chosen.
    page->btnServSave->click();   // New
    retype(page->CboServPart, QStringLiteral("Awning"));
    changedElsewhere(5000, 2, 20);
    EXPECT_EQ(tab(), QStringList({"5,000", "2", "$20.00"}));
    // New after the cancel empties the tab, and it stays so.
    page->CancelButton->click();
    page->btnServSave->click();   // New
    changedElsewhere(6000, 3, 20);
    EXPECT_EQ(tab(), QStringList({"", "", "20.00"}));   // as the cancel showed it
}

TEST_F(ServicePageTest, APMRequestStartsAnUnsavedPMServiceOfTheComponent)
{
    auto page = open();
    ASSERT_TRUE(ServMakeNew(host, QStringLiteral("Awning"), QStringLiteral("4/2/2026")));
    EXPECT_EQ(host.shown, Pages::Service);
    EXPECT_EQ(page->CboServPart->Text(), QStringLiteral("Awning"));
    // Chosen from the list: it opens on the component's row.
    EXPECT_EQ(page->CboServPart->ListIndex(), page->CboServPart->findText(QStringLiteral("Awning")));
    EXPECT_GT(page->CboServPart->ListIndex(), 0);
    EXPECT_EQ(page->ProblemArea->toPlainText(), QStringLiteral("PM"));
    EXPECT_EQ(page->ProblemDateField->text(), QStringLiteral("4/2/2026"));
    EXPECT_TRUE(page->PreventiveMaintenanceCheckBox->isChecked());
    EXPECT_EQ(page->TPserv->tabText(2), QStringLiteral("PM Info*"));
    EXPECT_TRUE(page->Editor().HasUnsavedEdits());
    EXPECT_TRUE(page->Editor().NewFlag());

    page->btnServSave->click();
    EXPECT_EQ(count(QStringLiteral("t_service")), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT pm FROM t_service")).toString(), QStringLiteral("Yes"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT vehicle FROM t_service")).toString(), QStringLiteral("Bounder"));
    EXPECT_EQ(page->ServiceListbox->ListCount(), 1);
    // Once stored, the service takes pictures.
    EXPECT_TRUE(page->PictureOwnerSaved());
}

// "Awning" beside "awning" are two components: a PM request for either
// prepares that one, with its own intervals, and the save is stored under it.
TEST_F(ServicePageTest, APMRequestTakesTheComponentOfThatExactNameBesideAnotherCase)
{
    exec("UPDATE t_parts SET pm_req = 'Yes', pm_odometer = 5000, pm_months = 6 WHERE name = 'Awning'");
    exec("INSERT INTO t_parts (name, vehicle, pm_req, pm_odometer, pm_months) VALUES ('awning', 'Jeep', 'Yes', 700, 2)");
    GlobalModule::BuildAllPickLists();
    const struct {
        const char* name;
        const char* interval;
        const char* vehicle;
    } cases[] = {{"awning", "700", "Jeep"}, {"Awning", "5,000", "Bounder"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        exec("DELETE FROM t_service");
        auto page = open();
        ASSERT_TRUE(ServMakeNew(host, QString::fromUtf8(c.name), QStringLiteral("4/2/2026")));
        EXPECT_EQ(page->CboServPart->Text(), QString::fromUtf8(c.name));
        EXPECT_EQ(page->FlSvPMI_PMReqOd->text(), QString::fromUtf8(c.interval));
        page->btnServSave->click();
        EXPECT_EQ(scalar(QStringLiteral("SELECT component FROM t_service")).toString(), QString::fromUtf8(c.name));
        EXPECT_EQ(scalar(QStringLiteral("SELECT vehicle FROM t_service")).toString(), QString::fromUtf8(c.vehicle));
    }
}

// The Maintenance list reads the component's schedule: a PM service saved
// here moves it on without the component being opened first. A name typed
// in another letter case or with blanks round it is the listed component's,
// as when the service is shown: its intervals, its vehicle and its
// schedule; taken as no component, the next PM was stored due at once and
// then copied into the component's schedule when it was next shown.
TEST_F(ServicePageTest, ASavedPMServiceMovesItsComponentsScheduleOn)
{
    const platform::XDate due(2026, 9, 15);
    for (const char* typed : {"Awning", "awning", " AWNING "}) {
        SCOPED_TRACE(typed);
        exec("DELETE FROM t_service");
        exec("UPDATE t_parts SET pm_req = 'Yes', pm_odometer = 5000, pm_months = 6, pm_next_date = '1/1/2026',"
             " pm_next_odometer = 10000, pm_last_odometer = 0 WHERE name = 'Awning'");
        GlobalModule::ServiceVehicle = QStringLiteral("All");
        auto page = open();
        page->btnServSave->click();   // New
        retype(page->CboServPart, QString::fromUtf8(typed));
        page->PreventiveMaintenanceCheckBox->setChecked(true);
        retype(page->ProblemDateField, QStringLiteral("3/1/2026"));
        retype(page->DateCompletedField, QStringLiteral("3/15/2026"));
        retype(page->FldServOdmeter, QStringLiteral("12,000"));
        page->btnServSave->click();
        ASSERT_EQ(count(QStringLiteral("t_service")), 1);

        EXPECT_EQ(scalar(QStringLiteral("SELECT pm_due_odometer || ' ' || pm_due_Date || ' ' || vehicle FROM t_service"))
                      .toString(),
                  QStringLiteral("17000 ") + due.shortDate() + QStringLiteral(" Bounder"));
        EXPECT_EQ(scalar(QStringLiteral("SELECT pm_next_date FROM t_parts WHERE name = 'Awning'")).toString(),
                  due.shortDate());
        EXPECT_EQ(scalar(QStringLiteral("SELECT pm_next_odometer FROM t_parts WHERE name = 'Awning'")).toInt64(), 17000);
        EXPECT_EQ(scalar(QStringLiteral("SELECT pm_last_odometer FROM t_parts WHERE name = 'Awning'")).toInt64(), 12000);
        // The PM Info tab shows the component's schedule as it now stands.
        EXPECT_EQ(QStringList({page->FlSvPMI_PMatDt->text(), page->FlSvPMI_OdatPM->text(), page->FlSvPMI_PMnxdt->text(),
                               page->FlSvPMI_PMnxOd->text()}),
                  QStringList({platform::XDate(2026, 3, 15).shortDate(), QStringLiteral("12,000"), due.shortDate(),
                               QStringLiteral("17,000")}));
    }
}

} // namespace

namespace {

using namespace service_test;

class ServicePicturesTest : public PageFixture {
protected:
    void SetUp() override
    {
        PageFixture::SetUp();
        preparePickLists();
        exec("INSERT INTO t_service (id, component, serv_vendor, status) VALUES (1, 'Awning', '', 'Open'),"
             " (2, 'Brakes', '', 'Open')");
    }
};

TEST_F(ServicePicturesTest, TheGalleryFollowsTheShownServiceAndRefusesAnUnsavedOne)
{
    auto page = openPage<ServiceContainerControl>(Pages::Service);
    page->TPserv->setCurrentIndex(3);   // Images
    ASSERT_TRUE(page->ServFindInLB(QStringLiteral("1")));
    QImage picture(8, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    page->Gallery->ImageAddPic(picture, QStringLiteral("awning.png"));
    EXPECT_EQ(count(QStringLiteral("t_picture277")), 1);
    EXPECT_EQ(page->Gallery->lbImage->ListCount(), 1);

    ASSERT_TRUE(page->ServFindInLB(QStringLiteral("2")));
    EXPECT_EQ(page->Gallery->lbImage->ListCount(), 0);
    ASSERT_TRUE(page->ServFindInLB(QStringLiteral("1")));
    EXPECT_EQ(page->Gallery->lbImage->ListCount(), 1);

    // A new service has no id yet: the gallery empties and takes nothing.
    const QImage shown = page->Gallery->iwImage->Image();
    page->btnServSave->click();
    EXPECT_EQ(page->Gallery->lbImage->ListCount(), 0);
    EXPECT_EQ(page->Gallery->iwImage->Image(), shown);
    EXPECT_FALSE(page->PictureOwnerSaved());
    dialogs.expect(QString());
    page->Gallery->ImageAddPic(picture, QStringLiteral("early.png"));
    EXPECT_EQ(count(QStringLiteral("t_picture277")), 1);
}

// Older files hold service pictures stored under owner id 0 (taken while
// a service was not yet saved). They belong to no service: a new service
// lists none of them, whether its Images tab is on show at New or opened
// after it.
TEST_F(ServicePicturesTest, ANewServiceListsNoPictureOfNoService)
{
    exec("INSERT INTO t_picture277 (owner, ownerid, picturename, picturedata) VALUES ('serv', 0, 'stray', 'x')");
    const struct {
        const char* when;
        bool tabShownAtNew;
    } cases[] = {{"Images tab on show", true}, {"Images tab opened after New", false}};
    for (const auto& c : cases) {
        auto page = openPage<ServiceContainerControl>(Pages::Service);
        page->TPserv->setCurrentIndex(c.tabShownAtNew ? 3 : 0);
        ASSERT_TRUE(page->ServFindInLB(QStringLiteral("2")));   // loaded with the tab as set
        page->btnServSave->click();   // New
        ASSERT_TRUE(page->Editor().NewFlag());
        page->TPserv->setCurrentIndex(3);
        EXPECT_EQ(page->Gallery->lbImage->ListCount(), 0) << c.when;
    }
}

TEST_F(ServicePicturesTest, ACloneKeepsThePicturesListAndCancelShowsTheSelectedServiceAgain)
{
    auto page = openPage<ServiceContainerControl>(Pages::Service);
    page->TPserv->setCurrentIndex(3);   // Images
    ASSERT_TRUE(page->ServFindInLB(QStringLiteral("1")));
    QImage picture(8, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    page->Gallery->ImageAddPic(picture, QStringLiteral("awning.png"));
    ASSERT_EQ(page->Gallery->lbImage->ListCount(), 1);

    page->CloneButton->click();
    EXPECT_TRUE(page->Editor().NewFlag());
    // The copy waits to be saved: pressing the button stores it.
    EXPECT_EQ(page->btnServSave->text(), RecordEditor::kSave);
    EXPECT_EQ(page->Gallery->lbImage->ListCount(), 1);   // the cloned service's pictures stay listed
    EXPECT_TRUE(page->CboServPart->isEnabled());

    page->CancelButton->click();
    EXPECT_FALSE(page->Editor().NewFlag());
    EXPECT_EQ(page->FldServID->text(), QStringLiteral("1"));
    EXPECT_FALSE(page->CboServPart->isEnabled());
    EXPECT_EQ(count(QStringLiteral("t_service")), 2);
}

} // namespace

namespace {

using namespace service_test;

// An exported service's pictures read back into the gallery of the service shown.
class ServicePictureReadBackTest : public ServicePicturesTest {
protected:
    // A picture file of that name in `folder`, `width` pixels wide.
    void picture(const QString& folder, const QString& name, int width, const char* format = "PNG")
    {
        QImage image(width, 4, QImage::Format_RGB32);
        image.fill(Qt::green);
        ASSERT_TRUE(image.save(QDir(folder).filePath(name), format));
    }
    QString folderOf(const QString& id)
    {
        const QString f = tempPath(QStringLiteral("Service Export Pictures-") + id);
        QDir().mkpath(f);
        return f;
    }
    QString importFile() const { return tempPath(QStringLiteral("WMRL Export Service.csv")); }
    QStringList storedNames(int owner)
    {
        QStringList names;
        auto rows = Data::MainDB->sqlSelect(
            QStringLiteral("SELECT picturename FROM t_picture277 WHERE owner = 'serv' AND ownerid = %1 ORDER BY id")
                .arg(owner));
        while (!rows.eof()) {
            names << rows.column(0).toString();
            rows.moveNext();
        }
        return names;
    }
};

TEST_F(ServicePictureReadBackTest, AFolderOfPicturesJoinsTheShownServiceInNameOrderPassingOverTheRest)
{
    const QString folder = folderOf(QStringLiteral("7"));
    picture(folder, QStringLiteral("Receipt.png"), 10);
    picture(folder, QStringLiteral("Before.after.png"), 12);
    picture(folder, QStringLiteral("Roof"), 14);   // no point: no name
    picture(folder, QStringLiteral(".hidden.png"), 16);
    QFile notes(QDir(folder).filePath(QStringLiteral("notes.txt")));
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.write("not a picture");
    notes.close();
    ASSERT_TRUE(QDir(folder).mkdir(QStringLiteral("sub.png")));

    auto page = openPage<ServiceContainerControl>(Pages::Service);
    page->TPserv->setCurrentIndex(3);   // Images
    ASSERT_TRUE(page->ServFindInLB(QStringLiteral("2")));
    ServiceExport::HandleImportDocImage(QStringLiteral("7"), importFile(), *page->Gallery);

    // The pictures go to the service shown, not to the one the folder is named by.
    EXPECT_EQ(storedNames(2), (QStringList{QStringLiteral("Before"), QStringLiteral("Receipt"), PictureRecords::kNoName}));
    EXPECT_EQ(page->Gallery->lbImage->ListCount(), 3);
    EXPECT_FALSE(WinPict::instance()->isVisible());
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 5);   // read, never changed
}

TEST_F(ServicePictureReadBackTest, NoFolderOrNoImportFileAddsNothingAndSaysNothing)
{
    QDir().mkpath(folderOf(QStringLiteral("8")));   // empty
    const QString outside = tempPath(QStringLiteral("outside"));
    QDir().mkpath(outside);
    picture(outside, QStringLiteral("a.png"), 10);
    ASSERT_TRUE(QFile::link(outside, tempPath(QStringLiteral("Service Export Pictures-9"))));
    auto page = openPage<ServiceContainerControl>(Pages::Service);
    ASSERT_TRUE(page->ServFindInLB(QStringLiteral("1")));
    struct Case {
        QString id;
        QString importFile;
    } const cases[] = {
        {QStringLiteral("5"), importFile()},            // no such folder
        {QStringLiteral("8"), importFile()},            // an empty one
        {QStringLiteral("9"), importFile()},            // a link to a folder elsewhere
        {QStringLiteral("/../outside"), importFile()},  // a folder part in the id stays in the name
        {QStringLiteral("8"), QString()},               // no import file
    };
    for (const Case& c : cases)
        ServiceExport::HandleImportDocImage(c.id, c.importFile, *page->Gallery);
    EXPECT_EQ(count(QStringLiteral("t_picture277")), 0);
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(ServicePictureReadBackTest, APictureCellIsReadByItsBareNameInTheImportFolderOnly)
{
    picture(tmp.path(), QStringLiteral("WMRL Export Service.csv Roof 010.jpg"), 8, "JPG");
    picture(tmp.path(), QStringLiteral("plain.png"), 6);
    const QString sub = tempPath(QStringLiteral("sub"));
    QDir().mkpath(sub);
    picture(sub, QStringLiteral("deep.png"), 5);
    EXPECT_EQ(ServiceExport::HandleImportImage(QStringLiteral("WMRL Export Service.csv Roof 010.jpg"), importFile()).width(), 8);
    EXPECT_EQ(ServiceExport::HandleImportImage(QStringLiteral("plain.png"), importFile()).width(), 6);
    for (const QString& name : {QString(), QStringLiteral("sub/deep.png"), QStringLiteral("../plain.png"),
                                QStringLiteral(".."), QStringLiteral("sub"), QStringLiteral("missing.png"),
                                tempPath(QStringLiteral("plain.png"))})
        EXPECT_TRUE(ServiceExport::HandleImportImage(name, importFile()).isNull()) << name.toStdString();
    EXPECT_TRUE(ServiceExport::HandleImportImage(QStringLiteral("plain.png"), QString()).isNull());
}

// A new service let go by Cancel, or by "Don't Save" at a filter change,
// whose next service cannot be read stays new with its entries open, its
// component and facility choices among them: Save adds it rather than
// writing it over a stored service.
TEST_F(ServicePageTest, ANewServiceLetGoWhoseNextServiceCannotBeReadStaysNew)
{
    const struct {
        const char* how;
        bool filter;   // the status filter changed, else Cancel
    } cases[] = {{"Cancel", false}, {"status filter", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        exec("DELETE FROM t_service");
        sampleServices();
        GlobalModule::ServiceStatus = QStringLiteral("All");
        auto page = open();
        page->btnServSave->click();   // New
        retype(page->CboServPart, QStringLiteral("Roof"));
        retype(page->OdometerField, QStringLiteral("1700"));
        {
            testing_support::StatementFault fault(Data::MainDB->handle(), "SELECT * FROM t_service WHERE");
            if (c.filter) {
                dialogs.expect(QStringLiteral("Do you want to save changes to Service Record?"),
                               platform::Button::Alternate);
                page->PU_serv_status->SetListIndex(page->PU_serv_status->findText(QStringLiteral("Closed")));
            } else {
                page->CancelButton->click();
            }
            testing_support::settle();
            ASSERT_EQ(fault.fired(), 1);
        }
        dialogs.verifyAllShown();
        EXPECT_EQ(page->OdometerField->text(), QStringLiteral("1700"));
        EXPECT_EQ(page->btnServSave->text(), RecordEditor::kSave);
        EXPECT_EQ(page->CancelButton->text(), RecordEditor::kCancel);
        EXPECT_TRUE(page->Editor().NewFlag());
        // Its facility can still be chosen: Cancel had closed the choices.
        retype(page->ServicedByCombo, QStringLiteral("Camping World"));
        page->btnServSave->click();   // Save
        dialogs.verifyAllShown();
        EXPECT_EQ(count(QStringLiteral("t_service")), 6);
        EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM t_service WHERE problem_odmeter IN (1700, '1700')")).toInt64(), 1);
        EXPECT_EQ(scalar(QStringLiteral("SELECT serv_vendor FROM t_service WHERE id > 5")).toString(),
                  QStringLiteral("Camping World"));
        EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(component, ',') FROM (SELECT component FROM t_service "
                                        "WHERE id <= 5 ORDER BY id)"))
                      .toString(),
                  QStringLiteral("Awning,Awning,Brakes,Brakes,awning cover"));
        if (!c.filter) {
            EXPECT_EQ(listedIds(*page).size(), 6u);
        }
    }
}

// A delete whose read of the service moved into its place fails shows no
// service: the deleted one is gone from the file, and Delete then asks for a row.
TEST_F(ServicePageTest, ADeleteWhoseNextServiceCannotBeReadShowsNoService)
{
    sampleServices();
    auto page = open();
    ASSERT_TRUE(page->ServFindInLB(QStringLiteral("3")));
    {
        testing_support::StatementFault fault(Data::MainDB->handle(), "SELECT * FROM t_service WHERE");
        fault.spareFirst(1);
        dialogs.expect(QStringLiteral("Do you want to delete the selected record?"));
        page->CancelButton->click();
        testing_support::settle();
        ASSERT_EQ(fault.fired(), 1);
    }
    dialogs.verifyAllShown();
    EXPECT_EQ(listedIds(*page), (std::set<QString>{"1", "2", "4", "5"}));
    EXPECT_EQ(page->ServiceListbox->ListIndex(), -1);
    EXPECT_TRUE(page->FldServID->text().isEmpty());
    EXPECT_EQ(page->CancelButton->text(), RecordEditor::kDelete);
    dialogs.expect(QStringLiteral("Please select a Row in the List Box and try again."));
    page->CancelButton->click();
    dialogs.verifyAllShown();
    EXPECT_EQ(count(QStringLiteral("t_service")), 4);

    // The emptied form takes a new service, its component chosen there: the
    // choice stayed closed as for the deleted service, and every Save was
    // refused "Component field blank, please correct."
    retype(page->CboServPart, QStringLiteral("Brakes"));
    retype(page->OdometerField, QStringLiteral("2222"));
    page->btnServSave->click();
    testing_support::settle();
    EXPECT_EQ(count(QStringLiteral("t_service")), 5);
    EXPECT_EQ(scalar(QStringLiteral("SELECT component || ' ' || problem_odmeter || ' ' || vehicle FROM t_service "
                                    "WHERE id > 5"))
                  .toString(),
              QStringLiteral("Brakes 2222 Jeep"));
    EXPECT_EQ(page->btnServSave->text(), RecordEditor::kNew);
}

} // namespace


// A statement of the delete that fails leaves the service, its pictures,
// its cost postings and its list row; each failure is told in its routine's
// words, a failed record read only in the log (the first read, before the
// question, asks nothing).
TEST_F(ServicePageTest, AStatementThatFailsPartWayThroughADeleteLeavesEverything)
{
    service(1, "Bounder", "Awning", "3/1/2024", "Joe's Garage", "Closed", 120);
    service(2, "Bounder", "Awning", "4/1/2024", "", "Open", 0);
    GlobalModule::ServiceCost cost;
    cost.amount = cost.labor = 120;
    cost.vehicle = QStringLiteral("Bounder");
    cost.date = QStringLiteral("3/1/2024");
    cost.component = QStringLiteral("Awning");
    cost.vendor = QStringLiteral("Joe's Garage");
    ASSERT_TRUE(GlobalModule::PostServiceChange(std::nullopt, cost));
    exec("INSERT INTO t_picture277 (owner, ownerid, picturename) VALUES ('serv', 1, 'roof')");
    auto page = open();
    auto snapshot = [&] {
        QStringList out;
        for (const char* table : {"t_service", "t_picture277", "vehiclecounters", "partcounters", "vendorcounters"}) {
            platform::RecordSet rs = Data::MainDB->sqlSelect(QStringLiteral("SELECT * FROM ") + QLatin1String(table));
            for (; !rs.eof(); rs.moveNext()) {
                QStringList cells;
                for (int i = 0; i < rs.columnCount(); ++i)
                    cells << rs.column(i).toString();
                out << QLatin1String(table) + QLatin1Char(':') + cells.join(QLatin1Char('|'));
            }
        }
        return out.join(QLatin1Char('\n')).toStdString();
    };
    const std::string before = snapshot();
    GlobalModule::BuildListService();
    const auto listed = GlobalModule::ServiceList;
    struct Case {
        const char* statement;
        bool asked;
        const char* told;   // nullptr: only logged
    };
    const Case cases[] = {
        {"SELECT * FROM t_service WHERE", true, "ServiceContainerControl.ServDelete"},
        {"SELECT * FROM t_picture277 WHERE", true, "ServiceContainerControl.ServDelete"},
        {"DELETE FROM t_picture277", true, "ServiceContainerControl.HandleDelete"},
        {"UPDATE 'vehiclecounters'", true, "GlobalModule.AccumCost"},
        {"DELETE FROM t_service", true, "ServiceContainerControl.HandleDelete"},
        {"COMMIT", true, "ServiceContainerControl.HandleDelete"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.statement);
        ASSERT_TRUE(page->ServFindInLB(QStringLiteral("1")));
        log.lines.clear();
        if (c.asked)
            dialogs.expect(QStringLiteral("Do you want to delete the selected record?"));
        if (c.told)
            dialogs.expect(QLatin1String(c.told));
        {
            testing_support::StatementFault fault(Data::MainDB->handle(), c.statement);
            page->CancelButton->click();
            EXPECT_EQ(fault.fired(), 1);
        }
        dialogs.verifyAllShown();
        if (!c.told) {
            EXPECT_FALSE(log.lines.isEmpty());
        }
        EXPECT_EQ(snapshot(), before);
        EXPECT_EQ(page->ServiceListbox->ListCount(), 2);
        EXPECT_EQ(page->FldServID->text(), QStringLiteral("1"));
        // Still stored, so still counted and offered: with the count lowered
        // a save of the service on show would store a second copy.
        EXPECT_EQ(GlobalModule::NumOfServiceRecords, 2);
        EXPECT_EQ(GlobalModule::ServiceList, listed);
    }
    // The next delete counts from what is stored.
    ASSERT_TRUE(page->ServFindInLB(QStringLiteral("1")));
    dialogs.expect(QStringLiteral("Do you want to delete the selected record?"));
    page->CancelButton->click();
    dialogs.verifyAllShown();
    EXPECT_EQ(page->FldServRec->text(), QStringLiteral("1"));
}


namespace {

// A vehicle deleted on the Vehicles page while a new service is typed under
// it: the filter pop-up, refilled, shows no vehicle, and a service whose
// component went with the vehicle was stored under the deleted vehicle. It
// now gets none, as under "All"; a component still stored gives its vehicle.
TEST_F(ServicePageTest, ANewServiceTypedUnderAVehicleDeletedSinceIsNotStoredUnderIt)
{
    const struct {
        const char* name;
        bool clone;   // Clone of the Jeep's service 3 (its Brakes kept), else New
        const char* component;   // typed after New
        const char* deleted;
        std::vector<const char*> questions;   // the delete's
        const char* stored;   // vehicle/component of the new service
    } cases[] = {
        {"a clone, its vehicle deleted", true, nullptr, "Jeep",
         {"There is 1 Components record", "There are 2 Service records"}, "/Brakes"},
        {"a component still stored", false, "Awning", "Jeep",
         {"There is 1 Components record", "There are 2 Service records"}, "Bounder/Awning"},
        {"a clone, another vehicle deleted", true, nullptr, "Bounder",
         {"There is 1 Components record", "There are 2 Service records"}, "Jeep/Brakes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* table : {"t_service", "t_parts", "t_vehicle"})
            exec(QStringLiteral("DELETE FROM ") + QLatin1String(table));
        exec("INSERT INTO t_vehicle (id, name) VALUES (1, 'Bounder'), (2, 'Jeep')");
        exec("INSERT INTO t_parts (name, vehicle, pm_req) VALUES ('Awning', 'Bounder', 'No'), ('Brakes', 'Jeep', 'No')");
        GlobalModule::BuildAllPickLists();
        sampleServices();
        auto page = open();
        page->VehiclePopup()->SetListIndex(2);   // Jeep
        testing_support::settle();
        ASSERT_EQ(GlobalModule::ServiceVehicle, QStringLiteral("Jeep"));
        if (c.clone) {
            ASSERT_TRUE(page->ServFindInLB(QStringLiteral("3")));
            page->CloneButton->click();
        } else {
            page->btnServSave->click();   // New
            retype(page->CboServPart, QLatin1String(c.component));
        }
        retype(page->ProblemDateField, QStringLiteral("1/2/2024"));
        page->hide();
        for (const char* question : c.questions)
            dialogs.expect(QLatin1String(question));
        const QString deleted = QLatin1String(c.deleted);
        EXPECT_FALSE(GlobalModule::DeleteSub(GlobalModule::VehicleDeleteChecks(), deleted, QStringLiteral("Vehicle"), [&] {
            exec(QStringLiteral("DELETE FROM t_vehicle WHERE name = '%1'").arg(deleted));
            GlobalModule::BuildListVehicle();
            return true;
        }));
        // The Vehicles page's delete refills every vehicle filter.
        page->RefreshFilterPopups();
        page->show();
        testing_support::settle();
        dialogs.verifyAllShown();
        page->btnServSave->click();
        testing_support::settle();
        dialogs.verifyAllShown();
        // The one added last holds the highest id.
        EXPECT_EQ(count(QStringLiteral("t_service")), 4);
        EXPECT_EQ(scalar(QStringLiteral("SELECT vehicle || '/' || component FROM t_service ORDER BY id DESC LIMIT 1"))
                      .toString(),
                  QLatin1String(c.stored));
    }
}


} // namespace

namespace {

// A vehicle stored with blanks round its name is listed trimmed at start and
// as stored once the Vehicles page has filled its list: either way a new
// service under its filter goes under its trimmed name, not under none.
TEST_F(ServicePageTest, ANewServiceUnderAVehicleStoredWithBlanksGoesUnderItWhicheverWayItIsListed)
{
    const struct {
        const char* stored;
        bool vehiclesPageFilled;
    } cases[] = {{" Jeep", false}, {" Jeep", true}, {"Jeep ", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.stored) + (c.vehiclesPageFilled ? ", listed by the Vehicles page" : ""));
        std::unique_ptr<VehicleContainerControl> vehicles;
        auto page = typeCloneUnderTheJeep(QLatin1String(c.stored), c.vehiclesPageFilled ? &vehicles : nullptr);
        if (c.vehiclesPageFilled) {
            ASSERT_TRUE(GlobalModule::VehicleList.contains(QLatin1String(c.stored)));
        }
        EXPECT_EQ(saveAndReadVehicleAndComponent(*page), QStringLiteral("Jeep/Brakes"));
    }
}

} // namespace

namespace {

// The Vehicles page's list read failing, when the page is first shown or
// after a delete there, or that delete rolled back at its commit, while a new
// service is typed under the Jeep: the service keeps the Jeep, unless the
// Jeep itself was deleted.
TEST_F(ServicePageTest, ANewServiceKeepsItsVehicleWhenTheVehiclesListCannotBeRead)
{
    const struct {
        const char* name;
        const char* deleted;   // on the Vehicles page, or none: the page first shown
        std::vector<const char*> questions;   // the delete's
        const char* failing;
        const char* stored;   // vehicle/component of the new service
    } cases[] = {
        {"the first read", nullptr, {}, "SELECT name, year", "Jeep/Brakes"},
        {"the read after another vehicle's delete", "Bounder",
         {"Do you want to delete the selected record?", "There is 1 Components record", "There are 2 Service records"},
         "SELECT name, year", "Jeep/Brakes"},
        {"the read after its own vehicle's delete", "Jeep",
         {"Do you want to delete the selected record?", "There are 2 Service records"}, "SELECT name, year",
         "/Brakes"},
        {"its own vehicle's delete rolled back", "Jeep",
         {"Do you want to delete the selected record?", "There are 2 Service records",
          "VehicleContainerControl.HandleDelete"},
         "COMMIT", "Jeep/Brakes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto page = typeCloneUnderTheJeep(QStringLiteral("Jeep"));
        page->hide();
        {
            std::unique_ptr<VehicleContainerControl> vehicles;
            if (c.deleted) {
                vehicles = openPage<VehicleContainerControl>(Pages::Vehicles);
                int row = vehicles->MainListBox->ListCount() - 1;
                while (row >= 0 && vehicles->MainListBox->Cell(row, 0) != QLatin1String(c.deleted))
                    --row;
                ASSERT_GE(row, 0);
                vehicles->MainListBox->SetListIndex(row);
                for (const char* question : c.questions)
                    dialogs.expect(QLatin1String(question));
            }
            testing_support::StatementFault fault(Data::MainDB->handle(), c.failing);
            if (c.deleted)
                vehicles->btnVehDel->click();
            else
                vehicles = openPage<VehicleContainerControl>(Pages::Vehicles);
            EXPECT_EQ(fault.fired(), 1);
            dialogs.verifyAllShown();
        }
        page->show();
        testing_support::settle();
        EXPECT_EQ(saveAndReadVehicleAndComponent(*page), QLatin1String(c.stored));
    }
}

// A component or facility a service stores in another letter case than its
// listed row, or listed in no row, stays as stored while the user passes
// through its box, by Tab or a press that lists the rows again: the service
// is no edit and another field's save keeps it.
TEST_F(ServicePageTest, PassingThroughTheComponentAndFacilityBoxesChangesNothing)
{
    service(1, "Bounder", "AWNING", "3/1/2024", "JOE'S GARAGE", "Closed", 120);
    service(2, "Bounder", "Slide", "3/2/2024", "Tom's", "Closed", 80);
    auto page = open();
    page->show();
    QApplication::setActiveWindow(page.get());
    testing_support::settle();
    ASSERT_EQ(page->ServiceListbox->ListCount(), 2);
    const auto forward = [](QWidget* w) {
        for (QWidget* p = w; p; p = p->parentWidget())
            if (auto* tabs = qobject_cast<QTabWidget*>(p))
                for (int i = 0; i < tabs->count(); ++i)
                    if (tabs->widget(i)->isAncestorOf(w))
                        tabs->setCurrentIndex(i);
    };
    const struct {
        const char* name;
        platform::ComboBox* box;
        const char* column;
    } boxes[] = {{"component", page->CboServPart, "component"}, {"facility", page->ServicedByCombo, "serv_vendor"}};
    for (const char* way : {"Tab", "press"}) {
        for (const auto& b : boxes) {
            for (const int id : {1, 2}) {
                SCOPED_TRACE(std::string(way) + " " + b.name + " " + std::to_string(id));
                const QString stored = scalar(QStringLiteral("SELECT %1 FROM t_service WHERE id = %2")
                                                  .arg(QLatin1String(b.column)).arg(id))
                                           .toString();
                for (int row = 0; row < page->ServiceListbox->ListCount(); ++row)
                    if (page->ServiceListbox->Cell(row, ServiceContainerControl::ColId) == QString::number(id))
                        page->ServiceListbox->SetListIndex(row);
                testing_support::settle();
                forward(b.box);
                testing_support::settle();
                ASSERT_EQ(b.box->Text(), stored);
                b.box->lineEdit()->setFocus();
                testing_support::settle();
                if (std::string(way) == "press") {
                    testing_support::mouse(b.box, QEvent::MouseButtonPress, b.box->rect().center());
                    b.box->hidePopup();
                    testing_support::mouse(b.box, QEvent::MouseButtonRelease, b.box->rect().center());
                }
                page->ServiceListbox->setFocus();
                testing_support::settle();
                EXPECT_EQ(b.box->Text(), stored);
                EXPECT_EQ(page->btnServSave->text(), RecordEditor::kNew);
                testing_support::retype(page->FldServOdmeter, QStringLiteral("1234"));
                page->btnServSave->click();
                testing_support::settle();
                EXPECT_EQ(scalar(QStringLiteral("SELECT %1 FROM t_service WHERE id = %2")
                                     .arg(QLatin1String(b.column)).arg(id))
                              .toString(),
                          stored);
            }
        }
    }
    EXPECT_TRUE(dialogs.shown().empty());
}

} // namespace

// Of two vendors named alike but for letter case, the one chosen in the
// vendor filter stays shown, and kept, when the filter's rows are filled
// again (a vendor added), not the first of the two.
TEST_F(ServicePageTest, TheVendorFilterKeepsTheTwinChosenWhenFilledAgain)
{
    GlobalModule::VendorList = {QStringLiteral("GOODYEAR"), QStringLiteral("Goodyear")};
    auto page = open();
    page->PopMenuVendor();
    platform::PopupMenu* filter = page->PU_serv_vendor;
    for (const char* chosen : {"Goodyear", "GOODYEAR"}) {
        SCOPED_TRACE(chosen);
        filter->SetListIndex(0);   // All
        filter->SetListIndex(int(GlobalModule::VendorList.indexOf(QString::fromUtf8(chosen))) + 1);
        ASSERT_EQ(filter->Text(), QString::fromUtf8(chosen));
        page->PopMenuVendor();   // the rows stay
        EXPECT_EQ(filter->Text(), QString::fromUtf8(chosen));
        GlobalModule::VendorList << QStringLiteral("Zed") + QString::fromUtf8(chosen);
        page->PopMenuVendor();   // filled anew
        EXPECT_EQ(filter->Text(), QString::fromUtf8(chosen));
        EXPECT_EQ(GlobalModule::ServiceVendor, QString::fromUtf8(chosen));
    }
}

// A vendor filter change cancelled at the question about held edits shows
// the twin that was chosen again, not the first of the two.
TEST_F(ServicePageTest, ACancelledVendorFilterChangeShowsTheTwinChosenAgain)
{
    sampleServices();
    GlobalModule::VendorList = {QStringLiteral("GOODYEAR"), QStringLiteral("Goodyear"), QStringLiteral("Zed")};
    auto page = open();
    page->PopMenuVendor();
    platform::PopupMenu* filter = page->PU_serv_vendor;
    filter->SetListIndex(filter->findText(QStringLiteral("Goodyear")));
    ASSERT_EQ(GlobalModule::ServiceVendor, QStringLiteral("Goodyear"));
    retype(page->cboSerRVen, QStringLiteral("edited"));
    ASSERT_TRUE(page->Editor().HasUnsavedEdits());
    dialogs.expect(QStringLiteral("Do you want to save changes to Service Record?"), platform::Button::Cancel);
    filter->SetListIndex(filter->findText(QStringLiteral("Zed")));
    dialogs.verifyAllShown();
    EXPECT_EQ(filter->Text(), QStringLiteral("Goodyear"));
    EXPECT_EQ(GlobalModule::ServiceVendor, QStringLiteral("Goodyear"));
    EXPECT_TRUE(page->Editor().HasUnsavedEdits());
}
