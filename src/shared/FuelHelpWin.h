#pragma once

// The help window on entering fuel fills, opened by the "?" buttons of the
// Fuel and DEF tabs. One shared window: "Close" hides it and the next "?"
// shows it again.

#include <QFrame>

class QLabel;
class QToolButton;

class FuelHelpWin : public QFrame {
public:
    // The shared window, created on first use.
    static FuelHelpWin* instance();
    // Shows it without blocking, owned by `owner`'s window when one is given.
    void ShowWithin(QWidget* owner);

    static QString HelpText();

    void BevelButton1_Action();

    QLabel* info = nullptr;
    QToolButton* BevelButton1 = nullptr;

private:
    FuelHelpWin();
};
