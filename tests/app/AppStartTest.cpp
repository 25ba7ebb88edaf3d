/*
 * Runs the program through starts, page changes and quits against a real SQLite file, then checks
 * what the window, the globals, the log and the file hold. A start goes through
 * startExpectingWelcome() while the file has no vehicles, and through a plain Event_Open() once it
 * has some, because only the first asks the welcome question. Dialog answers are queued before the
 * call that asks for them, and the recorders for dialogs, links, log lines and quit requests are
 * read afterwards. Tests that inspect or alter the stored file quit first and use a
 * platform::Database of their own, so program and test do not work on it at once.
 */
#include "StatementCounter.h"
#include "StatementFault.h"
#include "AppFixture.h"

#include "TenYearFile.h"

#include "app/MainMenuBar.h"
#include "app/MainToolbar.h"
#include "data/PickLists.h"
#include "data/modWMRDB.h"
#include "data/records/MonthlyCounters.h"
#include "pages/PageTable.h"
#include "pages/fuel/FillCheck.h"
#include "pages/components/ComponentsContainerControl.h"
#include "pages/components/DescriptionContainerControl.h"
#include "pages/fuses/FuseContainerControl.h"
#include "pages/tires/TireContainerControl.h"
#include "pages/vendors/VendorContainerControl.h"
#include "pages/weight/WeightContainerControl.h"
#include "pages/weight/WeightListContainerControl.h"
#include "platform/widgets/ListBox.h"
#include "platform/Database.h"
#include "UserInput.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>

