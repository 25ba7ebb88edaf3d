#pragma once

// How the process ends once the quit sequence has saved everything and
// closed the file.

namespace ProcessExit {

// Ends the process at once: the memory the lists hold goes back with it, not
// block by block. Returns only while the program's copy is on the
// clipboard, which the normal way out hands on to the desktop.
void endAfterQuit(int status);

} // namespace ProcessExit
