#include "pages/RowPlace.h"

#include "platform/widgets/ListBox.h"

#include <vector>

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
    std::vector<int> order;
    order.reserve(std::size_t(list.ListCount()));
    for (int i = 0; i < others; ++i) {
        if (i == lo)
            order.push_back(row);
        order.push_back(other(i));
    }
    if (lo == others)
        order.push_back(row);
    list.SetOrder(order);
}
