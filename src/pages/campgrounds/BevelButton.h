#pragma once

// The small square "+" and "-" buttons under the campground lists.

#include <QString>

class QToolButton;
class QWidget;

// A 22-point square button with its caption in bold.
QToolButton* MakeBevelButton(const QString& caption, QWidget* parent);
