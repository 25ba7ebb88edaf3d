#pragma once

// The usual keys in a styled text area: Ctrl+B, Ctrl+I and Ctrl+U turn
// bold, italic and underline on or off for the selection, or for what is
// typed next when nothing is selected.

#include <QObject>

class QTextEdit;

namespace platform {

class StyleKeys final : public QObject {
public:
    // Gives the area the keys; the area owns what this makes.
    static void Install(QTextEdit* area);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit StyleKeys(QTextEdit* area);
    QTextEdit* m_area;
};

} // namespace platform
