/*
 * Holds a table of openers, one for each window other than the main one, so that a test can loop
 * over them and get a widget back from each. An entry takes the main window and either fetches a
 * window that its own class hands out, makes a new one, or drives a page until that page opens it.
 * The entries that need a page go through shownPage, which switches the main window to it first
 * and so changes the page on show. No entry closes what it opened; that is left to the caller.
 */
#pragma once

// Each window the program opens besides its main window, opened as the
// program opens it, for tests that walk what a user meets there.

#include "PageViews.h"

#include "app/AboutWindow.h"
#include "app/MainWindow.h"
#include "app/PreferencesWindow.h"
#include "app/UpdateWindow.h"
#include "app/WhatsNewWindow.h"
#include "pages/campgrounds/myCGdialogWin.h"
#include "pages/campgrounds/winCGRate.h"
#include "pages/fuses/FuseContainerControl.h"
#include "pages/fuses/FuseEditWindow.h"
#include "pages/inventory/InventoryContainerControl.h"
#include "pages/service/SOFindWin.h"
#include "pages/service/ServiceContainerControl.h"
#include "pages/service/winCal.h"
#include "pages/service/winSDAudit.h"
#include "pages/vehicles/NoteWindow.h"
#include "shared/CalendarWindow.h"
#include "shared/FuelHelpWin.h"
#include "shared/MyDialogWin.h"
#include "shared/WinCalUnits.h"
#include "shared/WinChart.h"
#include "shared/WinPict.h"
#include "platform/widgets/QtSeams.h"

#include <QApplication>
#include <QImage>
#include <QMessageBox>

#include <functional>

// The windows, each opened as the program opens it.
struct OpenedWindow {
    const char* name;
    std::function<QWidget*(MainWindow*)> open;
    bool takesFocus = true;   // the chart's canvas and its two buttons take none
};

// The cast is unchecked, so Page must be the class really built for that page number; a mismatch
// is undefined behaviour, not a null result.
template <class Page>
Page* shownPage(MainWindow* w, int page)
{
    w->SetPage(page);
    testing_support::settle();
    return static_cast<Page*>(w->Page(page));
}

inline const OpenedWindow kWindows[] = {
    {"About", [](MainWindow*) -> QWidget* { return AboutWindow::Get(); }},
    {"Preferences", [](MainWindow*) -> QWidget* { return PreferencesWindow::Get(); }},
    {"Find", [](MainWindow*) -> QWidget* { return SOFindWin::instance(); }},
    {"Photo",
     [](MainWindow*) -> QWidget* {
         // QImage leaves its pixels uninitialised, hence the fill before the picture is shown.
         QImage picture(40, 30, QImage::Format_RGB32);
         picture.fill(Qt::darkGreen);
         WinPict::ImageShow(picture);
         return WinPict::instance();
     }},
    {"AddingMachine",
     [](MainWindow* w) -> QWidget* {
         auto* sheet = new winCal(shownPage<ServiceContainerControl>(w, Pages::Service));
         // Closing the sheet also deletes it, so a caller must not use the pointer after the close
         // has been handled.
         sheet->setAttribute(Qt::WA_DeleteOnClose);
         return sheet;
     }},
    {"Categories",
     [](MainWindow* w) -> QWidget* {
         auto* page = shownPage<InventoryContainerControl>(w, Pages::Inventory);
         page->PushButton1_Pressed();
         testing_support::settle();
         // The button's handler returns no window, so the active one is taken; events must have
         // settled for the new window to be active by now.
         return QApplication::activeWindow();
     }},
    {"Fuse",
     [](MainWindow* w) -> QWidget* {
         auto* page = shownPage<FuseContainerControl>(w, Pages::Fuses);
         FuseEditWindow* opened = nullptr;
         // The page announces its edit window by signal alone. It has to be emitted during the
         // action below, or the result stays null.
         const auto c = QObject::connect(page, &FuseContainerControl::editWindowOpened,
                                         [&opened](FuseEditWindow* window) { opened = window; });
         page->AddDeleteSegmented_Action(0);
         // The lambda writes to a local variable, so the connection must not outlive this call.
         QObject::disconnect(c);
         return opened;
     }},
    {"Note", [](MainWindow* w) -> QWidget* { return new NoteWindow(w); }},
    {"Calendar",
     [](MainWindow*) -> QWidget* {
         // A month on show, as a date field opens it.
         CalendarWindow* calendar = CalendarWindow::instance();
         calendar->whichDate = platform::XDate(2021, 2, 1);
         calendar->update();
         return calendar;
     }},
    {"FuelHelp",
     [](MainWindow* w) -> QWidget* {
         FuelHelpWin::instance()->ShowWithin(w);
         return FuelHelpWin::instance();
     }},
    {"Converter", [](MainWindow*) -> QWidget* { return WinCalUnits::instance(); }},
    {"Chart", [](MainWindow*) -> QWidget* { return WinChart::instance(); }, false},
    {"Update", [](MainWindow* w) -> QWidget* { return UpdateWindow::Get(w); }},
    {"WhatsNew", [](MainWindow* w) -> QWidget* { return WhatsNewWindow::Get(w); }},
    {"Rate", [](MainWindow* w) -> QWidget* { return new winCGRate(w); }},
    {"NewChecklistItem", [](MainWindow* w) -> QWidget* { return new myCGdialogWin(w); }},
    {"Message", [](MainWindow* w) -> QWidget* { return new MyDialogWin(w); }},
    {"Question",
     [](MainWindow* w) -> QWidget* {
         platform::Message m = platform::MakeMessage(QStringLiteral("Save changes?"), QStringLiteral("Or not."),
                                                     QStringLiteral("Save"), QStringLiteral("Cancel"),
                                                     QStringLiteral("Don't Save"));
         m.parent = w;
         // Without release() the smart pointer would delete the box on return and the caller would
         // get a dangling pointer.
         return platform::QtDialogs::makeBox(m).release();
     }},
    {"DocumentAudit",
     [](MainWindow* w) -> QWidget* { return new winSDAudit(shownPage<ServiceContainerControl>(w, Pages::Service)); }},
};

