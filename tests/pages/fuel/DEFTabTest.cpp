// The DEF tab driven as a user would, and the monthly counters of both tabs
// against a recomputation after random adds, updates and deletes.

#include "FuelPageSupport.h"
#include "StatementCounter.h"
#include "StatementFault.h"

#include "data/DependentDeletes.h"
#include "pages/fuel/DEFForm.h"
#include "data/records/MonthlyCounters.h"
#include "pages/fuel/ccDEF_DEF.h"
#include "pages/fuel/ccFuel_Sum.h"
#include "platform/NumberFormat.h"
#include "platform/XDate.h"
#include "shared/CalendarWindow.h"
#include "shared/WinCalUnits.h"
#include "shared/WinChart.h"
#include "platform/widgets/ComboBox.h"

#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>

#include <cmath>
#include <functional>
#include <map>
#include <random>

namespace {

using namespace fuel_test;
using platform::Button;
using testing_support::settle;

class DEFTabTest : public PageFixture {
protected:
    void SetUp() override
    {
        PageFixture::SetUp();
        GlobalModule::arPayType = {QStringLiteral("Cash"), QStringLiteral("Visa")};
        bus = addVehicle(*this, QStringLiteral("Bus"));
        car = addVehicle(*this, QStringLiteral("Car"));
    }
    void storeDEF(const QString& vehicle, double odometer, double previous, double units, double paid,
                  const QString& date = QStringLiteral("3/14/2024"))
    {
        auto st = Data::MainDB->prepare(QStringLiteral(
            "INSERT INTO t_def (vehicle, odometer, prevodmeter, gal, paid, date, distance) VALUES (?, ?, ?, ?, ?, ?, ?)"));
        st->bindText(0, vehicle);
        st->bindDouble(1, odometer);
        st->bindDouble(2, previous);
        st->bindDouble(3, units);
        st->bindDouble(4, paid);
        st->bindText(5, date);
        st->bindDouble(6, odometer - previous);
        st->execute();
    }
    std::unique_ptr<FuelContainerControl> open()
    {
        auto page = openPage<FuelContainerControl>(Pages::Fuel);
        settle();
        page->FuelTab->setCurrentWidget(page->ccFuel_DEF1->parentWidget());
        return page;
    }
    double number(const QString& sql) { return scalar(sql).toDouble(); }
    // A DEF fill of the Bus on 3/20/2024 with nothing bought, typed and saved.
    void addBusFill(ccDEF_DEF& d, double odometer, const char* paid, bool exclude)
    {
        d.Editor().HandleNew();
        d.cbExclude->setChecked(exclude);
        retype(d.TFDEFPrevOD, QStringLiteral("0"));
        retype(d.tfDEFodom, QString::number(odometer));
        retype(d.tfDEFgal, QStringLiteral("0"));
        retype(d.TFDEFcost, QString::fromLatin1(paid));
        retype(d.tfDEFdate, QStringLiteral("3/20/2024"));
        GlobalModule::SetPopUpMenuItem(QStringLiteral("Bus"), d.puDEFveh);
        d.Editor().HandleSave();
        settle();
    }
    // Deletes the listed DEF fill that paid `paid`, answering the question.
    void deletePaid(ccDEF_DEF& d, const char* paid)
    {
        const qint64 id = scalar(QStringLiteral("SELECT id FROM t_def WHERE paid = %1").arg(QLatin1String(paid))).toInt64();
        for (int row = 0; row < d.LBDEF->ListCount(); ++row)
            if (d.LBDEF->Cell(row, 9).toLongLong() == id)
                d.LBDEF->SetListIndex(row);
        dialogs.expect(QStringLiteral("Do you want to delete the selected record?"));
        d.Editor().HandleDelete();
        settle();
    }
    qint64 bus = 0;
    qint64 car = 0;
};

TEST_F(DEFTabTest, NewDEFFromAFuelFillTakesTheLastDEFReadingOfThatVehicle)
{
    storeDEF(QStringLiteral("Bus"), 12345, 0, 2, 6);
    storeDEF(QStringLiteral("Car"), 99000, 0, 2, 6);
    auto page = open();   // "All": the Car's fill is listed last
    ccDEF_DEF& d = *page->ccFuel_DEF1;
    page->FuelTab->setCurrentIndex(0);
    d.DEFMakeNew(QStringLiteral("4/1/2024"), QStringLiteral("12,900.0"), QStringLiteral("Bus"), QStringLiteral("Visa"),
                 QStringLiteral("Truck stop"));
    EXPECT_EQ(page->FuelTab->currentWidget(), d.parentWidget());
    // The Fuel tab stays usable: its tab shows it again.
    page->FuelTab->setCurrentIndex(0);
    EXPECT_TRUE(page->ccFuel_Data1->isVisible());
    page->FuelTab->setCurrentWidget(d.parentWidget());
    EXPECT_EQ(d.TFDEFPrevOD->text(), QStringLiteral("12,345.0"));
    EXPECT_EQ(d.tfDEFodom->text(), QStringLiteral("12,900.0"));
    // The distance was worked out before the previous reading came, from a
    // form cleared of the Car's reading: none yet.
    EXPECT_EQ(d.laDEFdis->text(), QStringLiteral("0.0"));
    EXPECT_EQ(d.puDEFveh->Text(), QStringLiteral("Bus"));
    EXPECT_EQ(d.puDEFpaytype->Text(), QStringLiteral("Visa"));
    EXPECT_EQ(d.cobDEFLoc->Text(), QStringLiteral("Truck stop"));
    EXPECT_EQ(d.BtnDEFSave->text(), RecordEditor::kSave);
    EXPECT_EQ(d.BtnDEFDel->text(), RecordEditor::kCancel);
    EXPECT_TRUE(d.Editor().NewFlag());
    // The Record menu follows the DEF tab now.
    EXPECT_EQ(page->MenuEditor(), &d.Editor());

    retype(d.tfDEFgal, QStringLiteral("2.5"));
    retype(d.TFDEFcost, QStringLiteral("$1,234.50"));
    d.BtnDEFSave->click();
    EXPECT_EQ(number(QStringLiteral("SELECT paid FROM t_def WHERE location = 'Truck stop'")), 1234.5);
    EXPECT_EQ(scalar(QStringLiteral("SELECT vehicle FROM t_def WHERE location = 'Truck stop'")).toString(),
              QStringLiteral("Bus"));
    EXPECT_EQ(number(QStringLiteral("SELECT prevodmeter FROM t_def WHERE location = 'Truck stop'")), 12345);

    // Another vehicle whose name differs only in letter case lends no reading
    // while the vehicle has one of its own; the same name in another case
    // still counts when it has none.
    addVehicle(*this, QStringLiteral("bus"));
    storeDEF(QStringLiteral("bus"), 50000, 0, 2, 6);
    storeDEF(QStringLiteral("car"), 77000, 0, 2, 6);
    d.DEFPopLB();
    d.DEFMakeNew(QString(), QStringLiteral("13,000"), QStringLiteral("Bus"), QString(), QString());
    EXPECT_EQ(d.TFDEFPrevOD->text(), QStringLiteral("12,900.0"));
    d.BtnDEFDel->click();   // Cancel
    exec("DELETE FROM t_def WHERE vehicle = 'Car'");
    d.DEFPopLB();
    d.DEFMakeNew(QString(), QStringLiteral("80,000"), QStringLiteral("Car"), QString(), QString());
    EXPECT_EQ(d.TFDEFPrevOD->text(), QStringLiteral("77,000.0"));
    d.BtnDEFDel->click();   // Cancel

    // A vehicle with no DEF fill starts from 0.
    d.DEFMakeNew(QString(), QStringLiteral("500"), QStringLiteral("Minibus"), QString(), QString());
    EXPECT_EQ(d.TFDEFPrevOD->text(), QStringLiteral("0"));
    d.BtnDEFDel->click();   // Cancel
}

// "New DEF" on the Fuel tab while the DEF tab holds edits of a fill asks
// about them first, on the DEF tab: Cancel keeps them and begins nothing,
// "Don't Save" lets them go, Save stores them; then the new fill begins.
// Before, they were dropped unasked, out of sight on the other tab.
TEST_F(DEFTabTest, NewDEFAsksFirstAboutTheEditsTheDEFTabHolds)
{
    const struct {
        Button answer;
        bool begun;
        double storedPaid;
    } cases[] = {{Button::Cancel, false, 6}, {Button::Alternate, true, 6}, {Button::Action, true, 77}};
    chooseVehicle(*this, bus, QStringLiteral("Bus"));
    for (const auto& t : cases) {
        SCOPED_TRACE(int(t.answer));
        exec("DELETE FROM t_def");
        storeDEF(QStringLiteral("Bus"), 1000, 0, 2, 6);
        auto page = open();
        ccDEF_DEF& d = *page->ccFuel_DEF1;
        ASSERT_EQ(d.tfDEFodom->text(), QStringLiteral("1,000.0"));
        retype(d.TFDEFcost, QStringLiteral("77"));
        page->FuelTab->setCurrentIndex(0);
        dialogs.expect(QStringLiteral("Do you want to save changes to Vehicle DEF Record?"), t.answer);
        d.DEFMakeNew(QStringLiteral("4/1/2024"), QStringLiteral("1,300.0"), QStringLiteral("Bus"), QStringLiteral("Visa"),
                     QStringLiteral("Truck stop"));
        settle();
        dialogs.verifyAllShown();
        EXPECT_EQ(page->FuelTab->currentWidget(), d.parentWidget());
        EXPECT_EQ(d.Editor().NewFlag(), t.begun);
        EXPECT_EQ(d.tfDEFodom->text(), t.begun ? QStringLiteral("1,300.0") : QStringLiteral("1,000.0"));
        if (!t.begun) {
            EXPECT_EQ(d.TFDEFcost->text(), QStringLiteral("77"));
            EXPECT_EQ(d.BtnDEFSave->text(), RecordEditor::kSave);
        }
        EXPECT_EQ(number(QStringLiteral("SELECT paid FROM t_def WHERE odometer = 1000")), t.storedPaid);
        EXPECT_EQ(count(QStringLiteral("t_def")), 1);
    }
}

// A vehicle chosen on the page while the DEF tab held edits: its list
// waited for them. "New DEF" on a fill of that vehicle ends them at its
// question, and the new fill's previous reading is that vehicle's last DEF
// reading, from a list that now shows its fills. Before, after "Don't Save"
// the list still showed the other vehicle's fills and the reading was 0.
TEST_F(DEFTabTest, NewDEFAfterAVehicleChosenWhileTheDEFTabHeldEditsTakesThatVehiclesReading)
{
    for (const Button answer : {Button::Alternate, Button::Action}) {
        SCOPED_TRACE(int(answer));
        exec("DELETE FROM t_def");
        storeDEF(QStringLiteral("Bus"), 1000, 0, 2, 6);
        storeDEF(QStringLiteral("Car"), 5000, 0, 2, 6);
        chooseVehicle(*this, bus, QStringLiteral("Bus"));
        auto page = open();
        ccDEF_DEF& d = *page->ccFuel_DEF1;
        ASSERT_EQ(d.tfDEFodom->text(), QStringLiteral("1,000.0"));
        retype(d.TFDEFcost, QStringLiteral("7"));
        platform::PopupMenu& popup = *page->VehiclePopup();
        for (int i = 0; i < popup.ListCount(); ++i)
            if (popup.RowText(i) == QLatin1String("Car"))
                popup.SetListIndex(i);
        settle();
        ASSERT_EQ(d.LBDEF->Cell(0, 0), QStringLiteral("Bus"));   // waiting for the edits
        page->FuelTab->setCurrentIndex(0);
        dialogs.expect(QStringLiteral("Do you want to save changes to Vehicle DEF Record?"), answer);
        d.DEFMakeNew(QStringLiteral("4/1/2024"), QStringLiteral("5,200.0"), QStringLiteral("Car"), QStringLiteral("Visa"),
                     QString());
        settle();
        dialogs.verifyAllShown();
        EXPECT_EQ(d.TFDEFPrevOD->text(), QStringLiteral("5,000.0"));
        ASSERT_EQ(d.LBDEF->ListCount(), 1);
        EXPECT_EQ(d.LBDEF->Cell(0, 0), QStringLiteral("Car"));
        EXPECT_TRUE(d.Editor().NewFlag());
        EXPECT_EQ(d.tfDEFodom->text(), QStringLiteral("5,200.0"));
        EXPECT_EQ(number(QStringLiteral("SELECT paid FROM t_def WHERE odometer = 1000")), answer == Button::Action ? 7 : 6);
    }
}

// "New DEF" while the DEF list does not show the fuel fill's vehicle: the
// filter moved to another vehicle while the Fuel tab held edits (its list
// waits for them, the DEF list followed), or the DEF list could not be
// read. The previous reading is still that vehicle's last DEF reading, as
// stored; before, it read 0 and the distance under the form was the whole
// odometer.
TEST_F(DEFTabTest, NewDEFTakesTheVehiclesReadingWhenTheDEFListDoesNotShowIt)
{
    enum class Why { FilterMoved, ListUnread };
    for (const Why why : {Why::FilterMoved, Why::ListUnread}) {
        SCOPED_TRACE(int(why));
        exec("DELETE FROM t_def");
        exec("DELETE FROM t_fuel");
        storeDEF(QStringLiteral("Bus"), 900, 0, 2, 6);
        storeDEF(QStringLiteral("Bus"), 1000, 900, 2, 6);
        storeDEF(QStringLiteral("Car"), 5000, 0, 2, 6);
        FuelRecords::InsertFuel(FuelRecords::Fuel(), fillEntry(QStringLiteral("Bus"), 1100, 0, 10, 30));
        chooseVehicle(*this, bus, QStringLiteral("Bus"));
        auto page = open();
        ccDEF_DEF& d = *page->ccFuel_DEF1;
        ccFuel_Data& t = *page->ccFuel_Data1;
        page->FuelTab->setCurrentIndex(0);
        if (why == Why::FilterMoved) {
            retype(t.TFfuelcost, QStringLiteral("33"));
            platform::PopupMenu& popup = *page->VehiclePopup();
            for (int i = 0; i < popup.ListCount(); ++i)
                if (popup.RowText(i) == QLatin1String("Car"))
                    popup.SetListIndex(i);
            settle();
            ASSERT_EQ(t.pufuelveh->Text(), QStringLiteral("Bus"));   // the fuel edits wait
            ASSERT_EQ(d.LBDEF->ListCount(), 1);
            ASSERT_EQ(d.LBDEF->Cell(0, 0), QStringLiteral("Car"));
        } else {
            testing_support::StatementFault fault(Data::MainDB->handle(), "SELECT id, vehicle");
            dialogs.expect(QStringLiteral("Could not fill DEF list(PopulateDEFListBox): "));
            d.DEFPopLB();
            dialogs.verifyAllShown();
            ASSERT_EQ(d.LBDEF->ListCount(), 0);
        }
        t.pbDEFNew->click();
        settle();
        dialogs.verifyAllShown();
        EXPECT_EQ(d.TFDEFPrevOD->text(), QStringLiteral("1,000.0"));
        EXPECT_EQ(d.puDEFveh->Text(), QStringLiteral("Bus"));
        retype(d.tfDEFgal, QStringLiteral("2"));
        retype(d.TFDEFcost, QStringLiteral("8"));
        d.BtnDEFSave->click();
        settle();
        dialogs.verifyAllShown();
        EXPECT_EQ(number(QStringLiteral("SELECT prevodmeter FROM t_def WHERE odometer = 1100")), 1000);
        EXPECT_EQ(number(QStringLiteral("SELECT distance FROM t_def WHERE odometer = 1100")), 100);
    }
}

// "New DEF" from a fuel fill whose place the pick list does not hold (stored
// since the list was filled) carries that place, as the Fuel tab shows it,
// into the DEF fill it stores.
TEST_F(DEFTabTest, NewDEFCarriesAPlaceThePickListDoesNotHold)
{
    FuelRecords::InsertFuel(FuelRecords::Fuel(), fillEntry(QStringLiteral("Bus"), 1100, 0, 10, 30));
    chooseVehicle(*this, bus, QStringLiteral("Bus"));
    auto page = open();
    ccDEF_DEF& d = *page->ccFuel_DEF1;
    ccFuel_Data& t = *page->ccFuel_Data1;
    page->FuelTab->setCurrentIndex(0);
    exec("UPDATE t_fuel SET location = ' Gone Inn '");
    t.LBFuel->SetListIndex(-1);
    t.LBFuel->SetListIndex(0);
    settle();
    ASSERT_EQ(t.cobFuelLoc->Text(), QStringLiteral("Gone Inn"));
    t.pbDEFNew->click();
    settle();
    EXPECT_EQ(d.cobDEFLoc->Text(), QStringLiteral("Gone Inn"));
    retype(d.tfDEFgal, QStringLiteral("2"));
    retype(d.TFDEFcost, QStringLiteral("8"));
    d.BtnDEFSave->click();
    settle();
    dialogs.verifyAllShown();
    EXPECT_EQ(scalar(QStringLiteral("SELECT location FROM t_def WHERE odometer = 1100")).toString(),
              QStringLiteral("Gone Inn"));
}

TEST_F(DEFTabTest, ChecksAndTheVehicleOfANewFill)
{
    auto page = open();   // "All": the DEF buttons stay on
    ccDEF_DEF& d = *page->ccFuel_DEF1;
    EXPECT_TRUE(d.BtnDEFSave->isEnabled());
    d.BtnDEFSave->click();   // New
    EXPECT_EQ(d.puDEFveh->ListIndex(), -1);
    retype(d.tfDEFodom, QStringLiteral("100"));
    retype(d.TFDEFPrevOD, QStringLiteral("0"));
    retype(d.tfDEFgal, QStringLiteral("2"));
    retype(d.TFDEFcost, QStringLiteral("1.2.3"));
    dialogs.expect(QStringLiteral("Cost not numeric, please correct."));
    d.BtnDEFSave->click();
    retype(d.TFDEFcost, QStringLiteral("6"));
    dialogs.expect(QStringLiteral("Vehicle not selected, please correct."));
    d.BtnDEFSave->click();
    dialogs.verifyAllShown();
    EXPECT_EQ(count(QStringLiteral("t_def")), 0);

    // A vehicle chosen on the page does not choose the fill's: Save still
    // asks for one, and the fill takes the one the user picks.
    page->FuelTab->setCurrentIndex(0);
    chooseVehicle(*this, car, QStringLiteral("Car"));
    page->RefreshAll();
    page->FuelTab->setCurrentWidget(d.parentWidget());
    ASSERT_EQ(d.BtnDEFSave->text(), RecordEditor::kSave);   // the edits are kept
    EXPECT_EQ(d.puDEFveh->ListIndex(), -1);
    dialogs.expect(QStringLiteral("Vehicle not selected, please correct."));
    d.BtnDEFSave->click();
    dialogs.verifyAllShown();
    EXPECT_EQ(count(QStringLiteral("t_def")), 0);
    GlobalModule::SetPopUpMenuItem(QStringLiteral("Bus"), d.puDEFveh);
    d.BtnDEFSave->click();
    dialogs.verifyAllShown();
    EXPECT_EQ(scalar(QStringLiteral("SELECT vehicle FROM t_def")).toString(), QStringLiteral("Bus"));
}

// A press on the Save button while its caption is blank starts a new fill
// as New does, and the emptied form reads "New" and "Cancel" like any other
// New: the blank caption of a list fill, and the one a quit leaves after
// "Don't Save" when another question stops the quit.
TEST_F(DEFTabTest, NewFromABlankSaveCaptionReadsNewAndCancel)
{
    storeDEF(QStringLiteral("Bus"), 1000, 0, 2, 6);
    chooseVehicle(*this, bus, QStringLiteral("Bus"));
    auto page = open();
    ccDEF_DEF& d = *page->ccFuel_DEF1;
    struct Case {
        const char* blankedBy;
        std::function<void()> blank;
    };
    const Case cases[] = {
        {"the add state", [&] { d.DEFButChange(QStringLiteral("add")); }},
        {"a quit stopped after this tab's question",
         [&] {
             retype(d.TFDEFcost, QStringLiteral("7"));
             dialogs.expect(QStringLiteral("Do you want to save changes to Vehicle DEF Record?"), Button::Alternate);
             EXPECT_TRUE(d.Editor().SaveAtQuit());
             dialogs.verifyAllShown();
         }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.blankedBy);
        page->FuelTab->setCurrentWidget(d.parentWidget());
        k.blank();
        ASSERT_EQ(d.BtnDEFSave->text(), QString());
        d.BtnDEFSave->click();
        EXPECT_TRUE(d.Editor().NewFlag());
        EXPECT_TRUE(d.tfDEFodom->text().isEmpty());
        EXPECT_EQ(d.TFDEFPrevOD->text(), QStringLiteral("1,000.0"));
        EXPECT_EQ(d.BtnDEFSave->text(), RecordEditor::kNew);
        EXPECT_EQ(d.BtnDEFDel->text(), RecordEditor::kCancel);
        d.BtnDEFDel->click();   // Cancel
        EXPECT_EQ(d.BtnDEFSave->text(), RecordEditor::kNew);
    }
    EXPECT_EQ(count(QStringLiteral("t_def")), 1);
}

// At the quit each tab's question about its edits is asked with that tab in
// front, whichever tab the user was on: Cancel leaves the edits on show.
TEST_F(DEFTabTest, TheQuitAsksAboutATabsEditsWithThatTabInFront)
{
    storeDEF(QStringLiteral("Bus"), 1000, 0, 2, 6);
    exec(QStringLiteral("INSERT INTO t_fuel (vehicle, odometer, prevodmeter, gal, cost, date, distance)"
                        " VALUES ('Bus', 1000, 0, 20, 60, '3/14/2024', 1000)"));
    chooseVehicle(*this, bus, QStringLiteral("Bus"));
    enum Tab { FuelTab, DEFTab, SummaryTab };
    const struct {
        Tab edited;
        Tab inFront;
        Button answer;
    } cases[] = {
        {DEFTab, FuelTab, Button::Cancel},
        {DEFTab, SummaryTab, Button::Alternate},
        {FuelTab, DEFTab, Button::Cancel},
        {FuelTab, SummaryTab, Button::Cancel},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.edited) + " " + std::to_string(c.inFront));
        auto page = open();
        page->show();
        settle();
        ccDEF_DEF& d = *page->ccFuel_DEF1;
        ccFuel_Data& f = *page->ccFuel_Data1;
        page->FuelTab->setCurrentIndex(c.edited);
        settle();
        QLineEdit* cost = c.edited == DEFTab ? d.TFDEFcost : f.TFfuelcost;
        retype(cost, QStringLiteral("12"));
        page->FuelTab->setCurrentIndex(c.inFront);
        settle();
        dialogs.expect(QStringLiteral("Do you want to save changes to ")
                           + (c.edited == DEFTab ? QStringLiteral("Vehicle DEF") : QStringLiteral("Vehicle Fuel")),
                       c.answer);
        EXPECT_EQ(page->SaveAtQuit(), c.answer != Button::Cancel);
        dialogs.verifyAllShown();
        EXPECT_EQ(page->FuelTab->currentIndex(), c.edited);
        EXPECT_EQ(cost->text(), QStringLiteral("12"));
    }
}

