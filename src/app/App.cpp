#include "app/App.h"

#include "app/InstanceLock.h"
#include "app/MainMenuBar.h"
#include "app/MainWindow.h"
#include "app/AboutWindow.h"
#include "app/Preferences.h"
#include "app/PreferencesWindow.h"
#include "app/Updater.h"
#include "data/Data.h"
#include "data/GlobalModule.h"
#include "data/PickLists.h"
#include "data/PrefStore.h"
#include "data/modWMRDB.h"
#include "data/schema/DatabaseOpenCheck.h"
#include "data/schema/DatabaseSchema.h"
#include "data/schema/PrepareDB.h"
#include "platform/Database.h"
#include "platform/Seams.h"
#include "data/DatabaseBackup.h"
#include "data/DocumentPaths.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <QUrl>

namespace {

const QString kDatabaseName = QStringLiteral("WendmoorDB.wmrl");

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
    m_fileCheck.stop();
    m_window.reset();
    m_databaseReplaced = false;
    m_databaseDamaged = false;
    CloseMutex();
}

bool App::Event_Open()
{
    // One program per data folder: a second start ends here, before it
    // reads or writes anything of the first one's.
    if (!OpenMutex())
        return false;
    Preferences::Initialize();
    if constexpr (UpdateCheckAtLaunch)
        Updater::Initialize();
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
    PrepareDB prepare;
    prepare.UseProgramNames(QCoreApplication::applicationName());

    // A support folder that can't be made shows up as a file that can
    // neither be opened nor created, which the preparation reports.
    QDir().mkpath(Preferences::SupportFolder());
    prepare.OpenB(GlobalModule::dbf);
    if (prepare.QuitRequested())
        return false;
    m_createdNewFile = prepare.CreatedNewFile();

    // The preparation's connection may have gone well: the reason is the
    // open's own.
    QString why;
    if (!Data::OpenDB(GlobalModule::dbf, &why)) {
        QuitForUnopenedFile(GlobalModule::dbf, why);
        return false;
    }
    GlobalModule::MainDBOpen = true;

    // A damaged file is shown as it is, for reading only, so that the user
    // can restore a backup over it; nothing is created or upgraded in it.
    if (prepare.FileDamaged()) {
        m_databaseDamaged = true;
        Data::MainDB->refuseWrites();
        return true;
    }

    DatabaseSchema::CreateInventoryItemTable(*Data::MainDB);
    UpgradeDatabase();
    return true;
}

void App::UpgradeDatabase()
{
    DatabaseSchema::UpgradeOpenDatabase(*Data::MainDB);
}

void App::ContinueLaunching()
{
    GlobalModule::dbshellpath = DocumentPaths::ShellPath(QDir::toNativeSeparators(GlobalModule::dbf));
    // Compacting at start as well as at quit would rewrite the whole file
    // twice in one session; a damaged file is never compacted.
    if (!QuitCleansUp() && !m_databaseDamaged)
        modWMRDB::DBCleanUp();
    AppSetUpArrays();
    QApplication::setQuitOnLastWindowClosed(false);
    GlobalModule::DBFileName = QFileInfo(GlobalModule::dbf).fileName();
    GlobalModule::SetCurrencySymbol();

    // The window is built and shown as the program's own update: its moves
    // and resizes are not the user's.
    GlobalModule::AppIsUpdatingUI = true;
    m_window = std::make_unique<MainWindow>();
    m_window->Event_Open();
    GlobalModule::gStartDone = true;
    GlobalModule::AppIsUpdatingUI = false;
    if (m_databaseDamaged)
        return;
    // Nothing shows the old picture columns: their repair waits until the
    // window is up, and is dropped with the window.
    QTimer::singleShot(0, m_window.get(), [] { GlobalModule::RepairOldPictureColumns(); });
    if (!m_createdNewFile)
        StartFileCheck();
}

