/*
 * Writes table records to a CSV file in a folder the user picks, and reads back pictures stored
 * beside such a file. RunExport drives the path: folder, header, the caller's records, then commit
 * or discard. Cells are escaped into one byte buffer, which goes to the file in large pieces at
 * line ends and at commit. A failure or a cancel is sticky: later writes do nothing, so callers
 * may test failed() once a record instead of after each cell. RunTableExport is the ready-made
 * reader for exports that copy a table's columns.
 */
#include "data/CsvExport.h"

#include "data/Data.h"
#include "data/TextHelpers.h"
#include "data/UserFolders.h"
#include "data/GlobalModule.h"
#include "platform/Database.h"
#include "platform/Pictures.h"
#include "platform/RowReader.h"
#include "platform/Seams.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace GlobalModule {

QString GetExportFolder(const QString& fileName)
{
    platform::FileDialogExtras extras;
    extras.prompt = QStringLiteral("Select Folder for Export");
    extras.acceptButton = QStringLiteral("Select");
    const QString folder = platform::fileDialogs().chooseFolderWith(fileName, DocumentsFolder(), extras);
    if (folder.isEmpty())
        return QString();
    return QDir(folder).filePath(fileName);
}

// CR LF must shrink to CR before single LFs are turned: "a\r\nb" then gives one escape, where the
// other order would make two line ends of it.
QString CsvText(const QString& value, bool trim)
{
    QString t = trim ? value.trimmed() : value;
    // Every kind of line end is written as the one escape.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
    t.replace(QLatin1Char('\n'), QLatin1Char('\r'));
    return Replace_Cma_CR(t, QStringLiteral("\r"));
}

// The inner quotes are doubled before the outer pair goes on, so "A" x becomes """A"" x". The test
// comes after the trim, as blanks may hide a leading quote.
QString CsvCell(const QString& value, bool trim)
{
    QString t = CsvText(value, trim);
    if (t.startsWith(QLatin1Char('"'))) {
        t.replace(QStringLiteral("\""), QStringLiteral("\"\""));
        t = QLatin1Char('"') + t + QLatin1Char('"');
    }
    return t;
}

QString CsvHeader(const QStringList& columnNames, int firstNumber)
{
    QStringList entries;
    for (const QString& name : columnNames)
        entries << QString::number(firstNumber++) + QLatin1Char(' ') + CsvText(name);
    return entries.join(QLatin1Char(','));
}

namespace {
// Written to the file in pieces of this size.
constexpr qsizetype kChunk = 256 * 1024;
} // namespace

// A failed open only sets m_failed; the writing calls then do nothing and commit() gives false.
CsvExportFile::CsvExportFile(const QString& path, const QString& progressLabel)
    : m_file(path), m_progress(progressLabel), m_showsProgress(!progressLabel.isEmpty())
{
    // Our own buffer gathers the lines; the file gets them in large pieces.
    m_failed = !m_file.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    m_buffer.reserve(kChunk + 4096);
}

CsvExportFile::~CsvExportFile()
{
    discard();
}

// A short write counts as a failure. The buffer is emptied even then, so no piece is written
// twice.
void CsvExportFile::flushBuffer()
{
    if (!m_failed && !m_buffer.isEmpty())
        m_failed = m_file.write(m_buffer) != m_buffer.size();
    m_buffer.clear();
}

void CsvExportFile::appendCell(QStringView value, bool trim)
{
    // Trimmed here first, which is why the calls to CsvCell below pass false.
    if (trim)
        value = value.trimmed();
    // Most values need no escape: they go to the buffer as they are.
    if (value.startsWith(u'"')) {
        appendText(CsvCell(value.toString(), false));
        return;
    }
    for (const QChar c : value) {
        const char16_t u = c.unicode();
        if (u == u',' || u == u'\r' || u == u'\n') {
            appendText(CsvCell(value.toString(), false));
            return;
        }
    }
    appendText(value);
}

void CsvExportFile::appendText(QStringView text)
{
    const qsizetype at = m_buffer.size();
    // Grows the buffer to the most bytes the text could need, encodes in place and cuts it back to
    // the bytes really written, so no temporary array is made per cell.
    m_buffer.resize(at + m_utf8.requiredSpace(text.size()));
    char* end = m_utf8.appendToBuffer(m_buffer.data() + at, text);
    m_buffer.resize(end - m_buffer.constData());
}

void CsvExportFile::endLine()
{
    m_buffer.append('\n');
    if (m_buffer.size() >= kChunk)
        flushBuffer();
}

