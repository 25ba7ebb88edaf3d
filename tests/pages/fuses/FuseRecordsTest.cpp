/*
 * Exercises the functions that read, write and export fuse records, below any window. Rows go in
 * through FuseInsert or plain SQL and are read back through ReadList, FuseLoad, SQL or the
 * exported file. Error boxes, the folder choice and the clock are in the fixture's hands, so a
 * test sets the answers first, makes the call and then verifies what was shown.
 */
#include "pages/fuses/FuseRecords.h"

#include "data/schema/DatabaseSchema.h"

#include "../../data/OpenDataFixture.h"

#include <QDir>
#include <QFile>

#include <limits>

namespace {

using namespace FuseRecords;

class FuseRecordsTest : public OpenDataFixture {
protected:
    void SetUp() override
    {
        OpenDataFixture::SetUp();
        DatabaseSchema::UpgradeOpenDatabase(*Data::MainDB);
        // Quotes and a letter outside ASCII in the second name show that names come through the
        // list unchanged.
        exec(QStringLiteral("INSERT INTO t_vehicle (id, name) VALUES (3, 'Bounder'), (5, 'Jeep \"Big\" Straße')"));
    }
    FuseValues fuse(const QString& size, double amps, qint64 installed = 4, qint64 spare = 2)
    {
        return {QStringLiteral("Blade"), size, amps, installed, spare};
    }
    // Turns the rows ReadList hands over one by one into
    // "id:vehicle|type|size|amps|installed|spare"; a read that fails also fails the test here.
    QStringList listed(qint64 vehicle)
    {
        QStringList out;
        EXPECT_TRUE(ReadList(vehicle, [&](const FuseRow& r) {
            QStringList cells(std::begin(r.cells), std::end(r.cells));
            out << QString::number(r.id) + ":" + cells.join(QLatin1Char('|'));
        }));
        return out;
    }
};

TEST(FuseCounts, ReadCountTakesTheLeadingNumberCutTowardZero)
{
    // The number at the start counts and the rest is dropped: "12 spare" gives 12 and "-2.7" gives
    // -2, not -3. Values beyond 64 bits stop at the nearest limit.
    const struct {
        const char* text;
        qint64 count;
    } cases[] = {{"3.9", 3}, {"-2", -2}, {"-2.7", -2}, {"", 0}, {"abc", 0}, {"12 spare", 12},
                 {"5000000000", 5000000000}, {"1e30", std::numeric_limits<qint64>::max()},
                 {"-1e30", std::numeric_limits<qint64>::min()}};
    for (const auto& c : cases)
        EXPECT_EQ(ReadCount(QString::fromUtf8(c.text)), c.count) << c.text;
}

TEST(FuseCounts, AmperagesShowInTheirShortestForm)
{
    EXPECT_EQ(AmpsText(0.5), QStringLiteral("0.5"));
    EXPECT_EQ(AmpsText(7.5), QStringLiteral("7.5"));
    EXPECT_EQ(AmpsText(10), QStringLiteral("10"));
    EXPECT_EQ(AmpsText(120), QStringLiteral("120"));
    // The texts offered must survive the way to a number and back; otherwise a stored amperage
    // would not match its own choice by text.
    for (const QString& amps : FuseAmps())
        EXPECT_EQ(AmpsText(amps.toDouble()), amps);
}

TEST_F(FuseRecordsTest, TheListShowsOneVehiclesFusesOrAllWithTheirVehiclesNames)
{
    const auto a = FuseInsert(3, fuse(QStringLiteral("Mini"), 7.5));
    const auto b = FuseInsert(5, fuse(QStringLiteral("Maxi"), 10, 0, 1));
    const auto c = FuseInsert(3, fuse(QStringLiteral("Regular"), 0.5));
    ASSERT_TRUE(a && b && c);
    const QString A = QString::number(*a), B = QString::number(*b), C = QString::number(*c);
    EXPECT_EQ(listed(3), (QStringList{A + ":Bounder|Blade|Mini|7.5|4|2", C + ":Bounder|Blade|Regular|0.5|4|2"}));
    // -1 asks for the fuses of all vehicles, in the order they were stored.
    EXPECT_EQ(listed(-1), (QStringList{A + ":Bounder|Blade|Mini|7.5|4|2", B + ":Jeep \"Big\" Straße|Blade|Maxi|10|0|1",
                                       C + ":Bounder|Blade|Regular|0.5|4|2"}));
    // A fuse whose vehicle is gone is listed under all, with no name.
    exec(QStringLiteral("DELETE FROM t_vehicle WHERE id = 5"));
    EXPECT_EQ(listed(-1).at(1), B + ":|Blade|Maxi|10|0|1");
    // The filter goes by the id held in the fuse, so the fuse is still found under vehicle 5
    // although that vehicle is gone.
    EXPECT_TRUE(listed(5).size() == 1);
    EXPECT_TRUE(listed(9).isEmpty());
}

TEST_F(FuseRecordsTest, WithoutTheVehicleTableTheFusesAreListedNamelessOnceTold)
{
    ASSERT_TRUE(FuseInsert(3, fuse(QStringLiteral("Mini"), 7.5)));
    ASSERT_TRUE(FuseInsert(3, fuse(QStringLiteral("Mini"), 10)));
    exec(QStringLiteral("ALTER TABLE t_vehicle RENAME TO t_vehicle_gone"));
    // Two rows lack their name but one message is expected: the failed read of names is not told
    // again for the second row.
    dialogs.expect(QStringLiteral("Error: no such table"));
    const QStringList rows = listed(3);
    dialogs.verifyAllShown();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_TRUE(rows.at(0).endsWith(QStringLiteral(":|Blade|Mini|7.5|4|2")));

    // A fuse table that is missing (the start could not make it) or cannot
    // be read is the list's failure, told once, and lists nothing.
    exec(QStringLiteral("DROP TABLE Fuses"));
    int rowsRead = 0;
    dialogs.expect(QStringLiteral("Database Error: no such table: Fuses"));
    EXPECT_FALSE(ReadList(-1, [&](const FuseRow&) { ++rowsRead; }));
    // The table exists again but lacks the columns read, a second way for the read to fail.
    exec(QStringLiteral("CREATE TABLE Fuses (ID INTEGER PRIMARY KEY)"));
    dialogs.expect(QStringLiteral("Database Error: no such column"));
    EXPECT_FALSE(ReadList(-1, [&](const FuseRow&) { ++rowsRead; }));
    dialogs.verifyAllShown();
    // One message for the names and one for each failed list.
    EXPECT_EQ(dialogs.shown().size(), 3u);
    EXPECT_EQ(rowsRead, 0);
}

TEST_F(FuseRecordsTest, InsertStampsBothTimesUpdateOnlyTheModifiedOneAndKeepsTheVehicle)
{
    const auto id = FuseInsert(3, fuse(QStringLiteral("Micro3"), 7.5));
    ASSERT_TRUE(id);
    // Times are held as seconds since 1970 with milliseconds as the fraction, taken from the
    // fixture's clock.
    const double created = clock.time.toMSecsSinceEpoch() / 1000.0;
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT Created FROM Fuses")).toDouble(), created);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT Modified FROM Fuses")).toDouble(), created);

    clock.time = clock.time.addSecs(90);
    // FuseUpdate takes no vehicle, so the fuse stays with vehicle 3; the clock was moved on 90
    // seconds to tell the two times apart.
    ASSERT_TRUE(FuseUpdate(*id, {QStringLiteral("Glass"), QStringLiteral("Regular"), 20, 1, 3}));
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT Created FROM Fuses")).toDouble(), created);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT Modified FROM Fuses")).toDouble(), created + 90);
    const auto stored = FuseLoad(*id);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->vehicleId, 3);
    EXPECT_EQ(stored->values.type, QStringLiteral("Glass"));
    EXPECT_EQ(stored->values.size, QStringLiteral("Regular"));
    EXPECT_EQ(stored->values.amps, 20);
    EXPECT_EQ(stored->values.installed, 1);
    EXPECT_EQ(stored->values.spare, 3);
    EXPECT_FALSE(FuseLoad(*id + 1));
}

