/*
 * Maps a DEF fill to a row found by id, holding the quantity, money, odometer readings and
 * distance as doubles and the date as text.
 */
#pragma once

#include "data/records/ActiveRecordBase.h"

namespace Data {

// One DEF fill of a vehicle.
#define T_DEF_PROPS(P)                                                                                      \
    P(bool, bExclude) P(double, dcost_per_gal) P(double, ddistance) P(double, dgal) P(double, dmpg)         \
    P(double, dodometer) P(double, dpaid) P(double, dprevodmeter) P(qint64, iid) P(QString, sdate)          \
    P(QString, slocation) P(QString, smod_time) P(QString, spaytype) P(QString, svehicle)                   \
    P(QString, svf_version)

// The money is in dpaid here but in dcost in t_fuel, so code that handles both kinds of fill has
// to pick the member by type.
class t_def : public ActiveRecordBase {
    WM_CLASS_INFO(t_def, "Data", ActiveRecordBase, T_DEF_PROPS)
    WM_RECORD_FINDERS(t_def, "t_def", "id")
    WM_RECORD_STAMPS(smod_time, svf_version)
};

} // namespace Data