namespace {

class AppStartTest : public StartedAppFixture {};

TEST_F(AppStartTest, FirstStartMakesTheDatabaseAndOpensOnTheVehiclesPage)
{
    // ASSERT rather than EXPECT: without a successful start there is no window, and the lines
    // below would follow a null pointer.
    ASSERT_TRUE(startExpectingWelcome());
    MainWindow* w = App::instance().Window();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Wendmoor Beta Build 1792"));
    // Page 10 is where a start without vehicles lands; the same start with a vehicle in the file
    // lands on page 0, as later tests check.
    EXPECT_EQ(w->PageValue(), 10);
    EXPECT_TRUE(GlobalModule::gStartDone);
    EXPECT_FALSE(GlobalModule::AppIsUpdatingUI);
    EXPECT_TRUE(GlobalModule::MainDBOpen);
    EXPECT_TRUE(QFile::exists(dbFile()));
    // The list is searched for a whole entry, so the log must hold a line that is the path and
    // nothing else.
    EXPECT_TRUE(log.lines.contains(dbFile()));
    // SQLite makes sqlite_sequence by itself with the first AUTOINCREMENT table, so its presence
    // shows that the schema was really run.
    for (const char* table : {"t_inventory_item", "Fuses", "sqlite_sequence"})
        EXPECT_TRUE(GlobalModule::DoesTableExist(Data::MainDB.get(), QString::fromLatin1(table))) << table;
    // SQLite keeps the text of CREATE TABLE in sqlite_master, which is the simplest place to see
    // how the key was declared. AUTOINCREMENT keeps the id of a deleted vehicle from being given
    // out again.
    EXPECT_TRUE(Data::MainDB->sqlSelect(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = 't_vehicle'"))
                    .column(0).toString().contains(QStringLiteral("AUTOINCREMENT")));
    EXPECT_FALSE(w->MainToolbar1()->ComponentsItem()->isEnabled());
    EXPECT_TRUE(w->MainToolbar1()->VehiclesItem()->isEnabled());
    EXPECT_EQ(GlobalModule::arCGType.size(), 9);
    // The doubled backslash is C++ escaping: the mask itself is the eight characters \$##0.00.
    EXPECT_EQ(GlobalModule::gDolMask1, QStringLiteral("\\$##0.00"));

    // The welcome question: its title, its words and its two buttons; the
    // plain answer opens nothing.
    ASSERT_EQ(dialogs.shown().size(), 1u);
    const platform::Message& welcome = dialogs.shown().front();
    EXPECT_EQ(welcome.title, QStringLiteral("Getting Started"));
    EXPECT_EQ(welcome.text, QStringLiteral("Welcome to Wendmoor 4"));
    EXPECT_EQ(welcome.explanation, QStringLiteral("Create a vehicle record to get started"));
    EXPECT_EQ(welcome.actionButton, QStringLiteral("OK"));
    // An empty QString equals a null one in Qt, so either form of "no caption" passes.
    EXPECT_EQ(welcome.cancelButton, QString());
    EXPECT_EQ(welcome.alternateButton, QStringLiteral("Help"));
    EXPECT_EQ(welcome.parent, nullptr);
    EXPECT_TRUE(opener.opened.isEmpty());
}

TEST_F(AppStartTest, HelpInTheWelcomeQuestionOpensTheGettingStartedPage)
{
    // The answer has to be queued first, since the question comes up inside Event_Open. Alternate
    // is the button captioned Help in the test above.
    dialogs.expect(QStringLiteral("Welcome to Wendmoor 4"), platform::Button::Alternate);
    ASSERT_TRUE(App::instance().Event_Open());
    ASSERT_EQ(opener.opened.size(), 1);
    // Only the end of the address matters here; the menu test further down compares the whole of
    // it.
    EXPECT_TRUE(opener.opened.front().endsWith(QStringLiteral("/getting-started.html")))
        << opener.opened.front().toStdString();
    EXPECT_EQ(App::instance().Window()->PageValue(), 10);
}

// A window opened while the vehicles cannot be counted says so in the log
// only: every page button stays on, the Components page is shown, nothing
// is asked, and the menus follow that page, Backup Database's shortcut too.
TEST_F(AppStartTest, AVehicleCountThatFailsAtOpeningLeavesEveryPageAndTheMenusOn)
{
    ASSERT_TRUE(startExpectingWelcome());
    // The welcome question is already in the record, so the check below compares with this number
    // and not with zero.
    const int asked = int(dialogs.shown().size());
    // Set up after the normal start, so that only the second window's count of the vehicles runs
    // into it. The check on fired() proves that the statement was tried; if its wording changed,
    // the test would otherwise pass without testing anything.
    testing_support::StatementFault fault(Data::MainDB->handle(), "SELECT COUNT(*) FROM t_vehicle");
    // A second window beside the application's own, opened by hand while the database is already
    // connected.
    MainWindow w;
    w.Event_Open();
    ASSERT_EQ(fault.fired(), 1);
    EXPECT_EQ(int(dialogs.shown().size()), asked);
    EXPECT_EQ(log.lines.filter(QStringLiteral("MainWindow.Open interrupted")).size(), 1)
        << log.lines.join('\n').toStdString();
    // Page 0 is Components, which an opening without vehicles would have left for page 10. With
    // the count unknown the window behaves as if there were vehicles.
    EXPECT_EQ(w.PageValue(), 0);
    EXPECT_TRUE(w.MainToolbar1()->ComponentsItem()->isChecked());
    for (int page = 0; page < MainWindow::kPageCount; ++page)
        EXPECT_TRUE(w.MainToolbar1()->PageButton(page)->isEnabled()) << page;
    EXPECT_TRUE(w.Menus()->Item(QStringLiteral("FileBackupDatabase"))->isEnabled());
}

// The database error box names the file as a shell would take it.
TEST_F(AppStartTest, TheErrorBoxNamesTheFileInShellForm)
{
    // The name holds two spaces and two parentheses, all of which a shell would treat specially.
    const QString folder = tmp.filePath(QStringLiteral("my data (old)"));
    // Has to come before the start, because the database folder is expected below this one.
    qputenv("XDG_DATA_HOME", folder.toUtf8());
    ASSERT_TRUE(startExpectingWelcome());
    const QString shellForm = tmp.filePath(QStringLiteral("my\\ data\\ \\(old\\)/Wendmoor/WendmoorDB.wmrl"));
    EXPECT_EQ(GlobalModule::dbshellpath, shellForm);
    EXPECT_TRUE(modWMRDB::DatabaseErrorText(QStringLiteral("X.Y")).endsWith(QStringLiteral("X.Y\n\n") + shellForm));
    quit();

    platform::Database check;
    // Files are opened by the plain path; the escaped form is text for people and would name a
    // different file here.
    check.setDatabaseFile(QDir(folder).filePath(QStringLiteral("Wendmoor/WendmoorDB.wmrl")));
    ASSERT_TRUE(check.connect());
    EXPECT_EQ(check.sqlSelect(QStringLiteral("SELECT dbshellpath FROM t_preferences")).column(0).toString(), shellForm);
}

// Three steps: a start without vehicles, a quit that writes the globals to the preferences row,
// and a second start that reads them back and finds a vehicle.
TEST_F(AppStartTest, WithAVehicleAllPagesOpenOnComponentsAndTheRowIsSavedAtQuit)
{
    ASSERT_TRUE(startExpectingWelcome());
    Data::MainDB->sqlExecute(QStringLiteral("INSERT INTO t_vehicle (name) VALUES ('Big Rig')"));
    // Changed in memory only. Finding it in the file below therefore shows that the quit wrote it.
    GlobalModule::PrefUnitFuel = QStringLiteral("Liter");
    quit();

    platform::Database check;
    check.setDatabaseFile(dbFile());
    ASSERT_TRUE(check.connect());
    EXPECT_EQ(check.sqlSelect(QStringLiteral("SELECT prefunitfuel FROM t_preferences")).column(0).toString(),
              QStringLiteral("Liter"));
    // The test's own connection goes away before the program opens the file again.
    check.close();

    ASSERT_TRUE(App::instance().Event_Open());   // no welcome this time
    MainWindow* w = App::instance().Window();
    EXPECT_EQ(w->PageValue(), 0);
    EXPECT_TRUE(w->MainToolbar1()->ComponentsItem()->isEnabled());
    EXPECT_EQ(GlobalModule::PrefUnitFuel, QStringLiteral("Liter"));
    EXPECT_EQ(GlobalModule::VehicleList, QStringList{QStringLiteral("Big Rig")});
    // SQLite keeps one row here for an AUTOINCREMENT table that has had an insert. A count of 1
    // shows that the second start neither lost nor doubled the vehicle table's row.
    EXPECT_EQ(Data::MainDB->sqlSelect(QStringLiteral("SELECT count(*) FROM sqlite_sequence WHERE name = 't_vehicle'"))
                  .column(0).toInt64(), 1);
}

// Turns a fresh file into one with the old kind of key and lets a start rebuild it, then puts an
// obstacle in the way of another rebuild and checks that the rows survive.
TEST_F(AppStartTest, AnOlderVehicleTableIsRebuiltKeepingEveryRowOrNotAtAll)
{
    ASSERT_TRUE(startExpectingWelcome());
    quit();
    {
        // The block ends this connection's life before the program opens the file.
        platform::Database db;
        db.setDatabaseFile(dbFile());
        ASSERT_TRUE(db.connect());
        // The old table is the current one with just the key word taken out, so the columns cannot
        // drift from the program's schema. The text must be read before the DROP, which removes it
        // from sqlite_master.
        const QString createSql = db.sqlSelect(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = 't_vehicle'"))
                                      .column(0).toString().replace(QStringLiteral(" AUTOINCREMENT"), QString());
        // As an older version left it: a plain key, and vehicles in it.
        db.sqlExecute(QStringLiteral("DROP TABLE t_vehicle"));
        // Empties the counters of all tables, so that no remembered number can help the new table
        // to go on after id 9.
        db.sqlExecute(QStringLiteral("DELETE FROM sqlite_sequence"));
        db.sqlExecute(createSql);
        // Ids with a gap, not beginning at 1, tell a true copy from a renumbering, which would
        // give 1 and 2.
        db.sqlExecute(QStringLiteral("INSERT INTO t_vehicle (id, name, cur_ometer) VALUES (7, 'Toad', 1200), (9, 'Rig', 88000)"));
        ASSERT_FALSE(db.error()) << db.errorMessage().toStdString();
    }
    ASSERT_TRUE(App::instance().Event_Open());
    platform::RecordSet rs = Data::MainDB->sqlSelect(QStringLiteral("SELECT id, name, cur_ometer FROM t_vehicle ORDER BY id"));
    ASSERT_EQ(rs.rowCount(), 2);
    // The record set stands on its first row, which by the ORDER BY is vehicle 7.
    EXPECT_EQ(rs.column(0).toInt64(), 7);
    EXPECT_EQ(rs.column(2).toInt64(), 1200);
    // The name the old table has during the rebuild; it must be gone once the rows are copied.
    EXPECT_FALSE(GlobalModule::DoesTableExist(Data::MainDB.get(), QStringLiteral("t_vehicle_old")));
    Data::MainDB->sqlExecute(QStringLiteral("INSERT INTO t_vehicle (name) VALUES ('New')"));
    // The highest id carried over is 9, so a new vehicle must get a greater one. A counter that
    // began afresh could run into old ids.
    EXPECT_GT(Data::MainDB->lastRowID(), 9);

    // A rebuild that fails midway changes nothing.
    quit();
    {
        platform::Database db;
        db.setDatabaseFile(dbFile());
        ASSERT_TRUE(db.connect());
        db.sqlExecute(QStringLiteral("DELETE FROM sqlite_sequence"));
        // SQLite refuses to rename a table to a name already in use, and this takes the one that
        // the rebuild needs.
        db.sqlExecute(QStringLiteral("CREATE TABLE t_vehicle_old (x)"));   // the rename will fail
    }
    // The start itself still has to succeed: a failed rebuild leaves the user with the table as it
    // was.
    ASSERT_TRUE(App::instance().Event_Open());
    // Vehicles 7 and 9 and the one added after the first rebuild.
    EXPECT_EQ(Data::MainDB->sqlSelect(QStringLiteral("SELECT count(*) FROM t_vehicle")).column(0).toInt64(), 3);
    // A transaction left open would hold all later writes, and they would be lost if it were not
    // committed.
    EXPECT_FALSE(Data::MainDB->inTransaction());
}

TEST_F(AppStartTest, ADatabaseThatCannotBeOpenedEndsTheStartWithAMessageAndAnError)
{
    // QFile creates a file but not the folders above it, and no start has made them yet.
    QDir().mkpath(supportFolder());
    QFile f(dbFile());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // SQLite knows its files by a fixed text at their beginning, so it refuses this one when it
    // first reads it.
    f.write("this is not a database at all");
    // Writes out what QFile still buffers, so the program meets the full text.
    f.close();
    dialogs.expect(QString());   // the preparation's message
    EXPECT_FALSE(App::instance().Event_Open());
    ASSERT_FALSE(quitter.requests.empty());
    // A nonzero exit code tells whoever started the program that it failed; the last request is
    // the one that counts.
    EXPECT_NE(quitter.requests.back(), 0);
    EXPECT_EQ(App::instance().Window(), nullptr);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The file may be something the user wants back, so a failed start must leave its bytes alone.
    EXPECT_EQ(f.readAll(), QByteArray("this is not a database at all"));
    App::instance().Event_Close();   // no database work, no error
}

TEST_F(AppStartTest, OnlyTheQuitCompactsTheFileAndOnlyWhenMuchOfItIsFree)
{
    // Frees about 100 pages of 4 KB in a file of about 90 used ones.
    auto freeSomePages = [](platform::Database& db) {
        // ASSERT inside the lambda leaves only the lambda, and needs it to return nothing. The
        // size of the free list is checked again by the callers.
        db.sqlExecute(QStringLiteral("CREATE TABLE bulk (x blob)"));
        // 400000 bytes at 4096 a page fill about 98 pages. Dropping the table puts them on
        // SQLite's free list and does not by itself shrink the file.
        db.sqlExecute(QStringLiteral("INSERT INTO bulk SELECT randomblob(400000)"));
        db.sqlExecute(QStringLiteral("DROP TABLE bulk"));
        ASSERT_FALSE(db.error()) << db.errorMessage().toStdString();
    };
    // The name is joined into the text because SQLite takes no bound parameter in its place.
    auto pragma = [](platform::Database& db, const char* name) {
        return db.sqlSelect(QStringLiteral("PRAGMA ") + QLatin1String(name)).column(0).toInt64();
    };
    ASSERT_TRUE(startExpectingWelcome());
    freeSomePages(*Data::MainDB);
    // Makes sure that at least a tenth of the file is free, written as a product to avoid integer
    // division. With about 98 free pages and 90 used ones, page_count is about 188 and the test
    // reads 980 >= 188.
    ASSERT_GE(pragma(*Data::MainDB, "freelist_count") * 10, pragma(*Data::MainDB, "page_count"));
    quit();

    platform::Database file;
    file.setDatabaseFile(dbFile());
    ASSERT_TRUE(file.connect());
    // No free page is left, so the quit has compacted the file.
    EXPECT_EQ(pragma(file, "freelist_count"), 0);
    // The pages are freed behind the program's back, which gives the next start a file as loose as
    // the one the quit compacted.
    freeSomePages(file);
    const qint64 free = pragma(file, "freelist_count");
    file.close();

    // The file still has no vehicles, so the welcome question comes again.
    ASSERT_TRUE(startExpectingWelcome());
    EXPECT_EQ(pragma(*Data::MainDB, "freelist_count"), free);   // the start leaves them to the quit
}

TEST_F(AppStartTest, ATenYearFileOpensOnComponentsWithEveryListFilled)
{
    // An empty answer means that the file was written; otherwise the text shows up in the failure
    // message.
    ASSERT_EQ(writeTenYearFile(), QString());
    // The expected sizes come from the same scale as the file, so a change of scale needs no
    // change here.
    const tenyear::Counts counts = tenyear::CountsFor(kTenYearScale);
    ASSERT_TRUE(App::instance().Event_Open());   // vehicles are there: no welcome
    MainWindow* w = App::instance().Window();
    EXPECT_EQ(w->PageValue(), 0);
    EXPECT_TRUE(w->MainToolbar1()->ComponentsItem()->isEnabled());
    EXPECT_EQ(GlobalModule::VehicleList.size(), counts.vehicles);
    EXPECT_EQ(GlobalModule::VendorList.size(), counts.vendors);
    EXPECT_EQ(GlobalModule::PartList.size(), counts.components);
    EXPECT_FALSE(GlobalModule::arCGSite2List.isEmpty());
    // The services are counted when their page first shows, and their pick
    // list is read when first asked for.
    EXPECT_FALSE(GlobalModule::ServiceListBuilt());
    // Showing the page counts the services without building their pick list, so the two must be
    // checked apart.
    w->SetPage(Pages::Service);
    EXPECT_EQ(GlobalModule::NumOfServiceRecords, counts.services);
    EXPECT_FALSE(GlobalModule::ServiceListBuilt());
    w->SetPage(Pages::Enhancements);   // looked at, its service menu not reached
    EXPECT_FALSE(GlobalModule::ServiceListBuilt());
    // The call that builds the list also fills gEnhDict, with one entry for each service.
    GlobalModule::EnsureServiceList();
    EXPECT_EQ(GlobalModule::ServiceList.size(), counts.services);
    EXPECT_EQ(GlobalModule::gEnhDict.size(), counts.services);
}

// Pages no one may look at read their lists when first shown, not at start.
TEST_F(AppStartTest, HiddenPagesFillTheirListsWhenFirstShown)
{
    ASSERT_EQ(writeTenYearFile(), QString());
    ASSERT_TRUE(App::instance().Event_Open());
    // Runs whatever the start has queued. Without it, a list could look empty merely because its
    // filling had not had its turn.
    QCoreApplication::processEvents();
    MainWindow* w = App::instance().Window();
    auto* tires = dynamic_cast<TireContainerControl*>(w->Page(Pages::Tires));
    auto* fuses = dynamic_cast<FuseContainerControl*>(w->Page(Pages::Fuses));
    auto* weight = dynamic_cast<WeightContainerControl*>(w->Page(Pages::Weight));
    ASSERT_TRUE(tires && fuses && weight);
    // Pairs a page with the list it fills. Two come from PrintableList(), the other three from
    // members of the page's own class, hence the casts above.
    const struct {
        int page;
        platform::ListBox* list;
    } pages[] = {{Pages::TripLog, w->Page(Pages::TripLog)->PrintableList()},
                 {Pages::Vehicles, w->Page(Pages::Vehicles)->PrintableList()},
                 {Pages::Weight, weight->ccWtList1->lbWtList},
                 {Pages::Tires, tires->LBTire},
                 {Pages::Fuses, fuses->FusesListBox}};
    // All five lists are checked before any page is shown, so that showing one cannot hide that
    // another was filled too early.
    for (const auto& p : pages) {
        ASSERT_TRUE(p.list) << p.page;
        EXPECT_EQ(p.list->ListCount(), 0) << p.page;
    }
    for (const auto& p : pages) {
        w->SetPage(p.page);
        QCoreApplication::processEvents();
        EXPECT_GT(p.list->ListCount(), 0) << p.page;
    }
}

TEST_F(AppStartTest, ATenYearFilesFuelAndDEFFiguresAreTheChainsOwnAtTheFirstOpening)
{
    ASSERT_EQ(writeTenYearFile(), QString());
    ASSERT_TRUE(App::instance().Event_Open());
    MainWindow* w = App::instance().Window();
    // The chain's rewrite of a fill, fuel or DEF.
    testing_support::StatementCounter rewrites(Data::MainDB->handle(), "SET prevodmeter = ?, distance = ?");
    w->SetPage(Pages::Fuel);
    // A rewrite would mean that a stored figure differs from what the chain works out. Zero shows
    // that the file's figures already agree with it.
    EXPECT_EQ(rewrites.count, 0);
    EXPECT_GT(Data::MainDB->sqlSelect(QStringLiteral("SELECT count(*) FROM Fuelcounters_DBT")).column(0).toInt64(), 0);
}

// The generator leaves what a first run would: the file settled, with the
// counters the program's own settling makes from the fills, and the
// preferences row as the program writes it.
TEST_F(AppStartTest, ATenYearFileIsSettledWithTheCountersTheProgramWouldMake)
{
    ASSERT_EQ(writeTenYearFile(), QString());
    ASSERT_TRUE(App::instance().Event_Open());
    platform::Database& db = *Data::MainDB;
    EXPECT_TRUE(FillCheck::Settled(db));
    EXPECT_EQ(db.sqlSelect(QStringLiteral("SELECT name FROM t_preferences WHERE id = 1")).column(0).toString(),
              QStringLiteral("pref_one"));
    EXPECT_FALSE(db.sqlSelect(QStringLiteral("SELECT os FROM t_preferences WHERE id = 1")).column(0).toString().isEmpty());
    // Fuel and DEF run through the same checks, each kind of fill with its own table of counters.
    const struct {
        const FuelRecords::FillKind& kind;
        const MonthlyCounters::CounterTable& counters;
    } tables[] = {{FuelRecords::Fuel(), MonthlyCounters::Fuel()}, {FuelRecords::DEF(), MonthlyCounters::DEF()}};
    for (const auto& t : tables) {
        // Read before Settle runs, so this holds the generator's own sums. The optional is empty
        // when the reading failed, and must be checked before it is used.
        const std::optional<std::map<QString, MonthlyCounters::Sums>> written = MonthlyCounters::ReadCounters(t.counters);
        ASSERT_TRUE(written) << qPrintable(t.counters.table);
        // Two empty tables would compare as equal below, so there must be real sums to compare.
        EXPECT_GT(written->size(), 1u) << qPrintable(t.counters.table);
        // Made anew for each kind, so the count begins at zero both times.
        testing_support::StatementCounter rewrites(db.handle(), "SET prevodmeter = ?, distance = ?");
        // The program's own settling over all vehicles; on a file already settled it must find no
        // fill to rewrite and arrive at the same sums.
        ASSERT_TRUE(FillCheck::Settle(t.kind, t.counters, QStringLiteral("All")));
        EXPECT_EQ(rewrites.count, 0) << qPrintable(t.kind.table);
        const std::optional<std::map<QString, MonthlyCounters::Sums>> settled = MonthlyCounters::ReadCounters(t.counters);
        ASSERT_TRUE(settled);
        EXPECT_TRUE(MonthlyCounters::SameSums(*written, *settled)) << qPrintable(t.counters.table);
    }
}

TEST_F(AppStartTest, OldPictureColumnsAreRepairedOnceTheWindowIsShownAndNotAfterItWentAway)
{
    ASSERT_TRUE(startExpectingWelcome());
    Data::MainDB->sqlExecute(QStringLiteral("INSERT INTO t_vehicle (name) VALUES ('Toad')"));
    // Puts a text that is no picture into a picture column, for a later start to find.
    Data::MainDB->sqlExecute(
        QStringLiteral("INSERT INTO t_service (id, vehicle, pic3) VALUES (5, 'Toad', 'GetSaveFolderItem(filter x')"));
    quit();
    // Goes through Data::MainDB at each call, so it reads the connection that is open at that
    // moment.
    auto picture = [] {
        return Data::MainDB->sqlSelect(QStringLiteral("SELECT pic3 FROM t_service WHERE id = 5")).column(0).toString();
    };

    // Gone with the window before the event loop ran: nothing is repaired.
    ASSERT_TRUE(App::instance().Event_Open());
    // The repair waits in the event loop. Quitting before the loop runs must cancel it, or it
    // would work on a closed database.
    quit();
    QCoreApplication::processEvents();

    ASSERT_TRUE(App::instance().Event_Open());
    // Still the old text: the quit above kept the repair from running, and this start has only
    // queued its own.
    EXPECT_EQ(picture(), QStringLiteral("GetSaveFolderItem(filter x"));
    // The pick list is built while the bad text is still there, and must list service 5 all the
    // same.
    GlobalModule::EnsureServiceList();
    EXPECT_EQ(GlobalModule::ServiceList, GlobalModule::IdList{5});
    // Gives the queued repair its turn, after which the column is empty.
    QCoreApplication::processEvents();
    EXPECT_EQ(picture(), QString());
}

// An error nothing caught is logged as its message, then its stack, and
// stays unhandled.
TEST_F(AppStartTest, AnUncaughtErrorIsLoggedAsItsMessageThenItsStack)
{
    for (const char* stack : {"start-up", "QPushButton NewButton", ""}) {
        SCOPED_TRACE(stack);
        // The comparison below is with the complete log, so lines from the start or from the round
        // before must go.
        log.lines.clear();
        EXPECT_FALSE(App::instance().Event_UnhandledException(std::runtime_error("disk full"),
                                                              QString::fromLatin1(stack)));
        // Two lines in this order, also for an empty stack, which still gets its own empty line.
        EXPECT_EQ(log.lines, (QStringList{QStringLiteral("disk full"), QString::fromLatin1(stack)}));
    }
}

TEST_F(AppStartTest, ViewCommandsSwitchPagesAndHelpLinksGoToTheOpener)
{
    ASSERT_TRUE(startExpectingWelcome());
    EXPECT_FALSE(GlobalModule::PrefSandBox);
    MainWindow* w = App::instance().Window();
    w->Menus()->Item(QStringLiteral("ViewNotes"))->trigger();
    EXPECT_EQ(w->PageValue(), 15);
    // The flag must be down again after the switch of page, not only after the start.
    EXPECT_FALSE(GlobalModule::AppIsUpdatingUI);
    // Each Help link with its own scheme and path.
    const QString site = App::WebSite();
    // WebSite() has no scheme, so the expected scheme and path are spelled out for each command.
    // HelpHelp and HelpGoToWebsite differ only in the final slash.
    const std::pair<const char*, QString> links[] = {
        {"HelpGettingStarted", QStringLiteral("https://") + site + QStringLiteral("/getting-started.html")},
        {"HelpHelp", QStringLiteral("http://") + site + QStringLiteral("/")},
        {"HelpGoToWebsite", QStringLiteral("http://") + site},
        {"HelpJointheWendmoorNewsletter", QStringLiteral("https://") + site},
        {"HelpSupportForum", QStringLiteral("https://") + site + QStringLiteral("/forum/")},
        {"HelpTwitter", App::TwitterPage()},
        {"Helpemailsupport", QStringLiteral("mailto:") + App::SupportMail()},
    };
    for (const auto& [item, address] : links) {
        SCOPED_TRACE(item);
        // Cleared for each command, so the comparison also shows that it opened exactly one
        // address.
        opener.opened.clear();
        w->Menus()->Item(QString::fromLatin1(item))->trigger();
        EXPECT_EQ(opener.opened, QStringList{address});
    }
    w->UpdateMenus();
    EXPECT_TRUE(w->Menus()->Item(QStringLiteral("FileBackupDatabase"))->isEnabled());
    // The Notes page is still showing, and there is no new record to make on it.
    EXPECT_FALSE(w->Menus()->Item(QStringLiteral("RecordNew"))->isEnabled());
}

} // namespace

namespace {

// A quit with the backup option on, and what the copy holds.
class QuitBackupTest : public StartedAppFixture {};

TEST_F(QuitBackupTest, WithTheOptionOnTheQuitOffersABackupAfterSavingTheRow)
{
    ASSERT_TRUE(startExpectingWelcome());
    GlobalModule::PrefSaveDbBu = true;
    Data::MainDB->sqlExecute(QStringLiteral("INSERT INTO t_vehicle (name) VALUES ('Saved first')"));
    const QString target = tempPath(QStringLiteral("quit backup.wmrl"));
    // Queued before the quit, which is when the save dialog asks for a file name.
    files.answers.push_back(target);
    const std::size_t shownBefore = dialogs.shown().size();
    quit();
    EXPECT_EQ(dialogs.shown().size(), shownBefore);   // a backup that was made says nothing
    platform::Database copy;
    copy.setDatabaseFile(target);
    ASSERT_TRUE(copy.connect());
    EXPECT_EQ(copy.sqlSelect(QStringLiteral("SELECT name FROM t_vehicle")).column(0).toString(), QStringLiteral("Saved first"));
    // The option was changed in memory only. Finding it in the copy shows that the preferences row
    // was saved before the backup was taken; in the other order the copy would hold the earlier
    // value.
    EXPECT_EQ(copy.sqlSelect(QStringLiteral("SELECT prefsavedbbu FROM t_preferences")).column(0).toBool(), true);

    // Cancelling the save dialog still closes the database.
    ASSERT_TRUE(App::instance().Event_Open());
    // An empty name is how the save dialog reports that it was cancelled.
    files.answers.push_back(QString());
    App::instance().Event_Close();
    EXPECT_FALSE(Data::MainDB->isConnected());
}

} // namespace

namespace {

// Several pages with unsaved edits at one quit, where one answer has taken effect before another
// stops it.
class QuitQuestionsTest : public StartedAppFixture {};

// A page answered before a later page stops the quit goes on as the
// program: its buttons read as before the question, or as the save left
// them, never empty.
TEST_F(QuitQuestionsTest, APageAnsweredBeforeALaterPageStopsTheQuitKeepsItsCaptions)
{
    struct Case {
        const char* name;
        platform::Button answer;   // to the component question
        bool saved;
    };
    // Action saves the component and Alternate drops the save; the vendor question is cancelled in
    // both cases.
    const Case cases[] = {{"saved", platform::Button::Action, true}, {"not saved", platform::Button::Alternate, false}};
    ASSERT_TRUE(startExpectingWelcome());
    Data::MainDB->sqlExecute(QStringLiteral("INSERT INTO t_vehicle (name) VALUES ('Bounder')"));
    Data::MainDB->sqlExecute(QStringLiteral("INSERT INTO t_vendor (name) VALUES ('Dometic')"));
    Data::MainDB->sqlExecute(
        QStringLiteral("INSERT INTO t_parts (name, vehicle, manf) VALUES ('Awning', 'Bounder', 'Dometic')"));
    quit();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(App::instance().Event_Open());
        MainWindow* w = App::instance().Window();
        auto* components = dynamic_cast<ComponentsContainerControl*>(w->ComponentsContainer());
        auto* vendors = dynamic_cast<VendorContainerControl*>(w->VendorContainer());
        ASSERT_TRUE(components && vendors);
        // The saved case leaves Carefree in the row, so it is emptied again before each round.
        Data::MainDB->sqlExecute(QStringLiteral("UPDATE t_parts SET brand_name = ''"));
        // The component form is open to edits under a chosen vehicle.
        components->VehiclePopup()->SetListIndex(components->VehiclePopup()->findText(QStringLiteral("Bounder")));
        // The component is chosen after its vehicle and before the edit: the typing has to land in
        // a loaded record to count as an unsaved change.
        components->LBPart->SetListIndex(0);
        testing_support::retype(components->DescriptionContainer->BrandNameField, QStringLiteral("Carefree"));
        ASSERT_TRUE(components->Editor().HasUnsavedEdits());
        // The captions as they read during an edit, taken before anything is asked. The unsaved
        // case must come back to exactly these.
        const QString editingNew = components->NewButton->text();
        const QString editingDelete = components->DeleteButton->text();
        // Leaving a page with edits pending asks nothing here, so both pages still have a question
        // when the window closes.
        w->SetPage(Pages::Vendors);
        vendors->VendorsListbox->SetListIndex(0);
        testing_support::retype(vendors->FldVenContact, QStringLiteral("Ann"));
        ASSERT_TRUE(vendors->Editor().HasUnsavedEdits());

        // Component first, vendor second: the first answer is already carried out when the second
        // one stops the quit.
        dialogs.expect(QStringLiteral("Do you want to save changes to Component Record?"), c.answer);
        dialogs.expect(QStringLiteral("Do you want to save changes to Vendor Record?"), platform::Button::Cancel);
        EXPECT_FALSE(w->close());
        // Lets anything the refused close has queued run before the captions are read.
        QCoreApplication::processEvents();
        dialogs.verifyAllShown();
        EXPECT_TRUE(quitter.requests.empty());
        // Stopping the quit does not undo a save that was already made.
        EXPECT_EQ(Data::MainDB->sqlSelect(QStringLiteral("SELECT brand_name FROM t_parts")).column(0).toString(),
                  c.saved ? QStringLiteral("Carefree") : QString());
        // After a save the buttons offer New and Delete again; without one the edit goes on,
        // captions included.
        EXPECT_EQ(components->NewButton->text(), c.saved ? RecordEditor::kNew : editingNew);
        EXPECT_EQ(components->DeleteButton->text(), c.saved ? RecordEditor::kDelete : editingDelete);
        EXPECT_EQ(components->Editor().HasUnsavedEdits(), !c.saved);
        // The typed text stays in the field in either case, as the saved value or as the pending
        // edit.
        EXPECT_EQ(components->DescriptionContainer->BrandNameField->text(), QStringLiteral("Carefree"));
        quit();
    }
}

} // namespace
