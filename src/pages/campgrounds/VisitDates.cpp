/*
 * Turns date texts into sort keys and night counts: both short-form readers pass through one year
 * check, sorting falls back to the general parser, and the nights text builds on the day count.
 */
#include "pages/campgrounds/VisitDates.h"

#include "platform/XDate.h"

namespace VisitDates {

namespace {

// Keys count from 1904: earlier dates go the general way.
std::optional<ShortForm> fromShortDate(const std::optional<platform::ShortDate>& d)
{
    if (!d || d->year < 1904)
        return std::nullopt;
    return ShortForm{d->totalSeconds(), d->plain};
}

} // namespace

std::optional<qint64> ShortFormSeconds(const QString& text)
{
    const std::optional<ShortForm> form = fromShortDate(platform::ReadShortDate(QStringView(text)));
    return form ? std::optional<qint64>(form->seconds) : std::nullopt;
}

std::optional<ShortForm> ReadShortForm(QByteArrayView text)
{
    return fromShortDate(platform::ReadShortDate(text));
}

QString SortKey(const QString& dateText)
{
    // Both branches must give keys of the same format, or short-form dates would sort apart from
    // the others in one list.
    if (const std::optional<qint64> seconds = ShortFormSeconds(dateText))
        return platform::SortKeyOfSeconds(*seconds);
    platform::XDate date;
    if (!platform::ParseDate(dateText, date))
        return dateText;
    return date.sortKey();
}

std::optional<int> NightCount(const QString& arrival, const QString& departure)
{
    platform::XDate a;
    platform::XDate d;
    // A text that is no date gives no count: never one from today's date.
    if (!platform::ParseDate(arrival, a) || !platform::ParseDate(departure, d))
        return std::nullopt;
    // Counts calendar days, so 3/30/2024 to 4/2/2024 gives 3.
    return int(a.toQDate().daysTo(d.toQDate()));
}

QString NightsText(const QString& arrival, const QString& departure, bool* reversed)
{
    // Reset before the early returns, so a caller's flag never keeps an earlier warning.
    if (reversed)
        *reversed = false;
    if (arrival.isEmpty() || departure.isEmpty())
        return QString();
    const std::optional<int> n = NightCount(arrival, departure);
    if (!n)
        return QString();
    // Only a negative count is reversed; arrival and departure on the same day show "0".
    if (*n < 0) {
        if (reversed)
            *reversed = true;
        return QString();
    }
    return QString::number(*n);
}

} // namespace VisitDates
