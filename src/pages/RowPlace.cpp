#include "pages/RowPlace.h"

#include "platform/widgets/ListBox.h"

namespace {

// Moves the row to `place` among the other rows, which keep their order.
void moveRow(platform::ListBox& list, int row, int place)
{
    // Staying put is no new order: a list whose rows load on demand keeps
    // them waiting.
    if (place != row)
        list.MoveRow(row, place);
}

} // namespace

void PlaceRowByKey(platform::ListBox& list, int row, const std::function<QString(int)>& keyOf, bool descending)
{
    const QString key = keyOf(row);
    PlaceRowAfterEqual(list, row, [&](int i) {
        const int c = keyOf(i).compare(key, Qt::CaseInsensitive);
        return descending ? -c : c;
    });
}

void PlaceRowAfterEqual(platform::ListBox& list, int row, const std::function<int(int other)>& compare)
{
    const int others = list.ListCount() - 1;
    // Mostly a save leaves the row where it was: its neighbours say so
    // without reading the rows between (which a long list may not hold yet).
    if ((row == 0 || compare(row - 1) <= 0) && (row >= others || compare(row + 1) > 0))
        return;
    auto other = [row](int i) { return i < row ? i : i + 1; };
    int lo = 0;
    int hi = others;
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        if (compare(other(mid)) <= 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    moveRow(list, row, lo);
}

void PlaceRowStably(platform::ListBox& list, int row, const std::function<int(int other)>& compare)
{
    if (row < 0 || row >= list.ListCount())
        return;
    const int others = list.ListCount() - 1;
    auto at = [&](int i) { return compare(i < row ? i : i + 1); };
    // Ahead of the row above: after the equal rows it meets there. Behind
    // the row below: before the equal rows it meets there. Otherwise it stays.
    int lo = 0;
    int hi = others;
    if (row > 0 && at(row - 1) > 0) {
        hi = row - 1;
        while (lo < hi) {
            const int mid = (lo + hi) / 2;
            if (at(mid) <= 0)
                lo = mid + 1;
            else
                hi = mid;
        }
    } else if (row < others && at(row) < 0) {
        lo = row + 1;
        while (lo < hi) {
            const int mid = (lo + hi) / 2;
            if (at(mid) < 0)
                lo = mid + 1;
            else
                hi = mid;
        }
    } else {
        return;
    }
    moveRow(list, row, lo);
}
