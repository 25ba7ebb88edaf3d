#pragma once

// Writes every service record, whatever the Service page's filters, to
// "WMRL Export Service.csv" in a folder the user picks, with the record's
// pictures beside it: the ten old picture columns as JPEG files named in
// the row, and the service's gallery pictures as PNG files in a folder
// "Service Export Pictures-<id>" named by the row's last column.

#include "data/PictureRecords.h"

#include <QImage>
#include <QString>
#include <QStringList>

class PictureGallery;

namespace GlobalModule {
class CsvExportFile;
}

namespace ServiceExport {

inline constexpr char kFileName[] = "WMRL Export Service.csv";
// The header words, in file order (41 columns).
const QStringList& Columns();

// A money cell: two decimals, no grouping (12.5 is "12.50").
QString MoneyCell(double amount);
// One part of a file name: every character a file name can't hold, path
// separators included, made "_", so the file stays in its folder.
QString FileNamePart(const QString& text);
// The JPEG name, without ".jpg", of old picture `number` (1 to 10) of the
// export's row `row` (from 0) whose component is `component`.
QString LegacyPictureName(const QString& component, int number, int row);
// The folder of one service's gallery pictures.
QString PictureFolderName(const QString& id);

// Saves the picture as "<name>.jpg" beside the export file; the file name,
// or empty text when the name is too long for the folder (nothing written)
// or the file could not be written (the export has then failed). The export
// claims what is written, so an export that ends unfinished removes it.
QString HandleExportImage(const QString& name, const QImage& picture, GlobalModule::CsvExportFile& file);
// What writing one service's gallery pictures came to.
enum class DocImages { None, Written, Failed };
// Writes the service's gallery pictures into its folder beside the export
// file: None when it has no pictures (no folder is made), Failed when the
// folder or a file could not be written; a picture whose name is too long
// for the folder is left out. Two pictures of one name both get
// a file, the later ones " 2", " 3" and so on.
DocImages HandleExportDocImage(qint64 id, GlobalModule::CsvExportFile& file);
// The same for pictures already read.
DocImages WriteDocImages(qint64 id, const std::vector<PictureRecords::Picture>& pictures,
                         GlobalModule::CsvExportFile& file);

// The whole export with its folder question and messages.
void HandleExport_csv();
// Reading an export back. `importFile` is the CSV file being read; the
// pictures are looked for in its folder. Nothing in the program calls these
// yet: they serve an import of an exported file.

// The picture a picture cell names: a bare file name in the import folder
// only; null for any other name or a file that holds no picture.
QImage HandleImportImage(const QString& fileName, const QString& importFile);
// Adds every picture of the exported service's picture folder (named by its
// id, as the export names it) to `gallery`, the gallery of the service shown
// on the Service page, in the order of the files' names. A missing folder
// adds nothing; hidden files, links and files that hold no picture are
// passed over.
void HandleImportDocImage(const QString& id, const QString& importFile, PictureGallery& gallery);
// Adds the picture of one file to `gallery`, named by the file's name up to
// its first "."; a file that holds no picture adds nothing.
void HandleImportAddDocImage(const QString& path, PictureGallery& gallery);

} // namespace ServiceExport