// Both tabs' date fields: a filled date is asked about before the calendar
// replaces it, and No leaves the field; an empty one opens the calendar.
TEST_F(DEFTabTest, AClickOnAFilledDateAsksFirstOnBothTabs)
{
    auto page = open();
    struct Case {
        const char* start;
        bool asked;
        Button answer;
        bool calendar;
    };
    const Case cases[] = {
        {"3/5/2024", true, Button::Action, true},
        {"3/5/2024", true, Button::Cancel, false},
        {"", false, Button::Action, true},
    };
    for (QLineEdit* field : {page->ccFuel_Data1->tffueldate, page->ccFuel_DEF1->tfDEFdate}) {
        page->FuelTab->setCurrentWidget(field->parentWidget()->parentWidget());
        for (const Case& c : cases) {
            SCOPED_TRACE(field->objectName().toStdString() + " from \"" + c.start + "\"");
            field->setText(QString::fromLatin1(c.start));
            if (c.asked)
                dialogs.expect(QStringLiteral("Caution! Date already fillin, do you want to continue?"), c.answer);
            const int before = modals.shown;
            if (c.calendar)
                modals.expect<CalendarWindow>([](CalendarWindow& w) { w.reject(); });
            testing_support::click(field, {3, 3});
            dialogs.verifyAllShown();
            EXPECT_EQ(modals.shown - before, c.calendar ? 1 : 0);
            EXPECT_EQ(field->text(), QString::fromLatin1(c.start));
        }
    }
}

