#pragma once

// Styled note text as the database keeps it (RTF): the plain characters of a
// note written as RTF, any RTF read back as its plain characters, and a
// styled text document written as RTF and read back with its styles.

#include <QString>

class QTextDocument;

namespace platform {

// True when the text is an RTF document (it starts with "{\rtf").
bool IsRtf(const QString& text);
// The plain text as a minimal RTF document; every character survives
// (non-ASCII as \uN, line ends as \par). Empty text stays empty.
QString PlainTextToRtf(const QString& text);
// The characters of an RTF document: control words for line ends, tabs and
// special characters are turned into text, \'hh (Windows-1252) and \uN are
// decoded, destinations such as font and colour tables are skipped. Text that
// is not RTF comes back unchanged.
QString RtfToPlainText(const QString& rtf);
// True when the RTF holds characters of text outside its font, colour and
// style tables and other destinations (a group is one only when its
// destination word opens it): for telling an empty note from one the reader
// could not read.
bool RtfHoldsText(const QString& rtf);

// Counts and numbers taken from the text (\binN, \ucN, \uN, \'hh) never
// reach past its end, groups nested past a few hundred are read as their
// parent, and time and memory grow in step with the text's length.

// Replaces the document's contents by the RTF document with its styles:
// paragraphs and their alignment, bold, italic, underline, strike-through,
// font size, fonts from the font table and text colours from the colour
// table; \'hh (Windows-1252) and \uN characters. Unknown control words and
// {\*...} groups are skipped; no character of the text is dropped, and a
// damaged document (a missing brace, say) shows what it holds. Text that is
// not RTF is shown as plain text.
void RtfToDocument(const QString& rtf, QTextDocument& document);
// The document's text with those styles as RTF that RtfToDocument reads
// back with the same text and styles: \f0 is the document's default font,
// each \uN is followed by a \'hh or ? for readers without Unicode, list
// markers are written as their characters and a table row as its cells'
// text separated by tabs. An empty document gives empty text.
QString DocumentToRtf(const QTextDocument& document);

} // namespace platform
