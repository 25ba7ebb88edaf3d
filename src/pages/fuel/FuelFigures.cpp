/*
 * Works out fill figures from plain numbers and texts, without touching the database. The texts of
 * an entry go through ReadEntry, which answers with parsed figures or with the first refusal.
 * Stored fills go through RunChain, which hands each reading down to the next row and calls
 * CalDist before CalMPG, because the second divides the first's result. The chain depends on rows
 * standing in the order that SortKey and ListOrder give them. Currency symbol, money masks and
 * unit words come from GlobalModule at the moment of the call, so texts made earlier do not follow
 * a change of preferences.
 */
#include "pages/fuel/FuelFigures.h"

#include "data/Amount.h"
#include "data/GlobalModule.h"
#include "data/TextHelpers.h"
#include "data/records/MonthlyCounters.h"
#include "platform/NumberFormat.h"
#include "platform/TextFold.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

namespace FuelFigures {

double CalDist(double odometer, double previous, bool exclude, double cost, qint64 wholeUnits)
{
    if (exclude)
        return 0;
    // A starting point is told by the sum. Previous 0, cost 0 and 0.9 units, cut to 0, give
    // distance 0, while the same fill with a cost of 40 gets its whole odometer reading as
    // distance, which Totals::add then leaves out.
    if (previous + cost + double(wholeUnits) == 0)
        return 0;
    return odometer - previous;
}

double CalMPG(double distance, double units, double apuUnits, bool exclude)
{
    if (exclude || units == 0)
        return 0;
    // APU fuel that uses up the whole purchase leaves no road fuel to divide
    // by; a negative quantity (a returned purchase) divides as it stands.
    const double roadUnits = units - apuUnits;
    // With 50 units, APU use of 50 or 60 gives 0. With units of -10 and no APU fuel the quotient
    // below is taken over -10.
    if (roadUnits == 0 || (apuUnits > 0 && roadUnits < 0))
        return 0;
    return distance / roadUnits;
}

double CalCPG(double cost, double units, bool exclude)
{
    if (exclude || units == 0)
        return 0;
    return cost / units;
}

// Takes the divisor first, as PricePerGal does, the reverse of CalMPG and CalCPG; swapped
// arguments would compile and show the inverted ratio.
QString MilesPerGal(double units, double distance)
{
    return platform::FormatNumber(units == 0 ? 0 : distance / units, QStringLiteral("#0.00"));
}

QString PricePerGal(double units, double cost)
{
    return platform::FormatNumber(units == 0 ? 0 : cost / units, GlobalModule::gDolMask1);
}

qint64 WholeUnits(double units)
{
    if (!std::isfinite(units))
        return 0;
    return qint64(std::trunc(units));
}

double OneDecimal(double value)
{
    // Rounded as the list's number texts round: the shortest decimal digits
    // of the value, then half away from zero at the first decimal, so the
    // value is what a reader of the list would take.
    if (!std::isfinite(value))
        return 0;
    // The shortest fixed notation of a double needs up to 309 digits for the largest values and
    // about 325 decimals for the smallest, so 400 characters hold it.
    char buf[400];
    const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::fixed);
    if (res.ec != std::errc())
        return GlobalModule::KillDSCM(platform::FormatNumber(value, QStringLiteral("###,##0.0")));
    char* end = res.ptr;
    char* point = std::find(buf, end, '.');
    bool up = false;
    // Only the second decimal decides the rounding. 12.35 is cut to 12.3 with up set, and then
    // becomes round(12.3 * 10 + 1) / 10 = 12.4.
    if (point != end && point + 2 < end) {
        up = point[2] >= '5';
        end = point + 2;
    }
    double magnitude = 0;
    std::from_chars(buf, end, magnitude);
    if (up)
        magnitude = std::round(magnitude * 10 + 1) / 10;
    // A small negative such as -0.04 comes out as plain 0, not as minus zero.
    return value < 0 && magnitude != 0 ? -magnitude : magnitude;
}

namespace {

// An optional figure: empty is 0, anything else must be one number.
std::optional<double> optionalNumber(const QString& text)
{
    if (text.trimmed().isEmpty())
        return 0.0;
    return ReadMoneyText(text);
}

EntryRead refuse(const char* message)
{
    return {std::nullopt, QString::fromUtf8(message)};
}

} // namespace

