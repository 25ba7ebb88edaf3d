/*
 * Checks list printing at three levels. Whole prints go through print() or HandleLBPrint, with the
 * fixture's scripted printer, progress and clock standing in for the real ones, and their pages
 * are counted in the PDF written. The sharing out of column widths is checked by plain numbers.
 * The drawing steps are run one at a time on an 800 by 600 image, whose pixels then show where
 * text and shading landed. In those layout tests `printer` is the ListboxPrinter under test and
 * hides the fixture's scripted printer of the same name.
 */
#include "shared/ListboxPrinter.h"

#include "platform/widgets/ListBox.h"

#include "TestFixture.h"

#include <QFile>
#include <QFontMetricsF>
#include <QPainter>
#include <QRegularExpression>

#include <cmath>

using platform::ListBox;

namespace {

// Pages as the PDF file itself counts them.
int pdfPages(const QString& path)
{
    // Gives -1 for a file that cannot be opened, which matches no expected page count.
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    // The word boundary keeps "/Type /Pages", the node that groups the pages, from being counted
    // as a page. Latin-1 turns each byte into one character, so binary data in the file does no
    // harm.
    return int(QString::fromLatin1(f.readAll()).count(QRegularExpression(QStringLiteral("/Type\\s*/Page\\b"))));
}

class ListboxPrinterTest : public testing_support::AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        list.SetColumnCount(3);
        list.SetHeading(0, QStringLiteral("Date"));
        list.SetHeading(1, QStringLiteral("Location"));
        list.SetHeading(2, QStringLiteral("Cost"));
        list.resize(420, 300);
        list.show();
        setWidths(QStringLiteral("100,200,100"));
    }

    void setWidths(const QString& widths)
    {
        list.SetColumnWidths(widths);
        // Qt sends no resize event for a size the widget already has, so the width goes to 421 and
        // back to make the list lay itself out with the new column widths.
        list.resize(421, 300);
        list.resize(420, 300);
    }

    void addRows(int n)
    {
        // The day wraps after 28 to stay a valid date: row 27 is 3/28/2025 and row 28 is 3/1/2025
        // again.
        for (int i = 0; i < n; ++i)
            list.AddRow(QStringList{QStringLiteral("3/%1/2025").arg(i % 28 + 1), QStringLiteral("Quartzsite"),
                                    QStringLiteral("$%1.00").arg(i)});
    }

    ListBox list;
};

// Where the printer's parts are drawn, on a plain picture in place of a page.
class ListboxPrinterLayoutTest : public ListboxPrinterTest {
protected:
    void SetUp() override
    {
        ListboxPrinterTest::SetUp();
        // A new QImage holds undefined pixels, which inkSpan could take for text.
        page.fill(Qt::white);
        painter.begin(&page);
        // The layout tests call the drawing steps without print(), so the painter, the list and
        // the page size are supplied here.
        printer.g = &painter;
        printer.source = &list;
        printer.pgWidth = page.width();
        printer.pgHeight = page.height();
    }
    void TearDown() override
    {
        painter.end();
        ListboxPrinterTest::TearDown();
    }

    // Leftmost and rightmost columns of text pixels within [x0, x1) and [y0, y1).
    std::pair<int, int> inkSpan(int x0, int x1, int y0, int y1) const
    {
        // Both stay -1 when nothing is found. The limit of 160 lies well below the 245 grey of
        // shaded rows, so shading alone is not taken for text.
        int left = -1, right = -1;
        for (int x = x0; x < x1; ++x)
            for (int y = y0; y < y1; ++y)
                if (qGray(page.pixel(x, y)) < 160) {
                    if (left < 0)
                        left = x;
                    right = x;
                    // One dark pixel settles the column, so the scan moves on to the next x.
                    break;
                }
        return {left, right};
    }

    QImage page = QImage(800, 600, QImage::Format_RGB32);
    QPainter painter;
    ListboxPrinter printer;
};

