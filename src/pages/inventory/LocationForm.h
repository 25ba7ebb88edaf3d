#pragma once

// The Locations tab's record form: a location is the path its ten level
// fields spell (gaps closed, no "->" inside a level, the first level filled).
// An add stores it as spelled, a rename without blanks at either end.

#include "pages/inventory/ValueSetForm.h"

class LocationForm final : public ValueSetForm {
public:
    explicit LocationForm(EditCategoriesAndLocationsWindow& window);

    bool LoadRecord(int row) override;
    void ClearForm() override;
    void OnNew() override;
    // Both New buttons offer Save at once: a Save then checks the levels on show.
    bool NewOffersSave() const override { return true; }
    // Cancel at the question before another row keeps the row chosen selected.
    AfterCancelledRowChange RowAfterCancelledChange(bool) const override { return AfterCancelledRowChange::ChosenRow; }

protected:
    RecordEditor& Editor() const override;
    QString ValueToAdd() const override;
    QString RenameValue(const QString& added) const override { return added.trimmed(); }
    QString Refusal(const QString& value) override;
    QString NotFoundText() const override;
};
