/*
 * Checks what becomes of the records that name a vehicle, vendor or component when that record is
 * deleted. DeleteSub goes through a list of checks, asks a question where one finds rows, and
 * after the last agreement deletes the dependent rows and runs the caller's own delete in one
 * transaction. It returns true when the delete was stopped or failed, and false when it went
 * through. The tests script the answers in the order of the questions and compare snapshots of the
 * tables to show that a stop or a failure changed nothing. Callbacks registered per table record
 * whose rows were reported as deleted.
 */
#include "data/CostAccumulators.h"
#include "data/DependentDeletes.h"
#include "data/schema/DatabaseSchema.h"
#include "data/activerecord/DatabaseException.h"
#include "data/records/t_vehicle.h"
#include "data/records/t_vendor.h"

#include "OpenDataFixture.h"
#include "StatementFault.h"

#include <QMap>

namespace {

using platform::Button;

// Ends the questions about rows that will be deleted too. Questions about rows that are kept end
// differently, so the expected text also shows which kind was asked.
const QString kDelete = QStringLiteral("\n\nDo you want to delete these also?");

// Sets up two vehicles and two vendors whose rows overlap on purpose: shared names, a trip in
// which each tows the other, records of one vehicle linked to the other's project. A delete that
// matches too widely then takes a row that some test still looks for.
class DependentDeletesTest : public OpenDataFixture {
protected:
    void SetUp() override
    {
        OpenDataFixture::SetUp();
        DatabaseSchema::UpgradeOpenDatabase(*Data::MainDB);
        // Fleetwood is the make of one vehicle and the chassis maker of the other, so deleting
        // that vendor asks about vehicles twice, once for each column.
        exec("INSERT INTO t_vehicle (name, make, chassis_mf) VALUES ('Bounder', 'Fleetwood', 'Ford'), "
             "('Toad', 'Jeep', 'Fleetwood')");
        exec("INSERT INTO t_vendor (name) VALUES ('Fleetwood'), ('Dometic')");
        // Part 3, like service 12 below, belongs to the Toad but is linked to enhancement 5, which
        // is the Bounder's. Deleting the Bounder has to keep both rows and set their enhance_id to
        // 0.
        exec("INSERT INTO t_parts (id, name, vehicle, manf, enhance_id) VALUES (1, 'Roof', 'Bounder', 'Fleetwood', 0), "
             "(2, 'Awning', 'Bounder', 'Dometic', 0), (3, 'Hitch', 'Toad', 'Fleetwood', 5)");
        exec("INSERT INTO t_service (id, vehicle, component, serv_vendor, serv_comp_date, cost, cost_labor, "
             "cost_parts, enhance_id) VALUES (10, 'Bounder', 'Roof', 'Fleetwood', '3/1/2021', 300, 100, 200, 5), "
             "(11, 'Bounder', 'Awning', 'Dometic', '4/2/2026', 80, 80, 0, 0), "
             "(12, 'Toad', 'Hitch', 'Fleetwood', '5/3/2022', 50, 50, 0, 5)");
        // Plain SQL inserts do not add to the cost sums, so each service is posted here as a new
        // one, with no earlier cost to replace. Without this the sums would hold nothing for a
        // delete to take back out.
        platform::RecordSet rs = Data::MainDB->sqlSelect(QStringLiteral("SELECT * FROM t_service"));
        for (; !rs.eof(); rs.moveNext()) {
            GlobalModule::ServiceCost c;
            c.amount = rs.field("cost").toDouble();
            c.labor = rs.field("cost_labor").toDouble();
            c.parts = rs.field("cost_parts").toDouble();
            c.vehicle = rs.field("vehicle").toString();
            c.date = rs.field("serv_comp_date").toString();
            c.component = rs.field("component").toString();
            c.vendor = rs.field("serv_vendor").toString();
            ASSERT_TRUE(GlobalModule::PostServiceChange(std::nullopt, c));
        }
        // A picture belongs to the row that owner and ownerid name together; the number alone does
        // not say in which table its owner is.
        exec("INSERT INTO t_picture277 (owner, ownerid, picturename) VALUES ('part', 1, 'roof'), "
             "('part', 3, 'hitch'), ('serv', 10, 'bill'), ('serv', 11, 'awning bill'), ('serv', 12, 'toad bill'), "
             "('enha', 5, 'solar'), ('enha', 6, 'toad lights')");
        exec("INSERT INTO t_fuel (vehicle) VALUES ('Bounder'), ('Bounder'), ('Toad')");
        exec("INSERT INTO t_def (vehicle) VALUES ('Bounder'), ('Toad')");
        exec("INSERT INTO tires (vehicle) VALUES ('Bounder'), ('Toad')");
        // The Bounder appears in both trips but is the vehicle of the first alone. In the second
        // it is towed, which does not make that trip its own.
        exec("INSERT INTO trip_DBT (id, vehicle, tow_vehicle) VALUES (1, 'Bounder', 'Toad'), (2, 'Toad', 'Bounder')");
        exec("INSERT INTO tripstop (tripid, why) VALUES (1, 'fuel'), (1, 'lunch'), (2, 'view')");
        exec("INSERT INTO weight_mh (vehicle, vendor) VALUES ('Bounder', 'CAT Scale')");
        // Vehicle and vendor share the name Bounder here, so that a vendor delete can be shown to
        // match the vendor column and not the vehicle column.
        exec("INSERT INTO weight_tt (vehicle, vendor) VALUES ('Bounder', 'Bounder')");
        exec("INSERT INTO t_enhancement (ID, vehicle, title) VALUES (5, 'Bounder', 'Solar'), (6, 'Toad', 'Lights')");
        exec("INSERT INTO t_enh_idc (ownerid, cost) VALUES (5, 12), (6, 3)");
        exec("INSERT INTO FusePart (part_name) VALUES ('Roof')");
        // Together with the next statement this makes three fuses: Blade and Glass for the
        // Bounder, Glass for the Toad.
        exec("INSERT INTO Fuses (VehicleID, Type) SELECT id, 'Blade' FROM t_vehicle WHERE name = 'Bounder'");
        exec("INSERT INTO Fuses (VehicleID, Type) SELECT id, 'Glass' FROM t_vehicle");
        GlobalModule::ClearDeleteRefresh();
    }

