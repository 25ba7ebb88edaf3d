#pragma once

#include "data/records/ActiveRecordBase.h"

namespace Data {

// One rental item of a campground: ticked or not, and its amount.
// The key is the campground's name followed by the item.
#define CGRENT_PROPS(P)                                                                                     \
    P(bool, byes) P(qint64, irate) P(QString, scampground) P(QString, scg_item) P(QString, sitem)           \
    P(QString, smod_time) P(QString, sversion)

class CGRent : public ActiveRecordBase {
    WM_CLASS_INFO(CGRent, "Data", ActiveRecordBase, CGRENT_PROPS)
    WM_RECORD_FINDERS_TEXT_KEY(CGRent, "CGRent", "cg_item")
    WM_RECORD_STAMPS(smod_time, sversion)
};

} // namespace Data
