#pragma once

// The stored area businesses (table CGBuz): a campground's businesses
// listed or found by tag, one stored or deleted, and every tag text for the
// pick list. A business is found by its campground and name, compared
// exactly as the database compares text; the table's key (the trimmed
// campground name directly followed by the business name) is written when a
// business is added and never read to find one.

#include "pages/campgrounds/CampgroundSubRecords.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace platform {
class ListBox;
}

namespace BusinessRecords {

// One row per business of the campground (cells: name, rating, tags,
// comment), sorted by name. False after a database error was shown.
bool List(const QString& campground, platform::ListBox& list);
// The same rows whose tags hold the search text (letter case ignored; all
// when it is empty), in stored order and unsorted.
bool Find(const QString& campground, const QString& search, platform::ListBox& list);
// The tag text of every business of every campground, each text once;
// nothing after a database error was shown.
std::optional<QStringList> AllTagTexts();

struct Business {
    QString name;      // as typed
    QString tags;
    QString comment;
    int rating = 0;    // 0 to 10
    // The stored rating was left alone: an update writes none, so a stored
    // one that is none or no figure stays as it was.
    bool ratingKept = false;
};
using Saved = CampgroundSubRecords::Saved;
// Updates the campground's business of that name, or adds it. Refused after
// the user was told why (a database error, or a key another pair of names
// already makes).
Saved Save(const QString& campground, const Business& business);
// Deletes the campground's business of that name; false after the user was
// told why.
bool Delete(const QString& campground, const QString& name);

} // namespace BusinessRecords