    void TearDown() override
    {
        // The callbacks from watchRefreshes hold the address of this fixture and are kept outside
        // it, so they have to go before it does. Left in place, a delete in a later test would
        // call into a destroyed object.
        GlobalModule::ClearDeleteRefresh();
        OpenDataFixture::TearDown();
    }

    // Also used to read a single number out of a row, such as an enhance_id.
    qint64 count(const QString& sql) { return scalar(sql).toInt64(); }

    // Everything a delete could touch, to compare before and after.
    QMap<QString, QString> snapshot()
    {
        // Keyed by table, so that a test can take out the one table it expects to change and
        // compare all the others at once.
        QMap<QString, QString> out;
        // The three counter tables belong to the comparison because a rolled back delete must
        // restore the cost sums along with the rows.
        for (const char* table : {"t_vehicle", "t_vendor", "t_parts", "t_service", "t_picture277", "t_fuel", "t_def",
                                  "tires", "trip_DBT", "tripstop", "weight_mh", "weight_tt", "t_enhancement",
                                  "t_enh_idc", "FusePart", "Fuses", "vehiclecounters", "partcounters", "vendorcounters"}) {
            platform::RecordSet rs = Data::MainDB->sqlSelect(QStringLiteral("SELECT * FROM ") + table);
            QStringList rows;
            for (; !rs.eof(); rs.moveNext()) {
                QStringList cells;
                for (int i = 0; i < rs.columnCount(); ++i)
                    cells << rs.column(i).toString();
                rows << cells.join('|');
            }
            out.insert(QString::fromUtf8(table), rows.join('\n'));
        }
        return out;
    }

    // Deletes the vehicle row through its record class, as the Vehicles page does.
    static bool deleteVehicleRow(const QString& name)
    {
        for (const auto& v : Data::t_vehicle::List(QStringLiteral("name = ?"), QString(), {name}))
            v->Delete();
        // The answer is true even when no row had the name, so a failure can reach DeleteSub only
        // as an exception.
        return true;
    }

