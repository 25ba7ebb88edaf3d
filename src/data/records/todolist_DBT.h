/*
 * Describes a to-do row as a property list handed to the record macros, with its date, time and
 * priority held as text.
 */
#pragma once

#include "data/records/ActiveRecordBase.h"

namespace Data {

// One to-do task.
#define TODOLIST_DBT_PROPS(P)                                                                               \
    P(qint64, iTDL_id) P(QString, smod_time) P(QString, sTDL_comp) P(QString, sTDL_date)                    \
    P(QString, sTDL_info_rtf) P(QString, sTDL_pri) P(QString, sTDL_time) P(QString, sTDL_title)             \
    P(QString, sTDL_version)

class todolist_DBT : public ActiveRecordBase {
    // The version stamp here is sTDL_version, the field OnBeforeSave sets.
    WM_CLASS_INFO(todolist_DBT, "Data", ActiveRecordBase, TODOLIST_DBT_PROPS)
    WM_RECORD_FINDERS(todolist_DBT, "todolist_DBT", "TDL_id")
    WM_RECORD_STAMPS(smod_time, sTDL_version)
};

} // namespace Data
