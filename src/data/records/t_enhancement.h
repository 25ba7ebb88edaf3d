/*
 * Maps a modification project to a row, with its start, end and modification times as QDateTime
 * values and not as text.
 */
#pragma once

#include "data/records/ActiveRecordBase.h"

namespace Data {

// One modification project.
#define T_ENHANCEMENT_PROPS(P)                                                                              \
    P(double, din_direct_cost) P(QDateTime, dtend_date) P(QDateTime, dtmod_time)                            \
    P(QDateTime, dtstart_date) P(qint64, iID) P(QString, sdecsription) P(QString, stitle)                   \
    P(QString, svehicle) P(QString, sversion)

// The key column is ID and its property iID, where t_enh_idc has id and iid; C++ member names are
// case-sensitive, so the two cannot be swapped.
class t_enhancement : public ActiveRecordBase {
    WM_CLASS_INFO(t_enhancement, "Data", ActiveRecordBase, T_ENHANCEMENT_PROPS)
    WM_RECORD_FINDERS(t_enhancement, "t_enhancement", "ID")
    WM_RECORD_STAMPS(dtmod_time, sversion)
};

} // namespace Data
