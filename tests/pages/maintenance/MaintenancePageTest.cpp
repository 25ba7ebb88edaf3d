#include "PageFixture.h"
#include "StatementFault.h"
#include "UserInput.h"

#include "data/Data.h"
#include "data/GlobalModule.h"
#include "pages/PageTable.h"
#include "pages/components/ComponentsContainerControl.h"
#include "pages/maintenance/MaintenanceContainerControl.h"
#include "pages/PMServiceRequest.h"
#include "platform/Database.h"
#include "platform/XDate.h"
#include "platform/widgets/ListBox.h"
#include "platform/widgets/PopupMenu.h"

#include <QHeaderView>
#include <QImage>
#include <QPainter>

namespace {

using testing_support::PageFixture;

// Stands in for the Service page: records the PM services it is asked to start.
class FakeServicePage final : public PageContainer, public PMServiceTarget {
public:
    FakeServicePage() : PageContainer(QStringLiteral("Service")) {}
    bool HoldsPendingEdits() const override { return pending; }
    void StartPMService(const QString& component, const QString& problemDate) override
    {
        started << component + QLatin1Char('|') + problemDate;
    }
    bool pending = false;
    QStringList started;
};

class MaintenancePageTest : public PageFixture {
protected:
    void SetUp() override
    {
        PageFixture::SetUp();
        // The clock stands at 14 March 2026, 9:26.
        exec("INSERT INTO t_vehicle (id, name, cur_ometer) VALUES (1, 'Bounder', 12001), (2, 'Jeep', 500)");
        exec("INSERT INTO t_parts (name, vehicle, pm_req, pm_next_date, pm_next_odometer, pm_last_cost, pm_info) VALUES"
             " ('Generator', 'Bounder', 'Yes', '1/15/2027', 0, 129.95, 'oil and filter'),"
             " ('Awning', 'Bounder', 'yes', '8/3/2026', 0, 0, ''),"
             " ('Roof Air', 'Bounder', 'Yes', '12/20/2026', 0, 1234.5, ''),"
             " ('Brakes', 'Bounder', 'Yes', '', 12000, 0, ''),"            // odometer only, passed
             " ('Tires', 'Bounder', 'YES', '1/1/1904', 20000, 0, ''),"     // odometer only, not yet
             " ('Winch', 'Jeep', 'Yes', '3/14/2026', NULL, 0, ''),"        // due today, no odometer
             " ('Step', 'Bounder', 'No', '1/1/2026', 0, 0, ''),"
             " ('Mirror', 'Jeep', '', '1/1/2026', 0, 0, '')");
        GlobalModule::PMSelectVehicle = QStringLiteral("All");
        host.selectedId = -1;
        host.selectedName = QStringLiteral("All");
    }
    std::unique_ptr<MaintenanceContainerControl> open()
    {
        auto page = openPage<MaintenanceContainerControl>(Pages::Maintenance);
        page->show();
        return page;
    }
    static int rowOf(MaintenanceContainerControl& p, const QString& name)
    {
        for (int r = 0; r < p.MaintenanceList->ListCount(); ++r)
            if (p.MaintenanceList->Cell(r, 2) == name)
                return r;
        return -1;
    }
    static QStringList column(MaintenanceContainerControl& p, int c)
    {
        QStringList out;
        for (int r = 0; r < p.MaintenanceList->ListCount(); ++r)
            out << p.MaintenanceList->Cell(r, c);
        return out;
    }
    static QString classOf(MaintenanceContainerControl& p, const QString& name)
    {
        return p.MaintenanceList->RowTag(rowOf(p, name)).toString();
    }
    // Double-clicks a cell as the user would.
    static void doubleClickCell(MaintenanceContainerControl& p, int row, int column)
    {
        platform::ListBox& list = *p.MaintenanceList;
        const QRect r = list.visualRect(list.model()->index(row, 0));
        const int x = list.header()->sectionViewportPosition(column) + 5;
        testing_support::doubleClick(list.viewport(), QPoint(x, r.center().y()));
    }
};

TEST_F(MaintenancePageTest, ListsPMComponentsByDueDateWithTheirClasses)
{
    auto page = open();
    EXPECT_EQ(column(*page, 2), (QStringList{"Brakes", "Tires", "Winch", "Awning", "Roof Air", "Generator"}));
    EXPECT_EQ(column(*page, 3),
              (QStringList{"", "", "3/14/2026", "8/3/2026", "12/20/2026", "1/15/2027"}));
    const int generator = rowOf(*page, QStringLiteral("Generator"));
    EXPECT_EQ(page->MaintenanceList->Cell(generator, 1), QStringLiteral("Bounder"));
    EXPECT_EQ(page->MaintenanceList->Cell(generator, 5), QStringLiteral("129.95"));
    EXPECT_EQ(page->MaintenanceList->Cell(generator, 6), QStringLiteral("oil and filter"));
    EXPECT_EQ(page->MaintenanceList->Cell(rowOf(*page, QStringLiteral("Roof Air")), 5), QStringLiteral("1,234.50"));
    EXPECT_EQ(page->MaintenanceList->Cell(rowOf(*page, QStringLiteral("Awning")), 5), QStringLiteral(".00"));
    EXPECT_EQ(page->MaintenanceList->Cell(rowOf(*page, QStringLiteral("Winch")), 4), QString());   // NULL
    EXPECT_EQ(page->pmcount, 6);

    EXPECT_EQ(classOf(*page, QStringLiteral("Brakes")), QStringLiteral("6"));   // 12000 passed at 12001
    EXPECT_EQ(classOf(*page, QStringLiteral("Tires")), QStringLiteral("5"));    // odometer only, not "past due"
    EXPECT_EQ(classOf(*page, QStringLiteral("Winch")), QStringLiteral("2"));    // today; no odometer is none
    EXPECT_EQ(classOf(*page, QStringLiteral("Awning")), QStringLiteral("4"));
    EXPECT_EQ(classOf(*page, QStringLiteral("Roof Air")), QStringLiteral("5"));
    EXPECT_EQ(page->MaintenanceList->Heading(3), QStringLiteral("PM Due Date"));
    EXPECT_EQ(page->MaintenanceList->SortedColumn(), 3);

    // A heading click sorts by date, not by the date's text.
    page->MaintenanceList->SetColumnSortDirection(3, platform::ListBox::Descending);
    page->MaintenanceList->Sort();
    EXPECT_EQ(column(*page, 2).first(), QStringLiteral("Generator"));
}

// "Yes" is read whatever the case of its letters, beyond A to Z as well
// (the long s folds to s), and only as the whole text.
TEST_F(MaintenancePageTest, ThePMFlagReadsYesInAnyLetterCase)
{
    exec("DELETE FROM t_parts");
    const struct {
        const char* flag;
        bool listed;
    } cases[] = {{"Yes", true}, {"yES", true}, {"YEſ", true}, {"yeſ", true},
                 {"Yes ", false}, {"Ye", false}, {"No", false}, {"", false}};
    QStringList listed;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const QString name = QStringLiteral("Part %1").arg(i);
        auto st = Data::MainDB->prepare(QStringLiteral(
            "INSERT INTO t_parts (name, vehicle, pm_req, pm_next_date) VALUES (?, 'Bounder', ?, '1/1/2027')"));
        ASSERT_TRUE(st);
        st->bindText(0, name);
        st->bindText(1, QString::fromUtf8(cases[i].flag));
        st->execute();
        if (cases[i].listed)
            listed << name;
    }
    auto page = open();
    QStringList shown = column(*page, 2);
    shown.sort();
    EXPECT_EQ(shown, listed);
}

