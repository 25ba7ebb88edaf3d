/*
 * Maps an inventory category to a row found by its text key, CAT_category. There is no numeric id
 * property, so the name is the record's identity and not just a label.
 */
#pragma once

#include "data/records/ActiveRecordBase.h"

namespace Data {

// One inventory category, keyed by its name.
#define CATEGORY_DBT_PROPS(P)                                                                               \
    P(QString, sCAT_category) P(QString, sLoc_version) P(QString, smod_time)

class category_DBT : public ActiveRecordBase {
    // The version stamp sits in sLoc_version, the same member name that location_DBT uses.
    WM_CLASS_INFO(category_DBT, "Data", ActiveRecordBase, CATEGORY_DBT_PROPS)
    WM_RECORD_FINDERS_TEXT_KEY(category_DBT, "category_DBT", "CAT_category")
    WM_RECORD_STAMPS(smod_time, sLoc_version)
};

} // namespace Data
