/*
 * Drives the started application's main window and checks that what is done on one page or window
 * shows up on another. Each test starts the app, inserts its own rows with SQL, and fetches the
 * pages it needs from the window by index, 0 for components and 2 for service. It then works the
 * widgets and reads the outcome from fields, lists and, for the schedule, the database. The rows
 * go in after the start, so the lists and pop-ups that depend on them are refreshed before a
 * vehicle is picked.
 */
#include "AppFixture.h"
#include "UserInput.h"

#include "data/PickLists.h"
#include "pages/components/ComponentsContainerControl.h"
#include "pages/components/ComponentsServiceContainerControl.h"
#include "pages/components/DescriptionContainerControl.h"
#include "pages/service/SOFindWin.h"
#include "pages/service/ServiceContainerControl.h"
#include "pages/service/winSDAudit.h"
#include "shared/ScannedDocumentField.h"
#include "platform/widgets/ListBox.h"
#include "platform/widgets/PopupMenu.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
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
    // The id 7 is given explicitly so that the form can be compared with a known value on the way
    // to the component and on the way back.
    Data::MainDB->sqlExecute(QStringLiteral(
        "INSERT INTO t_service (id, vehicle, component, serv_vendor, status) VALUES (7, 'Jeep', 'Brakes', '', 'Open')"));
    MainWindow* w = App::instance().Window();
    // A page of another type at this index gives null here, which the assertions below catch
    // before the pointers are used.
    auto* service = dynamic_cast<ServiceContainerControl*>(w->Page(2));
    auto* components = dynamic_cast<ComponentsContainerControl*>(w->Page(0));
    ASSERT_NE(service, nullptr);
    ASSERT_NE(components, nullptr);
    w->RefreshVehiclePopups();
    w->SetPage(2);

    platform::PopupMenu* vehicles = service->VehiclePopup();
    // Two vehicles give three entries, so one entry is not a vehicle and Jeep, the second vehicle,
    // sits at index 2. The check is fatal because index 2 could mean something else in a list of
    // another length.
    ASSERT_EQ(vehicles->ListCount(), 3);
    vehicles->SetListIndex(2);   // Jeep
    EXPECT_EQ(components->VehiclePopup()->Text(), QStringLiteral("Jeep"));
    ASSERT_EQ(service->ServiceListbox->ListCount(), 1);
    // No row has been picked yet, so the form must have been filled by the vehicle choice itself.
    EXPECT_EQ(service->FldServID->text(), QStringLiteral("7"));

    // The handler is called directly and takes no row, so the test sets the row it is to act on
    // beforehand.
    service->SelectedRow = 0;
    service->ServiceListbox_DoubleClick();
    EXPECT_EQ(w->PageValue(), 0);
    EXPECT_EQ(components->LBPart->Cell(components->LBPart->ListIndex(), 1), QStringLiteral("Brakes"));

    // And back: the component's service log leads to the service.
    components->PartPanel->setCurrentIndex(1);
    platform::ListBox* log = components->ServiceContainer->LBPartServ;
    ASSERT_EQ(log->ListCount(), 1);
    log->SetListIndex(0);
    // The signal carries no row, so the row has to be selected before it is emitted.
    emit log->doubleClick();
    EXPECT_EQ(w->PageValue(), 2);
    EXPECT_EQ(service->FldServID->text(), QStringLiteral("7"));
}