// A stored next date that is no date counts as its leading number of
// seconds after 1/1/1904: shown as that date (the empty date shows empty)
// and classed by it. An empty text is no date, as the empty date is: a
// schedule by odometer alone is not "PM past due".
TEST_F(MaintenancePageTest, ANextDateThatIsNoDateCountsAsSecondsAfterTheEmptyDate)
{
    exec("DELETE FROM t_parts");
    exec("INSERT INTO t_parts (name, vehicle, pm_req, pm_next_date, pm_next_odometer) VALUES"
         " ('Hitch', 'Jeep', 'Yes', 'soon', 0), ('Jack', 'Jeep', 'Yes', '3000000000 s', 0),"
         " ('Hose', 'Jeep', 'Yes', '', 9000), ('Belt', 'Jeep', 'Yes', '  ', 9000),"
         " ('Fan', 'Jeep', 'Yes', NULL, 9000), ('Pump', 'Jeep', 'Yes', '1/1/1904', 9000)");
    auto page = open();
    const struct {
        const char* name;
        QString shown;
        const char* dueClass;
    } cases[] = {
        {"Hitch", QString(), "2"},
        {"Jack", platform::XDate::fromTotalSeconds(3e9).shortDate(), "2"},
        {"Hose", QString(), "5"},
        {"Belt", QString(), "5"},
        {"Fan", QString(), "5"},
        {"Pump", QString(), "5"},
    };
    for (const auto& c : cases) {
        const int row = rowOf(*page, QString::fromLatin1(c.name));
        ASSERT_GE(row, 0) << c.name;
        EXPECT_EQ(page->MaintenanceList->Cell(row, 3), c.shown) << c.name;
        EXPECT_EQ(classOf(*page, QString::fromLatin1(c.name)), QString::fromLatin1(c.dueClass)) << c.name;
    }
}