TEST_F(ListboxPrinterTest, AListTooLongForTwoPagesPrintsOnThree)
{
    // The large font makes 70 rows overflow two pages.
    QFont big = list.font();
    big.setPointSize(20);
    list.setFont(big);
    addRows(70);

    ListboxPrinter lp;
    int headerCalls = 0;
    // Counts its calls to show that the header hook runs once for each page.
    lp.DrawHeader = [&headerCalls](QPainter&) {
        ++headerCalls;
        return qint64(0);
    };
    lp.print(&list, true, QStringLiteral("Trip Log"));
    EXPECT_EQ(printer.pageSetups, 1);
    EXPECT_EQ(printer.titles, QStringList{"Trip Log"});
    EXPECT_EQ(printer.pageCount, 3);
    EXPECT_EQ(pdfPages(printer.lastFile), 3);
    EXPECT_EQ(lp.PageNo, 3);
    EXPECT_EQ(headerCalls, 3);
    EXPECT_EQ(list.ListCount(), 70);   // the list is only read
}

TEST_F(ListboxPrinterTest, EmptyListsAndHiddenColumnsPrintOnePage)
{
    // A width of 0 hides a column, and `fit` is passed on as the last argument of HandleLBPrint.
    struct Case {
        const char* what;
        QString widths;
        int rows;
        bool fit;
    };
    const Case cases[] = {
        {"no rows", QStringLiteral("100,200,100"), 0, true},
        {"every column hidden", QStringLiteral("0,0,0"), 5, true},
        {"every column hidden, no rows", QStringLiteral("0,0,0"), 0, true},
        {"at screen widths", QStringLiteral("100,200,100"), 5, false},
    };
    for (const Case& c : cases) {
        // The list is shared by the cases, so rows of the one before must go first.
        list.DeleteAllRows();
        setWidths(c.widths);
        addRows(c.rows);
        GlobalModule::HandleLBPrint(&list, QStringLiteral("Vehicles"), c.fit);
        EXPECT_EQ(printer.pageCount, 1) << c.what;
        EXPECT_EQ(pdfPages(printer.lastFile), 1) << c.what;
    }
}

