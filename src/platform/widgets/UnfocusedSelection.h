#pragma once

// A text area whose selection is drawn only while it has the focus: left,
// it shows its text plain, as the note areas of the record pages do.

#include <QObject>

class QTextEdit;

namespace platform {

class UnfocusedSelection final : public QObject {
public:
    // Hides the area's selection whenever it lacks the focus; the area owns
    // what this makes. The colours follow the application's palette.
    static void Install(QTextEdit* area);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit UnfocusedSelection(QTextEdit* area);
    void apply();

    QTextEdit* m_area;
    bool m_applying = false;
};

} // namespace platform
