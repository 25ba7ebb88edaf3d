#pragma once

// The edit cycle every record form shares: a list of records, the form that
// shows one of them, and the two buttons whose captions are the edit state
// ("New"/"Save" and "Delete"/"Cancel"). The editor owns that state, the
// new-record flag, the question before leaving an edited record, the choice
// between adding and updating, the delete question and the one transaction
// around every write. What is a form's own (its columns, how a record fills
// a row and the form, its checks and side effects) comes from its RecordForm.
//
// A page owns its forms and editors; it may host several (each answers
// Return in its own scope), and an editor may have dependent editors for a
// record's sub-records (refilled when their parent loads a record; the
// parent's question covers their edits).
//
// Some forms keep the list apart (on a tab of its own, say): New has a
// button of its own and the Save button keeps its caption, and a row's
// record opens only when the page asks (a Show button). Two such editors may
// share one list that holds both their kinds of record.
//
// Where each page's routines live:
//   <page>PopLB           RecordEditor::PopLB; the rows come from RecordForm::FillList
//   <page>PopData         RecordEditor::PopData; the form from RecordForm::LoadRecord
//   <page>ButChange       RecordEditor::ButChange (SetState)
//   <list>_Change         RecordEditor::ListChange (the row-change question)
//   <page>DataClear       RecordForm::ClearForm
//   <page>Verify / checks RecordForm::Verify
//   <page>Add, <page>Update   RecordForm::AddRecord, RecordForm::UpdateRecord
//   <page>Delete          RecordForm::ConfirmDelete, then RecordForm::DeleteRecord
//   <page>Init (run once) RecordEditor::Start, run by the page frame
//   SaveAtQuit            RecordEditor::SaveAtQuit, asked by PageContainer::SaveAtQuit

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <initializer_list>
#include <optional>

class PageContainer;
class QAbstractButton;
class QWidget;

namespace platform {
class DefaultButtons;
class ListBox;
}

enum class RecordCommand;

// What a form tells its editor. Writes run inside the editor's transaction:
// a form's write routines open none of their own.
class RecordEditor;

class RecordForm {
public:
    // `keyColumn`: the list column whose text is a row's key.
    explicit RecordForm(int keyColumn = 0) : m_keyColumn(keyColumn) {}
    // Tells its editor it is gone: a page is taken down member by member, and
    // a focused field may still send a change on its way out.
    virtual ~RecordForm();

