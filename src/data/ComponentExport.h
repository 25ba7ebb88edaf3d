#pragma once

// Writes every component to "WMRL Export Component.csv" in a folder the user
// picks, with each old-style picture as a JPEG file beside it.

#include <QImage>
#include <QString>

namespace GlobalModule {
class CsvExportFile;
}

namespace ComponentExport {

// The whole export: folder question, file, picture files and the messages.
void HandleExport_csv();
// The query the export reads.
QString SelectSql();

// Saves the picture as "<base name>.jpg" in the folder of the export file and
// gives that file name; an empty text when no file can be had for the name
// (too long for the folder: nothing written) or when it could not be written
// (the export has then failed).
// The export claims the file, so an export that ends unfinished removes it.
QString HandleExportImage(const QString& baseName, const QImage& picture, GlobalModule::CsvExportFile& file);

// The file-name part made of a component's name: the name as a cell holds
// it, with the characters a file name cannot hold replaced by "_", so it
// always stays one file inside the chosen folder.
QString PictureNamePart(const QString& componentName);

// The picture of a picture cell read back: `fileName` must be a bare file
// name, looked up in the folder of `importFile` (the CSV file being read);
// null for an empty or other name, a link, or a file that holds no picture.
QImage HandleImportImage(const QString& fileName, const QString& importFile);

} // namespace ComponentExport
