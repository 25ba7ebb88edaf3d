#pragma once

// The To-do page: the owner's tasks, each with a title, a due date and
// time, a priority from 0 to 10, a completed mark and notes. The list on the
// left shows the tasks still to do, the done ones or all of them; the form
// on the right shows one task.

#include "pages/FieldBaselines.h"
#include "pages/PageContainer.h"
#include "pages/todo/ToDoForm.h"
#include "pages/todo/ToDoRecords.h"

class QButtonGroup;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;

namespace platform {
class Anchors;
class ListBox;
class PopupMenu;
}

class ToDoContainerControl : public PageContainer {
    Q_OBJECT
public:
    explicit ToDoContainerControl(QWidget* parent = nullptr);
    ~ToDoContainerControl() override;

    void Event_Open() override;
    // This page enables none of the Record menu's items; its buttons do the work.
    void Event_EnableMenuItems(const std::function<void(const QString&)>&) override {}
    bool RecordMenuCommand(RecordCommand) override { return false; }
    platform::ListBox* PrintableList() override { return lbTask; }
    QString PrintTitle() const override { return QStringLiteral("ToDo List"); }

    void HelpTagSet();
    RecordEditor& Editor() const { return *m_editor; }
    ToDoRecords::Filter Filter() const { return static_cast<ToDoRecords::Filter>(m_filter); }
    // The filter chosen in the header: asks about unsaved edits first.
    void segList_Action(int index);

    // The form's values as the user sees them.
    ToDoRecords::Task FormTask() const;
    void ShowTask(const ToDoRecords::Task& task);
    // The form holds no stored task any more: its completed mark stands for
    // none.
    void ForgetShown() { m_shown.Forget(); }

    // The page's controls, named as their handlers know them.
    QFrame* HeaderRectangle = nullptr;
    QLabel* Label4 = nullptr;
    QWidget* segList = nullptr;
    QButtonGroup* segments = nullptr;
    platform::ListBox* lbTask = nullptr;
    QTextEdit* FTTTitle = nullptr;
    QLineEdit* TFdate = nullptr;
    QLineEdit* TFtime = nullptr;
    platform::PopupMenu* pumPrty = nullptr;
    QTextEdit* fteaction = nullptr;
    QCheckBox* cbComp = nullptr;
    QPushButton* PBdelete = nullptr;
    QPushButton* pbNew = nullptr;
    QLineEdit* tfID = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateControls();
    QLabel* label(const QString& text, QWidget* buddy, int left, int top, int width, int height, unsigned locks);

    platform::Anchors* m_anchors = nullptr;
    FieldBaselines m_shown;   // the completed mark as loaded
    ToDoForm m_form{*this};
    RecordEditor* m_editor = nullptr;
    int m_filter = int(ToDoRecords::Filter::All);   // the checked segment
};
