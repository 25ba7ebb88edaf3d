/*
 * Tests how trips are checked, stored, listed, exported and read back, against a database opened
 * by the fixture. A trip's texts first pass the checks, which also work out distance and hours;
 * the insert or update then takes those figures, and the stops are saved under the trip's id
 * within the same transaction. Tests read the results back through the trip functions or by plain
 * SQL. Dialogs, folder choices and log lines go through fixture objects, so an expected message or
 * a folder answer has to be queued before the call that uses it.
 */
#include "pages/trips/TripRecords.h"

#include "data/GlobalModule.h"
#include "data/Transaction.h"
#include "platform/XDate.h"
#include "platform/widgets/ListBox.h"

#include "../../data/OpenDataFixture.h"
#include "StatementFault.h"

#include <QDir>
#include <QFile>
#include <QUrlQuery>

namespace {

using platform::Button;
using namespace TripRecords;

// The apostrophe and double quotes would break SQL built by pasting the name in, and the accented
// letters show up a wrong text encoding.
const QString kOdd = QStringLiteral("O'Neil's \"Bus\", Señor Müller");
const QString kPlace = QStringLiteral("Coeur d'Alene, ID – Müllerstraße");

// Gives each test one valid trip to spoil and short ways to store trips and read single values by
// SQL.
class TripRecordsTest : public OpenDataFixture {
protected:
    // A trip that passes the checks as it stands: 1100 - 1000 gives a distance of "100.0", and
    // 9:00 to 11:30 gives "2.5" hours. The note begins with blanks on purpose, so that a test can
    // see whether they survive storage.
    TripFields trip()
    {
        TripFields f;
        f.startLocation = QStringLiteral("Moab");
        f.endLocation = QStringLiteral("Bend");
        f.startOdometer = QStringLiteral("1000");
        f.endOdometer = QStringLiteral("1100");
        f.startDate = QStringLiteral("3/1/2024");
        f.endDate = QStringLiteral("3/1/2024");
        f.startTime = QStringLiteral("9:00");
        f.endTime = QStringLiteral("11:30");
        f.vehicle = QStringLiteral("Bounder");
        f.towVehicle = QStringLiteral("None");
        f.note = QStringLiteral("  first leg");
        return f;
    }
    // Checks and writes a trip with its stops as the page's add does.
    qint64 add(TripFields f, const QList<StopRow>& stops = {})
    {
        // CheckTrip fills the figures that InsertTrip stores, so it has to run first. A refused
        // trip gives 0 and nothing is written.
        Figures fig;
        if (CheckTrip(f, false, fig) != Field::None)
            return 0;
        // Opened before the insert so that the trip and its stops are committed together; the
        // early return below leaves without a commit.
        Data::Transaction tx;
        const qint64 id = InsertTrip(f, fig);
        if (id == 0)
            return 0;
        SaveStops(id, stops, true);
        EXPECT_TRUE(tx.commit());
        return id;
    }
    // Trips that differ only by their start dates, stored in this order.
    void insertStarting(std::initializer_list<const char*> dates)
    {
        for (const char* date : dates) {
            TripFields f = trip();
            f.startDate = QString::fromUtf8(date);
            // The figures are given by hand and CheckTrip is skipped, because it would refuse
            // start dates such as "not a date" that the list tests need in the table.
            Figures fig{1000, 1100, QStringLiteral("100.0"), QStringLiteral("2.5")};
            Data::Transaction tx;
            ASSERT_GT(InsertTrip(f, fig), 0);
            ASSERT_TRUE(tx.commit());
        }
    }
    QString text(const QString& sql) { return scalar(sql).toString(); }
    qint64 number(const QString& sql) { return scalar(sql).toInt64(); }
};

// A reading may carry a sign, then a currency mark, then digits with commas before groups of
// three: "-$5" reads as -5 and "1,234.5" as 1234.5, but "12,50" and "1,2345" are refused. Blanks
// round the text are ignored, yet one between sign and digits ("- 5") is not. The bound lies
// between 99999999, which reads, and 100000000, which does not.
TEST(TripReadingTest, ReadingsAreOneBoundedNumber)
{
    struct Case {
        const char* text;
        bool reads;
        double value;
    };
    const Case cases[] = {
        {"1000", true, 1000},        {" 1,234 ", true, 1234},     {"1,234.5", true, 1234.5},
        {"5.", true, 5},             {".5", true, 0.5},           {"99999999", true, 99999999},
        {"12,50", false, 0},         {"1.2.3", false, 0},         {"..5", false, 0},
        {"abc", false, 0},           {"", false, 0},              {"   ", false, 0},
        {"100000000", false, 0},     {"1e3", false, 0},           {"12 mi", false, 0},
        {"$1,234", true, 1234},      {"\u00A3 12", true, 12},     {"\u20AC1,000.5", true, 1000.5},
        {"$", false, 0},             {"1,2345", false, 0},        {"-12", true, -12},
        {"+1,234.5", true, 1234.5},  {"-$5", true, -5},           {"- 5", false, 0},
        {"-", false, 0},             {"--5", false, 0},           {"5-", false, 0},
    };
    for (const Case& c : cases) {
        const auto r = ReadOdometer(QString::fromUtf8(c.text));
        EXPECT_EQ(r.has_value(), c.reads) << c.text;
        // The value column counts only for texts that read; the 0 in the refused rows is filler.
        if (r) {
            EXPECT_DOUBLE_EQ(*r, c.value) << c.text;
        }
    }
}

TEST_F(TripRecordsTest, ChecksRunInOrderWithTheirMessagesAndFields)
{
    struct Case {
        std::function<void(TripFields&)> change;
        const char* message;
        Field field;
    };
    // Several cases spoil two fields at once, and only the first may be reported: with both
    // locations blank, the message and the field are those of the start. The vehicle case stores
    // no vehicles, so "BOUNDER" and "Bounder" count as the same one.
    const Case cases[] = {
        {[](TripFields& f) { f.startLocation = QStringLiteral("   "); f.endLocation.clear(); },
         "Starting location missing, please correct.", Field::StartLocation},
        {[](TripFields& f) { f.endLocation = QStringLiteral(" "); }, "Ending location missing, please correct.",
         Field::EndLocation},
        {[](TripFields& f) { f.startOdometer = QStringLiteral("abc"); f.endOdometer = QStringLiteral("x"); },
         "Starting Odometer is not a number, please correct.", Field::StartOdometer},
        {[](TripFields& f) { f.endOdometer = QStringLiteral("12,50"); },
         "Ending Odometer is not a number, please correct.", Field::EndOdometer},
        {[](TripFields& f) { f.startDate = QStringLiteral("13/45/2024"); f.endDate = QStringLiteral("x"); },
         "Starting Date invalid, please correct.", Field::StartDate},
        {[](TripFields& f) { f.endDate = QStringLiteral("someday"); }, "Ending Date invalid, please correct.",
         Field::EndDate},
        {[](TripFields& f) { f.towVehicle = QStringLiteral("BOUNDER"); },
         "Same Towing and Towed vehicles, please correct", Field::Vehicle},
        {[](TripFields& f) { f.startTime = QStringLiteral(" "); f.endTime.clear(); },
         "Starting Time missing, please correct", Field::StartTime},
        {[](TripFields& f) { f.endTime = QStringLiteral("  "); }, "Ending Time missing, please correct",
         Field::EndTime},
    };
    for (const Case& c : cases) {
        // Starts from a fresh trip each time, because TripVerify takes the fields by reference and
        // may rewrite the times.
        TripFields f = trip();
        c.change(f);
        dialogs.expect(QString::fromUtf8(c.message));
        EXPECT_EQ(TripVerify(f), c.field) << c.message;
    }
    dialogs.verifyAllShown();
    // One message for each case proves that checking stops at the first failure instead of
    // reporting the second spoiled field as well.
    EXPECT_EQ(dialogs.shown().size(), std::size(cases));

    // A start time of "0" sets both times and the checks go on.
    TripFields f = trip();
    // The zero is recognised with blanks round it, and the end time is overwritten whatever it
    // held: "930" becomes "00:01". That one minute makes the end later than the start, so the save
    // check passes, although 1/60 of an hour rounds to "0.0".
    f.startTime = QStringLiteral(" 0 ");
    f.endTime = QStringLiteral("930");
    EXPECT_EQ(TripVerify(f), Field::None);
    EXPECT_EQ(f.startTime, QStringLiteral("00:00"));
    EXPECT_EQ(f.endTime, QStringLiteral("00:01"));
    Figures fig;
    EXPECT_EQ(CheckTrip(f, false, fig), Field::None);
    EXPECT_EQ(fig.hours, QStringLiteral("0.0"));
}

// The third argument of CheckTrip tells an update (true) from an add (false). It changes the
// wording of the date-time message and decides whether a long trip needs the user's consent.
TEST_F(TripRecordsTest, TheSaveChecksOfAnAddAndAnUpdateDiffer)
{
    // Equal readings, equal date-times, and a time the end cannot read.
    TripFields f = trip();
    // Equal readings are refused too, so a trip of no distance cannot be saved.
    f.endOdometer = f.startOdometer;
    Figures fig;
    dialogs.expect(QStringLiteral("Ending odometer less than starting odometer, please correct."));
    EXPECT_EQ(CheckTrip(f, false, fig), Field::Other);

    f = trip();
    f.endTime = f.startTime;
    // The add and the update word this message differently, so each call has its own expected
    // text.
    dialogs.expect(QStringLiteral("Endint Date-Time less then starting date-time, please correct."));
    EXPECT_EQ(CheckTrip(f, false, fig), Field::Other);
    dialogs.expect(QStringLiteral("Ending Date-Time less then starting date-time, please correct."));
    EXPECT_EQ(CheckTrip(f, true, fig), Field::Other);

    f = trip();
    f.endTime = QStringLiteral("930");
    dialogs.expect(QStringLiteral("End time error, please correct"));
    EXPECT_EQ(CheckTrip(f, false, fig), Field::Other);
    // The distance was already worked out.
    EXPECT_EQ(fig.distance, QStringLiteral("100.0"));

    // More than 24 hours asks on an update only; exactly 24 does not ask.
    f = trip();
    // From 9:00 on one day to 9:06 on the next is 24 hours and 6 minutes, which is 24.1 hours and
    // just over the limit.
    f.endDate = QStringLiteral("3/2/2024");
    f.endTime = QStringLiteral("9:06");
    EXPECT_EQ(CheckTrip(f, false, fig), Field::None);
    EXPECT_EQ(fig.hours, QStringLiteral("24.1"));
    dialogs.expect(QStringLiteral("Time is move than 24 hours. Do you wish to continue saving?"), Button::Cancel);
    // Declining the question gives Field::Other, like a failed check, so the caller does not save.
    // Accepting it below lets the same trip through.
    EXPECT_EQ(CheckTrip(f, true, fig), Field::Other);
    // The beginning of the message is enough for an expectation to match.
    dialogs.expect(QStringLiteral("Time is move than 24 hours."), Button::Action);
    EXPECT_EQ(CheckTrip(f, true, fig), Field::None);
    f.endTime = QStringLiteral("9:00");
    EXPECT_EQ(CheckTrip(f, true, fig), Field::None);
    EXPECT_EQ(fig.hours, QStringLiteral("24.0"));
    dialogs.verifyAllShown();
    // Index 4 is the first of the two long-trip questions; the four refusals above it took 0 to 3.
    const platform::Message& question = dialogs.shown().at(4);
    EXPECT_EQ(question.actionButton, QStringLiteral("Yes"));
    EXPECT_EQ(question.cancelButton, QStringLiteral("No"));
    EXPECT_TRUE(question.title.isEmpty());
}

TEST_F(TripRecordsTest, AnAddedTripReadsBackWithItsStopsAndOddNames)
{
    TripFields f = trip();
    f.vehicle = kOdd;
    // Blanks are put round the place to show that locations are trimmed on the way in, unlike the
    // note, which keeps its leading blanks.
    f.startLocation = QStringLiteral("  ") + kPlace + QStringLiteral(" ");
    f.startOdometer = QStringLiteral("1,000");
    f.endOdometer = QStringLiteral("1,250.5");
    // The hours and minutes of a stop are free text: "1:30" and even "x" are stored as typed, with
    // no check like the one on a trip's readings.
    const qint64 id = add(f, {StopRow{QStringLiteral("Lunch"), QStringLiteral("1"), QString(), QStringLiteral("diner")},
                              StopRow{QStringLiteral("Fuel"), QStringLiteral("1:30"), QStringLiteral("x"), QString()}});
    ASSERT_GT(id, 0);
    const auto stored = LoadTrip(id);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->fields.vehicle, kOdd);
    EXPECT_EQ(stored->fields.startLocation, kPlace);
    EXPECT_EQ(stored->fields.note, QStringLiteral("  first leg"));
    // Readings are kept as the numbers they were read as.
    EXPECT_EQ(stored->fields.startOdometer, QStringLiteral("1000"));
    EXPECT_EQ(stored->fields.endOdometer, QStringLiteral("1250.5"));
    // 1250.5 - 1000 = 250.5, so the comma in "1,000" was read as a thousands separator.
    EXPECT_EQ(stored->distance, QStringLiteral("250.5"));
    EXPECT_EQ(stored->hours, QStringLiteral("2.5"));
    EXPECT_TRUE(scalar(QStringLiteral("SELECT TT_version FROM trip_DBT")).isNull());
    // The stamp is compared with one fixed moment, which works only while the fixture holds the
    // clock still.
    EXPECT_EQ(text("SELECT mod_time FROM trip_DBT"), QStringLiteral("2026-03-14 09:26:53"));
    // Storing a trip also adds its place to the shared location table, in the trimmed form.
    EXPECT_TRUE(GlobalModule::arLocationTable.contains(kPlace));

