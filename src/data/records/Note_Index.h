#pragma once

#include "data/records/ActiveRecordBase.h"

namespace Data {

// The list entry of one note: its number and title.
#define NOTE_INDEX_PROPS(P)                                                                                 \
    P(qint64, iID) P(qint64, inumber) P(QString, smod_time) P(QString, stitle) P(QString, sversion)

class Note_Index : public ActiveRecordBase {
    WM_CLASS_INFO(Note_Index, "Data", ActiveRecordBase, NOTE_INDEX_PROPS)
    WM_RECORD_FINDERS(Note_Index, "Note_Index", "ID")
    WM_RECORD_STAMPS(smod_time, sversion)
};

} // namespace Data
