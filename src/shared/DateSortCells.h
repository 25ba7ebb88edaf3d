#pragma once

// Lists filled already in date order: for each row's date text, what a date
// sort of the column would show and order it by, so that a long list is put
// in order once as it is read instead of filled and then sorted. The texts,
// keys and order are those modSort::SortDate gives.

#include <QString>

#include <functional>
#include <vector>

namespace DateSort {

// One date cell: the text the sorted column shows and what it sorts by. A
// date from 1904 on is ordered by its whole seconds alone, as its key would
// order it; every other cell by its key.
struct DateCell {
    QString shown;
    QString key;
    qint64 seconds = -1;   // -1: ordered by the key
    bool isDate = false;   // the text read as a date
};

// A date as SortDate shows and keys it: the short date (empty for the empty
// date) keyed by its seconds; a text that is no date shows as it is and
// is its own key; an empty text stays empty.
DateCell Cell(const QString& text);

// The order a sort of the cells gives (1 ascending, -1 descending; equal
// cells keep their order): element i is the index of the cell that goes
// there.
std::vector<int> Order(const std::vector<DateCell>& cells, int direction);

// How `a` compares with `b` in that order, ascending: below 0 before, 0 equal.
int Compare(const DateCell& a, const DateCell& b);

// The same for dates given as their seconds from 1904 (none negative).
std::vector<int> SecondsOrder(const std::vector<qint64>& seconds, int direction);

// The same for `count` key texts compared as a text sort compares them,
// letter case ignored; keys of the form "00000000000.0" are compared as their
// numbers, which orders them alike.
std::vector<int> KeyOrder(int count, const std::function<const QString&(int)>& keyAt, int direction);

} // namespace DateSort
