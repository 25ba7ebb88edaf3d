#pragma once

// The small window in which a checklist's "+" asks for the title of a new
// item: a heading and a question that the caller sets, one answer field, OK
// and Cancel. The caller reads "ok" or "cancel" from the question label and
// the answer from the field afterwards.

#include <QDialog>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

class myCGdialogWin : public QDialog {
    Q_OBJECT
public:
    explicit myCGdialogWin(QWidget* parent = nullptr);

    // The one item dialog of the run, made on first use in `owner`'s window
    // and shared by every checklist's "+".
    static myCGdialogWin& Shared(QWidget* owner);

    // Sets the heading and question, empties the answer, shows the window
    // modally and returns the answer; nothing when the user cancelled.
    std::optional<QString> Ask(const QString& title, const QString& question);

    void pbOK_Action();
    void pbCancel_Action();
    // Escape answers as Cancel does.
    void reject() override;

    QLineEdit* tfAns = nullptr;
    QPushButton* pbCancel = nullptr;
    QPushButton* pbOK = nullptr;
    QLabel* laTitle = nullptr;
    QLabel* laQ = nullptr;
};
