#pragma once

// A modal message with a heading, an OK button and an "Ignore this error"
// box whose state it leaves in GlobalModule::Boxchecked. One instance per
// showing: the caller sets Title and Message, calls ShowModal and then reads
// the flag.

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

class MyDialogWin : public QDialog {
public:
    explicit MyDialogWin(QWidget* parent = nullptr);

    // Clears GlobalModule::Boxchecked, so that afterwards it says whether the
    // user ticked the box in this showing, and returns once dismissed.
    void ShowModal();

    void CheckBox1_Action();
    void PushButton1_Action();

    QLabel* Title = nullptr;
    QLabel* Message = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QPushButton* PushButton1 = nullptr;

protected:
};
