#pragma once

// What a checklist tab asks of the Campgrounds page: the campground on show
// and whether it is stored yet (ticks of one that is not wait on the tab).

#include <QString>

class ChecklistHost {
public:
    virtual ~ChecklistHost() = default;
    // The name in the General tab's name field, trimmed.
    virtual QString ShownCampground() const = 0;
    // True while the campground on show is a stored one.
    virtual bool CampgroundStored() const = 0;
};
