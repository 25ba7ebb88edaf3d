#pragma once

// The preferences window's toolbar: one "General" button for its one pane.

#include <QImage>
#include <QToolBar>

class QToolButton;

class PreferencesToolbar : public QToolBar {
    Q_OBJECT
public:
    explicit PreferencesToolbar(QWidget* parent = nullptr);

    QToolButton* ToolItem1 = nullptr;

protected:
    void changeEvent(QEvent* event) override;

private:
    void setIcon();
    QImage m_general;
};
