#include "ListStripe.h"
#include "StatementFault.h"
#include "TripPageSupport.h"

#include "data/DependentDeletes.h"
#include "data/GlobalModule.h"
#include "pages/RecordEditor.h"
#include "pages/trips/StopForm.h"
#include "pages/vehicles/VehicleContainerControl.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QToolButton>

#include <optional>

namespace {

using platform::Button;
using namespace trips_test;
using testing_support::click;
using testing_support::settle;

const QString kJeep = QStringLiteral("Jeep O'Neil, Müller");

// Vehicles and towed vehicles named alike but for letter case.
struct TwinCase {
    const char* vehicle;
    const char* towed;
};
constexpr TwinCase kTwinCases[] = {{"BOUNDER", "JEEP"}, {"Bounder", "Jeep"}, {"BOUNDER", "Jeep"}, {"Bounder", "JEEP"}};

class TripsPageTest : public PageFixture {
protected:
    void SetUp() override
    {
        PageFixture::SetUp();
        storeVehicles({QStringLiteral("Bounder"), kJeep});
    }

    std::unique_ptr<TripLogContainerControl> open() { return openPage<TripLogContainerControl>(Pages::TripLog); }

    // A stored trip, written as the page writes one.
    qint64 storeTrip(const QString& start, const QString& end, const QString& startOdo, const QString& endOdo,
                     const QString& date, const QString& towed = QStringLiteral("None"),
                     const QString& distance = QString())
    {
        auto st = Data::MainDB->prepare(QStringLiteral(
            "INSERT INTO trip_DBT (startlocation, endlocation, startodometer, endodometer, Startdate, enddate, "
            "starttime, endtime, vehicle, tow_vehicle, hours, distance) VALUES (?,?,?,?,?,?,'9:00','11:30',"
            "'Bounder',?,'2.5',?)"));
        const QStringList values{start, end, startOdo, endOdo, date, date, towed,
                                 distance.isEmpty() ? QString::number(endOdo.toDouble() - startOdo.toDouble(), 'f', 1)
                                                    : distance};
        for (int i = 0; i < values.size(); ++i)
            st->bindText(i, values.at(i));
        st->execute();
        return Data::MainDB->lastRowID();
    }
    // The page opened on the one trip stored, of these vehicles.
    std::unique_ptr<TripLogContainerControl> openOnTripOf(const TwinCase& c, qint64* id)
    {
        exec(QStringLiteral("DELETE FROM trip_DBT"));
        *id = storeTrip(QStringLiteral("Moab"), QStringLiteral("Bend"), QStringLiteral("100"), QStringLiteral("200"),
                        QStringLiteral("3/1/2024"), QLatin1String(c.towed));
        exec(QStringLiteral("UPDATE trip_DBT SET vehicle = '%1' WHERE id = %2").arg(QLatin1String(c.vehicle)).arg(*id));
        GlobalModule::gStartDone = false;
        return open();
    }
    // Moab to Bend on 3/1/2024, then Bend to Yuma the day after; the first's id.
    qint64 storeTwoTrips()
    {
        const qint64 first = storeTrip(QStringLiteral("Moab"), QStringLiteral("Bend"), QStringLiteral("100"),
                                       QStringLiteral("200"), QStringLiteral("3/1/2024"));
        storeTrip(QStringLiteral("Bend"), QStringLiteral("Yuma"), QStringLiteral("200"), QStringLiteral("300"),
                  QStringLiteral("3/2/2024"));
        return first;
    }
    void storeStop(qint64 trip, const QString& why, const QString& hours, const QString& minutes)
    {
        auto st = Data::MainDB->prepare(
            QStringLiteral("INSERT INTO tripstop (tripid, why, hours, minutes) VALUES (?,?,?,?)"));
        st->bindInt64(0, trip);
        st->bindText(1, why);
        st->bindText(2, hours);
        st->bindText(3, minutes);
        st->execute();
    }
    QString stored(const QString& column, qint64 id)
    {
        return scalar(QStringLiteral("SELECT ") + column + QStringLiteral(" FROM trip_DBT WHERE id = ")
                      + QString::number(id))
            .toString();
    }
    // The Bounder deleted as the Vehicles page deletes it, its trips with it
    // when asked.
    static void deleteBounder() { deleteVehicle(QStringLiteral("Bounder")); }
    static void deleteVehicle(const QString& name)
    {
        EXPECT_FALSE(GlobalModule::DeleteSub(GlobalModule::VehicleDeleteChecks(), name, QStringLiteral("Vehicle"),
                                             [&name] {
                                                 auto st = Data::MainDB->prepare(
                                                     QStringLiteral("DELETE FROM t_vehicle WHERE name = ?"));
                                                 st->bindText(0, name);
                                                 st->execute();
                                                 GlobalModule::BuildListVehicle();
                                                 return true;
                                             }));
    }
    // The chosen trip deleted, the read of the trip shown next failing.
    void deleteWithNextTripUnread(TripLogContainerControl& p)
    {
        testing_support::StatementFault fault(Data::MainDB->handle(), "SELECT * FROM trip_DBT WHERE id");
        dialogs.expect(QStringLiteral("Do you want to delete the selected record?"), Button::Action);
        dialogs.expect(QStringLiteral("TripLogContainerControl.TripPop"));
        p.BtnTripDel->click();
        settle();
        ASSERT_EQ(fault.fired(), 1);
    }
    // "vehicle/towed vehicle" of the trip that starts there.
    QString vehiclesOfTripFrom(const QString& start)
    {
        auto st = Data::MainDB->prepare(
            QStringLiteral("SELECT vehicle || '/' || tow_vehicle FROM trip_DBT WHERE startlocation = ?"));
        st->bindText(0, start);
        platform::RecordSet rs = st->select();
        return rs.eof() ? QString() : rs.column(0).toString();
    }
    int rowOfId(TripLogContainerControl& p, qint64 id)
    {
        for (int r = 0; r < p.LBTrip->ListCount(); ++r)
            if (p.LBTrip->Cell(r, TripRecords::ColId) == QString::number(id))
                return r;
        return -1;
    }
    // The label that names `control` for a screen reader.
    static QLabel* captionOf(TripLogContainerControl& p, const QWidget* control)
    {
        for (QLabel* label : p.findChildren<QLabel*>())
            if (label->buddy() == control)
                return label;
        return nullptr;
    }
    // New, a whole trip typed, Save.
    void keyTrip(TripLogContainerControl& p, const QString& start, const QString& startTime, const QString& endTime)
    {
        p.BtnTripSave->click();
        typeTrip(p, start, QStringLiteral("Bend"), QStringLiteral("1000"), QStringLiteral("1100"),
                 QStringLiteral("3/1/2024"), startTime, endTime);
        chooseRow(p.putripveh, QStringLiteral("Bounder"));
        p.BtnTripSave->click();
    }
};

TEST_F(TripsPageTest, OpensOldestFirstWithTheFiguresOfTheFirstTrip)
{
    const qint64 late = storeTrip(QStringLiteral("Yuma"), QStringLiteral("Moab"), QStringLiteral("500"),
                                  QStringLiteral("600"), QStringLiteral("5/1/2024"));
    const qint64 early = storeTrip(QStringLiteral("Coeur d'Alene"), QStringLiteral("Yuma"), QStringLiteral("100"),
                                   QStringLiteral("200"), QStringLiteral("5/1/2021"));
    storeStop(early, QStringLiteral("Lunch"), QStringLiteral("1"), QString());
    storeStop(early, QStringLiteral("Nap"), QString(), QStringLiteral("30"));
    storeStop(late, QStringLiteral("Other trip's"), QStringLiteral("1"), QString());
    auto page = open();
    ASSERT_EQ(page->LBTrip->ListCount(), 2);
    EXPECT_EQ(page->LBTrip->ListIndex(), 0);
    EXPECT_EQ(page->LBTrip->Cell(0, TripRecords::ColId), QString::number(early));
    EXPECT_EQ(page->cbTripstartloc->Text(), QStringLiteral("Coeur d'Alene"));
    EXPECT_EQ(page->FTTripHours->text(), QStringLiteral("2.5"));
    EXPECT_EQ(page->FTTripDist->text(), QStringLiteral("100.0"));
    EXPECT_EQ(page->FTTripRunTm->text(), QStringLiteral("1.0"));
    EXPECT_EQ(page->FTTripAvSp->text(), QStringLiteral("100.0"));
    // A screen reader reads each figure with its caption.
    const std::pair<QLabel*, const char*> figures[] = {{page->FTTripHours, "Trip Hours: 2.5"},
                                                       {page->FTTripDist, "Distance: 100.0"},
                                                       {page->FTTripRunTm, "Running Time: 1.0"},
                                                       {page->FTTripAvSp, "Ave Speed: 100.0"}};
    for (const auto& [label, name] : figures)
        EXPECT_EQ(QAccessible::queryAccessibleInterface(label)->text(QAccessible::Name), QString::fromUtf8(name));
    ASSERT_EQ(page->LBStops->ListCount(), 2);
    EXPECT_EQ(page->LBStops->CellTag(0, 0).toString(), StopForm::kOld);
    EXPECT_EQ(page->putriptowveh->Text(), QStringLiteral("None"));
    EXPECT_EQ(page->fldtrirec->text(), QStringLiteral("2"));
    EXPECT_EQ(page->BtnTripSave->text(), RecordEditor::kNew);
    EXPECT_EQ(page->BtnTripDel->text(), RecordEditor::kDelete);
    EXPECT_FALSE(page->Editor().HoldsEdits());

    // "Date" sorts newest first, then oldest first again.
    click(page->LBTrip->header()->viewport(), {5, 5});
    EXPECT_EQ(page->LBTrip->Cell(0, TripRecords::ColId), QString::number(late));
    EXPECT_TRUE(page->SortMenuCommand(QStringLiteral("SortTripLogByDate")));
    EXPECT_EQ(page->LBTrip->Cell(0, TripRecords::ColId), QString::number(early));
    QStringList enabled;
    page->Event_EnableMenuItems([&](const QString& item) { enabled << item; });
    EXPECT_EQ(enabled, (QStringList{QStringLiteral("RecordNew"), QStringLiteral("RecordDelete"),
                                    QStringLiteral("SortTripLogByDate")}));

    EXPECT_EQ(testing_support::StripeColour(*page->LBTrip, 0), QColor(0xF3, 0xF6, 0xFA));
    EXPECT_EQ(testing_support::StripeColour(*page->LBTrip, 1), QColor(Qt::magenta));
    EXPECT_EQ(page->PrintableList(), page->LBTrip);
    EXPECT_EQ(page->PrintTitle(), QStringLiteral("Trip Log"));
}

// The next trip's stops stand in stored order: a heading sorted before is no
// longer marked.
TEST_F(TripsPageTest, TheNextTripsStopsStandUnmarkedInStoredOrder)
{
    const qint64 early = storeTrip(QStringLiteral("Yuma"), QStringLiteral("Moab"), QStringLiteral("100"),
                                   QStringLiteral("200"), QStringLiteral("5/1/2021"));
    const qint64 late = storeTrip(QStringLiteral("Moab"), QStringLiteral("Yuma"), QStringLiteral("500"),
                                  QStringLiteral("600"), QStringLiteral("5/1/2024"));
    storeStop(early, QStringLiteral("Nap"), QString(), QStringLiteral("30"));
    storeStop(early, QStringLiteral("Lunch"), QStringLiteral("1"), QString());
    storeStop(late, QStringLiteral("Fuel"), QString(), QStringLiteral("15"));
    storeStop(late, QStringLiteral("Dinner"), QStringLiteral("1"), QString());
    auto page = open();
    ASSERT_EQ(page->LBTrip->Cell(0, TripRecords::ColId), QString::number(early));
    page->LBStops->header()->sectionClicked(0);
    ASSERT_EQ(page->LBStops->Cell(0, 0), QStringLiteral("Lunch"));
    page->LBTrip->SetListIndex(1);
    ASSERT_EQ(page->LBStops->ListCount(), 2);
    EXPECT_EQ(page->LBStops->Cell(0, 0), QStringLiteral("Fuel"));
    EXPECT_EQ(page->LBStops->Cell(1, 0), QStringLiteral("Dinner"));
    EXPECT_EQ(page->LBStops->SortedColumn(), -1);
}

// A trip that cannot be read: the box names the load and the form keeps the
// edited trip, buttons and all.
TEST_F(TripsPageTest, ATripThatCannotBeReadLeavesTheFormAsItWas)
{
    storeTrip(QStringLiteral("Bend"), QStringLiteral("Yuma"), QStringLiteral("100"), QStringLiteral("200"),
              QStringLiteral("5/1/2021"));
    storeTrip(QStringLiteral("Yuma"), QStringLiteral("Moab"), QStringLiteral("500"), QStringLiteral("600"),
              QStringLiteral("5/1/2024"));
    auto page = open();
    testing_support::retype(page->FTTripEndodo, QStringLiteral("250"));
    exec(QStringLiteral("ALTER TABLE trip_DBT RENAME TO trip_gone"));
    dialogs.expect(QStringLiteral("Do you want to save changes to Trip Record?"), platform::Button::Alternate);
    dialogs.expect(QStringLiteral("TripLogContainerControl.TripPop"));
    page->LBTrip->SetListIndex(1);
    settle();
    dialogs.verifyAllShown();
    EXPECT_EQ(page->FTTripEndodo->text(), QStringLiteral("250"));
    EXPECT_EQ(page->cbTripstartloc->Text(), QStringLiteral("Bend"));
    EXPECT_EQ(page->BtnTripSave->text(), RecordEditor::kSave);
    EXPECT_EQ(page->BtnTripDel->text(), RecordEditor::kCancel);
    exec(QStringLiteral("ALTER TABLE trip_gone RENAME TO trip_DBT"));
    // Its row is chosen again: Cancel shows it as stored, and Delete then
    // takes that trip, never the one that could not be read.
    EXPECT_EQ(page->LBTrip->ListIndex(), 0);
    page->BtnTripDel->click();
    EXPECT_EQ(page->FTTripEndodo->text(), QStringLiteral("200"));
    dialogs.expect(QStringLiteral("Do you want to delete the selected record?"));
    page->BtnTripDel->click();
    settle();
    dialogs.verifyAllShown();
    EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(endodometer) FROM trip_DBT")).toString(), QStringLiteral("600"));
}

// Stops that cannot be read are not shown as a trip without stops: the box
// names the load, and the list keeps the stops of the trip on show, so a
// later save neither drops an edit nor stores a stop twice.
TEST_F(TripsPageTest, StopsThatCannotBeReadAreNotShownAsNone)
{
    const qint64 first = storeTrip(QStringLiteral("Bend"), QStringLiteral("Yuma"), QStringLiteral("100"),
                                   QStringLiteral("200"), QStringLiteral("5/1/2021"));
    const qint64 second = storeTrip(QStringLiteral("Yuma"), QStringLiteral("Moab"), QStringLiteral("500"),
                                    QStringLiteral("600"), QStringLiteral("5/1/2024"));
    storeStop(first, QStringLiteral("Lunch"), QStringLiteral("1"), QString());
    storeStop(second, QStringLiteral("Fuel"), QString(), QStringLiteral("15"));
    auto page = open();
    ASSERT_EQ(page->LBStops->ListCount(), 1);
    const auto stopsShown = [&] {
        QStringList rows;
        for (int r = 0; r < page->LBStops->ListCount(); ++r)
            rows << page->LBStops->Cell(r, 0) + QLatin1Char('/') + page->LBStops->CellTag(r, 0).toString()
                    + QLatin1Char('/') + (page->LBStops->Cell(r, 4).toLongLong() > 0 ? "id" : "no id");
        return rows.join(QLatin1Char('|'));
    };
    const auto storedStops = [&](qint64 trip) {
        return scalar(QStringLiteral("SELECT group_concat(why, '|') FROM (SELECT why FROM tripstop WHERE tripid = %1 "
                                     "ORDER BY id)")
                          .arg(trip))
            .toString();
    };

    // Choosing another trip: the first stays on show with its stop, its row chosen.
    {
        testing_support::StatementFault fault(Data::MainDB->handle(), "SELECT * FROM tripstop WHERE tripid");
        dialogs.expect(QStringLiteral("TripLogContainerControl.TripPop"));
        page->LBTrip->SetListIndex(1);
        settle();
        dialogs.verifyAllShown();
        EXPECT_EQ(fault.fired(), 1);
    }
    EXPECT_EQ(page->LBTrip->ListIndex(), 0);
    EXPECT_EQ(page->cbTripstartloc->Text(), QStringLiteral("Bend"));
    EXPECT_EQ(stopsShown(), QStringLiteral("Lunch/old/id"));

    // Shown again after a save: the stops as just stored, ids and all.
    page->LBStops->SetCell(0, 0, QStringLiteral("Long lunch"));
    page->bbStopPlus->click();
    page->LBStops->SetCell(1, 0, QStringLiteral("Dump station"));
    {
        testing_support::StatementFault fault(Data::MainDB->handle(), "SELECT * FROM tripstop WHERE tripid");
        dialogs.expect(QStringLiteral("TripLogContainerControl.TripPop"));
        page->BtnTripSave->click();
        dialogs.verifyAllShown();
        EXPECT_EQ(fault.fired(), 1);
    }
    EXPECT_EQ(storedStops(first), QStringLiteral("Long lunch|Dump station"));
    EXPECT_EQ(stopsShown(), QStringLiteral("Long lunch/old/id|Dump station/old/id"));
    EXPECT_EQ(page->BtnTripSave->text(), RecordEditor::kNew);
    page->TripNoteArea->setPlainText(QStringLiteral("Windy"));
    page->BtnTripSave->click();
    EXPECT_EQ(storedStops(first), QStringLiteral("Long lunch|Dump station"));
    EXPECT_EQ(storedStops(second), QStringLiteral("Fuel"));
    EXPECT_EQ(stored(QStringLiteral("note"), first), QStringLiteral("Windy"));
}

// A trip list read that fails, at once or part way through its rows, lists
// no trip at all and says nothing: the form is emptied as for an empty log.
TEST_F(TripsPageTest, AListReadThatFailsListsNoTrip)
{
    for (int i = 0; i < 6; ++i)
        storeTrip(QStringLiteral("Bend"), QStringLiteral("Yuma"), QString::number(100 * i),
                  QString::number(100 * i + 50), QStringLiteral("5/%1/2021").arg(i + 1));
    auto page = open();
    ASSERT_EQ(page->LBTrip->ListCount(), 6);
    const char* const read = "SELECT Startdate";
    int steps = 0;
    {
        testing_support::StatementFault counting(Data::MainDB->handle(), read, 1, 1 << 30);
        page->Editor().PopLB();
        steps = counting.steps();
    }
    ASSERT_EQ(page->LBTrip->ListCount(), 6);
    for (const int atStep : {1, steps / 2}) {
        page->Editor().PopLB();
        ASSERT_EQ(page->LBTrip->ListCount(), 6);
        log.lines.clear();
        {
            testing_support::StatementFault fault(Data::MainDB->handle(), read, 1, atStep);
            page->Editor().PopLB();
            EXPECT_EQ(fault.fired(), 1) << atStep;
        }
        // The database's words alone.
        EXPECT_EQ(log.lines, QStringList{QStringLiteral("interrupted")}) << atStep;
        EXPECT_EQ(page->LBTrip->ListCount(), 0) << atStep;
        EXPECT_EQ(GlobalModule::NumOfTripRecords, 0) << atStep;
        EXPECT_EQ(page->fldtrirec->text(), QStringLiteral("0")) << atStep;
        EXPECT_EQ(page->cbTripstartloc->Text(), QString()) << atStep;
        EXPECT_EQ(page->LBStops->ListCount(), 0) << atStep;
    }
}

// A listed trip gone from the table: the form keeps what it showed, but a
// save is for the trip chosen, and that is no longer there to take it.
TEST_F(TripsPageTest, ATripGoneFromTheTableIsTheOneASaveIsFor)
{
    const qint64 shown = storeTrip(QStringLiteral("Bend"), QStringLiteral("Yuma"), QStringLiteral("100"),
                                   QStringLiteral("200"), QStringLiteral("5/1/2021"));
    const qint64 gone = storeTrip(QStringLiteral("Yuma"), QStringLiteral("Moab"), QStringLiteral("500"),
                                  QStringLiteral("600"), QStringLiteral("5/1/2024"));
    auto page = open();
    exec(QStringLiteral("DELETE FROM trip_DBT WHERE id = ") + QString::number(gone));
    page->LBTrip->SetListIndex(1);
    settle();
    EXPECT_EQ(page->cbTripstartloc->Text(), QStringLiteral("Bend"));
    EXPECT_EQ(page->BtnTripSave->text(), RecordEditor::kNew);
    testing_support::retype(page->FTTripEndodo, QStringLiteral("250"));
    dialogs.expect(QStringLiteral("This trip is no longer stored; nothing was saved."));
    page->BtnTripSave->click();
    dialogs.verifyAllShown();
    EXPECT_EQ(stored(QStringLiteral("endodometer"), shown), QStringLiteral("200"));
    EXPECT_EQ(page->LBTrip->Cell(0, TripRecords::ColId), QString::number(shown));
    EXPECT_EQ(page->LBTrip->Cell(1, TripRecords::ColId), QString::number(gone));
}

// An added trip whose new row cannot be read back is listed by a refill,
// which counts it: it is counted, and the count shown, once.
TEST_F(TripsPageTest, AnAddedTripIsCountedOnceWhenItsRowCannotBeReadBack)
{
    auto page = open();
    {
        testing_support::StatementFault fault(Data::MainDB->handle(),
                                              "SELECT Startdate, hours, distance, startlocation, endlocation", 1, 1);
        // The first list read is the row of the new trip.
        keyTrip(*page, QStringLiteral("Moab"), QStringLiteral("9:00"), QStringLiteral("10:00"));
        EXPECT_EQ(fault.fired(), 1);
    }
    EXPECT_EQ(count("trip_DBT"), 1);
    EXPECT_EQ(page->LBTrip->ListCount(), 1);
    EXPECT_EQ(GlobalModule::NumOfTripRecords, 1);
    EXPECT_EQ(page->fldtrirec->text(), QStringLiteral("1"));
}

// A trip added whose list row and then whose record cannot be read stays
// the open one with its own row chosen: Delete takes it, not the trip shown
// before New.
TEST_F(TripsPageTest, ATripAddedWhoseRowAndRecordCannotBeReadIsTheOneDeletedNext)
{
    auto page = open();
    keyTrip(*page, QStringLiteral("Moab"), QStringLiteral("9:00"), QStringLiteral("10:00"));
    ASSERT_EQ(page->LBTrip->ListIndex(), 0);
    {
        testing_support::StatementFault fault(Data::MainDB->handle(),
                                              "SELECT Startdate, hours, distance, startlocation, endlocation");
        fault.thenFail("SELECT * FROM trip_DBT WHERE id = ?");
        dialogs.expect(QStringLiteral("TripLogContainerControl.TripPop"));
        keyTrip(*page, QStringLiteral("Yuma"), QStringLiteral("11:00"), QStringLiteral("12:00"));
        dialogs.verifyAllShown();
        ASSERT_EQ(fault.fired(), 2);
    }
    ASSERT_EQ(count("trip_DBT"), 2);
    const QString added = scalar(QStringLiteral("SELECT id FROM trip_DBT WHERE startlocation = 'Yuma'")).toString();
    ASSERT_GE(page->LBTrip->ListIndex(), 0);
    EXPECT_EQ(page->LBTrip->Cell(page->LBTrip->ListIndex(), TripRecords::ColId), added);
    EXPECT_EQ(page->cbTripstartloc->Text(), QStringLiteral("Yuma"));
    dialogs.expect(QStringLiteral("Do you want to delete the selected record?"));
    page->BtnTripDel->click();
    settle();
    dialogs.verifyAllShown();
    EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(startlocation) FROM trip_DBT")).toString(),
              QStringLiteral("Moab"));
}

