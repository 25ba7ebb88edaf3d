/*
 * Gives the shared weighing form what is particular to the trailer tab: the routine name that goes
 * with its record commands, and the order in which Clear empties the fields of its four panels.
 */
#include "pages/weight/TrailerWeighingForm.h"

QString TrailerWeighingForm::Where(const char* routine) const
{
    // Where("Update") gives "WeightContainerControl.TTUpdate"; the kind's two letters are the part
    // that differs from the motorhome form.
    return QStringLiteral("WeightContainerControl.TT") + QLatin1String(routine);
}

// TIDoCal also writes tfTkGVWRw, tfTTGVWRw, tfGCWRw and their differences. They are not listed
// here, so Clear does not empty them itself and they depend on that calculation for new values.
const std::vector<WeighingForm::Place>& TrailerWeighingForm::ClearOrder() const
{
    // Every panel ends with an input, so each computed figure reads 0 after.
    static const std::vector<Place> order{
        {"ccTrk1", "tfTrkA"},             {"ccTrk1", "tfTrkfrontaxle"},    {"ccTrk1", "tfTrkfrontcurb"},
        {"ccTrk1", "tfTrkFrontGAWR"},     {"ccTrk1", "tfTrkFrontGAWRDif"}, {"ccTrk1", "tfTrkfrontstreet"},
        {"ccTrk1", "tfTrkGVWR"},          {"ccTrk1", "tfTrkGVWRDif"},      {"ccTrk1", "tfTrkRearaxle"},
        {"ccTrk1", "tfTrkRearcurb"},      {"ccTrk1", "tfTrkRearGAWR"},     {"ccTrk1", "tfTrkRearGAWRDif"},
        {"ccTrk1", "tfTrkRearstreet"},    {"ccTT1", "tfTTfrontstreet"},    {"ccTT1", "tfTTB"},
        {"ccTT1", "tfTTfrontaxle"},       {"ccTT1", "tfTTfrontcurb"},      {"ccTT1", "tfTTFrontGAWR"},
        {"ccTT1", "tfTTFrontGAWRDif"},    {"ccTT1", "tfTTGVWR"},           {"ccTT1", "tfTTGVWRDif"},
        {"ccTT1", "tfTTRearaxle"},        {"ccTT1", "tfTTRearcurb"},       {"ccTT1", "tfTTRearGAWR"},
        {"ccTT1", "tfTTRearGAWRDif"},     {"ccTT1", "tfTTRearstreet"},     {"ccTTInfo1", "tfTrkOnly"},
        {"ccTTInfo1", "tfAB"},            {"ccTTInfo1", "tfCD"},           {"ccTTInfo1", "tfD"},
        {"ccTTInfo1", "tfhvr"},           {"ccTTInfo1", "tfHvrDif"},       {"ccTTInfo1", "tfTralHTowRDif"},
        {"ccTTInfo1", "tfttHTowR"},       {"ccTTWT1", "tfTkGVWRa"},        {"ccTTWT1", "tfTTGVWRa"},
        {"ccTTWT1", "tfGCWRa"},
    };
    return order;
}
