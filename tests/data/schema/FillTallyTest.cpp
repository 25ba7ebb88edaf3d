// The fuel and DEF fills of each vehicle counted and added up in the file:
// kept right by the file's own triggers whatever writes the fills, with the
// fills SQL would add otherwise than a read of them counted apart, and not
// trusted once a part is gone.

#include "data/schema/FillTally.h"

#include "../OpenDataFixture.h"

#include <map>

namespace {

struct Sums {
    int fills = 0;
    double units = 0;
    double cost = 0;
    double distance = 0;
    int odd = 0;
};
using ByVehicle = std::map<QString, Sums>;

class FillTallyTest : public OpenDataFixture {
protected:
    ByVehicle kept(const QString& table)
    {
        ByVehicle out;
        const auto read = FillTally::Read(*Data::MainDB, table);
        EXPECT_TRUE(read.has_value());
        if (read)
            for (const FillTally::Vehicle& v : *read)
                out[v.vehicle] = {v.fills, v.units, v.cost, v.distance, v.odd};
        return out;
    }

    // The same added up from the fills now, as the list's totals add them.
    ByVehicle added(const QString& table, const QString& cost)
    {
        ByVehicle out;
        platform::RecordSet rs = Data::MainDB->sqlSelect(
            QStringLiteral("SELECT vehicle, gal, %1, distance, odometer FROM %2").arg(cost, table));
        for (; !rs.eof(); rs.moveNext()) {
            using Kind = platform::DbValue::Kind;
            const platform::DbValue vehicle = rs.column(0);
            const bool textVehicle = vehicle.kind() == Kind::Text;
            Sums& s = out[textVehicle ? vehicle.toString() : QString()];
            bool odd = !textVehicle;
            double figures[4];
            for (int i = 0; i < 4; ++i) {
                const platform::DbValue v = rs.column(i + 1);
                odd = odd || v.kind() == Kind::Text || v.kind() == Kind::Blob;
                figures[i] = v.isNull() ? 0 : v.toDouble();
            }
            ++s.fills;
            s.units += figures[0];
            s.cost += figures[1];
            if (figures[2] != figures[3])
                s.distance += figures[2];
            s.odd += odd;
        }
        return out;
    }

    void expectSame(const ByVehicle& a, const ByVehicle& b)
    {
        ASSERT_EQ(a.size(), b.size());
        for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j) {
            SCOPED_TRACE(i->first.toStdString());
            EXPECT_EQ(i->first, j->first);
            EXPECT_EQ(i->second.fills, j->second.fills);
            EXPECT_EQ(i->second.odd, j->second.odd);
            // What SQL made of an odd fill's figures is no one's total.
            if (i->second.odd != 0)
                continue;
            EXPECT_NEAR(i->second.units, j->second.units, 1e-9);
            EXPECT_NEAR(i->second.cost, j->second.cost, 1e-9);
            EXPECT_NEAR(i->second.distance, j->second.distance, 1e-9);
        }
    }
};

TEST_F(FillTallyTest, EveryWriteOfTheFillsKeepsTheSumsAsAddingThemUpWouldFindThem)
{
    for (const char* t : {"t_fuel:cost", "t_def:paid"}) {
        const QStringList names = QString::fromLatin1(t).split(QLatin1Char(':'));
        const QString table = names[0];
        const QString cost = names[1];
        SCOPED_TRACE(table.toStdString());
        // A prepared file has them, empty.
        EXPECT_TRUE(kept(table).empty());
        const char* writes[] = {
            // A first fill whose distance is its whole reading, figures
            // missing, whole numbers, names in two letter cases.
            "INSERT INTO %1 (id, vehicle, gal, %2, distance, odometer) VALUES "
            "(1, 'Bus', 20.5, 80.25, 1000, 1000), (2, 'Bus', 22.25, 90.5, 250, 1250), (3, 'bus', NULL, 10, NULL, 5), "
            "(4, 'Jeep', 3, 12, 40, NULL), (5, 'Jeep', 4.5, NULL, NULL, NULL)",
            // Odd: a vehicle stored as a number, a figure stored as text.
            "INSERT INTO %1 (id, vehicle, gal, %2, distance, odometer) VALUES "
            "(6, 12, 1, 1, 1, 2), (7, 'Jeep', '12 gal', 5, 6, 7)",
            "UPDATE %1 SET gal = 30.125 WHERE id = 2",
            "UPDATE %1 SET %2 = %2 * 2 WHERE vehicle = 'Bus'",
            "UPDATE %1 SET distance = odometer WHERE id = 4",          // now a whole reading
            "UPDATE %1 SET odometer = 2000 WHERE id = 1",              // no longer one
            "UPDATE %1 SET vehicle = 'Bounder' WHERE id = 3",          // to another vehicle
            "UPDATE %1 SET gal = 2 WHERE id = 7",                      // no longer odd
            "UPDATE %1 SET date = '1/2/2024', location = 'Pilot'",     // other columns
            "DELETE FROM %1 WHERE id = 3",                             // the last of a vehicle
            "DELETE FROM %1 WHERE id = 6",
        };
        for (const char* sql : writes) {
            SCOPED_TRACE(sql);
            exec(QString::fromLatin1(sql).arg(table, cost));
            expectSame(kept(table), added(table, cost));
        }
        const ByVehicle now = kept(table);
        EXPECT_EQ(now.size(), 2u);
        EXPECT_EQ(now.at(QStringLiteral("Jeep")).fills, 3);
        EXPECT_EQ(now.at(QStringLiteral("Jeep")).odd, 0);
        exec(QStringLiteral("DELETE FROM %1").arg(table));
        EXPECT_TRUE(kept(table).empty());
    }
}

TEST_F(FillTallyTest, AFileLackingAPartIsAddedUpAfreshAndUntilThenNotRead)
{
    exec(QStringLiteral("INSERT INTO t_fuel (vehicle, gal, cost, distance, odometer) VALUES "
                        "('Bus', 10, 40, 100, 1100), ('Bus', 12, 50, 120, 1220), ('Jeep', 5, 20, 50, 50)"));
    // Written while a trigger was missing: the sums can no longer be trusted.
    exec(QStringLiteral("DROP TRIGGER t_fuel_vehicle_sums_update"));
    exec(QStringLiteral("UPDATE t_fuel SET gal = 11 WHERE gal = 10"));
    EXPECT_FALSE(FillTally::Read(*Data::MainDB, QStringLiteral("t_fuel")).has_value());
    EXPECT_TRUE(FillTally::Read(*Data::MainDB, QStringLiteral("t_def")).has_value());
    EXPECT_TRUE(FillTally::Ensure(*Data::MainDB));
    expectSame(kept(QStringLiteral("t_fuel")), added(QStringLiteral("t_fuel"), QStringLiteral("cost")));
    EXPECT_DOUBLE_EQ(kept(QStringLiteral("t_fuel")).at(QStringLiteral("Bus")).units, 23);
    EXPECT_DOUBLE_EQ(kept(QStringLiteral("t_fuel")).at(QStringLiteral("Jeep")).distance, 0);

    // The table itself gone: made and added up again.
    exec(QStringLiteral("DROP TABLE t_fuel_vehicle_sums"));
    EXPECT_FALSE(FillTally::Read(*Data::MainDB, QStringLiteral("t_fuel")).has_value());
    EXPECT_TRUE(FillTally::Ensure(*Data::MainDB));
    expectSame(kept(QStringLiteral("t_fuel")), added(QStringLiteral("t_fuel"), QStringLiteral("cost")));
}

} // namespace
