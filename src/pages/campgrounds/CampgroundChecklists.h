#pragma once

// The one table that describes every checklist of the Campgrounds page: per
// checklist its table of ticks, its built-in and user item lists, the key of
// its user items, its columns, the kind of value beside each item and the
// order and selection of its rows. The checklist tab reads its row here and
// has no code of its own per checklist. Also the small readings of a
// checklist's cells that the tab and its tests share.

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace CampgroundChecklists {

// What column 1 holds beside an item.
enum class ValueKind {
    None,     // nothing: the item and its tick only
    Rating,   // "N/10", chosen in the rating window
    Count,    // a whole number typed in place
    Money,    // an amount typed in place, shown as money
    Rate,     // a percentage typed in place
};

struct Config {
    const char* instance = nullptr;   // the tab's name on the page ("ccCGFac1")
    int tab = 0;                      // the page tab that holds it
    int slot = 0;                     // its column on that tab, counted from the left
    int row = 0;                      // its row on that tab, counted from the top
    const char* table = nullptr;      // the table of ticks ("CGFac")
    QStringList* builtIn = nullptr;   // built-in items, row tag "p"
    QStringList* user = nullptr;      // the user's items, row tag "m"
    const char* listKey = nullptr;    // key of the user's items; nullptr: no "+" and "-"
    QStringList headings = {};        // empty: no heading row
    const char* label = nullptr;      // caption above the list; nullptr: none
    int labelSize = 0;                // the caption's text size; 0: bold at the default size
    int textSize = 0;                 // the list's text size; 0: the default size
    const char* widths = nullptr;     // column widths as text; nullptr: one column
    int listTop = 0;                  // the list's top in the tab, below the caption where there is one
    ValueKind value = ValueKind::None;
    const char* emptyValue = "";      // column 1 of a row without a value, as built
    const char* clearedValue = "";    // column 1 after clearing
    bool sortOnOpen = true;
    bool sortOnClear = false;
    bool sortOnLoad = true;
    bool rebuildOnLoad = true;        // false: a load keeps the rows and clears the ticks
    bool selectFirstOnOpen = false;   // also after clearing
    bool selectFirstOnLoad = true;
    const char* dialogTitle = nullptr;   // the item dialog's heading for "+"
    const char* dialogQuestion = nullptr;
    const char* loader = nullptr;        // the loader's name, as database errors name it
    const char* accessibleName = nullptr;
    bool delBeforeAdd = false;           // Tab reaches "-" before "+"
    bool gridLines = false;              // lines between the rows and between the columns
    bool plusSortsByItem = false;        // "+" sorts by the item ascending, whatever heading was clicked
    bool exactItemOnLoad = false;        // a stored tick shows only on the item spelt exactly so
};

// Every checklist, in the order the page loads them.
const std::vector<Config>& Table();
// The row of the tab of that name; nullptr when there is none.
const Config* Find(const QString& instance);

// The rating the window preselects for a rating cell: its leading whole
// number ("7/10" is 7, "0" and the empty text are 0), kept within 0 to 10.
int RatingOfCell(const QString& text);
// The rate a rating cell stores: the number before its last three
// characters (the "/10"), whole part only, as the cell shows it ("15/10"
// written by another program stays 15); 0 for a text of three characters or
// fewer ("0", the empty text).
double StoredRating(const QString& text);
// The cell text of a rating: "7/10".
QString RatingText(int rating);
// The row of `titles` that is `item`: the one spelt exactly so, else the
// first equal to it with letter case ignored; -1 for none. Titles that differ
// in case only are two items, each with its own stored tick.
int MatchRow(const QStringList& titles, const QString& item);

// The largest amount, count or rate a value cell takes, either way.
inline constexpr double kLargestValue = 99999999.99;
// A value typed into a cell as the number it reads as: an optional sign, the
// currency symbol in use before the amount and, for a rate, a trailing "%"; digits
// with commas only between groups of three and at most one point. Empty
// text, and "$" alone (a cell without an amount), is 0. Nothing when the text is no such number or is beyond
// kLargestValue.
std::optional<double> ReadValue(const QString& text, const QString& currencySymbol, bool percent);
// The value a cell of that kind stores: a count its whole part, an amount
// to the cent, a rate to one decimal.
double StoredValue(ValueKind kind, double value);
// The cell text of a stored value: an amount as money text, a rate with one
// decimal, a count as its digits.
QString ValueText(ValueKind kind, double value);

} // namespace CampgroundChecklists
