#pragma once

// The application object: the fixed start-up and quit sequences, the loading
// of the database at start, and the application's menu commands.

#include "app/InstanceLock.h"
#include "platform/WholeFileCheck.h"

#include <QObject>
#include <QString>

#include <exception>
#include <memory>

class MainWindow;
class MainMenuBar;

class App : public QObject {
    Q_OBJECT
public:
    // The one application object.
    static App& instance();

    static constexpr int MajorVersion = 4;
    static constexpr int MinorVersion = 0;
    static constexpr int BugVersion = 0;
    static constexpr int NonReleaseVersion = 1792;
    static constexpr int StageCode = 2;   // 2: a beta build
    static constexpr bool UpdateCheckAtLaunch = false;
    static QString ShortVersion() { return QStringLiteral("4.0.0"); }

    // The start-up sequence. False when it ended early (a database that can't
    // be opened): the quit has been requested then.
    bool Event_Open();
    // The quit sequence: preferences row, clean-up, optional backup, close.
    void Event_Close();
    // Logs what nothing else caught: its message, then what is known of where.
    bool Event_UnhandledException(const std::exception& error, const QString& where = QString());
    void Event_EnableMenuItems(MainMenuBar& menus);

    bool LoadDatabase();
    void UpgradeDatabase();
    void ContinueLaunching();
    void AppSetUpArrays();

    // Waits for the check of every page of the file that the start began
    // once the window was shown, and acts on its finding now (the quit does
    // the same before it compacts or backs up the file, and otherwise stops
    // the check; without either it is acted on when the check ends).
    void FinishFileCheck();

    MainWindow* Window() const { return m_window.get(); }
    // Drops the window (tests start the program several times in one process;
    // they reset the whole program with ResetProgramState()).
    void Reset();

    // Menu commands; true when handled.
    bool _FileOpen_Action();
    bool _FileBackupDatabase_Action();
    bool _EditAppkPreferences_Action();
    bool _HelpAboutWMRL_Action();
    bool _HelpGettingStarted_Action();
    bool _HelpHelp_Action();
    bool _HelpGoToWebsite_Action();
    bool _HelpJointheWendmoorNewsletter_Action();
    bool _HelpSupportForum_Action();
    bool _HelpTwitter_Action();
    bool _HelpEmailSupport_Action();
    bool ViewPage(int page);

    // The product's addresses.
    static QString WebSite() { return QStringLiteral("wendmoor.app"); }
    static QString TwitterPage() { return QStringLiteral("https://twitter.com/wendmoorapp"); }
    static QString SupportMail() { return QStringLiteral("support@wendmoor.app"); }

private:
    App() = default;
    // Takes the data folder's lock; false (the quit requested with status 0)
    // when another running copy of the program holds it.
    bool OpenMutex();
    // Gives the data folder's lock up again: the last step of the quit.
    void CloseMutex();
    // Opens the current file again after a replacement that failed; a
    // damaged one stays closed to writes; `checkAgain` restarts a whole-file
    // check the replacement interrupted. False when it cannot be opened:
    // that has been told, and the quit requested.
    bool ReopenDatabase(const QString& file, bool checkAgain);
    // The box for a prepared file that cannot be opened, then the quit.
    static void QuitForUnopenedFile(const QString& file, const QString& why);
    // The box for a restore that failed after the current file was set
    // aside under `kept` and could not be put back, then the quit.
    static void QuitWithRecordsSetAside(const QString& kept);

    // Begins the check of every page of the file; a file found damaged is
    // then kept open for reading only, as one found damaged at start is.
    void StartFileCheck();
    void FileChecked(const platform::FileCheckResult& result);

    std::unique_ptr<InstanceLock> mMutex;
    // Whether the quit will save the preferences row and compact the file.
    bool QuitCleansUp() const;
    bool m_databaseReplaced = false;
    // The file failed SQLite's quick check: it is open for reading only.
    bool m_databaseDamaged = false;
    // The preparation made the file at this start: nothing in it to check.
    bool m_createdNewFile = false;
    platform::WholeFileCheck m_fileCheck;
    std::unique_ptr<MainWindow> m_window;
};
