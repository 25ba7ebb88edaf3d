#include "platform/TextFold.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace platform {

void AppendCaseFolded(std::u16string& out, const QString& text)
{
    const size_t n = size_t(text.size());
    const auto* p = reinterpret_cast<const char16_t*>(text.constData());
    const size_t at = out.size();
    out.resize(at + n);
    char16_t* d = out.data() + at;
    size_t i = 0;
    // Mostly plain letters: folded without a lookup.
    while (i < n && p[i] < 0x80) {
        const char16_t c = p[i];
        d[i] = char16_t(c + (unsigned(c - u'A') < 26u ? 0x20 : 0));
        ++i;
    }
    for (; i < n; ++i) {
        const char16_t c = p[i];
        if (c < 0x80) {
            d[i] = c >= u'A' && c <= u'Z' ? char16_t(c | 0x20) : c;
        } else if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(p[i + 1])) {
            const char32_t f = QChar::toCaseFolded(QChar::surrogateToUcs4(c, p[i + 1]));
            d[i] = QChar::highSurrogate(f);
            d[i + 1] = QChar::lowSurrogate(f);
            ++i;
        } else {
            const char32_t f = QChar::toCaseFolded(char32_t(c));
            d[i] = QChar::requiresSurrogates(f) ? c : char16_t(f);
        }
    }
}

namespace {

// A text in the folded buffer and the index it came with.
struct Key {
    quint32 from;
    quint32 size;
    int index;
};

class Sorter {
public:
    explicit Sorter(const char16_t* texts) : m_texts(texts) {}

    // The character at `depth`, one up, or 0 past the end: a text sorts
    // before the longer texts it starts.
    int at(const Key& k, size_t depth) const { return depth < k.size ? int(m_texts[k.from + depth]) + 1 : 0; }

    int compareFrom(const Key& a, const Key& b, size_t depth) const
    {
        const std::u16string_view x(m_texts + a.from + std::min<size_t>(depth, a.size), a.size - std::min<size_t>(depth, a.size));
        const std::u16string_view y(m_texts + b.from + std::min<size_t>(depth, b.size), b.size - std::min<size_t>(depth, b.size));
        return CompareFolded(x, y);
    }

    // Multikey quicksort: partitions on one character at a time, so a long
    // start shared by many texts is read once per level, not at every
    // comparison. Equal texts end up in index order.
    void sort(Key* a, size_t n, size_t depth, int budget)
    {
        while (n > 1) {
            if (n <= 12 || budget <= 0) {
                std::sort(a, a + n, [this, depth](const Key& x, const Key& y) {
                    const int c = compareFrom(x, y, depth);
                    return c != 0 ? c < 0 : x.index < y.index;
                });
                return;
            }
            --budget;
            int v[3] = {at(a[0], depth), at(a[n / 2], depth), at(a[n - 1], depth)};
            std::sort(v, v + 3);
            const int pivot = v[1];
            size_t lt = 0;
            size_t gt = n;
            size_t i = 0;
            while (i < gt) {
                const int c = at(a[i], depth);
                if (c < pivot)
                    std::swap(a[lt++], a[i++]);
                else if (c > pivot)
                    std::swap(a[i], a[--gt]);
                else
                    ++i;
            }
            sort(a, lt, depth, budget);
            sort(a + gt, n - gt, depth, budget);
            if (pivot == 0) {
                // Every text here has ended: they are equal.
                std::sort(a + lt, a + gt, [](const Key& x, const Key& y) { return x.index < y.index; });
                return;
            }
            a += lt;
            n = gt - lt;
            ++depth;
        }
    }

private:
    const char16_t* m_texts;
};

} // namespace

std::vector<int> CaseBlindOrder(int count, const std::function<const QString&(int)>& textAt, bool descending)
{
    const size_t n = size_t(std::max(count, 0));
    size_t length = 0;
    for (size_t i = 0; i < n; ++i)
        length += size_t(textAt(int(i)).size());
    std::u16string texts;
    texts.reserve(length);
    std::vector<Key> keys;
    keys.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        const size_t from = texts.size();
        AppendCaseFolded(texts, textAt(int(i)));
        keys.push_back({quint32(from), quint32(texts.size() - from), int(i)});
    }
    Sorter sorter(texts.data());
    // Past a depth of partitions that only bad luck reaches, plain sorting
    // takes over.
    const int budget = 2 * int(std::log2(double(n) + 1)) + 64;
    sorter.sort(keys.data(), n, 0, budget);
    if (descending) {
        // The other way round, equal texts still in index order.
        std::reverse(keys.begin(), keys.end());
        for (size_t i = 0; i < n;) {
            size_t j = i + 1;
            while (j < n && sorter.compareFrom(keys[i], keys[j], 0) == 0)
                ++j;
            std::reverse(keys.begin() + std::ptrdiff_t(i), keys.begin() + std::ptrdiff_t(j));
            i = j;
        }
    }
    std::vector<int> order;
    order.reserve(n);
    for (const Key& k : keys)
        order.push_back(k.index);
    return order;
}

} // namespace platform
