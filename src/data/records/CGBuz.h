#pragma once

#include "data/records/ActiveRecordBase.h"

namespace Data {

// One business near a campground; the key is the campground's name
// followed by the business name.
#define CGBUZ_PROPS(P)                                                                                      \
    P(qint64, irate) P(QString, scampground) P(QString, scg_item) P(QString, sitem)                         \
    P(QString, smod_time) P(QString, snote) P(QString, stag) P(QString, sversion)

class CGBuz : public ActiveRecordBase {
    WM_CLASS_INFO(CGBuz, "Data", ActiveRecordBase, CGBUZ_PROPS)
    WM_RECORD_FINDERS_TEXT_KEY(CGBuz, "CGBuz", "cg_item")
    WM_RECORD_STAMPS(smod_time, sversion)
};

} // namespace Data
