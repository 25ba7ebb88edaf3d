// The Fuel page driven as a user would: the vehicle filter, keying fills,
// the checks, the save question, the chain and totals, deleting, and the
// export chooser.

#include "FuelPageSupport.h"
#include "StatementCounter.h"
#include "StatementFault.h"

#include "data/AppControl.h"
#include "data/DependentDeletes.h"
#include "data/PrefStore.h"

#include "pages/fuel/DEFForm.h"
#include "pages/fuel/FuelForm.h"
#include "pages/fuel/FuelRecords.h"
#include "pages/fuel/ccDEF_DEF.h"
#include "pages/fuel/ccFuel_Sum.h"
#include "platform/widgets/ComboBox.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QScrollBar>
#include <QTabWidget>
#include <QToolButton>

#include <sqlite3.h>

#include <functional>

namespace {

using namespace fuel_test;
using platform::Button;
using testing_support::settle;

class FuelPageTest : public TwoVehicles {
protected:
    qint64 storeFill(const QString& vehicle, double odometer, double previous, double units, double cost,
                     const QString& date = QStringLiteral("3/14/2024"))
    {
        return FuelRecords::InsertFuel(FuelRecords::Fuel(), fillEntry(vehicle, odometer, previous, units, cost, date))
            .value_or(-1);
    }

    // Three chained fills of Bus: 800-1000, 1000-1200, 1200-1450.
    void storeThreeBusFills()
    {
        storeFill(QStringLiteral("Bus"), 1000, 800, 10, 30);
        storeFill(QStringLiteral("Bus"), 1200, 1000, 10, 30);
        storeFill(QStringLiteral("Bus"), 1450, 1200, 12, 40);
    }

    std::unique_ptr<FuelContainerControl> openFuel()
    {
        auto page = openPage<FuelContainerControl>(Pages::Fuel);
        settle();
        return page;
    }

    // The Bus chosen, with fills at 1,000.0 and 1,400.0 on both tabs.
    std::unique_ptr<FuelContainerControl> openWithTwoFillsOnEachTab()
    {
        chooseVehicle(*this, bus, QStringLiteral("Bus"));
        for (const FuelRecords::FillKind* kind : {&FuelRecords::Fuel(), &FuelRecords::DEF()}) {
            FuelRecords::InsertFuel(*kind, fillEntry(QStringLiteral("Bus"), 1000, 0, 10, 30));
            FuelRecords::InsertFuel(*kind, fillEntry(QStringLiteral("Bus"), 1400, 1000, 10, 30));
        }
        return openFuel();
    }

    // The shared choice made on the page's own pop-up.
    void pick(FuelContainerControl& page, const QString& name)
    {
        platform::PopupMenu* popup = page.VehiclePopup();
        for (int i = 0; i < popup->ListCount(); ++i)
            if (popup->RowText(i) == name)
                popup->SetListIndex(i);
        settle();
    }

    // The page opened afresh on the tab of `kind`, its first fill chosen.
    const FillControls& openFirstFill(std::unique_ptr<FuelContainerControl>& page, const FuelRecords::FillKind& kind)
    {
        page = openFuel();
        FillForm* form = &kind == &FuelRecords::Fuel() ? static_cast<FillForm*>(&page->ccFuel_Data1->Form())
                                                       : &page->ccFuel_DEF1->Form();
        const FillControls& c = form->Controls();
        page->FuelTab->setCurrentWidget(c.list->parentWidget()->parentWidget());
        c.list->SetListIndex(-1);
        c.list->SetListIndex(0);
        return c;
    }

    // That fill saved with another place typed, nothing else touched.
    void savePlaceEdit(std::unique_ptr<FuelContainerControl>& page, const FuelRecords::FillKind& kind)
    {
        const FillControls& c = openFirstFill(page, kind);
        ASSERT_FALSE(c.id->text().isEmpty());
        retype(c.location, QStringLiteral("Moab"));
        c.saveButton->click();
        dialogs.verifyAllShown();
    }

    // Each fill tab, with the read of one fill by its id (the statement a
    // fault fails) and the routine its failed load names.
    struct ReadTab {
        FillForm* form;
        const char* table;
        const char* read;
        const char* loadWhere;
    };
    static std::vector<ReadTab> readTabs(FuelContainerControl& page)
    {
        return {
            {&page.ccFuel_Data1->Form(), "t_fuel",
             "SELECT id, vehicle, date, gal, cost, odometer, prevodmeter, distance, mpg, cost_per_gal, APUHrGal, APUuse, "
             "location, paytype, Exclude, FuelAPU FROM t_fuel WHERE id",
             "ccFuel_Data.FuelPopData"},
            {&page.ccFuel_DEF1->Form(), "t_def",
             "SELECT id, vehicle, date, gal, paid, odometer, prevodmeter, distance, mpg, cost_per_gal, 0, 0, "
             "location, paytype, Exclude, 0 FROM t_def WHERE id",
             "ccDEF_DEF.DEFPopData"},
        };
    }

    // The tab shown, with its first fill chosen.
    static const FillControls& showFirstFill(FuelContainerControl& page, const ReadTab& tab)
    {
        const FillControls& c = tab.form->Controls();
        page.FuelTab->setCurrentWidget(c.list->parentWidget()->parentWidget());
        c.list->SetListIndex(0);
        return c;
    }

    // The Bus deleted as the Vehicles page deletes it: its records (`count`
    // of the kind named in the question), then its own row.
    void deleteBusAndItsRecords(const QString& records, int count = 1)
    {
        dialogs.expect(count == 1 ? QStringLiteral("There is 1 ") + records + QStringLiteral(" record that use this Vehicle Record.")
                                  : QStringLiteral("There are %1 ").arg(count) + records
                                        + QStringLiteral(" records that use this Vehicle Record."));
        GlobalModule::DeleteSub(GlobalModule::VehicleDeleteChecks(), QStringLiteral("Bus"), QStringLiteral("Vehicle"), [this] {
            exec(QStringLiteral("DELETE FROM t_vehicle WHERE name = 'Bus'"));
            GlobalModule::BuildListVehicle();
            GlobalModule::NumOfVehicleRecords = GlobalModule::VehicleList.size();
            return true;
        });
        settle();
        dialogs.verifyAllShown();
    }

    // A fill from the reading 0 typed into a tab's form, without saving.
    static void typeFigures(const FillControls& c, const QString& odometer)
    {
        retype(c.previous, QStringLiteral("0"));
        retype(c.odometer, odometer);
        retype(c.units, QStringLiteral("10"));
        retype(c.cost, QStringLiteral("30"));
        retype(c.date, QStringLiteral("3/20/2024"));
    }

    // Each fill tab in turn, both fill tables emptied first.
    void forEachFillTab(const std::function<void(const FuelRecords::FillKind&, bool onFuel)>& run)
    {
        for (const FuelRecords::FillKind* kind : {&FuelRecords::Fuel(), &FuelRecords::DEF()}) {
            SCOPED_TRACE(kind->table.toStdString());
            exec(QStringLiteral("DELETE FROM t_fuel"));
            exec(QStringLiteral("DELETE FROM t_def"));
            run(*kind, kind == &FuelRecords::Fuel());
        }
    }

    // Under "All", the tab of `kind` lists Bus at 1,000.0 and Car at 300.0
    // and 700.0, and the other tab a Car fill it holds an edit of; then Bus
    // is deleted with its fill. This tab's list follows at once (Car at
    // 300.0 and 700.0), though the other tab's edit waits. This tab is shown.
    const FillControls& openAfterAVehicleDeletedWhileTheOtherTabEdits(std::unique_ptr<FuelContainerControl>& page,
                                                           const FuelRecords::FillKind& kind, bool onFuel)
    {
        if (GlobalModule::VehicleList.indexOf(QStringLiteral("Bus")) < 0)
            bus = addVehicle(*this, QStringLiteral("Bus"));
        for (const FuelRecords::FillKind* k : {&FuelRecords::Fuel(), &FuelRecords::DEF()})
            FuelRecords::InsertFuel(*k, fillEntry(QStringLiteral("Car"), 300, 0, 10, 30));
        FuelRecords::InsertFuel(kind, fillEntry(QStringLiteral("Bus"), 1000, 0, 10, 30));
        FuelRecords::InsertFuel(kind, fillEntry(QStringLiteral("Car"), 700, 300, 10, 30));
        chooseVehicle(*this, -1, QStringLiteral("All"));
        page = openFuel();
        const std::vector<ReadTab> tabs = readTabs(*page);
        const FillControls& c = tabs[onFuel ? 0 : 1].form->Controls();
        const FillControls& other = tabs[onFuel ? 1 : 0].form->Controls();
        // The rows on show, as drawn.
        page->FuelTab->setCurrentWidget(c.list->parentWidget()->parentWidget());
        EXPECT_EQ(c.list->Cell(0, 0), QStringLiteral("Bus"));
        page->FuelTab->setCurrentWidget(other.list->parentWidget()->parentWidget());
        other.list->SetListIndex(0);
        retype(other.cost, QStringLiteral("31"));
        deleteBusAndItsRecords(onFuel ? QStringLiteral("Vehicle Fuel") : QStringLiteral("Vehicle DEF"));
        page->FuelTab->setCurrentWidget(c.list->parentWidget()->parentWidget());
        EXPECT_EQ(c.list->ListCount(), 2);
        EXPECT_EQ(c.list->Cell(0, 0), QStringLiteral("Car"));
        return c;
    }

    double number(const QString& sql) { return scalar(sql).toDouble(); }
    QStringList column(ccFuel_Data& t, int c)
    {
        QStringList out;
        for (int row = 0; row < t.LBFuel->ListCount(); ++row)
            out << t.LBFuel->Cell(row, c);
        return out;
    }

};

TEST_F(FuelPageTest, AllListsEveryVehicleAndDisablesNewFills)
{
    storeFill(QStringLiteral("Car"), 300, 0, 10, 30);
    storeFill(QStringLiteral("Bus"), 1600, 1250, 35, 140);
    storeFill(QStringLiteral("Bus"), 1000, 0, 20, 80);
    storeFill(QStringLiteral("Car"), 600, 300, 10, 30);
    storeFill(QStringLiteral("Bus"), 1250, 1000, 25, 100);
    auto page = openFuel();
    ccFuel_Data& t = *page->ccFuel_Data1;

    // No choice stored: "All".
    EXPECT_EQ(page->VehiclePopup()->Text(), QStringLiteral("All"));
    EXPECT_EQ(column(t, 0), (QStringList{"Bus", "Bus", "Bus", "Car", "Car"}));
    EXPECT_EQ(column(t, 4), (QStringList{"1,000.0", "1,250.0", "1,600.0", "300.0", "600.0"}));
    // The chain starts again at the other vehicle, and no mark is left.
    EXPECT_EQ(column(t, 5), (QStringList{"0.0", "1,000.0", "1,250.0", "0.0", "300.0"}));
    EXPECT_FALSE(t.FuelError());
    EXPECT_EQ(t.LBFuel->ListIndex(), 4);
    EXPECT_EQ(t.tffuelodom->text(), QStringLiteral("600.0"));
    EXPECT_FALSE(t.SaveButton->isEnabled());
    EXPECT_FALSE(t.PickVehicleLabel->isHidden());
    EXPECT_EQ(t.fldfuerec->text(), QStringLiteral("5"));

    pick(*page, QStringLiteral("Bus"));
    EXPECT_EQ(GlobalModule::FuelVehicle, QStringLiteral("Bus"));
    EXPECT_EQ(pageHost().selectedName, QStringLiteral("Bus"));
    EXPECT_EQ(column(t, 4), (QStringList{"1,000.0", "1,250.0", "1,600.0"}));
    EXPECT_TRUE(t.SaveButton->isEnabled());
    EXPECT_TRUE(t.PickVehicleLabel->isHidden());
    // Totals: the first fill's distance is its whole reading and is left out.
    EXPECT_EQ(t.tffueltotdis->text(), QStringLiteral("600.0"));
    EXPECT_EQ(t.tffueltotgal->text(), QStringLiteral("80.0"));
    EXPECT_EQ(t.tffueltotcost->text(), QStringLiteral("$320.00"));
    EXPECT_EQ(t.tffueltotpergal->text(), QStringLiteral("$4.00"));
    EXPECT_EQ(t.tffueltotcostpermile->text(), QStringLiteral("$0.53"));
    EXPECT_EQ(t.tffueltotmpg->text(), QStringLiteral("7.50"));
    EXPECT_EQ(t.LBFuel->ListIndex(), 2);
    EXPECT_EQ(t.fldfuerec->text(), QStringLiteral("5"));
    // The counters hold the Bus's year, and the Summary shows its month.
    EXPECT_EQ(number(QStringLiteral("SELECT cost_03 FROM Fuelcounters_DBT WHERE year_vehicle = '2024Bus'")), 320);
    EXPECT_EQ(number(QStringLiteral("SELECT dis_total FROM Fuelcounters_DBT WHERE year_vehicle = '2024Bus'")), 600);
    ASSERT_EQ(page->ccFuel_Sum1->lbFuelSum->ListCount(), 2);
    EXPECT_EQ(page->ccFuel_Sum1->lbFuelSum->Cell(1, 1), QStringLiteral("TOTAL"));
}

TEST_F(FuelPageTest, OpeningLeavesTheHintAndSaveAsLaidOutUntilAVehicleIsChosen)
{
    storeFill(QStringLiteral("Bus"), 1000, 0, 20, 80);
    // A stored choice of a vehicle deleted since selects no row and so
    // chooses nothing: the hint stays.
    struct Case {
        const char* name;
        qint64 id;
        bool vehiclesStored;
        int shownRow;
        bool saveEnabled;
        bool hintShown;
    };
    const Case cases[] = {
        {"Bus", bus, true, 1, true, false},
        {"All", -1, true, 0, false, true},
        {"Gone", 999, true, -1, true, true},
        {"Bus", bus, false, 0, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.vehiclesStored ? "" : " without vehicles"));
        if (!c.vehiclesStored)
            exec("DELETE FROM t_vehicle");
        chooseVehicle(*this, c.id, QString::fromLatin1(c.name));
        auto page = openFuel();
        ccFuel_Data& t = *page->ccFuel_Data1;
        EXPECT_EQ(page->VehiclePopup()->ListIndex(), c.shownRow);
        EXPECT_EQ(t.SaveButton->isEnabled(), c.saveEnabled);
        EXPECT_EQ(!t.PickVehicleLabel->isHidden(), c.hintShown);
    }
}

TEST_F(FuelPageTest, AFilterChosenWhileAFillIsEditedWaitsForTheSave)
{
    storeFill(QStringLiteral("Bus"), 1000, 0, 20, 80);
    storeFill(QStringLiteral("Car"), 300, 0, 10, 30);
    chooseVehicle(*this, bus, QStringLiteral("Bus"));
    auto page = openFuel();
    ccFuel_Data& t = *page->ccFuel_Data1;
    ASSERT_EQ(column(t, 0), QStringList{"Bus"});
    retype(t.TFfuelcost, QStringLiteral("82"));
    pick(*page, QStringLiteral("Car"));
    // The edited fill stays on show with its edits; the list waits.
    EXPECT_EQ(column(t, 0), QStringList{"Bus"});
    EXPECT_EQ(t.TFfuelcost->text(), QStringLiteral("82"));
    t.SaveButton->click();
    EXPECT_EQ(number(QStringLiteral("SELECT cost FROM t_fuel WHERE vehicle = 'Bus'")), 82);
    EXPECT_EQ(column(t, 0), QStringList{"Car"});
}

// A new fill begun for the Bus is still the Bus's when another vehicle is
// chosen before it is saved: saved at once, from the row question, or after
// a Cancel whose read of the fill to show fails, it goes under the Bus and
// raises the Bus's odometer, not the Car's.
TEST_F(FuelPageTest, ANewFillKeptThroughAFilterChangeIsStoredForTheVehicleItWasBegunFor)
{
    storeFill(QStringLiteral("Bus"), 1000, 0, 20, 80);
    storeFill(QStringLiteral("Car"), 300, 0, 10, 30);
    enum class SavedBy { SaveButton, RowQuestion, SaveAfterFailedCancel };
    for (const SavedBy how : {SavedBy::SaveButton, SavedBy::RowQuestion, SavedBy::SaveAfterFailedCancel}) {
        SCOPED_TRACE(int(how));
        exec(QStringLiteral("DELETE FROM t_fuel WHERE location = 'Keyed'"));
        exec(QStringLiteral("UPDATE t_vehicle SET cur_ometer = CASE name WHEN 'Bus' THEN 900 ELSE 0 END"));
        chooseVehicle(*this, bus, QStringLiteral("Bus"));
        auto page = openFuel();
        ccFuel_Data& t = *page->ccFuel_Data1;
        typeFill(t, QStringLiteral("Keyed"), 1100);
        pick(*page, QStringLiteral("Car"));
        ASSERT_EQ(column(t, 0), QStringList{"Bus"});
        if (how == SavedBy::SaveButton) {
            t.SaveButton->click();
        } else if (how == SavedBy::RowQuestion) {
            dialogs.expect(QStringLiteral("Do you want to save changes to Vehicle Fuel Record?"), Button::Action);
            t.LBFuel->SetListIndex(-1);
            t.LBFuel->SetListIndex(0);
        } else {
            testing_support::StatementFault fault(Data::MainDB->handle(), readTabs(*page).front().read, 3);
            dialogs.expect(QStringLiteral("ccFuel_Data.FuelPopData"));
            t.BtnFuelDel->click();   // Cancel
            settle();
            dialogs.verifyAllShown();
            ASSERT_EQ(t.SaveButton->text(), RecordEditor::kSave);
            ASSERT_TRUE(t.Editor().NewFlag());
            fault.spareFirst(100);
            t.SaveButton->click();
        }
        settle();
        dialogs.verifyAllShown();
        EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(vehicle) FROM t_fuel WHERE location = 'Keyed'")).toString(),
                  QStringLiteral("Bus"));
        EXPECT_EQ(scalar(QStringLiteral("SELECT cur_ometer FROM t_vehicle WHERE name = 'Bus'")).toInt64(), 1100);
        EXPECT_EQ(scalar(QStringLiteral("SELECT cur_ometer FROM t_vehicle WHERE name = 'Car'")).toInt64(), 0);
        EXPECT_EQ(column(t, 0), QStringList{"Car"});
    }
}

// New with nothing typed yet holds no edits, so another vehicle chosen then
// fills the list at once: what is typed after it is that vehicle's fill, as
// the list and the filter show, not the one New was pressed under.
TEST_F(FuelPageTest, ANewFillTypedAfterTheListFollowedAnotherVehicleIsThatVehiclesFill)
{
    addVehicle(*this, QStringLiteral("Van"));
    storeFill(QStringLiteral("Van"), 500, 0, 10, 30);
    chooseVehicle(*this, bus, QStringLiteral("Bus"));
    auto page = openFuel();
    ccFuel_Data& t = *page->ccFuel_Data1;
    ASSERT_EQ(t.LBFuel->ListCount(), 0);
    t.SaveButton->click();   // New
    ASSERT_EQ(t.SaveButton->text(), RecordEditor::kNew);
    pick(*page, QStringLiteral("Car"));
    ASSERT_TRUE(t.Editor().NewFlag());
    typeFigures(t.Form().Controls(), QStringLiteral("100"));
    t.SaveButton->click();
    settle();
    EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(vehicle) FROM t_fuel WHERE odometer = 100")).toString(),
              QStringLiteral("Car"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT cur_ometer FROM t_vehicle WHERE name = 'Car'")).toInt64(), 100);
    EXPECT_EQ(scalar(QStringLiteral("SELECT cur_ometer FROM t_vehicle WHERE name = 'Bus'")).toInt64(), 900);
    EXPECT_EQ(column(t, 0), QStringList{"Car"});
}

// A form emptied by a delete takes a fill typed there without New. Typed
// while the list shows the Bus's fills and saved after the Car was chosen
// (the list waiting for the save), it is the Bus's as well.
TEST_F(FuelPageTest, AFillTypedIntoAnEmptiedFormIsStoredForTheVehicleItsListShows)
{
    enum class Emptied { OnlyFillDeleted, NextFillUnread };
    for (const Emptied how : {Emptied::OnlyFillDeleted, Emptied::NextFillUnread}) {
        SCOPED_TRACE(int(how));
        exec(QStringLiteral("DELETE FROM t_fuel"));
        exec(QStringLiteral("UPDATE t_vehicle SET cur_ometer = 0"));
        storeFill(QStringLiteral("Car"), 300, 0, 10, 30);
        storeFill(QStringLiteral("Bus"), 1000, 0, 10, 30);
        if (how == Emptied::NextFillUnread)
            storeFill(QStringLiteral("Bus"), 1400, 1000, 10, 30);
        chooseVehicle(*this, bus, QStringLiteral("Bus"));
        auto page = openFuel();
        ccFuel_Data& t = *page->ccFuel_Data1;
        {
            testing_support::StatementFault fault(Data::MainDB->handle(), readTabs(*page).front().read);
            // The delete's own read passes; the read of the fill above fails.
            fault.spareFirst(how == Emptied::NextFillUnread ? 1 : 100);
            dialogs.expect(QStringLiteral("Do you want to delete the selected record?"));
            if (how == Emptied::NextFillUnread)
                dialogs.expect(QStringLiteral("ccFuel_Data.FuelPopData"));
            t.BtnFuelDel->click();
            settle();
            dialogs.verifyAllShown();
        }
        ASSERT_TRUE(t.FTfuelID->text().isEmpty());
        retype(t.TFfuelPrevOD, QStringLiteral("1000"));
        retype(t.tffuelodom, QStringLiteral("1500"));
        retype(t.tffuelgal, QStringLiteral("10"));
        retype(t.TFfuelcost, QStringLiteral("30"));
        retype(t.tffueldate, QStringLiteral("3/20/2024"));
        pick(*page, QStringLiteral("Car"));
        ASSERT_EQ(t.SaveButton->text(), RecordEditor::kSave);
        t.SaveButton->click();
        settle();
        dialogs.verifyAllShown();
        EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(vehicle) FROM t_fuel WHERE odometer = 1500")).toString(),
                  QStringLiteral("Bus"));
        EXPECT_EQ(scalar(QStringLiteral("SELECT cur_ometer FROM t_vehicle WHERE name = 'Bus'")).toInt64(), 1500);
        EXPECT_EQ(scalar(QStringLiteral("SELECT cur_ometer FROM t_vehicle WHERE name = 'Car'")).toInt64(), 0);
        EXPECT_EQ(column(t, 0), QStringList{"Car"});
    }
}

