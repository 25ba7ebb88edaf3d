#pragma once

// Where a small window of the program opens: over the window in front.

class QWidget;

// Moves `window` so that it is centred over `over`, or else over the window
// in front (the main window when none is active), kept inside that screen's
// free area.
void CentreOverFrontWindow(QWidget* window, QWidget* over = nullptr);
