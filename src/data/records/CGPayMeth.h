#pragma once

#include "data/records/ActiveRecordBase.h"

namespace Data {

// One item of a campground's checklist of payment methods accepted; the key is the
// campground's name followed by the item.
#define CGPAYMETH_PROPS(P)                                                                                  \
    P(bool, byes) P(qint64, irate) P(QString, scampground) P(QString, scg_item) P(QString, sitem)           \
    P(QString, smod_time) P(QString, sversion)

class CGPayMeth : public ActiveRecordBase {
    WM_CLASS_INFO(CGPayMeth, "Data", ActiveRecordBase, CGPAYMETH_PROPS)
    WM_RECORD_FINDERS_TEXT_KEY(CGPayMeth, "CGPayMeth", "cg_item")
    WM_RECORD_STAMPS(smod_time, sversion)
};

} // namespace Data
