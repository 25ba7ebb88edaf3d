#pragma once

#include "data/records/ActiveRecordBase.h"

namespace Data {

// One tire of a vehicle. The Tires page sets its own time and version.
#define TIRES_PROPS(P)                                                                                      \
    P(qint64, iid) P(QString, sbrand) P(QString, sdot_week_of_manf) P(QString, sdot_year_of_manf)           \
    P(QString, smanf) P(QString, smax_psi) P(QString, smod_time) P(QString, snotify)                        \
    P(QString, sposition) P(QString, spsi) P(QString, ssize) P(QString, sTI_version)                        \
    P(QString, svehicle) P(QString, swheel_diameter)

class tires : public ActiveRecordBase {
    WM_CLASS_INFO(tires, "Data", ActiveRecordBase, TIRES_PROPS)
    WM_RECORD_FINDERS(tires, "tires", "id")
};

} // namespace Data
