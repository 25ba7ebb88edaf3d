/*
 * Describes a vehicle row through a list of type and name pairs that WM_CLASS_INFO receives as a
 * macro. Apart from the two integers and the byte array spic, the fields are text, dates and the
 * purchase price included, so code that calculates with them must convert them first.
 */
#pragma once

#include "data/records/ActiveRecordBase.h"

namespace Data {

// One vehicle; other records refer to it by its unique name.
#define T_VEHICLE_PROPS(P)                                                                          \
    P(qint64, icur_ometer) P(qint64, iid) P(QString, schassis_mf) P(QString, schassis_model)       \
    P(QString, scoach_sn) P(QString, scur_ometer_date) P(QString, sdate_of_purchase) P(QString, sers) \
    P(QString, sers_ag) P(QString, sers_exp) P(QString, sers_note) P(QString, sers_pol)            \
    P(QString, sext_war) P(QString, sexwar_ag) P(QString, sexwar_exp) P(QString, sexwar_note)      \
    P(QString, sexwar_pol) P(QString, sins_ag) P(QString, sins_co) P(QString, sins_exp)            \
    P(QString, sins_note) P(QString, sins_pol) P(QString, slicense) P(QString, slicense_exp)       \
    P(QString, smake) P(QString, smedast) P(QString, smedast_ag) P(QString, smedast_exp)           \
    P(QString, smedast_note) P(QString, smedast_pol) P(QString, smodel) P(QString, smodel_nr)      \
    P(QString, smod_time) P(QString, sname) P(QString, sowner_address) P(QString, sowner_city)     \
    P(QString, sowner_name) P(QString, sowner_phone) P(QString, sowner_state) P(QString, sowner_zip) \
    P(QByteArray, spic) P(QString, splace_of_purchase) P(QString, spurchase_price)                 \
    P(QString, sversion) P(QString, svin) P(QString, syear)

class t_vehicle : public ActiveRecordBase {
    // OnBeforeSave, defined in the .cpp, has no declaration of its own here, so it must come from
    // one of these macros; without it the .cpp does not compile.
    WM_CLASS_INFO(t_vehicle, "Data", ActiveRecordBase, T_VEHICLE_PROPS)
    WM_RECORD_FINDERS(t_vehicle, "t_vehicle", "id")
    WM_RECORD_STAMPS(smod_time, sversion)
};

} // namespace Data
