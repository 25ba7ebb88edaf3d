#pragma once

// The arithmetic of fuel and DEF fills, free of any window: a fill's
// distance, distance per unit and cost per unit, the previous-odometer chain
// over a list of fills, the totals row, the checks of an entry, and the
// texts the fill list shows. The Fuel and DEF tabs and their tests use them.

#include "data/Amount.h"
#include "data/FieldValue.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace FuelFigures {

// Distance since the previous fill: 0 for an excluded fill and for a
// starting point (previous reading, cost and whole units add up to 0),
// otherwise odometer minus previous (negative when the previous is higher).
double CalDist(double odometer, double previous, bool exclude, double cost, qint64 wholeUnits);
// Distance per unit with the APU fuel taken out; 0 when excluded or when
// the units are 0, and 0 when nothing is left after the APU fuel.
double CalMPG(double distance, double units, double apuUnits, bool exclude);
// Cost per unit; 0 when excluded or when the units are 0.
double CalCPG(double cost, double units, bool exclude);
// The two plain figure texts ("#0.00" and the money mask).
QString MilesPerGal(double units, double distance);
QString PricePerGal(double units, double cost);

// The units as CalDist takes them: cut toward zero.
qint64 WholeUnits(double units);
// A reading as the list shows it and hands it on: rounded to one decimal.
double OneDecimal(double value);

// A number as the list's patterns write it ("##0.0", "###,###0.0",
// "\$##,###,##0.00" and the like: `decimals` places rounded half away from
// zero on the value's shortest digits, thousands grouped or not, at least
// one whole digit, `prefix` before the digits and "-" before everything),
// without reading a pattern: the long lists write it for every cell.
QString ListNumber(double value, int decimals, bool grouped, const QString& prefix = QString());

// The form's texts are read by GlobalModule::ReadMoneyText and
// ReadSignedReadingText: the fill's fields are required, so blanks are no
// number.
using GlobalModule::ReadMoneyText;
using GlobalModule::ReadSignedReadingText;

// The fields of a fill the checks read; the APU ones only on the Fuel tab.
struct EntryFields {
    FieldValue odometer;
    FieldValue previous;
    FieldValue units;
    FieldValue cost;
    QString date;
    bool apu = false;
    FieldValue apuPerHour;
    FieldValue apuHours;
    // The date as loaded: one that reads as no date counts in no month.
    bool dateUntouched = false;
};
// A fill's figures and date, each read once.
struct EntryFigures {
    double odometer = 0;
    double previous = 0;
    double units = 0;
    double cost = 0;
    double apuPerHour = 0;
    double apuHours = 0;
    QString date;                                  // trimmed, as stored
    std::optional<std::pair<int, int>> yearMonth;   // where the counters post it
};
// The figures, or the message of the first check that refuses them.
struct EntryRead {
    std::optional<EntryFigures> figures;
    QString refusal;
};
// The checks of a fuel fill, in their order, over one read of its fields.
// The date check follows the nine: a date that is not empty must read as a
// date, or the monthly counters could not place it.
EntryRead ReadEntry(const EntryFields& fields);

// One listed fill as the chain reads and rewrites it.
struct ChainRow {
    QString vehicle;
    double odometer = 0;
    double cost = 0;
    double units = 0;
    double apuUnits = 0;   // APU fuel per hour times hours
    bool exclude = false;
    // What is stored now.
    double previous = 0;
    double distance = 0;
    double mpg = 0;
    double cpg = 0;
};
struct ChainFigures {
    double previous = 0;
    double distance = 0;
    double mpg = 0;
    double cpg = 0;
    // True when a stored figure differs from these.
    bool changed = false;
};
// Walks the fills in list order: each takes the reading of the fill above it
// (one decimal) as its previous reading, and the figures follow. The first
// fill, and the first fill of each further vehicle, start again from 0.
std::vector<ChainFigures> RunChain(const std::vector<ChainRow>& rows);

// The totals row.
struct Totals {
    double units = 0;
    double cost = 0;
    double distance = 0;
    void add(double units, double cost, double distance, double odometer);
};
struct TotalsTexts {
    QString cost;
    QString units;
    QString distance;
    QString costPerUnit;
    QString costPerDistance;
    QString distancePerUnit;
};
// The six labels, with the current money mask.
TotalsTexts FormatTotals(const Totals& t);
// A cell's number: the preferred currency symbol, "$", "£", "€" and "," are
// ignored, then the leading number is read (0 when there is none).
double CellNumber(const QString& text);
// The same sums read from list cells: units, cost, odometer and distance
// texts as the list shows them.
void AddCells(Totals& t, const QString& units, const QString& cost, const QString& odometer,
              const QString& distance);

// Where a fill sorts in the list: its vehicle, then its reading at one
// decimal ("Motorhome00000012345.700").
QString SortKey(const QString& vehicle, double odometer);

// The list's order of fills: by their sort keys, letter case ignored, except
// that the fills of names differing only in letter case ("Bus", "bus") are
// not mixed: each vehicle's run together, in the order of the exact names.
// Element i of the answer is the index of the fill that goes there.
std::vector<int> ListOrder(int count, const std::function<const QString&(int)>& keyAt,
                           const std::function<const QString&(int)>& vehicleAt, bool descending);
// How two fills stand in that order: below 0 when the first goes first.
int CompareListed(const QString& keyA, const QString& vehicleA, const QString& keyB, const QString& vehicleB);

// A fill as the list shows it.
struct StoredFill {
    qint64 id = 0;
    QString vehicle;
    QString date;
    double units = 0;
    double cost = 0;
    double odometer = 0;
    double previous = 0;
    double distance = 0;
    double mpg = 0;
    double cpg = 0;
    double apuPerHour = 0;
    double apuHours = 0;
    QString key;   // the sort key when already known
};
// The two APU cells: empty when they round to 0.
void ApuCells(const StoredFill& f, QString& used, QString& cost);
// The patterns of the list's number columns 2 to 8 (units, cost, reading,
// previous, distance, per unit, cost per unit), with the money mask of the
// moment.
QStringList FuelNumberPatterns();
// The headings, with the unit words of the preferences.
QStringList FuelListHeadings();
QStringList DEFListHeadings();
// "MPG" from "Mile" and "Gallon", "KPL" from "Kilometer" and "Liter".
QString PerUnitWord();

} // namespace FuelFigures