    // Adds one row per stored record to the (emptied) list.
    virtual void FillList(platform::ListBox& list) = 0;
    // False when the last FillList stopped part way (its failure shown): the
    // refill then selects no row of what it listed.
    virtual bool ListFillComplete() const { return true; }
    // After such a fill the form, the buttons and the open record stay as
    // they were, also when nothing was listed.
    virtual bool FailedFillKeepsForm() const { return false; }
    // False when the last FillList could not list every record it was to
    // (its read failed): a record added next is listed by filling the list
    // again, not in a row of its own, where it would stand alone and the
    // records left out could not be reached. When that second fill cannot
    // read the list either, the added record is listed in a row of its own
    // and shown, as after an add to a list that was read.
    virtual bool ListedEveryRecord() const { return true; }
    // The key that record is listed alone under: by default the key its save
    // gave, where a form whose add shows another record gave none.
    virtual QString KeyListedAlone(const QString& savedKey) const { return savedKey; }
    // The program-wide count of the form's records that its fill recounts
    // and its add raises, or none. The count the add left stands when that
    // second fill cannot read the list: the record is stored all the same.
    virtual qint64* RecordCount() { return nullptr; }
    // Shows the record of that row in the form; false when it showed none:
    // no record was found for the row, or the read failed and the load
    // stopped there (it then calls LoadFailed). What the buttons do next is
    // RestsAfterLoad's answer.
    virtual bool LoadRecord(int row) = 0;
    // Why a load showed no record: no row selected, no record found for the
    // row, a read that failed (its message shown), or one that failed when
    // showing a record just saved.
    enum class LoadEnd { NoRow, NotFound, Failed, FailedAfterSave };
    // Whether the buttons return to rest ("New"/"Delete") after a load that
    // showed no record. By default a missing row or record still ends at
    // rest, and so does a record just saved (nothing of it is unsaved); a
    // failed read otherwise leaves the form as it was, the buttons and the
    // record open (edits and all) included.
    virtual bool RestsAfterLoad(LoadEnd why) const { return why != LoadEnd::Failed; }
    // A read that failed part way, where the buttons do not rest after it,
    // still opens the record it began to show, as edited ("Save"/"Cancel"):
    // the form's fields were filled before the failure.
    virtual bool FailedLoadReadsEdited() const { return false; }
    // The first fill chooses and opens no row: the form and its buttons stay
    // as built until the user chooses a row or presses a button.
    virtual bool StartsWithNoRowOpen() const { return false; }
    // Empties the form for a new record.
    virtual void ClearForm() = 0;
    // Empties the form when no record is left open (after a delete, Cancel
    // with no row selected, or at rest with none stored).
    virtual void ClearWithoutRecord() { ClearForm(); }
    // The checks before a write; each refusal has told the user why.
    virtual bool Verify() = 0;
    // Store the form as a new record, or over the record shown. False after
    // the user was told why; the editor then rolls everything back.
    virtual bool AddRecord() = 0;
    virtual bool UpdateRecord() = 0;
    // Delete with no row selected: says so, by default with the shared
    // "Please select a Row in the List Box and try again.".
    virtual void NoRowToDelete();
    // The question before a delete: true to go on. By default the shared
    // "Do you want to delete the selected record?" question.
    virtual bool ConfirmDelete(int row);
    // Deletes the record of that row; false after the user was told why.
    virtual bool DeleteRecord(int row) = 0;
    // The routine the error box of a delete whose unit of work could not be
    // opened or committed names; a bare name is taken as the page's.
    virtual QString DeleteRoutine() const { return QStringLiteral("HandleDelete"); }
    // The words a delete whose unit of work could not be opened (`begun`
    // false) or committed is told in, from the database's message; empty for
    // the shared database box.
    virtual QString FailedDeleteText(const QString& message, bool begun) const
    {
        Q_UNUSED(message);
        Q_UNUSED(begun);
        return QString();
    }
    // False while the Delete/Cancel button is to do nothing at all, neither
    // delete nor cancel (it stays enabled, so its menu item does too).
    virtual bool DeleteButtonActs() const { return true; }
    // False when the Delete button keeps its own caption and always deletes
    // the chosen row: the form has no Cancel (unsaved edits go when the list
    // is next filled).
    virtual bool DeleteButtonCancels() const { return true; }
    // True when the table holds at least one record (a save adds otherwise).
    virtual bool HasStoredRecords() = 0;
    // Whether the "new" state sets the Delete/Cancel button to Delete (it
    // keeps its caption otherwise); by default while records are stored.
    virtual bool RestOffersDelete(bool storedRecords) const { return storedRecords; }
    // The form shows no stored record just now (its key is empty): a save
    // adds what it holds.
    virtual bool HoldsNoStoredRecord() const { return false; }
    // After rows were deleted behind the page (a vehicle's delete took
    // them): the stored record on show is one of them. A read that fails
    // tells nothing.
    virtual bool ShownRecordGone() const { return false; }
    // The key a row shows, and the key of the record in the form: a save
    // finds the record's row by it. By default the key column's text,
    // through TextKey where KeyedByText.
    virtual QString RowKey(const platform::ListBox& list, int row) const;
    virtual QString FormKey() const = 0;
    // The key of a record keyed by a text that a stored record may hold
    // empty (a name an upgraded older file stores empty, an undated visit):
    // the empty text then finds its row like any other, not "no record".
    static QString TextKey(const QString& text) { return QLatin1Char('@') + text; }
    // Rows are keyed by their key column's text through TextKey.
    virtual bool KeyedByText() const { return false; }

