#include "pages/service/ServiceListOrder.h"

#include "platform/TextFold.h"


#include <algorithm>
#include <numeric>
#include <string>
#include <string_view>
#include <utility>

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

// Rows sorted by their keys, rows of equal keys keeping their order: a
// radix sort a byte at a time from the lowest, skipping the bytes every key
// shares (the keys hold two small numbers).
void sortByKey(std::vector<std::pair<quint64, int>>& rows)
{
    if (rows.size() < 2)
        return;
    std::vector<std::pair<quint64, int>> out(rows.size());
    for (int shift = 0; shift < 64; shift += 8) {
        size_t count[256] = {};
        for (const auto& r : rows)
            ++count[(r.first >> shift) & 0xFF];
        if (count[(rows.front().first >> shift) & 0xFF] == rows.size())
            continue;
        size_t at = 0;
        for (size_t& c : count)
            at += std::exchange(c, at);
        for (const auto& r : rows)
            out[count[(r.first >> shift) & 0xFF]++] = r;
        rows.swap(out);
    }
}

// The places of a list's text storages: a lookup for every row, so open
// addressing on the pointer instead of a general hash.
class PlaceOfStorage {
public:
    // The place of `p`, or `next` when `p` is new (then kept as its place).
    int find(const void* p, int next)
    {
        if ((m_used + 1) * 2 > m_slots.size())
            grow();
        size_t i = slotOf(p);
        while (m_slots[i].first && m_slots[i].first != p)
            i = (i + 1) & (m_slots.size() - 1);
        if (!m_slots[i].first) {
            m_slots[i] = {p, next};
            ++m_used;
        }
        return m_slots[i].second;
    }

private:
    size_t slotOf(const void* p) const
    {
        return size_t((quintptr(p) * 0x9E3779B97F4A7C15ull) >> 20) & (m_slots.size() - 1);
    }
    void grow()
    {
        std::vector<std::pair<const void*, int>> old(m_slots.size() * 2);
        old.swap(m_slots);
        for (const auto& e : old) {
            if (!e.first)
                continue;
            size_t i = slotOf(e.first);
            while (m_slots[i].first)
                i = (i + 1) & (m_slots.size() - 1);
            m_slots[i] = e;
        }
    }
    std::vector<std::pair<const void*, int>> m_slots = std::vector<std::pair<const void*, int>>(64);
    size_t m_used = 0;
};

// Texts folded and ranked: equal folded texts share a rank, ranks follow
// the folded texts' order.
struct Ranked {
    std::vector<int> rowRank;
    std::vector<std::u16string> text;   // by rank
};

Ranked rankFolded(size_t n, const std::function<const QString&(int)>& textAt)
{
    // A list's equal texts mostly share their storage: found by it first,
    // without reading the text.
    // An empty text may have no storage: those share one place of their own.
    PlaceOfStorage distinctOf;
    int emptyPlace = -1;
    std::vector<std::u16string> distinct;
    std::vector<int> distinctOfRow(n);
    for (size_t i = 0; i < n; ++i) {
        const QString& text = textAt(int(i));
        const int next = int(distinct.size());
        const int place = text.constData() ? distinctOf.find(text.constData(), next)
                                           : (emptyPlace < 0 ? (emptyPlace = next) : emptyPlace);
        if (place == next) {
            std::u16string folded;
            platform::AppendCaseFolded(folded, text);
            distinct.push_back(std::move(folded));
        }
        distinctOfRow[i] = place;
    }
    std::vector<int> byText(distinct.size());
    std::iota(byText.begin(), byText.end(), 0);
    std::sort(byText.begin(), byText.end(), [&](int a, int b) { return distinct[size_t(a)] < distinct[size_t(b)]; });
    Ranked ranked;
    std::vector<int> rankOf(distinct.size());
    for (int d : byText) {
        if (ranked.text.empty() || ranked.text.back() != distinct[size_t(d)])
            ranked.text.push_back(distinct[size_t(d)]);
        rankOf[size_t(d)] = int(ranked.text.size()) - 1;
    }
    ranked.rowRank.resize(n);
    for (size_t i = 0; i < n; ++i)
        ranked.rowRank[i] = rankOf[size_t(distinctOfRow[i])];
    return ranked;
}

} // namespace

