#pragma once

// One-time jobs on a file (a carry-over, a repair) record themselves in
// t_app_control under a key, so that they run once per file, not per start.

#include <QString>

#include <optional>

namespace platform {
class Database;
}

namespace AppControl {

// Every fuel and DEF fill's chain and the monthly counters agree with the
// fills, every fill has a date, every counter key's year has four digits,
// and the program's writes keep them so (one of a fill without a date
// forgets it: such a fill counts in the month of each run).
inline constexpr const char* kFillsSettledKey = "fill chains and counters settled, every fill dated, four-digit years";

// Whether `key` is recorded; nothing when the table list or the table
// cannot be read.
std::optional<bool> recorded(platform::Database& db, const QString& key);
// True when `key` is recorded (false without the table or on an error).
bool isRecorded(platform::Database& db, const QString& key);
// Records `key`, making the table in a file that lacks it; false, with the
// connection's error set, when that failed.
bool record(platform::Database& db, const QString& key);
// Removes `key`; false, with the connection's error set, when that failed.
bool forget(platform::Database& db, const QString& key);

} // namespace AppControl
