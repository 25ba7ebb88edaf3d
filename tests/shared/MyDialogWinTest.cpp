/*
 * Checks the error dialog's form, the flag its box sets, and which clicks and keys act on it.
 * showError queues a script, builds the dialog and shows it modally; the modal runner then hands
 * the dialog to the script, which must close it before returning. The user's choice comes back
 * through the global GlobalModule::Boxchecked and not as a result of the dialog, so the fixture
 * resets that state around each test.
 */
#include "shared/MyDialogWin.h"

#include "data/GlobalModule.h"

#include "ModalScript.h"
#include "TestFixture.h"
#include "UserInput.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

using namespace testing_support;

namespace {

class MyDialogWinTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        GlobalModule::ResetState();
    }
    void TearDown() override
    {
        GlobalModule::ResetState();
        AppFixture::TearDown();
    }

    // What the Components page does, with `user` acting in the dialog.
    void showError(std::function<void(MyDialogWin&)> user)
    {
        // Queued before the dialog is shown, since a modal window that finds no script waiting
        // fails the test.
        modal.expect(std::move(user));
        MyDialogWin dlg;
        dlg.Title->setText(QStringLiteral("Manufacture Field Error"));
        dlg.Message->setText(QStringLiteral("Manufacture field blank, please correct."));
        dlg.ShowModal();
    }
    static void press(QAbstractButton* b) { click(b, b->rect().center()); }

    // Destroyed with the fixture, after TearDown, when it fails the test if a queued script never
    // ran.
    ModalScript modal;
};

TEST_F(MyDialogWinTest, FormOfTheDialog)
{
    showError([](MyDialogWin& d) {
        EXPECT_EQ(d.size(), QSize(444, 191));
        // Equal limits mean the user cannot resize the dialog.
        EXPECT_EQ(d.minimumSize(), d.maximumSize());
        EXPECT_FALSE(d.windowFlags()
                     & (Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
        EXPECT_EQ(d.Title->geometry(), QRect(20, 0, 404, 32));
        EXPECT_EQ(d.Message->geometry(), QRect(20, 60, 404, 80));
        EXPECT_EQ(d.CheckBox1->geometry(), QRect(20, 151, 141, 20));
        EXPECT_EQ(d.PushButton1->geometry(), QRect(344, 151, 80, 20));
        EXPECT_EQ(d.Title->text(), "Manufacture Field Error");
        EXPECT_EQ(d.Message->text(), "Manufacture field blank, please correct.");
        EXPECT_TRUE(d.Title->alignment() & Qt::AlignHCenter);
        EXPECT_TRUE(d.Message->wordWrap());
        EXPECT_EQ(d.Message->textInteractionFlags(), Qt::NoTextInteraction);
        EXPECT_EQ(d.Title->font().pixelSize(), 14);
        EXPECT_EQ(d.Message->font().pixelSize(), 14);
        EXPECT_EQ(d.CheckBox1->text(), "Ignore this error");
        EXPECT_FALSE(d.CheckBox1->isChecked());
        EXPECT_EQ(d.PushButton1->text(), "OK");
        EXPECT_FALSE(d.PushButton1->isDefault() || d.PushButton1->autoDefault());
        press(d.PushButton1);
        EXPECT_FALSE(d.isVisible());
    });
}

TEST_F(MyDialogWinTest, TheFlagSaysWhetherTheBoxWasTickedInThisShowing)
{
    struct Case {
        const char* name;
        bool flagBefore;
        int clicks;
        bool flagAfter;
    };
    // In the last case the flag is already true and nobody touches the box, so a false afterwards
    // shows that the dialog clears what an earlier showing left.
    const Case cases[] = {
        {"ticked", false, 1, true},
        {"ticked and unticked", false, 2, false},
        {"untouched", false, 0, false},
        {"untouched after an earlier tick", true, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before showError builds the dialog, so that it stands for an earlier showing's
        // answer.
        GlobalModule::Boxchecked = c.flagBefore;
        showError([&](MyDialogWin& d) {
            for (int i = 0; i < c.clicks; ++i) {
                // The first click, i = 0, ticks the box and gives true; the second, i = 1, unticks
                // it and gives false.
                press(d.CheckBox1);
                // Each click sets the flag at once.
                EXPECT_EQ(GlobalModule::Boxchecked, i % 2 == 0);
            }
            press(d.PushButton1);
        });
        EXPECT_EQ(GlobalModule::Boxchecked, c.flagAfter);
    }
}

TEST_F(MyDialogWinTest, OnlyOKClosesIt)
{
    // OK is neither the default nor a cancel button: Escape and Return leave
    // the dialog open wherever the focus is.
    showError([](MyDialogWin& d) {
        // The casts give both entries one type, which the braced list needs.
        for (QWidget* focus : {static_cast<QWidget*>(d.CheckBox1), static_cast<QWidget*>(d.PushButton1)}) {
            for (const Qt::Key k : {Qt::Key_Escape, Qt::Key_Return}) {
                SCOPED_TRACE(std::string(focus->metaObject()->className()) + " key " + std::to_string(int(k)));
                focus->setFocus();
                // The text sent along is what a real keyboard gives for these keys: a carriage
                // return for Return and character 27 for Escape.
                key(focus, k, k == Qt::Key_Return ? QStringLiteral("\r") : QString(QChar(27)));
                EXPECT_TRUE(d.isVisible());
                // A rejected dialog has result 0 as well, so this alone would miss an Escape that
                // closed it; the visibility check above catches that, and this one rules out an
                // accept.
                EXPECT_EQ(d.result(), 0);
            }
        }
        press(d.PushButton1);
        EXPECT_FALSE(d.isVisible());
    });
}

TEST_F(MyDialogWinTest, TheKeyboardTicksTheBoxToo)
{
    showError([](MyDialogWin& d) {
        d.CheckBox1->setFocus();
        // Space toggles the check box that has the focus, and must set the flag just as a click
        // does.
        key(d.CheckBox1, Qt::Key_Space, QStringLiteral(" "));
        EXPECT_TRUE(GlobalModule::Boxchecked);
        press(d.PushButton1);
    });
    // By now the dialog has been destroyed; the flag outlives it, which is how the caller learns
    // the answer.
    EXPECT_TRUE(GlobalModule::Boxchecked);
}

} // namespace
