#pragma once

// The Categories tab's record form: a category is the name in its one field,
// stored without blanks at either end.

#include "pages/inventory/ValueSetForm.h"

class CategoryForm final : public ValueSetForm {
public:
    explicit CategoryForm(EditCategoriesAndLocationsWindow& window);

    bool LoadRecord(int row) override;
    void ClearForm() override;
    void OnNew() override;
    // Cancel at the question before another row leaves no row selected.
    AfterCancelledRowChange RowAfterCancelledChange(bool) const override { return AfterCancelledRowChange::NoRow; }

protected:
    QString ValueToAdd() const override;
};
