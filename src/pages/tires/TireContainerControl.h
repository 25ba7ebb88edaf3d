#pragma once

// The Tires page: the tires of each vehicle in a list across the top, with
// the day each was made and the day to replace it by, a notice on those
// that are due, and the selected tire's form below it.

#include "pages/PageContainer.h"
#include "pages/RecordEditor.h"
#include "pages/tires/TireForm.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace platform {
class Anchors;
class ComboBox;
class ListBox;
class PopupMenu;
}

class TireContainerControl : public PageContainer {
    Q_OBJECT
public:
    explicit TireContainerControl(QWidget* parent = nullptr);
    ~TireContainerControl() override;

    // The page frame.
    void Event_Open() override;
    // The tire makers: an empty row, then every vendor.
    void PopMenuVendor() override;

    // Refills the list for the filter's vehicle and shows its first tire.
    void TirePopListBox();
    // After a vehicle and its tires were deleted: the list as stored now.
    void TiresdeleteVehicle();
    // Gives the controls their tooltips, or takes them away, by the tooltip preference.
    void HelpTagSet();
    // File > Export > Tires: every tire of every vehicle.
    void HandleExport_csv();

    RecordEditor& Editor() const { return *m_editor; }

    // The form's controls, named as their handlers know them.
    QFrame* HeaderRectangle = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* VehicleFilterLabel = nullptr;
    platform::ListBox* LBTire = nullptr;
    platform::PopupMenu* PUTirepos = nullptr;
    platform::ComboBox* CBTireManf = nullptr;
    QLineEdit* TFTireMPSI = nullptr;
    QLineEdit* TFTirePSI = nullptr;
    QLineEdit* TFTireWDiam = nullptr;
    QLineEdit* TFTireSize = nullptr;
    QLineEdit* TFTireBrand = nullptr;
    QLineEdit* TFTiredot = nullptr;
    QToolButton* bbtireDOTinfo = nullptr;
    QLabel* LaTireDateofManf = nullptr;
    QLineEdit* TFTireNage = nullptr;
    QToolButton* BBTireWarn = nullptr;
    QPushButton* BtnTireDel = nullptr;
    QPushButton* BtntireSave = nullptr;
    // Page state kept out of sight: the id of the tire in the form and the
    // number of tires of all vehicles.
    QLabel* FTtiresID = nullptr;
    QLabel* fldtirerec = nullptr;

private:
    void CreateControls();
    QLabel* caption(const QString& text, int index, QRect frame, QWidget* buddy, bool bold = true);
    QLineEdit* textField(const char* name, const QString& label, const QString& cue, QRect frame);
    void VehiclePopup_Change();
    void bbtireDOTinfo_Action();

    TireForm m_form{*this};
    RecordEditor* m_editor = nullptr;
    platform::Anchors* m_anchors = nullptr;
    // Tires went with a vehicle since the list was last filled.
};
