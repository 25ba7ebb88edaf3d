// The shared look-ups of the record classes: FindByID on integer and text
// keys, List with bound values, and failures that only reach the log.

#include "RecordClasses.h"
#include "RecordsFixture.h"
#include "StatementFault.h"

#include "data/activerecord/ZRB_ActiveRecord.h"
#include "data/records/inventory_table.h"
#include "data/records/t_parts.h"
#include "data/records/t_vehicle.h"
#include "data/records/t_vendor.h"
#include "data/records/tires.h"
#include "data/records/trip_DBT.h"

namespace {

using records_test::RecordClass;
using records_test::recordClasses;
using records_test::RecordsFixture;

// Drives the look-ups of the record classes, FindByID and List, against rows that each test stores
// first with plain SQL or with Save. Some tests walk recordClasses() and reach every class through
// its base-class functions; the others use the concrete Data classes, where typed fields are
// compared. The rule checked throughout is that a look-up which merely matches no row returns
// nothing and stays silent, while a refused select also returns nothing but leaves one bare
// message in the log. The loops work on one database within a test, so log lines are cleared or
// counted step by step.
class RecordFindersTest : public RecordsFixture {};

TEST_F(RecordFindersTest, FindByIDOnATextKeyLooksForTheNumbersText)
{
    // "07" and "Pine7" are decoys. A numeric comparison would take "07" for 7, and SQLite casts
    // "Pine7" to 0, so the probe for 0 would find it. Compared as text, neither matches a probe.
    const QStringList keys{QStringLiteral("7"), QStringLiteral("07"), QStringLiteral("-3"), QStringLiteral("Pine7")};
    struct Probe {
        qint64 id;
        const char* key;   // nullptr: nothing found
    };
    // Id 7 must give the row "7" and not "07", and -3 keeps its sign. Id 3 must not match "-3",
    // and 70 must not match a key that only shares its first digit.
    const Probe probes[] = {{7, "7"}, {-3, "-3"}, {3, nullptr}, {70, nullptr}, {0, nullptr}};
    for (const RecordClass& rc : recordClasses()) {
        if (!rc.textKey)
            continue;
        SCOPED_TRACE(rc.table.toStdString());
        for (const QString& k : keys)
            exec(QStringLiteral("INSERT INTO ") + rc.table + QStringLiteral(" (") + rc.keyColumn
                     + QStringLiteral(") VALUES (?)"),
                 {k});
        // The look-up returns the base class, so the key is read through the primary key property
        // that the table info holds.
        auto info = ZRB_ActiveRecord::GetTableInfo(rc.cls);
        for (const Probe& p : probes) {
            SCOPED_TRACE(p.id);
            auto found = rc.findByID(p.id);
            if (!p.key) {
                EXPECT_FALSE(found);
                continue;
            }
            // Ends the test on a null record, because the next line dereferences it.
            ASSERT_TRUE(found);
            EXPECT_EQ(info->piPrimaryKey->value(found.get()).toString(), QString::fromLatin1(p.key));
        }
    }
    // Probes without a matching row count here too: finding nothing is not an error worth a log
    // line.
    EXPECT_TRUE(log.lines.isEmpty());
}

// Components, old inventory items and vehicles have a unique name besides
// their integer key; the look-up is by the key, never by the name.
TEST_F(RecordFindersTest, FindByIDOnAnIntegerKeyLooksUpTheKeyNotTheName)
{
    // The three record types share no typed key or name in the base class, so each lambda reduces
    // its record to a pair. A missing row becomes -1 with an empty name, which can be compared
    // without touching a null pointer.
    struct Case {
        const char* table;
        const char* nameColumn;
        std::function<std::pair<qint64, QString>(qint64)> find;
    };
    const Case cases[] = {
        {"t_parts", "name",
         [](qint64 id) {
             auto r = Data::t_parts::FindByID(id);
             return r ? std::make_pair(r->iid, r->sname) : std::make_pair(qint64(-1), QString());
         }},
        {"inventory_table", "item_name",
         [](qint64 id) {
             auto r = Data::inventory_table::FindByID(id);
             return r ? std::make_pair(r->iid, r->sitem_name) : std::make_pair(qint64(-1), QString());
         }},
        {"t_vehicle", "name",
         [](qint64 id) {
             auto r = Data::t_vehicle::FindByID(id);
             return r ? std::make_pair(r->iid, r->sname) : std::make_pair(qint64(-1), QString());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        const QString insert = QStringLiteral("INSERT INTO %1 (id, %2) VALUES (?, ?)")
                                   .arg(QLatin1String(c.table), QLatin1String(c.nameColumn));
        // Row 1 carries the name "2" on purpose. A look-up by name for 2 would return row 1; the
        // look-up by key returns row 2, "Awning".
        exec(insert, {qlonglong(1), QStringLiteral("2")});
        exec(insert, {qlonglong(2), QStringLiteral("Awning")});
        EXPECT_EQ(c.find(2), std::make_pair(qint64(2), QStringLiteral("Awning")));
        EXPECT_EQ(c.find(1), std::make_pair(qint64(1), QStringLiteral("2")));
        EXPECT_EQ(c.find(3).first, -1);
    }
    // and the vendor's key column is spelled ID
    exec(QStringLiteral("INSERT INTO t_vendor (ID, name) VALUES (7, 'Camping World')"));
    auto vendor = Data::t_vendor::FindByID(7);
    ASSERT_TRUE(vendor);
    EXPECT_EQ(vendor->sname, QStringLiteral("Camping World"));
    EXPECT_TRUE(log.lines.isEmpty());
}

TEST_F(RecordFindersTest, ListBindsTheValuesAndOrdersTheRows)
{
    // The quote and the SQL text inside this name would end the literal if the value were pasted
    // into the statement. Bound as a value it is stored and matched as ordinary text, by Save as
    // well as by List.
    const QString typed = QStringLiteral("O'Brien'); DROP TABLE t_vendor; --");
    for (const auto& [name, type] : {std::pair{typed, "Dealer"}, std::pair{QStringLiteral("Alpine RV"), "Dealer"},
                                     std::pair{QStringLiteral("Zed's Tires"), "Tires"}}) {
        Data::t_vendor v;
        v.sname = name;
        v.stype = QString::fromLatin1(type);
        v.Save();
    }
    // An exact match on the whole text shows that it was stored unaltered and that the table still
    // exists.
    const auto byName = Data::t_vendor::List(QStringLiteral("name = ?"), QString(), {typed});
    ASSERT_EQ(byName.size(), 1u);
    EXPECT_EQ(byName[0]->sname, typed);

    // The values fill the placeholders from left to right: "Dealer" goes to type and "nobody" to
    // name. The type leaves out "Zed's Tires", and the descending order puts "O'Brien..." ahead of
    // "Alpine RV".
    const auto dealers = Data::t_vendor::List(QStringLiteral("type = ? AND name <> ?"), QStringLiteral("name DESC"),
                                              {QStringLiteral("Dealer"), QStringLiteral("nobody")});
    ASSERT_EQ(dealers.size(), 2u);
    EXPECT_EQ(dealers[0]->sname, typed);
    EXPECT_EQ(dealers[1]->sname, QStringLiteral("Alpine RV"));

    // An order made of blanks counts as no order. Passed on as it is, it would leave an ORDER BY
    // without a term, and the failed select would give no rows instead of three.
    EXPECT_EQ(Data::t_vendor::List(QString(), QStringLiteral("  ")).size(), 3u);
    // No stored name equals this text, so a valid select gives an empty list and no log line.
    EXPECT_TRUE(Data::t_vendor::List(QStringLiteral("name = ?"), QString(), {QStringLiteral("o'brien")}).empty());
    EXPECT_TRUE(log.lines.isEmpty());
}

// Trips are written by the trip log's own statements; the class lists them.
TEST_F(RecordFindersTest, TripsListedByVehicleReadAsTheTableHoldsThem)
{
    const QString insert = QStringLiteral(
        "INSERT INTO trip_DBT (vehicle, startodometer, startlocation, Startdate) VALUES (?, ?, ?, ?)");
    // The leading zero is there to be lost: the column turns "012345" into the number 12345, and
    // the text property then reads "12345".
    exec(insert, {QStringLiteral("Big Rig"), QStringLiteral("012345"), QStringLiteral("Pine Flat"),
                  QStringLiteral("3/1/2026")});
    exec(insert, {QStringLiteral("Toad"), QStringLiteral("7"), QStringLiteral("Home"), QStringLiteral("3/2/2026")});
    EXPECT_EQ(Data::trip_DBT::List().size(), 2u);
    const auto trips = Data::trip_DBT::List(QStringLiteral("vehicle = ?"), QString(), {QStringLiteral("Big Rig")});
    ASSERT_EQ(trips.size(), 1u);
    EXPECT_EQ(trips[0]->sstartodometer, QStringLiteral("12345"));   // integer affinity
    EXPECT_EQ(trips[0]->sstartlocation, QStringLiteral("Pine Flat"));
    EXPECT_EQ(trips[0]->sStartdate, QStringLiteral("3/1/2026"));
    // The insert does not name this column, and its property still reads as empty text.
    EXPECT_TRUE(trips[0]->sTT_version.isEmpty());
}

TEST_F(RecordFindersTest, AFailedSelectIsLoggedAndGivesNothing)
{
    // With a row stored, the empty results below can only come from the failed selects.
    Data::tires t;
    t.svehicle = QStringLiteral("Big Rig");
    t.Save();
    // Unlike a blank order, a filter of blanks is not taken as absent: the select fails, the list
    // is empty and one message is logged.
    EXPECT_TRUE(Data::tires::List(QStringLiteral("  ")).empty());
    ASSERT_EQ(log.lines.size(), 1);
    EXPECT_FALSE(log.lines[0].isEmpty());

    exec(QStringLiteral("DROP TABLE tires"));
    // The record in memory still holds the key of its former row, so this asks for an id that was
    // valid until the table went.
    EXPECT_FALSE(Data::tires::FindByID(t.iid));
    ASSERT_EQ(log.lines.size(), 2);
    EXPECT_EQ(log.lines[1], QStringLiteral("no such table: tires"));
    EXPECT_TRUE(dialogs.shown().empty());
}

// The unique name a row of the table must carry, if any.
QString namedColumn(const QString& table)
{
    if (table == QLatin1String("inventory_table"))
        return QStringLiteral("item_name");
    for (const char* t : {"t_vehicle", "t_vendor", "t_parts"})
        if (table == QLatin1String(t))
            return QStringLiteral("name");
    // For the remaining tables the empty result tells the caller to insert the key alone.
    return QString();
}

// Every class's look-ups: a select the database refuses, and a key with no
// row. Nothing is shown; only the refusal reaches the log, as the bare
// message, and the stored rows are all still there.
TEST_F(RecordFindersTest, ARefusedSelectAndAMissingRowGiveNothingEveryClassAlike)
{
    for (const RecordClass& rc : recordClasses()) {
        SCOPED_TRACE(rc.table.toStdString());
        // The text key is the decimal form of 4, which is what findByID(4) looks for, so one id
        // serves both kinds of key.
        const QString key = rc.textKey ? QStringLiteral("4") : QString();
        if (rc.textKey)
            exec(QStringLiteral("INSERT INTO ") + rc.table + QStringLiteral(" (") + rc.keyColumn
                     + QStringLiteral(") VALUES (?)"),
                 {key});
        else if (const QString name = namedColumn(rc.table); !name.isEmpty())
            exec(QStringLiteral("INSERT INTO ") + rc.table + QStringLiteral(" (") + rc.keyColumn + QStringLiteral(", ")
                     + name + QStringLiteral(") VALUES (4, ?)"),
                 {QStringLiteral("Bounder")});
        else
            exec(QStringLiteral("INSERT INTO ") + rc.table + QStringLiteral(" (") + rc.keyColumn
                 + QStringLiteral(") VALUES (4)"));
        // The count is taken rather than assumed to be 1, since a table may already hold rows.
        // Clearing the log drops whatever the setup left there.
        const qint64 rows = scalar(QStringLiteral("SELECT count(*) FROM ") + rc.table).toInt64();
        log.lines.clear();

        struct Look {
            const char* name;
            std::function<bool()> foundSomething;
            bool refused;
            int logLines;
        };
        // Row 4 exists, so in the first two looks an empty result must come from the refusal. Id 5
        // was not inserted, which makes the third look a plain miss with nothing to log.
        const Look looks[] = {
            {"find refused", [&] { return rc.findByID(4) != nullptr; }, true, 1},
            {"list refused", [&] { return !rc.list(QString(), QString(), {}).empty(); }, true, 1},
            {"no such row", [&] { return rc.findByID(5) != nullptr; }, false, 0},
        };
        for (const Look& l : looks) {
            SCOPED_TRACE(l.name);
            log.lines.clear();
            // Starts as true so that the check below fails unless the look-up really reported
            // nothing.
            bool found = true;
            if (l.refused) {
                // The blank after the table name keeps the text from also matching a table whose
                // name merely begins the same way. The fault lives in this block only, so the next
                // look and the row count run without it.
                testing_support::StatementFault fault(Data::MainDB->handle(),
                                                ("SELECT * FROM " + rc.table.toStdString() + " ").c_str());
                found = l.foundSomething();
                // Exactly one statement met the fault, so the look-up reached the database and did
                // not try again.
                EXPECT_EQ(fault.fired(), 1);
            } else {
                found = l.foundSomething();
            }
            EXPECT_FALSE(found);
            ASSERT_EQ(log.lines.size(), l.logLines);
            if (l.logLines) {
                EXPECT_EQ(log.lines[0], QStringLiteral("interrupted"));
            }
        }
        EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM ") + rc.table).toInt64(), rows);
        // Once the database answers again the row is found.
        if (rc.registeredAtOpen) {
            // Finding row 4 now shows that the earlier empty result came from the fault and not
            // from a wrong key.
            EXPECT_TRUE(rc.findByID(4));
        }
    }
    EXPECT_TRUE(dialogs.shown().empty());
}

} // namespace