    const QList<StopRow> stops = LoadStops(id);
    ASSERT_EQ(stops.size(), 2);
    EXPECT_EQ(stops.at(0).why, QStringLiteral("Lunch"));
    EXPECT_EQ(stops.at(1).hours, QStringLiteral("1:30"));
    EXPECT_EQ(stops.at(1).minutes, QStringLiteral("x"));
    EXPECT_EQ(number("SELECT count(*) FROM tripstop WHERE tripid = " + QString::number(id) + " AND version = '277'"), 2);
}

// The saved list mixes three kinds of stop: one stored and changed, one whose row has vanished,
// and one new. The trip beside it shows that saving one trip's stops leaves those of another
// alone.
TEST_F(TripRecordsTest, AnUpdateRewritesTheTripAndItsStopsInPlace)
{
    const qint64 id = add(trip(), {StopRow{QStringLiteral("Lunch"), QStringLiteral("1"), QString(), QString()},
                                   StopRow{QStringLiteral("Nap"), QString(), QStringLiteral("20"), QString()}});
    const qint64 other = add(trip(), {StopRow{QStringLiteral("Other's"), QString(), QString(), QString()}});
    QList<StopRow> stops = LoadStops(id);
    ASSERT_EQ(stops.size(), 2);
    stops[0].why = QStringLiteral("Long lunch");
    // This row is given no id, which is how SaveStops knows to insert it, while rows from
    // LoadStops carry the id of the row to update.
    stops << StopRow{QStringLiteral("Added"), QStringLiteral("0"), QStringLiteral("15"), QString()};
    // A stored stop deleted meanwhile is neither updated nor stored again.
    exec(QStringLiteral("DELETE FROM tripstop WHERE id = ") + QString::number(stops.at(1).id));

    TripFields f = trip();
    f.endLocation = QStringLiteral("Boise");
    Figures fig;
    ASSERT_EQ(CheckTrip(f, true, fig), Field::None);
    {
        Data::Transaction tx;
        // The trip is rewritten before its stops, and both become permanent only at the commit.
        ASSERT_TRUE(UpdateTrip(id, f, fig));
        SaveStops(id, stops, false);
        ASSERT_TRUE(tx.commit());
    }
    EXPECT_EQ(LoadTrip(id)->fields.endLocation, QStringLiteral("Boise"));
    const QList<StopRow> after = LoadStops(id);
    ASSERT_EQ(after.size(), 2);
    // The unchanged id shows that the stop was updated in place, not deleted and inserted again.
    EXPECT_EQ(after.at(0).id, stops.at(0).id);
    EXPECT_EQ(after.at(0).why, QStringLiteral("Long lunch"));
    EXPECT_EQ(after.at(1).why, QStringLiteral("Added"));
    EXPECT_EQ(LoadStops(other).size(), 1);

    // A trip that is gone is not written again.
    exec(QStringLiteral("DELETE FROM trip_DBT WHERE id = ") + QString::number(other));
    dialogs.expect(QStringLiteral("This trip is no longer stored; nothing was saved."));
    // An SQL UPDATE that matches no row is not an error, so UpdateTrip has to notice this itself,
    // tell the user and return false. The count below confirms that it did not insert the trip
    // instead.
    EXPECT_FALSE(UpdateTrip(other, f, fig));
    EXPECT_EQ(number("SELECT count(*) FROM trip_DBT"), 1);
    dialogs.verifyAllShown();
}

