#pragma once

// The tags of the Area Business tab: a business's tags are one text of
// words joined by ","; the pick list offers the default tags and every tag
// seen in a stored business, each once whatever its letter case.

#include <QString>
#include <QStringList>

#include <optional>

namespace BusinessTags {

// The 16 tags every pick list offers, in their own order.
const QStringList& DefaultTags();

// The ","-separated words of a tag text, each as it stands, up to the first
// empty one: "a,,b" gives "a", a text that begins with "," gives none.
QStringList BuildTagArray(const QString& text);

// Merges the words of a tag text, an empty entry and the default tags into
// the pick list: sorted without regard to letter case, and of entries equal
// but for letter case only the first kept.
void MergeTags(QStringList& tags, const QString& text);

// The tag text with `tag` added at its end ("," between), or nothing when
// the tag is empty or the text already holds it, letter case ignored and
// also inside a longer word.
std::optional<QString> AddTag(const QString& tagText, const QString& tag);

// True when the tag text holds the search text anywhere, letter case
// ignored; an empty search text finds every business.
bool Matches(const QString& tagText, const QString& search);

} // namespace BusinessTags
