/*
 * Builds the Qt application object and wraps event delivery, so that an exception thrown by a
 * handler is passed to the App object and the delivery then ends with false. The constructor sets
 * the name, version and icon once. MissingDisplayMessage reads nothing but the environment, so it
 * can be asked before an application object exists.
 */
#include "app/WendmoorApplication.h"

#include "app/App.h"
#include "shared/EmbeddedPictures.h"

#include <QIcon>
#include <QPixmap>

WendmoorApplication::WendmoorApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Wendmoor"));
    setApplicationVersion(App::ShortVersion());
    UseProgramIcon();
}

void WendmoorApplication::UseProgramIcon()
{
    // With no picture the window icon stays as it was; the desktop file name is set either way.
    if (const EmbeddedPictures::Picture logo = EmbeddedPictures::AboutLogo())
        QGuiApplication::setWindowIcon(QIcon(QPixmap::fromImage(*logo)));
    QGuiApplication::setDesktopFileName(QStringLiteral("wendmoor"));
}

bool WendmoorApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        App::instance().Event_UnhandledException(
            e, receiver ? QString::fromLatin1(receiver->metaObject()->className()) + QLatin1Char(' ')
                              + receiver->objectName()
                        : QString());
    } catch (...) {
        App::instance().Event_UnhandledException(std::runtime_error("unknown exception"));
    }
    return false;
}

QString WendmoorApplication::MissingDisplayMessage()
{
    // One non-empty variable of the three is enough; the display itself is not opened here.
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY")
        || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return QString();
    return QStringLiteral(
        "Wendmoor needs a display to show its window; none was found "
        "(run it under Xvfb: xvfb-run -a scripts/run).");
}
