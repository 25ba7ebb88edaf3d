#pragma once

// The small window in which the user rates a checklist item from 0 to 10:
// the item's text at the top and one button per rating. A click on a rating
// closes it; the caller reads which button is on.

#include <QDialog>

#include <array>

class QButtonGroup;
class QLabel;
class QRadioButton;

class winCGRate : public QDialog {
    Q_OBJECT
public:
    explicit winCGRate(QWidget* parent = nullptr);

    // The one rating window of the run, made on first use in `owner`'s
    // window and reused by every later request.
    static winCGRate& Shared(QWidget* owner);

    // Shows the item with `current` chosen and returns the rating chosen
    // (`current` again when the window was closed without a choice).
    int Rate(const QString& item, int current);

    void rbRate_Action();

    QLabel* Label1 = nullptr;
    QLabel* laRateTitle = nullptr;
    // Index = the rating the button stands for.
    std::array<QRadioButton*, 11> rbRate{};

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QButtonGroup* m_group = nullptr;
};
