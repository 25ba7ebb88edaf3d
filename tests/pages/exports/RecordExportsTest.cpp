// The component, tire, campground and visit exports: their exact cells.

#include "data/ComponentExport.h"
#include "data/PictureText.h"
#include "pages/campgrounds/CampgroundRecords.h"
#include "pages/tires/TireRecords.h"

#include "../../data/OpenDataFixture.h"
#include "DeepFolder.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>

namespace {

// Fills a test database with component, tire, campground and visit rows, runs the matching CSV
// export and compares the written file cell by cell. A test stores its rows with exec, then run()
// queues the folder answer and the expected boxes and calls the export, and lines() reads the
// result back from the temporary folder. Rows can be split on plain commas because the exports
// write a comma inside a value as "~". The list of shown boxes grows through a whole test and
// run() checks its full length, so call run() once per test.
class RecordExportsTest : public OpenDataFixture {
protected:
    QString path(const QString& name) const { return QDir(tmp.path()).filePath(name); }
    // The file's lines, each without its "\n".
    QStringList lines(const QString& name)
    {
        QFile f(path(name));
        // An unreadable file gives an empty list, so the callers' size checks stop the test before
        // an index runs past the end.
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QString all = QString::fromUtf8(f.readAll());
        EXPECT_TRUE(all.endsWith(QLatin1Char('\n')));
        // Dropping the final newline keeps split from adding an empty last entry: "a\nb\n" gives
        // two lines, not three.
        all.chop(1);
        return all.split(QLatin1Char('\n'));
    }
    // Runs an export into the test's folder, expecting those messages.
    void run(void (*exportRoutine)(), const QStringList& messages, const QString& folder = {})
    {
        // The answer has to be queued before the export runs, since the export asks for its
        // folder. An empty folder argument stands for the temporary folder, so a cancelled choice
        // cannot be tested through run().
        files.answers.push_back(folder.isEmpty() ? tmp.path() : folder);
        for (const QString& m : messages)
            dialogs.expect(m);
        exportRoutine();
        dialogs.verifyAllShown();
        // verifyAllShown covers the expected boxes; comparing the counts also catches a box too
        // many.
        EXPECT_EQ(dialogs.shown().size(), messages.size());
    }
    // Builds the expected heading line, each name preceded by its column index from 0: "0 Name,1
    // Vehicle_type" and so on.
    static QString header(const QStringList& names)
    {
        QStringList cells;
        for (int i = 0; i < names.size(); ++i)
            cells << QString::number(i) + QLatin1Char(' ') + names.at(i);
        return cells.join(QLatin1Char(','));
    }
    // Gives an 8 by 6 picture as hex digits, ready for an SQL blob literal X'...'. The sides
    // differ so that a swapped width and height would show.
    static QString pngHex()
    {
        QImage picture(8, 6, QImage::Format_RGB32);
        picture.fill(Qt::red);
        return QString::fromLatin1(GlobalModule::PictureToString(picture).toHex());
    }
};

TEST_F(RecordExportsTest, ComponentsWriteFiftyCellsAndTheirPicturesAsJpegFiles)
{
    // The values are picked for their formatting: a comma and a carriage return in the text, a
    // cost with three decimals, and a one-digit month count. pm_last_odometer is left out, to be
    // compared with the stored 0 of pm_next_odometer.
    exec(QStringLiteral("INSERT INTO t_parts (name, vehicle, [desc], cost, pm_months, pm_odometer, pm_next_odometer, "
                        "pm_last_cost, pic3, pic4, pic5) VALUES ('Water Pump', 'Bounder', 'two, parts\rmore', "
                        "1234.567, 6, 5000, 0, 12.5, X'%1', 'GetSaveFolderItem(filter', 'not a picture')")
             .arg(pngHex()));
    // A name that could leave the folder stays one file in it; blanks at its ends stay.
    exec(QStringLiteral("INSERT INTO t_parts (name, pic1) VALUES ('../up/a\\b ', '%1')")
             .arg(QString::fromLatin1(GlobalModule::PictureToString(QImage(4, 4, QImage::Format_RGB32)).toBase64())));
    exec(QStringLiteral("INSERT INTO t_parts (name, pic10, cost) VALUES ('Gallery only', NULL, NULL)"));
    // Owner 3 is the third component inserted, "Gallery only", whose own picture columns are
    // empty.
    exec(QStringLiteral("INSERT INTO t_picture277 (owner, ownerid, picturename, picturedata) "
                        "VALUES ('part', 3, 'gallery', X'%1')").arg(pngHex()));

    run(&ComponentExport::HandleExport_csv, {QStringLiteral("Component records exported: 3")});
    EXPECT_EQ(files.titles.first(), QStringLiteral("WMRL Export Component.csv"));
    const QStringList rows = lines(QStringLiteral("WMRL Export Component.csv"));
    // One heading line and three components. This is an ASSERT because the at() calls below need
    // the rows to exist.
    ASSERT_EQ(rows.size(), 4);
    QStringList names{"Name", "Vehicle_type", "Vehicle", "Manf", "Description", "note", "brand_name", "cost",
                      "model", "sn", "instal_date", "pm_info", "pm_odometer", "pm_months", "pm_req",
                      "pm_next_date", "pm_next_odometer", "pm_last_date", "pm_last_odometer", "pm_last_cost"};
    // Adds 30 names to the 20 above, which makes 50 columns: docref at 20 to 29, docName at 30 to
    // 39, pic at 40 to 49. Picture k is therefore cell 39 + k, so pic3 is cell 42.
    for (const char* group : {"docref", "docName", "pic"})
        for (int k = 1; k <= 10; ++k)
            names << QString::fromLatin1(group) + QString::number(k);
    EXPECT_EQ(rows.at(0), header(names));

    const QStringList water = rows.at(1).split(QLatin1Char(','));
    ASSERT_EQ(water.size(), 50);
    EXPECT_EQ(water.at(0), QStringLiteral("Water Pump"));
    EXPECT_EQ(water.at(2), QStringLiteral("Bounder"));
    // The comma becomes "~" and the carriage return a backquote, which keeps the record on one
    // line with a fixed number of cells.
    EXPECT_EQ(water.at(4), QStringLiteral("two~ parts`more"));
    // Amounts are rounded to two decimals and carry no thousands separator, as that would split
    // the cell.
    EXPECT_EQ(water.at(7), QStringLiteral("1234.57"));
    EXPECT_EQ(water.at(12), QStringLiteral("5000"));
    // Whole numbers are padded to at least two digits: 6 gives "06" and 0 gives "00", while 5000
    // stays as it is.
    EXPECT_EQ(water.at(13), QStringLiteral("06"));
    EXPECT_EQ(water.at(16), QStringLiteral("00"));
    // This column was not given in the INSERT, yet reads the same as a stored 0.
    EXPECT_EQ(water.at(18), QStringLiteral("00"));
    EXPECT_EQ(water.at(19), QStringLiteral("12.50"));
    // The name is made of the CSV file's base name, the component's name and the two-digit picture
    // number.
    EXPECT_EQ(water.at(42), QStringLiteral("WMRL Export Component Water Pump 03.jpg"));
    // A damaged picture text and undecodable bytes give no file and an empty cell.
    EXPECT_EQ(water.at(43), QString());
    EXPECT_EQ(water.at(44), QString());
    QImageReader jpeg(path(QStringLiteral("WMRL Export Component Water Pump 03.jpg")));
    EXPECT_EQ(jpeg.format(), QByteArray("jpeg"));
    EXPECT_EQ(jpeg.size(), QSize(8, 6));

    const QStringList odd = rows.at(2).split(QLatin1Char(','));
    ASSERT_EQ(odd.size(), 50);
    EXPECT_EQ(odd.at(0), QStringLiteral("../up/a\\b "));
    EXPECT_EQ(odd.at(7), QStringLiteral("0.00"));
    // Each slash and backslash becomes "_" and the dots stay. The two blanks before 01 are the
    // name's own last blank and the separator. Cell 0 still holds the name unchanged.
    EXPECT_EQ(odd.at(40), QStringLiteral("WMRL Export Component .._up_a_b  01.jpg"));
    EXPECT_TRUE(QFile::exists(path(odd.at(40))));

    // Read back as an import of this file would: bare names inside its folder only.
    const QString csv = path(QStringLiteral("WMRL Export Component.csv"));
    EXPECT_EQ(ComponentExport::HandleImportImage(water.at(42), csv).size(), QSize(8, 6));
    EXPECT_FALSE(ComponentExport::HandleImportImage(odd.at(40), csv).isNull());
    // Refused in turn: no name, the parent folder, a path leading upwards, an absolute path, a
    // file that does not exist, and a file that exists but is no picture.
    for (const QString& name : {QString(), QStringLiteral(".."), QStringLiteral("../WMRL Export Component.csv"),
                                QStringLiteral("/etc/hostname"), QStringLiteral("missing.jpg"),
                                QStringLiteral("WMRL Export Component.csv")})
        EXPECT_TRUE(ComponentExport::HandleImportImage(name, csv).isNull()) << name.toStdString();
    // The same name was found above; without the CSV file's path there is no folder to look in.
    EXPECT_TRUE(ComponentExport::HandleImportImage(water.at(42), QString()).isNull());

    // The 0.00 is pm_last_cost in cell 19, written for a missing amount; the 30 commas after it
    // open the empty cells 20 to 49.
    EXPECT_TRUE(rows.at(3).endsWith(QStringLiteral(",0.00,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,")));
    // Gallery pictures are not exported: the folder holds the file and two pictures.
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files).size(), 3);
}

