#pragma once

// Deleting a vehicle, component or vendor: records name these by text, so
// before one goes every table and column that can hold its name is checked.
// All questions are asked first; only when the user agreed to every one do
// the vehicle's own records and the record itself go, in one transaction.
//
// A vehicle's own records (counted through their "vehicle" column) are
// deleted with it; its fuses and cost counters stay. A vendor takes the
// weighings made at it. Other records that merely name a component or vendor
// (fuses, services, components, vehicles) stay and keep the name; their
// question says so and asks whether to go on.

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>
#include <vector>

namespace GlobalModule {

// One table and column that can hold the name, and the words for its records.
struct DeleteCheck {
    QString table;
    QString column;
    QString label;
};

// The checks of each kind of delete, in the order they are asked.
const std::vector<DeleteCheck>& VehicleDeleteChecks();     // kind "Vehicle"
const std::vector<DeleteCheck>& ComponentDeleteChecks();   // kind "Component"
const std::vector<DeleteCheck>& VendorDeleteChecks();      // kind "Vendor"

// True when agreeing to this check deletes the rows it counted: the
// vehicle's own records in the tables that have a delete-by-vehicle step,
// and the weighings by their vendor.
bool DeleteCheckDeletes(const QString& table, const QString& column);

// Rows of `table` whose `column` equals `value` (bound). -1 when the count
// failed; the database error box has been shown then.
qint64 DeleteRecordCheck(const QString& table, const QString& column, const QString& value);

// Counts and, when rows depend on the value, asks. `answer` becomes "OK"
// (nothing depends: no question, result false), "del" (the user chose OK),
// "can" (Cancel) or "err" (the count failed and was reported). True when
// something was shown.
bool DeleteCheckCount(const QString& table, const QString& column, const QString& value, const QString& label,
                      const QString& kind, QString& answer);

// Runs the checks for `value`, asking each question in order; Cancel at any
// of them, or a failed count, stops with nothing deleted. Then, in one
// transaction, deletes the records the user agreed to and runs
// `deleteOwn` (the caller's delete of the record itself; it returns false
// after reporting a failure, and may use the record classes). Any failure
// rolls everything back. After the commit the refresh callbacks of the
// tables that lost rows run. True when the caller must abandon its delete
// (nothing was deleted); false when everything was deleted.
//
// With `recordsTable` (whose `name` column holds the records being deleted),
// a record stored with blanks round its name also owns the rows under its
// trimmed name, which the pick lists offer, unless another record of that
// table trims to the same name: they are counted and deleted with its own.
bool DeleteSub(const std::vector<DeleteCheck>& checks, const QString& value, const QString& kind,
               const std::function<bool()>& deleteOwn, const QString& recordsTable = QString());

// Deletes every record of `vehicle` in one of the vehicle's own tables
// (with what belongs to those records), inside the caller's transaction.
// False after the error was shown.
bool DeleteVehicleRecords(const QString& table, const QString& vehicle);

// Reads the rows of `table` whose `column` equals `value` (bound), then
// deletes them one by one. A read that fails calls `readFailed`; a row that
// cannot go calls `rowFailed`, which answers whether to go on with the next
// row (the walk ends anyway once the failure has ended the transaction: the
// rows after it would go for good). False after any failure; the caller's
// transaction rolls the rest back.
bool DeleteRowsReadFirst(const QString& table, const QString& column, const QString& value,
                         const std::function<void()>& readFailed, const std::function<bool()>& rowFailed);
// The same for the rows `where` chooses, its `?` bound to `binds` as text.
bool DeleteRowsWhereReadFirst(const QString& table, const QString& where, const QStringList& binds,
                              const std::function<void()>& readFailed, const std::function<bool()>& rowFailed);

// The page that shows a table registers here how its list is refilled after
// a delete took rows from it (table names ignore letter case). An empty
// callback removes the entry.
void SetDeleteRefresh(const QString& table, std::function<void()> refresh);
// Rows a vehicle's delete leaves in such a table (stored with blanks round
// its name) may hang on the rows it took (a fill's previous reading): the
// page registers here what is done to them, inside the delete's
// transaction, once the vehicle's rows are gone. It gets the vehicle's
// name and is false after it showed a failure. An empty callback removes
// the entry; ClearDeleteRefresh removes these too.
void SetVehicleDeleteFollowUp(const QString& table, std::function<bool(const QString& vehicle)> followUp);
void ClearDeleteRefresh();
// The pages the last DeleteSub refreshed read their tables again: for a
// delete whose caller's transaction was rolled back after it.
void RefreshAgainAfterRollback();

} // namespace GlobalModule
