/*
 * Generates small sample databases with tenyear::Generate and checks them through a connection of
 * their own. One test compares row counts and links between tables, one checks odometer chains and
 * cost totals, and one checks that the seed alone decides the content. Most checks count the rows
 * that break a rule and expect 0, so SQLite does the searching. Generation must come before the
 * connect, since a file that already exists is refused.
 */
#include "TenYearFile.h"

#include "data/Data.h"
#include "platform/Database.h"

#include "TestFixture.h"

#include <QFile>
#include <QImage>

#include <cmath>

namespace {

class TenYearFileTest : public testing_support::AppFixture {
protected:
    // Given both to Generate and to CountsFor, so the expected counts belong to the file that was
    // made.
    static constexpr double kScale = 0.02;

    // Returns the path even when generation fails, because the check inside is not fatal; the
    // caller's connect or its queries then fail in turn. Generate reports success with an empty
    // text and a failure with its reason. The name must be new within a test.
    QString generate(const QString& name, quint64 seed = 17)
    {
        tenyear::Options o;
        o.path = tempPath(name);
        o.seed = seed;
        o.scale = kScale;
        const QString why = tenyear::Generate(o);
        EXPECT_TRUE(why.isEmpty()) << why.toStdString();
        return o.path;
    }

    // The table name is joined into the statement unquoted, so pass only fixed names.
    static qint64 count(platform::Database& db, const char* table)
    {
        return db.sqlSelect(QStringLiteral("SELECT count(*) FROM ") + QLatin1String(table)).column(0).toInt64();
    }

