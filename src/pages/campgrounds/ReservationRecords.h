#pragma once

// The stored reservations (table CGReservations): a campground's arrival
// dates, one reservation read, stored and deleted. The arrival date is the
// table's key over every campground; a reservation is found by its
// campground, in any letter case unless another stored campground has that
// exact name, and its arrival date. Every value is kept as the text the form
// shows.

#include "pages/campgrounds/CampgroundSubRecords.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

namespace platform {
class ListBox;
}

namespace ReservationRecords {

// Column name to text.
using Fields = QHash<QString, QString>;

// The columns the form edits, each named after its control, in the order a
// save writes them.
const QStringList& Columns();

// Fills the list with the campground's arrival dates, oldest first. False
// after a database error was shown.
bool ListDates(const QString& campground, platform::ListBox& list);
// The reservation, or nothing: not stored, or a failed read that was shown
// (`failed` then set). `nulls` gets the columns stored as NULL.
std::optional<Fields> Load(const QString& campground, const QString& arrival, bool* failed = nullptr,
                           QSet<QString>* nulls = nullptr);

// A save adds a reservation when no row holds its arrival date, and
// rewrites the campground's reservation of that date when one does.
using Saved = CampgroundSubRecords::Saved;
// Refused (after the user was told why) when the date belongs to another
// campground's reservation, or on a database error.
// The columns in `nulls` are written as NULL.
Saved Save(const QString& campground, const Fields& fields, const QSet<QString>& nulls = {});
// Deletes the reservation; false after the user was told why.
bool Delete(const QString& campground, const QString& arrival);

} // namespace ReservationRecords
