/*
 * Checks the CSV export of services: the text of its cells, the picture files written with it, and
 * what the folder holds after a cancel or a failure. A test fills t_service and t_picture277,
 * queues the folder answer and the expected dialogs, and only then runs HandleExport_csv, which
 * uses them up; afterwards it reads the folder back. Pictures take two paths. Those in pic1 to
 * pic10 become .jpg files beside the CSV and are named in its cells, while gallery rows of owner
 * "serv" become .png files in a folder named after the service's id.
 */
#include "ScannedDocumentsSupport.h"
#include "DeepFolder.h"
#include "StatementFault.h"

#include "data/PictureText.h"
#include "pages/service/ServiceExport.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>

namespace {

using namespace service_test;

TEST(ServiceExportNamesTest, MoneyCellsAndPictureFileNames)
{
    // Two decimals, rounded, with no currency sign and no thousands separator, since a comma would
    // split the cell: 1234.567 gives "1234.57".
    const std::pair<double, const char*> money[] = {
        {12.5, "12.50"}, {0, "0.00"}, {1234.567, "1234.57"}, {-5, "-5.00"}, {1234567.8, "1234567.80"}};
    for (const auto& [v, text] : money)
        EXPECT_EQ(ServiceExport::MoneyCell(v), QString::fromLatin1(text)) << v;

    // The digits at the end are the picture number padded to two places, then the row counted from
    // 0: picture 1 in row 0 gives "010", and picture 10 in row 11 gives "1011". The component is
    // trimmed, a comma becomes "~", a line break "`", and slashes, backslashes and colons "_".
    // Dots may stay, because without a separator ".." is just part of a longer name.
    const struct {
        const char* component;
        int number;
        int row;
        const char* name;
    } names[] = {
        {"Generator", 1, 0, "WMRL Export Service.csv Generator 010"},
        {"Water Pump", 2, 0, "WMRL Export Service.csv Water Pump 020"},
        {"Water Pump", 10, 11, "WMRL Export Service.csv Water Pump 1011"},
        {" Pump, fresh water ", 3, 2, "WMRL Export Service.csv Pump~ fresh water 032"},
        {"a/../b", 1, 0, "WMRL Export Service.csv a_.._b 010"},
        {"..", 1, 0, "WMRL Export Service.csv .. 010"},
        {"x\\y:z\nw", 4, 5, "WMRL Export Service.csv x_y_z`w 045"},
    };
    for (const auto& n : names) {
        const QString name = ServiceExport::LegacyPictureName(QString::fromLatin1(n.component), n.number, n.row);
        EXPECT_EQ(name, QString::fromLatin1(n.name)) << n.component;
        EXPECT_FALSE(name.contains(QLatin1Char('/')));
    }
    // The id's text is taken as it comes, blanks and all, its separators made harmless.
    EXPECT_EQ(ServiceExport::PictureFolderName(QStringLiteral(" 17 ")), QStringLiteral("Service Export Pictures- 17 "));
    EXPECT_EQ(ServiceExport::PictureFolderName(QStringLiteral("1/2")), QStringLiteral("Service Export Pictures-1_2"));
    EXPECT_EQ(ServiceExport::FileNamePart(QStringLiteral("../../etc/x")), QStringLiteral(".._.._etc_x"));
}

class ServiceExportTest : public ScannedDocumentsFixture {
protected:
    // Makes a square of one colour in the form the application stores pictures. Different colours
    // let a test tell which picture ended up in which file.
    static QByteArray png(Qt::GlobalColor colour, int side = 8)
    {
        QImage image(side, side, QImage::Format_RGB32);
        image.fill(colour);
        return GlobalModule::PictureToString(image);
    }