// With no vehicle stored there is nothing to keep a fill for: New and Save
// both say so and start or store nothing.
class DEFNoVehicleTest : public PageFixture {};

TEST_F(DEFNoVehicleTest, NewAndSaveSayAVehicleIsNeeded)
{
    // A fill left of a vehicle since deleted is listed and shown.
    Data::MainDB->prepare(QStringLiteral("INSERT INTO t_def (vehicle, odometer, prevodmeter, gal, paid, date) "
                                         "VALUES ('Gone', 500, 400, 2, 9, '3/14/2024')"))
        ->execute();
    auto page = openPage<FuelContainerControl>(Pages::Fuel);
    settle();
    ccDEF_DEF& d = *page->ccFuel_DEF1;
    page->FuelTab->setCurrentWidget(d.parentWidget());
    ASSERT_EQ(GlobalModule::NumOfVehicleRecords, 0);
    ASSERT_EQ(d.tfDEFodom->text(), QStringLiteral("500.0"));
    const QString previous = d.TFDEFPrevOD->text();
    testing_support::StatementCounter reads(Data::MainDB->handle(), "FROM t_def");
    dialogs.expect(QStringLiteral("Sorry! Must have at least 1 Vehicle Record."));
    d.BtnDEFSave->click();   // New
    dialogs.verifyAllShown();
    reads.stop();
    EXPECT_EQ(reads.count, 0) << "nothing is cleared or shown again";
    EXPECT_EQ(d.tfDEFodom->text(), QStringLiteral("500.0"));
    EXPECT_EQ(d.TFDEFPrevOD->text(), previous);
    EXPECT_FALSE(d.Editor().NewFlag());
    EXPECT_EQ(d.BtnDEFDel->text(), RecordEditor::kDelete);

    retype(d.tfDEFodom, QStringLiteral("100"));
    ASSERT_EQ(d.BtnDEFSave->text(), RecordEditor::kSave);
    dialogs.expect(QStringLiteral("Sorry! Must have at least 1 Vehicle Record."));
    d.BtnDEFSave->click();
    dialogs.verifyAllShown();
    EXPECT_EQ(count(QStringLiteral("t_def")), 1);

    // "New DEF" on the Fuel tab starts the DEF fill without a word; its
    // Save still needs a vehicle.
    d.BtnDEFDel->click();   // Cancel
    page->FuelTab->setCurrentIndex(0);
    page->ccFuel_Data1->pbDEFNew->click();
    EXPECT_EQ(page->FuelTab->currentWidget(), d.parentWidget());
    EXPECT_TRUE(d.Editor().NewFlag());
    EXPECT_EQ(d.BtnDEFDel->text(), RecordEditor::kCancel);
    retype(d.tfDEFodom, QStringLiteral("700"));
    dialogs.expect(QStringLiteral("Sorry! Must have at least 1 Vehicle Record."));
    d.BtnDEFSave->click();
    dialogs.verifyAllShown();
    EXPECT_EQ(count(QStringLiteral("t_def")), 1);
}

