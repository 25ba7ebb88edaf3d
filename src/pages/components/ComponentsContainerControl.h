#pragma once

// The Components page: the components of the vehicle chosen in its filter
// and, beside them, the chosen one on four tabs: its description form with
// its service costs, its service log, its documents and its pictures. The
// page shown first once vehicles exist.

#include "pages/PMScheduleNotice.h"
#include "pages/PageContainer.h"
#include "pages/RecordEditor.h"
#include "pages/components/ComponentForm.h"
#include "data/ComponentRecords.h"
#include "shared/PictureGallery.h"

#include <optional>

class ComponentsServiceContainerControl;
class DescriptionContainerControl;
class DocumentContainerControl;
class QFrame;
class QLabel;
class QPushButton;
class QTabWidget;

namespace platform {
class Anchors;
class ListBox;
class PopupMenu;
}

class ComponentsContainerControl : public PageContainer, public PictureOwner, public PMScheduleFollower {
    Q_OBJECT
public:
    explicit ComponentsContainerControl(QWidget* parent = nullptr);
    ~ComponentsContainerControl() override;

    // The page frame.
    void Event_Open() override;
    void PopMenuVendor() override;

    // Refills the list under the vehicle filter, selects its row at
    // LastSelectedRow and enables the tabs and New by the shared vehicle
    // choice.
    void RefreshAll();
    // Selects the component of that name in the list; false when it is not listed.
    bool PartFindInLB(const QString& name);
    bool SelectRecord(const QString& name) override { return PartFindInLB(name); }
    // A component known only by its name and vehicle, stored for another
    // page; the list reads it again without dropping an edit on show.
    // False when the name is taken.
    bool PartAddOther(const QString& name, const QString& vehicle);

    RecordEditor& Editor() const { return *m_editor; }

    // The list row a refill selects: the row where PartFindInLB last found
    // a component, whichever component stands there after the refill.
    int LastSelectedRow = 0;

    // The Images tab's gallery holds the shown component's pictures.
    PictureRecords::Owner PictureOwnerKind() const override { return PictureRecords::Owner::Component; }
    qint64 PictureOwnerID() const override { return m_shownId; }
    bool PictureOwnerSaved() const override { return m_shownId > 0; }
    // A vehicle's delete may have taken the component being edited.
    bool PictureOwnerStillStored() override;

    // A service saved on the Service page moved a component's schedule on.
    void PMScheduleMoved(const QString& component, const ComponentRecords::PMValues& stored) override;

    QFrame* HeaderRectangle = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* VehicleFilterLabel = nullptr;
    QPushButton* DeleteButton = nullptr;
    QPushButton* NewButton = nullptr;
    QTabWidget* PartPanel = nullptr;
    DescriptionContainerControl* DescriptionContainer = nullptr;
    ComponentsServiceContainerControl* ServiceContainer = nullptr;
    DocumentContainerControl* DocumentContainer = nullptr;
    QWidget* ImageContainer = nullptr;       // the Images tab
    PictureGallery* Gallery = nullptr;       // on it
    platform::ListBox* LBPart = nullptr;
    QLabel* PickVehicleLabel = nullptr;
    QPushButton* ChartButton = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void CreateControls();
    void VehiclePopup_Change();
    void PartPanel_Change(int index);
    void ChartButton_Action();
    // A field of the form was edited by the user.
    void FormEdited();
    // After a save or cancel the filter may be used again.
    void RestoreFilter();
    // The vehicle pop-up's text, as a new component's vehicle.
    QString PageVehicle() const;
    bool updating() const;

    friend class ComponentForm;
    ComponentForm m_form{*this};
    RecordEditor* m_editor = nullptr;
    platform::Anchors* m_anchors = nullptr;
    // Components went with a vehicle since the list was last filled.
    qint64 m_shownId = 0;   // the stored component on show; 0 for none or a new one
};
