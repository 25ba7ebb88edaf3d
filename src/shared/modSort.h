#pragma once

// Sorting a list by a column of dates or money amounts. The list compares
// cell texts, so each routine writes a fixed-width key into every cell of the
// column, lets the list sort on the keys and then shows the values again.

#include <QString>
#include <QtGlobal>

namespace platform {
class ListBox;
}

namespace modSort {

// True while a list is being sorted by these routines or by a page's own
// sort; the pages' heading handlers then leave the sort to the list.
extern bool gSortActive;
// The direction the Service page's heading sorts used last (1 or -1).
extern qint64 gSortDirSv;

// Keys whose text order is the order of their values: the date's total
// seconds as "00000000000.0", the amount as "00000000000.000". Negative values
// get "-" and their distance below 1e11, so they come first and in order;
// values beyond the eleven digits share the largest key.
QString DateKey(double totalSeconds);
QString NumberKey(double amount);

// Sort the rows by the dates in `column` (any text ParseDate reads); those
// cells then show the short date, the empty date as an empty cell. A cell
// holding no date keeps its text and sorts by it among the date keys (empty
// first, most other texts after every date). Direction 1 ascending, -1
// descending; the list keeps the column and direction as its sort.
void SortDate(platform::ListBox& list, int column, int direction);
// Sort the rows by the money amounts in `column` (read with KillDSCM, 0 when
// unreadable); the cells then show the amounts with gDolMask3.
void SortNumber(platform::ListBox& list, int column, int direction);

// Back to the values at program start.
void ResetState();

} // namespace modSort
