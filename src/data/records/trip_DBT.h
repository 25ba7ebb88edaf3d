/*
 * Describes a trip row as a property list handed to the record macros, which are also given the
 * table name, the key column and the stamp fields.
 */
#pragma once

#include "data/records/ActiveRecordBase.h"

namespace Data {

// One trip of a vehicle.
#define TRIP_DBT_PROPS(P)                                                                                   \
    P(qint64, iid) P(QString, sdistance) P(QString, senddate) P(QString, sendlocation)                      \
    P(QString, sendodometer) P(QString, sendtime) P(QString, shours) P(QString, smod_time)                  \
    P(QString, snote) P(QString, snotestyle) P(QString, snotes_rtf) P(QString, sStartdate)                  \
    P(QString, sstartlocation) P(QString, sstartodometer) P(QString, sstarttime)                            \
    P(QString, stow_vehicle) P(QString, sTT_version) P(QString, svehicle)

// Distance, hours and both odometer readings are text, so a sum or comparison must convert them
// first.
class trip_DBT : public ActiveRecordBase {
    WM_CLASS_INFO(trip_DBT, "Data", ActiveRecordBase, TRIP_DBT_PROPS)
    WM_RECORD_FINDERS(trip_DBT, "trip_DBT", "id")
    WM_RECORD_STAMPS(smod_time, sTT_version)
};

} // namespace Data