// A component read that fails is named in a box and logged in the
// database's words alone, and leaves no file.
TEST_F(RecordExportsTest, AComponentReadThatFailsIsLoggedAndLeavesNoFile)
{
    exec(QStringLiteral("ALTER TABLE t_parts RENAME TO t_parts_gone"));
    // Drops whatever was logged before the export, so that the comparison below sees the export's
    // own lines.
    log.lines.clear();
    run(&ComponentExport::HandleExport_csv,
        {QStringLiteral("Error reading Component Table: no such table: t_parts\n"
                        "ComponentsContainerControl.HandleExport_csv")});
    EXPECT_EQ(log.lines, QStringList{QStringLiteral("no such table: t_parts")});
    // Hidden files are listed too, so a partly written file under a dot name would also fail the
    // test.
    EXPECT_TRUE(QDir(tmp.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

// A component named longer than a file name can be (90 three-byte
// characters) keeps its picture cells empty; the other components and their
// pictures are exported all the same.
TEST_F(RecordExportsTest, AComponentNamedTooLongForAPictureFileIsExportedWithoutIt)
{
    // The 90 characters take 270 bytes in UTF-8, more than the 255 bytes that common file systems
    // allow for one name.
    exec(QStringLiteral("INSERT INTO t_parts (name, pic1) VALUES ('%1', X'%2')")
             .arg(QString(90, QChar(0x6C34)), pngHex()));
    exec(QStringLiteral("INSERT INTO t_parts (name, pic2) VALUES ('Awning', X'%1')").arg(pngHex()));
    run(&ComponentExport::HandleExport_csv, {QStringLiteral("Component records exported: 2")});
    const QStringList rows = lines(QStringLiteral("WMRL Export Component.csv"));
    ASSERT_EQ(rows.size(), 3);
    // From cell 40 on come the ten picture cells, all of them empty here.
    EXPECT_EQ(rows.at(1).split(QLatin1Char(',')).mid(40), QStringList(10, QString()));
    EXPECT_EQ(rows.at(2).split(QLatin1Char(',')).at(41), QStringLiteral("WMRL Export Component Awning 02.jpg"));
    // Sorted by name, the picture comes first: after "Component" it has a blank, which sorts
    // before the dot of ".csv".
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              (QStringList{QStringLiteral("WMRL Export Component Awning 02.jpg"),
                           QStringLiteral("WMRL Export Component.csv")}));
}

// Names that map to one picture file (a character a file name cannot hold
// given as "_", a comma written as "~", letter case on a folder that ignores
// it) still give each component a file of its own picture.
TEST_F(RecordExportsTest, ComponentsWhoseNamesShareAPictureFileEachKeepTheirOwn)
{
    const QList<QPair<QString, QString>> pairs{{QStringLiteral("a/b"), QStringLiteral("a_b")},
                                               {QStringLiteral("x,y"), QStringLiteral("x~y")},
                                               {QStringLiteral("Pump"), QStringLiteral("pump")}};
    // Each component gets a square picture of its own size, 2 to 7 pixels a side, so the size
    // alone tells whose picture a file holds.
    int side = 2;
    for (const auto& [first, second] : pairs) {
        for (const QString& name : {first, second}) {
            QImage picture(side, side, QImage::Format_RGB32);
            picture.fill(Qt::blue);
            // The cost tells the rows apart: "x,y" and "x~y" are written alike.
            exec(QStringLiteral("INSERT INTO t_parts (name, cost, pic1, pic2) VALUES ('%1', %2, X'%3', X'%3')")
                     .arg(name, QString::number(side),
                          QString::fromLatin1(GlobalModule::PictureToString(picture).toHex())));
            ++side;
        }
    }
    run(&ComponentExport::HandleExport_csv, {QStringLiteral("Component records exported: 6")});
    const QString csv = path(QStringLiteral("WMRL Export Component.csv"));
    const QStringList rows = lines(QStringLiteral("WMRL Export Component.csv"));
    ASSERT_EQ(rows.size(), 7);
    for (const QString& row : rows.mid(1)) {
        const QStringList cells = row.split(QLatin1Char(','));
        // The cost was stored as the side length, so "4.00" in cell 7 means that a 4 by 4 picture
        // is expected in both picture cells.
        const int side = int(cells.at(7).toDouble());
        for (int slot : {40, 41})
            EXPECT_EQ(ComponentExport::HandleImportImage(cells.at(slot), csv).size(), QSize(side, side))
                << cells.at(0).toStdString() << " " << cells.at(slot).toStdString();
    }
    // Six components with two pictures each make 12 files, and the CSV file is the 13th. Two
    // components sharing a file would lower the count.
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files).size(), 13);
}

