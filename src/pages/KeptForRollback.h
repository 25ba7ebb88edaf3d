#pragma once

// Values a write changes in memory before its commit (a count, a pick list),
// put back when the database rolls the write back, so they match the file.

#include <optional>
#include <tuple>
#include <utility>

template <class... T>
class KeptForRollback {
public:
    explicit KeptForRollback(T&... values) : m_values(values...) {}

    // Before the write.
    void Keep() { m_kept = std::tuple<T...>(m_values); }
    // The write was rolled back: true when something was put back.
    bool Restore()
    {
        if (!m_kept)
            return false;
        m_values = *std::exchange(m_kept, std::nullopt);
        return true;
    }
    // The write stands.
    void Forget() { m_kept.reset(); }

private:
    std::tuple<T&...> m_values;
    std::optional<std::tuple<T...>> m_kept;
};