void App::StartFileCheck()
{
    // The program's writes go first: the check lets go of the file for them.
    Data::MainDB->setWhenWaitingForLock([this] { m_fileCheck.yield(); });
    m_fileCheck.start(GlobalModule::dbf, [this](const platform::FileCheckResult& result) { FileChecked(result); });
}

void App::FinishFileCheck()
{
    m_fileCheck.finish();
}

void App::FileChecked(const platform::FileCheckResult& result)
{
    using Outcome = platform::FileCheckResult::Outcome;
    if (result.outcome == Outcome::NotChecked) {
        platform::systemLog().info(QStringLiteral("App.FileCheck not done: ") + result.detail);
        return;
    }
    if (result.outcome != Outcome::Damaged || !Data::MainDB || !Data::MainDB->isConnected())
        return;
    // From here on the file is treated as one found damaged at start:
    // nothing more is written, compacted or backed up at quit.
    m_databaseDamaged = true;
    Data::MainDB->refuseWrites();
    DatabaseOpenCheck::reportDamaged(GlobalModule::dbf, result.detail);
}

void App::AppSetUpArrays()
{
    GlobalModule::BuildAllPickLists();
}

bool App::QuitCleansUp() const
{
    return GlobalModule::MainDBOpen && !m_databaseReplaced && !m_databaseDamaged && Data::MainDB
           && Data::MainDB->isConnected();
}

void App::Event_Close()
{
    // A file found damaged is neither compacted nor backed up: before those
    // (they read the whole file anyway) the check is waited for; otherwise
    // the quit does not wait for it.
    if (QuitCleansUp() && (GlobalModule::PrefSaveDbBu || modWMRDB::WorthCompacting(*Data::MainDB)))
        FinishFileCheck();
    else
        m_fileCheck.stop();
    if (QuitCleansUp()) {
        GlobalModule::PrefTableSave();
        modWMRDB::DBCleanUp();
        if (GlobalModule::PrefSaveDbBu)
            GlobalModule::HandleBackup(QStringLiteral(" Backup.wmrl"));
    }
    Data::CloseDB();
    CloseMutex();
}

bool App::Event_UnhandledException(const std::exception& error, const QString& where)
{
    platform::systemLog().warning(QString::fromUtf8(error.what()));
    platform::systemLog().warning(where);
    return false;
}

void App::Event_EnableMenuItems(MainMenuBar& menus)
{
    if (GlobalModule::MainDBOpen && !m_databaseReplaced)
        if (QAction* a = menus.Item(QStringLiteral("FileBackupDatabase")))
            a->setEnabled(true);
}

bool App::_FileOpen_Action()
{
    platform::Message ask;
    ask.icon = platform::Icon::Caution;
    ask.parent = m_window.get();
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
    if (!DatabaseSchema::IsUsableDatabase(chosen, &why)) {
        platform::dialogs().msgBox(QStringLiteral("The chosen file was not copied.\n\n") + why);
        return true;
    }

    // The replaced database is kept beside the new one under a dated name.
    QString kept;
    // Should the file stay in use after all, its check is run again.
    const bool checkUnfinished = m_fileCheck.pending();
    if (QFile::exists(current)) {
        m_fileCheck.stop();   // what it would find no longer matters
        Data::CloseDB();
        kept = QDir(Preferences::SupportFolder())
                   .filePath(QStringLiteral("WendmoorDB ")
                             + platform::clock().now().toString(QStringLiteral("yyyy-MM-dd HHmmss"))
                             + QStringLiteral(" Replaced.wmrl"));
        QFile inUse(current);
        if (!inUse.rename(kept)) {
            platform::systemLog().info(QStringLiteral("App.FileOpen ") + inUse.errorString());
            if (!ReopenDatabase(current, checkUnfinished))
                return true;
            platform::dialogs().msgBox(QStringLiteral("The current database could not be set aside; nothing was changed."));
            return true;
        }
    }
    if (!GlobalModule::CopyFileShowingProgress(chosen, current, QStringLiteral("Copying the chosen database"))) {
        if (!kept.isEmpty()) {
            QFile putBack(kept);
            if (!putBack.rename(current)) {
                // The records are only under the set-aside name now: a next
                // start would make an empty file in their place.
                platform::systemLog().info(QStringLiteral("App.FileOpen ") + putBack.errorString());
                QuitWithRecordsSetAside(kept);
                return true;
            }
        }
        if (!ReopenDatabase(current, checkUnfinished))
            return true;
        platform::dialogs().msgBox(QStringLiteral("The chosen file could not be copied; nothing was changed."));
        return true;
    }
    QFile(current).setPermissions(QFile(current).permissions() | QFileDevice::WriteOwner);
    m_databaseReplaced = true;
    QString done = QStringLiteral("Successfully copied. App will now quit. Please relaunch.");
    if (!kept.isEmpty())
        done += QStringLiteral("\n\nThe database it replaced is kept as:\n") + QDir::toNativeSeparators(kept);
    platform::dialogs().msgBox(done);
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
    PreferencesWindow* w = PreferencesWindow::Get();
    w->show();
    w->raise();
    w->activateWindow();
    return true;
}

