/*
 * Gives the shared weighing form what is particular to the motorhome tab: the routine name that
 * goes with its record commands, and the order in which Clear empties the tab's fields.
 */
#include "pages/weight/MotorhomeWeighingForm.h"

QString MotorhomeWeighingForm::Where(const char* routine) const
{
    // Where("Update") gives "WeightContainerControl.MHUpdate", the name the form passes to the
    // stored-record count and to the save.
    return QStringLiteral("WeightContainerControl.MH") + QLatin1String(routine);
}

// Clear looks up each pair through the page's field function and uses the result at once, so each
// name must match a control exactly. The odd spelling tfNHTagraxle is also the one MHDoCal writes.
const std::vector<WeighingForm::Place>& MotorhomeWeighingForm::ClearOrder() const
{
    // The axle loads and over/under figures go before the towed car's inputs,
    // whose emptying writes them again as 0; the totals go after the last input.
    static const std::vector<Place> order{
        {"ccMH1", "tfMHfrontcurb"},      {"ccMH1", "tfMHfrontstreet"},    {"ccMH1", "tfMHfrontaxle"},
        {"ccMH1", "tfMHRearcurb"},       {"ccMH1", "tfMHRearstreet"},     {"ccMH1", "tfMHRearaxle"},
        {"ccMH1", "tfMHTagcurb"},        {"ccMH1", "tfMHTagstreet"},      {"ccMH1", "tfNHTagraxle"},
        {"ccMH1", "tfMHFrontGAWR"},      {"ccMH1", "tfMHFrontGAWRDif"},   {"ccMH1", "tfMHRearGAWR"},
        {"ccMH1", "tfMHRearGAWRDif"},    {"ccMH1", "tfMHTagGAWR"},        {"ccMH1", "tfMHTagGAWRDif"},
        {"ccTowVeh1", "tfTowfrontcurb"}, {"ccTowVeh1", "tfTowfrontstreet"}, {"ccTowVeh1", "tfTowfrontaxle"},
        {"ccTowVeh1", "tfTowrearcurb"},  {"ccTowVeh1", "tfTowrearstreet"}, {"ccTowVeh1", "tfTowrearaxle"},
        {"ccMH1", "tfMHA"},              {"ccMH1", "tfMHGVWR"},           {"ccMH1", "tfMHGVWRDif"},
        {"ccTowVeh1", "tfTowB"},         {"ccGCWR1", "tfTotA"},           {"ccGCWR1", "tfTotB"},
        {"ccGCWR1", "tfGCW"},            {"ccGCWR1", "tfGCWDif"},
    };
    return order;
}
