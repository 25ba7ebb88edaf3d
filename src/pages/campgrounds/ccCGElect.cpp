#include "pages/campgrounds/ccCGElect.h"

#include "data/GlobalModule.h"
#include "pages/campgrounds/ChecklistTab.h"
#include "platform/widgets/PopupMenu.h"
#include "shared/WindowFonts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

ccCGElect::ccCGElect(ChecklistTab* checklist, QWidget* parent) : QWidget(parent), Checklist(checklist)
{
    setObjectName(QStringLiteral("ccCGElect1"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (checklist) {
        checklist->setParent(this);
        layout->addWidget(checklist, 1);
    }
    Label2 = new QLabel(QStringLiteral("Power Level:"), this);
    GlobalModule::SetPixelSize(Label2, 10, true);
    pumPowerLevel = new platform::PopupMenu(this);
    pumPowerLevel->setObjectName(QStringLiteral("pumPowerLevel"));
    GlobalModule::SetPixelSize(pumPowerLevel, 14);
    for (const QString& level : GlobalModule::arCGElectPL)
        pumPowerLevel->AddRow(level);
    Label2->setBuddy(pumPowerLevel);
    auto* row = new QHBoxLayout;
    row->addWidget(Label2);
    row->addWidget(pumPowerLevel, 1);
    layout->addLayout(row);
    if (!checklist)
        layout->addStretch(1);
}
