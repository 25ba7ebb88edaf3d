#include "pages/service/ServiceExport.h"

#include "data/CsvExport.h"
#include "data/Data.h"
#include "data/PictureRecords.h"
#include "data/PictureText.h"
#include "platform/Database.h"
#include "platform/NumberFormat.h"
#include "platform/Pictures.h"
#include "platform/RowReader.h"
#include "shared/PictureGallery.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace ServiceExport {

namespace {

// The stored columns in file order, the old pictures and the id last.
constexpr const char* kSelect =
    "SELECT component, comments, cost, cost_labor, cost_parts, cost_shop_supplies, cost_tax, cost_disc,"
    " odmeter_serv, pm, pm_due, pm_due_Date, pm_due_odometer, pm_due_info, pm_Date, pm_odometer, problem,"
    " problem_Date, problem_odmeter, recc_serv_vendor, recc_date, recocurrance, scheduled_emergency,"
    " serv_comp_date, serv_vendor, serv_start_date, status, vehicle, warrantied, docref,"
    " pic1, pic2, pic3, pic4, pic5, pic6, pic7, pic8, pic9, pic10, id FROM t_service";
constexpr int kFirstMoney = 2;
constexpr int kLastMoney = 7;
constexpr int kFirstPicture = 30;
constexpr int kIdColumn = 40;

} // namespace

QString SelectSql()
{
    return QString::fromLatin1(kSelect);
}

const QStringList& Columns()
{
    static const QStringList columns = [] {
        QStringList c{QStringLiteral("component"), QStringLiteral("comment"), QStringLiteral("cost"),
                      QStringLiteral("cost_labor"), QStringLiteral("cost_parts"),
                      QStringLiteral("cost_shop_supplies"), QStringLiteral("cost_tax"),
                      QStringLiteral("cost_discount"), QStringLiteral("odmeter_serv"), QStringLiteral("pm"),
                      QStringLiteral("pm_due"), QStringLiteral("pm_due_date"), QStringLiteral("pm_due_odometer"),
                      QStringLiteral("pm_due_info"), QStringLiteral("pm_date"), QStringLiteral("pm_odometer"),
                      QStringLiteral("problem"), QStringLiteral("problem_date"), QStringLiteral("problem_odmeter"),
                      QStringLiteral("Recc_serv_vendor"), QStringLiteral("Recc_date"), QStringLiteral("recocurrance"),
                      QStringLiteral("scheduled_emergency"), QStringLiteral("serv_comp_date"),
                      QStringLiteral("serv_vendor"), QStringLiteral("serv_start_date"), QStringLiteral("status"),
                      QStringLiteral("vehicle"), QStringLiteral("warrantied"), QStringLiteral("docref")};
        for (int n = 1; n <= 10; ++n)
            c << QStringLiteral("pic") + QString::number(n);
        c << QStringLiteral("old_id");
        return c;
    }();
    return columns;
}

QString MoneyCell(double amount)
{
    return platform::FormatNumber(amount, QStringLiteral("##0.00"));
}

QString FileNamePart(const QString& text)
{
    static const QString refused = QStringLiteral("/\\:*?\"<>|");
    QString part = text;
    for (QChar& c : part) {
        if (refused.contains(c) || c.unicode() < 32 || c.unicode() == 127)
            c = QLatin1Char('_');
    }
    return part;
}

QString LegacyPictureName(const QString& component, int number, int row)
{
    return QString::fromLatin1(kFileName) + QLatin1Char(' ') + FileNamePart(GlobalModule::CsvText(component))
        + QLatin1Char(' ') + QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0')) + QString::number(row);
}

QString PictureFolderName(const QString& id)
{
    return QStringLiteral("Service Export Pictures-") + FileNamePart(id.trimmed());
}

QString HandleExportImage(const QString& name, const QImage& picture, const QString& exportPath)
{
    const QString fileName = FileNamePart(name) + QStringLiteral(".jpg");
    if (picture.isNull())
        return QString();
    if (!picture.save(QFileInfo(exportPath).dir().filePath(fileName), "JPG"))
        return QString();
    return fileName;
}

