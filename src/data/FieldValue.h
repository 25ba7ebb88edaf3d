#pragma once

// One figure field as a form hands it to a check: the stored value while the
// user left the field alone, otherwise the text as typed. A check reads it
// once, so the stored figure is never rebuilt from its rounded text.

#include <QString>

#include <optional>

struct FieldValue {
    QString text;
    std::optional<double> stored;

    bool blank() const { return !stored && text.isEmpty(); }
    // The stored value, or `read` of the text.
    template <class Reader>
    std::optional<double> read(Reader reader) const
    {
        return stored ? stored : reader(text);
    }
};
