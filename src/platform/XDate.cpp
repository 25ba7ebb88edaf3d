/*
 * Keeps a calendar date and time as separate parts and converts it to and from seconds since
 * 1904-01-01, Qt's date types, SQL text and the month/day/year text people type. The setters store
 * any number as given and only mark the parts as pending; the next read goes through parts(),
 * where normalize() carries values that are out of range into the neighbouring parts. All calendar
 * arithmetic rests on daysFromCivil and civilFromDays, which count days from 1970. ParseDate tries
 * the strict ReadShortDate first and breaks the text into tokens only when that fails.
 */
#include "platform/XDate.h"

#include "platform/NumberFormat.h"
#include "platform/Seams.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <vector>

namespace platform {

namespace {

// Seconds are counted on the date and time as written, so a day has this length even where local
// clocks change.
constexpr qint64 kSecondsPerDay = 86400;
// The Julian day number of 1970-01-01: the step between QDate's day count and the one used here.
constexpr qint64 kJulianDayOf1970 = 2440588;
// Total seconds are kept within about three million years of 1904, far
// beyond any date the program meets, so every part fits an int.
constexpr double kSecondsLimit = 1e14;

// Division rounded down, where C++ rounds toward zero: floorDiv(-1, 400) is -1, not 0. Years and
// days before the start of a count depend on it, as the remainder taken from it is then never
// negative. b must not be 0.
qint64 floorDiv(qint64 a, qint64 b)
{
    qint64 q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

// Days from 1970-01-01 to a date of the proleptic Gregorian calendar
// (H. Hinnant's days_from_civil); month 1 to 12.
qint64 daysFromCivil(qint64 y, qint64 m, qint64 d)
{
    // The year is made to begin in March, so the leap day comes last and shifts no month after it.
    y -= m <= 2;
    const qint64 era = floorDiv(y, 400);
    const qint64 yoe = y - era * 400;
    // Day within the March year. (153 * months + 2) / 5 gives the days before a month: 0 for
    // March, 31 for April, 61 for May.
    const qint64 doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const qint64 doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 146097 days make 400 years, and 719468 is the distance from 0000-03-01 to 1970-01-01. For
    // 1970-01-01, era is 4, yoe 369, doy 306 and doe 135080: 584388 + 135080 - 719468 = 0.
    return era * 146097 + doe - 719468;
}

// The inverse of daysFromCivil, undone step by step: 400-year era, year in it, day in the March
// year, then month and day. The two must be changed together.
void civilFromDays(qint64 z, qint64* y, qint64* m, qint64* d)
{
    z += 719468;
    const qint64 era = floorDiv(z, 146097);
    const qint64 doe = z - era * 146097;
    // Takes out the leap days before dividing by 365. Day 1460, the leap day that ends the fourth
    // year, gives (1460 - 1) / 365 = 3; without the correction it would fall into year 4.
    const qint64 yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const qint64 doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const qint64 mp = (5 * doy + 2) / 153;
    *d = doy - (153 * mp + 2) / 5 + 1;
    *m = mp < 10 ? mp + 3 : mp - 9;
    *y = yoe + era * 400 + (*m <= 2);
}

// Day zero of totalSeconds(): -24107, as 66 years with 17 leap days lie between 1904 and 1970.
const qint64 kEpochDays = daysFromCivil(1904, 1, 1);  // in days from 1970

// Year 0 exists in this calendar and is a leap year; 1900 is not one, 2000 is.
bool isLeap(qint64 y)
{
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// m must be 1 to 12, as it indexes the table. Callers test the month earlier in the same
// condition, and that order has to stay.
int daysInMonth(qint64 y, int m)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && isLeap(y) ? 29 : days[m - 1];
}

// The sign is not counted in the width: -5 at width 4 becomes "-0005".
QString pad(qint64 v, int width)
{
    if (v < 0)
        return QLatin1Char('-') + QString::number(-v).rightJustified(width, QLatin1Char('0'));
    return QString::number(v).rightJustified(width, QLatin1Char('0'));
}

// Writes v (0 or more) into `out` as at least `width` digits; the end.
char16_t* writeDigits(char16_t* out, qint64 v, int width)
{
    char16_t digits[20];
    int n = 0;
    // Digits come out lowest first and are copied back to front below. The loop runs at least
    // once, so 0 still gives a digit.
    do {
        digits[n++] = char16_t(u'0' + v % 10);
        v /= 10;
    } while (v > 0);
    for (; width > n; --width)
        *out++ = u'0';
    while (n > 0)
        *out++ = digits[--n];
    return out;
}

// ---- User date reading ------------------------------------------------------

template <typename Char>
std::optional<ShortDate> readShortDate(const Char* p, qsizetype n)
{
    // "1/2/2024" is the shortest text accepted and "12/31/2024" the longest.
    if (n < 8 || n > 10)
        return std::nullopt;
    int parts[3] = {0, 0, 0};
    int digits[3] = {0, 0, 0};
    int part = 0;
    bool plain = true;
    for (qsizetype i = 0; i < n; ++i) {
        const auto c = char16_t(p[i]);
        if (c >= u'0' && c <= u'9') {
            // plain ends up false when month or day starts with a zero, that is, when shortDate()
            // would write the date differently: "01/02/2024" is read, but is not plain.
            if (digits[part] == 0 && c == u'0' && part < 2)
                plain = false;
            parts[part] = parts[part] * 10 + (c - u'0');
            ++digits[part];
        } else if (c == u'/' && part < 2) {
            ++part;
        } else {
            return std::nullopt;
        }
    }
    if (part != 2 || digits[0] < 1 || digits[0] > 2 || digits[1] < 1 || digits[1] > 2 || digits[2] != 4)
        return std::nullopt;
    const int month = parts[0], day = parts[1], year = parts[2];
    if (year <= 0 || month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month))
        return std::nullopt;
    return ShortDate{year, month, day, plain};
}

struct DateToken {
    enum Kind { Number, Word } kind;
    QString text;
    QString separatorBefore;  // separator characters before it, blanks removed
};

// Month 1 to 12 for an English month name, its three-letter abbreviation or
// any longer beginning of it ("Sept"); 0 otherwise.
int monthOfWord(const QString& word)
{
    static const char* const names[] = {"january", "february", "march",     "april",   "may",      "june",
                                        "july",    "august",   "september", "october", "november", "december"};
    // Three letters are the least that tell the months apart, as in "jun" and "jul". A word longer
    // than the name, such as "marchs", does not match.
    const QString w = word.toLower();
    if (w.size() < 3)
        return 0;
    for (int i = 0; i < 12; ++i)
        if (QLatin1String(names[i]).startsWith(w))
            return i + 1;
    return 0;
}

bool isWeekdayWord(const QString& word)
{
    static const char* const names[] = {"sunday", "monday", "tuesday", "wednesday", "thursday", "friday", "saturday"};
    const QString w = word.toLower();
    if (w.size() < 3)
        return false;
    for (const char* n : names)
        if (QLatin1String(n).startsWith(w))
            return true;
    return false;
}

// Splits text into runs of ASCII digits and letters, so "4Mar2024" gives three tokens. Separators
// go with the token after them, and those after the last token go to trailing. Any other character
// fails the whole text.
bool tokenize(const QString& text, std::vector<DateToken>* tokens, QString* trailing)
{
    QString separators;
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text[i];
        if (c >= u'0' && c <= u'9') {
            qsizetype j = i;
            while (j < text.size() && text[j] >= u'0' && text[j] <= u'9')
                ++j;
            tokens->push_back({DateToken::Number, text.mid(i, j - i), separators});
            separators.clear();
            i = j;
        } else if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')) {
            qsizetype j = i;
            while (j < text.size() && ((text[j] >= u'a' && text[j] <= u'z') || (text[j] >= u'A' && text[j] <= u'Z')))
                ++j;
            tokens->push_back({DateToken::Word, text.mid(i, j - i), separators});
            separators.clear();
            i = j;
        } else if (c == u'/' || c == u'-' || c == u'.' || c == u',') {
            separators += c;
            ++i;
        } else if (c.isSpace()) {
            // Blanks leave no trace in the separators, so "3 / 4 / 2024" reads like "3/4/2024".
            ++i;
        } else {
            return false;
        }
    }
    *trailing = separators;
    return true;
}

