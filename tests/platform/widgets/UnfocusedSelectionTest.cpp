#include "platform/widgets/UnfocusedSelection.h"

#include "TestFixture.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QWidget>

namespace {

// Pixels of the selection colour in the area's text, as it is drawn now.
int selectionPixels(QTextEdit& area)
{
    const QColor highlight = area.palette().color(QPalette::Active, QPalette::Highlight);
    const QImage shot = area.viewport()->grab().toImage();
    int count = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (QColor(shot.pixel(x, y)) == highlight)
                ++count;
    return count;
}

// A selected text shows while its area has the focus; once the focus has
// gone elsewhere it is drawn plain, unless nothing hides it.
TEST(UnfocusedSelectionTest, TheSelectionShowsOnlyWhileTheAreaHasTheFocus)
{
    for (const bool hidden : {true, false}) {
        SCOPED_TRACE(hidden ? "hidden" : "plain text area");
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* area = new QTextEdit;
        auto* other = new QLineEdit;
        layout->addWidget(area);
        layout->addWidget(other);
        if (hidden)
            platform::UnfocusedSelection::Install(area);
        area->setPlainText(QStringLiteral("A long enough line of note text to select"));
        area->selectAll();
        window.resize(400, 200);
        window.show();
        QApplication::setActiveWindow(&window);
        area->setFocus();
        QApplication::processEvents();
        ASSERT_TRUE(area->hasFocus());
        EXPECT_GT(selectionPixels(*area), 0);

        other->setFocus();
        QApplication::processEvents();
        ASSERT_FALSE(area->hasFocus());
        if (hidden)
            EXPECT_EQ(selectionPixels(*area), 0);
        else
            EXPECT_GT(selectionPixels(*area), 0);
        EXPECT_TRUE(area->textCursor().hasSelection());
    }
}

} // namespace
