#pragma once

// The larger window in which one of the Vehicles page's notes is edited.
// Every change is copied at once into the page's note area, so closing the
// window needs no further step; the page's Save stores the note.

#include <QDialog>
#include <QPointer>

class QPushButton;
class QTextEdit;

class NoteWindow : public QDialog {
public:
    explicit NoteWindow(QWidget* parent = nullptr);

    // The one shared window, made on first use.
    static NoteWindow* instance();

    // Edits `area` under `title`: the window takes the area's text and shows
    // itself modally; the call returns when it is closed.
    void Edit(QTextEdit* area, const QString& title);

    QTextEdit* NoteArea = nullptr;
    QPushButton* CloseButton = nullptr;
    QPointer<QTextEdit> ParentArea;

protected:

private:
    void NoteArea_TextChange();
};
