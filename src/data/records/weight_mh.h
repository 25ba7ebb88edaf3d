/*
 * Describes a motorhome weighing as a property list handed to the record macros. The iFYR_, iMH_
 * and iTowVeh_ fields are whole numbers, so a fraction cannot be kept in them, while the
 * weighing's date is text.
 */
#pragma once

#include "data/records/ActiveRecordBase.h"

namespace Data {

// One motorhome weighing, with its towed vehicle.
#define WEIGHT_MH_PROPS(P)                                                                                  \
    P(qint64, iFYR_rbFuel) P(qint64, iFYR_tfBlack) P(qint64, iFYR_tfFresh) P(qint64, iFYR_tfFuel)           \
    P(qint64, iFYR_tfGrey) P(qint64, iFYR_tfLP) P(qint64, iFYR_tfPas) P(qint64, iID)                        \
    P(qint64, iMH_tfMHfrontcurb) P(qint64, iMH_tfMHFrontGAWR) P(qint64, iMH_tfMHfrontstreet)                \
    P(qint64, iMH_tfMHrearcurb) P(qint64, iMH_tfMHRearGAWR) P(qint64, iMH_tfMHrearstreet)                   \
    P(qint64, iMH_tfMHTagcurb) P(qint64, iMH_tfMHTagGAWR) P(qint64, iMH_tfMHTagstreet)                      \
    P(qint64, iTowVeh_tfTowfrontcurb) P(qint64, iTowVeh_tfTowfrontstreet)                                   \
    P(qint64, iTowVeh_tfTowrearcurb) P(qint64, iTowVeh_tfTowrearstreet) P(QString, sdate)                   \
    P(QString, smod_time) P(QString, sreference) P(QString, stow_vehicle) P(QString, svehicle)              \
    P(QString, svendor) P(QString, sversion)

// A new field goes into the property list, not into this body, which holds only macro calls. The
// key is "ID" in capitals, matching iID.
class weight_mh : public ActiveRecordBase {
    WM_CLASS_INFO(weight_mh, "Data", ActiveRecordBase, WEIGHT_MH_PROPS)
    WM_RECORD_FINDERS(weight_mh, "weight_mh", "ID")
    WM_RECORD_STAMPS(smod_time, sversion)
};

} // namespace Data
