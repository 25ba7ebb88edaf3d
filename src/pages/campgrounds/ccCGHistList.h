#pragma once

// The "History List" tab: every visit of every campground in one list,
// oldest arrival first, read again by Refresh and whenever the tab is shown.

#include <QWidget>

class QPushButton;

namespace platform {
class ListBox;
}

class ccCGHistList : public QWidget {
    Q_OBJECT
public:
    explicit ccCGHistList(QWidget* parent = nullptr);

    // Reads every visit again.
    void PopLB();

    platform::ListBox* lbList = nullptr;
    QPushButton* pbRefresh = nullptr;
};
