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
    // New emptying a name on show is the first edit: Save is offered at once.
    bool NewFilledIn() const override { return m_emptied; }
    // Cancel at the question before another row leaves no row selected.
    AfterCancelledRowChange RowAfterCancelledChange(bool) const override { return AfterCancelledRowChange::NoRow; }

protected:
    RecordEditor& Editor() const override;
    QString ValueToAdd() const override;

private:
    bool m_emptied = false;   // the last clearing took a name away
};