EntryRead ReadEntry(const EntryFields& e)
{
    // The four required fields are tested for blanks before one of them is parsed, so an odometer
    // of "abc" together with an empty cost is refused for the missing cost.
    if (e.odometer.blank())
        return refuse("Odometer not entered, please correct.");
    if (e.previous.blank())
        return refuse("Pervious odometer not entered, please correct.");
    if (e.units.blank())
        return refuse("Gallons not entered, please correct.");
    if (e.cost.blank())
        return refuse("Cost not entered, please correct.");
    EntryFigures f;
    const std::optional<double> odometer = e.odometer.read(ReadSignedReadingText);
    if (!odometer)
        return refuse("Odometer not numeric, please correct.");
    const std::optional<double> previous = e.previous.read(ReadSignedReadingText);
    if (!previous)
        return refuse("Pervious odometer not numeric, please correct.");
    const std::optional<double> units = e.units.read(ReadMoneyText);
    if (!units)
        return refuse("Gallons not numeric, please correct.");
    const std::optional<double> cost = e.cost.read(ReadMoneyText);
    if (!cost)
        return refuse("Cost not numeric, please correct.");
    // The negated greater-than refuses a NaN difference too. Equal readings are refused as well:
    // 12000 after 12000 is no distance.
    if (!(*odometer - *previous > 0))
        return refuse("Odometer not greater than previous odometer, please correct.");
    f.date = e.date.trimmed();
    f.yearMonth = MonthlyCounters::FillMonth(f.date);
    // An older file's date that reads as none must not stop a save of
    // another field; the counters post it nowhere.
    if (!f.yearMonth && !e.dateUntouched)
        return refuse("Date not valid, please correct.");
    if (e.apu) {
        const std::optional<double> perHour = e.apuPerHour.read(optionalNumber);
        if (!perHour)
            return refuse("APU fuel per hour not numeric, please correct.");
        const std::optional<double> hours = e.apuHours.read(optionalNumber);
        if (!hours)
            return refuse("APU hours not numeric, please correct.");
        f.apuPerHour = *perHour;
        f.apuHours = *hours;
    }
    f.odometer = *odometer;
    f.previous = *previous;
    f.units = *units;
    f.cost = *cost;
    return {f, QString()};
}

std::vector<ChainFigures> RunChain(const std::vector<ChainRow>& rows)
{
    std::vector<ChainFigures> out;
    out.reserve(rows.size());
    double carried = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        const ChainRow& r = rows[i];
        // Another vehicle's reading is never this one's previous reading.
        if (i > 0 && r.vehicle != rows[i - 1].vehicle)
            carried = 0;
        ChainFigures f;
        // The first row of a vehicle gets 0 here. Readings 1000.26 and then 1300.5 give the second
        // row a previous of 1000.3 and a distance of 300.2, since its own odometer is not rounded.
        f.previous = OneDecimal(carried);
        f.distance = CalDist(r.odometer, f.previous, r.exclude, r.cost, WholeUnits(r.units));
        f.mpg = CalMPG(f.distance, r.units, r.apuUnits, r.exclude);
        f.cpg = CalCPG(r.cost, r.units, r.exclude);
        // Compared exactly. The same inputs give the same doubles, so a chain written from these
        // figures and read back unaltered reports no change on the next run.
        f.changed = f.previous != r.previous || f.distance != r.distance || f.mpg != r.mpg || f.cpg != r.cpg;
        out.push_back(f);
        // An excluded fill hands its reading on as well; otherwise the next fill's distance would
        // span the excluded stretch.
        carried = OneDecimal(r.odometer);
    }
    return out;
}

void Totals::add(double u, double c, double d, double odometer)
{
    units += u;
    cost += c;
    // A first fill stored with its whole reading as distance adds no distance.
    if (d != odometer)
        distance += d;
}

TotalsTexts FormatTotals(const Totals& t)
{
    const QString& money = GlobalModule::gDolMask3;
    const QString amount = QStringLiteral("##,###,##00.0");
    TotalsTexts out;
    out.cost = platform::FormatNumber(t.cost, money);
    out.units = platform::FormatNumber(t.units, amount);
    out.distance = platform::FormatNumber(t.distance, amount);
    // The averages divide the sums and are not means of row figures: 600 miles on 100 units and
    // 200 miles on 50 give 800 / 150 = 5.33, not 5. A zero divisor shows as 0.
    out.costPerUnit = platform::FormatNumber(t.units == 0 ? 0 : t.cost / t.units, money);
    out.costPerDistance = platform::FormatNumber(t.distance == 0 ? 0 : t.cost / t.distance, money);
    out.distancePerUnit = platform::FormatNumber(t.units == 0 ? 0 : t.distance / t.units, QStringLiteral("###,##0.00"));
    return out;
}

