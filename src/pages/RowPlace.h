#pragma once

// Where a row just written goes in a list kept in a key's order: after the
// last other row whose key is not greater (letter case aside), the other
// rows keeping their order. Saves use it instead of sorting the whole list.

#include <QString>

#include <functional>

namespace platform {
class ListBox;
}

// `keyOf` gives a row's key; `descending` turns the order round.
void PlaceRowByKey(platform::ListBox& list, int row, const std::function<QString(int)>& keyOf, bool descending = false);
