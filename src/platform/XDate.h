#pragma once

// The program's date: a local date and time of day, counted as
// total seconds from 1 January 1904, 00:00 (the "empty date", whose short
// text is "1/1/1904").
//
// Time is the local wall clock: every day has 86,400 seconds, whatever the
// daylight-saving rules, so adding 86,400 seconds always gives the same
// time of day on the next day and 1 January 2000 is always 3,029,529,600.
//
// Parts can be set one by one and may be out of range; they carry over the
// way the framework normalises them: month 14 is February of the next year,
// month 0 December of the year before, day 31 of a 30-day month the first of
// the next month (31 January "plus one month" is 2 or 3 March), day 0 the
// last day of the month before, hour 24 midnight at the end of the day,
// minute 75 a quarter past the next hour. Parts set one after another are
// carried over together the next time anything is read from the date, so
// setting month 2 and then day 15 on 31 January gives 15 February, while
// reading the day in between (3 March in 2023) and then setting day 15
// gives 15 March. normalize() carries over at once.

#include <QByteArrayView>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringView>

#include <compare>
#include <optional>

namespace platform {

class XDate {
public:
    // The empty date: 1 January 1904, 00:00:00 (total seconds 0). Unlike the
    // framework's "New Date", which holds the current moment: use now().
    XDate() = default;
    // Parts as given, carried over as described above.
    XDate(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

    // The current local date and time, from the clock seam.
    static XDate now();
    // Today at 00:00.
    static XDate today();
    static XDate fromTotalSeconds(double seconds);
    // A QDate at 00:00; an invalid QDate gives the empty date.
    static XDate fromQDate(const QDate& date);
    // The moment in local time (a UTC or offset date-time is converted);
    // an invalid QDateTime gives the empty date.
    static XDate fromQDateTime(const QDateTime& dateTime);

    // Reads a date typed by a user (ParseDate below); nothing on failure.
    static std::optional<XDate> parse(const QString& text);
    // "yyyy-MM-dd" (00:00); surrounding blanks allowed, nothing else.
    static std::optional<XDate> fromSQLDate(const QString& text);
    // "yyyy-MM-dd HH:mm:ss", also with "T" for the blank, without seconds,
    // or date-only (00:00).
    static std::optional<XDate> fromSQLDateTime(const QString& text);

    // Seconds from 1904-01-01 00:00, with any fraction of a second; kept
    // within +-1e14 (about three million years; NaN gives 0).
    double totalSeconds() const;
    void setTotalSeconds(double seconds);

    int year() const;
    int month() const;   // 1 to 12
    int day() const;     // 1 to 31
    int hour() const;    // 0 to 23
    int minute() const;  // 0 to 59
    int second() const;  // 0 to 59, fraction dropped
    int dayOfWeek() const;  // 1 = Sunday to 7 = Saturday
    int dayOfYear() const;  // 1 for 1 January

    void setYear(int year);
    void setMonth(int month);
    void setDay(int day);
    void setHour(int hour);
    void setMinute(int minute);
    void setSecond(int second);  // keeps any fraction of a second
    // Carries over the parts set so far (as reading any value does).
    void normalize() const;

    // "M/d/yyyy", the year with at least four digits: "3/5/2024", "1/1/1904".
    QString shortDate() const;
    // "yyyy-MM-dd".
    QString sqlDate() const;
    // "yyyy-MM-dd HH:mm:ss".
    QString sqlDateTime() const;
    // The list sort key: total seconds formatted "00000000000.0".
    QString sortKey() const;
    // True when the day is 1 January 1904 (the empty date), whatever the time.
    bool isEmptyDate() const;

    QDate toQDate() const;
    QDateTime toQDateTime() const;  // local time

    // Ordered by their moment (total seconds).
    bool operator==(const XDate& other) const { return totalSeconds() == other.totalSeconds(); }
    std::partial_ordering operator<=>(const XDate& other) const
    {
        return totalSeconds() <=> other.totalSeconds();
    }

private:
    struct Fields {
        int year, month, day, hour, minute, second;
        double fraction;  // of a second, 0 <= fraction < 1
    };
    static Fields fieldsOf(double totalSeconds);
    static double secondsOf(const Fields& f);
    const Fields& parts() const;

    // The parts, possibly out of range until the next read carries them
    // over; 1904-01-01 00:00:00 to begin with.
    mutable Fields m_parts{1904, 1, 1, 0, 0, 0, 0.0};
    mutable bool m_pending = false;
};

// Reads a date typed by a user. On success `out` becomes that day at 00:00
// and the result is true; on failure `out` is left exactly as it was.
// Accepted, with blanks around the text and around separators allowed:
// - month/day/year with "/", "-" or "." (one kind per text): 3/5/24,
//   03/05/2024, 3-5-2024, 3.5.2024;
// - year-month-day with a four-digit year first: 2024-03-05, 2024/3/5;
// - an English month name or its three-letter abbreviation ("Sept" too)
//   with a day and a year, in either order, an optional leading weekday
//   and commas: "March 5, 2024", "Mar 5 2024", "5 March 2024", "5-Mar-24",
//   "Tuesday, March 5, 2024".
// A year of one or two digits falls in the hundred years that start 80 years
// before the current year (in 2026: 46 to 99 give 1946 to 1999, 00 to 45
// give 2000 to 2045); a year of three digits is refused. Month and day must
// exist (2/30/2024 and 13/1/2024 are refused). Texts with a time, a missing
// year or anything else are refused.
bool ParseDate(const QString& text, XDate& out);

// The form the date fields write, "M/D/YYYY" (one or two digits for month
// and day, four for the year, nothing else, no blanks), read without the
// general reader, which reads it alike: long lists read thousands, from text
// or straight from stored bytes. Nothing for another form or a day the
// calendar does not have.
struct ShortDate {
    int year = 0;
    int month = 0;
    int day = 0;
    // Written back alike by shortDate(): no leading zero in month or day.
    bool plain = false;
    // Seconds from 1 January 1904 to the day's 00:00.
    qint64 totalSeconds() const;
};
std::optional<ShortDate> ReadShortDate(QStringView text);
std::optional<ShortDate> ReadShortDate(QByteArrayView utf8);

// The list sort key of whole seconds, as sortKey() writes it:
// "00000000000.0" (kSortKeyPattern), with "-" before a date before 1904.
QString SortKeyOfSeconds(qint64 seconds);
inline const QString kSortKeyPattern = QStringLiteral("00000000000.0");

} // namespace platform
