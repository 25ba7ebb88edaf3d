#pragma once

// Lifts the length cap a one-line field has by default (32,767 characters),
// so a long stored, typed or pasted text is held and saved whole.

class QLineEdit;

namespace platform {

// Returns `field`, so the call can wrap the field's creation.
QLineEdit* NoLengthLimit(QLineEdit* field);

} // namespace platform
