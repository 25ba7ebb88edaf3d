#pragma once

// The Locations tab's record form: a location is the path its ten level
// fields spell (gaps closed, no "->" inside a level, the first level filled).
// An add stores it as spelled, a rename without blanks at either end.

#include "pages/FieldBaselines.h"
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
    // A key pressed without changing a level offers Save too; the stored
    // path then stays as it is, also one the levels cannot spell again
    // (blanks round it, an empty level, more than ten levels).
    bool ShowsStoredUntouched() const override;

private:
    FieldBaselines m_shown;   // the levels as loaded
};