TEST_F(TripsPageTest, ChecksComeInOrderAndTheAddAndUpdateSayDifferentThings)
{
    auto page = open();
    page->BtnTripSave->click();   // New
    EXPECT_TRUE(page->Editor().NewFlag());
    // No trip to start from: Save is offered once something is typed.
    EXPECT_EQ(page->BtnTripSave->text(), RecordEditor::kNew);
    page->TripNoteArea->setPlainText(QStringLiteral("note"));
    dialogs.expect(QStringLiteral("Starting location missing, please correct."));
    page->BtnTripSave->click();
    EXPECT_TRUE(page->cbTripstartloc->hasFocus() || !page->isActiveWindow());
    typeTrip(*page, QStringLiteral("Moab"), QStringLiteral("Bend"), QStringLiteral("abc"), QStringLiteral("1100"),
             QStringLiteral("3/1/2024"), QStringLiteral("9:00"), QStringLiteral("9:00"));
    dialogs.expect(QStringLiteral("Starting Odometer is not a number, please correct."));
    page->BtnTripSave->click();
    retype(page->FTTripstatodo, QStringLiteral("1100"));
    dialogs.expect(QStringLiteral("Ending odometer less than starting odometer, please correct."));
    page->BtnTripSave->click();
    retype(page->FTTripstatodo, QStringLiteral("1,000"));
    chooseRow(page->putripveh, QStringLiteral("Bounder"));
    dialogs.expect(QStringLiteral("Endint Date-Time less then starting date-time, please correct."));
    page->BtnTripSave->click();
    retype(page->FTTripEndtime, QStringLiteral("930"));
    dialogs.expect(QStringLiteral("End time error, please correct"));
    page->BtnTripSave->click();
    dialogs.verifyAllShown();
    EXPECT_EQ(count(QStringLiteral("trip_DBT")), 0);
    // A refusal keeps what was typed, the captions and the new-trip flag.
    EXPECT_EQ(page->cbTripstartloc->Text(), QStringLiteral("Moab"));
    EXPECT_EQ(page->BtnTripSave->text(), RecordEditor::kSave);
    EXPECT_TRUE(page->Editor().NewFlag());

    retype(page->FTTripEndtime, QStringLiteral("9:30 pm"));
    page->BtnTripSave->click();
    ASSERT_EQ(count(QStringLiteral("trip_DBT")), 1);
    EXPECT_EQ(page->FTTripHours->text(), QStringLiteral("12.5"));
    EXPECT_EQ(page->FTTripDist->text(), QStringLiteral("100.0"));
    EXPECT_EQ(page->fldtrirec->text(), QStringLiteral("1"));
    EXPECT_EQ(page->LBTrip->ListCount(), 1);
    // Every cell of the new row is there at once, the hidden ones too.
    EXPECT_EQ(page->LBTrip->Cell(0, TripRecords::ColStartOdometer), QStringLiteral("1000"));
    EXPECT_EQ(page->LBTrip->Cell(0, TripRecords::ColEndTime), QStringLiteral("9:30 pm"));
    EXPECT_EQ(page->LBTrip->Cell(0, TripRecords::ColSortKey), TripRecords::DateSortKey(QStringLiteral("3/1/2024")));
    EXPECT_EQ(page->BtnTripSave->text(), RecordEditor::kNew);

    // The update refuses the same end with its own words.
    retype(page->FTTripEndtime, QStringLiteral("9:00"));
    dialogs.expect(QStringLiteral("Ending Date-Time less then starting date-time, please correct."));
    page->BtnTripSave->click();
    dialogs.verifyAllShown();
    EXPECT_EQ(scalar(QStringLiteral("SELECT endtime FROM trip_DBT")).toString(), QStringLiteral("9:30 pm"));
    // A reading may carry its sign.
    retype(page->FTTripEndtime, QStringLiteral("9:30 pm"));
    retype(page->FTTripstatodo, QStringLiteral("-5"));
    retype(page->FTTripEndodo, QStringLiteral("+10"));
    page->BtnTripSave->click();
    dialogs.verifyAllShown();
    EXPECT_EQ(scalar(QStringLiteral("SELECT startodometer || ' ' || endodometer || ' ' || distance FROM trip_DBT"))
                  .toString(),
              QStringLiteral("-5 10 15.0"));
    EXPECT_EQ(page->FTTripDist->text(), QStringLiteral("15.0"));
}

TEST_F(TripsPageTest, ATripOfMoreThanADayAsksBeforeItIsUpdated)
{
    const qint64 id = storeTrip(QStringLiteral("Moab"), QStringLiteral("Bend"), QStringLiteral("100"),
                                QStringLiteral("200"), QStringLiteral("3/1/2024"));
    auto page = open();
    retype(page->FTTripedate, QStringLiteral("3/2/2024"));
    retype(page->FTTripEndtime, QStringLiteral("9:06"));
    dialogs.expect(QStringLiteral("Time is move than 24 hours. Do you wish to continue saving?"), Button::Cancel);
    page->BtnTripSave->click();
    EXPECT_EQ(stored(QStringLiteral("hours"), id), QStringLiteral("2.5"));
    EXPECT_EQ(page->BtnTripSave->text(), RecordEditor::kSave);
    dialogs.expect(QStringLiteral("Time is move than 24 hours."), Button::Action);
    page->BtnTripSave->click();
    EXPECT_EQ(stored(QStringLiteral("hours"), id), QStringLiteral("24.1"));
    EXPECT_EQ(page->LBTrip->Cell(0, TripRecords::ColHours), QStringLiteral("24.1"));
    // Exactly a day asks nothing.
    retype(page->FTTripEndtime, QStringLiteral("9:00"));
    page->BtnTripSave->click();
    dialogs.verifyAllShown();
    EXPECT_EQ(stored(QStringLiteral("hours"), id), QStringLiteral("24.0"));
    EXPECT_EQ(page->LBTrip->ListCount(), 1);
    EXPECT_EQ(page->fldtrirec->text(), QStringLiteral("1"));
}

// Until the list is next filled, an added trip is its last row and an
// updated one keeps its row, whatever their dates.
TEST_F(TripsPageTest, ASavedTripKeepsTheRowItWasWrittenTo)
{
    const qint64 ids[] = {
        storeTrip(QStringLiteral("A"), QStringLiteral("Bend"), QStringLiteral("100"), QStringLiteral("200"),
                  QStringLiteral("3/1/2024")),
        storeTrip(QStringLiteral("B"), QStringLiteral("Bend"), QStringLiteral("200"), QStringLiteral("300"),
                  QStringLiteral("3/2/2024")),
        storeTrip(QStringLiteral("C"), QStringLiteral("Bend"), QStringLiteral("300"), QStringLiteral("400"),
                  QStringLiteral("3/3/2024")),
    };
    auto page = open();
    struct Case {
        int row; // -1: a new trip
        const char* date;
        int rowAfter;
    };
    const Case cases[] = {{-1, "1/1/2020", 3}, {0, "1/1/2030", 0}, {2, "1/1/2000", 2}};
    for (const Case& c : cases) {
        const QString date = QString::fromLatin1(c.date);
        QString id;
        if (c.row < 0) {
            page->BtnTripSave->click();
            typeTrip(*page, QStringLiteral("New"), QStringLiteral("Bend"), QStringLiteral("1000"),
                     QStringLiteral("1100"), date, QStringLiteral("9:00"), QStringLiteral("10:00"));
            chooseRow(page->putripveh, QStringLiteral("Bounder"));
        } else {
            id = QString::number(ids[c.row]);
            page->LBTrip->SetListIndex(c.row);
            settle();
            retype(page->FTTripsdate, date);
            retype(page->FTTripedate, date);
        }
        page->BtnTripSave->click();
        dialogs.verifyAllShown();
        if (id.isEmpty())
            id = QString::number(scalar(QStringLiteral("SELECT MAX(id) FROM trip_DBT")).toInt64());
        EXPECT_EQ(page->LBTrip->ListCount(), 4) << c.date;
        EXPECT_EQ(page->LBTrip->Cell(c.rowAfter, TripRecords::ColId), id) << c.date;
        EXPECT_EQ(page->LBTrip->Cell(c.rowAfter, TripRecords::ColDate), date) << c.date;
        EXPECT_EQ(page->LBTrip->ListIndex(), c.rowAfter) << c.date;
        EXPECT_EQ(page->FTTripsdate->text(), date) << c.date;
    }
}

// A vehicle the pop-up no longer offers is kept by a save of another field
// and shown in the list; a new trip after it takes the pop-up's choice.
TEST_F(TripsPageTest, AKeptUnlistedVehicleIsListedAndNotCarriedIntoANewTrip)
{
    const qint64 id = storeTrip(QStringLiteral("Moab"), QStringLiteral("Bend"), QStringLiteral("100"),
                                QStringLiteral("200"), QStringLiteral("3/1/2024"));
    exec(QStringLiteral("UPDATE trip_DBT SET vehicle = 'Old Coach'"));
    auto page = open();
    ASSERT_EQ(page->LBTrip->ListCount(), 1);
    EXPECT_EQ(page->putripveh->ListIndex(), -1);
    retype(page->FTTripEndodo, QStringLiteral("250"));
    page->BtnTripSave->click();
    EXPECT_EQ(stored(QStringLiteral("vehicle"), id), QStringLiteral("Old Coach"));
    EXPECT_EQ(stored(QStringLiteral("endodometer"), id), QStringLiteral("250"));
    EXPECT_EQ(page->LBTrip->Cell(0, TripRecords::ColVehicle), QStringLiteral("Old Coach"));
    chooseRow(page->putripveh, QStringLiteral("Bounder"));
    page->BtnTripSave->click();
    EXPECT_EQ(stored(QStringLiteral("vehicle"), id), QStringLiteral("Bounder"));
    // A new trip takes the pop-up's choice.
    page->BtnTripSave->click();
    typeTrip(*page, QStringLiteral("Bend"), QStringLiteral("Yuma"), QStringLiteral("250"), QStringLiteral("300"),
             QStringLiteral("3/2/2024"), QStringLiteral("9:00"), QStringLiteral("10:00"));
    page->BtnTripSave->click();
    EXPECT_EQ(scalar(QStringLiteral("SELECT vehicle FROM trip_DBT WHERE id <> %1").arg(id)).toString(),
              page->putripveh->RowText(0));
}

TEST_F(TripsPageTest, NewStartsWhereTheTripWithTheHighestIdEnded)
{
    storeTrip(QStringLiteral("A"), QStringLiteral("Late place"), QStringLiteral("100"), QStringLiteral("200"),
              QStringLiteral("1/1/2030"));
    storeTrip(QStringLiteral("B"), QStringLiteral("Coeur d'Alene"), QStringLiteral("300"), QStringLiteral("1,400"),
              QStringLiteral("1/1/2020"), kJeep.toUpper());
    auto page = open();
    page->BtnTripSave->click();
    EXPECT_EQ(page->cbTripstartloc->Text(), QStringLiteral("Coeur d'Alene"));
    EXPECT_EQ(page->FTTripstatodo->text(), QStringLiteral("1,400"));
    EXPECT_EQ(page->FTTripsdate->text(), QStringLiteral("1/1/2020"));
    EXPECT_EQ(page->FTTripstattime->text(), QStringLiteral("11:30"));
    EXPECT_EQ(page->putriptowveh->Text(), kJeep);
    EXPECT_EQ(page->putripveh->ListIndex(), 0);
    EXPECT_TRUE(page->FTTripEndodo->text().isEmpty());
    EXPECT_EQ(page->LBStops->ListCount(), 0);
    EXPECT_TRUE(page->Editor().NewFlag());
    EXPECT_EQ(page->BtnTripDel->text(), RecordEditor::kCancel);

    // Cancel shows the selected trip again.
    page->BtnTripDel->click();
    EXPECT_FALSE(page->Editor().NewFlag());
    EXPECT_EQ(page->cbTripstartloc->Text(), page->LBTrip->Cell(page->LBTrip->ListIndex(), TripRecords::ColStart));
}

