#pragma once

// The vehicle filter pop-up that several record pages carry: how it is
// filled when a page opens and what choosing a vehicle in it stores for
// every page.

#include <QString>

class PageHost;

namespace platform {
class PopupMenu;
}

namespace VehicleFilter {

// "All" (tag -1) and every stored vehicle (tag its id); disabled with only
// "All"; the host's shared choice selected (which runs the pop-up's change).
void FillVehiclePopup(platform::PopupMenu& popup, const PageHost* host);

// The pop-up's choice made the shared one: stored through the host, the
// other pages' pop-ups refreshed (unless the host is refreshing them now),
// every page's vehicle filter set and the preferences row saved. Returns
// false, storing nothing, while no row is chosen.
bool ShareVehicleChoice(const platform::PopupMenu& popup, PageHost& host);

} // namespace VehicleFilter
