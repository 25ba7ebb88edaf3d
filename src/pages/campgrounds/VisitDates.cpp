#include "pages/campgrounds/VisitDates.h"

#include "platform/XDate.h"

namespace VisitDates {

namespace {

// The short date the calendar writes ("7/4/2021"), read without the general
// reader: a long list reads thousands of them. Nothing for any other text.
std::optional<QDate> shortDate(const QString& text)
{
    int parts[3] = {0, 0, 0};
    int digits[3] = {0, 0, 0};
    int part = 0;
    for (const QChar c : text) {
        if (c == QLatin1Char('/')) {
            if (++part > 2)
                return std::nullopt;
        } else if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            parts[part] = parts[part] * 10 + (c.unicode() - '0');
            ++digits[part];
        } else {
            return std::nullopt;
        }
    }
    if (part != 2 || digits[0] < 1 || digits[0] > 2 || digits[1] < 1 || digits[1] > 2 || digits[2] != 4)
        return std::nullopt;
    const QDate date(parts[2], parts[0], parts[1]);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

} // namespace

QString SortKey(const QString& dateText)
{
    if (const std::optional<QDate> d = shortDate(dateText)) {
        static const QDate epoch(1904, 1, 1);
        return QString::asprintf("%011lld.0", static_cast<long long>(epoch.daysTo(*d)) * 86400LL);
    }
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
    return int(a.toQDate().daysTo(d.toQDate()));
}

QString NightsText(const QString& arrival, const QString& departure, bool* reversed)
{
    if (reversed)
        *reversed = false;
    if (arrival.isEmpty() || departure.isEmpty())
        return QString();
    const std::optional<int> n = NightCount(arrival, departure);
    if (!n)
        return QString();
    if (*n < 0) {
        if (reversed)
            *reversed = true;
        return QString();
    }
    return QString::number(*n);
}

} // namespace VisitDates
