/*
 * Exercises the CSV export from its text escaping up to whole runs of RunExport. A test scripts
 * the folder answer and the expected message boxes first, then runs the export with a callback
 * that hands records to a CsvExportFile, and last compares the file on disk, the boxes shown and
 * the progress updates. The callback's ExportRead result and the state of the CsvExportFile
 * together decide whether the file is put in place. The failure and cancel tests hold to one rule:
 * no partial or temporary file stays behind, and an earlier export survives untouched.
 */
#include "data/CsvExport.h"
#include "data/TextHelpers.h"
#include "data/modWMRDB.h"
#include "platform/Database.h"
#include "platform/RowReader.h"

#include "OpenDataFixture.h"
#include "TestFixture.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <sys/resource.h>

#include <csignal>
#include <optional>

using GlobalModule::CsvExportFile;
using GlobalModule::ExportKind;
using GlobalModule::ExportRead;
using platform::Button;

namespace {

// The texts show up in the checks below: the file name is also the dialog title, the second text
// gets the count appended, and the third and fourth frame the database's message when a read
// fails.
const ExportKind kFuel{QStringLiteral("WMRL Export Fuel.csv"), QStringLiteral("Fuel records exported: "),
                       QStringLiteral("Error reading Fuel Table: "),
                       QStringLiteral("FuelContainerControl.HandleExport_Fuel_csv")};

const QStringList kFuelColumns{QStringLiteral("date"), QStringLiteral("gallons"), QStringLiteral("note")};

QString readAll(const QString& path)
{
    // A file that can't be opened gives a marker text instead of an empty string, so a missing
    // export can't pass for an empty one in a comparison.
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("<unreadable>");
    return QString::fromUtf8(f.readAll());
}

// A page's record loop over rows given as text.
std::function<ExportRead(CsvExportFile&)> writing(const QList<QStringList>& rows)
{
    // The rows are captured by value because callers pass temporary lists. The loop doesn't look
    // at failed(), so after a write error it goes on handing over records, which writeRecord has
    // to tolerate.
    return [rows](CsvExportFile& file) {
        for (const QStringList& r : rows)
            file.writeRecord(r);
        return ExportRead::Done;
    };
}

TEST(CsvTextTest, ValuesAreTrimmedThenCommasAndLineEndsEscapedAndALeadingQuoteQuoted)
{
    // An unset cell differs from an empty one: unset means that CsvCell must give the same text as
    // CsvText, so only the rows that get quoted need to spell out a third value.
    struct Case {
        QString value;
        QString written;                  // escaped (CsvText)
        std::optional<QString> cell = {}; // as a cell is written (CsvCell); none: as escaped
    };
    // Trimming comes first, so line ends at the edges vanish while inner ones turn into backticks.
    // A CR LF pair counts as one line end and two line feeds as two: "a\n\nb,\r" loses its last CR
    // and becomes a``b~ with two backticks.
    const Case cases[] = {
        {QStringLiteral("  Bounder  "), QStringLiteral("Bounder")},
        {QStringLiteral("   "), QString()},
        {QString(), QString()},
        {QStringLiteral("Smith, John"), QStringLiteral("Smith~ John")},
        {QStringLiteral("1,234.00"), QStringLiteral("1~234.00")},
        {QStringLiteral("a\rb"), QStringLiteral("a`b")},
        {QStringLiteral("a\nb"), QStringLiteral("a`b")},
        {QStringLiteral("a\r\nb"), QStringLiteral("a`b")},
        {QStringLiteral("a\n\nb,\r"), QStringLiteral("a``b~")},
        {QStringLiteral(" \r\nline\r\n "), QStringLiteral("line")},
        {QStringLiteral("say \"hi\" it's"), QStringLiteral("say \"hi\" it's")},
        {QStringLiteral("Caf\u00e9 \u65e5\u672c \U0001F690"), QStringLiteral("Caf\u00e9 \u65e5\u672c \U0001F690")},
        // Only a value that begins with a double quote is quoted, as CSV quotes.
        {QStringLiteral("\"Big Bend"), QStringLiteral("\"Big Bend"), QStringLiteral("\"\"\"Big Bend\"")},
        {QStringLiteral("  \"Big Bend\"  "), QStringLiteral("\"Big Bend\""), QStringLiteral("\"\"\"Big Bend\"\"\"")},
        {QStringLiteral("\""), QStringLiteral("\""), QStringLiteral("\"\"\"\"")},
        {QStringLiteral("\"a, \"b\"\nc"), QStringLiteral("\"a~ \"b\"`c"), QStringLiteral("\"\"\"a~ \"\"b\"\"`c\"")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GlobalModule::CsvText(c.value), c.written) << c.value.toStdString();
        EXPECT_EQ(GlobalModule::CsvCell(c.value), c.cell.value_or(c.written)) << c.value.toStdString();
    }
    // Column numbers are part of the header text. They start at 0 unless a second argument gives
    // another first number.
    EXPECT_EQ(GlobalModule::CsvHeader({QStringLiteral("type"), QStringLiteral("size")}), QStringLiteral("0 type,1 size"));
    EXPECT_EQ(GlobalModule::CsvHeader({QStringLiteral("category")}, 1), QStringLiteral("1 category"));
}

// An RFC 4180 reader, as spreadsheets and Python's csv read a file: a field
// that starts with a double quote runs to the closing quote, "" inside it
// being one quote; line feeds inside a quoted field belong to it.
QList<QStringList> readCsv(const QString& text)
{
    QList<QStringList> records;
    QStringList record;
    QString field;
    bool quoted = false;
    // Tells a quote that opens a field from one inside it. In say "hi" the field has already
    // started when the quote comes, so the quotes stay as plain characters.
    bool fieldStarted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            // Inside quotes a doubled quote is taken as one and the index skips its second half; a
            // single one ends the quoted part. So """Big Bend" opens, yields one quote, then Big
            // Bend, then closes, giving "Big Bend with its leading quote.
            if (c != QLatin1Char('"'))
                field += c;
            else if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('"'))
                field += text.at(++i);
            else
                quoted = false;
        } else if (c == QLatin1Char('"') && !fieldStarted) {
            // Marking the field as started here as well means that a quoted but empty last field
            // still counts as a field when the text ends without a line feed.
            quoted = fieldStarted = true;
        } else if (c == QLatin1Char(',')) {
            record << field;
            field.clear();
            fieldStarted = false;
        } else if (c == QLatin1Char('\n')) {
            // The field before a line feed is added even when empty, so a record ending in a comma
            // keeps its last empty column.
            record << field;
            records << record;
            record.clear();
            field.clear();
            fieldStarted = false;
        } else {
            field += c;
            fieldStarted = true;
        }
    }
    // Adds a last record that has no line feed after it. Text ending in a line feed leaves both
    // conditions false, so no extra empty record appears.
    if (fieldStarted || !record.isEmpty())
        records << (record << field);
    return records;
}

