#include "app/App.h"

#include "app/MainMenuBar.h"
#include "app/MainWindow.h"
#include "app/Preferences.h"
#include "data/Data.h"
#include "data/GlobalModule.h"
#include "data/PickLists.h"
#include "data/PrefStore.h"
#include "data/modWMRDB.h"
#include "data/schema/PrepareDB.h"
#include "platform/Database.h"
#include "platform/Seams.h"
#include "data/DatabaseBackup.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

namespace {

const QString kDatabaseName = QStringLiteral("WendmoorDB.wmrl");

const char* const kCreateInventory =
    "CREATE TABLE IF NOT EXISTS t_inventory_item (id integer NOT NULL PRIMARY KEY,item_name varchar unique NOT NULL "
    ",version varchar,mod_time varchar,location varchar,category varchar,count varchar,aq_date_no boolean,warranty "
    "boolean,alwaysRV boolean,aq_date text,value double,make varchar,model varchar,serial varchar,tag "
    "varchar,docref1 varchar,docrefpath1 varchar,docref2 varchar,docrefpath2 varchar,docref3 varchar,docrefpath3 "
    "varchar,docref4 varchar,docrefpath4 varchar,docref5 varchar,docrefpath5 varchar,report0 varchar,report1 "
    "varchar,report2 varchar,report3 varchar,report4 varchar,note_rtf varchar,pic blob)";

const char* const kCreateFuses =
    "CREATE TABLE IF NOT EXISTS Fuses (ID INTEGER PRIMARY KEY NOT NULL, VehicleID INTEGER, Type TEXT, Size TEXT, "
    "Amps REAL, Installed INTEGER, Spare INTEGER, Created INTEGER, Modified INTEGER)";

const char* const kCreateVehicleAutoIncrement =
    "CREATE TABLE t_vehicle (id integer NOT NULL PRIMARY KEY AUTOINCREMENT,name         varchar unique NOT NULL "
    ",version varchar,mod_time varchar,year varchar,make varchar,model varchar,model_nr varchar,coach_sn "
    "varchar,chassis_mf varchar,chassis_model varchar,vin varchar,date_of_purchase text,purchase_price "
    "varchar,place_of_purchase varchar,license varchar,license_exp text,cur_ometer integer,cur_ometer_date "
    "text,owner_name varchar,owner_address varchar,owner_city varchar,owner_state varchar,owner_zip "
    "varchar,owner_phone varchar,ins_pol varchar,ins_co varchar,ins_ag varchar,ins_exp text,ins_note varchar,ers "
    "varchar,ers_ag varchar,ers_pol varchar,ers_exp text,ers_note varchar,ext_war varchar,exwar_ag "
    "varchar,exwar_pol varchar,exwar_exp text,exwar_note varchar,medast varchar,medast_ag varchar,medast_pol "
    "varchar,medast_exp text,medast_note varchar,pic blob)";

QString databaseFile()
{
    return QDir(Preferences::SupportFolder()).filePath(kDatabaseName);
}

bool openLink(const QString& address)
{
    platform::opener().openUrl(QUrl(address));
    return true;
}

} // namespace

App& App::instance()
{
    static App* app = new App;   // lives as long as the process
    return *app;
}

void App::Reset()
{
    m_window.reset();
    IsUpdatingUI = false;
    m_databaseReplaced = false;
}

bool App::Event_Open()
{
    Preferences::Initialize();
    if (!LoadDatabase())
        return false;
    GlobalModule::PrefLoad();
    GlobalModule::PrefSandBox = GlobalModule::dbf.contains(QLatin1String("/Library/Containers/"));
    ContinueLaunching();
    return true;
}

bool App::LoadDatabase()
{
    GlobalModule::dbf = databaseFile();
    platform::systemLog().info(GlobalModule::dbf);
    GlobalModule::gPrepareDB = std::make_unique<PrepareDB>();
    PrepareDB& prepare = *GlobalModule::gPrepareDB;
    prepare.UseProgramNames(QCoreApplication::applicationName());

    // A support folder that can't be made shows up as a file that can
    // neither be opened nor created, which the preparation reports.
    QDir().mkpath(Preferences::SupportFolder());
    prepare.OpenB(GlobalModule::dbf);
    if (prepare.QuitRequested())
        return false;

    if (!Data::OpenDB(GlobalModule::dbf)) {
        const QString why = Data::MainDB ? Data::MainDB->errorMessage() : QString();
        platform::dialogs().msgBox(QStringLiteral("Wendmoor could not open its database file:\n")
                                   + GlobalModule::dbf + QStringLiteral("\n\n") + why);
        platform::quitter().quit(PrepareDB::kFailureExitCode);
        return false;
    }
    GlobalModule::MainDBOpen = true;

    platform::Database& db = *Data::MainDB;
    db.sqlExecute(QString::fromLatin1(kCreateInventory));
    if (db.error())
        platform::systemLog().info(QStringLiteral("App.LoadDatabase ") + db.errorMessage());
    UpgradeDatabase();
    return true;
}

