#pragma once

// The order of the Service list by component, then completion date: the
// order of the text "component + date key" compared without letter case, as
// the list's own text sort gives it, but worked out on the few distinct
// components instead of comparing tens of thousands of long texts.

#include <QString>

#include <functional>
#include <vector>

namespace ServiceListOrder {

// Row i has component(i) and dateKey(i); the answer lists the rows in
// order (equal texts keep their order, either way).
std::vector<int> Order(int rows, const std::function<const QString&(int)>& component,
                       const std::function<const QString&(int)>& dateKey, bool descending);

} // namespace ServiceListOrder
