#pragma once

// Makes a text field a date field: a click (or Alt+Down, or F4, from the
// keyboard) opens the calendar on its date and writes the chosen day; the
// clear gesture (a right-click, or the context-menu key) empties it where
// the field may be empty; elsewhere the gesture opens the usual edit menu.
// The field's own change signal reports both; the clear is an edit of the
// user's (textEdited, undoable).

#include <functional>

class QLineEdit;

namespace GlobalModule {

enum class DateClear { Allowed, Never };

// `picked` runs after the calendar closed (whether or not the day changed).
void MakeDateField(QLineEdit* field, DateClear clear = DateClear::Allowed, std::function<void()> picked = {});
// The same, asking `mayPick` first: the calendar opens only when it answers true.
void MakeDateField(QLineEdit* field, DateClear clear, std::function<void()> picked, std::function<bool()> mayPick);

} // namespace GlobalModule