// Gives each test an existing, empty target folder under the fixture's temporary path. The
// scripted dialogs, progress and clock used by the tests are inherited.
class CsvExportTest : public testing_support::AppFixture {
protected:
    void SetUp() override
    {
        // The base version has to be called by hand, since overriding SetUp replaces it.
        AppFixture::SetUp();
        folder = tempPath(QStringLiteral("exports"));
        // The folder must exist before an export, because RunExport doesn't create a missing one;
        // the test with the folder gone relies on that.
        QDir().mkpath(folder);
    }

    QString exported() const { return readAll(QDir(folder).filePath(kFuel.fileName)); }

    QString folder;
};

TEST_F(CsvExportTest, WritesHeaderAndRecordsAndReportsTheCount)
{
    // Answers and expected boxes are set up before the run, because RunExport asks for the folder
    // and shows its messages before it returns.
    files.answers = {folder};
    dialogs.expect(QStringLiteral("Fuel records exported: 2"));
    GlobalModule::RunExport(kFuel, kFuelColumns, 0,
                            writing({{QStringLiteral("1/2/2024"), QStringLiteral("12.50"), QStringLiteral(" Full, tank ")},
                                     {QStringLiteral("2/2/2024"), QStringLiteral("8.00"), QString()}}));

    // The third value " Full, tank " is trimmed and its comma becomes a tilde, so a comma in the
    // file is always a separator here. The empty note of the second record leaves the line ending
    // in a comma.
    EXPECT_EQ(exported(), QStringLiteral("0 date,1 gallons,2 note\n1/2/2024,12.50,Full~ tank\n2/2/2024,8.00,\n"));
    EXPECT_EQ(dialogs.shownTexts(), QStringList{QStringLiteral("Fuel records exported: 2")});
    ASSERT_EQ(files.titles, QStringList{kFuel.fileName});
    EXPECT_EQ(files.extras.at(0).prompt, QStringLiteral("Select Folder for Export"));
    EXPECT_EQ(files.extras.at(0).acceptButton, QStringLiteral("Select"));
    EXPECT_EQ(files.starts.at(0), QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    EXPECT_TRUE(QFileInfo(files.starts.at(0)).isDir());
}

TEST_F(CsvExportTest, EmptyTableGivesTheHeaderAloneAndASecondExportReplacesTheFirst)
{
    files.answers = {folder, folder};
    dialogs.expect(QStringLiteral("Fuel records exported: 1"));
    GlobalModule::RunExport(kFuel, kFuelColumns, 0, writing({{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}}));
    dialogs.expect(QStringLiteral("Fuel records exported: 0"));
    // The second run has fewer columns and no records, so its file is shorter than the first. An
    // exact match proves that nothing of the longer file remains after the new header.
    GlobalModule::RunExport(kFuel, {QStringLiteral("category")}, 1, writing({}));
    EXPECT_EQ(exported(), QStringLiteral("1 category\n"));
}

TEST_F(CsvExportTest, CancellingTheFolderDialogWritesAndSaysNothing)
{
    // The null answer plays the part of a dialog closed without a choice. The export must then
    // stop before the callback runs, which the flag checks.
    files.answers = {QString()};
    bool read = false;
    GlobalModule::RunExport(kFuel, kFuelColumns, 0, [&](CsvExportFile&) {
        read = true;
        return ExportRead::Done;
    });
    EXPECT_FALSE(read);
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_TRUE(QDir(folder).isEmpty());
}

TEST_F(CsvExportTest, RoundTripKeepsEveryValueTheFormatCanCarry)
{
    // None of these values begins with a double quote, so no cell is quoted and the lines can be
    // split at plain commas below.
    const QList<QStringList> rows = {
        {QStringLiteral("Smith, John"), QStringLiteral("12 \"quoted\" 'single'"), QStringLiteral("line 1\r\nline 2")},
        {QStringLiteral("mac\rend"), QStringLiteral("unix\nend"), QStringLiteral("\u00c9t\u00e9 \u20ac \u65e5\u672c \U0001F690")},
        {QString(), QStringLiteral("  padded  "), QStringLiteral(",,,")},
    };
    files.answers = {folder};
    dialogs.expect(QStringLiteral("Fuel records exported: 3"));
    GlobalModule::RunExport(kFuel, kFuelColumns, 0, writing(rows));

    // The file ends with a line feed, so the split gives an empty last part: three records make
    // five parts, the header and that empty one included.
    QStringList lines = exported().split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), rows.size() + 2);   // the header, the records and the end of the last line
    EXPECT_EQ(lines.takeLast(), QString());
    lines.removeFirst();
    for (int r = 0; r < rows.size(); ++r) {
        const QStringList fields = lines.at(r).split(QLatin1Char(','));
        ASSERT_EQ(fields.size(), rows.at(r).size()) << lines.at(r).toStdString();
        for (int c = 0; c < fields.size(); ++c) {
            // Line ends come back as the importer's one line end; ends are trimmed.
            QString expected = rows.at(r).at(c).trimmed();
            // The pairs must be replaced before the single line feeds. The other way round, "\r\n"
            // would become two carriage returns instead of one.
            expected.replace(QStringLiteral("\r\n"), QStringLiteral("\r")).replace(QLatin1Char('\n'), QLatin1Char('\r'));
            // Replace_Tide_BT undoes the escaping: tildes become commas again and backticks become
            // the line end given as second argument.
            EXPECT_EQ(GlobalModule::Replace_Tide_BT(fields.at(c), QStringLiteral("\r")), expected);
        }
    }
}