TEST_F(FuseRecordsTest, NoInsertForAllAndWriteFailuresAreShown)
{
    dialogs.expect(kNoVehicleText);
    // -1 is the choice of all vehicles and no vehicle's id, so nothing is stored and the refusal
    // is told.
    EXPECT_FALSE(FuseInsert(-1, fuse(QStringLiteral("Mini"), 5)));
    dialogs.verifyAllShown();
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM Fuses")).toInt64(), 0);

    const auto id = FuseInsert(3, fuse(QStringLiteral("Mini"), 5));
    ASSERT_TRUE(id);
    exec(QStringLiteral("CREATE TRIGGER nope BEFORE UPDATE ON Fuses BEGIN SELECT RAISE(ABORT, 'locked'); END"));
    exec(QStringLiteral("CREATE TRIGGER nope2 BEFORE DELETE ON Fuses BEGIN SELECT RAISE(ABORT, 'locked'); END"));
    exec(QStringLiteral("CREATE TRIGGER nope3 BEFORE INSERT ON Fuses BEGIN SELECT RAISE(ABORT, 'locked'); END"));
    dialogs.expect(QStringLiteral("DB Error: locked"));
    dialogs.expect(QStringLiteral("DB Error: locked"));
    dialogs.expect(QStringLiteral("DB Error: locked"));
    EXPECT_FALSE(FuseUpdate(*id, fuse(QStringLiteral("Maxi"), 50)));
    EXPECT_FALSE(FuseDelete(*id));
    EXPECT_FALSE(FuseInsert(3, fuse(QStringLiteral("Maxi"), 50)));
    dialogs.verifyAllShown();
    EXPECT_EQ(scalar(QStringLiteral("SELECT Size FROM Fuses")).toString(), QStringLiteral("Mini"));
    // After three refused writes no transaction may be left open, or later work would run inside
    // it.
    EXPECT_FALSE(Data::MainDB->inTransaction());
}

