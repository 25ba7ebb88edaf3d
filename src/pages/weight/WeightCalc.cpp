/*
 * Turns the field texts of the weighing tabs into axle loads, totals and margins against the
 * ratings, and the content quantities into weights and captions. Each DoCal function pulls its
 * inputs by field name through a Reader, works in whole numbers that stop at the 64-bit limits,
 * and returns an ordered list of writes without touching a widget. TIDoCal reads tfTrkA and tfTTB,
 * which TrkDoCal and TTDoCal produce, so those results must be in place before it runs. The
 * content part works in doubles instead, and its total is read back from the finished weight
 * texts.
 */
#include "pages/weight/WeightCalc.h"

#include "platform/NumberFormat.h"

#include <cmath>
#include <limits>

namespace WeightCalc {

namespace {

constexpr qint64 kMax = std::numeric_limits<qint64>::max();
constexpr qint64 kMin = std::numeric_limits<qint64>::min();

QString number(qint64 v)
{
    return QString::number(v);
}

// The writes of one calculation, in order.
class Out {
public:
    void put(const QString& field, qint64 value) { m_results.push_back({field, number(value), false, {}}); }
    void copy(const QString& field, const QString& text) { m_results.push_back({field, text, false, {}}); }
    // The colour comes from the text being written: a rating of 500 under a load of 600 gives
    // "-100" and kOverColour, while an exact 0 counts as under.
    void dif(const QString& field, qint64 value)
    {
        const QString text = number(value);
        m_results.push_back({field, text, true, DifColor(text)});
    }
    // Moves the list out, so it is called once, after the last write.
    Results take() { return std::move(m_results); }

private:
    Results m_results;
};

} // namespace

// Reads the leading whole number of a field and ignores what follows it: "$1,234.9" gives 1234,
// "-12.7" gives -12, and a blank or wordy text gives 0. A number too large for 64 bits stops at
// the nearest limit.
qint64 vkDSCM(const QString& text)
{
    const QString t = KillDSCM(text);
    int i = 0;
    const int n = int(t.size());
    while (i < n && (t.at(i) == QLatin1Char(' ') || t.at(i) == QLatin1Char('\t')))
        ++i;
    bool negative = false;
    if (i < n && (t.at(i) == QLatin1Char('-') || t.at(i) == QLatin1Char('+'))) {
        negative = t.at(i) == QLatin1Char('-');
        ++i;
    }
    // Whole digits only: the fraction is dropped, which cuts toward zero.
    qint64 value = 0;
    // isDigit also accepts digits of other scripts, for which subtracting '0' would give a wrong
    // value; the limit of 128 keeps to ASCII.
    while (i < n && t.at(i).isDigit() && t.at(i).unicode() < 128) {
        const int digit = t.at(i).unicode() - '0';
        // Tested before multiplying, because signed overflow is undefined. The magnitude of kMin
        // is one more than kMax, so its own text also ends here and still gives kMin.
        if (value > (kMax - digit) / 10)
            return negative ? kMin : kMax;
        value = value * 10 + digit;
        ++i;
    }
    return negative ? -value : value;
}

// Removes the signs wherever they stand, so a comma never acts as a decimal point: "1,5" becomes
// "15".
QString KillDSCM(const QString& text)
{
    QString t = text;
    t.remove(QLatin1Char('$'));
    t.remove(QLatin1Char(','));
    return t;
}

QColor DifColor(const QString& text)
{
    return vkDSCM(text) < 0 ? kOverColour : kUnderColour;
}

qint64 Add(qint64 a, qint64 b)
{
    qint64 r;
    // A sum can overflow only when both operands have the same sign, so the sign of b tells which
    // limit was passed.
    if (__builtin_add_overflow(a, b, &r))
        return b > 0 ? kMax : kMin;
    return r;
}

qint64 Sub(qint64 a, qint64 b)
{
    qint64 r;
    // A difference overflows only when the signs differ; taking away a negative b runs past the
    // top, hence the test opposite to the one in Add.
    if (__builtin_sub_overflow(a, b, &r))
        return b < 0 ? kMax : kMin;
    return r;
}

Reader ReaderOf(const QHash<QString, QString>& texts)
{
    // The reader holds its own copy of the hash and may outlive the argument. A field that is not
    // in it reads as empty, which the calculations count as 0.
    return [texts](const QString& field) { return texts.value(field); };
}

Results MHDoCal(const Reader& read)
{
    // A field that still reads as its own name stops the calculation with no writes at all. A
    // blank field does not: it counts as 0 and the results are written.
    if (read(QStringLiteral("tfMHfrontcurb")) == QLatin1String("tfMHfrontcurb"))
        return {};
    auto v = [&](const char* field) { return vkDSCM(read(QLatin1String(field))); };
    Out out;
    const qint64 front = Add(v("tfMHfrontcurb"), v("tfMHfrontstreet"));
    const qint64 rear = Add(v("tfMHRearcurb"), v("tfMHRearstreet"));
    const qint64 tag = Add(v("tfMHTagcurb"), v("tfMHTagstreet"));
    const qint64 a = Add(Add(front, rear), tag);
    out.put(QStringLiteral("tfMHfrontaxle"), front);
    out.put(QStringLiteral("tfMHRearaxle"), rear);
    out.put(QStringLiteral("tfNHTagraxle"), tag);
    out.put(QStringLiteral("tfMHA"), a);
    out.put(QStringLiteral("tfTotA"), a);
    // Each margin is rating minus load, so a rating of 12000 under 12500 gives -500, and a blank
    // rating shows the whole load as over.
    const qint64 frontDif = Sub(v("tfMHFrontGAWR"), front);
    const qint64 rearDif = Sub(v("tfMHRearGAWR"), rear);
    const qint64 tagDif = Sub(v("tfMHTagGAWR"), tag);
    out.dif(QStringLiteral("tfMHFrontGAWRDif"), frontDif);
    out.dif(QStringLiteral("tfMHRearGAWRDif"), rearDif);
    out.dif(QStringLiteral("tfMHTagGAWRDif"), tagDif);
    out.put(QStringLiteral("tfMHGVWR"), Add(Add(v("tfMHFrontGAWR"), v("tfMHRearGAWR")), v("tfMHTagGAWR")));
    // Adding the axle margins gives the total rating minus the total load, short of the 64-bit
    // limits. One overloaded axle can be hidden in it: -500, 800 and 0 make 300, so the axle's own
    // field must be read as well.
    out.dif(QStringLiteral("tfMHGVWRDif"), Add(Add(frontDif, rearDif), tagDif));
    const qint64 towFront = Add(v("tfTowfrontcurb"), v("tfTowfrontstreet"));
    const qint64 towRear = Add(v("tfTowrearcurb"), v("tfTowrearstreet"));
    const qint64 b = Add(towFront, towRear);
    out.put(QStringLiteral("tfTowfrontaxle"), towFront);
    out.put(QStringLiteral("tfTowrearaxle"), towRear);
    out.put(QStringLiteral("tfTowB"), b);
    out.put(QStringLiteral("tfTotB"), b);
    out.put(QStringLiteral("tfGCW"), Add(b, a));
    return out.take();
}

namespace {

// The truck and the trailer panel share one calculation; only the names
// and the order of the writes differ.
Results axleCal(const Reader& read, const QString& p, const QString& total, bool truckOrder)
{
    if (read(p + QStringLiteral("frontcurb")) == p + QStringLiteral("frontcurb"))
        return {};
    // The parts are joined to the prefix as they stand, and their mixed case matters: "frontcurb"
    // but "Rearcurb".
    auto v = [&](const char* part) { return vkDSCM(read(p + QLatin1String(part))); };
    const qint64 front = Add(v("frontcurb"), v("frontstreet"));
    const qint64 rear = Add(v("Rearcurb"), v("Rearstreet"));
    const qint64 sum = Add(front, rear);
    const qint64 frontDif = Sub(v("FrontGAWR"), front);
    const qint64 rearDif = Sub(v("RearGAWR"), rear);
    const qint64 rating = Add(v("FrontGAWR"), v("RearGAWR"));
    Out out;
    out.put(p + QStringLiteral("frontaxle"), front);
    out.put(p + QStringLiteral("Rearaxle"), rear);
    // Just one of the two tests on truckOrder holds, so the total is written once: before the axle
    // margins for the truck, after them for the trailer.
    if (truckOrder)
        out.put(total, sum);
    out.dif(p + QStringLiteral("FrontGAWRDif"), frontDif);
    out.dif(p + QStringLiteral("RearGAWRDif"), rearDif);
    if (!truckOrder)
        out.put(total, sum);
    out.put(p + QStringLiteral("GVWR"), rating);
    out.dif(p + QStringLiteral("GVWRDif"), Add(frontDif, rearDif));
    return out.take();
}

} // namespace

Results TrkDoCal(const Reader& read)
{
    return axleCal(read, QStringLiteral("tfTrk"), QStringLiteral("tfTrkA"), true);
}

Results TTDoCal(const Reader& read)
{
    return axleCal(read, QStringLiteral("tfTT"), QStringLiteral("tfTTB"), false);
}

// With tfTrkA 6000, tfTrkOnly 5400 and tfTTB 7000, d is 600, gross is 7600 and combined is 13000.
// The truck-only weight cancels out of combined, which equals tfTrkA plus tfTTB, but it decides
// how the load is split between d and the rest.
Results TIDoCal(const Reader& read)
{
    auto v = [&](const char* field) { return vkDSCM(read(QLatin1String(field))); };
    const QString aText = read(QStringLiteral("tfTrkA"));
    const qint64 a = vkDSCM(aText);
    const qint64 b = v("tfTrkOnly");
    const qint64 d = Sub(a, b);
    const qint64 gross = Add(v("tfTTB"), d);
    const qint64 combined = Add(b, gross);
    Out out;
    out.put(QStringLiteral("tfD"), d);
    // Copied as text, so a blank stays blank and "6,000" keeps its comma, where put would write
    // "0" and "6000".
    out.copy(QStringLiteral("tfAB"), aText);
    out.put(QStringLiteral("tfCD"), gross);
    out.dif(QStringLiteral("tfHvrDif"), Sub(v("tfhvr"), d));
    out.dif(QStringLiteral("tfTralHTowRDif"), Sub(v("tfttHTowR"), gross));
    out.put(QStringLiteral("tfTkGVWRw"), a);
    out.put(QStringLiteral("tfTTGVWRw"), gross);
    out.put(QStringLiteral("tfGCWRw"), combined);
    out.dif(QStringLiteral("tfTkGVWRDif"), Sub(v("tfTkGVWRa"), a));
    out.dif(QStringLiteral("tfTTGVWRDif"), Sub(v("tfTTGVWRa"), gross));
    out.dif(QStringLiteral("tfGCWRDif"), Sub(v("tfGCWRa"), combined));
    return out.take();
}

// These are exactly the fields MHDoCal reads and none that it writes; an input added to the
// calculation belongs here too.
const QStringList& MHInputs()
{
    static const QStringList names{
        QStringLiteral("tfMHfrontcurb"),  QStringLiteral("tfMHfrontstreet"),  QStringLiteral("tfMHRearcurb"),
        QStringLiteral("tfMHRearstreet"), QStringLiteral("tfMHTagcurb"),      QStringLiteral("tfMHTagstreet"),
        QStringLiteral("tfMHFrontGAWR"),  QStringLiteral("tfMHRearGAWR"),     QStringLiteral("tfMHTagGAWR"),
        QStringLiteral("tfTowfrontcurb"), QStringLiteral("tfTowfrontstreet"), QStringLiteral("tfTowrearcurb"),
        QStringLiteral("tfTowrearstreet"),
    };
    return names;
}

// tfTrkOnly is listed here although TrkDoCal does not read it; TIDoCal does.
const QStringList& TrkInputs()
{
    static const QStringList names{
        QStringLiteral("tfTrkfrontcurb"), QStringLiteral("tfTrkfrontstreet"), QStringLiteral("tfTrkRearcurb"),
        QStringLiteral("tfTrkRearstreet"), QStringLiteral("tfTrkFrontGAWR"),  QStringLiteral("tfTrkRearGAWR"),
        QStringLiteral("tfTrkOnly"),
    };
    return names;
}

const QStringList& TTInputs()
{
    static const QStringList names{
        QStringLiteral("tfTTfrontcurb"),  QStringLiteral("tfTTfrontstreet"), QStringLiteral("tfTTRearcurb"),
        QStringLiteral("tfTTRearstreet"), QStringLiteral("tfTTFrontGAWR"),   QStringLiteral("tfTTRearGAWR"),
    };
    return names;
}

// The last three names are results TIDoCal writes, not figures it reads. Its other inputs, tfTrkA,
// tfTTB and tfTrkOnly, are not in this list.
const QStringList& TIInputs()
{
    static const QStringList names{
        QStringLiteral("tfhvr"),     QStringLiteral("tfttHTowR"), QStringLiteral("tfTkGVWRa"),
        QStringLiteral("tfTTGVWRa"), QStringLiteral("tfGCWRa"),   QStringLiteral("tfTkGVWRw"),
        QStringLiteral("tfTTGVWRw"), QStringLiteral("tfGCWRw"),
    };
    return names;
}

} // namespace WeightCalc

