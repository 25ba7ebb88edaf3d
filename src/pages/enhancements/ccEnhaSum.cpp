/*
 * Shows one row per project in a six-column list with a Print button, and refills that list only
 * when it is needed. The constructor leaves the list empty, and since m_stale starts true the
 * first showing fills it. MarkStale sets the flag and refills at once if the tab is visible;
 * otherwise showEvent does it later. SumPopData clears the flag and replaces every row.
 */
#include "pages/enhancements/ccEnhaSum.h"

#include "pages/enhancements/EnhancementRecords.h"
#include "platform/widgets/Anchors.h"
#include "platform/widgets/ListBox.h"
#include "shared/ListboxPrinter.h"
#include "shared/RowStripes.h"
#include "shared/WindowFonts.h"

#include <QHeaderView>
#include <QPushButton>

namespace {

const QSize kDesignSize(880, 474);

} // namespace

ccEnhaSum::ccEnhaSum(QWidget* parent) : QWidget(parent)
{
    using platform::LockBottom;
    using platform::LockLeft;
    using platform::LockRight;
    using platform::LockTop;
    setObjectName(QStringLiteral("ccEnhaSum"));
    resize(kDesignSize);
    auto* anchors = new platform::Anchors(this, kDesignSize);

    LBEnhSum = new platform::ListBox(this);
    LBEnhSum->setObjectName(QStringLiteral("LBEnhSum"));
    LBEnhSum->setAccessibleName(QStringLiteral("Enhancements Summary"));
    LBEnhSum->SetColumnCount(6);
    LBEnhSum->SetHasHeading(true);
    const char* const headings[] = {"ID", "Vehicle", "Enhancement", "Start-Date", "End-Date", "Cost"};
    for (int c = 0; c < 6; ++c)
        LBEnhSum->SetHeading(c, QString::fromLatin1(headings[c]));
    // Five widths for six columns: they add up to 79%, and Cost is given none here.
    LBEnhSum->SetColumnWidths(QStringLiteral("5%,15%,35%,12%,12%"));
    for (int c : {0, 3, 4, 5})
        LBEnhSum->SetColumnAlignment(c, platform::ListBox::Alignment::Right);
    LBEnhSum->SetSortedColumn(-1);
    LBEnhSum->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    LBEnhSum->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    LBEnhSum->header()->setSectionsMovable(false);
    // Long titles and vehicle names: the user may widen a column.
    LBEnhSum->header()->setSectionResizeMode(QHeaderView::Interactive);
    LBEnhSum->SetVerticalGridLines(true);
    GlobalModule::StripeEvenRows(LBEnhSum);
    LBEnhSum->SetPaintsEmptyRows(true);
    // Positions are in kDesignSize units: 20 + 840 = 860 leaves a margin of 20 on the right, and
    // the button ends at the same edge (780 + 80).
    anchors->Place(LBEnhSum, 20, 20, 840, 409, LockLeft | LockTop | LockRight | LockBottom);

    PushButton1 = new QPushButton(QStringLiteral("Print"), this);
    PushButton1->setObjectName(QStringLiteral("PushButton1"));
    PushButton1->setAutoDefault(false);
    GlobalModule::SetPixelSize(PushButton1, 12);
    anchors->Place(PushButton1, 780, 441, 80, 20, LockRight | LockBottom);
    // The list is read at the click, so the print has the rows listed at that moment.
    connect(PushButton1, &QPushButton::clicked, this,
            [this] { GlobalModule::HandleLBPrint(LBEnhSum, QStringLiteral("Enhancements Summary"), true); });
}

void ccEnhaSum::SumPopData()
{
    using namespace EnhancementRecords;
    // Cleared before the read, so after a failed one showing the tab again does not retry; the
    // next MarkStale does.
    m_stale = false;
    const auto rows = SummaryRows(QStringLiteral("ccEnhaSum.GetCost"));
    const platform::ListBox::Refill refill(*LBEnhSum);
    // Emptied before the result is checked: a failed read shows no rows rather than outdated
    // costs.
    LBEnhSum->DeleteAllRows();
    // The projects stand in stored order: no heading is marked.
    LBEnhSum->SetSortedColumn(-1);
    if (!rows)
        return;
    QList<platform::ListBox::NewRow> list;
    list.reserve(static_cast<qsizetype>(rows->size()));
    for (const SummaryRow& r : *rows) {
        platform::ListBox::NewRow row;
        // The cells must keep the order of the headings set in the constructor.
        row.cells = {QString::number(r.id), r.vehicle, r.title, DateText(r.start), DateText(r.end),
                     ProjectAmount(r.cost)};
        list << row;
    }
    LBEnhSum->AddRows(list);
}

void ccEnhaSum::MarkStale()
{
    m_stale = true;
    if (isVisible())
        SumPopData();
}

void ccEnhaSum::showEvent(QShowEvent* event)
{
    if (m_stale)
        SumPopData();
    QWidget::showEvent(event);
}
