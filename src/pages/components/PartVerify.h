#pragma once

// The checks the Components page runs before a component is stored, with the
// offers to add a missing vendor or vehicle.

#include "data/ComponentRecords.h"

#include <QString>

#include <functional>
#include <optional>

namespace ComponentRecords {

// What the checks may do besides telling the user: add a vendor or a
// vehicle known only by its name (true when it was added).
struct VerifyHooks {
    std::function<bool(const QString& name)> addVendor;
    std::function<bool(const QString& name)> addVehicle;
};

// The checks before a component is stored, one message at a time: the
// name, the cost, the PM schedule, the manufacturer, the vehicle. A
// manufacturer that is not a vendor, or a vehicle that is not listed, is
// offered for a quick add; declining or a refused add fails the check. A
// blank manufacturer is refused in a dialog whose "Ignore this error" box
// silences the complaint from then on (and then the vehicle is not checked).
// The form with its figures read, or nothing when a check refused it.
// Only a new component's name of blanks is refused: a stored name is fixed.
std::optional<PartEntry> PartVerify(const PartFields& fields, const VerifyHooks& hooks, bool adding = true);
} // namespace ComponentRecords
