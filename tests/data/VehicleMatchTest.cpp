#include "data/VehicleMatch.h"

#include "platform/RowReader.h"

#include "OpenDataFixture.h"

namespace {

class VehicleMatchTest : public OpenDataFixture {};

// With Bus and BUS stored, each holds only its own rows; a row no vehicle
// is named exactly ("bus") keeps the case-blind match, and "Bus 2" belongs
// to neither. A choice no vehicle is named exactly keeps the case-blind
// match. The SQL condition and the predicate agree.
TEST_F(VehicleMatchTest, TwinsHoldOnlyTheirOwnRows)
{
    exec("INSERT INTO t_vehicle (name) VALUES ('Bus'), ('BUS'), ('Bus 2')");
    exec("CREATE TABLE rows_t (vehicle TEXT)");
    exec("INSERT INTO rows_t VALUES ('Bus'), ('BUS'), ('bus'), ('Bus 2')");
    const QSet<QString> names = VehicleMatch::StoredNames();
    EXPECT_EQ(names, (QSet<QString>{"Bus", "BUS", "Bus 2"}));
    struct Case {
        QString chosen;
        Qt::CaseSensitivity cs;
        QStringList rows;
    };
    const Case cases[] = {
        {"Bus", Qt::CaseInsensitive, {"Bus", "bus"}},
        {"BUS", Qt::CaseInsensitive, {"BUS", "bus"}},
        {"Bus", Qt::CaseSensitive, {"Bus"}},
        {"Bus 2", Qt::CaseInsensitive, {"Bus 2"}},
        {"bUs", Qt::CaseInsensitive, {"Bus", "BUS", "bus"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen.toStdString());
        QStringList inCode;
        for (const QString row : {"Bus", "BUS", "bus", "Bus 2"})
            if (VehicleMatch::Matches(row, c.chosen, names, c.cs))
                inCode << row;
        EXPECT_EQ(inCode, c.rows);
        if (c.cs == Qt::CaseSensitive)
            continue;
        platform::RowReader rs(*Data::MainDB,
                               QStringLiteral("SELECT vehicle FROM rows_t WHERE ifnull(vehicle, '') = ? COLLATE NOCASE AND ")
                                   + VehicleMatch::NotOtherVehicleSql(QStringLiteral("ifnull(vehicle, '') COLLATE NOCASE"))
                                   + QStringLiteral(" ORDER BY rowid"),
                               {c.chosen, c.chosen, c.chosen});
        QStringList inSql;
        while (rs.next())
            inSql << rs.text(0);
        EXPECT_FALSE(Data::MainDB->error());
        EXPECT_EQ(inSql, c.rows);
    }
}

} // namespace
