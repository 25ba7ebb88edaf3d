#include "pages/RowPlace.h"

#include "platform/widgets/ListBox.h"

#include <vector>

namespace {

// Moves the row to `place` among the other rows, which keep their order.
void moveRow(platform::ListBox& list, int row, int place)
{
    // Staying put is no new order: a list whose rows load on demand keeps
    // them waiting.
    if (place == row)
        return;
    const int others = list.ListCount() - 1;
    std::vector<int> order;
    order.reserve(std::size_t(list.ListCount()));
    for (int i = 0; i < others; ++i) {
        if (i == place)
            order.push_back(row);
        order.push_back(i < row ? i : i + 1);
    }
    if (place == others)
        order.push_back(row);
    list.SetOrder(order);
}

} // namespace

void PlaceRowByKey(platform::ListBox& list, int row, const std::function<QString(int)>& keyOf, bool descending)
{
    const QString key = keyOf(row);
    const int others = list.ListCount() - 1;
    auto other = [row](int i) { return i < row ? i : i + 1; };
    int lo = 0;
    int hi = others;
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        int c = keyOf(other(mid)).compare(key, Qt::CaseInsensitive);
        if (descending)
            c = -c;
        if (c <= 0)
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
