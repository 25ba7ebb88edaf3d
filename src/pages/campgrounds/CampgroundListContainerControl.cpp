/*
 * Sets up the widget that holds the campground names as a single column without a heading,
 * stretched to the widget's edges, with a vertical scroll bar only when the rows need one.
 */
#include "pages/campgrounds/CampgroundListContainerControl.h"

#include "platform/widgets/ListBox.h"
#include "shared/RowStripes.h"

#include <QVBoxLayout>

CampgroundListContainerControl::CampgroundListContainerControl(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CampgroundListContainer"));
    // The container is the list's parent, so Qt deletes the list with it; the layout further down
    // only places it.
    LBCGName = new platform::ListBox(this);
    LBCGName->setObjectName(QStringLiteral("LBCGName"));
    LBCGName->setAccessibleName(QStringLiteral("Campgrounds"));
    LBCGName->SetColumnCount(1);
    LBCGName->SetHasHeading(false);
    LBCGName->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    LBCGName->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    LBCGName->SetRequiresSelection(true);
    // The list's opening: taller rows, sorted by name.
    LBCGName->SetDefaultRowHeight(25);
    LBCGName->SetSortedColumn(0);
    LBCGName->SetColumnSortDirection(0, platform::ListBox::Ascending);
    GlobalModule::StripeEvenRows(LBCGName);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(LBCGName);
}
