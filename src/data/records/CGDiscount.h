#pragma once

#include "data/records/ActiveRecordBase.h"

namespace Data {

// One discount item of a campground: ticked or not, and its percentage.
// The key is the campground's name followed by the item.
#define CGDISCOUNT_PROPS(P)                                                                                 \
    P(bool, byes) P(qint64, irate) P(QString, scampground) P(QString, scg_item) P(QString, sitem)           \
    P(QString, smod_time) P(QString, sversion)

class CGDiscount : public ActiveRecordBase {
    WM_CLASS_INFO(CGDiscount, "Data", ActiveRecordBase, CGDISCOUNT_PROPS)
    WM_RECORD_FINDERS_TEXT_KEY(CGDiscount, "CGDiscount", "cg_item")
    WM_RECORD_STAMPS(smod_time, sversion)
};

} // namespace Data
