#include "pages/campgrounds/CampgroundSubForm.h"

#include "pages/campgrounds/CampgroundContainerControl.h"
#include "platform/Seams.h"
#include "platform/widgets/ListBox.h"

QString CampgroundSubForm::campground() const
{
    return page().ShownCampground();
}

bool CampgroundSubForm::campgroundStored() const
{
    if (page().CampgroundStored() && !campground().isEmpty())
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
