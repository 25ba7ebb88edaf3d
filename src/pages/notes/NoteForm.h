#pragma once

// The Notes page's record form: how a note fills a row of the title list
// and the title and note area beside it, the checks before a save, and what
// saving and deleting a note does.

#include "pages/KeptForRollback.h"
#include "pages/RecordEditor.h"

#include <QString>

class NoteContainerControl;

class NoteForm final : public RecordForm {
public:
    explicit NoteForm(NoteContainerControl& page) : RecordForm(1), m_page(page) {}

    void FillList(platform::ListBox& list) override;
    bool ListedEveryRecord() const override { return !m_fillFailed; }
    // A list that cannot be read leaves the form and both captions as they
    // were: after a save, the note stays on show at "Save"/"Cancel".
    bool ListFillComplete() const override { return !m_fillFailed; }
    bool FailedFillKeepsForm() const override { return true; }
    bool LoadRecord(int row) override;
    // A note that cannot be read again right after its save leaves the
    // buttons as the save left them, but for a new note, whose list fill
    // rests at "New" while Cancel stays: Cancel is the way to read it again.
    bool RestsAfterLoad(LoadEnd why) const override
    {
        return why == LoadEnd::FailedAfterSave ? m_addedUnread : why != LoadEnd::Failed;
    }
    bool RestOffersDelete(bool storedRecords) const override { return storedRecords && !m_addedUnread; }
    void ClearForm() override;
    // With no note left open the title typed or shown stays.
    void ClearWithoutRecord() override;
    bool Verify() override;
    bool AddRecord() override;
    bool UpdateRecord() override;
    bool DeleteRecord(int row) override;
    QString SaveRoutine(bool) const override { return QStringLiteral("RecordUpdateBlob"); }
    QString DeleteRoutine() const override { return QStringLiteral("RecordDelete"); }
    bool HasStoredRecords() override;
    // A delete lists the notes again, from what the two tables hold, and
    // selects none.
    bool DeleteRefillsList() const override { return true; }
    AfterDelete RowAfterDelete() const override { return AfterDelete::NoRow; }
    QString FormKey() const override;
    // Cancel at the question before another note leaves no row selected
    // (a refused save keeps the edited note's own row).
    AfterCancelledRowChange RowAfterCancelledChange(bool saveRefused) const override
    {
        return saveRefused ? AfterCancelledRowChange::OpenRow : AfterCancelledRowChange::NoRow;
    }
    bool WriteRow(platform::ListBox& list, int row) override;
    // A note saved while no row was selected stays unselected, and its text
    // leaves the note area (the title stays).
    int RowAfterSave(bool added, int rowBefore, int rows) const override;
    void AfterWrite() override;
    // A save rolled back at its commit leaves the form holding the note it held.
    void AfterRefusedSave() override;
    void OnNew() override;
    // Cancel reads the chosen note again; a read that fails keeps the title typed.
    void OnCancel() override { m_cancelling = true; }
    // New on a note on show emptied its text: Save is offered at once.
    bool NewFilledIn() const override { return m_clearedText; }
    // After a read that failed Save is off, and typing changes nothing.
    bool TakesEdits() const override;
    // Nor is anything left to save then: the edits before it were stored or
    // dropped, so the program closes without asking.
    bool HoldsNothingToSave() const override { return m_unread; }

    // False while the note on show could not be read, or not whole: it is
    // not saved over.
    bool Readable() const { return m_readable; }

private:
    bool save(qint64 blobId);
    // The stored note cannot be edited, for the reason given, or (with no
    // reason) can again.
    void lock(const QString& why);

    NoteContainerControl& m_page;
    qint64 m_blobId = 0;     // the loaded note's Note_Blob row
    QString m_loadedTitle;
    QString m_loadedRow;     // the loaded note's Note_Index id, as listed
    QString m_checkedTitle;   // the title as the last check read it
    qint64 m_saved = 0;      // the Note_Index id the last save wrote
    bool m_renamed = false;  // the last save kept the old note and added one
    bool m_readable = true;
    bool m_fillFailed = false;   // the last list fill could not be read
    bool m_unread = false;   // the last read failed: the form holds no stored note
    bool m_added = false;    // the save under way added a note
    bool m_addedUnread = false;   // the note just added could not be read again
    bool m_clearedText = false;   // the last clearing emptied the note's text
    bool m_cancelling = false;    // the next load is Cancel's
    mutable bool m_savedWithoutRow = false;   // the last save left no row selected
    KeptForRollback<qint64, QString> m_beforeSave{m_blobId, m_loadedTitle};
};