TEST_F(FuelPageTest, TheListOrdersByVehicleAndReadingWrittenTogetherAndShowsAFillsFigures)
{
    // Written together, a name that goes on with a blank or a digit mixes
    // with the shorter one: "Big Rig" before "Big", "Big0" among its fills.
    storeFill(QStringLiteral("Big"), 1500, 500, 10, 40);
    storeFill(QStringLiteral("Big0"), 90000, 20, 10, 40);
    storeFill(QStringLiteral("Big"), 500, 0, 10, 40);
    storeFill(QStringLiteral("Big Rig"), 100, 0, 10, 40);
    storeFill(QStringLiteral("Big0"), 20, 0, 10, 40);
    FuelRecords::FuelEntry e;
    e.vehicle = QStringLiteral(" Motorhome ");
    e.date = QStringLiteral("3/14/2024 ");
    e.units = 50;
    e.cost = 200;
    e.odometer = 12345.67;
    e.previous = 12000;
    e.distance = 345.67;
    e.apuPerHour = 2;
    e.apuHours = 3;
    const qint64 id = FuelRecords::InsertFuel(FuelRecords::Fuel(), e).value_or(-1);
    auto page = openFuel();
    ccFuel_Data& t = *page->ccFuel_Data1;
    const QStringList vehicles{"Big Rig", "Big0", "Big", "Big", "Big0", "Motorhome"};
    const QStringList readings{"100.0", "20.0", "500.0", "1,500.0", "90,000.0", "12,345.7"};
    EXPECT_EQ(column(t, 0), vehicles);
    EXPECT_EQ(column(t, 4), readings);
    // The list's own sort on the hidden column gives the same order.
    t.FuelSortVehOdo();
    EXPECT_EQ(column(t, 0), vehicles);
    EXPECT_EQ(column(t, 4), readings);
    t.LBFuel->SetColumnSortDirection(12, platform::ListBox::Descending);
    t.FuelSortVehOdo();
    EXPECT_EQ(column(t, 4), (QStringList{"12,345.7", "90,000.0", "1,500.0", "500.0", "20.0", "100.0"}));

    const int row = int(column(t, 11).indexOf(QString::number(id)));
    ASSERT_GE(row, 0);
    // Trimmed texts, figures as the list writes them, the APU's units and
    // cost, the id, and no text in the sort column.
    const QStringList cells = t.LBFuel->Rows().at(row);
    for (const auto& [c, text] : std::initializer_list<std::pair<int, QString>>{
             {0, "Motorhome"}, {1, "3/14/2024"}, {2, "50.0"}, {3, "$200.00"}, {4, "12,345.7"}, {9, "6.00"},
             {10, "$24.00"}, {11, QString::number(id)}, {12, QString()}})
        EXPECT_EQ(cells.at(c), text) << c;
}

TEST_F(FuelPageTest, KeyingAFillStoresItForTheChosenVehicleAndRaisesItsOdometer)
{
    storeFill(QStringLiteral("Bus"), 1000, 0, 20, 80);
    chooseVehicle(*this, car, QStringLiteral("Car"));
    auto page = openFuel();
    ccFuel_Data& t = *page->ccFuel_Data1;
    // Shown: Car, no fills. Now the Bus, its fill loaded, then the Car again.
    pick(*page, QStringLiteral("Bus"));
    EXPECT_EQ(t.pufuelveh->Text(), QStringLiteral("Bus"));
    pick(*page, QStringLiteral("Car"));
    EXPECT_EQ(t.LBFuel->ListCount(), 0);

    t.SaveButton->click();   // New
    // Emptying the fill on show is an edit: Save is offered at once.
    EXPECT_EQ(t.SaveButton->text(), RecordEditor::kSave);
    EXPECT_EQ(t.BtnFuelDel->text(), RecordEditor::kCancel);
    EXPECT_TRUE(t.Editor().NewFlag());
    // The reading of the fill shown before becomes the previous one.
    EXPECT_EQ(t.TFfuelPrevOD->text(), QStringLiteral("1,000.0"));
    retype(t.TFfuelPrevOD, QStringLiteral("0"));
    EXPECT_EQ(t.SaveButton->text(), RecordEditor::kSave);
    typeFill(t, QStringLiteral("Pilot"), 1234.5, QStringLiteral("20.5"), QStringLiteral("$61.50"));
    // The preview follows the reading as typed: before the cost and units it
    // is a starting point.
    EXPECT_EQ(t.lafueldis->text(), QStringLiteral("0.0"));
    retype(t.tffuelodom, QStringLiteral("1,234.5"));
    EXPECT_EQ(t.lafueldis->text(), QStringLiteral("1,234.5"));
    EXPECT_EQ(t.lafuelcpg->text(), QStringLiteral("$3.00"));
    t.SaveButton->click();   // Save
    dialogs.verifyAllShown();

    EXPECT_EQ(scalar(QStringLiteral("SELECT vehicle FROM t_fuel WHERE location = 'Pilot'")).toString(), QStringLiteral("Car"));
    EXPECT_EQ(number(QStringLiteral("SELECT cost FROM t_fuel WHERE location = 'Pilot'")), 61.5);
    EXPECT_EQ(number(QStringLiteral("SELECT odometer FROM t_fuel WHERE location = 'Pilot'")), 1234.5);
    EXPECT_EQ(scalar(QStringLiteral("SELECT cur_ometer FROM t_vehicle WHERE name = 'Car'")).toInt64(), 1234);
    EXPECT_EQ(scalar(QStringLiteral("SELECT cur_ometer_date FROM t_vehicle WHERE name = 'Car'")).toString(),
              QStringLiteral("3/14/2024"));
    // The Bus saw nothing.
    EXPECT_EQ(scalar(QStringLiteral("SELECT cur_ometer FROM t_vehicle WHERE name = 'Bus'")).toInt64(), 900);
    EXPECT_EQ(t.LBFuel->ListCount(), 1);
    EXPECT_EQ(t.LBFuel->ListIndex(), 0);
    EXPECT_EQ(t.SaveButton->text(), RecordEditor::kNew);
    EXPECT_FALSE(t.Editor().NewFlag());
    EXPECT_EQ(t.fldfuerec->text(), QStringLiteral("2"));

    // A lower reading on the Bus is stored, but the Bus keeps its 900... then
    // a higher one raises it; an equal one stores its date.
    pick(*page, QStringLiteral("Bus"));
    typeFill(t, QStringLiteral("Low"), 1100);   // previous is the shown 1,000.0
    t.SaveButton->click();
    EXPECT_EQ(scalar(QStringLiteral("SELECT cur_ometer FROM t_vehicle WHERE name = 'Bus'")).toInt64(), 1100);
    exec(QStringLiteral("UPDATE t_vehicle SET cur_ometer = 5000 WHERE name = 'Bus'"));
    typeFill(t, QStringLiteral("Lower"), 1200);
    t.SaveButton->click();
    EXPECT_EQ(scalar(QStringLiteral("SELECT cur_ometer FROM t_vehicle WHERE name = 'Bus'")).toInt64(), 5000);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM t_fuel WHERE vehicle = 'Bus'")).toInt64(), 3);
    typeFill(t, QStringLiteral("Equal"), 5000, QStringLiteral("10"), QStringLiteral("40"), QStringLiteral("4/1/2024"));
    t.SaveButton->click();
    EXPECT_EQ(scalar(QStringLiteral("SELECT cur_ometer_date FROM t_vehicle WHERE name = 'Bus'")).toString(),
              QStringLiteral("4/1/2024"));

    // A date stored with blanks round it and left alone is saved back so;
    // the vehicle takes the day without them, as from a typed date.
    exec(QStringLiteral("UPDATE t_fuel SET date = ' 4/2/2024 ' WHERE location = 'Equal'"));
    t.LBFuel->SetListIndex(-1);
    t.LBFuel->SetListIndex(t.LBFuel->ListCount() - 1);
    ASSERT_EQ(t.cobFuelLoc->Text(), QStringLiteral("Equal"));
    retype(t.tffuelodom, QStringLiteral("5100"));
    t.SaveButton->click();
    dialogs.verifyAllShown();
    EXPECT_EQ(scalar(QStringLiteral("SELECT date FROM t_fuel WHERE location = 'Equal'")).toString(),
              QStringLiteral(" 4/2/2024 "));
    EXPECT_EQ(scalar(QStringLiteral("SELECT cur_ometer FROM t_vehicle WHERE name = 'Bus'")).toInt64(), 5100);
    EXPECT_EQ(scalar(QStringLiteral("SELECT cur_ometer_date FROM t_vehicle WHERE name = 'Bus'")).toString(),
              QStringLiteral("4/2/2024"));
}

// Written in place after the currency changed, a saved fill reads as a
// refill would read every row.
TEST_F(FuelPageTest, AFillSavedAfterACurrencyChangeReadsAsARefillWould)
{
    storeFill(QStringLiteral("Bus"), 1000, 0, 20, 80);
    auto page = openFuel();
    pick(*page, QStringLiteral("Bus"));
    GlobalModule::prefcurrencysysmbol = QStringLiteral("\u20AC");
    GlobalModule::SetCurrencySymbol();
    ccFuel_Data& t = *page->ccFuel_Data1;
    typeFill(t, QStringLiteral("Pilot"), 1200, QStringLiteral("10"), QStringLiteral("40"), QStringLiteral("4/1/2024"));
    t.SaveButton->click();
    dialogs.verifyAllShown();
    const QList<QStringList> shown = t.LBFuel->Rows();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_TRUE(shown.at(t.LBFuel->ListIndex()).join(QLatin1Char('|')).contains(QStringLiteral("\u20AC40.00")));
    page.reset();
    page = openFuel();
    pick(*page, QStringLiteral("Bus"));
    EXPECT_EQ(page->ccFuel_Data1->LBFuel->Rows(), shown);
}

// The preferences relabel the list's headings (the APU column with the unit
// word too); a save heads it again as a refill does.
TEST_F(FuelPageTest, AFillSavedAfterAUnitWordChangeHeadsTheListAsARefillWould)
{
    storeFill(QStringLiteral("Bus"), 1000, 0, 20, 80);
    auto page = openFuel();
    pick(*page, QStringLiteral("Bus"));
    ccFuel_Data& t = *page->ccFuel_Data1;
    const QString before = GlobalModule::PrefUnitFuel;
    GlobalModule::PrefUnitFuel = QStringLiteral("Liter");
    t.LBFuel->SetHeading(2, QStringLiteral("Liters"));
    t.LBFuel->SetHeading(9, QStringLiteral("APU Liters"));
    typeFill(t, QStringLiteral("Pilot"), 1200, QStringLiteral("10"), QStringLiteral("40"), QStringLiteral("4/1/2024"));
    t.SaveButton->click();
    dialogs.verifyAllShown();
    EXPECT_EQ(t.LBFuel->Heading(2), QStringLiteral("Liters"));
    EXPECT_EQ(t.LBFuel->Heading(9), QStringLiteral("APU gal"));
    GlobalModule::PrefUnitFuel = before;
}

TEST_F(FuelPageTest, ChecksComeOneAtATimeInTheirOrderAndWriteNothing)
{
    chooseVehicle(*this, bus, QStringLiteral("Bus"));
    auto page = openFuel();
    ccFuel_Data& t = *page->ccFuel_Data1;
    t.SaveButton->click();   // New
    retype(t.tffuelodom, QStringLiteral("1"));
    struct Step {
        QLineEdit* field;
        const char* text;
        const char* message;
    };
    const Step steps[] = {
        {t.tffuelodom, "", "Odometer not entered, please correct."},
        {t.tffuelodom, "12,345", "Pervious odometer not entered, please correct."},
        {t.TFfuelPrevOD, "12,000", "Gallons not entered, please correct."},
        {t.tffuelgal, "  ", "Cost not entered, please correct."},
        {t.TFfuelcost, "$45.10", "Gallons not numeric, please correct."},
        {t.tffuelgal, "12", "Odometer not greater than previous odometer, please correct."},
    };
    retype(t.TFfuelPrevOD, QString());
    for (const Step& s : steps) {
        retype(s.field, QString::fromUtf8(s.text));
        if (QString::fromUtf8(s.message).startsWith(QLatin1String("Odometer not greater")))
            retype(t.TFfuelPrevOD, QStringLiteral("12,345"));
        dialogs.expect(QString::fromUtf8(s.message));
        t.SaveButton->click();
        dialogs.verifyAllShown();
        EXPECT_EQ(count(QStringLiteral("t_fuel")), 0) << s.message;
        EXPECT_EQ(t.SaveButton->text(), RecordEditor::kSave);
    }
    for (const char* bad : {"1.2.3", "12,50", "abc"}) {
        retype(t.TFfuelcost, QString::fromUtf8(bad));
        dialogs.expect(QStringLiteral("Cost not numeric, please correct."));
        t.SaveButton->click();
    }
    retype(t.TFfuelPrevOD, QStringLiteral("12,000"));
    retype(t.TFfuelcost, QStringLiteral("$45.10"));
    retype(t.tffueldate, QStringLiteral("13/45/2024"));
    dialogs.expect(QStringLiteral("Date not valid, please correct."));
    t.SaveButton->click();
    dialogs.verifyAllShown();
    EXPECT_EQ(count(QStringLiteral("t_fuel")), 0);
    EXPECT_FALSE(scalar(QStringLiteral("SELECT count(*) FROM Fuelcounters_DBT WHERE year_vehicle <> '0000Bus'")).toInt64());

    retype(t.tffueldate, QStringLiteral("3/14/2024"));
    t.SaveButton->click();
    EXPECT_EQ(count(QStringLiteral("t_fuel")), 1);
    EXPECT_EQ(number(QStringLiteral("SELECT odometer FROM t_fuel")), 12345);
    EXPECT_EQ(number(QStringLiteral("SELECT cost FROM t_fuel")), 45.1);
}

TEST_F(FuelPageTest, AFillSavedFromTheSaveQuestionIsStoredUnderTheChosenVehicle)
{
    storeFill(QStringLiteral("Bus"), 1000, 0, 20, 80);
    storeFill(QStringLiteral("Bus"), 1250, 1000, 25, 100);
    chooseVehicle(*this, bus, QStringLiteral("Bus"));
    auto page = openFuel();
    ccFuel_Data& t = *page->ccFuel_Data1;

    typeFill(t, QStringLiteral("Asked"), 1500);
    dialogs.expect(QStringLiteral("Do you want to save changes to Vehicle Fuel Record?"), Button::Action);
    t.LBFuel->SetListIndex(0);
    settle();
    dialogs.verifyAllShown();
    EXPECT_EQ(scalar(QStringLiteral("SELECT vehicle FROM t_fuel WHERE location = 'Asked'")).toString(), QStringLiteral("Bus"));
    EXPECT_EQ(count(QStringLiteral("t_fuel")), 3);
}

// Save answered in the row question for a stored fill, on either tab: the
// list is filled again and the row at the position clicked opens, whichever
// fill now stands there (the edited one, when its new reading moved it there).
TEST_F(FuelPageTest, AnUpdateFromTheSaveQuestionOpensTheRowAtThePositionClicked)
{
    chooseVehicle(*this, bus, QStringLiteral("Bus"));
    struct Tab {
        const FuelRecords::FillKind* kind;
        const char* table;
        const char* question;
    };
    const Tab tabs[] = {{&FuelRecords::Fuel(), "t_fuel", "Do you want to save changes to Vehicle Fuel Record?"},
                        {&FuelRecords::DEF(), "t_def", "Do you want to save changes to Vehicle DEF Record?"}};
    const struct {
        const char* odometer;   // typed into the first fill
        int clicked;
        const char* opened;     // odometer shown afterwards
    } cases[] = {
        {"1700", 1, "1,600.0"},   // the first fill moved to the end
        {"1100", 1, "1,250.0"},   // it stayed first
    };
    for (const Tab& tab : tabs) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(tab.table) + " " + c.odometer);
            exec(QStringLiteral("DELETE FROM t_fuel"));
            exec(QStringLiteral("DELETE FROM t_def"));
            for (double odometer : {1000.0, 1250.0, 1600.0})
                FuelRecords::InsertFuel(*tab.kind, fillEntry(QStringLiteral("Bus"), odometer, 0, 20, 80));
            auto page = openFuel();
            const bool fuel = tab.kind == &FuelRecords::Fuel();
            page->FuelTab->setCurrentWidget(fuel ? page->ccFuel_Data1->parentWidget()
                                                 : page->ccFuel_DEF1->parentWidget());
            platform::ListBox& list = fuel ? *page->ccFuel_Data1->LBFuel : *page->ccFuel_DEF1->LBDEF;
            QLineEdit& odometer = fuel ? *page->ccFuel_Data1->tffuelodom : *page->ccFuel_DEF1->tfDEFodom;
            QAbstractButton& save = fuel ? static_cast<QAbstractButton&>(*page->ccFuel_Data1->SaveButton)
                                         : static_cast<QAbstractButton&>(*page->ccFuel_DEF1->BtnDEFSave);
            list.SetListIndex(0);
            settle();
            retype(&odometer, QString::fromLatin1(c.odometer));
            dialogs.expect(QString::fromLatin1(tab.question), Button::Action);
            list.SetListIndex(c.clicked);
            settle();
            dialogs.verifyAllShown();
            EXPECT_EQ(list.ListIndex(), c.clicked);
            EXPECT_EQ(odometer.text(), QString::fromLatin1(c.opened));
            EXPECT_EQ(save.text(), RecordEditor::kNew);
        }
    }
}

// Save answered in the row question but refused: the row chosen stays
// selected, the edited fill stays on the form, and a corrected Save writes it.
TEST_F(FuelPageTest, ASaveRefusedInTheRowQuestionKeepsTheChosenRowAndTheEdits)
{
    auto page = openWithTwoFillsOnEachTab();
    const std::pair<FillForm*, const char*> tabs[] = {
        {&page->ccFuel_Data1->Form(), "t_fuel"},
        {&page->ccFuel_DEF1->Form(), "t_def"},
    };
    for (const auto& [form, table] : tabs) {
        SCOPED_TRACE(table);
        const FillControls& c = form->Controls();
        page->FuelTab->setCurrentWidget(c.list->parentWidget()->parentWidget());
        ASSERT_EQ(c.list->ListIndex(), 1);
        retype(c.odometer, QStringLiteral("abc"));
        dialogs.expect(QStringLiteral("Do you want to save changes to "), Button::Action);
        dialogs.expect(QStringLiteral("Odometer not numeric, please correct."));
        c.list->SetListIndex(0);
        settle();
        dialogs.verifyAllShown();
        EXPECT_EQ(c.list->ListIndex(), 0);
        EXPECT_EQ(c.odometer->text(), QStringLiteral("abc"));
        EXPECT_EQ(c.saveButton->text(), RecordEditor::kSave);
        EXPECT_EQ(c.deleteButton->text(), RecordEditor::kCancel);

        retype(c.odometer, QStringLiteral("1500"));
        c.saveButton->click();
        EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(odometer) FROM %1").arg(QLatin1String(table))).toString(),
                  QStringLiteral("1000.0,1500.0"));
    }
}

// A refill that finds no fill left empties the form quietly; the delete of
// the only fill empties it as an edit (the contract checks that).
TEST_F(FuelPageTest, ARefillWithNoFillLeftEmptiesTheFormAtRest)
{
    chooseVehicle(*this, bus, QStringLiteral("Bus"));
    storeFill(QStringLiteral("Bus"), 1000, 0, 20, 80);
    auto page = openFuel();
    ccFuel_Data& t = *page->ccFuel_Data1;
    ASSERT_EQ(t.LBFuel->ListIndex(), 0);
    exec(QStringLiteral("DELETE FROM t_fuel"));
    t.Form().ForgetCount();
    page->RefreshAll();
    settle();
    EXPECT_EQ(t.LBFuel->ListCount(), 0);
    EXPECT_TRUE(t.tffuelodom->text().isEmpty());
    EXPECT_FALSE(t.Editor().HasUnsavedEdits());
    EXPECT_EQ(t.SaveButton->text(), RecordEditor::kNew);
    EXPECT_EQ(t.BtnFuelDel->text(), RecordEditor::kDelete);
}

// Opened with no fill of the chosen vehicle to show, the form keeps what it
// was laid out with, as an opening during start-up leaves it; the first New
// empties it.
TEST_F(FuelPageTest, AnOpeningWithNoFillToShowKeepsTheLaidOutTexts)
{
    chooseVehicle(*this, bus, QStringLiteral("Bus"));
    for (const bool otherVehiclesFills : {false, true}) {
        SCOPED_TRACE(otherVehiclesFills ? "a fill of another vehicle" : "no fill stored");
        exec(QStringLiteral("DELETE FROM t_fuel"));
        if (otherVehiclesFills)
            storeFill(QStringLiteral("Car"), 1000, 0, 20, 80);
        auto page = openFuel();
        ccFuel_Data& t = *page->ccFuel_Data1;
        ASSERT_EQ(t.LBFuel->ListCount(), 0);
        EXPECT_EQ(t.fldfuerec->text(), otherVehiclesFills ? QStringLiteral("1") : QStringLiteral("0"));
        expectLaidOutUntilNew(t.Form().Controls(), t.Editor(), {{t.laAPUgalused, "Gallons Used"}, {t.laAPUCost, "Cost"}});
        t.BtnFuelDel->click();   // Cancel
    }
}

