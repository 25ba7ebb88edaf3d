#pragma once

// The first tab of the Weight page: every stored weighing of both kinds,
// oldest first, and the buttons that start a new weighing of either kind or
// open the selected one. Choosing a row opens nothing by itself.

#include <QWidget>

class QPushButton;

namespace platform {
class ListBox;
}

class WeightListContainerControl : public QWidget {
    Q_OBJECT
public:
    explicit WeightListContainerControl(QWidget* parent = nullptr);

    platform::ListBox* lbWtList = nullptr;
    QPushButton* pbNewTTWt = nullptr;
    QPushButton* pbNewMHWt = nullptr;
    QPushButton* pbNewSel = nullptr;
};
