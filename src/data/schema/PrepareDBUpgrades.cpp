#include "data/schema/PrepareDB.h"

#include "data/GlobalModule.h"
#include "data/Transaction.h"
#include "data/schema/PrepareDBDetail.h"
#include "platform/Database.h"
#include "platform/Seams.h"

using namespace PrepareDBDetail;

// --- Schema version upgrades -------------------------------------------------------

void PrepareDB::A_Mod_275_t_picture()
{
    platform::Database& d = db();
    if (!d.prepare(QStringLiteral("Select * FROM t_picture")))
        return;
    const QString caller = QStringLiteral("PrepareDB.A_Mod_275_t_picture");
    Data::Transaction tx(d);
    d.sqlExecute(QStringLiteral("ALTER TABLE t_picture RENAME TO t_service_picture"));
    finishWrite(tx, caller);
}

bool PrepareDB::copyVendorRows(platform::RecordSet& rows, const QString& caller, const QStringList& skip)
{
    platform::Database& d = db();
    static const char* const columns[] = {"name",  "city",   "contact", "email", "fax",  "notes_rtf", "notes",
                                          "phone1", "phone2", "state",   "street", "type", "web",       "zip"};
    // notes_rtf is filled from the older column notesrtf; a missing column reads as empty text.
    static const char* const sources[] = {"name",  "city",   "contact", "email", "fax",  "notesrtf", "notes",
                                          "phone1", "phone2", "state",   "street", "type", "web",      "zip"};
    QStringList names;
    QStringList marks;
    for (const char* c : columns) {
        names << QString::fromLatin1(c);
        marks << QStringLiteral("?");
    }
    const QString insert = QStringLiteral("INSERT INTO t_vendor (") + names.join(QLatin1Char(','))
        + QStringLiteral(") VALUES (") + marks.join(QLatin1Char(',')) + QLatin1Char(')');

    for (; !rows.eof(); rows.moveNext()) {
        if (skip.contains(rows.field(QStringLiteral("name")).toString()))
            continue;
        Data::Transaction tx(d);
        auto st = d.prepare(insert);
        if (st) {
            for (int i = 0; i < int(std::size(sources)); ++i)
                st->bindText(i, rows.field(QString::fromLatin1(sources[i])).toString());
            st->execute();
        }
        if (d.error()) {
            DisplayDatabaseError(false, caller);
            return false;
        }
        tx.commit();
    }
    return true;
}

void PrepareDB::A_Mod_276_t_vendor()
{
    const QString caller = QStringLiteral("PrepareDB.A_Mod_276_t_vendor");
    platform::Database& d = db();
    platform::RecordSet source = d.sqlSelect(QStringLiteral("Select * FROM vendor"));
    if (d.error())
        return;

    // A t_vendor that already holds vendors is kept, and only the names it
    // lacks are added: rebuilding it empty would lose what was entered since.
    bool ok = false;
    const bool exists = tableListed(QStringLiteral("t_vendor"), caller, &ok);
    if (!ok)
        return;
    QStringList present;
    if (exists) {
        platform::RecordSet names = d.sqlSelect(QStringLiteral("SELECT name FROM t_vendor"));
        if (d.error()) {
            DisplayDatabaseError(true, caller);
            return;
        }
        for (; !names.eof(); names.moveNext())
            present << names.column(0).toString();
    }
    if (present.isEmpty())
        Create_t_vendor();
    if (!copyVendorRows(source, caller, present))
        return;

    Data::Transaction tx(d);
    d.sqlExecute(QStringLiteral("ALTER TABLE vendor RENAME TO oldvendor"));
    finishWrite(tx, caller);
}

void PrepareDB::Copy_vendorDBT2t_vendor()
{
    const QString caller = QStringLiteral("PrepareDB.Copy_vendorDBT2t_vendor");
    platform::Database& d = db();
    // A table list that cannot be read is no sign that t_vendor is missing.
    bool ok = false;
    if (tableListed(QStringLiteral("t_vendor"), caller, &ok) || !ok)
        return;
    Create_t_vendor();
    platform::RecordSet source = d.sqlSelect(QStringLiteral("Select * FROM VendorDBT"));
    if (d.error())
        return;
    if (!copyVendorRows(source, caller, {}))
        return;
    d.sqlExecute(QStringLiteral("Drop table if exists VendorDBT "));
    if (d.error()) {
        platform::dialogs().msgBox(QStringLiteral("Could not remove VendorDBT table: ") + d.errorMessage() + kEol + caller);
        return;
    }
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
    Data::Transaction tx(d);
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

// The migration steps that carry files of older versions forward are not
// part of the program yet. A gate with such steps therefore stores its
// number only on a file made during this start, where the steps would have
// nothing to do; any other file keeps its stored version, so the steps still
// run on it once they exist instead of being skipped for good.
bool PrepareDB::upgradeStepsAvailable() const
{
    return m_createdNewFile;
}

void PrepareDB::A_mod_275()
{
    const qint64 version = A_Mod_t_app_version(0);
    if (m_quitRequested || version >= 275 || !upgradeStepsAvailable())
        return;
    A_Mod_t_app_version_update(275);
}

void PrepareDB::A_Mod_276()
{
    const qint64 version = A_Mod_t_app_version(0);
    if (m_quitRequested || version >= 276 || !upgradeStepsAvailable())
        return;
    A_Mod_t_app_version_update(276);
}

void PrepareDB::A_Mod_277(const QString& /*file*/)
{
    if (!GlobalModule::DoesTableExist(&db(), QStringLiteral("t_app_control")))
        A_Mod_t_app_control_create();
    if (m_quitRequested)
        return;
    const qint64 version = A_Mod_t_app_version(0);
    if (m_quitRequested || version >= 277 || !upgradeStepsAvailable())
        return;
    A_Mod_t_app_version_update(277);
}

void PrepareDB::A_Mod_278()
{
    const qint64 version = A_Mod_t_app_version(0);
    if (m_quitRequested || version >= 278)
        return;
    // No steps of its own, but never a number past a gate still outstanding.
    if (version < 277 && !upgradeStepsAvailable())
        return;
    A_Mod_t_app_version_update(278);
}