TEST(FitWidthsTest, ColumnsTakeTheirTextsWidthAndBreakOnlyBetweenWords)
{
    using Need = ListboxPrinter::ColumnNeed;
    // Each need gives the width of a column's text on one line, the width of its longest word, and
    // whether the column is shown.
    struct Case {
        const char* what;
        QList<Need> needs;
        qint64 page;
        bool fill;
        QList<qint64> widths;
    };
    // Spreading scales by page over total: 100 * 500 / 250 = 200. When the lines need 700 of 500,
    // the words take 100 + 50 and the remaining 350 is shared by what each column still lacks, 300
    // and 250: 100 + 300 * 350 / 550 = 290 and 50 + 250 * 350 / 550 = 209, fractions dropped. When
    // even the words need 600 of 300, they are halved to 200 and 100.
    const Case cases[] = {
        {"all fit on one line", {{100, 50, true}, {150, 60, true}, {80, 80, false}}, 500, false, {100, 150, 0}},
        {"all fit, spread over the page", {{100, 50, true}, {150, 60, true}, {80, 80, false}}, 500, true, {200, 300, 0}},
        {"too wide: words kept whole, the rest shared", {{400, 100, true}, {300, 50, true}}, 500, false, {290, 209}},
        {"too wide even filling", {{400, 100, true}, {300, 50, true}}, 500, true, {290, 209}},
        {"words alone too wide: scaled down", {{600, 400, true}, {600, 200, true}}, 300, false, {200, 100}},
        {"a word wider than its line counts as the line", {{10, 40, true}}, 500, false, {40}},
        {"nothing shown", {{100, 50, false}}, 500, true, {0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ListboxPrinter::fitWidths(c.needs, c.page, c.fill), c.widths) << c.what;
}

TEST_F(ListboxPrinterTest, APrintedColumnHoldsItsLongestWordWhateverItsScreenWidth)
{
    setWidths(QStringLiteral("100,20,100"));   // "Location" and its cells would break mid-word
    list.AddRow(QStringList{QStringLiteral("3/1/2025"), QStringLiteral("Completed"), QStringLiteral("$1.00")});
    list.AddRow(QStringList{QStringLiteral("3/2/2025"), QStringLiteral("Quartzsite Arizona"), QStringLiteral("$2.00")});
    for (const bool fit : {false, true}) {
        ListboxPrinter lp;
        lp.print(&list, fit, QStringLiteral("Service"));
        const QList<qint64> widths = lp.PrintedWidths();
        ASSERT_EQ(widths.size(), 3);
        // Uses the list's point size as a pixel size, so the expected widths do not depend on the
        // screen's resolution.
        QFont f(list.font().family());
        f.setPixelSize(list.font().pointSize());
        const QFontMetricsF m(f);
        // The 6 covers the cell's insets, 3 on each side. Without them the word would fit the
        // column but not the room left inside it.
        EXPECT_GE(double(widths[1]), m.horizontalAdvance(QStringLiteral("Quartzsite")) + 6) << fit;
        EXPECT_GE(double(widths[1]), m.horizontalAdvance(QStringLiteral("Completed")) + 6) << fit;
        EXPECT_GE(double(widths[0]), m.horizontalAdvance(QStringLiteral("3/2/2025")) + 6) << fit;
        // Fitting fills the page width; otherwise each column is no wider than its text.
        const qint64 total = widths[0] + widths[1] + widths[2];
        // The 8 in the unfitted case allows the 6 of insets and 2 more for rounding.
        if (fit)
            EXPECT_GT(total, 500);
        else
            EXPECT_LT(double(widths[1]), m.horizontalAdvance(QStringLiteral("Quartzsite Arizona")) + 8);
    }
}

TEST_F(ListboxPrinterTest, ALongPrintShowsItsProgressAndACancelPrintsNothing)
{
    addRows(40);
    // Each look at the clock moves it on by 300 ms, so this short list counts as a long print and
    // the progress window opens.
    clock.msPerLook = 300;
    GlobalModule::HandleLBPrint(&list, QStringLiteral("Service"), true);
    ASSERT_EQ(progress.labels, QStringList{QStringLiteral("Printing Service")});
    // Each of the 40 rows is counted twice, once when measured and once when painted.
    EXPECT_EQ(progress.totals, QList<qint64>{80});
    EXPECT_TRUE(progress.cancellable.at(0));
    EXPECT_EQ(progress.updates.last(), 80);
    EXPECT_FALSE(progress.open_);
    EXPECT_EQ(printer.aborts, 0);
    EXPECT_TRUE(QFile::exists(printer.lastFile));

    // Cancelled while measuring, then while painting: nothing is printed.
    for (const int at : {2, 50}) {
        // A new script drops the updates of the run before, so the size checked below counts this
        // run alone. Update 2 falls in the measuring half, 1 to 40, and update 50 in the painting
        // half, 41 to 80.
        progress = testing_support::ScriptedProgress{};
        progress.cancelAtUpdate = at;
        GlobalModule::HandleLBPrint(&list, QStringLiteral("Service"), true);
        // No update may follow the one that was cancelled.
        EXPECT_EQ(progress.updates.size(), at);
        EXPECT_FALSE(progress.open_);
        EXPECT_FALSE(QFile::exists(printer.lastFile)) << at;
    }
    // One abort for each cancelled run; the completed print above added none.
    EXPECT_EQ(printer.aborts, 2);
}

TEST_F(ListboxPrinterTest, CancellingEitherDialogPrintsNothing)
{
    addRows(3);
    printer.cancelPageSetup = true;
    GlobalModule::HandleLBPrint(&list, QStringLiteral("Vendors"), true);
    // Cancelling the page setup stops the job before any title reaches the printer.
    EXPECT_TRUE(printer.titles.isEmpty());
    printer.cancelPageSetup = false;
    printer.cancelPrint = true;
    GlobalModule::HandleLBPrint(&list, QStringLiteral("Vendors"), true);
    // This time the title is recorded, so the job got past the page setup, but the cancel leaves
    // no file.
    EXPECT_EQ(printer.titles.size(), 1);
    EXPECT_TRUE(printer.lastFile.isEmpty());
}

TEST_F(ListboxPrinterLayoutTest, ColumnsAreScaledAndHiddenOnesTakeNoRoom)
{
    struct Case {
        QString widths;
        float scale;
        QList<qint64> positions;
    };
    // A column starts at the sum of the scaled widths before it: at scale 2 the third is at 200 +
    // 400 = 600. A hidden second column adds nothing, so it and the third both start at 200. At
    // 1.5 each 33 becomes 49, which puts the third at 98, not at the 99 that rounding the sum
    // would give.
    const Case cases[] = {
        {QStringLiteral("100,200,100"), 1.0f, {0, 100, 300}},
        {QStringLiteral("100,200,100"), 2.0f, {0, 200, 600}},
        {QStringLiteral("100,0,100"), 2.0f, {0, 200, 200}},
        {QStringLiteral("33,33,33"), 1.5f, {0, 49, 98}},   // each width truncated
    };
    for (const Case& c : cases) {
        setWidths(c.widths);
        // Starts with a stale entry to show that the headers replace the list and do not add to
        // it.
        QList<qint64> positions{99};
        const qint64 rowsStart = printer.printHeaders(0, painter, c.scale, positions, QStringLiteral("Trip Log"));
        EXPECT_EQ(positions, c.positions) << c.widths.toStdString();
        EXPECT_GT(rowsStart, 20);
        EXPECT_LT(rowsStart, 60);
    }
    // Four cases, each with a title, and each title moves the page number on by one.
    EXPECT_EQ(printer.PageNo, 4);

    // Without a title: no title line and no page count; headings still at 20.
    page.fill(Qt::white);
    QList<qint64> positions{5, 6};
    EXPECT_EQ(printer.printTitle(positions, QString()), 0);
    EXPECT_EQ(positions, (QList<qint64>{5, 6}));
    EXPECT_EQ(printer.PageNo, 4);
    EXPECT_EQ(inkSpan(0, 800, 0, 19), std::make_pair(-1, -1));
    EXPECT_GT(printer.printHeaders(0, painter, 1.0f, positions, QString()), 20);
}

TEST_F(ListboxPrinterLayoutTest, AHeadingNarrowerThanItsColumnIsCentredOnOneLine)
{
    QList<qint64> positions;
    // The reference height: with the fixture's 200-wide column, "Location" stays on one line.
    const qint64 oneLine = printer.printHeaders(0, painter, 1.0f, positions, QStringLiteral("Trip Log"));
    // Measured against the image, because its resolution decides how many pixels a point size
    // comes to.
    const double text = QFontMetricsF(painter.font(), painter.device()).horizontalAdvance(QStringLiteral("Location"));
    struct Case {
        int width;       // of the "Location" column
        bool oneLine;    // the heading stays on one line
    };
    const int fits = int(std::ceil(text));
    // The first three widths leave less than 6 pixels over the text, too little for an inset of 3
    // on both sides, and the heading must still not wrap. The whole column width decides, not the
    // width inside the insets.
    const Case cases[] = {
        {fits + 1, true}, {fits + 3, true}, {fits + 5, true}, {fits + 40, true},
        {fits - 2, false},   // wider than its column: starts 3 inside and wraps
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        setWidths(QStringLiteral("100,%1,100").arg(c.width));
        page.fill(Qt::white);
        const qint64 rowsStart = printer.printHeaders(0, painter, 1.0f, positions, QStringLiteral("Trip Log"));
        if (c.oneLine) {
            EXPECT_EQ(rowsStart, oneLine);
            // The column starts at 100, after the first one, and half the spare room goes to the
            // left: a text 50 wide in a column of 60 would start at 105.
            const int expectedLeft = 100 + int((c.width - text) / 2);
            // Starts at 21 to keep the title out of the scan, and stops just short of the rows.
            const auto [left, right] = inkSpan(100, 100 + c.width, 21, int(rowsStart) - 1);
            // The margins allow for rounding and for the small gap before a letter's first dark
            // pixel.
            EXPECT_GE(left, expectedLeft - 1);
            EXPECT_LE(left, expectedLeft + 2);
            EXPECT_LT(right, 100 + c.width);
        } else {
            EXPECT_GT(rowsStart, oneLine);
        }
    }
}

TEST_F(ListboxPrinterLayoutTest, EvenRowsAreShadedAndCellsKeepTheirInsets)
{
    list.SetColumnAlignment(1, ListBox::Alignment::Center);
    list.SetColumnAlignment(2, ListBox::Alignment::Right);
    list.AddRow(QStringList{QStringLiteral("Even"), QStringLiteral("A location far wider than its column"),
                            QStringLiteral("$12.00")});
    list.AddRow(QStringList{QStringLiteral("Odd"), QStringLiteral("Elko"), QStringLiteral("$7.00")});

    qint64 h0 = 0, h1 = 0, wrapped = 0;
    // The arguments are row, column, painter, x, y and width; the height comes back in the last
    // one. The wrapping cell gets a variable of its own, so its height does not mix with that of
    // the one-line cells.
    printer.printCell(0, 0, painter, 10, 100, 100, h0);
    printer.printCell(0, 2, painter, 300, 100, 100, h0);
    printer.printCell(1, 0, painter, 10, 200, 100, h1);
    printer.printCell(0, 1, painter, 500, 300, 80, wrapped);

    // x = 105 is near the right edge of the cell, clear of the short text, so the pixel shows the
    // background.
    EXPECT_EQ(page.pixel(105, 101), qRgb(245, 245, 245));   // row 0: shaded
    EXPECT_EQ(page.pixel(105, 201), qRgb(255, 255, 255));   // row 1: not
    EXPECT_EQ(h0, h1);
    // At least three lines' worth, with 3 pixels of slack.
    EXPECT_GE(wrapped, 3 * h0 - 3);   // wrapped onto further lines, taller

    const auto [leftLeft, leftRight] = inkSpan(10, 110, 100, 100 + int(h0));
    // The cell starts at 10 and its text 3 further in; the 2 above that allow for the gap before
    // the first letter. The right-aligned cell ends at 400, so its text must end by 397.
    EXPECT_GE(leftLeft, 13);
    EXPECT_LE(leftLeft, 15);
    const auto [rightLeft, rightRight] = inkSpan(300, 400, 100, 100 + int(h0));
    EXPECT_LE(rightRight, 397);
    EXPECT_GE(rightRight, 394);
    // Scans to 600, past the column's end at 580, so that text running over would be seen.
    const auto [centreLeft, centreRight] = inkSpan(500, 600, 300, 300 + int(wrapped));
    EXPECT_GE(centreLeft, 503);   // too wide to centre: starts inside the column
    EXPECT_LE(centreLeft, 505);
    EXPECT_LE(centreRight, 583);
    (void)leftRight;
    (void)rightLeft;
}

TEST_F(ListboxPrinterLayoutTest, CellStylesComeFromTheList)
{
    list.AddRow(QStringList{QStringLiteral("WWWW"), QString(), QString()});
    list.AddRow(QStringList{QStringLiteral("WWWW"), QString(), QString()});
    QFont bold;
    bold.setBold(true);
    list.SetCellFont(1, 0, bold);
    qint64 h = 0;
    printer.printCell(0, 0, painter, 0, 100, 200, h);
    printer.printCell(1, 0, painter, 0, 200, 200, h);
    // The text is the same in both rows, so only the bold font set for row 1 can carry its ink
    // further right.
    EXPECT_GT(inkSpan(0, 200, 200, 200 + int(h)).second, inkSpan(0, 200, 100, 100 + int(h)).second);
}

} // namespace