// The year of a year text: four digits as written, one or two digits in the
// hundred years that begin 80 years before the current year; 0 when refused.
qint64 yearOf(const QString& digits)
{
    const qint64 value = digits.toLongLong();
    if (digits.size() == 4)
        return value >= 1 ? value : 0;
    if (digits.size() > 2)
        return 0;
    const qint64 current = XDate::now().year();
    const qint64 start = current - 80;
    // Puts the two digits into the century of the window's start, then moves a year that falls
    // before the window up by 100. In 2025 the window starts at 1945: 45 gives 1945, while 44
    // gives 1944 and so 2044.
    qint64 year = floorDiv(start, 100) * 100 + value;
    if (year < start)
        year += 100;
    return year;
}

// Checks the length only, which also keeps toInt() from overflowing; ParseDate tests the range at
// its end.
bool dayOrMonthDigits(const QString& digits)
{
    return digits.size() >= 1 && digits.size() <= 2;
}

} // namespace

// ---- Construction -------------------------------------------------------------

XDate::XDate(int year, int month, int day, int hour, int minute, int second)
    : m_parts{year, month, day, hour, minute, second, 0.0}, m_pending(true)
{
}

XDate XDate::now()
{
    return fromQDateTime(clock().now());
}

XDate XDate::today()
{
    XDate d = now();
    // The setters leave the fraction alone, so it is cleared separately below; otherwise today()
    // would keep the milliseconds of now().
    d.setHour(0);
    d.setMinute(0);
    d.setSecond(0);
    d.m_parts.fraction = 0;
    return d;
}

