/*
 * Describes one stay at a campground as a property list, which the macros turn into a record class
 * with look-ups and the stamps set before a save.
 */
#pragma once

#include "data/records/ActiveRecordBase.h"

namespace Data {

// One stay at a campground, keyed by the arrival date text.
#define CGHIST_PROPS(P)                                                                                     \
    P(bool, bcbAlcohol) P(bool, bcbCable) P(bool, bcbNoisy) P(bool, bcbPatio) P(bool, bcbPhone)             \
    P(bool, bcbPickTable) P(bool, bcbQuite) P(bool, bcbSewer) P(bool, bcbShelter) P(bool, bcbWater)         \
    P(bool, bcbwifi) P(QString, scampground) P(QString, smod_time) P(QString, spumCoverage0)                \
    P(QString, spumCoverage1) P(QString, spumCoverage2) P(QString, spumCoverage3)                           \
    P(QString, spumCoverage4) P(QString, spumCoverage5) P(QString, spumCoverage6)                           \
    P(QString, spumElecService) P(QString, spumFirePit) P(QString, spumPaymentMeth)                         \
    P(QString, spumPowerLevel) P(QString, spumSiteFrontage) P(QString, spumSiteTrrain)                      \
    P(QString, spumSiteType) P(QString, spumTreeCoverage) P(QString, spumVieuSelect)                        \
    P(QString, spumWaterPressure) P(QString, spumWether) P(QString, staNote)                                \
    P(QString, stfArrivalDate) P(QString, stfArrivalTime) P(QString, stfCampFee)                            \
    P(QString, stfDepartDate) P(QString, stfDepartTime) P(QString, stfDist) P(QString, stfODBegin)          \
    P(QString, stfODEnd) P(QString, stfSiteLoc) P(QString, stfStayDays) P(QString, stfTvlTime)              \
    P(QString, sversion)

// FindByID compares the decimal text of its number with tfArrivalDate, so FindByID(42) looks for
// "42". A date text with slashes, such as "3/14/2024", cannot be passed that way; List with the
// condition "tfArrivalDate = ?" and the text as its parameter can look for it.
class CGHist : public ActiveRecordBase {
    // The key column is written here without the leading s that its property stfArrivalDate has.
    WM_CLASS_INFO(CGHist, "Data", ActiveRecordBase, CGHIST_PROPS)
    WM_RECORD_FINDERS_TEXT_KEY(CGHist, "CGHist", "tfArrivalDate")
    WM_RECORD_STAMPS(smod_time, sversion)
};

} // namespace Data
