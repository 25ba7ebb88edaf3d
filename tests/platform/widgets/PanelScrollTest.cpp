#include "platform/widgets/PanelScroll.h"

#include "TestFixture.h"
#include "UserInput.h"

#include <QApplication>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// A short window round a tall panel of fields, a field before the area and
// one after it: Tab from the field before goes straight to the panel's first
// field, each field it reaches is scrolled into view, and the area itself is
// never a stop either way.
TEST(PanelScroll, TabPassesOverTheAreaAndScrollsEachFieldIntoView)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* before = new QLineEdit;
    layout->addWidget(before);
    QScrollArea* scroll = platform::panelScroll();
    auto* panel = new QWidget;
    auto* fields = new QVBoxLayout(panel);
    QList<QLineEdit*> inside;
    for (int i = 0; i < 16; ++i) {
        inside << new QLineEdit;
        inside.back()->setMinimumHeight(30);
        fields->addWidget(inside.back());
    }
    scroll->setWidget(panel);
    layout->addWidget(scroll);
    auto* after = new QLineEdit;
    layout->addWidget(after);
    window.resize(300, 320);
    window.show();
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    before->setFocus(Qt::TabFocusReason);
    testing_support::settle();
    ASSERT_EQ(QApplication::focusWidget(), before);

    ASSERT_TRUE(scroll->verticalScrollBar()->isVisible());
    // Forward from the field before the area, then back from the field after it.
    for (const bool back : {false, true}) {
        SCOPED_TRACE(back ? "Shift+Tab" : "Tab");
        QList<QWidget*> expected(inside.begin(), inside.end());
        if (back)
            std::reverse(expected.begin(), expected.end());
        expected << (back ? before : after);
        for (QWidget* next : expected) {
            ASSERT_NE(QApplication::focusWidget(), nullptr);
            testing_support::key(QApplication::focusWidget(), back ? Qt::Key_Backtab : Qt::Key_Tab, {},
                                 back ? Qt::ShiftModifier : Qt::NoModifier);
            testing_support::settle();
            ASSERT_EQ(QApplication::focusWidget(), next);
            if (!panel->isAncestorOf(next))
                continue;
            const QRect shown(panel->mapFrom(scroll->viewport(), QPoint(0, 0)), scroll->viewport()->size());
            EXPECT_TRUE(shown.contains(next->geometry())) << "field " << expected.indexOf(next) << " out of view";
        }
    }
}

} // namespace
