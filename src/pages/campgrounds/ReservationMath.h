#pragma once

// The figures the Reservations tab works out as its fields change: the cost
// per day shown beside the total cost, and the nights between the picked
// arrival and departure dates.

#include <QString>

#include <optional>

namespace ReservationMath {

// "@" + cost / nights in the short money mask + "per day" ("@$50.00per day"
// for "$350.00" and "7"). The cost reads as money text (symbols and
// thousands separators dropped, its leading number, 0 when none); the
// nights as their leading number. Nothing when the nights read as 0 or the
// result is no amount: the label then keeps what it showed.
std::optional<QString> CostPerDay(const QString& cost, const QString& nights);

// What picking a date does to the nights: the calendar days from arrival to
// departure, negative when the arrival comes later (`warn` is then set).
// Nothing when either date is empty or does not read as a date.
struct PickedNights {
    int nights = 0;
    bool warn = false;
};
std::optional<PickedNights> NightsAfterPick(const QString& arrival, const QString& departure);

} // namespace ReservationMath