    void legacyPicture(qint64 id, int number, const QByteArray& data)
    {
        // The number goes into the statement's text because a placeholder can stand for a value
        // but not for a column name.
        auto st = Data::MainDB->prepare(QStringLiteral("UPDATE t_service SET pic%1 = ? WHERE id = ?").arg(number));
        st->bindBlob(0, data);
        st->bindInt64(1, id);
        st->execute();
        // A failed ASSERT in this helper returns to the test without stopping it, so a bad setup
        // shows up as this failure plus the ones that follow.
        ASSERT_FALSE(Data::MainDB->error());
    }

    // The owner is a parameter because ownerid alone does not say whose picture it is: a part and
    // a service may share a number.
    void galleryPicture(const QString& owner, qint64 ownerId, const QString& name, const QByteArray& data)
    {
        auto st = Data::MainDB->prepare(
            QStringLiteral("INSERT INTO t_picture277 (owner, ownerid, picturename, picturedata) VALUES (?, ?, ?, ?)"));
        st->bindText(0, owner);
        st->bindInt64(1, ownerId);
        st->bindText(2, name);
        st->bindBlob(3, data);
        st->execute();
        ASSERT_FALSE(Data::MainDB->error());
    }

    // Runs one export into the folder and returns the CSV's text. The folder answer and the
    // closing message are queued before the call, and verifyAllShown then checks that the message
    // came. If the file cannot be opened the result is an empty string, with a failure recorded.
    QString exportTo(const QString& folder, const QString& closing)
    {
        files.answers.push_back(folder);
        dialogs.expect(closing);
        ServiceExport::HandleExport_csv();
        dialogs.verifyAllShown();
        QFile f(QDir(folder).filePath(QStringLiteral("WMRL Export Service.csv")));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return QString::fromUtf8(f.readAll());
    }

