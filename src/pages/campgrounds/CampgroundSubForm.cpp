/*
 * Answers the questions a sub-form has about its page: which campground is shown, whether it is
 * stored, and whether a page clear or fill touched something. Two flags carry the last answer, and
 * taking one resets it.
 */
#include "pages/campgrounds/CampgroundSubForm.h"

#include "pages/campgrounds/CampgroundContainerControl.h"
#include "platform/Seams.h"
#include "platform/widgets/ListBox.h"

#include <utility>

QString CampgroundSubForm::campground() const
{
    return page().ShownCampground();
}

bool CampgroundSubForm::campgroundShown() const
{
    // A stored campground may have an empty name, so the name alone does not decide.
    return !campground().isEmpty() || page().CampgroundStored();
}

bool CampgroundSubForm::campgroundStored() const
{
    if (page().CampgroundStored())
        return true;
    platform::dialogs().msgBox(QStringLiteral("Please save the new campground first."));
    return false;
}

int CampgroundSubForm::rowWithKey(const platform::ListBox& list, const QString& key, int except)
{
    for (int row = 0; row < list.ListCount(); ++row)
        if (row != except && list.Cell(row, 0) == key)
            return row;
    return -1;
}

void CampgroundSubForm::notePageClear(bool held, bool changed)
{
    m_pageClearChanged = changed;
    // Once set, this stays set through later clears until it is taken or a fill resets it.
    m_pageClearTookRecord = m_pageClearTookRecord || (held && changed);
}

bool CampgroundSubForm::takeClearedForNew()
{
    return std::exchange(m_pageClearChanged, false);
}

bool CampgroundSubForm::takeClearedAtRest()
{
    return std::exchange(m_pageClearTookRecord, false);
}

void CampgroundSubForm::notePageFill(bool holdsSomething)
{
    if (page().LBCGName->ListCount() == 0)
        m_pageClearTookRecord = m_pageClearTookRecord || holdsSomething;
    else
        m_pageClearTookRecord = false;
}

QString CampgroundSubForm::keptText(const QHash<QString, QString>& loaded, const QString& column, const QString& text)
{
    const auto found = loaded.constFind(column);
    // Untouched text keeps its blanks: " A " loaded and unchanged stays " A ", while edited text
    // is trimmed.
    if (found != loaded.constEnd() && text == *found)
        return text;
    return text.trimmed();
}
