#pragma once

#include <QString>

namespace GlobalModule {

// Opens the date picker on the date in `text` (the current month when the
// text is empty or no date) and answers the chosen day as short-date text.
// Closing the picker without choosing a day, or choosing 1/1/1904 (the empty
// date), answers `text` unchanged.
QString PickDate(const QString& text);

} // namespace GlobalModule
