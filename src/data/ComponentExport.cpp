/*
 * Exports the component table as CSV, one record per row, and saves its pictures as JPEG files
 * that the picture cells name. One column list gives both the header and the query, so a cell's
 * position in the record is also its position in the result row. The export loop formats the plain
 * columns by position, then turns each picture slot into a file and puts the file name, or
 * nothing, in the cell. Reading a picture back is handed to GlobalModule.
 */
#include "data/ComponentExport.h"

#include "data/CsvExport.h"
#include "data/Data.h"
#include "data/GlobalModule.h"
#include "data/PictureText.h"
#include "platform/Database.h"
#include "platform/NumberFormat.h"
#include "platform/RowReader.h"
#include "platform/Seams.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace ComponentExport {

namespace {

constexpr int kSlots = 10;

// The columns in header order; the first five carry titles of their own.
QStringList columnNames()
{
    QStringList columns{QStringLiteral("name"),        QStringLiteral("vehicle_type"), QStringLiteral("vehicle"),
                        QStringLiteral("manf"),        QStringLiteral("desc"),         QStringLiteral("note"),
                        QStringLiteral("brand_name"),  QStringLiteral("cost"),         QStringLiteral("model"),
                        QStringLiteral("sn"),          QStringLiteral("instal_date"),  QStringLiteral("pm_info"),
                        QStringLiteral("pm_odometer"), QStringLiteral("pm_months"),    QStringLiteral("pm_req"),
                        QStringLiteral("pm_next_date"), QStringLiteral("pm_next_odometer"),
                        QStringLiteral("pm_last_date"), QStringLiteral("pm_last_odometer"),
                        QStringLiteral("pm_last_cost")};
    // The slot kind is the outer loop, so each kind fills ten neighbouring places: docref at 20 to
    // 29, docName at 30 to 39, pic at 40 to 49. The export relies on the pictures coming last.
    for (const char* slot : {"docref", "docName", "pic"})
        for (int k = 1; k <= kSlots; ++k)
            columns << QString::fromLatin1(slot) + QString::number(k);
    return columns;
}

QStringList headerNames()
{
    QStringList names = columnNames();
    const QString titles[] = {QStringLiteral("Name"), QStringLiteral("Vehicle_type"), QStringLiteral("Vehicle"),
                              QStringLiteral("Manf"), QStringLiteral("Description")};
    // Only the titles change, not the order: a column moved among the first five needs its title
    // moved too.
    for (int i = 0; i < 5; ++i)
        names[i] = titles[i];
    return names;
}

} // namespace

QString SelectSql()
{
    QStringList quoted;
    // The brackets are needed because "desc" is an SQL keyword and would not parse as a bare
    // column name.
    for (const QString& c : columnNames())
        quoted << QLatin1Char('[') + c + QLatin1Char(']');
    return QStringLiteral("SELECT ") + quoted.join(QStringLiteral(", ")) + QStringLiteral(" FROM t_parts");
}

namespace {

enum Rule { Text, Money, Counter };

// Takes the zero-based place in columnNames(): 7 is cost and 19 pm_last_cost; 12, 13, 16 and 18
// are pm_odometer, pm_months, pm_next_odometer and pm_last_odometer. A column inserted before any
// of these shifts the numbers here.
Rule ruleOf(int column)
{
    switch (column) {
    case 7:
    case 19:
        return Money;
    case 12:
    case 13:
    case 16:
    case 18:
        return Counter;
    default:
        return Text;
    }
}

} // namespace

QString PictureNamePart(const QString& componentName)
{
    QString part = GlobalModule::CsvText(componentName, false);
    for (QChar& c : part) {
        // Different names can become equal here, as "A/B" and "A\B" both give "A_B"; the export
        // loop tells their files apart.
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 0x20 || c.unicode() == 0x7f)
            c = QLatin1Char('_');
    }
    return part;
}

