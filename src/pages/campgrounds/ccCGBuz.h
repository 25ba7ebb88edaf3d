#pragma once

// The "Area Business" tab: businesses near the campground on show. It
// stands empty for now; the page calls its loader and its clear.

#include <QWidget>

class ccCGBuz : public QWidget {
    Q_OBJECT
public:
    explicit ccCGBuz(QWidget* parent = nullptr);

    // The businesses of the campground on show.
    void BuzPopLB();
    // Empties the entry fields and, when asked, the list.
    void BuDataClear(bool clearList);

    int loads = 0;    // times the loader ran
    int clears = 0;   // times the clear ran
};