double CellNumber(const QString& text)
{
    // The money cells carry the preferred symbol, which need not be one
    // that KillDSCM knows.
    QString t = text;
    const QString& symbol = GlobalModule::prefcurrencysysmbol;
    if (!symbol.isEmpty())
        t.remove(symbol);
    return GlobalModule::KillDSCM(t);
}

// Recognises a first fill by equal texts, where Totals::add compares numbers, so the odometer and
// distance cells must be written with the same pattern.
void AddCells(Totals& t, const QString& units, const QString& cost, const QString& odometer, const QString& distance)
{
    t.units += CellNumber(units);
    t.cost += CellNumber(cost);
    if (odometer != distance)
        t.distance += CellNumber(distance);
}

QString ListNumber(double value, int decimals, bool grouped, const QString& prefix)
{
    // The fraction buffer below has 32 places, and the cap keeps the digits inside it.
    decimals = std::clamp(decimals, 0, 30);
    char buf[400];
    const auto res = std::isfinite(value)
                         ? std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::fixed)
                         : std::to_chars_result{buf, std::errc::value_too_large};
    if (res.ec != std::errc())
        return platform::FormatNumber(value, QStringLiteral("0"));   // NaN and the infinities
    const char* end = res.ptr;
    const char* point = std::find(static_cast<const char*>(buf), end, '.');
    // The whole digits, with room for a carry in front, and the decimals.
    char whole[402];
    char* w = whole + 1;
    const size_t wholeCount = size_t(point - buf);
    std::copy(static_cast<const char*>(buf), point, w);
    char fraction[32];
    const char* given = point == end ? end : point + 1;
    const int givenCount = int(end - given);
    for (int i = 0; i < decimals; ++i)
        fraction[i] = i < givenCount ? given[i] : '0';
    // Half away from zero on the digits shown by the shortest form.
    bool up = givenCount > decimals && given[decimals] >= '5';
    // The carry runs from the last decimal to the first and then on into the whole digits. 9.996
    // at two decimals turns 99 into 00, the 9 into 0, and the spare place in front takes a 1:
    // 10.00.
    for (int i = decimals - 1; up && i >= 0; --i) {
        up = fraction[i] == '9';
        fraction[i] = up ? '0' : char(fraction[i] + 1);
    }
    for (int i = int(wholeCount) - 1; up && i >= 0; --i) {
        up = w[i] == '9';
        w[i] = up ? '0' : char(w[i] + 1);
    }
    size_t count = wholeCount;
    if (up) {
        *--w = '1';
        ++count;
    }
    while (count > 1 && *w == '0') {
        ++w;
        --count;
    }
    if (count == 0) {
        *--w = '0';
        count = 1;
    }
    // The sign is dropped when the rounded digits are all zero, so -0.004 at two decimals reads
    // 0.00.
    bool zero = count == 1 && *w == '0';
    for (int i = 0; zero && i < decimals; ++i)
        zero = fraction[i] == '0';
    QString out;
    out.reserve(qsizetype(prefix.size() + count + count / 3 + size_t(decimals) + 2));
    if (value < 0 && !zero)
        out += QLatin1Char('-');
    out += prefix;
    for (size_t i = 0; i < count; ++i) {
        if (grouped && i > 0 && (count - i) % 3 == 0)
            out += QLatin1Char(',');
        out += QLatin1Char(w[i]);
    }
    if (decimals > 0) {
        out += QLatin1Char('.');
        out += QLatin1String(fraction, decimals);
    }
    return out;
}

QString SortKey(const QString& vehicle, double odometer)
{
    const double reading = OneDecimal(odometer);
    // The fixed-width key has room for eleven whole digits and no sign; readings outside that
    // range go through the pattern formatter.
    if (reading < 0 || reading >= 1e11)
        return vehicle + platform::FormatNumber(reading, QStringLiteral("00000000000.000"));
    // At one decimal the three places print exactly.
    char buf[32];
    // Fifteen characters with leading zeros make text order agree with number order: 900 gives
    // 00000000900.000, which sorts before 00000012345.700.
    const int n = std::snprintf(buf, sizeof buf, "%015.3f", reading);
    return vehicle + QLatin1String(buf, n);
}

