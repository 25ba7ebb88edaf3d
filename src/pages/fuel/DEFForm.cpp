/*
 * Sets up the shared fill form for DEF: defConfig gathers the fill kind, counters, message names
 * and switches, and the constructor passes them to FillForm, which does all the work.
 */
#include "pages/fuel/DEFForm.h"

#include "data/GlobalModule.h"

namespace {

FillConfig defConfig()
{
    FillConfig f;
    f.kind = &FuelRecords::DEF();
    f.counters = &MonthlyCounters::DEF();
    // A pointer, so the form's writes change the global count itself.
    f.recordCount = &GlobalModule::NumOfDEFRecords;
    f.addWhere = QStringLiteral("ccDEF_DEF.DEFAdd");
    f.updateWhere = QStringLiteral("ccDEF_DEF.DEFUpdate");
    f.deleteWhere = QStringLiteral("ccDEF_DEF.DEFDelete");
    f.loadWhere = QStringLiteral("ccDEF_DEF.DEFPopData");
    f.chainWhere = QStringLiteral("ccDEF_DEF.DEFcheckPrevOd");
    f.purchase = QStringLiteral("DEF");
    f.recordName = QStringLiteral("DEF");
    // The user sees and chooses the vehicle.
    f.takesFilterVehicle = false;
    f.addRefusesNegative = true;
    f.clearingRestsButtons = true;
    f.opensLaidOut = true;
    return f;
}

} // namespace

DEFForm::DEFForm(const FillControls& controls) : FillForm(controls, defConfig()) {}
