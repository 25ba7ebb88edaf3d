#include "shared/StyledText.h"

#include "platform/Rtf.h"
#include "platform/ShownText.h"

#include <QTextBoundaryFinder>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>

namespace StyledText {

qsizetype longestUnbreakable(const QString& text)
{
    QTextBoundaryFinder lines(QTextBoundaryFinder::Line, text);
    qsizetype longest = 0;
    qsizetype last = 0;
    for (qsizetype next = lines.toNextBoundary(); next >= 0; next = lines.toNextBoundary()) {
        longest = std::max(longest, next - last);
        last = next;
    }
    return longest;
}

Shown fill(QTextEdit& area, const QString& rtf, bool firstPartOnly)
{
    const bool longText = firstPartOnly || rtf.size() > kLargestShown;
    const QString plain = platform::RtfToPlainText(longText ? rtf.left(kLargestShown) : rtf);
    if (longText || plain.count(QLatin1Char('\n')) > kMostShownLines || longestUnbreakable(plain) > kLongestUnbreakable) {
        area.setPlainText(platform::ShownText(plain, kShownPart));
        return Shown::TooLarge;
    }
    platform::RtfToDocument(rtf, *area.document());
    if (area.document()->toPlainText().trimmed().isEmpty() && platform::RtfHoldsText(rtf))
        return Shown::Unread;
    return Shown::Whole;
}

} // namespace StyledText