// New tows what the last trip is shown towing: its stored name, also one
// with blanks round it or in other letter case; a name no row carries (the
// trip shows no towed vehicle), or none, leaves "None".
TEST_F(TripsPageTest, NewTowsTheVehicleTheLastTripShowsItTowing)
{
    const struct {
        QString stored;
        QString shown;
        QString towed;
    } cases[] = {
        {QStringLiteral("  ") + kJeep + QStringLiteral(" "), kJeep, kJeep},
        {QStringLiteral(" ") + kJeep.toUpper(), kJeep, kJeep},
        {QStringLiteral("Bounder"), QStringLiteral("Bounder"), QStringLiteral("Bounder")},
        {QStringLiteral("Gone"), QString(), QStringLiteral("None")},
        {QString(), QStringLiteral("None"), QStringLiteral("None")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.toStdString());
        exec(QStringLiteral("DELETE FROM trip_DBT"));
        storeTrip(QStringLiteral("Moab"), QStringLiteral("Bend"), QStringLiteral("100"), QStringLiteral("200"),
                  QStringLiteral("3/1/2024"), c.stored);
        GlobalModule::gStartDone = false;
        auto page = open();
        EXPECT_EQ(page->putriptowveh->ListIndex() >= 0 ? page->putriptowveh->Text() : QString(), c.shown);
        page->BtnTripSave->click();   // New
        EXPECT_EQ(page->putriptowveh->Text(), c.towed);
        page->BtnTripDel->click();   // Cancel
    }
}

TEST_F(TripsPageTest, StopsAreAddedRemovedAndSavedWithTheirTrip)
{
    const qint64 id = storeTrip(QStringLiteral("Moab"), QStringLiteral("Bend"), QStringLiteral("100"),
                                QStringLiteral("200"), QStringLiteral("3/1/2024"));
    storeStop(id, QStringLiteral("Lunch"), QStringLiteral("1"), QString());
    storeStop(id, QStringLiteral("Fuel"), QString(), QStringLiteral("20"));
    auto page = open();
    ASSERT_EQ(page->LBStops->ListCount(), 2);

    // "+" adds a row to type in and marks the trip edited.
    page->bbStopPlus->click();
    ASSERT_EQ(page->LBStops->ListCount(), 3);
    EXPECT_EQ(page->LBStops->CellTag(2, 0).toString(), StopForm::kNew);
    EXPECT_EQ(page->LBStops->ListIndex(), 2);
    EXPECT_EQ(page->BtnTripSave->text(), RecordEditor::kSave);
    page->LBStops->SetCell(2, 0, QStringLiteral("Dump station"));
    page->LBStops->SetCell(2, 2, QStringLiteral("15"));
    page->LBStops->SetCell(0, 0, QStringLiteral("Long lunch"));

    // "-" with no row chosen does nothing; on a stored stop it deletes at once.
    page->LBStops->SetListIndex(-1);
    page->bbStopMinus->click();
    page->LBStops->SetListIndex(1);
    dialogs.expect(QStringLiteral("Remove selected Stop(row), cannot undo?"), Button::Cancel);
    page->bbStopMinus->click();
    EXPECT_EQ(count(QStringLiteral("tripstop")), 2);
    dialogs.expect(QStringLiteral("Remove selected Stop(row), cannot undo?"), Button::Action);
    page->bbStopMinus->click();
    EXPECT_EQ(count(QStringLiteral("tripstop")), 1);
    ASSERT_EQ(page->LBStops->ListCount(), 2);
    // The trip's edits stay.
    EXPECT_EQ(page->BtnTripSave->text(), RecordEditor::kSave);

    page->BtnTripSave->click();
    dialogs.verifyAllShown();
    EXPECT_EQ(count(QStringLiteral("tripstop")), 2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(why, '|') FROM (SELECT why FROM tripstop ORDER BY id)"))
                  .toString(),
              QStringLiteral("Long lunch|Dump station"));
    ASSERT_EQ(page->LBStops->ListCount(), 2);
    EXPECT_EQ(page->LBStops->CellTag(1, 0).toString(), StopForm::kOld);
    EXPECT_FALSE(page->LBStops->Cell(1, 4).isEmpty());
    // A stop of 15 minutes and one of an hour leave 1.25 of 2.5 hours.
    EXPECT_EQ(page->FTTripRunTm->text(), QStringLiteral("1.3"));

    // A row not saved yet only leaves the list.
    page->bbStopPlus->click();
    dialogs.expect(QStringLiteral("Remove selected Stop(row)"), Button::Action);
    page->bbStopMinus->click();
    EXPECT_EQ(count(QStringLiteral("tripstop")), 2);
    EXPECT_EQ(page->LBStops->ListCount(), 2);
}

// A stored stop's field that holds none and is left alone stays none when
// its trip is saved; empty text stays empty text, and a typed field is saved.
TEST_F(TripsPageTest, AStopFieldStoredAsNoneStaysNoneWhenItsTripIsSaved)
{
    const qint64 id = storeTrip(QStringLiteral("Moab"), QStringLiteral("Bend"), QStringLiteral("100"),
                                QStringLiteral("200"), QStringLiteral("3/1/2024"));
    exec(QStringLiteral("INSERT INTO tripstop (tripid, why, hours, minutes, note) VALUES (%1, NULL, NULL, NULL, NULL),"
                        " (%1, '', '', '', ''), (%1, 'Nap', NULL, '20', NULL)")
             .arg(id));
    auto page = open();
    ASSERT_EQ(page->LBStops->ListCount(), 3);
    page->LBStops->SetCell(2, 1, QStringLiteral("1"));
    page->TripNoteArea->setPlainText(QStringLiteral("edited"));
    page->BtnTripSave->click();
    dialogs.verifyAllShown();
    EXPECT_EQ(stored(QStringLiteral("note"), id), QStringLiteral("edited"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(quote(why) || quote(hours) || quote(minutes) || quote(note),"
                                    " '|') FROM (SELECT * FROM tripstop ORDER BY id)"))
                  .toString(),
              QStringLiteral("NULLNULLNULLNULL|''''''''|'Nap''1''20'NULL"));
}

