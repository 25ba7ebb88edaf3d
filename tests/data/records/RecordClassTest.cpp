/*
 * Saves and loads t_vehicle records to show what Save stamps, how FindByID and List read rows
 * back, and how a failing select is reported. Each test gets a new database: SetUp creates the
 * file and the table, then connects ActiveRecord and maps the class, and from then on records need
 * no connection passed to them.
 */
#include "data/Data.h"
#include "data/activerecord/ZRB_ActiveRecord.h"
#include "data/records/t_vehicle.h"
#include "data/schema/SchemaTables.h"
#include "platform/Database.h"

#include "TestFixture.h"

namespace {

class RecordClassTest : public testing_support::AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        Data::MainDB = std::make_shared<platform::Database>();
        Data::MainDB->setDatabaseFile(tempPath(QStringLiteral("r.wmrl")));
        ASSERT_TRUE(Data::MainDB->createDatabaseFile());
        // The program's own vehicle table, made by its own statement.
        Data::MainDB->sqlExecute(SchemaTables::routine(SchemaTables::Table::t_vehicle).createSql);
        ASSERT_FALSE(Data::MainDB->error());
        ZRB_ActiveRecord::Connect(Data::MainDB);
        ZRB_ActiveRecord::Table(Data::MainDB.get(), QStringLiteral("t_vehicle"), &Data::t_vehicle::staticClassInfo());
    }
    void TearDown() override
    {
        // The global reference is dropped here so that it does not outlive the test.
        Data::MainDB.reset();
        AppFixture::TearDown();
    }
};

TEST_F(RecordClassTest, SaveStampsAndFindersReadBack)
{
    Data::t_vehicle v;
    v.sname = QStringLiteral("Big Rig");
    v.syear = QStringLiteral("2019");
    // The length is given because the data contains a zero byte, at which a plain C string would
    // end after four bytes.
    v.spic = QByteArray("\x89PNG\0\x01", 6);
    v.Save();
    // Save writes the version and time into the object too, not only into the row.
    EXPECT_EQ(v.sversion, QStringLiteral("277"));
    EXPECT_EQ(v.smod_time, QStringLiteral("2026-03-14 09:26:53"));

    auto found = Data::t_vehicle::FindByID(v.iid);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->sname, QStringLiteral("Big Rig"));
    EXPECT_EQ(found->spic, v.spic);
    // An unknown id gives null and, as the empty log shows, does not count as an error.
    EXPECT_FALSE(Data::t_vehicle::FindByID(99));
    EXPECT_TRUE(log.lines.isEmpty());

    Data::t_vehicle second;
    second.sname = QStringLiteral("O'Toad");
    second.Save();
    const auto byName = Data::t_vehicle::List(QStringLiteral("name = ?"), QStringLiteral("name"),
                                              {QStringLiteral("O'Toad")});
    ASSERT_EQ(byName.size(), 1u);
    EXPECT_EQ(byName[0]->iid, second.iid);
    // An order of blanks only is treated as no order at all.
    EXPECT_EQ(Data::t_vehicle::List(QString(), QStringLiteral("  ")).size(), 2u);
    const auto ordered = Data::t_vehicle::List(QString(), QStringLiteral("name DESC"));
    EXPECT_EQ(ordered.front()->sname, QStringLiteral("O'Toad"));

    // A loaded record saved again is stamped again.
    clock.time = clock.time.addSecs(60);
    found->Save();
    EXPECT_EQ(Data::MainDB->sqlSelect(QStringLiteral("SELECT mod_time FROM t_vehicle WHERE id = 1")).column(0).toString(),
              QStringLiteral("2026-03-14 09:27:53"));
}

TEST_F(RecordClassTest, AFailingSelectIsLoggedAndGivesNothing)
{
    // Blanks are not ignored in the condition, unlike in the order, so this select fails. The
    // caller gets an empty list, just as when nothing matches; only the log tells the two apart.
    EXPECT_TRUE(Data::t_vehicle::List(QStringLiteral("   ")).empty());
    ASSERT_EQ(log.lines.size(), 1);
    EXPECT_FALSE(log.lines[0].isEmpty());
    EXPECT_TRUE(Data::t_vehicle::List(QStringLiteral("no_column = 1")).empty());
    EXPECT_EQ(log.lines.size(), 2);
}

} // namespace
