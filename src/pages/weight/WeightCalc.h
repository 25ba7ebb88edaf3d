#pragma once

// The arithmetic of the Weight page: wheel weights to axle loads, totals and
// over/under figures for a motorhome with its towed car and for a truck with
// its trailer, and the weight of what a rig carries. Every function takes the
// texts of the fields it reads and gives the texts (and colours) to show, so
// the page only reads and writes its fields.

#include <QColor>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>
#include <vector>

namespace WeightCalc {

// Over/under text colours: red for an overload, navy otherwise.
inline const QColor kOverColour{0xFF, 0x00, 0x00};
inline const QColor kUnderColour{0x00, 0x00, 0x80};

// A weight typed as text: "$" and "," are ignored wherever they stand, the
// leading number is taken and cut toward zero; no number reads as 0. Values
// beyond the 64-bit range are held at its ends.
qint64 vkDSCM(const QString& text);
// The text with every "$" and "," removed, nothing else changed.
QString KillDSCM(const QString& text);
// The colour an over/under field's text takes for what it shows.
QColor DifColor(const QString& text);

// Sums and differences that stay at the ends of the range instead of
// wrapping when a typed weight is absurdly large.
qint64 Add(qint64 a, qint64 b);
qint64 Sub(qint64 a, qint64 b);

// One field a calculation writes: its control name, its text and, for an
// over/under figure, its text colour.
struct Written {
    QString field;
    QString text;
    bool coloured = false;
    QColor colour;
};
using Results = std::vector<Written>;

// The current text of a field by its control name.
using Reader = std::function<QString(const QString& field)>;
// A reader over a fixed set of texts (a missing field reads empty).
Reader ReaderOf(const QHash<QString, QString>& texts);

// The motorhome tab: the motorhome's and the towed car's axle loads, (A), the
// over/under figures against the axle ratings and their sum, (B) and the
// gross combination weight. Nothing while the front curb field shows its own
// control name (the name fill that marks each field).
Results MHDoCal(const Reader& read);
// The truck panel (TrkDoCal) and the trailer panel (TTDoCal): axle loads,
// total, rating total and over/under figures, in the order each writes them.
// Nothing while the front curb field shows its own control name.
Results TrkDoCal(const Reader& read);
Results TTDoCal(const Reader& read);
// The hitch and rating panels: (A) copied from the truck panel, D = A - B,
// the trailer's gross weight C + D, the hitch checks and the truck, trailer
// and combination rows. D is taken from the (A) the truck panel shows now,
// which is where a recalculation run from inside another one settles.
Results TIDoCal(const Reader& read);

// The fields that run each calculation when their text changes.
const QStringList& MHInputs();    // the motorhome and towed-car panels
const QStringList& TrkInputs();   // the truck panel and "Truck Without Trailer"
const QStringList& TTInputs();    // the trailer panel
const QStringList& TIInputs();    // the hitch ratings and the rating panel's six fields

} // namespace WeightCalc

// The content calculator: fuel, propane, water and passengers to pounds or
// kilograms.
namespace ContentCalc {

enum class Quantity { Propane, Fresh, Gray, Black, Passengers };

double Factor(Quantity quantity, bool kilograms);
double FuelFactor(bool diesel, bool kilograms);
// The unit word written after a weight.
QString Unit(bool kilograms);
// A quantity as the calculator reads it: the leading number, nothing
// removed first ("12 gal" is 12, "1,500" is 1, "$5" is 0).
double ReadQuantity(const QString& text);
// A number as a weight shows it: at most two decimals, never an exponent.
QString NumberText(double value);
// The weight of a quantity: the number text and the unit word.
QString WeightText(const QString& quantity, double factor, bool kilograms);
// The fuel caption after typing fuel (`fromChoice` false) or after choosing
// a fuel type (true; its kilogram gasoline caption lacks "kg").
QString FuelCaption(bool diesel, bool kilograms, bool fromChoice);
// The captions of the five other rows after a unit switch.
QString QuantityCaption(Quantity quantity, bool kilograms);
// "Total " + the sum of the weights' numbers + the unit word. The unit word
// is removed from each weight before its number is read.
QString TotalText(const QStringList& weights, bool kilograms);

} // namespace ContentCalc