TEST_F(MaintenancePageTest, TheVehicleFilterIsSharedAndRefillsTheList)
{
    auto page = open();
    EXPECT_EQ(page->VehiclePopup()->Text(), QStringLiteral("All"));
    page->VehiclePopup()->SetListIndex(page->VehiclePopup()->findText(QStringLiteral("Jeep")));
    EXPECT_EQ(column(*page, 2), QStringList{QStringLiteral("Winch")});
    EXPECT_EQ(host.selectedId, 2);
    EXPECT_EQ(host.selectedName, QStringLiteral("Jeep"));
    for (const QString* f : {&GlobalModule::PartVehicle, &GlobalModule::PMSelectVehicle, &GlobalModule::ServiceVehicle,
                             &GlobalModule::TireVehicle, &GlobalModule::FuelVehicle})
        EXPECT_EQ(*f, QStringLiteral("Jeep"));
    EXPECT_GE(host.vehiclePopupRefreshes, 1);

    // A name that matches no vehicle lists nothing.
    GlobalModule::PMSelectVehicle = QStringLiteral("Nobody");
    page->RefreshAll();
    EXPECT_EQ(page->MaintenanceList->ListCount(), 0);
    EXPECT_FALSE(GlobalModule::AppIsUpdatingUI);
}

// Vehicles named alike but for letter case list only their own components;
// one stored under a name no vehicle has exactly shows under each.
TEST_F(MaintenancePageTest, VehiclesNamedAlikeButForLetterCaseListTheirOwnComponents)
{
    exec("INSERT INTO t_vehicle (id, name) VALUES (3, 'JEEP')");
    exec("INSERT INTO t_parts (name, vehicle, pm_req, pm_next_date) VALUES ('Hitch', 'JEEP', 'Yes', '1/1/2027'),"
         " ('Lights', 'jeep', 'Yes', '2/1/2027')");
    auto page = open();
    const struct {
        const char* vehicle;
        QStringList components;
    } cases[] = {{"Jeep", {"Winch", "Lights"}}, {"JEEP", {"Hitch", "Lights"}}};
    for (const auto& c : cases) {
        GlobalModule::PMSelectVehicle = QString::fromLatin1(c.vehicle);
        page->RefreshAll();
        EXPECT_EQ(column(*page, 2), c.components) << c.vehicle;
    }
}

