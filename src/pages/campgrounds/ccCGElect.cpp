#include "pages/campgrounds/ccCGElect.h"

#include "data/GlobalModule.h"
#include "pages/campgrounds/ChecklistTab.h"
#include "platform/widgets/ListBox.h"
#include "platform/widgets/PopupMenu.h"
#include "shared/WindowFonts.h"

#include <QLabel>

#include <algorithm>

ccCGElect::ccCGElect(ChecklistTab* checklist, QWidget* parent) : QWidget(parent), Checklist(checklist)
{
    setObjectName(QStringLiteral("ccCGElect1"));
    // The pane keeps its laid-out size on the tab.
    setFixedSize(230, 156);
    if (checklist) {
        // The checklist's heading and list stand in this pane's own places;
        // the checklist keeps their handling.
        checklist->setParent(this);
        checklist->hide();
        if (checklist->Label1) {
            checklist->Label1->setParent(this);
            checklist->Label1->setGeometry(0, 0, 210, 20);
        }
        checklist->lbList->setParent(this);
        checklist->lbList->setGeometry(20, 25, 190, 98);
    }
    Label2 = new QLabel(QStringLiteral("Power Level:"), this);
    GlobalModule::SetPixelSize(Label2, 10, true);
    // A caption the font draws wider than its place pushes the pop-up
    // right rather than being cut; the pop-up keeps its right edge.
    const int captionWidth = std::max(67, Label2->sizeHint().width());
    Label2->setGeometry(3, 135, captionWidth, 20);
    pumPowerLevel = new platform::PopupMenu(this);
    pumPowerLevel->setObjectName(QStringLiteral("pumPowerLevel"));
    GlobalModule::SetPixelSize(pumPowerLevel, 14);
    const int popupLeft = std::max(74, 3 + captionWidth + 4);
    pumPowerLevel->setGeometry(popupLeft, 135, 210 - popupLeft, 20);
    for (const QString& level : GlobalModule::arCGElectPL)
        pumPowerLevel->AddRow(level);
    Label2->setBuddy(pumPowerLevel);
}
