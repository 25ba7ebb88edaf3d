#pragma once

// Text from a file, the database or the network cut to a length a text
// widget shows at once, so a huge text cannot freeze the window.

#include <QString>

namespace platform {

// Characters shown of a text whose length nobody here chose.
inline constexpr qsizetype kShownTextLimit = 64 * 1024;
// Characters a list cell shows of its text.
inline constexpr qsizetype kShownCellLimit = 1024;

// The text itself when it has at most `limit` characters; otherwise its
// first part, cut after the last line end within the limit (or at the limit
// when there is none), followed by "…".
QString ShownText(const QString& text, qsizetype limit = kShownTextLimit);

} // namespace platform
