/*
 * Sends Return, Enter and Escape to widgets on a small page and records in one string list which
 * button was clicked, so each test compares the clicks with what it expects. SetUp builds and
 * shows the page, connects both buttons to that list and focuses the line edit; the tests then
 * mark buttons through DefaultButtons. Two of them check the opposite case, where a text area or
 * an open cell editor uses the key itself and the list must stay empty.
 */
#include "platform/widgets/DefaultButtons.h"
#include "platform/widgets/ListBox.h"

#include "TestFixture.h"
#include "UserInput.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

using platform::DefaultButtons;
using namespace testing_support;

namespace {

class DefaultButtonsTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        auto* layout = new QVBoxLayout(&page);
        // Adding a widget to the page's layout makes it a child of the page, so the page deletes
        // these widgets, which are created without a parent.
        for (QWidget* w : {static_cast<QWidget*>(field), static_cast<QWidget*>(area), static_cast<QWidget*>(save),
                           static_cast<QWidget*>(cancel)})
            layout->addWidget(w);
        QObject::connect(save, &QPushButton::clicked, [this] { pressed << QStringLiteral("save"); });
        QObject::connect(cancel, &QPushButton::clicked, [this] { pressed << QStringLiteral("cancel"); });
        page.show();
        QApplication::setActiveWindow(&page);
        field->setFocus();
    }

    QWidget page;
    QLineEdit* field = new QLineEdit;
    QTextEdit* area = new QTextEdit;
    QPushButton* save = new QPushButton(QStringLiteral("New"));
    QPushButton* cancel = new QPushButton(QStringLiteral("Delete"));
    // Declared after the page, so it is destroyed before the page and its buttons.
    DefaultButtons buttons{&page};
    QStringList pressed;
};

TEST_F(DefaultButtonsTest, ReturnAndEscapePressTheMarkedButtons)
{
    // The three entries expected below come from the three later keys, so this press must add
    // none.
    key(field, Qt::Key_Return);   // nothing marked yet
    buttons.SetDefault(save);
    buttons.SetCancel(cancel);
    EXPECT_TRUE(save->isDefault());
    key(field, Qt::Key_Return);
    key(field, Qt::Key_Enter, {}, Qt::KeypadModifier);
    key(field, Qt::Key_Escape);
    EXPECT_EQ(pressed, (QStringList{"save", "save", "cancel"}));

    buttons.SetDefault(cancel);   // the mark moves, and with it the look
    EXPECT_FALSE(save->isDefault());
    key(field, Qt::Key_Return);
    EXPECT_EQ(pressed.last(), QStringLiteral("cancel"));
}

TEST_F(DefaultButtonsTest, DisabledOrHiddenButtonsAreNotPressed)
{
    buttons.SetDefault(save);
    buttons.SetCancel(cancel);
    save->setEnabled(false);
    cancel->hide();
    key(field, Qt::Key_Return);
    key(field, Qt::Key_Escape);
    EXPECT_TRUE(pressed.isEmpty());
}

TEST_F(DefaultButtonsTest, ATextAreaKeepsItsReturn)
{
    buttons.SetDefault(save);
    area->setFocus();
    key(area, Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_TRUE(pressed.isEmpty());
    EXPECT_EQ(area->toPlainText(), QStringLiteral("\n"));
}

TEST_F(DefaultButtonsTest, AnOpenCellEditorKeepsReturnAndEscape)
{
    auto* list = new platform::ListBox;
    page.layout()->addWidget(list);
    list->SetColumnType(0, platform::ListBox::CellType::TextField);
    list->AddRow(QStringLiteral("old"));
    list->AddRow(QStringLiteral("other"));
    buttons.SetDefault(save);
    buttons.SetCancel(cancel);

    list->EditCell(0, 0);
    auto* editor = list->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    // Selecting "old" first makes the typed text replace it; otherwise the cell would not end up
    // as exactly "new".
    editor->selectAll();
    type(editor, QStringLiteral("new"));
    key(editor, Qt::Key_Return);
    settle();
    EXPECT_EQ(list->Cell(0, 0), QStringLiteral("new"));

    list->EditCell(1, 0);
    editor = list->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    // This text is dropped by Escape, so the cell must still read "other".
    type(editor, QStringLiteral("x"));
    key(editor, Qt::Key_Escape);
    settle();
    EXPECT_EQ(list->Cell(1, 0), QStringLiteral("other"));
    EXPECT_EQ(list->findChild<QLineEdit*>(), nullptr);   // the edit is over
    EXPECT_TRUE(pressed.isEmpty()) << pressed.join(QLatin1Char(' ')).toStdString();
}

} // namespace