XDate XDate::fromTotalSeconds(double seconds)
{
    XDate d;
    d.setTotalSeconds(seconds);
    return d;
}

XDate XDate::fromQDate(const QDate& date)
{
    XDate d;
    if (!date.isValid())
        return d;
    qint64 y, m, day;
    // Goes by day number, not by QDate's year, because QDate has no year 0 and this calendar does.
    civilFromDays(date.toJulianDay() - kJulianDayOf1970, &y, &m, &day);
    d.m_parts = Fields{int(y), int(m), int(day), 0, 0, 0, 0.0};
    return d;
}

XDate XDate::fromQDateTime(const QDateTime& dateTime)
{
    if (!dateTime.isValid())
        return XDate();
    // The parts hold local time, whatever time zone the value came in; toQDateTime() reads them
    // back as local.
    const QDateTime local = dateTime.toLocalTime();
    XDate d = fromQDate(local.date());
    const QTime t = local.time();
    d.m_parts.hour = t.hour();
    d.m_parts.minute = t.minute();
    d.m_parts.second = t.second();
    d.m_parts.fraction = t.msec() / 1000.0;
    return d;
}

std::optional<XDate> XDate::parse(const QString& text)
{
    XDate d;
    if (!ParseDate(text, d))
        return std::nullopt;
    return d;
}

std::optional<XDate> XDate::fromSQLDate(const QString& text)
{
    static const QRegularExpression re(QStringLiteral("^\\s*(\\d{4})-(\\d{1,2})-(\\d{1,2})\\s*$"));
    const auto m = re.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const int y = m.captured(1).toInt(), mo = m.captured(2).toInt(), d = m.captured(3).toInt();
    // Year 0000 passes here, while ParseDate refuses it.
    if (mo < 1 || mo > 12 || d < 1 || d > daysInMonth(y, mo))
        return std::nullopt;
    return XDate(y, mo, d);
}

std::optional<XDate> XDate::fromSQLDateTime(const QString& text)
{
    static const QRegularExpression re(QStringLiteral(
        "^\\s*(\\d{4})-(\\d{1,2})-(\\d{1,2})(?:[ T](\\d{1,2}):(\\d{2})(?::(\\d{2})(\\.\\d+)?)?)?\\s*$"));
    const auto m = re.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const int y = m.captured(1).toInt(), mo = m.captured(2).toInt(), d = m.captured(3).toInt();
    // Groups that did not take part are empty and read as 0, so a date alone means midnight and
    // "10:30" means 10:30:00.
    const int h = m.captured(4).toInt(), mi = m.captured(5).toInt(), s = m.captured(6).toInt();
    if (mo < 1 || mo > 12 || d < 1 || d > daysInMonth(y, mo) || h > 23 || mi > 59 || s > 59)
        return std::nullopt;
    XDate out(y, mo, d, h, mi, s);
    if (m.hasCaptured(7))
        out.m_parts.fraction = Val(m.captured(7));
    return out;
}