TEST_F(FuelPageTest, DeletingRelinksTheChainAndAVanishedFillIsNotRewritten)
{
    storeFill(QStringLiteral("Bus"), 1000, 0, 20, 80);
    const qint64 middle = storeFill(QStringLiteral("Bus"), 1250, 1000, 25, 100);
    storeFill(QStringLiteral("Bus"), 1600, 1250, 35, 140);
    chooseVehicle(*this, bus, QStringLiteral("Bus"));
    auto page = openFuel();
    ccFuel_Data& t = *page->ccFuel_Data1;

    t.LBFuel->SetListIndex(1);
    dialogs.expect(QStringLiteral("Do you want to delete the selected record?"));
    t.BtnFuelDel->click();
    dialogs.verifyAllShown();
    EXPECT_EQ(count(QStringLiteral("t_fuel")), 2);
    EXPECT_EQ(column(t, 5), (QStringList{"0.0", "1,000.0"}));
    EXPECT_EQ(number(QStringLiteral("SELECT distance FROM t_fuel WHERE odometer = 1600")), 600);
    EXPECT_EQ(t.fldfuerec->text(), QStringLiteral("2"));
    EXPECT_EQ(number(QStringLiteral("SELECT cost_total FROM Fuelcounters_DBT WHERE year_vehicle = '2024Bus'")), 220);
    EXPECT_NE(middle, -1);

    // The fill in the form vanished behind the page's back: nothing is written.
    t.LBFuel->SetListIndex(0);
    const qint64 shown = t.FTfuelID->text().toLongLong();
    exec(QStringLiteral("DELETE FROM t_fuel WHERE id = %1").arg(shown));
    retype(t.TFfuelcost, QStringLiteral("$1.00"));
    dialogs.expect(QStringLiteral("Error updating Vehicle Fuel record=ccFuel_Data.FuelUpdate"));
    t.SaveButton->click();
    dialogs.verifyAllShown();
    EXPECT_EQ(count(QStringLiteral("t_fuel")), 1);
    EXPECT_EQ(t.SaveButton->text(), RecordEditor::kSave);

    // Cancel drops the edit and shows the stored fill again.
    t.BtnFuelDel->click();
    EXPECT_EQ(t.SaveButton->text(), RecordEditor::kNew);
}

TEST_F(FuelPageTest, SelectedLineTotalsAndTheSwitch)
{
    storeThreeBusFills();
    auto page = openFuel();
    ccFuel_Data& t = *page->ccFuel_Data1;
    // "All": the switch stays off.
    dialogs.expect(QStringLiteral("Please select one Vehicle, otherwise calculation will be meaningless."));
    t.pbFuelTotSel->click();
    EXPECT_EQ(t.pbFuelTotSel->text(), QStringLiteral("OFF"));

    pick(*page, QStringLiteral("Bus"));
    t.pbFuelTotSel->click();
    EXPECT_EQ(t.pbFuelTotSel->text(), QStringLiteral("ON"));
    t.LBFuel->SetListIndex(-1);
    t.LBFuel->SetSelected(1, true);
    t.LBFuel->SetSelected(2, true);
    t.pbFuelTotUpd->click();
    EXPECT_EQ(t.tffueltotcost->text(), QStringLiteral("$70.00"));
    EXPECT_EQ(t.tffueltotgal->text(), QStringLiteral("22.0"));
    EXPECT_EQ(t.tffueltotdis->text(), QStringLiteral("450.0"));
    EXPECT_EQ(t.tffueltotpergal->text(), QStringLiteral("$3.18"));
    EXPECT_EQ(t.tffueltotcostpermile->text(), QStringLiteral("$0.16"));
    EXPECT_EQ(t.tffueltotmpg->text(), QStringLiteral("20.45"));

    t.pbFuelTotSel->click();
    EXPECT_EQ(t.pbFuelTotSel->text(), QStringLiteral("OFF"));
    EXPECT_EQ(t.LBFuel->SelectionMode(), platform::ListBox::SelectionType::Single);
    EXPECT_EQ(t.tffueltotgal->text(), QStringLiteral("32.0"));
    dialogs.verifyAllShown();
}

// A screen reader hears the selected-line switch by its caption and its
// mode, on either tab: the caption alone hid whether the totals are of
// every row or of the selected ones.
TEST_F(FuelPageTest, TheSelectedLineSwitchReadsItsModeToAScreenReader)
{
    storeThreeBusFills();
    FuelRecords::InsertFuel(FuelRecords::DEF(), fillEntry(QStringLiteral("Bus"), 1000, 0, 2, 9));
    chooseVehicle(*this, bus, QStringLiteral("Bus"));
    auto page = openFuel();
    for (QPushButton* button : {page->ccFuel_Data1->pbFuelTotSel, page->ccFuel_DEF1->pbDEFTotSel}) {
        SCOPED_TRACE(button->objectName().toStdString());
        const auto heard = [button] { return QAccessible::queryAccessibleInterface(button)->text(QAccessible::Name); };
        EXPECT_EQ(heard(), QStringLiteral("Selected Line Calculation OFF"));
        button->click();
        EXPECT_EQ(button->text(), QStringLiteral("ON"));
        EXPECT_EQ(heard(), QStringLiteral("Selected Line Calculation ON"));
        button->click();
        EXPECT_EQ(heard(), QStringLiteral("Selected Line Calculation OFF"));
    }
}

// The selected-line switch turned off while the form holds edits (of the
// fill on show, or of a new fill typed) leaves them on show, still to be
// saved, and counts every row again; before, its refill showed the last
// fill in their place without a word. With nothing edited it shows the last
// fill, as before.
TEST_F(FuelPageTest, TheSelectedLineSwitchTurnedOffKeepsTheEditsOnShow)
{
    enum class Held { Nothing, EditedFill, NewFill };
    const struct {
        Held held;
        const char* odometer;   // on show once the switch is off
    } cases[] = {{Held::Nothing, "1,400.0"}, {Held::EditedFill, "1,000.0"}, {Held::NewFill, "5000"}};
    forEachFillTab([&](const FuelRecords::FillKind& kind, bool onFuel) {
        for (const auto& t : cases) {
            SCOPED_TRACE(int(t.held));
            exec(QStringLiteral("DELETE FROM ") + kind.table);
            std::unique_ptr<FuelContainerControl> page;
            FuelRecords::InsertFuel(kind, fillEntry(QStringLiteral("Bus"), 1000, 0, 10, 30));
            FuelRecords::InsertFuel(kind, fillEntry(QStringLiteral("Bus"), 1400, 1000, 10, 30));
            chooseVehicle(*this, bus, QStringLiteral("Bus"));
            const FillControls& c = openFirstFill(page, kind);
            settle();
            c.totalsSwitch->click();
            ASSERT_EQ(c.totalsSwitch->text(), QStringLiteral("ON"));
            if (t.held == Held::EditedFill) {
                retype(c.cost, QStringLiteral("77"));
            } else if (t.held == Held::NewFill) {
                c.saveButton->click();   // New
                if (!onFuel)
                    FillForm::SelectVehicle(*c.vehicle, QStringLiteral("Bus"));
                typeFigures(c, QStringLiteral("5000"));
                retype(c.previous, QStringLiteral("1400"));
            }
            c.totalsSwitch->click();
            settle();
            dialogs.verifyAllShown();
            EXPECT_EQ(c.totalsSwitch->text(), QStringLiteral("OFF"));
            EXPECT_EQ(c.list->SelectionMode(), platform::ListBox::SelectionType::Single);
            EXPECT_EQ(c.totUnits->text(), QStringLiteral("20.0"));
            EXPECT_EQ(c.odometer->text(), QLatin1String(t.odometer));
            if (t.held == Held::Nothing) {
                EXPECT_EQ(c.list->ListIndex(), 1);
                EXPECT_EQ(c.saveButton->text(), RecordEditor::kNew);
                continue;
            }
            EXPECT_EQ(c.saveButton->text(), RecordEditor::kSave);
            if (c.saveButton->text() != RecordEditor::kSave)
                continue;
            c.saveButton->click();
            settle();
            dialogs.verifyAllShown();
            if (t.held == Held::EditedFill)
                EXPECT_EQ(scalar(QStringLiteral("SELECT %1 FROM %2 WHERE odometer = 1000").arg(kind.costColumn, kind.table))
                              .toDouble(),
                          77);
            else
                EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE odometer = 5000").arg(kind.table)).toInt64(), 1);
        }
    });
}

// Turned off with several rows selected and edits held, the switch brings
// the list back to one row, the fill on show, and asks about the edits as a
// row change does: Save stores them once, Cancel keeps them on show, "Don't
// Save" shows the fill as stored. Nothing is stored unasked, and a new
// fill is never written twice or over the fill on show.
TEST_F(FuelPageTest, TheSelectedLineSwitchOffFromSeveralRowsAsksAboutTheEdits)
{
    const struct {
        bool newFill;
        Button answer;
        const char* costs;   // stored afterwards, by reading
        const char* odometer;   // on show afterwards
        bool stillEdited;
    } cases[] = {
        {false, Button::Action, "1000:77,1400:30,1800:30", "1,000.0", false},
        {false, Button::Cancel, "1000:30,1400:30,1800:30", "1,000.0", true},
        {false, Button::Alternate, "1000:30,1400:30,1800:30", "1,000.0", false},
        {true, Button::Action, "1000:30,1400:30,1800:30,5000:30", "1,000.0", false},
        {true, Button::Cancel, "1000:30,1400:30,1800:30", "5000", true},
        {true, Button::Alternate, "1000:30,1400:30,1800:30", "1,000.0", false},
    };
    forEachFillTab([&](const FuelRecords::FillKind& kind, bool onFuel) {
        for (const auto& t : cases) {
            SCOPED_TRACE(::testing::Message() << t.newFill << " " << int(t.answer));
            exec(QStringLiteral("DELETE FROM ") + kind.table);
            std::unique_ptr<FuelContainerControl> page;
            FuelRecords::InsertFuel(kind, fillEntry(QStringLiteral("Bus"), 1000, 0, 10, 30));
            FuelRecords::InsertFuel(kind, fillEntry(QStringLiteral("Bus"), 1400, 1000, 10, 30));
            FuelRecords::InsertFuel(kind, fillEntry(QStringLiteral("Bus"), 1800, 1400, 10, 30));
            chooseVehicle(*this, bus, QStringLiteral("Bus"));
            const FillControls& c = openFirstFill(page, kind);
            settle();
            c.totalsSwitch->click();
            ASSERT_EQ(c.totalsSwitch->text(), QStringLiteral("ON"));
            c.list->SetSelected(1, true);
            c.list->SetSelected(2, true);
            settle();
            ASSERT_EQ(c.list->SelectedCount(), 3);
            ASSERT_EQ(c.odometer->text(), QStringLiteral("1,000.0"));
            if (t.newFill) {
                c.saveButton->click();   // New
                if (!onFuel)
                    FillForm::SelectVehicle(*c.vehicle, QStringLiteral("Bus"));
                typeFigures(c, QStringLiteral("5000"));
                retype(c.previous, QStringLiteral("1800"));
            } else {
                retype(c.cost, QStringLiteral("77"));
            }
            dialogs.expect(QStringLiteral("Do you want to save changes to "), t.answer);
            c.totalsSwitch->click();
            settle();
            dialogs.verifyAllShown();
            EXPECT_EQ(c.totalsSwitch->text(), QStringLiteral("OFF"));
            EXPECT_EQ(c.list->SelectionMode(), platform::ListBox::SelectionType::Single);
            EXPECT_LE(c.list->SelectedCount(), 1);
            EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(cast(odometer AS int) || ':' || cast(%1 AS int)) "
                                            "FROM (SELECT * FROM %2 ORDER BY odometer)")
                                 .arg(kind.costColumn, kind.table))
                          .toString(),
                      QLatin1String(t.costs));
            EXPECT_EQ(c.odometer->text(), QLatin1String(t.odometer));
            EXPECT_EQ(c.saveButton->text() == RecordEditor::kSave, t.stillEdited);
        }
    });
}

// Turned off with nothing edited while the list cannot be read again: the
// list's error, the switch off and one row at most selectable; the fill on
// show stays, at rest, and counts no totals from the rows that went. The
// next refill lists every fill again.
TEST_F(FuelPageTest, TheSelectedLineSwitchOffWhoseRefillFailsLeavesTheFillOnShow)
{
    forEachFillTab([&](const FuelRecords::FillKind& kind, bool) {
        std::unique_ptr<FuelContainerControl> page;
        FuelRecords::InsertFuel(kind, fillEntry(QStringLiteral("Bus"), 1000, 0, 10, 30));
        FuelRecords::InsertFuel(kind, fillEntry(QStringLiteral("Bus"), 1400, 1000, 10, 30));
        chooseVehicle(*this, bus, QStringLiteral("Bus"));
        const FillControls& c = openFirstFill(page, kind);
        settle();
        c.totalsSwitch->click();
        c.list->SetSelected(1, true);
        settle();
        {
            testing_support::StatementFault fault(Data::MainDB->handle(), "SELECT id, vehicle");
            fault.spareFirst(1);   // the fill on show, read again as the list narrows to it
            dialogs.expect(kind.listError + QStringLiteral("interrupted\n") + kind.listWhere);
            c.totalsSwitch->click();
            settle();
            dialogs.verifyAllShown();
            EXPECT_EQ(fault.fired(), 1);
        }
        EXPECT_EQ(c.totalsSwitch->text(), QStringLiteral("OFF"));
        EXPECT_EQ(c.list->SelectionMode(), platform::ListBox::SelectionType::Single);
        EXPECT_EQ(c.list->ListCount(), 0);
        EXPECT_EQ(c.totUnits->text(), QStringLiteral("00.0"));
        EXPECT_EQ(c.odometer->text(), QStringLiteral("1,000.0"));
        EXPECT_EQ(c.saveButton->text(), RecordEditor::kNew);
        EXPECT_EQ(count(kind.table), 2);
        page->RefreshAll();
        settle();
        EXPECT_EQ(c.list->ListCount(), 2);
        EXPECT_EQ(c.totUnits->text(), QStringLiteral("20.0"));
    });
}

TEST_F(FuelPageTest, ExportChooserAndTheRecordMenuFollowTheTabOnShow)
{
    storeFill(QStringLiteral("Bus"), 1000, 0, 20, 80);
    auto page = openFuel();
    dialogs.expect(QStringLiteral("Vehicle Fuel/DEF Export"), Button::Cancel);
    page->HandleExport();
    files.answers.push_back(tmp.path());
    dialogs.expect(QStringLiteral("Vehicle Fuel/DEF Export"), Button::Alternate);
    dialogs.expect(QStringLiteral("DEF records exported: 0"));
    page->HandleExport();
    files.answers.push_back(tmp.path());
    dialogs.expect(QStringLiteral("Vehicle Fuel/DEF Export"), Button::Action);
    dialogs.expect(QStringLiteral("Fuel records exported: 1"));
    page->HandleExport();
    dialogs.verifyAllShown();
    EXPECT_TRUE(QFile::exists(QDir(tmp.path()).filePath(QStringLiteral("WMRL Export Fuel.csv"))));

    QStringList enabled;
    auto collect = [&enabled](const QString& item) { enabled << item; };
    page->Event_EnableMenuItems(collect);
    EXPECT_TRUE(enabled.contains(QStringLiteral("RecordNew")));
    EXPECT_TRUE(enabled.contains(QStringLiteral("RecordDelete")));
    EXPECT_TRUE(enabled.contains(QStringLiteral("SortFuelByOdometer")));
    EXPECT_TRUE(page->SortMenuCommand(QStringLiteral("SortFuelByOdometer")));
    EXPECT_EQ(page->ccFuel_Data1->LBFuel->SortedColumn(), 12);
    enabled.clear();
    page->FuelTab->setCurrentIndex(2);
    page->Event_EnableMenuItems(collect);
    EXPECT_FALSE(enabled.contains(QStringLiteral("RecordNew")));
    EXPECT_FALSE(page->RecordMenuCommand(RecordCommand::New));
}

// Under "All" the Fuel tab's New button is off and Record > New is on: the
// menu's New opens the vehicle menu, and once a vehicle is chosen it begins
// a fill as the button does.
TEST_F(FuelPageTest, RecordNewUnderAllOpensTheVehicleMenu)
{
    storeFill(QStringLiteral("Bus"), 1000, 0, 20, 80);
    chooseVehicle(*this, -1, QStringLiteral("All"));
    auto page = openFuel();
    ccFuel_Data& t = *page->ccFuel_Data1;
    ASSERT_FALSE(t.SaveButton->isEnabled());
    QStringList enabled;
    page->Event_EnableMenuItems([&enabled](const QString& item) { enabled << item; });
    EXPECT_TRUE(enabled.contains(QStringLiteral("RecordNew")));

    platform::PopupMenu* vehicles = page->VehiclePopup();
    EXPECT_TRUE(page->RecordMenuCommand(RecordCommand::New));
    EXPECT_TRUE(vehicles->view()->isVisible());
    EXPECT_FALSE(t.FTfuelID->text().isEmpty());   // the fill on show stays
    vehicles->hidePopup();
    EXPECT_EQ(QApplication::focusWidget(), vehicles);

    pick(*page, QStringLiteral("Bus"));
    ASSERT_TRUE(t.SaveButton->isEnabled());
    EXPECT_TRUE(page->RecordMenuCommand(RecordCommand::New));
    settle();
    EXPECT_FALSE(vehicles->view()->isVisible());
    EXPECT_TRUE(t.FTfuelID->text().isEmpty());   // a new fill begun
}

// Under "All" the Fuel tab's Save button is off, yet a stored fill may be
// edited there: Record > Save is on while the button reads "Save" and saves
// the fill as the row question's Save does; a refused save keeps the edits.
TEST_F(FuelPageTest, RecordSaveUnderAllSavesTheEditedFill)
{
    storeFill(QStringLiteral("Bus"), 1000, 0, 20, 80);
    storeFill(QStringLiteral("Car"), 300, 0, 10, 30);
    chooseVehicle(*this, -1, QStringLiteral("All"));
    auto page = openFuel();
    ccFuel_Data& t = *page->ccFuel_Data1;
    t.LBFuel->SetListIndex(0);
    settle();
    ASSERT_EQ(t.tffuelodom->text(), QStringLiteral("1,000.0"));

    retype(t.tffuelodom, QStringLiteral("abc"));
    ASSERT_EQ(t.SaveButton->text(), RecordEditor::kSave);
    EXPECT_FALSE(t.SaveButton->isEnabled());
    QStringList enabled;
    page->Event_EnableMenuItems([&enabled](const QString& item) { enabled << item; });
    EXPECT_TRUE(enabled.contains(QStringLiteral("RecordSave")));
    EXPECT_FALSE(enabled.contains(QStringLiteral("RecordNew")));

    dialogs.expect(QStringLiteral("Odometer not numeric, please correct."));
    EXPECT_TRUE(page->RecordMenuCommand(RecordCommand::Save));
    dialogs.verifyAllShown();
    EXPECT_EQ(t.tffuelodom->text(), QStringLiteral("abc"));
    EXPECT_EQ(t.SaveButton->text(), RecordEditor::kSave);

    retype(t.tffuelodom, QStringLiteral("1100"));
    EXPECT_TRUE(page->RecordMenuCommand(RecordCommand::Save));
    dialogs.verifyAllShown();
    EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(odometer) FROM t_fuel WHERE vehicle = 'Bus'")).toString(),
              QStringLiteral("1100.0"));
    EXPECT_EQ(t.SaveButton->text(), RecordEditor::kNew);
    EXPECT_FALSE(t.SaveButton->isEnabled());
    EXPECT_EQ(t.LBFuel->ListIndex(), 0);
    EXPECT_EQ(t.tffuelodom->text(), QStringLiteral("1,100.0"));

    // A vehicle chosen while the edits wait: the menu's Save lets the list
    // follow it, and New fills may be begun again.
    retype(t.TFfuelcost, QStringLiteral("82"));
    pick(*page, QStringLiteral("Car"));
    EXPECT_EQ(column(t, 0), (QStringList{"Bus", "Car"}));
    EXPECT_TRUE(page->RecordMenuCommand(RecordCommand::Save));
    settle();
    EXPECT_EQ(number(QStringLiteral("SELECT cost FROM t_fuel WHERE vehicle = 'Bus'")), 82);
    EXPECT_EQ(column(t, 0), QStringList{"Car"});
    EXPECT_TRUE(t.SaveButton->isEnabled());
    EXPECT_TRUE(t.PickVehicleLabel->isHidden());
}

TEST_F(FuelPageTest, ALoadShowsTheStoredFillAndNewDEFCarriesItOver)
{
    const qint64 id = storeFill(QStringLiteral("Bus"), 12345.67, 0, 50, 200);
    exec(QStringLiteral("UPDATE t_fuel SET APUHrGal = '2', APUuse = '3', FuelAPU = 0, Exclude = 1, "
                        "paytype = 'Gone', location = '' WHERE id = %1").arg(id));
    chooseVehicle(*this, bus, QStringLiteral("Bus"));
    auto page = openFuel();
    ccFuel_Data& t = *page->ccFuel_Data1;
    EXPECT_EQ(t.FTfuelID->text(), QString::number(id));
    EXPECT_EQ(t.tffuelodom->text(), QStringLiteral("12,345.7"));
    EXPECT_EQ(t.TFfuelcost->text(), QStringLiteral("$200.00"));
    EXPECT_TRUE(t.cbExclude->isChecked());
    EXPECT_EQ(t.laAPUgalused->text(), QStringLiteral("6.00"));
    EXPECT_EQ(t.laAPUCost->text(), QStringLiteral("$24.00"));
    EXPECT_TRUE(t.rtFuelAPU->isHidden());
    EXPECT_EQ(t.pufuelpaytype->ListIndex(), -1);   // no longer offered
    EXPECT_EQ(t.cobFuelLoc->ListIndex(), 0);
    EXPECT_TRUE(t.laLBRow->isHidden());
    EXPECT_EQ(t.LBFuel->Cell(0, 9), QStringLiteral("6.00"));

    t.pbDEFNew->click();
    EXPECT_EQ(page->FuelTab->currentIndex(), 1);
}