    // Writes the record just saved into that row of the list (a row the
    // editor appended when adding); the editor then sorts the list. False,
    // the default, when the form cannot: the editor refills the whole list.
    virtual bool WriteRow(platform::ListBox& list, int row);
    // Moves that row, just written, to its place in the list's order. By
    // default the list sorts itself again.
    virtual void PlaceRow(platform::ListBox& list, int row);
    // False when the save just made changes no row of the list: the list
    // stands as it was until its next fill, and the form keeps the record
    // saved. True by default.
    virtual bool ListsSavedRecord() const { return true; }
    // True when deleting one record changes other rows too: the list is
    // refilled after a delete instead of losing its one row.
    virtual bool DeleteRefillsList() const { return false; }
    // The row selected after a delete: the row that moved into the deleted
    // one's place (the new last row when the last went), the same but none
    // when the last went, the row above (none when the first went), the last
    // row, the first row (also when the deleted record is no longer listed),
    // or none.
    enum class AfterDelete { RowMovedIn, RowMovedInOrNone, RowAbove, LastRow, FirstRow, NoRow };
    virtual AfterDelete RowAfterDelete() const { return AfterDelete::RowMovedIn; }
    // The row the deleted record stands in once DeleteRecord is done: the
    // row it was deleted from, unless the delete filled the list again on
    // its way (-1 when the record is no longer listed).
    virtual int RowOfDeletedRecord(int row) const { return row; }
    // True when Delete acts on the key the form shows even with no listed
    // record open (row -1 is then passed on).
    virtual bool DeletesFormKeyWithoutRow() const { return false; }

    // New was pressed, before anything changes: false when no record can be
    // started now (the form has said why); the form stays as it is.
    virtual bool MayStartNew() { return true; }
    // Save was pressed, before anything changes: false when nothing can be
    // saved now (the form has said why); the form and its new-record mark
    // stay as they are.
    virtual bool MaySave() { return true; }
    // New was pressed (after the form was cleared): set up the key field.
    virtual void OnNew() {}
    // OnNew filled in part of the record for the user: it counts as an edit.
    virtual bool NewFilledIn() const { return false; }
    // New offers Save at once, before any edit (the page's edited mark
    // waits for the first edit); by default New keeps its caption until then.
    virtual bool NewOffersSave() const { return false; }
    // Whether a change of a watched field is an edit just now; a form may
    // take none while its record cannot be saved.
    virtual bool TakesEdits() const { return true; }
    // A sub-record form, after New on its parent emptied it; `heldRecord`
    // when it showed a record before.
    virtual void AfterParentNew(bool heldRecord) { Q_UNUSED(heldRecord); }
    // Cancel was pressed, before anything changes: false when the edits stay
    // (the form has asked or said why).
    virtual bool MayCancel() { return true; }
    // A dependent editor's edits are about to be asked about (another row,
    // a filter, the quit): bring them into view, as on their own tab.
    virtual void ShowDependent(const RecordEditor& dependent) { Q_UNUSED(dependent); }
    // The dependents' question is over: `letGo` when their records may be
    // left (each was saved or its edits dropped), else the edits stay.
    virtual void AfterDependentsAsked(bool letGo) { Q_UNUSED(letGo); }
    // Cancel was pressed: the edits are dropped next (the selected row's
    // record is shown again).
    virtual void OnCancel() {}
    // The "new" state with no record stored: the form has been cleared.
    virtual void OnNoRecords() {}
    // While true, state changes leave the buttons and the form as laid out,
    // as they do until the program's start-up is done: a page opened later
    // than start-up can keep its opening as it would have been then.
    virtual bool KeepsLaidOutState() const { return false; }
    // That clearing reads as an edit ("Save"/"Cancel") when it emptied a
    // field whose change marks the record edited (NewFilledIn after the
    // clear), as it does after New; by default it is quiet.
    virtual bool ClearAtRestMarksEdited() const { return false; }
    // After every write that the editor committed (add, update, delete).
    virtual void AfterWrite() {}
    // After a save that the checks or the write refused.
    virtual void AfterRefusedSave() {}
    // After a delete whose write was refused or rolled back (the record is
    // still stored).
    virtual void AfterRefusedDelete() {}
    // The lists whose cells the user types into: the editor's commands (its
    // buttons, the Record menu, the questions before leaving or quitting)
    // first end an edit still open in one of them, as leaving the cell would.
    virtual QList<platform::ListBox*> TypedLists() const { return {}; }
    // The routine a failed save's error box names (an add when `adding`):
    // a bare name is taken as the page's; "Class.Routine" stands as it is.
    virtual QString SaveRoutine(bool adding) const
    {
        Q_UNUSED(adding);
        return QStringLiteral("HandleSave");
    }

