#pragma once

// Lets a screen reader read a label that shows a computed figure together
// with its caption ("Trip Hours: 4.5") rather than the bare number.

#include <QString>

class QLabel;
class QWidget;

namespace platform {

// From now on the label's accessible name is `caption`, ": " and whatever
// text the label shows, kept up to date as the text changes.
void NameFigure(QLabel* label, const QString& caption);

// Names so every label inside `root` that another label captions (is that
// label's buddy), with the caption's words as they read at the time (without
// "&", and without a closing ":" or "*").
void NameCaptionedFigures(QWidget* root);

} // namespace platform
