#pragma once

// What the Fuel tab tells the shared record editor: how its list is filled
// (with the chain, the counters and the totals), how a fill is shown in the
// form, checked, added, updated and deleted, and what follows a write.

#include "pages/RecordEditor.h"
#include "pages/fuel/FuelRecords.h"

#include <optional>

class ccFuel_Data;

class FuelForm : public RecordForm {
public:
    explicit FuelForm(ccFuel_Data& tab) : t(tab) {}

    void FillList(platform::ListBox& list) override;
    bool LoadRecord(int row) override;
    void ClearForm() override;
    bool Verify() override;
    bool AddRecord() override;
    bool UpdateRecord() override;
    bool DeleteRecord(int row) override;
    // The fills after the deleted one are linked again.
    bool DeleteRefillsList() const override { return true; }
    bool HasStoredRecords() override;
    QString RowKey(const platform::ListBox& list, int row) const override;
    QString FormKey() const override;
    void OnNew() override;
    void AfterWrite() override;

    // The form's values, each read once; nothing (after the message) when a
    // check fails.
    std::optional<FuelRecords::FuelEntry> ReadEntry() const;
    // Fills the three pick controls from the shared lists.
    void FillPickLists();
    // Totals over the cells of every row, or of the selected rows.
    FuelFigures::Totals CellTotals(bool selectedOnly) const;
    void ShowTotals(const FuelFigures::Totals& totals);
    // The rows whose Previous cell disagrees with the row above (of the same
    // vehicle): a chain that could not be written.
    std::vector<int> BrokenLinks() const;

private:
    void selectFilterVehicle();
    // Raises the vehicle's reading on the Vehicles page (never lowers it).
    void raiseOdometer(const FuelRecords::FuelEntry& e) const;

    ccFuel_Data& t;
};
