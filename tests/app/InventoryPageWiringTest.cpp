#include "AppFixture.h"

#include "app/MainMenuBar.h"
#include "pages/inventory/InventoryContainerControl.h"
#include "platform/widgets/ListBox.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMenu>

namespace {

class InventoryPageWiringTest : public StartedAppFixture {};

TEST_F(InventoryPageWiringTest, TheInventoryPageIsInstalledAndFileExportWritesItsSets)
{
    ASSERT_TRUE(startExpectingWelcome());
    MainWindow* w = App::instance().Window();
    auto* page = qobject_cast<InventoryContainerControl*>(w->Page(8));
    ASSERT_NE(page, nullptr);
    // The item table exists from the start.
    Data::MainDB->sqlExecute(QStringLiteral("INSERT INTO category_DBT (CAT_category) VALUES ('Tools')"));
    EXPECT_FALSE(Data::MainDB->error()) << Data::MainDB->errorMessage().toStdString();
    Data::MainDB->sqlExecute(QStringLiteral("SELECT count(*) FROM t_inventory_item"));
    EXPECT_FALSE(Data::MainDB->error());

    w->UpdateMenus();
    MainMenuBar* menus = w->Menus();
    ASSERT_NE(menus->Menu(QStringLiteral("FileExport")), nullptr);
    QAction* categories = menus->Item(QStringLiteral("FileExportInventoryCategories"));
    QAction* locations = menus->Item(QStringLiteral("FileExportInventoryLocations"));
    ASSERT_TRUE(categories && locations);
    EXPECT_EQ(categories->text(), QStringLiteral("Inventory Categories\u2026"));
    EXPECT_TRUE(categories->isEnabled());
    files.answers.push_back(tmp.path());
    dialogs.expect(QStringLiteral("Inventory records exported: 1"));
    categories->trigger();
    files.answers.push_back(tmp.path());
    dialogs.expect(QStringLiteral("Inventory Location records exported: 0"));
    locations->trigger();
    dialogs.verifyAllShown();
    for (const char* file : {"WMRL Export Inventory-Category.csv", "WMRL Export Inventory-Location.csv"})
        EXPECT_TRUE(QFile::exists(QDir(tmp.path()).filePath(QString::fromLatin1(file)))) << file;
}

} // namespace
