#pragma once

#include <QString>

namespace App {

// Empty when a window can be shown; otherwise the one line to print.
QString missingDisplayMessage();

} // namespace App
