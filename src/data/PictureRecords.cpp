/*
 * Reads and writes the pictures of components, enhancements and services, which share one table
 * and are told apart by the pair of owner word and owner id. Statements aimed at one existing
 * picture end in the same WHERE clause, and bindOwnersPicture fills its three values. A write
 * opens a transaction, prepares and runs its statement, checks the connection's error state and
 * finishes through committed(). Any earlier return leaves the transaction uncommitted, so nothing
 * of that write is kept. The two read functions that callers use open no transaction and show no
 * box.
 */
#include "data/PictureRecords.h"

#include "data/Data.h"
#include "data/PictureText.h"
#include "data/Transaction.h"
#include "data/modWMRDB.h"
#include "data/records/ActiveRecordBase.h"
#include "platform/Database.h"
#include "platform/Exceptions.h"
#include "platform/Seams.h"

#include <cmath>

namespace PictureRecords {

namespace {

platform::Database& mainDb()
{
    // The pointer is tested at each call, so asking for pictures while no database is set throws
    // instead of dereferencing null.
    if (!Data::MainDB)
        throw platform::NilObjectException(QStringLiteral("Data.MainDB is not set"));
    return *Data::MainDB;
}

// The routine named in error boxes: the gallery's class and the operation.
QString where(Owner owner, const char* operation)
{
    // Indexed by the value of Owner, so the order must follow the enum: Enhancement is 1, and its
    // insert is named "ccEnhImages.AddPicRecord".
    static const char* const classes[] = {"ImageContainerControl", "ccEnhImages", "ServiceContainerControl"};
    return QString::fromLatin1(classes[int(owner)]) + QLatin1Char('.') + QLatin1String(operation);
}

// Services keep their pictures' version and note empty, as they always have.
bool keepsVersionAndNote(Owner owner)
{
    // Insert and update both ask this, so the two columns are treated alike in both. A note passed
    // for a service is ignored.
    return owner != Owner::Service;
}

// A component or enhancement picture that could not be written is also
// logged, as every failure of a record's save or delete is.
void logFailure(Owner owner, const char* operation, const QString& message)
{
    if (owner != Owner::Service)
        platform::systemLog().warning(where(owner, operation) + QLatin1Char(' ') + message);
}

// The statement's failure in the error box; the caller's guard rolls back.
bool failed(platform::Database& db, Owner owner, const char* operation)
{
    // The error state belongs to the connection, not to a statement, so this has to be called
    // right after the prepare, select or execute it judges. Callers holding a null statement call
    // it only for the report and return their own failure value.
    if (!db.error())
        return false;
    logFailure(owner, operation, db.errorMessage());
    modWMRDB::DisplayDatabaseError(false, where(owner, operation));
    return true;
}

// A transaction that could not begin or commit, in the error box.
void transactionFailed(const Data::Transaction& tx, Owner owner, const char* operation)
{
    logFailure(owner, operation, tx.errorMessage());
    tx.ShowError(where(owner, operation));
}

// Reports a failed commit itself, so a caller only has to turn false into its own failure value.
bool committed(Data::Transaction& tx, Owner owner, const char* operation)
{
    if (tx.commit())
        return true;
    transactionFailed(tx, owner, operation);
    return false;
}

// Picture ids are reused: a gone picture's id may since be another record's
// picture, which a write for the gone one must not reach.
const QString kOwnersPicture = QStringLiteral(" WHERE id = ? AND owner = ? AND ownerid = ?");

// `pos` is the index, counted from 0, of the first of the clause's three placeholders. It is 0
// when the clause holds the statement's only parameters, and otherwise the number of values bound
// before it. The order id, owner word, owner id must stay that of kOwnersPicture.
void bindOwnersPicture(platform::PreparedStatement& st, int pos, Owner owner, qint64 ownerId, qint64 id)
{
    st.bindInt64(pos, id);
    st.bindText(pos + 1, OwnerWord(owner));
    st.bindInt64(pos + 2, ownerId);
}

// True when the owner has a picture of that id; nothing when the look-up
// failed (reported).
std::optional<bool> pictureExists(platform::Database& db, Owner owner, qint64 ownerId, qint64 id,
                                  const char* operation)
{
    // count(*) gives one row even when nothing matches, so a missing picture reads as 0 and is not
    // confused with a failed query.
    auto st = db.prepare(QStringLiteral("SELECT count(*) FROM t_picture277") + kOwnersPicture);
    if (!st) {
        failed(db, owner, operation);
        return std::nullopt;
    }
    bindOwnersPicture(*st, 0, owner, ownerId, id);
    platform::RecordSet rs = st->select();
    if (failed(db, owner, operation))
        return std::nullopt;
    return rs.column(0).toInt64() > 0;
}

} // namespace

QString OwnerWord(Owner owner)
{
    // These words are stored in the owner column and compared in every look-up, so changing one
    // would cut off the rows already written under it.
    switch (owner) {
    case Owner::Component:
        return QStringLiteral("part");
    case Owner::Enhancement:
        return QStringLiteral("enha");
    case Owner::Service:
        break;
    }
    return QStringLiteral("serv");
}

std::vector<Picture> OwnerPictures(Owner owner, qint64 ownerId, bool* read)
{
    std::vector<Picture> out;
    if (read)
        *read = true;
    // A negative id is answered without a query and counts as a successful read, so `read` stays
    // true.
    if (ownerId < 0)
        return out;
    platform::Database& db = mainDb();
    auto st = db.prepare(QStringLiteral(
        "SELECT id, picturename, picturedata FROM t_picture277 WHERE ownerid = ? AND owner = ? ORDER BY id"));
    // A failed prepare and a failed select both drop to the shared exit below, which logs and sets
    // `read` to false. The error is tested before the first row is taken, so a failed query is not
    // mistaken for an owner without pictures.
    if (st) {
        st->bindInt64(0, ownerId);
        st->bindText(1, OwnerWord(owner));
        platform::RecordSet rs = st->select();
        if (!db.error()) {
            for (; !rs.eof(); rs.moveNext())
                out.push_back(Picture{rs.column(0).toInt64(), rs.column(1).toString(), rs.column(2).toBytes()});
            return out;
        }
    }
    platform::systemLog().warning(db.errorMessage());
    if (read)
        *read = false;
    return out;
}

// An empty answer covers both a picture that is gone and a query that failed; the caller can't
// tell them apart.
std::optional<NameAndNote> FindNameAndNote(Owner owner, qint64 ownerId, qint64 id)
{
    platform::Database& db = mainDb();
    auto st = db.prepare(QStringLiteral("SELECT picturename, note FROM t_picture277") + kOwnersPicture);
    if (!st)
        return std::nullopt;
    bindOwnersPicture(*st, 0, owner, ownerId, id);
    platform::RecordSet rs = st->select();
    if (db.error()) {
        platform::systemLog().warning(db.errorMessage());
        return std::nullopt;
    }
    if (rs.eof())
        return std::nullopt;
    return NameAndNote{rs.column(0).toString(), rs.column(1).toString()};
}

qint64 AddPicRecord(Owner owner, qint64 ownerId, const QString& name, const QByteArray& picture)
{
    // A picture must belong to a stored record; id 0 would be nobody's.
    if (ownerId < 1 || picture.isEmpty())
        return 0;
    platform::Database& db = mainDb();
    Data::Transaction tx;
    if (!tx.begun()) {
        transactionFailed(tx, owner, "AddPicRecord");
        return 0;
    }
    // Taken once, so that created and modified are equal on a new row.
    const QString now = Data::ActiveRecordBase::NowSQLDateTime();
    std::unique_ptr<platform::PreparedStatement> st;
    // The two statements differ only in the literal version and note at the end. Their six
    // placeholders stand in the same order, so the bindings below serve both.
    if (keepsVersionAndNote(owner)) {
        st = db.prepare(QStringLiteral("INSERT INTO t_picture277 (created, modified, owner, ownerid, picturedata, "
                                       "picturename, version, note) VALUES (?,?,?,?,?,?,277,'')"));
    } else {
        st = db.prepare(QStringLiteral("INSERT INTO t_picture277 (created, modified, owner, ownerid, picturedata, "
                                       "picturename) VALUES (?,?,?,?,?,?)"));
    }
    if (!st) {
        failed(db, owner, "AddPicRecord");
        return 0;
    }
    st->bindText(0, now);
    st->bindText(1, now);
    st->bindText(2, OwnerWord(owner));
    st->bindInt64(3, ownerId);
    st->bindBlob(4, picture);
    st->bindText(5, name);
    st->execute();
    if (failed(db, owner, "AddPicRecord"))
        return 0;
    // Read straight after the insert, before another statement on this connection could change it.
    const qint64 id = db.lastRowID();
    // The id is given out only once the commit has succeeded; otherwise the caller would hold the
    // id of a row that was never kept.
    return committed(tx, owner, "AddPicRecord") ? id : 0;
}

bool ImageUpdatePicRecord(Owner owner, qint64 ownerId, qint64 id, const QString& name, const QByteArray& picture,
                          const std::optional<QString>& note)
{
    // A row without picture text (an older file's) is renamed all the same:
    // the text written back is the one the list read.
    platform::Database& db = mainDb();
    Data::Transaction tx;
    if (!tx.begun()) {
        transactionFailed(tx, owner, "ImageUpdatePicRecord");
        return false;
    }
    // An UPDATE that matches no row is not an error in SQL. Without this look-up a picture that is
    // gone would be answered as written.
    const std::optional<bool> exists = pictureExists(db, owner, ownerId, id, "ImageUpdatePicRecord");
    if (!exists)
        return false;
    if (!*exists) {
        if (owner == Owner::Service)
            platform::dialogs().msgBox(QStringLiteral("Error updating t_picture277 record=")
                                       + where(owner, "ImageUpdatePicRecord"));
        return false;
    }
    const bool writesNote = keepsVersionAndNote(owner) && note;
    // The statement grows piece by piece, and the bindings below must follow the same order. For a
    // component with a note, modified, data, name and note take 0 to 3 and the owner clause 4 to
    // 6; without a note the clause starts at 3. The version is a literal and takes no position.
    QString sql = QStringLiteral("UPDATE t_picture277 SET modified = ?, picturedata = ?, picturename = ?");
    if (keepsVersionAndNote(owner))
        sql += QStringLiteral(", version = 277");
    if (writesNote)
        sql += QStringLiteral(", note = ?");
    const std::unique_ptr<platform::PreparedStatement> st = db.prepare(sql + kOwnersPicture);
    if (!st) {
        failed(db, owner, "ImageUpdatePicRecord");
        return false;
    }
    int pos = 0;
    st->bindText(pos++, Data::ActiveRecordBase::NowSQLDateTime());
    st->bindBlob(pos++, picture);
    st->bindText(pos++, name);
    if (writesNote)
        st->bindText(pos++, *note);
    bindOwnersPicture(*st, pos, owner, ownerId, id);
    st->execute();
    if (failed(db, owner, "ImageUpdatePicRecord"))
        return false;
    return committed(tx, owner, "ImageUpdatePicRecord");
}

bool ImagePicDelete(Owner owner, qint64 ownerId, qint64 id)
{
    platform::Database& db = mainDb();
    Data::Transaction tx;
    if (!tx.begun()) {
        transactionFailed(tx, owner, "ImagePicDelete");
        return false;
    }
    // Services look the picture up first: a failed look-up gets the
    // database box, a failed delete its own message.
    if (owner == Owner::Service && !pictureExists(db, owner, ownerId, id, "ImagePicDelete"))
        return false;
    // A picture already gone still gets here, since the look-up above stops only on failure. The
    // DELETE then matches no row, which is no error, and the result is true once the commit
    // succeeds.
    auto st = db.prepare(QStringLiteral("DELETE FROM t_picture277") + kOwnersPicture);
    if (st) {
        bindOwnersPicture(*st, 0, owner, ownerId, id);
        st->execute();
    }
    // One branch serves a statement that could not be prepared and one that failed when run.
    // Returning from it skips the commit.
    if (!st || db.error()) {
        if (owner == Owner::Service)
            platform::dialogs().msgBox(QStringLiteral("Could not delete t_picture277 data: ") + db.errorMessage()
                                       + QLatin1Char('\n') + where(owner, "ImagePicDelete"));
        else {
            logFailure(owner, "ImagePicDelete", db.errorMessage());
            modWMRDB::DisplayDatabaseError(false, where(owner, "ImagePicDelete"));
        }
        return false;
    }
    return committed(tx, owner, "ImagePicDelete");
}

QString PictureName(const QString& fileName)
{
    // The first dot counts, not the last: "tank.old.jpg" gives "tank". A name that begins with a
    // dot gives an empty name, not kNoName.
    const qsizetype dot = fileName.indexOf(QLatin1Char('.'));
    return dot < 0 ? kNoName : fileName.left(dot);
}

QString SizeText(qint64 bytes)
{
    if (bytes <= 0)
        return QString();
    // Integer division rounds down: 2047 bytes show as "1k", and 1 to 1023 bytes as "0k".
    return QString::number(bytes / 1024) + QLatin1Char('k');
}

} // namespace PictureRecords
