#pragma once

// Texts and small helpers that the files of the database preparation share.

#include "platform/Seams.h"

#include <QDateTime>
#include <QString>

namespace PrepareDBDetail {

inline const QString kEol = QStringLiteral("\n");
inline const QString kReadOnlyMessage = QStringLiteral("attempt to write a readonly database");

inline QString qualified(const QString& method)
{
    return QStringLiteral("PrepareDB.") + method;
}

inline QString sqlNow()
{
    return platform::clock().now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

} // namespace PrepareDBDetail