namespace ContentCalc {

// The captions in QuantityCaption repeat these numbers as text, so a changed factor must be
// changed there too.
double Factor(Quantity quantity, bool kilograms)
{
    switch (quantity) {
    case Quantity::Propane:
        return kilograms ? 0.5 : 4.2;
    case Quantity::Fresh:
    case Quantity::Gray:
    case Quantity::Black:
        return kilograms ? 1.0 : 8.3;
    case Quantity::Passengers:
        return kilograms ? 70.0 : 154.0;
    }
    return 0;
}

// FuelCaption spells out the same four factors.
double FuelFactor(bool diesel, bool kilograms)
{
    if (diesel)
        return kilograms ? 0.9 : 7.3;
    return kilograms ? 0.7 : 6.1;
}

QString Unit(bool kilograms)
{
    return kilograms ? QStringLiteral("kg") : QStringLiteral("lb");
}

double ReadQuantity(const QString& text)
{
    // An infinite or undefined reading becomes 0, so that one field cannot spoil the sum in
    // TotalText.
    const double v = platform::Val(text);
    return std::isfinite(v) ? v : 0.0;
}

QString NumberText(double value)
{
    if (!std::isfinite(value))
        return QStringLiteral("0");
    // Two decimals cover every factor times a typed tenth; the products'
    // binary noise (40 x 8.3 = 332.00000000000006) goes with the rounding.
    QString t = QString::number(value, 'f', 2);
    // Only zeros after a decimal point may go: "12.50" becomes "12.5" and "332.00" becomes "332",
    // while a text without a point would lose real digits.
    if (t.contains(QLatin1Char('.'))) {
        while (t.endsWith(QLatin1Char('0')))
            t.chop(1);
        if (t.endsWith(QLatin1Char('.')))
            t.chop(1);
    }
    // A tiny negative such as -0.001 rounds to "-0.00" and is trimmed to "-0".
    if (t == QLatin1String("-0"))
        t = QStringLiteral("0");
    return t;
}

QString WeightText(const QString& quantity, double factor, bool kilograms)
{
    return NumberText(ReadQuantity(quantity) * factor) + Unit(kilograms);
}

// fromChoice matters only for the non-diesel caption in kilograms, whose two wordings differ by
// "kg".
QString FuelCaption(bool diesel, bool kilograms, bool fromChoice)
{
    if (diesel)
        return kilograms ? QStringLiteral("@ .9kg per liter =") : QStringLiteral("@ 7.3lb per gal =");
    if (!kilograms)
        return QStringLiteral("@ 6.1lb per gal =");
    return fromChoice ? QStringLiteral("@ .7 per liter =") : QStringLiteral("@ .7kg per liter =");
}

QString QuantityCaption(Quantity quantity, bool kilograms)
{
    switch (quantity) {
    case Quantity::Propane:
        return kilograms ? QStringLiteral("@ .5kg per liters=") : QStringLiteral("@ 4.2lb per gal =");
    case Quantity::Passengers:
        return kilograms ? QStringLiteral("@ 70kg per liters =") : QStringLiteral("@ 154lb per gal =");
    case Quantity::Fresh:
    case Quantity::Gray:
    case Quantity::Black:
        return kilograms ? QStringLiteral("@ 1kg per liters =") : QStringLiteral("@ 8.3lb per gal =");
    }
    return QString();
}

// Adds the weights as shown, already rounded: "332lb" and "16.8lb" give "Total 348.8lb", and an
// empty list gives "Total 0lb". The texts must carry the same unit as kilograms asks for, since
// only that unit is stripped before reading and nothing is converted.
QString TotalText(const QStringList& weights, bool kilograms)
{
    const QString unit = Unit(kilograms);
    double sum = 0;
    for (const QString& w : weights) {
        QString t = w;
        t.remove(unit);
        sum += ReadQuantity(t);
    }
    return QStringLiteral("Total ") + NumberText(sum) + unit;
}

} // namespace ContentCalc
