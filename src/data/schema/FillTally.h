#pragma once

// The fuel and DEF fills of each vehicle counted and added up in the file
// itself, so the Fuel page can list every fill and show their totals without
// reading them all. Triggers on the fill tables keep the figures right for
// whatever writes the file; they are made, and added up once, when a file
// lacks them.

#include <QString>

#include <optional>
#include <vector>

namespace platform {
class Database;
}

namespace FillTally {

// Makes the figures of both fill tables where any part is missing, each in
// one transaction. Files that cannot be written are left as they are. False
// when a making failed (then rolled back).
bool Ensure(platform::Database& db);

// A stored vehicle name (equal bytes, one row; a name stored as anything but
// text counts under "") with its fills and their sums. A fill's units, cost
// and distance add as a list's totals add them: a missing figure as 0, no
// distance where a fill's distance is its whole reading. `odd` counts the
// fills whose figures SQL does not add as a read of the fills would: a
// vehicle stored as anything but text, or a figure stored as text or bytes.
struct Vehicle {
    QString vehicle;
    int fills = 0;
    double units = 0;
    double cost = 0;
    double distance = 0;
    int odd = 0;
};
// `table` is "t_fuel" or "t_def". Nothing when the file lacks the figures or
// any trigger (they could be stale).
std::optional<std::vector<Vehicle>> Read(platform::Database& db, const QString& table);

} // namespace FillTally