    // Scripts the first questions of a vehicle delete, as many as answered says: all but the last
    // are agreed to, and the last gets the given button. With Cancel and 5 that is four agreements
    // and then a cancel, and a sixth question would find no script.
    void expectVehicleQuestions(Button last, int answered)
    {
        // In the order of the vehicle's checks, with the Bounder's counts from SetUp: parts 1 and
        // 2, services 10 and 11, two fills, and one row in each of the rest. Weight comes twice
        // because there are two weight tables.
        const char* texts[] = {
            "There are 2 Components records that use this Vehicle Record.",
            "There are 2 Service records that use this Vehicle Record.",
            "There are 2 Vehicle Fuel records that use this Vehicle Record.",
            "There is 1 Vehicle DEF record that use this Vehicle Record.",
            "There is 1 Tires record that use this Vehicle Record.",
            "There is 1 Trip record that use this Vehicle Record.",
            "There is 1 Weight record that use this Vehicle Record.",
            "There is 1 Weight record that use this Vehicle Record.",
            "There is 1 Enhancements record that use this Vehicle Record.",
        };
        for (int i = 0; i < answered; ++i)
            dialogs.expect(QString::fromUtf8(texts[i]) + kDelete, i + 1 == answered ? last : Button::Action);
    }

    QStringList refreshed;
    void watchRefreshes()
    {
        // Registered under the name in capitals while the check's own spelling is recorded, so a
        // refresh has to be found whatever the case. The name is copied into the callback, which
        // runs long after this loop has ended.
        for (const auto& check : GlobalModule::VehicleDeleteChecks())
            GlobalModule::SetDeleteRefresh(check.table.toUpper(), [this, t = check.table] { refreshed << t; });
    }
};

TEST_F(DependentDeletesTest, CancelAtAnyQuestionDeletesNothing)
{
    watchRefreshes();
    const auto before = snapshot();
    // The first, a middle and the last question; even after eight agreements nothing may have been
    // deleted yet.
    for (int cancelAt : {1, 5, 9}) {
        expectVehicleQuestions(Button::Cancel, cancelAt);
        bool ownDeleteRan = false;
        // True tells the caller that the delete did not happen. The lambda's assignment both notes
        // that it ran and gives the true that would report success.
        EXPECT_TRUE(GlobalModule::DeleteSub(GlobalModule::VehicleDeleteChecks(), QStringLiteral("Bounder"),
                                            QStringLiteral("Vehicle"), [&] { return ownDeleteRan = true; }));
        dialogs.verifyAllShown();
        EXPECT_FALSE(ownDeleteRan);
    }
    // That is 1 + 5 + 9 boxes: no question follows a cancel, and the cancel brings no message of
    // its own.
    EXPECT_EQ(dialogs.shown().size(), 15u);
    EXPECT_EQ(snapshot(), before);
    EXPECT_TRUE(refreshed.isEmpty());
    EXPECT_FALSE(Data::MainDB->inTransaction());
}

TEST_F(DependentDeletesTest, AgreeingToEveryQuestionDeletesTheVehicleWithAllItsRecords)
{
    watchRefreshes();
    expectVehicleQuestions(Button::Action, 9);
    EXPECT_FALSE(GlobalModule::DeleteSub(GlobalModule::VehicleDeleteChecks(), QStringLiteral("Bounder"),
                                         QStringLiteral("Vehicle"), [] { return deleteVehicleRow("Bounder"); }));
    dialogs.verifyAllShown();
    EXPECT_FALSE(Data::MainDB->inTransaction());

    EXPECT_EQ(count("SELECT count(*) FROM t_vehicle WHERE name = 'Bounder'"), 0);
    for (const char* table : {"t_parts", "t_service", "t_fuel", "t_def", "tires", "trip_DBT", "weight_mh",
                              "weight_tt", "t_enhancement"}) {
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM ") + table + " WHERE vehicle = 'Bounder'"), 0) << table;
        // The Toad keeps its one row per table; SetUp gave it no weighings, hence the 0 for the
        // two weight tables. The name is made a QString because comparing two char pointers would
        // compare addresses.
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM ") + table + " WHERE vehicle = 'Toad'"),
                  QString(table) == "weight_mh" || QString(table) == "weight_tt" ? 0 : 1)
            << table;
    }
    // The vehicle's fuses stay, unasked (the Fuses page lists them under All).
    EXPECT_EQ(scalar("SELECT group_concat(Type) FROM (SELECT Type FROM Fuses ORDER BY ID)").toString(),
              QStringLiteral("Blade,Glass,Glass"));
    // Stops go with their trips; pictures and indirect costs with their owners.
    EXPECT_EQ(count("SELECT count(*) FROM tripstop"), 1);
    // Gone are roof with part 1, bill and awning bill with services 10 and 11, and solar with
    // enhancement 5.
    EXPECT_EQ(scalar("SELECT group_concat(picturename, ',') FROM (SELECT picturename FROM t_picture277 ORDER BY id)")
                  .toString(),
              QStringLiteral("hitch,toad bill,toad lights"));
    EXPECT_EQ(count("SELECT count(*) FROM t_enh_idc"), 1);
    // The Toad's records that were linked to the Bounder's project are kept, unlinked.
    EXPECT_EQ(count("SELECT enhance_id FROM t_service WHERE id = 12"), 0);
    EXPECT_EQ(count("SELECT enhance_id FROM t_parts WHERE id = 3"), 0);
    // Records that only mention the vehicle stay.
    EXPECT_EQ(count("SELECT count(*) FROM trip_DBT WHERE tow_vehicle = 'Bounder'"), 1);

