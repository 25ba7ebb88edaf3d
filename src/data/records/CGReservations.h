/*
 * Describes one campground reservation as a property list, which the macros turn into a record
 * class with look-ups and save stamps.
 */
#pragma once

#include "data/records/ActiveRecordBase.h"

namespace Data {

// One reservation at a campground, keyed by the arrival date text.
#define CGRESERVATIONS_PROPS(P)                                                                             \
    P(QString, scampground) P(QString, smod_time) P(QString, spumPayMethod) P(QString, spumSiteType)        \
    P(QString, staNote) P(QString, stfArrivalDate) P(QString, stfCancelFee) P(QString, stfConfirm)          \
    P(QString, stfCost) P(QString, stfDateResMade) P(QString, stfDepartDate)                                \
    P(QString, stfDepositAmt) P(QString, stfNights) P(QString, stfResPerson) P(QString, stfSitesRes)        \
    P(QString, sversion)

// FindByID matches only a key that is a plain number's text; for a date with slashes use List with
// "tfArrivalDate = ?" and the text as its parameter.
class CGReservations : public ActiveRecordBase {
    WM_CLASS_INFO(CGReservations, "Data", ActiveRecordBase, CGRESERVATIONS_PROPS)
    WM_RECORD_FINDERS_TEXT_KEY(CGReservations, "CGReservations", "tfArrivalDate")
    WM_RECORD_STAMPS(smod_time, sversion)
};

} // namespace Data
