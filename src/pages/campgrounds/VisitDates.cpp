#include "pages/campgrounds/VisitDates.h"

#include "data/Data.h"
#include "platform/Database.h"
#include "platform/RowReader.h"
#include "platform/XDate.h"
#include "platform/widgets/ListBox.h"

namespace VisitDates {

namespace {

// The days from 1 Jan 1904 to a date of the Gregorian calendar from 1904 on,
// by arithmetic; nothing for a day the month does not have.
std::optional<qint64> daysFrom1904(int year, int month, int day)
{
    static constexpr int kMonthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12 || day < 1)
        return std::nullopt;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    if (day > kMonthDays[month - 1] + (month == 2 && leap ? 1 : 0))
        return std::nullopt;
    // Counted from March, so that a leap day ends its year.
    const int y = month <= 2 ? year - 1 : year;
    const int m = month <= 2 ? month + 9 : month - 3;
    const qint64 civil = qint64(y) * 365 + y / 4 - y / 100 + y / 400 + (153 * m + 2) / 5 + day - 1;
    static constexpr qint64 k1904 = 1903LL * 365 + 1903 / 4 - 1903 / 100 + 1903 / 400 + (153 * 10 + 2) / 5;
    return civil - k1904;
}

// Read without the general date reader: nearly every stored date has that
// form, and a list keys thousands of them.
template <typename Char>
std::optional<ShortForm> readShortForm(const Char* text, qsizetype n)
{
    qsizetype i = 0;
    int part[3] = {0, 0, 0};
    int digits[3] = {0, 0, 0};
    bool plain = true;
    for (int p = 0; p < 3; ++p) {
        if (i < n && text[i] == Char('0'))
            plain = false;
        while (i < n && digits[p] < 4 && text[i] >= Char('0') && text[i] <= Char('9')) {
            part[p] = part[p] * 10 + int(text[i] - Char('0'));
            ++digits[p];
            ++i;
        }
        if (p < 2) {
            if (i >= n || text[i] != Char('/'))
                return std::nullopt;
            ++i;
        }
    }
    if (i != n || digits[0] < 1 || digits[0] > 2 || digits[1] < 1 || digits[1] > 2 || digits[2] != 4
        || part[2] < 1904)
        return std::nullopt;
    const std::optional<qint64> days = daysFrom1904(part[2], part[0], part[1]);
    if (!days)
        return std::nullopt;
    return ShortForm{*days * 86400, plain};
}

} // namespace

std::optional<qint64> ShortFormSeconds(const QString& text)
{
    const std::optional<ShortForm> form = readShortForm(text.utf16(), text.size());
    return form ? std::optional<qint64>(form->seconds) : std::nullopt;
}

std::optional<ShortForm> ReadShortForm(QByteArrayView text)
{
    return readShortForm(text.data(), text.size());
}

QString SortKey(const QString& dateText)
{
    if (const std::optional<qint64> seconds = ShortFormSeconds(dateText))
        return QString::number(*seconds).rightJustified(11, QLatin1Char('0')) + QStringLiteral(".0");
    platform::XDate date;
    if (!platform::ParseDate(dateText, date))
        return dateText;
    return date.sortKey();
}

bool ListArrivalDates(const QString& table, const QString& campground, platform::ListBox& list)
{
    platform::Database& db = *Data::MainDB;
    {
        platform::ListBox::Appender add(list);
        platform::RowReader rs(db, QStringLiteral("SELECT tfArrivalDate FROM ") + table
                                       + QStringLiteral(" WHERE campground = ?"));
        rs.bindText(0, campground);
        while (rs.next()) {
            QString* cells = add.Add();
            cells[0] = rs.text(0);
            cells[1] = SortKey(cells[0]);
        }
    }
    if (db.error())
        return false;
    list.SetSortedColumn(1);
    list.SetColumnSortDirection(1, 1);
    list.Sort();
    return true;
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
