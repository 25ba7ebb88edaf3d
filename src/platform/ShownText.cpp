/*
 * Shortens text over a limit, just after a line end if possible, and adds an ellipsis.
 */
#include "platform/ShownText.h"

namespace platform {

QString ShownText(const QString& text, qsizetype limit)
{
    if (text.size() <= limit)
        return text;
    qsizetype cut = limit;
    // With limit 5, "ab\ncdef" is cut to "ab\n".
    const qsizetype lineEnd = text.lastIndexOf(QLatin1Char('\n'), limit - 1);
    if (lineEnd >= 0)
        cut = lineEnd + 1;
    else if (cut > 0 && text.at(cut - 1).isHighSurrogate())
        --cut;   // never half a character
    return text.left(cut) + QChar(0x2026);
}

} // namespace platform
