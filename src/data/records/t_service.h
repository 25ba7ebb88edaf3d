/*
 * Describes a service row as one list of type and name pairs, which the class hands to
 * WM_CLASS_INFO together with its namespace and base class. The list takes a macro P and applies
 * it to each pair, so a field is added or removed in that one place. WM_RECORD_STAMPS is given the
 * two fields that OnBeforeSave in the .cpp fills in.
 */
#pragma once

#include "data/records/ActiveRecordBase.h"

namespace Data {

// One service or repair record.
#define T_SERVICE_PROPS(P)                                                                                  \
    P(double, dcost) P(double, dcost_disc) P(double, dcost_labor) P(double, dcost_parts)                    \
    P(double, dcost_shop_supplies) P(double, dcost_tax) P(QDateTime, dtmod_time)                            \
    P(qint64, ienhance_id) P(qint64, iid) P(QString, scomments) P(QString, scommentsstyle)                  \
    P(QString, scomment_rtf) P(QString, scomponent) P(QString, sdocref) P(QString, sodmeter_serv)           \
    P(QByteArray, spic1) P(QByteArray, spic10) P(QByteArray, spic2) P(QByteArray, spic3)                    \
    P(QByteArray, spic4) P(QByteArray, spic5) P(QByteArray, spic6) P(QByteArray, spic7)                     \
    P(QByteArray, spic8) P(QByteArray, spic9) P(QString, spm) P(QString, spm_Date)                          \
    P(QString, spm_due) P(QString, spm_due_Date) P(QString, spm_due_info)                                   \
    P(QString, spm_due_odometer) P(QString, spm_odometer) P(QString, sproblem)                              \
    P(QString, sproblemstyle) P(QString, sproblem_Date) P(QString, sproblem_odmeter)                        \
    P(QString, sproblem_rtf) P(QString, sRecc_Date) P(QString, sRecc_serv_vendor)                           \
    P(QString, srecocurrance) P(QString, sscheduled_emergency) P(QString, sserv_comp_date)                  \
    P(QString, sserv_start_date) P(QString, sserv_vendor) P(QString, sstatus) P(QString, svehicle)          \
    P(QString, sversion) P(QString, swarrantied)

// Costs are doubles and dtmod_time is a real QDateTime, while other dates such as sserv_comp_date
// and sproblem_Date are plain text: their type neither checks them nor makes them sort by day.
class t_service : public ActiveRecordBase {
    WM_CLASS_INFO(t_service, "Data", ActiveRecordBase, T_SERVICE_PROPS)
    WM_RECORD_FINDERS(t_service, "t_service", "id")
    WM_RECORD_STAMPS(dtmod_time, sversion)
};

} // namespace Data
