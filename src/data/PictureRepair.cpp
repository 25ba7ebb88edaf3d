/*
 * Empties those of a record's ten picture columns that contain the damage mark, for one component
 * found by name or one service found by id. The two entry points supply the query, table and
 * message texts, and repair() does the work for both. It reads the row, lets BLOBFixPicture
 * collect the names of the marked columns, and then clears them in a single UPDATE. Columns
 * without the mark are not written.
 */
#include "data/PictureRepair.h"

#include "data/Data.h"
#include "data/PictureText.h"
#include "data/Transaction.h"
#include "data/modWMRDB.h"
#include "platform/Database.h"
#include "platform/Exceptions.h"
#include "platform/Seams.h"

namespace GlobalModule {

namespace {

// Filled by position in braces, and all four members are strings, so a swapped pair would still
// compile.
struct Repair {
    QString select;     // the row by its one bound key
    // Joined into the UPDATE as text, since a table name can't be bound; it has to be a fixed
    // name.
    QString table;
    QString caller;
    QString notFound;
};

// False when the row could not be read or written (the user was told).
bool repair(const Repair& r, const QVariant& key)
{
    if (!Data::MainDB)
        throw platform::NilObjectException(QStringLiteral("Data.MainDB is not set"));
    platform::Database& db = *Data::MainDB;
    PictureRow row;
    // If the prepare fails, the row stays unread and the error test below ends the call.
    if (auto st = db.prepare(r.select)) {
        st->bind(0, key);
        row.row = st->select();
    }
    if (db.error()) {
        modWMRDB::DisplayDatabaseError(true, r.caller);
        return false;
    }
    if (row.row.eof()) {
        platform::dialogs().msgBox(r.notFound);
        return false;
    }
    // The query must therefore select pic1 to pic10, and also id, which the UPDATE needs.
    for (int i = 1; i <= 10; ++i)
        BLOBFixPicture(row, QStringLiteral("pic%1").arg(i));
    if (row.cleared.isEmpty())
        return true;

    // Cleared columns read back as empty text, as an absent picture does.
    QStringList sets;
    // With pic2 and pic7 marked, the joined list reads "pic2 = '', pic7 = ''".
    for (const QString& c : std::as_const(row.cleared))
        sets << c + QStringLiteral(" = ''");
    Data::Transaction tx(db);
    auto update = db.prepare(QStringLiteral("UPDATE ") + r.table + QStringLiteral(" SET ")
                             + sets.join(QStringLiteral(", ")) + QStringLiteral(" WHERE id = ?"));
    if (update) {
        // The id comes from the row just read, so a look-up by name changes that one row even if
        // other rows share the name.
        update->bindInt64(0, row.row.field(QStringLiteral("id")).toInt64());
        update->execute();
    }
    return modWMRDB::FinishWrite(tx, r.caller);
}

} // namespace

// Only notes the column in `cleared`; the table is unchanged until the caller writes. The mark
// counts wherever it stands in the stored bytes.
void BLOBFixPicture(PictureRow& row, const QString& column)
{
    if (!row.row.field(column).toBytes().contains(kDamagedPictureMark))
        return;
    // SQL column names ignore case, so "PIC1" and "pic1" are one column and must not be set twice
    // in the UPDATE.
    if (!row.cleared.contains(column, Qt::CaseInsensitive))
        row.cleared << column;
}

// The name is bound as given, without trimming, so it must be passed as stored, including any
// spaces around it.
bool BLOBFixPart(const QString& name)
{
    return repair({QStringLiteral("SELECT id,name,pic1,pic2,pic3,pic4,pic5,pic6,pic7,pic8,pic9,pic10 FROM t_parts WHERE name = ? "),
            QStringLiteral("t_parts"), QStringLiteral("GlobalModule.BLOBFixPart"),
            QStringLiteral("Error updating Component record=GlobalModule.BLOBFixPart")},
           QVariant(name));
}

bool BLOBFixService(qint64 id)
{
    return repair({QStringLiteral("SELECT id,pic1,pic2,pic3,pic4,pic5,pic6,pic7,pic8,pic9,pic10 FROM t_service WHERE id = ? "),
            QStringLiteral("t_service"), QStringLiteral("GlobalModule.BLOBFixService"),
            QStringLiteral("Error updating Service record=GlobalModule.BLOBFixService")},
           QVariant(static_cast<qlonglong>(id)));
}

} // namespace GlobalModule
