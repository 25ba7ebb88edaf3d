#pragma once

// The Notes page: free-form notes with styled text, each under a title of
// its own. The titles are listed on the left; the loaded note's title and
// text fill the right side.

#include "pages/PageContainer.h"
#include "pages/notes/NoteForm.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;

namespace platform {
class Anchors;
class ListBox;
}

class NoteContainerControl : public PageContainer {
    Q_OBJECT
public:
    explicit NoteContainerControl(QWidget* parent = nullptr);
    ~NoteContainerControl() override;

    void Event_Open() override;
    // This page enables none of the Record menu's items; its buttons do the work.
    void Event_EnableMenuItems(const std::function<void(const QString&)>&) override {}
    bool RecordMenuCommand(RecordCommand) override { return false; }
    platform::ListBox* PrintableList() override { return lbList; }
    QString PrintTitle() const override { return QStringLiteral("Notes"); }

    void HelpTagSet();
    RecordEditor& Editor() const { return *m_editor; }
    NoteForm& Form() { return m_form; }

    // The page's controls, named as their handlers know them.
    QFrame* HeaderRectangle = nullptr;
    QLabel* Label4 = nullptr;
    platform::ListBox* lbList = nullptr;
    QLineEdit* TitleField = nullptr;
    QTextEdit* NoteArea = nullptr;
    QLabel* laUnreadable = nullptr;   // shown while a note's stored text cannot be read or shown whole
    QPushButton* DeleteButton = nullptr;
    QPushButton* SaveButton = nullptr;

private:
    void CreateControls();

    platform::Anchors* m_anchors = nullptr;
    NoteForm m_form{*this};
    RecordEditor* m_editor = nullptr;
};