    // The deleted services are taken out of every sum, 2026 column included.
    auto sum = [&](const char* table, const char* row, const char* column) {
        // Reads one cell of a counter table. Besides the rows for single names there are rows such
        // as total and total_labor, which sum over all of them.
        return scalar(QStringLiteral("SELECT ") + column + " FROM " + table + " WHERE name = '" + row + "'")
            .toDouble();
    };
    EXPECT_DOUBLE_EQ(sum("vehiclecounters", "Bounder", "total"), 0);
    EXPECT_DOUBLE_EQ(sum("vehiclecounters", "Bounder", "cost_2026"), 0);
    // Fleetwood had 300 from service 10 and 50 from service 12; the Toad's 50 is what stays.
    EXPECT_DOUBLE_EQ(sum("vendorcounters", "Fleetwood", "total"), 50);
    EXPECT_DOUBLE_EQ(sum("partcounters", "Roof_parts", "cost_2021"), 0);
    // Service 12 is the one left, so each table must come to the same: 50 in total, all of it
    // labor and in 2022, with the 80 of labor from service 11 gone from 2026.
    for (const char* table : {"vehiclecounters", "partcounters", "vendorcounters"}) {
        EXPECT_DOUBLE_EQ(sum(table, "total", "total"), 50) << table;
        EXPECT_DOUBLE_EQ(sum(table, "total_labor", "cost_2022"), 50) << table;
        EXPECT_DOUBLE_EQ(sum(table, "total_labor", "cost_2026"), 0) << table;
    }

    // Built from the checks in their order, with a table named by several checks listed once, as
    // one refresh per table is enough.
    QStringList expected;
    for (const auto& check : GlobalModule::VehicleDeleteChecks())
        if (!expected.contains(check.table))
            expected << check.table;
    EXPECT_EQ(refreshed, expected);
}

// The same nine questions and no error box: deleting a vehicle must not depend on this table being
// there.
TEST_F(DependentDeletesTest, AFileWithoutTheFuseTableHasNoFusesToAskAbout)
{
    exec("DROP TABLE Fuses");
    expectVehicleQuestions(Button::Action, 9);
    EXPECT_FALSE(GlobalModule::DeleteSub(GlobalModule::VehicleDeleteChecks(), QStringLiteral("Bounder"),
                                         QStringLiteral("Vehicle"), [] { return deleteVehicleRow("Bounder"); }));
    dialogs.verifyAllShown();
    EXPECT_EQ(count("SELECT count(*) FROM t_vehicle WHERE name = 'Bounder'"), 0);
}

TEST_F(DependentDeletesTest, AFailureMidwayRollsEverythingBack)
{
    const auto before = snapshot();
    // RAISE(ABORT) makes the delete on tires fail with this text. All nine questions still come
    // first, because nothing is deleted until the last one has been answered.
    exec("CREATE TRIGGER keep_tires BEFORE DELETE ON tires BEGIN SELECT RAISE(ABORT, 'tires are locked'); END");
    expectVehicleQuestions(Button::Action, 9);
    // The page's own words, then the text of the database error, and on the second line the
    // routine that failed.
    dialogs.expect(QStringLiteral("Error deleting tires record: tires are locked\nTireContainerControl.TiresdeleteVehicle"));
    bool ownDeleteRan = false;
    EXPECT_TRUE(GlobalModule::DeleteSub(GlobalModule::VehicleDeleteChecks(), QStringLiteral("Bounder"),
                                        QStringLiteral("Vehicle"), [&] { return ownDeleteRan = true; }));
    dialogs.verifyAllShown();
    EXPECT_FALSE(ownDeleteRan);
    EXPECT_FALSE(Data::MainDB->inTransaction());
    // Equal snapshots show that deletes already carried out in other tables were undone as well.
    EXPECT_EQ(snapshot(), before);
}

