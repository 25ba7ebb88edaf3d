#pragma once

// The one table that describes every checklist of the Campgrounds page: per
// checklist its table of ticks, its built-in and user item lists, the key of
// its user items, its columns, the kind of value beside each item and the
// order and selection of its rows. The checklist tab reads its row here and
// has no code of its own per checklist. Also the small readings of a
// checklist's cells that the tab and its tests share.

#include <QString>
#include <QStringList>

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
    const char* instance;      // the tab's name on the page ("ccCGFac1")
    int tab;                   // the page tab that holds it
    int slot;                  // its place on that tab, counted from the left
    const char* table;         // the table of ticks ("CGFac")
    QStringList* builtIn;      // built-in items, row tag "p"
    QStringList* user;         // the user's items, row tag "m"
    const char* listKey;       // key of the user's items; nullptr: no "+" and "-"
    QStringList headings;      // empty: no heading row
    const char* label;         // caption above the list; nullptr: none
    const char* widths;        // column widths as text; nullptr: one column
    ValueKind value;
    const char* clearedValue;  // column 1 after clearing
    bool sortOnOpen;
    bool sortOnClear;
    bool sortOnLoad;
    bool rebuildOnLoad;        // false: a load keeps the rows and clears the ticks
    bool selectFirstOnOpen;    // also after clearing
    bool selectFirstOnLoad;
    const char* dialogTitle;   // the item dialog's heading for "+"
    const char* dialogQuestion;
    const char* loader;        // the loader's name, as database errors name it
    const char* accessibleName;
};

// Every checklist, in the order the page loads them.
const std::vector<Config>& Table();
// The row of the tab of that name; nullptr when there is none.
const Config* Find(const QString& instance);

// The rating a rating cell shows: its leading whole number ("7/10" is 7,
// "0" and the empty text are 0), kept within 0 to 10.
int RatingOfCell(const QString& text);
// The cell text of a rating: "7/10".
QString RatingText(int rating);
// The first of `titles` equal to `item`, letter case ignored; -1 for none.
int MatchRow(const QStringList& titles, const QString& item);

} // namespace CampgroundChecklists
