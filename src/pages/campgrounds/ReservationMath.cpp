/*
 * Turns the form's cost, nights and date texts into figures, answering nothing when an input gives
 * no usable number, so neither function shows a message or touches a control.
 */
#include "pages/campgrounds/ReservationMath.h"

#include "data/GlobalModule.h"
#include "data/TextHelpers.h"
#include "pages/campgrounds/VisitDates.h"
#include "platform/NumberFormat.h"

#include <cmath>

namespace ReservationMath {

std::optional<QString> CostPerDay(const QString& cost, const QString& nights)
{
    const double n = platform::Val(nights);
    // Zero would divide by nothing; a negative count passes, so a cost of 100 over -2 nights gives
    // -50.
    if (n == 0 || !std::isfinite(n))
        return std::nullopt;
    const double perDay = GlobalModule::KillDSCM(cost) / n;
    // A figure past any money amount would only fill the label with digits.
    if (!std::isfinite(perDay) || std::fabs(perDay) >= 1e12)
        return std::nullopt;
    return QStringLiteral("@") + platform::FormatNumber(perDay, GlobalModule::gDolMask1) + QStringLiteral("per day");
}

std::optional<PickedNights> NightsAfterPick(const QString& arrival, const QString& departure)
{
    if (arrival.isEmpty() || departure.isEmpty())
        return std::nullopt;
    const std::optional<int> n = VisitDates::NightCount(arrival, departure);
    if (!n)
        return std::nullopt;
    // Arrival and departure on one day give 0 nights without a warning.
    return PickedNights{*n, *n < 0};
}

} // namespace ReservationMath
