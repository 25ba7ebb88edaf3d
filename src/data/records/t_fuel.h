/*
 * Maps a fuel fill to a row found by id. OnBeforeSave only stamps the record, so the change to the
 * monthly counters has to be posted along with the write.
 */
#pragma once

#include "data/records/ActiveRecordBase.h"

namespace Data {

// One fuel fill of a vehicle.
#define T_FUEL_PROPS(P)                                                                                     \
    P(bool, bExclude) P(bool, bFuelAPU) P(double, dcost) P(double, dcost_per_gal)                           \
    P(double, ddistance) P(double, dgal) P(double, dmpg) P(double, dodometer)                               \
    P(double, dprevodmeter) P(qint64, iid) P(QString, sAPUHrGal) P(QString, sAPUuse)                        \
    P(QString, sdate) P(QString, slocation) P(QString, smod_time) P(QString, spaytype)                      \
    P(QString, svehicle) P(QString, sVF_version)

// sdate and svehicle decide where a fill counts: one of March 2023 for Motorhome belongs to the
// row "2023Motorhome" at month index 2, so changing either moves it.
class t_fuel : public ActiveRecordBase {
    WM_CLASS_INFO(t_fuel, "Data", ActiveRecordBase, T_FUEL_PROPS)
    WM_RECORD_FINDERS(t_fuel, "t_fuel", "id")
    WM_RECORD_STAMPS(smod_time, sVF_version)
};

} // namespace Data
