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
    // Gives every window the program's icon and ties the program to its
    // desktop entry ("wendmoor.desktop"), so taskbars show that icon too.
    static void UseProgramIcon();
};
