#pragma once

// The preferences window: a toolbar with "General" over the General pane.
// One at a time; every change is stored at once, so it has no OK or Cancel.

#include <QWidget>

class GeneralContainerControl;
class PreferencesToolbar;
class QStackedWidget;

class PreferencesWindow : public QWidget {
    Q_OBJECT
public:
    static PreferencesWindow* Get();
    static PreferencesWindow* Current();

    QStackedWidget* PreferencesPanel = nullptr;
    GeneralContainerControl* GeneralContainer = nullptr;
    PreferencesToolbar* PreferencesToolbar1 = nullptr;

private:
    PreferencesWindow();
    void AddMenuHandlers();
};
