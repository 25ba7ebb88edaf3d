/*
 * Builds the list tab on a 1000 by 500 layout: a five-column table above three stacked buttons. It
 * only sets up appearance and sorting; no row is added and no click is connected here.
 */
#include "pages/weight/WeightListContainerControl.h"

#include "platform/widgets/Anchors.h"
#include "platform/widgets/ListBox.h"

#include <QHeaderView>
#include <QPushButton>

namespace {

// The order fixes the column numbers used below: 2 is the date shown and 3 its sort key. Moving a
// heading means changing those numbers too.
const char* const kHeadings[] = {"Towing-Vehicle", "Towed-Vehicle", "Date", "Date-sort", "Type"};

} // namespace

WeightListContainerControl::WeightListContainerControl(QWidget* parent) : QWidget(parent)
{
    using namespace platform;
    setObjectName(QStringLiteral("ccWtList1"));
    auto* anchors = new Anchors(this, QSize(1000, 500));
    lbWtList = new ListBox(this);
    lbWtList->setObjectName(QStringLiteral("lbWtList"));
    lbWtList->setAccessibleName(QStringLiteral("Weight records"));
    lbWtList->SetHasHeading(true);
    lbWtList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lbWtList->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    lbWtList->header()->setSectionsMovable(false);
    lbWtList->header()->setSectionResizeMode(QHeaderView::Fixed);
    // Locked on all four sides, the list takes up any resizing. It ends at 20 + 364 = 384, and the
    // buttons, locked right and bottom, start at 396, so the gap of 12 is kept.
    anchors->Place(lbWtList, 20, 20, 960, 364, LockLeft | LockTop | LockRight | LockBottom);

    auto button = [&](const char* name, const QString& caption, int top) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        anchors->Place(b, 712, top, 268, 20, LockRight | LockBottom);
        return b;
    };
    pbNewTTWt = button("pbNewTTWt", QStringLiteral("New Tow/Tralier Weight Record"), 460);
    pbNewMHWt = button("pbNewMHWt", QStringLiteral("New Motor Home Weight Record"), 428);
    pbNewSel = button("pbNewSel", QStringLiteral("Show Record for Selected Above"), 396);

    // The list's Open: five columns, the date right-aligned, the hidden date
    // key as the sort column, oldest first.
    lbWtList->SetColumnCount(5);
    for (int c = 0; c < 5; ++c)
        lbWtList->SetHeading(c, QLatin1String(kHeadings[c]));
    // The widths add up to 100%; the zero hides the sort key while leaving it available for
    // sorting.
    lbWtList->SetColumnWidths(QStringLiteral("40%,40%,15%,00%,05%"));
    lbWtList->SetColumnAlignment(2, ListBox::Alignment::Right);
    lbWtList->SetSortedColumn(3);
    lbWtList->SetColumnSortDirection(3, 1);
}
