/*
 * Gives a window its own Close action. The action must be added to the window for its shortcut to
 * work, and the window shortcut context limits Ctrl+W to the time that window is active.
 */
#include "app/WindowCommands.h"

#include <QAction>
#include <QWidget>

void AddFileCloseHandler(QWidget* window)
{
    auto* close = new QAction(QStringLiteral("Close"), window);
    close->setObjectName(QStringLiteral("FileClose"));
    close->setShortcut(QKeySequence(QStringLiteral("Ctrl+W")));
    close->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(close, &QAction::triggered, window, &QWidget::close);
    window->addAction(close);
}
