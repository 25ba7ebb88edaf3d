#pragma once

// The shading of every other row that the record lists share: rows 0, 2, 4
// and so on get a light blue-grey background (a dark grey in dark
// appearance); the others keep the list's own.

class QColor;
class QWidget;

namespace platform {
class ListBox;
}

namespace GlobalModule {

// True while the system shows its dark appearance.
bool IsDarkAppearance(const QWidget* w);
// The colour of the shaded rows, light or dark by the appearance.
QColor StripeColour(const QWidget* list);
// Shades the list's even rows from now on.
void StripeEvenRows(platform::ListBox* list);
// Fills every row that is not selected: even rows with `even`, odd rows with
// `odd`; a selected row keeps the list's selection colour. In dark appearance
// the light colours would hide the text, so the shared stripes stand in.
void ColourRows(platform::ListBox* list, const QColor& even, const QColor& odd);

} // namespace GlobalModule
