#pragma once

// The shared vehicle filter pop-up that several pages carry in their header:
// filling it with "All" and the vehicles, and passing a choice on to the
// preferences and to the other pages.

#include <QColor>
#include <QString>

class PageHost;
class QFrame;
class QLabel;
class QWidget;

namespace platform {
class Anchors;
class PopupMenu;
}

namespace VehicleFilter {

// The coloured header across the top of a page: its title on the left and
// the "Vehicle:" pop-up on the right.
struct Header {
    QFrame* rectangle = nullptr;
    QLabel* title = nullptr;
    QLabel* filterLabel = nullptr;
    platform::PopupMenu* popup = nullptr;
};
Header MakeHeader(QWidget* page, platform::Anchors& anchors, const QString& title, const QString& titleName,
                  const QColor& fill);

// "All" (tag -1) and every vehicle (its id as tag); disabled with "All"
// chosen when there is no vehicle. Then selects the shared choice, which
// runs the pop-up's change handler as a user's choice would.
void Fill(platform::PopupMenu& popup, const PageHost* host);

// The chosen row becomes the shared choice: stored in the preferences file,
// every page's pop-up refreshed (unless the program is updating), the pages'
// vehicle filters set and the preferences row saved. False when no row is
// chosen.
bool StoreChoice(platform::PopupMenu& popup, PageHost& host);

} // namespace VehicleFilter