TEST_F(TripRecordsTest, ATripGoesWithAllItsStopsOrNotAtAll)
{
    const qint64 id = add(trip(), {StopRow{QStringLiteral("a"), {}, {}, {}}, StopRow{QStringLiteral("b"), {}, {}, {}}});
    const qint64 kept = add(trip(), {StopRow{QStringLiteral("c"), {}, {}, {}}});
    // A stop not in any list still goes with its trip.
    exec(QStringLiteral("INSERT INTO tripstop (tripid, why) VALUES (") + QString::number(id) + ", 'hidden')");

    // The trigger makes SQLite refuse to delete any trip, which stands in for a failure partway
    // through TripDelete.
    exec(QStringLiteral("CREATE TRIGGER refuse BEFORE DELETE ON trip_DBT BEGIN SELECT RAISE(ABORT, 'locked'); END"));
    dialogs.expect(QStringLiteral("Could not delete Trip data: locked\nTripLogContainerControl.TripDelete"));
    {
        // Leaving this block without a commit rolls the work back. The four stops counted
        // afterwards are the two of this trip, the hidden one and the one of the other trip, so
        // none was lost to the refused delete.
        Data::Transaction tx;
        EXPECT_FALSE(TripDelete(id));
    }
    EXPECT_EQ(number("SELECT count(*) FROM tripstop"), 4);
    EXPECT_EQ(number("SELECT count(*) FROM trip_DBT"), 2);

    exec(QStringLiteral("DROP TRIGGER refuse"));
    {
        Data::Transaction tx;
        EXPECT_TRUE(TripDelete(id));
        EXPECT_TRUE(tx.commit());
    }
    // Only stop "c" is left: the hidden stop went too, so stops are deleted by trip id and not
    // from a loaded list.
    EXPECT_EQ(number("SELECT count(*) FROM tripstop"), 1);
    EXPECT_EQ(number("SELECT id FROM trip_DBT"), kept);
    dialogs.verifyAllShown();
}