// ---- Seconds and parts --------------------------------------------------------

double XDate::secondsOf(const Fields& f)
{
    // Every part fits an int, so none of these sums can overflow.
    const qint64 months = qint64(f.year) * 12 + (f.month - 1);
    // Carries months into years, in both directions: month 14 of 2023 becomes February 2024, and
    // month 0 of 2024 becomes December 2023.
    const qint64 y = floorDiv(months, 12);
    const qint64 m = months - y * 12 + 1;
    // Days are counted on from the first of the month, so day 0 is the last day of the month
    // before, and February 31, 2024 becomes March 2.
    const qint64 days = daysFromCivil(y, m, 1) - kEpochDays + (f.day - 1);
    const qint64 secs = days * kSecondsPerDay + qint64(f.hour) * 3600 + qint64(f.minute) * 60 + f.second;
    return double(secs) + f.fraction;
}

XDate::Fields XDate::fieldsOf(double totalSeconds)
{
    // NaN becomes 0, the start of 1904, and infinities become the limit, since converting them to
    // an integer below would be undefined.
    if (!std::isfinite(totalSeconds))
        totalSeconds = std::isnan(totalSeconds) ? 0.0 : (totalSeconds > 0 ? kSecondsLimit : -kSecondsLimit);
    totalSeconds = std::clamp(totalSeconds, -kSecondsLimit, kSecondsLimit);
    // Rounding down keeps the time of day positive: -1 second is day -1 with 86399 left,
    // 1903-12-31 23:59:59.
    qint64 days = qint64(std::floor(totalSeconds / kSecondsPerDay));
    double rest = totalSeconds - double(days) * kSecondsPerDay;
    if (rest < 0)
        rest = 0;
    // Rounding can make the rest a full day: a tiny negative total gives day -1 and exactly 86400,
    // which is midnight of day 0.
    if (rest >= kSecondsPerDay) {
        ++days;
        rest -= kSecondsPerDay;
    }
    const qint64 whole = qint64(std::floor(rest));
    qint64 y, m, d;
    civilFromDays(days + kEpochDays, &y, &m, &d);
    return Fields{int(y), int(m), int(d), int(whole / 3600), int(whole / 60 % 60), int(whole % 60),
                  rest - double(whole)};
}

const XDate::Fields& XDate::parts() const
{
    normalize();
    return m_parts;
}

// Const, yet it rewrites the parts, so even a getter may change the object while a change is
// pending.
void XDate::normalize() const
{
    if (!m_pending)
        return;
    m_pending = false;
    // Whole-second parts already in range (a date just read) stay as they are.
    const Fields& f = m_parts;
    // The year bounds lie well inside kSecondsLimit, so dates that skip the conversion would not
    // have been clamped by it either.
    if (f.year > -1000000 && f.year < 1000000 && f.month >= 1 && f.month <= 12 && f.day >= 1
        && f.day <= daysInMonth(f.year, f.month) && f.hour >= 0 && f.hour < 24 && f.minute >= 0 && f.minute < 60
        && f.second >= 0 && f.second < 60 && f.fraction == 0)
        return;
    m_parts = fieldsOf(secondsOf(m_parts));
}

double XDate::totalSeconds() const
{
    return secondsOf(parts());
}

void XDate::setTotalSeconds(double seconds)
{
    m_parts = fieldsOf(seconds);
    m_pending = false;
}

int XDate::year() const { return parts().year; }
int XDate::month() const { return parts().month; }
int XDate::day() const { return parts().day; }
int XDate::hour() const { return parts().hour; }
int XDate::minute() const { return parts().minute; }
int XDate::second() const { return parts().second; }

int XDate::dayOfWeek() const
{
    const Fields& f = parts();
    const qint64 days1970 = daysFromCivil(f.year, f.month, f.day);
    // Sunday is 1 and Saturday 7: day 0 gives 4 + 1 = 5, a Thursday. floorDiv keeps days before
    // 1970 in the same range.
    return int(days1970 + 4 - floorDiv(days1970 + 4, 7) * 7) + 1;  // 1970-01-01 was a Thursday
}

