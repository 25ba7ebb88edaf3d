#pragma once

// The Visit History tab's record form: how a campground's visits fill the
// date list and the form, the checks before a save, and what adding,
// rewriting and deleting a visit does. Its editor is a dependent of the
// campground editor, so it is refilled whenever a campground is shown.

#include "pages/FieldBaselines.h"
#include "pages/campgrounds/CampgroundSubForm.h"
#include "pages/campgrounds/VisitRecords.h"

#include <QHash>
#include <QSet>
#include <QString>

#include <optional>

class ccCGHist;

class VisitForm final : public CampgroundSubForm {
public:
    explicit VisitForm(ccCGHist& tab) : m_tab(tab) {}

    void FillList(platform::ListBox& list) override;
    bool LoadRecord(int row) override;
    // The visit deleted is gone from the file: when the one chosen next
    // cannot be read, the form shows none rather than the deleted one.
    bool FailedLoadAfterDeleteEmptiesForm() const override { return true; }
    void ClearForm() override;
    // With no campground named no visit was shown: emptying the form then
    // is no change of it, and Return is left without a button.
    void ClearWithoutRecord() override;
    bool Verify() override;
    bool AddRecord() override;
    bool UpdateRecord() override;
    bool DeleteRecord(int row) override;
    QString DeleteRoutine() const override { return QStringLiteral("ccCGHist.HistDelete"); }
    // A delete whose unit of work cannot be opened or committed did not
    // delete: told as any other failed deletion of a visit.
    QString FailedDeleteText(const QString& message, bool begun) const override;
    // The selected visit is shown as stored after a delete that did not go.
    void AfterRefusedDelete() override;
    bool HasStoredRecords() override;
    QString FormKey() const override;
    bool WriteRow(platform::ListBox& list, int row) override;
    // A visit rewritten leaves the list's selection as it was: with no row
    // chosen the form is left empty.
    int RowAfterSave(bool added, int rowBefore, int rows) const override;
    SavedAs LastSavedAs() const override { return m_savedAs; }
    // A failed commit is named after the tab's save, as its other errors are.
    QString SaveRoutine(bool) const override { return QStringLiteral("ccCGHist.HistUpdate"); }
    void OnNew() override;
    void AfterWrite() override;
    // The page's clearing (a new campground, or none left to show): records
    // whether it emptied anything, which AfterParentNew or AfterPageRest
    // then shows as an edit.
    void PageClear();
    void AfterParentNew(bool heldRecord) override;
    // The page has no campground left to show and has cleared itself.
    void AfterPageRest();
    // An emptied form holds nothing to ask about when another campground is
    // shown or the program closes.
    // Emptied, or typed for a campground stored without a name, which keeps
    // no visits: nothing to ask about.
    bool HoldsNothingToSave() const override;
    // New on a form that showed something: emptying it was an edit, so Save
    // is offered at once (on a form already empty, New stays New).
    bool NewFilledIn() const override { return m_clearedValues; }
    // A named campground without visits: the load still ends on "Delete"
    // (which then asks for a row).
    void OnNoRecords() override;
    // Cancel at the question before another visit leaves no visit selected;
    // a refused save keeps the edited visit's row.
    AfterCancelledRowChange RowAfterCancelledChange(bool saveRefused) const override
    {
        return saveRefused ? AfterCancelledRowChange::OpenRow : AfterCancelledRowChange::NoRow;
    }
    // A new visit saved at that question stays on show under its new row.
    AfterSavedRowChange RowAfterSavedChange(bool added) const override
    {
        return added ? AfterSavedRowChange::KeepSaved : AfterSavedRowChange::OpenChosen;
    }
    // Return presses the visit button from the first change of the form
    // after start-up on, also one a load or a clear makes.
    bool SaveDefaultOnceEdited() const override { return true; }
    bool ProgramChangeMakesSaveDefault() const override { return !m_clearingUnnamed; }
    // A visit that cannot be read back after its save keeps the buttons as
    // they were, like any other failed read.
    bool RestsAfterLoad(LoadEnd why) const override { return why == LoadEnd::NoRow || why == LoadEnd::NotFound; }
    // Nor does a list fill whose first visit cannot be read offer Delete:
    // it would take that visit unseen.
    bool RestOffersDelete(bool storedRecords) const override { return storedRecords && !m_emptiedByFailedRead; }

    // The visit as the form shows it, in its stored forms (the fee read by
    // Verify).
    VisitRecords::Fields FormFields() const;
    // A choice handed to the form (a reservation taken over) that its pop-up
    // does not list is saved as it came, as a stored one is.
    void KeepChoice(const QString& column, const QString& text);

private:
    CampgroundContainerControl& page() const override;
    // Every field as a cleared form has it.
    bool isCleared() const;
    bool keepsNoVisits() const;
    // The arrival date a save stores the form under.
    QString arrival() const;
    // A text field's text for a save: as stored while it shows what the load
    // put there, otherwise trimmed.
    QString savedText(const QString& column) const;

    ccCGHist& m_tab;
    QString m_loadedArrival;   // the stored date of the visit on show
    SavedAs m_savedAs = SavedAs::AsAsked;   // how the last save stored the form
    QVariant m_fee;            // the fee as the last check read it
    FieldBaselines m_shown;    // the fee and the check boxes as loaded
    // The pop-ups' choices as loaded, and the rows the load showed them as:
    // kept as stored until the user picks another row.
    QHash<QString, QString> m_storedChoices;
    QHash<QString, int> m_shownChoiceRows;
    // The texts as loaded: one left alone is saved as stored, blanks and all.
    QHash<QString, QString> m_loadedTexts;
    // The pop-ups and texts the visit on show stores as NULL: left alone,
    // a save keeps them NULL.
    QSet<QString> m_nullColumns;
    bool m_clearedValues = false;   // the last clearing changed a field
    bool m_showsVisit = false;         // a stored visit on show
    bool m_emptiedByFailedRead = false;   // since the last clearing
    bool m_clearingUnnamed = false;   // emptied while no campground is named
};
