#pragma once

// A count of the services of each component kept in the file itself, so the
// Service list can lay out its rows without counting every service. Three
// triggers on the service table keep it right for whatever writes the file;
// it is made, and counted once, when a file lacks it.

#include <QString>

#include <optional>
#include <vector>

namespace platform {
class Database;
}

namespace ComponentTally {

// Makes the table and its triggers when any is missing (and counts the
// services into it), in one transaction. Files that cannot be written are
// left as they are. False when the making failed (then rolled back).
bool Ensure(platform::Database& db);

// Each component, letter case aside, with its count of services (blank
// components and ones stored as something other than text under ""); nothing
// when the table or a trigger is missing (the counts could be stale).
struct Count {
    QString component;
    int services = 0;
};
std::optional<std::vector<Count>> Read(platform::Database& db);
// Every service, as the counts add up: one look at the small table instead
// of a walk over every service. Nothing when Read would give nothing.
std::optional<qint64> Total(platform::Database& db);

} // namespace ComponentTally
