#include "data/schema/InventoryCarryOver.h"

#include "data/AppControl.h"
#include "data/GlobalModule.h"
#include "data/PictureText.h"
#include "data/Transaction.h"
#include "data/modWMRDB.h"
#include "platform/Database.h"
#include "platform/Seams.h"

#include <QSet>

namespace DatabaseSchema {

namespace {

const QString kWhere = QStringLiteral("DatabaseSchema.CopyLegacyInventory");

// False, with the connection's error set, when the list cannot be read.
bool columnsOf(platform::Database& db, const QString& table, QStringList* out)
{
    platform::RecordSet rs = db.sqlSelect(QStringLiteral("PRAGMA table_info(") + table + QLatin1Char(')'));
    for (; !db.error() && !rs.eof(); rs.moveNext())
        *out << rs.column(1).toString();
    return !db.error();
}

// The copy inside the caller's transaction; false at the first failure,
// with the connection's error set.
bool copyRows(platform::Database& db)
{
    const QSet<QString> skipped{QStringLiteral("id"), QStringLiteral("categoryid"), QStringLiteral("inventoryid")};
    // An unread list is no sign of a table without items: the copy waits
    // for the next start rather than being recorded done.
    QStringList current;
    QStringList older;
    if (!columnsOf(db, QStringLiteral("t_inventory_item"), &current)
        || !columnsOf(db, QStringLiteral("inventory_table"), &older))
        return false;
    QSet<QString> target;
    for (const QString& c : current)
        target << c.toLower();
    QStringList columns;
    for (const QString& c : older)
        if (!skipped.contains(c.toLower()) && target.contains(c.toLower()))
            columns << c;
    const int nameAt = int(columns.indexOf(QStringLiteral("item_name"), 0));
    if (nameAt < 0)
        return true;   // nothing that could be an item
    const int picAt = int(columns.indexOf(QStringLiteral("pic"), 0));

    platform::RecordSet rows =
        db.sqlSelect(QStringLiteral("SELECT ") + columns.join(QLatin1Char(',')) + QStringLiteral(" FROM inventory_table ORDER BY id"));
    if (db.error())
        return false;
    auto taken = db.prepare(QStringLiteral("SELECT count(*) FROM t_inventory_item WHERE item_name = ?"));
    QStringList marks;
    for (int i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    auto insert = db.prepare(QStringLiteral("INSERT INTO t_inventory_item(") + columns.join(QLatin1Char(','))
                             + QStringLiteral(") VALUES (") + marks.join(QLatin1Char(',')) + QLatin1Char(')'));
    if (!taken || !insert)
        return false;
    for (; !rows.eof(); rows.moveNext()) {
        const QString name = rows.column(nameAt).toString();
        taken->bindText(0, name);
        const platform::RecordSet found = taken->select();
        if (db.error())
            return false;
        if (found.column(0).toInt64() > 0) {
            platform::systemLog().info(kWhere + QStringLiteral(": an item named \"") + name
                                       + QStringLiteral("\" is kept; the older row of that name was not copied"));
            continue;
        }
        for (int i = 0; i < columns.size(); ++i) {
            const platform::DbValue value = rows.column(i);
            if (i != picAt) {
                insert->bind(i, value.toVariant());
                continue;
            }
            const QByteArray bytes = value.toBytes();
            const QImage picture = bytes.isEmpty() ? QImage() : GlobalModule::StringToPicture(bytes);
            if (!bytes.isEmpty() && picture.isNull())
                platform::systemLog().info(kWhere + QStringLiteral(": the picture of \"") + name
                                           + QStringLiteral("\" could not be read and was left out"));
            if (picture.isNull())
                insert->bindNull(i);
            else
                insert->bindBlob(i, GlobalModule::PictureToString(picture));
        }
        insert->execute();
        if (db.error())
            return false;
    }
    return AppControl::record(db, kInventoryCopiedKey);
}

} // namespace

void CopyLegacyInventory(platform::Database& db)
{
    // A file that cannot be written is left as it is (and asked again next time).
    if (db.isReadOnly() || db.refusesWrites() || !GlobalModule::DoesTableExist(&db, QStringLiteral("inventory_table")))
        return;
    // A record that cannot be read is no sign of a copy still to do: items
    // deleted since it was made would come back.
    const std::optional<bool> done = AppControl::recorded(db, kInventoryCopiedKey);
    if (!done)
        platform::systemLog().warning(kWhere + QLatin1Char(' ') + db.errorMessage());
    if (done.value_or(true))
        return;
    Data::Transaction tx(db);
    if (copyRows(db) && tx.commit())
        return;
    const int code = db.error() ? db.errorCode() : tx.errorCode();
    const QString message = db.error() ? db.errorMessage() : tx.errorMessage();
    tx.rollback();
    modWMRDB::ShowDatabaseError(code, message, false, kWhere, GlobalModule::dbshellpath);
}

} // namespace DatabaseSchema
