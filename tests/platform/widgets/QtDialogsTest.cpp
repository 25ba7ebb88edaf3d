/*
 * Checks the real Qt message boxes, save dialogs and progress windows without entering a modal
 * loop. The make functions return a dialog that is built but not run, so a test can read its
 * properties, click its buttons and ask answer() for the result. Progress windows are really
 * opened, and are found through QApplication's active modal widget. Throughout, the tests pin down
 * how much each dialog blocks: one window when it is given a widget, the whole program when it is
 * not.
 */
#include "platform/widgets/QtSeams.h"

#include "TestFixture.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

using platform::Button;
using platform::Icon;
using platform::QtDialogs;

namespace {

class QtDialogsTest : public testing_support::AppFixture {};

// The real box is built and checked without its modal loop.
TEST_F(QtDialogsTest, TheBoxShowsIconTitleButtonsAndTellsWhichWasPressed)
{
    const std::pair<Icon, QMessageBox::Icon> icons[] = {
        {Icon::None, QMessageBox::NoIcon},     {Icon::Note, QMessageBox::Information},
        {Icon::Caution, QMessageBox::Warning}, {Icon::Stop, QMessageBox::Critical},
        {Icon::Question, QMessageBox::Question},
    };
    for (const auto& [icon, boxIcon] : icons) {
        platform::Message m;
        m.icon = icon;
        EXPECT_EQ(QtDialogs::makeBox(m)->icon(), boxIcon);
    }

    platform::Message m;
    m.text = QStringLiteral("Do you want to save changes to Service Record?");
    m.explanation = QStringLiteral("Your changes will be lost.");
    m.title = QStringLiteral("Wendmoor");
    m.actionButton = QStringLiteral("Save");
    m.cancelButton = QStringLiteral("Cancel");
    m.alternateButton = QStringLiteral("Don't Save");
    const auto box = QtDialogs::makeBox(m);
    EXPECT_EQ(box->windowTitle(), QStringLiteral("Wendmoor"));
    EXPECT_EQ(box->text(), m.text);
    EXPECT_EQ(box->informativeText(), m.explanation);
    // No parent was set in the message, so the box holds back every window of the program.
    EXPECT_EQ(box->windowModality(), Qt::ApplicationModal);
    ASSERT_EQ(box->buttons().size(), 3);
    EXPECT_EQ(box->defaultButton()->text(), QStringLiteral("Save"));
    const std::pair<QString, Button> answers[] = {
        {QStringLiteral("Save"), Button::Action},
        {QStringLiteral("Cancel"), Button::Cancel},
        {QStringLiteral("Don't Save"), Button::Alternate},
    };
    // One box serves all three answers, since each click replaces the button recorded before.
    // Buttons are found by caption because their order in a QMessageBox varies with the platform.
    for (const auto& [caption, answer] : answers) {
        for (QAbstractButton* b : box->buttons()) {
            if (b->text() == caption)
                b->click();
        }
        EXPECT_EQ(QtDialogs::answer(*box), answer) << caption.toStdString();
    }

    // A message with no captions set still gets one button, so the user can dismiss it.
    platform::Message single;
    EXPECT_EQ(QtDialogs::makeBox(single)->buttons().size(), 1);

    // The alternate button may be the default instead; without one the
    // action button stays the default.
    m.alternateIsDefault = true;
    EXPECT_EQ(QtDialogs::makeBox(m)->defaultButton()->text(), QStringLiteral("Don't Save"));
    m.alternateButton.clear();
    EXPECT_EQ(QtDialogs::makeBox(m)->defaultButton()->text(), QStringLiteral("Save"));
}

TEST_F(QtDialogsTest, AMessageForAPageIsModalWithinItsWindow)
{
    QWidget window;
    auto* page = new QWidget(&window);
    platform::Message m;
    // The parent given is a page inside the window, yet the box must belong to the top-level
    // window, which is what window modality blocks.
    m.parent = page;
    const auto box = QtDialogs::makeBox(m);
    EXPECT_EQ(box->parentWidget(), &window);
    EXPECT_EQ(box->windowModality(), Qt::WindowModal);
}

TEST_F(QtDialogsTest, ASaveDialogForAControlIsASheetOfItsWindowAndOtherwiseHoldsTheProgram)
{
    QWidget window;
    auto* control = new QWidget(&window);
    platform::FileDialogExtras extras;
    extras.prompt = QStringLiteral("Save Image");
    extras.sheetOf = control;
    const auto sheet = platform::QtFileDialogs::makeSaveDialog(QStringLiteral(" Image Save"),
                                                               QStringLiteral("/tmp/.jpg"), QString(), extras);
    EXPECT_EQ(sheet->parentWidget(), &window);
    EXPECT_EQ(sheet->windowModality(), Qt::WindowModal);
    EXPECT_EQ(sheet->acceptMode(), QFileDialog::AcceptSave);

    // With no control to attach to, the same extras give a dialog that blocks the whole program.
    extras.sheetOf = nullptr;
    const auto held = platform::QtFileDialogs::makeSaveDialog(QStringLiteral("Wendmoor"), QStringLiteral("/tmp/a.wmrl"),
                                                              QString(), extras);
    EXPECT_EQ(held->windowModality(), Qt::ApplicationModal);
}

} // namespace

