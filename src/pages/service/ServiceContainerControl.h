#pragma once

// The Service page: the service history of the vehicles, filtered by
// vehicle, status and facility, searched by component name and sorted by
// date or cost, with the chosen service below it on four tabs (the work and
// its costs, a reoccurrence, the PM values, and the service's pictures).

#include "pages/FieldBaselines.h"
#include "pages/PageContainer.h"
#include "pages/RecordEditor.h"
#include "pages/service/ServiceForm.h"
#include "pages/PMServiceRequest.h"
#include "pages/service/ServiceRecords.h"
#include "shared/PictureGallery.h"

#include <QSet>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTextEdit;
class QToolButton;
class ScannedDocumentField;

namespace platform {
class Anchors;
class ComboBox;
class ListBox;
class PopupMenu;
}

class ServiceContainerControl : public PageContainer,
                                public PictureOwner,
                                public PMServiceTarget {
    Q_OBJECT
public:
    explicit ServiceContainerControl(QWidget* parent = nullptr);
    ~ServiceContainerControl() override;

    // The page frame.
    void Event_Open() override;
    platform::ListBox* PrintableList() override { return ServiceListbox; }
    QString PrintTitle() const override { return QStringLiteral("Service"); }
    void Event_EnableMenuItems(const std::function<void(const QString&)>& enable) override;
    bool SortMenuCommand(const QString& item) override;
    void PopMenuVendor() override;
    void PopMenuPart() override;

    // The record's pictures.
    PictureRecords::Owner PictureOwnerKind() const override { return PictureRecords::Owner::Service; }
    qint64 PictureOwnerID() const override;
    bool PictureOwnerSaved() const override;
    // A vehicle's delete may have taken the service being edited.
    bool PictureOwnerStillStored() override;
    void ShowRecordButtons(bool visible) override;

    // A PM service started from the Maintenance page.
    bool HoldsPendingEdits() const override;
    void StartPMService(const QString& component, const QString& problemDate) override;

    void HelpTagSet();
    // Refills the list from the stored services that pass the three filters
    // and shows its first row.
    void ServicePopLB();
    // Selects the listed service of that id; false when it is not listed.
    bool ServFindInLB(const QString& id);
    // Another page leads to a service by its id.
    bool SelectRecord(const QString& key) override { return ServFindInLB(key); }
    // The scanned-document commands: the find window (over the page, its
    // pop-up refilled), a fresh inventory window in place of the last one,
    // and the scanned-documents folder question (true when one was chosen).
    void DoSDFind();
    void HandleSOAudit();
    bool SetSOFolder();
    // Brings the page and its window forward, as a window leading to a
    // service does.
    void showServicePage();
    void ServSortDate();
    void ServSortCost();
    void PopMenuStatus();
    void PopMenuSUE();
    void ServImagePopLB();

    void VehiclePopup_Change();
    void ServiceListbox_DoubleClick();
    void tfSearch_KeyUp(int key);
    // The first listed service whose component begins with the text (letter
    // case aside), or -1.
    int searchRow(const QString& text) const;
    void TPserv_Change();
    void CloneButton_Action();
    // Opens the cost worksheet, which writes its total into a cost field.
    void pbCal_Action();
    void bbTotal_Action();

    RecordEditor& Editor() const { return *m_editor; }
    // The form's values as the user sees them.
    ServiceRecords::ServiceFields FormFields() const;

    // Column indexes of the list.
    enum Column { ColVehicle = 0, ColComponent, ColDate, ColFacility, ColStatus, ColCost, ColId, ColSpare, ColOrder,
                  ColDateKey };

    // The controls, named as their handlers know them.
    QFrame* HeaderRectangle = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* VehicleFilterLabel = nullptr;
    platform::PopupMenu* PU_serv_status = nullptr;
    platform::PopupMenu* PU_serv_vendor = nullptr;
    QWidget* SearchCanvas = nullptr;
    QLineEdit* tfSearch = nullptr;
    platform::ListBox* ServiceListbox = nullptr;
    QTabWidget* TPserv = nullptr;
    // Service Info
    platform::PopupMenu* StatusPopup = nullptr;
    QPushButton* pbCal = nullptr;
    platform::ComboBox* CboServPart = nullptr;
    platform::PopupMenu* WarrantyPopup = nullptr;
    platform::PopupMenu* SchedulePopup = nullptr;
    QCheckBox* PreventiveMaintenanceCheckBox = nullptr;
    QTextEdit* ProblemArea = nullptr;
    QLineEdit* ProblemDateField = nullptr;
    QLineEdit* OdometerField = nullptr;
    QLineEdit* FldServCost_labor = nullptr;
    QLineEdit* FldServCost_Parts = nullptr;
    QLineEdit* FldServCost_shop = nullptr;
    QLineEdit* FldServCost_disc = nullptr;
    QLineEdit* FldServCost_tax = nullptr;
    QToolButton* bbTotal = nullptr;
    QLineEdit* FldServCost_Total = nullptr;
    QTextEdit* SolutionArea = nullptr;
    QLineEdit* StartDateField = nullptr;
    QLineEdit* DateCompletedField = nullptr;
    platform::ComboBox* ServicedByCombo = nullptr;
    QLineEdit* FldServOdmeter = nullptr;
    ScannedDocumentField* ReferenceDocumentsField = nullptr;
    // Reoccurrence
    platform::PopupMenu* ReoccurredPopup = nullptr;
    QLineEdit* ReoccurredDateField = nullptr;
    platform::ComboBox* cboSerRVen = nullptr;
    // PM Info
    QLineEdit* ComponentField = nullptr;
    QLineEdit* FlSvPMI_PMReqOd = nullptr;
    QLineEdit* FlSvPMI_PMReqMo = nullptr;
    QLineEdit* FlSvPMI_CostPM = nullptr;
    QLineEdit* FlSvPMI_OdatPM = nullptr;
    QLineEdit* FlSvPMI_OdatPM1 = nullptr;
    QLineEdit* FlSvPMI_PMatDt = nullptr;
    QLineEdit* FlSvPMI_PMatDt1 = nullptr;
    QLineEdit* FlSvPMI_PMDue = nullptr;
    QLineEdit* FlSvPMI_PMDue1 = nullptr;
    QLineEdit* FlSvPMI_PMnxOd = nullptr;
    QLineEdit* FlSvPMI_PMnxOd1 = nullptr;
    QLineEdit* FlSvPMI_PMnxdt = nullptr;
    QLineEdit* FlSvPMI_PMnxdt1 = nullptr;
    QTextEdit* FlSvPMI_PMinfo = nullptr;
    QLabel* laServLBRow = nullptr;
    // Images
    PictureGallery* Gallery = nullptr;
    QLabel* FldServID = nullptr;
    QLabel* FldServRec = nullptr;
    // Bottom bar
    QLabel* GrandTotalLabel = nullptr;
    QLabel* FldCostGT = nullptr;
    QPushButton* CloneButton = nullptr;
    QPushButton* CancelButton = nullptr;
    QPushButton* btnServSave = nullptr;
    QLabel* labServPMflag = nullptr;

    int SelectedRow = 0;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The five amounts as loaded.
    FieldBaselines m_shownCosts;
    // The loaded service's five cost cells as stored.
    std::optional<std::array<QVariant, 5>> m_storedCostCells;
    // The two readings, the completion date and the PM box as loaded,
    // standing for their stored values.
    FieldBaselines m_shownReadings;
    // The order of the hidden component-and-date column, worked out quickly.
    void sortByComponentAndDate();
    void CreateControls();
    void CreateServiceInfoTab(QWidget* tab);
    void CreateReoccurrenceTab(QWidget* tab);
    void CreatePMInfoTab(QWidget* tab);
    void CreateImagesTab(QWidget* tab);
    void WireEvents();
    // Shows the values in the form (the program's own change: nothing is
    // marked edited).
    void ShowFields(const ServiceRecords::ServiceFields& f);
    // `read`: how the values were read from the component, for reading them
    // again; none for values of no read (an emptied or copied form).
    void ShowComponentPM(const ServiceRecords::ComponentPM& pm,
                         std::optional<ServiceRecords::PMShown> read = std::nullopt);
    void ShowComponentIntervals(const QString& odometer, const QString& months);
    void ShowServicePM(const ServiceRecords::ServicePM& pm);
    void CboServPart_Change();
    void ShowTotal();
    QString grandTotal() const;

    friend class ServiceForm;
    ServiceForm m_form{*this};
    RecordEditor* m_editor = nullptr;
    // Services went with a vehicle since the list was last filled.
    // The component and vendor names the pop-ups were last filled with.
    QStringList m_listedParts;
    QStringList m_listedVendors;
    bool m_cloning = false;   // a clone is being made from the record on show
    platform::Anchors* m_anchors = nullptr;
    ServiceRecords::ComponentPM m_componentPM;
    std::optional<ServiceRecords::PMShown> m_componentPMRead;
    ServiceRecords::ServicePM m_servicePM;
    // The vehicle filter the list was last filled with: a vehicle chosen
    // since shows from the next fill.
    QString m_listedVehicle;
    // The keys pressed in the search field since it took the focus: only
    // their releases search.
    QSet<int> m_searchKeysDown;
};