    // Cancel on a new record empties it for another try (the record stays
    // new), instead of dropping it.
    virtual bool CancelStartsAgain() const { return false; }
    // Cancel fills the list again and shows its first record, instead of
    // showing the selected row's record again.
    virtual bool CancelRefillsList() const { return false; }
    // When Cancel cannot read the record to show, the cancelled edits
    // (and a new record's flag) stay open as edited, as after any failed
    // read, instead of resting as if stored: Cancel can be pressed again.
    // The same after a refill the form held edits for (a filter changed
    // and the edits let go) whose record to show cannot be read.
    virtual bool FailedCancelKeepsEdits() const { return false; }
    // Cancel with no row selected only ends the new record: the form keeps
    // what it holds, and its edits stay pending, instead of being emptied.
    virtual bool CancelWithoutRowKeepsForm() const { return false; }
    // Delete and Cancel, when their refill leaves no record listed, show the
    // record of no row once more: the form comes to rest a second time, so a
    // clearing that read as an edit reads "New" again (Delete unchanged).
    virtual bool RestsAgainWhenNoneLeft() const { return false; }
    // After that second rest: what showing the record of no row does beyond
    // the buttons (a tab's own empty load, say). Nothing by default.
    virtual void AfterRestAgain() {}
    // A save by the Save button fills the list again and shows its first
    // record, instead of the record saved.
    virtual bool SaveRefillsList() const { return false; }
    // The row selected after the question before another row was answered
    // Cancel, or its Save was refused (`saveRefused`); the open record keeps
    // its edits either way: its own row again, no row, or the row chosen.
    enum class AfterCancelledRowChange { OpenRow, NoRow, ChosenRow };
    // After Save at the question before another row went through (an add
    // when `added`): the row chosen opens (the default), the row the save
    // selected stays on show, or the row chosen is only selected and the form
    // keeps the record saved.
    enum class AfterSavedRowChange { OpenChosen, KeepSaved, SelectChosen };
    virtual AfterSavedRowChange RowAfterSavedChange(bool added) const
    {
        (void)added;
        return AfterSavedRowChange::OpenChosen;
    }
    virtual AfterCancelledRowChange RowAfterCancelledChange(bool saveRefused) const
    {
        (void)saveRefused;
        return AfterCancelledRowChange::OpenRow;
    }
    // After Save at that question the row chosen is no longer listed (the
    // list could not be read again, or its record is gone): a form that reads
    // a record by its key alone shows the record chosen and tells whether it
    // could; by default (nothing) the record saved stays on show.
    virtual std::optional<bool> OpenUnlistedRecord(const QString& key)
    {
        (void)key;
        return std::nullopt;
    }
    // After a failed read the open record's row is selected again (so Save
    // and Delete take the record on show), instead of the row chosen; after
    // a save, the saved record's row.
    virtual bool FailedLoadReselectsOpenRow() const { return false; }
    // After a delete, a failed read of the record to show next empties the
    // form with no row chosen, as when none is left to show, instead of
    // leaving the deleted record on show.
    virtual bool FailedLoadAfterDeleteEmptiesForm() const { return false; }
    // A delete that leaves the list empty leaves the form showing what it
    // showed, at rest as before, instead of emptying it (a save then adds).
    virtual bool LastDeleteKeepsForm() const { return false; }
    // A dependent form whose edited state holds nothing to save (it was
    // only emptied): the parent moves to another record, or the program
    // closes, without asking about it. A form of its own page closes so too.
    virtual bool HoldsNothingToSave() const { return false; }
    // Return presses Save only from the form's first edit on (the button
    // then stays the default whatever it reads), instead of from the start
    // and again at every rest.
    virtual bool SaveDefaultOnceEdited() const { return false; }
    // With SaveDefaultOnceEdited: a change the program makes to a watched
    // field after start-up (a load, a clear) counts as that first edit for
    // Return, though it marks nothing edited.
    virtual bool ProgramChangeMakesSaveDefault() const { return false; }
    // False for a form none of whose buttons answers Return.
    virtual bool HasDefaultButton() const { return true; }
    // The records the other pages are about: the buttons of this form (New,
    // Save, Delete, Cancel) turn the main window's other page buttons on.
    virtual bool OpensOtherPages() const { return false; }
    // Where the save just made went, for a form whose key the user may
    // change after the record was stored: as asked (an add is a new row, an
    // update rewrites the open record's row), as a new record, or over
    // another listed record (the user agreed to replace it).
    enum class SavedAs { AsAsked, NewRecord, OverListedRecord };
    virtual SavedAs LastSavedAs() const { return SavedAs::AsAsked; }
    // The row a save selects and shows, from the row selected when the save
    // began (-1 for none) and the rows listed now; -1 (the default) for the
    // saved record's row, kNoRowAfterSave for none (the saved record stays
    // on show as the open one).
    static constexpr int kNoRowAfterSave = -2;
    // kEmptyFormAfterSave: no row is selected and the form is emptied, as
    // when no record is left to show.
    static constexpr int kEmptyFormAfterSave = -3;
    virtual int RowAfterSave(bool added, int rowBefore, int rows) const
    {
        Q_UNUSED(added);
        Q_UNUSED(rowBefore);
        Q_UNUSED(rows);
        return -1;
    }
    // The row a fill selects and shows when no row holds the key asked for:
    // the first by default; -1 for none (the form keeps what it shows).
    virtual int RowAfterFill(int rows) const
    {
        Q_UNUSED(rows);
        return 0;
    }

protected:
    // LoadRecord's call when a read failed and it stops there.
    void LoadFailed() { m_loadFailed = true; }

private:
    friend class RecordEditor;
    RecordEditor* m_editor = nullptr;
    int m_keyColumn;
    bool m_loadFailed = false;
};

