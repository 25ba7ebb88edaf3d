#pragma once

// Where the Notes page keeps a note: its styled text as RTF, compressed with
// bzip2, in a Note_Blob row, and its title in a Note_Index row the title list
// is read from. A note is known by its title; no two notes share one.

#include "platform/Bzip2.h"
#include "shared/StyledText.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace platform {
class RowReader;
}

namespace NoteRecords {

// The list's rows straight from the query: title and index id of every
// note, or of the one note `id`.
std::unique_ptr<platform::RowReader> ReadListRows();
std::unique_ptr<platform::RowReader> ReadListRow(qint64 id);

qint64 CountNotes();

// How much of a compressed note is read back to be shown (see StyledText).
inline constexpr qint64 kLargestShownNote = StyledText::kLargestShown;

// A stored note as read back.
struct StoredNote {
    qint64 blobId = 0;
    QString title;
    QString rtf;
    bool readable = true;   // false: the stored text is damaged; rtf is empty
    bool tooLarge = false;  // longer than kLargestShownNote; rtf is its first part only
};
// The note of that title (the last row that has it); nothing when none
// does, or, with `failed` set, after the error message.
std::optional<StoredNote> LoadNote(const QString& title, bool& failed);
// The stored text of a Note_Blob row as RTF: decompressed when the flag
// says so, as it is otherwise. Read to its end, however long, unless
// `firstPartOnly` is given: then a text longer than `limit` bytes comes back
// as its first part, with *firstPartOnly set. Nothing when a compressed text
// is damaged, cut short or (read whole) too large.
std::optional<QString> StoredText(const QByteArray& data, bool compressed, qint64 limit = platform::kBzip2Limit,
                                  bool* firstPartOnly = nullptr);
// True for a compress_flag cell that holds true as the binding stores it.
bool FlagIsTrue(const QString& stored);

// Whether a note other than `blobId` has the title (bound, compared as SQL
// does); none when the titles could not be read, which has been reported.
std::optional<bool> TitleTaken(const QString& title, qint64 blobId);

// Stores the note: its text compressed (bound as a blob) and its index row,
// both inside the caller's transaction. `blobId` 0 adds a note; otherwise
// that note is rewritten under the title (stored again when it is gone).
// The Note_Index id of the note, or 0 after the error box; `storedBlob`
// receives the id of the Note_Blob row that now holds the text.
qint64 SaveNote(qint64 blobId, const QString& title, const QString& rtf, qint64* storedBlob = nullptr);
// Deletes the note's two rows inside the caller's transaction, each found
// by its own id: a row that is missing is named in a message and the other
// row is still deleted. False after a refused delete was named: the caller
// rolls back.
bool DeleteNote(qint64 indexId, qint64 blobId);
// The id of the text row a load of `title` shows (0 when there is none),
// for a delete after that load failed; none when the read failed too,
// which has been named in a message.
std::optional<qint64> TextRowOf(const QString& title);

// Writes every note, its title and its RTF, to "WMRL Export Notes.csv" in
// the folder the user picks. A note whose stored text cannot be read is left
// out, and the user is told which.
void HandleExport_csv();

} // namespace NoteRecords