// With neither a vehicle nor a DEF fill stored, Save says a vehicle is
// needed before it makes the fill a new one: an edited form that was never
// started with New stays as it was.
TEST_F(DEFNoVehicleTest, SaveWithNoFillStoredLeavesTheFillNotNew)
{
    auto page = openPage<FuelContainerControl>(Pages::Fuel);
    settle();
    ccDEF_DEF& d = *page->ccFuel_DEF1;
    page->FuelTab->setCurrentWidget(d.parentWidget());
    ASSERT_EQ(GlobalModule::NumOfDEFRecords, 0);
    retype(d.tfDEFodom, QStringLiteral("100"));
    ASSERT_EQ(d.BtnDEFSave->text(), RecordEditor::kSave);
    ASSERT_FALSE(d.Editor().NewFlag());
    dialogs.expect(QStringLiteral("Sorry! Must have at least 1 Vehicle Record."));
    d.BtnDEFSave->click();
    dialogs.verifyAllShown();
    EXPECT_FALSE(d.Editor().NewFlag());
    EXPECT_EQ(d.tfDEFodom->text(), QStringLiteral("100"));
    EXPECT_EQ(d.BtnDEFSave->text(), RecordEditor::kSave);
    EXPECT_EQ(d.BtnDEFDel->text(), RecordEditor::kCancel);
    EXPECT_EQ(count(QStringLiteral("t_def")), 0);
}

TEST_F(DEFTabTest, TheTabKeepsItsLaidOutTagsUntilItsOwnTagRoutineRuns)
{
    const QString nl = QStringLiteral("\n");
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on ? "preference on" : "preference off");
        GlobalModule::PrefToolTip = on;
        auto page = open();
        ccDEF_DEF& d = *page->ccFuel_DEF1;
        page->HelpTagSet();
        EXPECT_EQ(d.LBDEF->toolTip(), QStringLiteral("Select Row to show detail below."));
        EXPECT_EQ(d.TFDEFcost->toolTip(), QString());
        EXPECT_EQ(d.BtnDEFSave->toolTip(), QString());

        d.HelpTagSet();
        EXPECT_EQ(d.LBDEF->toolTip(), on ? nl + "Data from highlighted row is shown below." : QString());
        EXPECT_EQ(d.TFDEFcost->toolTip(), on ? nl + "Cost for this DEF purchase." : QString());
        EXPECT_EQ(d.fldfuerec->toolTip(), on ? QStringLiteral("Number of Vehicle DEF Records") : QString());
        EXPECT_EQ(d.tfDEFtotgal->toolTip(), on ? nl : QString());
        EXPECT_EQ(d.BtnDEFSave->toolTip(), on ? QStringLiteral("Clears data for keying data for new record.") : QString());
        EXPECT_EQ(d.BtnDEFDel->toolTip(), on ? QStringLiteral("Delete displayed record.") : QString());
    }
    GlobalModule::PrefToolTip = false;
}

// Opened with no DEF fill to show, the tab keeps what it was laid out with,
// as an opening during start-up leaves it; the first New empties it.
TEST_F(DEFTabTest, AnOpeningWithNoFillToShowKeepsTheLaidOutTexts)
{
    auto page = open();
    ccDEF_DEF& d = *page->ccFuel_DEF1;
    ASSERT_EQ(d.LBDEF->ListCount(), 0);
    expectLaidOutUntilNew(d.Form().Controls(), d.Editor());
}

