// Every page, and every tab of it, inside the real main window at its least
// size and as it opens on a 1366 x 768 screen: nothing to scroll, and every
// control the page shows whole inside the window, above its bottom edge.

#include "AppFixture.h"

#include "pages/PageTable.h"
#include "platform/widgets/ListBox.h"

#include "UserInput.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextEdit>

namespace {

bool isControl(const QWidget* w)
{
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w)
        || qobject_cast<const QTextEdit*>(w) || qobject_cast<const QComboBox*>(w)
        || qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const platform::ListBox*>(w);
}

// Inside a list, a text area or another scrolling part a control may lie out
// of view: the part scrolls it in.
bool inScrollingPart(const QWidget* w, const QWidget* page)
{
    for (const QWidget* p = w->parentWidget(); p && p != page; p = p->parentWidget())
        if (qobject_cast<const QAbstractScrollArea*>(p))
            return true;
    return false;
}

class WindowFitTest : public StartedAppFixture {
protected:
    void SetUp() override
    {
        StartedAppFixture::SetUp();
        ASSERT_TRUE(startExpectingWelcome());
        Data::MainDB->sqlExecute(QStringLiteral("INSERT INTO t_vehicle (id, name) VALUES (1, 'Bounder')"));
        Data::MainDB->sqlExecute(QStringLiteral("INSERT INTO t_vendor (name) VALUES ('Joe''s Garage')"));
        Data::MainDB->sqlExecute(QStringLiteral("INSERT INTO t_parts (name, vehicle) VALUES ('Awning', 'Bounder')"));
        for (int i = 0; i < 30; ++i)
            Data::MainDB->sqlExecute(QStringLiteral("INSERT INTO t_service (vehicle, component, serv_comp_date, status) "
                                                    "VALUES ('Bounder', 'Awning', '3/%1/2024', 'Open')")
                                         .arg(i % 28 + 1));
        quit();
        ASSERT_TRUE(App::instance().Event_Open());
        w = App::instance().Window();
        scroll = qobject_cast<QScrollArea*>(w->centralWidget());
        ASSERT_NE(scroll, nullptr);
    }

    void resizeTo(QSize size)
    {
        w->resize(size);
        testing_support::settle();
        ASSERT_EQ(w->size(), size);
    }

    // Every page as it opens, then each tab of each of its tab panels.
    void checkEveryPage()
    {
        for (const Pages::PageInfo& info : Pages::PageTable()) {
            SCOPED_TRACE(info.caption);
            w->SetPage(info.id);
            testing_support::settle();
            QWidget* page = w->MainPanel()->currentWidget();
            checkShown(page);
            for (QTabWidget* tabs : page->findChildren<QTabWidget*>()) {
                if (!tabs->isVisible())
                    continue;
                const int was = tabs->currentIndex();
                for (int i = 0; i < tabs->count(); ++i) {
                    SCOPED_TRACE(tabs->tabText(i).toStdString());
                    tabs->setCurrentIndex(i);
                    testing_support::settle();
                    checkShown(page);
                }
                tabs->setCurrentIndex(was);
            }
        }
    }

    void checkShown(QWidget* page)
    {
        EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible()) << "the page is wider than the window";
        EXPECT_FALSE(scroll->verticalScrollBar()->isVisible()) << "the page is taller than the window";
        // What the window shows of the page: the scroll area's view.
        const QRect view(scroll->viewport()->mapTo(w, QPoint(0, 0)), scroll->viewport()->size());
        ASSERT_TRUE(w->rect().contains(view));
        int shown = 0;
        for (QWidget* c : page->findChildren<QWidget*>()) {
            if (!isControl(c) || !c->isVisible() || inScrollingPart(c, page))
                continue;
            ++shown;
            const QRect at(c->mapTo(w, QPoint(0, 0)), c->size());
            EXPECT_TRUE(view.contains(at)) << c->objectName().toStdString() << " " << c->metaObject()->className()
                                           << " at " << at.x() << "," << at.y() << " " << at.width() << "x"
                                           << at.height() << ", the window shows the page down to "
                                           << view.bottom();
        }
        EXPECT_GT(shown, 0);
    }

    MainWindow* w = nullptr;
    QScrollArea* scroll = nullptr;
};

TEST_F(WindowFitTest, EveryPageAndTabFitsTheLeastWindow)
{
    resizeTo(QSize(MainWindow::kMinWidth, MainWindow::kMinHeight));
    checkEveryPage();
}

// A laptop's screen under a 27-pixel panel, the window framed by a 30-pixel
// title bar: the window is whole on the screen and so is every page in it.
TEST_F(WindowFitTest, EveryPageAndTabFitsTheWindowOnALaptopScreen)
{
    const QRect laptop(0, 27, 1366, 741);
    const QMargins frame(1, 30, 1, 1);
    const QRect placed = MainWindow::OpeningGeometry(std::nullopt, 120, MainWindow::kMinWidth,
                                                     MainWindow::kMinHeight, {laptop}, frame);
    EXPECT_TRUE(laptop.contains(QRect(placed.topLeft(), placed.size().grownBy(frame))));
    resizeTo(placed.size());
    checkEveryPage();
}

} // namespace