bool App::_HelpAboutWMRL_Action()
{
    AboutWindow* about = AboutWindow::Get();
    about->show();
    about->raise();
    about->activateWindow();
    return false;
}

bool App::_HelpGettingStarted_Action()
{
    return openLink(QStringLiteral("https://") + WebSite() + QStringLiteral("/getting-started.html"));
}

bool App::_HelpHelp_Action()
{
    return openLink(QStringLiteral("http://") + WebSite() + QStringLiteral("/"));
}

bool App::_HelpGoToWebsite_Action()
{
    return openLink(QStringLiteral("http://") + WebSite());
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
    if (m_window) {
        UpdatingUIGuard updating(*m_window);
        m_window->SetPage(page);
    }
    return true;
}

bool App::OpenMutex()
{
    const QString folder = Preferences::SupportFolder();
    mMutex = std::make_unique<InstanceLock>(folder);
    const InstanceLock::Result result = mMutex->Acquire();
    if (result == InstanceLock::Result::Acquired)
        return true;
    if (result == InstanceLock::Result::Failed) {
        // Without a lock the start goes on: the database reports for itself
        // whether the folder can be used.
        platform::systemLog().warning(QStringLiteral("App.OpenMutex ") + mMutex->errorText());
        mMutex.reset();
        return true;
    }
    mMutex.reset();
    const QString line = QStringLiteral("Wendmoor is already running with the data in \"%1\".")
                             .arg(QDir::toNativeSeparators(folder));
    platform::systemLog().warning(line);
    platform::dialogs().msgBox(line + QStringLiteral("\n\nUse the Wendmoor window that is open; only one can work "
                                                     "on the same records at a time."));
    platform::quitter().quit(0);
    return false;
}

void App::CloseMutex()
{
    mMutex.reset();
}

void App::QuitForUnopenedFile(const QString& file, const QString& why)
{
    platform::dialogs().msgBox(QStringLiteral("Wendmoor could not open its database file:\n") + file
                               + QStringLiteral("\n\n") + why);
    platform::quitter().quit(PrepareDB::kFailureExitCode);
}

void App::QuitWithRecordsSetAside(const QString& kept)
{
    platform::dialogs().msgBox(
        QStringLiteral("The chosen file could not be copied, and the current database could not be put back.\n\n"
                       "Your records are kept as:\n")
        + QDir::toNativeSeparators(kept)
        + QStringLiteral("\n\nWendmoor will now quit. After the next start, choose that file with File > Open "
                         "Database."));
    platform::quitter().quit(PrepareDB::kFailureExitCode);
}

bool App::ReopenDatabase(const QString& file, bool checkAgain)
{
    // Without its file the program could only fail at every step; the file
    // itself is as it was, for the next start.
    QString why;
    if (!Data::OpenDB(file, &why)) {
        QuitForUnopenedFile(file, why);
        return false;
    }
    if (m_databaseDamaged)
        Data::MainDB->refuseWrites();
    else if (checkAgain)
        StartFileCheck();
    return true;
}
