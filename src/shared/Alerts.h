#pragma once

// The program's questions: a message with up to three named buttons, the
// delete question and the question about a missing document file. Each waits
// for the answer.

#include <QString>

class QWidget;

namespace GlobalModule {

// The icon of an Alert; any other value shows none.
enum class AlertType : int { Note = 0, Caution = 1, Stop = 2, Question = 3 };

// Shows a message titled "Wendmoor" with an action button and, when their
// captions are not empty, a cancel and an alternate button. With a parent it
// is modal within the parent's window, otherwise application-modal.
// Returns 1 for the action, 2 for the cancel and 3 for the alternate button.
int Alert(AlertType type, const QString& message, const QString& explanation, const QString& actionCaption,
          const QString& cancelCaption, const QString& alternateCaption, QWidget* parent = nullptr);

// A question with the buttons Yes and No and no title: true only for Yes.
bool AskYesNo(const QString& question, bool questionIcon = false);

// "Do you want to delete the selected record?": true when the user chose Yes.
bool AskDelete();

// Asks whether to remove the reference to a file that is not there; true
// for "Remove", false for "Ignore".
bool RemoveFileCheck(const QString& filePath);

} // namespace GlobalModule