QString HandleExportImage(const QString& baseName, const QImage& picture, GlobalModule::CsvExportFile& file)
{
    const QString fileName = baseName + QStringLiteral(".jpg");
    // A name holding a separator reads back as its last part only, so it is turned down before
    // anything is written. The file is not marked as failed here, and the export goes on with an
    // empty cell.
    if (QFileInfo(QFileInfo(file.path()).dir().filePath(fileName)).fileName() != fileName)
        return QString();
    return file.writePictureBeside(fileName, picture);
}

void HandleExport_csv()
{
    const GlobalModule::ExportKind kind{QStringLiteral("WMRL Export Component.csv"),
                                        QStringLiteral("Component records exported: "),
                                        QStringLiteral("Error reading Component Table: "),
                                        QStringLiteral("ComponentsContainerControl.HandleExport_csv")};
    GlobalModule::RunExport(kind, headerNames(), 0, [](GlobalModule::CsvExportFile& file) {
        platform::Database* d = GlobalModule::MainDBOpen ? Data::MainDB.get() : nullptr;
        if (!d)
            return GlobalModule::ExportRead::Done;
        // Drops the four characters of ".csv", so picture files start with the name of the export
        // file.
        const QString base = QFileInfo(file.path()).fileName().chopped(4);
        // Must equal the number of columns before pic1: 20 plain ones, 10 docref and 10 docName.
        constexpr int kFirstPicture = 40;
        file.setTotal(GlobalModule::RowCount(QStringLiteral("t_parts")));
        QSet<QString> taken;   // picture files written, folded
        platform::RowReader rs(*d, SelectSql());
        while (rs.next()) {
            QStringList cells;
            cells.reserve(kFirstPicture + kSlots);
            for (int c = 0; c < kFirstPicture; ++c) {
                switch (ruleOf(c)) {
                case Money:
                    cells << platform::FormatNumber(rs.real(c), QStringLiteral("##0.00"));
                    break;
                case Counter:
                    // At least two digits are written, so 5 becomes "05".
                    cells << platform::FormatNumber(static_cast<double>(rs.int64(c)), QStringLiteral("##00"));
                    break;
                case Text:
                    cells << rs.text(c);
                    break;
                }
            }
            const QString namePart = PictureNamePart(cells.at(0));
            for (int k = 1; k <= kSlots; ++k) {
                const QByteArrayView bytes = rs.utf8(kFirstPicture + k - 1);
                QString written;
                if (!bytes.isEmpty()) {
                    const QImage picture = GlobalModule::StringToPicture(bytes.toByteArray());
                    if (!picture.isNull()) {
                        // The number is filled into its own short text before joining, so a "%1"
                        // in a component name stays as it is. Slot 3 ends in " 03".
                        const QString slotName = base + QLatin1Char(' ') + namePart
                            + QStringLiteral(" %1").arg(k, 2, 10, QLatin1Char('0'));
                        // Names that differ only in a character a file name cannot
                        // hold, or in letter case, would share a file: each
                        // component's cell would then name the last one's picture.
                        QString fileBase = slotName;
                        // The second component to reach the same name gets " 2" at the end, the
                        // next " 3". The test folds case, as the set does.
                        for (int n = 2; taken.contains((fileBase + QStringLiteral(".jpg")).toCaseFolded()); ++n)
                            fileBase = slotName + QLatin1Char(' ') + QString::number(n);
                        written = HandleExportImage(fileBase, picture, file);
                        if (!written.isEmpty())
                            taken.insert(written.toCaseFolded());
                        // A picture that cannot be written is an output failure of the export.
                        if (file.failed())
                            return GlobalModule::ExportRead::Done;
                    }
                }
                // Added for an empty or unreadable picture too, so that each record keeps its 50
                // cells and later slots stay under their titles.
                cells << written;
            }
            file.writeRecord(cells, false);
            if (file.failed())
                break;
        }
        // The loop also ends when a read fails, so only this check tells a broken read from the
        // end of the table.
        if (d->error()) {
            platform::systemLog().warning(d->errorMessage());
            return GlobalModule::ExportRead::Failed;
        }
        return GlobalModule::ExportRead::Done;
    });
}

QImage HandleImportImage(const QString& fileName, const QString& importFile)
{
    return GlobalModule::ReadExportedPicture(fileName, importFile);
}

} // namespace ComponentExport
