#pragma once

// The Locations tab's record form: a location is the path its level fields
// spell (gaps closed, no "->" inside a level, the first level filled), which
// is also its key; a rename rewrites the key, a delete first tells how many
// items use the path.

#include "pages/RecordEditor.h"

class EditCategoriesAndLocationsWindow;

class LocationForm final : public RecordForm {
public:
    explicit LocationForm(EditCategoriesAndLocationsWindow& window) : m_window(window) {}

    void FillList(platform::ListBox& list) override;
    bool LoadRecord(int row) override;
    void ClearForm() override;
    bool Verify() override;
    bool AddRecord() override;
    bool UpdateRecord() override;
    bool ConfirmDelete(int row) override;
    bool DeleteRecord(int row) override;
    bool HasStoredRecords() override;
    QString RowKey(const platform::ListBox& list, int row) const override;
    QString FormKey() const override;
    bool WriteRow(platform::ListBox& list, int row) override;
    void OnNew() override;
    void AfterWrite() override;

private:
    EditCategoriesAndLocationsWindow& m_window;
    QString m_loaded;   // the path of the location on show
    QString m_saved;    // the path just written
};