TEST_F(DEFTabTest, DeletesAndAVehicleDelete)
{
    storeDEF(QStringLiteral("Bus"), 1000, 0, 2, 6);
    storeDEF(QStringLiteral("Bus"), 1250, 1000, 2, 6);
    storeDEF(QStringLiteral("Bus"), 1600, 1250, 2, 6);
    storeDEF(QStringLiteral("Car"), 300, 0, 2, 6);
    chooseVehicle(*this, bus, QStringLiteral("Bus"));
    auto page = open();
    ccDEF_DEF& d = *page->ccFuel_DEF1;
    ASSERT_EQ(d.LBDEF->ListCount(), 3);
    d.LBDEF->SetListIndex(1);
    dialogs.expect(QStringLiteral("Do you want to delete the selected record?"));
    d.BtnDEFDel->click();
    dialogs.verifyAllShown();
    ASSERT_EQ(d.LBDEF->ListCount(), 2);
    EXPECT_EQ(d.LBDEF->Cell(1, 5), QStringLiteral("1,000.0"));
    EXPECT_EQ(number(QStringLiteral("SELECT distance FROM t_def WHERE odometer = 1600")), 600);
    EXPECT_EQ(d.fldfuerec->text(), QStringLiteral("3"));
    EXPECT_GE(d.LBDEF->ListIndex(), 0);

    dialogs.expect(QStringLiteral("Vehicle DEF"));
    EXPECT_FALSE(GlobalModule::DeleteSub({{QStringLiteral("t_def"), QStringLiteral("vehicle"), QStringLiteral("Vehicle DEF")}},
                                         QStringLiteral("Bus"), QStringLiteral("Vehicle"), [] { return true; }));
    EXPECT_EQ(d.LBDEF->ListCount(), 0);
    EXPECT_EQ(d.fldfuerec->text(), QStringLiteral("1"));
    EXPECT_FALSE(d.DEFdeleteVehicle(QStringLiteral("Car")));
    EXPECT_EQ(count(QStringLiteral("t_def")), 0);
}

// A fill saved for a vehicle the list does not show leaves the list's
// rows as they were, less the fill an update moved away: the row selected
// goes by position, the next one after an add, the same one after an
// update, and shows its fill.
TEST_F(DEFTabTest, AFillSavedForAnotherVehicleSelectsByPosition)
{
    struct Case {
        bool add;
        int selected;
        int expected;            // -1: none
        const char* shown;       // odometer on show afterwards
    };
    const Case cases[] = {
        {true, 0, 1, "1,250.0"},
        {true, 1, 2, "1,600.0"},
        {true, 2, 2, "1,600.0"},   // no row after the last
        {false, 0, 0, "1,250.0"},  // the fill that moved into its place
        {false, 1, 1, "1,600.0"},
    };
    chooseVehicle(*this, bus, QStringLiteral("Bus"));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.add ? "add" : "update") + " at row " + std::to_string(c.selected));
        exec("DELETE FROM t_def");
        storeDEF(QStringLiteral("Bus"), 1000, 0, 2, 6);
        storeDEF(QStringLiteral("Bus"), 1250, 1000, 2, 6);
        storeDEF(QStringLiteral("Bus"), 1600, 1250, 2, 6);
        auto page = open();
        ccDEF_DEF& d = *page->ccFuel_DEF1;
        ASSERT_EQ(d.LBDEF->ListCount(), 3);
        d.LBDEF->SetListIndex(c.selected);
        settle();
        if (c.add) {
            d.BtnDEFSave->click();   // New
            retype(d.tfDEFdate, QStringLiteral("4/1/2024"));
            retype(d.tfDEFodom, QStringLiteral("5000"));
            retype(d.TFDEFPrevOD, QStringLiteral("4000"));
            retype(d.tfDEFgal, QStringLiteral("2"));
            retype(d.TFDEFcost, QStringLiteral("6"));
        }
        GlobalModule::SetPopUpMenuItem(QStringLiteral("Car"), d.puDEFveh);
        ASSERT_EQ(d.BtnDEFSave->text(), RecordEditor::kSave);
        d.BtnDEFSave->click();
        settle();
        EXPECT_EQ(number(QStringLiteral("SELECT count(*) FROM t_def WHERE vehicle = 'Car'")), 1);
        EXPECT_EQ(d.LBDEF->ListCount(), c.add ? 3 : 2);
        EXPECT_EQ(d.LBDEF->ListIndex(), c.expected);
        EXPECT_EQ(d.tfDEFodom->text(), QLatin1String(c.shown));
        EXPECT_EQ(d.BtnDEFSave->text(), RecordEditor::kNew);
    }
}

// Even rows are shaded down to the bottom of the list, the empty rows below
// the last fill included; the columns are ruled, the rows are not.
TEST_F(DEFTabTest, EvenRowsAreShadedBelowTheLastFillToo)
{
    storeDEF(QStringLiteral("Bus"), 1000, 0, 2, 6);
    chooseVehicle(*this, bus, QStringLiteral("Bus"));
    auto page = open();
    page->resize(1150, 680);
    settle();
    expectStripesBelowTheOneFill(*page->ccFuel_DEF1->LBDEF);
    EXPECT_TRUE(page->ccFuel_DEF1->LBDEF->VerticalGridLines());
    EXPECT_FALSE(page->ccFuel_DEF1->LBDEF->HorizontalGridLines());
}

// A vehicle's DEF list holds its fills whatever the letter case they were
// stored with, except those stored with another vehicle's very name; its
// Fuel list only those stored with its very name. Each DEF fill listed
// opens, saves and deletes; a fill keeps its own vehicle where two names
// differ only in letter case, and its stored one while the user leaves it.
TEST_F(DEFTabTest, TheDEFListMatchesTheVehicleWhateverItsLetterCase)
{
    addVehicle(*this, QStringLiteral("BUS"));   // listed before "Bus"
    storeDEF(QStringLiteral("bus"), 1000, 0, 2, 6);
    storeDEF(QStringLiteral("Bus"), 5000, 0, 2, 6);
    storeDEF(QStringLiteral("BUS"), 9000, 0, 2, 6);
    storeDEF(QStringLiteral("Car"), 300, 0, 2, 6);
    exec(QStringLiteral("INSERT INTO t_fuel (vehicle, odometer, prevodmeter, distance, gal, cost, date) VALUES "
                        "('bus', 1000, 0, 1000, 10, 30, '3/14/2024'), ('Bus', 5000, 0, 5000, 10, 30, '3/14/2024')"));
    chooseVehicle(*this, bus, QStringLiteral("Bus"));
    auto page = open();
    ccDEF_DEF& d = *page->ccFuel_DEF1;
    EXPECT_EQ(page->ccFuel_Data1->LBFuel->ListCount(), 1);
    ASSERT_EQ(d.LBDEF->ListCount(), 2);   // not BUS's own fill
    EXPECT_EQ(d.tfDEFtotgal->text(), QStringLiteral("04.0"));

    struct Case {
        double odometer;
        const char* shown;    // the vehicle pop-up's choice
        const char* stored;   // the fill's vehicle after a save
        int listed;           // the list's rows after it
    };
    const Case cases[] = {
        {5000, "Bus", "Bus", 2},
        // No vehicle of its own: shown as the first that matches, and kept
        // as stored while the user leaves the pop-up alone.
        {1000, "BUS", "bus", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.odometer);
        int row = -1;
        for (int r = 0; r < d.LBDEF->ListCount(); ++r)
            if (GlobalModule::KillDSCM(d.LBDEF->Cell(r, 4)) == c.odometer)
                row = r;
        ASSERT_GE(row, 0);
        d.LBDEF->SetListIndex(row);
        EXPECT_EQ(d.puDEFveh->Text(), QLatin1String(c.shown));
        retype(d.TFDEFcost, QStringLiteral("7"));
        d.BtnDEFSave->click();
        dialogs.verifyAllShown();
        const QString where = QStringLiteral(" FROM t_def WHERE odometer = %1").arg(c.odometer);
        EXPECT_EQ(scalar(QStringLiteral("SELECT vehicle") + where).toString(), QLatin1String(c.stored));
        EXPECT_EQ(number(QStringLiteral("SELECT paid") + where), 7);
        EXPECT_EQ(d.LBDEF->ListCount(), c.listed);
    }
    EXPECT_EQ(d.tfDEFtotcost->text(), QStringLiteral("$14.00"));

    d.LBDEF->SetListIndex(0);
    dialogs.expect(QStringLiteral("Do you want to delete the selected record?"));
    d.BtnDEFDel->click();
    dialogs.verifyAllShown();
    EXPECT_EQ(d.LBDEF->ListCount(), 1);
    EXPECT_EQ(count(QStringLiteral("t_def")), 3);
}

