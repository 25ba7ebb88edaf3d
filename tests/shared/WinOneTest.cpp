/*
 * Copies the standard fuse rows into a window's record list, then asks the window to store single
 * rows by index in a fresh database. It checks that a row is stored once, that a repeat is
 * reported in a dialog, and that an index past the end is refused.
 */
#include "shared/WinOne.h"

#include "data/Data.h"
#include "data/GlobalModule.h"
#include "data/schema/PrepareDB.h"
#include "platform/Database.h"
#include "platform/widgets/ListBox.h"

#include "TestFixture.h"

namespace {

class WinOneTest : public testing_support::AppFixture {
protected:
    void TearDown() override
    {
        // The database goes first, while the fixture it was set up under still stands.
        Data::MainDB.reset();
        AppFixture::TearDown();
    }
};

TEST_F(WinOneTest, StandardFuseRowsGoIntoTheCatalogueOnce)
{
    Data::MainDB = std::make_shared<platform::Database>();
    Data::MainDB->setDatabaseFile(tempPath(QStringLiteral("f.wmrl")));
    ASSERT_TRUE(Data::MainDB->createDatabaseFile());
    Data::MainDB->sqlExecute(QStringLiteral(
        "CREATE TABLE FuseDBT (id integer NOT NULL PRIMARY KEY, version varchar, mod_time varchar, type varchar, "
        "size varchar, amp varchar, installed integer, spare integer)"));
    PrepareDB prepare;
    QList<QStringList> fuses;
    prepare.InitFuseDBT(fuses);
    WinOne& w = WinOne::instance();
    EXPECT_EQ(&w, &WinOne::instance());
    EXPECT_EQ(w.wkLBServ->Heading(4), QStringLiteral("Status"));
    for (const QStringList& f : fuses)
        w.wkLBRecord->AddRow(f);
    ASSERT_EQ(w.wkLBRecord->ListCount(), 69);

    EXPECT_TRUE(w.InitFuseDBT2(prepare, 0));
    EXPECT_EQ(Data::MainDB->sqlSelect(QStringLiteral("SELECT type || '/' || size || '/' || amp FROM FuseDBT")).column(0)
                  .toString(),
              QStringLiteral("Blade/Micro2/5"));
    dialogs.expect(QStringLiteral("already have record: Blade  Micro2  5"));
    EXPECT_TRUE(w.InitFuseDBT2(prepare, 0));
    // The 69 rows have indexes 0 to 68, so 69 is the first one past the end. The repeat above
    // returned true although it stored nothing: the count stays 1.
    EXPECT_FALSE(w.InitFuseDBT2(prepare, 69));
    EXPECT_EQ(Data::MainDB->sqlSelect(QStringLiteral("SELECT count(*) FROM FuseDBT")).column(0).toInt64(), 1);
    w.close();
}

} // namespace
