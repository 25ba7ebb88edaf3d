#pragma once

// The Reservations tab's record form: how a campground's reservations fill
// the date list and the form, the checks before a save, and what storing and
// deleting a reservation does. Its editor is a dependent of the campground
// editor, so it is refilled whenever a campground is shown.

#include "pages/FieldBaselines.h"
#include "pages/campgrounds/CampgroundSubForm.h"
#include "pages/campgrounds/ReservationRecords.h"

#include <QHash>
#include <QString>

#include <optional>

class ccCGResv;

class ReservationForm final : public CampgroundSubForm {
public:
    explicit ReservationForm(ccCGResv& tab) : m_tab(tab) {}

    void FillList(platform::ListBox& list) override;
    bool LoadRecord(int row) override;
    void ClearForm() override;
    bool Verify() override;
    bool AddRecord() override;
    bool UpdateRecord() override;
    // A failed commit is named after the tab's save, as its other errors are.
    QString SaveRoutine(bool) const override { return QStringLiteral("ccCGResv.ResUpdate"); }
    bool ConfirmDelete(int row) override;
    bool DeleteRecord(int row) override;
    QString DeleteRoutine() const override { return QStringLiteral("ccCGResv.ResDelete"); }
    // A delete whose unit of work cannot be opened or committed did not
    // delete: told as a failed deletion is, in the database's words.
    QString FailedDeleteText(const QString& message, bool) const override
    {
        return message + QStringLiteral("\n") + DeleteRoutine();
    }
    // No row is selected after a delete: the form is left empty.
    AfterDelete RowAfterDelete() const override { return AfterDelete::NoRow; }
    bool HasStoredRecords() override;
    // A read that fails leaves the form as its clearing left it: at "New",
    // with Cancel to read the chosen reservation again where the clearing
    // emptied anything. Save never offers the emptied form.
    bool RestsAfterLoad(LoadEnd) const override { return true; }
    bool RestOffersDelete(bool storedRecords) const override { return storedRecords && !m_emptiedByFailedRead; }
    // Cancel at the question before another row leaves no row selected.
    AfterCancelledRowChange RowAfterCancelledChange(bool) const override { return AfterCancelledRowChange::NoRow; }
    // A reservation the question's Save stored under a date not held before
    // (typed after New, or a loaded one moved to another date) stays on
    // show under its new row; one rewritten leaves the row chosen to open.
    AfterSavedRowChange RowAfterSavedChange(bool) const override
    {
        return m_saved == ReservationRecords::Saved::Added ? AfterSavedRowChange::KeepSaved
                                                           : AfterSavedRowChange::OpenChosen;
    }
    QString FormKey() const override;
    bool WriteRow(platform::ListBox& list, int row) override;
    // A save under a date already held rewrote that reservation and left the
    // list's selection as it was: the row chosen before the save is shown
    // again, and with none chosen the form is left empty.
    int RowAfterSave(bool added, int rowBefore, int rows) const override;
    void OnNew() override;
    // The page's clearing (a new campground, or none left to show): records
    // whether it emptied anything, after which Delete reads "Cancel".
    void PageClear();
    void AfterParentNew(bool heldRecord) override;
    void AfterPageRest();
    // A load that finds no reservation to show still ends on "Delete"
    // (which then asks for a row), whatever the clearing before it left.
    void OnNoRecords() override;

    // The reservation as the form shows it, every value trimmed.
    ReservationRecords::Fields FormFields() const;
    // The payment method or site type pop-up's choice, or the stored text
    // it does not list.
    QString Choice(const QString& column) const;
    // A delete the user has already agreed to (the transfer's question).
    void SetAskBeforeDelete(bool ask) { m_askBeforeDelete = ask; }

private:
    CampgroundContainerControl& page() const override;
    bool save(bool editorAdding);
    // The arrival date a save stores the form under.
    QString arrival() const;
    // Every field as a cleared form has it.
    bool isCleared() const;
    // A field's text for a save: as stored while it shows what the load put
    // there, otherwise trimmed.
    QString savedText(const QString& column) const;

    ccCGResv& m_tab;
    bool m_askBeforeDelete = true;
    bool m_editorAdding = false;   // the editor appends a row for the saved record
    ReservationRecords::Saved m_saved = ReservationRecords::Saved::Refused;
    FieldBaselines m_shown;   // the cost as loaded
    // The payment method and site type as stored, kept by a save while the
    // pop-up shows the row the load chose for them (or none).
    QString m_storedPayMethod;
    QString m_storedSiteType;
    std::optional<int> m_shownPayRow;
    std::optional<int> m_shownSiteRow;
    // The other fields' texts as loaded: one left alone is saved as stored.
    QHash<QString, QString> m_loadedTexts;
    // The columns the reservation on show stores as NULL.
    QSet<QString> m_nullColumns;
    // Those of them the user has left alone: a save keeps them NULL.
    QSet<QString> untouchedNulls() const;
    bool m_showsReservation = false;   // a stored reservation on show
    bool m_emptiedByFailedRead = false;   // since the last clearing
};
