#pragma once

// Filling a styled text area from the RTF the database keeps, so a stored
// text too long to show, or one the reader gets nothing from, is shown for
// what it is and never taken for the whole text and saved over.

#include <QString>

#include <optional>

class QPaintDevice;
class QTextDocument;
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
// The tallest, in pixels, that a styled text is laid out: past about 8.4
// million pixels the area's layout never ends, and far below that it takes
// seconds. Measured at no more than kNarrowestWidth pixels wide, about the
// narrowest a styled area gets in the smallest window.
inline constexpr double kTallestShown = 4.0e6;
inline constexpr int kNarrowestWidth = 600;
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

// About how tall, in pixels, the document is laid out `width` pixels wide in
// fonts measured on `device`: each run of text takes its characters' width
// in lines of its own font's height, each paragraph at least one line.
double estimatedHeight(const QTextDocument& document, const QPaintDevice* device, int width);

// What an area showing only the first part of a stored text says.
QString tooLargeMessage();

// Fills the area from the RTF. `firstPartOnly` says the caller already
// had to cut the text. Anything but Whole must not be written back.
Shown fill(QTextEdit& area, const QString& rtf, bool firstPartOnly = false);

// Fills a plain-text area with `text`, which stands for `stored`, and
// heldStored() gives `stored` back until the area's text changes. Past the
// limits the area shows the first part and tooLargeMessage(), read-only.
Shown fillPlain(QTextEdit& area, const QString& text, const QString& stored, bool firstPartOnly = false);
inline Shown fillPlain(QTextEdit& area, const QString& text) { return fillPlain(area, text, text); }
// The same for an area showing stored RTF as plain text; only the first
// part of an RTF past kLargestShown is read.
Shown fillPlainFromRtf(QTextEdit& area, const QString& rtf);
// Fills a styled area from stored RTF, its styles shown, and holds the
// stored RTF as fillPlain holds its text. RTF that cannot be shown whole
// is shown as fillPlainFromRtf shows it.
Shown fillStyledFromRtf(QTextEdit& area, const QString& rtf);
// The stored text while the area shows what it was filled with.
std::optional<QString> heldStored(const QTextEdit& area);
// What a save takes from an area filled by fillPlain(area, text): the stored
// text while the area shows what it was filled with, otherwise its text.
QString plainText(const QTextEdit& area);
// What a save takes from an area filled by fillPlainFromRtf: the stored RTF
// while the area shows what it was filled with, otherwise its text as RTF.
QString plainTextRtf(const QTextEdit& area);
// What a save takes from an area filled by fillStyledFromRtf: the stored RTF
// while the area shows what it was filled with, otherwise its styled text.
QString styledRtf(const QTextEdit& area);

} // namespace StyledText
