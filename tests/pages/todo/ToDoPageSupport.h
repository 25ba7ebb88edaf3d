#pragma once

// Driving the To-do page in tests: its editor traits for the shared contract.

#include "PageFixture.h"
#include "UserInput.h"

#include "pages/PageTable.h"
#include "pages/todo/ToDoContainerControl.h"
#include "platform/widgets/ListBox.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

namespace todo_test {

using testing_support::PageFixture;

// Selecting all first makes the typed text replace the old: "two" typed over "one" leaves "two".
inline void typeText(QTextEdit* text, const QString& typed)
{
    text->setFocus();
    text->selectAll();
    testing_support::type(text, typed);
}

struct ToDoEditor {
    static QString failedAddWhere() { return QStringLiteral("ToDoContainerControl.ToDoAdd"); }
    static QString failedUpdateWhere() { return QStringLiteral("ToDoContainerControl.ToDoUpdate"); }
    static QString failedDeleteWhere() { return QStringLiteral("ToDoContainerControl.ToDoDelete"); }
    using Page = ToDoContainerControl;
    static constexpr int kPage = Pages::ToDoList;
    static RecordEditor& editor(Page& p) { return p.Editor(); }
    static platform::ListBox& list(Page& p) { return *p.lbTask; }
    // pbNew is both New and Save; its caption tells which.
    static QAbstractButton& saveButton(Page& p) { return *p.pbNew; }
    static QAbstractButton& deleteButton(Page& p) { return *p.PBdelete; }
    static void prepare(PageFixture&) {}
    static void typeNewRecord(Page& p, const QString& key) { typeText(p.FTTTitle, key); }
    static void typeEdit(Page& p, const QString& text) { testing_support::retype(p.TFtime, text); }
    static QString editedValue(Page& p) { return p.TFtime->text(); }
    static QString table() { return QStringLiteral("todolist_DBT"); }
    static QString questionKind() { return QStringLiteral("ToDo"); }
    static QString rowChangeExplanation() { return QStringLiteral("If you don't save, your changes will be lost. (1)"); }
    // Differs from the row change text in its number and in the missing space before it, so the
    // two cannot share a constant.
    static QString quitExplanation() { return QStringLiteral("If you don't save, your changes will be lost.(2)"); }
    static QString keyColumn() { return QStringLiteral("TDL_title"); }
    static constexpr bool kEmptyingIsAnEditSaveStores = true;
    static QString rowText(Page& p, int row) { return p.lbTask->Cell(row, 0); }
};

} // namespace todo_test
