#pragma once

// The one table of the sixteen record pages: their order in the page panel,
// captions, object names, View menu items, toolbar items and whether they
// carry the shared vehicle pop-up. The main window, toolbar and menus read it.

#include <array>

namespace Pages {

enum PageId {
    Components = 0, Maintenance, Service, LPGas, Tires, Fuel, Fuses, Enhancements,
    Inventory, Weight, Vehicles, TripLog, Campgrounds, Vendors, ToDoList, Notes
};

struct PageInfo {
    PageId id;
    const char* caption;        // the page's name as the toolbar shows it
    const char* objectName;     // the container's object name
    const char* viewItem;       // View menu item
    const char* toolbarItem;    // toolbar button
    bool vehicleFilter;         // takes part in the shared vehicle pop-up refresh
};

constexpr int kPageCount = 16;

const std::array<PageInfo, kPageCount>& PageTable();
const PageInfo& Info(int page);

} // namespace Pages
