/*
 * Maps a picture to a row of its own, with the image bytes in spicturedata and its owner given by
 * sowner and iownerid together.
 */
#pragma once

#include "data/records/ActiveRecordBase.h"

namespace Data {

// One picture of a service, component or enhancement.
#define T_PICTURE277_PROPS(P)                                                                               \
    P(QDateTime, dtcreated) P(QDateTime, dtmodified) P(qint64, iid) P(qint64, iownerid)                     \
    P(qint64, iversion) P(QString, snote) P(QString, sowner) P(QByteArray, spicturedata)                    \
    P(QString, spicturename)

class t_picture277 : public ActiveRecordBase {
    WM_CLASS_INFO(t_picture277, "Data", ActiveRecordBase, T_PICTURE277_PROPS)
    WM_RECORD_FINDERS(t_picture277, "t_picture277", "id")
    WM_RECORD_STAMPS_AND(dtmodified, iversion, BeforeCreate)

protected:
    // Sets dtcreated and iversion on the first save alone, so later saves leave the creation time
    // as it was.
    void OnBeforeCreate() override;
};

} // namespace Data
