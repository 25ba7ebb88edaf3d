/*
 * Maps a vehicle component to one wide row found by its numeric id, so a change of sname leaves
 * the key as it was. Documents, pictures and formatted notes are all properties of that same row,
 * and the numbered ones are fixed slots from 1 to 10, not a list that can grow.
 */
#pragma once

#include "data/records/ActiveRecordBase.h"

namespace Data {

// One component of a vehicle; names are unique.
#define T_PARTS_PROPS(P)                                                                                    \
    P(bool, boriginalEquip) P(bool, breplaced) P(double, dcost) P(double, dpm_last_cost)                    \
    P(qint64, ienhance_id) P(qint64, iid) P(qint64, ipm_last_odometer) P(qint64, ipm_months)                \
    P(qint64, ipm_next_odometer) P(qint64, ipm_odometer) P(QString, sbrand_name) P(QString, sdesc)          \
    P(QString, sdescription_rtf) P(QString, sdescstyle) P(QString, sdisposition)                            \
    P(QString, sdocName1) P(QString, sdocName10) P(QString, sdocName2) P(QString, sdocName3)                \
    P(QString, sdocName4) P(QString, sdocName5) P(QString, sdocName6) P(QString, sdocName7)                 \
    P(QString, sdocName8) P(QString, sdocName9) P(QString, sdocref1) P(QString, sdocref10)                  \
    P(QString, sdocref2) P(QString, sdocref3) P(QString, sdocref4) P(QString, sdocref5)                     \
    P(QString, sdocref6) P(QString, sdocref7) P(QString, sdocref8) P(QString, sdocref9)                     \
    P(QString, sdtreplaced) P(QString, sinstal_date) P(QString, smanf) P(QString, smodel)                   \
    P(QString, smod_time) P(QString, sname) P(QString, snote) P(QString, snotestyle)                        \
    P(QString, snotes_rtf) P(QByteArray, spic1) P(QByteArray, spic10) P(QByteArray, spic2)                  \
    P(QByteArray, spic3) P(QByteArray, spic4) P(QByteArray, spic5) P(QByteArray, spic6)                     \
    P(QByteArray, spic7) P(QByteArray, spic8) P(QByteArray, spic9) P(QString, spm_info)                     \
    P(QString, spm_infostyle) P(QString, spm_info_rtf) P(QString, spm_last_date)                            \
    P(QString, spm_next_date) P(QString, spm_req) P(QString, ssn) P(QString, svehicle)                      \
    P(QString, svehicle_type) P(QString, sversion)

// sdocNameN and sdocrefN share a slot number, and the lists are sorted as text, so 10 stands right
// after 1.
class t_parts : public ActiveRecordBase {
    // The _rtf names follow no single pattern: spm_info_rtf extends spm_info, but sdescription_rtf
    // and snotes_rtf do not extend sdesc and snote, so a member name cannot be built by adding a
    // suffix.
    WM_CLASS_INFO(t_parts, "Data", ActiveRecordBase, T_PARTS_PROPS)
    WM_RECORD_FINDERS(t_parts, "t_parts", "id")
    WM_RECORD_STAMPS(smod_time, sversion)
};

} // namespace Data
