#pragma once

// Showing a window modally: the caller waits until it has closed. The
// program runs the window's own event loop; tests install a runner that
// drives the window directly and closes it, so nothing blocks. With no
// runner installed nothing is shown and the call returns at once.

#include <functional>

class QDialog;

namespace platform {

using ModalRunner = std::function<void(QDialog& dialog)>;

// Shows `dialog` modally and returns once it is closed.
void RunModal(QDialog& dialog);
// An empty runner puts back the quiet default.
void SetModalRunner(ModalRunner runner);
// The program's runner: the dialog's own event loop.
void RunModalQt(QDialog& dialog);

} // namespace platform
