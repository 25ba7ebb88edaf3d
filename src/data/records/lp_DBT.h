/*
 * Maps an LP gas purchase to a row found by its numeric id.
 */
#pragma once

#include "data/records/ActiveRecordBase.h"

namespace Data {

// One LP gas purchase.
#define LP_DBT_PROPS(P)                                                                                     \
    P(qint64, igal) P(qint64, iid) P(QString, scost) P(QString, scost_per_gal) P(QString, sdate)            \
    P(QString, slocation) P(QString, sLP_version) P(QString, smod_time) P(QString, spaytype)

// igal is an integer and cannot hold a fraction, while scost and scost_per_gal are text and have
// to be converted before any arithmetic.
class lp_DBT : public ActiveRecordBase {
    WM_CLASS_INFO(lp_DBT, "Data", ActiveRecordBase, LP_DBT_PROPS)
    WM_RECORD_FINDERS(lp_DBT, "lp_DBT", "id")
    WM_RECORD_STAMPS(smod_time, sLP_version)
};

} // namespace Data
