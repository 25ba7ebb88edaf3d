#include "data/schema/PrepareDB.h"

#include "data/Data.h"
#include "data/GlobalModule.h"
#include "data/PickLists.h"
#include "data/PrefStore.h"
#include "data/schema/DatabaseOpenCheck.h"
#include "data/schema/SchemaUpgrade.h"
#include "platform/Database.h"
#include "platform/Exceptions.h"
#include "platform/LocalFiles.h"
#include "platform/Seams.h"

#include <QColor>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QOperatingSystemVersion>
#include <QStandardPaths>
#include <QSysInfo>
#include <QVariant>


#include <utility>
#include <vector>

using SchemaTables::Table;

namespace {

const QString kEol = QStringLiteral("\n");
const QString kReadOnlyMessage = QStringLiteral("attempt to write a readonly database");
const QString kDatabaseFilter = QStringLiteral("WMRL (*.wmrl)");

QString qualified(const QString& method)
{
    return QStringLiteral("PrepareDB.") + method;
}

QString sqlNow()
{
    return platform::clock().now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// A path this platform can use: absolute and free of NUL characters.
bool isSupportedPath(const QString& path)
{
    return QDir::isAbsolutePath(path) && !path.contains(QChar(u'\0'));
}

QString documentsFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

using Creator = void (PrepareDB::*)();

// The tables of a new file, in the order they are made.
const std::vector<Creator>& newFileTables()
{
    static const std::vector<Creator> list = {
        &PrepareDB::Create_t_def,
        &PrepareDB::Create_t_enh_idc,
        &PrepareDB::Create_t_enh_pic,
        &PrepareDB::Create_t_enhancement,
        &PrepareDB::Create_t_fuel,
        &PrepareDB::Create_inventory_table,
        &PrepareDB::Create_t_part_picture,
        &PrepareDB::Create_t_picture277,
        &PrepareDB::Create_t_parts,
        &PrepareDB::Create_t_preferences,
        &PrepareDB::Create_t_service_picture,
        &PrepareDB::Create_t_service,
        &PrepareDB::Create_t_vehicle,
        &PrepareDB::Create_t_vendor,
        &PrepareDB::CreateTableCampGround,
        &PrepareDB::CreateTableCategory,
        &PrepareDB::CreateTableCGActivitylist,
        &PrepareDB::CreateTableCGAddFee,
        &PrepareDB::CreateTableCGarListAdds,
        &PrepareDB::CreateTableCGBuz,
        &PrepareDB::CreateTableCGDiscount,
        &PrepareDB::CreateTableCGElectrical,
        &PrepareDB::CreateTableCGFac,
        &PrepareDB::CreateTableCGFee,
        &PrepareDB::CreateTableCGHist,
        &PrepareDB::CreateTableCGPayMeth,
        &PrepareDB::CreateTableCGRent,
        &PrepareDB::CreateTableCGReservations,
        &PrepareDB::CreateTableCGRuleCB,
        &PrepareDB::CreateTableCGSite,
        &PrepareDB::CreateTableCGSvc,
        &PrepareDB::CreateTableCGTypeSite,
        &PrepareDB::CreateTableCountPart,
        &PrepareDB::CreateTableCountVehicle,
        &PrepareDB::CreateTableCountVendor,
        &PrepareDB::CreateTableLocation,
        &PrepareDB::CreateTableLP,
        &PrepareDB::CreateTableNoteBlob,
        &PrepareDB::CreateTableNoteIndex,
        &PrepareDB::CreateTableTires,
        &PrepareDB::CreateTableToDoList,
        &PrepareDB::CreateTableTrip,
        &PrepareDB::CreateTableTripStop,
        &PrepareDB::CreateTableWeightMH,
        &PrepareDB::CreateTableWeightTT,
    };
    return list;
}

struct Probe {
    const char* table;   // as the probe statement names it
    Creator create;
};

// The tables that the repair makes sure of, in the order it looks for them.
const std::vector<Probe>& probedTables()
{
    static const std::vector<Probe> list = {
        {"t_vehicle", &PrepareDB::Create_t_vehicle},
        {"t_vendor", &PrepareDB::Create_t_vendor},
        {"t_parts", &PrepareDB::Create_t_parts},
        {"t_preferences", &PrepareDB::Create_t_preferences},
        {"tires", &PrepareDB::CreateTableTires},
        {"t_service", &PrepareDB::Create_t_service},
        {"t_fuel", &PrepareDB::Create_t_fuel},
        {"t_def", &PrepareDB::Create_t_def},
        {"lp_DBT", &PrepareDB::CreateTableLP},
        {"trip_DBT", &PrepareDB::CreateTableTrip},
        {"tripstop", &PrepareDB::CreateTableTripStop},
        {"vehiclecounters", &PrepareDB::CreateTableCountVehicle},
        {"vendorcounters", &PrepareDB::CreateTableCountVendor},
        {"partcounters", &PrepareDB::CreateTableCountPart},
        {"todolist_DBT", &PrepareDB::CreateTableToDoList},
        {"location_DBT", &PrepareDB::CreateTableLocation},
        {"category_DBT", &PrepareDB::CreateTableCategory},
        {"Note_Index", &PrepareDB::CreateTableNoteIndex},
        {"Note_Blob", &PrepareDB::CreateTableNoteBlob},
        {"CGElectrical", &PrepareDB::CreateTableCGElectrical},
        {"CampGround", &PrepareDB::CreateTableCampGround},
        {"CGSite", &PrepareDB::CreateTableCGSite},
        {"CGFac", &PrepareDB::CreateTableCGFac},
        {"CGSvc", &PrepareDB::CreateTableCGSvc},
        {"CGFee", &PrepareDB::CreateTableCGFee},
        {"CGPayMeth", &PrepareDB::CreateTableCGPayMeth},
        {"CGTypeSite", &PrepareDB::CreateTableCGTypeSite},
        {"CGDiscount", &PrepareDB::CreateTableCGDiscount},
        {"CGRent", &PrepareDB::CreateTableCGRent},
        {"CGAddFee", &PrepareDB::CreateTableCGAddFee},
        {"CGActivitylist", &PrepareDB::CreateTableCGActivitylist},
        {"CGRulesCB", &PrepareDB::CreateTableCGRuleCB},
        {"CGBuz", &PrepareDB::CreateTableCGBuz},
        {"CGReservations", &PrepareDB::CreateTableCGReservations},
        {"CGHist", &PrepareDB::CreateTableCGHist},
        {"CGarListAdds", &PrepareDB::CreateTableCGarListAdds},
        {"weight_tt", &PrepareDB::CreateTableWeightTT},
        {"weight_mh", &PrepareDB::CreateTableWeightMH},
        {"FusePart", &PrepareDB::CreateTableFusePart},
        {"FuseMain", &PrepareDB::CreateTableFuseMain},
        {"t_service_picture", &PrepareDB::Create_t_service_picture},
        {"t_Enhancement", &PrepareDB::Create_t_enhancement},
        {"t_enh_pic", &PrepareDB::Create_t_enh_pic},
        {"t_enh_idc", &PrepareDB::Create_t_enh_idc},
        {"t_part_picture", &PrepareDB::Create_t_part_picture},
        {"t_picture277", &PrepareDB::Create_t_picture277},
    };
    return list;
}

} // namespace

// --- The preparation sequence ---------------------------------------------------

void PrepareDB::OpenB(const QString& file)
{
    m_quitRequested = false;
    m_createdNewFile = false;
    m_fileDamaged = false;
    m_connectError.clear();

    Data::MainDB = std::make_shared<platform::Database>();
    platform::Database& d = *Data::MainDB;
    d.setDatabaseFile(file);

    // After a request to end the program nothing more is done on the file.
    auto stop = [this, &d] {
        if (!m_quitRequested)
            return false;
        d.close();
        MainDBOpen = false;
        return true;
    };

    // A file that is there but can't be used is named with its reason and
    // left exactly as it is.
    using OpenProblem = DatabaseOpenCheck::Problem;
    if (const OpenProblem problem = DatabaseOpenCheck::beforeOpen(file); problem != OpenProblem::None) {
        DatabaseOpenCheck::reportCannotOpen(file, problem, problem == OpenProblem::ReadOnly ? kReadOnlyMessage : QString());
        quitApplication(kFailureExitCode);
        return;
    }

    bool connected = d.connect();
    if (connected && isReadOnly()) {
        d.close();
        connected = false;
        m_connectError = kReadOnlyMessage;
    } else if (!connected) {
        m_connectError = d.errorMessage();
    }
    if (!connected) {
        const OpenProblem problem =
            DatabaseOpenCheck::afterFailedConnect(file, d.errorCode(), m_connectError == kReadOnlyMessage);
        if (problem != OpenProblem::None) {
            DatabaseOpenCheck::reportCannotOpen(file, problem, m_connectError);
            quitApplication(kFailureExitCode);
            return;
        }
    }
    if (!connected) {
        CreateDatabaseFile(file);
        if (stop())
            return;
        ConnectDB(file);
        if (stop())
            return;
    }
    MainDBOpen = true;

    // A damaged file is noticed before anything is written to it, and then
    // nothing is: no repair, no upgrade, no compacting.
    if (!m_createdNewFile) {
        const QString damage = DatabaseOpenCheck::damage(d);
        if (!damage.isEmpty()) {
            DatabaseOpenCheck::reportDamaged(file, damage);
            m_fileDamaged = true;
            d.close();
            MainDBOpen = false;
            return;
        }
    }

    DBPathSave(file);
    if (!GlobalModule::DoesTableExist(Data::MainDB.get(), QStringLiteral("t_app_control")))
        Copy_vendorDBT2t_vendor();
    if (stop())
        return;
    AllTablesCheck();
    if (stop())
        return;
    AlterCheck();
    A_mod_275();
    if (stop())
        return;
    A_Mod_276();
    if (stop())
        return;
    A_Mod_277(file);
    if (stop())
        return;
    A_Mod_278();
    if (stop())
        return;
    PrepPrefDefault();
    if (stop())
        return;

    if (Data::MainDB)
        Data::MainDB->close();
    MainDBOpen = false;
}

void PrepareDB::ConnectDB(const QString& /*file*/)
{
    platform::Database& d = db();
    if (d.connect()) {
        if (!isReadOnly())
            return;
        d.close();
        showDatabaseError(platform::Database::kReadOnlyCode, kReadOnlyMessage, false, QStringLiteral("PrepareDB.ConnectDB"));
    } else {
        DisplayDatabaseError(false, QStringLiteral("PrepareDB.ConnectDB"));
    }
    quitApplication(kFailureExitCode);
}

void PrepareDB::CreateDatabaseFile(const QString& /*file*/)
{
    platform::Database& d = db();
    // The binding refuses to create over a non-empty file, so a file that
    // could not be opened is never replaced by an empty one.
    bool created = d.createDatabaseFile();
    QString reason = d.errorMessage();
    if (created && isReadOnly()) {
        d.close();
        created = false;
        reason = kReadOnlyMessage;
    }
    if (!created) {
        // Say why the file that is there could not be opened, too.
        if (!m_connectError.isEmpty() && m_connectError != reason)
            reason = m_connectError + kEol + reason;
        platform::dialogs().msgBox(reason + kEol + kEol + QStringLiteral("There was an error when creating the database.")
                                   + kEol + QStringLiteral("PrepareDB.CreateDatabaseFile"));
        quitApplication(kFailureExitCode);
        return;
    }
    m_createdNewFile = true;
    for (Creator create : newFileTables()) {
        (this->*create)();
        if (m_quitRequested)
            return;
    }
}

void PrepareDB::DBPathSave(const QString& file)
{
    const QString folder = SupportFolder();
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return;
    const QByteArray line = QDir::toNativeSeparators(QFileInfo(file).absoluteFilePath()).toUtf8() + '\n';
    // Written whole or not at all; a link in its place is replaced, not followed.
    const bool ok = !mPathName.isEmpty() && platform::replaceFile(QDir(folder).filePath(mPathName), line);
    if (!ok)
        platform::systemLog().info(QStringLiteral("Can't write to path file."));
}

// --- Where the database is ------------------------------------------------------

QString PrepareDB::SupportFolder() const
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString PrepareDB::DBPathRead()
{
    const QString folder = SupportFolder();
    if (folder.isEmpty() || !QFileInfo(folder).isDir() || mPathName.isEmpty())
        return QString();
    const QFileInfo info(QDir(folder).filePath(mPathName));
    if (!info.exists())
        return QString();
    GlobalModule::PathFilePath = QDir::toNativeSeparators(info.absoluteFilePath());
    GlobalModule::PathFileSize = info.size();

    QString line;
    QFile pathFile(info.absoluteFilePath());
    if (info.isFile() && pathFile.open(QIODevice::ReadOnly)) {
        QByteArray raw = pathFile.readLine();
        if (pathFile.error() != QFileDevice::NoError)
            platform::systemLog().info(QStringLiteral("Can't read Path file."));
        while (raw.endsWith('\n') || raw.endsWith('\r'))
            raw.chop(1);
        line = QString::fromUtf8(raw);
        pathFile.close();
    } else {
        platform::systemLog().info(QStringLiteral("Can't read Path file."));
    }
    if (line.isEmpty())
        return QString();
    if (!isSupportedPath(line)) {
        platform::dialogs().msgBox(QStringLiteral("UnsupportedFormatException"));
        return QString();
    }
    if (QFileInfo(line).isFile())
        return line;
    platform::dialogs().msgBox(QStringLiteral("Unable to locate Database: ") + kEol + line);
    return QString();
}

QString PrepareDB::DBNormalLoc(const QString& /*unused*/)
{
    const QString folder = SupportFolder();
    if (folder.isEmpty()) {
        platform::dialogs().msgBox(QStringLiteral("Can not find DB folder.") + kEol + QStringLiteral("PrepareDB.DBNormalLoc"));
        return QString();
    }
    const QString path = folder + QLatin1Char('/') + MainDBName;
    if (!isSupportedPath(path)) {
        platform::dialogs().msgBox(QStringLiteral("UnsupportedFormatException"));
        quitApplication(kFailureExitCode);
        return QString();
    }
    return path;
}

QString PrepareDB::DBOpenStdLoc()
{
    const QString folder = SupportFolder();
    if (folder.isEmpty()) {
        platform::dialogs().msgBox(QStringLiteral("Can not find ApplicationData folder.") + kEol
                                   + QStringLiteral("PrepareDB.DBOpenStdLoc"));
        return QString();
    }
    QDir().mkpath(folder);
    return folder + QLatin1Char('/') + MainDBName;
}

QString PrepareDB::DBOpenNonStdNew()
{
    return platform::fileDialogs().saveFile(QStringLiteral("Create data base"),
                                            documentsFolder() + QLatin1Char('/') + MainDBName, kDatabaseFilter);
}

QString PrepareDB::DBOpenNonStdOld()
{
    const QString chosen = platform::fileDialogs().openFile(QStringLiteral("Select Wendmoor Data Base file"),
                                                            documentsFolder() + QLatin1Char('/') + MainDBName,
                                                            kDatabaseFilter);
    if (chosen.isEmpty())
        quitApplication(0);   // the user chose not to go on
    return chosen;
}

QString PrepareDB::DBStartCtnKey()
{
#ifdef Q_OS_MACOS
    const Qt::KeyboardModifier control = Qt::MetaModifier;
#else
    const Qt::KeyboardModifier control = Qt::ControlModifier;
#endif
    if (!(QGuiApplication::queryKeyboardModifiers() & control))
        return QString();
    return platform::fileDialogs().openFile(QStringLiteral("Select Wendmoor Data Base file"),
                                            documentsFolder() + QLatin1Char('/') + MainDBName, kDatabaseFilter);
}

// --- Utilities ------------------------------------------------------------------

platform::Database& PrepareDB::db() const
{
    if (!Data::MainDB)
        throw platform::NilObjectException(QStringLiteral("Data.MainDB holds no connection"));
    return *Data::MainDB;
}

bool PrepareDB::isReadOnly() const
{
    const platform::Database& d = db();
    return d.isReadOnly();
}

void PrepareDB::quitApplication(int exitCode)
{
    m_quitRequested = true;
    platform::quitter().quit(exitCode);
}

void PrepareDB::DisplayDatabaseError(bool rollback, const QString& caller)
{
    const platform::Database& d = db();
    showDatabaseError(d.errorCode(), d.errorMessage(), rollback, caller);
}

void PrepareDB::showDatabaseError(int code, const QString& message, bool rollback, const QString& caller)
{
    platform::dialogs().msgBox(QStringLiteral("Database Error: ") + QString::number(code) + kEol + kEol + message + kEol
                               + caller + kEol + kEol);
    if (rollback)
        db().rollback();
}

qint64 PrepareDB::GetFieldType(const QString& table, const QString& column)
{
    platform::RecordSet columns = db().fieldSchema(table);
    for (; !columns.eof(); columns.moveNext()) {
        if (columns.column(0).toString().compare(column, Qt::CaseInsensitive) == 0)
            return columns.column(1).toInt64();
    }
    return 0;
}

bool PrepareDB::DBCkDup(const QString& table, const QString& column, const QString& value, const QString& caller)
{
    platform::Database& d = db();
    platform::RecordSet result;
    // Table and column come from the calling code; the value is bound.
    auto st = d.prepare(QStringLiteral("SELECT count(*) FROM ") + table + QStringLiteral(" WHERE ") + column
                        + QStringLiteral(" = ? "));
    if (st) {
        st->bindText(0, value);
        result = st->select();
    }
    if (d.error()) {
        DisplayDatabaseError(true, caller);
        return false;
    }
    if (result.column(0).toInt64() <= 0)
        return true;
    if (!caller.isEmpty())
        platform::dialogs().msgBox(QStringLiteral("Duplicate") + kEol + kEol
                                   + QStringLiteral("A record with this name already exists."));
    return false;
}

bool PrepareDB::DBCKPresent(const QString& table, const QString& /*unused*/)
{
    platform::Database& d = db();
    platform::RecordSet result = d.sqlSelect(QStringLiteral("SELECT count(*) FROM ") + table + QStringLiteral(" "));
    if (d.error() || result.column(0).toInt64() <= 0)
        return false;
    platform::Message question;
    question.text = table + QStringLiteral("  already exist.") + kEol + kEol
        + QStringLiteral("Do you want to delete it and creater a new table");
    question.actionButton = QStringLiteral("Yes");
    question.cancelButton = QStringLiteral("No");
    // "No" keeps the table; so does closing the box, the safer answer.
    return platform::dialogs().show(question) == platform::Button::Cancel;
}

bool PrepareDB::DBRecordDelete(const QString& table, const QString& key)
{
    platform::Database& d = db();
    // The key is compared with the table's primary key, or with the row id
    // when the table declares none.
    QString keyColumn = QStringLiteral("rowid");
    platform::RecordSet columns = d.fieldSchema(table);
    for (; !columns.eof(); columns.moveNext()) {
        if (columns.field(QStringLiteral("IsPrimary")).toInt64() != 0) {
            keyColumn = columns.field(QStringLiteral("ColumnName")).toString();
            break;
        }
    }
    platform::RecordSet found;
    auto st = d.prepare(QStringLiteral("SELECT rowid FROM ") + table + QStringLiteral(" WHERE ") + keyColumn
                        + QStringLiteral(" = ? "));
    if (st) {
        st->bindText(0, key);
        found = st->select();
    }
    if (d.error() || found.eof()) {
        platform::dialogs().msgBox(QStringLiteral("Could not find ") + key + QStringLiteral(" record in table:") + table
                                   + QStringLiteral("  ") + d.errorMessage() + kEol
                                   + QStringLiteral("PrepareDB.DBRecordDelete"));
        return false;
    }
    auto del = d.prepare(QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE rowid = ?"));
    if (del) {
        del->bindInt64(0, found.column(0).toInt64());
        del->execute();
    }
    if (d.error())
        platform::dialogs().msgBox(d.errorMessage() + kEol + QStringLiteral("PrepareDB.DBRecordDelete"));
    return true;
}

void PrepareDB::DBCleanUp()
{
    if (!MainDBOpen)
        return;
    platform::Database& d = db();
    d.sqlExecute(QStringLiteral("VACUUM"));
    if (d.error()) {
        platform::dialogs().msgBox(QStringLiteral("Could not VACUUM ") + d.errorMessage() + kEol
                                   + QStringLiteral("PrepareDB.DBCleanUp"));
        return;
    }
    d.commit();
}

void PrepareDB::DBClose()
{
    if (!MainDBOpen)
        return;
    if (Data::MainDB)
        Data::MainDB->close();
    MainDBOpen = false;
}

bool PrepareDB::tableListed(const QString& name, const QString& caller, bool* ok)
{
    platform::Database& d = db();
    platform::RecordSet result;
    auto st = d.prepare(QStringLiteral(
        "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"));
    if (st) {
        st->bindText(0, name);
        result = st->select();
    }
    if (d.error()) {
        *ok = false;
        DisplayDatabaseError(true, caller);
        return false;
    }
    *ok = true;
    return result.column(0).toInt64() > 0;
}

// --- Repairs --------------------------------------------------------------------

void PrepareDB::AllTablesCheck()
{
    A_Mod_275_t_picture();
    A_Mod_276_t_vendor();
    platform::Database& d = db();
    for (const Probe& probe : probedTables()) {
        if (m_quitRequested)
            return;
        const QString table = QString::fromLatin1(probe.table);
        // Compiling the probe is enough to learn whether the table is there,
        // without reading its rows.
        if (d.prepare(QStringLiteral("Select * FROM ") + table))
            continue;
        const int code = d.errorCode();
        const QString message = d.errorMessage();
        // A probe can fail on a table that is there (a locked or damaged
        // file); only a table the schema does not list is made anew, so no
        // table with rows is ever dropped here.
        bool ok = false;
        const bool listed = tableListed(table, QStringLiteral("PrepareDB.AllTablesCheck"), &ok);
        if (!ok)
            continue;
        if (listed) {
            showDatabaseError(code, message, true, QStringLiteral("PrepareDB.AllTablesCheck"));
            continue;
        }
        (this->*probe.create)();
    }
}

void PrepareDB::AlterCheck()
{
    for (const SchemaTables::AddedColumn& c : SchemaTables::addedColumns())
        AlterFindColumn(c.table, c.column, c.typeText);
}

void PrepareDB::AlterFindColumn(const QString& table, const QString& column, const QString& typeText)
{
    platform::Database& d = db();
    auto reportListError = [&d] {
        platform::dialogs().msgBox(QStringLiteral("DB Error: ") + kEol + d.errorMessage() + kEol
                                   + QStringLiteral("PrepareDB.AlterFindColumn"));
    };
    platform::RecordSet tables = d.tableSchema();
    if (d.error()) {
        reportListError();
        return;
    }
    QString found;
    for (; !tables.eof(); tables.moveNext()) {
        const QString name = tables.field(QStringLiteral("TableName")).toString();
        if (name.compare(table, Qt::CaseInsensitive) == 0) {
            found = name;
            break;
        }
    }
    if (found.isEmpty())
        return;
    platform::RecordSet columns = d.fieldSchema(found);
    // Without the column list nothing is known, so nothing is added.
    if (d.error()) {
        reportListError();
        return;
    }
    for (; !columns.eof(); columns.moveNext()) {
        if (columns.field(QStringLiteral("ColumnName")).toString().compare(column, Qt::CaseInsensitive) == 0)
            return;
    }
    AlterAddColumn(table, column, typeText);
}

void PrepareDB::AlterAddColumn(const QString& table, const QString& column, const QString& typeText)
{
    platform::Database& d = db();
    d.sqlExecute(QStringLiteral("BEGIN TRANSACTION"));
    d.sqlExecute(QStringLiteral("ALTER TABLE ") + table + QStringLiteral(" ADD COLUMN ") + column + typeText);
    if (d.error()) {
        platform::dialogs().msgBox(QStringLiteral("DB Alter Error: ") + kEol + d.errorMessage() + kEol
                                   + QStringLiteral("PrepareDB.AlterAddColumn"));
        d.rollback();
        return;
    }
    d.commit();
    if (d.error())
        DisplayDatabaseError(true, QStringLiteral("PrepareDB.AlterAddColumn"));
}

// --- The table-creation routine --------------------------------------------------

bool PrepareDB::createTable(Table table)
{
    const SchemaTables::Routine& r = SchemaTables::routine(table);
    const QString name = qualified(r.method);
    platform::Database& d = db();

    d.sqlExecute(r.dropSql);
    if (d.error())
        platform::dialogs().msgBox(r.removePrefix + d.errorMessage() + kEol + name);
    else
        d.commit();

    d.sqlExecute(QStringLiteral("BEGIN TRANSACTION"));
    d.sqlExecute(r.createSql);
    if (d.error()) {
        platform::dialogs().msgBox(r.createPrefix + d.errorMessage() + kEol + name);
        // Nothing is left open behind a failed statement.
        d.rollback();
        return false;
    }
    d.commit();
    if (d.error()) {
        DisplayDatabaseError(true, name);
        return false;
    }
    return true;
}

void PrepareDB::Create_t_vehicle() { createTable(Table::t_vehicle); }
void PrepareDB::Create_t_vendor() { createTable(Table::t_vendor); }
void PrepareDB::Create_t_parts() { createTable(Table::t_parts); }
void PrepareDB::Create_t_service() { createTable(Table::t_service); }
void PrepareDB::CreateTableVendorOLD() { createTable(Table::vendorDBT); }
void PrepareDB::Create_t_picture277() { createTable(Table::t_picture277); }
void PrepareDB::Create_t_part_picture() { createTable(Table::t_part_picture); }
void PrepareDB::Create_t_service_picture() { createTable(Table::t_service_picture); }
void PrepareDB::Create_t_enh_pic() { createTable(Table::t_enh_pic); }
void PrepareDB::CreateTableCountPart() { createTable(Table::partcounters); }
void PrepareDB::CreateTableCountVehicle() { createTable(Table::vehiclecounters); }
void PrepareDB::CreateTableCountVendor() { createTable(Table::vendorcounters); }
void PrepareDB::Create_t_App_Control() { createTable(Table::t_app_control); }
void PrepareDB::Create_t_fuel() { createTable(Table::t_fuel); }
void PrepareDB::Create_t_def() { createTable(Table::t_def); }
void PrepareDB::CreateTableLP() { createTable(Table::lp_DBT); }
void PrepareDB::CreateTableTires() { createTable(Table::tires); }
void PrepareDB::CreateTableTrip() { createTable(Table::trip_DBT); }
void PrepareDB::CreateTableTripStop() { createTable(Table::tripstop); }
void PrepareDB::CreateTableWeightMH() { createTable(Table::weight_mh); }
void PrepareDB::CreateTableWeightTT() { createTable(Table::weight_tt); }
void PrepareDB::Create_t_enhancement() { createTable(Table::t_enhancement); }
void PrepareDB::Create_t_enh_idc() { createTable(Table::t_enh_idc); }
void PrepareDB::Create_inventory_table() { createTable(Table::inventory_table); }
void PrepareDB::CreateTableCategory() { createTable(Table::category_DBT); }
void PrepareDB::CreateTableLocation() { createTable(Table::location_DBT); }
void PrepareDB::CreateTableNoteBlob() { createTable(Table::Note_Blob); }
void PrepareDB::CreateTableNoteIndex() { createTable(Table::Note_Index); }
void PrepareDB::CreateTableToDoList() { createTable(Table::todolist_DBT); }
void PrepareDB::CreateTableCampGround() { createTable(Table::CampGround); }
void PrepareDB::CreateTableCGActivitylist() { createTable(Table::CGActivitylist); }
void PrepareDB::CreateTableCGAddFee() { createTable(Table::CGAddFee); }
void PrepareDB::CreateTableCGarListAdds() { createTable(Table::CGarListAdds); }
void PrepareDB::CreateTableCGBuz() { createTable(Table::CGBuz); }
void PrepareDB::CreateTableCGDiscount() { createTable(Table::CGDiscount); }
void PrepareDB::CreateTableCGElectrical() { createTable(Table::CGElectrical); }
void PrepareDB::CreateTableCGFac() { createTable(Table::CGFac); }
void PrepareDB::CreateTableCGFee() { createTable(Table::CGFee); }
void PrepareDB::CreateTableCGHist() { createTable(Table::CGHist); }
void PrepareDB::CreateTableCGPayMeth() { createTable(Table::CGPayMeth); }
void PrepareDB::CreateTableCGRent() { createTable(Table::CGRent); }
void PrepareDB::CreateTableCGReservations() { createTable(Table::CGReservations); }
void PrepareDB::CreateTableCGRuleCB() { createTable(Table::CGRulesCB); }
void PrepareDB::CreateTableCGSite() { createTable(Table::CGSite); }
void PrepareDB::CreateTableCGSvc() { createTable(Table::CGSvc); }
void PrepareDB::CreateTableCGTypeSite() { createTable(Table::CGTypeSite); }
void PrepareDB::CreateTableFuseMain() { createTable(Table::FuseMain); }
void PrepareDB::CreateTableFusePart() { createTable(Table::FusePart); }

void PrepareDB::CreateTableFuseDBT()
{
    // Deliberately empty: files carry FuseDBT only where an older version made it.
}

// --- The default fuse list --------------------------------------------------------

void PrepareDB::InitFuseDBT(QList<QStringList>& list)
{
    struct Group {
        const char* type;
        const char* size;
        std::vector<const char*> amps;
    };
    static const std::vector<Group> groups = {
        {"Blade", "Micro2", {"5", "7.5", "10", "15", "20", "25", "30"}},
        {"Blade", "Micro3", {"5", "7.5", "10", "15"}},
        {"Blade", "Low-profile Mini", {"2", "3", "4", "5", "7.5", "10", "15", "20", "25", "30"}},
        {"Blade", "Mini", {"2", "3", "4", "5", "7.5", "10", "15", "20", "25", "30"}},
        {"Blade", "Regular", {"0.5", "1", "2", "3", "4", "5", "7.5", "10", "15", "20", "25", "30", "35", "40"}},
        {"Blade", "Maxi", {"20", "25", "30", "35", "40", "50", "60", "70", "80", "100", "120"}},
        {"Glass", "Regular", {"0.5", "1", "2", "3", "4", "5", "7.5", "10", "15", "20", "25", "30", "40"}},
    };
    for (const Group& g : groups) {
        for (const char* amp : g.amps)
            list.append(QStringList{QString::fromLatin1(g.type), QString::fromLatin1(g.size), QString::fromLatin1(amp)});
    }
}

void PrepareDB::InitFuseDBT2(const QString& type, const QString& size, const QString& amp)
{
    platform::Database& d = db();
    const QString caller = QStringLiteral("PrepareDB.InitFuseDBT2");
    platform::RecordSet result;
    auto st = d.prepare(QStringLiteral("SELECT count(*) FROM FuseDBT WHERE type = ? AND size = ? AND amp = ?"));
    if (st) {
        st->bindText(0, type);
        st->bindText(1, size);
        st->bindText(2, amp);
        result = st->select();
    }
    if (d.error()) {
        DisplayDatabaseError(true, caller);
        return;
    }
    if (result.column(0).toInt64() > 0) {
        platform::dialogs().msgBox(QStringLiteral("already have record: ") + type + QStringLiteral("  ") + size
                                   + QStringLiteral("  ") + amp);
        return;
    }
    d.insertRecord(QStringLiteral("FuseDBT"), {{QStringLiteral("mod_time"), sqlNow()},
                                               {QStringLiteral("version"), QStringLiteral("01")},
                                               {QStringLiteral("type"), type},
                                               {QStringLiteral("size"), size},
                                               {QStringLiteral("amp"), amp},
                                               {QStringLiteral("installed"), qlonglong(0)},
                                               {QStringLiteral("spare"), qlonglong(0)}});
    if (d.error())
        DisplayDatabaseError(true, caller);
    else
        d.commit();
}

// --- Preferences row --------------------------------------------------------------

void PrepareDB::Create_t_preferences()
{
    if (createTable(Table::t_preferences))
        Create_t_preferencesRecord();
}

QString PrepareDB::MacOSVersionText(int major, int minor, int patch)
{
    QString name = QStringLiteral("Mac OS");
    if (major == 10) {
        static const char* const names[] = {
            "Mac OSX Chetaah", "Mac OSX Puma",    "Mac OSX Jaguar",        "Mac OSX Panther",
            "Mac OSX Tiger",   "Mac OSX Leopard", "Mac OSX Snow Leopard",  "Mac OSX Lion",
            "Mac OSX Mountain Lion", "Mac OSX 10.9", "Mac OSX 10.10",      "Mac OSX 10.11",
        };
        name = (minor >= 0 && minor < int(std::size(names))) ? QString::fromLatin1(names[minor])
                                                               : QStringLiteral("Mac OSX");
    }
    return name + QLatin1Char(' ') + QString::number(major) + QLatin1Char('.') + QString::number(minor)
        + QLatin1Char('.') + QString::number(patch);
}

void PrepareDB::Create_t_preferencesRecord()
{
#ifdef Q_OS_MACOS
    const QOperatingSystemVersion v = QOperatingSystemVersion::current();
    const QString os = MacOSVersionText(v.majorVersion(), v.minorVersion(), qMax(0, v.microVersion()));
#else
    const QString os = GlobalModule::OperatingSystemText();
#endif
    const QString white = QVariant(QColor(Qt::white)).toString();
    const QString all = QStringLiteral("all");
    const QString yes = QStringLiteral("true");
    const QString no = QStringLiteral("false");
    const QString empty = QLatin1String("");

    std::vector<std::pair<QString, QVariant>> values;
    auto text = [&values](const char* column, const QString& value) {
        values.emplace_back(QString::fromLatin1(column), QVariant(value));
    };
    auto number = [&values](const char* column, qint64 value) {
        values.emplace_back(QString::fromLatin1(column), QVariant(qlonglong(value)));
    };

    number("id", 1);   // also when other rows are left in the table
    text("app_version", QStringLiteral(",  Creation Date:") + GlobalModule::CreationDateText());
    text("arinventoryreports", QStringLiteral("CA->US Boarder Crossing Inventory List*US->CA Boarder Crossing "
                                              "Inventory List*Summer Travel*Winter Travel"));
    text("arparttype", QStringLiteral("Chassis*Coach*Both*Auto*Trailer*Fifth-Wheel*Truck*Boat"));
    text("arpaytype", QStringLiteral("Cash*Check*Cash Card*Credit Card*Debit Card*Other"));
    text("arservcostcat", QStringLiteral("-Split*RVChassis*RVHouse*Auto*Trailer*Fifth Wheel*Boat"));
    text("arservicestatus", QStringLiteral("Open*Closed*Hold"));
    text("arservsue", QStringLiteral("Scheduled*Unscheduled*Emergency"));
    text("artirepos", QStringLiteral("Front, street side*Front, curb side*Rear, street_outside*Rear, street_inside*"
                                     "Rear, curb_outside*Rear, curb_inside*Rear, tag_outside*Rear, tag_inside*Spare*"
                                     "Spare2"));
    text("arventype", QStringLiteral("Self*RV Dealer*RV Service*RV Manufacturer*Chassis Manufacturer*Auto "
                                     "Manufacturer*Chassis Service*Automotive Repair*Other"));
    text("dbshellpath", empty);
    text("fuelvehicle", all);
    text("mod_time", sqlNow());
    text("name", QStringLiteral("pref_one"));
    text("os", os);
    text("partvehicle", all);
    text("pf_version", QStringLiteral("107"));
    text("pmselectvehicle", all);
    text("prefcgselstate", all);
    text("prefcheckud", yes);
    for (const char* c : {"prefcolorcg", "prefcolorEnh", "prefcolorfuel", "prefcolorfuse", "prefcolorinventory",
                          "prefcolorlp", "prefcolornotes", "prefcolorpart", "prefcolorpartrep", "prefcolorpm",
                          "prefcolorpref", "prefcolorservice", "prefcolorso", "prefcolortire", "prefcolortodo",
                          "prefcolortrip", "prefcolorvehicle", "prefcolorvendor", "prefcolorweight"})
        text(c, white);
    text("preffont", QStringLiteral("System"));
    text("preffontbold", yes);
    text("preffontsize", QStringLiteral("0"));
    for (const char* c : {"prefhascolorcg", "prefhascolorEnh", "prefhascolorfuel", "prefhascolorfuse",
                          "prefhascolorinventory", "prefhascolorlp", "prefhascolornotes", "prefhascolorpart",
                          "prefhascolorpm", "prefhascolorpref", "prefhascolorservice", "prefhascolorso",
                          "prefhascolortire", "prefhascolortodo", "prefhascolortrip", "prefhascolorvehicle",
                          "prefhascolorvendor", "prefhascolorweight"})
        text(c, no);
    text("prefhelphow", QStringLiteral("0"));
    number("prefhelpseconds", 3);
    text("prefinventorycatselect", empty);
    text("prefinventorylocselect", empty);
    text("prefinvshowalways", no);
    text("prefitemlb2width", QStringLiteral("300,080,900"));
    text("prefitemlbwidth", QStringLiteral("200,050,400"));
    for (const char* c : {"preflastreckeyfuel", "preflastreckeyinv", "preflastreckeylp", "preflastreckeypart",
                          "preflastreckeypref", "preflastreckeyserv", "preflastreckeytire", "preflastreckeytrip",
                          "preflastreckeyveh", "preflastreckeyven"})
        text(c, empty);
    text("prefpartvendorignor", no);
    text("prefsandbox", no);
    text("prefsavedbbu", no);
    text("prefservdocrefreq", no);
    text("prefsodocfolderpath", empty);
    text("prefstartreccnt", yes);
    number("prefstartwin", 11);
    for (const char* c : {"preftabpanelfusewin", "preftabpanelinvwin", "preftabpanelpartwin", "preftabpanelprefwin",
                          "preftabpanelservwin", "preftabpanelvehwin", "preftabpanelweighwin"})
        number(c, 0);
    text("preftooltip", yes);
    number("PrefTPEnhWin", 0);
    text("prefunitdis", QStringLiteral("Mile"));
    text("prefunitfuel", QStringLiteral("Gallon"));
    number("prefwindowheight", mWindowHiMin);
    number("prefwindowleft", 20);
    number("prefwindowtop", 50);
    number("prefwindowwidth", mWindowwidth);
    text("servicestatus", all);
    text("servicevehicle", all);
    text("servicevendor", all);
    text("soselectvehicle", all);
    text("tirevehicle", all);
    text("tripvehicle", all);
    text("brindle_version", GlobalModule::BrindleVersionText());
    text("arspc", empty);
    text("prefcurrencysysmbol", QStringLiteral("$"));
    text("preflast2", QStringLiteral("xx"));

    platform::Database& d = db();
    d.insertRecord(QStringLiteral("t_preferences"), values);
    if (d.error())
        DisplayDatabaseError(true, QStringLiteral("PrepareDB.Create_t_preferencesRecord"));
    else
        d.commit();
}

void PrepareDB::PrepPrefDefault()
{
    prepPrefDefault(false);
}

void PrepareDB::prepPrefDefault(bool retried)
{
    const QString caller = QStringLiteral("PrepareDB.PrepPrefDefault");
    platform::Database& d = db();
    platform::RecordSet row = d.sqlSelect(QStringLiteral("SELECT arspc,id FROM t_preferences WHERE id = 1 "));
    if (d.error()) {
        const int code = d.errorCode();
        const QString message = d.errorMessage();
        if (retried) {
            showDatabaseError(code, message, true, caller);
            return;
        }
        // Only a missing table is made anew; one that is there but cannot be
        // read keeps the user's preferences.
        bool ok = false;
        const bool listed = tableListed(QStringLiteral("t_preferences"), caller, &ok);
        if (!ok)
            return;
        if (listed) {
            showDatabaseError(code, message, true, caller);
            return;
        }
        Create_t_preferences();
        if (!m_quitRequested)
            prepPrefDefault(true);
        return;
    }
    if (row.eof()) {
        // Without row 1 every setting would be dropped at each start: the
        // defaults are written again, and their empty list filled below.
        Create_t_preferencesRecord();
        if (!m_quitRequested && !retried)
            prepPrefDefault(true);
        return;
    }
    if (!row.field(QStringLiteral("arspc")).toString().isEmpty())
        return;

    GlobalModule::arspc = GlobalModule::BuildUSList() + GlobalModule::BuildCAList();
    GlobalModule::arspcCnt = GlobalModule::arspc.size();

    auto update = d.prepare(QStringLiteral("UPDATE t_preferences SET arspc = ? WHERE id = 1"));
    if (!update) {
        DisplayDatabaseError(true, caller);
        return;
    }
    update->bindText(0, GlobalModule::BuildString_Array(GlobalModule::arspc, GlobalModule::arspcCnt));
    d.sqlExecute(QStringLiteral("BEGIN TRANSACTION"));
    update->execute();
    finishWrite(caller);
}

// --- Schema version upgrades -------------------------------------------------------

void PrepareDB::A_Mod_275_t_picture()
{
    platform::Database& d = db();
    if (!d.prepare(QStringLiteral("Select * FROM t_picture")))
        return;
    const QString caller = QStringLiteral("PrepareDB.A_Mod_275_t_picture");
    d.sqlExecute(QStringLiteral("BEGIN TRANSACTION"));
    d.sqlExecute(QStringLiteral("ALTER TABLE t_picture RENAME TO t_service_picture"));
    finishWrite(caller);
}

void PrepareDB::A_Mod_276_t_vendor()
{
    SchemaUpgrade(*this).A_Mod_276_t_vendor();
}

void PrepareDB::Copy_vendorDBT2t_vendor()
{
    SchemaUpgrade(*this).Copy_vendorDBT2t_vendor();
}

qint64 PrepareDB::A_Mod_t_app_version(qint64 defaultVersion)
{
    platform::Database& d = db();
    platform::RecordSet rows = d.sqlSelect(QStringLiteral("Select * FROM t_app_version"));
    if (d.error()) {
        A_Mod_t_app_version_create();
        return defaultVersion;
    }
    if (rows.eof())
        return defaultVersion;
    return rows.field(QStringLiteral("version")).toInt64();
}

void PrepareDB::A_Mod_t_app_version_create()
{
    const QString caller = QStringLiteral("PrepareDB.A_Mod_t_app_version_create");
    if (!createControlTable(SchemaTables::appVersionCreateSql(), QStringLiteral("t_app_version"), caller))
        return;
    platform::Database& d = db();
    d.sqlExecute(QStringLiteral("BEGIN TRANSACTION"));
    auto st = d.prepare(QStringLiteral("INSERT INTO t_app_version (version,mod_time) VALUES (?,?)"));
    if (st) {
        st->bindInt64(0, 0);
        st->bindText(1, sqlNow());
        st->execute();
    }
    if (d.error()) {
        DisplayDatabaseError(true, caller);
        quitApplication(kFailureExitCode);
        return;
    }
    d.commit();
}

void PrepareDB::A_Mod_t_app_version_update(qint64 version)
{
    const QString caller = QStringLiteral("PrepareDB.A_Mod_t_app_version_update");
    platform::Database& d = db();
    platform::RecordSet row;
    auto st = d.prepare(QStringLiteral("SELECT * FROM t_app_version WHERE id = ? "));
    if (st) {
        st->bindInt64(0, 1);
        row = st->select();
    }
    if (d.error()) {
        DisplayDatabaseError(true, caller);
        return;
    }
    if (row.eof()) {
        platform::dialogs().msgBox(QStringLiteral("Error updating t_app_version record=PrepareDB.A_Mod_t_app_version_update"));
        return;
    }
    d.sqlExecute(QStringLiteral("BEGIN TRANSACTION"));
    auto update = d.prepare(QStringLiteral("UPDATE t_app_version SET version = ?, mod_time = ? WHERE id = ?"));
    if (update) {
        update->bindInt64(0, version);
        update->bindText(1, sqlNow());
        update->bindInt64(2, 1);
        update->execute();
    }
    finishWrite(caller);
}

void PrepareDB::A_Mod_t_app_control_create()
{
    createControlTable(SchemaTables::appControlCreateSql(), QStringLiteral("t_app_control"),
                       QStringLiteral("PrepareDB.A_Mod_t_app_control_create"));
}

void PrepareDB::finishWrite(const QString& caller)
{
    platform::Database& d = db();
    if (d.error()) {
        DisplayDatabaseError(true, caller);
        return;
    }
    d.commit();
    if (d.error())
        DisplayDatabaseError(true, caller);
}

void PrepareDB::UseProgramNames(const QString& appIdentifier)
{
    mAppidentifier = appIdentifier;
    MainDBName = QStringLiteral("WendmoorDB.wmrl");
    mPathName = QStringLiteral("wmrl Path.txt");
    mWindowHiMin = 700;
    mWindowwidth = 1100;
}

bool PrepareDB::createControlTable(const QString& createSql, const QString& table, const QString& caller)
{
    platform::Database& d = db();
    d.sqlExecute(QStringLiteral("BEGIN TRANSACTION"));
    d.sqlExecute(createSql);
    if (d.error()) {
        platform::dialogs().msgBox(QStringLiteral("Could not create ") + table + QStringLiteral(" table: ")
                                   + d.errorMessage() + kEol + caller);
        d.rollback();
        quitApplication(kFailureExitCode);
        return false;
    }
    d.commit();
    if (d.error()) {
        DisplayDatabaseError(true, caller);
        quitApplication(kFailureExitCode);
        return false;
    }
    return true;
}

void PrepareDB::A_mod_275()
{
    SchemaUpgrade(*this).RunGate(275);
}

void PrepareDB::A_Mod_276()
{
    SchemaUpgrade(*this).RunGate(276);
}

void PrepareDB::A_Mod_277(const QString& /*file*/)
{
    if (!GlobalModule::DoesTableExist(&db(), QStringLiteral("t_app_control")))
        A_Mod_t_app_control_create();
    if (m_quitRequested)
        return;
    SchemaUpgrade(*this).RunGate(277);
}

void PrepareDB::A_Mod_278()
{
    SchemaUpgrade(*this).RunGate(278);
}
