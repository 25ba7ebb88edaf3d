/*
 * Starts the app, checks which pages sit at two of the main window's indexes, and follows the fuse
 * export from its menu item to the text of the written file. The menus are updated before the item
 * is examined. The folder answer and the expected message are queued before the item is triggered,
 * so that both are ready while the export runs.
 */
#include "AppFixture.h"

#include "app/MainMenuBar.h"
#include "pages/fuses/FuseContainerControl.h"
#include "pages/tires/TireContainerControl.h"

#include <QAction>
#include <QDir>
#include <QFile>

namespace {

class TiresAndFusesWiringTest : public StartedAppFixture {};

TEST_F(TiresAndFusesWiringTest, BothPagesAreInstalledAndFileExportWritesTheFuses)
{
    ASSERT_TRUE(startExpectingWelcome());
    MainWindow* w = App::instance().Window();
    ASSERT_NE(qobject_cast<TireContainerControl*>(w->Page(4)), nullptr);
    ASSERT_NE(qobject_cast<FuseContainerControl*>(w->Page(6)), nullptr);
    // The fuse table exists from the start.
    Data::MainDB->sqlExecute(QStringLiteral("INSERT INTO Fuses (VehicleID, Type, Size, Amps, Installed, Spare)"
                                            " VALUES (1, 'Blade', 'Mini', 7.5, 4, 2)"));
    ASSERT_FALSE(Data::MainDB->error()) << Data::MainDB->errorMessage().toStdString();

    w->UpdateMenus();
    QAction* fuses = w->Menus()->Item(QStringLiteral("FileExportFuses"));
    ASSERT_NE(fuses, nullptr);
    EXPECT_EQ(fuses->text(), QStringLiteral("Fuses\u2026"));
    EXPECT_TRUE(fuses->isEnabled());
    files.answers.push_back(tmp.path());
    dialogs.expect(QStringLiteral("Fuse records exported: 1"));
    fuses->trigger();
    dialogs.verifyAllShown();
    QFile f(QDir(tmp.path()).filePath(QStringLiteral("WMRL Export FuseDBT.csv")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The header numbers its columns from 0, and the inserted VehicleID is not among them.
    EXPECT_EQ(QString::fromUtf8(f.readAll()), QStringLiteral("0 type,1 size,2 amp,3 installed,4 spare\nBlade,Mini,7.5,4,2\n"));
}

} // namespace
