#pragma once

// The Campgrounds page's record form: how a campground fills its row of the
// name list and the page's tabs, the checks before a save, and what adding,
// updating and deleting a campground does (an add also stores what was
// ticked on the checklists while the campground was new).

#include "pages/RecordEditor.h"
#include "pages/campgrounds/CampgroundRecords.h"

#include <optional>

class CampgroundContainerControl;

class CampgroundForm final : public RecordForm {
public:
    explicit CampgroundForm(CampgroundContainerControl& page) : m_page(page) {}

    void FillList(platform::ListBox& list) override;
    // A list that cannot be read leaves the page as it was.
    bool ListFillComplete() const override { return !m_fillFailed; }
    bool ListedEveryRecord() const override { return !m_fillFailed; }
    bool FailedFillKeepsForm() const override { return true; }
    bool LoadRecord(int row) override;
    // After a read that failed the campground on show keeps its own row:
    // Save and Delete take it, not the one chosen.
    bool FailedLoadReselectsOpenRow() const override { return true; }
    // The campground deleted is gone from the file: when the one chosen next
    // cannot be read, the form shows none rather than the deleted one.
    bool FailedLoadAfterDeleteEmptiesForm() const override { return true; }
    void ClearForm() override;
    // Emptied with no campground open (a delete whose next campground cannot
    // be read), the form takes a name, and a save adds what is typed there.
    void ClearWithoutRecord() override;
    bool HoldsNoStoredRecord() const override;
    bool Verify() override;
    bool AddRecord() override;
    bool UpdateRecord() override;
    void AfterRefusedSave() override;
    bool DeleteRecord(int row) override;
    void AfterRefusedDelete() override;
    QString DeleteRoutine() const override { return QStringLiteral("CGDelete"); }
    bool HasStoredRecords() override;
    // A delete lists the campgrounds again from the first.
    bool DeleteRefillsList() const override { return true; }
    AfterDelete RowAfterDelete() const override { return AfterDelete::FirstRow; }
    // Cancel in the question before another campground leaves no name
    // marked; a refused save keeps the edited one's, and so does a question
    // about a business, reservation or visit kept (the campground stays on
    // show unedited, its Delete taking it).
    AfterCancelledRowChange RowAfterCancelledChange(bool saveRefused) const override
    {
        return saveRefused || m_dependentKept ? AfterCancelledRowChange::OpenRow : AfterCancelledRowChange::NoRow;
    }
    // A campground added there is the one shown.
    AfterSavedRowChange RowAfterSavedChange(bool added) const override
    {
        return added ? AfterSavedRowChange::KeepSaved : AfterSavedRowChange::OpenChosen;
    }
    // A failed commit is named after the add or the update, as their own errors are.
    QString SaveRoutine(bool adding) const override
    {
        return adding ? QStringLiteral("CGAdd") : QStringLiteral("CGUpdate");
    }
    // After an add the name list has the keyboard.
    void AfterWrite() override;
    QString FormKey() const override;
    // A campground another program or an older file stores with an empty
    // name is chosen at the question before its row like any other.
    bool KeyedByText() const override { return true; }
    // The checklists' values and the site rates are typed in place.
    QList<platform::ListBox*> TypedLists() const override;
    bool WriteRow(platform::ListBox& list, int row) override;
    // New and Cancel empty the businesses', reservations' and visits' tabs
    // of a stored campground: edits held there are asked about first, on
    // their tab. Cancel at the question keeps every edit.
    bool MayStartNew() override { return dependentsLetGo(); }
    bool MayCancel() override;
    void ShowDependent(const RecordEditor& tab) override;
    void AfterDependentsAsked(bool letGo) override;
    void OnNew() override;
    // New on a page that showed a campground: emptying its fields was an
    // edit, so Save is offered at once.
    bool NewFilledIn() const override { return m_clearedValues; }
    // Cancel lists the campgrounds again and shows the first one.
    bool CancelRefillsList() const override { return true; }
    // Shown at rest after a failed read, cancelled edits would be saved
    // with the next edit; a cancelled new campground named like a stored
    // one would be saved over it.
    bool FailedCancelKeepsEdits() const override { return true; }
    void OnNoRecords() override;
    // No campground listed: the clearing of a campground on show is an edit.
    bool ClearAtRestMarksEdited() const override { return true; }
    // Delete and Cancel load the campground of no row after their refill:
    // with none listed, that load leaves "New" on the emptied page.
    bool RestsAgainWhenNoneLeft() const override { return true; }
    // That load lists the reservations again for no campground: the tab
    // ends on "New" and "Delete" whatever the clearing left.
    void AfterRestAgain() override;

    // Until the page has listed its campgrounds once, the buttons and the
    // form stay as laid out, as they do through the program's start-up.
    bool KeepsLaidOutState() const override { return !m_opened; }
    void OpeningShown() { m_opened = true; }

    // True while the campground on show is a stored one: its ticks are
    // written as they are made.
    bool ShownIsStored() const { return m_stored; }
    // The stored campground's name as the file holds it, blanks and all: the
    // key its own row is found by (its tabs' rows go under the trimmed name).
    // Empty while none is stored.
    QString StoredName() const { return m_stored ? m_storedName : QString(); }

private:
    CampgroundRecords::Campground checkedCampground();
    bool dependentsLetGo();

    CampgroundContainerControl& m_page;
    bool m_stored = false;
    QString m_storedName;           // of the campground last loaded or added
    bool m_opened = false;          // the first list was shown
    bool m_clearedValues = false;   // the last clearing changed a field
    bool m_added = false;           // the last write added a campground
    bool m_storedBeforeDelete = false;
    bool m_fillFailed = false;      // the last list fill could not be read
    int m_tabBeforeQuestion = -1;   // on show before a tab's question brought its own forward
    bool m_dependentKept = false;   // the last question about the tabs' edits kept them
    // The campground the save's check read, for the add or update after it.
    std::optional<CampgroundRecords::Campground> m_checked;
    // The columns the update in hand keeps NULL, until it is committed.
    std::optional<QSet<QString>> m_keptNull;
};
