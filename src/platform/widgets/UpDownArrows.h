#pragma once

// A pair of small stacked arrow buttons that step a number shown beside
// them. They take no keyboard focus; the field they step keeps it.

#include <QWidget>

class QToolButton;

namespace platform {

class UpDownArrows : public QWidget {
    Q_OBJECT
public:
    explicit UpDownArrows(QWidget* parent = nullptr);

    QToolButton* UpButton() const { return m_up; }
    QToolButton* DownButton() const { return m_down; }

signals:
    void up();
    void down();

private:
    QToolButton* m_up;
    QToolButton* m_down;
};

} // namespace platform
