#pragma once

// The Service Log tab of the Components page: the services done on the
// shown component, newest first, and how many there were.

#include "pages/components/ComponentRecords.h"

#include <QWidget>

class QLabel;

namespace platform {
class ListBox;
}

class ComponentsServiceContainerControl : public QWidget {
public:
    explicit ComponentsServiceContainerControl(QWidget* parent = nullptr);

    // Lists the services; the count label says how many.
    void Show(const QList<ComponentRecords::PartService>& services);
    void Clear();

    platform::ListBox* ServiceList = nullptr;
    QLabel* CountLabel = nullptr;
};
