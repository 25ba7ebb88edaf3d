/*
 * Sets up the shared FillForm for fuel by filling a FillConfig with its table, counters, record
 * count and message names; the form's behaviour comes from that base.
 */
#include "pages/fuel/FuelForm.h"

#include "data/GlobalModule.h"

namespace {

FillConfig fuelConfig()
{
    FillConfig f;
    // The configuration holds only an address, and Fuel() returns a static object, so it stays
    // valid after this function returns.
    f.kind = &FuelRecords::Fuel();
    f.counters = &MonthlyCounters::Fuel();
    f.recordCount = &GlobalModule::NumOfFuelRecords;
    f.addWhere = QStringLiteral("ccFuel_Data.FuelAdd");
    f.updateWhere = QStringLiteral("ccFuel_Data.FuelUpdate");
    f.deleteWhere = QStringLiteral("ccFuel_Data.FuelDelete");
    f.loadWhere = QStringLiteral("ccFuel_Data.FuelPopData");
    f.chainWhere = QStringLiteral("ccFuel_Data.FuelcheckPrevOd");
    f.purchase = QStringLiteral("fuel");
    f.recordName = QStringLiteral("Fuel");
    // The vehicle pop-up is never shown: the page's choice is the fill's.
    f.takesFilterVehicle = true;
    f.addRefusesNegative = false;
    f.clearingEdits = true;
    f.opensLaidOut = true;
    return f;
}

} // namespace

FuelForm::FuelForm(const FillControls& controls) : FillForm(controls, fuelConfig()) {}
