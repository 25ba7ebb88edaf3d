/*
 * Asks Qt for the writable Documents location and creates that folder before returning it.
 */
#include "data/UserFolders.h"

#include <QDir>
#include <QStandardPaths>

namespace GlobalModule {

QString DocumentsFolder()
{
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QDir().mkpath(dir);
    return dir;
}

} // namespace GlobalModule
