#pragma once

// Turning text that people type or that the program formats back into
// values the program can compute with or store, and the escapes of the
// export files.

#include <QString>

namespace GlobalModule {

// Money text to its amount: currency symbols and thousands separators are
// dropped, then the leading number is read ("." decimal point); no number
// gives 0. Never fails.
double KillDSCM(const QString& text);
// The same text without currency symbols, thousands separators and parentheses.
QString KillDSCMPR(const QString& text);

// Every "'" doubled, as inside an SQL string literal; no quotes added.
// Values reaching SQL are bound instead wherever the statement is ours.
QString EscapeSQLData(const QString& text);
// Without vertical tabs.
QString FixVT(const QString& text);
// Without vertical tabs and commas.
QString FixCM(const QString& text);
// Every backslash-blank pair (a shell's escaped blank) turned into a blank.
QString FixPathString(const QString& text);
// The colon-separated absolute form of a file's path: the start-up volume's
// name, then the absolute path with every "/" turned into ":".
QString Native2AbsolutePath(const QString& filePath);
QString Native2AbsolutePath(const QString& filePath, const QString& volumeName);

// The export escapes: "," becomes "~" and `lineEnd` becomes "`"; and back.
// A "~" or "`" that was in the value comes back as "," or `lineEnd`.
QString Replace_Cma_CR(const QString& value, const QString& lineEnd);
QString Replace_Tide_BT(const QString& value, const QString& lineEnd);

// The typed key of a number field: false lets a digit, "." or backspace
// through, true refuses every other key.
bool CheckNumberKeyed(const QString& key);

} // namespace GlobalModule