DocImages HandleExportDocImage(qint64 id, const QString& exportPath)
{
    const std::vector<PictureRecords::Picture> pictures =
        PictureRecords::OwnerPictures(PictureRecords::Owner::Service, id);
    if (pictures.empty())
        return DocImages::None;
    const QDir beside = QFileInfo(exportPath).dir();
    const QString folderName = PictureFolderName(QString::number(id));
    if (!beside.mkpath(folderName))
        return DocImages::Failed;
    const QDir folder(beside.filePath(folderName));
    // The folder may ignore letter case: names are compared folded.
    QSet<QString> written;
    for (const PictureRecords::Picture& p : pictures) {
        const QImage picture = GlobalModule::StringToPicture(p.data);
        if (picture.isNull())
            continue;
        const QString base = FileNamePart(p.name);
        QString fileName = base + QStringLiteral(".png");
        for (int n = 2; written.contains(fileName.toCaseFolded()); ++n)
            fileName = base + QLatin1Char(' ') + QString::number(n) + QStringLiteral(".png");
        written.insert(fileName.toCaseFolded());
        if (!picture.save(folder.filePath(fileName), "PNG"))
            return DocImages::Failed;
    }
    return DocImages::Written;
}

void HandleExport_csv()
{
    const GlobalModule::ExportKind kind{QString::fromLatin1(kFileName), QStringLiteral("Service records exported: "),
                                        QStringLiteral("Error reading Service Table: "),
                                        QStringLiteral("ServiceContainerControl.HandleExport_csv")};
    GlobalModule::RunExport(kind, Columns(), 0, [](GlobalModule::CsvExportFile& file) {
        if (!Data::MainDB)
            return GlobalModule::ExportRead::Failed;
        file.setTotal(GlobalModule::RowCount(QStringLiteral("t_service")));
        // Row by row as stored: only the current row's pictures are held.
        platform::RowReader row(*Data::MainDB, QString::fromLatin1(kSelect));
        for (int number = 0; !file.failed() && row.next(); ++number) {
            QStringList values;
            values.reserve(Columns().size());
            for (int c = 0; c < kFirstPicture; ++c) {
                if (c >= kFirstMoney && c <= kLastMoney)
                    values << MoneyCell(row.real(c));
                else
                    values << row.text(c);
            }
            const QString component = row.text(0);
            for (int n = 1; n <= 10; ++n) {
                const QImage picture = GlobalModule::StringToPicture(row.value(kFirstPicture + n - 1).toBytes());
                QString cell;
                if (!picture.isNull()) {
                    cell = HandleExportImage(LegacyPictureName(component, n, number), picture, file.path());
                    if (cell.isEmpty()) {
                        file.fail();
                        return GlobalModule::ExportRead::Done;
                    }
                }
                values << cell;
            }
            const qint64 id = row.int64(kIdColumn);
            const DocImages images = HandleExportDocImage(id, file.path());
            if (images == DocImages::Failed) {
                file.fail();
                return GlobalModule::ExportRead::Done;
            }
            values << (images == DocImages::Written ? QString::number(id) : QStringLiteral("0"));
            file.writeRecord(values);
        }
        return Data::MainDB->error() ? GlobalModule::ExportRead::Failed : GlobalModule::ExportRead::Done;
    });
}

QImage HandleImportImage(const QString& fileName, const QString& importFile)
{
    return GlobalModule::ReadExportedPicture(fileName, importFile);
}

void HandleImportDocImage(const QString& id, const QString& importFile, PictureGallery& gallery)
{
    if (importFile.isEmpty())
        return;
    // Named as the export names it, so the folder is always one inside the import folder.
    const QFileInfo folder(QFileInfo(importFile).dir(), PictureFolderName(id));
    if (folder.isSymLink() || !folder.isDir())
        return;
    const QFileInfoList entries =
        QDir(folder.filePath()).entryInfoList(QDir::Files | QDir::NoSymLinks, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& entry : entries)
        HandleImportAddDocImage(entry.filePath(), gallery);
}

void HandleImportAddDocImage(const QString& path, PictureGallery& gallery)
{
    const QImage picture = platform::ReadPictureFile(path);
    if (picture.isNull())
        return;
    gallery.ImageAddPic(picture, QFileInfo(path).fileName(), false);
}

} // namespace ServiceExport