// Only trips driven with the vehicle are deleted, together with their stops. A trip that merely
// towed it stays and keeps the name in its tow column, even though that vehicle is going away.
TEST_F(TripRecordsTest, DeletingAVehicleTakesItsTripsAndKeepsTheTowedOnes)
{
    TripFields mine = trip();
    mine.vehicle = kOdd;
    const qint64 a = add(mine, {StopRow{QStringLiteral("a"), {}, {}, {}}});
    add(mine);
    TripFields towed = trip();
    towed.towVehicle = kOdd;
    const qint64 b = add(towed, {StopRow{QStringLiteral("b"), {}, {}, {}}});
    ASSERT_GT(a, 0);
    EXPECT_TRUE(TripdeleteVehicle(kOdd));
    EXPECT_EQ(number("SELECT count(*) FROM trip_DBT"), 1);
    EXPECT_EQ(number("SELECT id FROM trip_DBT"), b);
    EXPECT_EQ(text("SELECT tow_vehicle FROM trip_DBT"), kOdd);
    EXPECT_EQ(number("SELECT count(*) FROM tripstop"), 1);
}

TEST_F(TripRecordsTest, TheLastTripIsTheHighestId)
{
    EXPECT_FALSE(LastTrip());
    for (const char* place : {"First", "Second", "Third"}) {
        TripFields f = trip();
        f.endLocation = QString::fromUtf8(place);
        add(f);
    }
    // "Second" gets the highest id and, in the next statement, the oldest date, so neither
    // insertion order nor date order would pick it.
    exec(QStringLiteral("UPDATE trip_DBT SET id = 9 WHERE endlocation = 'Second'"));
    exec(QStringLiteral("UPDATE trip_DBT SET Startdate = '1/1/1990' WHERE endlocation = 'Second'"));
    const auto last = LastTrip();
    ASSERT_TRUE(last);
    EXPECT_EQ(last->fields.endLocation, QStringLiteral("Second"));

    // With the table renamed the query fails. The result is then as empty as for a log without
    // trips, and only the log line tells the two apart.
    exec(QStringLiteral("ALTER TABLE trip_DBT RENAME TO trip_gone"));
    EXPECT_FALSE(LastTrip());
    ASSERT_FALSE(log.lines.isEmpty());
    EXPECT_TRUE(log.lines.last().startsWith(QStringLiteral("TripLogContainerControl.HandleNew Error: ")));
}

TEST_F(TripRecordsTest, TheListHoldsTheFilteredTripsOldestFirst)
{
    // Stored out of order, with an unreadable date and an empty one, so that the expected order
    // can come only from sorting.
    insertStarting({"5/1/2024", "5/1/2021", "not a date", "5/1/2023", ""});
    exec(QStringLiteral("UPDATE trip_DBT SET vehicle = 'Other' WHERE Startdate = '5/1/2023'"));
    platform::ListBox list;
    // The columns are set up before the fill, since the cells are read back by column number, the
    // hidden sort key and id included.
    list.SetColumnCount(ColumnCount);
    // "All" in any letter case, like an empty filter further down, means every vehicle; the return
    // value is the number of trips listed.
    EXPECT_EQ(FillTripList(list, QStringLiteral("aLL")), 5);
    ASSERT_EQ(list.ListCount(), 5);
    QStringList dates;
    for (int r = 0; r < list.ListCount(); ++r)
        dates << list.Cell(r, ColDate);
    // An empty date sorts first, a text that is no date after every key.
    EXPECT_EQ(dates, (QStringList{QString(), QStringLiteral("5/1/2021"), QStringLiteral("5/1/2023"),
                                  QStringLiteral("5/1/2024"), QStringLiteral("not a date")}));
    EXPECT_EQ(list.Cell(1, ColSortKey), platform::XDate(2021, 5, 1).sortKey());
    EXPECT_EQ(list.Cell(1, ColEndOdometer), QStringLiteral("1100"));
    EXPECT_EQ(list.Cell(1, ColStartOdometer), QStringLiteral("1000"));
    EXPECT_EQ(list.Cell(1, ColEndTime), QStringLiteral("11:30"));
    EXPECT_EQ(list.Cell(1, ColHours), QStringLiteral("2.5"));
    EXPECT_FALSE(list.Cell(1, ColId).isEmpty());

    list.DeleteAllRows();
    EXPECT_EQ(FillTripList(list, QString()), 5);
    list.DeleteAllRows();
    // One of the five trips was renamed to "Other", so four match "bounder" whatever the letter
    // case.
    EXPECT_EQ(FillTripList(list, QStringLiteral("bounder")), 4);
    list.DeleteAllRows();
    EXPECT_EQ(FillTripList(list, QStringLiteral("O'Neil")), 0);
    // Letter case is ignored beyond plain ASCII too.
    exec(QStringLiteral("UPDATE trip_DBT SET vehicle = '\u00c9mile' WHERE Startdate = '5/1/2023'"));
    list.DeleteAllRows();
    EXPECT_EQ(FillTripList(list, QStringLiteral("\u00e9MILE")), 1);
}

