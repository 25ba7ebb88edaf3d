#include "data/schema/PrepareDB.h"

#include "data/schema/ComponentTally.h"
#include "data/schema/FillTally.h"

#include "data/Data.h"
#include "data/GlobalModule.h"
#include "data/Transaction.h"
#include "data/modWMRDB.h"
#include "data/schema/DatabaseOpenCheck.h"
#include "data/schema/PrepareDBDetail.h"
#include "data/schema/SchemaUpgrade.h"
#include "platform/Database.h"
#include "platform/Exceptions.h"
#include "platform/LongTask.h"
#include "platform/Seams.h"

#include <QFileInfo>

using namespace PrepareDBDetail;

namespace {

// Asked once connected: the connection has put back whatever a journal left.
bool holdsNoBytes(const QString& file)
{
    const QFileInfo info(file);
    return info.isFile() && info.size() == 0;
}

} // namespace

// --- The preparation sequence ---------------------------------------------------

void PrepareDB::OpenB(const QString& file)
{
    m_quitRequested = false;
    m_createdNewFile = false;
    m_fileDamaged = false;
    m_oldestVendorsUnrecorded = false;
    m_connectError.clear();

    Data::MainDB = std::make_shared<platform::Database>();
    platform::Database& d = *Data::MainDB;
    d.setDatabaseFile(file);

    // After a request to end the program nothing more is done on the file.
    auto stop = [this, &d] {
        UpgradeStep();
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
    } else if (connected && holdsNoBytes(file)) {
        // A file of no bytes is what a first start cut short leaves behind:
        // it is made as a new file, which loses nothing, rather than
        // upgraded as one from before every table.
        d.close();
        connected = false;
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
    DBPathSave(file);

    // A file whose structure is damaged is noticed before anything is
    // written to it, and then nothing is: no repair, no upgrade, no compacting.
    if (!m_createdNewFile) {
        const QString damage = DatabaseOpenCheck::structureDamage(d);
        if (!damage.isEmpty()) {
            DatabaseOpenCheck::reportDamaged(file, damage);
            m_fileDamaged = true;
            d.close();
            MainDBOpen = false;
            return;
        }
    }

    // The later steps make every other table of a new file; the inventory
    // table, which they leave to an older file's upgrade, is made here.
    if (!m_createdNewFile && newFileCutShort()) {
        Create_inventory_table();
        if (stop())
            return;
    }

    // A large file from an older version takes seconds to upgrade, before
    // any window of the program is up.
    platform::LongTask progress(QStringLiteral("Bringing the database file up to date for this version of Wendmoor"), 0,
                                platform::LongTask::Stop::NoCancel);
    m_upgradeProgress = &progress;
    struct Forget {
        platform::LongTask*& task;
        ~Forget() { task = nullptr; }
    } forget{m_upgradeProgress};

    if (!GlobalModule::DoesTableExist(Data::MainDB.get(), QStringLiteral("t_app_control")))
        Copy_vendorDBT2t_vendor();
    else
        CopyOldestVendorsLeft();
    if (stop())
        return;
    AllTablesCheck();
    if (stop())
        return;
    AlterCheck();
    UpgradeStep();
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
    if (m_oldestVendorsUnrecorded)
        SchemaUpgrade(*this).RecordOldestVendorsLeft();
    PrepPrefDefault();
    if (stop())
        return;
    // After the upgrades, which may make the tables indexed.
    IndexCheck();
    ComponentTally::Ensure(db());
    FillTally::Ensure(db());
    progress.finish();

    if (Data::MainDB)
        Data::MainDB->close();
    MainDBOpen = false;
}

void PrepareDB::UpgradeStep()
{
    // The upgrade's length is not known ahead: the window shows no count.
    if (m_upgradeProgress)
        m_upgradeProgress->step(0);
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
    db();   // no connection is a fault of the caller
    modWMRDB::ShowDatabaseError(code, message, rollback, caller, QString());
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
    db();
    return modWMRDB::DBCkDup(table, column, value, caller, QString());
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
    question.icon = platform::Icon::Caution;
    // "No" keeps the table; so does closing the box, the safer answer.
    return platform::dialogs().show(question) == platform::Button::Cancel;
}

bool PrepareDB::DBRecordDelete(const QString& table, const QString& key)
{
    platform::Database& d = db();
    // The key is compared with the table's primary key, or with the row id
    // when the table declares none.
    QString keyColumn = QStringLiteral("rowid");
    auto notFound = [&] {
        platform::dialogs().msgBox(QStringLiteral("Could not find ") + key + QStringLiteral(" record in table:") + table
                                   + QStringLiteral("  ") + d.errorMessage() + kEol
                                   + QStringLiteral("PrepareDB.DBRecordDelete"));
        return false;
    };
    platform::RecordSet columns = d.fieldSchema(table);
    // Without the column list the key column is unknown: comparing the row id
    // instead would delete some other row.
    if (d.error())
        return notFound();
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
    if (d.error() || found.eof())
        return notFound();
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
    modWMRDB::Vacuum(QStringLiteral("PrepareDB.DBCleanUp"));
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

bool PrepareDB::finishWrite(Data::Transaction& tx, const QString& caller)
{
    if (db().error()) {
        DisplayDatabaseError(false, caller);
        tx.rollback();
        return false;
    }
    if (tx.commit())
        return true;
    DisplayDatabaseError(false, caller);
    return false;
}

void PrepareDB::UseProgramNames(const QString& appIdentifier)
{
    mAppidentifier = appIdentifier;
    MainDBName = QStringLiteral("WendmoorDB.wmrl");
    mPathName = QStringLiteral("wmrl Path.txt");
    mWindowHiMin = 700;
    mWindowwidth = 1100;
}

