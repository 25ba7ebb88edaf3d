/*
 * Sets or clears the tooltips of a whole table of controls; clearing writes an empty text, for
 * which Qt shows no tooltip.
 */
#include "shared/HelpTags.h"

#include <QWidget>

namespace HelpTags {

void Apply(std::initializer_list<Tag> tags, bool on, const QString& lead)
{
    for (const Tag& tag : tags)
        for (QWidget* control : tag.controls)
            control->setToolTip(on ? lead + tag.text : QString());
}

} // namespace HelpTags
