#pragma once

// Row 1 of t_preferences and the program-wide properties that mirror it.

#include <QColor>
#include <QString>
#include <QVariant>

namespace GlobalModule {

// Copies row 1 into the module properties. A column that is missing, NULL or
// holds a value of the wrong kind leaves its property at its start value.
void PrefLoad();
// Writes the module properties back into row 1. Without a row 1 it writes
// nothing; a failed save is reported once and never passed on. False only
// after such a failure, so a caller can leave out what follows the save.
bool PrefTableSave();
// A colour as stored in a colour column ("#AARRGGBB") and back; text that is
// empty or no colour gives black.
QVariant Color2String(const QColor& colour);
QColor Pref2Color(const QString& text);
// Puts prefcurrencysysmbol (empty: "$") into the five money masks.
void SetCurrencySymbol();
// The fifteen currency symbols the preferences offer, "$" first.
const QString& OfferedCurrencySymbols();

// The texts the preferences row records about the running program.
QString OperatingSystemText();
QString CreationDateText();
QString BrindleVersionText();

} // namespace GlobalModule
