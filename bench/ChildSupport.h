#pragma once

// What the measuring children share: the program started as a user starts
// it, questions answered "Yes", and a paint waited for.

#include "app/App.h"
#include "platform/Seams.h"
#include "platform/widgets/QtSeams.h"

#include <QCoreApplication>
#include <QWidget>

namespace benchsupport {

// Every question is answered with its action button ("Yes" to a delete).
class YesDialogs final : public platform::Dialogs {
public:
    platform::Button show(const platform::Message&) override { return platform::Button::Action; }
};

// The program started as it starts, up to the moment a user can click: the
// window shown and what the start queued for the event loop done. The
// whole-file check still runs beside it, as it does for the user.
inline bool startAsTheUser()
{
    platform::installQtSeams();
    static YesDialogs yes;
    platform::seams().dialogs = &yes;
    if (!App::instance().Event_Open())
        return false;
    QCoreApplication::processEvents();
    return true;
}

// Until the window's paint is done.
inline void paint(QWidget* window)
{
    window->repaint();
    QCoreApplication::processEvents();
}

} // namespace benchsupport
