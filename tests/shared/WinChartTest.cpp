/*
 * Checks the chart window: its opening size and layout, its life as a single shared window, and
 * saving its picture as a PNG in the Desktop folder. A chart is drawn at the canvas's current
 * size, set as the canvas's backdrop and then shown, so a test that resizes the window does so
 * before drawing. Saving writes that picture to one fixed file name. The Desktop folder lies under
 * the fixture's temporary path, so results can be compared and failures staged there.
 */
#include "shared/WinChart.h"
#include "shared/qzChart.h"

#include "TestFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QImageReader>
#include <QPushButton>
#include <QStandardPaths>

#include <functional>

namespace {

class WinChartTest : public testing_support::AppFixture {
protected:
    // The window is shared through instance() and would carry its size and chart into the next
    // test. Closing alone may only schedule its deletion, and no event loop runs here, so the
    // deferred deletes are sent by hand.
    void TearDown() override
    {
        WinChart::instance()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        AppFixture::TearDown();
    }

    // What a chart routine does: draw at the canvas's size and show the picture.
    static QImage showChart(const QColor& colour)
    {
        WinChart* win = WinChart::instance();
        qzChart chart;
        const QImage pic = chart.chartColumn(win->cvsChart->width(), win->cvsChart->height(), "Fuel", 0, 10, 10,
                                             {5, 8}, {"2024", "2025"}, {"Cost"}, {colour}, 0, 1);
        win->cvsChart->setBackdrop(pic);
        win->ShowWithin();
        return pic;
    }

    QString desktop() const { return tempPath(QStringLiteral("Desktop")); }
    // The size the window opens at on the test screen.
    static QSize opening() { return WinChart::OpeningSize(QGuiApplication::primaryScreen()->availableGeometry()); }
    QString savedFile() const { return QDir(desktop()).filePath(QStringLiteral("sample-chart.png")); }
};

TEST_F(WinChartTest, OneWindowOfTheFormSizeUntilClosed)
{
    WinChart* win = WinChart::instance();
    EXPECT_EQ(WinChart::instance(), win);
    EXPECT_EQ(win->windowTitle(), "Wendmoor");
    EXPECT_EQ(win->size(), opening());
    EXPECT_EQ(win->minimumSize(), QSize(64, 64));
    EXPECT_EQ(win->maximumSize(), QSize(32000, 32000));
    EXPECT_FALSE(win->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(win->windowFlags() & Qt::WindowMinimizeButtonHint);
    const int w = opening().width();
    const int h = opening().height();
    // The margins are fixed and the canvas takes the rest: at 1500 x 800 it is 1460 x 732, with
    // Close at 1400, 758.
    EXPECT_EQ(win->cvsChart->geometry(), QRect(20, 14, w - 40, h - 68));
    EXPECT_EQ(win->exitBtn->geometry(), QRect(w - 100, h - 42, 80, 22));
    EXPECT_EQ(win->saveBtn->geometry(), QRect(w - 192, h - 42, 80, 22));
    EXPECT_EQ(win->exitBtn->text(), "Close");
    EXPECT_EQ(win->saveBtn->text(), "Save PNG");
    EXPECT_EQ(win->saveBtn->focusPolicy(), Qt::NoFocus);

    showChart(Qt::red);
    // A size other than the opening one, so the checks below show that a new window doesn't take
    // over the old one's size.
    win->resize(700, 500);
    win->exitBtn->click();
    WinChart* next = WinChart::instance();
    EXPECT_NE(next, win);
    EXPECT_EQ(next->size(), opening());
    EXPECT_EQ(next->cvsChart->size(), opening() - QSize(40, 68));
    EXPECT_TRUE(next->cvsChart->Backdrop().isNull());
}

TEST(WinChartOpeningSize, TheFormSizeWhereTheScreenHoldsItElseTheScreensFreeArea)
{
    const struct {
        QRect area;
        QSize size;
    } cases[] = {
        {QRect(0, 0, 1920, 1053), QSize(1500, 800)},
        {QRect(0, 27, 1366, 741), QSize(1350, 701)},   // a laptop under a top panel
        {QRect(0, 0, 1280, 690), QSize(1264, 650)},
        {QRect(1920, 0, 1600, 900), QSize(1500, 800)},   // a second screen
        {QRect(0, 0, 60, 60), QSize(64, 64)},
        {QRect(), QSize(1500, 800)},   // no screen known
    };
    for (const auto& c : cases)
        EXPECT_EQ(WinChart::OpeningSize(c.area), c.size) << c.area.width() << "x" << c.area.height();
}

TEST_F(WinChartTest, ShownWithinAnOwnerStaysModeless)
{
    QWidget owner;
    owner.show();
    WinChart* win = WinChart::instance();
    win->ShowWithin(&owner);
    EXPECT_TRUE(win->isVisible());
    // Giving a widget a parent normally embeds it, so it must be kept a window of its own here.
    EXPECT_TRUE(win->isWindow());
    EXPECT_EQ(win->parentWidget(), &owner);
    EXPECT_EQ(win->windowModality(), Qt::NonModal);
    EXPECT_EQ(win->size(), opening());
}

TEST_F(WinChartTest, ChartAfterEnlargingIsDrawnAndSavedAtTheCanvasSize)
{
    // Stops the test before anything is written if the Desktop location isn't the temporary one.
    ASSERT_EQ(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation), desktop());
    ASSERT_FALSE(QFileInfo::exists(desktop()));

    WinChart* win = WinChart::instance();
    win->show();
    win->resize(1800, 1000);
    EXPECT_EQ(win->cvsChart->size(), QSize(1760, 932));
    EXPECT_EQ(win->exitBtn->geometry().topLeft(), QPoint(1700, 958));

    const QImage pic = showChart(Qt::red);
    win->saveBtn->click();

    // The missing Desktop folder was made.
    QImage saved;
    ASSERT_TRUE(saved.load(savedFile(), "png"));
    EXPECT_EQ(saved.size(), QSize(1760, 932));
    // The file may load in another pixel format, and images of different formats don't compare
    // equal, so it is brought to RGB32 first.
    EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32), pic);
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(WinChartTest, SaveWithoutAChartWritesNothing)
{
    // No chart was set, so the canvas has no backdrop to save.
    WinChart::instance()->saveBtn->click();
    EXPECT_FALSE(QFileInfo::exists(savedFile()));
}