// The APU box: green and shown before any fill is loaded, as after a tick;
// an untick hides it in its other colour and resets its figures.
TEST_F(FuelPageTest, TheAPUBoxFollowsItsMark)
{
    chooseVehicle(*this, bus, QStringLiteral("Bus"));
    auto page = openFuel();
    ccFuel_Data& t = *page->ccFuel_Data1;
    const QColor green(0x00, 0xFF, 0x00);
    const QColor off(0xFF, 0xE9, 0xAA);
    EXPECT_FALSE(t.rtFuelAPU->isHidden());
    EXPECT_EQ(t.rtFuelAPU->palette().color(QPalette::Window), green);
    t.tfFuelAPUGPH->setText(QStringLiteral("2"));
    t.tffuelAPUHrs->setText(QStringLiteral("3"));
    t.laAPUgalused->setText(QStringLiteral("6.00"));
    t.laAPUCost->setText(QStringLiteral("$24.00"));
    struct Case {
        bool ticked;
        QColor colour;
        bool shown;
        const char* perHour;
        const char* hours;
    };
    for (const Case& k : {Case{true, green, true, "2", "3"}, Case{false, off, false, "0.00", "0.0"},
                          Case{true, green, true, "0.00", "0.0"}}) {
        SCOPED_TRACE(k.ticked);
        t.cbFuelAPU->setChecked(k.ticked);
        EXPECT_EQ(t.rtFuelAPU->palette().color(QPalette::Window), k.colour);
        EXPECT_EQ(!t.rtFuelAPU->isHidden(), k.shown);
        EXPECT_EQ(t.tfFuelAPUGPH->text(), QLatin1String(k.perHour));
        EXPECT_EQ(t.tffuelAPUHrs->text(), QLatin1String(k.hours));
        EXPECT_EQ(t.SaveButton->text(), RecordEditor::kSave);
    }
    EXPECT_TRUE(t.laAPUgalused->text().isEmpty());
    EXPECT_TRUE(t.laAPUCost->text().isEmpty());
}

// Even rows are shaded down to the bottom of the list, the empty rows below
// the last fill included.
TEST_F(FuelPageTest, EvenRowsAreShadedBelowTheLastFillToo)
{
    storeFill(QStringLiteral("Bus"), 1000, 0, 20, 80);
    chooseVehicle(*this, bus, QStringLiteral("Bus"));
    auto page = openFuel();
    page->resize(1150, 680);
    settle();
    expectStripesBelowTheOneFill(*page->ccFuel_Data1->LBFuel);
}

// The list's columns take a little more than its width and it does not
// scroll sideways: the last one, the APU's cost, ends at the list's edge, so
// its amount shows to the last cent, with or without the vertical scroll bar.
TEST_F(FuelPageTest, TheAPUCostShowsWholeAtTheListsRightEdge)
{
    FuelRecords::FuelEntry e = fillEntry(QStringLiteral("Bus"), 1000, 0, 50, 200);
    e.apuPerHour = 2;
    e.apuHours = 3;
    FuelRecords::InsertFuel(FuelRecords::Fuel(), e);
    chooseVehicle(*this, bus, QStringLiteral("Bus"));
    auto page = openFuel();
    page->resize(1150, 680);
    page->show();
    settle();
    platform::ListBox& list = *page->ccFuel_Data1->LBFuel;
    for (int fills : {1, 40}) {
        SCOPED_TRACE(fills);
        for (int i = list.ListCount(); i < fills; ++i)
            storeFill(QStringLiteral("Bus"), 1000 + 100 * i, 900 + 100 * i, 10, 30);
        page->ccFuel_Data1->FuelPopLB();
        settle();
        EXPECT_EQ(list.verticalScrollBar()->isVisible(), fills > 1);
        ASSERT_EQ(list.Cell(0, 10), QStringLiteral("$24.00"));
        const int right = list.columnViewportPosition(10) + list.columnWidth(10);
        EXPECT_LE(right, list.viewport()->width());
        EXPECT_GE(list.columnWidth(10), list.fontMetrics().horizontalAdvance(list.Cell(0, 10)));
    }
}

// The Summary tab's page sits inset where the Fuel tab's fills its tab: 20
// from the left and the bottom, 13 from the right, at any page size.
TEST_F(FuelPageTest, TheSummaryIsInsetInItsTab)
{
    auto page = openFuel();
    for (const QSize size : {QSize(1100, 700), QSize(1150, 680), QSize(1366, 768)}) {
        SCOPED_TRACE(size.width());
        page->resize(size);
        auto frameOn = [&page](int tab, QWidget* sub) {
            page->FuelTab->setCurrentIndex(tab);
            settle();
            return QRect(sub->mapTo(page.get(), QPoint(0, 0)), sub->size());
        };
        const QRect fuel = frameOn(0, page->ccFuel_Data1);
        const QRect summary = frameOn(2, page->ccFuel_Sum1);
        EXPECT_EQ(summary.left() - fuel.left(), 20);
        EXPECT_EQ(summary.top(), fuel.top());
        EXPECT_EQ(fuel.right() - summary.right(), 13);
        EXPECT_EQ(fuel.bottom() - summary.bottom(), 20);
    }
}

// The figure captions line up with their figures: "Fuel MPG*" to the right,
// the total cost per distance caption centred over its total.
TEST_F(FuelPageTest, FigureCaptionsAlignAsLaidOut)
{
    auto page = openFuel();
    ccFuel_Data& t = *page->ccFuel_Data1;
    const std::pair<QLabel*, Qt::Alignment> captions[] = {
        {t.laFuelWdGal42, Qt::AlignRight}, {t.laFuelwd6, Qt::AlignHCenter}, {t.laFuelWdGal2, Qt::AlignLeft}};
    for (const auto& [label, align] : captions)
        EXPECT_EQ(label->alignment() & Qt::AlignHorizontal_Mask, align) << label->objectName().toStdString();
}

// The Fuel tab opens with its laid-out captions for gallons and miles; other
// unit words are carried from the start.
TEST_F(FuelPageTest, TheFuelTabOpensWithTheCaptionsOfItsUnitWords)
{
    struct Case {
        const char* fuel;
        const char* distance;
        QStringList captions;   // cost per unit, quantity, per unit, total, overall, per distance, APU per hour, used
    };
    const Case cases[] = {
        {"Gallon", "Mile",
         {"Fuel Cost Per Gallon", "Fuel Gallons", "Fuel MPG*", "Fuel  Total Gallons", "Fuel Overall MPG*",
          "Fuel Cost Per Mile*", "Gallons Per Hour", "Gallons Used"}},
        {"Liter", "Mile",
         {"Cost per Fuel Liter", "Fuel Liters", "Fuel MPL", "Total Fuel Liter", "Overall Fuel MPL", "Cost per Fuel Mile",
          "Liters Per Hour", "Liters  Used"}},
        {"Gallon", "Kilometer",
         {"Cost per Fuel Gallon", "Fuel Gallons", "Fuel KPG", "Total Fuel Gallon", "Overall Fuel KPG",
          "Cost per Fuel Kilometer", "Gallons Per Hour", "Gallons  Used"}},
    };
    const QString fuelWord = GlobalModule::PrefUnitFuel;
    const QString distanceWord = GlobalModule::prefUnitDis;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.fuel + std::string(" ") + k.distance);
        GlobalModule::PrefUnitFuel = QLatin1String(k.fuel);
        GlobalModule::prefUnitDis = QLatin1String(k.distance);
        auto page = openFuel();
        const ccFuel_Data& t = *page->ccFuel_Data1;
        EXPECT_EQ((QStringList{t.laFuelWdGal->text(), t.laFuelWdGal2->text(), t.laFuelWdGal42->text(),
                               t.lafuelwd->text(), t.laFuelwd5->text(), t.laFuelwd6->text(), t.laFuelwd7->text(),
                               t.laFuelwd8->text()}),
                  k.captions);
        EXPECT_EQ(t.laFuelWdGal3->text(), k.captions.front());
    }
    GlobalModule::PrefUnitFuel = fuelWord;
    GlobalModule::prefUnitDis = distanceWord;
}

// The selected-line switch and the "?" buttons of both tabs are bold at the
// size the platform gives buttons, whatever that size is.
TEST_F(FuelPageTest, TheSwitchesAndHelpButtonsAreBoldAtThePlatformsSize)
{
    const QFont platformFont = QApplication::font();
    QFont larger = platformFont;
    larger.setPixelSize(17);
    QApplication::setFont(larger);
    auto page = openFuel();
    QApplication::setFont(platformFont);
    ccFuel_Data& fuel = *page->ccFuel_Data1;
    ccDEF_DEF& def = *page->ccFuel_DEF1;
    for (QWidget* w : std::initializer_list<QWidget*>{fuel.pbFuelTotSel, fuel.BevelButton1, fuel.BevelButton2,
                                                      def.pbDEFTotSel, def.BevelButton1, def.BevelButton2}) {
        SCOPED_TRACE(w->objectName().toStdString());
        EXPECT_TRUE(w->font().bold());
        EXPECT_EQ(w->font().pixelSize(), 17);
    }
}

TEST_F(FuelPageTest, BothFillListsDrawThinColumnLinesAndNoRowLines)
{
    auto page = openFuel();
    for (const platform::ListBox* list : {page->ccFuel_Data1->LBFuel, page->ccFuel_DEF1->LBDEF}) {
        SCOPED_TRACE(list->objectName().toStdString());
        EXPECT_TRUE(list->VerticalGridLines());
        EXPECT_FALSE(list->HorizontalGridLines());
    }
}

// The three tabs' forms stand at their frames on the page, wherever the
// style puts the tab page, and their lists grow with the page.
TEST_F(FuelPageTest, TabFormsStandAtTheirFramesOnThePage)
{
    auto page = openFuel();
    FuelContainerControl& p = *page;
    const struct {
        const char* name;
        QWidget* control;
        int tab;
        QRect frame;
    } cases[] = {
        {"fuel form", p.ccFuel_Data1, 0, QRect(0, 99, 1100, 601)},
        {"fuel list", p.ccFuel_Data1->LBFuel, 0, QRect(20, 119, 1060, 278)},
        {"DEF form", p.ccFuel_DEF1, 1, QRect(0, 99, 1100, 601)},
        {"DEF list", p.ccFuel_DEF1->LBDEF, 1, QRect(16, 101, 1063, 296)},
        {"summary", p.ccFuel_Sum1, 2, QRect(20, 99, 1067, 581)},
        {"summary list", p.ccFuel_Sum1->lbFuelSum, 2, QRect(40, 119, 819, 541)},
    };
    p.show();
    for (const QSize size : {QSize(1100, 700), QSize(1150, 596), QSize(1366, 690)}) {
        p.resize(size);
        for (const auto& c : cases) {
            p.FuelTab->setCurrentIndex(c.tab);
            settle();
            const QRect want = c.frame.adjusted(0, 0, size.width() - 1100, size.height() - 700);
            EXPECT_EQ(QRect(c.control->mapTo(&p, QPoint(0, 0)), c.control->size()), want)
                << c.name << " at " << size.width() << "x" << size.height();
        }
    }
}

TEST_F(FuelPageTest, TheFormsButtonsBoxesAndCaptionsStandWhereTheTabLaysThemOut)
{
    auto page = openFuel();
    ccFuel_Data& t = *page->ccFuel_Data1;
    // Laid out on 997 x 640, kept at their distance from the bottom edge.
    const int lift = 640 - t.height();
    struct Case {
        QWidget* w;
        int left;
        int top;   // -1: a caption, placed by its text's height
    };
    const Case cases[] = {
        {t.BevelButton2, 178, 509},  {t.BevelButton1, 654, 548}, {t.cbExclude, 579, 547},
        {t.cbFuelAPU, 762, 459},     {t.rtFuelAPU, 780, 488},    {t.Label1[2], 214, -1},
        {t.laFuelWdGal, 584, -1},    {t.lafuelwd, 63, -1},       {t.Label1[10], 818, -1},
        {t.Label1[11], 673, -1},     {t.pbFuelTotSel, 815, 376}, {t.pbFuelTotUpd, 868, 378},
        {t.pbFuelCalUnits, 842, 435}, {t.pbDEFNew, 20, 603},     {t.FTfuelID, 12, 571},
        {t.fldfuerec, 13, 584},      {t.lafueldis, 226, 575},   {t.lafuelcpg, 584, 485},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.w->objectName().toStdString());
        EXPECT_EQ(c.w->x(), c.left);
        if (c.top >= 0) {
            EXPECT_EQ(c.w->y() + lift, c.top);
        }
    }
    // The two command buttons keep their distance from the right edge too.
    const int wider = t.width() - 997;
    EXPECT_EQ(t.BtnFuelDel->geometry(), QRect(805 + wider, 603 - lift, 80, 20));
    EXPECT_EQ(t.SaveButton->geometry(), QRect(897 + wider, 603 - lift, 80, 20));
    // The APU box holds its fields at their places.
    EXPECT_EQ(t.tfFuelAPUGPH->geometry(), QRect(784 - 780, 505 - 488, 80, 22));
    EXPECT_EQ(t.tffuelAPUHrs->geometry(), QRect(786 - 780, 541 - 488, 80, 22));
}

TEST_F(FuelPageTest, TheFillsFieldsAndAPUBoxKeepBlackTextUnderADarkAppearance)
{
    const DarkAppearance dark;
    auto page = openFuel();
    ccFuel_Data& t = *page->ccFuel_Data1;
    for (const QLineEdit* field : {t.tffueldate, t.tffuelodom, t.tffuelgal, t.TFfuelcost, t.TFfuelPrevOD,
                                   t.tfFuelAPUGPH, t.tffuelAPUHrs}) {
        SCOPED_TRACE(field->objectName().toStdString());
        EXPECT_EQ(field->palette().color(QPalette::Active, QPalette::Base), QColor(Qt::white));
        EXPECT_EQ(field->palette().color(QPalette::Active, QPalette::Text), QColor(Qt::black));
    }
    // The APU box's border and its captions and figures stand on its green.
    for (const QWidget* w : std::initializer_list<const QWidget*>{t.rtFuelAPU, t.laFuelwd7, t.laFuelwd8, t.Label1[0],
                                                                  t.Label1[1], t.laAPUgalused, t.laAPUCost}) {
        SCOPED_TRACE(w->objectName().toStdString());
        EXPECT_EQ(w->palette().color(QPalette::Active, QPalette::WindowText), QColor(Qt::black));
    }
}

// Places named alike but for letter case are two places: each tab's fill
// shows its own, and a save of another field keeps it.
TEST_F(FuelPageTest, AFillsPlaceShowsAsItselfBesideItsLetterCaseTwin)
{
    chooseVehicle(*this, bus, QStringLiteral("Bus"));
    for (const FuelRecords::FillKind* kind : {&FuelRecords::Fuel(), &FuelRecords::DEF()}) {
        FuelRecords::InsertFuel(*kind, fillEntry(QStringLiteral("Bus"), 1000, 0, 10, 30));
        FuelRecords::InsertFuel(*kind, fillEntry(QStringLiteral("Bus"), 1400, 1000, 10, 30));
    }
    for (const char* table : {"t_fuel", "t_def"})
        exec(QStringLiteral("UPDATE %1 SET location = CASE WHEN odometer < 1200 THEN 'Pilot' ELSE 'PILOT' END")
                 .arg(QLatin1String(table)));
    auto page = openFuel();
    using Tab = std::pair<FillForm*, const char*>;
    for (const auto& [form, table] : {Tab{&page->ccFuel_Data1->Form(), "t_fuel"}, Tab{&page->ccFuel_DEF1->Form(), "t_def"}}) {
        const FillControls& c = form->Controls();
        page->FuelTab->setCurrentWidget(c.list->parentWidget()->parentWidget());
        for (int row = 0; row < 2; ++row) {
            c.list->SetListIndex(row);
            const QString where = QStringLiteral("SELECT location FROM %1 WHERE id = %2").arg(QLatin1String(table), c.id->text());
            const QString own = scalar(where).toString();
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(QLatin1String(table), own).toStdString());
            EXPECT_EQ(c.location->Text(), own);
            retype(c.cost, QStringLiteral("31"));
            c.saveButton->click();
            dialogs.verifyAllShown();
            EXPECT_EQ(scalar(where).toString(), own);
        }
    }
}

// A DEF fill stored with no vehicle, listed under "All", shows the first
// vehicle; a save of another field keeps the vehicle empty, and one the user
// then picks is stored. (The Fuel tab saves nothing under "All".)
TEST_F(FuelPageTest, AnEmptyStoredVehicleStaysEmptyOnAnUntouchedSave)
{
    chooseVehicle(*this, -1, QStringLiteral("All"));
    FuelRecords::InsertFuel(FuelRecords::DEF(), fillEntry(QStringLiteral("Bus"), 1000, 0, 10, 30));
    auto page = openFuel();
    const FillControls& c = page->ccFuel_DEF1->Form().Controls();
    page->FuelTab->setCurrentWidget(c.list->parentWidget()->parentWidget());
    for (const char* value : {"NULL", "''"}) {
        SCOPED_TRACE(value);
        exec(QStringLiteral("UPDATE t_def SET vehicle = %1").arg(QLatin1String(value)));
        c.list->SetListIndex(-1);
        c.list->SetListIndex(0);
        ASSERT_FALSE(c.id->text().isEmpty());
        EXPECT_EQ(c.vehicle->Text(), QStringLiteral("Bus"));
        const QString where =
            QStringLiteral("SELECT COALESCE(vehicle, '') || '|' || paid FROM t_def WHERE id = %1").arg(c.id->text());
        retype(c.cost, QStringLiteral("31"));
        c.saveButton->click();
        dialogs.verifyAllShown();
        EXPECT_EQ(scalar(where).toString(), QStringLiteral("|31.0"));
        GlobalModule::SetPopUpMenuItem(QStringLiteral("Car"), c.vehicle);
        c.saveButton->click();
        dialogs.verifyAllShown();
        EXPECT_EQ(scalar(where).toString(), QStringLiteral("Car|31.0"));
    }
}

// A place or vehicle the user left alone is saved as stored, blanks, letter
// case and names no list holds included, and asks nothing; one the user
// then types or picks is stored as the tab reads it. A place the pick list
// does not hold shows, trimmed, with no row chosen. The Fuel tab saves
// under its vehicle, DEF also under "All".
TEST_F(FuelPageTest, AnUntouchedPlaceAndVehicleKeepTheirStoredText)
{
    struct Stored {
        const char* location;
        const char* vehicle;
        const char* shown;
        bool listed;
    };
    const Stored cases[] = {{" Pilot ", " Bus ", "Pilot", true},
                            {"pilot", "bus", "Pilot", true},
                            {"Gone Inn", "Gone", "Gone Inn", false},
                            {" Lost Camp\t", "Bus", "Lost Camp", false},
                            {"", "", "", true}};
    struct Tab {
        const FuelRecords::FillKind* kind;
        const char* table;
        const char* filter;
        bool varyVehicle;
    };
    for (const Tab& tab : {Tab{&FuelRecords::Fuel(), "t_fuel", "Bus", false}, Tab{&FuelRecords::DEF(), "t_def", "All", true}}) {
        SCOPED_TRACE(tab.table);
        // The places the other tab saved are offered no more.
        exec("DELETE FROM t_fuel");
        exec("DELETE FROM t_def");
        GlobalModule::arLocationTable.clear();
        chooseVehicle(*this, QLatin1String(tab.filter) == QLatin1String("All") ? -1 : bus, QLatin1String(tab.filter));
        FuelRecords::FuelEntry first = fillEntry(QStringLiteral("Bus"), 1000, 0, 10, 30);
        first.location = QStringLiteral("Pilot");
        FuelRecords::InsertFuel(*tab.kind, first);
        auto page = openFuel();
        FillForm* form = tab.kind == &FuelRecords::Fuel() ? static_cast<FillForm*>(&page->ccFuel_Data1->Form())
                                                          : &page->ccFuel_DEF1->Form();
        const FillControls& c = form->Controls();
        page->FuelTab->setCurrentWidget(c.list->parentWidget()->parentWidget());
        const QString where = QStringLiteral("SELECT location || '|' || vehicle FROM %1").arg(QLatin1String(tab.table));
        for (const Stored& stored : cases) {
            const QString vehicle = tab.varyVehicle ? QLatin1String(stored.vehicle) : QLatin1String("Bus");
            SCOPED_TRACE(QStringLiteral("'%1' '%2'").arg(QLatin1String(stored.location), vehicle).toStdString());
            auto write = Data::MainDB->prepare(QStringLiteral("UPDATE %1 SET location = ?, vehicle = ?").arg(QLatin1String(tab.table)));
            write->bindText(0, QLatin1String(stored.location));
            write->bindText(1, vehicle);
            write->execute();
            c.list->SetListIndex(-1);
            c.list->SetListIndex(0);
            ASSERT_FALSE(c.id->text().isEmpty());
            EXPECT_EQ(c.location->Text(), QLatin1String(stored.shown));
            EXPECT_EQ(c.location->ListIndex() >= 0, stored.listed);
            EXPECT_EQ(c.saveButton->text(), RecordEditor::kNew);
            retype(c.cost, QStringLiteral("31"));
            c.saveButton->click();
            dialogs.verifyAllShown();
            EXPECT_EQ(scalar(where).toString(), QLatin1String(stored.location) + QLatin1Char('|') + vehicle);
        }
        c.list->SetListIndex(-1);
        c.list->SetListIndex(0);
        retype(c.location, QStringLiteral(" Moab "));
        if (tab.varyVehicle)
            GlobalModule::SetPopUpMenuItem(QStringLiteral("Car"), c.vehicle);
        c.saveButton->click();
        dialogs.verifyAllShown();
        EXPECT_EQ(scalar(where).toString(), tab.varyVehicle ? QStringLiteral("Moab|Car") : QStringLiteral("Moab|Bus"));
    }
}

