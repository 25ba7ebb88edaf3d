/*
 * Runs three File > Export items in a started program and reads back the files they write. The
 * records go straight into the open database, then one table drives the same steps for each item.
 * The folder answer and the expected closing message are queued before the item is triggered,
 * because the export asks for both while it runs.
 */
#include "AppFixture.h"

#include "app/MainMenuBar.h"

#include <QAction>
#include <QDir>
#include <QFile>

namespace {

class ExportMenuWiringTest : public StartedAppFixture {};

TEST_F(ExportMenuWiringTest, FileExportWritesServicesTasksAndNotes)
{
    ASSERT_TRUE(startExpectingWelcome());
    Data::MainDB->sqlExecute(QStringLiteral("INSERT INTO t_service (id, component, cost) VALUES (3, 'Awning', 12.5)"));
    Data::MainDB->sqlExecute(QStringLiteral("INSERT INTO todolist_DBT (TDL_title, TDL_pri) VALUES ('Wax roof', '3')"));
    ASSERT_FALSE(Data::MainDB->error()) << Data::MainDB->errorMessage().toStdString();
    MainWindow* w = App::instance().Window();
    w->UpdateMenus();
    // The stored cost 12.5 is written as 12.50, and a cost column the insert left out as 0.00.
    const struct {
        const char* item;
        const char* caption;
        const char* closing;
        const char* file;
        const char* firstRecord;
    } exports[] = {
        {"FileExportServices", "Services\u2026", "Service records exported: 1", "WMRL Export Service.csv",
         "Awning,,12.50,0.00,"},
        {"FileExportToDoList", "To-Do List\u2026", "ToDo List records exported: 1", "WMRL Export ToDo List.csv",
         "Wax roof,,,3,"},
        {"FileExportNotes", "Notes\u2026", "Notes records exported: 0", "WMRL Export Notes.csv", ""},
    };
    for (const auto& e : exports) {
        SCOPED_TRACE(e.item);
        QAction* item = w->Menus()->Item(QString::fromLatin1(e.item));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->text(), QString::fromUtf8(e.caption));
        EXPECT_TRUE(item->isEnabled());
        // Each item gets a folder of its own, so a file found there can only come from that
        // export.
        const QString folder = tmp.filePath(QString::fromLatin1(e.item));
        ASSERT_TRUE(QDir().mkpath(folder));
        files.answers.push_back(folder);
        dialogs.expect(QString::fromLatin1(e.closing));
        item->trigger();
        dialogs.verifyAllShown();
        QFile f(QDir(folder).filePath(QString::fromLatin1(e.file)));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = f.readAll().split('\n');
        // Guards the two indexes below: a file of one line ending in a newline still splits into
        // two pieces, the second empty.
        ASSERT_GE(lines.size(), 2);
        EXPECT_TRUE(lines[0].startsWith("0 ")) << lines[0].toStdString();
        EXPECT_TRUE(lines[1].startsWith(e.firstRecord)) << lines[1].toStdString();
    }
}

} // namespace
