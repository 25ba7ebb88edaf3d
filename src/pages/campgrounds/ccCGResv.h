#pragma once

// The "Reservations" tab: the campground's reservations. It stands empty
// for now; the page calls its loader and its clear.

#include <QWidget>

class ccCGResv : public QWidget {
    Q_OBJECT
public:
    explicit ccCGResv(QWidget* parent = nullptr);

    // The reservations of the campground on show.
    void ResPopLB();
    // Empties the form and, when asked, the list.
    void ResDataClear(bool clearList);

    int loads = 0;    // times the loader ran
    int clears = 0;   // times the clear ran
};