int XDate::dayOfYear() const
{
    const Fields& f = parts();
    return int(daysFromCivil(f.year, f.month, f.day) - daysFromCivil(f.year, 1, 1) + 1);
}

void XDate::setYear(int year)
{
    m_parts.year = year;
    m_pending = true;
}

// Nothing is carried until the next read, so reading between two setters can change the result.
// From January 31, 2024, setMonth(2) then setDay(15) gives February 15; with a getter called in
// between, the date has already become March 2 and ends as March 15.
void XDate::setMonth(int month)
{
    m_parts.month = month;
    m_pending = true;
}

void XDate::setDay(int day)
{
    m_parts.day = day;
    m_pending = true;
}

void XDate::setHour(int hour)
{
    m_parts.hour = hour;
    m_pending = true;
}

void XDate::setMinute(int minute)
{
    m_parts.minute = minute;
    m_pending = true;
}

void XDate::setSecond(int second)
{
    m_parts.second = second;
    m_pending = true;
}

// ---- Texts ----------------------------------------------------------------------

QString XDate::shortDate() const
{
    const Fields& f = parts();
    // writeDigits takes no negative numbers, so these years go through pad().
    if (f.year < 0)
        return QString::number(f.month) + QLatin1Char('/') + QString::number(f.day) + QLatin1Char('/') + pad(f.year, 4);
    // Written in place: lists show thousands of these.
    char16_t buf[32];
    char16_t* end = writeDigits(buf, f.month, 1);
    *end++ = u'/';
    end = writeDigits(end, f.day, 1);
    *end++ = u'/';
    end = writeDigits(end, f.year, 4);
    return QString(reinterpret_cast<const QChar*>(buf), end - buf);
}

QString XDate::sqlDate() const
{
    const Fields& f = parts();
    return pad(f.year, 4) + QLatin1Char('-') + pad(f.month, 2) + QLatin1Char('-') + pad(f.day, 2);
}

// The fraction of a second is dropped, not rounded.
QString XDate::sqlDateTime() const
{
    const Fields& f = parts();
    return sqlDate() + QLatin1Char(' ') + pad(f.hour, 2) + QLatin1Char(':') + pad(f.minute, 2) + QLatin1Char(':')
        + pad(f.second, 2);
}

// Both ways of writing the key must give the same form, or rows with and without a fraction would
// not sort together.
QString XDate::sortKey() const
{
    const double seconds = totalSeconds();
    // Whole seconds (every date without a fraction) are written in place, as
    // the pattern writes them: lists make one key per row.
    if (seconds == std::trunc(seconds) && std::fabs(seconds) < 1e15)
        return SortKeyOfSeconds(qint64(seconds));
    return FormatNumber(seconds, kSortKeyPattern);
}

// The time of day does not count: any time on 1904-01-01 is still the empty date.
bool XDate::isEmptyDate() const
{
    const Fields& f = parts();
    return f.year == 1904 && f.month == 1 && f.day == 1;
}

QDate XDate::toQDate() const
{
    const Fields& f = parts();
    return QDate::fromJulianDay(daysFromCivil(f.year, f.month, f.day) + kJulianDayOf1970);
}

QDateTime XDate::toQDateTime() const
{
    const Fields& f = parts();
    // Rounds to the nearest millisecond but stops at 999: a fraction of 0.9996 would give 1000,
    // which QTime does not accept.
    const int msec = qMin(999, int(std::floor(f.fraction * 1000.0 + 0.5)));
    return QDateTime(toQDate(), QTime(f.hour, f.minute, f.second, msec), Qt::LocalTime);
}

// ---- ParseDate ----------------------------------------------------------------------

