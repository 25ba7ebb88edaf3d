#pragma once

// Everything done to the database file before the shared connection opens:
// finding, creating or opening the file, the path file beside it, making
// every table, repairing missing tables and columns, the schema version gates
// and the preferences row. Works with SQL text on Data::MainDB; reports its
// failures in message boxes and goes on, except where the program must end.
// One class, its parts in files by job: PrepareDB.cpp (the sequence and the
// utilities), PrepareDBLocate.cpp (where the file and the path file are),
// PrepareDBTables.cpp (table creation and repair), PrepareDBUpgrades.cpp (the
// version gates), PrepareDBPreferences.cpp (the preferences row) and
// PrepareDBFuses.cpp (the fuse catalogue). Every write runs in a
// Data::Transaction.

#include "data/schema/SchemaTables.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <map>
#include <optional>
#include <vector>

namespace Data {
class Transaction;
}

namespace platform {
class Database;
class LongTask;
class RecordSet;
}

class PrepareDB {
public:
    // Set by the loader before OpenB.
    QString AppID;
    QStringList arEnh;
    QString MainDBName;
    bool MainDBOpen = false;
    QString mAppidentifier;
    QString mPathName;
    qint64 mWindowHiMin = 0;
    qint64 mWindowwidth = 0;

    // The exit status of a start that cannot go on.
    static constexpr int kFailureExitCode = 1;

    // --- The preparation sequence -------------------------------------------
    // The names and window numbers the program gives the object at start.
    void UseProgramNames(const QString& appIdentifier);

    void OpenB(const QString& file);
    void ConnectDB(const QString& file);
    void CreateDatabaseFile(const QString& file);
    void DBPathSave(const QString& file);
    // True once the program has been asked to end; nothing more is done then.
    bool QuitRequested() const { return m_quitRequested; }
    // True when the file opened but its structure failed SQLite's quick
    // check: nothing was written to it, and nothing may be.
    bool FileDamaged() const { return m_fileDamaged; }
    // True when the preparation made a new, empty file.
    bool CreatedNewFile() const { return m_createdNewFile; }

    // --- Where the database is ----------------------------------------------
    // The folder that holds the database and the path file; empty when the
    // platform names none.
    QString SupportFolder() const;
    // Each returns the database file's path, or an empty text for none.
    QString DBPathRead();
    QString DBNormalLoc(const QString& unused = QString());
    QString DBOpenStdLoc();
    QString DBOpenNonStdNew();
    QString DBOpenNonStdOld();
    // The file the user picks when the Control key was held at start
    // (`controlHeld`, which the application layer reads from the keyboard).
    QString DBStartCtnKey(bool controlHeld);

    // --- Utilities on Data::MainDB ------------------------------------------
    void DisplayDatabaseError(bool rollback, const QString& caller);
    qint64 GetFieldType(const QString& table, const QString& column);
    bool DBCkDup(const QString& table, const QString& column, const QString& value, const QString& caller);
    bool DBCKPresent(const QString& table, const QString& unused = QString());
    bool DBRecordDelete(const QString& table, const QString& key);
    void DBCleanUp();
    void DBClose();

    // --- Repairs -------------------------------------------------------------
    void AllTablesCheck();
    void AlterCheck();
    // The indexes the program's look-ups need, made when missing, so that
    // older files gain them too.
    void IndexCheck();
    struct LookUpIndex {
        QString table;
        QString name;
        QString sql;
    };
    static const std::vector<LookUpIndex>& lookUpIndexes();
    // What a column check has read of the file: the tables, and the columns
    // of each table it looked at. A read that failed is not kept.
    struct SchemaRead {
        std::optional<QStringList> tables;
        std::map<QString, QStringList> columns;   // by the table's stored name
    };
    void AlterFindColumn(const QString& table, const QString& column, const QString& typeText, SchemaRead& read);
    void AlterAddColumn(const QString& table, const QString& column, const QString& typeText);

