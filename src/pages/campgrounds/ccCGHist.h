#pragma once

// The "Visit History" tab: the stays at the campground on show. It stands
// empty for now; the page calls its loader and its clear.

#include <QWidget>

class ccCGHist : public QWidget {
    Q_OBJECT
public:
    explicit ccCGHist(QWidget* parent = nullptr);

    // The visits of the campground on show.
    void HistPopLB();
    // Empties the visit form.
    void HistDataClear();

    int loads = 0;    // times the loader ran
    int clears = 0;   // times the clear ran
};