class RecordEditor : public QObject {
    Q_OBJECT
public:
    enum class State { Changed, New, Add };

    // `recordKind` names the record in the save question ("Vehicle").
    // `scope` is where Return presses this editor's default button (the page
    // when none is given): two editors on one page each get their own. The
    // editor wires the list's change and the two buttons' presses itself, and
    // joins the page's editors.
    RecordEditor(PageContainer* page, RecordForm* form, platform::ListBox* list, QAbstractButton* saveButton,
                 QAbstractButton* deleteButton, const QString& recordKind, QWidget* scope = nullptr);
    ~RecordEditor() override;

    // The captions of the two buttons in each state.
    static const QString kNew;
    static const QString kSave;
    static const QString kDelete;
    static const QString kCancel;
    // The explanation lines of the save questions, as the forms word them.
    static const QString kChangesLost;    // ends in a blank
    static const QString kChangesLost1;   // " (1)"
    static const QString kChangesLost2;   // "(2)"
    // A form whose Save button names its record ("New Visit", "Save Visit")
    // gives its own captions for the resting and the edited state.
    void SetSaveCaptions(const QString& resting, const QString& edited)
    {
        m_newCaption = resting;
        m_saveCaption = edited;
    }
    const QString& NewCaption() const { return m_newCaption; }
    const QString& SaveCaption() const { return m_saveCaption; }

    // The form's fields: a change of any of them (text, choice, tick) marks
    // the record edited. Line and text edits, combo boxes, pop-ups, buttons
    // that can be ticked and spin boxes are understood.
    void WatchFields(std::initializer_list<QWidget*> fields);
    void WatchField(QWidget* field);
    // Any key pressed in the field marks the record edited, also one that
    // changes nothing (an arrow, Tab); Return, which presses New or Save,
    // does not: it would save a record the user left alone. Nor does a
    // modifier alone, as Control on the way to Control+Q: the quit would ask
    // about a record nobody changed; nor a copy or a select-all, which
    // change no text; nor a key in a line edit while it is read-only.
    void WatchKeys(QWidget* field);

