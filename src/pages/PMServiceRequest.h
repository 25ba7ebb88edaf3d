#pragma once

// How another page (the Maintenance page's double-click on a due component)
// asks the Service page to start a preventive-maintenance service record.

#include <QString>

class PageHost;

// What the Service page offers for it.
class PMServiceTarget {
public:
    virtual ~PMServiceTarget() = default;
    // True while the form holds unsaved edits or an add is under way: the
    // New/Save button does not read "New".
    virtual bool HoldsPendingEdits() const = 0;
    // Starts a new record as New does and presets it as a PM service of the
    // component (ServiceRecords::PresetPMService), unsaved.
    virtual void StartPMService(const QString& component, const QString& problemDate) = 0;
};

// Shows the Service page and starts the PM record there. A record still
// being edited is kept: the user is told to finish or cancel it first.
// False when nothing was started.
bool ServMakeNew(PageHost& host, const QString& component, const QString& problemDate);
