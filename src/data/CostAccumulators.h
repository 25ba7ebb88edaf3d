#pragma once

// Running sums of service costs per vehicle, component and vendor, by
// calendar year and in total, kept in vehiclecounters, partcounters and
// vendorcounters. Every service change is posted here; nothing recomputes
// the sums from the service records.
//
// Rows: the name itself (total cost) and the name with "_labor", "_parts",
// "_shop", "_tax" and "_disc"; the same six under "total" for the whole
// table. Columns: cost_2000 onwards, one per year, and total. A year after
// the newest column gets its column (in all three tables) with its first
// posting. A date before 2000, or one that cannot be read, adds only to
// total.

#include <QString>

#include <optional>

namespace Data {
class t_service;
}

namespace GlobalModule {

// The cost side of one stored service.
struct ServiceCost {
    double amount = 0;      // the service's total cost
    double labor = 0;
    double parts = 0;
    double shop = 0;
    double discount = 0;
    double tax = 0;
    QString vehicle;
    QString date;           // completion date, as the Service page stores it
    QString component;
    QString vendor;         // the facility that did the work

    // From a service record; an empty (NULL) amount counts as 0.
    static ServiceCost FromRecord(const Data::t_service& service);
    bool operator==(const ServiceCost&) const = default;
};

// The first year that has a column of its own.
inline constexpr int kFirstCostYear = 2000;
// The newest year the tables are created with.
inline constexpr int kLastCreatedCostYear = 2025;

// "vehiclecounters", "partcounters" or "vendorcounters" for any spelling of
// those names; empty for every other name.
QString CounterTableName(const QString& table);
// The newest year with a cost column in the counter table; never before
// kLastCreatedCostYear. Reads the table's columns.
int NewestCostYear(const QString& table);

// What the Service page calls after a service was added (no `before`),
// changed (both) or before it is deleted (no `after`): the old amounts come
// out in full under the old vehicle, component, vendor and year, the new
// ones go in under the new. One transaction for all of it (joining one the
// caller has open). A change that leaves all of these alone posts nothing.
// False after the error was shown; nothing is changed then.
bool PostServiceChange(const std::optional<ServiceCost>& before, const std::optional<ServiceCost>& after);

// Posts one service into all three tables (36 postings) in one transaction.
// Negative amounts take a service back out. False after an error box.
bool AccumCost(double amount, const QString& vehicle, const QString& date, const QString& component,
               const QString& vendor, double labor, double parts, double shop, double discount, double tax);
// Adds `amount` to row `name` of one counter table (for the year of `date`
// and to total), creating the row when it is missing. Nothing happens for an
// amount of 0 (or one that is not a number or beyond what a money field
// takes, which is logged), an empty name or an empty date.
// False after an error box.
bool AccumCost(double amount, const QString& name, const QString& date, const QString& table);

// Insert the zero row `name` into partcounters, vehiclecounters and
// vendorcounters. False after an error box.
bool InitPartCnt(const QString& name);
bool InitVehicleCnt(const QString& name);
bool InitVendorCnt(const QString& name);

} // namespace GlobalModule
