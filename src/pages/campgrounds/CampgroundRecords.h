#pragma once

// What the Campgrounds page does with the campground table, apart from its
// controls: the columns the page edits, adding, updating, reading and
// deleting a campground (with every row that belongs to it), and the
// addresses handed to the browser, the mail program and the web map.

#include "platform/DbValue.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <memory>
#include <optional>
#include <vector>

namespace platform {
class RowReader;
}

namespace CampgroundRecords {

// A campground as the page shows it and the table keeps it: every column
// the page edits, as text (a figure such as the altitude is kept as typed).
// Members bear their column's name.
struct Campground {
    QString tfCGName;   // the key the child rows name
    QString pumCGOAExp;
    QString pumCGSeasonal;
    QString pumCGType;
    QString pumState;
    QString taQNote;
    QString tfCGAddress1;
    QString tfCGAddress2;
    QString tfCGAltitude;
    QString tfCGCity;
    QString tfCGCkIn;
    QString tfCGCkOut;
    QString tfCGClose;
    QString tfCGContact;
    QString tfCGCounty;
    QString tfCGEMail;
    QString tfCGFAX;
    QString tfCGGPS;
    QString tfCGGPS1;
    QString tfCGLastVisit;
    QString tfCGOpen;
    QString tfCGPhone1;
    QString tfCGPhone2;
    QString tfCGPrmEnd;
    QString tfCGPrmStart;
    QString tfCGTimesVisited;
    QString tfCGURL;
    QString tfCGzip;
    QString pumPowerLevel;
    // The Rules tab: stored trimmed.
    QString rules_taRules;
    QString rules_tfBreed;
    QString rules_tfMaxPeople;
    QString rules_tfMaxRVAge;
    QString rules_tfMaxStay;
    QString rules_tfMaxVeh;
    QString rules_tfMimStay;
    QString rules_tfPerAge;
    QString rules_tfPetNum;
    QString rules_tfPetSize;
    QString rules_tfQuiteTEnd;
    QString rules_tfQuiteTStart;
    QString rules_tfRVPlacement;
    // The columns above that the file stores as NULL (an older file), as read.
    QSet<QString> nullColumns;

    bool operator==(const Campground&) const = default;
    // The member of a column; null for a column the page does not edit.
    QString* Field(const QString& column);
    const QString* Field(const QString& column) const;
};

// The columns the page edits with their members, in the table's order: the
// General tab's 28 (the name first), the power level and the 13 rule texts.
struct CampgroundColumn {
    const char* column;
    QString Campground::*member;
    bool rule;   // a rule text: an update stores it trimmed
};
const std::vector<CampgroundColumn>& CampgroundColumns();
// The tables whose rows belong to one campground by its name, in the order a
// delete empties them. The user's own checklist items are no such rows.
const QStringList& ChildTables();

// The moment of a write as the campground tables keep it ("yyyy-MM-dd HH:mm:ss").
QString NowText();

// The check on a campground name: an empty one is refused, with a message.
bool CGVerityData(const QString& name);
// The checks before an add: the name (trimmed) must be given and unused,
// also by a campground stored with blanks round it.
bool CheckNewName(const QString& name);
// Stores a new campground, every text trimmed, with the time of the write.
// Runs inside the caller's transaction; false after the user was told why.
bool CGAdd(const Campground& campground);
// Writes over the stored campground of the (trimmed) name, or of
// `storedName` exactly when given: the rule texts trimmed, the others as
// shown; the columns in `asStored` (texts the user left alone) as given,
// those in `keptNull` (stored as NULL and left alone) as NULL.
// False when no campground has the name or the write failed (both reported).
bool CGUpdate(const Campground& campground, const QSet<QString>& asStored = {},
              const QString& storedName = QString(), const QSet<QString>& keptNull = {});
// The stored campground of that name (the name bound), if any. A failed read
// is reported, and `failed` (when given) tells it from a missing row.
std::optional<Campground> CGLoad(const QString& name, bool* failed = nullptr);
// The names of the campgrounds in `state` ("All": every state), as the
// Campgrounds list shows them, in name order (letter case of plain letters
// aside). The connection's error is set when the read failed.
std::unique_ptr<platform::RowReader> ReadNames(const QString& state);
// Deletes the campground and the rows of every child table that name it
// (a name with blanks round it: also those stored under it without them,
// while no other campground's name comes to that),
// inside the caller's transaction; false after a failure it has reported
// (the caller's rollback then deletes nothing).
bool CGDelete(const QString& name);

// One stored tick of a campground's checklist: the item, ticked or not,
// and its rating, count or amount as stored.
struct ChecklistTick {
    QString item;
    bool yes = false;
    platform::DbValue rate;
    QVariant storedYes;   // the tick as stored (also none, or a text)
};
// The ticks stored for the campground in a checklist's table ("CGFac"), in
// the order read; nothing after a failed read, reported naming `loader`.
std::optional<std::vector<ChecklistTick>> ReadChecklist(const QString& table, const QString& campground,
                                                         const QString& loader);

// Stores a user's checklist item under its list key ("arCGFac"), for every
// campground; an item stored before is written again. Failures are reported
// (false then).
bool addSubListTable(const QString& listKey, const QString& item);
// Deletes that stored item; a failure is reported, deletes nothing and
// answers false.
bool delSubListTable(const QString& listKey, const QString& item);

// The web search of the campground: name, city and state, encoded as the
// value of "q".
QUrl SearchAddress(const QString& name, const QString& city, const QString& state);
// The web map query of a text as typed (the coordinates).
QUrl MapAddress(const QString& coordinates);
// Write every campground, and every stay of every campground, to
// "WMRL Export Campground.csv" and "WMRL Export CGHist.csv" in a folder the
// user picks, and say how many.
void HandleExportCG_csv();
void HandleExportHist_csv();

// The search and map services (settings: the search on https, the map on
// http, paths "/search" and "/maps", key "q").
extern QString SearchBase;
extern QString MapBase;

} // namespace CampgroundRecords
