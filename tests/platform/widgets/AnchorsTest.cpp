#include "platform/widgets/Anchors.h"

#include "TestFixture.h"
#include "UserInput.h"

#include <QCoreApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QWidget>

#include <memory>
#include <ostream>

using namespace platform;

// Readable frames in failure messages.
void PrintTo(const QRect& r, std::ostream* os)
{
    *os << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
}

namespace {

struct FrameCase {
    const char* what;
    QRect design;
    Locks locks;
    QSize size;   // the container's, laid out at 1078 x 800
    QRect expected;
};

class AnchoredFrames : public ::testing::TestWithParam<FrameCase> {};

TEST_P(AnchoredFrames, KeepTheLockedMargins)
{
    const FrameCase& c = GetParam();
    EXPECT_EQ(AnchoredFrame(c.design, QSize(1078, 800), c.size, c.locks), c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Locks, AnchoredFrames,
    ::testing::Values(
        // The Inventory page at the main window's minimum size.
        FrameCase{"all four edges", {0, 220, 646, 580}, LockLeft | LockTop | LockRight | LockBottom,
                  {1150, 680}, {0, 220, 718, 460}},
        FrameCase{"top, right, bottom", {646, 37, 432, 727}, LockTop | LockRight | LockBottom,
                  {1150, 680}, {718, 37, 432, 607}},
        FrameCase{"right and bottom", {978, 760, 80, 20}, LockRight | LockBottom, {1150, 680}, {1050, 640, 80, 20}},
        FrameCase{"left and top stay", {20, 30, 100, 22}, LockLeft | LockTop, {1500, 1000}, {20, 30, 100, 22}},
        FrameCase{"no lock stays", {20, 30, 100, 22}, 0, {500, 400}, {20, 30, 100, 22}},
        FrameCase{"right only moves", {900, 30, 100, 22}, LockRight, {1178, 700}, {1000, 30, 100, 22}},
        FrameCase{"bottom only moves", {10, 700, 50, 50}, LockBottom, {1078, 900}, {10, 800, 50, 50}},
        FrameCase{"stretch never below zero", {0, 0, 600, 700}, LockLeft | LockTop | LockRight | LockBottom,
                  {300, 50}, {0, 0, 0, 0}}));

class AnchorsTest : public testing_support::AppFixture {};

TEST_F(AnchorsTest, ControlsFollowTheContainerAndNestedContainersTheirOwn)
{
    QWidget page;
    page.resize(1078, 800);
    Anchors anchors(&page, QSize(1078, 800));
    auto* list = new QWidget;
    auto* save = new QWidget;
    auto* panel = new QWidget;
    anchors.Place(list, 0, 220, 646, 580, LockLeft | LockTop | LockRight | LockBottom);
    anchors.Place(save, 978, 760, 80, 20, LockRight | LockBottom);
    anchors.Place(panel, 646, 37, 432, 727, LockTop | LockRight | LockBottom);
    EXPECT_EQ(list->parentWidget(), &page);

    Anchors inner(panel, QSize(432, 727));
    auto* note = new QWidget;
    inner.Place(note, 10, 40, 412, 667, LockLeft | LockTop | LockRight | LockBottom);
    page.show();   // a hidden widget hears of its resizes only once shown

    page.resize(1150, 680);
    EXPECT_EQ(list->geometry(), QRect(0, 220, 718, 460));
    EXPECT_EQ(save->geometry(), QRect(1050, 640, 80, 20));
    EXPECT_EQ(panel->geometry(), QRect(718, 37, 432, 607));
    EXPECT_EQ(note->geometry(), QRect(10, 40, 412, 547));   // 20 from the panel's bottom

    // Back to the laid-out size: back to the first frames, nothing drifted.
    page.resize(1078, 800);
    EXPECT_EQ(list->geometry(), QRect(0, 220, 646, 580));
    EXPECT_EQ(note->geometry(), QRect(10, 40, 412, 667));
}

// A scrolling tab page's controls framed on the page: where the page is too
// short for the tab, the tab page keeps its size and scrolls, its controls
// where they stand at the page's own size and scrolling with it, also after
// a resize while scrolled.
TEST_F(AnchorsTest, AScrollingContainersControlsStandAtTheirFramesAndScrollWithIt)
{
    QWidget page;
    page.resize(400, 300);
    Anchors anchors(&page, QSize(400, 300));
    auto* area = new QScrollArea;
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    auto* tab = new QWidget;
    tab->setMinimumSize(300, 190);   // as tall as the area at the page's own size
    area->setWidget(tab);
    anchors.Place(area, 10, 100, 380, 190, LockLeft | LockTop | LockRight | LockBottom);
    Anchors framed(tab, &page, QSize(400, 300));
    auto* field = new QWidget;
    auto* button = new QWidget;
    framed.Place(field, 20, 250, 50, 20, LockLeft | LockBottom);
    framed.Place(button, 330, 260, 40, 20, LockRight | LockBottom);
    page.show();
    testing_support::settle();
    auto onPage = [&page](QWidget* w) { return QRect(w->mapTo(&page, QPoint(0, 0)), w->size()); };
    EXPECT_EQ(onPage(field), QRect(20, 250, 50, 20));
    EXPECT_EQ(onPage(button), QRect(330, 260, 40, 20));

    page.resize(400, 250);   // 50 short: the tab scrolls
    testing_support::settle();
    ASSERT_TRUE(area->verticalScrollBar()->isVisible());
    EXPECT_EQ(field->geometry(), QRect(10, 150, 50, 20));
    // Left of the scroll bar.
    EXPECT_EQ(button->geometry().right(), area->viewport()->width() - 21);
    area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
    testing_support::settle();
    EXPECT_EQ(field->geometry(), QRect(10, 150, 50, 20));
    EXPECT_EQ(onPage(field), QRect(20, 200, 50, 20));
    page.resize(420, 240);
    testing_support::settle();
    EXPECT_EQ(field->geometry(), QRect(10, 150, 50, 20));

    page.resize(400, 300);   // back: nothing drifted
    testing_support::settle();
    EXPECT_EQ(onPage(field), QRect(20, 250, 50, 20));
    EXPECT_EQ(onPage(button), QRect(330, 260, 40, 20));
}

TEST_F(AnchorsTest, AControlMovedByCodeKeepsItsNewMargins)
{
    QWidget page;
    page.resize(1200, 900);   // already larger than laid out
    page.show();
    Anchors anchors(&page, QSize(1078, 800));
    auto* button = new QWidget;
    anchors.Place(button, 978, 760, 80, 20, LockRight | LockBottom);
    EXPECT_EQ(button->geometry(), QRect(1100, 860, 80, 20));

    anchors.Move(button, QRect(1000, 860, 80, 20));   // 120 from the right now
    page.resize(1300, 900);
    EXPECT_EQ(button->geometry(), QRect(1100, 860, 80, 20));
}

TEST_F(AnchorsTest, ADeletedControlIsForgotten)
{
    QWidget page;
    page.resize(400, 300);
    page.show();
    Anchors anchors(&page, QSize(400, 300));
    auto gone = std::make_unique<QWidget>(&page);
    auto* kept = new QWidget;
    anchors.Place(gone.get(), 0, 0, 10, 10, LockRight);
    anchors.Place(kept, 0, 0, 10, 10, LockLeft | LockRight);
    gone.reset();
    page.resize(500, 300);
    EXPECT_EQ(kept->width(), 110);
}


// Framed in the page inside a scroll area, a control stands at its frame
// wherever the area lies, keeps its least height in a short page and moves
// with the scroll; grown again, it is back at its frame.
TEST_F(AnchorsTest, AControlInAScrolledContainerIsFramedInTheUnscrolledPage)
{
    QWidget page;
    page.resize(400, 300);
    Anchors anchors(&page, QSize(400, 300));
    auto* area = new QScrollArea;
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    anchors.Place(area, 10, 30, 380, 260, LockLeft | LockTop | LockRight | LockBottom);
    auto* content = new QWidget;
    area->setWidget(content);
    Anchors framed(content, &page, QSize(400, 300));
    framed.KeepOuterHeightAtLeast(300);
    auto* control = new QWidget;
    framed.Place(control, 30, 50, 340, 220, LockLeft | LockTop | LockRight | LockBottom);
    page.show();
    auto onPage = [&] { return QRect(control->mapTo(&page, QPoint(0, 0)), control->size()); };

    QCoreApplication::processEvents();
    EXPECT_EQ(onPage(), QRect(30, 50, 340, 220));
    EXPECT_EQ(area->verticalScrollBar()->maximum(), 0);

    page.resize(500, 200);
    QCoreApplication::processEvents();
    // Left of the scroll bar.
    const int barWidth = area->maximumViewportSize().width() - area->viewport()->width();
    ASSERT_GT(barWidth, 0);
    EXPECT_EQ(onPage(), QRect(30, 50, 440 - barWidth, 220));
    QScrollBar& bar = *area->verticalScrollBar();
    ASSERT_EQ(bar.maximum(), 100);
    bar.setValue(bar.maximum());
    QCoreApplication::processEvents();
    EXPECT_EQ(onPage(), QRect(30, -50, 440 - barWidth, 220));
    EXPECT_EQ(onPage().bottom(), area->geometry().bottom() - 20);

    page.resize(400, 300);
    QCoreApplication::processEvents();
    EXPECT_EQ(bar.maximum(), 0);
    EXPECT_EQ(onPage(), QRect(30, 50, 340, 220));
}

} // namespace