void App::UpgradeDatabase()
{
    platform::Database& db = *Data::MainDB;
    db.sqlExecute(QString::fromLatin1(kCreateFuses));
    if (db.error())
        platform::systemLog().info(db.errorMessage());

    platform::RecordSet count =
        db.sqlSelect(QStringLiteral("SELECT COUNT(*) FROM sqlite_sequence WHERE name='t_vehicle';"));
    if (!db.error() && !count.eof() && count.column(0).toInt64() != 0)
        return;

    // One transaction: when any step fails the vehicles stay where they were.
    db.sqlExecute(QStringLiteral("BEGIN TRANSACTION"));
    for (const QString& sql : {QStringLiteral("ALTER TABLE t_vehicle RENAME TO t_vehicle_old;"),
                               QString::fromLatin1(kCreateVehicleAutoIncrement),
                               QStringLiteral("INSERT INTO t_vehicle SELECT * FROM t_vehicle_old;"),
                               QStringLiteral("DROP TABLE t_vehicle_old")}) {
        db.sqlExecute(sql);
        if (db.error()) {
            platform::systemLog().info(QStringLiteral("App.UpgradeDatabase ") + db.errorMessage());
            db.rollback();
            return;
        }
    }
    db.commit();
    if (db.error()) {
        platform::systemLog().info(QStringLiteral("App.UpgradeDatabase ") + db.errorMessage());
        db.rollback();
    }
}

void App::ContinueLaunching()
{
    GlobalModule::dbshellpath = QDir::toNativeSeparators(GlobalModule::dbf);
    // Compacting at start as well as at quit would rewrite the whole file
    // twice in one session.
    if (!QuitCleansUp())
        modWMRDB::DBCleanUp();
    AppSetUpArrays();
    QApplication::setQuitOnLastWindowClosed(false);
    GlobalModule::DBFileName = QFileInfo(GlobalModule::dbf).fileName();
    GlobalModule::SetCurrencySymbol();

    IsUpdatingUI = true;
    m_window = std::make_unique<MainWindow>();
    m_window->Event_Open();
    GlobalModule::gStartDone = true;
    IsUpdatingUI = false;
}

void App::AppSetUpArrays()
{
    GlobalModule::BuildAllPickLists();
}

bool App::QuitCleansUp() const
{
    return GlobalModule::MainDBOpen && !m_databaseReplaced && Data::MainDB && Data::MainDB->isConnected();
}

void App::Event_Close()
{
    if (QuitCleansUp()) {
        GlobalModule::PrefTableSave();
        modWMRDB::DBCleanUp();
        if (GlobalModule::PrefSaveDbBu)
            GlobalModule::HandleBackup(QStringLiteral(" Backup.wmrl"));
    }
    Data::CloseDB();
}

bool App::Event_UnhandledException(const std::exception& error, const QString& where)
{
    platform::systemLog().warning(QString::fromUtf8(error.what()));
    platform::systemLog().warning(where.isEmpty() ? QStringLiteral("(no stack)") : where);
    return false;
}

void App::Event_EnableMenuItems(MainMenuBar& menus)
{
    if (GlobalModule::MainDBOpen && !m_databaseReplaced)
        if (QAction* a = menus.Item(QStringLiteral("FileBackupDatabase")))
            a->setEnabled(true);
}

