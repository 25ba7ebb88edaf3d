/*
 * Checks for a display, tunes the allocator, builds the application and runs its event loop,
 * returning 2 without a display, 1 when opening fails or throws, and otherwise the loop's status.
 */
#include "app/App.h"
#include "app/InitFileTypes.h"
#include "app/ProcessExit.h"
#include "app/WendmoorApplication.h"
#include "platform/widgets/QtSeams.h"

#include <cstdio>
#include <malloc.h>

int main(int argc, char** argv)
{
    const QString noDisplay = WendmoorApplication::MissingDisplayMessage();
    if (!noDisplay.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(noDisplay));
        return 2;
    }
    // Large lists are read into memory and dropped again; keeping freed
    // memory in the process spares the kernel work on every refill.
    mallopt(M_MMAP_THRESHOLD, 64 * 1024 * 1024);
    // Up to 256 MiB of free memory at the top of the heap stays with the process.
    mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
    InitFileTypes();
    WendmoorApplication application(argc, argv);
    platform::installQtSeams();
    App& app = App::instance();
    QObject::connect(&application, &QCoreApplication::aboutToQuit, [&app] { app.Event_Close(); });

    int status = 0;
    try {
        if (!app.Event_Open())
            return 1;
        platform::QtQuitter::m_loopRunning = true;
        status = application.exec();
    } catch (const std::exception& e) {
        // An exception skips the aboutToQuit signal that exec() sends at its normal end, so
        // Event_Close is called here directly.
        app.Event_UnhandledException(e, QStringLiteral("start-up"));
        app.Event_Close();
        return 1;
    }
    ProcessExit::endAfterQuit(status);
    return status;
}
