/*
 * Prints a ListBox through platform::printer() and checks the outcome from several sides. The
 * fixture's printer hands a paged device to the callback, where printRows draws the rows and
 * counts its pages; that count must agree with the fixture's own and with the one pdfPages finds
 * in the written file. The remaining tests check that a cancelled dialog, or no installed printer,
 * gives false without running the callback.
 */
#include "platform/Seams.h"
#include "platform/widgets/ListBox.h"

#include "TestFixture.h"

#include <QFile>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QRegularExpression>

using platform::ListBox;

namespace {

// Pages as a PDF file counts them.
int pdfPages(const QString& path)
{
    QFile f(path);
    // No real count is -1, so a missing file fails the comparison.
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QString text = QString::fromLatin1(f.readAll());
    // The word boundary keeps "/Type /Pages", the node that groups pages in a PDF, from being
    // counted as a page.
    return static_cast<int>(text.count(QRegularExpression(QStringLiteral("/Type\\s*/Page\\b"))));
}

// A plain list printout: one line per row, a new page when the next line
// would pass the printable area.
int printRows(QPagedPaintDevice& device, const ListBox& list, int lineHeight)
{
    QPainter p(&device);
    const QRect area = device.pageLayout().paintRectPixels(device.logicalDpiX());
    int y = 0;
    int pages = 1;
    for (const QStringList& row : list.Rows()) {
        // With a height of 1000 and lines of 20, the fiftieth line ends at exactly 1000 and still
        // fits; the next would end at 1020 and starts a new page.
        if (y + lineHeight > area.height()) {
            device.newPage();
            ++pages;
            y = 0;
        }
        p.drawText(0, y + lineHeight, row.join(QLatin1Char(' ')));
        y += lineHeight;
    }
    return pages;
}

class PrinterTest : public testing_support::AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        list.SetColumnCount(2);
        for (int i = 0; i < 120; ++i)
            list.AddRow(QStringList{QStringLiteral("Row %1").arg(i), QString::number(i * 1.5)});
    }

    ListBox list;
};

TEST_F(PrinterTest, AListPrintsToAPdfPageByPage)
{
    ASSERT_TRUE(platform::printer().pageSetup());
    int drawn = 0;
    const bool printed = platform::printer().print(QStringLiteral("Vehicles"), [&](QPagedPaintDevice& device) {
        // 50 lines to a page: 120 rows need three.
        const QRect area = device.pageLayout().paintRectPixels(device.logicalDpiX());
        // The division rounds down, so slightly more than 50 lines may fit. 120 rows take three
        // pages for anything from 40 to 59 lines.
        drawn = printRows(device, list, area.height() / 50);
    });
    EXPECT_TRUE(printed);
    EXPECT_EQ(drawn, 3);
    EXPECT_EQ(printer.pageCount, 3);
    EXPECT_EQ(pdfPages(printer.lastFile), 3);
    EXPECT_EQ(printer.titles, QStringList{"Vehicles"});
    EXPECT_EQ(printer.pageSetups, 1);
}

TEST_F(PrinterTest, CancelledDialogsPrintNothing)
{
    printer.cancelPageSetup = true;
    EXPECT_FALSE(platform::printer().pageSetup());
    printer.cancelPrint = true;
    bool painted = false;
    EXPECT_FALSE(platform::printer().print(QStringLiteral("Trip Log"), [&](QPagedPaintDevice&) { painted = true; }));
    EXPECT_FALSE(painted);
    EXPECT_TRUE(printer.lastFile.isEmpty());
}

// A plain TEST, so AppFixture does not set up its printer here.
TEST(PrinterSeam, WithoutOneInstalledNothingIsPrintedAndNothingWaits)
{
    bool painted = false;
    EXPECT_FALSE(platform::printer().pageSetup());
    EXPECT_FALSE(platform::printer().print(QStringLiteral("x"), [&](QPagedPaintDevice&) { painted = true; }));
    EXPECT_FALSE(painted);
}

} // namespace