TEST_F(CsvExportTest, ACsvReaderReadsOneRecordPerLineWhereValuesBeginWithAQuote)
{
    // The quotes stand first, last, alone, doubled by an inner comma and line end, and behind
    // leading spaces, which trimming removes so that the quote comes first after all.
    const QList<QStringList> rows = {
        {QStringLiteral("\"Big Bend"), QStringLiteral("TX"), QStringLiteral("say \"hi\"")},
        {QStringLiteral("\"quoted\""), QStringLiteral("\"a, b\"\r\nc"), QStringLiteral("\"")},
        {QStringLiteral("plain"), QStringLiteral("  \"padded"), QString()},
    };
    files.answers = {folder};
    dialogs.expect(QStringLiteral("Fuel records exported: 3"));
    GlobalModule::RunExport(kFuel, kFuelColumns, 0, writing(rows));

    const QList<QStringList> read = readCsv(exported());
    ASSERT_EQ(read.size(), rows.size() + 1);
    EXPECT_EQ(read.at(0), (QStringList{QStringLiteral("0 date"), QStringLiteral("1 gallons"), QStringLiteral("2 note")}));
    for (int r = 0; r < rows.size(); ++r) {
        ASSERT_EQ(read.at(r + 1).size(), 3) << r;
        // What the reader gives is the value as escaped, quotes and all.
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(read.at(r + 1).at(c), GlobalModule::CsvText(rows.at(r).at(c))) << r << "," << c;
    }
    // Every line is one record.
    EXPECT_EQ(exported().count(QLatin1Char('\n')), rows.size() + 1);
}

