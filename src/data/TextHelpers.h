#pragma once

// Turning text that people type or that the program formats back into
// values the program can compute with or store.

#include <QString>

namespace GlobalModule {

// Money text to its amount: currency symbols and thousands separators are
// dropped, then the leading number is read ("." decimal point); no number
// gives 0. Never fails.
double KillDSCM(const QString& text);
// The same text without currency symbols, thousands separators and parentheses.
QString KillDSCMPR(const QString& text);

} // namespace GlobalModule
