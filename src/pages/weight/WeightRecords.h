#pragma once

// Storing weighings: a motorhome with its towed car in `weight_mh`, a truck
// with its trailer in `weight_tt`, one row per vehicle and date (both as
// typed). Only what the user typed is stored, each field's text as it
// stands; every computed figure is worked out again after a load.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtGlobal>

#include <optional>
#include <vector>

namespace platform {
class ListBox;
}

namespace WeightRecords {

enum class Kind { MH, TT };

// The table of a kind ("weight_mh", "weight_tt").
QString Table(Kind kind);
// The list's type mark ("MH", "TT").
QString TypeMark(Kind kind);

// One stored field: its column, and the panel instance and control whose
// text it holds.
struct Column {
    QString column;
    QString panel;
    QString control;
};
// The stored fields of a kind in the order a save writes them and a load
// puts them back (the key columns and the fuel choice aside).
const std::vector<Column>& Columns(Kind kind);

// One weighing: the key bar's four texts, the stored fields' texts in the
// order of Columns(kind), and whether "Diesel Fuel" is chosen.
struct Weighing {
    QString vehicle;
    QString towVehicle;
    QString date;
    QString vendor;
    QVariantList values;   // as stored: a whole number, a number with decimals, or text
    bool diesel = false;
    // The fuel mark as stored (also none, or a text an older file holds),
    // saved so while the fuel choice is left alone; none when it was changed.
    std::optional<QVariant> storedFuel;
    // The key bar's columns ("vehicle", "tow_vehicle", "date", "vendor") an
    // older file stores as none: saved as none again while they read empty.
    QStringList noneKeys;
};

// A typed weighing figure (a weight, a rating, a quantity): empty text is
// kept empty; otherwise digits with commas only between groups of three, at
// most one point and four decimals, up to 99,999,999.99 ("$" is ignored). A
// whole number is held as an integer, any other as a number with decimals.
// Nothing for any other text.
std::optional<QVariant> ReadFigure(const QString& text);
// A stored figure as its field shows it: plain digits, a point and the
// decimals it has (at most four), never an exponent; text as stored.
QString FigureText(const QVariant& stored);
// The refusal of a figure ReadFigure does not take, naming its field.
QString FigureMessage(const QString& fieldName);

// The key checks of a save, one message at a time; true when the key is
// complete. A stored weighing's locked vehicle and vendor are saved as
// stored, and so is its locked date.
bool CheckKey(const Weighing& w, bool namesLocked = false, bool dateLocked = false);

// A weighing is found by its vehicle and date as the list shows them: one
// stored with none there is found by the empty text.
// Stored weighings of the kind with this vehicle and date; -1 after the
// database error box (naming `where`). A write's transaction guard undoes
// its own work on a failure, so the box never rolls back by itself.
qint64 CountStored(Kind kind, const QString& table, const QString& vehicle, const QString& date,
                   const QString& where);

// True when any weighing of the kind is stored.
bool HasAny(Kind kind);

// Writes the weighing over the first stored row with its vehicle and date,
// or as a new row, in one transaction. `table` is the name as the caller
// passes it; `where` names the routine in messages. True when committed;
// false after a message.
bool Save(Kind kind, const QString& table, const Weighing& w, const QString& where);

// The stored weighings with this vehicle and date, first stored first.
// Nothing after the "table error" message.
std::optional<std::vector<Weighing>> Load(Kind kind, const QString& vehicle, const QString& date);

// Deletes the first stored weighing with this vehicle and date; false after
// a message.
bool DeleteRecord(const QString& table, const QString& vehicle, const QString& date);
// What a delete that failed says: the table as passed and the database's words.
QString FailedDeleteText(const QString& table, const QString& message);

// The list's hidden sort key of a date text: its seconds since 1904 as
// "00000000000.0", or the text itself when it does not read as a date.
QString DateKey(const QString& date);

// Empties the list and lists every weighing of both kinds with its date key
// and type, sorted on the list's sort column; counts them in
// GlobalModule::NumOfWeighRecords. A table that cannot be read is reported
// and ends the fill (the weight_mh rows stay, unsorted): false then. With
// `failure` given, its message is left there for the caller to tell.
bool FillList(platform::ListBox& list, QString* failure = nullptr);
// Writes that row of the list as FillList lists the first stored weighing of
// the kind with this vehicle and date; false when none is stored.
bool WriteListRow(Kind kind, const QString& vehicle, const QString& date, platform::ListBox& list, int row);

} // namespace WeightRecords
