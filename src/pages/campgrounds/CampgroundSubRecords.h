#pragma once

// The rows that hang off a campground by a text key of their own (a
// business by its name, a reservation or a visit by its arrival date):
// counted, found, added, rewritten and deleted by the campground and that
// key, each write stamped with its time. Business, Reservation and Visit
// records share it; each keeps its own messages. The campground is compared
// exactly unless the table says `anyCase`.

#include "platform/DbValue.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <utility>
#include <vector>

namespace platform {
class ListBox;
}

namespace CampgroundSubRecords {

// A table of such rows and its key column ("CGHist", "tfArrivalDate").
struct SubTable {
    QString table;
    QString key;
    // A row's campground is matched ignoring letter case, unless the row is
    // stored under another stored campground's exact name.
    bool anyCase = false;
};
// Column names with the values a write stores, each bound by its own type.
using Values = std::vector<std::pair<QString, QVariant>>;

// The condition on a row's `campground` column as the table matches the
// campground, and the values it binds, in order.
QString CampgroundIs(const SubTable& t);
QStringList CampgroundBinds(const SubTable& t, const QString& campground);

// What a save did: added a row, rewrote one, or nothing after the user was
// told why.
enum class Saved { Added, Updated, Refused };

// Rows holding `key`: those of `campground` when given, of every campground
// otherwise. -1 when the read failed (the error is on the connection).
qint64 Count(const SubTable& t, const QString& key, const QString* campground = nullptr);
// The campground's row under `key`: its `columns` in order. Nothing when no
// row has it; `failed` is set when the read failed.
std::optional<std::vector<platform::DbValue>> Find(const SubTable& t, const QStringList& columns,
                                                   const QString& campground, const QString& key, bool* failed);
// Adds a row of the campground with the time of the write. False with the
// connection's error set.
bool Insert(const SubTable& t, const QString& campground, const Values& values);
// Rewrites the values and the time of the write of the campground's row
// under `key`; deletes that row. The rows changed, -1 when the statement
// failed (the error is on the connection).
qint64 Update(const SubTable& t, const QString& campground, const QString& key, const Values& values);
qint64 Delete(const SubTable& t, const QString& campground, const QString& key);

// Fills the list with the keys of the campground's rows, read as dates:
// cell 0 the key as stored, cell 1 its sort key, oldest first. The name is
// matched as the table's `anyCase` says. False after a failed
// read, which the caller reports.
bool ListDates(const SubTable& t, const QString& campground, platform::ListBox& list);
// Writes that row of the list as ListDates lists a row stored under `key`;
// nothing is read.
void ShowDateRow(platform::ListBox& list, int row, const QString& key);

} // namespace CampgroundSubRecords