// A vehicle's weighings, tires and fills that cannot be deleted are
// reported in their pages' words, row by row where those pages go row by
// row; nothing of the vehicle goes.
TEST_F(DependentDeletesTest, RowsThatCannotBeDeletedSaySoInTheirPagesWords)
{
    const auto before = snapshot();
    const struct {
        const char* table;
        const char* message;
        int times;   // one box per row the page deletes one by one
    } cases[] = {
        {"weight_mh", "Error deleting MH_Weight record: rows are locked\nWeightContainerControl.MHdeleteVehicle", 1},
        {"weight_tt", "Error deleting TT-Weight record: rows are locked\nWeightContainerControl.TTdeleteVehicle", 1},
        {"tires", "Error deleting tires record: rows are locked\nTireContainerControl.TiresdeleteVehicle", 1},
        {"t_fuel", "Could not delete Fuel data: rows are locked\nccFuel_Data.FueldeleteVehicle", 2},
        {"t_def", "Could not delete DEF data: rows are locked\nccDEF_DEF.DEFdeleteVehicle", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        exec(QStringLiteral("CREATE TRIGGER keep BEFORE DELETE ON %1 BEGIN SELECT RAISE(ABORT, 'rows are locked'); END")
                 .arg(QLatin1String(c.table))
                 .toUtf8()
                 .constData());
        expectVehicleQuestions(Button::Action, 9);
        // The trigger's ABORT undoes the failing statement but leaves the transaction open, so the
        // walk goes on to the next row. The Bounder's two fills therefore bring two boxes.
        for (int i = 0; i < c.times; ++i)
            dialogs.expect(QString::fromUtf8(c.message));
        EXPECT_TRUE(GlobalModule::DeleteSub(GlobalModule::VehicleDeleteChecks(), QStringLiteral("Bounder"),
                                            QStringLiteral("Vehicle"), [] { return deleteVehicleRow("Bounder"); }));
        dialogs.verifyAllShown();
        EXPECT_FALSE(Data::MainDB->inTransaction());
        EXPECT_EQ(snapshot(), before);
        // Dropped so that the next round can create its trigger under the same name, with just one
        // table refusing at a time.
        exec("DROP TRIGGER keep");
    }
}

// The rows a page deletes one by one are looked up first: a lookup that
// fails gets the database box naming the page's routine, a deletion that
// fails the page's own words, once; nothing of the vehicle goes.
TEST_F(DependentDeletesTest, AFailedLookupOrDeletionOfAPagesRowsIsToldInItsWords)
{
    const auto before = snapshot();
    // A failed SELECT gives the plain database text with the routine's name, a failed DELETE the
    // page's sentence around that text.
    const struct {
        const char* statement;
        const char* message;
    } cases[] = {
        {"SELECT rowid FROM weight_mh", "interrupted\nWeightContainerControl.MHdeleteVehicle"},
        {"DELETE FROM weight_mh", "Error deleting MH_Weight record: interrupted\nWeightContainerControl.MHdeleteVehicle"},
        {"SELECT rowid FROM weight_tt", "interrupted\nWeightContainerControl.TTdeleteVehicle"},
        {"DELETE FROM weight_tt", "Error deleting TT-Weight record: interrupted\nWeightContainerControl.TTdeleteVehicle"},
        {"SELECT rowid FROM tires", "interrupted\nTireContainerControl.TiresdeleteVehicle"},
        {"SELECT rowid FROM t_fuel", "interrupted\nccFuel_Data.FueldeleteVehicle"},
        // The first of two fills: the walk ends with the transaction.
        {"DELETE FROM t_fuel", "Could not delete Fuel data: interrupted\nccFuel_Data.FueldeleteVehicle"},
        {"SELECT rowid FROM t_def", "interrupted\nccDEF_DEF.DEFdeleteVehicle"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.statement);
        expectVehicleQuestions(Button::Action, 9);
        dialogs.expect(QString::fromUtf8(c.message));
        {
            // The fault interrupts the first statement that begins with these words. SQLite rolls
            // back the whole transaction when a write in it is interrupted, unlike the trigger's
            // ABORT, so the second fill is not tried and one box is all there is.
            testing_support::StatementFault fault(Data::MainDB->handle(), c.statement);
            EXPECT_TRUE(GlobalModule::DeleteSub(GlobalModule::VehicleDeleteChecks(), QStringLiteral("Bounder"),
                                                QStringLiteral("Vehicle"), [] { return deleteVehicleRow("Bounder"); }));
            // Shows that the statement was really reached, so the box came from this fault and not
            // from some other failure.
            EXPECT_EQ(fault.fired(), 1);
        }
        dialogs.verifyAllShown();
        EXPECT_FALSE(Data::MainDB->inTransaction());
        EXPECT_EQ(snapshot(), before);
    }
}

TEST_F(DependentDeletesTest, AVendorsWeighingThatCannotBeDeletedKeepsTheVendor)
{
    // SetUp has a weighing made at CAT Scale but no vendor of that name. The vendor is added
    // before the snapshot, which must contain it for the final comparison to prove that it was
    // kept.
    exec("INSERT INTO t_vendor (name) VALUES ('CAT Scale')");
    exec("CREATE TRIGGER keep BEFORE DELETE ON weight_mh BEGIN SELECT RAISE(ABORT, 'rows are locked'); END");
    const auto before = snapshot();
    dialogs.expect(QStringLiteral("There is 1 Weight record that use this Vendor Record.") + kDelete);
    dialogs.expect(
        QStringLiteral("Error deleting MH_Weight record: rows are locked\nWeightContainerControl.MHdeleteVehicle"));
    EXPECT_TRUE(GlobalModule::DeleteSub(GlobalModule::VendorDeleteChecks(), QStringLiteral("CAT Scale"),
                                        QStringLiteral("Vendor"), [] {
                                            Data::MainDB->sqlExecute("DELETE FROM t_vendor WHERE name = 'CAT Scale'");
                                            // The failure of a plain statement is read from the
                                            // connection's error state, and DeleteSub learns of it
                                            // through this result.
                                            return !Data::MainDB->error();
                                        }));
    dialogs.verifyAllShown();
    EXPECT_FALSE(Data::MainDB->inTransaction());
    EXPECT_EQ(snapshot(), before);
}

TEST_F(DependentDeletesTest, TheRecordsOwnDeleteFailingRollsEverythingBack)
{
    const auto before = snapshot();
    // The own delete can fail in two ways: returning false stops quietly, without a box, while an
    // exception is reported with its text and the name of DeleteSub. Both must undo the dependent
    // deletes made before it.
    const std::vector<std::pair<const char*, std::function<bool()>>> failures{
        {nullptr, [] { return false; }},
        {"refused\nGlobalModule.DeleteSub",
         []() -> bool {
             // The vehicle's row is removed before the throw, so the rollback has to bring it back
             // too.
             deleteVehicleRow("Bounder");
             throw ZRB_ActiveRecord::DatabaseException(QStringLiteral("refused"), QString());
         }},
    };
    for (const auto& [message, ownDelete] : failures) {
        expectVehicleQuestions(Button::Action, 9);
        if (message)
            dialogs.expect(QString::fromUtf8(message));
        EXPECT_TRUE(GlobalModule::DeleteSub(GlobalModule::VehicleDeleteChecks(), QStringLiteral("Bounder"),
                                            QStringLiteral("Vehicle"), ownDelete));
        dialogs.verifyAllShown();
        EXPECT_FALSE(Data::MainDB->inTransaction());
        EXPECT_EQ(snapshot(), before);
    }
    // The record layer is usable again afterwards.
    Data::t_vendor v;
    v.sname = QStringLiteral("Winnebago");
    v.Save();
    EXPECT_EQ(count("SELECT count(*) FROM t_vendor WHERE name = 'Winnebago'"), 1);
}

TEST_F(DependentDeletesTest, VendorAndComponentDeletesKeepTheRecordsThatNameThemButAVendorsWeighings)
{
    watchRefreshes();
    const QString keep = QStringLiteral("\n\nThey are not deleted and keep the Vendor's name. "
                                        "Do you want to go on with the delete?");
    const QString keepOne = QStringLiteral("\n\nIt is not deleted and keeps the Vendor's name. "
                                           "Do you want to go on with the delete?");
    // Parts 1 and 3 carry the maker's name, one vehicle has it as make and the other as chassis
    // maker, and services 10 and 12 were done there.
    dialogs.expect(QStringLiteral("There are 2 Components records that use this Vendor Record.") + keep);
    dialogs.expect(QStringLiteral("There is 1 Vehicle record that use this Vendor Record.") + keepOne);
    dialogs.expect(QStringLiteral("There is 1 Vehicle record that use this Vendor Record.") + keepOne);
    dialogs.expect(QStringLiteral("There are 2 Service records that use this Vendor Record.") + keep);
    auto before = snapshot();
    EXPECT_FALSE(GlobalModule::DeleteSub(GlobalModule::VendorDeleteChecks(), QStringLiteral("Fleetwood"),
                                         QStringLiteral("Vendor"), [] {
                                             Data::MainDB->sqlExecute("DELETE FROM t_vendor WHERE name = 'Fleetwood'");
                                             return !Data::MainDB->error();
                                         }));
    dialogs.verifyAllShown();
    auto after = snapshot();
    // Taking the table out of both maps checks that the vendor list changed and leaves the rest to
    // be compared as a whole, which shows that the kept records still carry the name.
    EXPECT_NE(after.take("t_vendor"), before.take("t_vendor"));
    EXPECT_EQ(after, before);
    EXPECT_EQ(count("SELECT count(*) FROM t_vendor"), 1);

    // A vendor takes the weighings made at it, and never those of a vehicle
    // that shares its name; the Weight page lists them again.
    dialogs.expect(QStringLiteral("There is 1 Weight record that use this Vendor Record.") + kDelete);
    before = snapshot();
    // No vendor row is called Bounder and the own delete is an empty function, yet the call
    // succeeds: with nothing of its own to run, the dependent rows are deleted all the same.
    EXPECT_FALSE(GlobalModule::DeleteSub(GlobalModule::VendorDeleteChecks(), QStringLiteral("Bounder"),
                                         QStringLiteral("Vendor"), {}));
    dialogs.verifyAllShown();
    EXPECT_EQ(count("SELECT count(*) FROM weight_tt"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM weight_mh WHERE vehicle = 'Bounder'"), 1);
    after = snapshot();
    EXPECT_NE(after.take("weight_tt"), before.take("weight_tt"));
    EXPECT_EQ(after, before);
    // The Fleetwood delete added nothing to this list, because its dependent rows were kept and no
    // page had lost any.
    EXPECT_EQ(refreshed, QStringList{QStringLiteral("weight_tt")});
    refreshed.clear();
    before = snapshot();

    // Cancel at a keeping question stops the delete as well.
    dialogs.expect(QStringLiteral("There is 1 Fuse record that use this Component Record.\n\nIt is not deleted and "
                                  "keeps the Component's name."));
    // The first question has already been agreed to, so this shows that a cancel counts at a later
    // one too. The Roof is named by one fuse part and by service 10.
    dialogs.expect(QStringLiteral("There is 1 Service record that use this Component Record.\n\nIt is not deleted "
                                  "and keeps the Component's name."),
                   Button::Cancel);
    EXPECT_TRUE(GlobalModule::DeleteSub(GlobalModule::ComponentDeleteChecks(), QStringLiteral("Roof"),
                                        QStringLiteral("Component"), [] { return false; }));
    dialogs.verifyAllShown();
    EXPECT_EQ(snapshot(), before);
    EXPECT_TRUE(refreshed.isEmpty());
}

TEST_F(DependentDeletesTest, AFailedCountStopsTheDeleteAfterItsErrorBox)
{
    const auto before = snapshot();
    // Three ways for a count to fail: an unknown table, an unknown column, and a name that is not
    // a plain identifier. The last is refused with a message of its own instead of an SQLite
    // error, since table and column names cannot be bound as parameters.
    const std::vector<std::pair<GlobalModule::DeleteCheck, QString>> broken{
        {{QStringLiteral("nowhere"), QStringLiteral("vehicle"), QStringLiteral("Lost")},
         QStringLiteral("no such table: nowhere\nGlobalModule.DeleteRecordCheck")},
        {{QStringLiteral("t_fuel"), QStringLiteral("driver"), QStringLiteral("Lost")},
         QStringLiteral("no such column: driver\nGlobalModule.DeleteRecordCheck")},
        {{QStringLiteral("t_fuel; DROP TABLE tires"), QStringLiteral("vehicle"), QStringLiteral("Lost")},
         QStringLiteral("Not a table and column: t_fuel; DROP TABLE tires, vehicle\nGlobalModule.DeleteRecordCheck")},
    };
    for (const auto& [check, message] : broken) {
        // The broken check stands between two good ones. The fuel question is asked, the error box
        // follows, and the tires check, which would find a row, must not be reached.
        const std::vector<GlobalModule::DeleteCheck> checks{
            {QStringLiteral("t_fuel"), QStringLiteral("vehicle"), QStringLiteral("Vehicle Fuel")},
            check,
            {QStringLiteral("tires"), QStringLiteral("vehicle"), QStringLiteral("Tires")},
        };
        dialogs.expect(QStringLiteral("There are 2 Vehicle Fuel records"));
        dialogs.expect(message);
        bool ownDeleteRan = false;
        EXPECT_TRUE(GlobalModule::DeleteSub(checks, QStringLiteral("Bounder"), QStringLiteral("Vehicle"),
                                            [&] { return ownDeleteRan = true; }));
        dialogs.verifyAllShown();
        EXPECT_FALSE(ownDeleteRan);
    }
    // Three rounds of two boxes each, the fuel question and the error.
    EXPECT_EQ(dialogs.shown().size(), 6u);
    EXPECT_EQ(snapshot(), before);
}

TEST_F(DependentDeletesTest, CountsAndAnswersOfOneCheck)
{
    // One name with both kinds of quote, and one that differs from Bounder in nothing but its
    // case.
    exec("INSERT INTO t_fuel (vehicle) VALUES ('Joe''s \"Rig\"'), ('bounder')");
    EXPECT_EQ(GlobalModule::DeleteRecordCheck("t_fuel", "vehicle", "Joe's \"Rig\""), 1);
    // Table and column names match in any case but the value does not: the two Bounder fills count
    // and bounder is left out.
    EXPECT_EQ(GlobalModule::DeleteRecordCheck("T_FUEL", "Vehicle", "Bounder"), 2);
    // The value is compared as text and not read as part of the statement; otherwise the condition
    // would hold for each row and the count would not be 0.
    EXPECT_EQ(GlobalModule::DeleteRecordCheck("t_fuel", "vehicle", "x' OR '1'='1"), 0);

    // Starts with a value that is no answer, to show that the answer is set even when there is
    // nothing to ask.
    QString answer = QStringLiteral("unset");
    EXPECT_FALSE(GlobalModule::DeleteCheckCount("t_fuel", "vehicle", "Nobody", "Vehicle Fuel", "Vehicle", answer));
    EXPECT_EQ(answer, QStringLiteral("OK"));
    EXPECT_TRUE(dialogs.shown().empty());

    dialogs.expect(QStringLiteral("There is 1 Vehicle Fuel record that use this Vehicle Record.") + kDelete);
    // The result says that rows were found, whichever button was pressed; the decision is in
    // answer, del for going on and can for cancel. With no rows the result is false and the answer
    // OK.
    EXPECT_TRUE(GlobalModule::DeleteCheckCount("t_fuel", "vehicle", "Joe's \"Rig\"", "Vehicle Fuel", "Vehicle", answer));
    EXPECT_EQ(answer, QStringLiteral("del"));
    // A scripted text may be just a part of the box's, as in the test above, so the whole text is
    // compared here.
    EXPECT_EQ(dialogs.shown().back().text,
              QStringLiteral("There is 1 Vehicle Fuel record that use this Vehicle Record.") + kDelete);
    EXPECT_EQ(dialogs.shown().back().actionButton, QStringLiteral("OK"));
    EXPECT_EQ(dialogs.shown().back().cancelButton, QStringLiteral("Cancel"));
    EXPECT_TRUE(dialogs.shown().back().alternateButton.isEmpty());

    dialogs.expect(QStringLiteral("There are 2 Vehicle Fuel records that use this Vehicle Record.") + kDelete,
                   Button::Cancel);
    EXPECT_TRUE(GlobalModule::DeleteCheckCount("t_fuel", "vehicle", "Bounder", "Vehicle Fuel", "Vehicle", answer));
    EXPECT_EQ(answer, QStringLiteral("can"));

    // Table and column decide together, in any case: a weighing goes with its vendor, while a
    // service stays when its vendor or component is deleted.
    EXPECT_TRUE(GlobalModule::DeleteCheckDeletes("TRIP_dbt", "Vehicle"));
    EXPECT_FALSE(GlobalModule::DeleteCheckDeletes("t_vehicle", "vehicle"));
    EXPECT_FALSE(GlobalModule::DeleteCheckDeletes("t_service", "component"));
    EXPECT_TRUE(GlobalModule::DeleteCheckDeletes("weight_mh", "vendor"));
    EXPECT_FALSE(GlobalModule::DeleteCheckDeletes("t_service", "serv_vendor"));
}

} // namespace