// A place stored with blanks round it is offered to every page's location
// list once, by its name, and the fill shows it by that name.
TEST_F(FuelPageTest, APaddedStoredPlaceIsOfferedOnceByItsName)
{
    for (const FuelRecords::FillKind* kind : {&FuelRecords::Fuel(), &FuelRecords::DEF()}) {
        SCOPED_TRACE(kind->table.toStdString());
        exec("DELETE FROM t_fuel");
        exec("DELETE FROM t_def");
        GlobalModule::arLocationTable = {QStringLiteral("Moab")};
        FuelRecords::FuelEntry e = fillEntry(QStringLiteral("Bus"), 1000, 0, 10, 30);
        e.location = QStringLiteral("  Pilot\t");
        FuelRecords::InsertFuel(*kind, e);
        e = fillEntry(QStringLiteral("Bus"), 1200, 1000, 10, 30);
        e.location = QStringLiteral(" Moab ");
        FuelRecords::InsertFuel(*kind, e);
        chooseVehicle(*this, bus, QStringLiteral("Bus"));
        auto page = openFuel();
        EXPECT_EQ(GlobalModule::arLocationTable, (QStringList{QStringLiteral("Moab"), QStringLiteral("Pilot")}));
        FillForm* form = kind == &FuelRecords::Fuel() ? static_cast<FillForm*>(&page->ccFuel_Data1->Form())
                                                      : &page->ccFuel_DEF1->Form();
        const FillControls& c = form->Controls();
        c.list->SetListIndex(0);
        EXPECT_EQ(c.location->Text(), QStringLiteral("Pilot"));
        c.list->SetListIndex(1);
        EXPECT_EQ(c.location->Text(), QStringLiteral("Moab"));
    }
}

// A stored quantity or cost that is no figure (none, a note such as "TBD",
// empty text) shows as 0 and, left alone, is saved back as stored when the
// place is edited; the fill's figures take it as 0.
TEST_F(FuelPageTest, AStoredQuantityOrCostThatIsNoFigureSurvivesAnEditOfThePlace)
{
    chooseVehicle(*this, bus, QStringLiteral("Bus"));
    struct Tab {
        const FuelRecords::FillKind* kind;
        const char* table;
        const char* cost;
    };
    const struct {
        const char* units;
        const char* cost;
    } cases[] = {{"NULL", "NULL"}, {"'TBD'", "'TBD'"}, {"''", "''"}, {"NULL", "12.5"}, {"'7.25'", "NULL"}};
    for (const Tab& tab : {Tab{&FuelRecords::Fuel(), "t_fuel", "cost"}, Tab{&FuelRecords::DEF(), "t_def", "paid"}}) {
        SCOPED_TRACE(tab.table);
        FuelRecords::FuelEntry first = fillEntry(QStringLiteral("Bus"), 1000, 0, 10, 30);
        first.location = QStringLiteral("Pilot");
        FuelRecords::InsertFuel(*tab.kind, first);
        const QString stored = QStringLiteral("SELECT quote(gal) || '/' || quote(%1) FROM %2")
                                   .arg(QLatin1String(tab.cost), QLatin1String(tab.table));
        std::unique_ptr<FuelContainerControl> page;
        for (const auto& amounts : cases) {
            SCOPED_TRACE(std::string(amounts.units) + " / " + amounts.cost);
            exec(QStringLiteral("UPDATE %1 SET gal = %2, %3 = %4")
                     .arg(QLatin1String(tab.table), QLatin1String(amounts.units), QLatin1String(tab.cost),
                          QLatin1String(amounts.cost)));
            const QString before = scalar(stored).toString();
            savePlaceEdit(page, *tab.kind);
            EXPECT_EQ(scalar(stored).toString(), before);
            EXPECT_EQ(scalar(QStringLiteral("SELECT location FROM %1").arg(QLatin1String(tab.table))).toString(),
                      QStringLiteral("Moab"));
        }
        // Typed, the figure is stored as the tab reads it.
        const FillControls& c = openFirstFill(page, *tab.kind);
        retype(c.units, QStringLiteral("8"));
        c.saveButton->click();
        dialogs.verifyAllShown();
        EXPECT_EQ(scalar(stored).toString(), QStringLiteral("8.0/NULL"));
    }
}

// An older file may hold a fill's readings as none or a text such as
// "12,345", and its marks as "true", 2 or a note; the tab shows them as the
// number or tick they read as. Left alone they are saved back as stored when
// the place is edited (the previous reading too, where the chain links it as
// it reads); a reading typed or a box clicked is stored as shown.
TEST_F(FuelPageTest, StoredReadingsAndMarksLeftAloneSurviveAnEditOfThePlace)
{
    chooseVehicle(*this, bus, QStringLiteral("Bus"));
    struct Tab {
        const FuelRecords::FillKind* kind;
        const char* table;
        bool apu;
    };
    const struct {
        const char* odometer;
        const char* previous;
        const char* exclude;
        const char* apu;
        bool chainKeepsPrevious;   // the first fill's previous reading reads as 0
        // The Fuel tab links its first fill to 0 on opening, above which a
        // reading that reads as 0 is refused.
        bool defOnly;
    } cases[] = {{"'12,345'", "-5", "'true'", "NULL", false, true},
                 {"1000.456", "0", "NULL", "'TBD'", true, false},
                 {"1400", "NULL", "2", "''", true, false},
                 {"1400", "''", "''", "2", true, false},
                 {"1400", "'TBD'", "'TBD'", "'true'", true, false}};
    for (const Tab& tab : {Tab{&FuelRecords::Fuel(), "t_fuel", true}, Tab{&FuelRecords::DEF(), "t_def", false}}) {
        SCOPED_TRACE(tab.table);
        FuelRecords::FuelEntry first = fillEntry(QStringLiteral("Bus"), 1000, 0, 10, 30);
        first.location = QStringLiteral("Pilot");
        FuelRecords::InsertFuel(*tab.kind, first);
        const QString table = QLatin1String(tab.table);
        const QString stored = QStringLiteral("SELECT quote(odometer) || '/' || quote(Exclude) || '/' || %1 FROM %2")
                                   .arg(tab.apu ? QStringLiteral("quote(FuelAPU)") : QStringLiteral("''"), table);
        const QString previous = QStringLiteral("SELECT quote(prevodmeter) FROM %1").arg(table);
        std::unique_ptr<FuelContainerControl> page;
        for (const auto& kept : cases) {
            if (kept.defOnly && tab.apu)
                continue;
            SCOPED_TRACE(std::string(kept.odometer) + " / " + kept.previous + " / " + kept.exclude + " / " + kept.apu);
            exec(QStringLiteral("UPDATE %1 SET odometer = %2, prevodmeter = %3, Exclude = %4")
                     .arg(table, QLatin1String(kept.odometer), QLatin1String(kept.previous),
                          QLatin1String(kept.exclude)));
            if (tab.apu)
                exec(QStringLiteral("UPDATE t_fuel SET FuelAPU = %1").arg(QLatin1String(kept.apu)));
            const QString before = scalar(stored).toString();
            const QString previousBefore = scalar(previous).toString();
            savePlaceEdit(page, *tab.kind);
            EXPECT_EQ(scalar(stored).toString(), before);
            if (kept.chainKeepsPrevious) {
                EXPECT_EQ(scalar(previous).toString(), previousBefore);
            }
            EXPECT_EQ(scalar(QStringLiteral("SELECT location FROM %1").arg(table)).toString(), QStringLiteral("Moab"));
        }
        // Typed and clicked, each is stored as the tab shows it.
        exec(QStringLiteral("UPDATE %1 SET odometer = '12,345', prevodmeter = 'TBD', Exclude = 'true'").arg(table));
        if (tab.apu)
            exec(QStringLiteral("UPDATE t_fuel SET FuelAPU = 'TBD'"));
        const FillControls& c = openFirstFill(page, *tab.kind);
        retype(c.odometer, QStringLiteral("1500"));
        retype(c.previous, QStringLiteral("0"));
        c.exclude->click();
        if (c.fuelAPU)
            c.fuelAPU->click();
        c.saveButton->click();
        dialogs.verifyAllShown();
        EXPECT_EQ(scalar(stored).toString(), tab.apu ? QStringLiteral("1500.0/0/1") : QStringLiteral("1500.0/0/"));
        EXPECT_EQ(scalar(previous).toString(), QStringLiteral("0.0"));
        exec(QStringLiteral("DELETE FROM %1").arg(table));
    }
}

// A fill stored with no date, place or payment (none, not an empty text), or
// with a note for a date, keeps them as stored when only its quantity is
// edited.
TEST_F(FuelPageTest, AStoredDatePlaceOrPaymentOfNoneSurvivesAnEditOfTheQuantity)
{
    chooseVehicle(*this, bus, QStringLiteral("Bus"));
    const struct {
        const char* date;
        const char* location;
        const char* paytype;
    } cases[] = {{"NULL", "NULL", "NULL"}, {"'TBD'", "NULL", "' Visa '"}, {"NULL", "' Pilot '", "NULL"}};
    for (const char* table : {"t_fuel", "t_def"}) {
        SCOPED_TRACE(table);
        const FuelRecords::FillKind& kind = QLatin1String(table) == QLatin1String("t_fuel") ? FuelRecords::Fuel()
                                                                                            : FuelRecords::DEF();
        FuelRecords::InsertFuel(kind, fillEntry(QStringLiteral("Bus"), 1000, 0, 10, 30));
        const QString stored = QStringLiteral("SELECT quote(date) || '/' || quote(location) || '/' || quote(paytype) "
                                              "FROM %1").arg(QLatin1String(table));
        for (const auto& kept : cases) {
            SCOPED_TRACE(std::string(kept.date) + " / " + kept.location + " / " + kept.paytype);
            exec(QStringLiteral("UPDATE %1 SET date = %2, location = %3, paytype = %4, gal = 10")
                     .arg(QLatin1String(table), QLatin1String(kept.date), QLatin1String(kept.location),
                          QLatin1String(kept.paytype)));
            const QString before = scalar(stored).toString();
            std::unique_ptr<FuelContainerControl> page;
            const FillControls& c = openFirstFill(page, kind);
            ASSERT_FALSE(c.id->text().isEmpty());
            retype(c.units, QStringLiteral("8"));
            c.saveButton->click();
            dialogs.verifyAllShown();
            EXPECT_EQ(scalar(stored).toString(), before);
            EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT gal FROM %1").arg(QLatin1String(table))).toDouble(), 8);
        }
    }
}

// An older file's APU figures may be any text, none, or more decimals than
// the tab shows: left alone they are saved back as stored when the place is
// edited; a typed one is stored as the tab reads it.
TEST_F(FuelPageTest, StoredApuFiguresLeftAloneSurviveAnEditOfThePlace)
{
    chooseVehicle(*this, bus, QStringLiteral("Bus"));
    FuelRecords::FuelEntry first = fillEntry(QStringLiteral("Bus"), 1000, 0, 10, 30);
    first.location = QStringLiteral("Pilot");
    FuelRecords::InsertFuel(FuelRecords::Fuel(), first);
    const QString stored = QStringLiteral("SELECT quote(APUHrGal) || '/' || quote(APUuse) FROM t_fuel");
    const struct {
        const char* perHour;
        const char* hours;
    } cases[] = {{"NULL", "NULL"}, {"'TBD'", "''"}, {"'2 per hour'", "'3h'"}, {"'1.234'", "4.56"}, {"2.5", "NULL"}};
    for (const auto& apu : cases) {
        SCOPED_TRACE(std::string(apu.perHour) + " / " + apu.hours);
        exec(QStringLiteral("UPDATE t_fuel SET APUHrGal = %1, APUuse = %2")
                 .arg(QLatin1String(apu.perHour), QLatin1String(apu.hours)));
        const QString before = scalar(stored).toString();
        auto page = openFuel();
        const FillControls& c = page->ccFuel_Data1->Form().Controls();
        c.list->SetListIndex(-1);
        c.list->SetListIndex(0);
        ASSERT_FALSE(c.id->text().isEmpty());
        retype(c.location, QStringLiteral("Moab"));
        c.saveButton->click();
        dialogs.verifyAllShown();
        EXPECT_EQ(scalar(stored).toString(), before);
        EXPECT_EQ(scalar(QStringLiteral("SELECT location FROM t_fuel")).toString(), QStringLiteral("Moab"));
    }
    // Typed, the hours are stored as read; the use per hour stays as stored.
    exec(QStringLiteral("UPDATE t_fuel SET APUHrGal = 'TBD', APUuse = '3h'"));
    auto page = openFuel();
    const FillControls& c = page->ccFuel_Data1->Form().Controls();
    c.list->SetListIndex(-1);
    c.list->SetListIndex(0);
    retype(c.apuHours, QStringLiteral("4"));
    c.saveButton->click();
    dialogs.verifyAllShown();
    EXPECT_EQ(scalar(QStringLiteral("SELECT APUHrGal FROM t_fuel")).toString(), QStringLiteral("TBD"));
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT APUuse FROM t_fuel")).toDouble(), 4);
}

// After a save each tab shows what it stored, so the next save stores it
// again: a fill saved with no payment chosen shows none (it is not given the
// first one), and a place pasted with half a character pair is listed as it
// was stored.
TEST_F(FuelPageTest, AfterASaveEachTabShowsWhatItStored)
{
    chooseVehicle(*this, bus, QStringLiteral("Bus"));
    auto page = openFuel();
    const QString pasted = QStringLiteral("Pilot ") + QChar(0xD83D);
    const QString stored = QStringLiteral("Pilot \uFFFD");
    struct Tab {
        FillForm* form;
        const char* table;
    };
    for (const Tab& tab : {Tab{&page->ccFuel_Data1->Form(), "t_fuel"}, Tab{&page->ccFuel_DEF1->Form(), "t_def"}}) {
        SCOPED_TRACE(tab.table);
        const FillControls& c = tab.form->Controls();
        page->FuelTab->setCurrentWidget(c.list->parentWidget()->parentWidget());
        auto column = [&](const char* name, const QString& order) {
            return scalar(QStringLiteral("SELECT %1 FROM %2 ORDER BY odometer %3 LIMIT 1")
                              .arg(QLatin1String(name), QLatin1String(tab.table), order))
                .toString();
        };
        for (int fill = 1; fill <= 2; ++fill) {
            SCOPED_TRACE(fill);
            c.saveButton->click();   // New
            if (c.vehicle->ListIndex() < 0)   // the DEF tab's, chosen by the user
                GlobalModule::SetPopUpMenuItem(QStringLiteral("Bus"), c.vehicle);
            retype(c.previous, QString::number(fill * 1000 - 1000));
            retype(c.odometer, QString::number(fill * 1000));
            retype(c.units, QStringLiteral("10"));
            retype(c.cost, QStringLiteral("30"));
            retype(c.date, QStringLiteral("3/14/2024"));
            c.location->lineEdit()->selectAll();
            c.location->lineEdit()->insert(fill == 1 ? pasted : QStringLiteral("Flying J"));
            c.saveButton->click();   // Save
            dialogs.verifyAllShown();
            EXPECT_EQ(column("paytype", QStringLiteral("DESC")), QString());
            EXPECT_EQ(c.paytype->ListIndex(), -1);
        }
        // The first fill again: its place is a choice of the list, and an
        // edit of another field keeps it and the empty payment.
        c.list->SetListIndex(0);
        EXPECT_EQ(c.location->Text(), stored);
        EXPECT_EQ(c.paytype->ListIndex(), -1);
        retype(c.cost, QStringLiteral("31"));
        c.saveButton->click();
        dialogs.verifyAllShown();
        EXPECT_EQ(column("location", QStringLiteral("ASC")), stored);
        EXPECT_EQ(column("paytype", QStringLiteral("ASC")), QString());
        EXPECT_TRUE(GlobalModule::arLocationTable.contains(stored));
        // A stored payment still shows as stored.
        GlobalModule::SetPopUpMenuItem(QStringLiteral("Visa"), c.paytype);
        c.saveButton->click();
        EXPECT_EQ(column("paytype", QStringLiteral("ASC")), QStringLiteral("Visa"));
        EXPECT_EQ(c.paytype->Text(), QStringLiteral("Visa"));
    }
}

// A save selects by position: an update keeps the row that was selected,
// whichever fill now stands there; an add takes the row after the one that
// was selected, or that row when none follows.
TEST_F(FuelPageTest, ASaveSelectsTheRowByPositionNotByFill)
{
    chooseVehicle(*this, bus, QStringLiteral("Bus"));
    struct Case {
        const char* name;
        int select;              // the row selected before the save; -1 for New
        int from;                // with New: the row selected before it
        const char* odometer;    // typed over the shown one, or the new fill's
        const char* previous;
        int selected;            // the row selected after the save
        const char* shown;       // the odometer the form shows then
    };
    const Case cases[] = {
        {"update that moves past its neighbour", 0, 0, "1300", "0", 0, "1,250.0"},
        {"update that stays in place", 1, 1, "1260", "1000", 1, "1,260.0"},
        {"add after the last row, sorting last", -1, 2, "1700", "1600", 3, "1,700.0"},
        {"add after the last row, sorting first", -1, 2, "900", "0", 3, "1,600.0"},
        {"add after the first row, sorting last", -1, 0, "1700", "1600", 1, "1,250.0"},
    };
    for (const char* table : {"t_fuel", "t_def"}) {
        for (const Case& k : cases) {
            SCOPED_TRACE(std::string(table) + ": " + k.name);
            for (const FuelRecords::FillKind* kind : {&FuelRecords::Fuel(), &FuelRecords::DEF()}) {
                exec(QStringLiteral("DELETE FROM ") + kind->table);
                for (double reading : {1000.0, 1250.0, 1600.0})
                    FuelRecords::InsertFuel(*kind, fillEntry(QStringLiteral("Bus"), reading, 0, 10, 30));
            }
            auto page = openFuel();
            FillForm* form = &page->ccFuel_Data1->Form();
            if (QLatin1String(table) == QLatin1String("t_def"))
                form = &page->ccFuel_DEF1->Form();
            const FillControls& c = form->Controls();
            page->FuelTab->setCurrentWidget(c.list->parentWidget()->parentWidget());
            ASSERT_EQ(c.list->ListCount(), 3);
            if (k.select >= 0) {
                c.list->SetListIndex(k.select);
            } else {
                c.list->SetListIndex(k.from);
                c.saveButton->click();   // New
                retype(c.units, QStringLiteral("10"));
                retype(c.cost, QStringLiteral("30"));
                retype(c.date, QStringLiteral("3/20/2024"));
            }
            retype(c.previous, QLatin1String(k.previous));
            retype(c.odometer, QLatin1String(k.odometer));
            c.saveButton->click();
            EXPECT_EQ(c.saveButton->text(), RecordEditor::kNew);
            EXPECT_EQ(c.list->ListIndex(), k.selected);
            EXPECT_EQ(c.odometer->text(), QLatin1String(k.shown));
            EXPECT_EQ(c.id->text(), c.list->Cell(c.list->ListIndex(), form->IdColumn()));
        }
    }
}