// A stop cell still being typed into holds what the trip's save stores:
// commands that take no focus from the cell take the typing, as leaving the
// cell would.
TEST_F(TripsPageTest, AStopCellStillBeingTypedIntoIsSavedWithTheTrip)
{
    const qint64 id = storeTrip(QStringLiteral("Moab"), QStringLiteral("Bend"), QStringLiteral("100"),
                                QStringLiteral("200"), QStringLiteral("3/1/2024"));
    storeStop(id, QStringLiteral("Lunch"), QStringLiteral("1"), QString());
    const struct {
        const char* what;
        bool quit;   // the quit question answered Save, else the Record menu's Save
        int column;
        const char* stored;   // why and hours afterwards
    } cases[] = {
        {"Record menu, the reason", false, 0, "Long lunch|1"},
        {"Record menu, the hours", false, 1, "Lunch|2"},
        {"quit question, the reason", true, 0, "Long lunch|1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        exec(QStringLiteral("UPDATE tripstop SET why = 'Lunch', hours = '1'"));
        auto page = open();
        page->show();
        page->activateWindow();
        settle();
        ASSERT_EQ(page->LBStops->ListCount(), 1);
        page->LBStops->setFocus();
        page->LBStops->EditCell(0, c.column);
        settle();
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        retype(editor, QLatin1String(c.column == 0 ? "Long lunch" : "2"));
        if (c.quit) {
            dialogs.expect(QStringLiteral("Do you want to save changes to Trip Record?"), Button::Action);
            EXPECT_TRUE(page->SaveAtQuit());
        } else {
            EXPECT_TRUE(page->RecordMenuCommand(RecordCommand::Save));
        }
        settle();
        dialogs.verifyAllShown();
        EXPECT_EQ(scalar(QStringLiteral("SELECT why || '|' || hours FROM tripstop")).toString(),
                  QLatin1String(c.stored));
        EXPECT_EQ(count(QStringLiteral("tripstop")), 1);
    }
}

TEST_F(TripsPageTest, AStopThatCannotBeStoredKeepsTheWholeTripOut)
{
    auto page = open();
    exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON tripstop BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    page->BtnTripSave->click();   // New
    typeTrip(*page, QStringLiteral("Moab"), QStringLiteral("Bend"), QStringLiteral("100"), QStringLiteral("200"),
             QStringLiteral("3/1/2024"), QStringLiteral("9:00"), QStringLiteral("10:00"));
    chooseRow(page->putripveh, QStringLiteral("Bounder"));
    page->bbStopPlus->click();
    page->LBStops->SetCell(0, 0, QStringLiteral("Lunch"));
    dialogs.expect(QStringLiteral("Database Error: "));
    page->BtnTripSave->click();
    dialogs.verifyAllShown();
    EXPECT_TRUE(dialogs.shown().back().text.contains(QStringLiteral("disk full")));
    EXPECT_EQ(count(QStringLiteral("trip_DBT")), 0);
    EXPECT_EQ(page->LBTrip->ListCount(), 0);
    // What was typed stays, to be saved again.
    EXPECT_EQ(page->BtnTripSave->text(), RecordEditor::kSave);
    EXPECT_EQ(page->LBStops->ListCount(), 1);
    exec(QStringLiteral("DROP TRIGGER refuse"));
    page->BtnTripSave->click();
    EXPECT_EQ(count(QStringLiteral("trip_DBT")), 1);
    EXPECT_EQ(count(QStringLiteral("tripstop")), 1);
    EXPECT_EQ(page->fldtrirec->text(), QStringLiteral("1"));
}

TEST_F(TripsPageTest, AFailedWriteNamesTheAddOrTheUpdateAndKeepsTheTripAsItWas)
{
    const qint64 id = storeTrip(QStringLiteral("Moab"), QStringLiteral("Bend"), QStringLiteral("100"),
                                QStringLiteral("200"), QStringLiteral("3/1/2024"));
    struct Case {
        bool adding;
        const char* failing;   // the statement's first words
        bool placesOffered;    // the typed places were offered before the write
    };
    const Case cases[] = {
        {true, "SELECT count(*) FROM Trip_DBT", false},
        {true, "INSERT INTO trip_DBT", true},
        {true, "COMMIT", true},
        {false, "SELECT id FROM trip_DBT", false},
        {false, "UPDATE trip_DBT", true},
        {false, "COMMIT", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failing);
        GlobalModule::arLocationTable.clear();
        GlobalModule::countLocTab = 0;
        auto page = open();
        if (c.adding) {
            page->BtnTripSave->click();   // New
            typeTrip(*page, QStringLiteral("Yuma"), QStringLiteral("Elko"), QStringLiteral("200"),
                     QStringLiteral("300"), QStringLiteral("3/2/2024"), QStringLiteral("9:00"),
                     QStringLiteral("10:00"));
            chooseRow(page->putripveh, QStringLiteral("Bounder"));
        } else {
            retype(page->cbTripendloc, QStringLiteral("Elko"));
        }
        {
            testing_support::StatementFault fault(Data::MainDB->handle(), c.failing);
            dialogs.expect(QStringLiteral("Database Error: "));
            page->BtnTripSave->click();
            dialogs.verifyAllShown();
            ASSERT_EQ(fault.fired(), 1);
        }
        EXPECT_TRUE(dialogs.shown().back().text.contains(
            c.adding ? QStringLiteral("\nTripLogContainerControl.TripAdd\n")
                     : QStringLiteral("\nTripLogContainerControl.TripUpdate\n")));
        EXPECT_EQ(count(QStringLiteral("trip_DBT")), 1);
        EXPECT_EQ(stored(QStringLiteral("endlocation"), id), QStringLiteral("Bend"));
        EXPECT_EQ(page->LBTrip->ListCount(), 1);
        EXPECT_EQ(page->LBTrip->Cell(0, TripRecords::ColEnd), QStringLiteral("Bend"));
        EXPECT_EQ(page->fldtrirec->text(), QStringLiteral("1"));
        // The typed trip stays, to be saved again.
        EXPECT_EQ(page->BtnTripSave->text(), RecordEditor::kSave);
        EXPECT_EQ(page->cbTripendloc->Text(), QStringLiteral("Elko"));
        // The places go to the pick list just before the write, and stay
        // when it fails; a check that fails first offers none.
        EXPECT_EQ(GlobalModule::arLocationTable.contains(QStringLiteral("Elko")), c.placesOffered);
        EXPECT_EQ(GlobalModule::arLocationTable.contains(QStringLiteral("Yuma")), c.placesOffered && c.adding);
    }
}

TEST_F(TripsPageTest, LeavingATripAsksAboutItsStopEditsToo)
{
    const qint64 first = storeTwoTrips();
    auto page = open();
    page->bbStopPlus->click();
    page->LBStops->SetCell(0, 0, QStringLiteral("Typed stop"));
    EXPECT_TRUE(page->Editor().HoldsEdits());

    dialogs.expect(QStringLiteral("Do you want to save changes to Trip Record?"), Button::Cancel);
    page->LBTrip->SetListIndex(1);
    settle();
    EXPECT_EQ(page->LBTrip->ListIndex(), 0);
    EXPECT_EQ(page->LBStops->ListCount(), 1);

    dialogs.expect(QStringLiteral("Do you want to save changes to Trip Record?"), Button::Action);
    page->LBTrip->SetListIndex(1);
    settle();
    dialogs.verifyAllShown();
    EXPECT_EQ(page->LBTrip->ListIndex(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT tripid FROM tripstop WHERE why = 'Typed stop'")).toInt64(), first);
    EXPECT_EQ(page->LBStops->ListCount(), 0);
    EXPECT_FALSE(page->Editor().HoldsEdits());
}

// Save answered in the row question but refused: the clicked trip's row
// stays selected and the edited trip stays on the form; corrected, it saves.
TEST_F(TripsPageTest, ASaveRefusedInTheRowQuestionKeepsTheClickedRowAndTheEdits)
{
    const qint64 first = storeTwoTrips();
    auto page = open();
    ASSERT_EQ(page->LBTrip->ListIndex(), 0);
    retype(page->FTTripEndodo, QStringLiteral("50"));
    dialogs.expect(QStringLiteral("Do you want to save changes to Trip Record?"), Button::Action);
    dialogs.expect(QStringLiteral("Ending odometer less than starting odometer, please correct."));
    page->LBTrip->SetListIndex(1);
    settle();
    dialogs.verifyAllShown();
    EXPECT_EQ(page->LBTrip->ListIndex(), 1);
    EXPECT_EQ(page->FTTripEndodo->text(), QStringLiteral("50"));
    EXPECT_EQ(page->cbTripstartloc->Text(), QStringLiteral("Moab"));
    EXPECT_EQ(page->BtnTripSave->text(), RecordEditor::kSave);

    retype(page->FTTripEndodo, QStringLiteral("250"));
    page->BtnTripSave->click();
    EXPECT_EQ(scalar(QStringLiteral("SELECT endodometer FROM trip_DBT WHERE id = %1").arg(first)).toString(),
              QStringLiteral("250"));
    EXPECT_EQ(count(QStringLiteral("trip_DBT")), 2);

    // New with the last trip unreadable still empties the shown trip: an edit.
    exec(QStringLiteral("ALTER TABLE trip_DBT RENAME TO trip_gone"));
    page->BtnTripSave->click();
    EXPECT_EQ(page->cbTripstartloc->Text(), QString());
    EXPECT_EQ(page->BtnTripSave->text(), RecordEditor::kSave);
    EXPECT_EQ(page->BtnTripDel->text(), RecordEditor::kCancel);
    exec(QStringLiteral("ALTER TABLE trip_gone RENAME TO trip_DBT"));
    page->BtnTripDel->click();
    EXPECT_EQ(page->BtnTripSave->text(), RecordEditor::kNew);
}

TEST_F(TripsPageTest, RefillingTheVehiclePopUpsKeepsBothChoices)
{
    storeTrip(QStringLiteral("Moab"), QStringLiteral("Bend"), QStringLiteral("100"), QStringLiteral("200"),
              QStringLiteral("3/1/2024"), kJeep);
    auto page = open();
    ASSERT_EQ(page->putriptowveh->Text(), kJeep);
    EXPECT_EQ(page->putriptowveh->RowText(0), QStringLiteral("None"));
    EXPECT_EQ(page->putripveh->ListCount(), 2);

    // A press on the vehicle pop-up refills both and changes nothing.
    GlobalModule::VehicleList << QStringLiteral("Added later");
    page->putripveh->onMouseDown(1, 1);
    EXPECT_EQ(page->putripveh->Text(), QStringLiteral("Bounder"));
    EXPECT_EQ(page->putriptowveh->Text(), kJeep);
    EXPECT_EQ(page->putripveh->ListCount(), 3);
    EXPECT_EQ(page->BtnTripSave->text(), RecordEditor::kNew);

    // Choosing the same vehicle again keeps the towed one.
    chooseRow(page->putripveh, QStringLiteral("Bounder"));
    EXPECT_EQ(page->putriptowveh->Text(), kJeep);
    chooseRow(page->putriptowveh, QStringLiteral("Bounder"));
    EXPECT_EQ(page->BtnTripSave->text(), RecordEditor::kSave);
    dialogs.expect(QStringLiteral("Same Towing and Towed vehicles, please correct"));
    page->BtnTripSave->click();
    dialogs.verifyAllShown();
}

// A vehicle added on the Vehicles page moves the rows of the pop-ups once
// they are filled again: the vehicle the user then chooses is stored, also
// one that stands where the trip's own vehicle stood before.
TEST_F(TripsPageTest, AVehicleChosenAfterTheVehicleListGrewIsStored)
{
    storeVehicles({QStringLiteral("Dodge")});
    const QString jeep = kJeep;
    const struct {
        QString vehicle;
        QString towed;
        bool towedMenu;
        bool pickedBeforeRefill;
        QString picked;
        QString added;
    } cases[] = {
        {QStringLiteral("Bounder"), QStringLiteral("None"), false, false, QStringLiteral("Airstream"),
         QStringLiteral("Airstream")},
        {QStringLiteral("Dodge"), QStringLiteral("None"), false, true, QStringLiteral("Bounder"),
         QStringLiteral("Airstream")},
        {QStringLiteral("Bounder"), QStringLiteral("Dodge"), true, false, QStringLiteral("Cruiser"),
         QStringLiteral("Cruiser")},
        {jeep, QStringLiteral("Dodge"), true, true, QStringLiteral("Bounder"), QStringLiteral("Airstream")},
    };
    for (const auto& c : cases) {
        exec(QStringLiteral("DELETE FROM trip_DBT"));
        exec(QStringLiteral("DELETE FROM t_vehicle WHERE name IN ('Airstream', 'Cruiser')"));
        GlobalModule::BuildListVehicle();
        const qint64 id = storeTrip(QStringLiteral("Moab"), QStringLiteral("Bend"), QStringLiteral("100"),
                                    QStringLiteral("200"), QStringLiteral("3/1/2024"), c.towed);
        auto st = Data::MainDB->prepare(QStringLiteral("UPDATE trip_DBT SET vehicle = ? WHERE id = ?"));
        st->bindText(0, c.vehicle);
        st->bindInt64(1, id);
        st->execute();
        GlobalModule::gStartDone = false;
        auto page = open();
        platform::PopupMenu* menu = c.towedMenu ? page->putriptowveh : page->putripveh;
        if (c.pickedBeforeRefill)
            chooseRow(menu, c.picked);
        storeVehicles({c.added});
        // A press on the vehicle pop-up fills both again.
        page->putripveh->onMouseDown(1, 1);
        if (!c.pickedBeforeRefill)
            chooseRow(menu, c.picked);
        ASSERT_EQ(page->BtnTripSave->text(), RecordEditor::kSave) << c.picked.toStdString();
        page->BtnTripSave->click();
        EXPECT_EQ(vehiclesOfTripFrom(QStringLiteral("Moab")),
                  (c.towedMenu ? c.vehicle + QLatin1Char('/') + c.picked : c.picked + QLatin1Char('/') + c.towed))
            << c.picked.toStdString();
    }
}

TEST_F(TripsPageTest, MarkedTripsAddUpTheirDistances)
{
    storeTrip(QStringLiteral("Moab"), QStringLiteral("Bend"), QStringLiteral("100"), QStringLiteral("112.5"),
              QStringLiteral("3/1/2024"), QStringLiteral("None"), QStringLiteral("12.5"));
    storeTrip(QStringLiteral("Bend"), QStringLiteral("Yuma"), QStringLiteral("112.5"), QStringLiteral("142.5"),
              QStringLiteral("3/2/2024"), QStringLiteral("None"), QStringLiteral("30"));
    storeTrip(QStringLiteral("Yuma"), QStringLiteral("Elko"), QStringLiteral("142.5"), QStringLiteral("150"),
              QStringLiteral("3/3/2024"), QStringLiteral("None"), QStringLiteral("7.5"));
    auto page = open();
    EXPECT_TRUE(page->pbTripTotSel1->isVisible());
    EXPECT_FALSE(page->pbTripTotUpd->isVisible());

    page->pbTripTotSel1->click();
    EXPECT_EQ(page->LBTrip->SelectionMode(), platform::ListBox::SelectionType::Multiple);
    EXPECT_TRUE(page->pbTripTotUpd->isVisible());
    EXPECT_FALSE(page->BtnTripSave->isVisible());
    EXPECT_FALSE(page->FTTripHours->isVisible());
    page->LBTrip->SetSelected(1, true);
    page->pbTripTotUpd->click();
    EXPECT_EQ(page->tfTriptotdis->text(), QStringLiteral("42.5"));
    // The end of the lower marked trip.
    EXPECT_EQ(page->cbTripendloc->Text(), QStringLiteral("Yuma"));
    EXPECT_EQ(page->FTTripEndodo->text(), QStringLiteral("142.5"));
    EXPECT_EQ(page->BtnTripSave->text(), RecordEditor::kNew);

    page->pbTripTotSel->click();
    EXPECT_EQ(page->LBTrip->SelectionMode(), platform::ListBox::SelectionType::Single);
    EXPECT_EQ(page->LBTrip->ListIndex(), 2);
    EXPECT_EQ(page->cbTripstartloc->Text(), QStringLiteral("Yuma"));
    EXPECT_TRUE(page->BtnTripSave->isVisible());
    EXPECT_FALSE(page->pbTripTotUpd->isVisible());
    EXPECT_EQ(page->tfTriptotdis->text(), QStringLiteral("50.0"));
}

TEST_F(TripsPageTest, TheAuditReportsBreaksOneByOne)
{
    storeTrip(QStringLiteral("Moab"), QStringLiteral("Bend"), QStringLiteral("100"), QStringLiteral("200.9"),
              QStringLiteral("3/1/2024"));
    storeTrip(QStringLiteral("Bend"), QStringLiteral("Yuma"), QStringLiteral("200"), QStringLiteral("300"),
              QStringLiteral("3/2/2024"));
    auto page = open();
    // Edits in the form are asked about before the list is filled again.
    retype(page->FTTripstattime, QStringLiteral("8:00"));
    dialogs.expect(QStringLiteral("Do you want to save changes to Trip Record?"), Button::Cancel);
    page->PushButton2->click();
    EXPECT_EQ(page->FTTripstattime->text(), QStringLiteral("8:00"));
    dialogs.expect(QStringLiteral("Do you want to save changes to Trip Record?"), Button::Alternate);
    dialogs.expect(QStringLiteral("Found no problem."));
    page->PushButton2->click();
    EXPECT_EQ(page->FTTripstattime->text(), QStringLiteral("9:00"));
    storeTrip(QStringLiteral("Yuma"), QStringLiteral("Elko"), QStringLiteral("350"), QStringLiteral("400"),
              QStringLiteral("3/3/2024"));
    storeTrip(QStringLiteral("Elko"), QStringLiteral("Bend"), QStringLiteral("450"), QStringLiteral("500"),
              QStringLiteral("3/4/2024"));
    dialogs.expect(QStringLiteral("3/2/2024  Start OD: 350,  End   OD: 300\nDo you want to continue?"),
                   Button::Cancel);
    page->PushButton2->click();
    dialogs.verifyAllShown();
    // One break asked about, and No ends the audit there.
    EXPECT_EQ(dialogs.shown().size(), 4u);
    EXPECT_EQ(page->LBTrip->ListCount(), 4);

    // Trips that could not be read are not reported as a chain without a break.
    exec(QStringLiteral("UPDATE trip_DBT SET startodometer = endodometer - 100"));
    {
        testing_support::StatementFault fault(Data::MainDB->handle(), "SELECT Startdate");
        page->PushButton2->click();
        EXPECT_EQ(fault.fired(), 1);
    }
    EXPECT_EQ(page->LBTrip->ListCount(), 0);
    EXPECT_EQ(dialogs.shown().size(), 4u);
    // The emptied form reads as edited, as it does after any fill that lists
    // nothing, but holds nothing typed to ask about.
    dialogs.expect(QStringLiteral("Found no problem."));
    page->PushButton2->click();
    dialogs.verifyAllShown();
}

// With the last trip deleted the emptied form reads as edited, yet holds
// nothing typed: the audit finds no problem, and Line Select Calc switches
// views, without asking to save it. A trip typed into that form is asked
// about before the list is read again.
TEST_F(TripsPageTest, TheAuditAfterTheLastTripIsDeletedAsksOnlyAboutATypedTrip)
{
    const struct {
        const char* name;
        QPushButton* TripLogContainerControl::*button;
        const char* untypedMessage;   // none: nothing is shown
    } commands[] = {{"audit", &TripLogContainerControl::PushButton2, "Found no problem."},
                    {"line select", &TripLogContainerControl::pbTripTotSel1, nullptr}};
    for (const auto& command : commands) {
        for (const bool typed : {false, true}) {
            SCOPED_TRACE(std::string(command.name) + (typed ? " typed" : " untyped"));
            exec(QStringLiteral("DELETE FROM trip_DBT"));
            storeTrip(QStringLiteral("Moab"), QStringLiteral("Bend"), QStringLiteral("100"), QStringLiteral("200"),
                      QStringLiteral("3/1/2024"));
            auto page = open();
            page->LBTrip->SetListIndex(0);
            dialogs.expect(QStringLiteral("Do you want to delete the selected record?"), Button::Action);
            page->BtnTripDel->click();
            ASSERT_EQ(page->LBTrip->ListCount(), 0);
            ASSERT_EQ(page->BtnTripSave->text(), RecordEditor::kSave);
            if (typed) {
                retype(page->FTTripstattime, QStringLiteral("8:00"));
                dialogs.expect(QStringLiteral("Do you want to save changes to Trip Record?"), Button::Cancel);
            } else if (command.untypedMessage) {
                dialogs.expect(QString::fromLatin1(command.untypedMessage));
            }
            const size_t before = dialogs.shown().size();
            ((*page).*command.button)->click();
            dialogs.verifyAllShown();
            // One question or one message, nothing after it.
            EXPECT_EQ(dialogs.shown().size(), before + (typed || command.untypedMessage ? 1 : 0));
            EXPECT_EQ(page->FTTripstattime->text(), typed ? QStringLiteral("8:00") : QString());
        }
    }
}

TEST_F(TripsPageTest, ADeleteTakesTheStopsOrNothingAtAll)
{
    const qint64 a = storeTrip(QStringLiteral("Moab"), QStringLiteral("Bend"), QStringLiteral("100"),
                               QStringLiteral("200"), QStringLiteral("3/1/2024"));
    const qint64 b = storeTrip(QStringLiteral("Bend"), QStringLiteral("Yuma"), QStringLiteral("200"),
                               QStringLiteral("300"), QStringLiteral("3/2/2024"));
    storeTrip(QStringLiteral("Yuma"), QStringLiteral("Elko"), QStringLiteral("300"), QStringLiteral("400"),
              QStringLiteral("3/3/2024"));
    storeStop(b, QStringLiteral("Lunch"), QStringLiteral("1"), QString());
    storeStop(b, QStringLiteral("Fuel"), QString(), QStringLiteral("5"));
    storeStop(a, QStringLiteral("Kept"), QString(), QString());
    auto page = open();
    page->LBTrip->SetListIndex(rowOfId(*page, b));

    exec(QStringLiteral("CREATE TRIGGER refuse BEFORE DELETE ON trip_DBT BEGIN SELECT RAISE(ABORT, 'locked'); END"));
    dialogs.expect(QStringLiteral("Do you want to delete the selected record?"), Button::Action);
    dialogs.expect(QStringLiteral("Could not delete Trip data: locked\nTripLogContainerControl.TripDelete"));
    page->BtnTripDel->click();
    EXPECT_EQ(count(QStringLiteral("trip_DBT")), 3);
    EXPECT_EQ(count(QStringLiteral("tripstop")), 3);
    EXPECT_EQ(page->LBTrip->ListCount(), 3);
    EXPECT_EQ(page->fldtrirec->text(), QStringLiteral("3"));

    exec(QStringLiteral("DROP TRIGGER refuse"));
    dialogs.expect(QStringLiteral("Do you want to delete the selected record?"), Button::Action);
    page->BtnTripDel->click();
    dialogs.verifyAllShown();
    EXPECT_EQ(count(QStringLiteral("trip_DBT")), 2);
    EXPECT_EQ(count(QStringLiteral("tripstop")), 1);
    EXPECT_EQ(page->LBTrip->ListCount(), 2);
    EXPECT_EQ(rowOfId(*page, b), -1);
    // The trip that moved into its place is shown.
    EXPECT_EQ(page->LBTrip->ListIndex(), 1);
    EXPECT_EQ(page->cbTripstartloc->Text(), QStringLiteral("Yuma"));
    EXPECT_EQ(page->fldtrirec->text(), QStringLiteral("2"));
}

// A delete whose read of the trip moved into its place fails shows no trip:
// the deleted one is gone from the file, Delete then asks for a row, and a
// trip typed there is added.
TEST_F(TripsPageTest, ADeleteWhoseNextTripCannotBeReadShowsNoTrip)
{
    storeTrip(QStringLiteral("Moab"), QStringLiteral("Bend"), QStringLiteral("100"), QStringLiteral("200"),
              QStringLiteral("3/1/2024"));
    const qint64 b = storeTrip(QStringLiteral("Bend"), QStringLiteral("Yuma"), QStringLiteral("200"),
                               QStringLiteral("300"), QStringLiteral("3/2/2024"));
    auto page = open();
    page->LBTrip->SetListIndex(rowOfId(*page, b));
    ASSERT_EQ(page->cbTripstartloc->Text(), QStringLiteral("Bend"));
    ASSERT_NO_FATAL_FAILURE(deleteWithNextTripUnread(*page));
    dialogs.verifyAllShown();
    EXPECT_EQ(count(QStringLiteral("trip_DBT")), 1);
    EXPECT_EQ(page->LBTrip->ListCount(), 1);
    EXPECT_EQ(page->LBTrip->ListIndex(), -1);
    EXPECT_TRUE(page->cbTripstartloc->Text().isEmpty());
    EXPECT_EQ(page->BtnTripSave->text(), RecordEditor::kNew);
    dialogs.expect(QStringLiteral("Please select a Row in the List Box and try again."));
    page->BtnTripDel->click();
    dialogs.verifyAllShown();
    EXPECT_EQ(count(QStringLiteral("trip_DBT")), 1);
    // A trip typed into the emptied form is added, without pressing New.
    typeTrip(*page, QStringLiteral("Zion"), QStringLiteral("Bend"), QStringLiteral("1000"), QStringLiteral("1100"),
             QStringLiteral("3/5/2024"), QStringLiteral("9:00"), QStringLiteral("10:00"));
    chooseRow(page->putripveh, QStringLiteral("Bounder"));
    page->BtnTripSave->click();
    settle();
    EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(startlocation) FROM (SELECT * FROM trip_DBT ORDER BY id)"))
                  .toString(),
              QStringLiteral("Moab,Zion"));
    EXPECT_EQ(page->LBTrip->ListCount(), 2);
}

// A statement of a trip's delete, or of a stop's "-", that fails leaves the
// trip, its stops and its rows; each failure is told in its routine's words,
// a failed stop lookup only in the log.
TEST_F(TripsPageTest, AStatementThatFailsPartWayThroughADeleteLeavesEverything)
{
    const qint64 id = storeTwoTrips();
    storeStop(id, QStringLiteral("Lunch"), QStringLiteral("1"), QString());
    storeStop(id, QStringLiteral("Fuel"), QString(), QStringLiteral("5"));
    auto page = open();
    struct Case {
        bool stop;   // the stop's "-", else the trip's Delete
        const char* statement;
        const char* told;   // nullptr: only logged
    };
    const Case cases[] = {
        {true, "SELECT * FROM tripstop WHERE", nullptr},
        {true, "DELETE FROM tripstop", "interrupted\nTripLogContainerControl.HandleDelete"},
        {true, "COMMIT", "interrupted\nTripLogContainerControl.HandleDelete"},
        {false, "SELECT id FROM Trip_DBT", "interrupted\nTripLogContainerControl.TripDelete"},
        {false, "DELETE FROM tripstop", "Could not delete Trip data: interrupted\nTripLogContainerControl.TripDelete"},
        {false, "DELETE FROM trip_DBT", "Could not delete Trip data: interrupted\nTripLogContainerControl.TripDelete"},
        {false, "COMMIT", "interrupted\nTripLogContainerControl.TripDelete"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.statement);
        page->LBTrip->SetListIndex(rowOfId(*page, id));
        ASSERT_EQ(page->LBStops->ListCount(), 2);
        log.lines.clear();
        if (c.stop) {
            page->LBStops->SetListIndex(1);
            dialogs.expect(QStringLiteral("Remove selected Stop(row), cannot undo?"), Button::Action);
        } else {
            dialogs.expect(QStringLiteral("Do you want to delete the selected record?"), Button::Action);
        }
        if (c.told)
            dialogs.expect(QLatin1String(c.told));
        {
            testing_support::StatementFault fault(Data::MainDB->handle(), c.statement);
            if (c.stop)
                page->bbStopMinus->click();
            else
                page->BtnTripDel->click();
            EXPECT_EQ(fault.fired(), 1);
        }
        dialogs.verifyAllShown();
        if (!c.told) {
            EXPECT_FALSE(log.lines.isEmpty());
        }
        EXPECT_EQ(count(QStringLiteral("trip_DBT")), 2);
        EXPECT_EQ(count(QStringLiteral("tripstop")), 2);
        EXPECT_EQ(page->LBTrip->ListCount(), 2);
        EXPECT_NE(rowOfId(*page, id), -1);
        EXPECT_EQ(page->LBStops->ListCount(), 2);
    }
}

TEST_F(TripsPageTest, ADeleteListsTheTripsAgainAndShowsTheOneAfterIt)
{
    const qint64 a = storeTrip(QStringLiteral("Moab"), QStringLiteral("Bend"), QStringLiteral("100"),
                               QStringLiteral("200"), QStringLiteral("3/1/2024"));
    const qint64 b = storeTrip(QStringLiteral("Bend"), QStringLiteral("Yuma"), QStringLiteral("200"),
                               QStringLiteral("300"), QStringLiteral("3/2/2024"));
    const qint64 c = storeTrip(QStringLiteral("Yuma"), QStringLiteral("Elko"), QStringLiteral("300"),
                               QStringLiteral("400"), QStringLiteral("3/3/2024"));
    auto page = open();
    // Newest first, by the date heading.
    page->SortByDate();
    ASSERT_EQ(rowOfId(*page, c), 0);
    page->LBTrip->SetListIndex(rowOfId(*page, b));

    // The trip cannot be read: nothing goes.
    {
        testing_support::StatementFault fault(Data::MainDB->handle(), "SELECT id FROM Trip_DBT");
        dialogs.expect(QStringLiteral("Do you want to delete the selected record?"), Button::Action);
        dialogs.expect(QStringLiteral("Database Error: "));
        page->BtnTripDel->click();
        dialogs.verifyAllShown();
        EXPECT_TRUE(dialogs.shown().back().text.contains(QStringLiteral("TripLogContainerControl.TripDelete")));
    }
    EXPECT_EQ(count(QStringLiteral("trip_DBT")), 3);
    EXPECT_EQ(page->LBTrip->ListCount(), 3);
    EXPECT_EQ(page->LBTrip->ListIndex(), rowOfId(*page, b));

    // A trip row that will not go leaves the refilled list on the trip shown.
    exec(QStringLiteral("CREATE TRIGGER refuse BEFORE DELETE ON trip_DBT BEGIN SELECT RAISE(ABORT, 'locked'); END"));
    dialogs.expect(QStringLiteral("Do you want to delete the selected record?"), Button::Action);
    dialogs.expect(QStringLiteral("Could not delete Trip data: locked\nTripLogContainerControl.TripDelete"));
    page->BtnTripDel->click();
    exec(QStringLiteral("DROP TRIGGER refuse"));
    ASSERT_EQ(page->LBTrip->ListIndex(), rowOfId(*page, b));
    EXPECT_EQ(page->cbTripstartloc->Text(), QStringLiteral("Bend"));

    // Deleted, the list is in date order again and the trip after it is shown.
    dialogs.expect(QStringLiteral("Do you want to delete the selected record?"), Button::Action);
    page->BtnTripDel->click();
    dialogs.verifyAllShown();
    ASSERT_EQ(page->LBTrip->ListCount(), 2);
    EXPECT_EQ(rowOfId(*page, a), 0);
    EXPECT_EQ(rowOfId(*page, c), 1);
    EXPECT_EQ(page->LBTrip->ListIndex(), 1);
    EXPECT_EQ(page->cbTripstartloc->Text(), QStringLiteral("Yuma"));
    EXPECT_EQ(page->fldtrirec->text(), QStringLiteral("2"));
}

// A trip added under the list's filter of another vehicle is listed until
// the list is filled again; deleted, the refill does not list it, and the
// first trip listed is chosen and shown, as after any refill.
TEST_F(TripsPageTest, ATripDeletedThatTheFilterDoesNotListShowsTheFirstTripListed)
{
    storeTwoTrips();
    GlobalModule::TripVehicle = QStringLiteral("Bounder");
    auto page = open();
    keyTrip(*page, QStringLiteral("Yuma"), QStringLiteral("9:00"), QStringLiteral("10:00"));
    ASSERT_EQ(page->BtnTripSave->text(), RecordEditor::kNew);
    ASSERT_EQ(page->LBTrip->ListCount(), 3);
    page->LBTrip->SetListIndex(2);
    settle();
    chooseRow(page->putripveh, kJeep);
    page->BtnTripSave->click();
    ASSERT_EQ(vehiclesOfTripFrom(QStringLiteral("Yuma")), kJeep + QStringLiteral("/None"));
    ASSERT_EQ(page->cbTripstartloc->Text(), QStringLiteral("Yuma"));

    dialogs.expect(QStringLiteral("Do you want to delete the selected record?"), Button::Action);
    page->BtnTripDel->click();
    dialogs.verifyAllShown();
    EXPECT_EQ(count(QStringLiteral("trip_DBT")), 2);
    ASSERT_EQ(page->LBTrip->ListCount(), 2);
    EXPECT_EQ(page->LBTrip->ListIndex(), 0);
    EXPECT_EQ(page->cbTripstartloc->Text(), page->LBTrip->Cell(0, TripRecords::ColStart));
    EXPECT_EQ(page->fldtrirec->text(), QStringLiteral("2"));

    // The trip shown is the one the next Delete takes.
    dialogs.expect(QStringLiteral("Do you want to delete the selected record?"), Button::Action);
    page->BtnTripDel->click();
    dialogs.verifyAllShown();
    EXPECT_EQ(count(QStringLiteral("trip_DBT")), 1);
    EXPECT_EQ(page->LBTrip->ListCount(), 1);
    EXPECT_EQ(page->LBTrip->ListIndex(), 0);
}

// A delete whose refill of the list fails (logged, the list empty) leaves the
// count at the trips listed, none, so that the copy menu offers nothing to
// copy from and no negative count is stored.
TEST_F(TripsPageTest, ADeleteWhoseListRefillFailsCountsNoTrips)
{
    const qint64 a = storeTwoTrips();
    auto page = open();
    page->LBTrip->SetListIndex(rowOfId(*page, a));
    {
        testing_support::StatementFault fault(Data::MainDB->handle(), "SELECT Startdate, hours");
        dialogs.expect(QStringLiteral("Do you want to delete the selected record?"), Button::Action);
        page->BtnTripDel->click();
        dialogs.verifyAllShown();
        EXPECT_EQ(fault.fired(), 1);
    }
    EXPECT_EQ(count(QStringLiteral("trip_DBT")), 1);
    EXPECT_EQ(page->LBTrip->ListCount(), 0);
    EXPECT_EQ(GlobalModule::NumOfTripRecords, 0);
    EXPECT_EQ(page->fldtrirec->text(), QStringLiteral("0"));
    testing_support::retype(page->FTTripEndodo, QStringLiteral("400"));
    ASSERT_TRUE(page->Editor().HasUnsavedEdits());
    QMenu menu;
    page->FTTripstatodo_ConstructContextualMenu(menu);
    EXPECT_TRUE(menu.isEmpty());
}

// A Cancel whose read of the trip to show fails (told in the load's error
// box) leaves a new trip new with what was typed, stops and all: a Save
// adds it and leaves the trip chosen before as stored. Cancelled edits of
// a stored trip stay open as edits of that trip.
TEST_F(TripsPageTest, ACancelWhoseTripCannotBeReadKeepsTheCancelledEditsOpen)
{
    const qint64 a = storeTrip(QStringLiteral("Moab"), QStringLiteral("Bend"), QStringLiteral("100"),
                               QStringLiteral("200"), QStringLiteral("3/1/2024"));
    for (const bool isNew : {true, false}) {
        SCOPED_TRACE(isNew ? "new trip" : "stored trip");
        exec(QStringLiteral("DELETE FROM trip_DBT WHERE id <> %1").arg(a));
        exec(QStringLiteral("DELETE FROM tripstop"));
        auto page = open();
        page->LBTrip->SetListIndex(rowOfId(*page, a));
        if (isNew) {
            page->BtnTripSave->click();   // New
            typeTrip(*page, QStringLiteral("Zion"), QStringLiteral("Yuma"), QStringLiteral("500"),
                     QStringLiteral("600"), QStringLiteral("4/1/2024"), QStringLiteral("9:00"), QStringLiteral("10:00"));
            chooseRow(page->putripveh, QStringLiteral("Bounder"));
            page->bbStopPlus->click();
            page->LBStops->SetCell(0, 0, QStringLiteral("Lunch"));
        } else {
            testing_support::retype(page->FTTripEndodo, QStringLiteral("250"));
        }
        {
            testing_support::StatementFault fault(Data::MainDB->handle(), "SELECT * FROM trip_DBT WHERE id");
            dialogs.expect(QStringLiteral("TripLogContainerControl.TripPop"));
            page->BtnTripDel->click();   // Cancel
            dialogs.verifyAllShown();
            EXPECT_EQ(fault.fired(), 1);
        }
        EXPECT_EQ(page->Editor().NewFlag(), isNew);
        EXPECT_EQ(page->BtnTripSave->text(), RecordEditor::kSave);
        EXPECT_EQ(page->BtnTripDel->text(), RecordEditor::kCancel);
        page->BtnTripSave->click();
        dialogs.verifyAllShown();
        EXPECT_EQ(page->BtnTripSave->text(), RecordEditor::kNew);
        EXPECT_EQ(stored(QStringLiteral("startlocation"), a), QStringLiteral("Moab"));
        EXPECT_EQ(stored(QStringLiteral("endodometer"), a), isNew ? QStringLiteral("200") : QStringLiteral("250"));
        EXPECT_EQ(count(QStringLiteral("trip_DBT")), isNew ? 2 : 1);
        EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM tripstop WHERE why = 'Lunch' AND tripid <> %1").arg(a))
                      .toInt64(),
                  isNew ? 1 : 0);
    }
}

// While trips are marked for the total, Delete and Cancel do nothing, though
// the Record menu still offers them; New and Save unmark the trips and act.
TEST_F(TripsPageTest, WhileTripsAreMarkedOnlyNewAndSaveAct)
{
    storeTrip(QStringLiteral("Moab"), QStringLiteral("Bend"), QStringLiteral("100"), QStringLiteral("200"),
              QStringLiteral("3/1/2024"));
    auto page = open();
    page->pbTripTotSel1->click();
    page->LBTrip->SetSelected(0, false);
    QStringList enabled;
    page->Event_EnableMenuItems([&](const QString& item) { enabled << item; });
    EXPECT_TRUE(enabled.contains(QStringLiteral("RecordNew")));
    EXPECT_TRUE(enabled.contains(QStringLiteral("RecordDelete")));
    page->RecordMenuCommand(RecordCommand::Delete);
    dialogs.verifyAllShown();
    EXPECT_EQ(count(QStringLiteral("trip_DBT")), 1);

    // An edit made meanwhile is not dropped by Cancel.
    testing_support::retype(page->FTTripEndodo, QStringLiteral("250"));
    ASSERT_EQ(page->BtnTripDel->text(), RecordEditor::kCancel);
    page->RecordMenuCommand(RecordCommand::Cancel);
    EXPECT_EQ(page->FTTripEndodo->text(), QStringLiteral("250"));
    EXPECT_EQ(page->LBTrip->SelectionMode(), platform::ListBox::SelectionType::Multiple);

    page->RecordMenuCommand(RecordCommand::Save);
    dialogs.verifyAllShown();
    EXPECT_EQ(page->LBTrip->SelectionMode(), platform::ListBox::SelectionType::Single);
    EXPECT_EQ(page->LBTrip->Cell(0, TripRecords::ColEndOdometer), QStringLiteral("250"));

    page->pbTripTotSel1->click();
    page->RecordMenuCommand(RecordCommand::New);
    EXPECT_EQ(page->LBTrip->SelectionMode(), platform::ListBox::SelectionType::Single);
    EXPECT_EQ(page->BtnTripDel->text(), RecordEditor::kCancel);
    EXPECT_EQ(page->FTTripstatodo->text(), QStringLiteral("250"));
}

// A stored stop that cannot be read is no stop gone: the trip's save stops
// with the database's error, not a saved trip without the stop's edit.
TEST_F(TripsPageTest, AStoredStopThatCannotBeReadStopsTheTripsSave)
{
    const qint64 id = storeTrip(QStringLiteral("Moab"), QStringLiteral("Bend"), QStringLiteral("100"),
                                QStringLiteral("200"), QStringLiteral("3/1/2024"));
    storeStop(id, QStringLiteral("Lunch"), QStringLiteral("1"), QString());
    auto page = open();
    ASSERT_EQ(page->LBStops->ListCount(), 1);
    page->LBStops->SetCell(0, 0, QStringLiteral("Long lunch"));
    retype(page->FTTripEndodo, QStringLiteral("250"));
    {
        testing_support::StatementFault fault(Data::MainDB->handle(), "SELECT * FROM tripstop WHERE id");
        dialogs.expect(QStringLiteral("Database Error: "));
        page->BtnTripSave->click();
        dialogs.verifyAllShown();
        EXPECT_TRUE(!dialogs.shown().empty()
                    && dialogs.shown().back().text.contains(QStringLiteral("TripLogContainerControl.TripUpdate")));
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT why FROM tripstop")).toString(), QStringLiteral("Lunch"));
    EXPECT_EQ(stored(QStringLiteral("endodometer"), id), QStringLiteral("200"));
    // What was typed stays, to be saved again.
    ASSERT_EQ(page->LBStops->ListCount(), 1);
    EXPECT_EQ(page->LBStops->Cell(0, 0), QStringLiteral("Long lunch"));
    EXPECT_EQ(page->BtnTripSave->text(), RecordEditor::kSave);
    page->BtnTripSave->click();
    EXPECT_EQ(scalar(QStringLiteral("SELECT why FROM tripstop")).toString(), QStringLiteral("Long lunch"));
    EXPECT_EQ(stored(QStringLiteral("endodometer"), id), QStringLiteral("250"));
}

TEST_F(TripsPageTest, ARemovedStopLeavesNoStopMarked)
{
    const qint64 id = storeTrip(QStringLiteral("Moab"), QStringLiteral("Bend"), QStringLiteral("100"),
                                QStringLiteral("200"), QStringLiteral("3/1/2024"));
    storeStop(id, QStringLiteral("Lunch"), QStringLiteral("1"), QString());
    storeStop(id, QStringLiteral("Fuel"), QString(), QStringLiteral("20"));
    auto page = open();
    page->LBStops->SetListIndex(0);
    dialogs.expect(QStringLiteral("Remove selected Stop(row), cannot undo?"), Button::Action);
    page->bbStopMinus->click();
    EXPECT_EQ(page->LBStops->ListCount(), 1);
    EXPECT_EQ(page->LBStops->ListIndex(), -1);
    // "-" again asks nothing.
    page->bbStopMinus->click();
    dialogs.verifyAllShown();
    EXPECT_EQ(count(QStringLiteral("tripstop")), 1);
    EXPECT_EQ(page->BtnTripSave->text(), RecordEditor::kNew);
}

TEST_F(TripsPageTest, DeletingTheLastTripLeavesAnEmptyForm)
{
    storeTrip(QStringLiteral("Moab"), QStringLiteral("Bend"), QStringLiteral("100"), QStringLiteral("200"),
              QStringLiteral("3/1/2024"));
    auto page = open();
    dialogs.expect(QStringLiteral("Do you want to delete the selected record?"), Button::Action);
    page->BtnTripDel->click();
    EXPECT_EQ(page->LBTrip->ListCount(), 0);
    EXPECT_EQ(page->LBTrip->ListIndex(), -1);
    EXPECT_TRUE(page->cbTripstartloc->Text().isEmpty());
    EXPECT_TRUE(page->FTTripHours->text().isEmpty());
    EXPECT_EQ(page->fldtrirec->text(), QStringLiteral("0"));
    // With no trip stored, Save adds.
    retype(page->cbTripstartloc, QStringLiteral("Elko"));
    typeTrip(*page, QStringLiteral("Elko"), QStringLiteral("Bend"), QStringLiteral("1"), QStringLiteral("2"),
             QStringLiteral("3/1/2024"), QStringLiteral("0"), QString());
    chooseRow(page->putripveh, kJeep);
    page->BtnTripSave->click();
    EXPECT_EQ(count(QStringLiteral("trip_DBT")), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT starttime || '-' || endtime || ' ' || hours || ' ' || vehicle FROM trip_DBT"))
                  .toString(),
              QStringLiteral("00:00-00:01 0.0 ") + kJeep);
}

TEST_F(TripsPageTest, ACtrlClickOnAPlaceSearchesTheMap)
{
    storeTrip(QStringLiteral("Coeur d'Alene, ID"), QStringLiteral("Bend"), QStringLiteral("100"),
              QStringLiteral("200"), QStringLiteral("3/1/2024"));
    auto page = open();
    settle();
    const auto cellPoint = [&](int column) {
        return page->LBTrip->visualRect(page->LBTrip->model()->index(0, column)).center();
    };
    click(page->LBTrip->viewport(), cellPoint(TripRecords::ColStart));
    click(page->LBTrip->viewport(), cellPoint(TripRecords::ColVehicle), Qt::ControlModifier);
    EXPECT_TRUE(opener.opened.isEmpty());
    click(page->LBTrip->viewport(), cellPoint(TripRecords::ColStart), Qt::ControlModifier);
    ASSERT_EQ(opener.opened.size(), 1);
    EXPECT_EQ(opener.opened.first(), TripRecords::MapSearch(QStringLiteral("Coeur d'Alene, ID")).toString());
}

TEST_F(TripsPageTest, TheCopyMenuTakesTheMarkedTripsEnd)
{
    storeTrip(QStringLiteral("Moab"), QStringLiteral("Bend"), QStringLiteral("100"), QStringLiteral("200"),
              QStringLiteral("3/1/2024"), kJeep);
    auto page = open();
    QMenu none;
    page->FTTripstatodo_ConstructContextualMenu(none);
    EXPECT_TRUE(none.isEmpty());
    page->BtnTripSave->click();   // New
    QMenu menu;
    page->FTTripstatodo_ConstructContextualMenu(menu);
    ASSERT_EQ(menu.actions().size(), 2);
    page->FTTripstatodo_ContextualMenuAction(QStringLiteral("Ignore"));
    page->FTTripstatodo_ContextualMenuAction(menu.actions().at(0)->text());
    EXPECT_EQ(page->FTTripstatodo->text(), QStringLiteral("200"));
    EXPECT_EQ(page->FTTripEndodo->text(), QStringLiteral("200"));
    EXPECT_EQ(page->FTTripsdate->text(), QStringLiteral("3/1/2024"));
    EXPECT_EQ(page->cbTripstartloc->Text(), QStringLiteral("Bend"));
    EXPECT_EQ(page->putriptowveh->Text(), kJeep);
    EXPECT_EQ(page->putripveh->Text(), QStringLiteral("Bounder"));

    dialogs.expect(QStringLiteral("Time must be entered with ':' separating hour and minute.\n You may use"));
    page->bbHelpTime->click();
    dialogs.verifyAllShown();
}

// A vehicle deleted on another page while a new trip is typed, and named
// by the trip row marked for the copy (the list waits for the typing to end):
// the copy chooses nothing there, where it chose the vehicle gone and the
// trip was stored under it. Deleted after the copy chose it, it gives way
// to no row the same, where the trip was stored under it too.
TEST_F(TripsPageTest, TheCopyMenuChoosesNoVehicleDeletedSinceTheListWasFilled)
{
    const struct {
        const char* name;
        const char* column;   // the marked trip's column naming the vehicle
        platform::PopupMenu* TripLogContainerControl::*popup;
        const char* stored;   // vehicle and towed vehicle of the new trip
        const char* question;   // the delete's question about the Jeep's trips
        bool deletedAfterCopy;
    } cases[] = {
        {"its vehicle", "vehicle", &TripLogContainerControl::putripveh, "/None",
         "There are 2 Trip records that use this Vehicle Record.", false},
        {"its towed vehicle", "tow_vehicle", &TripLogContainerControl::putriptowveh, "Bounder/",
         "There is 1 Trip record that use this Vehicle Record.", false},
        {"its vehicle, deleted after the copy", "vehicle", &TripLogContainerControl::putripveh, "/None",
         "There are 2 Trip records that use this Vehicle Record.", true},
        {"its towed vehicle, deleted after the copy", "tow_vehicle", &TripLogContainerControl::putriptowveh,
         "Bounder/", "There is 1 Trip record that use this Vehicle Record.", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        exec(QStringLiteral("DELETE FROM trip_DBT"));
        exec(QStringLiteral("DELETE FROM t_vehicle"));
        storeVehicles({QStringLiteral("Bounder"), kJeep});
        const qint64 marked = storeTrip(QStringLiteral("Moab"), QStringLiteral("Bend"), QStringLiteral("100"),
                                        QStringLiteral("200"), QStringLiteral("3/1/2024"));
        exec(QStringLiteral("UPDATE trip_DBT SET %1 = 'Jeep O''Neil, Müller' WHERE id = %2")
                 .arg(QLatin1String(c.column))
                 .arg(marked));
        // A trip the Jeep made itself goes with it.
        const qint64 jeeps = storeTrip(QStringLiteral("Taos"), QStringLiteral("Zuni"), QStringLiteral("10"),
                                       QStringLiteral("20"), QStringLiteral("3/1/2020"));
        exec(QStringLiteral("UPDATE trip_DBT SET vehicle = 'Jeep O''Neil, Müller' WHERE id = ") + QString::number(jeeps));
        // The last trip, which New starts from, names no Jeep.
        storeTrip(QStringLiteral("Reno"), QStringLiteral("Yuma"), QStringLiteral("200"), QStringLiteral("300"),
                  QStringLiteral("3/2/2024"));
        GlobalModule::gStartDone = false;
        auto page = open();
        page->LBTrip->SetListIndex(rowOfId(*page, marked));
        settle();
        page->BtnTripSave->click();   // New
        typeTrip(*page, QStringLiteral("Bend"), QStringLiteral("Elko"), QStringLiteral("300"), QStringLiteral("400"),
                 QStringLiteral("3/3/2024"), QStringLiteral("9:00"), QStringLiteral("10:00"));
        platform::PopupMenu* popup = page.get()->*c.popup;
        const auto copy = [&page] {
            page->FTTripstatodo_ContextualMenuAction(QStringLiteral("Copy information from ListIndex row."));
        };
        if (c.deletedAfterCopy) {
            copy();
            ASSERT_EQ(popup->Text(), kJeep);
        }
        page->hide();
        dialogs.expect(QLatin1String(c.question), Button::Action);
        deleteVehicle(kJeep);
        page->show();
        settle();
        dialogs.verifyAllShown();
        ASSERT_EQ(page->LBTrip->Cell(page->LBTrip->ListIndex(), TripRecords::ColId), QString::number(marked));
        if (!c.deletedAfterCopy)
            copy();
        EXPECT_EQ(popup->ListIndex(), -1);
        EXPECT_EQ(page->FTTripstatodo->text(), QStringLiteral("200"));
        retype(page->FTTripEndodo, QStringLiteral("300"));
        page->BtnTripSave->click();
        settle();
        dialogs.verifyAllShown();
        EXPECT_EQ(vehiclesOfTripFrom(QStringLiteral("Bend")), QString::fromUtf8(c.stored));
    }
}

// A copy from a trip of two vehicles no longer stored leaves both pop-ups
// with no row: the new trip names the same (no) vehicle twice and is refused
// until a vehicle is chosen, where it was stored without any.
TEST_F(TripsPageTest, ANewTripWithNeitherVehicleChosenIsRefused)
{
    const qint64 marked = storeTrip(QStringLiteral("Moab"), QStringLiteral("Bend"), QStringLiteral("100"),
                                    QStringLiteral("200"), QStringLiteral("3/1/2024"), QStringLiteral("Gone too"));
    exec(QStringLiteral("UPDATE trip_DBT SET vehicle = 'Gone' WHERE id = ") + QString::number(marked));
    auto page = open();
    page->BtnTripSave->click();   // New
    typeTrip(*page, QStringLiteral("Bend"), QStringLiteral("Elko"), QStringLiteral("300"), QStringLiteral("400"),
             QStringLiteral("3/3/2024"), QStringLiteral("9:00"), QStringLiteral("10:00"));
    page->FTTripstatodo_ContextualMenuAction(QStringLiteral("Copy information from ListIndex row."));
    ASSERT_EQ(page->putripveh->ListIndex(), -1);
    ASSERT_EQ(page->putriptowveh->ListIndex(), -1);
    retype(page->FTTripEndodo, QStringLiteral("300"));
    retype(page->FTTripedate, QStringLiteral("3/2/2024"));
    page->activateWindow();
    QApplication::setActiveWindow(page.get());
    dialogs.expect(QStringLiteral("Same Towing and Towed vehicles, please correct"));
    page->BtnTripSave->click();
    dialogs.verifyAllShown();
    EXPECT_EQ(count(QStringLiteral("trip_DBT")), 1);
    EXPECT_EQ(QApplication::focusWidget(), page->putripveh);
    EXPECT_EQ(page->BtnTripSave->text(), RecordEditor::kSave);
    chooseRow(page->putripveh, QStringLiteral("Bounder"));
    page->BtnTripSave->click();
    dialogs.verifyAllShown();
    EXPECT_EQ(vehiclesOfTripFrom(QStringLiteral("Bend")), QStringLiteral("Bounder/"));
}

// Vehicles whose names differ only in letter case are two vehicles: New
// takes the last trip's own towed vehicle, and the copy gives the new trip
// the marked trip's own ones, whichever is listed first.
TEST_F(TripsPageTest, TheCopyMenuTakesTheMarkedTripsOwnVehiclesBesideTheirLetterCaseTwins)
{
    storeVehicles({QStringLiteral("Bounder"), QStringLiteral("BOUNDER"), QStringLiteral("Jeep"), QStringLiteral("JEEP")});
    for (const TwinCase& c : kTwinCases) {
        SCOPED_TRACE(std::string(c.vehicle) + "/" + c.towed);
        qint64 id = 0;
        auto page = openOnTripOf(c, &id);
        page->BtnTripSave->click();   // New
        EXPECT_EQ(page->putriptowveh->Text(), QLatin1String(c.towed)) << "New";
        page->LBTrip->SetListIndex(0);
        page->FTTripstatodo_ContextualMenuAction(QStringLiteral("Copy information from ListIndex row."));
        EXPECT_EQ(page->putripveh->Text(), QLatin1String(c.vehicle));
        EXPECT_EQ(page->putriptowveh->Text(), QLatin1String(c.towed));
    }
}

// A vehicle or towed vehicle the pop-up no longer offers shows no choice and
// is kept by a save of another field; one the user then chooses is stored.
TEST_F(TripsPageTest, AStoredVehicleThePopUpNoLongerOffersIsKept)
{
    struct Case {
        const char* column;
        platform::PopupMenu* TripLogContainerControl::*popup;
    };
    const Case cases[] = {{"vehicle", &TripLogContainerControl::putripveh},
                          {"tow_vehicle", &TripLogContainerControl::putriptowveh}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        exec(QStringLiteral("DELETE FROM trip_DBT"));
        const qint64 id = storeTrip(QStringLiteral("Moab"), QStringLiteral("Bend"), QStringLiteral("100"),
                                    QStringLiteral("200"), QStringLiteral("3/1/2024"));
        const QString column = QLatin1String(c.column);
        exec(QStringLiteral("UPDATE trip_DBT SET %1 = 'Old Bus' WHERE id = %2").arg(column).arg(id));
        GlobalModule::gStartDone = false;
        auto page = open();
        platform::PopupMenu* popup = page.get()->*c.popup;
        ASSERT_EQ(page->LBTrip->ListCount(), 1);
        EXPECT_EQ(popup->ListIndex(), -1);
        testing_support::retype(page->FTTripEndodo, QStringLiteral("250"));
        page->BtnTripSave->click();
        EXPECT_EQ(stored(column, id), QStringLiteral("Old Bus"));
        EXPECT_EQ(popup->ListIndex(), -1);
        chooseRow(popup, kJeep);
        page->BtnTripSave->click();
        EXPECT_EQ(stored(column, id), kJeep);
    }
}

// A trip stored with no vehicle or towed vehicle shows the first row of the
// pop-up; a save of another field keeps the column empty, and a row the user
// then picks is stored.
TEST_F(TripsPageTest, AnEmptyStoredVehicleStaysEmptyOnAnUntouchedSave)
{
    struct Case {
        const char* vehicle;   // nullptr: NULL
        const char* towed;
    };
    const Case cases[] = {{nullptr, "None"}, {"", "None"}, {"Bounder", nullptr}, {"Bounder", ""},
                          {"", ""},          {nullptr, nullptr}};
    const auto sqlText = [](const char* text) {
        return text ? QStringLiteral("'%1'").arg(QLatin1String(text)) : QStringLiteral("NULL");
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.vehicle ? c.vehicle : "NULL") + "/" + (c.towed ? c.towed : "NULL"));
        exec(QStringLiteral("DELETE FROM trip_DBT"));
        const qint64 id = storeTrip(QStringLiteral("Moab"), QStringLiteral("Bend"), QStringLiteral("100"),
                                    QStringLiteral("200"), QStringLiteral("3/1/2024"));
        exec(QStringLiteral("UPDATE trip_DBT SET vehicle = %1, tow_vehicle = %2 WHERE id = %3")
                 .arg(sqlText(c.vehicle), sqlText(c.towed))
                 .arg(id));
        GlobalModule::gStartDone = false;
        auto page = open();
        ASSERT_EQ(page->LBTrip->ListCount(), 1);
        testing_support::retype(page->FTTripEndodo, QStringLiteral("250"));
        page->BtnTripSave->click();
        EXPECT_EQ(stored(QStringLiteral("endodometer"), id), QStringLiteral("250"));
        EXPECT_EQ(stored(QStringLiteral("COALESCE(vehicle, '') || '|' || COALESCE(tow_vehicle, '')"), id),
                  QLatin1String(c.vehicle ? c.vehicle : "") + QLatin1Char('|') + QLatin1String(c.towed ? c.towed : ""));
        chooseRow(page->putripveh, kJeep);
        chooseRow(page->putriptowveh, QStringLiteral("Bounder"));
        page->BtnTripSave->click();
        EXPECT_EQ(stored(QStringLiteral("vehicle || '|' || tow_vehicle"), id), kJeep + QStringLiteral("|Bounder"));
    }
}

// A trip shows the vehicles of exactly its stored names beside their
// letter-case twins, and a save of another field leaves them as stored.
TEST_F(TripsPageTest, ATripShowsItsOwnVehiclesBesideTheirLetterCaseTwins)
{
    storeVehicles({QStringLiteral("Bounder"), QStringLiteral("BOUNDER"), QStringLiteral("Jeep"), QStringLiteral("JEEP")});
    for (const TwinCase& c : kTwinCases) {
        SCOPED_TRACE(std::string(c.vehicle) + "/" + c.towed);
        qint64 id = 0;
        auto page = openOnTripOf(c, &id);
        page->LBTrip->SetListIndex(0);
        EXPECT_EQ(page->putripveh->Text(), QLatin1String(c.vehicle));
        EXPECT_EQ(page->putriptowveh->Text(), QLatin1String(c.towed));
        testing_support::retype(page->FTTripEndodo, QStringLiteral("250"));
        page->BtnTripSave->click();
        EXPECT_EQ(scalar(QStringLiteral("SELECT vehicle || '|' || tow_vehicle FROM trip_DBT WHERE id = %1").arg(id)).toString(),
                  QString::fromLatin1(c.vehicle) + QLatin1Char('|') + QLatin1String(c.towed));
    }
}

// Places named alike but for letter case are two places: a trip shows its
// own, a save of another field keeps them, and the copy menu gives the new
// trip the marked trip's own end, whichever twin is listed first.
TEST_F(TripsPageTest, ATripKeepsItsOwnPlacesBesideTheirLetterCaseTwins)
{
    struct Case {
        const char* start;
        const char* end;
    };
    const Case cases[] = {{"YUMA", "BEND"}, {"Yuma", "Bend"}, {"YUMA", "Bend"}, {"Yuma", "BEND"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.start) + "/" + c.end);
        exec(QStringLiteral("DELETE FROM trip_DBT"));
        GlobalModule::arLocationTable.clear();
        // The twins of this trip's places, on a trip of their own.
        const auto twin = [](const char* place) {
            const QString p = QLatin1String(place);
            return p == p.toUpper() ? p.left(1) + p.mid(1).toLower() : p.toUpper();
        };
        storeTrip(twin(c.start), twin(c.end), QStringLiteral("100"), QStringLiteral("200"), QStringLiteral("3/1/2023"));
        const qint64 id = storeTrip(QLatin1String(c.start), QLatin1String(c.end), QStringLiteral("300"),
                                    QStringLiteral("400"), QStringLiteral("3/1/2024"));
        GlobalModule::gStartDone = false;
        auto page = open();
        const int row = rowOfId(*page, id);
        ASSERT_GE(row, 0);
        page->LBTrip->SetListIndex(row);
        settle();
        EXPECT_EQ(page->cbTripstartloc->Text(), QLatin1String(c.start));
        EXPECT_EQ(page->cbTripendloc->Text(), QLatin1String(c.end));
        testing_support::retype(page->FTTripEndodo, QStringLiteral("450"));
        page->BtnTripSave->click();
        EXPECT_EQ(stored(QStringLiteral("startlocation || '|' || endlocation"), id),
                  QLatin1String(c.start) + QLatin1Char('|') + QLatin1String(c.end));

        page->BtnTripSave->click();   // New
        page->LBTrip->SetListIndex(rowOfId(*page, id));
        page->FTTripstatodo_ContextualMenuAction(QStringLiteral("Copy information from ListIndex row."));
        EXPECT_EQ(page->cbTripstartloc->Text(), QLatin1String(c.end));
    }
}

