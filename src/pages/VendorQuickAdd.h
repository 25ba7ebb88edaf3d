#pragma once

// Adding a vendor known only by its name while another record is checked
// (a vehicle's maker, a component's manufacturer): refused when the name is
// taken, stored trimmed, put into the vendor pick list and the Vehicles
// page's vendor lists, and the user is told that the record needs completing.

#include <QString>

class PageHost;

// True when the vendor was stored; false after the user was told why not.
bool VendorAddOther(PageHost* host, const QString& name);
