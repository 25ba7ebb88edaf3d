#pragma once

// The amount of one row of a yearly cost counter table (per vendor or
// component, with the "_labor", "_parts", "_shop", "_tax" and "_disc" rows)
// as the money text a cost block shows.

#include <QString>

#include <functional>

// `key` is matched exactly, so a record named "Total" is not the grand total
// "total". "$0.00" when no row has the key; empty text after a read failure,
// which has been shown as `failureText` + the database's message + a line
// end + `where`.
QString CostCounterText(const QString& table, const QString& key, const QString& failureText, const QString& where);

class CostContainerControl;

// A record's whole cost block in one call: the total and its "_labor",
// "_parts", "_shop", "_tax" and "_disc" rows of `name`, each read by `read`
// (a page's own reader of its counter table). The stored total is shown as
// read, not summed again from the shares.
void FillCostBlock(CostContainerControl& block, const QString& name, const std::function<QString(const QString&)>& read);
