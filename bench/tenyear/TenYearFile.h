#pragma once

// Writes the database of an owner who has kept records for ten years
// (2016 to 2025): vehicles with their odometer chains, vendors, components,
// services with their yearly cost sums, fuel, DEF and LP-gas fills, tires,
// fuses, gallery and vehicle pictures, campgrounds with their checklists,
// stays, reservations and area businesses, weighings, modification projects
// with their linked services and components and indirect costs, trips,
// to-do tasks and styled notes. The same seed and scale always give the same
// rows. The file is made by the program's own schema code and the sums by
// its own posting code, so it is a current file.

#include <QString>
#include <QtGlobal>

namespace tenyear {

// How many rows of each kind a scale makes; scale 1 is ten busy years.
struct Counts {
    qint64 vehicles = 0;
    qint64 vendors = 0;
    qint64 components = 0;
    qint64 services = 0;
    qint64 fuelFills = 0;
    qint64 defFills = 0;
    qint64 lpFills = 0;
    qint64 pictures = 0;       // vehicle pictures and gallery pictures together
    qint64 campgrounds = 0;
    qint64 tires = 0;
    qint64 fuses = 0;
    qint64 inventoryItems = 0;
    qint64 inventoryCategories = 0;
    qint64 inventoryLocations = 0;
    qint64 weighings = 0;      // motorhome and truck-and-trailer weighings together
    qint64 enhancements = 0;
    qint64 indirectCosts = 0;   // of the enhancements
    qint64 tasks = 0;
    qint64 notes = 0;           // about 5 KB of styled text each
    qint64 trips = 0;
    qint64 tripStops = 0;
    qint64 visits = 0;          // campground stays, each on its own arrival day
    qint64 reservations = 0;    // each on its own arrival day, many at the home campground
    qint64 businesses = 0;      // near the campgrounds, many near the home campground
};

Counts CountsFor(double scale);

struct Options {
    QString path;          // a new file; an existing one is refused
    quint64 seed = 17;
    double scale = 1.0;
};

// Makes the file. It works on the program's shared connection (Data::MainDB)
// and leaves it closed and reset. Returns the reason when it failed, or an
// empty text.
QString Generate(const Options& options);

// The campground the owner returns to most: it holds a good share of the
// reservations and area businesses (the benchmark lists them).
inline constexpr const char* kHomeCampground = "Home Base RV Resort";

// The first and last year of the records.
inline constexpr int kFirstYear = 2016;
inline constexpr int kLastYear = 2025;

} // namespace tenyear
