#pragma once

// Values kept by stored row for a long list, in chunks of rows each made
// when a row of it first gets a value: rows that have none (a list filled
// on demand, whose rows mostly wait) cost nothing but their chunk's slot.

#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

namespace platform {

// `Empty` says which value stands for none; `none()` gives it.
template <typename T, typename Empty>
class RowChunks {
public:
    T at(size_t row) const
    {
        const size_t c = row >> kBits;
        return c < m_chunks.size() && m_chunks[c] ? m_chunks[c][row & (kChunk - 1)] : Empty::none();
    }
    void set(size_t row, T value)
    {
        const size_t c = row >> kBits;
        if (c >= m_chunks.size() || !m_chunks[c]) {
            if (Empty::is(value))
                return;
            if (c >= m_chunks.size())
                m_chunks.resize(c + 1);
            m_chunks[c] = std::make_unique_for_overwrite<T[]>(kChunk);
            std::fill_n(m_chunks[c].get(), kChunk, Empty::none());
        }
        m_chunks[c][row & (kChunk - 1)] = value;
    }
    void clear() { m_chunks.clear(); }
    // Calls f(row, value) for each row that has a value.
    template <typename F>
    void forEach(F f) const
    {
        for (size_t c = 0; c < m_chunks.size(); ++c)
            if (m_chunks[c])
                for (size_t i = 0; i < kChunk; ++i)
                    if (!Empty::is(m_chunks[c][i]))
                        f((c << kBits) + i, m_chunks[c][i]);
    }

private:
    static constexpr size_t kBits = 12;
    static constexpr size_t kChunk = size_t(1) << kBits;
    std::vector<std::unique_ptr<T[]>> m_chunks;
};

} // namespace platform
