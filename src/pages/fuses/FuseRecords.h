#pragma once

// What the Fuses page and its dialog do with the fuse table, apart from
// their controls: the three value lists of a fuse, the list rows of a
// vehicle, inserting, updating, loading and deleting a fuse, and the export.

#include <QString>
#include <QVariant>
#include <QStringList>
#include <QtGlobal>

#include <functional>
#include <optional>

namespace FuseRecords {

// The fixed choices, in the order they are offered.
const QStringList& FuseTypes();   // "Blade", "Glass"
const QStringList& FuseSizes();   // "Regular" ... "Micro3"
const QStringList& FuseAmps();    // "0.5" ... "120"

// An amperage as the list shows it: the shortest decimal text ("7.5", "10").
QString AmpsText(double amps);
// A count as typed: its leading number cut toward zero ("3.9" is 3, "-2" is
// -2, empty or letters 0), at most the column's own bounds.
qint64 ReadCount(const QString& text);
// A count stepped by an arrow: one more, or one less while above 0 (the
// text unchanged otherwise).
QString SteppedCount(const QString& text, int by);

// What one fuse row holds besides its keys.
struct FuseValues {
    QString type;
    QString size;
    double amps = 0;
    qint64 installed = 0;
    qint64 spare = 0;
};
// The amperage and counts as stored (none, a number, or a text such as
// "TBD"), written by an update instead of the values' own while set.
struct KeptFigures {
    std::optional<QVariant> amps;
    std::optional<QVariant> installed;
    std::optional<QVariant> spare;
};

struct StoredFuse {
    qint64 id = 0;
    qint64 vehicleId = -1;
    FuseValues values;
    // The amperage and counts exactly as stored.
    QVariant storedAmps;
    QVariant storedInstalled;
    QVariant storedSpare;
    // When it was stored: a later fuse given the same id has another.
    QVariant created;
};

// The six cells of a list row and the fuse's id.
struct FuseRow {
    qint64 id = 0;
    QString cells[6];   // vehicle name, type, size, amps, installed, spare
};

// Hands every fuse of the vehicle (every fuse for -1) to `add`, in the
// order of their ids, with the name of its vehicle (empty when no vehicle
// has its id). False after "Database Error: " was shown; `named` false
// when the names could not be read.
bool ReadList(qint64 vehicleId, const std::function<void(const FuseRow&)>& add, bool* named = nullptr);

// The message of an insert for no vehicle.
extern const QString kNoVehicleText;

// Stores a new fuse of the vehicle, created and modified now; its id, or
// nothing after the user was told why ("DB Error: " and the database's
// message, or no vehicle).
std::optional<qint64> FuseInsert(qint64 vehicleId, const FuseValues& values);
// Writes the values over the stored fuse and stamps it modified; its
// vehicle and creation stay. With `created`, the fuse's creation as loaded,
// a fuse stored since under the same id is not the one written. False after
// "DB Error: " was shown, or after telling that the fuse is no longer stored.
bool FuseUpdate(qint64 id, const FuseValues& values, const KeptFigures& kept = {},
                const std::optional<QVariant>& created = std::nullopt);
// Deletes the fuse; false after "DB Error: " was shown.
bool FuseDelete(qint64 id);
// The stored fuse; nothing when there is none or after the error was shown
// (`failed` tells the two apart).
std::optional<StoredFuse> FuseLoad(qint64 id, bool* failed = nullptr);

// Writes every fuse to "WMRL Export FuseDBT.csv" in the folder the user picks.
void HandleExport();

} // namespace FuseRecords