// Vehicles named alike but for letter case are two vehicles: each lists its
// own trips (a trip under a name no vehicle has exactly shows under each),
// and one may tow the other.
TEST_F(TripRecordsTest, VehiclesNamedAlikeButForLetterCaseAreTwoVehicles)
{
    exec(QStringLiteral("INSERT INTO t_vehicle (name) VALUES ('Bounder'), ('BOUNDER')"));
    insertStarting({"5/1/2024", "5/2/2024", "5/3/2024"});
    exec(QStringLiteral("UPDATE trip_DBT SET vehicle = 'BOUNDER' WHERE Startdate = '5/2/2024'"));
    // No stored vehicle is spelled "bounder", so this trip falls back to matching without letter
    // case and appears under both names. The trip of '5/2/2024' matches "BOUNDER" exactly and is
    // listed there alone.
    exec(QStringLiteral("UPDATE trip_DBT SET vehicle = 'bounder' WHERE Startdate = '5/3/2024'"));
    platform::ListBox list;
    list.SetColumnCount(ColumnCount);
    const struct {
        const char* vehicle;
        QStringList dates;
    } cases[] = {{"Bounder", {"5/1/2024", "5/3/2024"}}, {"BOUNDER", {"5/2/2024", "5/3/2024"}}};
    for (const auto& c : cases) {
        list.DeleteAllRows();
        FillTripList(list, QString::fromLatin1(c.vehicle));
        QStringList dates;
        for (int r = 0; r < list.ListCount(); ++r)
            dates << list.Cell(r, ColDate);
        EXPECT_EQ(dates, c.dates) << c.vehicle;
    }

    TripFields f = trip();
    // Both spellings are stored vehicles, so the tow is allowed. The lower-case name tried next is
    // not stored, is matched without letter case and so counts as the towing vehicle itself.
    f.towVehicle = QStringLiteral("BOUNDER");
    EXPECT_EQ(TripVerify(f), Field::None);
    f.towVehicle = QStringLiteral("bounder");
    dialogs.expect(QStringLiteral("Same Towing and Towed vehicles, please correct"));
    EXPECT_EQ(TripVerify(f), Field::Vehicle);
    dialogs.verifyAllShown();
}

// A vehicle name kept as stored with blanks round it is the vehicle its
// pop-up shows: choosing that vehicle as the other one is refused too. Two
// stored vehicles named alike but for a blank may tow each other.
TEST_F(TripRecordsTest, AVehicleKeptWithBlanksRoundItsNameCannotTowItself)
{
    exec(QStringLiteral("INSERT INTO t_vehicle (name) VALUES ('Bounder'), ('Jeep'), ('Coach'), ('COACH ')"));
    // An untouched flag marks a name kept as it was stored rather than chosen from the pop-up.
    // "Bounder " is not in the vehicle table, so it is taken as "Bounder" and may not tow
    // "Bounder". "COACH " is stored with its blank, so it stays a different vehicle from "Coach".
    const struct {
        const char* vehicle;
        bool vehicleUntouched;
        const char* towed;
        bool towedUntouched;
        bool refused;
    } cases[] = {
        {"Bounder ", true, "Bounder", false, true},
        {"Bounder", false, " bounder", true, true},
        {" Jeep", true, "JEEP ", false, true},
        {"Bounder ", true, "Jeep", false, false},
        {" Bounder ", true, "None", true, false},
        // Two stored vehicles, one stored with a blank after its name.
        {"Coach", false, "COACH ", false, false},
    };
    for (const auto& c : cases) {
        TripFields f = trip();
        f.vehicle = QString::fromLatin1(c.vehicle);
        f.vehicleUntouched = c.vehicleUntouched;
        f.towVehicle = QString::fromLatin1(c.towed);
        f.towVehicleUntouched = c.towedUntouched;
        if (c.refused)
            dialogs.expect(QStringLiteral("Same Towing and Towed vehicles, please correct"));
        EXPECT_EQ(TripVerify(f), c.refused ? Field::Vehicle : Field::None) << c.vehicle << "/" << c.towed;
        // Checked inside the loop so that a message that fails to appear is blamed on its own
        // case.
        dialogs.verifyAllShown();
    }
}

// Cells kept as numbers, dates or shared texts read exactly as the stored
// values, in whatever form each was stored.
TEST_F(TripRecordsTest, EveryListedCellReadsAsItsStoredText)
{
    // Each start date is different because the updates below use it to pick their trip.
    insertStarting({"5/1/2024", "5/1/2021", "01/05/2020", "someday", "", "12/31/1899"});
    // Many of these values would change if only a number or a date were kept: '2.50' would come
    // back as 2.5, '1,100' without its comma and '05/01/2021' without its zeros. '2/30/2024' looks
    // like a date but is not one, so it can survive only as text.
    const char* changes[] = {
        "UPDATE trip_DBT SET hours = '2.50', distance = '', endodometer = '1,100', enddate = '05/01/2021', "
        "endtime = NULL, startodometer = 1000.5, startlocation = 'Española, NM' WHERE Startdate = '5/1/2021'",
        "UPDATE trip_DBT SET hours = NULL, distance = '7', endodometer = ' 12', enddate = 'later', "
        "tow_vehicle = NULL, endlocation = 'Moab, UT' WHERE Startdate = '01/05/2020'",
        "UPDATE trip_DBT SET hours = 3, distance = 12.25, endodometer = NULL, startodometer = '-4', "
        "enddate = '2/30/2024' WHERE Startdate = 'someday'",
        "UPDATE trip_DBT SET enddate = Startdate, startlocation = endlocation WHERE Startdate = '12/31/1899'",
    };
    for (const char* sql : changes)
        exec(QString::fromUtf8(sql));
    platform::ListBox list;
    list.SetColumnCount(ColumnCount);
    ASSERT_EQ(FillTripList(list, QStringLiteral("All")), 6);
    const std::pair<int, const char*> columns[] = {
        {ColDate, "Startdate"},         {ColHours, "hours"},        {ColDistance, "distance"},
        {ColStart, "startlocation"},    {ColEnd, "endlocation"},    {ColVehicle, "vehicle"},
        {ColTowed, "tow_vehicle"},      {ColEndOdometer, "endodometer"}, {ColEndDate, "enddate"},
        {ColEndTime, "endtime"},        {ColStartOdometer, "startodometer"},
    };
    for (int r = 0; r < list.ListCount(); ++r) {
        // Sorting has moved the rows, so the id in the row is what leads back to the stored trip.
        // The CAST gives SQLite's own text for the value, and a NULL is expected to read as an
        // empty cell.
        const QString id = list.Cell(r, ColId);
        for (const auto& [column, name] : columns)
            EXPECT_EQ(list.Cell(r, column),
                      text(QStringLiteral("SELECT CAST(%1 AS TEXT) FROM trip_DBT WHERE id = %2")
                               .arg(QLatin1String(name), id)))
                << name << " of trip " << id.toStdString();
        EXPECT_EQ(list.Cell(r, ColSortKey), DateSortKey(list.Cell(r, ColDate)));
    }
}

