#pragma once

// Small pieces the Fuel and DEF tabs build their forms from alike.

#include <QString>

class QLineEdit;
class QPushButton;
class QToolButton;
class QWidget;

namespace FillTabParts {

// A bold "?" button that opens the fuel help, named for the screen reader.
QToolButton* HelpButton(QWidget* parent, const char* name, const QString& about);
// Bold text at the size the platform gives the control.
void MakeBold(QWidget* w);
// The selected-line switch shows its mode, "ON" or "OFF", as its caption;
// a screen reader hears the mode after the switch's name.
void SetTotalsMode(QPushButton* button, const QString& mode);
// A fill's date field: a click opens the calendar, after asking first when
// the field already holds a date.
void MakeFillDateField(QLineEdit* field);

} // namespace FillTabParts
