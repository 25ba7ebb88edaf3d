#pragma once

// Repair of the old picture columns pic1 to pic10 of components and services,
// which an old version sometimes filled with a file dialog's text instead of
// a picture. Only such text is cleared; every other value stays as stored.

#include "platform/RecordSet.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace GlobalModule {

// A row read for repair and the columns cleared on it so far; the row is
// written back only when this list is not empty.
struct PictureRow {
    platform::RecordSet row;
    QStringList cleared;
};

// Repairs the component of that name / the service with that id. A row that
// needs no repair is not written. False when it could not be read or
// written (the user was told).
bool BLOBFixPart(const QString& name);
bool BLOBFixService(qint64 id);

// Clears `column` of the row when it holds the damaged text.
void BLOBFixPicture(PictureRow& row, const QString& column);

} // namespace GlobalModule
