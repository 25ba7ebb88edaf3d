/*
 * Maps an indirect cost of a project to a row found by its own id; iownerid is a separate number.
 */
#pragma once

#include "data/records/ActiveRecordBase.h"

namespace Data {

// One indirect cost of an enhancement project.
#define T_ENH_IDC_PROPS(P)                                                                                  \
    P(bool, bdeleted) P(double, dcost) P(QDateTime, dtmodified) P(qint64, iid) P(qint64, iownerid)          \
    P(QString, sdesc) P(QString, sversion)

// The modification time is the QDateTime dtmodified, so it is not interchangeable with the text
// smod_time of other records.
class t_enh_idc : public ActiveRecordBase {
    WM_CLASS_INFO(t_enh_idc, "Data", ActiveRecordBase, T_ENH_IDC_PROPS)
    WM_RECORD_FINDERS(t_enh_idc, "t_enh_idc", "id")
    WM_RECORD_STAMPS(dtmodified, sversion)
};

} // namespace Data
