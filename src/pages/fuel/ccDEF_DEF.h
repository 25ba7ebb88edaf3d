#pragma once

// The Fuel page's "DEF" tab: the diesel-exhaust-fluid fills of the vehicle
// the page shows (or every vehicle's) with their totals row, and the form of
// one fill with its vehicle, figures and the New/Save and Delete/Cancel
// buttons. The edit cycle is the shared record editor's, the form the fill
// form the Fuel tab uses, configured for DEF.

#include <QString>
#include <QWidget>

#include <array>
#include <memory>

class DEFForm;
class FuelContainerControl;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class RecordEditor;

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
    ~ccDEF_DEF() override;

    RecordEditor& Editor() const { return *m_editor; }
    DEFForm& Form() const { return *m_form; }

    void DEFButChange(const QString& word);
    // Refills the list for the page's vehicle, with its totals, the record
    // count and the monthly DEF counters, then the Summary tab.
    void DEFPopLB(const QString& selectKey = QString());
    void HelpTagSet();
    // Starts a DEF fill from a fuel fill: the DEF tab comes to the front
    // with the fill's date, reading, vehicle, payment and place filled in,
    // once edits it held were saved or let go (none begun on Cancel).
    void DEFMakeNew(const QString& date, const QString& odometer, const QString& vehicle, const QString& payment,
                    const QString& location);
    // Deletes every DEF fill of the vehicle and refills the list; true when
    // nothing could be deleted.
    bool DEFdeleteVehicle(const QString& vehicle);
    void DEFSortVehOdo();
    bool DEFError() const;

    platform::ListBox* LBDEF = nullptr;
    QLabel* laDEFwd = nullptr;
    QLabel* tfDEFtotgal = nullptr;
    QLabel* tfDEFtotdis = nullptr;
    QLabel* laDEFwd5 = nullptr;
    QLabel* tfDEFtotmpg = nullptr;
    QLabel* tfDEFtotcost = nullptr;
    QLabel* laDEFWdGal3 = nullptr;
    QLabel* tfDEFtotpergal = nullptr;
    QLabel* laDEFwd6 = nullptr;
    QLabel* tfDEFtotcostpermile = nullptr;
    QPushButton* pbDEFTotSel = nullptr;
    QToolButton* pbDEFTotUpd = nullptr;
    QFrame* Separator1 = nullptr;
    platform::PopupMenu* puDEFveh = nullptr;
    platform::ComboBox* cobDEFLoc = nullptr;
    platform::PopupMenu* puDEFpaytype = nullptr;
    QPushButton* pbDEFCalUnits = nullptr;
    QLineEdit* tfDEFdate = nullptr;
    QLineEdit* tfDEFodom = nullptr;
    QLabel* laDEFWdGal2 = nullptr;
    QLineEdit* tfDEFgal = nullptr;
    QLineEdit* TFDEFcost = nullptr;
    QLabel* laDEFWdGal = nullptr;
    QLabel* laDEFcpg = nullptr;
    QToolButton* BevelButton2 = nullptr;
    QLineEdit* TFDEFPrevOD = nullptr;
    QCheckBox* cbExclude = nullptr;
    QToolButton* BevelButton1 = nullptr;
    QLabel* laDEFdis = nullptr;
    QLabel* laDEFWdGal42 = nullptr;
    QLabel* laDEFmpg = nullptr;
    QLabel* laLBRow = nullptr;
    QLabel* FTDEFID = nullptr;
    QLabel* fldfuerec = nullptr;
    QFrame* rtDEFAPU = nullptr;
    QToolButton* BevelButton4 = nullptr;
    QPushButton* BtnDEFDel = nullptr;
    QPushButton* BtnDEFSave = nullptr;
    std::array<QLabel*, 19> Label1{};

private:
    void CreateControls();
    void WireEvents();
    QLabel* caption(int index, const QString& text, QRect frame, QWidget* buddy);
    QLabel* named(const char* name, const QString& text, QRect frame, int size, Qt::Alignment align,
                  QWidget* buddy = nullptr);
    QLineEdit* textField(const char* name, const QString& hint, QRect frame);
    bool updating() const;

    FuelContainerControl* m_page;
    platform::Anchors* m_anchors = nullptr;
    std::unique_ptr<DEFForm> m_form;
    RecordEditor* m_editor = nullptr;
};
