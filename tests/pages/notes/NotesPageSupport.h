/*
 * Lets templated suites drive the Notes page without knowing its widgets: NotesEditor maps their
 * generic actions and expected texts onto the page's controls through static members. A new record
 * is typed into the title, while an edit goes into the note text and so leaves the key alone.
 */
#pragma once

// Driving the Notes page in tests: its editor traits for the shared contract.

#include "PageFixture.h"
#include "UserInput.h"

#include "pages/PageTable.h"
#include "pages/notes/NoteContainerControl.h"
#include "platform/widgets/ListBox.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

namespace notes_test {

using testing_support::PageFixture;

inline void typeNote(QTextEdit* text, const QString& typed)
{
    text->setFocus();
    // With everything selected, the first character typed replaces the old text instead of adding
    // to it.
    text->selectAll();
    testing_support::type(text, typed);
}

struct NotesEditor {
    // A failed add and a failed update name the same place, so the message alone does not tell
    // which was tried.
    static QString failedAddWhere() { return QStringLiteral("NoteContainerControl.RecordUpdateBlob"); }
    static QString failedUpdateWhere() { return QStringLiteral("NoteContainerControl.RecordUpdateBlob"); }
    static QString failedDeleteWhere() { return QStringLiteral("NoteContainerControl.RecordDelete"); }
    using Page = NoteContainerControl;
    static constexpr int kPage = Pages::Notes;
    static RecordEditor& editor(Page& p) { return p.Editor(); }
    static platform::ListBox& list(Page& p) { return *p.lbList; }
    static QAbstractButton& saveButton(Page& p) { return *p.SaveButton; }
    static QAbstractButton& deleteButton(Page& p) { return *p.DeleteButton; }
    static void prepare(PageFixture&) {}
    static void typeNewRecord(Page& p, const QString& key) { testing_support::retype(p.TitleField, key); }
    static void typeEdit(Page& p, const QString& text) { typeNote(p.NoteArea, text); }
    // Compares plain text only, so a change of styling does not show here.
    static QString editedValue(Page& p) { return p.NoteArea->toPlainText(); }
    static QString table() { return QStringLiteral("Note_Index"); }
    static QString questionKind() { return QStringLiteral("Note"); }
    static QString rowChangeExplanation() { return QStringLiteral("If you don't save, your changes will be lost. (1)"); }
    // After a delete no neighbouring note is opened: the list is left without a selected row.
    static constexpr RecordForm::AfterDelete kAfterDelete = RecordForm::AfterDelete::NoRow;
    static constexpr RecordForm::AfterCancelledRowChange kAfterCancelledRowChange =
        RecordForm::AfterCancelledRowChange::NoRow;
    static QString keyColumn() { return QStringLiteral("title"); }
    static QString rowText(Page& p, int row) { return p.lbList->Cell(row, 0); }
};

} // namespace notes_test
