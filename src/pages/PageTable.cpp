/*
 * Holds the fixed descriptions of the pages and hands them out by reference, either whole or one
 * row at a time. Rows are found by position alone, so a PageId doubles as the index of its row.
 */
#include "pages/PageTable.h"

namespace Pages {

const std::array<PageInfo, kPageCount>& PageTable()
{
    // Rows must stay in PageId order, since Info never looks at the id field. A surplus row fails
    // to compile, but a missing one compiles and leaves a last row of null strings.
    static const std::array<PageInfo, kPageCount> table{{
        {Components, "Components", "ComponentsContainer", "ViewComponents", "ComponentsItem", true},
        {Maintenance, "Maintenance", "MaintenanceContainer", "ViewMaintenance", "MaintenanceItem", true},
        {Service, "Service", "ServiceContainer", "ViewService", "ServiceItem", true},
        {LPGas, "LP Gas", "LPFuelContainer", "ViewLPGas", "LPGasItem", false},
        {Tires, "Tires", "TireContainer", "ViewTires", "TiresItem", true},
        {Fuel, "Fuel", "FuelContainer", "ViewFuel", "FuelItem", true},
        {Fuses, "Fuses", "FuseContainer", "ViewFuses", "FusesItem", true},
        {Enhancements, "Enhancements", "EnhancementsContainer", "ViewEnhancements", "EnhancementsItem", true},
        {Inventory, "Inventory", "InventoryContainer", "ViewInventory", "InventoryItem", false},
        {Weight, "Weight", "WeightContainer", "ViewWeight", "WeightItem", false},
        {Vehicles, "Vehicles", "VehicleContainer", "ViewVehicles", "VehiclesItem", false},
        {TripLog, "Trip Log", "TripLogContainer", "ViewTripLog", "TripLogItem", false},
        {Campgrounds, "Campgrounds", "CampgroundContainer", "ViewCampgrounds", "CampgroundsItem", false},
        {Vendors, "Vendors", "VendorContainer", "ViewVendors", "VendorsItem", false},
        {ToDoList, "ToDo List", "ToDoContainer", "ViewToDoList", "ToDoItem", false},
        {Notes, "Notes", "NoteContainer", "ViewNotes", "NotesItem", false},
    }};
    return table;
}

// An index outside 0 to kPageCount - 1 yields the first row instead of failing: Info(-1) and
// Info(16) both return Components, while Info(15) returns Notes.
const PageInfo& Info(int page)
{
    const auto& table = PageTable();
    return table[static_cast<std::size_t>(page >= 0 && page < kPageCount ? page : 0)];
}

} // namespace Pages
