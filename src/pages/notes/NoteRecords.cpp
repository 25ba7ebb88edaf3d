/*
 * Reads, saves, deletes and exports notes, each kept as two rows: Note_Blob holds the title and
 * the text, Note_Index the title and, in number, the ID of the text row. SaveNote writes the text
 * row first because the index row needs its ID. StoredText turns stored bytes back into text for
 * both LoadNote and the CSV export. Failures are shown in a message box here and also reported to
 * the caller, mostly through an empty optional, 0 or false, so that NoteForm can stop.
 */
#include "pages/notes/NoteRecords.h"

#include "data/CsvExport.h"
#include "data/Data.h"
#include "data/modWMRDB.h"
#include "data/records/ActiveRecordBase.h"
#include "platform/Bzip2.h"
#include "platform/Database.h"
#include "platform/Exceptions.h"
#include "platform/RowReader.h"
#include "platform/Seams.h"

namespace NoteRecords {

namespace {

const QString kSaveWhere = QStringLiteral("NoteContainerControl.RecordUpdateBlob");

platform::Database& db()
{
    // Throwing here spares the functions below a null test of their own. NoteForm::FillList tests
    // Data::MainDB before it asks for rows.
    if (!Data::MainDB)
        throw platform::NilObjectException(QStringLiteral("Data.MainDB is not set"));
    return *Data::MainDB;
}

// Runs a statement with text and integer values bound; false after the error box.
bool run(const QString& sql, const QVariantList& values, const QString& where, qint64* lastId = nullptr)
{
    auto st = db().prepare(sql);
    if (st) {
        for (int i = 0; i < values.size(); ++i) {
            const QVariant& v = values.at(i);
            // The variant's type picks the binding: bytes as a blob, strings as text, anything
            // else as a 64-bit integer. A value of a further type needs a branch of its own, or it
            // is stored as a whole number.
            if (v.typeId() == QMetaType::QByteArray)
                st->bindBlob(i, v.toByteArray());
            else if (v.typeId() == QMetaType::QString)
                st->bindText(i, v.toString());
            else
                st->bindInt64(i, v.toLongLong());
        }
        st->execute();
    }
    if (!st || db().error()) {
        modWMRDB::DisplayDatabaseError(false, where);
        return false;
    }
    // Read straight after the statement, since a later insert on the connection would change it.
    if (lastId)
        *lastId = db().lastRowID();
    return true;
}

// A first guess at a compressed note's length, for its first buffer.
qint64 expectedSize(const QByteArray& data)
{
    // 1000 stored bytes give a first buffer of 2500.
    return qint64(double(data.size()) * 2.5);
}

} // namespace

namespace {
// The column order matters: NoteForm takes the title from column 0 and the id from column 1, for
// the whole list and for a single row alike.
const QString kListSelect = QStringLiteral("SELECT title, ID FROM Note_Index");
}

std::unique_ptr<platform::RowReader> ReadListRows()
{
    return std::make_unique<platform::RowReader>(db(), kListSelect);
}

std::unique_ptr<platform::RowReader> ReadListRow(qint64 id)
{
    auto read = std::make_unique<platform::RowReader>(db(), kListSelect + QStringLiteral(" WHERE ID = ?"));
    read->bindInt64(0, id);
    return read;
}

qint64 CountNotes()
{
    platform::RecordSet rs = db().sqlSelect(QStringLiteral("SELECT count(*) FROM Note_Index"));
    // 0 stands for a failed count as well as for no notes. NoteForm::HasStoredRecords tells them
    // apart by testing the database error afterwards.
    return db().error() ? 0 : rs.column(0).toInt64();
}

bool FlagIsTrue(const QString& stored)
{
    // " TRUE " and "1" count as set; an empty text, "yes" or "2" does not.
    const QString t = stored.trimmed();
    return t == QLatin1String("1") || t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

std::optional<QString> StoredText(const QByteArray& data, bool compressed, qint64 limit, bool* firstPartOnly)
{
    if (firstPartOnly)
        *firstPartOnly = false;
    // For plain data the limit counts only when the caller can be told of a cut. With a limit of
    // 100, 250 stored bytes come back as the first 100 and a true flag, or as all 250 when
    // firstPartOnly is null.
    if (!compressed) {
        if (firstPartOnly && data.size() > limit) {
            *firstPartOnly = true;
            return QString::fromLatin1(data.left(limit));
        }
        return QString::fromLatin1(data);
    }
    QByteArray rtf;
    QByteArray firstPart;
    switch (platform::Bzip2Decompress(data, expectedSize(data), rtf, limit, firstPartOnly ? &firstPart : nullptr)) {
    case platform::Bzip2Result::Ok:
        return QString::fromLatin1(rtf);
    case platform::Bzip2Result::TooLarge:
        // Without the flag the caller could not know the text was cut, so it gets nothing rather
        // than a part.
        if (!firstPartOnly)
            return std::nullopt;
        *firstPartOnly = true;
        return QString::fromLatin1(firstPart);
    case platform::Bzip2Result::Damaged:
        break;
    }
    return std::nullopt;
}

std::optional<StoredNote> LoadNote(const QString& title, bool& failed)
{
    failed = false;
    // Titles may repeat in the table, so the row with the highest rowid is taken. TextRowOf orders
    // the same way, so a delete after a failed load finds the row this query would have shown.
    auto st = db().prepare(
        QStringLiteral("SELECT ID, title, data, compress_flag FROM Note_Blob WHERE title = ? ORDER BY rowid DESC LIMIT 1"));
    platform::RecordSet rs;
    if (st) {
        st->bindText(0, title);
        rs = st->select();
    }
    if (!st || db().error()) {
        platform::dialogs().msgBox(QStringLiteral("Note_Blob table error: ") + db().errorMessage()
                                   + QStringLiteral("\nNoteContainerControl.PopData"));
        failed = true;
        return std::nullopt;
    }
    // No row leaves failed false: that is how the caller tells a missing note from a read error,
    // both of which return nothing.
    if (rs.eof())
        return std::nullopt;
    StoredNote n;
    n.blobId = rs.column(0).toInt64();
    n.title = rs.column(1).toString();
    const std::optional<QString> rtf = StoredText(rs.column(2).toBytes(), FlagIsTrue(rs.column(3).toString()),
                                                  kLargestShownNote, &n.tooLarge);
    // A text over the limit still counts as readable: rtf then holds its first part and tooLarge
    // is set. Damaged data alone makes this false.
    n.readable = rtf.has_value();
    n.rtf = rtf.value_or(QString());
    return n;
}

std::optional<bool> TitleTaken(const QString& title, qint64 blobId)
{
    // The ID test lets a note keep its own title. NoteForm::Verify passes 0, which leaves out no
    // row with a positive ID.
    auto st = db().prepare(QStringLiteral("SELECT count(*) FROM Note_Blob WHERE title = ? AND ID <> ?"));
    platform::RecordSet rs;
    if (st) {
        st->bindText(0, title);
        st->bindInt64(1, blobId);
        rs = st->select();
    }
    if (!st || db().error()) {
        modWMRDB::DisplayDatabaseError(true, kSaveWhere);
        // Neither yes nor no: Verify goes on only when the answer equals false, so a failed check
        // stops the save.
        return std::nullopt;
    }
    return rs.column(0).toInt64() > 0;
}

// Returns the Note_Index id, or 0 after an error box. A blobId of 0 or less stores a new text row.
// No transaction is opened here, so the text and index writes stand or fall together only if the
// caller wraps them in one.
qint64 SaveNote(qint64 blobId, const QString& title, const QString& rtf, qint64* storedBlob)
{
    // StoredText reads the bytes back as Latin-1, so the RTF must already have any other character
    // escaped; toLatin1 cannot keep it.
    const QByteArray data = platform::Bzip2Compress(rtf.toLatin1());
    const QString now = Data::ActiveRecordBase::NowSQLDateTime();
    qint64 blob = blobId;
    // The changes() test further down reads the count of this UPDATE, so no other writing
    // statement may come between them.
    if (blobId > 0) {
        if (!run(QStringLiteral("UPDATE Note_Blob SET title = ?, data = ?, compress_flag = 1, mod_time = ? WHERE ID = ?"),
                 {title, data, now, blobId}, kSaveWhere))
            return 0;
    }
    // A text deleted behind the page is stored again, as a note of a title
    // no text holds is.
    if ((blobId <= 0 || db().changes() == 0)
        && !run(QStringLiteral("INSERT INTO Note_Blob (title, data, compress_flag, mod_time) VALUES (?, ?, 1, ?)"),
                {title, data, now}, kSaveWhere, &blob))
        return 0;
    // The index row of the note: the one that names its text, else one of its title.
    const QString where = QStringLiteral("NoteContainerControl.RecordUpdateIndex");
    // The comparison in ORDER BY yields 1 or 0, so a row naming this text sorts first. For text 7
    // titled "Oil", a row with number 7 and title "Old" is chosen over one with number 3 and title
    // "Oil".
    auto st = db().prepare(QStringLiteral("SELECT ID FROM Note_Index WHERE number = ? OR title = ? ORDER BY number = ? DESC"));
    platform::RecordSet rs;
    if (st) {
        st->bindInt64(0, blob);
        st->bindText(1, title);
        st->bindInt64(2, blob);
        rs = st->select();
    }
    if (!st || db().error()) {
        modWMRDB::DisplayDatabaseError(false, where);
        return 0;
    }
    qint64 index = 0;
    // An existing row is pointed at the text just written, even when it matched by title alone,
    // which saves listing the title twice.
    if (!rs.eof()) {
        index = rs.column(0).toInt64();
        if (!run(QStringLiteral("UPDATE Note_Index SET title = ?, number = ?, mod_time = ? WHERE ID = ?"),
                 {title, blob, now, index}, where))
            return 0;
    } else if (!run(QStringLiteral("INSERT INTO Note_Index (title, number, mod_time) VALUES (?, ?, ?)"),
                    {title, blob, now}, where, &index)) {
        return 0;
    }
    // Handed out once both writes have succeeded, so a failed save leaves the caller's value as it
    // was.
    if (storedBlob)
        *storedBlob = blob;
    return index;
}

namespace {

// Deletes the row of that id from the note table. A row that is not there
// is named and the delete goes on; false after a refused delete was named.
bool deleteRow(const QString& table, qint64 id)
{
    const QString where = QStringLiteral("\nNoteContainerControl.RecordDelete");
    platform::Database& d = db();
    // A table name cannot be bound as a value, so it is put into the text; it must come from
    // constants in the code, as it does in DeleteNote. The id is bound.
    auto st = d.prepare(QStringLiteral("SELECT title,id FROM %1 WHERE id = ? ").arg(table));
    platform::RecordSet rs;
    if (st) {
        st->bindInt64(0, id);
        rs = st->select();
    }
    const bool failed = !st || d.error();
    if (failed || rs.eof()) {
        platform::dialogs().msgBox(QStringLiteral("Could not find %1 record in database: ").arg(table) + d.errorMessage()
                                   + where);
        // A missing row returns true, so a note with one of its two rows gone can still be
        // deleted. A failed query returns false.
        return !failed;
    }
    auto del = d.prepare(QStringLiteral("DELETE FROM %1 WHERE id = ?").arg(table));
    if (del) {
        del->bindInt64(0, id);
        del->execute();
    }
    if (!del || d.error()) {
        platform::dialogs().msgBox(QStringLiteral("Notes Error: ") + d.errorMessage() + where);
        return false;
    }
    return true;
}

} // namespace

std::optional<qint64> TextRowOf(const QString& title)
{
    platform::Database& d = db();
    auto st = d.prepare(QStringLiteral("SELECT ID FROM Note_Blob WHERE title = ? ORDER BY rowid DESC LIMIT 1"));
    platform::RecordSet rs;
    if (st) {
        st->bindText(0, title);
        rs = st->select();
    }
    if (!st || d.error()) {
        platform::dialogs().msgBox(QStringLiteral("Could not find Note_blob record in database: ") + d.errorMessage()
                                   + QStringLiteral("\nNoteContainerControl.RecordDelete"));
        return std::nullopt;
    }
    // 0 means no text row has that title. NoteForm::DeleteRecord passes it on, deleteRow reports
    // the row as not found, and the index row is still deleted.
    return rs.eof() ? 0 : rs.column(0).toInt64();
}

bool DeleteNote(qint64 indexId, qint64 blobId)
{
    // A refused delete takes neither row: half a note is never left.
    return deleteRow(QStringLiteral("Note_blob"), blobId) && deleteRow(QStringLiteral("Note_index"), indexId);
}

void HandleExport_csv()
{
    const GlobalModule::ExportKind kind{QStringLiteral("WMRL Export Notes.csv"), QStringLiteral("Notes records exported: "),
                                        QStringLiteral("Error reading Table: "),
                                        QStringLiteral("NoteContainerControl.HandleExport_csv")};
    QStringList unreadable;
    GlobalModule::RunExport(kind, {QStringLiteral("title"), QStringLiteral("data")}, 0,
                            [&](GlobalModule::CsvExportFile& file) {
                                platform::RecordSet rs =
                                    db().sqlSelect(QStringLiteral("SELECT title, data, compress_flag FROM Note_Blob"));
                                if (db().error())
                                    return GlobalModule::ExportRead::Failed;
                                // Stops early once the file cannot be written, instead of reading
                                // the remaining notes for nothing.
                                for (; !rs.eof() && !file.failed(); rs.moveNext()) {
                                    const QString title = rs.column(0).toString();
                                    const bool compressed = FlagIsTrue(rs.column(2).toString());
                                    const std::optional<QString> text = StoredText(rs.column(1).toBytes(), compressed);
                                    if (!text) {
                                        // A damaged note is skipped and the export goes on. The
                                        // titles are gathered for a single message after RunExport
                                        // returns, rather than one box for each note.
                                        unreadable << title;
                                        continue;
                                    }
                                    // Decompressed text is written as it comes, blanks and all.
                                    file.addCell(title);
                                    file.addCell(*text, !compressed);
                                    file.endRecord();
                                }
                                return GlobalModule::ExportRead::Done;
                            });
    if (!unreadable.isEmpty())
        platform::dialogs().msgBox(QStringLiteral("The stored text of these notes is damaged and was not exported: ")
                                   + unreadable.join(QStringLiteral(", ")));
}

} // namespace NoteRecords