    // --- Tables: each drops its table and creates it empty --------------------
    void Create_t_vehicle();
    void Create_t_vendor();
    void Create_t_parts();
    void Create_t_service();
    void CreateTableVendorOLD();
    void Create_t_picture277();
    void Create_t_part_picture();
    void Create_t_service_picture();
    void Create_t_enh_pic();
    void CreateTableCountPart();
    void CreateTableCountVehicle();
    void CreateTableCountVendor();
    void Create_t_App_Control();
    void Create_t_fuel();
    void Create_t_def();
    void CreateTableLP();
    void CreateTableTires();
    void CreateTableTrip();
    void CreateTableTripStop();
    void CreateTableWeightMH();
    void CreateTableWeightTT();
    void Create_t_enhancement();
    void Create_t_enh_idc();
    void Create_inventory_table();
    void CreateTableCategory();
    void CreateTableLocation();
    void CreateTableNoteBlob();
    void CreateTableNoteIndex();
    void CreateTableToDoList();
    void CreateTableCampGround();
    void CreateTableCGActivitylist();
    void CreateTableCGAddFee();
    void CreateTableCGarListAdds();
    void CreateTableCGBuz();
    void CreateTableCGDiscount();
    void CreateTableCGElectrical();
    void CreateTableCGFac();
    void CreateTableCGFee();
    void CreateTableCGHist();
    void CreateTableCGPayMeth();
    void CreateTableCGRent();
    void CreateTableCGReservations();
    void CreateTableCGRuleCB();
    void CreateTableCGSite();
    void CreateTableCGSvc();
    void CreateTableCGTypeSite();
    void CreateTableFuseMain();
    void CreateTableFusePart();
    // Makes no table: the fuse catalogue is not part of a new file.
    void CreateTableFuseDBT();

    // --- The default fuse list -----------------------------------------------
    // Appends the 69 standard fuses as rows of type, size and amperage.
    void InitFuseDBT(QList<QStringList>& list);
    // Stores one fuse in the catalogue FuseDBT unless an equal row is there.
    void InitFuseDBT2(const QString& type, const QString& size, const QString& amp);

    // --- Preferences row -----------------------------------------------------
    void Create_t_preferences();
    void Create_t_preferencesRecord();
    void PrepPrefDefault();
    // The operating system's name and version as the preferences row keeps
    // it on macOS, from the system's major, minor and patch numbers.
    static QString MacOSVersionText(int major, int minor, int patch);

    // --- Schema version upgrades ---------------------------------------------
    void A_Mod_275_t_picture();
    void A_Mod_276_t_vendor();
    void Copy_vendorDBT2t_vendor();
    void CopyOldestVendorsLeft();
    // Whether t_service holds no service of this component completed on
    // this date; false as well when that cannot be read.
    bool CopyServiceCheck(const QString& component, const QString& completed);
    // A copy of the oldest vendors that broke off and could not be recorded
    // as still to do is recorded again once the upgrades are done: this
    // start makes the table whose absence would have run it again.
    void OldestVendorsUnrecorded() { m_oldestVendorsUnrecorded = true; }
    void A_mod_275();
    void A_Mod_276();
    void A_Mod_277(const QString& file);
    void A_Mod_278();
    qint64 A_Mod_t_app_version(qint64 defaultVersion);
    void A_Mod_t_app_version_create();
    void A_Mod_t_app_version_update(qint64 version);
    void A_Mod_t_app_control_create();
    // One more piece of the checks and upgrades done: past a second their
    // progress window shows (it has no Cancel; half an upgrade is never left).
    void UpgradeStep();

private:
    // Ends a write inside `tx`: the error box for a failed statement (the
    // write is undone), otherwise the commit, and the box when that failed.
    // True when the write was committed.
    bool finishWrite(Data::Transaction& tx, const QString& caller);
    // Creates a control table in its own transaction; false (and the quit
    // requested) when it could not be made.
    bool createControlTable(const QString& createSql, const QString& table, const QString& caller);
    // Writes the version record's one row at version 0 (the quit requested
    // when it cannot be written).
    void insertVersionRow();
    platform::Database& db() const;
    void quitApplication(int exitCode);
    void showDatabaseError(int code, const QString& message, bool rollback, const QString& caller);
    // Runs the drop-and-create routine; true when the table was made.
    // `namesRoutine`: the drop and create messages end with the routine's name.
    bool createTable(SchemaTables::Table table, bool namesRoutine = true);
    // Whether sqlite_master lists a table of that name (letter case ignored).
    // A look-up that fails is reported in the error box naming `caller`, and
    // `ok` is set false.
    bool tableListed(const QString& name, const QString& caller, bool* ok);
    bool isReadOnly() const;
    void prepPrefDefault(bool retried);
    // A file that holds nothing but some of the tables a new file is made
    // with before its inventory table, every one empty: what a first start
    // cut short while it made them leaves behind.
    bool newFileCutShort();

    bool m_quitRequested = false;
    bool m_createdNewFile = false;
    bool m_fileDamaged = false;
    bool m_oldestVendorsUnrecorded = false;
    QString m_connectError;
    platform::LongTask* m_upgradeProgress = nullptr;   // while OpenB checks and upgrades
};
