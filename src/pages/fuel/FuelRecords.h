#pragma once

// The stored fuel fills (`t_fuel`) and DEF fills (`t_def`) apart from their
// tabs' forms: the list read with its filter in the query, one fill found,
// added, rewritten or deleted, the chain's rewrites, and the fuel and DEF
// exports.

#include "pages/fuel/FuelFigures.h"

#include <QString>
#include <QVariant>
#include <QtGlobal>

#include <optional>
#include <vector>

namespace FuelRecords {

// Which table a routine works on: the fuel fills, or the DEF fills (which
// keep their amount in "paid" and have no APU columns).
struct FillKind {
    QString table;        // "t_fuel"
    QString costColumn;   // "cost"
    bool apu;             // the APU columns are there
    QString listError;    // "Could not fill Fuel list(PopulateFuelListBox): "
    QString listWhere;    // "ccFuel_Data.FuelPopLB"
    // A vehicle's list also holds the fills whose stored name differs from
    // it only in letter case (DEF), or only those stored with its very name
    // (Fuel).
    bool vehicleAnyCase = false;
};
const FillKind& Fuel();
const FillKind& DEF();

// A stored fill as the tab lists and loads it.
struct FuelRow : FuelFigures::StoredFill {
    QString location;
    QString paytype;
    bool exclude = false;
    bool fuelAPU = false;
};

// What a save writes: the form's values, each read once.
struct FuelEntry {
    QString date;
    std::optional<std::pair<int, int>> yearMonth;   // the date as the counters post it
    double odometer = 0;
    double previous = 0;
    double units = 0;
    double cost = 0;
    QString location;
    QString paytype;
    QString vehicle;
    // The vehicle column as stored, written instead while the user left the
    // pop-up alone; `vehicle` then names it as the chains and counters do.
    std::optional<QString> keptVehicle;
    // The quantity and cost as stored (none, a number, or a text such as
    // "TBD"), written instead while the user left them alone; `units` and
    // `cost` then hold the numbers the figures are computed from.
    std::optional<QVariant> keptUnits;
    std::optional<QVariant> keptCost;
    // Likewise the APU's use per hour and hours (fuel only), which an older
    // file may hold as any text.
    std::optional<QVariant> keptApuPerHour;
    std::optional<QVariant> keptApuHours;
    // The readings and the two marks as stored (none, "12,345", "true", 2),
    // written instead while the user left them alone.
    std::optional<QVariant> keptOdometer;
    std::optional<QVariant> keptPrevious;
    std::optional<QVariant> keptExclude;
    std::optional<QVariant> keptFuelAPU;
    // The date, place and payment as stored (text, or none), written instead
    // while the user left them alone; `date`, `location` and `paytype` then
    // hold their text.
    std::optional<QVariant> keptDate;
    std::optional<QVariant> keptLocation;
    std::optional<QVariant> keptPaytype;
    double apuPerHour = 0;
    double apuHours = 0;
    bool exclude = false;
    bool fuelAPU = false;
    // The figures shown with it.
    double distance = 0;
    double mpg = 0;
    double cpg = 0;
};

// The fills the tab lists: every fill for "All", else those of the vehicle,
// in list order (vehicle, then reading at one decimal); `total` counts every
// fill of the table, counted only when `countAll` asks (under "All" it is
// the rows read). Nothing after a failed read, which has been reported with
// the list's own message.
struct FuelList {
    std::vector<FuelRow> rows;
    qint64 total = 0;
};
std::optional<FuelList> ReadFuelList(const FillKind& kind, const QString& filter, bool countAll = true);
// The match of a vehicleAnyCase list: equal whatever the letter case, of
// any letter, not only A to Z.
bool SameVehicleAnyCase(const QString& a, const QString& b);

// The "All" list read a vehicle at a time. None of these reports a failed
// read: the whole read that takes over does.
// Each stored vehicle name with its count of fills; `text` false when the
// name is stored as another type (a read by name could miss it).
struct VehicleCount {
    QString vehicle;
    int fills = 0;
    bool text = true;
};
std::optional<std::vector<VehicleCount>> CountByVehicle(const FillKind& kind);
// The fills of one stored vehicle name, in list order.
std::optional<std::vector<FuelRow>> ReadVehicleFills(const FillKind& kind, const QString& vehicle);
// The fills of one vehicle as the list of every vehicle groups them: those
// whose stored name, trimmed, is `vehicle` trimmed; in list order.
std::optional<std::vector<FuelRow>> ReadFillsNaming(const FillKind& kind, const QString& vehicle);
// Every fill counted and added up as the totals row adds the fills it
// lists, every place a fill was bought (trimmed; a place may come twice
// where only blanks around it differ), and the fills of each stored
// vehicle name as CountByVehicle gives them (in another order).
struct FillSums {
    qint64 count = 0;
    FuelFigures::Totals totals;
    QStringList locations;
    std::vector<VehicleCount> vehicles;
};
std::optional<FillSums> SumFills(const FillKind& kind);

// The figures, marks, date, place and payment of a fill exactly as stored.
struct StoredAmounts {
    QVariant units;
    QVariant cost;
    QVariant apuPerHour;
    QVariant apuHours;
    QVariant odometer;
    QVariant previous;
    QVariant exclude;
    QVariant fuelAPU;
    QVariant date;
    QVariant location;
    QVariant paytype;
};
// The fill with that id; nothing when there is none. `failed` is set when
// the read failed (the database's error is on the connection); `amounts`
// takes its figures and marks as stored.
std::optional<FuelRow> FindFuel(const FillKind& kind, qint64 id, bool* failed = nullptr,
                                StoredAmounts* amounts = nullptr);
// Whether a fill has that id; nothing when the read failed.
std::optional<bool> FillStored(const FillKind& kind, qint64 id);

// Writes inside the caller's unit of work; false with the connection's
// error set. UpdateFuel is also false when no fill has the id.
std::optional<qint64> InsertFuel(const FillKind& kind, const FuelEntry& e);
bool UpdateFuel(const FillKind& kind, qint64 id, const FuelEntry& e);
bool DeleteFuel(const FillKind& kind, qint64 id);
// Rewrites the figures of the fills whose chain figures changed.
bool WriteChain(const FillKind& kind, const std::vector<FuelRow>& rows,
                const std::vector<FuelFigures::ChainFigures>& figures);

// The chain's rows for the listed fills.
std::vector<FuelFigures::ChainRow> ChainRows(const std::vector<FuelRow>& rows);

// A fill whose chain figures a write changed: as stored before, and the
// figures written.
struct Relinked {
    FuelRow before;
    FuelFigures::ChainFigures after;
};
// Links the vehicle's fills again after one of them was added, changed or
// deleted: each changed fill is rewritten (inside the caller's unit of
// work) and handed to `changed`. False with the connection's error set.
bool Relink(const FillKind& kind, const QString& vehicle, std::vector<Relinked>& changed);

// The two exports of the whole tables, each with its folder question and
// messages.
void HandleExport_Fuel_csv();
void HandleExport_DEF_csv();

} // namespace FuelRecords
