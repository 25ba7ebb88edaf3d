/*
 * Follows a vehicle from the typed form to the table: ReadVehicle turns VehicleFields into either
 * an entry or a refusal text, and VehicleAdd or VehicleUpdate writes the entry. The tests start
 * from one acceptable form, change the fields under study and read the stored columns back with
 * SQL. The odometer test skips the form, inserts its rows directly and works through
 * VehOdometerUpdate and Odometers. Cases that share a test empty t_vehicle first, since a vehicle
 * left behind would change the outcome of the next one.
 */
#include "data/VehicleRecords.h"

#include "data/records/t_vehicle.h"

#include "OpenDataFixture.h"

namespace {

using namespace VehicleRecords;

class VehicleRecordsTest : public OpenDataFixture {
protected:
    // A form that passes the check as it stands. The blanks round the name matter: a new vehicle
    // is stored as "Bounder", while an update takes the name with its blanks, as a different one.
    static VehicleFields vehicle()
    {
        VehicleFields f;
        f.name = QStringLiteral(" Bounder ");
        f.make = QStringLiteral("Fleetwood");
        f.chassisMf = QStringLiteral("Ford");
        f.odometer = QStringLiteral("12,345");
        f.purchasePrice = QStringLiteral("1234.5");
        return f;
    }
    QString text(const QString& sql) { return scalar(sql).toString(); }
};

// The check reads the figures the add stores: the reading's whole part, a
// typed price as its number, an untouched price as its stored text whatever
// the field shows; the first refused figure gives its message.
TEST_F(VehicleRecordsTest, TheCheckReadsTheFiguresTheAddStores)
{
    const QString noReading = QStringLiteral("Odometer reading must be a number, please correct.");
    const QString noPrice = QStringLiteral("Purchase Price must be a number, please correct.");
    // An empty refusal means that the form must be accepted. The two stored values count only
    // then; a refused case leaves them at zero and empty.
    struct Case {
        const char* what;
        QString odometer;
        QString price;
        // Holds the database's own text when the user left the price alone. A field showing
        // $35,000.12 over a stored 35000.1234 must write back 35000.1234, or each save would cut
        // the price to what is displayed.
        std::optional<QString> untouchedPrice;
        QString refusal;
        qint64 storedOdometer;
        QString storedPrice;
    };
    // Traced: "12,345.9" loses its separator and its fraction and is stored as 12345.
    // "100,000,000" has nine digits, one too many, and is refused. A minus sign is accepted in a
    // price, a currency sign other than the dollar is not.
    const Case cases[] = {
        {"typed figures", QStringLiteral("12,345.9"), QStringLiteral("$1,234.50"), std::nullopt, {}, 12345,
         QStringLiteral("1234.5")},
        {"untouched price kept as stored", QStringLiteral("0"), QStringLiteral("$35,000.12"),
         QStringLiteral("35000.1234"), {}, 0, QStringLiteral("35000.1234")},
        {"an old stored price that is no amount", QStringLiteral("7"), QStringLiteral("about 35k"),
         QStringLiteral("about 35k"), {}, 7, QStringLiteral("about 35k")},
        {"typed price no amount", QStringLiteral("7"), QStringLiteral("about 35k"), std::nullopt, noPrice, 0, {}},
        {"negative typed price", QStringLiteral("7"), QStringLiteral("-5"), std::nullopt, {}, 7,
         QStringLiteral("-5")},
        {"pound price under the dollar", QStringLiteral("7"), QStringLiteral("\u00a31,234.50"), std::nullopt, noPrice,
         0, {}},
        {"euro price under the dollar", QStringLiteral("7"), QStringLiteral("7 \u20ac"), std::nullopt, noPrice, 0, {}},
        {"yen price", QStringLiteral("7"), QStringLiteral("\u00a57"), std::nullopt, noPrice, 0, {}},
        {"reading refused before the price", QStringLiteral("about 5000"), QStringLiteral("x"), std::nullopt,
         noReading, 0, {}},
        {"reading past eight digits", QStringLiteral("100,000,000"), QStringLiteral("1"), std::nullopt, noReading, 0,
         {}},
    };
    for (const Case& c : cases) {
        // Every case uses the same name, so a vehicle left from the case before would be refused
        // as a duplicate.
        exec(QStringLiteral("DELETE FROM t_vehicle"));
        VehicleFields f = vehicle();
        f.odometer = c.odometer;
        f.purchasePrice = c.price;
        f.untouchedPrice = c.untouchedPrice;
        const VehicleRead read = ReadVehicle(f, true);
        EXPECT_EQ(read.refusal, c.refusal) << c.what;
        // An entry is present exactly when there is no refusal text, so a caller may test either
        // one.
        ASSERT_EQ(read.entry.has_value(), c.refusal.isEmpty()) << c.what;
        if (!read.entry)
            continue;
        ASSERT_TRUE(VehicleAdd(*read.entry)) << c.what;
        EXPECT_EQ(text(QStringLiteral("SELECT name FROM t_vehicle")), QStringLiteral("Bounder")) << c.what;
        EXPECT_EQ(scalar(QStringLiteral("SELECT cur_ometer FROM t_vehicle")).toInt64(), c.storedOdometer) << c.what;
        EXPECT_EQ(text(QStringLiteral("SELECT purchase_price FROM t_vehicle")), c.storedPrice) << c.what;
    }
}

// The pick lists offer a vehicle stored with blanks round its name trimmed,
// and the fills and components name it so; a vehicle stored under that very
// name keeps its own reading.
TEST_F(VehicleRecordsTest, AVehicleStoredWithBlanksAnswersToItsTrimmedName)
{
    const struct {
        const char* what;
        QStringList vehicles;   // each stored with the reading 100
        qint64 paddedAfter, trimmedAfter;   // the readings then listed under each name
    } cases[] = {
        {"stored with blanks", {QStringLiteral(" Bus ")}, 500, 500},
        {"beside the trimmed name's vehicle", {QStringLiteral(" Bus "), QStringLiteral("Bus")}, 100, 500},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        exec(QStringLiteral("DELETE FROM t_vehicle"));
        for (const QString& name : c.vehicles) {
            auto st = Data::MainDB->prepare(QStringLiteral("INSERT INTO t_vehicle (name, cur_ometer) VALUES (?, 100)"));
            st->bindText(0, name);
            st->execute();
        }
        // The default of -1 tells a name that is not listed from a true reading. Both rounds find
        // 100 under the trimmed name before the update.
        EXPECT_EQ(Odometers().value(QStringLiteral("Bus"), -1), 100);
        // An exact name goes first. With only " Bus " stored, the update reaches that row and it
        // reads 500; with "Bus" beside it, only "Bus" moves to 500 and " Bus " stays at 100.
        EXPECT_TRUE(VehOdometerUpdate(QStringLiteral("Bus"), 500, QStringLiteral("3/1/2026")));
        // In the first round one stored row answers under two keys, its name with blanks and its
        // trimmed name.
        const QHash<QString, qint64> odometers = Odometers();
        EXPECT_EQ(odometers.value(QStringLiteral(" Bus "), -1), c.paddedAfter);
        EXPECT_EQ(odometers.value(QStringLiteral("Bus"), -1), c.trimmedAfter);
    }
}

TEST_F(VehicleRecordsTest, ANameIsNeededAndANewOneMustBeFree)
{
    VehicleFields blank = vehicle();
    blank.name = QStringLiteral("   ");
    EXPECT_EQ(ReadVehicle(blank, true).refusal, QStringLiteral("Vehicle must have a name, please correct."));

    // Takes the name "Bounder". Reading the same form again trims to that name and is refused
    // before anything is written.
    ASSERT_TRUE(VehicleAdd(*ReadVehicle(vehicle(), true).entry));
    const VehicleRead again = ReadVehicle(vehicle(), true);
    EXPECT_FALSE(again.entry);
    EXPECT_EQ(again.refusal, QStringLiteral("Duplicate\n\nA record with this name already exists."));
    // An update may keep its name or take a free one, stored as typed; not
    // another vehicle's.
    VehicleFields f = vehicle();
    f.name = QStringLiteral("Bounder");
    // The third argument is the name the vehicle has now. Typing that same name is no duplicate,
    // but with "Other" as the current name, "Bounder" belongs to someone else and is refused.
    EXPECT_TRUE(ReadVehicle(f, false, QStringLiteral("Bounder")).entry);
    EXPECT_TRUE(ReadVehicle(vehicle(), false, QStringLiteral("Bounder")).entry);   // " Bounder " is free
    EXPECT_EQ(ReadVehicle(f, false, QStringLiteral("Other")).refusal,
              QStringLiteral("Duplicate\n\nA record with this name already exists."));
}

TEST_F(VehicleRecordsTest, AnUpdateWritesTheEntryOverTheNamedVehicleOrSaysItIsGone)
{
    ASSERT_TRUE(VehicleAdd(*ReadVehicle(vehicle(), true).entry));
    VehicleFields f = vehicle();
    f.name = QStringLiteral("Renamed");
    f.model = QStringLiteral(" Class A ");
    f.odometer = QStringLiteral("20,000");
    // The old name finds the row and the entry brings the new one, so a rename needs both.
    ASSERT_TRUE(VehicleUpdate(QStringLiteral("Bounder"), *ReadVehicle(f, false, QStringLiteral("Bounder")).entry));
    // An update renames, and stores the texts as typed.
    EXPECT_EQ(text(QStringLiteral("SELECT name FROM t_vehicle")), QStringLiteral("Renamed"));
    EXPECT_EQ(text(QStringLiteral("SELECT model FROM t_vehicle")), QStringLiteral(" Class A "));
    EXPECT_EQ(scalar(QStringLiteral("SELECT cur_ometer FROM t_vehicle")).toInt64(), 20000);

    // Here the entry itself is readable; it is VehicleUpdate that finds no row under the name,
    // tells the user and answers false.
    dialogs.expect(QStringLiteral("The vehicle 'Gone' is no longer in the database; nothing was saved."));
    EXPECT_FALSE(VehicleUpdate(QStringLiteral("Gone"), *ReadVehicle(f, false).entry));
    dialogs.verifyAllShown();
}

} // namespace
