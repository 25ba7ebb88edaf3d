/*
 * Hands a newly stored schedule to the Components page, silently doing nothing when the cast finds
 * no PMScheduleFollower there.
 */
#include "pages/PMScheduleNotice.h"

#include "pages/PageContainer.h"
#include "pages/PageHost.h"
#include "pages/PageTable.h"

void TellPMScheduleMoved(PageHost& host, const QString& component, const ComponentRecords::PMValues& stored)
{
    if (auto* follower = dynamic_cast<PMScheduleFollower*>(host.BuiltPage(Pages::Components)))
        follower->PMScheduleMoved(component, stored);
}
