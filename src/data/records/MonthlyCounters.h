#pragma once

// The monthly sums of fuel and DEF fills per year and vehicle that the
// Summary tab shows: one row per year and vehicle ("2023Motorhome") with the
// money, quantity and distance of each month and of the year. Every
// vehicle's rows are kept: a write of a fill posts its change with it, and a
// table is rebuilt only when it disagrees with the fills.

#include <QString>

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace MonthlyCounters {

// The names one counter table goes by.
struct CounterTable {
    QString table;         // "Fuelcounters_DBT"
    QString createWhere;   // "ccFuel_Data.CreateTableCountFuel"
    QString initWhere;     // "ccFuel_Data.InitFuelCnt"
    QString accumWhere;    // "ccFuel_Data.AccumFuelCost"
    QString removeText;    // "Could not remove Fuelcounters table: "
};
const CounterTable& Fuel();
const CounterTable& DEF();

// The year and month (1 to 12) a fill counts in.
using Month = std::pair<int, int>;

// One fill as the counters take it.
struct Posting {
    double units = 0;
    double cost = 0;
    double distance = 0;
    std::optional<Month> month;   // none: a date that is not a date, counted nowhere
    QString vehicle;
};

// A fill's distance as the counters count it: a first fill stored with its
// whole reading as distance (its previous reading 0) adds no distance, as
// in the totals row.
double CountedDistance(double distance, double odometer);

// The year and month (1 to 12) a date text counts in: today for an empty
// text, nothing for a text that is not a date.
std::optional<Month> YearMonth(const QString& date);
// The month a fuel or DEF fill's date counts in: as YearMonth, but a fill
// without a date counts in the month of the day the first such fill was
// counted since ForgetFillMonth, so a write after midnight of a month's
// last day takes it out where it was counted.
std::optional<Month> FillMonth(const QString& date);
// The fills are counted afresh: the next fill without a date fixes the month.
void ForgetFillMonth();

// One year and vehicle's sums: index 0 to 11 the months, 12 the year.
struct Sums {
    std::array<double, 13> cost{};
    std::array<double, 13> units{};
    std::array<double, 13> distance{};
    bool operator==(const Sums&) const = default;
};
// The rows the postings give, by key, as posting them one by one would
// leave them: fills with a cost of 0 or a date that is not a date count
// nowhere.
std::map<QString, Sums> SumPostings(const std::vector<Posting>& postings);

// Every row of the table by key; nothing when it cannot be read (missing).
std::optional<std::map<QString, Sums>> ReadCounters(const CounterTable& t);
// The rows whose vehicle (the key after its four year digits) may be
// `vehicle` whatever its letter case: every row that names it, for the
// caller to match, without reading the other vehicles'.
std::optional<std::map<QString, Sums>> ReadCounters(const CounterTable& t, const QString& vehicle);

// Drops and makes the table empty. False after the failure was shown.
bool CreateTableCount(const CounterTable& t);
// Inserts the zero row keyed `year` followed by `vehicle`; the year "0000"
// makes the table afresh first. False after a failure was shown.
bool InitCnt(const CounterTable& t, const QString& year, const QString& vehicle);
// Adds one fill to its month and year; a cost of 0 changes nothing, a
// negative one takes a fill back out, and a row left at 0 stays (see
// DropEmptied). False after a failure was shown.
bool AccumCost(const CounterTable& t, const Posting& p);
// Moves a fill's distance by `delta` in its month and year: a fill whose
// cost is 0 counts nowhere. False after a failure was shown.
bool AccumDistance(const CounterTable& t, double cost, double delta, const std::optional<Month>& month,
                   const QString& vehicle);
// The row a posting counts in ("2023Motorhome"); empty for a date that is no date.
QString Key(const Posting& p);
// After a write: the row of `key`, when every figure in it is 0, goes unless
// `stillCounted` says a stored fill with a cost still counts in it (a fill
// and its refund leave a row of zeros, as a rebuild would). `stillCounted`
// is asked only for such a row and gives nothing when it cannot read the
// fills. False after a failure was shown.
bool DropEmptied(const CounterTable& t, const QString& key, const std::function<std::optional<bool>()>& stillCounted);
// True when the two hold the same rows and sums, the zero rows ("0000…")
// left out and sums within half a cent.
bool SameSums(const std::map<QString, Sums>& a, const std::map<QString, Sums>& b);
// Makes the table afresh holding the zero row ("0000" and the filter text)
// and the sums of the postings, each row written once, in one unit of work.
bool Rebuild(const CounterTable& t, const QString& filterText, const std::vector<Posting>& postings);

} // namespace MonthlyCounters
