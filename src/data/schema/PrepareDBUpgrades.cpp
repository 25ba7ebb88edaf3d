/*
 * Moves a database from one schema version to the next and keeps the stored version number in
 * t_app_version. The numbered gates hand their work to a SchemaUpgrade built for the call, while
 * the t_picture rename and the control tables are handled here. Reading the version creates the
 * table or its row when absent, so it has to come before A_Mod_t_app_version_update, which expects
 * the row. A failure while making a control table or the version row asks the application to quit.
 */
#include "data/schema/PrepareDB.h"

#include "data/GlobalModule.h"
#include "data/Transaction.h"
#include "data/schema/PrepareDBDetail.h"
#include "data/schema/SchemaUpgrade.h"
#include "platform/Database.h"
#include "platform/Seams.h"

using namespace PrepareDBDetail;

// --- Schema version upgrades -------------------------------------------------------

void PrepareDB::A_Mod_275_t_picture()
{
    platform::Database& d = db();
    // The prepare is an existence test: SQLite checks table names when it compiles a statement, so
    // without t_picture there is nothing to rename. Once the rename is committed, the same test
    // ends later calls here.
    if (!d.prepare(QStringLiteral("Select * FROM t_picture")))
        return;
    const QString caller = QStringLiteral("PrepareDB.A_Mod_275_t_picture");
    Data::Transaction tx(d);
    d.sqlExecute(QStringLiteral("ALTER TABLE t_picture RENAME TO t_service_picture"));
    finishWrite(tx, caller);
}

void PrepareDB::A_Mod_276_t_vendor()
{
    SchemaUpgrade(*this).A_Mod_276_t_vendor();
}

void PrepareDB::Copy_vendorDBT2t_vendor()
{
    SchemaUpgrade(*this).Copy_vendorDBT2t_vendor();
}

void PrepareDB::CopyOldestVendorsLeft()
{
    SchemaUpgrade(*this).CopyOldestVendorsLeft();
}

// True means that no t_service row has this component and completion date. A failed prepare or
// select gives false, the same answer as a row that is already there.
bool PrepareDB::CopyServiceCheck(const QString& component, const QString& completed)
{
    platform::Database& d = db();
    auto st = d.prepare(QStringLiteral("SELECT count(*) FROM t_service WHERE component = ? AND serv_comp_date = ?"));
    if (!st)
        return false;
    st->bindText(0, component);
    st->bindText(1, completed);
    const platform::RecordSet rows = st->select();
    if (d.error())
        return false;
    return rows.column(0).toInt64() == 0;
}

// Any error from the select is taken as a missing table. A new row holds 0 while the caller gets
// defaultVersion, so a later read gives 0 until A_Mod_t_app_version_update stores a number.
qint64 PrepareDB::A_Mod_t_app_version(qint64 defaultVersion)
{
    platform::Database& d = db();
    platform::RecordSet rows = d.sqlSelect(QStringLiteral("Select * FROM t_app_version"));
    if (d.error()) {
        A_Mod_t_app_version_create();
        return defaultVersion;
    }
    if (rows.eof()) {
        // A start that ended after the table was made but before its row
        // was written: without the row no gate could ever store its number.
        insertVersionRow();
        return defaultVersion;
    }
    return rows.field(QStringLiteral("version")).toInt64();
}

void PrepareDB::A_Mod_t_app_version_create()
{
    if (createControlTable(SchemaTables::appVersionCreateSql(), QStringLiteral("t_app_version"),
                           QStringLiteral("PrepareDB.A_Mod_t_app_version_create")))
        insertVersionRow();
}

void PrepareDB::insertVersionRow()
{
    const QString caller = QStringLiteral("PrepareDB.A_Mod_t_app_version_create");
    platform::Database& d = db();
    Data::Transaction tx(d);
    // The id is left out, so SQLite assigns it; in an empty table that is 1, the id
    // A_Mod_t_app_version_update looks for.
    auto st = d.prepare(QStringLiteral("INSERT INTO t_app_version (version,mod_time) VALUES (?,?)"));
    if (st) {
        st->bindInt64(0, 0);
        st->bindText(1, sqlNow());
        st->execute();
    }
    if (d.error()) {
        DisplayDatabaseError(false, caller);
        tx.rollback();
        quitApplication(kFailureExitCode);
        return;
    }
    tx.commit();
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
    // The transaction opens after the row has been found, so the early returns above have nothing
    // to undo.
    Data::Transaction tx(d);
    auto update = d.prepare(QStringLiteral("UPDATE t_app_version SET version = ?, mod_time = ? WHERE id = ?"));
    if (update) {
        update->bindInt64(0, version);
        update->bindText(1, sqlNow());
        update->bindInt64(2, 1);
        update->execute();
    }
    finishWrite(tx, caller);
}

void PrepareDB::A_Mod_t_app_control_create()
{
    createControlTable(SchemaTables::appControlCreateSql(), QStringLiteral("t_app_control"),
                       QStringLiteral("PrepareDB.A_Mod_t_app_control_create"));
}

// Returns true only after the commit. insertVersionRow depends on this, since it runs just when
// the table is known to exist.
bool PrepareDB::createControlTable(const QString& createSql, const QString& table, const QString& caller)
{
    platform::Database& d = db();
    Data::Transaction tx(d);
    d.sqlExecute(createSql);
    if (d.error()) {
        platform::dialogs().msgBox(QStringLiteral("Could not create ") + table + QStringLiteral(" table: ")
                                   + d.errorMessage() + kEol + caller);
        tx.rollback();
        quitApplication(kFailureExitCode);
        return false;
    }
    if (!tx.commit()) {
        DisplayDatabaseError(false, caller);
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
    // The create statement has no "if not exists", so it would fail on a table that is already
    // there.
    if (!GlobalModule::DoesTableExist(&db(), QStringLiteral("t_app_control")))
        A_Mod_t_app_control_create();
    // A_Mod_t_app_control_create returns no result, so the quit flag is what keeps gate 277 from
    // running after a failure.
    if (m_quitRequested)
        return;
    SchemaUpgrade(*this).RunGate(277);
}

void PrepareDB::A_Mod_278()
{
    SchemaUpgrade(*this).RunGate(278);
}
