#pragma once

// The small per-user settings kept outside the database: window geometry,
// the vehicle last chosen in the pages' filters and the update options, as
// one JSON object in the file "Preferences" of the support folder.

#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <limits>

namespace Preferences {

// The program's support folder (created when missing); it also holds the
// database file and the path file.
QString SupportFolder();
QString PrefsFile();

// Every preference in memory; keys that no code knows are kept and written back.
extern QVariantMap Prefs;

// Sets up the support folder and reads the file. A file that is missing,
// empty, not a JSON object, or not a regular file of at most 1 MB gives empty
// preferences (every key its default).
void Initialize();
// Writes all of Prefs as compact JSON, through a temporary file renamed into
// place, so a failed write never leaves half a file; a link in its place is
// replaced, never followed. False when it failed.
bool Save();

// A key of the file with the value it reads as when absent or of the wrong kind.
struct BoolKey {
    const char* name;
    bool fallback;
};
struct IntKey {
    const char* name;
    qint64 fallback;
    // A number outside the setting's range is clamped into it.
    qint64 lowest = std::numeric_limits<qint64>::min();
    qint64 highest = std::numeric_limits<qint64>::max();
};
struct TextKey {
    const char* name;
    const char* fallback;
};

// Every key the program reads or writes, in one place.
namespace Key {
inline constexpr qint64 kMaxWindowSize = (1 << 24) - 1; // QWIDGETSIZE_MAX
inline constexpr BoolKey WindowFullScreen{"WindowFullScreen", false};
inline constexpr IntKey WindowLeft{"WindowLeft", 0, -kMaxWindowSize, kMaxWindowSize}; // applied only when present
inline constexpr IntKey WindowTop{"WindowTop", 120, -kMaxWindowSize, kMaxWindowSize};
inline constexpr IntKey WindowWidth{"WindowWidth", 1150, 0, kMaxWindowSize};
inline constexpr IntKey WindowHeight{"WindowHeight", 680, 0, kMaxWindowSize};
// The vehicle last chosen in a vehicle pop-up: its id (-1 for "All") and name.
inline constexpr IntKey SelectedVehicleID{"SelectedVehicleID", -1, -1};
inline constexpr TextKey SelectedVehicleName{"SelectedVehicleName", "All"};
// The Inventory page's category and location filters, as last chosen.
inline constexpr TextKey SelectedCategoryName{"SelectedCategoryName", "All"};
inline constexpr TextKey SelectedLocationName{"SelectedLocationName", "All"};
inline constexpr BoolKey CheckForUpdates{"CheckForUpdates", true};
inline constexpr BoolKey CheckForBetas{"CheckForBetas", false};
inline constexpr TextKey VersionToSkip{"VersionToSkip", ""};
inline constexpr TextKey ReleaseNotesShownFor{"ReleaseNotesShownFor", "0.0.0.0"};
} // namespace Key

bool Value(BoolKey key);
qint64 Value(IntKey key);
QString Value(TextKey key);
template <typename K>
bool Contains(const K& key)
{
    return Prefs.contains(QLatin1String(key.name));
}
// Sets the value in memory; Save() writes it.
void Set(BoolKey key, bool value);
void Set(IntKey key, qint64 value);
void Set(TextKey key, const QString& value);

// A value by its name, for keys the program does not know; a number takes
// any 64-bit value.
qint64 IntValue(const QString& key, qint64 defaultValue);
bool BoolValue(const QString& key, bool defaultValue);
QString TextValue(const QString& key, const QString& defaultValue);

} // namespace Preferences
