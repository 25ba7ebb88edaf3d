#pragma once

#include "data/records/ActiveRecordBase.h"

namespace Data {

// The prime- and off-season rates of one site type at one campground; the
// key is the campground's name followed by the site type.
#define CGFEE_PROPS(P)                                                                                      \
    P(qint64, ios_annual) P(qint64, ios_daily) P(qint64, ios_monthly) P(qint64, ios_seasonal)               \
    P(qint64, ios_weekly) P(qint64, ips_annual) P(qint64, ips_daily) P(qint64, ips_monthly)                 \
    P(qint64, ips_seasonal) P(qint64, ips_weekly) P(QString, scampground) P(QString, scg_item)              \
    P(QString, sflag) P(QString, smod_time) P(QString, ssite_type) P(QString, sversion)

class CGFee : public ActiveRecordBase {
    WM_CLASS_INFO(CGFee, "Data", ActiveRecordBase, CGFEE_PROPS)
    WM_RECORD_FINDERS_TEXT_KEY(CGFee, "CGFee", "cg_item")
    WM_RECORD_STAMPS(smod_time, sversion)
};

} // namespace Data
