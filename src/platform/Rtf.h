#pragma once

// Styled note text as the database keeps it (RTF): the plain characters of a
// note written as RTF, and any RTF read back as its plain characters.

#include <QString>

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

} // namespace platform
