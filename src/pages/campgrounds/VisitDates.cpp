#include "pages/campgrounds/VisitDates.h"

#include "data/Data.h"
#include "platform/Database.h"
#include "platform/RowReader.h"
#include "platform/XDate.h"
#include "platform/widgets/ListBox.h"

namespace VisitDates {

// Read without the general date reader: nearly every stored date has that
// form, and a list keys thousands of them.
std::optional<qint64> ShortFormSeconds(const QString& text)
{
    const qsizetype n = text.size();
    qsizetype i = 0;
    int part[3] = {0, 0, 0};
    int digits[3] = {0, 0, 0};
    for (int p = 0; p < 3; ++p) {
        while (i < n && digits[p] < 4 && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9')) {
            part[p] = part[p] * 10 + (text[i].unicode() - u'0');
            ++digits[p];
            ++i;
        }
        if (p < 2) {
            if (i >= n || text[i] != QLatin1Char('/'))
                return std::nullopt;
            ++i;
        }
    }
    if (i != n || digits[0] < 1 || digits[0] > 2 || digits[1] < 1 || digits[1] > 2 || digits[2] != 4
        || part[2] < 1904 || !QDate::isValid(part[2], part[0], part[1]))
        return std::nullopt;
    static const qint64 epoch = QDate(1904, 1, 1).toJulianDay();
    return (QDate(part[2], part[0], part[1]).toJulianDay() - epoch) * 86400;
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
