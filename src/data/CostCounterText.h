#pragma once

// The amount of one row of a yearly cost counter table (per vendor or
// component, with the "_labor", "_parts", "_shop", "_tax" and "_disc" rows)
// as the money text a cost block shows.

#include <QString>

#include <functional>
#include <optional>

// `key` is matched exactly, so a record named "Total" is not the grand total
// "total". "$0.00" when no row has the key; empty text after a read failure,
// which has been shown as `failureText` + the database's message + a line
// end + `where`.
QString CostCounterText(const QString& table, const QString& key, const QString& failureText, const QString& where);

// One amount of a record's cost block from `table`: the total (`share`
// empty) or `share` ("_labor", "_parts", "_shop", "_tax", "_disc"). The
// total is the row named `record` exactly, else the first named so but for
// letter case that is neither the grand total's nor another record's of
// `recordsTable`; each share is that row's name with the share appended,
// exactly, as the record's chart reads them. Without a total row a share is
// looked up by the same rule on its own. A name stored with blanks round it
// that finds nothing takes its trimmed name's rows, unless another record is
// stored under that very name. "$0.00" when no row is found; after
// a read failure `failed` shows it and the text is empty. Reads the whole
// table afresh.
QString CounterShareText(const QString& table, const QString& recordsTable, const QString& record,
                         const QString& share, const std::function<void()>& failed);
// The key of a record's own counter rows: its name; for a name stored with
// blanks round it that has no row, the trimmed name the services post
// under, unless another record of `recordTable` is stored under that very
// name. Nothing after a read failure, shown as CostCounterText shows one.
std::optional<QString> CounterKey(const QString& counterTable, const QString& recordTable, const QString& name,
                                  const QString& failureText, const QString& where);
