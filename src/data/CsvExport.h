#pragma once

// The export files every page writes: the question for the folder, the file
// format and the words that report how it went.
//
// Format: UTF-8, "\n" after every line. Line 1 names the columns ("0 type,
// 1 size,..."); every further line is one record, its values joined by ",".
// A value is trimmed, then "," becomes "~" and any line end (CR LF, CR or
// LF) becomes "`". A value that then begins with a double quote is quoted
// as CSV quotes it ("Big Bend -> """Big Bend"), since CSV readers would
// otherwise take the quote as the start of a field running into the next
// line; no other value is quoted. What the format cannot carry: a "~" or "`"
// of the value (read back as "," and a line end), white space at either
// end, the kind of line end, and NULL as against empty text.

#include "platform/LongTask.h"

#include <QByteArray>
#include <QImage>
#include <QSaveFile>
#include <QString>
#include <QStringEncoder>
#include <QStringList>

#include <functional>
#include <optional>

namespace platform {
class RowReader;
}

namespace GlobalModule {

// The file of that name in the folder the user picks (it need not exist
// yet), or an empty text when the user cancelled.
QString GetExportFolder(const QString& fileName);

// One value with its commas and line ends escaped (also the base of the
// picture file names). Without `trim` the blanks at either end stay, for
// the exports whose values are written as they are held.
QString CsvText(const QString& value, bool trim = true);
// One value as an export writes it: escaped, then quoted when it begins with
// a double quote.
QString CsvCell(const QString& value, bool trim = true);
// The header line without its line end: each name after its column number,
// counted from `firstNumber`.
QString CsvHeader(const QStringList& columnNames, int firstNumber = 0);

// One export file being written. The records go to a temporary file in the
// same folder, which replaces a file of the export's name only when the
// whole export has been written (commit); a cancelled or failed export
// leaves no file behind (nor the pictures it claimed) and an earlier file
// of that name as it was. After the first input/output failure, or once
// the user has cancelled the progress window, nothing more is written and
// failed() is true.
class CsvExportFile {
public:
    // `progressLabel`: the words of the progress window an export that runs
    // past a second shows; none for a file written alongside another.
    explicit CsvExportFile(const QString& path, const QString& progressLabel = QString());
    ~CsvExportFile();   // discards what was not committed
    CsvExportFile(const CsvExportFile&) = delete;
    CsvExportFile& operator=(const CsvExportFile&) = delete;

    void writeHeader(const QStringList& columnNames, int firstNumber = 0);
    // One record, its values in header order; each is escaped here. Counts
    // the record and moves the progress on.
    void writeRecord(const QStringList& values, bool trim = true);
    // The same a cell at a time: cells in header order, then endRecord().
    void addCell(QStringView value, bool trim = true);
    // A text cell of a query straight from its row, as text(column) reads it.
    void addCell(const platform::RowReader& row, int column, bool trim = true);
    void endRecord();
    // How many records the export will write, for the progress bar.
    void setTotal(qint64 records);
    // Puts the file in place under its name; false when it failed, and then
    // nothing is left.
    bool commit();
    // Removes what was written; the file of that name stays as it was.
    void discard();

    bool failed() const { return m_failed || m_cancelled; }
    bool cancelled() const { return m_cancelled; }
    int count() const { return m_count; }
    // The file's name in the chosen folder (files written beside it go there).
    QString path() const { return m_file.fileName(); }
    // A file written beside this one failed: the export stops as after an
    // input/output failure of its own.
    void fail() { m_failed = true; }
    // A file or folder the export is about to write beside this one. Unless
    // it is there already, an export that is not committed removes it again
    // (a folder with everything in it).
    void claim(const QString& path);
    // A file beside this one that an earlier export left and this one does
    // not write: taken away once this file is in place, and only then, so a
    // failed export leaves the earlier pair of files as they were.
    void removeOnCommit(const QString& path) { m_removedOnCommit << path; }
    // Writes `picture` as `fileName` in this file's folder and gives that
    // name; empty when the folder cannot take the name (the cell is left
    // empty, the export goes on) or the picture could not be written (the
    // export fails).
    QString writePictureBeside(const QString& fileName, const QImage& picture, const char* format = "JPG");

private:
    void appendCell(QStringView value, bool trim);
    void appendText(QStringView text);   // as UTF-8
    void separate();
    void endLine();
    void flushBuffer();

    QSaveFile m_file;
    QStringList m_claimed;
    QStringList m_removedOnCommit;
    QByteArray m_buffer;
    QStringEncoder m_utf8{QStringEncoder::Utf8, QStringConverter::Flag::Stateless};   // each cell on its own
    platform::LongTask m_progress;
    bool m_failed = false;
    bool m_cancelled = false;
    bool m_done = false;
    bool m_showsProgress = false;
    bool m_recordOpen = false;
    int m_count = 0;
};

// Whether the file system of `folder` takes `fileName` as one name, and the
// folder's path with it stays within the system's path length. A picture
// whose name or path is too long gets no file and is left out, the export
// going on, where writing it would fail the whole export.
bool FileNameFits(const QString& folder, const QString& fileName);

// The picture file an export wrote beside its CSV file, read back by the name
// a cell gives: `fileName` must be a bare file name, looked up in the folder
// of `importFile` (the CSV file being read). Null for an empty or other name
// (a folder part, ".."), no import file, a link, or a file that holds no
// picture.
QImage ReadExportedPicture(const QString& fileName, const QString& importFile);

// The number of rows of `table` (0 when it cannot be counted), for the
// progress bar of an export that reads them all.
qint64 RowCount(const QString& table);

// The fixed words of one page's export.
struct ExportKind {
    QString fileName;        // "WMRL Export Fuel.csv"
    QString closingText;     // "Fuel records exported: "
    QString readErrorText;   // "Error reading Fuel Table: "
    QString caller;          // "FuelContainerControl.HandleExport_Fuel_csv"
};

// How reading the page's table went.
enum class ExportRead {
    Done,       // every record was handed to the file
    Failed,     // the read failed on Data::MainDB: return right after it
    Reported,   // the read failed and the page has told the user itself
};

// An export as every page runs it: asks for the folder (a cancel ends it
// silently), writes the header and lets `writeRecords` read the table and
// write its records; past a second it shows its progress, which the user may
// cancel (nothing is kept and nothing more said). A failed read shows the
// kind's read-error text with the database's message and the caller and
// ends there; an input/output failure shows "Sorry, I/O error creating
// export file" and the closing text with 0; otherwise the closing text
// follows with the number of records written. Only a finished export leaves
// its file.
void RunExport(const ExportKind& kind, const QStringList& columnNames, int firstNumber,
               const std::function<ExportRead(CsvExportFile& file)>& writeRecords);

// An export of the named columns of one table, every row as the database
// gives it, each value as text. `cell`, where it answers, forms the cell of
// a column itself (an amount, say). A failed read reports the kind's
// read-error text.
using CellFormer = std::function<std::optional<QString>(const platform::RowReader& row, int column)>;
void RunTableExport(const ExportKind& kind, const QString& table, const QStringList& columns,
                    const CellFormer& cell = {});

} // namespace GlobalModule