std::vector<int> Order(int rows, const std::function<const QString&(int)>& component,
                       const std::function<const QString&(int)>& dateKey, bool descending)
{
    const size_t n = size_t(std::max(rows, 0));
    // Components and date keys are each few: ranked once, so rows mostly
    // compare numbers.
    const Ranked components = rankFolded(n, component);
    const Ranked keys = rankFolded(n, dateKey);
    const std::vector<int>& rank = components.rowRank;
    const std::vector<int>& keyRank = keys.rowRank;
    const std::vector<std::u16string>& rankText = components.text;
    const auto key = [&](int row) -> std::u16string_view { return keys.text[size_t(keyRank[size_t(row)])]; };
    // The ranks whose text starts with a rank's text follow it directly:
    // only between those does the date key take part in the order.
    std::vector<int> prefixEnd(rankText.size());
    for (size_t r = 0; r < rankText.size(); ++r) {
        size_t j = r + 1;
        while (j < rankText.size() && std::u16string_view(rankText[j]).substr(0, rankText[r].size()) == rankText[r])
            ++j;
        prefixEnd[r] = int(j) - 1;
    }

    const auto compare = [&](int a, int b) {
        const int ra = rank[size_t(a)];
        const int rb = rank[size_t(b)];
        if (ra == rb)
            return keyRank[size_t(a)] < keyRank[size_t(b)] ? -1 : (keyRank[size_t(a)] > keyRank[size_t(b)] ? 1 : 0);
        if (ra < rb && rb <= prefixEnd[size_t(ra)])
            return compareWithJoined(key(a), std::u16string_view(rankText[size_t(rb)]).substr(rankText[size_t(ra)].size()),
                                     key(b));
        if (rb < ra && ra <= prefixEnd[size_t(rb)])
            return -compareWithJoined(key(b), std::u16string_view(rankText[size_t(ra)]).substr(rankText[size_t(rb)].size()),
                                      key(a));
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
    // Rows of families with more than one rank, grouped by family and then
    // by their (component, key) pair: a family's ranks are consecutive, so
    // rank then key rank groups both, and the rows sort on one number.
    std::vector<std::pair<quint64, int>> familyKeyed;
    for (size_t i = 0; i < n; ++i) {
        const int family = familyOf[size_t(rank[i])];
        if (prefixEnd[size_t(family)] == family)
            within[i] = quint64(keyRank[i]);
        else
            familyKeyed.emplace_back((quint64(rank[i]) << 32) | quint64(keyRank[i]), int(i));
    }
    sortByKey(familyKeyed);
    std::vector<int> familyRows;
    familyRows.reserve(familyKeyed.size());
    for (const auto& k : familyKeyed)
        familyRows.push_back(k.second);
    const auto pairOf = [&](int row) { return std::pair(rank[size_t(row)], keyRank[size_t(row)]); };
    for (size_t from = 0; from < familyRows.size();) {
        const int family = familyOf[size_t(rank[size_t(familyRows[from])])];
        size_t to = from;
        while (to < familyRows.size() && familyOf[size_t(rank[size_t(familyRows[to])])] == family)
            ++to;
        // One row stands for each distinct pair; the pairs are ordered by
        // their joined texts once.
        std::vector<size_t> firstOfPair;
        for (size_t k = from; k < to; ++k)
            if (k == from || pairOf(familyRows[k]) != pairOf(familyRows[k - 1]))
                firstOfPair.push_back(k);
        std::vector<size_t> pairOrder(firstOfPair.size());
        std::iota(pairOrder.begin(), pairOrder.end(), size_t(0));
        std::sort(pairOrder.begin(), pairOrder.end(), [&](size_t a, size_t b) {
            return compare(familyRows[firstOfPair[a]], familyRows[firstOfPair[b]]) < 0;
        });
        std::vector<quint64> ordinal(firstOfPair.size());
        quint64 next = 0;
        for (size_t k = 0; k < pairOrder.size(); ++k) {
            if (k > 0 && compare(familyRows[firstOfPair[pairOrder[k - 1]]], familyRows[firstOfPair[pairOrder[k]]]) != 0)
                ++next;
            ordinal[pairOrder[k]] = next;
        }
        for (size_t p = 0; p < firstOfPair.size(); ++p) {
            const size_t end = p + 1 < firstOfPair.size() ? firstOfPair[p + 1] : to;
            for (size_t k = firstOfPair[p]; k < end; ++k)
                within[size_t(familyRows[k])] = ordinal[p];
        }
        from = to;
    }
    std::vector<std::pair<quint64, int>> keyed(n);
    for (size_t i = 0; i < n; ++i)
        keyed[i] = {(quint64(familyOf[size_t(rank[i])]) << 32) | within[i], int(i)};
    // Equal texts keep their order both ways: descending sorts the keys'
    // complements.
    if (descending)
        for (auto& k : keyed)
            k.first = ~k.first;
    sortByKey(keyed);
    std::vector<int> order;
    order.reserve(n);
    for (const auto& k : keyed)
        order.push_back(k.second);
    return order;
}

} // namespace ServiceListOrder
