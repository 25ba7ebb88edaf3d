#pragma once

#include "data/records/ActiveRecordBase.h"

namespace Data {

// One item the user added to a campground pick list; the key is the
// list's name followed by the item.
#define CGARLISTADDS_PROPS(P)                                                                               \
    P(QString, sarlist) P(QString, sarlist_item) P(QString, sitem) P(QString, smod_time)                    \
    P(QString, sversion)

class CGarListAdds : public ActiveRecordBase {
    WM_CLASS_INFO(CGarListAdds, "Data", ActiveRecordBase, CGARLISTADDS_PROPS)
    WM_RECORD_FINDERS_TEXT_KEY(CGarListAdds, "CGarListAdds", "arlist_item")
    WM_RECORD_STAMPS(smod_time, sversion)
};

} // namespace Data
