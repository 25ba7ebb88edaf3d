#pragma once

// Where the LP Gas page keeps its purchases (LP_DBT) and the monthly sums
// per year that its Summary tab shows (LPcounters_DBT, rebuilt from the
// purchases at every list fill and posted to by every write in between).

#include "data/FieldValue.h"
#include "data/records/MonthlyCounters.h"
#include "shared/WinChart.h"

#include <QString>
#include <QList>
#include <QStringList>
#include <QVariant>

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace platform {
class RowReader;
}

namespace LPRecords {

// One purchase as the form and the table hold it; the quantity is kept as
// typed (the column stores it as a number when it reads as one).
struct Purchase {
    QString id;
    QString location;
    QString date;
    QString paytype;
    QString gal;
    double units = 0;   // the stored quantity read as a number
    double cost = 0;
    double costPerGal = 0;
    // The quantity and cost exactly as stored (NULL, a number, or a text
    // such as "TBD"); a save writes them back so while they are set.
    std::optional<QVariant> storedGal;
    std::optional<QVariant> storedCost;
    // The date exactly as stored (NULL included), written back so while set.
    std::optional<QVariant> storedDate;
};

// The cost per unit: cost / units, 0 without units.
double CostPerUnit(double units, double cost);
// The same as money text ("$3.33").
QString PricePerGal(double units, double cost);

// A purchase's figures and date, each read once.
struct Entry {
    double units = 0;
    double cost = 0;
    QString date;                                 // trimmed, as stored
    std::optional<MonthlyCounters::Month> month;  // where the counters post it
};
// The entry, or the message of the first check that refuses it: the checks
// in their order, and a date that is not empty must read as a date unless it
// is `dateUntouched` (a stored date left alone counts in no month).
struct EntryRead {
    std::optional<Entry> entry;
    QString refusal;
};
EntryRead ReadEntry(const FieldValue& gal, const FieldValue& cost, const QString& date, bool dateUntouched = false);

// The stored purchase of that id; nothing when no row has it or after the
// error box (`failed` then set).
std::optional<Purchase> Load(const QString& id, const QString& where, bool* failed = nullptr);
// The list's rows straight from the query: date, location, paytype, gal,
// cost, cost_per_gal and id; every purchase in stored order, or the one
// purchase `id`.
std::unique_ptr<platform::RowReader> ReadListRows();
std::unique_ptr<platform::RowReader> ReadListRow(qint64 id);
// Inside the caller's transaction. Add answers the new id (0 after the error
// box); Update writes nothing when the row is gone.
qint64 Add(const Purchase& p);
bool Update(const Purchase& p);
bool Delete(const QString& id);

// One year's sums: months 0 to 11, the year at 12.
struct YearSums {
    std::array<double, 13> cost{};
    std::array<double, 13> units{};
    bool operator==(const YearSums&) const = default;
};
using Counters = std::map<int, YearSums>;

// Posts a purchase to its year and month (inside the caller's transaction);
// a cost of 0 posts nothing, negative amounts take a purchase back out, and
// a date that is not a date (no month) counts nowhere. False after a
// failure was shown.
bool Post(double units, double cost, const std::optional<MonthlyCounters::Month>& month);
// Adds one purchase to the sums as posting it would: a cost of 0 or a date
// that is not a date counts nowhere, an empty date counts today.
void AddToSums(Counters& sums, double units, double cost, const QString& date);
// Makes the table hold the year-0 row and these sums of every stored
// purchase, in one unit of work: a table that holds them already is not
// written, any other is dropped and made afresh. False after a failure was
// shown.
bool RebuildCounters(const Counters& sums);
// The sums the stored purchases give, as posting each would leave them;
// nothing when the purchases cannot all be read (the connection's error set).
std::optional<Counters> SumPurchases();
// Makes the table afresh from the stored purchases, as RebuildCounters; a
// purchase read that fails is shown as a failed list read and the table is
// left as it was. False after a failure was shown.
bool RebuildFromPurchases();
// Every counter row by year; nothing when the table cannot be read.
std::optional<Counters> ReadCounters();

// The summary's five cells per row: for each year (the year-0 row left out)
// a row per month whose cost plus quantity is above 0, the "TOTAL" row and
// an empty row.
std::vector<QStringList> SummaryRows(const Counters& counters);

// The four charts of the Summary tab, each from the summary's rows as shown.
enum class Chart { BarMonths, LineMonths, BarYears, LineYears };
WinChart::ChartData ChartFor(Chart chart, const QList<QStringList>& rows, bool quantities, const QString& unitWord);

// Writes every purchase to "WMRL Export LP.csv" in the folder the user picks.
void HandleExport_csv();

} // namespace LPRecords
