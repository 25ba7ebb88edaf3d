#pragma once

// The Fuel page's "DEF" tab: the diesel-exhaust-fluid fills of the vehicle
// the page shows, their totals, and the form of one fill.

#include <QString>
#include <QWidget>

#include <functional>

class FuelContainerControl;
class QLabel;
class QLineEdit;
class QPushButton;
enum class RecordCommand;

namespace platform {
class Anchors;
class ComboBox;
class ListBox;
class PopupMenu;
}

class ccDEF_DEF : public QWidget {
    Q_OBJECT
public:
    explicit ccDEF_DEF(FuelContainerControl* page);

    void DEFButChange(const QString& word);
    // Refills the list for the page's vehicle, with its totals, the record
    // count and the monthly DEF counters, then the Summary tab.
    void DEFPopLB();
    // Starts a DEF fill from a fuel fill: the DEF tab comes to the front
    // with the fill's date, reading, vehicle, payment and place filled in.
    void DEFMakeNew(const QString& date, const QString& odometer, const QString& vehicle, const QString& payment,
                    const QString& location);

    platform::ListBox* LBDEF = nullptr;
    platform::PopupMenu* puDEFveh = nullptr;
    platform::ComboBox* cobDEFLoc = nullptr;
    platform::PopupMenu* puDEFpaytype = nullptr;
    QLineEdit* tfDEFdate = nullptr;
    QLineEdit* tfDEFodom = nullptr;
    QLineEdit* TFDEFPrevOD = nullptr;
    QLabel* fldfuerec = nullptr;
    QPushButton* BtnDEFDel = nullptr;
    QPushButton* BtnDEFSave = nullptr;

private:
    void FillPickLists();

    FuelContainerControl* m_page;
    platform::Anchors* m_anchors = nullptr;
};