// A folder nested so deep that a picture's path would pass the system's
// length: the CSV file is written, that picture's cell stays empty.
TEST_F(RecordExportsTest, ComponentsIntoAFolderTooDeepForTheirPicturesAreExportedWithoutThem)
{
    const QString deep = testing_support::deepFolder(tmp.path(), 40);
    ASSERT_FALSE(deep.isEmpty());
    exec(QStringLiteral("INSERT INTO t_parts (name, pic1) VALUES ('Water Pump', X'%1')").arg(pngHex()));
    run(&ComponentExport::HandleExport_csv, {QStringLiteral("Component records exported: 1")}, deep);
    // Opened here directly because lines() looks in the temporary folder itself, not in the nested
    // one.
    QFile csv(QDir(deep).filePath(QStringLiteral("WMRL Export Component.csv")));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QList<QByteArray> rows = csv.readAll().split('\n');
    ASSERT_GE(rows.size(), 2);
    EXPECT_EQ(rows.at(1).split(',').mid(40), QList<QByteArray>(10, QByteArray()));
    EXPECT_EQ(QDir(deep).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("WMRL Export Component.csv")});
}

TEST_F(RecordExportsTest, ComponentsIntoAFolderThatCannotBeWrittenReportTheFailureAndNone)
{
    exec(QStringLiteral("INSERT INTO t_parts (name) VALUES ('Pump')"));
    // The folder does not exist, so the file cannot be created. The closing count box still comes
    // after the error, with 0.
    run(&ComponentExport::HandleExport_csv,
        {QStringLiteral("Sorry, I/O error creating export file"), QStringLiteral("Component records exported: 0")},
        path(QStringLiteral("missing/folder")));
    // Cancelled: nothing written, nothing said.
    files.answers.push_back(QString());
    // Called directly because run() would turn the empty answer into the temporary folder.
    ComponentExport::HandleExport_csv();
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("WMRL Export Component.csv"))));
    // Both boxes are from the first export; the cancelled one added none.
    EXPECT_EQ(dialogs.shown().size(), 2);
}

