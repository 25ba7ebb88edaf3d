#pragma once

// The "Reservations" tab: the reservations made at the campground on show.
// A list of their arrival dates beside the form of one reservation (dates,
// nights, cost and cost per day, deposit, fees, confirmation, payment, site
// type, a note), kept by the reservation editor, a dependent of the
// campground editor. A reservation can be turned into a visit.

#include <QWidget>

#include <memory>

class CampgroundContainerControl;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;
class RecordEditor;
class ReservationForm;

namespace platform {
class ListBox;
class PopupMenu;
}

class ccCGResv : public QWidget {
    Q_OBJECT
public:
    ccCGResv(CampgroundContainerControl* page, QWidget* parent = nullptr);
    ~ccCGResv() override;

    RecordEditor& Editor() const { return *m_editor; }
    CampgroundContainerControl& Page() const { return *m_page; }

    // The reservations of the campground on show: listed, the earliest loaded.
    void ResPopLB();
    // The selected reservation loaded into the form.
    void ResPopData();
    // Stores the form; true when the reservation was written.
    bool ResUpdate();
    // Empties the form and, when asked, the list.
    void ResDataClear(bool all);
    // After the page cleared itself for want of a campground to show.
    void AfterPageRest();
    // "changed", "new" or "add", letter case ignored.
    void ResButChange(const QString& state);
    // The tooltips by the tooltip preference.
    void HelpTagSet();

    // The cost per day after the cost or the nights changed.
    void CostTextChange();
    // After the calendar wrote the arrival or departure date.
    void TravelDatePicked();
    // Hands the reservation on show to the Visit History tab; once the visit
    // is stored the reservation is deleted.
    void pbTrans2Hist_Action();

    // The control of a column ("tfCost", "pumSiteType"), or nullptr.
    QWidget* ControlOf(const QString& column) const;

    platform::ListBox* lbListResv = nullptr;
    QLineEdit* tfArrivalDate = nullptr;
    QLineEdit* tfDepartDate = nullptr;
    QLineEdit* tfNights = nullptr;
    QLineEdit* tfCost = nullptr;
    QLabel* laPerDay = nullptr;
    QLineEdit* tfDateResMade = nullptr;
    QLineEdit* tfConfirm = nullptr;
    QLineEdit* tfResPerson = nullptr;
    QLineEdit* tfDepositAmt = nullptr;
    platform::PopupMenu* pumPayMethod = nullptr;
    QLineEdit* tfCancelFee = nullptr;
    QLineEdit* tfSitesRes = nullptr;
    platform::PopupMenu* pumSiteType = nullptr;
    QTextEdit* taNote = nullptr;
    QPushButton* pbTrans2Hist = nullptr;
    QPushButton* pbResDel = nullptr;
    QPushButton* pbResSave = nullptr;

private:
    void CreateControls();
    void WireEvents();

    CampgroundContainerControl* m_page;
    std::unique_ptr<ReservationForm> m_form;
    RecordEditor* m_editor = nullptr;
};