// Covers two causes of a failed open with the same outcome: an error box, a count of zero, and a
// callback that never runs.
TEST_F(CsvExportTest, AFileThatCannotBeCreatedIsReportedWithTheCountZero)
{
    for (const bool folderGone : {false, true}) {
        SCOPED_TRACE(folderGone ? "the folder is gone" : "a folder has the file's name");
        const QString target = folderGone ? tempPath(QStringLiteral("gone")) : folder;
        if (!folderGone) {
            // A directory that already has the export's name keeps a file from being created
            // there. It is made in the first pass only; the second pass points to a path that
            // doesn't exist.
            ASSERT_TRUE(QDir(folder).mkdir(kFuel.fileName));
        }
        files.answers = {target};
        dialogs.expect(QStringLiteral("Sorry, I/O error creating export file"));
        dialogs.expect(QStringLiteral("Fuel records exported: 0"));
        bool read = false;
        GlobalModule::RunExport(kFuel, kFuelColumns, 0, [&](CsvExportFile&) {
            read = true;
            return ExportRead::Done;
        });
        EXPECT_FALSE(read);
        // Checked inside the loop so that a box missing in the first pass isn't made up for by the
        // second.
        dialogs.verifyAllShown();
    }
    EXPECT_FALSE(QFileInfo::exists(tempPath(QStringLiteral("gone"))));
}