TEST_F(RecordExportsTest, TiresWriteElevenTrimmedCellsOfEveryVehicle)
{
    // An earlier, longer file under the same name shows that the export replaces it whole:
    // leftover text at the end would appear as extra lines.
    QFile old(path(QStringLiteral("WMRL Export Tire.csv")));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("an older export, longer than the new one\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n");
    old.close();
    // Brand has blanks to trim, position a carriage return, and size a comma and quotes; the
    // quotes are written unchanged. TI_version is stored but has no column in the export.
    exec(QStringLiteral("INSERT INTO tires (brand, dot_week_of_manf, dot_year_of_manf, manf, max_psi, notify, "
                        "position, psi, size, vehicle, wheel_diameter, TI_version) VALUES ('  G670 ', '23', '19', "
                        "'Goodyear', '110', '6', 'Front\rcurb', '95', '275/80R22.5, \"load\" G', 'Bounder', "
                        "'22.5', 'v9')"));
    exec(QStringLiteral("INSERT INTO tires (vehicle) VALUES ('Jeep')"));
    run(&TireRecords::HandleExport_csv, {QStringLiteral("Tire records exported: 2")});
    EXPECT_EQ(lines(QStringLiteral("WMRL Export Tire.csv")),
              (QStringList{QStringLiteral("0 brand,1 dot_week_of_manf,2 dot_year_of_manf,3 manf,4 max_psi,5 notify,"
                                          "6 position,7 psi,8 size,9 vehicle,10 wheel_diameter"),
                           QStringLiteral("G670,23,19,Goodyear,110,6,Front`curb,95,275/80R22.5~ \"load\" G,Bounder,22.5"),
                           QStringLiteral(",,,,,,,,,Jeep,")}));
}

