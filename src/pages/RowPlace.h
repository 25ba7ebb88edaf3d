#pragma once

// Where a row just written goes in a list kept in order, the other rows
// keeping theirs: by a key, or where a stable sort would put it. Saves use
// it instead of sorting the whole list.

#include <QString>

#include <functional>

namespace platform {
class ListBox;
}

// After the last other row whose key is not greater (letter case aside).
// `keyOf` gives a row's key; `descending` turns the order round.
void PlaceRowByKey(platform::ListBox& list, int row, const std::function<QString(int)>& keyOf, bool descending = false);
// The same by a comparison: `compare` gives how another row stands to the
// row in the list's order (below 0: before it).
void PlaceRowAfterEqual(platform::ListBox& list, int row, const std::function<int(int other)>& compare);

// Where a stable sort of the list would put the row, the others being in
// order already: among rows equal to it, it keeps its place. `compare` gives
// how another row stands to it in the list's order (below 0: before it).
void PlaceRowStably(platform::ListBox& list, int row, const std::function<int(int other)>& compare);
