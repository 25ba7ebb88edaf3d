#pragma once

// The Inventory page's record form: how an item fills a row of the list and
// the three detail pages, the quantity check before a save, and what adding,
// updating and deleting an item does. Items are keyed by their row id; the
// list's row tag holds it.

#include "pages/FieldBaselines.h"
#include "pages/RecordEditor.h"
#include "pages/inventory/InventoryRecords.h"

#include <optional>
#include <utility>

class InventoryContainerControl;

class InventoryForm final : public RecordForm {
public:
    explicit InventoryForm(InventoryContainerControl& page) : m_page(page) {}

    // The detail pages' values as the user sees them. A category or location
    // that its pop-up does not offer (renamed in the editor) is the stored
    // text until the user picks another.
    InventoryRecords::ItemFields FormFields() const;
    // The id of the item on show; -1 while none (or a new one) is.
    qint64 ShownItemID() const { return m_shownId; }
    // The stored item last shown, also while a new one is being entered; -1
    // before any was.
    qint64 LastShownItemID() const { return m_shownId > 0 ? m_shownId : m_lastShownId; }
    // The item pop-ups show the item's category and location again (after
    // they were refilled).
    void ShowCategoryAndLocation();

    void FillList(platform::ListBox& list) override;
    bool ListedEveryRecord() const override { return m_listedAll; }
    bool LoadRecord(int row) override;
    void ClearForm() override;
    bool Verify() override;
    bool AddRecord() override;
    bool UpdateRecord() override;
    bool DeleteRecord(int row) override;
    void NoRowToDelete() override;
    bool HasStoredRecords() override;
    // At rest Delete is offered while the list shows items, whether or not
    // one is on show; with none listed the button keeps its caption.
    bool RestOffersDelete(bool) const override;
    QString RowKey(const platform::ListBox& list, int row) const override;
    QString FormKey() const override;
    bool WriteRow(platform::ListBox& list, int row) override;
    void OnNew() override;
    void AfterWrite() override;
    void AfterRefusedSave() override;
    // Cancel shows the stored item the edits began on again (the one shown
    // before New), under its own row, or none when it is not listed; not
    // the row chosen at the question, nor empty pages.
    void OnCancel() override;
    bool CancelWithoutRowKeepsForm() const override { return true; }
    // A failed read of another item empties the pages and rests; one of the
    // item on show keeps it, as edited.
    bool RestsAfterLoad(LoadEnd why) const override { return why != LoadEnd::Failed || !m_keptOnFailedRead; }
    // A delete whose next item cannot be read leaves no row chosen, so that
    // Delete cannot take an item the emptied pages do not show.
    bool FailedLoadAfterDeleteEmptiesForm() const override { return true; }
    // A save whose item the search or filters do not list refills the list:
    // after an add its last row is shown, after an update no row is selected
    // and the item stays on show. Any other fill shows the first row.
    int RowAfterFill(int rows) const override;
    // The page's first list and item are shown as at the program's start-up:
    // the buttons keep their laid-out captions and none answers Return.
    void OpeningShown() { m_opened = true; }
    bool KeepsLaidOutState() const override { return !m_opened; }
    // From the first state change after that on, Return presses the New/Save
    // button, whatever it reads; New alone does not make it the default.
    bool HasDefaultButton() const override;
    bool MayStartNew() override;
    // New emptied a chosen category or location: that counts as an edit.
    bool NewFilledIn() const override { return m_newEmptiedChoice; }
    // Cancel in the question leaves the chosen row selected, the edited item
    // on show; a refused save goes back to the edited item's row.
    AfterCancelledRowChange RowAfterCancelledChange(bool saveRefused) const override
    {
        return saveRefused ? AfterCancelledRowChange::OpenRow : AfterCancelledRowChange::ChosenRow;
    }
    // The item chosen at the question is read by its id when the list could
    // not be read again after the save: none shown when it is gone.
    std::optional<bool> OpenUnlistedRecord(const QString& key) override { return loadItem(key.toLongLong()); }

private:
    // Empties the detail pages and shows the stored item of that id; false
    // when none is shown.
    bool loadItem(qint64 id);
    // The item the last check read, or the form read now when none ran.
    InventoryRecords::ItemFields checkedItem();

    // Rows of a long list could not be read when first needed.
    void rowsUnread();

    InventoryContainerControl& m_page;
    qint64 m_shownId = -1;
    // The last fill listed every stored item it was to list.
    bool m_listedAll = false;
    // The stored item last shown: a new item saved where the list shows
    // nothing gives way to it.
    qint64 m_lastShownId = -1;
    // The documents list has its five slots once an item was loaded or a new
    // one begun; before that a drop on it records nothing.
    bool m_slotsLaidOut = false;
    // The last read failed on the item on show, which the pages kept.
    bool m_keptOnFailedRead = false;
    bool m_opened = false;   // the first list was shown
    // New is under way (from its start to OnNew).
    bool m_starting = false;
    // The clear New made took a category or location off the item pop-ups.
    bool m_newEmptiedChoice = false;
    // The item's category and location as stored.
    QString m_storedCategory;
    QString m_storedLocation;
    FieldBaselines m_shown;   // the quantity, value and two marks as loaded
    // The loaded photo's key and its stored picture: kept while the photo is that one.
    std::optional<std::pair<qint64, QVariant>> m_loadedPhoto;
    // The form as the last check read it: the add or update stores it.
    std::optional<InventoryRecords::ItemFields> m_checked;
    // What the save in progress wrote.
    enum class Saved { Nothing, Added, Updated };
    Saved m_saved = Saved::Nothing;
};
