#pragma once

// The Vehicles page: the list of the owner's vehicles and, beside it, one
// vehicle in five panels (Vehicle, Photo, Owner, Insurance, Emergency) with
// its service costs. Its vehicle names are the key every other record uses;
// renaming a vehicle changes only its own row. Other pages reach it for the
// odometer reading and a vehicle's costs.

#include "pages/PageContainer.h"
#include "pages/RecordEditor.h"
#include "pages/vehicles/VehicleForm.h"

#include <QImage>
#include <QtGlobal>

#include <vector>

class CostContainerControl;
class QButtonGroup;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QTextEdit;
class QOJcvsPhoto;

namespace Data {
class t_vehicle;
}

namespace platform {
class Anchors;
class ComboBox;
}

class VehicleContainerControl : public PageContainer {
    Q_OBJECT
public:
    explicit VehicleContainerControl(QWidget* parent = nullptr);
    ~VehicleContainerControl() override;

    // The page frame.
    void Event_Open() override;
    platform::ListBox* PrintableList() override;
    QString PrintTitle() const override { return QStringLiteral("Vehicles"); }
    // Refills the seven vendor combo boxes from the vendor pick list.
    void PopMenuVendor() override;

    // Services for other pages.
    // After another page raised the vehicle's reading: shows it when the page
    // shows that vehicle; unsaved edits on the page are kept.
    void RecordChanged(const QString& name) override;
    qint64 VehOdometerGet(const QString& name) const;
    QString GetCostVehicle(const QString& key) const;
    // Stores a vehicle known only by its name; false when the name is taken.
    bool VehicleAddOther(const QString& name);
    bool AddRecordNamed(const QString& name) override { return VehicleAddOther(name); }

    // Gives the controls their tooltips, or takes them away, by the tooltip
    // preference; the buttons' tooltips follow their captions of the moment.
    void HelpTagSet();
    void HandleExport_csv();

    RecordEditor& Editor() const { return *m_editor; }
    const QString& CurrentVehicleName() const { return m_form.CurrentVehicleName(); }

    // The form's controls, named as their handlers know them.
    QFrame* HeaderRectangle = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Canvas1 = nullptr;
    platform::ListBox* MainListBox = nullptr;
    QPushButton* pbVehPrt = nullptr;
    QWidget* SegmentedButton1 = nullptr;
    QButtonGroup* segments = nullptr;
    QScrollArea* MainPanelScroll = nullptr;   // scrolls the panels in a short window
    QStackedWidget* MainPanel = nullptr;
    QPushButton* ChartButton = nullptr;
    QPushButton* btnVehDel = nullptr;
    QPushButton* SaveButton = nullptr;

    QLineEdit* fldVehName = nullptr;
    QLineEdit* fldVehyear = nullptr;
    platform::ComboBox* cbovehmake = nullptr;
    QLineEdit* fldVehModel = nullptr;
    QLineEdit* fldVehVIN = nullptr;
    QLineEdit* fldVehCoachSN = nullptr;
    platform::ComboBox* cbovehcmake = nullptr;
    QLineEdit* fldvehchasModel = nullptr;
    QLineEdit* fldVehModelNo = nullptr;
    QLineEdit* fldvehometer = nullptr;
    QLineEdit* fldvehoddt = nullptr;
    QLabel* laVehicleLBRow = nullptr;
    CostContainerControl* CostContainer = nullptr;

    QOJcvsPhoto* PhotoCanvas = nullptr;

    QLineEdit* fldvehowner = nullptr;
    QLineEdit* fldvehownerStreet = nullptr;
    QLineEdit* fldvehownerCity = nullptr;
    QLineEdit* fldvehownerState = nullptr;
    QLineEdit* fldvehownerZIP = nullptr;
    QLineEdit* FldVehOwnerPhone = nullptr;
    QLineEdit* FldVehDatePur = nullptr;
    QLineEdit* fldvehPurPrice = nullptr;
    QPushButton* VehShowPrice = nullptr;
    platform::ComboBox* cboPurcVen = nullptr;
    QLineEdit* fldvehlic = nullptr;
    QLineEdit* fldvehlicex = nullptr;

    QLineEdit* FldVehInsCo = nullptr;
    platform::ComboBox* cbInsAg = nullptr;
    QLineEdit* fldVehInsNo = nullptr;
    QLineEdit* fldVehInsEx = nullptr;
    QTextEdit* ftcIns = nullptr;
    QPushButton* InsuranceNoteButton = nullptr;
    QLineEdit* fldVehExWar = nullptr;
    platform::ComboBox* cbExWarAg = nullptr;
    QLineEdit* fldVehExWarNo = nullptr;
    QLineEdit* fldVehExWarEx = nullptr;
    QTextEdit* ftcExtWar = nullptr;
    QPushButton* WarrantyNoteButton = nullptr;

    QLineEdit* fldVehERS = nullptr;
    platform::ComboBox* cbERSAg = nullptr;
    QLineEdit* fldVehERSNo = nullptr;
    QLineEdit* fldVehEREx = nullptr;
    QTextEdit* ftcERS = nullptr;
    QPushButton* RoadServiceNoteButton = nullptr;
    QLineEdit* fldMed = nullptr;
    platform::ComboBox* cbMedAg = nullptr;
    QLineEdit* fldMedNo = nullptr;
    QLineEdit* fldMedEx = nullptr;
    QTextEdit* ftcMedAst = nullptr;
    QPushButton* MedicalNoteButton = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateControls();
    QWidget* newPanel();
    QLabel* caption(QWidget* panel, const QString& text, int left, int top, int width, int height = 20);
    QLineEdit* textField(QWidget* panel, const char* name, const QString& label, QRect labelFrame, QRect frame);
    platform::ComboBox* comboBox(QWidget* panel, const char* name, const QString& label, QRect labelFrame,
                                 QRect frame);
    QTextEdit* noteArea(QWidget* panel, const char* name, const QString& label, QRect labelFrame, QRect frame,
                        QPushButton** more, const QString& title);
    void separator(QWidget* panel, const char* name, int top);
    void place(QWidget* panel, QWidget* control, QRect frame);
    void WireChangeTracking();

    void VehShowPrice_Action();
    void NoteButton_Action(QTextEdit* area, const QString& title);

    friend class VehicleForm;
    VehicleForm m_form{*this};
    RecordEditor* m_editor = nullptr;
    platform::Anchors* m_anchors = nullptr;
    std::vector<platform::Anchors*> m_panelAnchors;
    std::vector<QLineEdit*> m_keyFields;      // every key pressed marks the record edited
    std::vector<QLineEdit*> m_dateFields;
    std::vector<std::pair<QTextEdit*, QPushButton*>> m_notes;
    std::vector<platform::ComboBox*> m_vendorCombos;
};
