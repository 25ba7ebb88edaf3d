#include "pages/service/ServiceListOrder.h"

#include "platform/TextFold.h"

#include <QHash>

#include <algorithm>
#include <numeric>
#include <string>
#include <string_view>

namespace ServiceListOrder {

namespace {

// x against y1 + y2, without joining them.
int compareWithJoined(std::u16string_view x, std::u16string_view y1, std::u16string_view y2)
{
    const size_t m = std::min(x.size(), y1.size());
    if (const int c = platform::CompareFolded(x.substr(0, m), y1.substr(0, m)))
        return c;
    if (x.size() < y1.size())
        return -1;
    return platform::CompareFolded(x.substr(m), y2);
}

} // namespace

std::vector<int> Order(const std::vector<QString>& components, const std::vector<QString>& dateKeys,
                       bool descending)
{
    const size_t n = components.size();
    // The distinct components, folded and ranked; equal folded texts share a rank.
    QHash<QString, int> distinctOf;
    std::vector<std::u16string> distinct;
    std::vector<int> componentOf(n);
    for (size_t i = 0; i < n; ++i) {
        auto it = distinctOf.constFind(components[i]);
        if (it == distinctOf.constEnd()) {
            std::u16string folded;
            platform::AppendCaseFolded(folded, components[i]);
            distinct.push_back(std::move(folded));
            it = distinctOf.insert(components[i], int(distinct.size()) - 1);
        }
        componentOf[i] = *it;
    }
    std::vector<int> byText(distinct.size());
    std::iota(byText.begin(), byText.end(), 0);
    std::sort(byText.begin(), byText.end(), [&](int a, int b) { return distinct[size_t(a)] < distinct[size_t(b)]; });
    std::vector<int> rankOf(distinct.size());
    std::vector<std::u16string_view> rankText;
    for (int d : byText) {
        if (rankText.empty() || rankText.back() != distinct[size_t(d)])
            rankText.push_back(distinct[size_t(d)]);
        rankOf[size_t(d)] = int(rankText.size()) - 1;
    }
    // The ranks whose text starts with a rank's text follow it directly:
    // only between those does the date key take part in the order.
    std::vector<int> prefixEnd(rankText.size());
    for (size_t r = 0; r < rankText.size(); ++r) {
        size_t j = r + 1;
        while (j < rankText.size() && rankText[j].substr(0, rankText[r].size()) == rankText[r])
            ++j;
        prefixEnd[r] = int(j) - 1;
    }

    std::u16string keyTexts;
    std::vector<std::pair<quint32, quint32>> keyAt(n);
    for (size_t i = 0; i < n; ++i) {
        const size_t from = keyTexts.size();
        platform::AppendCaseFolded(keyTexts, dateKeys[i]);
        keyAt[i] = {quint32(from), quint32(keyTexts.size() - from)};
    }
    const std::u16string_view keys(keyTexts);
    const auto key = [&](int row) { return keys.substr(keyAt[size_t(row)].first, keyAt[size_t(row)].second); };
    std::vector<int> rank(n);
    for (size_t i = 0; i < n; ++i)
        rank[i] = rankOf[size_t(componentOf[i])];

    const auto compare = [&](int a, int b) {
        const int ra = rank[size_t(a)];
        const int rb = rank[size_t(b)];
        if (ra == rb)
            return platform::CompareFolded(key(a), key(b));
        if (ra < rb && rb <= prefixEnd[size_t(ra)])
            return compareWithJoined(key(a), rankText[size_t(rb)].substr(rankText[size_t(ra)].size()), key(b));
        if (rb < ra && ra <= prefixEnd[size_t(rb)])
            return -compareWithJoined(key(b), rankText[size_t(ra)].substr(rankText[size_t(rb)].size()), key(a));
        return ra < rb ? -1 : 1;
    };
    std::vector<int> order(n);
    std::iota(order.begin(), order.end(), 0);
    const int sign = descending ? -1 : 1;
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        const int c = compare(a, b) * sign;
        return c != 0 ? c < 0 : a < b;
    });
    return order;
}

} // namespace ServiceListOrder
