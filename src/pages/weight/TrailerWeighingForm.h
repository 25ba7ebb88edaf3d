#pragma once

// The form of the "Tow Vehicle-Trailer" tab: a truck weighing with its
// trailer, hitch, ratings and contents, stored in `weight_tt`.

#include "pages/weight/WeighingForm.h"

class TrailerWeighingForm final : public WeighingForm {
public:
    using WeighingForm::WeighingForm;

    WeightRecords::Kind WeighingKind() const override { return WeightRecords::Kind::TT; }
    QString SaveTable() const override { return QStringLiteral("weight_TT"); }
    QString DeleteTable() const override { return QStringLiteral("weight_TT"); }
    QString Where(const char* routine) const override;

protected:
    const std::vector<Place>& ClearOrder() const override;
};
