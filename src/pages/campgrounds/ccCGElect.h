#pragma once

// The "Electrical Service" pane of the "Type of Sites" tab: the campground's
// power level, a field of the campground saved with it, and the checklist of
// its electrical hook-ups when the checklist table has one.

#include <QWidget>

class ChecklistTab;
class QLabel;

namespace platform {
class PopupMenu;
}

class ccCGElect : public QWidget {
    Q_OBJECT
public:
    // `checklist` (may be nullptr) is placed above the power level.
    explicit ccCGElect(ChecklistTab* checklist, QWidget* parent = nullptr);

    ChecklistTab* Checklist = nullptr;
    QLabel* Label2 = nullptr;
    platform::PopupMenu* pumPowerLevel = nullptr;
};
