#include "app/DatabaseStart.h"
#include "app/DisplayCheck.h"
#include "app/InitFileTypes.h"
#include "app/MainWindow.h"
#include "platform/widgets/QtSeams.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    const QString noDisplay = App::missingDisplayMessage();
    if (!noDisplay.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(noDisplay));
        return 2;
    }
    App::_InitFileTypes();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Wendmoor"));
    QApplication::setApplicationVersion(QStringLiteral("4.0.0"));
    platform::installQtSeams();
    if (!App::DatabaseStart())
        return 1;

    MainWindow window;
    window.show();
    return app.exec();
}