TEST_F(RecordExportsTest, AFailedReadKeepsTheEarlierFileAndNamesTheRoutine)
{
    // The earlier content must survive, so the export may not empty the file before its read has
    // succeeded.
    QFile earlier(path(QStringLiteral("WMRL Export Tire.csv")));
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.write("0 brand\nMichelin\n");
    earlier.close();
    exec(QStringLiteral("DROP TABLE tires"));
    run(&TireRecords::HandleExport_csv,
        {QStringLiteral("Error reading Tire Table: no such table: tires\nTireContainerControl.HandleExport_csv")});
    EXPECT_EQ(lines(QStringLiteral("WMRL Export Tire.csv")), (QStringList{"0 brand", "Michelin"}));
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"WMRL Export Tire.csv"});
}

TEST_F(RecordExportsTest, CampgroundsWriteFortyTwoCells)
{
    // The name has blanks that the export trims, unlike a component's name. The version column is
    // not among the 42 cells.
    exec(QStringLiteral("INSERT INTO CampGround (tfCGName, taQNote, tfCGAltitude, rules_tfRVPlacement, version) "
                        "VALUES (' Lake View ', 'quiet, shady', 1200, 'back-in', 'v1')"));
    exec(QStringLiteral("INSERT INTO CampGround (tfCGName) VALUES ('Bare')"));
    run(&CampgroundRecords::HandleExportCG_csv, {QStringLiteral("campground records exported: 2")});
    const QStringList rows = lines(QStringLiteral("WMRL Export Campground.csv"));
    ASSERT_EQ(rows.size(), 3);
    const QStringList head = rows.at(0).split(QLatin1Char(','));
    ASSERT_EQ(head.size(), 42);
    EXPECT_EQ(head.first(), QStringLiteral("0 tfCGName"));
    EXPECT_EQ(head.at(8), QStringLiteral("8 tfCGAltitude"));
    EXPECT_EQ(head.at(28), QStringLiteral("28 pumPowerLevel"));
    EXPECT_EQ(head.last(), QStringLiteral("41 rules_tfRVPlacement"));
    const QStringList lake = rows.at(1).split(QLatin1Char(','));
    ASSERT_EQ(lake.size(), 42);
    EXPECT_EQ(lake.at(0), QStringLiteral("Lake View"));
    EXPECT_EQ(lake.at(5), QStringLiteral("quiet~ shady"));
    EXPECT_EQ(lake.at(8), QStringLiteral("1200"));
    EXPECT_EQ(lake.at(41), QStringLiteral("back-in"));
    // 41 commas make 42 cells. The altitude that was not given is empty here, not 0.
    EXPECT_EQ(rows.at(2), QStringLiteral("Bare") + QString(41, QLatin1Char(',')));
}

