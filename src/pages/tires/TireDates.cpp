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
    const QList<uint> chars = dotText.trimmed().toUcs4();
    auto text = [&](qsizetype from, qsizetype count) {
        return QString::fromUcs4(reinterpret_cast<const char32_t*>(chars.constData()) + from, count);
    };
    const qsizetype n = chars.size();
    return DotParts{text(0, std::min<qsizetype>(2, n)), text(std::max<qsizetype>(0, n - 2), std::min<qsizetype>(2, n))};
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
