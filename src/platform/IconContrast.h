#pragma once

// Keeps a small picture readable on a dark palette: an icon drawn for a
// light window that would fade into a dark one gets a light outline, so that
// its shape still shows.

#include <QColor>
#include <QIcon>
#include <QImage>

namespace platform {

// The contrast ratio of two colours, from 1 (the same) to 21 (black on
// white), by their relative luminance.
double ContrastRatio(const QColor& a, const QColor& b);

// The average colour of the icon's drawn pixels, weighted by how opaque they
// are; invalid for a picture with nothing drawn.
QColor InkColour(const QImage& icon);

// The icon unchanged on a light `background` or where its ink stands out
// from it (a ratio of at least 3); otherwise with a one-pixel white outline.
// (The icons are drawn for light windows; there they stay as drawn.)
QImage ReadableIcon(const QImage& icon, const QColor& background);
// The same, ready to set on a button.
QIcon ReadableButtonIcon(const QImage& icon, const QColor& background);

} // namespace platform
