#pragma once

// The form of the "Motor Home-Towed Vehicle" tab: a motorhome weighing with
// its towed car and contents, stored in `weight_mh`.

#include "pages/weight/WeighingForm.h"

class MotorhomeWeighingForm final : public WeighingForm {
public:
    using WeighingForm::WeighingForm;

    WeightRecords::Kind WeighingKind() const override { return WeightRecords::Kind::MH; }
    QString SaveTable() const override { return QStringLiteral("weight_mh"); }
    QString DeleteTable() const override { return QStringLiteral("weight_MH"); }
    QString Where(const char* routine) const override;

protected:
    const std::vector<Place>& ClearOrder() const override;
};