TEST_F(MaintenancePageTest, TheDotShowsTheClassColourOrTheCellsOwn)
{
    auto page = open();
    platform::ListBox& list = *page->MaintenanceList;
    const auto dotAt = [&list](int row, int column) {
        QImage cell(20, 20, QImage::Format_ARGB32);
        cell.fill(Qt::white);
        QPainter g(&cell);
        g.setPen(QColor(0x20, 0x40, 0x60));
        list.onCellTextPaint(g, row, column, 0, 0);
        g.end();
        return cell.pixelColor(9, 9);
    };
    EXPECT_EQ(dotAt(rowOf(*page, QStringLiteral("Brakes")), 0), QColor(0xFF, 0xCC, 0x66));
    EXPECT_EQ(dotAt(rowOf(*page, QStringLiteral("Winch")), 0), QColor(0xFF, 0x47, 0x70));
    EXPECT_EQ(dotAt(rowOf(*page, QStringLiteral("Awning")), 0), QColor(0x80, 0xFF, 0x00));
    EXPECT_EQ(dotAt(rowOf(*page, QStringLiteral("Roof Air")), 0), QColor(0x20, 0x40, 0x60));   // class 5
    EXPECT_EQ(dotAt(rowOf(*page, QStringLiteral("Winch")), 1), QColor(Qt::white));
    // Painting the whole page writes nothing and asks nothing.
    const QString before = scalar(QStringLiteral("SELECT group_concat(mod_time) FROM t_parts")).toString();
    page->grab();
    EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(mod_time) FROM t_parts")).toString(), before);
}

TEST_F(MaintenancePageTest, DoubleClickRoutesByColumn)
{
    FakeServicePage service;
    host.install(Pages::Service, &service);
    exec("INSERT INTO t_vehicle (id, name) VALUES (3, 'Spare')");
    auto components = openPage<ComponentsContainerControl>(Pages::Components);
    auto page = open();
    const int winch = rowOf(*page, QStringLiteral("Winch"));

    // The component's name: shown on the Components page.
    host.shown = Pages::Maintenance;
    doubleClickCell(*page, winch, 2);
    EXPECT_EQ(host.shown, Pages::Components);
    EXPECT_EQ(components->LBPart->Cell(components->LBPart->ListIndex(), 1), QStringLiteral("Winch"));

    // Its due date: a PM service started on the Service page.
    host.shown = Pages::Maintenance;
    doubleClickCell(*page, winch, 3);
    EXPECT_EQ(host.shown, Pages::Service);
    EXPECT_EQ(service.started, QStringList{QStringLiteral("Winch|3/14/2026")});

    // An empty date starts one without a problem date.
    doubleClickCell(*page, rowOf(*page, QStringLiteral("Brakes")), 3);
    EXPECT_EQ(service.started.last(), QStringLiteral("Brakes|"));

    // Other columns do nothing.
    host.shown = Pages::Maintenance;
    for (int c : {0, 1, 4, 5, 6})
        doubleClickCell(*page, winch, c);
    EXPECT_EQ(host.shown, Pages::Maintenance);
    EXPECT_EQ(service.started.size(), 2);

    // A component the Components page does not list.
    exec("UPDATE t_parts SET name = 'Winch 2' WHERE name = 'Winch'");
    components->RefreshAll();
    dialogs.expect(QStringLiteral("No Component record found"));
    doubleClickCell(*page, winch, 2);
    EXPECT_EQ(host.shown, Pages::Maintenance);
    dialogs.verifyAllShown();
    host.install(Pages::Service, nullptr);
    host.install(Pages::Components, nullptr);
}

// Two components whose names differ only in letter case: the name
// double-clicked shows that very component, not the other one.
TEST_F(MaintenancePageTest, ADoubleClickedNameShowsThatComponentBesideOneInAnotherCase)
{
    exec("INSERT INTO t_parts (name, vehicle, pm_req, pm_next_date) VALUES ('GENERATOR', 'Bounder', 'Yes', '2/1/2027')");
    auto components = openPage<ComponentsContainerControl>(Pages::Components);
    auto page = open();
    for (const QString& name : {QStringLiteral("Generator"), QStringLiteral("GENERATOR")}) {
        host.shown = Pages::Maintenance;
        const int row = rowOf(*page, name);
        ASSERT_GE(row, 0) << name.toStdString();
        doubleClickCell(*page, row, 2);
        EXPECT_EQ(host.shown, Pages::Components) << name.toStdString();
        EXPECT_EQ(components->LBPart->Cell(components->LBPart->ListIndex(), 1), name);
    }
    host.install(Pages::Components, nullptr);
}

