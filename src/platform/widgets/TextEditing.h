#pragma once

// The standard Edit menu items (undo, redo, cut, copy, paste, clear, select
// all) carried out on the text field, pick box or text area that has the
// focus.

#include <QString>

class QWidget;

namespace platform {

// True when `item` names one of the seven standard Edit items.
bool IsTextEditItem(const QString& item);
// True when `focus` is a text field, a pick box one types into or a text
// area: the controls the items act on.
bool IsTextControl(const QWidget* focus);
// Carries out the item on `focus`; false when it is no text control. A
// read-only control is only copied from and selected in.
bool EditText(QWidget* focus, const QString& item);

} // namespace platform