TEST_F(FuseRecordsTest, TheExportWritesThePagesFusesUnderTheOldFileName)
{
    // The file's fields are parted by commas: the blanks round " Blade " are dropped and the comma
    // in "Mini, low" is written as "~", so the row keeps its five fields.
    ASSERT_TRUE(FuseInsert(3, {QStringLiteral(" Blade "), QStringLiteral("Mini"), 7.5, 4, 2}));
    ASSERT_TRUE(FuseInsert(5, {QStringLiteral("Glass"), QStringLiteral("Mini, low"), 10, 0, 12}));
    const QString folder = tempPath(QStringLiteral("out"));
    QDir().mkpath(folder);
    files.answers = {folder};
    dialogs.expect(QStringLiteral("Fuse records exported: 2"));
    HandleExport();
    dialogs.verifyAllShown();
    QFile f(QDir(folder).filePath(QStringLiteral("WMRL Export FuseDBT.csv")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(f.readAll()),
              QStringLiteral("0 type,1 size,2 amp,3 installed,4 spare\nBlade,Mini,7.5,4,2\nGlass,Mini~ low,10,0,12\n"));

    // Cancelled: nothing written, nothing said.
    files.answers = {QString()};
    // An empty answer stands for a cancelled folder choice; the count of messages stays at 1, the
    // one from the first export.
    HandleExport();
    EXPECT_EQ(dialogs.shown().size(), 1u);
}

// An amperage an older file holds as words is exported as its words, not as
// the 0 they read as; a figure as its shortest text, NULL as nothing.
TEST_F(FuseRecordsTest, TheExportWritesAnAmperageStoredAsWordsAsStored)
{
    // Text that isn't a number keeps its words, with the same trimming and "~"; the text '7.50' is
    // a number and comes out as 7.5.
    exec(QStringLiteral("INSERT INTO Fuses (ID, VehicleID, Type, Size, Amps, Installed, Spare) VALUES"
                        " (1, 3, 'Blade', 'Mini', 'TBD', 1, 0), (2, 3, 'Blade', 'Mini', ' 15a, spare ', 1, 0),"
                        " (3, 3, 'Blade', 'Mini', '7.50', 1, 0), (4, 3, 'Blade', 'Mini', NULL, 1, 0)"));
    const QString folder = tempPath(QStringLiteral("out"));
    QDir().mkpath(folder);
    files.answers = {folder};
    dialogs.expect(QStringLiteral("Fuse records exported: 4"));
    HandleExport();
    dialogs.verifyAllShown();
    QFile f(QDir(folder).filePath(QStringLiteral("WMRL Export FuseDBT.csv")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(f.readAll()),
              QStringLiteral("0 type,1 size,2 amp,3 installed,4 spare\nBlade,Mini,TBD,1,0\nBlade,Mini,15a~ spare,1,0\n"
                             "Blade,Mini,7.5,1,0\nBlade,Mini,,1,0\n"));
}

TEST_F(FuseRecordsTest, AnExportThatCannotReadLeavesNoFileAndGivesNoCount)
{
    exec(QStringLiteral("DROP TABLE Fuses"));
    const QString folder = tempPath(QStringLiteral("out"));
    QDir().mkpath(folder);
    files.answers = {folder};
    dialogs.expect(QStringLiteral("Database Error: "));
    HandleExport();
    dialogs.verifyAllShown();
    EXPECT_TRUE(dialogs.shownTexts().at(0).contains(QStringLiteral("FuseContainerControl.HandleExport")));
    // Hidden entries are looked for too, so a leftover temporary file would be noticed.
    EXPECT_TRUE(QDir(folder).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

} // namespace
