#include "pages/trips/TripFigures.h"

#include "platform/NumberFormat.h"
#include "platform/Seams.h"
#include "platform/XDate.h"

#include <cmath>
#include <limits>
#include <optional>

namespace TripFigures {

namespace {

// A whole number from a leading number, cut toward zero; what no 64-bit
// integer holds counts as no number.
qint64 wholeOf(double v)
{
    if (!std::isfinite(v) || std::fabs(v) >= 9.2e18)
        return 0;
    return static_cast<qint64>(std::trunc(v));
}

// The whole number a time's hour or minute begins with. A letter ends it,
// so "9:1e3" is one minute past nine, not a thousand minutes.
qint64 leadingWhole(const QString& text)
{
    return wholeOf(platform::ValWithoutExponent(text));
}

// The instant of a date text at a time text, in seconds from 1904: nothing
// when the date does not read or the time has no hour or minute.
struct Instant {
    bool dateRead = false;
    bool timeRead = false;
    double seconds = 0;
};

Instant instantOf(const QString& date, const QString& time)
{
    Instant out;
    const std::optional<platform::XDate> day = platform::XDate::parse(date);
    if (!day)
        return out;
    out.dateRead = true;
    const qint64 hour = TimeGetHour(time);
    const qint64 minute = TimeGetMin(time);
    if (hour < 0 || minute < 0)
        return out;
    out.timeRead = true;
    // Counted in seconds, so any hour or minute carries over as the clock would.
    out.seconds = day->totalSeconds() + static_cast<double>(hour) * 3600.0 + static_cast<double>(minute) * 60.0;
    return out;
}

} // namespace

qint64 TimeGetHour(const QString& time)
{
    if (!time.contains(QLatin1Char(':')))
        return -1;
    QString head = time.left(2);
    head.remove(QLatin1Char(':'));
    qint64 h = leadingWhole(head);
    if (time.contains(QLatin1Char('a'), Qt::CaseInsensitive)) {
        if (h == 12)
            h = 0;
    } else if (time.contains(QLatin1Char('p'), Qt::CaseInsensitive)) {
        if (h != 12)
            h += 12;
    }
    return h;
}

qint64 TimeGetMin(const QString& time)
{
    if (!time.contains(QLatin1Char(':')))
        return -1;
    QString t = time;
    for (const QChar c : {QLatin1Char('a'), QLatin1Char('p'), QLatin1Char('m'), QLatin1Char(' ')})
        t.remove(c, Qt::CaseInsensitive);
    return leadingWhole(t.mid(t.indexOf(QLatin1Char(':')) + 1));
}

Duration TripDuration(const QString& startDate, const QString& startTime, const QString& endDate,
                      const QString& endTime)
{
    Duration d;
    const Instant end = instantOf(endDate, endTime);
    if (!end.dateRead) {
        d.error = TimeError::EndDate;
        return d;
    }
    if (!end.timeRead) {
        d.error = TimeError::EndTime;
        return d;
    }
    const Instant start = instantOf(startDate, startTime);
    if (!start.dateRead) {
        d.error = TimeError::StartDate;
        return d;
    }
    if (!start.timeRead) {
        d.error = TimeError::StartTime;
        return d;
    }
    d.hours = (end.seconds - start.seconds) / 60.0 / 60.0;
    return d;
}

QString TimeErrorText(TimeError error)
{
    switch (error) {
    case TimeError::None: return QString();
    case TimeError::EndDate: return QStringLiteral("End date error, please correct");
    case TimeError::EndTime: return QStringLiteral("End time error, please correct");
    case TimeError::StartDate: return QStringLiteral("Start date error, please correct");
    case TimeError::StartTime: return QStringLiteral("Start time error, please correct");
    }
    return QString();
}

QString TimeGetDiff(const QString& startDate, const QString& startTime, const QString& endDate,
                    const QString& endTime)
{
    const Duration d = TripDuration(startDate, startTime, endDate, endTime);
    if (d.error != TimeError::None) {
        platform::dialogs().msgBox(TimeErrorText(d.error));
        return QString();
    }
    return platform::Str(d.hours);
}

QString OneDecimal(double value)
{
    return platform::FormatNumber(value, QStringLiteral("##0.0"));
}

double StopHours(const QString& hours, const QString& minutes)
{
    return platform::Val(hours) + platform::Val(minutes) / 60.0;
}

Detail TripDetail(const QString& hours, const QString& distance, double stopHours)
{
    Detail d;
    const double h = platform::Val(hours);
    const double dist = platform::Val(distance);
    d.hours = OneDecimal(h);
    d.distance = OneDecimal(dist);
    double running = h - stopHours;
    // Stop minutes add up in sixtieths, which doubles hold only nearly: stops
    // that fill the whole trip would leave a crumb to divide by.
    if (std::fabs(running) < 1e-9)
        running = 0;
    // Stops that take up the whole trip leave no time to divide by.
    if (running != 0)
        d.averageSpeed = OneDecimal(dist / running);
    d.runningTime = OneDecimal(running);
    return d;
}

double TotalDistance(const QStringList& distances)
{
    double sum = 0;
    for (const QString& d : distances)
        sum += platform::Val(d);
    return sum;
}

QString TotalText(double total)
{
    return platform::FormatNumber(total, QStringLiteral("##,###,##00.0"));
}

QList<AuditBreak> OdometerBreaks(const QList<AuditRow>& rows)
{
    QList<AuditBreak> out;
    for (int i = 0; i + 1 < rows.size(); ++i) {
        const qint64 e = wholeOf(platform::Val(rows.at(i).endOdometer));
        const qint64 s = wholeOf(platform::Val(rows.at(i + 1).startOdometer));
        if (e == s)
            continue;
        AuditBreak b;
        b.row = i;
        b.end = e;
        b.start = s;
        b.question = rows.at(i).date + QStringLiteral("  Start OD: ") + QString::number(s)
            + QStringLiteral(",  End   OD: ") + QString::number(e) + QLatin1Char('\n')
            + QStringLiteral("Do you want to continue?");
        out << b;
    }
    return out;
}

} // namespace TripFigures