// Each refused read or write of a fill says so in its tab's own words and
// loses nothing: the form keeps what was typed, the table what it held.
TEST_F(FuelPageTest, EveryRefusedReadOrWriteSaysWhereAndLosesNothing)
{
    auto page = openWithTwoFillsOnEachTab();
    struct Tab {
        FillForm* form;
        const char* table;
        const char* prefix;   // the routines' class
        const char* record;   // the delete message's word
        const char* loadName;
        const char* saveName;
        const char* listError;
        std::function<void()> fill;
    };
    const Tab tabs[] = {
        {&page->ccFuel_Data1->Form(), "t_fuel", "ccFuel_Data.Fuel", "Fuel", "PopData", "Update",
         "Could not fill Fuel list(PopulateFuelListBox): ", [&page] { page->ccFuel_Data1->FuelPopLB(); }},
        {&page->ccFuel_DEF1->Form(), "t_def", "ccDEF_DEF.DEF", "DEF", "PopData", "Update",
         "Could not fill DEF list(PopulateDEFListBox): ", [&page] { page->ccFuel_DEF1->DEFPopLB(); }},
    };
    auto refuse = [this](const char* table, const char* when) {
        exec(QStringLiteral("CREATE TRIGGER refuse BEFORE %1 ON %2 BEGIN SELECT RAISE(ABORT, 'refused'); END")
                 .arg(QLatin1String(when), QLatin1String(table)));
    };
    for (const Tab& tab : tabs) {
        SCOPED_TRACE(tab.table);
        const FillControls& c = tab.form->Controls();
        page->FuelTab->setCurrentWidget(c.list->parentWidget()->parentWidget());
        const QString table = QLatin1String(tab.table);
        const QString costs = QStringLiteral("SELECT group_concat(%1) FROM %2")
                                  .arg(table == QLatin1String("t_def") ? QStringLiteral("paid") : QStringLiteral("cost"), table);
        ASSERT_EQ(c.list->ListCount(), 2);

        // The load: the fill shown stays on the form.
        ASSERT_EQ(c.list->ListIndex(), 1);
        {
            testing_support::StatementFault fault(Data::MainDB->handle(), 1);
            dialogs.expect(QLatin1String(tab.prefix) + QLatin1String(tab.loadName));
            c.list->SetListIndex(0);
            dialogs.verifyAllShown();
        }
        EXPECT_EQ(c.odometer->text(), QStringLiteral("1,400.0"));
        // Its row is chosen again: Delete takes the fill shown.
        EXPECT_EQ(c.list->ListIndex(), 1);
        c.list->SetListIndex(1);

        // With edits on the form they stay, and so do the buttons and the
        // vehicle: a Save still writes the fill shown, not the one chosen.
        retype(c.cost, QStringLiteral("77"));
        {
            testing_support::StatementFault fault(Data::MainDB->handle(), 1);
            dialogs.expect(QStringLiteral("Do you want to save changes to "), Button::Alternate);
            dialogs.expect(QLatin1String(tab.prefix) + QLatin1String(tab.loadName));
            c.list->SetListIndex(0);
            settle();
            dialogs.verifyAllShown();
        }
        EXPECT_EQ(c.cost->text(), QStringLiteral("77"));
        EXPECT_EQ(c.vehicle->Text(), QStringLiteral("Bus"));
        EXPECT_EQ(c.saveButton->text(), RecordEditor::kSave);
        EXPECT_EQ(c.deleteButton->text(), RecordEditor::kCancel);
        c.saveButton->click();
        EXPECT_EQ(scalar(costs).toString(), QStringLiteral("30.0,77.0"));
        exec(QStringLiteral("UPDATE %1 SET %2 = 30").arg(table, table == QLatin1String("t_def") ? QStringLiteral("paid") : QStringLiteral("cost")));
        c.list->SetListIndex(0);
        c.list->SetListIndex(1);

        // The update: nothing stored, the edit still on the form.
        refuse(tab.table, "UPDATE");
        retype(c.cost, QStringLiteral("99"));
        dialogs.expect(QLatin1String(tab.prefix) + QLatin1String(tab.saveName));
        c.saveButton->click();
        dialogs.verifyAllShown();
        EXPECT_EQ(scalar(costs).toString(), QStringLiteral("30.0,30.0"));
        EXPECT_EQ(c.cost->text(), QStringLiteral("99"));
        EXPECT_EQ(c.saveButton->text(), RecordEditor::kSave);
        c.deleteButton->click();   // Cancel
        exec(QStringLiteral("DROP TRIGGER refuse"));

        // The add, and the chain of a fill added before the last: the add
        // is undone with a chain that cannot relink the fill after it.
        struct Add {
            const char* refused;
            const char* previous;
            const char* odometer;
            const char* routine;
        };
        for (const Add& a : {Add{"INSERT", "1400", "1800", "Add"}, Add{"UPDATE", "1000", "1200", "checkPrevOd"}}) {
            SCOPED_TRACE(a.routine);
            refuse(tab.table, a.refused);
            c.saveButton->click();   // New
            retype(c.previous, QLatin1String(a.previous));
            retype(c.odometer, QLatin1String(a.odometer));
            retype(c.units, QStringLiteral("10"));
            retype(c.cost, QStringLiteral("30"));
            retype(c.date, QStringLiteral("3/14/2024"));
            dialogs.expect(QLatin1String(tab.prefix) + QLatin1String(a.routine));
            c.saveButton->click();
            dialogs.verifyAllShown();
            EXPECT_EQ(count(table), 2);
            EXPECT_EQ(c.odometer->text(), QLatin1String(a.odometer));
            EXPECT_EQ(c.saveButton->text(), RecordEditor::kSave);
            c.deleteButton->click();   // Cancel
            exec(QStringLiteral("DROP TRIGGER refuse"));
        }

        // The delete.
        refuse(tab.table, "DELETE");
        c.list->SetListIndex(1);
        dialogs.expect(QStringLiteral("Do you want to delete the selected record?"));
        dialogs.expect(QStringLiteral("Could not delete ") + QLatin1String(tab.record) + QStringLiteral(" data: refused\n")
                       + QLatin1String(tab.prefix) + QStringLiteral("Delete"));
        c.deleteButton->click();
        dialogs.verifyAllShown();
        EXPECT_EQ(count(table), 2);
        EXPECT_EQ(c.list->ListCount(), 2);
        exec(QStringLiteral("DROP TRIGGER refuse"));

        // The list fill: the rows go, the fill on the form and its edit stay,
        // and so do the buttons, so the edit can still be saved.
        retype(c.cost, QStringLiteral("77"));
        ASSERT_EQ(c.saveButton->text(), RecordEditor::kSave);
        const QString id = c.id->text();
        const QString shownCount = c.recordCount->text();
        const int summaryRows = page->ccFuel_Sum1->lbFuelSum->ListCount();
        ASSERT_GT(summaryRows, 0);
        exec(QStringLiteral("DELETE FROM Fuelcounters_DBT"));
        exec(QStringLiteral("DELETE FROM DEFcounters_DBT"));
        {
            testing_support::StatementFault fault(Data::MainDB->handle(), "SELECT id, vehicle");
            dialogs.expect(QLatin1String(tab.listError) + QStringLiteral("interrupted\n") + QLatin1String(tab.prefix)
                           + QStringLiteral("PopLB"));
            tab.fill();
            dialogs.verifyAllShown();
            EXPECT_EQ(fault.fired(), 1);
            // Nor is the Summary read again.
            EXPECT_EQ(page->ccFuel_Sum1->lbFuelSum->ListCount(), summaryRows);
        }
        EXPECT_EQ(c.list->ListCount(), 0);
        EXPECT_EQ(c.cost->text(), QStringLiteral("77"));
        EXPECT_EQ(c.id->text(), id);
        EXPECT_EQ(c.recordCount->text(), shownCount);
        EXPECT_EQ(c.saveButton->text(), RecordEditor::kSave);
        EXPECT_EQ(c.deleteButton->text(), RecordEditor::kCancel);
        c.saveButton->click();
        EXPECT_EQ(scalar(costs).toString(), QStringLiteral("30.0,77.0"));
        tab.fill();
        EXPECT_EQ(c.list->ListCount(), 2);
    }
}

// A fill that could not be read when its row was chosen leaves the form on
// the fill shown, and its row selected again: Delete then takes the fill on
// show, not the one chosen.
TEST_F(FuelPageTest, AFailedReadLeavesTheRowOfTheFillShownToDelete)
{
    auto page = openWithTwoFillsOnEachTab();
    struct Tab {
        FillForm* form;
        const char* table;
        const char* loadWhere;
    };
    for (const Tab& tab : {Tab{&page->ccFuel_Data1->Form(), "t_fuel", "ccFuel_Data.FuelPopData"},
                           Tab{&page->ccFuel_DEF1->Form(), "t_def", "ccDEF_DEF.DEFPopData"}}) {
        SCOPED_TRACE(tab.table);
        const FillControls& c = tab.form->Controls();
        page->FuelTab->setCurrentWidget(c.list->parentWidget()->parentWidget());
        ASSERT_EQ(c.list->ListIndex(), 1);
        {
            testing_support::StatementFault fault(Data::MainDB->handle(), 1);
            dialogs.expect(QLatin1String(tab.loadWhere));
            c.list->SetListIndex(0);
            dialogs.verifyAllShown();
        }
        EXPECT_EQ(c.odometer->text(), QStringLiteral("1,400.0"));
        EXPECT_EQ(c.list->ListIndex(), 1);
        dialogs.expect(QStringLiteral("Do you want to delete the selected record?"));
        c.deleteButton->click();
        dialogs.verifyAllShown();
        EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(odometer) FROM %1").arg(QLatin1String(tab.table))).toDouble(),
                  1000.0);
    }
}

// A delete whose read of the fill above fails shows no fill: the deleted one
// is gone from the file, so it is neither on show nor chosen, Delete then
// asks for a row instead of taking another fill, and a fill typed there is
// added.
TEST_F(FuelPageTest, ADeleteWhoseNextFillCannotBeReadShowsNoFill)
{
    auto page = openWithTwoFillsOnEachTab();
    for (const ReadTab& tab : readTabs(*page)) {
        SCOPED_TRACE(tab.table);
        const FillControls& c = tab.form->Controls();
        page->FuelTab->setCurrentWidget(c.list->parentWidget()->parentWidget());
        const QString stored = QStringLiteral("SELECT group_concat(odometer) FROM ") + QLatin1String(tab.table);
        ASSERT_EQ(c.list->ListIndex(), 1);
        ASSERT_EQ(c.odometer->text(), QStringLiteral("1,400.0"));
        {
            // The delete's own read of the fill passes; the one above fails.
            testing_support::StatementFault fault(Data::MainDB->handle(), tab.read);
            fault.spareFirst(1);
            dialogs.expect(QStringLiteral("Do you want to delete the selected record?"));
            dialogs.expect(QLatin1String(tab.loadWhere));
            c.deleteButton->click();
            settle();
            dialogs.verifyAllShown();
            ASSERT_EQ(fault.fired(), 1);
        }
        EXPECT_EQ(scalar(stored).toString(), QStringLiteral("1000.0"));
        EXPECT_EQ(c.list->ListCount(), 1);
        EXPECT_EQ(c.list->ListIndex(), -1);
        EXPECT_TRUE(c.odometer->text().isEmpty());
        EXPECT_TRUE(c.id->text().isEmpty());
        EXPECT_TRUE(c.cost->text().isEmpty());
        EXPECT_EQ(c.saveButton->text(), RecordEditor::kNew);
        EXPECT_EQ(c.deleteButton->text(), RecordEditor::kDelete);

        dialogs.expect(QStringLiteral("Please select a Row in the List Box and try again."));
        c.deleteButton->click();
        dialogs.verifyAllShown();
        EXPECT_EQ(scalar(stored).toString(), QStringLiteral("1000.0"));
        // A fill typed into the emptied form is added, without pressing New.
        testing_support::retype(c.previous, QStringLiteral("1000"));
        testing_support::retype(c.odometer, QStringLiteral("1500"));
        testing_support::retype(c.units, QStringLiteral("10"));
        testing_support::retype(c.cost, QStringLiteral("30"));
        testing_support::retype(c.date, QStringLiteral("3/20/2024"));
        c.saveButton->click();
        settle();
        EXPECT_EQ(scalar(stored).toString(), QStringLiteral("1000.0,1500.0"));
        EXPECT_EQ(c.list->ListCount(), 2);
    }
}

// A fill stored under its vehicle's name in other letter case is shown as
// that vehicle's; saved with a higher reading, it raises that vehicle's
// odometer, as a fill stored under the exact name does.
TEST_F(FuelPageTest, AFillStoredInOtherLetterCaseRaisesTheOdometerOfTheVehicleItIsShownFor)
{
    chooseVehicle(*this, -1, QStringLiteral("All"));
    for (const FuelRecords::FillKind* kind : {&FuelRecords::Fuel(), &FuelRecords::DEF()}) {
        FuelRecords::InsertFuel(*kind, fillEntry(QStringLiteral("bus"), 1000, 0, 10, 30));
        FuelRecords::InsertFuel(*kind, fillEntry(QStringLiteral("Car"), 300, 0, 10, 30));
    }
    auto page = openFuel();
    int reading = 1000;
    for (const ReadTab& tab : readTabs(*page)) {
        SCOPED_TRACE(tab.table);
        const FillControls& c = showFirstFill(*page, tab);
        ASSERT_EQ(c.vehicle->Text(), QStringLiteral("Bus"));
        reading += 100;
        retype(c.odometer, QString::number(reading));
        dialogs.expect(QStringLiteral("Do you want to save changes to Vehicle "), Button::Action);
        c.list->SetListIndex(1);
        settle();
        dialogs.verifyAllShown();
        EXPECT_EQ(scalar(QStringLiteral("SELECT vehicle || ':' || odometer FROM ") + QLatin1String(tab.table)
                         + QStringLiteral(" WHERE vehicle <> 'Car'"))
                      .toString(),
                  QStringLiteral("bus:%1.0").arg(reading));
        EXPECT_EQ(scalar(QStringLiteral("SELECT cur_ometer FROM t_vehicle WHERE name = 'Bus'")).toInt64(), reading);
    }
}

// Under "All" the Fuel tab takes no new fill. A fill typed into a form
// emptied by a delete whose next fill cannot be read, and saved from the row
// question or at quitting, is refused for want of a vehicle: it is not stored
// under the deleted fill's vehicle, which the user never chose there.
TEST_F(FuelPageTest, UnderAllAFillTypedIntoAnEmptiedFormIsNotStoredForAVehicleNobodyChose)
{
    enum class SavedBy { RowQuestion, Quitting };
    for (const SavedBy how : {SavedBy::RowQuestion, SavedBy::Quitting}) {
        SCOPED_TRACE(int(how));
        exec(QStringLiteral("DELETE FROM t_fuel"));
        chooseVehicle(*this, -1, QStringLiteral("All"));
        storeFill(QStringLiteral("Bus"), 1000, 0, 10, 30);
        storeFill(QStringLiteral("Bus"), 1400, 1000, 10, 30);
        storeFill(QStringLiteral("Car"), 300, 0, 10, 30);
        auto page = openFuel();
        ccFuel_Data& t = *page->ccFuel_Data1;
        t.LBFuel->SetListIndex(1);   // the Bus's fill at 1,400.0
        {
            testing_support::StatementFault fault(Data::MainDB->handle(), readTabs(*page).front().read);
            fault.spareFirst(1);
            dialogs.expect(QStringLiteral("Do you want to delete the selected record?"));
            dialogs.expect(QStringLiteral("ccFuel_Data.FuelPopData"));
            t.BtnFuelDel->click();
            settle();
            dialogs.verifyAllShown();
        }
        ASSERT_TRUE(t.FTfuelID->text().isEmpty());
        ASSERT_FALSE(t.SaveButton->isEnabled());
        typeFigures(t.Form().Controls(), QStringLiteral("5000"));
        dialogs.expect(QStringLiteral("Do you want to save changes to Vehicle Fuel Record?"), Button::Action);
        dialogs.expect(QStringLiteral("Vehicle not selected, please correct."));
        if (how == SavedBy::RowQuestion) {
            t.LBFuel->SetListIndex(0);
            settle();
        } else {
            EXPECT_FALSE(t.SaveAtQuit());
        }
        dialogs.verifyAllShown();
        EXPECT_EQ(count(QStringLiteral("t_fuel")), 2);
        EXPECT_EQ(scalar(QStringLiteral("SELECT cur_ometer FROM t_vehicle WHERE name = 'Bus'")).toInt64(), 900);
        EXPECT_EQ(t.tffuelodom->text(), QStringLiteral("5000"));
        EXPECT_EQ(t.SaveButton->text(), RecordEditor::kSave);
    }
}

// Cancel of a new fill shows the chosen fill again, and it cannot be read:
// the new fill stays new with its entries open, so Save adds it rather than
// looking for it as a stored fill; the stored fills keep their figures.
TEST_F(FuelPageTest, ACancelledNewFillWhoseChosenFillCannotBeReadStaysNew)
{
    auto page = openWithTwoFillsOnEachTab();
    for (const ReadTab& tab : readTabs(*page)) {
        SCOPED_TRACE(tab.table);
        const FillControls& c = showFirstFill(*page, tab);
        c.saveButton->click();   // New
        retype(c.date, QStringLiteral("3/20/2024"));
        retype(c.previous, QStringLiteral("1000"));
        retype(c.odometer, QStringLiteral("1100"));
        retype(c.units, QStringLiteral("5"));
        retype(c.cost, QStringLiteral("20"));
        {
            testing_support::StatementFault fault(Data::MainDB->handle(), tab.read);
            dialogs.expect(QLatin1String(tab.loadWhere));
            c.deleteButton->click();   // Cancel
            settle();
            dialogs.verifyAllShown();
            ASSERT_EQ(fault.fired(), 1);
        }
        EXPECT_EQ(c.odometer->text(), QStringLiteral("1100"));
        EXPECT_EQ(c.saveButton->text(), RecordEditor::kSave);
        EXPECT_EQ(c.deleteButton->text(), RecordEditor::kCancel);
        const bool fuelTab = tab.form == &page->ccFuel_Data1->Form();
        EXPECT_TRUE((fuelTab ? page->ccFuel_Data1->Editor() : page->ccFuel_DEF1->Editor()).NewFlag());
        c.saveButton->click();
        settle();
        dialogs.verifyAllShown();
        EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(odometer || '/' || gal) FROM (SELECT * FROM ")
                         + QLatin1String(tab.table) + QStringLiteral(" ORDER BY id)"))
                      .toString(),
                  QStringLiteral("1000.0/10.0,1400.0/10.0,1100.0/5.0"));
        EXPECT_EQ(c.list->ListCount(), 3);
    }
}

// An update that moves a fill past its neighbour, and whose read of the fill
// then at its old place fails, leaves the saved fill open with its own row
// chosen: Delete takes the fill on show, not the neighbour now at that place.
TEST_F(FuelPageTest, AFailedReadAfterAnUpdateLeavesTheSavedFillsRowToDelete)
{
    auto page = openWithTwoFillsOnEachTab();
    for (const ReadTab& tab : readTabs(*page)) {
        SCOPED_TRACE(tab.table);
        const FillControls& c = showFirstFill(*page, tab);
        ASSERT_EQ(c.odometer->text(), QStringLiteral("1,000.0"));
        const QString moved = c.id->text();
        retype(c.previous, QStringLiteral("0"));
        retype(c.odometer, QStringLiteral("1500"));
        {
            // The update's own read of the fill passes; the one after it fails.
            testing_support::StatementFault fault(Data::MainDB->handle(), tab.read);
            fault.spareFirst(1);
            dialogs.expect(QLatin1String(tab.loadWhere));
            c.saveButton->click();
            settle();
            dialogs.verifyAllShown();
            ASSERT_EQ(fault.fired(), 1);
        }
        const QString stored = QStringLiteral("SELECT group_concat(id || ':' || odometer) FROM ") + QLatin1String(tab.table);
        ASSERT_EQ(scalar(stored).toString(), moved + QStringLiteral(":1500.0,") + QString::number(moved.toInt() + 1)
                                                 + QStringLiteral(":1400.0"));
        EXPECT_EQ(c.id->text(), moved);
        EXPECT_EQ(c.list->ListIndex(), 1);
        EXPECT_EQ(c.list->Cell(c.list->ListIndex(), tab.form->IdColumn()), moved);
        EXPECT_EQ(c.saveButton->text(), RecordEditor::kNew);
        dialogs.expect(QStringLiteral("Do you want to delete the selected record?"));
        c.deleteButton->click();
        settle();
        dialogs.verifyAllShown();
        EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(odometer) FROM ") + QLatin1String(tab.table)).toString(),
                  QStringLiteral("1400.0"));
    }
}

// A save whose commit fails names the tab's own add or update routine.
TEST_F(FuelPageTest, ASaveWhoseCommitFailsNamesTheTabsAddOrUpdate)
{
    auto page = openWithTwoFillsOnEachTab();
    struct Case {
        FillForm* form;
        const char* table;
        bool adding;
        const char* routine;
    };
    const Case cases[] = {
        {&page->ccFuel_Data1->Form(), "t_fuel", true, "\nccFuel_Data.FuelAdd\n"},
        {&page->ccFuel_Data1->Form(), "t_fuel", false, "\nccFuel_Data.FuelUpdate\n"},
        {&page->ccFuel_DEF1->Form(), "t_def", true, "\nccDEF_DEF.DEFAdd\n"},
        {&page->ccFuel_DEF1->Form(), "t_def", false, "\nccDEF_DEF.DEFUpdate\n"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.routine);
        const FillControls& c = k.form->Controls();
        page->FuelTab->setCurrentWidget(c.list->parentWidget()->parentWidget());
        const QString stored = QStringLiteral("SELECT count(*) || ':' || total(odometer) FROM ") + QLatin1String(k.table);
        const QString before = scalar(stored).toString();
        if (k.adding) {
            c.saveButton->click();   // New
            retype(c.previous, QStringLiteral("1400"));
            retype(c.odometer, QStringLiteral("1800"));
            retype(c.units, QStringLiteral("10"));
            retype(c.cost, QStringLiteral("30"));
            retype(c.date, QStringLiteral("3/14/2024"));
        } else {
            c.list->SetListIndex(1);
            retype(c.odometer, QStringLiteral("1500"));
        }
        const QString id = c.id->text();
        const QString shownCount = c.recordCount->text();
        {
            testing_support::StatementFault fault(Data::MainDB->handle(), "COMMIT");
            dialogs.expect(QLatin1String(k.routine));
            c.saveButton->click();
            dialogs.verifyAllShown();
            EXPECT_EQ(fault.fired(), 1);
        }
        EXPECT_EQ(scalar(stored).toString(), before);
        EXPECT_EQ(c.saveButton->text(), RecordEditor::kSave);
        // Neither shown under an id nor counted: nothing was stored.
        EXPECT_EQ(c.id->text(), id);
        EXPECT_EQ(c.recordCount->text(), shownCount);
        c.deleteButton->click();   // Cancel
        settle();
    }
}

// A delete rolled back at its commit leaves the fill stored and counted:
// with the count lowered the last fill's next save was an add, a second copy.
TEST_F(FuelPageTest, ADeleteRolledBackAtItsCommitKeepsTheFillCounted)
{
    auto page = openWithTwoFillsOnEachTab();
    const std::pair<FillForm*, qint64*> cases[] = {
        {&page->ccFuel_Data1->Form(), &GlobalModule::NumOfFuelRecords},
        {&page->ccFuel_DEF1->Form(), &GlobalModule::NumOfDEFRecords},
    };
    for (const auto& [form, count] : cases) {
        const FillControls& c = form->Controls();
        SCOPED_TRACE(c.list->objectName().toStdString());
        page->FuelTab->setCurrentWidget(c.list->parentWidget()->parentWidget());
        c.list->SetListIndex(1);
        settle();
        const qint64 counted = *count;
        const QString shownCount = c.recordCount->text();
        {
            testing_support::StatementFault fault(Data::MainDB->handle(), "COMMIT");
            dialogs.expect(QStringLiteral("Do you want to delete the selected record?"));
            dialogs.expect(QStringLiteral("interrupted"));
            c.deleteButton->click();
            settle();
            dialogs.verifyAllShown();
            EXPECT_EQ(fault.fired(), 1);
        }
        EXPECT_EQ(c.list->ListCount(), 2);
        EXPECT_EQ(*count, counted);
        EXPECT_EQ(c.recordCount->text(), shownCount);
    }
}

