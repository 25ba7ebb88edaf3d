#pragma once

// What the Trip Log does with the trip and stop tables, apart from its
// controls: the checks and figures of a save, writing a trip and its stops,
// deleting them together, reading a trip, its stops and the last trip, the
// trip list's rows, and the two CSV files of the export with the stop import.
//
// Writes run inside the caller's transaction (the page's record editor opens
// one around every save and delete); a refused or failed write has told the
// user why and returns false, and the caller rolls everything back.

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariant>
#include <QtGlobal>

#include <optional>

namespace platform {
class ListBox;
}

namespace TripRecords {

// The trip form's values as the user sees them.
struct TripFields {
    QString startLocation;
    QString endLocation;
    QString startOdometer;
    QString endOdometer;
    // Written as given: trimmed as typed, or as stored when left alone.
    QString startDate;
    QString endDate;
    QString startTime;
    QString endTime;
    QString vehicle;
    QString towVehicle;
    QString note;   // kept as typed, blanks included
    // Readings and dates left as loaded are not checked: one an older file
    // holds that does not read is kept, with the stored distance or hours.
    bool startOdometerUntouched = false;
    bool endOdometerUntouched = false;
    bool startDateUntouched = false;
    bool endDateUntouched = false;
    // Times left as loaded are not checked either, nor is a start time of
    // "0" turned into "00:00"; one that does not read keeps the stored hours.
    bool startTimeUntouched = false;
    bool endTimeUntouched = false;
    // Places and vehicles left as loaded are written back as stored, blanks
    // and letter case included, and not checked.
    bool startLocationUntouched = false;
    bool endLocationUntouched = false;
    bool vehicleUntouched = false;
    bool towVehicleUntouched = false;
    QString storedDistance;
    QString storedHours;
    // The readings exactly as stored (none, a number or a note such as
    // "TBD"); a save writes them back so while they are set.
    std::optional<QVariant> keptStartOdometer;
    std::optional<QVariant> keptEndOdometer;
    // The columns the trip holds none in: a save that would write one of
    // them as empty text writes none again.
    QStringList storedNone;
};

// One row of the stop list; `id` 0 for a row not stored yet.
struct StopRow {
    QString why;
    QString hours;
    QString minutes;
    QString note;
    qint64 id = 0;
};

// The field a refusal points at (None: every check passed; Other: a
// refusal that belongs to no single field, or a question answered No).
enum class Field {
    None, StartLocation, EndLocation, StartOdometer, EndOdometer, StartDate, EndDate, Vehicle, StartTime, EndTime,
    Other
};

// A trip's odometer reading: an optional sign, then a reading as the program
// reads every odometer (one number, commas only between groups of three, at
// most one point, up to 99,999,999), with "$", "£" and "€" dropped; nothing
// for any other text, blanks included.
std::optional<double> ReadOdometer(const QString& text);

// The form's checks in order; the first refusal shows its message and
// names its field. A start time of "0" becomes "00:00" and the end time
// "00:01" in `fields`, and the checks go on.
Field TripVerify(TripFields& fields);

// The figures a save writes, worked out once from the checked form.
struct Figures {
    double startReading = 0;
    double endReading = 0;
    QString distance;   // "##0.0"
    QString hours;      // "##0.0"
};
// TripVerify, then the odometers, the hours and, for an update, the question
// about a trip of more than 24 hours. On None `figures` is filled; the
// distance is filled once the odometers passed, as the form shows it.
Field CheckTrip(TripFields& fields, bool update, Figures& figures);

// The stored trip's values as the list and the form show them.
struct StoredTrip {
    qint64 id = 0;
    TripFields fields;
    QString hours;
    QString distance;
};

// Writes the checked form as a new trip; its id, or 0 after the error box.
qint64 InsertTrip(const TripFields& fields, const Figures& figures);
// Writes the checked form over the trip with that id. False after the error
// box, or after telling the user the trip is no longer stored.
bool UpdateTrip(qint64 id, const TripFields& fields, const Figures& figures);
// The stop rows of a trip: rows without an id are stored as new stops of the
// trip; a stored stop is updated in place, or dropped when it is gone. With
// `allNew` (a new trip) every row is stored anew. Gives the rows as stored,
// each with its id. A failure throws the record layer's exception.
QList<StopRow> SaveStops(qint64 tripId, const QList<StopRow>& rows, bool allNew);
// Deletes one stored stop, if it is there; false when it could not be
// looked up (logged). Throws on a failed delete.
bool DeleteStop(qint64 stopId);
// Whether the trip with that id is stored; nothing after the database error
// box of a failed read.
std::optional<bool> TripToDelete(qint64 id);
// Whether the trip with that id is stored; nothing when it cannot be read.
std::optional<bool> TripStored(qint64 id);
// Deletes the trip and all its stops; false after "Could not delete Trip
// data: …".
bool TripDelete(qint64 id);
// Deletes every trip of the vehicle with its stops, in one transaction of its
// own (the name is bound). False after the error box.
bool TripdeleteVehicle(const QString& vehicle);

// The stored trip with that id; nothing when there is none, or after the
// error box of a failed read (`failed`, when given, tells the two apart).
std::optional<StoredTrip> LoadTrip(qint64 id, bool* failed = nullptr);
// The trip's stops in stored order; none after a failed read (logged, and
// `failed` set when given).
QList<StopRow> LoadStops(qint64 tripId, bool* failed = nullptr);
// The trip with the highest id; nothing when there is none or the read
// failed (logged).
std::optional<StoredTrip> LastTrip();

// The trip list's thirteen columns: seven shown, six hidden (id, end
// odometer, date sort key, end date, end time, start odometer).
enum Column {
    ColDate, ColHours, ColDistance, ColStart, ColEnd, ColVehicle, ColTowed, ColId, ColEndOdometer, ColSortKey,
    ColEndDate, ColEndTime, ColStartOdometer, ColumnCount
};
// The date sort key of a start date: the day's total seconds as fixed
// digits, or the text itself when it is no date.
QString DateSortKey(const QString& startDate);
// Appends the trips of `vehicleFilter` ("All" in any letter case, or no
// filter: every trip) to the emptied list in stored order and offers their places to the
// location pick list. Returns the number of rows; a failed read is logged
// and gives none, and sets `failed` when given.
qint64 FillTripList(platform::ListBox& list, const QString& vehicleFilter, bool* failed = nullptr);
// Rewrites that row of the list as a fill shows the stored trip `id`;
// false when it is not stored.
bool WriteTripRow(platform::ListBox& list, int row, qint64 id);

// The web map search of a place: https on the search service's host (a
// setting), path "/maps", the place as the encoded value of "q".
QUrl MapSearch(const QString& place);
extern QString MapSearchHost;

// The export: every trip to "WMRL Export TripLog.csv" and their stops to
// "WMRL Export TripStop.csv" in the folder the user picks, replacing earlier
// files of those names. A trip or stop read that fails shows "Error reading
// Trip Table: " with the database's words and leaves the earlier files.
void HandleExport_csv();
// The stops of the trip whose old id is `oldId` in the stop file beside
// `importFile`: one row per matching line, in file order (fields 1 to 4; a
// missing field gives an empty cell, a field the export quoted its value). Nothing when the file is missing or its
// first line is no stop header; after an input/output failure "Error
// accessing file." has been shown and the rows read before it are kept.
QList<StopRow> ReadStopFile(const QString& importFile, const QString& oldId);

} // namespace TripRecords
