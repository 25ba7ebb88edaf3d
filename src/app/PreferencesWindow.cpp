/*
 * Makes the preferences window on first request and hands out the same one until it is closed. Get
 * builds it and sets up its pane, while Current just looks. Both read one guarded pointer, which
 * turns null by itself when closing deletes the window, so the next Get starts with a fresh one.
 */
#include "app/PreferencesWindow.h"

#include "app/GeneralContainerControl.h"
#include "app/PreferencesToolbar.h"
#include "app/WindowCommands.h"

#include <QAction>
#include <QPointer>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

QPointer<PreferencesWindow> s_window;

} // namespace

PreferencesWindow* PreferencesWindow::Get()
{
    if (!s_window) {
        s_window = new PreferencesWindow;
        // The pane's set-up asks for the window, so it runs once the window is known.
        s_window->GeneralContainer->SetUp();
    }
    return s_window;
}

// Null while no preferences window exists; callers must check, since nothing is built here.
PreferencesWindow* PreferencesWindow::Current()
{
    return s_window;
}

PreferencesWindow::PreferencesWindow()
    : QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint
                           | Qt::CustomizeWindowHint)
{
    setObjectName(QStringLiteral("PreferencesWindow"));
    // Closing destroys the window rather than hiding it, and that is what empties s_window.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Preferences"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    PreferencesToolbar1 = new PreferencesToolbar(this);
    PreferencesPanel = new QStackedWidget(this);
    PreferencesPanel->setObjectName(QStringLiteral("PreferencesPanel"));
    GeneralContainer = new GeneralContainerControl(PreferencesPanel);
    PreferencesPanel->addWidget(GeneralContainer);
    PreferencesPanel->setCurrentIndex(0);
    layout->addWidget(PreferencesToolbar1);
    layout->addWidget(PreferencesPanel, 1);
    // The content is the pane's 664 x 405 below the toolbar.
    setFixedSize(664, 405 + PreferencesToolbar1->sizeHint().height());
    AddMenuHandlers();
}

void PreferencesWindow::AddMenuHandlers()
{
    AddFileCloseHandler(this);
}