TEST_F(MaintenancePageTest, AFailingReadIsReportedAndLeavesTheHeadings)
{
    auto page = open();
    exec("ALTER TABLE t_parts RENAME TO t_parts_gone");
    dialogs.expect(QStringLiteral("Error reading parts record: "));
    page->RefreshAll();
    dialogs.verifyAllShown();
    EXPECT_EQ(page->MaintenanceList->ListCount(), 0);
    EXPECT_EQ(page->MaintenanceList->Heading(2), QStringLiteral("Component"));
    EXPECT_FALSE(GlobalModule::AppIsUpdatingUI);
}

// A read that breaks off, at its first row or part way, is told as a failed
// read is and lists nothing: a schedule missing some components is not
// shown as the whole of it.
TEST_F(MaintenancePageTest, AReadThatBreaksOffIsReportedAndListsNothing)
{
    auto page = open();
    ASSERT_EQ(page->MaintenanceList->ListCount(), 6);
    const char* const read = "SELECT vehicle";
    int steps = 0;
    {
        testing_support::StatementFault counting(Data::MainDB->handle(), read, 1, 1 << 30);
        page->RefreshAll();
        steps = counting.steps();
    }
    ASSERT_GT(steps, 8);
    for (const int atStep : {1, steps / 2, steps * 3 / 4}) {
        SCOPED_TRACE(atStep);
        {
            testing_support::StatementFault fault(Data::MainDB->handle(), read, 1, atStep);
            dialogs.expect(QStringLiteral("Error reading parts record: "));
            page->RefreshAll();
            dialogs.verifyAllShown();
            EXPECT_EQ(fault.fired(), 1);
        }
        EXPECT_EQ(page->MaintenanceList->ListCount(), 0);
        EXPECT_EQ(page->pmcount, 0);
        EXPECT_EQ(page->MaintenanceList->Heading(2), QStringLiteral("Component"));
        EXPECT_FALSE(GlobalModule::AppIsUpdatingUI);
        page->RefreshAll();
        EXPECT_EQ(page->MaintenanceList->ListCount(), 6);
    }
}

// The vehicles' odometers are a lookup of their own: a read of them that
// fails, at once or part way, is logged and leaves the vehicles not read at
// 0; the schedule is still listed in full, with no message about the parts.
TEST_F(MaintenancePageTest, AFailedOdometerReadIsLoggedAndTheScheduleStillListed)
{
    auto page = open();
    ASSERT_EQ(classOf(*page, QStringLiteral("Brakes")), QStringLiteral("6"));
    const char* const read = "SELECT name,cur_ometer";
    const int steps = testing_support::StepsOf(Data::MainDB->handle(), read, [&] { page->RefreshAll(); });
    ASSERT_GT(steps, 2);
    for (const int atStep : {1, steps - 1}) {
        SCOPED_TRACE(atStep);
        log.lines.clear();
        {
            testing_support::StatementFault fault(Data::MainDB->handle(), read, 1, atStep);
            page->RefreshAll();
            EXPECT_EQ(fault.fired(), 1);
        }
        dialogs.verifyAllShown();
        EXPECT_EQ(page->MaintenanceList->ListCount(), 6);
        EXPECT_EQ(page->pmcount, 6);
        EXPECT_EQ(log.lines.size(), 1);
        EXPECT_FALSE(GlobalModule::AppIsUpdatingUI);
    }
    // Read from the start, Bounder's odometer is not reached: its brakes
    // keep their date class.
    {
        testing_support::StatementFault fault(Data::MainDB->handle(), read, 1, 1);
        page->RefreshAll();
    }
    EXPECT_NE(classOf(*page, QStringLiteral("Brakes")), QStringLiteral("6"));
    page->RefreshAll();
    EXPECT_EQ(classOf(*page, QStringLiteral("Brakes")), QStringLiteral("6"));
}

} // namespace