bool App::IsUsableDatabase(const QString& file, QString* why)
{
    platform::Database db;
    db.setDatabaseFile(file);
    if (!db.connect()) {
        *why = QStringLiteral("It is not a database: ") + db.errorMessage();
        return false;
    }
    for (const char* table : {"t_vehicle", "t_service", "t_parts", "t_vendor", "t_preferences"}) {
        if (!GlobalModule::DoesTableExist(&db, QString::fromLatin1(table))) {
            *why = QStringLiteral("It is not a Wendmoor database (it has no %1 table).").arg(QLatin1String(table));
            return false;
        }
    }
    platform::RecordSet check = db.sqlSelect(QStringLiteral("PRAGMA quick_check"));
    const QString verdict = check.column(0).toString();
    if (db.error() || verdict != QLatin1String("ok")) {
        *why = QStringLiteral("The database is damaged: ") + (db.error() ? db.errorMessage() : verdict);
        return false;
    }
    return true;
}

bool App::_FileOpen_Action()
{
    platform::Message ask;
    ask.text = QStringLiteral("Are you sure?");
    ask.explanation = QStringLiteral(
        "This action will remove the current database. You may wish to back it up before proceeding.");
    ask.cancelButton = QStringLiteral("Cancel");
    if (platform::dialogs().show(ask) != platform::Button::Action)
        return true;
    const QString chosen = platform::fileDialogs().openFile(QStringLiteral("Open Database"), QDir::homePath(),
                                                           QStringLiteral("WMRL (*.wmrl)"));
    if (chosen.isEmpty())
        return true;

    const QString current = databaseFile();
    if (QFileInfo(chosen).canonicalFilePath() == QFileInfo(current).canonicalFilePath()) {
        platform::dialogs().msgBox(QStringLiteral("That is the database in use; nothing was changed."));
        return true;
    }
    QString why;
    if (!IsUsableDatabase(chosen, &why)) {
        platform::dialogs().msgBox(QStringLiteral("The chosen file was not copied.\n\n") + why);
        return true;
    }

    // The replaced database is kept beside the new one under a dated name.
    QString kept;
    if (QFile::exists(current)) {
        Data::CloseDB();
        kept = QDir(Preferences::SupportFolder())
                   .filePath(QStringLiteral("WendmoorDB ")
                             + platform::clock().now().toString(QStringLiteral("yyyy-MM-dd HHmmss"))
                             + QStringLiteral(" Replaced.wmrl"));
        if (!QFile::rename(current, kept)) {
            platform::systemLog().info(QStringLiteral("App.FileOpen could not set the current database aside"));
            Data::OpenDB(current);
            platform::dialogs().msgBox(QStringLiteral("The current database could not be set aside; nothing was changed."));
            return true;
        }
    }
    if (!QFile::copy(chosen, current)) {
        if (!kept.isEmpty())
            QFile::rename(kept, current);
        Data::OpenDB(current);
        platform::dialogs().msgBox(QStringLiteral("The chosen file could not be copied; nothing was changed."));
        return true;
    }
    QFile(current).setPermissions(QFile(current).permissions() | QFileDevice::WriteOwner);
    m_databaseReplaced = true;
    platform::dialogs().msgBox(QStringLiteral("Successfully copied. App will now quit. Please relaunch."));
    platform::quitter().quit(0);
    return true;
}

bool App::_FileBackupDatabase_Action()
{
    GlobalModule::HandleBackup(QStringLiteral(" Backup.wmrl"));
    return true;
}

bool App::_EditAppkPreferences_Action()
{
    return false;   // the preferences window is not part of this program yet
}

bool App::_HelpAboutWMRL_Action()
{
    return false;
}

bool App::_HelpGettingStarted_Action()
{
    return openLink(QStringLiteral("https://") + WebSite() + QStringLiteral("/getting-started.html"));
}

bool App::_HelpHelp_Action()
{
    return openLink(QStringLiteral("https://") + WebSite() + QStringLiteral("/"));
}

bool App::_HelpGoToWebsite_Action()
{
    return openLink(QStringLiteral("https://") + WebSite());
}

bool App::_HelpJointheWendmoorNewsletter_Action()
{
    return openLink(QStringLiteral("https://") + WebSite());
}

bool App::_HelpSupportForum_Action()
{
    return openLink(QStringLiteral("https://") + WebSite() + QStringLiteral("/forum/"));
}

bool App::_HelpTwitter_Action()
{
    return openLink(TwitterPage());
}

bool App::_HelpEmailSupport_Action()
{
    return openLink(QStringLiteral("mailto:") + SupportMail());
}

bool App::ViewPage(int page)
{
    IsUpdatingUI = true;
    if (m_window)
        m_window->SetPage(page);
    IsUpdatingUI = false;
    return true;
}