// Places named alike but for letter case are two places, and so are two
// towed vehicles: a trip shows and keeps its own, and the copy, the total and
// a new trip's start take the very ones of the trip they come from.
TEST_F(TripsPageTest, TripPlacesShowAsThemselvesBesideTheirLetterCaseTwins)
{
    storeVehicles({QStringLiteral("Bounder"), QStringLiteral("Jeep"), QStringLiteral("JEEP")});
    struct Case {
        const char* start;
        const char* end;
        const char* towed;
    };
    const Case cases[] = {{"Moab", "Bend", "Jeep"}, {"MOAB", "BEND", "JEEP"}};
    for (const Case& last : cases) {
        SCOPED_TRACE(last.start);
        exec(QStringLiteral("DELETE FROM trip_DBT"));
        for (const Case& c : cases)
            if (&c != &last)
                storeTrip(QLatin1String(c.start), QLatin1String(c.end), QStringLiteral("100"), QStringLiteral("200"),
                          QStringLiteral("3/1/2024"), QLatin1String(c.towed));
        const qint64 id = storeTrip(QLatin1String(last.start), QLatin1String(last.end), QStringLiteral("200"),
                                    QStringLiteral("300"), QStringLiteral("3/2/2024"), QLatin1String(last.towed));
        GlobalModule::gStartDone = false;
        auto page = open();
        page->LBTrip->SetListIndex(rowOfId(*page, id));
        EXPECT_EQ(page->cbTripstartloc->Text(), QLatin1String(last.start));
        EXPECT_EQ(page->cbTripendloc->Text(), QLatin1String(last.end));
        testing_support::retype(page->FTTripEndodo, QStringLiteral("350"));
        page->BtnTripSave->click();
        EXPECT_EQ(stored(QStringLiteral("startlocation || '|' || endlocation"), id),
                  QString::fromLatin1(last.start) + QLatin1Char('|') + QLatin1String(last.end));

        page->BtnTripSave->click();   // New, from the last trip
        EXPECT_EQ(page->putriptowveh->Text(), QLatin1String(last.towed));
        page->LBTrip->SetListIndex(rowOfId(*page, id));
        page->FTTripstatodo_ContextualMenuAction(QStringLiteral("Copy information from ListIndex row."));
        EXPECT_EQ(page->cbTripstartloc->Text(), QLatin1String(last.end));
        page->BtnTripDel->click();   // Cancel

        page->pbTripTotSel1->click();
        for (int r = 0; r < page->LBTrip->ListCount(); ++r)
            page->LBTrip->SetSelected(r, r == rowOfId(*page, id));
        page->pbTripTotUpd->click();
        EXPECT_EQ(page->cbTripendloc->Text(), QLatin1String(last.end));
    }
}

