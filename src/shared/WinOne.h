#pragma once

// A small work window whose record list feeds rows of the standard fuse list
// into the fuse catalogue table.

#include <QWidget>

class QLabel;
class PrepareDB;

namespace platform {
class ListBox;
}

class WinOne : public QWidget {
    Q_OBJECT
public:
    // The open window, made and shown when none is open.
    static WinOne& instance();

    platform::ListBox* wkLBFuel;
    platform::ListBox* wkLBRecord;
    platform::ListBox* wkLBServ;
    QLabel* iw;

    // Writes row `row` of wkLBRecord into the catalogue through `prepare`.
    // A row outside the list writes nothing.
    bool InitFuseDBT2(PrepareDB& prepare, int row);

private:
    WinOne();
};
