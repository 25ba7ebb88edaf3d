/*
 * An event filter that turns the platform's bold, italic and underline keys into format changes in
 * a text area. Qt first offers such a key as a ShortcutOverride; accepting it makes the key arrive
 * as a KeyPress, and that second event does the change. Other keys, and all keys in a read-only
 * area, pass through untouched.
 */
#include "platform/widgets/StyleKeys.h"

#include <QKeyEvent>
#include <QTextCharFormat>
#include <QTextEdit>

namespace platform {

namespace {

enum class Style { None, Bold, Italic, Underline };

Style styleOf(const QKeyEvent& key)
{
    if (key.matches(QKeySequence::Bold))
        return Style::Bold;
    if (key.matches(QKeySequence::Italic))
        return Style::Italic;
    if (key.matches(QKeySequence::Underline))
        return Style::Underline;
    return Style::None;
}

} // namespace

// As a child of the area, the filter is deleted with it, so m_area needs no null check.
StyleKeys::StyleKeys(QTextEdit* area) : QObject(area), m_area(area) {}

void StyleKeys::Install(QTextEdit* area)
{
    area->installEventFilter(new StyleKeys(area));
}

bool StyleKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_area || (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride))
        return false;
    const Style style = styleOf(*static_cast<QKeyEvent*>(event));
    if (style == Style::None || m_area->isReadOnly())
        return false;
    // The area takes these keys before any shortcut of the window does.
    if (event->type() == QEvent::ShortcutOverride) {
        event->accept();
        return true;
    }
    // Toggled as the selection's start (or the cursor) shows it.
    QTextCharFormat f;
    switch (style) {
    case Style::Bold:
        // Weights above Bold count as bold too, so the key takes them back to Normal.
        f.setFontWeight(m_area->fontWeight() >= QFont::Bold ? QFont::Normal : QFont::Bold);
        break;
    case Style::Italic:
        f.setFontItalic(!m_area->fontItalic());
        break;
    case Style::Underline:
        f.setFontUnderline(!m_area->fontUnderline());
        break;
    case Style::None:
        break;
    }
    // Merging changes only the property set in f; font, colour and the other styles stay.
    m_area->mergeCurrentCharFormat(f);
    return true;
}

} // namespace platform
