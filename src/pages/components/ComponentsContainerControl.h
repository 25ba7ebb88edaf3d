#pragma once

// The Components page: the components of the vehicle chosen in its filter
// and, beside them, the chosen one on four tabs: its description form with
// its service costs, its service log, its documents and its pictures. The
// page shown first once vehicles exist.

#include "pages/PageContainer.h"
#include "pages/RecordEditor.h"
#include "pages/components/ComponentRecords.h"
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

class ComponentsContainerControl : public PageContainer, private RecordForm, public PictureOwner {
    Q_OBJECT
public:
    explicit ComponentsContainerControl(QWidget* parent = nullptr);
    ~ComponentsContainerControl() override;

    // The page frame.
    void Event_Open() override;
    platform::PopupMenu* VehiclePopup() override { return m_vehiclePopup; }
    void PopMenuVendor() override;

    // Refills the list under the vehicle filter and enables the tabs and New
    // by the shared vehicle choice.
    void RefreshAll();
    // Refills the vehicle pop-up and selects the shared choice.
    void RefreshFilterPopups();
    // Selects the component of that name in the list; false when it is not listed.
    bool PartFindInLB(const QString& name);

    RecordEditor& Editor() const { return *m_editor; }

    // The Images tab's gallery holds the shown component's pictures.
    PictureRecords::Owner PictureOwnerKind() const override { return PictureRecords::Owner::Component; }
    qint64 PictureOwnerID() const override { return m_shownId; }
    bool PictureOwnerSaved() const override { return m_shownId > 0; }

    QFrame* HeaderRectangle = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* VehicleFilterLabel = nullptr;
    platform::PopupMenu* m_vehiclePopup = nullptr;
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

private:
    void FillList(platform::ListBox& list) override;
    bool LoadRecord(int row) override;
    void ClearForm() override;
    bool Verify() override;
    bool AddRecord() override;
    bool UpdateRecord() override;
    bool DeleteRecord(int row) override;
    bool HasStoredRecords() override;
    QString RowKey(const platform::ListBox& list, int row) const override;
    QString FormKey() const override;
    void OnNew() override;
    void OnNoRecords() override;
    void AfterWrite() override;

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
    void PartPopDataMenus();
    // A PM component takes its schedule from its newest PM service when that
    // is newer; the record is written only when a value changed.
    void PartPopDataServUpDt(const QList<ComponentRecords::PartService>& log, int row);
    bool updating() const;
    // What the list and its panes follow besides the records: the page's
    // vehicle filter and the shared vehicle choice.
    QString refreshBasis() const;

    RecordEditor* m_editor = nullptr;
    platform::Anchors* m_anchors = nullptr;
    bool m_opened = false;
    qint64 m_shownId = 0;   // the stored component on show; 0 for none or a new one
    bool m_refreshPending = false;   // the filter changed while a component was edited
    // While the page opens: the basis its list was just filled on.
    std::optional<QString> m_openedOn;
};
