#pragma once

#include "data/records/ActiveRecordBase.h"

namespace Data {

// One stop of a trip; itripid is the trip's id.
#define TRIPSTOP_PROPS(P)                                                                                   \
    P(qint64, iid) P(qint64, itripid) P(QString, shours) P(QString, sminutes) P(QString, smod_time)         \
    P(QString, snote) P(QString, sversion) P(QString, swhy)

class tripstop : public ActiveRecordBase {
    WM_CLASS_INFO(tripstop, "Data", ActiveRecordBase, TRIPSTOP_PROPS)
    WM_RECORD_FINDERS(tripstop, "tripstop", "id")
    WM_RECORD_STAMPS(smod_time, sversion)
};

} // namespace Data
