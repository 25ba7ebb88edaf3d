#include "data/CsvExport.h"

#include "data/Data.h"
#include "data/TextHelpers.h"
#include "data/UserFolders.h"
#include "data/GlobalModule.h"
#include "platform/Database.h"
#include "platform/RowReader.h"
#include "platform/Seams.h"

#include <QDir>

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

QString CsvText(const QString& value, bool trim)
{
    QString t = trim ? value.trimmed() : value;
    // Every kind of line end is written as the one escape.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
    t.replace(QLatin1Char('\n'), QLatin1Char('\r'));
    return Replace_Cma_CR(t, QStringLiteral("\r"));
}

QString CsvHeader(const QStringList& columnNames, int firstNumber)
{
    QStringList entries;
    for (const QString& name : columnNames)
        entries << QString::number(firstNumber++) + QLatin1Char(' ') + CsvText(name);
    return entries.join(QLatin1Char(','));
}

CsvExportFile::CsvExportFile(const QString& path) : m_file(path)
{
    // Unbuffered, so that a failure is seen at the record that met it.
    m_failed = !m_file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered);
}

CsvExportFile::~CsvExportFile()
{
    close();
}

void CsvExportFile::writeLine(const QString& line)
{
    if (m_failed)
        return;
    const QByteArray bytes = (line + QLatin1Char('\n')).toUtf8();
    m_failed = m_file.write(bytes) != bytes.size();
}

void CsvExportFile::writeHeader(const QStringList& columnNames, int firstNumber)
{
    writeLine(CsvHeader(columnNames, firstNumber));
}

void CsvExportFile::writeRecord(const QStringList& values, bool trim)
{
    QStringList escaped;
    escaped.reserve(values.size());
    for (const QString& v : values)
        escaped << CsvText(v, trim);
    writeLine(escaped.join(QLatin1Char(',')));
    if (!m_failed)
        ++m_count;
}

void CsvExportFile::close()
{
    if (!m_file.isOpen())
        return;
    if (!m_file.flush())
        m_failed = true;
    m_file.close();
    if (m_file.error() != QFileDevice::NoError)
        m_failed = true;
}

void RunExport(const ExportKind& kind, const QStringList& columnNames, int firstNumber,
               const std::function<ExportRead(CsvExportFile& file)>& writeRecords)
{
    const QString path = GetExportFolder(kind.fileName);
    if (path.isEmpty())
        return;
    CsvExportFile file(path);
    file.writeHeader(columnNames, firstNumber);
    if (!file.failed()) {
        const ExportRead read = writeRecords(file);
        if (read != ExportRead::Done) {
            const QString message = Data::MainDB ? Data::MainDB->errorMessage() : QString();
            file.close();
            if (read == ExportRead::Failed)
                platform::dialogs().msgBox(kind.readErrorText + message + QLatin1Char('\n') + kind.caller);
            return;
        }
    }
    file.close();
    if (file.failed())
        platform::dialogs().msgBox(QStringLiteral("Sorry, I/O error creating export file"));
    platform::dialogs().msgBox(kind.closingText + QString::number(file.count()));
}

void RunTableExport(const ExportKind& kind, const QString& table, const QStringList& columns, const CellFormer& cell)
{
    QStringList quoted;
    for (const QString& c : columns)
        quoted << QLatin1Char('[') + c + QLatin1Char(']');   // a misspelt name fails, not reads as text
    const QString sql = QStringLiteral("SELECT ") + quoted.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + table;
    RunExport(kind, columns, 0, [&](CsvExportFile& file) {
        platform::Database* d = MainDBOpen ? Data::MainDB.get() : nullptr;
        if (!d)
            return ExportRead::Done;
        platform::RowReader rs(*d, sql);
        const int n = int(columns.size());
        QStringList values;
        while (rs.next()) {
            values.clear();
            for (int c = 0; c < n; ++c) {
                std::optional<QString> formed;
                if (cell)
                    formed = cell(rs, c);
                values << (formed ? *formed : rs.text(c));
            }
            file.writeRecord(values);
            if (file.failed())
                break;
        }
        return d->error() ? ExportRead::Failed : ExportRead::Done;
    });
}

} // namespace GlobalModule
