/*
 * Checks the fuel help window's form, its text, how it follows a resize, and its life as one
 * shared object. Each test fetches the window through instance(), and TearDown deletes it so that
 * no size, parent or visibility carries over to the next test. The last test goes through a whole
 * use: shown over a main window, asked for twice, closed with its button and shown again.
 */
#include "shared/FuelHelpWin.h"

#include "TestFixture.h"
#include "UserInput.h"

#include <QLabel>
#include <QPointer>
#include <QToolButton>

using namespace testing_support;

namespace {

class FuelHelpWinTest : public AppFixture {
protected:
    void TearDown() override
    {
        delete FuelHelpWin::instance();
        AppFixture::TearDown();
    }
    static void press(QAbstractButton* b) { click(b, b->rect().center()); }
};

TEST_F(FuelHelpWinTest, FormAndText)
{
    FuelHelpWin* w = FuelHelpWin::instance();
    EXPECT_EQ(w->windowTitle(), "Vehicle Fuel - Entry Help");
    EXPECT_EQ(w->size(), QSize(619, 435));
    EXPECT_TRUE(w->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(w->frameShape(), QFrame::Box);
    // Differing limits mean the window can be resized, although it has no frame.
    EXPECT_NE(w->minimumSize(), w->maximumSize());
    EXPECT_EQ(w->info->geometry(), QRect(20, 14, 579, 401));
    EXPECT_EQ(w->BevelButton1->geometry(), QRect(539, 393, 60, 22));
    EXPECT_EQ(w->BevelButton1->text(), "Close");
    EXPECT_EQ(w->info->textInteractionFlags(), Qt::NoTextInteraction);
    EXPECT_TRUE(w->info->alignment() & Qt::AlignLeft);

    const QStringList paragraphs = w->info->text().split(QStringLiteral("\n\n"));
    // Stops the test here if the count is off, since the checks below index up to paragraph 7.
    ASSERT_EQ(paragraphs.size(), 8);
    EXPECT_EQ(paragraphs[0], "First entry for a vehicle: ");
    EXPECT_EQ(paragraphs[2], "Subsequence entrie for Vehicle:");
    EXPECT_EQ(paragraphs[5], "List is sorted by odometer reading by vehicle name.");
    EXPECT_TRUE(paragraphs[1].endsWith("in the calculation of performance of your vehicle."));
    EXPECT_TRUE(paragraphs[7].startsWith("EXCLUDE: This entry will be excluded from all totals and averages."));

    // The text fills the window as it grows; Close stays at its corner.
    w->ShowWithin(nullptr);
    // Grows the window by 200 by 100. The text takes up all of it, 579 + 200 = 779 and 401 + 100 =
    // 501, while Close keeps its size and moves by the same amounts, to 739 and 493.
    w->resize(819, 535);
    EXPECT_EQ(w->info->geometry(), QRect(20, 14, 779, 501));
    EXPECT_EQ(w->BevelButton1->geometry(), QRect(739, 493, 60, 22));
}

TEST_F(FuelHelpWinTest, TheWholeTextShowsAboveClose)
{
    // 14 is a pixel size, as every size the program's forms give: at 14 points
    // the last paragraphs ran under Close and off the window's foot.
    FuelHelpWin* w = FuelHelpWin::instance();
    EXPECT_EQ(w->info->font().pixelSize(), 14);
    EXPECT_LE(w->info->y() + w->info->heightForWidth(w->info->width()), w->BevelButton1->y());
}

TEST_F(FuelHelpWinTest, OneWindowHiddenByCloseAndShownAgain)
{
    QWidget mainWindow;
    mainWindow.show();
    // A QPointer turns null when its object is deleted, which lets the check after Close tell a
    // hidden window from a destroyed one.
    QPointer<FuelHelpWin> w = FuelHelpWin::instance();
    w->ShowWithin(&mainWindow);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->parentWidget(), &mainWindow);
    EXPECT_TRUE(w->isWindow());
    EXPECT_EQ(w->windowModality(), Qt::NonModal);

    FuelHelpWin::instance()->ShowWithin(&mainWindow);   // a second "?"
    EXPECT_EQ(FuelHelpWin::instance(), w.data());

    press(w->BevelButton1);
    settle();
    ASSERT_FALSE(w.isNull());
    EXPECT_FALSE(w->isVisible());
    const QString text = w->info->text();
    FuelHelpWin::instance()->ShowWithin(&mainWindow);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->info->text(), text);
    // A Qt parent deletes its children, and mainWindow is destroyed when this body ends, before
    // TearDown.
    w->setParent(nullptr);   // outlives this main window
}

} // namespace
