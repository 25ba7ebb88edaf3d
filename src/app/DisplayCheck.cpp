/*
 * One non-empty variable of the three is enough to return no message; whether that display really
 * answers is not tried here.
 */
#include "app/DisplayCheck.h"

#include <QtGlobal>

namespace App {

QString missingDisplayMessage()
{
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY")
        || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return QString();
    return QStringLiteral(
        "Wendmoor needs a display to show its window; none was found "
        "(run it under Xvfb: xvfb-run -a scripts/run).");
}

} // namespace App