// A key pressed in a field marks the trip edited, also one that changes no
// text; in the end time only a change of its text does.
TEST_F(TripsPageTest, AnArrowKeyMarksTheTripEditedInAllButTheEndTime)
{
    storeTrip(QStringLiteral("Moab"), QStringLiteral("Bend"), QStringLiteral("100"), QStringLiteral("200"),
              QStringLiteral("3/1/2024"));
    auto page = open();
    const std::pair<QLineEdit*, bool> fields[] = {
        {page->FTTripstatodo, true}, {page->FTTripEndodo, true},   {page->FTTripsdate, true},
        {page->FTTripedate, true},   {page->FTTripstattime, true}, {page->FTTripEndtime, false},
    };
    for (const auto& [field, marks] : fields) {
        ASSERT_EQ(page->BtnTripSave->text(), RecordEditor::kNew) << field->objectName().toStdString();
        const QString before = field->text();
        testing_support::key(field, Qt::Key_Left);
        EXPECT_EQ(field->text(), before);
        EXPECT_EQ(page->BtnTripSave->text(), marks ? RecordEditor::kSave : RecordEditor::kNew)
            << field->objectName().toStdString();
        if (marks)
            page->BtnTripDel->click();   // Cancel
    }
}

// A reading pasted into either odometer without a key pressed there marks
// the trip edited: left unmarked, the pasted start reading was dropped
// without the save question when another trip was chosen.
TEST_F(TripsPageTest, AReadingPastedIntoEitherOdometerIsAnEditTheRowChangeAsksAbout)
{
    storeTwoTrips();
    auto page = open();
    for (QLineEdit* field : {page->FTTripstatodo, page->FTTripEndodo}) {
        SCOPED_TRACE(field->objectName().toStdString());
        page->LBTrip->SetListIndex(0);
        settle();
        ASSERT_EQ(page->BtnTripSave->text(), RecordEditor::kNew);
        QApplication::clipboard()->setText(QStringLiteral("150"));
        field->selectAll();
        field->paste();
        ASSERT_EQ(field->text(), QStringLiteral("150"));
        EXPECT_EQ(page->BtnTripSave->text(), RecordEditor::kSave);
        dialogs.expect(QStringLiteral("Do you want to save changes to Trip Record?"), Button::Cancel);
        page->LBTrip->SetListIndex(1);
        settle();
        dialogs.verifyAllShown();
        EXPECT_EQ(field->text(), QStringLiteral("150"));
        page->BtnTripDel->click();   // Cancel
    }
}

