#pragma once

// The Categories tab's record form: a category is its name, which is also
// its key; a rename rewrites the key, a delete first tells how many items
// use the name.

#include "pages/RecordEditor.h"

class EditCategoriesAndLocationsWindow;

class CategoryForm final : public RecordForm {
public:
    explicit CategoryForm(EditCategoriesAndLocationsWindow& window) : m_window(window) {}

    void FillList(platform::ListBox& list) override;
    bool LoadRecord(int row) override;
    void ClearForm() override;
    bool Verify() override { return true; }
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
    QString m_loaded;   // the name of the category on show
};
