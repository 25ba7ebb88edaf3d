#pragma once

// The stored area businesses (table CGBuz): a campground's businesses
// listed or found by tag, one stored or deleted, and every tag text for the
// pick list. A campground's businesses are those stored under its name in
// any letter case, unless another stored campground has that exact name;
// each listed one is then saved and deleted under the campground text it is
// stored under. The table's key (the trimmed campground name directly
// followed by the business name) is written when a business is added and
// never read to find one.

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
// The campground text the listed business of that row is stored under.
QString ListedUnder(const platform::ListBox& list, int row);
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
    // The stored tags or comment left alone: an update writes neither, so
    // one stored as none (NULL) stays none.
    bool tagsKept = false;
    bool commentKept = false;
    // The campground text of the listed business the form shows under its
    // loaded name; empty for any other name.
    QString storedUnder;
};
using Saved = CampgroundSubRecords::Saved;
// Updates the business of that name the campground lists (the loaded one
// first, then the one under the shown name exactly, then another letter
// case), or adds it under the shown name. Refused after the user was told
// why (a database error, or a key another pair of names already makes).
// `writtenUnder` takes the campground text of the row written.
Saved Save(const QString& campground, const Business& business, QString* writtenUnder);
// Deletes the business of that name stored under `storedUnder` (the shown
// campground when empty); false after the user was told why.
bool Delete(const QString& campground, const QString& name, const QString& storedUnder);

} // namespace BusinessRecords
