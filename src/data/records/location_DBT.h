/*
 * Maps a storage location to a row found by the text in LOC_location. With no numeric id property
 * to fall back on, code that refers to a location has to go by its name.
 */
#pragma once

#include "data/records/ActiveRecordBase.h"

namespace Data {

// One storage location, keyed by its name.
#define LOCATION_DBT_PROPS(P)                                                                               \
    P(QString, sLOC_location) P(QString, sLoc_version) P(QString, smod_time)

class location_DBT : public ActiveRecordBase {
    WM_CLASS_INFO(location_DBT, "Data", ActiveRecordBase, LOCATION_DBT_PROPS)
    WM_RECORD_FINDERS_TEXT_KEY(location_DBT, "location_DBT", "LOC_location")
    WM_RECORD_STAMPS(smod_time, sLoc_version)
};

} // namespace Data
