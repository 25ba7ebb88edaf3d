#pragma once

// The Maintenance page: every component that needs preventive maintenance,
// with when its next service is due and a coloured dot for how soon, beside
// the key to the colours. Read only: a double-click on a component's name
// shows it on the Components page, one on its due date starts a PM service.

#include "pages/PageContainer.h"

#include <QtGlobal>

class QFrame;
class QLabel;

namespace platform {
class Anchors;
class ListBox;
class PopupMenu;
}

class MaintenanceContainerControl : public PageContainer {
    Q_OBJECT
public:
    explicit MaintenanceContainerControl(QWidget* parent = nullptr);

    // The list columns.
    enum Column { ColDot = 0, ColVehicle, ColComponent, ColDueDate, ColOdometer, ColCost, ColInfo };

    void Event_Open() override;

    // Refills the list from the components under the vehicle filter.
    void RefreshAll();

    // The rows the latest fill added, and the latest clicked cell.
    qint64 pmcount = 0;
    qint64 SelectedRow = 0;
    qint64 SelectedColumn = 0;

    QFrame* HeaderRectangle = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* VehicleFilterLabel = nullptr;
    platform::ListBox* MaintenanceList = nullptr;
    QLabel* Label3 = nullptr;   // "Key"
    QLabel* Label2 = nullptr;   // "Help"

    // A double-click on the cell clicked last.
    void MaintenanceList_DoubleClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void CreateControls();
    void VehiclePopup_Change();

    platform::Anchors* m_anchors = nullptr;
};
