#pragma once

// Repair of picture columns that an old version filled with a file dialog's
// text instead of a picture.

#include <QString>
#include <QtGlobal>

namespace GlobalModule {

// Clears every picture column of the named component / the service that
// holds such text. The row is written back only when a column was cleared.
void BLOBFixPart(const QString& name);
void BLOBFixService(qint64 id);

} // namespace GlobalModule
