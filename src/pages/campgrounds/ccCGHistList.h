#pragma once

// The "History List" tab: every visit of every campground. It stands
// empty for now; the page refills it whenever the tab is shown.

#include <QWidget>

class ccCGHistList : public QWidget {
    Q_OBJECT
public:
    explicit ccCGHistList(QWidget* parent = nullptr);

    // Every visit.
    void PopLB();

    int loads = 0;    // times the loader ran
    int clears = 0;   // times the clear ran
};
