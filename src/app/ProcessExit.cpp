/*
 * Flushes the open C streams and ends the process without destructors or exit handlers, unless
 * this program owns the clipboard or selection.
 */
#include "app/ProcessExit.h"

#include <QClipboard>
#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>

namespace ProcessExit {

void endAfterQuit(int status)
{
    const QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard && (clipboard->ownsClipboard() || clipboard->ownsSelection()))
        return;
    std::fflush(nullptr);
    std::_Exit(status);
}

} // namespace ProcessExit
