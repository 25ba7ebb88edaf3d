#pragma once

// Filling a styled text area from the RTF the database keeps, so a stored
// text too long to show, or one the reader gets nothing from, is shown for
// what it is and never taken for the whole text and saved over.

#include <QString>

class QTextEdit;

namespace StyledText {

// The longest RTF an area shows and edits. A typed note stays far below
// it; the area lays out styled text this long in about a second.
inline constexpr qsizetype kLargestShown = qsizetype(2) * 1024 * 1024;
// The most line ends (paragraphs and line breaks) an area shows and edits:
// each costs the area far more than a character does.
inline constexpr qsizetype kMostShownLines = 50000;
// The longest stretch without a place to break a line that an area shows
// and edits: the longer such a stretch, the more each of its characters
// costs to lay out.
inline constexpr qsizetype kLongestUnbreakable = 1000;
// Characters shown of a text past those limits: a line with no place to
// break costs the area more the longer it gets.
inline constexpr qsizetype kShownPart = 16 * 1024;

enum class Shown {
    Whole,      // the text with its styles, to be edited and saved as usual
    TooLarge,   // its first part as plain text only
    Unread,     // the reader got no text from RTF that holds some
};

// The length of the text's longest stretch with no place to break a line.
qsizetype longestUnbreakable(const QString& text);

// Fills the area from the RTF. `firstPartOnly` says the caller already
// had to cut the text. Anything but Whole must not be written back.
Shown fill(QTextEdit& area, const QString& rtf, bool firstPartOnly = false);

} // namespace StyledText