// Places named alike but for letter case are two places: a fill shows its
// own, and a save of another field keeps it.
TEST_F(DEFTabTest, AFillKeepsItsOwnPlaceBesideItsLetterCaseTwin)
{
    storeDEF(QStringLiteral("Bus"), 1000, 0, 2, 6);
    storeDEF(QStringLiteral("Bus"), 2000, 1000, 2, 6);
    exec(QStringLiteral("UPDATE t_def SET location = 'YUMA' WHERE odometer = 1000"));
    exec(QStringLiteral("UPDATE t_def SET location = 'Yuma' WHERE odometer = 2000"));
    chooseVehicle(*this, bus, QStringLiteral("Bus"));
    auto page = open();
    ccDEF_DEF& d = *page->ccFuel_DEF1;
    ASSERT_EQ(d.LBDEF->ListCount(), 2);
    for (const char* place : {"YUMA", "Yuma"}) {
        SCOPED_TRACE(place);
        const double odometer = QLatin1String(place) == QLatin1String("YUMA") ? 1000 : 2000;
        for (int r = 0; r < d.LBDEF->ListCount(); ++r)
            if (GlobalModule::KillDSCM(d.LBDEF->Cell(r, 4)) == odometer)
                d.LBDEF->SetListIndex(r);
        settle();
        EXPECT_EQ(d.cobDEFLoc->Text(), QLatin1String(place));
        retype(d.TFDEFcost, QStringLiteral("7"));
        d.BtnDEFSave->click();
        settle();
        dialogs.verifyAllShown();
        EXPECT_EQ(scalar(QStringLiteral("SELECT location FROM t_def WHERE odometer = %1").arg(odometer)).toString(),
                  QLatin1String(place));
    }
}

// A payment type the pop-up no longer offers shows no choice and is kept by
// a save of another field; one the user chooses is stored.
TEST_F(DEFTabTest, AStoredPaymentTheListNoLongerOffersIsKept)
{
    struct Case {
        double odometer;
        const char* stored;
        const char* chosen;   // chosen by the user before the save, if any
        const char* after;
    };
    const Case cases[] = {
        {1000, "Check", nullptr, "Check"},
        {2000, "Visa", nullptr, "Visa"},
        {3000, "", nullptr, ""},
        {4000, "Check", "Cash", "Cash"},
    };
    for (const Case& c : cases) {
        storeDEF(QStringLiteral("Bus"), c.odometer, c.odometer - 1000, 2, 6);
        exec(QStringLiteral("UPDATE t_def SET paytype = '%1' WHERE odometer = %2").arg(QLatin1String(c.stored)).arg(c.odometer));
    }
    chooseVehicle(*this, bus, QStringLiteral("Bus"));
    auto page = open();
    ccDEF_DEF& d = *page->ccFuel_DEF1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.odometer);
        for (int r = 0; r < d.LBDEF->ListCount(); ++r)
            if (GlobalModule::KillDSCM(d.LBDEF->Cell(r, 4)) == c.odometer)
                d.LBDEF->SetListIndex(r);
        settle();
        if (c.chosen)
            GlobalModule::SetPopUpMenuItem(QLatin1String(c.chosen), d.puDEFpaytype);
        retype(d.TFDEFcost, QStringLiteral("7"));
        d.BtnDEFSave->click();
        settle();
        dialogs.verifyAllShown();
        EXPECT_EQ(scalar(QStringLiteral("SELECT paytype FROM t_def WHERE odometer = %1").arg(c.odometer)).toString(),
                  QLatin1String(c.after));
    }
}

// Letters beyond A to Z match whatever their case too; a name that only
// looks alike does not.
TEST_F(DEFTabTest, TheDEFListMatchesLettersOfAnyAlphabetWhateverTheirCase)
{
    const qint64 uber = addVehicle(*this, QStringLiteral("Überland"));
    struct Case {
        const char* stored;
        bool listed;
    };
    const Case cases[] = {
        {"Überland", true}, {"überland", true}, {"ÜBERLAND", true}, {"Uberland", false}, {"Überlander", false},
    };
    double odometer = 1000;
    for (const Case& c : cases)
        storeDEF(QString::fromUtf8(c.stored), odometer += 1000, 0, 2, 6);
    chooseVehicle(*this, uber, QStringLiteral("Überland"));
    auto page = open();
    const platform::ListBox& list = *page->ccFuel_DEF1->LBDEF;
    QStringList shown;
    for (int r = 0; r < list.ListCount(); ++r)
        shown << list.Cell(r, 0);
    for (const Case& c : cases)
        EXPECT_EQ(shown.contains(QString::fromUtf8(c.stored)), c.listed) << c.stored;
    EXPECT_EQ(page->ccFuel_DEF1->tfDEFtotgal->text(), QStringLiteral("06.0"));
}

TEST_F(DEFTabTest, TheConverterFillsTheTabItWasOpenedFromAndTheChartsDraw)
{
    storeDEF(QStringLiteral("Bus"), 1000, 0, 2, 6, QStringLiteral("3/1/2023"));
    chooseVehicle(*this, bus, QStringLiteral("Bus"));
    exec(QStringLiteral("INSERT INTO t_fuel (vehicle, date, odometer, prevodmeter, distance, gal, cost) VALUES "
                        "('Bus', '3/1/2023', 1000, 0, 1000, 20, 80)"));
    auto page = open();
    ccDEF_DEF& d = *page->ccFuel_DEF1;
    d.BtnDEFSave->click();   // New: the quantity is empty
    QPointer<WinCalUnits> calculator = WinCalUnits::ShowFor(WinCalUnits::VehicleDEF);
    calculator->tfConvOut->setText(QStringLiteral("7.57"));
    calculator->btnresult_Action();
    EXPECT_EQ(d.tfDEFgal->text(), QStringLiteral("7.57"));
    page->FuelTab->setCurrentIndex(0);
    page->ccFuel_Data1->SaveButton->click();
    calculator = WinCalUnits::ShowFor(WinCalUnits::VehicleFuel);
    calculator->tfConvOut->setText(QStringLiteral("3.5"));
    calculator->btnresult_Action();
    EXPECT_EQ(page->ccFuel_Data1->tffuelgal->text(), QStringLiteral("3.5"));
    settle();

    page->FuelTab->setCurrentIndex(2);
    ASSERT_EQ(page->ccFuel_Sum1->lbFuelSum->ListCount(), 2);
    page->ccFuel_Sum1->pbChBarYear->click();
    WinChart* chart = WinChart::instance();
    EXPECT_FALSE(chart->cvsChart->Backdrop().isNull());
    EXPECT_TRUE(chart->isVisible());
    chart->close();
    settle();
}

