/*
 * Brings an open database up to the tables the program needs and judges whether a file picked by
 * the user can be used. The upgrade steps log a failure and return nothing, so a caller cannot
 * tell from them whether they worked. IsUsableDatabase instead opens its own connection, changes
 * no table, and reports through its result and `why`.
 */
#include "data/schema/DatabaseSchema.h"

#include "data/GlobalModule.h"
#include "data/Transaction.h"
#include "data/schema/DatabaseOpenCheck.h"
#include "data/schema/InventoryCarryOver.h"
#include "data/schema/SchemaTables.h"
#include "platform/Database.h"
#include "platform/Seams.h"

namespace DatabaseSchema {

void CreateInventoryItemTable(platform::Database& db)
{
    db.sqlExecute(SchemaTables::inventoryItemCreateSql());
    // Without the new table there is nowhere to copy the old items to, so the carry-over is
    // skipped.
    if (db.error()) {
        platform::systemLog().info(QStringLiteral("App.LoadDatabase ") + db.errorMessage());
        return;
    }
    CopyLegacyInventory(db);
}

void UpgradeOpenDatabase(platform::Database& db)
{
    db.sqlExecute(SchemaTables::fusesCreateSql());
    if (db.error())
        platform::systemLog().info(db.errorMessage());

    // SQLite lists AUTOINCREMENT tables in sqlite_sequence, so an entry for t_vehicle means the
    // rebuild is done. A failed query counts as not done, since that table exists only once some
    // table uses AUTOINCREMENT.
    platform::RecordSet count =
        db.sqlSelect(QStringLiteral("SELECT COUNT(*) FROM sqlite_sequence WHERE name='t_vehicle';"));
    if (!db.error() && !count.eof() && count.column(0).toInt64() != 0)
        return;

    // One transaction: when any step fails the vehicles stay where they were.
    Data::Transaction tx(db);
    // The order matters: the old table is renamed to free its name and dropped only after its rows
    // are copied. SELECT * copies by position, so the new table must have the same columns in the
    // same order.
    for (const QString& sql : {QStringLiteral("ALTER TABLE t_vehicle RENAME TO t_vehicle_old;"),
                               SchemaTables::vehicleAutoIncrementSql(),
                               QStringLiteral("INSERT INTO t_vehicle SELECT * FROM t_vehicle_old;"),
                               QStringLiteral("DROP TABLE t_vehicle_old")}) {
        db.sqlExecute(sql);
        // Leaves before the commit, and the remaining steps, the drop among them, do not run.
        if (db.error()) {
            platform::systemLog().info(QStringLiteral("App.UpgradeDatabase ") + db.errorMessage());
            return;
        }
    }
    if (!tx.commit())
        platform::systemLog().info(QStringLiteral("App.UpgradeDatabase ") + tx.errorMessage());
}

bool IsUsableDatabase(const QString& file, QString* why)
{
    platform::Database db;
    db.setDatabaseFile(file);
    if (!db.connect()) {
        // Only a file SQLite read and did not know is said not to be a
        // database; one that could not be read at all may well be one.
        using DatabaseOpenCheck::Problem;
        // The remaining problems, such as a folder or missing permission, get the general wording,
        // with SQLite's own message added below.
        switch (DatabaseOpenCheck::afterFailedConnect(file, db.errorCode(), false)) {
        case Problem::NotADatabase: *why = QStringLiteral("It is not a database: "); break;
        case Problem::Damaged: *why = QStringLiteral("The database is damaged: "); break;
        case Problem::InUse: *why = QStringLiteral("It is in use by another program: "); break;
        default: *why = QStringLiteral("It could not be read: "); break;
        }
        *why += db.errorMessage();
        return false;
    }
    // Stops at the first missing table, so `why` names just that one. This comes before the full
    // check, which has to walk the whole file.
    for (const char* table : {"t_vehicle", "t_service", "t_parts", "t_vendor", "t_preferences"}) {
        if (!GlobalModule::DoesTableExist(&db, QString::fromLatin1(table))) {
            *why = QStringLiteral("It is not a Wendmoor database (it has no %1 table).").arg(QLatin1String(table));
            return false;
        }
    }
    platform::RecordSet check = db.sqlSelect(QStringLiteral("PRAGMA quick_check"));
    const QString verdict = check.column(0).toString();
    // A failed query has no verdict to show, so its error message takes that place.
    if (db.error() || verdict != QLatin1String("ok")) {
        *why = QStringLiteral("The database is damaged: ") + (db.error() ? db.errorMessage() : verdict);
        return false;
    }
    return true;
}

} // namespace DatabaseSchema