// DateSortKey has to agree with the parser on every text: the parsed date's key, or the text
// itself when it is no date. A difference would put some trips out of order.
TEST(TripSortKeyTest, AnyDateGivesTheKeyOfTheDateParser)
{
    const auto parsedKey = [](const QString& text) {
        const auto d = platform::XDate::parse(text);
        return d ? d->sortKey() : text;
    };
    // These sit where a shortcut could go wrong: both sides of the start of 1904, a leap day in a
    // leap year and in a common one, zero days and months, leading zeros, short years and stray
    // characters.
    QStringList texts{QStringLiteral("1/1/1904"), QStringLiteral("12/31/1903"), QStringLiteral("2/29/2024"),
                      QStringLiteral("2/29/2023"), QStringLiteral("13/1/2024"), QStringLiteral("03/05/2024"),
                      QStringLiteral("3/5/24"), QStringLiteral("2024-03-05"), QStringLiteral(" 3/5/2024"),
                      QStringLiteral("3/5/2024x"), QStringLiteral("0/5/2024"), QStringLiteral("3/0/2024"),
                      QStringLiteral("12/31/9999"), QStringLiteral("not a date"), QString()};
    // Steps of 17 days through the end of 2030 mix one-digit and two-digit days and months.
    for (QDate d(1990, 1, 1); d.year() < 2031; d = d.addDays(17))
        texts << d.toString(QStringLiteral("M/d/yyyy"));
    for (const QString& t : texts)
        EXPECT_EQ(DateSortKey(t), parsedKey(t)) << t.toStdString();
}

TEST(TripMapTest, APlaceIsTheEncodedValueOfQ)
{
    const QUrl url = MapSearch(QStringLiteral("Coeur d'Alene, ID & Sons+1 #2"));
    EXPECT_EQ(url.scheme(), QStringLiteral("https"));
    EXPECT_EQ(url.path(), QStringLiteral("/maps"));
    EXPECT_EQ(url.host(), MapSearchHost);
    // An unencoded "&" would end the value of q, "#" would begin a fragment and "+" could be read
    // as a blank, so each has to be percent-encoded.
    EXPECT_EQ(url.query(QUrl::FullyEncoded),
              QStringLiteral("q=Coeur%20d%27Alene%2C%20ID%20%26%20Sons%2B1%20%232"));
    EXPECT_EQ(QUrlQuery(url).queryItemValue(QStringLiteral("q"), QUrl::FullyDecoded),
              QStringLiteral("Coeur d'Alene, ID & Sons+1 #2"));
    EXPECT_EQ(MapSearch(QStringLiteral("Española")).query(QUrl::FullyEncoded), QStringLiteral("q=Espa%C3%B1ola"));
    // An empty place still gives a q parameter, with nothing after the equals sign.
    EXPECT_EQ(MapSearch(QString()).query(QUrl::FullyEncoded), QStringLiteral("q="));
}

TEST_F(TripRecordsTest, AListStoredInDateOrderStaysAsItIsAndTextsSortWithoutLetterCase)
{
    insertStarting({"1/2/2020", "1/3/2020", "abc", "ABD", "aBe"});
    platform::ListBox list;
    list.SetColumnCount(ColumnCount);
    FillTripList(list, QStringLiteral("All"));
    QStringList dates;
    for (int r = 0; r < list.ListCount(); ++r)
        dates << list.Cell(r, ColDate);
    // Ignoring letter case, abc comes before abd and abe. A plain comparison of character codes
    // would put "ABD" first and "abc" last.
    EXPECT_EQ(dates, (QStringList{QStringLiteral("1/2/2020"), QStringLiteral("1/3/2020"), QStringLiteral("abc"),
                                  QStringLiteral("ABD"), QStringLiteral("aBe")}));
    // The list has to know that it is sorted by the key column even when the stored order needed
    // no change.
    EXPECT_EQ(list.SortedColumn(), ColSortKey);
}

// Keys of plain dates are kept as numbers: the order and the keys must be
// those of the key texts, whatever forms the dates are stored in.
TEST_F(TripRecordsTest, DatesOfEveryFormAreListedInTheOrderOfTheirKeys)
{
    // As plain texts these would sort wrongly: "01/05/2020" would come first, although it is later
    // than 1/3/2020. The key also places "2020-01-02" between its two neighbours written with
    // slashes.
    insertStarting({"1/3/2020", "2020-01-02", "1/1/2020", "01/05/2020", "someday", "12/31/1899"});
    platform::ListBox list;
    list.SetColumnCount(ColumnCount);
    FillTripList(list, QStringLiteral("All"));
    QStringList dates;
    for (int r = 0; r < list.ListCount(); ++r) {
        dates << list.Cell(r, ColDate);
        EXPECT_EQ(list.Cell(r, ColSortKey), DateSortKey(dates.last())) << r;
    }
    EXPECT_EQ(dates, (QStringList{QStringLiteral("12/31/1899"), QStringLiteral("1/1/2020"), QStringLiteral("2020-01-02"),
                                  QStringLiteral("1/3/2020"), QStringLiteral("01/05/2020"), QStringLiteral("someday")}));
}