TEST_F(TripsPageTest, NoTripWithoutAVehicle)
{
    exec(QStringLiteral("DELETE FROM t_vehicle"));
    GlobalModule::BuildListVehicle();
    storeTrip(QStringLiteral("Moab"), QStringLiteral("Bend"), QStringLiteral("100"), QStringLiteral("200"),
              QStringLiteral("3/1/2024"));
    auto page = open();
    dialogs.expect(QStringLiteral("Sorry! Must have at least 1 Vehicle Record."));
    page->BtnTripSave->click();
    EXPECT_FALSE(page->Editor().NewFlag());
    EXPECT_EQ(page->cbTripstartloc->Text(), QStringLiteral("Moab"));
    EXPECT_EQ(page->BtnTripSave->text(), RecordEditor::kNew);
    retype(page->FTTripEndodo, QStringLiteral("300"));
    dialogs.expect(QStringLiteral("Sorry! Must have at least 1 Vehicle Record."));
    page->BtnTripSave->click();
    dialogs.verifyAllShown();
    EXPECT_EQ(scalar(QStringLiteral("SELECT endodometer FROM trip_DBT")).toString(), QStringLiteral("200"));
}

// Without a vehicle, New starts nothing: not even the Cancel caption.
TEST_F(TripsPageTest, NewWithoutAVehicleLeavesTheButtonsAsTheyWere)
{
    exec(QStringLiteral("DELETE FROM t_vehicle"));
    GlobalModule::BuildListVehicle();
    auto page = open();
    ASSERT_EQ(page->BtnTripDel->text(), RecordEditor::kDelete);
    dialogs.expect(QStringLiteral("Sorry! Must have at least 1 Vehicle Record."));
    page->BtnTripSave->click();
    dialogs.verifyAllShown();
    EXPECT_FALSE(page->Editor().NewFlag());
    EXPECT_EQ(page->BtnTripSave->text(), RecordEditor::kNew);
    EXPECT_EQ(page->BtnTripDel->text(), RecordEditor::kDelete);
}

TEST_F(TripsPageTest, ATripIsKeyedAndSavedWithTheKeyboardAlone)
{
    auto page = open();
    page->activateWindow();
    QApplication::setActiveWindow(page.get());
    const auto focused = [] { return QApplication::focusWidget(); };
    const auto press = [&](int k, const QString& text = {}) {
        ASSERT_NE(focused(), nullptr);
        testing_support::key(focused(), k, text);
    };
    const auto typeText = [&](const QString& text) {
        for (const QChar c : text)
            press(c.toUpper().unicode(), QString(c));
    };
    page->LBTrip->setFocus();
    press(Qt::Key_Return);   // New: the start location takes the focus
    ASSERT_TRUE(focused() == page->cbTripstartloc || focused() == page->cbTripstartloc->lineEdit());
    typeText(QStringLiteral("Moab"));
    press(Qt::Key_Tab);
    ASSERT_EQ(focused(), page->FTTripstatodo);
    typeText(QStringLiteral("100"));
    press(Qt::Key_Tab);
    typeText(QStringLiteral("3/1/2024"));
    press(Qt::Key_Tab);
    typeText(QStringLiteral("9:00"));
    press(Qt::Key_Tab);   // the time help
    press(Qt::Key_Tab);
    ASSERT_EQ(focused(), page->putripveh);
    press(Qt::Key_Down);
    press(Qt::Key_Tab);
    typeText(QStringLiteral("Bend"));
    press(Qt::Key_Tab);
    typeText(QStringLiteral("250"));
    press(Qt::Key_Tab);
    typeText(QStringLiteral("3/1/2024"));
    press(Qt::Key_Tab);
    typeText(QStringLiteral("1:30 pm"));
    press(Qt::Key_Return);   // Save
    EXPECT_EQ(scalar(QStringLiteral("SELECT startlocation || '>' || endlocation || ' ' || distance || ' ' || hours "
                                    "|| ' ' || vehicle FROM trip_DBT"))
                  .toString(),
              QStringLiteral("Moab>Bend 150.0 4.5 ") + page->putripveh->Text());
    EXPECT_EQ(page->BtnTripSave->text(), RecordEditor::kNew);
}

TEST_F(TripsPageTest, AVehiclesDeleteTakesItsTripsFromTheList)
{
    const qint64 id = storeTrip(QStringLiteral("Moab"), QStringLiteral("Bend"), QStringLiteral("100"),
                                QStringLiteral("200"), QStringLiteral("3/1/2024"));
    storeStop(id, QStringLiteral("Lunch"), QString(), QString());
    storeTrip(QStringLiteral("Bend"), QStringLiteral("Yuma"), QStringLiteral("200"), QStringLiteral("300"),
              QStringLiteral("3/2/2024"));
    exec(QStringLiteral("UPDATE trip_DBT SET vehicle = 'Jeep O''Neil, Müller' WHERE startlocation = 'Bend'"));
    auto page = open();
    ASSERT_EQ(page->LBTrip->ListCount(), 2);
    // The shared vehicle delete takes the trips and their stops; the list follows.
    dialogs.expect(QStringLiteral("There is 1 Trip record that use this Vehicle Record."), Button::Action);
    EXPECT_FALSE(GlobalModule::DeleteSub(GlobalModule::VehicleDeleteChecks(), kJeep, QStringLiteral("Vehicle"), {}));
    dialogs.verifyAllShown();
    EXPECT_EQ(page->LBTrip->ListCount(), 1);
    EXPECT_EQ(count(QStringLiteral("tripstop")), 1);

    ASSERT_EQ(page->LBTrip->ListCount(), 1);
    ASSERT_EQ(page->LBStops->ListCount(), 1);
    EXPECT_FALSE(page->TripdeleteVehicle(QStringLiteral("Bounder")));
    EXPECT_EQ(count(QStringLiteral("trip_DBT")), 0);
    EXPECT_EQ(page->LBTrip->ListCount(), 0);
    EXPECT_EQ(page->fldtrirec->text(), QStringLiteral("0"));
    // The emptied form holds no stop of the trips gone either: a trip keyed
    // now would store them as its own.
    EXPECT_EQ(page->LBStops->ListCount(), 0);
}

// A vehicle deleted with its trip on show takes the trip off the form, as
// the page's own delete does, when no trip takes its place: what is typed
// there next is a new trip, where as an edit of the trip gone its save was
// refused as no longer stored.
TEST_F(TripsPageTest, AVehicleDeletedWithItsTripOnShowLeavesNoTripOnShow)
{
    const struct {
        const char* name;
        bool otherTrip;       // a trip of another vehicle stays listed
        bool nextReadFails;   // the refill's read of that trip
        const QString& saveCaption;
    } cases[] = {
        // With no trip left the emptied form reads as an edit.
        {"no trip is left", false, false, RecordEditor::kSave},
        {"the next trip cannot be read", true, true, RecordEditor::kNew},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        exec(QStringLiteral("DELETE FROM trip_DBT"));
        const qint64 gone = storeTrip(QStringLiteral("Moab"), QStringLiteral("Bend"), QStringLiteral("100"),
                                      QStringLiteral("200"), QStringLiteral("3/1/2024"));
        if (c.otherTrip) {
            const qint64 other = storeTrip(QStringLiteral("Bend"), QStringLiteral("Yuma"), QStringLiteral("200"),
                                           QStringLiteral("300"), QStringLiteral("3/2/2024"));
            exec(QStringLiteral("UPDATE trip_DBT SET vehicle = 'Jeep O''Neil, Müller' WHERE id = ")
                 + QString::number(other));
        }
        auto page = open();
        page->LBTrip->SetListIndex(rowOfId(*page, gone));
        settle();
        ASSERT_EQ(page->cbTripstartloc->Text(), QStringLiteral("Moab"));
        dialogs.expect(QStringLiteral("There is 1 Trip record that use this Vehicle Record."), Button::Action);
        {
            std::optional<testing_support::StatementFault> fault;
            if (c.nextReadFails) {
                fault.emplace(Data::MainDB->handle(), "SELECT * FROM trip_DBT WHERE id");
                dialogs.expect(QStringLiteral("TripLogContainerControl.TripPop"));
            }
            EXPECT_FALSE(
                GlobalModule::DeleteSub(GlobalModule::VehicleDeleteChecks(), QStringLiteral("Bounder"),
                                        QStringLiteral("Vehicle"), {}));
            settle();
            dialogs.verifyAllShown();
        }
        EXPECT_TRUE(page->cbTripstartloc->Text().isEmpty());
        EXPECT_EQ(page->LBTrip->ListIndex(), -1);
        EXPECT_EQ(page->BtnTripSave->text(), c.saveCaption);
        typeTrip(*page, QStringLiteral("Zion"), QStringLiteral("Bend"), QStringLiteral("1000"), QStringLiteral("1100"),
                 QStringLiteral("3/5/2024"), QStringLiteral("9:00"), QStringLiteral("10:00"));
        chooseRow(page->putripveh, kJeep);
        page->BtnTripSave->click();
        settle();
        dialogs.verifyAllShown();
        EXPECT_EQ(count(QStringLiteral("trip_DBT WHERE vehicle = 'Bounder'")), 0);
        EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(startlocation) FROM (SELECT * FROM trip_DBT ORDER BY id)"))
                      .toString(),
                  QString::fromUtf8(c.otherTrip ? "Bend,Zion" : "Zion"));
    }
}

// A vehicle deleted on another page while a trip of another vehicle is typed
// or edited here: the trip keeps what was typed and is saved as typed; the
// list drops the deleted vehicle's trips once the edits end.
TEST_F(TripsPageTest, AVehicleDeletedElsewhereLeavesATripBeingTypedAsTyped)
{
    const struct {
        const char* name;
        bool adding;   // a new trip, else the stored trip edited
        const char* stored;
    } cases[] = {
        {"a new trip", true, "Yuma>Reno,Bend>Elko"},
        {"a stored trip edited", false, "Yuma>Elko"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        exec(QStringLiteral("DELETE FROM trip_DBT"));
        exec(QStringLiteral("DELETE FROM t_vehicle"));
        storeVehicles({QStringLiteral("Bounder"), kJeep});
        storeTrip(QStringLiteral("Moab"), QStringLiteral("Bend"), QStringLiteral("100"), QStringLiteral("200"),
                  QStringLiteral("3/1/2024"));
        const qint64 jeeps = storeTrip(QStringLiteral("Yuma"), QStringLiteral("Reno"), QStringLiteral("100"),
                                       QStringLiteral("200"), QStringLiteral("3/1/2023"));
        exec(QStringLiteral("UPDATE trip_DBT SET vehicle = 'Jeep O''Neil, Müller' WHERE id = ") + QString::number(jeeps));
        GlobalModule::gStartDone = false;
        auto page = open();
        ASSERT_EQ(page->cbTripstartloc->Text(), QStringLiteral("Yuma"));
        if (c.adding) {
            page->BtnTripSave->click();
            typeTrip(*page, QStringLiteral("Bend"), QStringLiteral("Elko"), QStringLiteral("200"),
                     QStringLiteral("300"), QStringLiteral("3/2/2024"), QStringLiteral("9:00"), QStringLiteral("10:00"));
            chooseRow(page->putripveh, kJeep);
        } else {
            retype(page->cbTripendloc, QStringLiteral("Elko"));
        }
        // The Vehicles page is on show for the delete.
        page->hide();
        dialogs.expect(QStringLiteral("There is 1 Trip record that use this Vehicle Record."), Button::Action);
        deleteBounder();
        page->show();
        settle();
        dialogs.verifyAllShown();
        EXPECT_EQ(page->cbTripendloc->Text(), QStringLiteral("Elko"));
        EXPECT_EQ(page->BtnTripSave->text(), RecordEditor::kSave);
        EXPECT_EQ(page->Editor().NewFlag(), c.adding);
        page->BtnTripSave->click();
        settle();
        dialogs.verifyAllShown();
        EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(startlocation || '>' || endlocation) FROM (SELECT * FROM "
                                        "trip_DBT ORDER BY id)"))
                      .toString(),
                  QString::fromUtf8(c.stored));
        EXPECT_EQ(page->LBTrip->ListCount(), c.adding ? 2 : 1);
        EXPECT_EQ(page->fldtrirec->text(), QString::number(c.adding ? 2 : 1));
        for (int r = 0; r < page->LBTrip->ListCount(); ++r)
            EXPECT_EQ(page->LBTrip->Cell(r, TripRecords::ColVehicle), kJeep);
    }
}