TEST_F(RecordExportsTest, VisitsWriteFortyOneCellsWithTheFeeAsAnAmount)
{
    // Fees are spelled as SQL literals so that each is stored in its own form: a real number,
    // NULL, empty text, numeric text and an integer.
    struct Case {
        const char* fee;   // SQL literal
        const char* cell;
    } const cases[] = {{"12.5", "12.50"}, {"NULL", "0.00"}, {"''", "0.00"}, {"'1234.567'", "1234.57"},
                       {"25", "25.00"}};
    int day = 1;
    // Dates run from 3/1 to 3/5 in the order of the cases, so the row at i + 1 belongs to case i.
    for (const Case& c : cases)
        exec(QStringLiteral("INSERT INTO CGHist (tfArrivalDate, campground, tfCampFee, taNote, cbPhone) "
                            "VALUES ('3/%1/2024', 'Lake, View', %2, ' a\rb ', 1)")
                 .arg(day++)
                 .arg(QString::fromLatin1(c.fee)));
    run(&CampgroundRecords::HandleExportHist_csv, {QStringLiteral("CGHist records exported: 5")});
    const QStringList rows = lines(QStringLiteral("WMRL Export CGHist.csv"));
    ASSERT_EQ(rows.size(), 6);
    const QStringList head = rows.at(0).split(QLatin1Char(','));
    ASSERT_EQ(head.size(), 41);
    EXPECT_EQ(head.at(22), QStringLiteral("22 tfCampFee"));
    EXPECT_EQ(head.at(34), QStringLiteral("34 cbPatio"));
    EXPECT_EQ(head.at(35), QStringLiteral("35 cbPickTable"));
    EXPECT_EQ(head.at(40), QStringLiteral("40 cbwifi"));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const QStringList cells = rows.at(int(i) + 1).split(QLatin1Char(','));
        ASSERT_EQ(cells.size(), 41);
        // Each stored form comes out with two decimals: NULL and empty text give 0.00, the integer
        // 25 gives 25.00, and the text 1234.567 is rounded to 1234.57.
        EXPECT_EQ(cells.at(22), QString::fromLatin1(cases[i].cell)) << cases[i].fee;
        EXPECT_EQ(cells.at(1), QStringLiteral("Lake~ View"));
        // The outer blanks are trimmed and the carriage return inside becomes a backquote.
        EXPECT_EQ(cells.at(20), QStringLiteral("a`b"));
    }
}

} // namespace
