#include "data/PictureRepair.h"

#include "data/Data.h"
#include "data/modWMRDB.h"
#include "platform/Database.h"
#include "platform/Seams.h"

#include <QStringList>

namespace GlobalModule {

namespace {

const QByteArray kDamage("GetSaveFolderItem(filter");

// `select` picks the row by its one bound key; `keyColumn` names that key
// for the write-back.
void repair(const QString& select, const QString& table, const QString& keyColumn, const QVariant& key,
            const QString& caller, const QString& notFound)
{
    platform::Database& db = *Data::MainDB;
    platform::RecordSet row;
    if (auto st = db.prepare(select)) {
        st->bind(0, key);
        row = st->select();
    }
    if (db.error()) {
        modWMRDB::DisplayDatabaseError(true, caller);
        return;
    }
    if (row.eof()) {
        platform::dialogs().msgBox(notFound);
        return;
    }
    QStringList damaged;
    for (int i = 1; i <= 10; ++i) {
        const QString column = QStringLiteral("pic%1").arg(i);
        if (row.field(column).toBytes().contains(kDamage))
            damaged << column;
    }
    if (damaged.isEmpty())
        return;
    QStringList sets;
    for (const QString& c : damaged)
        sets << c + QStringLiteral(" = ''");
    db.sqlExecute(QStringLiteral("BEGIN TRANSACTION"));
    auto update = db.prepare(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + sets.join(QStringLiteral(", "))
                             + QStringLiteral(" WHERE ") + keyColumn + QStringLiteral(" = ?"));
    if (update) {
        update->bind(0, key);
        update->execute();
    }
    if (db.error()) {
        modWMRDB::DisplayDatabaseError(true, caller);
        return;
    }
    db.commit();
    if (db.error())
        modWMRDB::DisplayDatabaseError(true, caller);
}

} // namespace

void BLOBFixPart(const QString& name)
{
    repair(QStringLiteral("SELECT id,name,pic1,pic2,pic3,pic4,pic5,pic6,pic7,pic8,pic9,pic10 FROM t_parts WHERE name = ? "),
           QStringLiteral("t_parts"), QStringLiteral("name"), QVariant(name), QStringLiteral("GlobalModule.BLOBFixPart"),
           QStringLiteral("Error updating Component record=GlobalModule.BLOBFixPart"));
}

void BLOBFixService(qint64 id)
{
    repair(QStringLiteral("SELECT id,pic1,pic2,pic3,pic4,pic5,pic6,pic7,pic8,pic9,pic10 FROM t_service WHERE id = ? "),
           QStringLiteral("t_service"), QStringLiteral("id"), QVariant(static_cast<qlonglong>(id)),
           QStringLiteral("GlobalModule.BLOBFixService"),
           QStringLiteral("Error updating Component record=GlobalModule.BLOBFixService"));
}

} // namespace GlobalModule