// A vehicle deleted while another vehicle's trip is on show: New offers the
// vehicles as they now stand, so the trip typed there is not stored under the
// vehicle gone, as the first vehicle or as the last trip's towed one.
TEST_F(TripsPageTest, NewAfterAVehicleWentOffersOnlyTheVehiclesStillStored)
{
    const struct {
        const char* name;
        const char* lastTowed;   // the last trip's towed vehicle
    } cases[] = {{"towing nothing", "None"}, {"towing the vehicle deleted", "Bounder"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        exec(QStringLiteral("DELETE FROM trip_DBT"));
        exec(QStringLiteral("DELETE FROM t_vehicle"));
        storeVehicles({QStringLiteral("Bounder"), kJeep});
        const qint64 id = storeTrip(QStringLiteral("Moab"), QStringLiteral("Bend"), QStringLiteral("100"),
                                    QStringLiteral("200"), QStringLiteral("3/1/2024"), QLatin1String(c.lastTowed));
        exec(QStringLiteral("UPDATE trip_DBT SET vehicle = 'Jeep O''Neil, Müller' WHERE id = ") + QString::number(id));
        GlobalModule::gStartDone = false;
        auto page = open();
        ASSERT_EQ(page->putripveh->RowText(0), QStringLiteral("Bounder"));
        // The Bounder has no trip: its delete asks nothing about trips.
        deleteBounder();
        dialogs.verifyAllShown();
        page->BtnTripSave->click();
        settle();
        EXPECT_EQ(page->putripveh->Text(), kJeep);
        EXPECT_EQ(page->putriptowveh->Text(), QStringLiteral("None"));
        EXPECT_EQ(page->putripveh->findText(QStringLiteral("Bounder")), -1);
        EXPECT_EQ(page->putriptowveh->findText(QStringLiteral("Bounder")), -1);
        typeTrip(*page, QStringLiteral("Bend"), QStringLiteral("Zion"), QStringLiteral("200"), QStringLiteral("300"),
                 QStringLiteral("3/5/2024"), QStringLiteral("9:00"), QStringLiteral("10:00"));
        page->BtnTripSave->click();
        settle();
        dialogs.verifyAllShown();
        EXPECT_EQ(vehiclesOfTripFrom(QStringLiteral("Bend")), kJeep + QStringLiteral("/None"));
    }
}

// A vehicle deleted while a new trip is typed: a vehicle or towed vehicle
// that New gave the trip, which the user never chose, gives way to the
// vehicles as they now stand; one the user chose stays.
TEST_F(TripsPageTest, ANewTripsGivenVehicleDeletedWhileItIsTypedGivesWay)
{
    const struct {
        const char* name;
        const char* lastTowed;   // the last trip's towed vehicle, which New copies
        const char* chosen;      // the vehicle the user picks, or none
        const char* deleted;
        const char* stored;      // vehicle and towed vehicle of the new trip
    } cases[] = {
        {"the first vehicle", "None", nullptr, "Bounder", "Jeep/None"},
        {"the last trip's towed vehicle", "Bounder", "Jeep", "Bounder", "Jeep/None"},
        {"a vehicle the user chose", "None", "Jeep", "Jeep", "Jeep/None"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        exec(QStringLiteral("DELETE FROM trip_DBT"));
        exec(QStringLiteral("DELETE FROM t_vehicle"));
        storeVehicles({QStringLiteral("Bounder"), QStringLiteral("Jeep")});
        const qint64 last = storeTrip(QStringLiteral("Moab"), QStringLiteral("Bend"), QStringLiteral("100"),
                                      QStringLiteral("200"), QStringLiteral("3/1/2024"), QLatin1String(c.lastTowed));
        exec(QStringLiteral("UPDATE trip_DBT SET vehicle = 'Elsewhere' WHERE id = ") + QString::number(last));
        GlobalModule::gStartDone = false;
        auto page = open();
        page->BtnTripSave->click();
        typeTrip(*page, QStringLiteral("Bend"), QStringLiteral("Elko"), QStringLiteral("200"), QStringLiteral("300"),
                 QStringLiteral("3/2/2024"), QStringLiteral("9:00"), QStringLiteral("10:00"));
        if (c.chosen)
            chooseRow(page->putripveh, QLatin1String(c.chosen));
        // The Vehicles page is on show for the delete; the vehicle has no trip.
        page->hide();
        deleteVehicle(QLatin1String(c.deleted));
        page->show();
        settle();
        page->BtnTripSave->click();
        settle();
        dialogs.verifyAllShown();
        EXPECT_EQ(vehiclesOfTripFrom(QStringLiteral("Bend")), QLatin1String(c.stored));
    }
}

// The same for a trip typed into a form emptied by a delete whose next trip
// could not be read: its vehicle is the first one listed when it was emptied.
TEST_F(TripsPageTest, AnEmptiedFormsGivenVehicleDeletedWhileATripIsTypedGivesWay)
{
    storeVehicles({QStringLiteral("Bounder"), QStringLiteral("Jeep")});
    storeTrip(QStringLiteral("Moab"), QStringLiteral("Bend"), QStringLiteral("100"), QStringLiteral("200"),
              QStringLiteral("3/1/2024"));
    const qint64 b = storeTrip(QStringLiteral("Bend"), QStringLiteral("Yuma"), QStringLiteral("200"),
                               QStringLiteral("300"), QStringLiteral("3/2/2024"));
    exec(QStringLiteral("UPDATE trip_DBT SET vehicle = 'Elsewhere'"));
    auto page = open();
    page->LBTrip->SetListIndex(rowOfId(*page, b));
    ASSERT_NO_FATAL_FAILURE(deleteWithNextTripUnread(*page));
    ASSERT_EQ(page->putripveh->Text(), QStringLiteral("Bounder"));
    typeTrip(*page, QStringLiteral("Zion"), QStringLiteral("Bend"), QStringLiteral("1000"), QStringLiteral("1100"),
             QStringLiteral("3/5/2024"), QStringLiteral("9:00"), QStringLiteral("10:00"));
    page->hide();
    deleteBounder();
    page->show();
    settle();
    page->BtnTripSave->click();
    settle();
    dialogs.verifyAllShown();
    EXPECT_EQ(vehiclesOfTripFrom(QStringLiteral("Zion")), QStringLiteral("Jeep/None"));
}

// Each field's caption stands at its laid-out top, whole, and ends above the
// field it names.
TEST_F(TripsPageTest, TheFieldCaptionsStandAtTheirLaidOutTops)
{
    auto page = open();
    settle();
    const int dy = page->height() - 800;
    struct Place {
        QWidget* field;
        int left, top;
    };
    const Place places[] = {{page->cbTripstartloc, 20, 506}, {page->FTTripstatodo, 343, 506},
                            {page->FTTripsdate, 455, 506},   {page->FTTripstattime, 567, 506},
                            {page->putripveh, 678, 506},     {page->putriptowveh, 842, 506},
                            {page->cbTripendloc, 20, 544},   {page->FTTripEndodo, 343, 544},
                            {page->FTTripedate, 455, 544},   {page->FTTripEndtime, 567, 544},
                            {page->LBStops, 264, 591},       {page->TripNoteArea, 567, 591}};
    for (const Place& p : places) {
        const std::string name = p.field->objectName().toStdString();
        QLabel* caption = captionOf(*page, p.field);
        ASSERT_NE(caption, nullptr) << name;
        EXPECT_TRUE(caption->font().bold()) << name;
        EXPECT_LE(caption->fontMetrics().height(), caption->height()) << name;
        EXPECT_LE(caption->geometry().bottom(), p.field->y()) << name;
        if (caption->height() == 12)
            EXPECT_EQ(caption->pos(), QPoint(p.left, p.top + dy)) << name;
        else
            EXPECT_EQ(caption->geometry().bottom(), p.top + 11 + dy) << name;
    }
}

// The figures stand at one left edge, each as wide as its own figure, beside
// the whole width of the note.
TEST_F(TripsPageTest, TheFiguresStandAtOneLeftEdgeBesideTheWholeNote)
{
    auto page = open();
    settle();
    // Locked to the right and bottom: the laid-out places moved by the page's growth.
    const int dx = page->width() - 1128;
    const int dy = page->height() - 800;
    struct Place {
        QLabel* value;
        QRect frame;
        int captionTop;
    };
    const Place places[] = {{page->FTTripHours, {1028, 518, 78, 22}, 506},
                            {page->FTTripDist, {1028, 569, 85, 22}, 556},
                            {page->FTTripRunTm, {1028, 618, 85, 22}, 603},
                            {page->FTTripAvSp, {1028, 663, 88, 22}, 650}};
    for (const Place& p : places) {
        EXPECT_EQ(p.value->geometry(), p.frame.translated(dx, dy)) << p.value->objectName().toStdString();
        QLabel* caption = captionOf(*page, p.value);
        ASSERT_NE(caption, nullptr) << p.value->objectName().toStdString();
        EXPECT_EQ(caption->pos(), QPoint(1030 + dx, p.captionTop + dy)) << caption->text().toStdString();
        EXPECT_EQ(caption->width(), 76) << caption->text().toStdString();
    }
    // Locked left, right and bottom: it stretches with the page.
    EXPECT_EQ(page->TripNoteArea->geometry(), QRect(567, 603 + dy, 449 + dx, 146));
}

// The total box's controls and the record buttons at their laid-out places,
// each text whole within its control.
TEST_F(TripsPageTest, TheTotalBoxAndTheRecordButtonsStandWhereLaidOut)
{
    auto page = open();
    settle();
    const int dx = page->width() - 1128;
    const int dy = page->height() - 800;
    struct Place {
        QWidget* control;
        QRect frame;
        bool right;   // locked to the right edge, else to the left
    };
    const Place places[] = {{page->laEndDate, {65, 598, 143, 18}, false},
                            {page->pbTripTotUpd, {41, 628, 100, 18}, false},
                            {page->laLineSel, {161, 628, 80, 12}, false},
                            {page->pbTripTotSel1, {41, 692, 134, 20}, false},
                            {page->pbTripTotSel, {187, 692, 54, 20}, false},
                            {page->PushButton2, {805, 761, 80, 20}, true},
                            {page->BtnTripDel, {936, 761, 80, 20}, true},
                            {page->BtnTripSave, {1028, 761, 80, 20}, true}};
    for (const Place& p : places) {
        const std::string name = p.control->objectName().toStdString();
        EXPECT_EQ(p.control->geometry(), p.frame.translated(p.right ? dx : 0, dy)) << name;
        QString text;
        if (auto* label = qobject_cast<QLabel*>(p.control))
            text = label->text();
        else if (auto* button = qobject_cast<QAbstractButton*>(p.control))
            text = button->text();
        EXPECT_LE(p.control->fontMetrics().horizontalAdvance(text), p.frame.width() - 4) << name;
        EXPECT_LE(p.control->fontMetrics().height(), p.frame.height()) << name;
    }
    EXPECT_EQ(page->laLineSel->font().pixelSize(), 10);
}

// The two small buttons that follow a control start on its last point, at
// their laid-out places.
TEST_F(TripsPageTest, TheTimeHelpAndTheStopMinusStandAtTheirLaidOutPlaces)
{
    auto page = open();
    settle();
    const int dy = page->height() - 800;
    const struct {
        QWidget* button;
        QWidget* neighbour;
        int left;
        int top;
    } cases[] = {{page->bbHelpTime, page->FTTripstattime, 644, 518}, {page->bbStopMinus, page->bbStopPlus, 285, 727}};
    for (const auto& c : cases) {
        const std::string name = c.button->objectName().toStdString();
        EXPECT_EQ(c.button->geometry(), QRect(c.left, c.top + dy, 22, 22)) << name;
        EXPECT_EQ(c.neighbour->geometry().right(), c.left) << name;
    }
}

} // namespace

// A towed vehicle stored with blanks round its name is listed trimmed at
// start and as stored once the Vehicles page has filled its list. Filled
// while a new trip is typed, the trip keeps that towed vehicle, given by
// New or by the copy menu: it was not deleted.
TEST_F(TripsPageTest, ANewTripKeepsATowedVehicleStoredWithBlanksWhenTheVehiclesPageListsIt)
{
    for (const bool copied : {false, true}) {
        SCOPED_TRACE(copied ? "copied from the marked trip" : "given by New");
        exec(QStringLiteral("DELETE FROM trip_DBT"));
        exec(QStringLiteral("DELETE FROM t_vehicle"));
        exec(QStringLiteral("INSERT INTO t_vehicle (name) VALUES ('Bounder'), (' Jeep')"));
        GlobalModule::BuildListVehicle();
        const qint64 marked = storeTrip(QStringLiteral("Moab"), QStringLiteral("Bend"), QStringLiteral("100"),
                                        QStringLiteral("200"), QStringLiteral("3/1/2024"), QStringLiteral("Jeep"));
        GlobalModule::gStartDone = false;
        auto page = open();
        page->LBTrip->SetListIndex(rowOfId(*page, marked));
        settle();
        page->BtnTripSave->click();   // New
        typeTrip(*page, QStringLiteral("Bend"), QStringLiteral("Elko"), QStringLiteral("200"), QStringLiteral("300"),
                 QStringLiteral("3/3/2024"), QStringLiteral("9:00"), QStringLiteral("10:00"));
        ASSERT_EQ(page->putriptowveh->Text(), QStringLiteral("Jeep"));
        page->hide();
        {
            auto vehicles = openPage<VehicleContainerControl>(Pages::Vehicles);
            ASSERT_TRUE(GlobalModule::VehicleList.contains(QStringLiteral(" Jeep")));
        }
        page->show();
        settle();
        if (copied) {
            page->FTTripstatodo_ContextualMenuAction(QStringLiteral("Copy information from ListIndex row."));
            retype(page->FTTripEndodo, QStringLiteral("300"));
        }
        page->BtnTripSave->click();
        settle();
        dialogs.verifyAllShown();
        EXPECT_EQ(vehiclesOfTripFrom(QStringLiteral("Bend")), QStringLiteral("Bounder/Jeep"));
    }
}

namespace {

// A vehicle deleted while a trip is being edited leaves its trips listed
// until the edits end. The trip on show once the question about them is
// answered stays on show when the list follows; it is not replaced by the
// first row.
TEST_F(TripsPageTest, ATripChosenWhileTheListWaitsToFollowAVehiclesDeleteStaysOnShow)
{
    const struct {
        const char* what;
        Button answer;
        const char* storedEnd;
    } cases[] = {
        {"edits saved", Button::Action, "Elko"},
        {"edits dropped", Button::Alternate, "Bend"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        exec("DELETE FROM trip_DBT");
        // The first row, in either order by date, is neither trip chosen.
        storeTrip(QStringLiteral("Ajo"), QStringLiteral("Bend"), QStringLiteral("0"), QStringLiteral("50"),
                  QStringLiteral("3/1/2024"));
        const qint64 edited = storeTrip(QStringLiteral("Moab"), QStringLiteral("Bend"), QStringLiteral("100"),
                                        QStringLiteral("200"), QStringLiteral("3/2/2024"));
        const qint64 gone = storeTrip(QStringLiteral("Bend"), QStringLiteral("Yuma"), QStringLiteral("200"),
                                      QStringLiteral("300"), QStringLiteral("3/3/2024"));
        const qint64 chosen = storeTrip(QStringLiteral("Yuma"), QStringLiteral("Zion"), QStringLiteral("300"),
                                        QStringLiteral("400"), QStringLiteral("3/4/2024"));
        storeTrip(QStringLiteral("Zion"), QStringLiteral("Elko"), QStringLiteral("400"), QStringLiteral("500"),
                  QStringLiteral("3/5/2024"));
        exec(QStringLiteral("UPDATE trip_DBT SET vehicle = 'Jeep O''Neil, Müller' WHERE id = %1").arg(gone));
        auto page = open();
        ASSERT_EQ(page->LBTrip->ListCount(), 5);
        page->LBTrip->SetListIndex(rowOfId(*page, edited));
        settle();
        retype(page->cbTripendloc, QStringLiteral("Elko"));
        page->hide();
        dialogs.expect(QStringLiteral("There is 1 Trip record that use this Vehicle Record."), Button::Action);
        deleteVehicle(kJeep);
        page->show();
        settle();
        ASSERT_EQ(page->LBTrip->ListCount(), 5);
        dialogs.expect(QStringLiteral("Do you want to save changes to Trip Record?"), c.answer);
        page->LBTrip->SetListIndex(rowOfId(*page, chosen));
        settle();
        settle();
        dialogs.verifyAllShown();
        EXPECT_EQ(page->LBTrip->ListCount(), 4);
        EXPECT_EQ(page->cbTripstartloc->Text(), QStringLiteral("Yuma"));
        ASSERT_GE(page->LBTrip->ListIndex(), 0);
        EXPECT_EQ(page->LBTrip->Cell(page->LBTrip->ListIndex(), TripRecords::ColId), QString::number(chosen));
        EXPECT_EQ(page->BtnTripSave->text(), RecordEditor::kNew);
        EXPECT_EQ(stored(QStringLiteral("endlocation"), edited), QLatin1String(c.storedEnd));
        storeVehicles({kJeep});
    }
}

} // namespace

// Places stored with blanks round them show by their names, on the trip
// itself, in the copy from a row and in the total's end; a save of another
// field leaves them as stored.
TEST_F(TripsPageTest, APlaceStoredWithBlanksRoundItShowsByItsName)
{
    GlobalModule::arLocationTable.clear();
    const qint64 id = storeTrip(QStringLiteral("  Moab  "), QStringLiteral(" Bend"), QStringLiteral("100"),
                                QStringLiteral("200"), QStringLiteral("3/1/2024"));
    GlobalModule::gStartDone = false;
    auto page = open();
    ASSERT_EQ(page->LBTrip->ListCount(), 1);
    EXPECT_EQ(page->cbTripstartloc->Text(), QStringLiteral("Moab"));
    EXPECT_EQ(page->cbTripendloc->Text(), QStringLiteral("Bend"));
    EXPECT_EQ(GlobalModule::arLocationTable, QStringList({QStringLiteral("Bend"), QStringLiteral("Moab")}));

    testing_support::retype(page->FTTripEndodo, QStringLiteral("250"));
    page->BtnTripSave->click();
    EXPECT_EQ(stored(QStringLiteral("startlocation || '|' || endlocation || '|' || endodometer"), id),
              QStringLiteral("  Moab  | Bend|250"));

    page->BtnTripSave->click();   // New
    page->LBTrip->SetListIndex(0);
    page->FTTripstatodo_ContextualMenuAction(QStringLiteral("Copy information from ListIndex row."));
    EXPECT_EQ(page->cbTripstartloc->Text(), QStringLiteral("Bend"));
    page->BtnTripDel->click();   // Cancel

    page->pbTripTotSel1->click();
    page->cbTripendloc->SetText(QString());
    page->LBTrip->SetSelected(0, true);
    page->pbTripTotUpd->click();
    EXPECT_EQ(page->cbTripendloc->Text(), QStringLiteral("Bend"));
}

// A trip whose places the pick list does not hold (stored since the list
// was filled) shows them, with no row chosen; left alone they are saved as
// stored, and a place typed over one is saved as typed.
TEST_F(TripsPageTest, APlaceThePickListDoesNotHoldShowsAsStored)
{
    const qint64 first = storeTwoTrips();
    const qint64 second = first + 1;
    auto page = open();
    ASSERT_EQ(page->LBTrip->ListCount(), 2);
    exec(QStringLiteral("UPDATE trip_DBT SET startlocation = ' Gone Moab ', endlocation = 'Lost Camp' WHERE id = %1")
             .arg(second));
    page->LBTrip->SetListIndex(1);
    settle();
    EXPECT_EQ(page->cbTripstartloc->Text(), QStringLiteral("Gone Moab"));
    EXPECT_EQ(page->cbTripstartloc->ListIndex(), -1);
    EXPECT_EQ(page->cbTripendloc->Text(), QStringLiteral("Lost Camp"));
    EXPECT_EQ(page->cbTripendloc->ListIndex(), -1);
    EXPECT_EQ(page->BtnTripSave->text(), RecordEditor::kNew);

    retype(page->FTTripEndodo, QStringLiteral("350"));
    page->BtnTripSave->click();
    EXPECT_EQ(stored(QStringLiteral("startlocation || '|' || endlocation || '|' || endodometer"), second),
              QStringLiteral(" Gone Moab |Lost Camp|350"));

    retype(page->cbTripendloc, QStringLiteral("Elko"));
    page->BtnTripSave->click();
    EXPECT_EQ(stored(QStringLiteral("startlocation || '|' || endlocation"), second), QStringLiteral(" Gone Moab |Elko"));
}
