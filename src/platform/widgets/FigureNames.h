#pragma once

// Lets a screen reader read a label that shows a computed figure together
// with its caption ("Trip Hours: 4.5") rather than the bare number.

#include <QString>

class QLabel;

namespace platform {

// From now on the label's accessible name is `caption`, ": " and whatever
// text the label shows, kept up to date as the text changes.
void NameFigure(QLabel* label, const QString& caption);

} // namespace platform
