/*
 * Lays out an eight-column list of visits with a Refresh button beneath it and fills the list from
 * the database on request. The constructor only builds and wires the controls and leaves the list
 * empty. The reading is done by PopLB, which is also the slot of the button.
 */
#include "pages/campgrounds/ccCGHistList.h"

#include "data/Data.h"
#include "data/GlobalModule.h"
#include "pages/campgrounds/VisitRecords.h"
#include "platform/widgets/Anchors.h"
#include "platform/widgets/ListBox.h"
#include "shared/RowStripes.h"

#include <QPushButton>

ccCGHistList::ccCGHistList(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ccCGHistList1"));
    lbList = new platform::ListBox(this);
    lbList->setObjectName(QStringLiteral("lbList"));
    lbList->setAccessibleName(QStringLiteral("History List"));
    lbList->SetColumnCount(8);
    lbList->SetHasHeading(true);
    const char* const headings[] = {"Arrive", "sort Date", "Depart", "Nights", "Campground", "Cost", "Site Location",
                                    "Notes"};
    for (int c = 0; c < 8; ++c)
        lbList->SetHeading(c, QString::fromLatin1(headings[c]));
    // The 00% hides the sort date but column 1 still counts, so Depart is column 2 and Cost column
    // 5 in the alignment below. The shares add up to 107%.
    lbList->SetColumnWidths(QStringLiteral("11%,00%,11%,07%,20%,10%,20%,28%"));
    for (int c : {0, 2, 3, 5})
        lbList->SetColumnAlignment(c, platform::ListBox::Alignment::Right);
    // The widths add up to more than the list: the notes run to its edge.
    lbList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lbList->SetVerticalGridLines(true);
    // The stripes go by row position: they run on below the last visit.
    GlobalModule::StripeEvenRows(lbList);
    lbList->SetPaintsEmptyRows(true);

    pbRefresh = new QPushButton(QStringLiteral("Refresh"), this);
    pbRefresh->setObjectName(QStringLiteral("pbRefresh"));
    pbRefresh->setAutoDefault(false);

    // The list grows with the tab; Refresh keeps to its lower right corner.
    auto* anchors = new platform::Anchors(this, QSize(810, 300));
    anchors->Place(lbList, 20, 20, 770, 228,
                   platform::LockLeft | platform::LockTop | platform::LockRight | platform::LockBottom);
    anchors->Place(pbRefresh, 693, 260, 97, 20, platform::LockRight | platform::LockBottom);
    setTabOrder(lbList, pbRefresh);

    connect(pbRefresh, &QPushButton::clicked, this, &ccCGHistList::PopLB);
}

void ccCGHistList::PopLB()
{
    // Without an open database the rows already listed stay as they are.
    if (!GlobalModule::MainDBOpen || !Data::MainDB)
        return;
    {
        // The guard spans the emptying and the refilling and ends with this block, so the first
        // row is selected only after it is gone. When ListAll fails the old rows are already
        // deleted and no row is selected here.
        const platform::ListBox::Refill refill(*lbList);
        lbList->DeleteAllRows();
        if (!VisitRecords::ListAll(*lbList))
            return;
    }
    if (lbList->ListCount() > 0)
        lbList->SetListIndex(0);
}