TEST_F(WinChartTest, SecondSaveReplacesTheFirstChart)
{
    WinChart* win = WinChart::instance();
    showChart(Qt::red);
    win->saveBtn->click();
    win->show();
    // A smaller size than the first chart's, 900 - 40 by 600 - 68, so a leftover of the first file
    // would show in the size as well as the colour.
    win->resize(900, 600);
    const QImage second = showChart(Qt::blue);
    win->saveBtn->click();

    QImage saved;
    ASSERT_TRUE(saved.load(savedFile(), "png"));
    EXPECT_EQ(saved.size(), QSize(860, 532));
    EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32), second);
    EXPECT_EQ(QDir(desktop()).entryList(QDir::Files), QStringList{"sample-chart.png"});
}

TEST_F(WinChartTest, FailedSaveShowsAMessageAndKeepsTheWindow)
{
    struct Row {
        const char* name;
        // Puts an obstacle in the way of the save. It returns nothing because a fatal assertion
        // inside it can only leave a void function.
        std::function<void(const QString& desktop)> block;
    };
    const Row rows[] = {
        {"Desktop is a file",
         [](const QString& d) {
             QFile f(d);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
         }},
        {"target is a folder", [](const QString& d) { ASSERT_TRUE(QDir().mkpath(d + "/sample-chart.png")); }},
    };
    for (const Row& r : rows) {
        // One row leaves a file at the Desktop path and the other a folder. Each needs its own way
        // of removal, so both are tried before the next obstacle is set up.
        QDir(desktop()).removeRecursively();
        QFile::remove(desktop());
        r.block(desktop());

        // The window stays open after a failed save, so the second row goes on with the same one.
        WinChart* win = WinChart::instance();
        showChart(Qt::red);
        dialogs.expect("could not be saved");
        EXPECT_NO_THROW(win->saveBtn->click()) << r.name;
        dialogs.verifyAllShown();
        ASSERT_FALSE(dialogs.shown().empty()) << r.name;
        // The message has to name the full path of the file that couldn't be written.
        EXPECT_TRUE(dialogs.shown().back().text.contains(savedFile())) << r.name;
        EXPECT_TRUE(log.lines.last().startsWith("WinChart.saveBtn_Action")) << r.name;
        EXPECT_TRUE(win->isVisible()) << r.name;
    }
}

} // namespace
