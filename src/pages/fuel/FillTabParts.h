#pragma once

// Small pieces the Fuel and DEF tabs build their forms from alike.

#include <QString>

class QToolButton;
class QWidget;

namespace FillTabParts {

// The control's own font at that pixel size, bold or not.
void SetPixelSize(QWidget* w, int size, bool bold = false);
// A bold "?" button that opens the fuel help, named for the screen reader.
QToolButton* HelpButton(QWidget* parent, const char* name, const QString& about);

} // namespace FillTabParts