    // New on a button of its own: the editor wires it, the Save button
    // keeps its caption and always saves, the form holds edits once a
    // watched field changed, and Return presses Save only while a record is
    // being entered. New asks about edits first.
    void SetNewButton(QAbstractButton* newButton);
    QAbstractButton* NewButton() const;
    // Records open on request: choosing a row opens nothing, the page opens
    // the selected row's record with PopData. A save leaves the form as it
    // is, its record the open one (the form takes it as such in
    // AfterWrite); a delete takes the record in the form,
    // wherever the selection has moved since, and leaves the form empty.
    void SetOpensOnRequest(bool on) { m_onRequest = on; }
    bool OpensOnRequest() const { return m_onRequest; }
    // This editor's list is the one `filler` fills (two editors over one
    // list, each form listing every row and knowing its own by their keys):
    // it starts with it and does not fill the list at its start.
    void ShareList(RecordEditor* filler) { m_listFiller = filler; }
    // Lets go of the record in the form: the form emptied, no record open
    // and none being entered (another form took over what they share).
    void CloseRecord();
    // The page listed a record in a row of its own while the list stayed
    // unread (one added on another page): it stands as an add of this
    // editor listed alone, so its delete fills the list again.
    void ListedAlone() { m_listedAlone = true; }
    // Rows were deleted behind the page (a vehicle's delete on another page
    // took them): the page's next refill is followed by LetGoOfGoneRecord.
    void RecordsGoneElsewhere() { m_recordsGone = true; }
    bool RecordsGonePending() const { return m_recordsGone; }
    // After the refill that follows RecordsGoneElsewhere: a record on show
    // that went with the rows is let go, as the page's own delete lets go of
    // it, so that no save stores it again or is refused as an update of
    // nothing. One being edited or entered stays for the user to end.
    void LetGoOfGoneRecord();
    bool CancelStartsAgain() const { return m_form->CancelStartsAgain(); }

    // When the editor starts: on the page's first opening (the default), when
    // its scope is first shown (a long list no one may look at), when the
    // page is first shown whichever part of it is on show, or when the page
    // says so (a page that fills its list through its own filter).
    enum class StartWhen { PageOpen, FirstShown, PageFirstShown, ByPage };
    void SetStartWhen(StartWhen when);
    // The editor's first run: the "new" state and the first list fill. Runs
    // once; the page frame calls it.
    void Start();
    bool Started() const { return m_started; }
    // The page frame's call after the page's first opening: starts the
    // editor when it starts with the page, or is shown already.
    void PageOpened();

    // A record's sub-records: refilled whenever this editor loads or clears
    // a record, and asked about before this editor leaves its record.
    void AddDependent(RecordEditor* dependent);
    RecordEditor* Parent() const { return m_parent; }

    // The button state: "changed", "new" or "add", letter case ignored; any
    // other word does nothing. Nothing happens before start-up is done.
    void ButChange(const QString& word);
    void SetState(State state);
    // The record in the form was edited (the watched fields call it).
    // Ignored while the program itself updates the interface.
    void MarkChanged();

    bool NewFlag() const { return m_newFlag; }
    void SetNewFlag(bool on) { m_newFlag = on; }
    // The Save button reads "Save": this form holds edits.
    bool HasUnsavedEdits() const;
    // This form or one of its dependents holds edits.
    bool HoldsEdits() const;
    // The form reads as edited only because it was emptied for want of
    // records: nothing typed is held.
    bool EmptiedAtRest() const { return m_emptiedAtRest; }
    // A save runs on the Save answer to the question before another row.
    bool SavingAtRowQuestion() const { return m_savingAtQuestion; }
    // The key the list shows in that row.
    QString RowKeyOf(int row) const;
    // The list row of the record in the form, or -1. Found by its key, so
    // that sorting the list by a heading does not lose it.
    int LoadedRow() const { return RowOfKey(m_loadedKey); }
    // The list row whose key that is, or -1 (also for an empty key).
    int RowOfKey(const QString& key) const;