// The counters the fills give: per year and vehicle, the fills
// with a cost, their distance only when it is not their whole reading.
std::map<QString, std::array<double, 3>> recompute(const QString& table, const QString& costColumn,
                                                   const QString& filter)
{
    std::map<QString, std::array<double, 3>> out;
    platform::RecordSet rs = Data::MainDB->sqlSelect(QStringLiteral("SELECT vehicle, date, gal, ") + costColumn
                                                     + QStringLiteral(", distance, odometer FROM ") + table);
    for (; !rs.eof(); rs.moveNext()) {
        const QString vehicle = rs.column(0).toString();
        if (filter != QLatin1String("All") && vehicle != filter)
            continue;
        const double cost = rs.column(3).toDouble();
        if (cost == 0)
            continue;
        const auto date = platform::XDate::parse(rs.column(1).toString());
        if (!date)
            continue;
        auto& sums = out[QString::number(date->year()) + vehicle];
        sums[0] += cost;
        sums[1] += rs.column(2).toDouble();
        if (rs.column(4).toDouble() != rs.column(5).toDouble())
            sums[2] += rs.column(4).toDouble();
    }
    return out;
}

std::map<QString, std::array<double, 3>> stored(const QString& table)
{
    std::map<QString, std::array<double, 3>> out;
    platform::RecordSet rs =
        Data::MainDB->sqlSelect(QStringLiteral("SELECT year_vehicle, cost_total, gal_total, dis_total FROM ") + table);
    for (; !rs.eof(); rs.moveNext()) {
        const QString key = rs.column(0).toString();
        if (key.startsWith(QLatin1String("0000")))
            continue;
        out[key] = {rs.column(1).toDouble(), rs.column(2).toDouble(), rs.column(3).toDouble()};
    }
    return out;
}

void expectSame(const std::map<QString, std::array<double, 3>>& a, const std::map<QString, std::array<double, 3>>& b,
                int step)
{
    ASSERT_EQ(a.size(), b.size()) << "step " << step;
    for (const auto& [key, sums] : a) {
        const auto other = b.find(key);
        ASSERT_NE(other, b.end()) << key.toStdString() << " step " << step;
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(sums[size_t(i)], other->second[size_t(i)], 1e-6) << key.toStdString() << " step " << step;
    }
}

TEST_F(DEFTabTest, CountersAlwaysEqualARecomputationAfterRandomEdits)
{
    addVehicle(*this, QStringLiteral("Van"));
    auto page = open();
    ccFuel_Data& fuel = *page->ccFuel_Data1;
    ccDEF_DEF& def = *page->ccFuel_DEF1;
    const QStringList vehicles{QStringLiteral("Bus"), QStringLiteral("Car"), QStringLiteral("Van")};
    std::mt19937 rng(20240314);
    std::map<QString, double> reading{{"Bus", 0}, {"Car", 0}, {"Van", 0}};
    for (int step = 0; step < 36; ++step) {
        const QString vehicle = vehicles[int(rng() % 3)];
        const qint64 id = scalar(QStringLiteral("SELECT id FROM t_vehicle WHERE name = '%1'").arg(vehicle)).toInt64();
        chooseVehicle(*this, id, vehicle);
        page->RefreshAll();
        const bool onFuel = rng() % 2 == 0;
        RecordEditor& editor = onFuel ? fuel.Editor() : def.Editor();
        platform::ListBox& list = onFuel ? *fuel.LBFuel : *def.LBDEF;
        QLineEdit* odometer = onFuel ? fuel.tffuelodom : def.tfDEFodom;
        QLineEdit* previous = onFuel ? fuel.TFfuelPrevOD : def.TFDEFPrevOD;
        QLineEdit* units = onFuel ? fuel.tffuelgal : def.tfDEFgal;
        QLineEdit* cost = onFuel ? fuel.TFfuelcost : def.TFDEFcost;
        QLineEdit* date = onFuel ? fuel.tffueldate : def.tfDEFdate;
        const int action = int(rng() % 4);
        const QString day = QStringLiteral("%1/%2/%3").arg(1 + rng() % 12).arg(1 + rng() % 28).arg(2022 + rng() % 3);
        if (action <= 1 || list.ListCount() == 0) {
            editor.HandleNew();
            reading[vehicle] += 50 + rng() % 400;
            retype(previous, QStringLiteral("0"));
            retype(odometer, QString::number(reading[vehicle]));
            retype(units, QString::number(1 + rng() % 30));
            retype(cost, rng() % 5 == 0 ? QStringLiteral("0") : QString::number(10 + rng() % 90) + QStringLiteral(".25"));
            retype(date, day);
            if (!onFuel)
                GlobalModule::SetPopUpMenuItem(vehicle, def.puDEFveh);
            editor.HandleSave();
        } else if (action == 2) {
            list.SetListIndex(int(rng() % list.ListCount()));
            retype(cost, QString::number(5 + rng() % 50));
            retype(date, day);
            editor.HandleSave();
        } else {
            list.SetListIndex(int(rng() % list.ListCount()));
            dialogs.expect(QStringLiteral("Do you want to delete the selected record?"));
            editor.HandleDelete();
        }
        settle();
        // Every vehicle's counters, whichever vehicle the page lists.
        expectSame(stored(QStringLiteral("Fuelcounters_DBT")), recompute(QStringLiteral("t_fuel"), QStringLiteral("cost"), QStringLiteral("All")), step);
        expectSame(stored(QStringLiteral("DEFcounters_DBT")), recompute(QStringLiteral("t_def"), QStringLiteral("paid"), QStringLiteral("All")), step);
    }
    EXPECT_TRUE(dialogs.shownTexts().filter(QStringLiteral("please correct")).isEmpty()) << dialogs.shownTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_GT(count(QStringLiteral("t_fuel")) + count(QStringLiteral("t_def")), 5);
}

// A fill and its refund in one month leave that year's DEF row at zero: the
// Summary reads 0.00 beside the month's fuel, as a rebuild gives it, until
// the last of the two is deleted.
TEST_F(DEFTabTest, AFillAndItsRefundKeepTheirYearsCountersUntilBothAreGone)
{
    exec(QStringLiteral("INSERT INTO t_fuel (vehicle, odometer, prevodmeter, distance, gal, cost, date) VALUES "
                        "('Bus', 1000, 0, 1000, 10, 30, '3/14/2024')"));
    chooseVehicle(*this, bus, QStringLiteral("Bus"));
    auto page = open();
    ccDEF_DEF& d = *page->ccFuel_DEF1;
    platform::ListBox& summary = *page->ccFuel_Sum1->lbFuelSum;
    // The refund is kept out of the distances: with nothing bought either,
    // the two cancel in every figure.
    struct Step {
        const char* what;
        std::function<void()> act;
        bool defRow;          // DEFcounters_DBT holds 2024Bus
        const char* defCost;  // the Summary's DEF cost beside March's fuel
    };
    const Step steps[] = {
        {"fill", [&] { addBusFill(d, 100, "20", false); }, true, "20"},
        {"refund", [&] { addBusFill(d, 200, "-20", true); }, true, "0"},
        {"fill deleted", [&] { deletePaid(d, "20"); }, true, "-20"},
        {"refund deleted", [&] { deletePaid(d, "-20"); }, false, ""},
    };
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM DEFcounters_DBT WHERE year_vehicle = '2024Bus'")).toInt64(),
                  step.defRow ? 1 : 0)
            << step.what;
        ASSERT_GE(summary.ListCount(), 1) << step.what;
        const QString cost = QString::fromLatin1(step.defCost);
        EXPECT_EQ(summary.Cell(0, 9), cost.isEmpty() ? QString() : platform::FormatNumber(cost.toDouble(), GlobalModule::gDolMask1))
            << step.what;
        EXPECT_EQ(summary.Cell(0, 7), cost.isEmpty() ? QString() : QStringLiteral("0.00")) << step.what;
        expectSame(stored(QStringLiteral("DEFcounters_DBT")), recompute(QStringLiteral("t_def"), QStringLiteral("paid"), QStringLiteral("All")), 0);
    }
    EXPECT_TRUE(dialogs.shownTexts().filter(QStringLiteral("correct")).isEmpty()) << dialogs.shownTexts().join(QLatin1Char('|')).toStdString();
}

