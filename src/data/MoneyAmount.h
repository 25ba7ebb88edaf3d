#pragma once

// Money as a person types it, read as exactly one amount: what a field
// accepts before it is stored and added into totals.

#include <QString>

#include <optional>

namespace GlobalModule {

// The largest amount a money field takes, either way.
inline constexpr double kLargestAmount = 99999999.99;

// The amount of a money text, or nothing when the text is not one amount
// within kLargestAmount. Accepted, with blanks around: an optional sign and
// currency symbol (in either order), digits with commas only between groups
// of three, at most one point; or such an amount in parentheses, which is
// negative ("(20.00)" is -20). "$125", "1,250", "-$3.5" and ".5" read;
// "", "abc", "12,50", "1.2.3", "$", "1e3" and "((1))" do not.
std::optional<double> ReadMoneyAmount(const QString& text);

} // namespace GlobalModule