    // Refills the list, then selects and loads the row whose key is
    // `selectKey` (the first row when none has it) without asking.
    void PopLB(const QString& selectKey = QString());
    // The same, selecting and loading the row at that index, whichever
    // record it holds now; none when the list is shorter.
    void PopLBAtRow(int row);
    // Only the list's part of PopLB: emptied and filled, nothing selected.
    void RefillList();
    // Loads the selected row's record (its dependents follow) and ends in the
    // "new" state. With no row selected, a form whose records open on
    // request is emptied.
    void PopData();

    // The question before this editor leaves its record (another row, a
    // filter change, quitting), about its dependents' edits and its own:
    // true when the caller may go on (nothing to keep, saved, or the user
    // chose not to save); false when the user cancelled or a save failed.
    bool ConfirmLeave();
    // The same question about the dependents' edits only, each brought
    // forward by the form (`ShowDependent`) before it is asked about.
    bool ConfirmDependentsLeave();
    // Chooses the listed record of `key` as a click would (another page added
    // it): the question about unsaved edits comes first, and the row is found
    // once it is answered; a record its Save stored stays on show where the
    // form keeps it after a click (RowAfterSavedChange). False when the user
    // kept the edits.
    bool ChooseKey(const QString& key);

    // The two buttons' commands.
    void HandleNew();
    // Adds or updates; true when the record was written.
    bool HandleSave();
    void HandleDelete();
    // The buttons' presses: the command for the caption, then the toolbar.
    void SaveButton_Action();
    void DeleteButton_Action();
    void NewButton_Action();

    // The Record menu: which items fit the captions, and an item pressing
    // the matching button.
    void EnableMenuItems(const std::function<void(const QString&)>& enable) const;
    bool MenuCommand(RecordCommand command);
    // The button that item presses now (typing in a cell ended first), or
    // nullptr when it does nothing.
    QAbstractButton* MenuButton(RecordCommand command);
    // Ends an edit still open in a cell of the form's typed lists, or of its
    // dependents': what was typed becomes the cell's text.
    void EndTyping();
    // Before quitting: asks about unsaved edits (the dependents' first);
    // false when the user chose not to quit (or the save was refused). After
    // a save or "Don't Save" the Save button's caption is left empty.
    bool SaveAtQuit();
    // A later page stopped the quit: the Save button reads again what it
    // read before the question (or what the save left), and edits the user
    // let go are counted again, since they are still on show.
    void QuitAbandoned();
    // The explanation line of the quit question (the row-change question's
    // by default).
    void SetQuitExplanation(const QString& text) { m_quitExplanation = text; }
    // The same for the question asked before another row is shown.
    void SetRowChangeExplanation(const QString& text) { m_rowChangeExplanation = text; }
    // The record kind the quit question names, when it is not the one the
    // row-change question names ("Vehicle Tire" against "Tire").
    void SetQuitRecordKind(const QString& kind) { m_quitKind = kind; }
    // Both questions offer only Save and Cancel: no "Don't Save".
    void SetQuestionsWithoutDontSave() { m_offerDontSave = false; }

    // The row a delete leaves selected under `rule`, given the deleted row
    // and the rows left; -1 for none.
    static int RowAfterDelete(RecordForm::AfterDelete rule, int deletedRow, int rowsLeft);

