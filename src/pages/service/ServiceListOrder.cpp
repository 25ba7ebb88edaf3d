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

std::vector<int> Order(int rows, const std::function<const QString&(int)>& component,
                       const std::function<const QString&(int)>& dateKey, bool descending)
{
    const size_t n = size_t(std::max(rows, 0));
    // The distinct components, folded and ranked; equal folded texts share a
    // rank. A list's equal texts mostly share their storage: found by it
    // first, without reading the text.
    QHash<const void*, int> distinctOf;
    std::vector<std::u16string> distinct;
    std::vector<int> componentOf(n);
    for (size_t i = 0; i < n; ++i) {
        const QString& text = component(int(i));
        auto it = distinctOf.constFind(text.constData());
        if (it == distinctOf.constEnd()) {
            std::u16string folded;
            platform::AppendCaseFolded(folded, text);
            distinct.push_back(std::move(folded));
            it = distinctOf.insert(text.constData(), int(distinct.size()) - 1);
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

    // The date keys are few too: ranked the same way, so rows of one
    // component compare two numbers.
    QHash<const void*, int> keyOf;
    std::vector<std::u16string> distinctKeys;
    std::vector<int> keyIdOf(n);
    for (size_t i = 0; i < n; ++i) {
        const QString& text = dateKey(int(i));
        auto it = keyOf.constFind(text.constData());
        if (it == keyOf.constEnd()) {
            std::u16string folded;
            platform::AppendCaseFolded(folded, text);
            distinctKeys.push_back(std::move(folded));
            it = keyOf.insert(text.constData(), int(distinctKeys.size()) - 1);
        }
        keyIdOf[i] = *it;
    }
    std::vector<int> keysByText(distinctKeys.size());
    std::iota(keysByText.begin(), keysByText.end(), 0);
    std::sort(keysByText.begin(), keysByText.end(),
              [&](int a, int b) { return distinctKeys[size_t(a)] < distinctKeys[size_t(b)]; });
    std::vector<int> keyRankOf(distinctKeys.size());
    for (size_t i = 0, r = 0; i < keysByText.size(); ++i) {
        if (i > 0 && distinctKeys[size_t(keysByText[i])] != distinctKeys[size_t(keysByText[i - 1])])
            ++r;
        keyRankOf[size_t(keysByText[i])] = int(r);
    }
    const auto key = [&](int row) -> std::u16string_view { return distinctKeys[size_t(keyIdOf[size_t(row)])]; };
    std::vector<int> rank(n);
    std::vector<int> keyRank(n);
    for (size_t i = 0; i < n; ++i) {
        rank[i] = rankOf[size_t(componentOf[i])];
        keyRank[i] = keyRankOf[size_t(keyIdOf[i])];
    }

    const auto compare = [&](int a, int b) {
        const int ra = rank[size_t(a)];
        const int rb = rank[size_t(b)];
        if (ra == rb)
            return keyRank[size_t(a)] < keyRank[size_t(b)] ? -1 : (keyRank[size_t(a)] > keyRank[size_t(b)] ? 1 : 0);
        if (ra < rb && rb <= prefixEnd[size_t(ra)])
            return compareWithJoined(key(a), rankText[size_t(rb)].substr(rankText[size_t(ra)].size()), key(b));
        if (rb < ra && ra <= prefixEnd[size_t(rb)])
            return -compareWithJoined(key(b), rankText[size_t(ra)].substr(rankText[size_t(rb)].size()), key(a));
        return ra < rb ? -1 : 1;
    };
    // A family is a rank whose text starts no other's, with the ranks that
    // start with it. Rows of different families order by rank alone; inside
    // a family the distinct (component, key) pairs are ordered once, so every
    // row gets one number and the rows sort on numbers.
    std::vector<int> familyOf(rankText.size());
    for (size_t r = 0; r < rankText.size();) {
        const size_t end = size_t(prefixEnd[r]);
        for (size_t j = r; j <= end; ++j)
            familyOf[j] = int(r);
        r = end + 1;
    }
    std::vector<quint64> within(n);
    QHash<quint64, std::vector<int>> familyRows;   // rows of families with more than one rank
    for (size_t i = 0; i < n; ++i) {
        const int family = familyOf[size_t(rank[i])];
        if (prefixEnd[size_t(family)] == family)
            within[i] = quint64(keyRank[i]);
        else
            familyRows[quint64(family)].push_back(int(i));
    }
    for (const std::vector<int>& rows : familyRows) {
        // One row stands for each distinct pair.
        QHash<quint64, int> pairRow;
        std::vector<int> pairs;
        for (int row : rows) {
            const quint64 pair = (quint64(rank[size_t(row)]) << 32) | quint64(keyRank[size_t(row)]);
            if (!pairRow.contains(pair)) {
                pairRow.insert(pair, row);
                pairs.push_back(row);
            }
        }
        std::sort(pairs.begin(), pairs.end(), [&](int a, int b) { return compare(a, b) < 0; });
        QHash<quint64, quint64> ordinal;
        quint64 next = 0;
        for (size_t k = 0; k < pairs.size(); ++k) {
            if (k > 0 && compare(pairs[k - 1], pairs[k]) != 0)
                ++next;
            ordinal.insert((quint64(rank[size_t(pairs[k])]) << 32) | quint64(keyRank[size_t(pairs[k])]), next);
        }
        for (int row : rows)
            within[size_t(row)] = ordinal.value((quint64(rank[size_t(row)]) << 32) | quint64(keyRank[size_t(row)]));
    }
    std::vector<std::pair<quint64, int>> keyed(n);
    for (size_t i = 0; i < n; ++i)
        keyed[i] = {(quint64(familyOf[size_t(rank[i])]) << 32) | within[i], int(i)};
    // Equal texts keep their order both ways.
    if (descending)
        std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
            return a.first != b.first ? a.first > b.first : a.second < b.second;
        });
    else
        std::sort(keyed.begin(), keyed.end());
    std::vector<int> order;
    order.reserve(n);
    for (const auto& k : keyed)
        order.push_back(k.second);
    return order;
}

} // namespace ServiceListOrder
