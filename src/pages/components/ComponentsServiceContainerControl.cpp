#include "pages/components/ComponentsServiceContainerControl.h"

#include "platform/NumberFormat.h"
#include "platform/widgets/Anchors.h"
#include "platform/widgets/ListBox.h"

#include <QLabel>

namespace {

const QSize kDesignSize(738, 489);

} // namespace

ComponentsServiceContainerControl::ComponentsServiceContainerControl(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ServiceContainer"));
    resize(kDesignSize);
    auto* anchors = new platform::Anchors(this, kDesignSize);
    ServiceList = new platform::ListBox(this);
    ServiceList->setObjectName(QStringLiteral("ServiceList"));
    ServiceList->setAccessibleName(QStringLiteral("Service Log"));
    const char* const headings[] = {"Date", "Odometer", "PM", "PM Date", "PM Odometer", "Next Due Date",
                                    "Next Due Odometer", "Cost"};
    ServiceList->SetColumnCount(int(std::size(headings)));
    ServiceList->SetHasHeading(true);
    for (int c = 0; c < int(std::size(headings)); ++c)
        ServiceList->SetHeading(c, QString::fromLatin1(headings[c]));
    for (int c : {1, 4, 6, 7})
        ServiceList->SetColumnAlignment(c, platform::ListBox::Alignment::Right);
    anchors->Place(ServiceList, 20, 20, 698, 420,
                   platform::LockLeft | platform::LockTop | platform::LockRight | platform::LockBottom);
    CountLabel = new QLabel(this);
    CountLabel->setObjectName(QStringLiteral("CountLabel"));
    anchors->Place(CountLabel, 20, 452, 698, 20, platform::LockLeft | platform::LockBottom | platform::LockRight);
}

void ComponentsServiceContainerControl::Show(const QList<ComponentRecords::PartService>& services)
{
    const QString pattern = QStringLiteral("##,###,###");
    ServiceList->DeleteAllRows();
    for (const ComponentRecords::PartService& s : services) {
        ServiceList->AddRow({s.doneDate, platform::FormatNumber(platform::Val(s.doneOdometer), pattern), s.pm,
                             s.nextDate, platform::FormatNumber(platform::Val(s.nextOdometer), pattern), s.dueDate,
                             platform::FormatNumber(platform::Val(s.dueOdometer), pattern), s.cost});
        ServiceList->SetRowTag(ServiceList->LastIndex(), QVariant(qlonglong(s.id)));
    }
    CountLabel->setText(ComponentRecords::ServiceCountText(services.size()));
}

void ComponentsServiceContainerControl::Clear()
{
    ServiceList->DeleteAllRows();
    CountLabel->clear();
}
