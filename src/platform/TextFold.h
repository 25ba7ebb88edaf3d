#pragma once

// Texts folded for sorting without letter case: a plain comparison of two
// folded texts orders them as QString::compare(..., Qt::CaseInsensitive)
// does, so a long list folds each text once instead of at every comparison.

#include <QString>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Appends the text with each character case-folded. Simple case folding
// keeps a character inside or outside the basic plane, so the length stays.
void AppendCaseFolded(std::u16string& out, const QString& text);

// -1, 0 or 1 as a comes before, with or after b.
inline int CompareFolded(std::u16string_view a, std::u16string_view b)
{
    const int c = a.compare(b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// The order of `count` texts compared without letter case, equal texts
// keeping their order either way: element i of the answer is the index of
// the text that goes there. Quick also when many texts share long starts.
std::vector<int> CaseBlindOrder(int count, const std::function<const QString&(int)>& textAt, bool descending);

} // namespace platform
