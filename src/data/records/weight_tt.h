/*
 * Describes a weighing of a tow vehicle and trailer as a property list handed to the record
 * macros. The iFYR_ fields have the same names and types as in the motorhome weighing, while the
 * itrk_, itT_, itTInfo_ and itTWt_ fields belong to this record alone.
 */
#pragma once

#include "data/records/ActiveRecordBase.h"

namespace Data {

// One tow-vehicle-and-trailer weighing.
#define WEIGHT_TT_PROPS(P)                                                                                  \
    P(qint64, iFYR_rbFuel) P(qint64, iFYR_tfBlack) P(qint64, iFYR_tfFresh) P(qint64, iFYR_tfFuel)           \
    P(qint64, iFYR_tfGrey) P(qint64, iFYR_tfLP) P(qint64, iFYR_tfPas) P(qint64, iID)                        \
    P(qint64, itrk_tfTrkfrontcurb) P(qint64, itrk_tfTrkFrontGAWR) P(qint64, itrk_tfTrkfrontstreet)          \
    P(qint64, itrk_tfTrkRearcurb) P(qint64, itrk_tfTrkRearGAWR) P(qint64, itrk_tfTrkRearstreet)             \
    P(qint64, itTInfo_tfhvr) P(qint64, itTInfo_tfTrkOnly) P(qint64, itTInfo_tfttHTowR)                      \
    P(qint64, itTWt_tfGCWRa) P(qint64, itTWt_tfTkGVWRa) P(qint64, itTWt_tfTTGVWRa)                          \
    P(qint64, itT_tfTTfrontcurb) P(qint64, itT_tfTTFrontGAWR) P(qint64, itT_tfTTfrontstreet)                \
    P(qint64, itT_tfTTRearcurb) P(qint64, itT_tfTTRearGAWR) P(qint64, itT_tfTTRearstreet)                   \
    P(QString, sdate) P(QString, smod_time) P(QString, sreference) P(QString, stow_vehicle)                 \
    P(QString, svehicle) P(QString, svendor) P(QString, sversion)

// The numeric fields are 64-bit whole numbers. Both vehicle references, stow_vehicle and svehicle,
// are text, not numeric ids.
class weight_tt : public ActiveRecordBase {
    WM_CLASS_INFO(weight_tt, "Data", ActiveRecordBase, WEIGHT_TT_PROPS)
    WM_RECORD_FINDERS(weight_tt, "weight_tt", "ID")
    WM_RECORD_STAMPS(smod_time, sversion)
};

} // namespace Data
