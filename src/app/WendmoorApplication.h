#pragma once

#include <QApplication>

// The Qt application: an exception that escapes an event handler is logged
// through the application object instead of ending the program unseen.
class WendmoorApplication : public QApplication {
    Q_OBJECT
public:
    WendmoorApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;

    // Empty when a window can be shown; otherwise the one line to print.
    static QString MissingDisplayMessage();
};
