/*
 * Inserts one trip with one stop, runs the trip log export twice through its menu item, and reads
 * the stop file back.
 */
#include "AppFixture.h"

#include "app/MainMenuBar.h"
#include "pages/trips/TripLogContainerControl.h"
#include "platform/widgets/ListBox.h"

#include <QAction>
#include <QDir>
#include <QFile>

namespace {

class TripLogPageWiringTest : public StartedAppFixture {};

TEST_F(TripLogPageWiringTest, FileExportWritesTheTripAndStopFilesOnce)
{
    ASSERT_TRUE(startExpectingWelcome());
    Data::MainDB->sqlExecute(QStringLiteral("INSERT INTO trip_DBT (id, startlocation, vehicle) VALUES (7, 'Moab', 'B')"));
    Data::MainDB->sqlExecute(QStringLiteral("INSERT INTO tripstop (tripid, why) VALUES (7, 'Lunch')"));
    MainWindow* w = App::instance().Window();
    auto* trips = dynamic_cast<TripLogContainerControl*>(w->TripLogContainer());
    ASSERT_NE(trips, nullptr);
    w->SetPage(11);
    w->UpdateMenus();
    QAction* item = w->Menus()->Item(QStringLiteral("FileExportTripLog"));
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isEnabled());
    // Both runs write to the same folder, so a file that was appended to would hold the stop
    // twice. Each run queues its own folder answer and expected message.
    for (int run = 0; run < 2; ++run) {
        files.answers.push_back(tmp.path());
        dialogs.expect(QStringLiteral("TripLog records exported: 1"));
        item->trigger();
    }
    dialogs.verifyAllShown();
    QFile stops(QDir(tmp.path()).filePath(QStringLiteral("WMRL Export TripStop.csv")));
    ASSERT_TRUE(stops.open(QIODevice::ReadOnly));
    // The trip's id 7 comes out as old_tripid, and the columns that the insert left unset come out
    // empty.
    EXPECT_EQ(stops.readAll(), QByteArray("0 old_tripid,1 why,2 hours,3 minutes,4 note\n7,Lunch,,,\n"));
}

} // namespace
