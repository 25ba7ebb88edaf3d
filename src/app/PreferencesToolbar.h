#pragma once

// The preferences window's toolbar: one "General" button for its one pane.

#include <QToolBar>

class QToolButton;

class PreferencesToolbar : public QToolBar {
    Q_OBJECT
public:
    explicit PreferencesToolbar(QWidget* parent = nullptr);

    QToolButton* ToolItem1 = nullptr;
};
