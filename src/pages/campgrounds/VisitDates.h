#pragma once

// How the date texts of visits and reservations are read: the key that
// sorts a list of arrival dates oldest first and the nights between arrival
// and departure.

#include <QByteArrayView>
#include <QString>

#include <optional>

namespace VisitDates {

// The total seconds of the date, formatted "00000000000.0"; the text itself
// when it does not read as a date (it then sorts by its own text).
QString SortKey(const QString& dateText);
// The seconds from 1904 of a date in the calendar's short form "M/D/YYYY"
// (from 1904 on), as its sort key counts them; nothing for any other text.
std::optional<qint64> ShortFormSeconds(const QString& text);
// The same read from stored UTF-8 bytes, also telling whether the text is
// the plain form a date column writes back ("3/2/2024": no leading zeros).
struct ShortForm {
    qint64 seconds = 0;
    bool plain = false;
};
std::optional<ShortForm> ReadShortForm(QByteArrayView text);

// The calendar days from arrival to departure (negative when the arrival is
// later); nothing when either text does not read as a date.
std::optional<int> NightCount(const QString& arrival, const QString& departure);

// The nights as the nights field shows them after a typed change: empty when
// either text is empty or no date, or when the departure comes first
// (`reversed` then tells the caller to warn).
QString NightsText(const QString& arrival, const QString& departure, bool* reversed = nullptr);

} // namespace VisitDates