    // Every row of the tables that carry the records, as one text.
    static QString content(platform::Database& db)
    {
        // Cells are written as hex, so the bar between them can't occur inside one, and picture
        // bytes survive as text. The fixed sort order matters: without it equal tables could give
        // different texts.
        QString all;
        for (const char* sql : {"SELECT * FROM t_vehicle ORDER BY id", "SELECT * FROM t_service ORDER BY id",
                                "SELECT * FROM t_fuel ORDER BY id", "SELECT * FROM t_picture277 ORDER BY id",
                                "SELECT * FROM CGSite ORDER BY cg_item", "SELECT * FROM vendorcounters ORDER BY name"}) {
            platform::RecordSet rs = db.sqlSelect(QString::fromLatin1(sql));
            for (; !rs.eof(); rs.moveNext())
                for (int c = 0; c < rs.columnCount(); ++c)
                    all += QString::fromLatin1(rs.cell(c).toBytes().toHex()) + QLatin1Char('|');
        }
        return all;
    }
};

TEST_F(TenYearFileTest, ASmallFileIsSoundAndHoldsTheRowsOfItsScale)
{
    platform::Database db;
    db.setDatabaseFile(generate(QStringLiteral("small.wmrl")));
    ASSERT_TRUE(db.connect());
    // SQLite answers with the single row "ok" when it finds no damage; otherwise the first row
    // describes a problem.
    EXPECT_EQ(db.sqlSelect(QStringLiteral("PRAGMA integrity_check")).column(0).toString(), QStringLiteral("ok"));
    EXPECT_EQ(Data::MainDB, nullptr);   // the shared connection is left as the test had it

    const tenyear::Counts want = tenyear::CountsFor(kScale);
    EXPECT_EQ(count(db, "t_vehicle"), want.vehicles);
    EXPECT_EQ(count(db, "t_vendor"), want.vendors);
    EXPECT_EQ(count(db, "t_parts"), want.components);
    EXPECT_EQ(count(db, "t_service"), want.services);
    EXPECT_EQ(count(db, "t_fuel"), want.fuelFills);
    EXPECT_EQ(count(db, "t_def"), want.defFills);
    EXPECT_EQ(count(db, "lp_DBT"), want.lpFills);
    EXPECT_EQ(count(db, "CampGround"), want.campgrounds);
    EXPECT_EQ(count(db, "CGHist"), want.visits);
    EXPECT_EQ(count(db, "CGReservations"), want.reservations);
    EXPECT_EQ(count(db, "CGBuz"), want.businesses);
    // Reservations and businesses belong to stored campgrounds, many to the home one.
    EXPECT_EQ(db.sqlSelect(QStringLiteral("SELECT count(*) FROM CGReservations WHERE campground NOT IN "
                                          "(SELECT tfCGName FROM CampGround)")).column(0).toInt64(), 0);
    EXPECT_EQ(db.sqlSelect(QStringLiteral("SELECT count(*) FROM CGBuz WHERE campground NOT IN "
                                          "(SELECT tfCGName FROM CampGround)")).column(0).toInt64(), 0);
    // More than a quarter of the reservations must be at the home campground, so that one
    // campground has a long list. The division is in whole numbers and rounds down.
    EXPECT_GT(db.sqlSelect(QStringLiteral("SELECT count(*) FROM CGReservations WHERE campground = '")
                           + QLatin1String(tenyear::kHomeCampground) + QStringLiteral("'")).column(0).toInt64(),
              want.reservations / 4);
    EXPECT_EQ(count(db, "tires"), want.tires);
    EXPECT_EQ(count(db, "Fuses"), want.fuses);
    // Every fuse belongs to a vehicle; every tire names one.
    EXPECT_EQ(db.sqlSelect(QStringLiteral("SELECT count(*) FROM Fuses WHERE VehicleID NOT IN (SELECT id FROM t_vehicle)"))
                  .column(0).toInt64(),
              0);
    EXPECT_EQ(db.sqlSelect(QStringLiteral("SELECT count(*) FROM tires WHERE vehicle NOT IN (SELECT name FROM t_vehicle)"))
                  .column(0).toInt64(),
              0);
    EXPECT_EQ(count(db, "t_inventory_item"), want.inventoryItems);
    EXPECT_EQ(count(db, "category_DBT"), want.inventoryCategories);
    EXPECT_EQ(count(db, "location_DBT"), want.inventoryLocations);
    // Weighings are spread over two tables, and only their sum is fixed by the scale.
    EXPECT_EQ(count(db, "weight_mh") + count(db, "weight_tt"), want.weighings);
    EXPECT_EQ(count(db, "t_enhancement"), want.enhancements);
    EXPECT_EQ(count(db, "t_enh_idc"), want.indirectCosts);
    EXPECT_EQ(count(db, "todolist_DBT"), want.tasks);
    EXPECT_EQ(count(db, "Note_Blob"), want.notes);
    EXPECT_EQ(count(db, "Note_Index"), want.notes);
    // Every project's links and costs belong to a project of the same vehicle.
    EXPECT_GT(db.sqlSelect(QStringLiteral("SELECT count(*) FROM t_service WHERE enhance_id <> 0")).column(0).toInt64(), 0);
    // The join keeps only services whose enhance_id finds a project, so those without one are not
    // counted as errors.
    EXPECT_EQ(db.sqlSelect(QStringLiteral("SELECT count(*) FROM t_service s JOIN t_enhancement e ON e.ID = s.enhance_id "
                                          "WHERE e.vehicle <> s.vehicle")).column(0).toInt64(), 0);
    EXPECT_EQ(db.sqlSelect(QStringLiteral("SELECT count(*) FROM t_parts p JOIN t_enhancement e ON e.ID = p.enhance_id "
                                          "WHERE e.vehicle <> p.vehicle")).column(0).toInt64(), 0);
    EXPECT_EQ(db.sqlSelect(QStringLiteral("SELECT count(*) FROM t_enh_idc WHERE ownerid NOT IN (SELECT ID FROM t_enhancement)"))
                  .column(0).toInt64(), 0);
    EXPECT_EQ(count(db, "trip_DBT"), want.trips);
    EXPECT_EQ(count(db, "tripstop"), want.tripStops);
    // Every stop belongs to a trip.
    EXPECT_EQ(db.sqlSelect(QStringLiteral("SELECT count(*) FROM tripstop WHERE tripid NOT IN (SELECT id FROM trip_DBT)"))
                  .column(0).toInt64(),
              0);
    // Pictures are kept in two places, the picture table and the pic column of the vehicles. The
    // length test leaves out empty and NULL columns.
    EXPECT_EQ(count(db, "t_picture277") + db.sqlSelect(QStringLiteral("SELECT count(*) FROM t_vehicle WHERE length(pic) > 0"))
                                               .column(0).toInt64(),
              want.pictures);
    EXPECT_GT(count(db, "CGSite"), want.campgrounds);
    EXPECT_GT(count(db, "CGarListAdds"), 0);
    // Every service's status and schedule are entries of the lists the page offers.
    EXPECT_EQ(db.sqlSelect(QStringLiteral("SELECT count(*) FROM t_service s, t_preferences p WHERE p.id = 1 AND "
                                          "(instr('*' || p.arservicestatus || '*', '*' || s.status || '*') = 0 OR "
                                          "instr('*' || p.arservsue || '*', '*' || s.scheduled_emergency || '*') = 0)"))
                  .column(0).toInt64(),
              0);
    // A blank status is searched for above as two stars, which a list with an empty entry would
    // contain, so blanks are counted separately.
    EXPECT_EQ(db.sqlSelect(QStringLiteral("SELECT count(*) FROM t_service WHERE status = ''")).column(0).toInt64(), 0);
    // Every service names a vehicle, component and vendor that exist.
    EXPECT_EQ(db.sqlSelect(QStringLiteral("SELECT count(*) FROM t_service s WHERE NOT EXISTS (SELECT 1 FROM t_parts p "
                                          "WHERE p.name = s.component AND p.vehicle = s.vehicle) OR NOT EXISTS "
                                          "(SELECT 1 FROM t_vendor v WHERE v.name = s.serv_vendor)"))
                  .column(0).toInt64(),
              0);

    // Pictures are real PNG files of 20 to 60 KB.
    platform::RecordSet pics = db.sqlSelect(QStringLiteral("SELECT picturedata FROM t_picture277 UNION ALL "
                                                           "SELECT pic FROM t_vehicle"));
    for (; !pics.eof(); pics.moveNext()) {
        const QByteArray png = pics.cell(0).toBytes();
        // Both limits are included: 20480 and 61440 bytes still pass.
        EXPECT_GE(png.size(), 20 * 1024);
        EXPECT_LE(png.size(), 60 * 1024);
        // Decoding the bytes proves more than the size does, as a block of random bytes gives a
        // null image.
        EXPECT_FALSE(QImage::fromData(png, "PNG").isNull());
    }
}

TEST_F(TenYearFileTest, OdometerChainsRiseAndTheYearlySumsMatchTheServices)
{
    platform::Database db;
    db.setDatabaseFile(generate(QStringLiteral("chains.wmrl")));
    ASSERT_TRUE(db.connect());

    for (const char* table : {"t_fuel", "t_def"}) {
        // Sorted by vehicle and then by reading, so the row before is the previous fill of the
        // same vehicle.
        platform::RecordSet rs = db.sqlSelect(QStringLiteral("SELECT vehicle, odometer, prevodmeter, distance, date "
                                                             "FROM %1 ORDER BY vehicle, odometer").arg(QLatin1String(table)));
        QString vehicle;
        double last = 0;
        for (; !rs.eof(); rs.moveNext()) {
            const double odo = rs.cell(1).toDouble();
            const double prev = rs.cell(2).toDouble();
            // The first row of a vehicle has no earlier fill to compare with. After a reading of
            // 1000, for example, a row at 1200 must carry 1000 as its previous reading and 200 as
            // its distance.
            if (rs.cell(0).toString() == vehicle) {
                EXPECT_EQ(prev, last) << table;
            }
            EXPECT_GT(odo, prev) << table;
            // Compared without a tolerance, so the stored distance must be exactly what the
            // subtraction gives.
            EXPECT_EQ(rs.cell(3).toDouble(), odo - prev) << table;
            // Set after the checks, since they still need the values of the row before.
            vehicle = rs.cell(0).toString();
            last = odo;
        }
    }
    // A service's reading is never below an earlier service's on the same vehicle.
    EXPECT_EQ(db.sqlSelect(QStringLiteral("SELECT count(*) FROM t_service a JOIN t_service b ON a.vehicle = b.vehicle "
                                          "AND a.id < b.id AND CAST(a.odmeter_serv AS integer) > CAST(b.odmeter_serv AS integer)"))
                  .column(0).toInt64(),
              0);

    // Half a cent of tolerance, because adding the same amounts in a different order can change
    // the last bits of a double.
    auto near = [](double a, double b) { return std::fabs(a - b) < 0.005; };
    const double all = db.sqlSelect(QStringLiteral("SELECT sum(cost) FROM t_service")).column(0).toDouble();
    // The three tables split the same costs by vehicle, part and vendor, so their total rows must
    // agree with one another and with the services.
    for (const char* table : {"vehiclecounters", "partcounters", "vendorcounters"}) {
        const double total = db.sqlSelect(QStringLiteral("SELECT total FROM %1 WHERE name = 'total'").arg(QLatin1String(table)))
                                 .column(0).toDouble();
        EXPECT_TRUE(near(total, all)) << table << " " << total << " " << all;
    }
    // The year is the last four characters of the completion date and also the end of a column
    // name: a date ending in 2021 is checked against cost_2021.
    platform::RecordSet byYear = db.sqlSelect(QStringLiteral(
        "SELECT substr(serv_comp_date, -4), sum(cost), sum(cost_labor) FROM t_service GROUP BY 1"));
    // With a single year the yearly split would be the same as the grand total and prove nothing
    // more.
    ASSERT_GT(byYear.rowCount(), 1);
    for (; !byYear.eof(); byYear.moveNext()) {
        const QString year = byYear.cell(0).toString();
        // Two inner selects bring both figures back as one row, and arg puts the year into both
        // places. The cost comes from the vehicle counters, the labour from the vendor counters.
        platform::RecordSet row = db.sqlSelect(
            QStringLiteral("SELECT (SELECT cost_%1 FROM vehiclecounters WHERE name = 'total'), "
                           "(SELECT cost_%1 FROM vendorcounters WHERE name = 'total_labor')").arg(year));
        EXPECT_TRUE(near(row.cell(0).toDouble(), byYear.cell(1).toDouble())) << year.toStdString();
        EXPECT_TRUE(near(row.cell(1).toDouble(), byYear.cell(2).toDouble())) << year.toStdString();
    }
    // A vehicle that has services but no counter row gives NULL here, so it isn't dropped from the
    // result as it would be in a join.
    platform::RecordSet perVehicle = db.sqlSelect(QStringLiteral(
        "SELECT s.vehicle, sum(s.cost), (SELECT total FROM vehiclecounters c WHERE c.name = s.vehicle) "
        "FROM t_service s GROUP BY s.vehicle"));
    for (; !perVehicle.eof(); perVehicle.moveNext())
        EXPECT_TRUE(near(perVehicle.cell(1).toDouble(), perVehicle.cell(2).toDouble()));
}

TEST_F(TenYearFileTest, TheSameSeedGivesTheSameRowsAndAnExistingFileIsRefused)
{
    const QString a = generate(QStringLiteral("a.wmrl"));
    const QString b = generate(QStringLiteral("b.wmrl"));
    // Only the seed and the name differ from the files above, so a difference in content is due to
    // the seed.
    const QString c = generate(QStringLiteral("c.wmrl"), 18);
    platform::Database da, db, dc;
    da.setDatabaseFile(a);
    db.setDatabaseFile(b);
    dc.setDatabaseFile(c);
    ASSERT_TRUE(da.connect() && db.connect() && dc.connect());
    EXPECT_EQ(content(da), content(db));
    // Guards against a generator that ignores its seed, which the equality above could not reveal.
    EXPECT_NE(content(da), content(dc));

    tenyear::Options again;
    again.path = a;
    again.scale = kScale;
    // Read before the second run, so that a refusal which first emptied or rewrote the file to
    // another length would be noticed.
    const qint64 size = QFile(a).size();
    EXPECT_FALSE(tenyear::Generate(again).isEmpty());
    EXPECT_EQ(QFile(a).size(), size);
}

} // namespace
