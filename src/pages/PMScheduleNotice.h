#pragma once

// A save on one page can move a component's PM schedule on (a PM service
// saved or deleted on the Service page). The Components page, which shows
// the schedules, is told at once, so that it neither shows nor saves back
// the schedule it read before.

#include "data/ComponentRecords.h"

#include <QString>

class PageHost;

// What the Components page offers for it.
class PMScheduleFollower {
public:
    virtual ~PMScheduleFollower() = default;
    // The component of that name now has this schedule stored.
    virtual void PMScheduleMoved(const QString& component, const ComponentRecords::PMValues& stored) = 0;
};

// Tells the Components page if it has been made: one made later reads the
// schedules as it opens.
void TellPMScheduleMoved(PageHost& host, const QString& component, const ComponentRecords::PMValues& stored);