#include <QApplication>
#include <QKeyEvent>
#include <QProgressDialog>

namespace {

// The real progress window: shown with its words, and a press of its Cancel
// is reported by the next update.
TEST_F(QtDialogsTest, TheProgressWindowShowsItsLabelAndReportsCancel)
{
    platform::QtProgressWindow window;
    window.open(QStringLiteral("Exporting WMRL Export Service.csv"), 50000, true);
    // Finding the dialog this way also proves that it is modal, as a non-modal one would not be
    // returned.
    auto* dialog = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->labelText(), QStringLiteral("Exporting WMRL Export Service.csv"));
    EXPECT_TRUE(window.update(25000));
    // The dialog holds a scaled value and not the raw count: 25000 of 50000 is one half and reads
    // as 500.
    EXPECT_EQ(dialog->value(), 500);
    // Cancelling does not interrupt the work by itself. The next update returns false, and the
    // caller has to stop on that.
    dialog->cancel();
    EXPECT_FALSE(window.update(26000));
    window.close();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    // Work that must finish has no Cancel button, and Escape does not stop it.
    window.open(QStringLiteral("Bringing the database file up to date"), 0, false);
    // The dialog is looked up again because the earlier pointer may not outlive close().
    dialog = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->findChildren<QPushButton*>().isEmpty());
    // QProgressDialog can be cancelled from code even without a button, so this checks that such a
    // cancel is ignored: the next update still answers true.
    dialog->cancel();
    EXPECT_TRUE(window.update(1));
    window.close();
}

// Without a Cancel button neither Escape nor the title bar hides the window:
// hidden, it would no longer hold the rest of the program back while the
// work runs.
TEST_F(QtDialogsTest, AProgressWindowWithoutCancelStaysOnShowUntilTheWorkCloses)
{
    for (const bool cancellable : {false, true}) {
        SCOPED_TRACE(cancellable);
        platform::QtProgressWindow window;
        window.open(QStringLiteral("Working"), 10, cancellable);
        auto* dialog = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        // sendEvent delivers the key before it returns and needs no keyboard focus, so visibility
        // can be checked at once.
        QApplication::sendEvent(dialog, &escape);
        EXPECT_EQ(dialog->isVisible(), !cancellable);
        // Only the window without Cancel is still visible here; Escape has already hidden the
        // other. close() takes the same path as the title bar.
        if (!cancellable) {
            dialog->close();
            EXPECT_TRUE(dialog->isVisible());
            EXPECT_EQ(QApplication::activeModalWidget(), dialog);
        }
        // After Escape the cancellable window reports the cancel, while the other tells the work
        // to go on.
        EXPECT_EQ(window.update(5), !cancellable);
        window.close();
    }
}

} // namespace
