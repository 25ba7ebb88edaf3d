#pragma once

// Escape left alone in a window that has no cancel button: a dialog would
// otherwise close on it, though none of its buttons says so.

#include <QObject>

class QDialog;

namespace platform {

class EscapeIgnored final : public QObject {
public:
    // The dialog owns what this makes.
    static void Install(QDialog* dialog);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit EscapeIgnored(QDialog* dialog);
};

} // namespace platform
