#pragma once

// Makes a folder nested so deep that its path leaves only a few bytes of the
// system's path length, to try what the program writes into such a place.

#include <QDir>
#include <QString>

namespace testing_support {

// A folder inside `root` whose absolute path is `room` bytes (closing zero
// included) short of 4096; empty when it cannot be made.
inline QString deepFolder(const QString& root, int room)
{
    QString path = QDir(root).absolutePath();
    const int wanted = 4096 - room;
    while (path.toUtf8().size() < wanted) {
        const int left = wanted - int(path.toUtf8().size()) - 1;
        path += QLatin1Char('/') + QString(qMin(200, qMax(1, left)), QLatin1Char('d'));
        if (!QDir().mkpath(path))
            return QString();
    }
    return path.toUtf8().size() == wanted ? path : QString();
}

} // namespace testing_support
