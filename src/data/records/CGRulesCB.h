#pragma once

#include "data/records/ActiveRecordBase.h"

namespace Data {

// One item of a campground's checklist of campground rules; the key is the
// campground's name followed by the item.
#define CGRULESCB_PROPS(P)                                                                                  \
    P(bool, byes) P(qint64, irate) P(QString, scampground) P(QString, scg_item) P(QString, sitem)           \
    P(QString, smod_time) P(QString, sversion)

class CGRulesCB : public ActiveRecordBase {
    WM_CLASS_INFO(CGRulesCB, "Data", ActiveRecordBase, CGRULESCB_PROPS)
    WM_RECORD_FINDERS_TEXT_KEY(CGRulesCB, "CGRulesCB", "cg_item")
    WM_RECORD_STAMPS(smod_time, sversion)
};

} // namespace Data