// A PM service saved on the Service page moves its component's schedule on.
// Back on the Components page the list row shows the new next-due date and
// odometer, and so does the component on show unless the user typed into
// those fields; a save of other edits held there keeps the new schedule.
TEST_F(ServicePageWiringTest, APMServiceSavedThereMovesTheScheduleTheComponentsPageShows)
{
    using testing_support::retype;
    ASSERT_TRUE(startExpectingWelcome());
    Data::MainDB->sqlExecute(QStringLiteral("INSERT INTO t_vehicle (id, name) VALUES (1, 'Bounder')"));
    // Both components have the same schedule, an interval of 5000 on the odometer and 6 months, so
    // the same PM service must give both the same next-due values. Generator is the one open in
    // the form; Awning is seen in the list alone.
    Data::MainDB->sqlExecute(QStringLiteral(
        "INSERT INTO t_parts (name, vehicle, pm_req, pm_odometer, pm_months, pm_next_date, pm_next_odometer) VALUES"
        " ('Generator', 'Bounder', 'Yes', 5000, 6, '3/1/2024', 40000),"
        " ('Awning', 'Bounder', 'Yes', 5000, 6, '3/1/2024', 40000)"));
    // Both calls come after the inserts and before the pop-ups are refreshed, so that what they
    // build can include the new rows.
    GlobalModule::BuildListVehicle();
    GlobalModule::BuildListPart();
    MainWindow* w = App::instance().Window();
    auto* service = dynamic_cast<ServiceContainerControl*>(w->Page(2));
    auto* components = dynamic_cast<ComponentsContainerControl*>(w->Page(0));
    ASSERT_NE(service, nullptr);
    ASSERT_NE(components, nullptr);
    w->RefreshVehiclePopups();
    // The component form is open to edits under a chosen vehicle.
    components->VehiclePopup()->SetListIndex(components->VehiclePopup()->findText(QStringLiteral("Bounder")));
    platform::ListBox& parts = *components->LBPart;
    DescriptionContainerControl& d = *components->DescriptionContainer;
    // Gives the row whose column 1 holds the name, or -1. Looking the row up at each use keeps the
    // test independent of the list's order and of rows moving after a save.
    const auto rowOf = [&parts](const QString& name) {
        for (int r = 0; r < parts.ListCount(); ++r)
            if (parts.Cell(r, 1) == name)
                return r;
        return -1;
    };
    // One button both starts the new record and saves it, and its caption back at kNew is the sign
    // that the save went through. The assertion returns from this lambda alone, so a failed save
    // is reported but the loop below carries on.
    const auto savePMService = [&](const QString& component, const QString& completed, const QString& odometer) {
        w->SetPage(2);
        service->btnServSave->click();   // New
        retype(service->CboServPart, component);
        service->PreventiveMaintenanceCheckBox->setChecked(true);
        retype(service->DateCompletedField, completed);
        retype(service->FldServOdmeter, odometer);
        service->btnServSave->click();
        ASSERT_EQ(service->btnServSave->text(), RecordEditor::kNew);
    };
    // Joins both columns into one text such as "10/1/2024 46000", so one comparison covers the
    // whole schedule. In SQL, joining with a null gives null, so an unset column empties the
    // result rather than leaving half of it.
    const auto nextDue = [](const char* name) {
        return Data::MainDB
            ->sqlSelect(QStringLiteral("SELECT pm_next_date || ' ' || pm_next_odometer FROM t_parts WHERE name = '")
                        + QString::fromLatin1(name) + QLatin1Char('\''))
            .column(0)
            .toString();
    };

    // The cases build on one another, since the rows are not reset between them. Each schedule is
    // the completion date plus 6 months and the odometer plus 5000: 4/1/2024 and 41,000 give
    // 10/1/2024 and 46000, and 11/1/2024 runs over the year's end to 5/1/2025. In the last case
    // the typed 1/1/2030 stays on show while the untouched odometer field moves on to 58,000.
    const struct {
        const char* held;        // what the user left edited on the component
        const char* completed;   // the PM service's completion
        const char* odometer;
        const char* stored;      // the component's schedule afterwards
        const char* shownDate;
        const char* shownOdometer;
    } cases[] = {
        {"", "4/1/2024", "41,000", "10/1/2024 46000", "10/1/2024", "46,000"},
        {"model", "11/1/2024", "47,000", "5/1/2025 52000", "5/1/2025", "52,000"},
        {"date", "6/1/2025", "53,000", "12/1/2025 58000", "1/1/2030", "58,000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.held);
        w->SetPage(0);
        parts.SetListIndex(rowOf(QStringLiteral("Generator")));
        if (QLatin1String(c.held) == QLatin1String("model"))
            retype(d.ModelField, QStringLiteral("GenSet 4000"));
        if (QLatin1String(c.held) == QLatin1String("date"))
            retype(d.DateNextDueField, QStringLiteral("1/1/2030"));

        savePMService(QStringLiteral("Generator"), QString::fromLatin1(c.completed), QString::fromLatin1(c.odometer));
        savePMService(QStringLiteral("Awning"), QString::fromLatin1(c.completed), QString::fromLatin1(c.odometer));
        EXPECT_EQ(nextDue("Generator"), QString::fromLatin1(c.stored));
        w->SetPage(0);
        testing_support::settle();

        const int generator = rowOf(QStringLiteral("Generator"));
        // The saves must not have moved the selection off the component that was being edited.
        EXPECT_EQ(parts.ListIndex(), generator);
        EXPECT_EQ(d.DateNextDueField->text(), QString::fromLatin1(c.shownDate));
        EXPECT_EQ(d.OdometerNextDueField->text(), QString::fromLatin1(c.shownOdometer));
        EXPECT_EQ(parts.Cell(generator, 3), QString::fromLatin1(c.stored).section(QLatin1Char(' '), 0, 0));
        const int awning = rowOf(QStringLiteral("Awning"));
        // Column 4 shows a thousands separator, so "46,000" loses its comma before it is joined to
        // the date and compared with the stored form.
        EXPECT_EQ(parts.Cell(awning, 3) + QLatin1Char(' ') + parts.Cell(awning, 4).remove(QLatin1Char(',')),
                  QString::fromLatin1(c.stored));
        // The first character of an empty string is its terminating null, so the first case
        // expects no unsaved edits. The other two expect theirs to have outlasted the page
        // switches and the refresh.
        EXPECT_EQ(components->Editor().HasUnsavedEdits(), c.held[0] != 0);
        if (QLatin1String(c.held) == QLatin1String("model")) {
            // Saving the model must not write the old schedule back, so the form has to hold the
            // new values by now.
            components->NewButton->click();   // Save
            EXPECT_EQ(nextDue("Generator"), QString::fromLatin1(c.stored));
        }
        if (QLatin1String(c.held) == QLatin1String("date")) {
            components->NewButton->click();   // Save: what the user typed
            // The typed date replaces the computed 12/1/2025. The part before the space is the
            // date, so the odometer is not judged here.
            EXPECT_EQ(nextDue("Generator").section(QLatin1Char(' '), 0, 0), QStringLiteral("1/1/2030"));
        }
    }
}

// The reference field's menu opens both document windows over the main
// window, and each leads back to the Service page from another page.
TEST_F(ServicePageWiringTest, TheDocumentWindowsLeadBackToTheServicePage)
{
    ASSERT_TRUE(startExpectingWelcome());
    Data::MainDB->sqlExecute(QStringLiteral("INSERT INTO t_vehicle (id, name) VALUES (1, 'Bounder')"));
    // Service 7 has a document reference and service 8 has none. Each window therefore lists
    // exactly one of them, and a different one: the search finds 7, the inventory 8.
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
    // Leaving the Service page first gives the later check for page 2 its meaning, as the
    // double-click has to bring the page back.
    w->SetPage(0);
    find->lbSOFind->SetListIndex(0);
    emit find->lbSOFind->doubleClick();
    EXPECT_EQ(w->PageValue(), 2);
    EXPECT_EQ(service->FldServID->text(), QStringLiteral("7"));
    find->close();

    // The answer is queued before the menu action so that it is there when the action needs it.
    files.answers.push_back(tempPath(QString()));
    service->ReferenceDocumentsField->ContextualMenuAction(QStringLiteral("Scanned Document Inventory"));
    // The cast gives null for a window that does not exist as well as for one of another type, so
    // the one assertion covers both.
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
