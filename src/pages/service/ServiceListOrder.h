#pragma once

// The order of the Service list by component, then completion date: the
// order of the text "component + date key" compared without letter case, as
// the list's own text sort gives it, but worked out on the few distinct
// components instead of comparing tens of thousands of long texts.

#include <QString>

#include <vector>

namespace ServiceListOrder {

// Row i has components[i] and dateKeys[i]; the answer lists the rows in
// order (equal texts keep their order, either way).
std::vector<int> Order(const std::vector<QString>& components, const std::vector<QString>& dateKeys,
                       bool descending);

} // namespace ServiceListOrder