std::vector<int> ListOrder(int count, const std::function<const QString&(int)>& keyAt,
                           const std::function<const QString&(int)>& vehicleAt, bool descending)
{
    std::vector<int> order = platform::CaseBlindOrder(count, keyAt, descending);
    // Names equal but for letter case meet in one run of the order; each
    // vehicle's fills are taken out of the mix, their own order kept.
    const auto runEnd = [&](size_t from) {
        size_t to = from + 1;
        while (to < order.size() && vehicleAt(order[to]).compare(vehicleAt(order[from]), Qt::CaseInsensitive) == 0)
            ++to;
        return to;
    };
    for (size_t from = 0; from < order.size();) {
        const size_t to = runEnd(from);
        const QString& first = vehicleAt(order[from]);
        const bool mixed = std::any_of(order.begin() + std::ptrdiff_t(from), order.begin() + std::ptrdiff_t(to),
                                       [&](int i) { return vehicleAt(i) != first; });
        // In ascending order, Bus at 100, bus at 150 and Bus at 200 come in as one run and leave
        // as Bus 100, Bus 200, bus 150. The stable sort keeps the reading order within a name.
        if (mixed)
            std::stable_sort(order.begin() + std::ptrdiff_t(from), order.begin() + std::ptrdiff_t(to),
                             [&](int a, int b) {
                                 const int c = vehicleAt(a).compare(vehicleAt(b));
                                 return descending ? c > 0 : c < 0;
                             });
        from = to;
    }
    return order;
}

int CompareListed(const QString& keyA, const QString& vehicleA, const QString& keyB, const QString& vehicleB)
{
    // Names that differ only in case are decided before the keys are looked at, which matches the
    // runs of an ascending ListOrder.
    if (vehicleA != vehicleB && vehicleA.compare(vehicleB, Qt::CaseInsensitive) == 0)
        return vehicleA.compare(vehicleB) < 0 ? -1 : 1;
    const int c = keyA.compare(keyB, Qt::CaseInsensitive);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

QString PerUnitWord()
{
    const QString d = GlobalModule::prefUnitDis;
    const QString f = GlobalModule::PrefUnitFuel;
    return d.left(1) + QLatin1Char('P') + f.left(1);
}

QStringList FuelListHeadings()
{
    // DEFListHeadings edits this list by position: index 3 has to stay the cost heading, and 9 and
    // 10 the two APU ones.
    return {QStringLiteral("Vehicle"),   QStringLiteral("Date"),     GlobalModule::PrefUnitFuel + QLatin1Char('s'),
            QStringLiteral("Cost"),      QStringLiteral("Odometer"), QStringLiteral("Previous"),
            QStringLiteral("Distance"),  PerUnitWord(),              QStringLiteral("Price"),
            QStringLiteral("APU gal"),   QStringLiteral("APU Cost"), QStringLiteral("id"),
            QStringLiteral("sortkey")};
}

namespace {

// The currency symbol the money masks carry ("$" until the preferences set one).
const QString& currencySymbol()
{
    static const QString dollar = QStringLiteral("$");
    return GlobalModule::prefcurrencysysmbol.isEmpty() ? dollar : GlobalModule::prefcurrencysysmbol;
}

} // namespace

QStringList FuelNumberPatterns()
{
    // The symbol's characters escaped, as the money masks keep them.
    QString money;
    for (const QChar c : currencySymbol())
        money += QLatin1Char('\\') + c;
    money += QStringLiteral("##,###,##0.00");
    const QString reading = QStringLiteral("###,###0.0");
    const QString amount = QStringLiteral("##0.0");
    return {amount, money, reading, reading, reading, amount, money};
}

void ApuCells(const StoredFill& f, QString& used, QString& cost)
{
    const double apuUnits = f.apuPerHour * f.apuHours;
    used.clear();
    // Tested in hundredths, the precision shown: 0.004 leaves the cell empty, 0.006 shows 0.01.
    if (std::round(std::fabs(apuUnits) * 100) != 0)
        used = ListNumber(apuUnits, 2, false);
    // The APU's share at the fill's own price: 0.5 an hour for 2 hours is 1 unit, and at 40 for 10
    // units it costs 4.00.
    const double apuCost = apuUnits * (f.units == 0 ? 0 : f.cost / f.units);
    cost.clear();
    if (std::round(std::fabs(apuCost) * 100) != 0)
        cost = ListNumber(apuCost, 2, false, currencySymbol());
}

QStringList DEFListHeadings()
{
    QStringList h = FuelListHeadings();
    h[3] = QStringLiteral("paid");
    h.remove(9, 2);
    return h;
}

} // namespace FuelFigures
