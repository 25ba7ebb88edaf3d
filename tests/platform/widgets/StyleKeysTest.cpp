#include "platform/widgets/StyleKeys.h"

#include "TestFixture.h"
#include "UserInput.h"

#include <QTextCursor>
#include <QTextEdit>

using namespace testing_support;

namespace {

class StyleKeysTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        platform::StyleKeys::Install(&area);
        area.setPlainText(QStringLiteral("oil filter"));
    }
    void press(int k) { key(&area, k, QString(), Qt::ControlModifier); }
    QTextCharFormat formatAt(int position)
    {
        QTextCursor c(area.document());
        // A cursor's charFormat() describes the character before it, hence the + 1: formatAt(5)
        // stands at 6 and reads the "i" of "filter".
        c.setPosition(position + 1);
        return c.charFormat();
    }
    QTextEdit area;
};

TEST_F(StyleKeysTest, CtrlBIAndUToggleTheStyleOfTheSelection)
{
    QTextCursor select(area.document());
    select.setPosition(4);
    select.setPosition(10, QTextCursor::KeepAnchor);   // "filter"
    area.setTextCursor(select);
    bool changed = false;
    // QTextEdit also emits textChanged when only formatting changes, so the flag can turn true
    // while the words stay the same.
    QObject::connect(&area, &QTextEdit::textChanged, [&] { changed = true; });
    press(Qt::Key_B);
    press(Qt::Key_I);
    press(Qt::Key_U);
    EXPECT_TRUE(changed);   // a form sees an edit
    EXPECT_EQ(formatAt(5).fontWeight(), QFont::Bold);
    EXPECT_TRUE(formatAt(5).fontItalic());
    EXPECT_TRUE(formatAt(5).fontUnderline());
    EXPECT_NE(formatAt(0).fontWeight(), QFont::Bold);
    // Pressed again, each turns off.
    press(Qt::Key_B);
    press(Qt::Key_I);
    press(Qt::Key_U);
    EXPECT_NE(formatAt(5).fontWeight(), QFont::Bold);
    EXPECT_FALSE(formatAt(5).fontItalic());
    EXPECT_FALSE(formatAt(5).fontUnderline());
}

TEST_F(StyleKeysTest, WithNothingSelectedWhatIsTypedNextIsStyled)
{
    area.moveCursor(QTextCursor::End);
    press(Qt::Key_B);
    type(&area, QStringLiteral(" ok"));
    EXPECT_EQ(area.toPlainText(), QStringLiteral("oil filter ok"));
    // " ok" fills positions 10 to 12, so 11 is the "o".
    EXPECT_EQ(formatAt(11).fontWeight(), QFont::Bold);
    EXPECT_NE(formatAt(5).fontWeight(), QFont::Bold);
}

TEST_F(StyleKeysTest, TheAreaTakesTheKeysBeforeWindowShortcutsButNotWhenReadOnly)
{
    QKeyEvent override(QEvent::ShortcutOverride, Qt::Key_B, Qt::ControlModifier);
    // Events start out accepted; without this the check below would pass even if nobody handled
    // the event.
    override.ignore();
    QApplication::sendEvent(&area, &override);
    EXPECT_TRUE(override.isAccepted());

    area.setReadOnly(true);
    // With text selected, Ctrl+B would have something to style, so the plain result comes from the
    // read-only state.
    area.selectAll();
    press(Qt::Key_B);
    EXPECT_NE(formatAt(5).fontWeight(), QFont::Bold);
}

} // namespace
