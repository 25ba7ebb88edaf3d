/*
 * Checks the message boxes that Alert, AskDelete and RemoveFileCheck put up and what they make of
 * the button pressed. A test first queues the expected text and the button to press with
 * dialogs.expect, then calls the function. It compares the returned value, and reads the last
 * entry of dialogs.shown() for texts, icon and parent.
 */
#include "shared/Alerts.h"
#include "platform/Exceptions.h"

#include "TestFixture.h"

#include <QWidget>

using GlobalModule::AlertType;
using platform::Button;
using platform::Icon;

namespace {

class AlertsTest : public testing_support::AppFixture {};

TEST_F(AlertsTest, AlertShowsItsTextsAndButtonsAndAnswersWithTheButtonPressed)
{
    // One call of Alert: the alert type and optional button texts passed in, the button pressed,
    // and the number and icon that must result.
    struct Case {
        AlertType type;
        QString cancel;
        QString alternate;
        Button press;
        int result;
        Icon icon;
    };
    // The number follows the button and not the alert type: Action is 1, Cancel 2, Alternate 3.
    // The casts of 7 and -1 still expect an alert, with Icon::None.
    const Case cases[] = {
        {AlertType::Question, QStringLiteral("Cancel"), QStringLiteral("Don't Save"), Button::Action, 1, Icon::Question},
        {AlertType::Note, QStringLiteral("Cancel"), QStringLiteral("Don't Save"), Button::Cancel, 2, Icon::Note},
        {AlertType::Caution, QStringLiteral("Cancel"), QStringLiteral("Don't Save"), Button::Alternate, 3, Icon::Caution},
        {AlertType::Stop, QString(), QString(), Button::Action, 1, Icon::Stop},
        {AlertType::Caution, QStringLiteral("Cancel"), QString(), Button::Cancel, 2, Icon::Caution},
        {static_cast<AlertType>(7), QString(), QString(), Button::Action, 1, Icon::None},
        {static_cast<AlertType>(-1), QString(), QString(), Button::Action, 1, Icon::None},
    };
    for (const Case& c : cases) {
        // Queued before the call, because Alert returns only when it has its answer.
        dialogs.expect(QStringLiteral("Do you want to save changes to Service Record?"), c.press);
        EXPECT_EQ(GlobalModule::Alert(c.type, QStringLiteral("Do you want to save changes to Service Record?"),
                                      QStringLiteral("Your changes will be lost."), QStringLiteral("Save"), c.cancel,
                                      c.alternate),
                  c.result);
        const platform::Message& m = dialogs.shown().back();
        EXPECT_EQ(m.title, QStringLiteral("Wendmoor"));
        EXPECT_EQ(m.explanation, QStringLiteral("Your changes will be lost."));
        EXPECT_EQ(m.actionButton, QStringLiteral("Save"));
        EXPECT_EQ(m.cancelButton, c.cancel);
        EXPECT_EQ(m.alternateButton, c.alternate);
        EXPECT_EQ(m.icon, c.icon);
        EXPECT_EQ(m.parent, nullptr);
    }
}

TEST_F(AlertsTest, AlertWithAPageIsModalWithinThePagesWindow)
{
    QWidget window;
    auto* page = new QWidget(&window);
    dialogs.expect(QStringLiteral("Delete?"), Button::Cancel);
    EXPECT_EQ(GlobalModule::Alert(AlertType::Caution, QStringLiteral("Delete?"), QString(), QStringLiteral("OK"),
                                  QStringLiteral("Cancel"), QString(), page),
              2);
    // The message carries the page that was passed in, not the window around it.
    EXPECT_EQ(dialogs.shown().back().parent, page);
}

TEST_F(AlertsTest, AskDeleteIsTrueOnlyForYes)
{
    for (const auto& [press, yes] : {std::pair{Button::Action, true}, std::pair{Button::Cancel, false}}) {
        dialogs.expect(QStringLiteral("Do you want to delete the selected record?\nThis cannot be undone."), press);
        EXPECT_EQ(GlobalModule::AskDelete(), yes);
        const platform::Message& m = dialogs.shown().back();
        EXPECT_EQ(m.text, QStringLiteral("Do you want to delete the selected record?\nThis cannot be undone."));
        EXPECT_EQ(m.icon, Icon::Caution);
        // The title stays empty here, while the first test expects one from Alert.
        EXPECT_EQ(m.title, QString());
        EXPECT_EQ(m.actionButton, QStringLiteral("Yes"));
        EXPECT_EQ(m.cancelButton, QStringLiteral("No"));
        EXPECT_EQ(m.alternateButton, QString());
    }
}

TEST_F(AlertsTest, RemoveFileCheckRemovesOnlyOnRemove)
{
    // The test creates no file at this path; the path only has to turn up in the message text.
    const QString file = tempPath(QStringLiteral("Docs/Owner Manual.pdf"));
    // With no cancel button offered, the refusal comes from the alternate button, "Ignore".
    for (const auto& [press, remove] : {std::pair{Button::Action, true}, std::pair{Button::Alternate, false}}) {
        // Only the opening words are given, though the whole message goes on with the path, as
        // checked below.
        dialogs.expect(QStringLiteral("File not found."), press);
        EXPECT_EQ(GlobalModule::RemoveFileCheck(file), remove);
        const platform::Message& m = dialogs.shown().back();
        EXPECT_EQ(m.text, QStringLiteral("File not found.\n\n") + file + QStringLiteral("\n\n"));
        EXPECT_EQ(m.explanation, QStringLiteral(" 'Remove' or 'Ignore' reference? "));
        EXPECT_EQ(m.actionButton, QStringLiteral("Remove"));
        EXPECT_EQ(m.cancelButton, QString());
        EXPECT_EQ(m.alternateButton, QStringLiteral("Ignore"));
        EXPECT_EQ(m.icon, Icon::Caution);
        EXPECT_EQ(m.title, QString());
        EXPECT_EQ(m.parent, nullptr);
    }
    // No dialog is queued for this call: a null name has to throw instead of asking.
    EXPECT_THROW(GlobalModule::RemoveFileCheck(QString()), platform::NilObjectException);
}

} // namespace