TEST_F(DEFTabTest, TheBadgeAndTheRecordButtonsHaveTheirLaidOutSizes)
{
    auto page = open();
    ccDEF_DEF& d = *page->ccFuel_DEF1;
    struct Case {
        QWidget* control;
        QSize size;
    };
    const Case cases[] = {{d.BtnDEFDel, {80, 20}}, {d.BtnDEFSave, {80, 20}}, {d.rtDEFAPU, {198, 80}},
                          {d.BevelButton4, {181, 60}}};
    for (const Case& c : cases)
        EXPECT_EQ(c.control->size(), c.size) << c.control->objectName().toStdString();
    // Side by side at the bottom right, Delete on the left.
    EXPECT_LT(d.BtnDEFDel->geometry().right(), d.BtnDEFSave->x());
    EXPECT_EQ(d.BtnDEFDel->y(), d.BtnDEFSave->y());
}

TEST_F(DEFTabTest, TheBadgesBorderStaysBlackOnItsGreenUnderADarkAppearance)
{
    const DarkAppearance dark;
    auto page = open();
    const ccDEF_DEF& d = *page->ccFuel_DEF1;
    EXPECT_EQ(d.rtDEFAPU->palette().color(QPalette::Active, QPalette::Window), QColor(0x00, 0xFF, 0x00));
    EXPECT_EQ(d.rtDEFAPU->palette().color(QPalette::Active, QPalette::WindowText), QColor(Qt::black));
}

// A fill stored with blanks around its vehicle is counted under the name
// without them; deleting it takes it out of that row, not out of a new one.
TEST_F(DEFTabTest, DeletingAFillStoredWithBlanksAroundItsVehicleTakesItOutWhereItWasCounted)
{
    storeDEF(QStringLiteral("Bus "), 1000, 0, 2, 6);
    auto page = open();   // "All"
    ccDEF_DEF& d = *page->ccFuel_DEF1;
    ASSERT_EQ(d.LBDEF->ListCount(), 1);
    auto counterRows = [this] {
        return scalar(QStringLiteral("SELECT group_concat(year_vehicle, '|') FROM DEFcounters_DBT "
                                     "WHERE year_vehicle NOT LIKE '0000%'"))
            .toString();
    };
    ASSERT_EQ(counterRows(), QStringLiteral("2024Bus"));
    d.LBDEF->SetListIndex(0);
    dialogs.expect(QStringLiteral("Do you want to delete the selected record?"));
    d.Editor().HandleDelete();
    settle();
    EXPECT_EQ(count(QStringLiteral("t_def")), 0);
    EXPECT_EQ(counterRows(), QString());
}

// A fill and its refund stored with blanks around the vehicle still count
// in the year's row; deleting another fill of that year leaves the row at
// zeros instead of taking it away.
TEST_F(DEFTabTest, ARowLeftAtZeroStaysWhileFillsStoredWithBlanksCountInIt)
{
    const struct {
        const char* fill;
        const char* refund;
    } cases[] = {{"Bus", "Bus"}, {"Bus ", " Bus"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.refund);
        exec("DELETE FROM t_def");
        for (const auto& [vehicle, paid] : {std::pair(c.fill, 20), std::pair(c.refund, -20)})
            exec(QStringLiteral("INSERT INTO t_def (vehicle, odometer, prevodmeter, gal, paid, date, distance, Exclude) "
                                "VALUES ('%1', 0, 0, 0, %2, '3/14/2024', 0, 1)")
                     .arg(QLatin1String(vehicle))
                     .arg(paid));
        auto page = open();   // "All"
        ccDEF_DEF& d = *page->ccFuel_DEF1;
        auto hasRow = [this] {
            return scalar(QStringLiteral("SELECT count(*) FROM DEFcounters_DBT WHERE year_vehicle = '2024Bus'")).toInt64() == 1;
        };
        ASSERT_TRUE(hasRow());
        addBusFill(d, 100, "5", true);
        deletePaid(d, "5");
        EXPECT_EQ(count(QStringLiteral("t_def")), 2);
        EXPECT_TRUE(hasRow());
        EXPECT_EQ(number(QStringLiteral("SELECT cost_total FROM DEFcounters_DBT WHERE year_vehicle = '2024Bus'")), 0);
        page.reset();
    }
}

} // namespace

TEST_F(DEFTabTest, ThePreviousOdometerHelpStandsJustLeftOfItsCaption)
{
    auto page = open();
    const ccDEF_DEF& t = *page->ccFuel_DEF1;
    const QRect help = t.BevelButton2->geometry();
    const QRect caption = t.Label1[2]->geometry();
    EXPECT_LE(help.right(), caption.left());
    EXPECT_GE(help.right(), caption.left() - 8);
    // Level with the caption: its middle within the button's height.
    EXPECT_GE(caption.center().y(), help.top());
    EXPECT_LE(caption.center().y(), help.bottom());
}

// A link broken behind the page's back is marked on the DEF list as on the
// fuel list, and a list fill ends with the Summary read again.
TEST_F(DEFTabTest, ARefreshMarksABrokenLinkAndReadsTheSummaryAgain)
{
    storeDEF(QStringLiteral("Bus"), 1000, 0, 20, 80);
    storeDEF(QStringLiteral("Bus"), 1250, 1000, 25, 100);
    chooseVehicle(*this, bus, QStringLiteral("Bus"));
    auto page = open();
    ccDEF_DEF& t = *page->ccFuel_DEF1;
    ASSERT_EQ(t.LBDEF->ListCount(), 2);
    EXPECT_TRUE(t.Form().Marks().empty());
    exec(QStringLiteral("UPDATE t_def SET prevodmeter = 7"));
    page->RefreshAll();
    settle();
    EXPECT_EQ(t.Form().Marks(), std::vector<int>{1});
    EXPECT_TRUE(t.DEFError());
    testing_support::StatementCounter summaryReads(Data::MainDB->handle(), "SELECT year_vehicle,");
    t.DEFPopLB();
    EXPECT_EQ(t.Form().Marks(), std::vector<int>{1});
    EXPECT_GT(summaryReads.count, 0);
}

// A "Previous" cell is marked when the reading it shows differs from the
// reading shown above it, not when the stored values differ past the
// shown decimal.
TEST_F(DEFTabTest, APreviousCellIsMarkedOnlyWhenTheShownReadingsDiffer)
{
    storeDEF(QStringLiteral("Bus"), 1000, 0, 20, 80);
    storeDEF(QStringLiteral("Bus"), 1250, 1000, 25, 100);
    chooseVehicle(*this, bus, QStringLiteral("Bus"));
    auto page = open();
    ccDEF_DEF& t = *page->ccFuel_DEF1;
    const struct {
        const char* stored;
        const char* shown;
        bool marked;
    } cases[] = {{"1000.04", "1,000.0", false}, {"999.96", "1,000.0", false}, {"1000.06", "1,000.1", true},
                 {"7", "7.0", true}, {"1000", "1,000.0", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        exec(QStringLiteral("UPDATE t_def SET prevodmeter = %1 WHERE odometer = 1250").arg(QLatin1String(c.stored)));
        page->RefreshAll();
        settle();
        ASSERT_EQ(t.LBDEF->ListCount(), 2);
        EXPECT_EQ(t.LBDEF->Cell(1, 5), QLatin1String(c.shown));
        EXPECT_EQ(t.Form().Marked(1), c.marked);
        EXPECT_EQ(t.DEFError(), c.marked);
    }
}
