#include "app/WindowPlacement.h"

#include "app/App.h"
#include "app/MainWindow.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

void CentreOverFrontWindow(QWidget* window, QWidget* over)
{
    QWidget* front = over ? over->window() : QApplication::activeWindow();
    if (!front || front == window)
        front = App::instance().Window();
    QScreen* screen = front ? front->screen() : QGuiApplication::primaryScreen();
    QRect placed = window->frameGeometry();
    placed.moveCenter(front ? front->frameGeometry().center() : screen ? screen->availableGeometry().center()
                                                                        : placed.center());
    if (screen) {
        const QRect area = screen->availableGeometry();
        placed.moveLeft(std::max(area.left(), std::min(placed.left(), area.right() + 1 - placed.width())));
        placed.moveTop(std::max(area.top(), std::min(placed.top(), area.bottom() + 1 - placed.height())));
    }
    window->move(placed.topLeft());
}
