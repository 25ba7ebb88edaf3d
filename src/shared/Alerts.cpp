/*
 * Fills in a platform::Message for each kind of question, shows it through platform::dialogs() and
 * turns the button that comes back into a number or a bool. The functions share no state and do
 * not call each other. In the yes-or-no questions only the action button means yes, so any other
 * answer leaves things as they are.
 */
#include "shared/Alerts.h"

#include "platform/Exceptions.h"
#include "platform/Seams.h"

#include <QDir>
#include <QFileInfo>

namespace GlobalModule {

namespace {

platform::Icon iconOf(AlertType type)
{
    // Switching on the number lets a value outside the enum reach the default and show no icon.
    switch (static_cast<int>(type)) {
    case 0: return platform::Icon::Note;
    case 1: return platform::Icon::Caution;
    case 2: return platform::Icon::Stop;
    case 3: return platform::Icon::Question;
    default: return platform::Icon::None;
    }
}

} // namespace

int Alert(AlertType type, const QString& message, const QString& explanation, const QString& actionCaption,
          const QString& cancelCaption, const QString& alternateCaption, QWidget* parent)
{
    platform::Message m;
    m.icon = iconOf(type);
    m.title = QStringLiteral("Wendmoor");
    m.text = message;
    m.explanation = explanation;
    m.actionButton = actionCaption;
    m.cancelButton = cancelCaption;
    m.alternateButton = alternateCaption;
    m.parent = parent;
    // A button counts only if it was given a caption. With an empty cancelCaption a Cancel answer
    // gives 0, not 2; with "No" as the caption it gives 2.
    switch (platform::dialogs().show(m)) {
    case platform::Button::Action: return 1;
    case platform::Button::Cancel: return cancelCaption.isEmpty() ? 0 : 2;
    case platform::Button::Alternate: return alternateCaption.isEmpty() ? 0 : 3;
    }
    return 0;
}

bool AskYesNo(const QString& question, bool questionIcon)
{
    platform::Message m;
    if (questionIcon)
        m.icon = platform::Icon::Question;
    m.text = question;
    m.actionButton = QStringLiteral("Yes");
    m.cancelButton = QStringLiteral("No");
    return platform::dialogs().show(m) == platform::Button::Action;
}

bool AskDelete()
{
    platform::Message m;
    m.icon = platform::Icon::Caution;
    m.text = QStringLiteral("Do you want to delete the selected record?\nThis cannot be undone.");
    m.actionButton = QStringLiteral("Yes");
    m.cancelButton = QStringLiteral("No");
    return platform::dialogs().show(m) == platform::Button::Action;
}

bool RemoveFileCheck(const QString& filePath)
{
    // An empty path would otherwise be resolved to the current directory and shown as the missing
    // file.
    if (filePath.isEmpty())
        throw platform::NilObjectException(QStringLiteral("GlobalModule.RemoveFileCheck: no file"));
    platform::Message m;
    m.icon = platform::Icon::Caution;
    m.text = QStringLiteral("File not found.\n\n") + QDir::toNativeSeparators(QFileInfo(filePath).absoluteFilePath())
        + QStringLiteral("\n\n");
    m.explanation = QStringLiteral(" 'Remove' or 'Ignore' reference? ");
    m.actionButton = QStringLiteral("Remove");
    m.alternateButton = QStringLiteral("Ignore");
    // Ignore is the alternate button, and no cancel caption is set; whatever comes back other than
    // Remove gives false.
    return platform::dialogs().show(m) == platform::Button::Action;
}

} // namespace GlobalModule
