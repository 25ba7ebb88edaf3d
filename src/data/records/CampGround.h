/*
 * Describes a campground, with its address, rules and opening details, as a property list that the
 * macros turn into a record class with look-ups and save stamps.
 */
#pragma once

#include "data/records/ActiveRecordBase.h"

namespace Data {

// One campground, keyed by its name.
#define CAMPGROUND_PROPS(P)                                                                                 \
    P(qint64, itfCGAltitude) P(QString, smod_time) P(QString, spumCGOAExp)                                  \
    P(QString, spumCGSeasonal) P(QString, spumCGType) P(QString, spumPowerLevel)                            \
    P(QString, spumState) P(QString, srules_taRules) P(QString, srules_tfBreed)                             \
    P(QString, srules_tfMaxPeople) P(QString, srules_tfMaxRVAge) P(QString, srules_tfMaxStay)               \
    P(QString, srules_tfMaxVeh) P(QString, srules_tfMimStay) P(QString, srules_tfPerAge)                    \
    P(QString, srules_tfPetNum) P(QString, srules_tfPetSize) P(QString, srules_tfQuiteTEnd)                 \
    P(QString, srules_tfQuiteTStart) P(QString, srules_tfRVPlacement) P(QString, staQNote)                  \
    P(QString, stfCGAddress1) P(QString, stfCGAddress2) P(QString, stfCGCity) P(QString, stfCGCkIn)         \
    P(QString, stfCGCkOut) P(QString, stfCGClose) P(QString, stfCGContact) P(QString, stfCGCounty)          \
    P(QString, stfCGEMail) P(QString, stfCGFAX) P(QString, stfCGGPS) P(QString, stfCGGPS1)                  \
    P(QString, stfCGLastVisit) P(QString, stfCGName) P(QString, stfCGOpen) P(QString, stfCGPhone1)          \
    P(QString, stfCGPhone2) P(QString, stfCGPrmEnd) P(QString, stfCGPrmStart)                               \
    P(QString, stfCGTimesVisited) P(QString, stfCGURL) P(QString, stfCGzip) P(QString, sversion)

// Records such as CGFee and CGRent begin their own keys with the campground's name, so after a
// change of name they no longer match until their keys are rewritten too. FindByID(42) looks for a
// campground named "42"; for other names use List with "tfCGName = ?" and the name as its
// parameter.
class CampGround : public ActiveRecordBase {
    // The altitude is the one integer in the list; the other properties are texts, dates and
    // counts of visits included.
    WM_CLASS_INFO(CampGround, "Data", ActiveRecordBase, CAMPGROUND_PROPS)
    WM_RECORD_FINDERS_TEXT_KEY(CampGround, "CampGround", "tfCGName")
    WM_RECORD_STAMPS(smod_time, sversion)
};

} // namespace Data
