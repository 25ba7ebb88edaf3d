/*
 * Switches to the Service page before asking it anything, so a refusal over pending edits leaves
 * the user in front of the record that has to be finished first.
 */
#include "pages/PMServiceRequest.h"

#include "pages/PageContainer.h"
#include "pages/PageHost.h"
#include "pages/PageTable.h"
#include "platform/Seams.h"

bool ServMakeNew(PageHost& host, const QString& component, const QString& problemDate)
{
    host.SetPage(Pages::Service);
    auto* target = dynamic_cast<PMServiceTarget*>(host.Page(Pages::Service));
    if (!target)
        return false;
    if (target->HoldsPendingEdits()) {
        platform::dialogs().msgBox(QStringLiteral("error: "));
        return false;
    }
    target->StartPMService(component, problemDate);
    return true;
}
