#pragma once

// What the Inventory page and the categories and locations window do with
// their tables, apart from their controls: the item list's query, loading,
// storing and deleting an item, reading a typed value, the category and
// location sets (one value added, renamed or deleted, the default sets, the
// count of items that use a value, the CSV export and import), and the older
// item table's add path.

#include "platform/RowReader.h"
#include "platform/widgets/ListBox.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtGlobal>

#include <array>
#include <functional>
#include <memory>
#include <optional>

namespace InventoryRecords {

inline constexpr int kDocumentSlots = 5;

// One reference document: the file's display name and its path in shell form.
struct DocumentRef {
    QString name;
    QString path;
    bool operator==(const DocumentRef&) const = default;
};

// An item as the page's controls hold it.
struct ItemFields {
    QString name;
    QString category;
    QString location;
    QString count;
    QVariant storedCount;   // a loaded item's count as stored
    // The stored count while the field is left as loaded: saved as it is,
    // also none.
    std::optional<QVariant> untouchedCount;
    bool countRefused = false;   // a typed quantity that is no count
    QString aqDate;
    QString value;   // as typed; stored as the number it reads as
    QVariant storedValue;   // a loaded item's value as stored
    // The stored value while the field is left as loaded: saved as it is.
    std::optional<QVariant> untouchedValue;
    QString make;
    QString model;
    QString serial;
    QString note;
    bool warranty = false;
    bool alwaysRV = false;
    // The two marks as stored, and kept so while their boxes are left alone
    // (also none, or a text an older file holds).
    QVariant storedWarranty;
    QVariant storedAlwaysRV;
    std::optional<QVariant> untouchedWarranty;
    std::optional<QVariant> untouchedAlwaysRV;
    std::array<DocumentRef, kDocumentSlots> documents;
    QImage photo;
    QVariant storedPhoto;   // a loaded item's picture as stored
    // The stored picture while the photo is the one loaded: saved as it is,
    // also one no reader here can show.
    std::optional<QVariant> untouchedPhoto;
};

// --- The item list ----------------------------------------------------------

// The list's statement with its values, in the order search, category,
// location; a filter given as nothing or "All" sets no condition, an empty
// search none. The search's "%" and "_" act as wildcards.
struct ListQuery {
    QString sql;
    QStringList values;
    bool everything = false;   // no search and no filter: every item
};
ListQuery ItemListQuery(const QString& search, const std::optional<QString>& category,
                        const std::optional<QString>& location);
// Empties the list and fills it with the items the query finds (name, make,
// model, quantity; the item's id as row tag). The number of rows, or -1 after
// a failed read, which is logged. Every item of a long inventory is listed
// in the order of their ids at once, with their ids, and each stretch of
// rows is read when first drawn or asked for; when such a read fails it is
// logged, once, after that read, and `rowsUnread` is called then.
int FillItemList(platform::ListBox& list, const ListQuery& query, std::function<void()> rowsUnread = {});
// The rows such a list reads at a time.
inline constexpr int kItemsReadAtOnce = 256;
// The list's row of the item when the query finds it, as FillItemList reads
// it: no row when not, or the read failed.
std::unique_ptr<platform::RowReader> ReadListRow(const ListQuery& query, qint64 id);
// Makes, models and counts repeat down a long inventory: each column keeps
// each of its texts once.
using ItemTexts = std::array<platform::TextPool, 4>;
// An item's row from the list's read row: name, make, model and quantity as
// stored; the item's id as the row tag.
void ItemListCells(platform::ListBox::RowCells& out, ItemTexts& texts, const platform::RowReader& rs);

// --- One item ---------------------------------------------------------------

// The stored item, or nothing when no row has the id. A failed read is
// logged and gives nothing with *failed set.
std::optional<ItemFields> LoadItem(qint64 id, bool* failed = nullptr);
// The quantity as the form shows a stored count: its whole number ("0" for
// empty or no number); a stored number too large for that shows as stored.
QString CountText(const QString& stored);
// A typed quantity: a whole number from 0 to 99,999,999 in plain digits,
// blanks around allowed; nothing for any other text.
std::optional<qint64> ReadCount(const QString& text);
QString CountMessage();

// A typed value as a number: an optional sign and currency symbol, digits
// with commas only between groups of three, at most one point, within
// 99,999,999.99 either way. Empty text is no value. False when the text is
// none of these.
bool ReadValue(const QString& text, std::optional<double>* amount);
// A stored value as the field shows it: a plain number (no symbol, no
// grouping, a point as the decimal mark), empty for none; a stored text that
// is no amount is shown as it is, so that nothing is lost.
QString ValueText(const QVariant& stored);

// Stores the item as a new row (its mod_time the present time); the new id,
// or -1 with *error set to the database's message.
qint64 InsertItem(const ItemFields& f, QString* error);
// Writes the item over the row with that id; false with *error set.
// `found` tells whether a row had that id (none is written otherwise).
bool UpdateItem(qint64 id, const ItemFields& f, QString* error, bool* found = nullptr);
// Deletes the item of that name; false with *error set.
bool DeleteItem(const QString& name, QString* error);
// The stored name of the item with that id; nothing when no row has it, or
// after a failed read with *error set.
std::optional<QString> StoredItemName(qint64 id, QString* error);

// --- Categories and locations ----------------------------------------------

// The table and key column of one set, and the words its messages use.
struct ValueSet {
    QString table;       // "category_DBT"
    QString column;      // "CAT_category"
    QString itemColumn;  // the column of t_inventory_item that names it
};
const ValueSet& Categories();
const ValueSet& Locations();

// Every value of the set in the order the table gives them; nothing and
// *error set after a failed read.
QStringList ReadSet(const ValueSet& set, QString* error);
// The same values row by row, as the window's list reads them. The
// connection's error is set when the read failed.
std::unique_ptr<platform::RowReader> ReadSetRows(const ValueSet& set);
// Adds one value as given (neither trimmed nor changed in case) after the
// duplicate check, with its mod_time, in a transaction of its own. A
// duplicate or a failure has been reported (naming `where`); false then.
bool AddSetValue(const ValueSet& set, const QString& value, const QString& where);
// Renames a stored value; false after a reported failure (a value taken
// already fails on the key). `notFound` is shown when no row has `oldValue`.
bool RenameSetValue(const ValueSet& set, const QString& oldValue, const QString& newValue, const QString& where,
                    const QString& notFound = QString());
// Deletes a stored value; false after a reported failure.
bool DeleteSetValue(const ValueSet& set, const QString& value, const QString& where);
// How many items of the item table (t_inventory_item unless the older
// inventory_table is named) are filed under the value; 0 after a reported
// failure.
qint64 CountItemsUsing(const ValueSet& set, const QString& value, const QString& where,
                       const QString& itemTable = QStringLiteral("t_inventory_item"));

// The default sets, in the order they are written.
const QStringList& DefaultCategories();
const QStringList& DefaultLocations();

// The category and location files "WMRL Export Inventory-Category.csv" and
// "WMRL Export Inventory-Location.csv" in the folder the user picks.
void HandleExportCat_csv();
void HandleExportLoc_csv();
// Adds the value held, escaped, in column 0 of that row. True once handled,
// also when the add refused or failed (it has said why). A row the list does
// not hold throws platform::OutOfBoundsException.
bool HandleImportAddCat(const platform::ListBox& list, qint64 row);
bool HandleImportAddLoc(const platform::ListBox& list, qint64 row);

// --- The older item table ---------------------------------------------------

// The marker before a name's number when the older add path makes it unique.
inline const QString kSuffixMarker = QStringLiteral(" **#");
// The next numbered name of a name that holds the marker: the text before it
// (trimmed), the marker and the number of the last three characters plus one
// as three digits. Nothing when that number would pass 999.
std::optional<QString> NextSuffixedName(const QString& name);
// A name for a new row of inventory_table that no row holds yet: the name
// itself, or numbered after the user agreed. Nothing when the user declined,
// the numbers ran out (told) or the check failed (reported).
std::optional<QString> FreeLegacyItemName(const QString& name);
// Stores the item as a new row of inventory_table (value read with KillDSCM,
// picture as PNG bytes); false after a reported failure.
bool StoreLegacyItem(const ItemFields& fields);
// The picture an import names by a bare file name, read from the folder of
// `importFile` as every page's import reads its pictures; null for an empty
// name, a name that leaves the folder ("/", "\", ".."), a link, or no picture.
QImage HandleImportImage(const QString& name, const QString& importFile);

} // namespace InventoryRecords