// Adds reading of the exported files from the fixture's temporary folder, which the export tests
// also give as the answer to the folder question.
class TripExportTest : public TripRecordsTest {
protected:
    QStringList lines(const QString& name)
    {
        QFile f(QDir(tmp.path()).filePath(name));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QString all = QString::fromUtf8(f.readAll());
        EXPECT_TRUE(all.isEmpty() || all.endsWith(QLatin1Char('\n')));
        // The last newline is dropped so that the split gives no extra empty line. A missing file
        // gives an empty list, while an empty file gives one empty line.
        all.chop(1);
        return all.split(QLatin1Char('\n'));
    }
};

TEST_F(TripExportTest, TwoExportsIntoOneFolderGiveOneCopyOfEachStop)
{
    TripFields f = trip();
    f.startLocation = QStringLiteral("Moab, UT");
    f.note = QStringLiteral(" two\rlines\nhere ");
    const qint64 a = add(f, {StopRow{QStringLiteral(" Lunch, late "), QStringLiteral("1"), QString(),
                                     QStringLiteral("a\rb")},
                             StopRow{QStringLiteral("Fuel"), QString(), QStringLiteral("15"), QString()}});
    // A second trip without stops, which is exported with 0 in its last column.
    add(trip());

    for (int run = 0; run < 2; ++run) {
        // Each run asks for the folder again, so it needs its own answer as well as its own
        // expected message.
        files.answers.push_back(tmp.path());
        dialogs.expect(QStringLiteral("TripLog records exported: 2"));
        HandleExport_csv();
    }
    dialogs.verifyAllShown();
    EXPECT_EQ(files.titles.first(), QStringLiteral("WMRL Export TripLog.csv"));
    const QStringList trips = lines(QStringLiteral("WMRL Export TripLog.csv"));
    // A header and two trips after two runs: the second export replaced the file and did not
    // append to it.
    ASSERT_EQ(trips.size(), 3);
    EXPECT_EQ(trips.at(0), QStringLiteral("0 startlocation,1 endlocation,2 startodometer,3 endodometer,4 endtime,"
                                          "5 starttime,6 Startdate,7 enddate,8 vehicle,9 hours,10 distance,11 note,"
                                          "12 tow_vehicle,13 old_id"));
    // A comma becomes "~" and each line break becomes "`", so a value can neither split a column
    // nor start a new line. Blanks at the ends are trimmed here, unlike in the table. The final
    // column holds the trip's id, which ties it to its lines in the stop file.
    EXPECT_EQ(trips.at(1), QStringLiteral("Moab~ UT,Bend,1000,1100,11:30,9:00,3/1/2024,3/1/2024,Bounder,2.5,100.0,"
                                          "two`lines`here,None,")
                               + QString::number(a));
    EXPECT_TRUE(trips.at(2).endsWith(QStringLiteral(",None,0")));

    const QStringList stops = lines(QStringLiteral("WMRL Export TripStop.csv"));
    ASSERT_EQ(stops.size(), 3);
    EXPECT_EQ(stops.at(0), QStringLiteral("0 old_tripid,1 why,2 hours,3 minutes,4 note"));
    // Stops follow the same rules: " Lunch, late " loses its outer blanks and its comma, and an
    // empty minute still keeps its column.
    EXPECT_EQ(stops.at(1), QString::number(a) + QStringLiteral(",Lunch~ late,1,,a`b"));
    EXPECT_EQ(stops.at(2), QString::number(a) + QStringLiteral(",Fuel,,15,"));
}

TEST_F(TripExportTest, NoTripsGiveTheHeaderAloneAndACancelWritesNothing)
{
    // An empty folder answer is a cancel; no message is queued because none is due.
    files.answers.push_back(QString());
    HandleExport_csv();
    EXPECT_FALSE(QFile::exists(QDir(tmp.path()).filePath(QStringLiteral("WMRL Export TripLog.csv"))));

    // A stop file of an earlier export does not outlive an export without stops.
    QFile old(QDir(tmp.path()).filePath(QStringLiteral("WMRL Export TripStop.csv")));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("0 old_tripid,1 why,2 hours,3 minutes,4 note\n7,x,,,\n");
    old.close();
    files.answers.push_back(tmp.path());
    dialogs.expect(QStringLiteral("TripLog records exported: 0"));
    HandleExport_csv();
    dialogs.verifyAllShown();
    EXPECT_EQ(lines(QStringLiteral("WMRL Export TripLog.csv")).size(), 1);
    // Left in place, the old stops could be attached by a later import to a trip with the same old
    // id.
    EXPECT_FALSE(QFile::exists(old.fileName()));
}

// A read that fails is told and leaves the earlier export as it was: the
// trips alone, or none, would pass for the whole log.
TEST_F(TripExportTest, AFailedReadIsToldAndKeepsTheEarlierFiles)
{
    add(trip(), {StopRow{QStringLiteral("Lunch"), QStringLiteral("1"), QString(), QString()}});
    const QByteArray earlierTrips("0 startlocation\nearlier\n");
    const QByteArray earlierStops("0 old_tripid\nearlier\n");
    // The export reads both stops and trips; each round makes one of the two queries fail, known
    // by how its statement begins. Neither file may be replaced before both reads have succeeded.
    for (const char* failing : {"SELECT tripid", "SELECT startlocation"}) {
        SCOPED_TRACE(failing);
        const auto write = [&](const QString& name, const QByteArray& bytes) {
            QFile f(QDir(tmp.path()).filePath(name));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(bytes);
        };
        write(QStringLiteral("WMRL Export TripLog.csv"), earlierTrips);
        write(QStringLiteral("WMRL Export TripStop.csv"), earlierStops);
        // Emptied each round, since the log is later compared as a whole.
        log.lines.clear();
        {
            // The fault lasts only for this block, so the next round begins with working reads.
            testing_support::StatementFault fault(Data::MainDB->handle(), failing);
            files.answers.push_back(tmp.path());
            dialogs.expect(QStringLiteral("Error reading Trip Table: "));
            HandleExport_csv();
            dialogs.verifyAllShown();
            // A count of one shows that the planned query really failed and was not tried again.
            EXPECT_EQ(fault.fired(), 1);
            // The database's words and the routine follow.
            const QString told = dialogs.shownTexts().last();
            // The first line break lies more than one place past the fixed words, so some text
            // from the database stands between them.
            EXPECT_GT(told.indexOf(QLatin1Char('\n')), int(QStringLiteral("Error reading Trip Table: ").size()));
            EXPECT_TRUE(told.endsWith(QStringLiteral("\nTripLogContainerControl.HandleExport_csv"))) << told.toStdString();
            // The log has the database's words alone.
            EXPECT_EQ(log.lines, QStringList{QStringLiteral("interrupted")});
        }
        // The helper took off the last newline, so it is put back before comparing with the bytes
        // written at the start.
        EXPECT_EQ(lines(QStringLiteral("WMRL Export TripLog.csv")).join('\n').toUtf8() + '\n', earlierTrips);
        EXPECT_EQ(lines(QStringLiteral("WMRL Export TripStop.csv")).join('\n').toUtf8() + '\n', earlierStops);
    }
}

