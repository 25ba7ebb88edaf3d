#pragma once

#include "data/records/ActiveRecordBase.h"

namespace Data {

// The content of one note, matched to its list entry by title. The bytes
// are kept as stored; compress_flag tells whether they are compressed.
#define NOTE_BLOB_PROPS(P)                                                                                  \
    P(bool, bcompress_flag) P(qint64, iID) P(QByteArray, sdata) P(QString, smod_time)                       \
    P(QString, stitle) P(QString, sversion)

class Note_Blob : public ActiveRecordBase {
    WM_CLASS_INFO(Note_Blob, "Data", ActiveRecordBase, NOTE_BLOB_PROPS)
    WM_RECORD_FINDERS(Note_Blob, "Note_Blob", "ID")
    WM_RECORD_STAMPS(smod_time, sversion)
};

} // namespace Data
