#pragma once

// Gives the text controls of one window or page a chosen font name, weight
// or size, the way a tab takes the user's font preferences.
//
// Text controls are text fields, text areas, lists, combo boxes and pop-up
// menus, wherever they sit on the window: inside group boxes, tab and stacked
// panels and scroll areas too. Every other control keeps its font (labels,
// buttons, check boxes, canvases, ...), and so does everything inside an
// embedded container: a widget of the program's own class (a page, a cost
// block) holds its own controls, which the routines leave alone.

#include <QString>
#include <QtGlobal>

class QWidget;

namespace GlobalModule {

void SetWindowFont(QWidget* window, const QString& font);
void SetWindowFontBold(QWidget* window, bool bold);
// A size of 0 or less is the platform's default size for the control.
// Each throws NilObjectException without a window.
void SetWindowFontSize(QWidget* window, qint64 size);
// One control's own font at that pixel size, bold or not.
void SetPixelSize(QWidget* w, int size, bool bold = false);

} // namespace GlobalModule
