#pragma once

// Settles a file's stored fill figures when the Fuel page first opens it,
// once per file (recorded in it):
// every vehicle's previous-reading chain and the monthly counters, rewritten
// in one unit of work only where they disagree with the fills (a file
// written by another program, or by a run that stopped half-way).

#include "pages/fuel/FuelRecords.h"
#include "data/records/MonthlyCounters.h"

#include <initializer_list>
#include <optional>
#include <vector>

namespace platform {
class Database;
}

namespace FillCheck {

// What the fills give the counters, one posting each.
std::vector<MonthlyCounters::Posting> Postings(const std::vector<FuelRecords::FuelRow>& rows);

// Nothing is written to a file open for reading only, nor when everything
// agrees. False after a failure was shown. `read`, when given, receives
// every fill as stored afterwards (what the "All" list shows), unless the
// settling failed.
bool Settle(const FuelRecords::FillKind& kind, const MonthlyCounters::CounterTable& counters,
            const QString& filterText, std::optional<FuelRecords::FuelList>* read = nullptr);

// True once the file's fills were settled and that was recorded, while
// both counter tables are there; a file open for reading only is never
// settled, so never recorded.
bool Settled(platform::Database& db);
// Whether a fill of the list has no date: one counts in the month of each
// run's day, so its file is settled at every run, never recorded.
bool HoldsUndated(const std::optional<FuelRecords::FuelList>& fills);
// Records that the file is settled (logged when that fails: the next
// opening settles it again).
void RecordSettled(platform::Database& db);
// A fill without a date written: where it counts moves with the day, so
// the next run settles the file again (logged when that cannot be noted).
void SettleAgainAfterUndatedWrite(platform::Database& db, std::initializer_list<QString> dates);

} // namespace FillCheck
