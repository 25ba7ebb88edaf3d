/*
 * Runs the started application to check that the inventory page, page 8 of the main window, is
 * wired to the export menu, the preferences and the Record menu. Each test starts the app first,
 * because the window and Data::MainDB are used straight after. Rows go in by plain SQL, the real
 * widgets and menu items are then operated, and the outcome is read from exported files,
 * preference values or the items' enabled state.
 */
#include "AppFixture.h"

#include "app/MainMenuBar.h"
#include "app/Preferences.h"
#include "pages/RecordEditor.h"
#include "pages/inventory/InventoryContainerControl.h"
#include "platform/widgets/ListBox.h"
#include "platform/widgets/PopupMenu.h"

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
    // qobject_cast gives null for a page of another class, so the assert that follows proves which
    // page sits at 8.
    auto* page = qobject_cast<InventoryContainerControl*>(w->Page(8));
    ASSERT_NE(page, nullptr);
    // The item table exists from the start.
    Data::MainDB->sqlExecute(QStringLiteral("INSERT INTO category_DBT (CAT_category) VALUES ('Tools')"));
    EXPECT_FALSE(Data::MainDB->error()) << Data::MainDB->errorMessage().toStdString();
    // The count itself is not read: a missing table would make the query fail, and that error is
    // what the next line looks for.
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
    // The folder and the expected message are queued before trigger(), as the export needs them
    // while it runs. The one category inserted above gives 1; no location was inserted, so the
    // second export reports 0 yet must still write its file.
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

TEST_F(InventoryPageWiringTest, TheFiltersChoicesReachThePreferencesFileWithItsNextSave)
{
    ASSERT_TRUE(startExpectingWelcome());
    MainWindow* w = App::instance().Window();
    Data::MainDB->sqlExecute(QStringLiteral("INSERT INTO category_DBT (CAT_category) VALUES ('Tools')"));
    Data::MainDB->sqlExecute(QStringLiteral("INSERT INTO location_DBT (LOC_location) VALUES ('RV->Basement')"));
    w->SetPage(8);
    auto* page = qobject_cast<InventoryContainerControl*>(w->Page(8));
    ASSERT_NE(page, nullptr);
    // The rows were inserted behind the page's back, so the popups are refilled before an entry is
    // picked by index.
    page->RefreshFilterPopups();
    // Gives false for a file that cannot be opened too, so the check before Save() also holds when
    // no preferences file exists yet.
    auto fileHolds = [](const char* text) {
        QFile f(Preferences::PrefsFile());
        return f.open(QIODevice::ReadOnly) && f.readAll().contains(text);
    };
    page->CategoryFilterPopup->SetListIndex(1);
    page->LocationFilterPopup->SetListIndex(1);
    EXPECT_EQ(Preferences::Value(Preferences::Key::SelectedCategoryName), QStringLiteral("Tools"));
    EXPECT_EQ(Preferences::Value(Preferences::Key::SelectedLocationName), QStringLiteral("RV->Basement"));
    EXPECT_FALSE(fileHolds("SelectedCategoryName")) << "a choice alone writes no file";
    ASSERT_TRUE(Preferences::Save());
    // Matches the raw text, with no space after the colon, so a change in how the file is laid out
    // fails here as well.
    EXPECT_TRUE(fileHolds("\"SelectedCategoryName\":\"Tools\""));
    EXPECT_TRUE(fileHolds("\"SelectedLocationName\":\"RV->Basement\""));
}

} // namespace

namespace {

// The Record items on the Inventory page follow its two buttons' captions;
// a Delete/Cancel button that is off turns on neither of its items.
TEST_F(InventoryPageWiringTest, TheRecordItemsFollowTheInventoryButtons)
{
    ASSERT_TRUE(startExpectingWelcome());
    MainWindow* w = App::instance().Window();
    w->SetPage(8);
    auto* page = qobject_cast<InventoryContainerControl*>(w->Page(8));
    ASSERT_NE(page, nullptr);
    MainMenuBar* menus = w->Menus();
    // Updates the menus before reading them, so each call sees the buttons as they are now. Names
    // come back in the loop's order, which the expected lists must follow: RecordSave before
    // RecordCancel.
    auto enabledItems = [&] {
        w->UpdateMenus();
        QStringList on;
        for (const char* item : {"RecordNew", "RecordSave", "RecordDelete", "RecordCancel"})
            if (menus->Item(QString::fromLatin1(item))->isEnabled())
                on << QString::fromLatin1(item);
        return on;
    };

    ASSERT_EQ(page->NewButton->text(), QStringLiteral("New"));
    page->DeleteButton->setEnabled(false);
    EXPECT_EQ(enabledItems(), QStringList{QStringLiteral("RecordNew")});

    page->Editor().MarkChanged();
    ASSERT_EQ(page->NewButton->text(), QStringLiteral("Save"));
    ASSERT_EQ(page->DeleteButton->text(), QStringLiteral("Cancel"));
    // Set by hand, so the expected pair does not depend on the state the edit left the button in.
    page->DeleteButton->setEnabled(true);
    EXPECT_EQ(enabledItems(), (QStringList{QStringLiteral("RecordSave"), QStringLiteral("RecordCancel")}));
    page->DeleteButton->setEnabled(false);
    EXPECT_EQ(enabledItems(), QStringList{QStringLiteral("RecordSave")});
}

} // namespace
