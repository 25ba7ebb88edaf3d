#pragma once

// The list of campground names at the left of the Campgrounds page: the
// selected name is the campground every tab shows.

#include <QWidget>

namespace platform {
class ListBox;
}

class CampgroundListContainerControl : public QWidget {
    Q_OBJECT
public:
    explicit CampgroundListContainerControl(QWidget* parent = nullptr);

    platform::ListBox* LBCGName = nullptr;
};
