/*
 * Checks how settings are read from disk and written back, and how the main window settles its
 * size and place. The settings tests put raw bytes in the settings file, call
 * Preferences::Initialize to load them into the shared Preferences::Prefs, look at the values, and
 * in some cases save and compare the bytes on disk. Loading has to follow writing, since Prefs
 * holds what the last load or change left there. The window tests feed tables of screens and
 * stored values to static functions of MainWindow, and one shows a real window smaller than its
 * pages.
 */
#include "app/MainWindow.h"
#include "app/Preferences.h"

#include "TestFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QWidget>

#include <algorithm>
#include <limits>
#include <optional>

namespace {

class PreferencesFileTest : public testing_support::AppFixture {
protected:
    // Prefs outlives the fixture object, so values left in it would be seen by the next test.
    void TearDown() override
    {
        Preferences::Prefs.clear();
        AppFixture::TearDown();
    }
    // Puts exactly these bytes in the settings file. A test must call Initialize again afterwards,
    // because the call in here runs before the new bytes exist. The local QFile closes on return,
    // which flushes the write before anything reads the file.
    void writeFile(const QByteArray& bytes)
    {
        Preferences::Initialize();
        QFile f(Preferences::PrefsFile());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // A file that cannot be opened gives an empty array, just as an empty file does; a comparison
    // with real text fails either way.
    QByteArray readFile()
    {
        QFile f(Preferences::PrefsFile());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(PreferencesFileTest, UnknownMembersSurviveASaveOfCompactJson)
{
    writeFile(R"({"WindowTop": 300, "SomethingNew": {"a": [1, 2]}, "SelectedVehicleName": "Toad"})");
    Preferences::Initialize();
    EXPECT_EQ(Preferences::Value(Preferences::Key::WindowTop), 300);
    EXPECT_EQ(Preferences::Value(Preferences::Key::SelectedVehicleName), QStringLiteral("Toad"));
    Preferences::Set(Preferences::Key::SelectedVehicleID, 4);
    ASSERT_TRUE(Preferences::Save());
    const QByteArray saved = readFile();
    EXPECT_FALSE(saved.contains('\n'));
    // The input has a space after each colon and comma, the saved text none, so the unknown member
    // is looked for in its compact spelling.
    EXPECT_TRUE(saved.contains(R"("SomethingNew":{"a":[1,2]})"));
    EXPECT_TRUE(saved.contains(R"("SelectedVehicleID":4)"));
}

TEST_F(PreferencesFileTest, BadFilesGiveDefaultsAndAreRewrittenWhole)
{
    // In turn: an empty file, an object cut off before its closing brace, valid JSON whose root is
    // an array, and bytes that are not UTF-8.
    for (const QByteArray& bad : {QByteArray(), QByteArray("{\"WindowTop\": 3"), QByteArray("[1,2]"),
                                  QByteArray("\xff\xfe garbage", 10)}) {
        writeFile(bad);
        Preferences::Initialize();
        EXPECT_TRUE(Preferences::Prefs.isEmpty());
        EXPECT_EQ(Preferences::Value(Preferences::Key::SelectedVehicleID), -1);
    }
    writeFile(R"({"WindowFullScreen": "yes", "WindowTop": "high"})");   // wrong kinds
    Preferences::Initialize();
    // A member of the wrong kind counts as missing: the text "yes" gives false and "high" gives
    // the default top of 120.
    EXPECT_FALSE(Preferences::Value(Preferences::Key::WindowFullScreen));
    EXPECT_EQ(Preferences::Value(Preferences::Key::WindowTop), 120);
    // With Prefs emptied, the saved file holds only WindowLeft. The two members still on disk are
    // gone afterwards, so a save writes Prefs as a whole and does not merge it with the old file.
    Preferences::Prefs.clear();
    Preferences::Set(Preferences::Key::WindowLeft, 5);
    ASSERT_TRUE(Preferences::Save());
    EXPECT_EQ(readFile(), QByteArray(R"({"WindowLeft":5})"));
}

TEST_F(PreferencesFileTest, NumbersOutsideASettingsRangeAreClamped)
{
    // The height is beyond the largest qint64, 9223372036854775807, so it tests a number that does
    // not fit the integer type, not merely one outside the setting's range.
    writeFile(R"({"WindowLeft": 1e300, "WindowTop": -1e300, "WindowWidth": -50, "WindowHeight": 12345678901234567890,
                  "SelectedVehicleID": -7, "Other": 1e300})");
    Preferences::Initialize();
    using namespace Preferences;
    EXPECT_EQ(Value(Key::WindowLeft), QWIDGETSIZE_MAX);
    EXPECT_EQ(Value(Key::WindowTop), -QWIDGETSIZE_MAX);
    EXPECT_EQ(Value(Key::WindowWidth), 0);
    EXPECT_EQ(Value(Key::WindowHeight), QWIDGETSIZE_MAX);
    EXPECT_EQ(Value(Key::SelectedVehicleID), -1);
    // Without a Key there is no range for the setting, so only the limits of qint64 apply.
    EXPECT_EQ(Preferences::IntValue(QStringLiteral("Other"), 0), std::numeric_limits<qint64>::max());
}

TEST_F(PreferencesFileTest, AHugeFileGivesDefaultsAndALinkInPlaceIsReplacedNotFollowed)
{
    // This is well-formed JSON with a usable WindowTop; its size alone, just over 1048576 bytes,
    // is what makes it rejected.
    writeFile("{\"WindowTop\": 300, \"Pad\": \"" + QByteArray(1024 * 1024, 'x') + "\"}");
    Preferences::Initialize();
    EXPECT_TRUE(Preferences::Prefs.isEmpty());

    const QString target = QDir(Preferences::SupportFolder()).filePath(QStringLiteral("../elsewhere.json"));
    {
        QFile f(target);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("{\"mine\": true}");
    }
    // QFile::link fails when the link's name is already taken, so the big file has to go first.
    QFile::remove(Preferences::PrefsFile());
    ASSERT_TRUE(QFile::link(target, Preferences::PrefsFile()));
    Preferences::Initialize();   // a link to a small regular file is read
    EXPECT_TRUE(Preferences::BoolValue(QStringLiteral("mine"), false));
    Preferences::Prefs.insert(QStringLiteral("WindowTop"), 200);
    ASSERT_TRUE(Preferences::Save());
    // The save puts a regular file where the link was; the checks below show that the link's
    // target keeps its own bytes.
    EXPECT_FALSE(QFileInfo(Preferences::PrefsFile()).isSymLink());
    // Members come out by name, not in the order they were added: capitals sort before lower case,
    // so WindowTop precedes mine.
    EXPECT_EQ(readFile(), QByteArray(R"({"WindowTop":200,"mine":true})"));
    QFile f(target);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("{\"mine\": true}"));
}

// Width and height are limited separately: a free area of 1280 x 600 keeps the usual width of 1150
// but lowers the height from 680 to 600.
TEST(FittedMinimumTest, TheLeastWindowIsNeverLargerThanTheScreensFreeArea)
{
    struct Case {
        QSize available;
        QSize least;
    };
    const Case cases[] = {
        {QSize(1920, 1050), QSize(1150, 680)},
        {QSize(1150, 680), QSize(1150, 680)},
        {QSize(960, 510), QSize(960, 510)},     // 1920 x 1080 at twice the scale, less a panel
        {QSize(1024, 740), QSize(1024, 680)},
        {QSize(1280, 600), QSize(1150, 600)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MainWindow::FittedMinimum(c.available), c.least) << c.available.width() << "x" << c.available.height();
}

class SmallScreenTest : public testing_support::AppFixture {};

TEST_F(SmallScreenTest, AWindowSmallerThanThePagesScrollsThemRatherThanSqueezeThem)
{
    MainWindow w;
    const QSize small(960, 510);
    // The minimum has to be lowered before the resize, since a widget cannot be made smaller than
    // its minimum size.
    w.setMinimumSize(MainWindow::FittedMinimum(small));
    w.resize(small);
    w.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(w.size(), small);
    auto* scroll = qobject_cast<QScrollArea*>(w.centralWidget());
    ASSERT_TRUE(scroll);
    EXPECT_GE(scroll->widget()->width(), MainWindow::kMinWidth);
    EXPECT_TRUE(scroll->horizontalScrollBar()->isVisible());
    EXPECT_TRUE(scroll->verticalScrollBar()->isVisible());
    EXPECT_EQ(scroll->focusPolicy(), Qt::NoFocus);

    // A field reached by the keyboard is scrolled into view.
    QWidget* page = qobject_cast<QStackedWidget*>(scroll->widget())->currentWidget();
    // The field ends 10 pixels from the page's right edge and 8 from its bottom, out of view until
    // the area scrolls both ways.
    auto* corner = new QLineEdit(page);
    corner->setGeometry(page->width() - 60, page->height() - 30, 50, 22);
    corner->show();
    // Keyboard focus reaches a field only in the active window, so activation comes first.
    w.activateWindow();
    corner->setFocus();
    QCoreApplication::processEvents();
    EXPECT_TRUE(scroll->viewport()->rect().contains(
        QRect(corner->mapTo(scroll->viewport(), QPoint(0, 0)), corner->size())));

    // At the usual least size there is nothing to scroll.
    w.setMinimumSize(MainWindow::FittedMinimum(QSize(1920, 1050)));
    w.resize(MainWindow::kMinWidth, MainWindow::kMinHeight);
    QCoreApplication::processEvents();
    EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(scroll->verticalScrollBar()->isVisible());
}

// A window that lies on one of the screens stays put. One that lies on none keeps its size and is
// centred on the main screen: (1920 - 1150) / 2 = 385 across and (1050 - 680) / 2 = 185 down.
TEST(RestoredGeometryTest, AWindowOffEveryScreenComesBackOnTheMainOne)
{
    const QRect main(0, 0, 1920, 1050);
    const QList<QRect> screens{main, QRect(1920, 0, 1280, 1000)};
    struct Case {
        QRect stored;
        QRect expected;
    };
    const Case cases[] = {
        {QRect(100, 120, 1150, 680), QRect(100, 120, 1150, 680)},      // on the main screen
        {QRect(2000, 150, 1150, 680), QRect(2000, 150, 1150, 680)},    // on the second screen
        {QRect(5000, 150, 1150, 680), QRect(385, 185, 1150, 680)},     // that screen is gone
        {QRect(-4000, 3000, 1150, 680), QRect(385, 185, 1150, 680)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MainWindow::RestoredGeometry(c.stored, screens, main), c.expected);
}

// Where the window opens, with a frame of a 30-pixel title bar and one-pixel
// borders: the whole frame lies on the screen's free area. The top stays at
// 120 or below where the window fits under it; where it does not the window
// moves up, and on a screen too small for it, it gets smaller.
TEST(OpeningGeometryTest, TheWholeWindowIsOnTheScreenWithItsTopAtLeast120WhereItFits)
{
    const QMargins frame(1, 30, 1, 1);
    const QList<QRect> wide{QRect(0, 0, 1920, 1050)};
    const QList<QRect> laptop{QRect(0, 27, 1366, 741)};     // 1366 x 768 under a 27-pixel panel
    const QList<QRect> scaled{QRect(0, 0, 1280, 690)};      // 1920 x 1080 at 150 %, over a panel
    const QList<QRect> two{QRect(0, 0, 1920, 1050), QRect(1920, 0, 1280, 1000)};
    // An empty left means that no position was stored, and the window is then centred across.
    const std::optional<qint64> none;
    struct Case {
        const char* what;
        QList<QRect> screens;
        std::optional<qint64> left;
        qint64 top, width, height;
        QRect expected;
    };
    // The height on the screen is the stored one plus 31 for the frame. At 900 that makes 931, and
    // 1050 - 931 = 119, one less than the usual 120. On the laptop 680 needs 711, and the area's
    // bottom at 768 gives a top of 57; 740 would need 771 of the 741 there are, so the height
    // shrinks to 710.
    const Case cases[] = {
        {"first start", wide, none, 120, 1150, 680, QRect(385, 120, 1150, 680)},
        {"top raised to 120", wide, none, 40, 1150, 680, QRect(385, 120, 1150, 680)},
        {"top kept", wide, 200, 300, 1150, 680, QRect(200, 300, 1150, 680)},
        {"wider than the screen", wide, 10, 120, 100000, 680, QRect(10, 120, 1150, 680)},
        {"moved up by the pixel that was off", wide, 100, 100, 1600, 900, QRect(100, 119, 1600, 900)},
        {"off the left edge", wide, -300, 120, 1150, 680, QRect(0, 120, 1150, 680)},
        {"laptop first start", laptop, none, 120, 1150, 680, QRect(108, 57, 1150, 680)},
        {"laptop, stored low", laptop, 108, 400, 1150, 680, QRect(108, 57, 1150, 680)},
        {"laptop, stored tall", laptop, 108, 120, 1150, 740, QRect(108, 27, 1150, 710)},
        {"large fonts first start", scaled, none, 120, 1150, 680, QRect(65, 0, 1150, 659)},
        {"large fonts, stored wide", scaled, 0, 120, 1280, 680, QRect(0, 0, 1278, 659)},
        {"second screen", two, 2000, 150, 1150, 680, QRect(2000, 150, 1150, 680)},
        {"past the second screen's edge", two, 2500, 150, 1150, 680, QRect(2048, 150, 1150, 680)},
        {"screen gone", two, 5000, 150, 1150, 680, QRect(385, 185, 1150, 680)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Across, the frame adds two pixels: on the second screen, which ends at 3200, the left
        // edge can be at most 3200 - 1152 = 2048.
        const QRect g = MainWindow::OpeningGeometry(c.left, c.top, c.width, c.height, c.screens, frame);
        EXPECT_EQ(g, c.expected);
        // The position is that of the frame's corner while the size is that of the contents, so
        // the margins are added to the size only.
        const QRect outer(g.topLeft(), g.size().grownBy(frame));
        // One single screen must hold the whole frame; lying across two of them does not count.
        EXPECT_TRUE(std::any_of(c.screens.begin(), c.screens.end(), [&](const QRect& s) { return s.contains(outer); }));
    }
}

} // namespace

