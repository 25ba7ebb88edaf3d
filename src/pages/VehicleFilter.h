#pragma once

// The vehicle filter pop-up that several record pages carry: how it is
// filled when a page opens and what choosing a vehicle in it stores for
// every page.

#include "data/VehicleRecords.h"

#include <QString>

#include <optional>
#include <vector>

class PageHost;
class QColor;
class QFrame;
class QLabel;
class QWidget;

namespace platform {
class Anchors;
class PopupMenu;
}

namespace VehicleFilter {

// True for a filter that lets every vehicle through: "All" (any letter case)
// or nothing chosen.
bool IsAll(const QString& vehicle);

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

// A vehicle as the pop-ups list it (read by VehicleRecords::StoredVehicles).
using Vehicle = VehicleRecords::StoredVehicle;

// The pop-up emptied and filled with "All" and these vehicles.
void ListVehicles(platform::PopupMenu& popup, const std::vector<Vehicle>& vehicles);

// "All" (tag -1) and every stored vehicle (tag its id); disabled with only
// "All"; the host's shared choice selected (which runs the pop-up's change).
void FillVehiclePopup(platform::PopupMenu& popup, const PageHost* host);

// The pop-up's choice made the shared one: stored through the host, the
// other pages' pop-ups refreshed (unless the host is refreshing them now),
// every page's vehicle filter set and the preferences row saved. Returns
// false, storing nothing, while no row is chosen.
bool ShareVehicleChoice(const platform::PopupMenu& popup, PageHost& host);

} // namespace VehicleFilter
