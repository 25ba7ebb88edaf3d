#pragma once

namespace App {

// Prepares the database file before the main window opens: creates it with
// every table, or repairs the one that is there, and writes the path file.
// False when the program has been asked to end.
bool DatabaseStart();

} // namespace App
