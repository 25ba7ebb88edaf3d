#pragma once

// What the Tires page does with the tire table, apart from its controls:
// the list rows for a vehicle filter, adding a tire, writing the form over a
// stored one, loading one into the form and deleting one.

#include "pages/tires/TireDates.h"
#include "platform/XDate.h"
#include "platform/widgets/ListBox.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

namespace TireRecords {

// The values of the tire form, as the user sees them (the DOT text whole).
struct TireFields {
    QString position;
    QString manf;
    QString maxPsi;
    QString psi;
    QString wheelDiameter;
    QString size;
    QString brand;
    QString dot;
    // The week and year as stored, while the DOT field is untouched (written
    // back as they are). Unset, they are split from `dot`.
    std::optional<TireDates::DotParts> weekYear;
    QString notify;
    // Texts the user left as loaded: stored exactly as they were, blanks and
    // all; the others are stored trimmed.
    QList<QString TireFields::*> asStored;
    // Columns of the stored tire that hold NULL: written back as NULL while
    // their value is stored as it was.
    QStringList nullColumns;

    TireDates::DotParts dotParts() const { return weekYear ? *weekYear : TireDates::SplitDot(dot); }
};

// A stored tire: its id, the vehicle it belongs to and its form values.
struct StoredTire {
    qint64 id = 0;
    QString vehicle;
    TireFields fields;
};

// The tire maker's page on reading a tire's sidewall (a setting; https).
extern QString SidewallHelpAddress;

// The list's column widths and headings.
extern const QString kColumnWidths;
const QStringList& ColumnHeadings();
// The mark of a tire that is due.
extern const QString kNotice;

// What the rows of one list share: texts repeated down the list, and each
// set of tires' dates worked out once (found again by the bytes they come
// from), as of `now`.
struct ListShared {
    explicit ListShared(const platform::XDate& when) : now(when) {}
    platform::XDate now;
    platform::TextPool texts;
    std::unordered_map<std::string, TireDates::TireDate> dates;
};

// A tire's row from the list's read row (ReadListRows): vehicle, position,
// PSI, made on, replace by, the notice mark, an empty hidden cell and the id.
void ListCells(platform::ListBox::RowCells& out, ListShared& shared, const platform::RowReader& rs);

// The list's rows straight from the query: id, vehicle, position, PSI, DOT
// week and year and notify of every tire the filter lists, in the order of
// their ids; a vehicle name matches whole, ignoring letter case.
std::unique_ptr<platform::RowReader> ReadListRows(const QString& filter);
// The same row of one tire, whatever the filter.
std::unique_ptr<platform::RowReader> ReadListRow(qint64 id);

// "All" (any letter case) or a vehicle's name.
bool IsAll(const QString& filter);

// Every tire the filter lists straight into the list's rows, in the order
// of their ids; `total` becomes the number of all stored tires. False after
// "Could not fill Tires list: " was shown.
bool FillList(platform::ListBox::Appender& add, const QString& filter, const platform::XDate& now, qint64& total);

// Stores the form as a new tire of `vehicle`; its id, or nothing after the
// database error box.
std::optional<qint64> TireAdd(const QString& vehicle, const TireFields& fields);
// Writes the form over the stored tire; the tire keeps its vehicle. False
// after the error was shown (the tire may have gone meanwhile).
bool TireUpdate(qint64 id, const TireFields& fields);
// The stored tire; nothing when it is not stored, or after the database
// error box (`failed` then set).
std::optional<StoredTire> TireLoad(qint64 id, bool* failed = nullptr);
// Whether a tire of that id is stored; nothing when it cannot be read.
std::optional<bool> TireStored(qint64 id);
// Deletes the tire; false after the error was shown, with nothing deleted.
bool TireDelete(qint64 id);

// Writes every tire of every vehicle to "WMRL Export Tire.csv" in a folder
// the user picks, and says how many.
void HandleExport_csv();

} // namespace TireRecords
