#pragma once

// The Trip Log's arithmetic, apart from any control: reading the times a user
// types, a trip's hours from its two dates and times, the running time and
// average speed of a shown trip, the total of selected trips and the breaks
// in the odometer chain. Plain functions, so each rule can be checked alone.

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace TripFigures {

// The hour of a time text on a 24-hour scale, or -1 when it holds no ":".
// The hour comes from the text's first two characters; an "a" anywhere makes
// it a morning time (12 becomes 0), else a "p" an afternoon time (12 added,
// except to 12).
qint64 TimeGetHour(const QString& time);
// The minute: what follows the first ":" once the am/pm letters and blanks
// are gone; -1 when the text holds no ":".
qint64 TimeGetMin(const QString& time);

// What stopped a duration, the end checked first.
enum class TimeError { None, EndDate, EndTime, StartDate, StartTime };

struct Duration {
    TimeError error = TimeError::None;
    double hours = 0;   // end instant minus start instant
};

// The hours from the start date and time to the end date and time. Hours
// of 24 or more and minutes of 60 or more carry over (24:00 is the next
// day's 00:00).
Duration TripDuration(const QString& startDate, const QString& startTime, const QString& endDate,
                      const QString& endTime);
// The message of an error ("End date error, please correct"), empty for None.
QString TimeErrorText(TimeError error);
// The same duration as number text; after an error the message has been
// shown and the result is empty.
QString TimeGetDiff(const QString& startDate, const QString& startTime, const QString& endDate,
                    const QString& endTime);

// A number as the page shows hours, distances and speeds ("##0.0").
QString OneDecimal(double value);

// One stop's time in hours: its hours text plus its minutes text over 60,
// each read by its leading number.
double StopHours(const QString& hours, const QString& minutes);

// The figures of a shown trip from its stored hours and distance texts and
// the total time of its stops.
struct Detail {
    QString hours;        // "##0.0"
    QString distance;     // "##0.0"
    QString runningTime;  // hours less the stops, "##0.0"
    QString averageSpeed; // distance over running time, "##0.0"; empty for no running time
};
Detail TripDetail(const QString& hours, const QString& distance, double stopHours);

// The sum of distance texts, each read by its leading number.
double TotalDistance(const QStringList& distances);
// The total as the "Total Distance" box shows it ("##,###,##00.0").
QString TotalText(double total);

// One trip of the audit: the date shown in a break's question and its two
// readings as the list holds them.
struct AuditRow {
    QString date;
    QString startOdometer;
    QString endOdometer;
};
// Where the chain breaks: row i ends at another whole reading than row i + 1
// starts at.
struct AuditBreak {
    int row = 0;   // the earlier trip
    qint64 end = 0;
    qint64 start = 0;
    QString question;   // the text asked for the break
};
QList<AuditBreak> OdometerBreaks(const QList<AuditRow>& rows);

// The message that ends an audit without breaks.
inline const char* const kNoProblem = "Found no problem.";

} // namespace TripFigures
