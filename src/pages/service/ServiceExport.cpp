/*
 * Writes the stored services to a CSV file with their pictures beside it, and reads such picture
 * files back into a gallery. HandleExport_csv walks the rows: plain and money cells go straight
 * into the record, the ten old pictures become JPEG files named in their cells, and the gallery
 * pictures become PNG files in one folder per service. Cells are written by position, so
 * Columns(), the index constants and ServiceRecords::ExportSql must keep the same order. Import
 * finds a service's folder again by building the same name from its id.
 */
#include "pages/service/ServiceExport.h"

#include "data/CsvExport.h"
#include "data/Data.h"
#include "data/PictureRecords.h"
#include "data/PictureText.h"
#include "data/PictureWalk.h"
#include "pages/service/ServiceRecords.h"
#include "platform/Database.h"
#include "platform/NumberFormat.h"
#include "platform/Pictures.h"
#include "platform/RowReader.h"
#include "shared/PictureGallery.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QSet>

namespace ServiceExport {

namespace {

// The stored columns in file order (ServiceRecords::ExportSql), the old pictures and the id last.
constexpr int kFirstMoney = 2;
// Inclusive: columns 2 to 7, cost through cost_discount, go out through MoneyCell.
constexpr int kLastMoney = 7;
// Columns 0 to 29 are ordinary cells, pic1 to pic10 take 30 to 39, and so the id is read from 40.
constexpr int kFirstPicture = 30;
constexpr int kIdColumn = 40;

// A PNG file's bytes with a readable header of a picture that has a size.
bool isPng(const QByteArray& data)
{
    if (!data.startsWith(QByteArrayView("\x89PNG\r\n\x1a\n", 8)))
        return false;
    // QBuffer ignores setData while it is open, so the data is set first.
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "png");
    // Both calls need only the header, so the pixels are not decoded here.
    return reader.canRead() && !reader.size().isEmpty();
}

bool writeFile(const QString& path, const QByteArray& data)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const bool written = file.write(data) == data.size();
    // write() may only have filled QFile's buffer; closing flushes it, which is why the error is
    // asked for afterwards.
    file.close();
    return written && file.error() == QFileDevice::NoError;
}

} // namespace

// Built once, on the first call: 30 plain names, ten pictures and old_id, 41 in all. A name added
// or moved here needs the same change in the query and the constants above.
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

// The pattern keeps at least one digit before the decimal point and two after it, so 12.5 becomes
// 12.50.
QString MoneyCell(double amount)
{
    return platform::FormatNumber(amount, QStringLiteral("##0.00"));
}

// Replaces one character by one, so the length stays the same and "Oil/Filter" becomes
// "Oil_Filter". Different texts can end up equal ("a/b" and "a:b"), so callers must keep names
// apart themselves.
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

// The picture number is padded to two digits and the zero-based row follows without a gap: picture
// 3 of row 12 ends in "0312". The row keeps services with the same component apart.
QString LegacyPictureName(const QString& component, int number, int row)
{
    return QString::fromLatin1(kFileName) + QLatin1Char(' ') + FileNamePart(GlobalModule::CsvText(component))
        + QLatin1Char(' ') + QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0')) + QString::number(row);
}

// Shared by export and import: a change to this text would leave the folders of earlier exports
// unfound.
QString PictureFolderName(const QString& id)
{
    return QStringLiteral("Service Export Pictures-") + FileNamePart(id);
}

// A null picture gives an empty cell text and writes nothing. The caller checks file.failed()
// afterwards to notice a failed write.
QString HandleExportImage(const QString& name, const QImage& picture, GlobalModule::CsvExportFile& file)
{
    const QString fileName = FileNamePart(name) + QStringLiteral(".jpg");
    if (picture.isNull())
        return QString();
    return file.writePictureBeside(fileName, picture);
}

// Reads the pictures of one service by its id; the full export passes those from its PictureWalk
// to WriteDocImages instead.
DocImages HandleExportDocImage(qint64 id, GlobalModule::CsvExportFile& file)
{
    return WriteDocImages(id, PictureRecords::OwnerPictures(PictureRecords::Owner::Service, id), file);
}

