#pragma once

// Menu commands that a small window of the program answers itself while it
// is in front.

class QWidget;

// File > Close (Ctrl+W) closes `window` rather than the main window.
void AddFileCloseHandler(QWidget* window);