    // Lists folders and hidden entries as well as files, so anything left behind shows up in the
    // comparison. The order is by name with capitals first, which is why "Receipt.png" stands
    // before "mine.txt" in the expected lists.
    static QStringList filesIn(const QString& folder)
    {
        return QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    }
};

TEST_F(ServiceExportTest, AnEmptyTableGivesTheHeaderAloneAndCancelWritesNothing)
{
    const QString folder = makeFolder(QStringLiteral("out"));
    // An empty answer is a cancelled folder prompt, which ends the export without a message.
    files.answers.push_back(QString());
    ServiceExport::HandleExport_csv();
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_TRUE(filesIn(folder).isEmpty());

    const QString text = exportTo(folder, QStringLiteral("Service records exported: 0"));
    EXPECT_TRUE(text.startsWith(QStringLiteral("0 component,1 comment,2 cost,3 cost_labor,")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("39 pic10,40 old_id\n")));
    // One line break and 40 commas mean a single header line of 41 columns, numbered 0 to 40.
    EXPECT_EQ(text.count(QLatin1Char('\n')), 1);
    EXPECT_EQ(text.count(QLatin1Char(',')), 40);
    EXPECT_EQ(filesIn(folder), QStringList{"WMRL Export Service.csv"});
}

TEST_F(ServiceExportTest, RowsCarryTheirValuesAndPicturesLandBesideTheFile)
{
    service(5, QStringLiteral("Generator"), QStringLiteral("3/4/2021"), QStringLiteral("inv 1.pdf"));
    service(6, QStringLiteral("a/../b"), QStringLiteral("5/6/2022"), std::nullopt, QStringLiteral("Open"));
    service(7, QStringLiteral("Pump, fresh water"), QStringLiteral("7/8/2023"), std::nullopt);
    // The comment holds a comma and a carriage return, and the reading has blanks around it, to
    // show that the export replaces the first two and trims the third.
    Data::MainDB->sqlExecute(QStringLiteral(
        "UPDATE t_service SET cost = 12.5, cost_labor = 0, cost_disc = 1234.567, comments = 'one,two' || char(13)"
        " || 'three', odmeter_serv = ' 41000 ' WHERE id = 5"));
    legacyPicture(5, 1, png(Qt::red));
    // Bytes that are no image: the cell for pic2 must stay empty and no file may appear, while the
    // rest of the record is exported.
    legacyPicture(5, 2, QByteArray("not a picture"));
    legacyPicture(6, 10, png(Qt::green));
    galleryPicture(QStringLiteral("serv"), 5, QStringLiteral("Receipt"), png(Qt::blue));
    galleryPicture(QStringLiteral("serv"), 5, QStringLiteral("Engine"), png(Qt::yellow));
    // Differs from "Receipt" only in letter case, which would be the same file on a file system
    // that ignores case.
    galleryPicture(QStringLiteral("serv"), 5, QStringLiteral("receipt"), png(Qt::cyan));
    // A name that would climb out of the picture folder if its slashes were kept.
    galleryPicture(QStringLiteral("serv"), 6, QStringLiteral("../x/y"), png(Qt::gray));
    galleryPicture(QStringLiteral("serv"), 6, QStringLiteral("broken"), QByteArray("nothing"));
    // A component's picture under a service's id is not that service's.
    galleryPicture(QStringLiteral("part"), 7, QStringLiteral("Pump"), png(Qt::black));

    const QString folder = makeFolder(QStringLiteral("out"));
    const QString text = exportTo(folder, QStringLiteral("Service records exported: 3"));
    const QStringList lines = text.split(QLatin1Char('\n'));
    // The header, three records and the empty piece after the last line break.
    ASSERT_EQ(lines.size(), 5);
    EXPECT_TRUE(lines[4].isEmpty());
    // An equal count of commas in each line shows that no value brought its own, so splitting at
    // commas below gives the true columns.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(lines[i].count(QLatin1Char(',')), 40) << i;

    const QStringList first = lines[1].split(QLatin1Char(','));
    EXPECT_EQ(first[0], QStringLiteral("Generator"));
    EXPECT_EQ(first[1], QStringLiteral("one~two`three"));
    // Columns 2 to 7 are the money cells, from cost to cost_disc. The amounts that were not set
    // read "0.00", not blank.
    EXPECT_EQ(first.mid(2, 6), (QStringList{"12.50", "0.00", "0.00", "0.00", "0.00", "1234.57"}));
    EXPECT_EQ(first[8], QStringLiteral("41000"));
    EXPECT_EQ(first[23], QStringLiteral("3/4/2021"));
    EXPECT_EQ(first[26], QStringLiteral("Closed"));
    EXPECT_EQ(first[27], QStringLiteral("Bounder"));
    EXPECT_EQ(first[29], QStringLiteral("inv 1.pdf"));
    // The cell for picture N is column 29 + N, so pic1 is at 30 and pic10 at 39.
    EXPECT_EQ(first[30], QStringLiteral("WMRL Export Service.csv Generator 010.jpg"));
    EXPECT_TRUE(first[31].isEmpty());
    // The last column holds the id that names the service's picture folder. A service without such
    // a folder has "0" there, as the third record shows.
    EXPECT_EQ(first[40], QStringLiteral("5"));

    const QStringList second = lines[2].split(QLatin1Char(','));
    EXPECT_EQ(second[0], QStringLiteral("a/../b"));
    // Picture 10 in row 1 gives "101"; the row is the record's place in the export, not its id.
    EXPECT_EQ(second[39], QStringLiteral("WMRL Export Service.csv a_.._b 101.jpg"));
    EXPECT_EQ(second[40], QStringLiteral("6"));
    const QStringList third = lines[3].split(QLatin1Char(','));
    EXPECT_EQ(third[0], QStringLiteral("Pump~ fresh water"));
    EXPECT_EQ(third[40], QStringLiteral("0"));

    // The bad picture of service 5 and the part's picture of id 7 have left neither file nor
    // folder.
    EXPECT_EQ(filesIn(folder), (QStringList{"Service Export Pictures-5", "Service Export Pictures-6",
                                            "WMRL Export Service.csv", "WMRL Export Service.csv Generator 010.jpg",
                                            "WMRL Export Service.csv a_.._b 101.jpg"}));
    EXPECT_FALSE(QImage(QDir(folder).filePath(QStringLiteral("WMRL Export Service.csv Generator 010.jpg"))).isNull());
    // Two pictures of one name (whatever the letter case) both get a file.
    const QString five = QDir(folder).filePath(QStringLiteral("Service Export Pictures-5"));
    EXPECT_EQ(filesIn(five), (QStringList{"Engine.png", "Receipt.png", "receipt 2.png"}));
    // The colour proves that the second of the two names got its own picture and did not overwrite
    // the first.
    EXPECT_EQ(QImage(QDir(five).filePath(QStringLiteral("receipt 2.png"))).pixelColor(0, 0), QColor(Qt::cyan));
    EXPECT_EQ(filesIn(QDir(folder).filePath(QStringLiteral("Service Export Pictures-6"))),
              QStringList{".._x_y.png"});
    EXPECT_FALSE(QDir(folder).exists(QStringLiteral("Service Export Pictures-7")));

    // A second run replaces what it writes and leaves other files be.
    QFile other(QDir(five).filePath(QStringLiteral("mine.txt")));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.close();
    // The same text and the same names again: the second run must not take its own earlier files
    // for name clashes and count on to a "receipt 3.png".
    EXPECT_EQ(exportTo(folder, QStringLiteral("Service records exported: 3")), text);
    EXPECT_EQ(filesIn(five), (QStringList{"Engine.png", "Receipt.png", "mine.txt", "receipt 2.png"}));
}

TEST_F(ServiceExportTest, AStoredPngIsCopiedAsItIsAndAnyOtherPictureBecomesOne)
{
    service(3, QStringLiteral("Awning"), QStringLiteral("1/1/2020"), std::nullopt);
    // Another size than the default, kept in a variable so that the exported file can be compared
    // with it byte for byte.
    const QByteArray stored = png(Qt::magenta, 12);
    QImage photo(10, 6, QImage::Format_RGB32);
    photo.fill(Qt::darkGreen);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(photo.save(&buffer, "JPG"));
    galleryPicture(QStringLiteral("serv"), 3, QStringLiteral("Stored"), stored);
    galleryPicture(QStringLiteral("serv"), 3, QStringLiteral("Photo"), jpeg);
    // The same photo as Base64 text, a second stored form the export has to decode before it can
    // write an image.
    galleryPicture(QStringLiteral("serv"), 3, QStringLiteral("Text"), jpeg.toBase64());
    const QString folder = makeFolder(QStringLiteral("out"));
    exportTo(folder, QStringLiteral("Service records exported: 1"));

    const QDir pictures(QDir(folder).filePath(QStringLiteral("Service Export Pictures-3")));
    QFile copy(pictures.filePath(QStringLiteral("Stored.png")));
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    // Equal bytes, not just an equal image, show that a stored PNG is not decoded and encoded
    // again.
    EXPECT_EQ(copy.readAll(), stored);
    for (const char* name : {"Photo.png", "Text.png"}) {
        QFile f(pictures.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name;
        // Checks the file's first bytes, because the .png ending alone would not show that the
        // JPEG was converted. The size below then shows that the picture came through whole.
        EXPECT_TRUE(f.read(8).startsWith("\x89PNG")) << name;
        EXPECT_EQ(QImage(f.fileName()).size(), QSize(10, 6)) << name;
    }
}

TEST_F(ServiceExportTest, CancellingALongExportLeavesNothingItWroteAndSaysNothing)
{
    for (int id = 1; id <= 6; ++id)
        service(id, QStringLiteral("Awning"), QStringLiteral("1/1/2020"), std::nullopt);
    // The first two records write picture files and folders before the cancel.
    legacyPicture(1, 1, png(Qt::red));
    galleryPicture(QStringLiteral("serv"), 1, QStringLiteral("Leak"), png(Qt::blue));
    galleryPicture(QStringLiteral("serv"), 2, QStringLiteral("Seal"), png(Qt::green));
    const QString folder = makeFolder(QStringLiteral("out"));
    // What an earlier export left is not the cancelled one's to remove.
    QDir(folder).mkdir(QStringLiteral("Service Export Pictures-2"));
    QFile earlier(QDir(folder).filePath(QStringLiteral("Service Export Pictures-2/Old.png")));
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.close();
    clock.msPerLook = 700;   // every record takes most of a second
    // Cancels at the first progress update. That update comes at count 2, as the check below
    // confirms, so files have been written by then but most of the six records are still to come.
    progress.cancelAtUpdate = 1;
    files.answers.push_back(folder);
    ServiceExport::HandleExport_csv();
    EXPECT_EQ(progress.labels, QStringList{QStringLiteral("Exporting WMRL Export Service.csv")});
    EXPECT_EQ(progress.totals, QList<qint64>{6});
    EXPECT_EQ(progress.updates, QList<qint64>{2});
    EXPECT_TRUE(dialogs.shown().empty());
    // The CSV, the first record's .jpg and its picture folder are all gone. The folder for service
    // 2 was there before, so it stays, with Old.png but without the new Seal.png.
    EXPECT_EQ(filesIn(folder), QStringList{QStringLiteral("Service Export Pictures-2")});
    EXPECT_EQ(filesIn(QDir(folder).filePath(QStringLiteral("Service Export Pictures-2"))),
              QStringList{QStringLiteral("Old.png")});
}

TEST_F(ServiceExportTest, APictureThatCannotBeWrittenStopsTheExportAndSaysSo)
{
    service(1, QStringLiteral("Awning"), QStringLiteral("1/1/2020"), std::nullopt);
    service(2, QStringLiteral("Roof"), QStringLiteral("1/1/2020"), std::nullopt);
    // Service 1 writes both kinds of picture before service 2 fails, so there is something to take
    // back.
    legacyPicture(1, 3, png(Qt::red));
    galleryPicture(QStringLiteral("serv"), 1, QStringLiteral("Vent"), png(Qt::red));
    galleryPicture(QStringLiteral("serv"), 2, QStringLiteral("Leak"), png(Qt::blue));
    const QString folder = makeFolder(QStringLiteral("out"));
    // A file where the picture folder would go.
    QFile blocker(QDir(folder).filePath(QStringLiteral("Service Export Pictures-2")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    files.answers.push_back(folder);
    // Two messages, in this order: the write error, then a count of 0, although the first service
    // had been handled before the failure.
    dialogs.expect(QStringLiteral("Sorry, I/O error creating export file"));
    dialogs.expect(QStringLiteral("Service records exported: 0"));
    ServiceExport::HandleExport_csv();
    dialogs.verifyAllShown();
    // The first service's pictures go with the file; the blocker was not the export's.
    EXPECT_EQ(filesIn(folder), QStringList{QStringLiteral("Service Export Pictures-2")});
}

// A name longer than a file name can be (90 three-byte characters) gives no
// file: that picture is left out and every other record and picture is
// exported, where one such name used to fail the whole export.
TEST_F(ServiceExportTest, APictureNamedTooLongForAFileIsLeftOutAndTheExportGoesOn)
{
    // The character takes three bytes in UTF-8, so the name has 270 bytes where common file
    // systems allow 255. Counting characters would let it pass, at 90.
    const QString longName(90, QChar(0x6C34));
    service(5, longName, QStringLiteral("1/1/2020"), std::nullopt);
    service(6, QStringLiteral("Roof"), QStringLiteral("1/1/2020"), std::nullopt);
    legacyPicture(5, 1, png(Qt::red));
    legacyPicture(5, 2, png(Qt::red));
    galleryPicture(QStringLiteral("serv"), 5, QStringLiteral("Vent"), png(Qt::red));
    galleryPicture(QStringLiteral("serv"), 6, longName, png(Qt::blue));
    galleryPicture(QStringLiteral("serv"), 6, QStringLiteral("Leak"), png(Qt::blue));
    legacyPicture(6, 3, png(Qt::green));
    const QString folder = makeFolder(QStringLiteral("out"));
    const QStringList lines =
        exportTo(folder, QStringLiteral("Service records exported: 2")).split(QLatin1Char('\n'));
    // The header, two records and the empty piece after the last line break.
    ASSERT_EQ(lines.size(), 4);
    const QStringList first = lines.at(1).split(QLatin1Char(','));
    const QStringList second = lines.at(2).split(QLatin1Char(','));
    ASSERT_EQ(first.size(), 41);
    ASSERT_EQ(second.size(), 41);
    // All ten picture cells are blank, since the component is part of each .jpg name and neither
    // of the two stored pictures could get a file.
    EXPECT_EQ(first.mid(30, 10), QStringList(10, QString()));
    // The picture folder is named after the id, not the component, so the long name does not
    // affect it and Vent is still exported.
    EXPECT_EQ(first.at(40), QStringLiteral("5"));
    // Picture 3 in row 1 gives "031" in column 32: a record whose pictures were left out still
    // takes up its row number.
    EXPECT_EQ(second.at(32), QStringLiteral("WMRL Export Service.csv Roof 031.jpg"));
    EXPECT_EQ(second.at(40), QStringLiteral("6"));
    EXPECT_EQ(filesIn(folder), (QStringList{QStringLiteral("Service Export Pictures-5"),
                                            QStringLiteral("Service Export Pictures-6"),
                                            QStringLiteral("WMRL Export Service.csv"),
                                            QStringLiteral("WMRL Export Service.csv Roof 031.jpg")}));
    EXPECT_EQ(filesIn(QDir(folder).filePath(QStringLiteral("Service Export Pictures-5"))),
              QStringList{QStringLiteral("Vent.png")});
    // Only the picture with the long name is missing; the other one in the same gallery is
    // written.
    EXPECT_EQ(filesIn(QDir(folder).filePath(QStringLiteral("Service Export Pictures-6"))),
              QStringList{QStringLiteral("Leak.png")});
}

// A folder nested so deep that a picture's path, or its picture folder's,
// would pass the system's length: the records are exported without what
// does not fit.
TEST_F(ServiceExportTest, AFolderTooDeepForThePicturesExportsTheRecordsWithoutThem)
{
    service(5, QStringLiteral("Roof"), QStringLiteral("1/1/2020"), std::nullopt);
    legacyPicture(5, 1, png(Qt::red));
    galleryPicture(QStringLiteral("serv"), 5, QStringLiteral("Vent"), png(Qt::red));
    struct Case {
        int room;             // bytes the folder's path leaves of the system's length
        QString oldId;        // the record's picture key
        QStringList written;  // what the folder holds after the export
    };
    const QString csv = QStringLiteral("WMRL Export Service.csv");
    const QString pictures = QStringLiteral("Service Export Pictures-5");
    // With its slash the CSV's name needs 24 bytes and the picture folder's 26. Room for 30 takes
    // both, but not the 9 more for "/Vent.png", so the folder stays empty. Room for 26 takes the
    // CSV, while the folder would use up all of it and is not made.
    for (const Case& c : {Case{30, QStringLiteral("5"), {pictures, csv}}, Case{26, QStringLiteral("0"), {csv}}}) {
        // Each case builds its own tree, so the files of one cannot appear in the listing of the
        // other.
        const QString deep =
            testing_support::deepFolder(makeFolder(QStringLiteral("deep") + QString::number(c.room)), c.room);
        ASSERT_FALSE(deep.isEmpty());
        const QStringList lines =
            exportTo(deep, QStringLiteral("Service records exported: 1")).split(QLatin1Char('\n'));
        ASSERT_EQ(lines.size(), 3) << c.room;
        const QStringList cells = lines.at(1).split(QLatin1Char(','));
        ASSERT_EQ(cells.size(), 41);
        EXPECT_EQ(cells.at(30), QString()) << c.room;
        // The key follows the folder, not the pictures in it: "5" where the folder was made though
        // it is empty, "0" where it was not.
        EXPECT_EQ(cells.at(40), c.oldId) << c.room;
        EXPECT_EQ(filesIn(deep), c.written) << c.room;
        if (c.written.contains(pictures)) {
            EXPECT_EQ(filesIn(QDir(deep).filePath(pictures)), QStringList()) << c.room;
        }
    }
}

TEST_F(ServiceExportTest, AFailedReadIsReportedWithTheTableAndLeavesNoFile)
{
    // With the table renamed, the export's read of t_service fails as soon as it starts.
    Data::MainDB->sqlExecute(QStringLiteral("ALTER TABLE t_service RENAME TO t_service_gone"));
    const QString folder = makeFolder(QStringLiteral("out"));
    files.answers.push_back(folder);
    dialogs.expect(QStringLiteral("Error reading Service Table: "));
    ServiceExport::HandleExport_csv();
    dialogs.verifyAllShown();
    // A single dialog means that no closing count follows the error, so a failed read cannot be
    // taken for an export of 0 records.
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_TRUE(dialogs.shown()[0].text.endsWith(QStringLiteral("\nServiceContainerControl.HandleExport_csv")));
    // Hidden entries are included, so a partly written file under a hidden name would be noticed
    // too.
    EXPECT_TRUE(QDir(folder).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

// The services' gallery pictures are read alongside the services: a read of
// them that fails, at its start or part way, is told as a failed read and
// no file is left, never an export of services without their pictures.
TEST_F(ServiceExportTest, AFailedPictureReadIsReportedAndLeavesNoFile)
{
    // Four services with a picture each make the picture read long enough to fail part way
    // through.
    for (qint64 id = 5; id <= 8; ++id) {
        service(id, QStringLiteral("Generator"), QStringLiteral("3/4/2021"), std::nullopt);
        galleryPicture(QStringLiteral("serv"), id, QStringLiteral("Receipt"), png(Qt::blue));
    }
    // The start of the export's statement for gallery pictures, by which the step count and the
    // fault pick it out. It has to follow that statement if its wording changes.
    const char* const read = "SELECT ownerid, id, picturename";
    // A run without a fault counts the statement's steps, so the failing step below is worked out
    // rather than fixed in the test.
    const int steps = testing_support::StepsOf(Data::MainDB->handle(), read, [&] {
        const QString folder = makeFolder(QStringLiteral("counted"));
        exportTo(folder, QStringLiteral("Service records exported: 4"));
    });
    // More steps than pictures. It also puts steps / 2 at 2 or later, so the second case is truly
    // a failure after the read has begun and not the first case again.
    ASSERT_GT(steps, 4);
    for (const int atStep : {1, steps / 2}) {
        SCOPED_TRACE(atStep);
        const QString folder = makeFolder(QStringLiteral("out%1").arg(atStep));
        files.answers.push_back(folder);
        {
            // The fault lasts only for this block, so the next case starts without it. The check
            // of fired() shows that the error came from this read and not from something else.
            testing_support::StatementFault fault(Data::MainDB->handle(), read, 1, atStep);
            dialogs.expect(QStringLiteral("Error reading Service Table: "));
            ServiceExport::HandleExport_csv();
            dialogs.verifyAllShown();
            EXPECT_EQ(fault.fired(), 1);
        }
        // Even when records were already read before the failure, neither the CSV nor a picture
        // folder may stay.
        EXPECT_TRUE(QDir(folder).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    }
}

} // namespace
