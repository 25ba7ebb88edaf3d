#pragma once

// The stored visits (table CGHist): a campground's arrival dates, one visit
// read, added, rewritten or deleted, and every visit for the History List.
// A visit is found by its campground, in any letter case unless another
// stored campground has that exact name, and its arrival date; the arrival
// date is unique over the table.

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace platform {
class ListBox;
}

namespace VisitRecords {

// Column name to value: text for the text and pop-up columns, a double for
// tfCampFee, a bool for the check boxes.
using Fields = QHash<QString, QVariant>;

// The pop-up columns, the text columns (with tfCampFee) and the check-box
// columns, in the order a save writes them.
const QStringList& PopupColumns();
const QStringList& TextColumns();
const QStringList& CheckColumns();

// The refusal of a save whose arrival date another stored visit holds.
QString DuplicateDateMessage();

// Adds one row per visit of the campground (cell 0 the arrival date as
// stored, cell 1 its sort key), then sorts the list oldest first. False
// after a database error was shown.
bool ListDates(const QString& campground, platform::ListBox& list);
// The visit, or nothing (not stored, or an error that was shown; `failed`,
// when given, tells the two apart). Its check columns read as ticked or not;
// `storedChecks`, when given, takes them as stored (none or a text included).
std::optional<Fields> Load(const QString& campground, const QString& arrival, bool* failed = nullptr,
                           Fields* storedChecks = nullptr);
// Stores a new visit; refused (with the message) when the date is taken.
bool Add(const QString& campground, const Fields& fields);
// Rewrites the campground's visit stored under the fields' arrival date;
// with no visit of that date stored at all, stores it as a new one.
bool Update(const QString& campground, const Fields& fields);
// Deletes the visit; false after the user was told why.
bool Delete(const QString& campground, const QString& arrival);
// The words of a deletion that failed, from the database's message.
QString FailedDeleteText(const QString& message);

// Every visit of every campground, eight columns as the History List shows
// them, oldest arrival first. False after a database error was shown.
bool ListAll(platform::ListBox& list);

} // namespace VisitRecords
