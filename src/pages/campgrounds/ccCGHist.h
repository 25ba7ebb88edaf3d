#pragma once

// The "Visit History" tab: the stays at the campground on show. A list of
// its arrival dates beside the form of one stay (dates, nights, fee,
// odometer, site, ratings, amenities, a note), kept by the visit editor, a
// dependent of the campground editor.

#include <QMap>
#include <QWidget>

#include <memory>

class CampgroundContainerControl;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;
class RecordEditor;
class VisitForm;

namespace platform {
class Anchors;
class ListBox;
class PopupMenu;
}

class ccCGHist : public QWidget {
    Q_OBJECT
public:
    ccCGHist(CampgroundContainerControl* page, QWidget* parent = nullptr);
    ~ccCGHist() override;

    RecordEditor& Editor() const { return *m_editor; }

    // The visits of the campground on show: listed, the earliest loaded.
    void HistPopLB();
    // The selected visit loaded into the form.
    void HistPopData();
    // Empties the form (the list stays).
    void HistDataClear();
    // After the page cleared itself for want of a campground to show: an
    // emptied visit reads as edited.
    void AfterPageRest();
    // "changed" marks the form edited.
    void HistButChange(const QString& state);
    // Stores the form; true when the visit was written.
    bool HistUpdate();
    // The tooltips by the tooltip preference.
    void HelpTagSet();
    // Takes over a reservation (keys "pumPayMethod", "pumSiteType",
    // "tfArrivalDate", "taNote", "tfCost", "tfDepartDate", "tfNights") as a
    // stored visit; true only when it was stored.
    bool Transfer(const QMap<QString, QString>& values);

    // The nights after a change of either date (`changed`).
    void DateTextChange(const QLineEdit* changed);
    // A date typed and left: the warning when the departure comes first.
    void DateEditingFinished();
    // After the calendar wrote a date.
    void DatePicked();

    platform::ListBox* lbLHist = nullptr;
    platform::PopupMenu* pumPaymentMeth = nullptr;
    QLineEdit* tfCampFee = nullptr;
    QLineEdit* tfODBegin = nullptr;
    QLineEdit* tfDist = nullptr;
    QLineEdit* tfSiteLoc = nullptr;
    platform::PopupMenu* pumCoverage[7] = {};
    QLineEdit* tfArrivalDate = nullptr;
    QLineEdit* tfArrivalTime = nullptr;
    QLineEdit* tfDepartDate = nullptr;
    QLineEdit* tfDepartTime = nullptr;
    QLineEdit* tfODEnd = nullptr;
    QLineEdit* tfTvlTime = nullptr;
    QLineEdit* tfStayDays = nullptr;
    platform::PopupMenu* pumWether = nullptr;
    platform::PopupMenu* pumSiteType = nullptr;
    platform::PopupMenu* pumSiteFrontage = nullptr;
    platform::PopupMenu* pumSiteTrrain = nullptr;
    platform::PopupMenu* pumTreeCoverage = nullptr;
    platform::PopupMenu* pumElecService = nullptr;
    platform::PopupMenu* pumPowerLevel = nullptr;
    platform::PopupMenu* pumFirePit = nullptr;
    platform::PopupMenu* pumWaterPressure = nullptr;
    QTextEdit* taNote = nullptr;
    QCheckBox* cbCable = nullptr;
    QCheckBox* cbWater = nullptr;
    QCheckBox* cbPatio = nullptr;
    QCheckBox* cbSewer = nullptr;
    QCheckBox* cbWiFi = nullptr;
    QCheckBox* cbPickTable = nullptr;
    QCheckBox* cbPhone = nullptr;
    QCheckBox* cbShelter = nullptr;
    QCheckBox* cbQuite = nullptr;
    QCheckBox* cbNoisy = nullptr;
    QCheckBox* cbAlcohol = nullptr;
    QPushButton* pbHistDel = nullptr;
    QPushButton* pbHistSave = nullptr;

    // The pop-up of a column ("pumWether", "pumCoverage3"), the text field or
    // note of a column, the check box of a column ("cbwifi"); nullptr otherwise.
    platform::PopupMenu* PopupOf(const QString& column) const;
    QWidget* TextOf(const QString& column) const;
    QCheckBox* CheckOf(const QString& column) const;

    CampgroundContainerControl& Page() const { return *m_page; }

private:
    void CreateControls();
    void FillPopups();
    void WireEvents();

    CampgroundContainerControl* m_page;
    platform::Anchors* m_anchors = nullptr;
    std::unique_ptr<VisitForm> m_form;
    RecordEditor* m_editor = nullptr;
    int m_quiet = 0;   // the form is being filled by the program
    bool m_dateTyped = false;   // a date was typed since it was last left
    friend class VisitForm;
};
