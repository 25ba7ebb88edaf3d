// Every window besides the main one shows each of its texts whole: no
// caption loses its last line or its end to the frame it is given.

#include "OpenedWindows.h"
#include "PageViews.h"

#include <QLabel>
#include <QTabWidget>

namespace {

class WindowTextsTest : public FilledWindowFixture, public testing::WithParamInterface<OpenedWindow> {};

// Hidden labels, blank ones and those set to rich text are passed over. The view text goes into
// the trace, so a failure names the window and the tab.
void expectTextsWhole(QWidget* window, const std::string& view)
{
    SCOPED_TRACE(view);
    for (const QLabel* l : window->findChildren<QLabel*>()) {
        if (!l->isVisible() || l->text().trimmed().isEmpty() || l->textFormat() == Qt::RichText)
            continue;
        const std::string name = l->objectName().toStdString() + " \"" + l->text().left(30).toStdString() + "\"";
        const QRect frame = l->contentsRect();
        // A wrapped label is judged by the height its text needs at the present width, an
        // unwrapped one by the width of its longest line. That line is measured in a huge
        // rectangle so that the measuring itself cuts nothing.
        if (l->wordWrap())
            EXPECT_LE(l->heightForWidth(l->width()), l->height()) << name;
        else
            EXPECT_LE(l->fontMetrics().boundingRect(QRect(0, 0, 100000, 100000), int(l->alignment()), l->text()).width(),
                      frame.width())
                << name;
        EXPECT_LE(l->fontMetrics().height(), frame.height()) << name;
    }
}

TEST_P(WindowTextsTest, EveryTextShowsWhole)
{
    QWidget* window = GetParam().open(w);
    ASSERT_NE(window, nullptr);
    window->show();
    testing_support::settle();
    expectTextsWhole(window, GetParam().name);
    // Labels on a page that is not current are not visible and would be skipped, so further pages
    // are selected and settled first. Going back to 0 leaves the widget as it was found for the
    // next one.
    for (QTabWidget* tabs : window->findChildren<QTabWidget*>())
        for (int i = 1; i < tabs->count(); ++i) {
            tabs->setCurrentIndex(i);
            testing_support::settle();
            expectTextsWhole(window, GetParam().name + (" tab " + tabs->tabText(i).toStdString()));
            tabs->setCurrentIndex(0);
        }
    window->close();
    testing_support::settle();
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, WindowTextsTest, testing::ValuesIn(kWindows),
                         [](const testing::TestParamInfo<OpenedWindow>& info) { return std::string(info.param.name); });

} // namespace
