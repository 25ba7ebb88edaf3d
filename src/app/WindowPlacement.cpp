/*
 * Centres a window's frame over another one, then shifts it into the free area of that window's
 * screen.
 */
#include "app/WindowPlacement.h"

#include "app/App.h"
#include "app/MainWindow.h"
#include "platform/widgets/FreeArea.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>

void CentreOverFrontWindow(QWidget* window, QWidget* over)
{
    QWidget* front = over ? over->window() : QApplication::activeWindow();
    // The window being placed may itself be the active one and cannot serve as its own reference.
    if (!front || front == window)
        front = App::instance().Window();
    QScreen* screen = front ? front->screen() : QGuiApplication::primaryScreen();
    QRect placed = window->frameGeometry();
    placed.moveCenter(front ? front->frameGeometry().center() : screen ? screen->availableGeometry().center()
                                                                        : placed.center());
    // Done after centring, so staying on the screen wins over being centred.
    if (screen)
        placed = platform::KeptInArea(placed, screen->availableGeometry());
    window->move(placed.topLeft());
}
