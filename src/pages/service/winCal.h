#pragma once

// The service cost worksheet: amounts typed one at a time are added or
// taken off into a list with a running total, and Close puts that total in
// place of one chosen cost of the service shown on the Service page.
// Nothing of it is kept once it is closed.

#include <QDialog>
#include <QPointer>

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class ServiceContainerControl;

namespace platform {
class ListBox;
class PopupMenu;
}

class winCal : public QDialog {
    Q_OBJECT
public:
    // A fresh, empty sheet writing into `page`'s cost fields.
    explicit winCal(ServiceContainerControl* page);
    ~winCal() override;
    // The sheet while one is open, else nullptr.
    static winCal* existing();

    void lbCal_Open();
    // Offers to take the row under the pointer off the total.
    void lbCal_DoubleClick(int row);
    void pbCancel_Action();
    void pbClose_Action();
    void bbAdd_Action();
    void bbSub_Action();
    void Event_Open();

    double Amt = 0;   // the running total

    platform::ListBox* lbCal = nullptr;
    QPushButton* pbCancel = nullptr;
    QPushButton* pbClose = nullptr;
    QLineEdit* tfAmt = nullptr;
    QToolButton* bbAdd = nullptr;
    QToolButton* bbSub = nullptr;
    QLabel* laTot = nullptr;
    std::array<QLabel*, 2> Label1{};
    platform::PopupMenu* pumCal = nullptr;
    QLabel* Label3 = nullptr;

protected:
    // However the sheet closes (Close, Cancel, the close box) the service on
    // the page is marked changed.
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // Appends a row showing `shown`, shows the total and empties the field.
    void enter(double shown);

    QPointer<ServiceContainerControl> m_page;
    int m_pressedRow = -1;   // the row under the last double-click
};
