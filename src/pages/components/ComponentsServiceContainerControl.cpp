#include "pages/components/ComponentsServiceContainerControl.h"

#include "pages/PageContainer.h"
#include "pages/PageHost.h"
#include "pages/PageTable.h"
#include "platform/NumberFormat.h"
#include "platform/Seams.h"
#include "platform/XDate.h"
#include "platform/widgets/Anchors.h"
#include "platform/widgets/ListBox.h"
#include "shared/RowStripes.h"

#include <QLabel>

namespace {

const QSize kDesignSize(770, 418);
const QString kNotFound =
    QStringLiteral("Service record not found in list.\n\nThis may caused by Service Data being unavailable.");

// A mileage cell: the number with thousands separators, empty for 0 or less.
QString mileage(const QString& stored)
{
    const double value = platform::Val(stored);
    return value > 0 ? platform::FormatNumber(value, QStringLiteral("##,###,###")) : QString();
}

// A date cell shown as a short date; empty when it is no date.
QString shortDate(const QString& stored)
{
    platform::XDate d;
    return platform::ParseDate(stored, d) ? d.shortDate() : QString();
}

} // namespace

ComponentsServiceContainerControl::ComponentsServiceContainerControl(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ServiceContainer"));
    resize(kDesignSize);
    auto* anchors = new platform::Anchors(this, kDesignSize);
    LBPartServ = new platform::ListBox(this);
    LBPartServ->setObjectName(QStringLiteral("LBPartServ"));
    LBPartServ->setAccessibleName(QStringLiteral("Service Log"));
    const char* const headings[] = {"PM", "Due Date", "Due Mileage", "Done Date", "Done Mileage", "Next Date",
                                    "Next Mileage", "Cost", ""};
    LBPartServ->SetColumnCount(int(std::size(headings)));
    LBPartServ->SetHasHeading(true);
    for (int c = 0; c < int(std::size(headings)); ++c)
        LBPartServ->SetHeading(c, QString::fromLatin1(headings[c]));
    LBPartServ->SetColumnWidths(QStringLiteral("0*,*,0*,*,0*,*,0*,0*,0"));
    LBPartServ->SetSortedColumn(ColDueMileage);
    LBPartServ->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    LBPartServ->SetVerticalGridLines(true);
    GlobalModule::StripeEvenRows(LBPartServ);
    anchors->Place(LBPartServ, 20, 20, 730, 346,
                   platform::LockLeft | platform::LockTop | platform::LockRight | platform::LockBottom);
    connect(LBPartServ, &platform::ListBox::doubleClick, this,
            &ComponentsServiceContainerControl::LBPartServ_DoubleClick);
    NumberOfServicesLabel = new QLabel(QStringLiteral("Component has been serviced times."), this);
    NumberOfServicesLabel->setObjectName(QStringLiteral("NumberOfServicesLabel"));
    QFont small = NumberOfServicesLabel->font();
    small.setPixelSize(10);
    NumberOfServicesLabel->setFont(small);
    anchors->Place(NumberOfServicesLabel, 20, 378, 484, 20, platform::LockLeft | platform::LockBottom);
}

void ComponentsServiceContainerControl::Show(const QList<ComponentRecords::PartService>& services)
{
    LBPartServ->DeleteAllRows();
    for (int c = ColPM; c <= ColCost; ++c)
        LBPartServ->SetColumnAlignment(c, platform::ListBox::Alignment::Right);
    LBPartServ->SetColumnWidths(QStringLiteral(".30*,*,.70*,*,.70*,*,.70*,.72*,0"));
    for (const ComponentRecords::PartService& s : services) {
        platform::XDate done;
        // The empty date, and a text that is no date, show empty.
        const QString doneText =
            platform::ParseDate(s.doneDate, done) && !done.isEmptyDate() ? done.shortDate() : QString();
        LBPartServ->AddRow({s.pm, s.pmDate, mileage(s.pmOdometer), doneText, mileage(s.doneOdometer),
                            shortDate(s.dueDate), mileage(s.dueOdometer),
                            platform::FormatNumber(s.cost, QStringLiteral("###,###.00")), QString::number(s.id)});
        LBPartServ->SetRowTag(LBPartServ->LastIndex(), QStringList{s.component, s.doneDate});
    }
    NumberOfServicesLabel->setText(ComponentRecords::ServiceCountText(services.size()));
    // The services come newest first, and the heading says so from then on.
    if (!services.isEmpty()) {
        LBPartServ->SetSortedColumn(ColDoneDate);
        LBPartServ->SetColumnSortDirection(ColDoneDate, platform::ListBox::Descending);
    }
}

void ComponentsServiceContainerControl::Clear()
{
    LBPartServ->DeleteAllRows();
}

void ComponentsServiceContainerControl::LBPartServ_DoubleClick()
{
    // A press below the rows clears the selection, so the row selected is
    // the one under the double-click.
    const int row = LBPartServ->ListIndex();
    if (row < 0) {
        platform::dialogs().msgBox(QStringLiteral("Please double-click an entry."));
        return;
    }
    // The log is read when its component is shown: a service deleted since
    // may have left its id to another component's service, which this row
    // does not show. A service whose dates were edited since is still the
    // one listed.
    const QStringList logged = LBPartServ->RowTag(row).toStringList();
    if (logged.size() == 2) {
        const std::optional<bool> same = ComponentRecords::ServiceStillListed(
            LBPartServ->Cell(row, ColID).toLongLong(), logged[0], std::nullopt,
            QStringLiteral("ComponentsServiceContainerControl.LBPartServ_DoubleClick"));
        if (!same)
            return;
        if (!*same) {
            platform::dialogs().msgBox(kNotFound);
            return;
        }
    }
    // The page holding this tab leads to the Service page.
    PageHost* host = nullptr;
    for (QWidget* w = parentWidget(); w && !host; w = w->parentWidget())
        if (auto* page = qobject_cast<PageContainer*>(w))
            host = page->Host();
    PageContainer* service = host ? host->Page(Pages::Service) : nullptr;
    if (service && service->SelectRecord(LBPartServ->Cell(row, ColID))) {
        host->SetPage(Pages::Service);
        return;
    }
    platform::dialogs().msgBox(kNotFound);
}
