#pragma once

// The Tires page's record form: how a tire fills a row of the tire list and
// the form below it, the checks before a save, and what adding, updating
// and deleting a tire does.

#include "pages/FieldBaselines.h"
#include "pages/RecordEditor.h"
#include "pages/tires/TireRecords.h"

class TireContainerControl;

class TireForm final : public RecordForm {
public:
    explicit TireForm(TireContainerControl& page) : RecordForm(7), m_page(page) {}

    // The form's values as the user sees them.
    TireRecords::TireFields FormFields() const;

    void FillList(platform::ListBox& list) override;
    bool ListedEveryRecord() const override { return !m_fillFailed; }
    bool LoadRecord(int row) override;
    // After a failed read the row of the record on show is selected again:
    // under the chosen row, Delete took that row's record instead.
    bool FailedLoadReselectsOpenRow() const override { return true; }
    // The tire deleted is gone from the file: when the one chosen next
    // cannot be read, the form shows none rather than the deleted one.
    bool FailedLoadAfterDeleteEmptiesForm() const override { return true; }
    // A Cancel whose tire cannot be read keeps the cancelled edits open, a
    // new tire new: it keeps no id, so as an update its save was refused.
    bool FailedCancelKeepsEdits() const override { return true; }
    void ClearForm() override;
    bool Verify() override;
    bool AddRecord() override;
    bool UpdateRecord() override;
    bool DeleteRecord(int row) override;
    QString DeleteRoutine() const override { return QStringLiteral("TireDelete"); }
    bool HasStoredRecords() override;
    // Emptied with no tire open (a delete whose next tire cannot be read),
    // the form holds no id: a save adds the tire typed there, where as an
    // update it was refused.
    bool HoldsNoStoredRecord() const override { return FormKey().isEmpty(); }
    bool ShownRecordGone() const override;
    // The last row is shown after a delete, whichever went.
    AfterDelete RowAfterDelete() const override { return AfterDelete::LastRow; }
    QString FormKey() const override;
    // A failed commit is named after the add or the update, as their own errors are.
    QString SaveRoutine(bool adding) const override
    {
        return adding ? QStringLiteral("TireAdd") : QStringLiteral("TireUpdate");
    }
    bool WriteRow(platform::ListBox& list, int row) override;
    // A saved row keeps its place: the list is not sorted again.
    void PlaceRow(platform::ListBox&, int) override {}
    // A save shows the row that was selected before it (a new tire's row is
    // added unselected); with none selected, or on the way to another row,
    // the saved tire stays on show.
    int RowAfterSave(bool added, int rowBefore, int rows) const override;
    // Save at the question before another row opens that row: with the saved
    // tire left on show under it, Delete took the chosen tire and Cancel
    // showed it.
    AfterSavedRowChange RowAfterSavedChange(bool) const override { return AfterSavedRowChange::OpenChosen; }
    // Cancel at the question goes back to no row when the tire on show had none.
    AfterCancelledRowChange RowAfterCancelledChange(bool) const override
    {
        return m_shownWithoutRow ? AfterCancelledRowChange::NoRow : AfterCancelledRowChange::OpenRow;
    }
    // With no vehicle stored there is nothing to start: says so.
    bool MayStartNew() override;
    // Emptying the form is an edit of every field it changed: after New on a
    // tire on show, and when the last tire of all has gone.
    bool NewFilledIn() const override { return m_clearedValues; }
    bool ClearAtRestMarksEdited() const override { return true; }
    void AfterWrite() override;
    void AfterRefusedSave() override;
    void AfterRefusedDelete() override;

private:
    void showCount();
    // The made-on date and the warning of a tire of that DOT code.
    void showDates(const TireDates::DotParts& dot, const QString& notify);

    TireContainerControl& m_page;
    // The vehicle of the tire in the form: the one it was stored for, or the
    // filter's vehicle for a tire just added.
    QString m_vehicle;
    // How a write in progress changes the tire count, applied once committed.
    int m_countChange = 0;
    FieldBaselines m_shown;   // the DOT field and the texts as loaded
    // The position as loaded: one the pop-up no longer offers is kept.
    QString m_storedPosition;
    // The tire's columns stored as NULL, kept so by a save while untouched.
    QStringList m_nullColumns;
    // The position pop-up's row as that tire was shown; -2 for a new tire.
    int m_shownPositionRow = -2;
    // The form as the last check read it: the add or update stores it.
    TireRecords::TireFields m_checked;
    // The tire on show was saved while no row was selected.
    bool m_shownWithoutRow = false;
    // The last clearing changed a field.
    bool m_clearedValues = false;
    // The last list fill could not read the tires: how many are stored is
    // not known, and the form keeps the tire it shows.
    bool m_fillFailed = false;
};