TEST_F(TripExportTest, TheStopImportReadsTheLinesOfOneTrip)
{
    // The trip file is never created in this test: its path serves only to find the stop file in
    // the same folder. Without a stop file there are no stops, and no message either.
    const QString importFile = QDir(tmp.path()).filePath(QStringLiteral("WMRL Export TripLog.csv"));
    const QString stopFile = QDir(tmp.path()).filePath(QStringLiteral("WMRL Export TripStop.csv"));
    EXPECT_TRUE(ReadStopFile(importFile, QStringLiteral("12")).isEmpty());

    const auto writeStops = [&](const QByteArray& bytes) {
        QFile f(stopFile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    };
    // Trip 12 must not pick up the line of trip 120, so the whole first field is compared.
    // "12,Fuel" is a short line whose absent fields read as empty, and the last line ends in
    // "\r\n", whose "\r" must not end up in the note.
    writeStops("0 old_tripid,1 why,2 hours,3 minutes,4 note\n"
               "12,Lunch~ late,1,,a`b\n120,Other,,,\n12,Fuel\n12,Fuel,,15,x\r\n");
    const QList<StopRow> rows = ReadStopFile(importFile, QStringLiteral("12"));
    ASSERT_EQ(rows.size(), 3);
    // "~" and "`" stay as they were written.
    EXPECT_EQ(rows.at(0).why, QStringLiteral("Lunch~ late"));
    EXPECT_EQ(rows.at(0).note, QStringLiteral("a`b"));
    EXPECT_EQ(rows.at(1).hours, QString());
    EXPECT_EQ(rows.at(2).note, QStringLiteral("x"));
    // An id of 0 marks the rows as not yet stored, so none can be mistaken for an existing stop.
    for (const StopRow& r : rows)
        EXPECT_EQ(r.id, 0);
    // The export writes 0 for a trip without stops, so that id finds none.
    EXPECT_TRUE(ReadStopFile(importFile, QStringLiteral("0")).isEmpty());

    // A first line of another kind adds nothing, even where lines match.
    writeStops("0 old_tripid,1 why,2 hours,3 minutes\n12,Lunch,1,,\n");
    EXPECT_TRUE(ReadStopFile(importFile, QStringLiteral("12")).isEmpty());
    writeStops("");
    EXPECT_TRUE(ReadStopFile(importFile, QStringLiteral("12")).isEmpty());
}

// The export quotes a value that begins with a double quote; the stop import
// reads it back as it was stored, and leaves quotes elsewhere alone.
TEST_F(TripExportTest, ExportedStopsWithQuotesComeBackAsTheyWere)
{
    // The values cover a quote at the start, a lone quote, quotes only in the middle and several
    // quotes in a row. Reading back must remove just what the export added.
    const QList<StopRow> stored{
        StopRow{QStringLiteral("\"Best\" diner"), QStringLiteral("\""), QStringLiteral("say \"hi\""),
                QStringLiteral("\"\"\"x\"\"\""), 0},
        StopRow{QStringLiteral("\"a, b\""), QString(), QString(), QStringLiteral("\"~\""), 0},
    };
    const qint64 a = add(trip(), stored);
    files.answers.push_back(tmp.path());
    dialogs.expect(QStringLiteral("TripLog records exported: 1"));
    HandleExport_csv();
    dialogs.verifyAllShown();

    const QList<StopRow> back =
        ReadStopFile(QDir(tmp.path()).filePath(QStringLiteral("WMRL Export TripLog.csv")), QString::number(a));
    // Checked before the elements are used, because at() beyond the end of a list would stop the
    // whole test program.
    ASSERT_EQ(back.size(), 2);
    const QStringList fields0{back.at(0).why, back.at(0).hours, back.at(0).minutes, back.at(0).note};
    EXPECT_EQ(fields0, (QStringList{stored.at(0).why, stored.at(0).hours, stored.at(0).minutes, stored.at(0).note}));
    // The comma still comes back as "~".
    EXPECT_EQ(back.at(1).why, QStringLiteral("\"a~ b\""));
    // A "~" that was stored comes back unchanged, so after an import it can no longer be told from
    // one that replaced a comma.
    EXPECT_EQ(back.at(1).note, QStringLiteral("\"~\""));
}

// A stop file that opens but cannot be read is told at both of its reads.
TEST_F(TripExportTest, AStopFileThatCannotBeReadIsTold)
{
    const QString importFile = QDir(tmp.path()).filePath(QStringLiteral("WMRL Export TripLog.csv"));
    const QString stopFile = QDir(tmp.path()).filePath(QStringLiteral("WMRL Export TripStop.csv"));
    // Reading this process's memory from its start fails with an input/output error.
    if (!QFile::exists(QStringLiteral("/proc/self/mem")) || !QFile::link(QStringLiteral("/proc/self/mem"), stopFile))
        GTEST_SKIP() << "no file here fails its reads";
    // One message is expected for each failing read, so the first failure does not silence the
    // second.
    dialogs.expect(QStringLiteral("Error accessing file."));
    dialogs.expect(QStringLiteral("Error accessing file."));
    EXPECT_TRUE(ReadStopFile(importFile, QStringLiteral("12")).isEmpty());
    dialogs.verifyAllShown();
    // The call gives an empty list, just as for a missing stop file, so these two messages are all
    // that tells the user of the failure.
    EXPECT_EQ(dialogs.shownTexts().size(), 2);
}

} // namespace
