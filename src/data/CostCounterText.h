#pragma once

// The amount of one row of a yearly cost counter table (per vendor or
// component, with the "_labor", "_parts", "_shop", "_tax" and "_disc" rows)
// as the money text a cost block shows.

#include <QString>

#include <optional>

// `key` is matched exactly, so a record named "Total" is not the grand total
// "total". "$0.00" when no row has the key; empty text after a read failure,
// which has been shown as `failureText` + the database's message + a line
// end + `where`.
QString CostCounterText(const QString& table, const QString& key, const QString& failureText, const QString& where);

// The key of a record's own counter rows: its name; for a name stored with
// blanks round it that has no row, the trimmed name the services post
// under, unless another record of `recordTable` is stored under that very
// name. Nothing after a read failure, shown as CostCounterText shows one.
std::optional<QString> CounterKey(const QString& counterTable, const QString& recordTable, const QString& name,
                                  const QString& failureText, const QString& where);
