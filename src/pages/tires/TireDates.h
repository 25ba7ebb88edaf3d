#pragma once

// How a tire's age is worked out: the week and year of its DOT digits give
// the day it was made, its life in years gives the day to replace it by, and
// from that day on the tire is due.

#include "platform/XDate.h"

#include <QString>


namespace TireDates {

// The week and year digits of a DOT code ("2319": week "23" of 2019).
struct DotParts {
    QString week;
    QString year;
    bool operator==(const DotParts&) const = default;
};
// The week is the first two characters of the trimmed text, the year its
// last two ("2319": week "23" of 2019; "123": "12" and "23"; "5": "5" and
// "5"). Characters are whole ones: a pair of UTF-16 halves is never split.
DotParts SplitDot(const QString& dotText);

struct TireDate {
    bool known = false;       // false: the year text makes no date; the texts are empty
    QString madeOn;           // short date, four-digit year
    QString replaceBy;        // short date, four-digit year
    double replaceBySeconds = 0;
    bool due = false;         // `now` is past the replace-by moment
};

// Made on 1 January 20YY plus the weeks; replace by the made-on day plus
// the life in 52-week years. Week and life count by their leading number
// (0 when there is none, fractions allowed). A year text that does not
// make a date with "1/1/20" in front of it gives an unknown date.
TireDate Compute(const QString& year, const QString& week, const QString& life, const platform::XDate& now);

} // namespace TireDates
