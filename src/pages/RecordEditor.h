#pragma once

// The edit cycle every record page shares: a list of records, the form that
// shows one of them, and the two buttons whose captions are the edit state
// ("New"/"Save" and "Delete"/"Cancel"). The editor owns that state, the
// new-record flag, the question before leaving an edited record, the choice
// between adding and updating, the delete question and the one transaction
// around every write. What is a page's own (its columns, how a record fills
// a row and the form, its checks and side effects) comes from its RecordForm.

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class PageContainer;
class QAbstractButton;
class QWidget;

namespace platform {
class DefaultButtons;
class ListBox;
}

enum class RecordCommand;

// What a page tells its editor. Writes run inside the editor's transaction.
class RecordForm {
public:
    virtual ~RecordForm() = default;

    // Adds one row per stored record to the (emptied) list.
    virtual void FillList(platform::ListBox& list) = 0;
    // Shows the record of that row in the form; false when it was not found.
    virtual bool LoadRecord(int row) = 0;
    // Empties the form for a new record.
    virtual void ClearForm() = 0;
    // The checks before a write; each refusal has told the user why.
    virtual bool Verify() = 0;
    // Store the form as a new record, or over the record shown. False after
    // the user was told why; the editor then rolls everything back.
    virtual bool AddRecord() = 0;
    virtual bool UpdateRecord() = 0;
    // Asks and deletes the record of that row; true when it was deleted.
    virtual bool DeleteRecord(int row) = 0;
    // True when the table holds at least one record (a save adds otherwise).
    virtual bool HasStoredRecords() = 0;
    // The key a row shows, and the key of the record in the form: a save
    // reselects the record by it after the list is refilled.
    virtual QString RowKey(const platform::ListBox& list, int row) const = 0;
    virtual QString FormKey() const = 0;

    // New was pressed (after the form was cleared): set up the key field.
    virtual void OnNew() {}
    // The "new" state with no record stored: the form has been cleared.
    virtual void OnNoRecords() {}
    // After every write that the editor committed (add, update, delete).
    virtual void AfterWrite() {}
};

class RecordEditor : public QObject {
    Q_OBJECT
public:
    enum class State { Changed, New, Add };

    // `recordKind` names the record in the questions ("Vehicle"). The editor
    // wires the list's change and the two buttons' presses itself.
    RecordEditor(PageContainer* page, RecordForm* form, platform::ListBox* list, QAbstractButton* saveButton,
                 QAbstractButton* deleteButton, const QString& recordKind);
    ~RecordEditor() override;

    // The captions of the two buttons in each state.
    static const QString kNew;
    static const QString kSave;
    static const QString kDelete;
    static const QString kCancel;

    // The button state: "changed", "new" or "add", letter case ignored; any
    // other word does nothing. Nothing happens before start-up is done.
    void ButChange(const QString& word);
    void SetState(State state);
    // What the page's change handlers call: the record in the form was edited.
    // Ignored while the program itself updates the interface.
    void MarkChanged();

    bool NewFlag() const { return m_newFlag; }
    void SetNewFlag(bool on) { m_newFlag = on; }
    // The Save button reads "Save": the form holds edits.
    bool HasUnsavedEdits() const;
    // The key the list shows in that row.
    QString RowKeyOf(int row) const;
    // The list row of the record in the form, or -1. Found by its key, so
    // that sorting the list by a heading does not lose it.
    int LoadedRow() const { return rowOfKey(m_loadedKey); }

    // Refills the list, then selects and loads the row whose key is
    // `selectKey` (the first row when none has it) without asking.
    void PopLB(const QString& selectKey = QString());
    // Only the list's part of PopLB: emptied and filled, nothing selected.
    void RefillList();
    // Loads the selected row's record and ends in the "new" state.
    void PopData();

    // The two buttons' commands.
    void HandleNew();
    // Adds or updates; true when the record was written.
    bool HandleSave();
    void HandleDelete();
    // The buttons' presses: the command for the caption, then the toolbar.
    void SaveButton_Action();
    void DeleteButton_Action();

    // The Record menu: which items fit the captions, and an item pressing
    // the matching button.
    void EnableMenuItems(const std::function<void(const QString&)>& enable) const;
    bool MenuCommand(RecordCommand command);
    // Before quitting: asks about unsaved edits; false when the user chose
    // not to quit (or the save was refused).
    bool SaveAtQuit();

    // The transaction around a write: `write` runs inside it; a false answer
    // or an exception rolls everything back (an exception is reported as a
    // database error of `where`). True when committed.
    static bool WriteInTransaction(const std::function<bool()>& write, const QString& where);

private:
    void MainListBox_Change();
    // Another row was chosen while the form held edits.
    void EditedRowChange();
    // The question before leaving edited data: 1 Save, 2 Cancel, 3 Don't Save.
    int AskSaveChanges() const;
    void reselect(int row);
    int rowOfKey(const QString& key) const;
    void setCaption(QAbstractButton* button, const QString& caption);

    PageContainer* m_page;
    RecordForm* m_form;
    QPointer<platform::ListBox> m_list;
    QPointer<QAbstractButton> m_save;
    QPointer<QAbstractButton> m_delete;
    platform::DefaultButtons* m_defaults = nullptr;
    QString m_kind;
    bool m_newFlag = false;
    QString m_loadedKey;
    int m_quietSelection = 0;   // selections the editor makes itself
    bool m_rowChangePending = false;
};
