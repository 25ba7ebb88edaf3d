#pragma once

// The Service Log tab of the Components page: the services done on the
// shown component, newest first, and how many there were. A double-click
// opens the service on the Service page.

#include "data/ComponentRecords.h"

#include <QWidget>

class QLabel;

namespace platform {
class ListBox;
}

class ComponentsServiceContainerControl : public QWidget {
    Q_OBJECT
public:
    explicit ComponentsServiceContainerControl(QWidget* parent = nullptr);

    // The list columns; the service's id is kept in the last, unseen.
    enum Column { ColPM = 0, ColDueDate, ColDueMileage, ColDoneDate, ColDoneMileage, ColNextDate, ColNextMileage,
                  ColCost, ColID };

    // Lists the services; the count label says how many.
    void Show(const QList<ComponentRecords::PartService>& services);
    void Clear();

    platform::ListBox* LBPartServ = nullptr;
    QLabel* NumberOfServicesLabel = nullptr;

private:
    void LBPartServ_DoubleClick();
};
