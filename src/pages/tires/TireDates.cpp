#include "pages/tires/TireDates.h"

#include "platform/NumberFormat.h"

#include <algorithm>
#include <cmath>

namespace TireDates {

namespace {

constexpr double kWeek = 7.0 * 24 * 60 * 60;
// Beyond this the life text is no number of years anyone means; it stays a
// date the calendar can show.
constexpr double kMostYears = 1000.0;

double number(const QString& text)
{
    const double v = platform::Val(text);
    return std::isfinite(v) ? v : 0.0;
}

} // namespace

DotParts SplitDot(const QString& dotText)
{
    const QString t = dotText.trimmed();
    return {t.left(2), t.right(2)};
}

TireDate Compute(const QString& year, const QString& week, const QString& life, const platform::XDate& now)
{
    TireDate out;
    platform::XDate first;
    if (!platform::ParseDate(QStringLiteral("1/1/20") + year, first))
        return out;
    const double weeks = std::clamp(number(week), -kMostYears * 53, kMostYears * 53);
    const platform::XDate made = platform::XDate::fromTotalSeconds(first.totalSeconds() + weeks * kWeek);
    out.madeOn = made.shortDate();
    // The replace-by day counts from the made-on day as its text reads.
    platform::XDate madeDay = made;
    if (auto back = platform::XDate::parse(out.madeOn))
        madeDay = *back;
    const double years = std::clamp(number(life), -kMostYears, kMostYears);
    out.replaceBySeconds = madeDay.totalSeconds() + years * 52 * kWeek;
    out.replaceBy = platform::XDate::fromTotalSeconds(out.replaceBySeconds).shortDate();
    out.due = now.totalSeconds() > out.replaceBySeconds;
    out.known = true;
    return out;
}

} // namespace TireDates