// Written means the service's folder is there, even if some pictures were skipped; None means no
// folder was made, and Failed ends the export.
DocImages WriteDocImages(qint64 id, const std::vector<PictureRecords::Picture>& pictures,
                         GlobalModule::CsvExportFile& file)
{
    if (pictures.empty())
        return DocImages::None;
    const QDir beside = QFileInfo(file.path()).dir();
    const QString folderName = PictureFolderName(QString::number(id));
    // A folder whose path would be too long is not made: the service goes out
    // without its pictures rather than failing the export.
    if (!GlobalModule::FileNameFits(beside.path(), folderName))
        return DocImages::None;
    file.claim(beside.filePath(folderName));
    // mkdir also returns false when the folder already exists, so an existing folder is accepted
    // by the second test.
    if (!beside.mkdir(folderName) && !QFileInfo(beside.filePath(folderName)).isDir())
        return DocImages::Failed;
    const QDir folder(beside.filePath(folderName));
    // The folder may ignore letter case: names are compared folded.
    QSet<QString> written;
    for (const PictureRecords::Picture& p : pictures) {
        // A picture stored as PNG is copied as it is: the same picture, not decoded and encoded again.
        const bool copy = isPng(p.data);
        const QImage picture = copy ? QImage() : GlobalModule::StringToPicture(p.data);
        // An unreadable picture is passed over, while a failed write below stops everything.
        if (!copy && picture.isNull())
            continue;
        const QString base = FileNamePart(p.name);
        QString fileName = base + QStringLiteral(".png");
        // Counts up until the name is free: "Front" and "front" give "Front.png" and "front
        // 2.png".
        for (int n = 2; written.contains(fileName.toCaseFolded()); ++n)
            fileName = base + QLatin1Char(' ') + QString::number(n) + QStringLiteral(".png");
        written.insert(fileName.toCaseFolded());
        if (!GlobalModule::FileNameFits(folder.path(), fileName))
            continue;
        file.claim(folder.filePath(fileName));
        if (!(copy ? writeFile(folder.filePath(fileName), p.data) : picture.save(folder.filePath(fileName), "PNG")))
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
        PictureWalk gallery(PictureRecords::Owner::Service);
        // Checked before the next read clears the error: every service would
        // be written without its pictures.
        if (Data::MainDB->error())
            return GlobalModule::ExportRead::Failed;
        // Row by row as stored: only the current row's pictures are held.
        platform::RowReader row(*Data::MainDB, ServiceRecords::ExportSql());
        // The row number goes into the old pictures' file names. A failed file is tested first, so
        // no further row is read for it.
        for (int number = 0; !file.failed() && row.next(); ++number) {
            for (int c = 0; c < kFirstPicture; ++c) {
                if (c >= kFirstMoney && c <= kLastMoney)
                    file.addCell(MoneyCell(row.real(c)));
                else
                    file.addCell(row, c);
            }
            for (int n = 1; n <= 10; ++n) {
                const int column = kFirstPicture + n - 1;
                const QImage picture =
                    row.isNull(column) ? QImage() : GlobalModule::StringToPicture(row.value(column).toBytes());
                QString cell;
                if (!picture.isNull()) {
                    cell = HandleExportImage(LegacyPictureName(row.text(0), n, number), picture, file);
                    if (file.failed())
                        return GlobalModule::ExportRead::Done;
                }
                // Added even when there is no picture, since a missing cell would shift the
                // columns after it.
                file.addCell(cell);
            }
            const qint64 id = row.int64(kIdColumn);
            const DocImages images = WriteDocImages(id, gallery.of(id), file);
            if (images == DocImages::Failed) {
                // The file itself carries the write failure; Done only says that reading the
                // database did not fail.
                file.fail();
                return GlobalModule::ExportRead::Done;
            }
            // The id is given only when a picture folder exists for it, so 0 stands for a service
            // without one.
            file.addCell(images == DocImages::Written ? QString::number(id) : QStringLiteral("0"));
            file.endRecord();
        }
        // next() ends the loop both after the last row and on a read error; the database's error
        // tells them apart.
        return Data::MainDB->error() ? GlobalModule::ExportRead::Failed : GlobalModule::ExportRead::Done;
    });
}

QImage HandleImportImage(const QString& fileName, const QString& importFile)
{
    return GlobalModule::ReadExportedPicture(fileName, importFile);
}

// Does nothing when there is no import file or no folder for the id, so a service without pictures
// needs no special handling.
void HandleImportDocImage(const QString& id, const QString& importFile, PictureGallery& gallery)
{
    if (importFile.isEmpty())
        return;
    // Named as the export names it, so the folder is always one inside the import folder.
    const QFileInfo folder(QFileInfo(importFile).dir(), PictureFolderName(id));
    // isDir() follows links, so a link to a folder has to be ruled out separately.
    if (folder.isSymLink() || !folder.isDir())
        return;
    // Pictures are added in name order as text, letter case aside: "Front 10.png" comes before
    // "Front 2.png".
    const QFileInfoList entries =
        QDir(folder.filePath()).entryInfoList(QDir::Files | QDir::NoSymLinks, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& entry : entries)
        HandleImportAddDocImage(entry.filePath(), gallery);
}

void HandleImportAddDocImage(const QString& path, PictureGallery& gallery)
{
    const QImage picture = platform::ReadPictureFile(path);
    // A file that cannot be read as a picture is skipped and the remaining ones are still added.
    if (picture.isNull())
        return;
    gallery.ImageAddPic(picture, QFileInfo(path).fileName(), false);
}

} // namespace ServiceExport