TEST_F(FuelPageTest, AnOpeningSettlesTheFileOnceRefreshesOnlyReadAndAFailedWriteLeavesTheCountersAlone)
{
    storeFill(QStringLiteral("Bus"), 1000, 0, 20, 80);
    storeFill(QStringLiteral("Bus"), 1250, 0, 25, 100);   // its chain link is wrong
    chooseVehicle(*this, bus, QStringLiteral("Bus"));
    std::unique_ptr<FuelContainerControl> page;
    {
        // Both stored without their figures: each rewritten once, at the opening.
        testing_support::StatementCounter rewrites(Data::MainDB->handle(), "UPDATE t_fuel SET");
        page = openFuel();
        EXPECT_EQ(rewrites.count, 2);
    }
    ccFuel_Data& t = *page->ccFuel_Data1;
    EXPECT_EQ(number(QStringLiteral("SELECT prevodmeter FROM t_fuel WHERE odometer = 1250")), 1000);
    EXPECT_TRUE(t.Form().Marks().empty());
    {
        // Broken behind the page's back: a refresh shows where, and writes nothing.
        exec(QStringLiteral("UPDATE t_fuel SET prevodmeter = 7"));
        const int written = sqlite3_total_changes(Data::MainDB->handle());
        page->RefreshAll();
        EXPECT_EQ(sqlite3_total_changes(Data::MainDB->handle()), written);
        // A filter switch stores the choice, nothing of the fills.
        pick(*page, QStringLiteral("All"));
        pick(*page, QStringLiteral("Bus"));
        EXPECT_EQ(number(QStringLiteral("SELECT count(*) FROM t_fuel WHERE prevodmeter = 7")), 2);
        EXPECT_EQ(t.Form().Marks(), std::vector<int>{1});
        exec(QStringLiteral("UPDATE t_fuel SET prevodmeter = 1000 WHERE odometer = 1250"));
        page->RefreshAll();
    }
    const double before = number(QStringLiteral("SELECT cost_total FROM Fuelcounters_DBT WHERE year_vehicle = '2024Bus'"));
    EXPECT_EQ(before, 180);

    // The disk refuses the row: the posting goes back with it.
    exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON t_fuel BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    typeFill(t, QStringLiteral("Refused"), 1400);
    dialogs.expect(QStringLiteral("disk full"));
    t.SaveButton->click();
    dialogs.verifyAllShown();
    EXPECT_EQ(count(QStringLiteral("t_fuel")), 2);
    EXPECT_EQ(number(QStringLiteral("SELECT cost_total FROM Fuelcounters_DBT WHERE year_vehicle = '2024Bus'")), before);
    EXPECT_EQ(t.SaveButton->text(), RecordEditor::kSave);
    EXPECT_TRUE(t.Editor().NewFlag());
    EXPECT_EQ(t.cobFuelLoc->Text(), QStringLiteral("Refused"));
}

TEST_F(FuelPageTest, AFileIsSettledOnceNotAtEveryOpening)
{
    storeFill(QStringLiteral("Bus"), 1000, 0, 20, 80);
    storeFill(QStringLiteral("Bus"), 1250, 0, 25, 100);   // its chain link is wrong
    openFuel().reset();
    ASSERT_EQ(number(QStringLiteral("SELECT prevodmeter FROM t_fuel WHERE odometer = 1250")), 1000);

    // A later run on the settled file lists the fills and leaves them and
    // the counters alone, whatever was done to them behind its back. Every
    // write of the program keeps a settled file's chains whole, so its list
    // looks for no broken link: one broken by another program is not marked.
    exec(QStringLiteral("UPDATE t_fuel SET prevodmeter = 7 WHERE odometer = 1250"));
    exec(QStringLiteral("UPDATE Fuelcounters_DBT SET cost_total = 999"));
    {
        auto page = openFuel();
        EXPECT_EQ(page->ccFuel_Data1->LBFuel->ListCount(), 2);
        EXPECT_TRUE(page->ccFuel_Data1->Form().Marks().empty());
    }
    EXPECT_EQ(number(QStringLiteral("SELECT prevodmeter FROM t_fuel WHERE odometer = 1250")), 7);
    EXPECT_GT(number(QStringLiteral("SELECT count(*) FROM Fuelcounters_DBT WHERE cost_total = 999")), 0);

    // Without the record (a file no run of the program settled) the opening
    // settles it again.
    exec(QStringLiteral("DELETE FROM t_app_control"));
    openFuel().reset();
    EXPECT_EQ(number(QStringLiteral("SELECT prevodmeter FROM t_fuel WHERE odometer = 1250")), 1000);
    EXPECT_EQ(number(QStringLiteral("SELECT count(*) FROM Fuelcounters_DBT WHERE cost_total = 999")), 0);

    // Nor with a counter table gone: it is made again, with no message.
    exec(QStringLiteral("DROP TABLE DEFcounters_DBT"));
    openFuel().reset();
    EXPECT_EQ(number(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = 'DEFcounters_DBT'")), 1);

    // A settled file the program cannot write marks the broken link.
    exec(QStringLiteral("UPDATE t_fuel SET prevodmeter = 7 WHERE odometer = 1250"));
    Data::MainDB->refuseWrites();
    auto page = openFuel();
    EXPECT_EQ(page->ccFuel_Data1->Form().Marks(), std::vector<int>{1});
}

// The fuel list marks a "Previous" cell by the readings the cells show.
TEST_F(FuelPageTest, APreviousReadingThatDiffersOnlyPastTheShownDecimalIsNotMarked)
{
    storeFill(QStringLiteral("Bus"), 1000, 0, 20, 80);
    storeFill(QStringLiteral("Bus"), 1250, 1000, 25, 100);
    chooseVehicle(*this, bus, QStringLiteral("Bus"));
    auto page = openFuel();
    ccFuel_Data& t = *page->ccFuel_Data1;
    for (const auto& [stored, marked] : {std::pair{"1000.04", false}, std::pair{"1000.06", true}}) {
        SCOPED_TRACE(stored);
        exec(QStringLiteral("UPDATE t_fuel SET prevodmeter = %1 WHERE odometer = 1250").arg(QLatin1String(stored)));
        page->RefreshAll();
        EXPECT_EQ(t.Form().Marked(1), marked);
    }
}

// A fill stored with no date counts in the month of the day its counters are
// read. A later run counts it in its own month before its delete takes it
// out there; within one run it stays in the month it was counted in, so a
// delete or change after the month turned takes it out there. Before, the
// old year still counted the deleted fill and the new one ran negative (for
// good on a settled file, until the next run within one).
TEST_F(FuelPageTest, AnUndatedFillIsTakenOutOfTheMonthItIsCountedIn)
{
    struct Tab {
        const FuelRecords::FillKind* kind;
        const char* counters;
        int idColumn;
    };
    enum class Written { DeletedInALaterRun, DeletedAfterTheMonthTurned, ChangedAfterTheMonthTurned };
    chooseVehicle(*this, bus, QStringLiteral("Bus"));
    for (const Tab& tab : {Tab{&FuelRecords::Fuel(), "Fuelcounters_DBT", 11}, Tab{&FuelRecords::DEF(), "DEFcounters_DBT", 9}})
    for (const Written when :
         {Written::DeletedInALaterRun, Written::DeletedAfterTheMonthTurned, Written::ChangedAfterTheMonthTurned}) {
        SCOPED_TRACE(tab.counters);
        SCOPED_TRACE(int(when));
        exec("DELETE FROM t_fuel");
        exec("DELETE FROM t_def");
        exec("DELETE FROM t_app_control");
        clock.time = QDateTime(QDate(2026, 12, 31), QTime(23, 50));
        FuelRecords::InsertFuel(*tab.kind, fillEntry(QStringLiteral("Bus"), 1000, 0, 10, 30));
        auto counted = [&](const char* column, const char* key) {
            return number(QStringLiteral("SELECT coalesce(sum(%1), 0) FROM %2 WHERE year_vehicle = '%3'")
                              .arg(QLatin1String(column), QLatin1String(tab.counters), QLatin1String(key)));
        };
        auto openTab = [&] {
            auto page = openFuel();
            FillForm* form = tab.kind == &FuelRecords::Fuel() ? static_cast<FillForm*>(&page->ccFuel_Data1->Form())
                                                              : &page->ccFuel_DEF1->Form();
            page->FuelTab->setCurrentWidget(form->Controls().list->parentWidget()->parentWidget());
            return std::pair(std::move(page), form);
        };
        auto [page, form] = openTab();
        {
            const FillControls& c = form->Controls();
            c.saveButton->click();   // New
            GlobalModule::SetPopUpMenuItem(QStringLiteral("Bus"), c.vehicle);
            retype(c.previous, QStringLiteral("1000"));
            retype(c.odometer, QStringLiteral("1200"));
            retype(c.units, QStringLiteral("10"));
            retype(c.cost, QStringLiteral("50"));
            c.saveButton->click();
            dialogs.verifyAllShown();
            ASSERT_EQ(number(QStringLiteral("SELECT count(*) FROM %1 WHERE date = ''").arg(tab.kind->table)), 1);
            EXPECT_EQ(counted("cost_12", "2026Bus"), 50);
        }

        clock.time = QDateTime(QDate(2027, 1, 1), QTime(0, 10));
        if (when == Written::DeletedInALaterRun) {
            page.reset();
            std::tie(page, form) = openTab();
            EXPECT_EQ(counted("cost_01", "2027Bus"), 50);
            EXPECT_EQ(counted("cost_12", "2026Bus"), 0);
        }
        const FillControls& c = form->Controls();
        const QString id = scalar(QStringLiteral("SELECT id FROM %1 WHERE odometer = 1200").arg(tab.kind->table)).toString();
        for (int row = 0; row < c.list->ListCount(); ++row)
            if (c.list->Cell(row, tab.idColumn) == id)
                c.list->SetListIndex(row);
        ASSERT_EQ(c.id->text(), id);
        if (when == Written::ChangedAfterTheMonthTurned) {
            retype(c.cost, QStringLiteral("60"));
            c.saveButton->click();
            dialogs.verifyAllShown();
            EXPECT_EQ(counted("cost_12", "2026Bus"), 60);
            EXPECT_EQ(counted("cost_total", "2026Bus"), 60);
            EXPECT_EQ(counted("cost_total", "2027Bus"), 0);
            // The next run counts it in its own month.
            page.reset();
            openTab();
            EXPECT_EQ(counted("cost_01", "2027Bus"), 60);
            EXPECT_EQ(counted("cost_total", "2026Bus"), 0);
            continue;
        }
        dialogs.expect(QStringLiteral("Do you want to delete the selected record?"));
        c.deleteButton->click();
        dialogs.verifyAllShown();
        EXPECT_EQ(number(QStringLiteral("SELECT count(*) FROM %1").arg(tab.kind->table)), 1);
        for (int run = 0; run < 2; ++run) {
            SCOPED_TRACE(run == 0 ? "the same run" : "the next run");
            EXPECT_EQ(counted("cost_total", "2026Bus"), 0);
            EXPECT_EQ(counted("cost_total", "2027Bus"), 0);
            EXPECT_EQ(counted("cost_total", "2024Bus"), 30);
            page.reset();
            openTab();
        }
    }
}

// A file an earlier build recorded as settled while it held a fill without
// a date kept that fill in the month of the run that counted it: its next
// opening counts it in its own month, and a file holding one is settled at
// every opening.
TEST_F(FuelPageTest, AFileRecordedSettledWithAnUndatedFillIsCountedAgain)
{
    chooseVehicle(*this, bus, QStringLiteral("Bus"));
    FuelRecords::InsertFuel(FuelRecords::Fuel(), fillEntry(QStringLiteral("Bus"), 1000, 0, 10, 50, QString()));
    auto counted = [&](const char* key) {
        return number(QStringLiteral("SELECT coalesce(sum(cost_total), 0) FROM Fuelcounters_DBT WHERE year_vehicle = '%1'")
                          .arg(QLatin1String(key)));
    };
    clock.time = QDateTime(QDate(2026, 12, 10), QTime(9, 0));
    openFuel().reset();
    EXPECT_EQ(counted("2026Bus"), 50);
    ASSERT_TRUE(AppControl::record(*Data::MainDB, QStringLiteral("fill chains and counters settled")));
    for (const int year : {2027, 2028}) {
        SCOPED_TRACE(year);
        clock.time = QDateTime(QDate(year, 1, 5), QTime(9, 0));
        openFuel().reset();
        EXPECT_EQ(counted(year == 2027 ? "2027Bus" : "2028Bus"), 50);
        EXPECT_EQ(counted("2026Bus") + counted(year == 2027 ? "2028Bus" : "2027Bus"), 0);
    }
}

// A file an older run settled counts a year typed with a leading zero
// under a key of three digits, which neither its vehicle's Summary nor its
// vehicle's delete finds: the next opening settles it again.
TEST_F(FuelPageTest, AFileSettledWithThreeDigitYearKeysIsCountedAgain)
{
    chooseVehicle(*this, bus, QStringLiteral("Bus"));
    FuelRecords::InsertFuel(FuelRecords::Fuel(), fillEntry(QStringLiteral("Bus"), 1000, 0, 10, 50, QStringLiteral("3/1/0224")));
    openFuel().reset();
    exec(QStringLiteral("UPDATE Fuelcounters_DBT SET year_vehicle = '224Bus' WHERE year_vehicle = '0224Bus'"));
    exec(QStringLiteral("DELETE FROM t_app_control"));
    ASSERT_TRUE(AppControl::record(*Data::MainDB, QStringLiteral("fill chains and counters settled, every fill dated")));
    openFuel().reset();
    EXPECT_EQ(number(QStringLiteral("SELECT count(*) FROM Fuelcounters_DBT WHERE year_vehicle = '224Bus'")), 0);
    EXPECT_EQ(number(QStringLiteral("SELECT cost_total FROM Fuelcounters_DBT WHERE year_vehicle = '0224Bus'")), 50);
    // Once: the file is recorded settled again.
    EXPECT_TRUE(AppControl::isRecorded(*Data::MainDB, QString::fromLatin1(AppControl::kFillsSettledKey)));
}

TEST_F(FuelPageTest, DeletingAVehicleTakesItsFillsAndRefreshesTheList)
{
    storeFill(QStringLiteral("Bus"), 1000, 0, 20, 80);
    storeFill(QStringLiteral("Car"), 300, 0, 10, 30);
    auto page = openFuel();
    ccFuel_Data& t = *page->ccFuel_Data1;
    ASSERT_EQ(t.LBFuel->ListCount(), 2);
    dialogs.expect(QStringLiteral("There is 1 Vehicle Fuel record that use this Vehicle Record."));
    EXPECT_FALSE(GlobalModule::DeleteSub(GlobalModule::VehicleDeleteChecks(), QStringLiteral("Bus"),
                                         QStringLiteral("Vehicle"), [] { return true; }));
    dialogs.verifyAllShown();
    EXPECT_EQ(t.LBFuel->ListCount(), 1);
    EXPECT_EQ(t.LBFuel->Cell(0, 0), QStringLiteral("Car"));
    EXPECT_EQ(t.fldfuerec->text(), QStringLiteral("1"));

    // The tab's own delete-by-vehicle: false when it could look the fills up.
    EXPECT_FALSE(t.FueldeleteVehicle(QStringLiteral("Car")));
    EXPECT_EQ(t.LBFuel->ListCount(), 0);
    EXPECT_EQ(count(QStringLiteral("t_fuel")), 0);
}

// A vehicle deleted with its fill on show takes the fill off the tab, as
// the tab's own delete does, when no fill of the chosen vehicle is left: a
// fill typed there next is a new one, where as an update of the fill gone
// its save was refused.
TEST_F(FuelPageTest, AVehicleDeletedWithItsFillOnShowLeavesNoFillOnShow)
{
    chooseVehicle(*this, bus, QStringLiteral("Bus"));
    for (const FuelRecords::FillKind* fills : {&FuelRecords::Fuel(), &FuelRecords::DEF()}) {
        const FuelRecords::FillKind& kind = *fills;
        const QString table = kind.table;
        const bool fuel = table == QLatin1String("t_fuel");
        const std::size_t i = fuel ? 0 : 1;   // the tab, as readTabs orders them
        SCOPED_TRACE(table.toStdString());
        exec(QStringLiteral("DELETE FROM t_fuel"));
        exec(QStringLiteral("DELETE FROM t_def"));
        const qint64 gone = FuelRecords::InsertFuel(kind, fillEntry(QStringLiteral("Bus"), 1000, 0, 10, 30)).value_or(-1);
        FuelRecords::InsertFuel(kind, fillEntry(QStringLiteral("Car"), 300, 0, 10, 30));
        auto page = openFuel();
        const FillControls& c = showFirstFill(*page, readTabs(*page)[i]);
        ASSERT_EQ(c.id->text(), QString::number(gone));
        dialogs.expect(QStringLiteral("There is 1 ") + (fuel ? "Vehicle Fuel" : "Vehicle DEF")
                       + QStringLiteral(" record that use this Vehicle Record."));
        EXPECT_FALSE(GlobalModule::DeleteSub(GlobalModule::VehicleDeleteChecks(), QStringLiteral("Bus"),
                                             QStringLiteral("Vehicle"), [] { return true; }));
        settle();
        dialogs.verifyAllShown();
        EXPECT_TRUE(c.id->text().isEmpty());
        EXPECT_EQ(c.list->ListIndex(), -1);
        EXPECT_EQ(c.saveButton->text(), RecordEditor::kNew);
        FillForm::SelectVehicle(*c.vehicle, QStringLiteral("Bus"));
        retype(c.odometer, QStringLiteral("1500"));
        retype(c.units, QStringLiteral("10"));
        retype(c.cost, QStringLiteral("30"));
        retype(c.date, QStringLiteral("3/20/2024"));
        c.saveButton->click();
        settle();
        dialogs.verifyAllShown();
        EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(vehicle || ':' || odometer) FROM (SELECT * FROM ") + table
                         + QStringLiteral(" ORDER BY id)"))
                      .toString(),
                  QStringLiteral("Car:300.0,Bus:1500.0"));
    }
}

// The chosen vehicle deleted with its fills, the form is emptied and the
// filter keeps the gone name. A fill typed there has no vehicle until
// another is chosen; chosen while the list waits for the save, that vehicle
// takes it, where the save was refused whatever was chosen.
TEST_F(FuelPageTest, AFillTypedAfterItsVehicleWasDeletedIsStoredForTheVehicleChosenNext)
{
    storeFill(QStringLiteral("Bus"), 1000, 0, 10, 30);
    storeFill(QStringLiteral("Car"), 300, 0, 10, 30);
    chooseVehicle(*this, bus, QStringLiteral("Bus"));
    auto page = openFuel();
    ccFuel_Data& t = *page->ccFuel_Data1;
    deleteBusAndItsRecords(QStringLiteral("Vehicle Fuel"));
    ASSERT_TRUE(t.FTfuelID->text().isEmpty());
    typeFigures(t.Form().Controls(), QStringLiteral("5000"));
    dialogs.expect(QStringLiteral("Vehicle not selected, please correct."));
    t.SaveButton->click();
    dialogs.verifyAllShown();
    EXPECT_EQ(count(QStringLiteral("t_fuel")), 1);

    chooseVehicle(*this, car, QStringLiteral("Car"));
    page->RefreshAll();
    settle();
    ASSERT_EQ(t.tffuelodom->text(), QStringLiteral("5000"));
    t.SaveButton->click();
    settle();
    dialogs.verifyAllShown();
    EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(vehicle || ':' || odometer) FROM t_fuel")).toString(),
              QStringLiteral("Car:300.0,Car:5000.0"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT cur_ometer FROM t_vehicle WHERE name = 'Car'")).toInt64(), 5000);
    EXPECT_EQ(column(t, 0), (QStringList{"Car", "Car"}));
}

// A vehicle deleted with its DEF fill on show empties the DEF tab. Its
// vehicle pop-up, which the user picks from, then offers the stored vehicles
// only: a fill typed there is not stored for the vehicle just deleted.
TEST_F(FuelPageTest, TheDEFTabEmptiedByAVehicleDeleteOffersNoLongerTheDeletedVehicle)
{
    FuelRecords::InsertFuel(FuelRecords::DEF(), fillEntry(QStringLiteral("Bus"), 1000, 0, 10, 30));
    FuelRecords::InsertFuel(FuelRecords::DEF(), fillEntry(QStringLiteral("Car"), 300, 0, 10, 30));
    chooseVehicle(*this, bus, QStringLiteral("Bus"));
    auto page = openFuel();
    ccDEF_DEF& d = *page->ccFuel_DEF1;
    page->FuelTab->setCurrentWidget(d.parentWidget());
    ASSERT_EQ(d.puDEFveh->Text(), QStringLiteral("Bus"));
    deleteBusAndItsRecords(QStringLiteral("Vehicle DEF"));
    ASSERT_TRUE(d.FTDEFID->text().isEmpty());
    EXPECT_EQ(d.puDEFveh->ListIndex(), -1);
    EXPECT_EQ(d.puDEFveh->ListCount(), 1);
    typeFigures(d.Form().Controls(), QStringLiteral("5000"));
    dialogs.expect(QStringLiteral("Vehicle not selected, please correct."));
    d.BtnDEFSave->click();
    dialogs.verifyAllShown();
    EXPECT_EQ(count(QStringLiteral("t_def")), 1);
    GlobalModule::SetPopUpMenuItem(QStringLiteral("Car"), d.puDEFveh);
    d.BtnDEFSave->click();
    settle();
    dialogs.verifyAllShown();
    EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(vehicle || ':' || odometer) FROM t_def")).toString(),
              QStringLiteral("Car:300.0,Car:5000.0"));
}

// A fill deleted behind the page leaves the list when deleted: the count
// follows the rows and the fill after it links to the one before it.
TEST_F(FuelPageTest, AFillGoneBehindThePageLeavesTheListAndTheChain)
{
    storeThreeBusFills();
    auto page = openFuel();
    ccFuel_Data& t = *page->ccFuel_Data1;
    t.LBFuel->SetListIndex(1);
    ASSERT_EQ(number(QStringLiteral("SELECT odometer FROM t_fuel WHERE id = ") + t.FTfuelID->text()), 1200);
    exec(QStringLiteral("DELETE FROM t_fuel WHERE odometer = 1200"));
    dialogs.expect(QStringLiteral("Do you want to delete the selected record?"));
    t.BtnFuelDel->click();
    dialogs.verifyAllShown();
    EXPECT_EQ(t.LBFuel->ListCount(), 2);
    EXPECT_EQ(t.fldfuerec->text(), QStringLiteral("2"));
    EXPECT_EQ(column(t, 5), (QStringList{"0.0", "1,000.0"}));
    EXPECT_EQ(number(QStringLiteral("SELECT prevodmeter FROM t_fuel WHERE odometer = 1450")), 1000);
    EXPECT_EQ(count(QStringLiteral("t_fuel")), 2);
}

// Choosing the row of a fill deleted behind the page changes no field, and
// the fill on show stays the one a save writes: before, the gone fill's id
// was taken and the save wrote the fill on show over the fill that took that
// id since.
TEST_F(FuelPageTest, AFillSavedWhileAGoneFillsRowIsChosenWritesTheFillOnShow)
{
    chooseVehicle(*this, bus, QStringLiteral("Bus"));
    for (const FuelRecords::FillKind* fills : {&FuelRecords::Fuel(), &FuelRecords::DEF()}) {
        const FuelRecords::FillKind& kind = *fills;
        const QString table = kind.table;
        SCOPED_TRACE(table.toStdString());
        exec(QStringLiteral("DELETE FROM ") + table);
        for (const double odometer : {1000.0, 1200.0, 1450.0})
            FuelRecords::InsertFuel(kind, fillEntry(QStringLiteral("Bus"), odometer, odometer - 200, 10, 30));
        auto page = openFuel();
        const ReadTab tab = readTabs(*page)[table == QLatin1String("t_fuel") ? 0 : 1];
        const FillControls& c = showFirstFill(*page, tab);
        settle();
        const QString shown = c.id->text();
        const QString gone = c.list->Cell(2, tab.form->IdColumn());
        exec(QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE id = ") + gone);
        c.list->SetListIndex(2);
        settle();
        EXPECT_EQ(c.id->text(), shown);
        EXPECT_EQ(c.vehicle->Text(), QStringLiteral("Bus"));
        // Another fill takes the gone one's id.
        exec(QStringLiteral("INSERT INTO %1 (vehicle, date, odometer, prevodmeter, gal, %2) "
                            "VALUES ('Car', '1/2/2020', 300, 0, 5, 15)")
                 .arg(table, kind.costColumn));
        ASSERT_EQ(scalar(QStringLiteral("SELECT vehicle FROM ") + table + QStringLiteral(" WHERE id = ") + gone).toString(),
                  QStringLiteral("Car"));
        retype(c.cost, QStringLiteral("33"));
        c.saveButton->click();
        settle();
        dialogs.verifyAllShown();
        EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(vehicle || ':' || odometer || ':' || %2, ' ') "
                                        "FROM (SELECT * FROM %1 ORDER BY id)")
                             .arg(table, kind.costColumn))
                      .toString(),
                  QStringLiteral("Bus:1000.0:33.0 Bus:1200.0:30.0 Car:300.0:15.0"));
    }
}