TEST_F(CsvExportTest, AWriteFailureLeavesNoFileAndCountsNothing)
{
    // A file size limit makes the disk "fill up" after three records.
    const QString header = GlobalModule::CsvHeader(kFuelColumns) + QLatin1Char('\n');
    const QList<QStringList> rows(6, {QStringLiteral("1/2/2024"), QStringLiteral("12.50"), QStringLiteral("note")});
    // Counting characters gives the byte count here because the record is plain ASCII: 20
    // characters, line feed included.
    const int recordBytes = static_cast<int>(QStringLiteral("1/2/2024,12.50,note\n").size());
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Exceeding the size limit raises SIGXFSZ, which ends the process by default. Ignored, it lets
    // the write fail with an error that the export can report.
    auto* previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // The header takes 24 bytes, so the limit is 24 + 60 + 10 = 94 and falls in the middle of the
    // fourth record; all six records would need 144. Only the soft limit changes, so it can be
    // raised again afterwards.
    small.rlim_cur = static_cast<rlim_t>(header.size() + 3 * recordBytes + recordBytes / 2);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);

    files.answers = {folder};
    dialogs.expect(QStringLiteral("Sorry, I/O error creating export file"));
    dialogs.expect(QStringLiteral("Fuel records exported: 0"));
    GlobalModule::RunExport(kFuel, kFuelColumns, 0, writing(rows));

    // The limit and the signal handling apply to the whole process, so both are put back before
    // the checks and the tests that follow.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    // Hidden entries are included so that a leftover temporary file would fail the check too.
    EXPECT_TRUE(QDir(folder).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

// Every entry of the folder, hidden ones too (a temporary file would be one).
QStringList entriesOf(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

const QList<QStringList> kTwentyRows(20, {QStringLiteral("1/2/2024"), QStringLiteral("12.50"), QStringLiteral("x")});

TEST_F(CsvExportTest, AQuickExportShowsNoProgress)
{
    // The fixture's clock is moved by looks, not by real time, so the test doesn't depend on the
    // machine's speed: 21 looks of 40 ms make 840 ms.
    clock.msPerLook = 40;   // twenty records and the start: well under a second
    files.answers = {folder};
    dialogs.expect(QStringLiteral("Fuel records exported: 20"));
    GlobalModule::RunExport(kFuel, kFuelColumns, 0, writing(kTwentyRows));
    EXPECT_TRUE(progress.labels.isEmpty());
    EXPECT_TRUE(progress.updates.isEmpty());
    EXPECT_EQ(entriesOf(folder), QStringList{kFuel.fileName});
}

TEST_F(CsvExportTest, ALongExportShowsProgressAndClosesItBeforeTheCount)
{
    clock.msPerLook = 300;   // the window opens at the fourth record
    files.answers = {folder};
    dialogs.expect(QStringLiteral("Fuel records exported: 20"));
    GlobalModule::RunExport(kFuel, kFuelColumns, 0, [](CsvExportFile& file) {
        // The total is handed over before the first record, so the progress window has it when it
        // opens; it comes back in progress.totals below.
        file.setTotal(20);
        for (const QStringList& r : kTwentyRows)
            file.writeRecord(r);
        return ExportRead::Done;
    });
    EXPECT_EQ(progress.labels, QStringList{QStringLiteral("Exporting WMRL Export Fuel.csv")});
    EXPECT_EQ(progress.totals, QList<qint64>{20});
    ASSERT_FALSE(progress.updates.isEmpty());
    // Updates carry the number of records written so far. Three looks after the start make 900 ms
    // and four make 1200 ms, so the first update arrives with record 4.
    EXPECT_EQ(progress.updates.first(), 4);
    EXPECT_EQ(progress.updates.last(), 20);
    EXPECT_EQ(progress.closes, 1);
    EXPECT_EQ(exported().count(QLatin1Char('\n')), 21);
}

TEST_F(CsvExportTest, CancellingTheProgressLeavesNoFileAndKeepsTheEarlierOne)
{
    for (const bool earlier : {false, true}) {
        SCOPED_TRACE(earlier ? "an earlier export is there" : "a new file");
        if (earlier) {
            // This file object is local to the block, so its destructor flushes and closes it
            // before the export starts.
            QFile old(QDir(folder).filePath(kFuel.fileName));
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("0 date\n1/1/2020\n");
        }
        // A fresh object clears the updates and closes counted in the first pass. The cancel point
        // must be set after this, or it would be lost.
        progress = testing_support::ScriptedProgress{};
        progress.cancelAtUpdate = 2;
        clock.msPerLook = 600;
        files.answers = {folder};
        int handed = 0;
        GlobalModule::RunExport(kFuel, kFuelColumns, 0, [&](CsvExportFile& file) {
            for (const QStringList& r : kTwentyRows) {
                file.writeRecord(r);
                // Counted before failed() is looked at, so the record during which the cancel came
                // is included and the number can match the last update.
                ++handed;
                if (file.failed())
                    break;
            }
            // Done only says that reading ended without an error. The cancelled state lives in the
            // CsvExportFile, and the export is dropped in spite of this result.
            return ExportRead::Done;
        });
        EXPECT_EQ(progress.updates.size(), 2);
        EXPECT_EQ(handed, progress.updates.last());   // the records stop at the press
        EXPECT_EQ(progress.closes, 1);
        EXPECT_TRUE(dialogs.shown().empty());         // a cancel is not reported
        if (earlier) {
            EXPECT_EQ(entriesOf(folder), QStringList{kFuel.fileName});
            EXPECT_EQ(exported(), QStringLiteral("0 date\n1/1/2020\n"));
        } else {
            EXPECT_TRUE(entriesOf(folder).isEmpty());
        }
    }
}

TEST_F(CsvExportTest, AFailureMidwayLeavesNoFileAndKeepsTheEarlierOne)
{
    QFile old(QDir(folder).filePath(kFuel.fileName));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("0 date\n1/1/2020\n");
    // Closing flushes the text to disk, so the earlier export is complete before the new one runs.
    old.close();
    files.answers = {folder};
    dialogs.expect(QStringLiteral("Sorry, I/O error creating export file"));
    dialogs.expect(QStringLiteral("Fuel records exported: 0"));
    // As when a picture written beside the file fails at the eleventh record.
    GlobalModule::RunExport(kFuel, kFuelColumns, 0, [](CsvExportFile& file) {
        for (int i = 0; i < 20 && !file.failed(); ++i) {
            // Ten records have gone in by now. The eleventh is still handed over after fail(),
            // which must do no harm, and the loop condition then ends the reading.
            if (i == 10)
                file.fail();
            file.writeRecord(kTwentyRows.at(i));
        }
        return ExportRead::Done;
    });
    EXPECT_EQ(entriesOf(folder), QStringList{kFuel.fileName});
    EXPECT_EQ(exported(), QStringLiteral("0 date\n1/1/2020\n"));
}

// A file an earlier export left beside this one goes only with an export
// that is put in place: one that fails keeps the earlier pair as it was.
TEST_F(CsvExportTest, AFileToGoWithTheExportGoesOnlyOnceTheExportIsInPlace)
{
    const QString beside = QDir(folder).filePath(QStringLiteral("beside.csv"));
    // The failing pass comes first and must keep the file; the succeeding one must remove it. The
    // file is written anew in each pass, so neither depends on what the other left.
    for (const bool fails : {true, false}) {
        SCOPED_TRACE(fails ? "failed" : "written");
        QFile old(beside);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("earlier\n");
        old.close();
        files.answers = {folder};
        if (fails) {
            dialogs.expect(QStringLiteral("Sorry, I/O error creating export file"));
            dialogs.expect(QStringLiteral("Fuel records exported: 0"));
        } else {
            dialogs.expect(QStringLiteral("Fuel records exported: 1"));
        }
        GlobalModule::RunExport(kFuel, kFuelColumns, 0, [&](CsvExportFile& file) {
            // This only registers the path. The deletion waits until the export is in place, and a
            // call to fail() later in the same run cancels it.
            file.removeOnCommit(beside);
            file.writeRecord(kTwentyRows.at(0));
            // Still there while the export is written.
            EXPECT_TRUE(QFile::exists(beside));
            if (fails)
                file.fail();
            return ExportRead::Done;
        });
        dialogs.verifyAllShown();
        // The file is expected to exist exactly when the export failed.
        EXPECT_EQ(QFile::exists(beside), fails);
    }
}

// Serves the tests whose reads go through Data::MainDB. It doesn't derive from CsvExportTest, so
// these tests make their own folder.
class CsvExportReadTest : public OpenDataFixture {};

TEST_F(CsvExportReadTest, AFailedReadNamesTheTableAndTheRoutineAndLeavesNoFile)
{
    const QString folder = tempPath(QStringLiteral("exports"));
    QDir().mkpath(folder);
    files.answers = {folder, folder};
    // The box joins the error text of kFuel, the database's own message, a line feed and the
    // routine name. No count box follows a failed read.
    dialogs.expect(QStringLiteral("Error reading Fuel Table: no such table: t_missing\n"
                                  "FuelContainerControl.HandleExport_Fuel_csv"));
    const auto failingRead = [](CsvExportFile&) {
        Data::MainDB->sqlSelect(QStringLiteral("SELECT * FROM t_missing"));
        // Failed leaves the reporting to RunExport, which takes the message from the database.
        // Reported, used further down, says that the page has already shown its own box.
        return ExportRead::Failed;
    };
    GlobalModule::RunExport(kFuel, kFuelColumns, 0, failingRead);
    EXPECT_EQ(dialogs.shownTexts().size(), 1);
    EXPECT_TRUE(QDir(folder).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));

    // A page that reports through the database error box is not reported twice.
    dialogs.expect(QStringLiteral("Database Error: "));
    GlobalModule::RunExport(kFuel, kFuelColumns, 0, [](CsvExportFile&) {
        Data::MainDB->sqlSelect(QStringLiteral("SELECT * FROM t_missing"));
        modWMRDB::DisplayDatabaseError(true, QStringLiteral("FuseContainerControl.HandleExport"));
        return ExportRead::Reported;
    });
    // One box from each run: a third would mean that the second failure had been announced twice.
    EXPECT_EQ(dialogs.shownTexts().size(), 2);
}

TEST_F(CsvExportReadTest, CellsStraightFromTheRowAreWrittenAsTheirTextWouldBe)
{
    // The column has no declared type, so SQLite keeps each value in the storage class it was
    // inserted with. That lets one column hold text, NULL, a real, an integer and a blob.
    Data::MainDB->sqlExecute(QStringLiteral("CREATE TABLE t_cells (v)"));
    const QStringList texts = {QStringLiteral("plain"), QStringLiteral(" padded "), QStringLiteral("\tTab"),
                               QStringLiteral("a,b"), QStringLiteral("line\r\nend"), QStringLiteral("Caf\u00e9"),
                               QStringLiteral("\u00a0nbsp\u00a0"), QStringLiteral("\u65e5\u672c"), QString(),
                               QStringLiteral("\"Big Bend"), QStringLiteral(" \"Marfa\" ")};
    for (const QString& t : texts) {
        auto st = Data::MainDB->prepare(QStringLiteral("INSERT INTO t_cells VALUES (?)"));
        // Binding the value passes quotes and line ends through as they are, with no SQL escaping.
        st->bindText(0, t);
        st->execute();
    }
    Data::MainDB->sqlExecute(QStringLiteral("INSERT INTO t_cells VALUES (NULL), (12.5), (42), (X'41422C43')"));
    const QString folder = tempPath(QStringLiteral("cells"));
    QDir().mkpath(folder);
    QStringList written;
    for (const bool straight : {false, true}) {
        for (const bool trim : {true, false}) {
            files.answers = {folder};
            // Eleven texts and the four values inserted after them make 15 records; the NULL and
            // the empty text count as well.
            dialogs.expect(QStringLiteral("Fuel records exported: 15"));
            GlobalModule::RunExport(kFuel, {QStringLiteral("v")}, 0, [&](CsvExportFile& file) {
                // Ordering by rowid keeps the insertion order, which the checks on neighbouring
                // lines below need.
                platform::RowReader row(*Data::MainDB, QStringLiteral("SELECT v FROM t_cells ORDER BY rowid"));
                while (row.next()) {
                    if (straight)
                        file.addCell(row, 0, trim);
                    else
                        file.addCell(row.text(0), trim);
                    file.endRecord();
                }
                return ExportRead::Done;
            });
            // All four runs write to the same path, so each result is read before the next run
            // replaces it. The list ends up as text trimmed, text untrimmed, row trimmed, row
            // untrimmed.
            written << readAll(QDir(folder).filePath(kFuel.fileName));
        }
    }
    // Cells taken from the row must match those passed as text, byte for byte, for both trim
    // settings: index 2 against 0 and 3 against 1.
    EXPECT_EQ(written.at(2), written.at(0));
    EXPECT_EQ(written.at(3), written.at(1));
    // Trimming also takes off the tab and the no-break spaces, not just ordinary blanks.
    EXPECT_TRUE(written.at(0).contains(QStringLiteral("\nplain\npadded\nTab\na~b\nline`end\nCaf\u00e9\nnbsp\n")));
    EXPECT_TRUE(written.at(1).contains(QStringLiteral("\n padded \n\tTab\n")));
    EXPECT_TRUE(written.at(0).contains(QStringLiteral("\n\"\"\"Big Bend\"\n\"\"\"Marfa\"\"\"\n")));
    // Quoting looks at the cell as it will be written. Untrimmed, the Marfa value begins with a
    // space and stays unquoted; trimmed, it begins with the quote and is quoted, as the check
    // above shows.
    EXPECT_TRUE(written.at(1).contains(QStringLiteral("\n\"\"\"Big Bend\"\n \"Marfa\" \n")));
}

} // namespace