bool ParseDate(const QString& text, XDate& out)
{
    // The form most stored dates have first, at once.
    if (const std::optional<ShortDate> d = ReadShortDate(QStringView(text))) {
        out = XDate(d->year, d->month, d->day);
        // Settles the parts now, so later reads of the date have nothing to rewrite. out is left
        // untouched whenever this function returns false.
        out.normalize();
        return true;
    }
    std::vector<DateToken> tokens;
    QString trailing;
    if (!tokenize(text, &tokens, &trailing) || tokens.empty())
        return false;

    qint64 year = 0;
    int month = 0, day = 0;
    bool hasWord = false;
    for (const DateToken& t : tokens)
        hasWord = hasWord || t.kind == DateToken::Word;

    if (!hasWord) {
        // Numbers only: M/D/Y or Y-M-D, one separator kind, no separator at
        // either end.
        if (tokens.size() != 3 || !tokens[0].separatorBefore.isEmpty() || !trailing.isEmpty())
            return false;
        const QString sep1 = tokens[1].separatorBefore, sep2 = tokens[2].separatorBefore;
        // Mixed separators as in "3/4-2024" are refused, and so is "3 4 2024", since blanks leave
        // the separator empty.
        if (sep1.size() != 1 || sep1 != sep2 || sep1 == QLatin1String(","))
            return false;
        const QString& a = tokens[0].text;
        const QString& b = tokens[1].text;
        const QString& c = tokens[2].text;
        // A first number of four digits means year, month, day, whichever separator is used;
        // otherwise the month comes first.
        if (a.size() == 4) {
            if (!dayOrMonthDigits(b) || !dayOrMonthDigits(c))
                return false;
            year = yearOf(a);
            month = b.toInt();
            day = c.toInt();
        } else {
            if (!dayOrMonthDigits(a) || !dayOrMonthDigits(b))
                return false;
            month = a.toInt();
            day = b.toInt();
            year = yearOf(c);
        }
    } else {
        // With a month name: an optional weekday first, then the month and
        // two numbers (day, year), the month first or second.
        std::size_t first = 0;
        // A leading weekday is skipped without being compared with the date. Separators are not
        // checked in this branch, so "Mon, March 4, 2024" and "4-March-2024" both pass.
        if (tokens[0].kind == DateToken::Word && monthOfWord(tokens[0].text) == 0) {
            if (!isWeekdayWord(tokens[0].text))
                return false;
            first = 1;
        }
        if (tokens.size() - first != 3)
            return false;
        const DateToken& t0 = tokens[first];
        const DateToken& t1 = tokens[first + 1];
        const DateToken& t2 = tokens[first + 2];
        QString dayText, yearText;
        if (t0.kind == DateToken::Word && t1.kind == DateToken::Number && t2.kind == DateToken::Number) {
            month = monthOfWord(t0.text);
            dayText = t1.text;
            yearText = t2.text;
        } else if (t0.kind == DateToken::Number && t1.kind == DateToken::Word && t2.kind == DateToken::Number) {
            month = monthOfWord(t1.text);
            dayText = t0.text;
            yearText = t2.text;
        } else {
            return false;
        }
        // Month is 0 when the word names no month. "2024 March 4" also ends here, because its
        // first number is taken as the day.
        if (month == 0 || !dayOrMonthDigits(dayText))
            return false;
        day = dayText.toInt();
        year = yearOf(yearText);
    }

    // Also catches the 0 that yearOf() returns for a refused year.
    if (year <= 0 || month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month))
        return false;
    out = XDate(int(year), month, day);
    out.normalize();
    return true;
}

// Equals XDate::totalSeconds() for midnight of the same date, without building an XDate; negative
// before 1904.
qint64 ShortDate::totalSeconds() const
{
    return (daysFromCivil(year, month, day) - kEpochDays) * 86400;
}

std::optional<ShortDate> ReadShortDate(QStringView text)
{
    return readShortDate(text.utf16(), text.size());
}

std::optional<ShortDate> ReadShortDate(QByteArrayView utf8)
{
    // Bytes of characters beyond ASCII match neither a digit nor a slash, even where char is
    // signed, so such text is refused.
    return readShortDate(utf8.data(), utf8.size());
}

QString SortKeyOfSeconds(qint64 seconds)
{
    // Written in place: lists make one key per row.
    char16_t buf[32];
    char16_t* end = buf;
    if (seconds < 0)
        *end++ = u'-';
    // The sign goes first and is not counted in the 11 digits. 2000-01-01 is 35064 days after the
    // start, 3029529600 seconds, and gives "03029529600.0".
    end = writeDigits(end, seconds < 0 ? -seconds : seconds, 11);
    *end++ = u'.';
    *end++ = u'0';
    return QString(reinterpret_cast<const QChar*>(buf), end - buf);
}

} // namespace platform
