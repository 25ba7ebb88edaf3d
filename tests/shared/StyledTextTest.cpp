/*
 * Checks how a text area is filled with plain text while it holds the stored original beside it. A
 * text that is too large is shown as a first part with a closing message, and the area becomes
 * read-only. The hold lets an untouched area give back exactly what was stored; typing or clearing
 * ends it, and the area then answers for its own text.
 */
#include "shared/StyledText.h"

#include "TestFixture.h"
#include "UserInput.h"

#include <QTextEdit>

#include <gtest/gtest.h>

namespace {

using testing_support::AppFixture;

class StyledTextTest : public AppFixture {};

TEST_F(StyledTextTest, APlainAreaShowsALongTextAsItsFirstPartAndHoldsTheStoredText)
{
    struct Case {
        const char* what;
        QString text;
        bool firstPartOnly;
        StyledText::Shown shown;
    };
    // Each size limit is passed by one, which is the smallest text that must be cut. The long text
    // has a space near its end, unlike the unbreakable one.
    const Case cases[] = {
        {"ordinary", QStringLiteral("Filter changed.\nNext at 60,000."), false, StyledText::Shown::Whole},
        {"too many lines", QStringLiteral("a\n").repeated(StyledText::kMostShownLines + 1), false,
         StyledText::Shown::TooLarge},
        {"too long", QString(StyledText::kLargestShown + 1, QLatin1Char('w')) + QStringLiteral(" w"), false,
         StyledText::Shown::TooLarge},
        {"no place to break", QString(StyledText::kLongestUnbreakable + 1, QLatin1Char('x')), false,
         StyledText::Shown::TooLarge},
        {"already cut by the caller", QStringLiteral("short"), true, StyledText::Shown::TooLarge},
    };
    for (const Case& c : cases) {
        QTextEdit area;
        // Differs from the shown text, so the check on the hold can't pass by reading the area's
        // contents.
        const QString stored = QStringLiteral("stored: ") + c.what;
        EXPECT_EQ(StyledText::fillPlain(area, c.text, stored, c.firstPartOnly), c.shown) << c.what;
        const bool whole = c.shown == StyledText::Shown::Whole;
        EXPECT_EQ(area.isReadOnly(), !whole) << c.what;
        EXPECT_EQ(area.toPlainText().endsWith(StyledText::tooLargeMessage()), !whole) << c.what;
        // The spare 100 characters leave room for the closing message after the first part.
        EXPECT_LT(area.toPlainText().size(), StyledText::kShownPart + 100) << c.what;
        EXPECT_EQ(StyledText::heldStored(area).value_or(QString()), stored) << c.what;
    }
}

TEST_F(StyledTextTest, TheHoldEndsWithAnEditOrAClearAndGivesBackTheAreasOwnReadOnly)
{
    const QString longText = QStringLiteral("line\n").repeated(100000);
    QTextEdit area;
    area.show();

    // Untouched, the stored text comes back as it was, a no-break space included.
    const QString spaced = QStringLiteral("two\u00A0bolts");
    StyledText::fillPlain(area, spaced);
    EXPECT_EQ(StyledText::plainText(area), spaced);
    area.setFocus();
    testing_support::type(&area, QStringLiteral("!"));
    EXPECT_FALSE(StyledText::heldStored(area));
    // Once the hold is gone the text is read from the widget, which has the typed mark in it and
    // whose plain text turns no-break spaces into ordinary ones.
    EXPECT_NE(StyledText::plainText(area), spaced);

    // A form clearing a cut text makes the area editable again.
    StyledText::fillPlain(area, longText);
    ASSERT_TRUE(area.isReadOnly());
    area.clear();
    EXPECT_FALSE(area.isReadOnly());
    EXPECT_FALSE(StyledText::heldStored(area));
    EXPECT_EQ(StyledText::plainText(area), QString());

    // An area the form keeps read-only stays so after a cut text.
    area.setReadOnly(true);
    StyledText::fillPlain(area, longText);
    // The cut before this made the area read-only as well, so this fill must restore the earlier
    // setting and not simply switch it off.
    StyledText::fillPlain(area, QStringLiteral("short"));
    EXPECT_TRUE(area.isReadOnly());

    // An empty stored text stands for nothing: a cleared form saves its own text.
    area.setReadOnly(false);
    StyledText::fillPlain(area, QString(), QStringLiteral("{\\rtf1 }"));
    EXPECT_FALSE(StyledText::heldStored(area));
    EXPECT_EQ(StyledText::plainTextRtf(area), StyledText::plainTextRtf(QTextEdit()));
}

} // namespace
