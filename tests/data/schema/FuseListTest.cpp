// The standard fuse list and storing its rows one at a time.

#include "SchemaFixture.h"

namespace {

using schema_test::SchemaFixture;

// The glass fuses close the list: 13 ratings from index 56 to 68 make up the 69 rows. Regular
// blade fuses have 14, the extra one being 35.
TEST(FuseList, HoldsTheSixtyNineStandardFusesInOrder)
{
    PrepareDB prep;
    QList<QStringList> list;
    prep.InitFuseDBT(list);

    ASSERT_EQ(list.size(), 69);
    EXPECT_EQ(list.first(), (QStringList{QStringLiteral("Blade"), QStringLiteral("Micro2"), QStringLiteral("5")}));
    EXPECT_EQ(list.at(56), (QStringList{QStringLiteral("Glass"), QStringLiteral("Regular"), QStringLiteral("0.5")}));
    EXPECT_EQ(list.last(), (QStringList{QStringLiteral("Glass"), QStringLiteral("Regular"), QStringLiteral("40")}));
    // Joins the ratings in list order, so a rating out of place fails as well as a missing one.
    auto amps = [&list](const char* type, const char* size) {
        QStringList out;
        for (const QStringList& row : list)
            if (row[0] == QLatin1String(type) && row[1] == QLatin1String(size))
                out << row[2];
        return out.join(QLatin1Char(','));
    };
    EXPECT_EQ(amps("Blade", "Regular"), QStringLiteral("0.5,1,2,3,4,5,7.5,10,15,20,25,30,35,40"));
    EXPECT_EQ(amps("Glass", "Regular"), QStringLiteral("0.5,1,2,3,4,5,7.5,10,15,20,25,30,40"));
    EXPECT_EQ(amps("Blade", "Maxi"), QStringLiteral("20,25,30,35,40,50,60,70,80,100,120"));
    EXPECT_EQ(amps("Blade", "Low-profile Mini"), amps("Blade", "Mini"));

    // A caller wanting a fresh list must pass an empty one: 69 rows and 69 more make 138.
    prep.InitFuseDBT(list);   // appends; never clears
    EXPECT_EQ(list.size(), 138);
}

class FuseCatalogueTest : public SchemaFixture {};

// Goes through a missing table, two new rows and a repeated row. The missing table and the repeat
// each bring a dialog and store nothing.
TEST_F(FuseCatalogueTest, StoresARowOnceAndComparesTextExactly)
{
    platform::Database& db = mainOn(tempPath(QStringLiteral("f.wmrl")));
    dialogs.expect(QStringLiteral("no such table: FuseDBT\nPrepareDB.InitFuseDBT2"));
    prep.InitFuseDBT2(QStringLiteral("Blade"), QStringLiteral("Micro2"), QStringLiteral("5"));

    exec(db, QStringLiteral("CREATE TABLE FuseDBT (mod_time varchar, version varchar, type varchar, size varchar, "
                            "amp varchar, installed integer, spare integer)"));
    // The amp column holds text, so this 7.50 and the 7.5 stored below are different fuses, which
    // makes two Mini rows at the end. Compared as numbers they would be equal and the second would
    // be refused.
    exec(db, QStringLiteral("INSERT INTO FuseDBT (type, size, amp) VALUES ('Blade', 'Mini', '7.50')"));
    prep.InitFuseDBT2(QStringLiteral("Blade"), QStringLiteral("Micro2"), QStringLiteral("5"));
    prep.InitFuseDBT2(QStringLiteral("Blade"), QStringLiteral("Mini"), QStringLiteral("7.5"));
    dialogs.expect(QStringLiteral("already have record: Blade  Micro2  5"));
    prep.InitFuseDBT2(QStringLiteral("Blade"), QStringLiteral("Micro2"), QStringLiteral("5"));

    platform::RecordSet rs = db.sqlSelect(QStringLiteral(
        "SELECT mod_time, version, installed, spare FROM FuseDBT WHERE size = 'Micro2'"));
    // One row from three attempts: the first had no table to go to and the last was a repeat.
    ASSERT_EQ(rs.rowCount(), 1);
    EXPECT_EQ(rs.column(0).toString(), QStringLiteral("2026-03-14 09:26:53"));
    EXPECT_EQ(rs.column(1).toString(), QStringLiteral("01"));
    // The kind is checked as well as the value, so that a column left NULL cannot pass for a
    // stored 0.
    EXPECT_EQ(rs.column(2).kind(), platform::DbValue::Kind::Integer);
    EXPECT_EQ(rs.column(2).toInt64(), 0);
    EXPECT_EQ(rs.column(3).toInt64(), 0);
    EXPECT_EQ(scalar(db, QStringLiteral("SELECT count(*) FROM FuseDBT WHERE size = 'Mini'")), 2);
}

} // namespace