    platform::ListBox* List() const;
    QAbstractButton* SaveButton() const;
    QAbstractButton* DeleteButton() const;
    QWidget* Scope() const;
    // The innermost widget holding every watched field: where the record's
    // edits are on show. nullptr when the editor watches none.
    QWidget* FormArea() const;


signals:
    // The "changed" or "new" state was entered (the page's modified mark and
    // tooltips follow the captions).
    void StateChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // After a button of a form whose records the other pages need.
    void OpenOtherPages();
    friend class RecordForm;
    void ListChange();
    // Another row was chosen while the form held edits.
    void EditedRowChange();
    // Shows the record of a key the list no longer holds, where the form can.
    void openUnlisted(const QString& key);
    // The question before leaving edited data: 1 Save, 2 Cancel, 3 Don't Save.
    int AskSaveChanges(const QString& kind, const QString& explanation) const;
    // Asks about this editor's own edits (not its dependents'): true to go on.
    bool confirmOwn(const QString& explanation, bool quitting);
    // The last question's Save answer was refused.
    bool m_saveRefused = false;
    // The last question's Save answer was taken and the save went through.
    bool m_savedOnAnswer = false;
    bool m_savingAtQuestion = false;
    // What the quit question's answer cleared, until the quit goes through
    // or is given up.
    struct BeforeQuit {
        QString caption;
        bool edited = false;
    };
    std::optional<BeforeQuit> m_beforeQuit;
    // The last save added its record.
    bool m_savedAdded = false;
    // A record added while the list stayed unread is listed alone: stored,
    // though the failed fill counted none. Held until the list is filled
    // again or a record is deleted.
    bool m_listedAlone = false;
    bool hasStoredRecords() const { return m_form->HasStoredRecords() || m_listedAlone; }
    // Drops the edits: the selected row's record again (the open one when
    // records open on request), or an empty form.
    void Revert();
    // Loads that row's record (its dependents follow), in the "new" state;
    // false when the load failed and the form kept what it showed.
    bool loadRow(int row, bool afterSave = false);
    void emptyForm();
    void reselect(int row);
    // PopLB with the row to select given once the list is filled (-1: none);
    // `afterSave` when it shows the record just saved.
    void popLB(const std::function<int()>& rowToSelect, bool afterSave = false);
    // popLB's part after its fill: the row chosen and shown, the state set.
    // `saveCaption` is what the Save button read before the fill.
    void showFilled(const std::function<int()>& rowToSelect, bool afterSave, const QString& saveCaption,
                    bool heldEdits);
    void popLBOfKey(const QString& selectKey, bool afterSave);
    // After a read that failed, edits the user let go stay open as edits
    // (with `newFlag`, when given, as the record's new flag) on forms that
    // ask for it; true when they did.
    bool keepEditsAfterFailedRead(std::optional<bool> newFlag = std::nullopt);
    void setCaption(QAbstractButton* button, const QString& caption);
    // The dependents show the sub-records of the record now in the form.
    void refillDependents(bool sameRecord = false);
    // After a save: the saved record's row written in place, or the list refilled.
    void showSaved(bool added);
    // The row selected when the save in progress began.
    int m_rowBeforeSave = -1;
    // `refill`: the list is filled again, also where the form's deletes
    // only take the row out.
    void showAfterDelete(int row, bool refill = false);
    void restAgainWhenNoneLeft();
    QString where(const char* routine) const;
    QString where(const QString& routine) const;
    // Makes `button` the one Return presses, unless the form has none.
    void offerDefault(QAbstractButton* button);

    PageContainer* m_page;
    RecordForm* m_form;
    QPointer<platform::ListBox> m_list;
    QPointer<QAbstractButton> m_save;
    QString m_newCaption = kNew;
    QString m_saveCaption = kSave;
    QPointer<QAbstractButton> m_delete;
    QPointer<QWidget> m_scope;
    QPointer<QAbstractButton> m_new;
    platform::DefaultButtons* m_defaults = nullptr;
    QString m_kind;
    QString m_quitExplanation;
    QString m_rowChangeExplanation;
    QString m_quitKind;
    bool m_offerDontSave = true;
    bool m_newFlag = false;
    bool m_onRequest = false;
    // Edits made since the record was opened, when New has its own button.
    bool m_edited = false;
    // Edited only by emptying the form when no record was left, nothing typed since.
    bool m_emptiedAtRest = false;
    RecordEditor* m_listFiller = nullptr;
    QString m_loadedKey;
    int m_quietSelection = 0;   // selections the editor makes itself
    bool m_rowChangePending = false;
    // Cancel is showing the record again: its sub-records' edits go too.
    bool m_droppingEdits = false;
    // The form was taken down: nothing reaches it any more.
    bool m_formGone = false;
    bool m_recordsGone = false;   // rows went behind the page, not yet let go
    QList<QObject*> m_keyWatched;   // the fields WatchKeys was given
    QList<QPointer<QWidget>> m_watched;   // every field whose edits mark the record changed
    StartWhen m_startWhen = StartWhen::PageOpen;
    bool m_started = false;
    RecordEditor* m_parent = nullptr;
    QList<RecordEditor*> m_dependents;
};
