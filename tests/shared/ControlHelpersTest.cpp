/*
 * Checks the small helpers that pages use on their lists, menus, buttons and text fields. The
 * selection tests share a fixed set of rows, written by fill, and tables of SelectCase that pair a
 * text with the row it must select. The field tests install a filter on a QLineEdit and then edit
 * it, so the helpers are seen at work during input. Helpers given a null control are expected to
 * throw NilObjectException.
 */
#include "shared/ControlHelpers.h"
#include "platform/Exceptions.h"
#include "platform/widgets/ComboBox.h"
#include "platform/widgets/ListBox.h"
#include "platform/widgets/PopupMenu.h"

#include "TestFixture.h"
#include "UserInput.h"

#include <QLineEdit>
#include <QPushButton>

using namespace testing_support;

namespace {

class ControlHelpersTest : public AppFixture {};

TEST_F(ControlHelpersTest, IsNOTvalidRowTellsTheUserWhenNoRowIsSelected)
{
    platform::ListBox list;
    // The list is still empty here; the second round below has rows but none selected, and must
    // give the same answer.
    dialogs.expect(QStringLiteral("Please select a Row in the List Box and try again."));
    EXPECT_TRUE(GlobalModule::IsNOTvalidRow(&list));
    EXPECT_EQ(dialogs.shownTexts(), QStringList{QStringLiteral("Please select a Row in the List Box and try again.")});

    list.AddRow(QStringList{QStringLiteral("Bounder")});
    list.AddRow(QStringList{QStringLiteral("Jeep")});
    dialogs.expect(QStringLiteral("Please select a Row"));
    EXPECT_TRUE(GlobalModule::IsNOTvalidRow(&list));
    list.SetListIndex(1);
    EXPECT_FALSE(GlobalModule::IsNOTvalidRow(&list));
    // Still two dialogs: a list with a selected row is accepted without a message.
    EXPECT_EQ(dialogs.shown().size(), 2u);
    EXPECT_THROW(GlobalModule::IsNOTvalidRow(nullptr), platform::NilObjectException);
}

// row is the index expected after the call, with -1 for no selection.
struct SelectCase {
    const char* text;
    int row;
};

// Row 3 carries a trailing blank and never matches: only the given text
// is trimmed.
const SelectCase kSelectCases[] = {
    {"  BOUNDER ", 1}, {"bounder", 1}, {"", 0}, {"   ", 0}, {"Winnebago", -1}, {"Jeep", -1}, {"jeep ", -1}, {"class a", 4},
};

// Rows are numbered 0 "All", 1 "Bounder", 2 "bounder", 3 "Jeep ", 4 "Class A". Starting from an
// empty list keeps these numbers the same for each case.
template <typename Menu>
void fill(Menu& menu)
{
    menu.DeleteAllRows();
    for (const char* row : {"All", "Bounder", "bounder", "Jeep ", "Class A"})
        menu.AddRow(QString::fromLatin1(row));
}

TEST_F(ControlHelpersTest, SetPopUpMenuItemSelectsTheFirstRowOfThatTextIgnoringCase)
{
    platform::PopupMenu menu;
    int changes = 0;
    QObject::connect(&menu, &platform::PopupMenu::change, [&] { ++changes; });
    for (const SelectCase& c : kSelectCases) {
        fill(menu);
        // None of the cases expects row 2, so a helper that did nothing would fail in all of them.
        menu.SetListIndex(2);
        GlobalModule::SetPopUpMenuItem(QString::fromLatin1(c.text), &menu);
        EXPECT_EQ(menu.ListIndex(), c.row) << '"' << c.text << '"';
    }
    // The eight calls of SetListIndex(2) alone could give eight changes, so the count has to be
    // above the number of cases.
    EXPECT_GT(changes, static_cast<int>(std::size(kSelectCases)));   // chosen as a user would
    EXPECT_THROW(GlobalModule::SetPopUpMenuItem(QStringLiteral("x"), nullptr), platform::NilObjectException);
}

TEST_F(ControlHelpersTest, SetComboBoxIndexSelectsLikeThePopUpAndEmptiesTheFieldForNoRow)
{
    platform::ComboBox combo;
    for (const SelectCase& c : kSelectCases) {
        fill(combo);
        combo.SetText(QStringLiteral("typed before"));
        GlobalModule::SetComboBoxIndex(QString::fromLatin1(c.text), &combo);
        EXPECT_EQ(combo.ListIndex(), c.row) << '"' << c.text << '"';
        // The field takes the text of the row and not the one passed in: "  BOUNDER " leaves
        // "Bounder".
        EXPECT_EQ(combo.Text(), c.row < 0 ? QString() : combo.RowText(c.row)) << '"' << c.text << '"';
    }
}

// A stored name takes the row of that very (trimmed) name before one that
// differs only in letter case; a combo box keeps the text as stored.
TEST_F(ControlHelpersTest, AStoredNameTakesItsOwnRowBesideItsLetterCaseTwin)
{
    // The blanks are trimmed before the exact comparison, so " bounder " finds row 2. "BOUNDER"
    // has no row of its own and falls back to row 1, the first that matches without regard to
    // case.
    const SelectCase cases[] = {{"bounder", 2}, {"Bounder", 1}, {" bounder ", 2}, {"BOUNDER", 1},
                                {"", 0},        {"Winnebago", -1}, {"class a", 4}};
    platform::PopupMenu menu;
    platform::ComboBox combo;
    for (const SelectCase& c : cases) {
        const QString text = QString::fromLatin1(c.text);
        fill(menu);
        GlobalModule::SelectStoredName(text, &menu);
        EXPECT_EQ(menu.ListIndex(), c.row) << '"' << c.text << '"';
        fill(combo);
        GlobalModule::showStoredChoice(&combo, text);
        EXPECT_EQ(combo.ListIndex(), c.row) << '"' << c.text << '"';
        // The stored text survives even where it differs from the row or has none: " bounder "
        // keeps its blanks and "Winnebago" stays in the field with no row selected.
        EXPECT_EQ(combo.Text(), text) << '"' << c.text << '"';
    }
}

TEST_F(ControlHelpersTest, NumberFieldsRefuseTypedCharactersOtherThanDigitsAndPoints)
{
    QLineEdit field;
    GlobalModule::FilterNumberKeys(&field);
    field.show();
    type(&field, QStringLiteral("1a2-,3 .4.5$"));
    // A second point goes in: the filter judges the key, not the field.
    EXPECT_EQ(field.text(), QStringLiteral("123.4.5"));
    // Backspace arrives with a character of its own, "\b", which is neither digit nor point and
    // still has to pass.
    key(&field, Qt::Key_Backspace, QStringLiteral("\b"));
    EXPECT_EQ(field.text(), QStringLiteral("123.4."));
    key(&field, Qt::Key_Home);
    key(&field, Qt::Key_Right);
    // The cursor stands after the "1", so the 9 goes in there and the x is refused.
    type(&field, QStringLiteral("9x"));
    EXPECT_EQ(field.text(), QStringLiteral("1923.4."));
    // Deletes the "2" that now follows the 9.
    key(&field, Qt::Key_Delete);
    EXPECT_EQ(field.text(), QStringLiteral("193.4."));
    EXPECT_THROW(GlobalModule::FilterNumberKeys(nullptr), platform::NilObjectException);
}

TEST_F(ControlHelpersTest, SwappingButtonsLeavesThemAsTheyAre)
{
    QWidget page;
    auto* save = new QPushButton(QStringLiteral("Save"), &page);
    auto* remove = new QPushButton(QStringLiteral("Delete"), &page);
    save->setGeometry(10, 10, 80, 24);
    remove->setGeometry(100, 10, 80, 24);
    // Only one of the two is disabled, so an exchange of their states would show.
    remove->setEnabled(false);
    GlobalModule::SwapButtonPos(save, remove);
    GlobalModule::SwapButtons(save, remove);
    EXPECT_EQ(save->geometry(), QRect(10, 10, 80, 24));
    EXPECT_EQ(remove->geometry(), QRect(100, 10, 80, 24));
    EXPECT_EQ(save->text(), QStringLiteral("Save"));
    EXPECT_FALSE(remove->isEnabled());
}

TEST(ValidText, EachLoneSurrogateBecomesOneReplacementCharacter)
{
    const QChar high(0xD83D), low(0xDE90), fffd(QChar::ReplacementCharacter);
    // The two code units form a character only as high then low. In the wrong order both are
    // replaced, and in high, high, low only the first is, because the second belongs to a valid
    // pair.
    const struct {
        QString text;
        QString valid;
    } cases[] = {
        {QStringLiteral("Bend"), QStringLiteral("Bend")},
        {QString(high) + low, QString(high) + low},
        {QStringLiteral("a") + high, QStringLiteral("a") + fffd},
        {QString(low) + QStringLiteral("a"), QString(fffd) + QStringLiteral("a")},
        {QString(low) + high, QString(fffd) + fffd},
        {QString(high) + high + low, QString(fffd) + high + low},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GlobalModule::ValidText(c.text), c.valid);
        EXPECT_TRUE(GlobalModule::ValidText(c.text).isValidUtf16());
    }
}

TEST_F(ControlHelpersTest, ALoneSurrogatePastedIntoAFieldIsReplacedThere)
{
    QLineEdit field;
    GlobalModule::KeepTextValid(&field);
    field.insert(QStringLiteral("ab") + QChar(0xD83D));
    // Position 2 is just before the replacement character. The cursor must end at 3, after the new
    // "c", and not jump to the end at 4.
    field.setCursorPosition(2);
    field.insert(QStringLiteral("c"));
    EXPECT_EQ(field.text(), QStringLiteral("abc\uFFFD"));
    EXPECT_EQ(field.cursorPosition(), 3);
}

} // namespace