void CsvExportFile::writeHeader(const QStringList& columnNames, int firstNumber)
{
    if (failed())
        return;
    appendText(CsvHeader(columnNames, firstNumber));
    endLine();
}

// A flag, not a look at the buffer, tells whether a comma is due: an empty first cell counts too,
// so "", "b" gives ",b".
void CsvExportFile::separate()
{
    if (m_recordOpen)
        m_buffer.append(',');
    m_recordOpen = true;
}

void CsvExportFile::addCell(QStringView value, bool trim)
{
    if (failed())
        return;
    separate();
    appendCell(value, trim);
}

void CsvExportFile::addCell(const platform::RowReader& row, int column, bool trim)
{
    if (failed())
        return;
    // Each detour to the other addCell must come before separate() below, since that overload
    // writes its own comma.
    if (!row.isText(column)) {
        addCell(row.text(column), trim);
        return;
    }
    // Plain ASCII that needs no trim and no escape is copied as the database holds it.
    const QByteArrayView bytes = row.utf8(column);
    const auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    bool plain = !(trim && !bytes.isEmpty() && (blank(bytes.front()) || blank(bytes.back())))
                 && !bytes.startsWith('"');
    for (qsizetype i = 0; plain && i < bytes.size(); ++i) {
        const char c = bytes[i];
        // A byte above 0x7F is negative where char is signed and so takes the slower way, whose
        // trim also knows blanks outside ASCII.
        plain = c > 0 && c != ',' && c != '\r' && c != '\n';
    }
    if (!plain) {
        addCell(row.text(column), trim);
        return;
    }
    separate();
    m_buffer.append(bytes);
}

void CsvExportFile::endRecord()
{
    if (failed())
        return;
    m_recordOpen = false;
    endLine();
    // The line end may have flushed the buffer and failed; such a record is not counted.
    if (m_failed)
        return;
    ++m_count;
    if (m_showsProgress && !m_progress.step(m_count))
        m_cancelled = true;
}

void CsvExportFile::writeRecord(const QStringList& values, bool trim)
{
    for (const QString& v : values)
        addCell(v, trim);
    endRecord();
}

void CsvExportFile::setTotal(qint64 records)
{
    m_progress.setTotal(records);
}

// Called again after a commit, it answers with that commit's outcome. The last flush may itself
// fail, so failed() is asked only after it.
bool CsvExportFile::commit()
{
    if (m_done)
        return !failed();
    m_progress.finish();
    flushBuffer();
    if (failed()) {
        discard();
        return false;
    }
    m_done = true;
    if (!m_file.commit()) {
        m_failed = true;
        return false;
    }
    for (const QString& gone : std::as_const(m_removedOnCommit))
        QFile::remove(gone);
    return true;
}

// Call it before writing: once the file exists it would pass for one that was there already and
// would not be removed. A link whose target is gone does not "exist", hence the second test.
void CsvExportFile::claim(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        m_claimed << info.absoluteFilePath();
}

void CsvExportFile::discard()
{
    m_progress.finish();
    m_buffer.clear();
    // The destructor comes here after a successful commit too; m_done then keeps the claimed
    // pictures in place.
    if (m_done)
        return;
    m_done = true;
    m_file.cancelWriting();
    if (m_file.isOpen())
        m_file.commit();   // after cancelWriting this only removes the temporary file
    for (const QString& path : std::as_const(m_claimed)) {
        const QFileInfo info(path);
        // isDir() follows links, so a link to a folder is told apart and only the link is removed,
        // not what the folder holds.
        if (info.isDir() && !info.isSymLink())
            QDir(path).removeRecursively();
        else
            QFile::remove(path);
    }
    m_claimed.clear();
}

void RunExport(const ExportKind& kind, const QStringList& columnNames, int firstNumber,
               const std::function<ExportRead(CsvExportFile& file)>& writeRecords)
{
    const QString path = GetExportFolder(kind.fileName);
    if (path.isEmpty())
        return;
    CsvExportFile file(path, QStringLiteral("Exporting ") + kind.fileName);
    file.writeHeader(columnNames, firstNumber);
    // If the file could not be opened or the header not written, the table is not read at all;
    // Done lets the flow reach commit(), which fails and brings the input/output message.
    const ExportRead read = file.failed() ? ExportRead::Done : writeRecords(file);
    // A cancel is the user's own choice: nothing is kept and nothing more said.
    if (file.cancelled()) {
        file.discard();
        return;
    }
    if (read != ExportRead::Done) {
        // Fetched before the file is discarded and the box shown, while the failed read is still
        // the last thing done here on the connection.
        const QString message = Data::MainDB ? Data::MainDB->errorMessage() : QString();
        file.discard();
        if (read == ExportRead::Failed)
            platform::dialogs().msgBox(kind.readErrorText + message + QLatin1Char('\n') + kind.caller);
        return;
    }
    // No file is left after a failure, so none of its records count as exported.
    if (!file.commit()) {
        platform::dialogs().msgBox(QStringLiteral("Sorry, I/O error creating export file"));
        platform::dialogs().msgBox(kind.closingText + QStringLiteral("0"));
        return;
    }
    platform::dialogs().msgBox(kind.closingText + QString::number(file.count()));
}

