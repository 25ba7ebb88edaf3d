#pragma once

// The LP Gas page's record form: how a purchase fills a row of the purchase
// list and the entry row, the checks before a save, and what adding,
// updating and deleting a purchase writes (the purchase and its postings
// to the monthly counters, in the editor's one transaction).

#include "data/GlobalModule.h"
#include "pages/FieldBaselines.h"
#include "pages/KeptForRollback.h"
#include "pages/RecordEditor.h"
#include "pages/lpgas/LPRecords.h"

#include <QString>

#include <optional>

class LPFuelContainerControl;

class LPForm final : public RecordForm {
public:
    explicit LPForm(LPFuelContainerControl& page) : RecordForm(kIdColumn), m_page(page) {}

    void FillList(platform::ListBox& list) override;
    bool ListedEveryRecord() const override { return m_listedAll; }
    bool LoadRecord(int row) override;
    // After a failed read the row of the record on show is selected again:
    // under the chosen row, Delete took that row's record instead.
    bool FailedLoadReselectsOpenRow() const override { return true; }
    // The purchase deleted is gone from the file: when the one chosen next
    // cannot be read, the form shows none rather than the deleted one.
    bool FailedLoadAfterDeleteEmptiesForm() const override { return true; }
    // A cancelled new purchase whose Cancel cannot read the one chosen stays
    // new: taken for a stored purchase, its Save was refused as not found.
    bool FailedCancelKeepsEdits() const override { return true; }
    void ClearForm() override;
    bool Verify() override;
    bool AddRecord() override;
    bool UpdateRecord() override;
    bool DeleteRecord(int row) override;
    QString DeleteRoutine() const override { return QStringLiteral("LPDelete"); }
    bool HasStoredRecords() override;
    // Emptied with no purchase open (a delete whose next purchase cannot be
    // read), the form holds no id: a save adds the purchase typed there,
    // where as an update it was refused.
    bool HoldsNoStoredRecord() const override;
    // The bottom row is shown after a fill, a save and a delete.
    AfterDelete RowAfterDelete() const override { return AfterDelete::LastRow; }
    int RowAfterFill(int rows) const override { return rows - 1; }
    int RowAfterSave(bool, int, int rows) const override { return rows - 1; }
    // Saved from the question, the save's bottom row stays on show; a refused
    // save leaves the chosen row selected with the edits kept.
    AfterSavedRowChange RowAfterSavedChange(bool) const override { return AfterSavedRowChange::KeepSaved; }
    AfterCancelledRowChange RowAfterCancelledChange(bool saveRefused) const override
    {
        return saveRefused ? AfterCancelledRowChange::ChosenRow : AfterCancelledRowChange::OpenRow;
    }
    // A failed commit is named after the add or the update, as their own errors are.
    QString SaveRoutine(bool adding) const override
    {
        return adding ? QStringLiteral("LPAdd") : QStringLiteral("LPUpdate");
    }
    QString FormKey() const override;
    bool WriteRow(platform::ListBox& list, int row) override;
    void PlaceRow(platform::ListBox& list, int row) override;
    void AfterWrite() override;
    // A save rolled back at its commit stored nothing: no id of it is kept.
    void AfterRefusedSave() override { m_saved.clear(); }
    void AfterRefusedDelete() override;

    // The list column of a purchase's id.
    static constexpr int kIdColumn = 6;

    // Direction of the last date sort: -1 newest first, 1 oldest first. Every
    // fill, save and click on the "Date" heading reverses it; the first fill
    // lists the newest first.
    int SortDirection() const { return m_sortDir; }
    void ReverseDateSort(platform::ListBox& list);
    // The cost per unit of the entry row's amounts, as shown: worked out
    // when a purchase is shown or saved, not while its figures are typed.
    void ShowCostPerUnit();

private:
    // The entry the save's check read (read again only when no check ran).
    std::optional<LPRecords::Entry> checkedEntry();
    // That entry with the form's other fields.
    LPRecords::Purchase formPurchase(const LPRecords::Entry& e) const;
    // The cost per unit of the figures being saved.
    void showCostPerUnit(const LPRecords::Purchase& p);

    LPFuelContainerControl& m_page;
    int m_sortDir = 1;
    QString m_saved;   // the id the last save wrote
    FieldBaselines m_shown;   // the figures and the date as loaded
    // The payment type as loaded: kept by a save while the pop-up, which
    // does not list it, shows no choice.
    QString m_storedPaytype;
    // The pop-up's row as that purchase was shown; none for a new one.
    std::optional<int> m_shownPaytypeRow;
    // The quantity and cost as stored, kept by a save while untouched.
    QVariant m_storedGal;
    QVariant m_storedCost;
    bool m_added = false;
    // The last fill listed every stored purchase it was to list.
    bool m_listedAll = false;
    // What the save's check read, for the add or update that follows it.
    std::optional<LPRecords::Entry> m_checked;
    // A fill showed the counters as the purchases give them: the next
    // delete posts to them made afresh.
    bool m_rebuildDue = false;
    // The count before a delete lowered it: a delete rolled back at its
    // commit leaves the purchase stored, and counted.
    KeptForRollback<qint64> m_countBeforeDelete{GlobalModule::NumOfLPRecords};
};
