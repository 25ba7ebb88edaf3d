#include "shared/StyledText.h"

#include "platform/Rtf.h"
#include "platform/ShownText.h"

#include <QTextDocument>
#include <QTextEdit>

namespace StyledText {

Shown fill(QTextEdit& area, const QString& rtf, bool firstPartOnly)
{
    const bool longText = firstPartOnly || rtf.size() > kLargestShown;
    const QString head = longText ? rtf.left(kLargestShown) : rtf;
    if (longText || platform::RtfToPlainText(head).count(QLatin1Char('\n')) > kMostShownLines) {
        area.setPlainText(platform::ShownText(platform::RtfToPlainText(head), kShownPart));
        return Shown::TooLarge;
    }
    platform::RtfToDocument(rtf, *area.document());
    if (area.document()->toPlainText().trimmed().isEmpty() && platform::RtfHoldsText(rtf))
        return Shown::Unread;
    return Shown::Whole;
}

} // namespace StyledText