// Claimed before saving, so that a half-written picture goes too when the export is discarded. An
// empty result has two meanings; failed() tells a picture left out from an export that must stop.
QString CsvExportFile::writePictureBeside(const QString& fileName, const QImage& picture, const char* format)
{
    const QDir beside = QFileInfo(path()).dir();
    if (!FileNameFits(beside.path(), fileName))
        return QString();
    const QString picturePath = beside.filePath(fileName);
    claim(picturePath);
    if (!picture.save(picturePath, format)) {
        fail();
        return QString();
    }
    return fileName;
}

// Lengths count encoded bytes, not characters: 128 letters "é" take 256 bytes in UTF-8 and break a
// limit of 255. The name limit leaves out the closing zero and the path limit includes it, hence
// <= for one and < for the other.
bool FileNameFits(const QString& folder, const QString& fileName)
{
    long nameLimit = 255;
    long pathLimit = 4096;   // bytes, its closing zero included
#ifdef Q_OS_UNIX
    const QByteArray where = QFile::encodeName(folder);
    const long nameMax = ::pathconf(where.constData(), _PC_NAME_MAX);
    // pathconf gives -1 when it fails or knows no limit; the defaults above then stay.
    if (nameMax > 0)
        nameLimit = nameMax;
    const long pathMax = ::pathconf(where.constData(), _PC_PATH_MAX);
    if (pathMax > 0)
        pathLimit = pathMax;
#endif
    // The whole path is handed to the system: a name that fits a folder
    // nested deep enough can still make it too long.
    const QString path = QDir(folder).absoluteFilePath(fileName);
    return QFile::encodeName(fileName).size() <= nameLimit && QFile::encodeName(path).size() < pathLimit;
}

QImage ReadExportedPicture(const QString& fileName, const QString& importFile)
{
    if (fileName.isEmpty() || importFile.isEmpty())
        return QImage();
    // One name inside the folder: no separator, and not the folder or its parent.
    if (fileName.contains(QLatin1Char('/')) || fileName.contains(QLatin1Char('\\')) || fileName == QLatin1String(".")
        || fileName == QLatin1String(".."))
        return QImage();
    const QFileInfo picture(QFileInfo(importFile).dir(), fileName);
    // isFile() follows links, so the link test has to stand beside it.
    if (picture.isSymLink() || !picture.isFile())
        return QImage();
    return platform::ReadPictureFile(picture.filePath());
}

qint64 RowCount(const QString& table)
{
    if (!Data::MainDB)
        return 0;
    platform::RowReader count(*Data::MainDB, QStringLiteral("SELECT COUNT(*) FROM ") + table);
    return count.next() ? count.int64(0) : 0;
}

void RunTableExport(const ExportKind& kind, const QString& table, const QStringList& columns, const CellFormer& cell)
{
    QStringList quoted;
    for (const QString& c : columns)
        quoted << QLatin1Char('[') + c + QLatin1Char(']');   // a misspelt name fails, not reads as text
    const QString sql = QStringLiteral("SELECT ") + quoted.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + table;
    RunExport(kind, columns, 0, [&](CsvExportFile& file) {
        // Without an open database the export still ends normally, with a header and 0 records.
        platform::Database* d = MainDBOpen ? Data::MainDB.get() : nullptr;
        if (!d)
            return ExportRead::Done;
        file.setTotal(RowCount(table));
        platform::RowReader rs(*d, sql);
        const int n = int(columns.size());
        while (rs.next()) {
            for (int c = 0; c < n; ++c) {
                std::optional<QString> formed;
                if (cell)
                    formed = cell(rs, c);
                // An engaged but empty text is an answer and writes an empty cell; only nullopt
                // falls back to the column's own value.
                if (formed)
                    file.addCell(*formed);
                else
                    file.addCell(rs, c);
            }
            file.endRecord();
            if (file.failed())
                break;
        }
        // next() gives false at the end of the rows and on an error alike; the connection's error
        // state tells which it was.
        return d->error() ? ExportRead::Failed : ExportRead::Done;
    });
}

} // namespace GlobalModule
