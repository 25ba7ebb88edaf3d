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

std::optional<DotParts> ReadDot(const QString& dotText)
{
    const QString t = dotText.trimmed();
    if (t.isEmpty())
        return DotParts{};
    auto digit = [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); };
    if (t.size() < 4)
        return std::nullopt;
    const QString last = t.right(4);
    if (!std::all_of(last.begin(), last.end(), digit))
        return std::nullopt;
    // A digit before them would make the week and year someone else's.
    if (t.size() > 4 && digit(t.at(t.size() - 5)))
        return std::nullopt;
    const int week = last.left(2).toInt();
    if (week < 1 || week > 53)
        return std::nullopt;
    return DotParts{last.left(2), last.right(2)};
}

DotParts SplitDot(const QString& dotText)
{
    return ReadDot(dotText).value_or(DotParts{});
}

QString DotMessage()
{
    return QStringLiteral("DOT must end in four digits, week (01 to 53) then year, please correct.");
}

namespace {

// The year "1/1/20" + year reads as: two digits straight, anything else
// through the date reading; 0 when it makes no date.
int yearOf(const QString& year)
{
    if (year.size() == 2 && year.at(0).isDigit() && year.at(1).isDigit() && year.at(0).unicode() < 128
        && year.at(1).unicode() < 128)
        return 2000 + year.toInt();
    platform::XDate first;
    if (!platform::ParseDate(QStringLiteral("1/1/20") + year, first))
        return 0;
    return first.year();
}

// "M/d/yyyy", as a short date is written.
QString shortText(const QDate& d)
{
    QString year = QString::number(d.year());
    if (year.size() < 4)
        year.prepend(QString(4 - year.size(), QLatin1Char('0')));
    return QString::number(d.month()) + QLatin1Char('/') + QString::number(d.day()) + QLatin1Char('/') + year;
}

// A day's 00:00 in seconds from 1 January 1904: every day has 86,400.
double secondsOf(const QDate& d)
{
    static const qint64 origin = QDate(1904, 1, 1).toJulianDay();
    return double(d.toJulianDay() - origin) * 86400.0;
}

} // namespace

TireDate Compute(const QString& year, const QString& week, const QString& life, const platform::XDate& now)
{
    TireDate out;
    const int firstYear = yearOf(year);
    if (firstYear == 0)
        return out;
    const QDate first(firstYear, 1, 1);
    const double weeks = std::clamp(number(week), -kMostYears * 53, kMostYears * 53);
    const double years = std::clamp(number(life), -kMostYears, kMostYears);
    // The weeks count from 1 January; a part of a day moves the made-on
    // moment within its day, and the day is what the date shows.
    const double madeSeconds = secondsOf(first) + weeks * kWeek;
    const QDate made = first.addDays(qint64(std::floor((madeSeconds - secondsOf(first)) / 86400.0)));
    out.madeOn = shortText(made);
    // The replace-by moment counts from 00:00 of the made-on day as its text
    // reads, a year of life being 52 weeks.
    out.replaceBySeconds = secondsOf(made) + years * 52 * kWeek;
    const QDate replace = made.addDays(qint64(std::floor(years * 52 * 7)));
    out.replaceBy = shortText(replace);
    out.due = now.totalSeconds() > out.replaceBySeconds;
    out.known = true;
    return out;
}

} // namespace TireDates
