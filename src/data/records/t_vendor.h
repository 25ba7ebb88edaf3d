/*
 * Describes a vendor row as a property list handed to the record macros. The list is the one place
 * where a field's type and name are paired.
 */
#pragma once

#include "data/records/ActiveRecordBase.h"

namespace Data {

// One vendor or service shop; names are unique.
#define T_VENDOR_PROPS(P)                                                                                   \
    P(bool, btfLastContactsw) P(qint64, iID) P(QString, scity) P(QString, scontact)                         \
    P(QString, semail) P(QString, sfax) P(QString, smod_time) P(QString, sname) P(QString, snotes)          \
    P(QString, snotes_rtf) P(QString, sphone1) P(QString, sphone2) P(QString, sstate)                       \
    P(QString, sstreet) P(QString, stfLastContact) P(QString, stype) P(QString, sversion)                   \
    P(QString, sweb) P(QString, szip)

class t_vendor : public ActiveRecordBase {
    // The key is spelled "ID" to match iID, which is the column name behind a type letter; keep
    // the two in step.
    WM_CLASS_INFO(t_vendor, "Data", ActiveRecordBase, T_VENDOR_PROPS)
    WM_RECORD_FINDERS(t_vendor, "t_vendor", "ID")
    WM_RECORD_STAMPS(smod_time, sversion)
};

} // namespace Data