// Under "All", a vehicle deleted while the other tab holds edits: this tab's
// list follows at once, so deleting a fill opens the fill above as stored.
// Before, the gone fill's row stayed listed until the other tab's edits
// ended, and deleting the fill below it needed the list read again.
TEST_F(FuelPageTest, AFillDeletedBelowADeletedVehiclesFillOpensAStoredFill)
{
    forEachFillTab([this](const FuelRecords::FillKind& kind, bool onFuel) {
        std::unique_ptr<FuelContainerControl> page;
        const FillControls& c = openAfterAVehicleDeletedWhileTheOtherTabEdits(page, kind, onFuel);
        c.list->SetListIndex(1);
        settle();
        ASSERT_EQ(c.odometer->text(), QStringLiteral("700.0"));
        dialogs.expect(QStringLiteral("Do you want to delete the selected record?"));
        c.deleteButton->click();
        settle();
        dialogs.verifyAllShown();
        EXPECT_EQ(c.odometer->text(), QStringLiteral("300.0"));
        EXPECT_EQ(c.list->ListCount(), 1);
        EXPECT_EQ(scalar(QStringLiteral("SELECT odometer FROM %1 WHERE id = %2").arg(kind.table, c.id->text())).toDouble(),
                  300);
    });
}

// Edits dropped at the row question are not kept on show once the other
// tab's edits kept a vehicle's delete waiting: this tab's list followed the
// delete, so the question's row opens its own fill as stored. Before, the
// gone fill's row stayed listed here, and edits dropped for it stayed in
// the form at rest, stored unasked by the next save of another edit.
TEST_F(FuelPageTest, EditsDroppedForAGoneFillsRowLeaveTheFillOnShowAsStored)
{
    forEachFillTab([this](const FuelRecords::FillKind& kind, bool onFuel) {
        std::unique_ptr<FuelContainerControl> page;
        const FillControls& c = openAfterAVehicleDeletedWhileTheOtherTabEdits(page, kind, onFuel);
        const QString kindName = onFuel ? QStringLiteral("Vehicle Fuel") : QStringLiteral("Vehicle DEF");
        c.list->SetListIndex(0);
        settle();
        const QString storedCost = c.cost->text();
        retype(c.cost, QStringLiteral("55"));
        dialogs.expect(QStringLiteral("Do you want to save changes to ") + kindName, Button::Alternate);
        c.list->SetListIndex(1);
        settle();
        dialogs.verifyAllShown();
        EXPECT_EQ(c.odometer->text(), QStringLiteral("700.0"));
        EXPECT_EQ(c.cost->text(), storedCost);
        EXPECT_EQ(c.saveButton->text(), RecordEditor::kNew);
        // Another edit, saved at the question for the next row.
        retype(c.date, QStringLiteral("4/1/2024"));
        dialogs.expect(QStringLiteral("Do you want to save changes to ") + kindName, Button::Action);
        c.list->SetListIndex(0);
        settle();
        dialogs.verifyAllShown();
        for (const char* odometer : {"300", "700"})
            EXPECT_EQ(scalar(QStringLiteral("SELECT %2 || ' ' || (date = '4/1/2024') FROM %1 WHERE odometer = %3")
                                 .arg(kind.table, kind.costColumn, QLatin1String(odometer)))
                          .toString(),
                      QString::fromLatin1(odometer[0] == '7' ? "30.0 1" : "30.0 0"))
                << odometer;
    });
}

// A new DEF fill cancelled once the other tab's edits kept a vehicle's
// delete waiting shows the fill chosen as stored: this tab's list followed
// the delete, so the row chosen is a stored fill's. Before, the gone fill's
// row stayed chosen, and the cancelled fill stayed in the form at rest,
// stored by the next save of an edit. (The Fuel tab under "All" starts no
// new fill.)
TEST_F(FuelPageTest, ANewFillCancelledOnAGoneFillsRowLeavesNoFillOnShow)
{
    forEachFillTab([this](const FuelRecords::FillKind& kind, bool onFuel) {
        if (onFuel)
            return;
        std::unique_ptr<FuelContainerControl> page;
        const FillControls& c = openAfterAVehicleDeletedWhileTheOtherTabEdits(page, kind, onFuel);
        c.list->SetListIndex(0);
        settle();
        c.saveButton->click();
        FillForm::SelectVehicle(*c.vehicle, QStringLiteral("Car"));
        typeFigures(c, QStringLiteral("900"));
        ASSERT_EQ(c.deleteButton->text(), RecordEditor::kCancel);
        c.deleteButton->click();
        settle();
        EXPECT_EQ(c.odometer->text(), QStringLiteral("300.0"));
        retype(c.cost, QStringLiteral("77"));
        c.saveButton->click();
        settle();
        dialogs.verifyAllShown();
        EXPECT_EQ(count(kind.table), 2);
        EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE odometer = 900").arg(kind.table)).toInt64(), 0);
        EXPECT_EQ(scalar(QStringLiteral("SELECT %2 FROM %1 WHERE odometer = 300").arg(kind.table, kind.costColumn))
                      .toDouble(),
                  77);
    });
}

// A vehicle chosen in the filter while one tab holds an edit: the other
// tab lists that vehicle's fills at once; the tab with the edit keeps it and
// its list until the edit is saved, then follows.
TEST_F(FuelPageTest, AFilterChoiceReachesTheTabWithoutEditsAtOnce)
{
    forEachFillTab([this](const FuelRecords::FillKind& kind, bool onFuel) {
        const FuelRecords::FillKind& otherKind = onFuel ? FuelRecords::DEF() : FuelRecords::Fuel();
        for (const FuelRecords::FillKind* k : {&kind, &otherKind}) {
            FuelRecords::InsertFuel(*k, fillEntry(QStringLiteral("Car"), 300, 0, 10, 30));
            FuelRecords::InsertFuel(*k, fillEntry(QStringLiteral("Bus"), 1000, 0, 10, 30));
        }
        chooseVehicle(*this, bus, QStringLiteral("Bus"));
        auto page = openFuel();
        const std::vector<ReadTab> tabs = readTabs(*page);
        const FillControls& c = tabs[onFuel ? 0 : 1].form->Controls();
        const FillControls& other = tabs[onFuel ? 1 : 0].form->Controls();
        page->FuelTab->setCurrentWidget(other.list->parentWidget()->parentWidget());
        other.list->SetListIndex(0);
        settle();
        retype(other.cost, QStringLiteral("31"));
        pick(*page, QStringLiteral("Car"));
        settle();
        EXPECT_EQ(c.list->ListCount(), 1);
        EXPECT_EQ(c.list->Cell(0, 0), QStringLiteral("Car"));
        EXPECT_EQ(other.list->Cell(0, 0), QStringLiteral("Bus"));
        EXPECT_EQ(other.cost->text(), QStringLiteral("31"));
        other.saveButton->click();
        settle();
        dialogs.verifyAllShown();
        EXPECT_EQ(other.list->ListCount(), 1);
        EXPECT_EQ(other.list->Cell(0, 0), QStringLiteral("Car"));
        EXPECT_EQ(scalar(QStringLiteral("SELECT %2 FROM %1 WHERE vehicle = 'Bus'").arg(otherKind.table, otherKind.costColumn))
                      .toDouble(),
                  31);
    });
}

// A vehicle deleted while the other tab holds edits: this tab's list
// follows at once, so a fill added here that takes a gone fill's id is the
// one row with it, each row opening its own fill. Before, the gone fill's
// row stayed listed until the other tab's edits ended, opened the new fill
// and let Delete take it.
TEST_F(FuelPageTest, AFillAddedWhileADeletedVehiclesFillsAreStillListedLeavesNoRowWithItsId)
{
    forEachFillTab([this](const FuelRecords::FillKind& kind, bool onFuel) {
        FuelRecords::InsertFuel(kind, fillEntry(QStringLiteral("Car"), 300, 0, 10, 30));
        FuelRecords::InsertFuel(kind, fillEntry(QStringLiteral("Bus"), 1000, 0, 10, 30));
        chooseVehicle(*this, bus, QStringLiteral("Bus"));
        auto page = openFuel();
        const std::vector<ReadTab> tabs = readTabs(*page);
        const FillControls& c = tabs[onFuel ? 0 : 1].form->Controls();
        const FillControls& other = tabs[onFuel ? 1 : 0].form->Controls();
        // The other tab holds a new fill being typed.
        page->FuelTab->setCurrentWidget(other.list->parentWidget()->parentWidget());
        other.saveButton->click();
        retype(other.date, QStringLiteral("3/20/2024"));
        deleteBusAndItsRecords(onFuel ? QStringLiteral("Vehicle Fuel") : QStringLiteral("Vehicle DEF"));
        ASSERT_EQ(c.list->ListCount(), 0);
        // The vehicle comes back under its name; a fill of it takes the gone
        // fill's id. (The form's pop-up offers it once a fill is shown.)
        bus = addVehicle(*this, QStringLiteral("Bus"));
        page->FuelTab->setCurrentWidget(c.list->parentWidget()->parentWidget());
        pick(*page, QStringLiteral("All"));
        pick(*page, QStringLiteral("Bus"));
        settle();
        c.saveButton->click();
        FillForm::SelectVehicle(*c.vehicle, QStringLiteral("Bus"));
        typeFigures(c, QStringLiteral("1500"));
        c.saveButton->click();
        settle();
        dialogs.verifyAllShown();
        ASSERT_EQ(scalar(QStringLiteral("SELECT odometer FROM %1 WHERE id = 2").arg(kind.table)).toDouble(), 1500);
        EXPECT_EQ(c.list->ListCount(), 1);
        for (int row = 0; row < c.list->ListCount(); ++row) {
            c.list->SetListIndex(row);
            settle();
            EXPECT_EQ(c.odometer->text(), c.list->Cell(row, 4)) << row;
        }
        dialogs.verifyAllShown();
    });
}

} // namespace

namespace {

// A vehicle deleted while a fill is being edited leaves its fills listed
// (under All) until the edits end. The fill on show once the question about
// them is answered stays on show when the list follows; it is not replaced
// by the last row.
TEST_F(FuelPageTest, AFillChosenWhileTheListWaitsToFollowAVehiclesDeleteStaysOnShow)
{
    const struct {
        const char* what;
        Button answer;
        double storedCost;
    } cases[] = {
        {"edits saved", Button::Action, 31},
        {"edits dropped", Button::Alternate, 30},
    };
    for (const FuelRecords::FillKind* fills : {&FuelRecords::Fuel(), &FuelRecords::DEF()}) {
        const FuelRecords::FillKind& kind = *fills;
        const QString table = kind.table;
        const bool onFuel = table == QLatin1String("t_fuel");
        for (const auto& c : cases) {
            SCOPED_TRACE(table.toStdString() + " " + c.what);
            exec(QStringLiteral("DELETE FROM t_fuel"));
            exec(QStringLiteral("DELETE FROM t_def"));
            if (!bus)
                bus = addVehicle(*this, QStringLiteral("Bus"), 900);
            FuelRecords::InsertFuel(kind, fillEntry(QStringLiteral("Bus"), 1000, 0, 10, 30));
            for (int odometer : {100, 200, 300, 400})
                FuelRecords::InsertFuel(kind, fillEntry(QStringLiteral("Car"), odometer, odometer - 100, 10, 30));
            auto page = openFuel();
            const FillControls& f = (onFuel ? static_cast<FillForm*>(&page->ccFuel_Data1->Form())
                                            : &page->ccFuel_DEF1->Form())
                                        ->Controls();
            page->FuelTab->setCurrentWidget(f.list->parentWidget()->parentWidget());
            const auto rowOf = [&](double odometer) {
                for (int r = 0; r < f.list->ListCount(); ++r)
                    if (f.list->CellNumber(r, 4) == odometer)
                        return r;
                return -1;
            };
            ASSERT_EQ(f.list->ListCount(), 5);
            f.list->SetListIndex(rowOf(200));
            settle();
            retype(f.cost, QStringLiteral("31"));
            page->hide();
            deleteBusAndItsRecords(onFuel ? QStringLiteral("Vehicle Fuel") : QStringLiteral("Vehicle DEF"));
            bus = 0;
            page->show();
            settle();
            ASSERT_EQ(f.list->ListCount(), 5);
            dialogs.expect(QStringLiteral("Do you want to save changes to "), c.answer);
            f.list->SetListIndex(rowOf(300));
            settle();
            settle();
            dialogs.verifyAllShown();
            EXPECT_EQ(f.list->ListCount(), 4);
            EXPECT_EQ(f.odometer->text().toDouble(), 300);
            ASSERT_GE(f.list->ListIndex(), 0);
            EXPECT_EQ(f.list->CellNumber(f.list->ListIndex(), 4), 300);
            EXPECT_EQ(scalar(QStringLiteral("SELECT %1 FROM %2 WHERE odometer = 200").arg(kind.costColumn, table)).toDouble(),
                      c.storedCost);
        }
    }
}

// A new DEF fill let go at the question for the row of a fill its vehicle's
// delete took: once the answer has been carried out the list follows the
// delete at once and nothing is stored. With no fill left listed the form
// rests empty; otherwise it shows the last row's fill.
TEST_F(FuelPageTest, ANewFillLetGoOnAGoneFillsRowLetsTheListFollowTheDeleteAtOnce)
{
    const struct {
        const char* filter;
        int rowsLeft;
        const char* shown;   // the odometer on show afterwards
    } cases[] = {{"Bus", 0, ""}, {"All", 2, "700.0"}};
    const FuelRecords::FillKind& kind = FuelRecords::DEF();
    for (const auto& t : cases) {
        SCOPED_TRACE(t.filter);
        exec(QStringLiteral("DELETE FROM t_def"));
        if (GlobalModule::VehicleList.indexOf(QStringLiteral("Bus")) < 0)
            bus = addVehicle(*this, QStringLiteral("Bus"));
        FuelRecords::InsertFuel(kind, fillEntry(QStringLiteral("Bus"), 1000, 0, 10, 30));
        FuelRecords::InsertFuel(kind, fillEntry(QStringLiteral("Bus"), 1400, 1000, 10, 30));
        FuelRecords::InsertFuel(kind, fillEntry(QStringLiteral("Car"), 300, 0, 10, 30));
        FuelRecords::InsertFuel(kind, fillEntry(QStringLiteral("Car"), 700, 300, 10, 30));
        const bool all = QLatin1String(t.filter) == QLatin1String("All");
        chooseVehicle(*this, all ? -1 : bus, QString::fromLatin1(t.filter));
        auto page = openFuel();
        const FillControls& c = page->ccFuel_DEF1->Form().Controls();
        page->FuelTab->setCurrentWidget(c.list->parentWidget());
        ASSERT_EQ(c.list->Cell(0, 0), QStringLiteral("Bus"));
        ASSERT_GT(c.list->ListIndex(), 0);
        c.saveButton->click();   // New
        FillForm::SelectVehicle(*c.vehicle, QStringLiteral("Car"));
        typeFigures(c, QStringLiteral("900"));
        deleteBusAndItsRecords(QStringLiteral("Vehicle DEF"), 2);
        // The new fill's edits keep the list waiting.
        ASSERT_EQ(c.list->Cell(0, 0), QStringLiteral("Bus"));
        dialogs.expect(QStringLiteral("Do you want to save changes to Vehicle DEF"), Button::Alternate);
        c.list->SetListIndex(0);
        settle();   // the question
        settle();   // the waiting refresh
        dialogs.verifyAllShown();
        EXPECT_EQ(c.list->ListCount(), t.rowsLeft);
        for (int row = 0; row < c.list->ListCount(); ++row)
            EXPECT_EQ(c.list->Cell(row, 0), QStringLiteral("Car")) << row;
        EXPECT_EQ(c.odometer->text(), QLatin1String(t.shown));
        EXPECT_EQ(c.saveButton->text(), RecordEditor::kNew);
        EXPECT_EQ(count(QStringLiteral("t_def")), 2);
        bus = 0;
    }
}

// A save whose read of the chain before it fails is the file's fault, not the
// user's: the tab's error box names the chain check, not a reading to
// correct, and nothing is stored: an add adds no fill, an edit keeps the
// stored reading. The form keeps what was typed for another try.
TEST_F(FuelPageTest, ASaveWhoseChainReadFailsShowsTheDatabaseErrorAndStoresNothing)
{
    struct Case {
        bool adding;
        int spared;   // reads of the fills before the chain's: an edit reads its own fill first
    };
    for (const Case& k : {Case{true, 0}, Case{false, 1}}) {
        forEachFillTab([&](const FuelRecords::FillKind& kind, bool onFuel) {
            SCOPED_TRACE(k.adding ? "add" : "edit");
            FuelRecords::InsertFuel(kind, fillEntry(QStringLiteral("Bus"), 1000, 0, 10, 30));
            FuelRecords::InsertFuel(kind, fillEntry(QStringLiteral("Bus"), 1400, 1000, 10, 30));
            chooseVehicle(*this, bus, QStringLiteral("Bus"));
            std::unique_ptr<FuelContainerControl> page;
            const FillControls& c = openFirstFill(page, kind);
            c.list->SetListIndex(1);
            settle();
            if (k.adding) {
                c.saveButton->click();   // New
                retype(c.units, QStringLiteral("10"));
                retype(c.cost, QStringLiteral("30"));
                retype(c.date, QStringLiteral("3/20/2024"));
            }
            retype(c.odometer, QStringLiteral("1500"));
            {
                testing_support::StatementFault fault(Data::MainDB->handle(), "SELECT id, vehicle");
                fault.spareFirst(k.spared);
                dialogs.expect(QStringLiteral("interrupted\n") + (onFuel ? QStringLiteral("ccFuel_Data.FuelcheckPrevOd")
                                                                          : QStringLiteral("ccDEF_DEF.DEFcheckPrevOd")));
                c.saveButton->click();
                settle();
                dialogs.verifyAllShown();
                EXPECT_EQ(fault.fired(), 1);
            }
            for (const platform::Message& m : dialogs.shown())
                EXPECT_FALSE(m.text.contains(QStringLiteral("please correct"))) << m.text.toStdString();
            EXPECT_EQ(count(kind.table), 2);
            EXPECT_EQ(number(QStringLiteral("SELECT max(odometer) FROM ") + kind.table), 1400);
            EXPECT_EQ(c.odometer->text(), QStringLiteral("1500"));
            EXPECT_EQ(c.saveButton->text(), RecordEditor::kSave);
        });
    }
}

} // namespace
