#include "shared/StyledText.h"

#include "platform/Rtf.h"
#include "platform/ShownText.h"

#include <QFontMetricsF>
#include <QHash>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextDocument>
#include <QTextEdit>
#include <QWidget>
#include <QVariant>

#include <algorithm>

namespace StyledText {

namespace {

// The area keeps what it stands for in properties, so every form and the
// shared field helpers see it without a registry of their own.
const char* const kHeldStored = "wmHeldStored";
const char* const kHeldShown = "wmHeldShown";
const char* const kHeldWasReadOnly = "wmHeldWasReadOnly";
const char* const kHeldWatched = "wmHeldWatched";

bool holding(const QTextEdit& area)
{
    return area.property(kHeldShown).isValid();
}

void release(QTextEdit& area)
{
    if (!holding(area))
        return;
    const QVariant wasReadOnly = area.property(kHeldWasReadOnly);
    for (const char* name : {kHeldStored, kHeldShown, kHeldWasReadOnly})
        area.setProperty(name, QVariant());
    if (wasReadOnly.isValid())
        area.setReadOnly(wasReadOnly.toBool());
}

bool pastLimits(const QString& text)
{
    return text.size() > kLargestShown || text.count(QLatin1Char('\n')) > kMostShownLines
           || longestUnbreakable(text) > kLongestUnbreakable;
}

// The stored text's plain characters, read no further than an area shows
// when the text is longer or only its first part is wanted.
struct PlainPart {
    QString text;
    bool cut;
};

PlainPart plainPart(const QString& rtf, bool firstPartOnly)
{
    const bool cut = firstPartOnly || rtf.size() > kLargestShown;
    return {platform::RtfToPlainText(cut ? rtf.left(kLargestShown) : rtf), cut};
}

} // namespace

QString tooLargeMessage()
{
    return QStringLiteral("This note is too large to show in full; it was not changed.");
}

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

double estimatedHeight(const QTextDocument& document, const QPaintDevice* device, int width)
{
    struct Measure {
        double charWidth;
        double lineHeight;
    };
    // Measured once per format the document holds, and once per font.
    QHash<int, Measure> byFormat;
    QHash<QString, Measure> byFont;
    const QFont base = document.defaultFont();
    auto measure = [&](int formatIndex, const QTextCharFormat& format) {
        auto it = byFormat.constFind(formatIndex);
        if (it != byFormat.constEnd())
            return *it;
        const QFont font = format.font().resolve(base);
        const QString key = font.key();
        auto known = byFont.constFind(key);
        if (known == byFont.constEnd()) {
            const QFontMetricsF metrics(font, device);
            known = byFont.insert(key, {metrics.averageCharWidth(), metrics.lineSpacing()});
        }
        return *byFormat.insert(formatIndex, *known);
    };
    const double across = std::max(width, 1);
    double height = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        double tallestLine = measure(block.charFormatIndex(), block.charFormat()).lineHeight;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const Measure m = measure(fragment.charFormatIndex(), fragment.charFormat());
            height += double(fragment.length()) * m.charWidth * m.lineHeight / across;
            tallestLine = std::max(tallestLine, m.lineHeight);
        }
        height += tallestLine;
    }
    return height;
}

Shown fill(QTextEdit& area, const QString& rtf, bool firstPartOnly)
{
    const PlainPart plain = plainPart(rtf, firstPartOnly);
    bool tooLarge = plain.cut || pastLimits(plain.text);
    if (!tooLarge) {
        // Read aside first: the area lays out whatever it is given.
        QTextDocument aside;
        aside.setDefaultFont(area.document()->defaultFont());
        platform::RtfToDocument(rtf, aside);
        // The area's own width: its view is sized only once it is shown.
        const int width = std::min(area.width(), kNarrowestWidth);
        tooLarge = estimatedHeight(aside, &area, width) > kTallestShown;
    }
    if (tooLarge) {
        area.setPlainText(platform::ShownText(plain.text, kShownPart));
        return Shown::TooLarge;
    }
    platform::RtfToDocument(rtf, *area.document());
    if (area.document()->toPlainText().trimmed().isEmpty() && platform::RtfHoldsText(rtf))
        return Shown::Unread;
    return Shown::Whole;
}

namespace {

// The area stands for `stored` until its text changes; a cut text is also
// kept from edits.
void hold(QTextEdit& area, const QString& stored, bool whole)
{
    area.setProperty(kHeldStored, stored);
    // What the area gives back, which is not always what it was given (a
    // no-break space comes back as a space).
    area.setProperty(kHeldShown, area.toPlainText());
    if (!whole) {
        area.setProperty(kHeldWasReadOnly, area.isReadOnly());
        area.setReadOnly(true);
    }
    if (!area.property(kHeldWatched).toBool()) {
        // An edit, or a form that clears or refills the area directly, ends
        // the hold.
        area.setProperty(kHeldWatched, true);
        QTextEdit* const watched = &area;
        QObject::connect(watched, &QTextEdit::textChanged, watched, [watched] {
            if (holding(*watched) && watched->toPlainText() != watched->property(kHeldShown).toString())
                release(*watched);
        });
    }
}

} // namespace

Shown fillPlain(QTextEdit& area, const QString& text, const QString& stored, bool firstPartOnly)
{
    release(area);
    const bool whole = !firstPartOnly && !pastLimits(text);
    area.setPlainText(whole ? text : platform::ShownText(text, kShownPart) + QStringLiteral("\n\n") + tooLargeMessage());
    // An empty area is what a cleared form shows too: it stands for nothing.
    if (whole && text.isEmpty())
        return Shown::Whole;
    hold(area, stored, whole);
    return whole ? Shown::Whole : Shown::TooLarge;
}

Shown fillStyledFromRtf(QTextEdit& area, const QString& rtf)
{
    release(area);
    // What cannot be shown with its styles is shown as plain text.
    if (fill(area, rtf) != Shown::Whole)
        return fillPlainFromRtf(area, rtf);
    if (!area.document()->isEmpty())
        hold(area, rtf, true);
    return Shown::Whole;
}

Shown fillPlainFromRtf(QTextEdit& area, const QString& rtf)
{
    const PlainPart plain = plainPart(rtf, false);
    return fillPlain(area, plain.text, rtf, plain.cut);
}

std::optional<QString> heldStored(const QTextEdit& area)
{
    if (!holding(area) || area.toPlainText() != area.property(kHeldShown).toString())
        return std::nullopt;
    return area.property(kHeldStored).toString();
}

QString plainText(const QTextEdit& area)
{
    if (std::optional<QString> stored = heldStored(area))
        return *stored;
    return area.toPlainText();
}

QString plainTextRtf(const QTextEdit& area)
{
    if (std::optional<QString> stored = heldStored(area))
        return *stored;
    return platform::PlainTextToRtf(area.toPlainText());
}

QString styledRtf(const QTextEdit& area)
{
    if (std::optional<QString> stored = heldStored(area))
        return *stored;
    return platform::DocumentToRtf(*area.document());
}

} // namespace StyledText
