/*
 * Turns typed texts and stored doubles into whole ten-thousandths, or into nothing when they break
 * the rules. The money readers strip parentheses, sign and symbol, the odometer readers strip
 * less, and both leave the bare number to readUnsigned, which checks form and bound. Blank text
 * reads as zero in ReadMoney and ReadReading, so the required-field functions test for blanks
 * before calling them.
 */
#include "data/Amount.h"

#include "data/GlobalModule.h"

#include <QRegularExpression>
#include <QStringList>

#include <cmath>
#include <cstdlib>

namespace GlobalModule {

namespace {

// Digits in groups of three or without grouping, then the fraction; at
// least one digit somewhere.
const QRegularExpression& numberPattern()
{
    // "1,234" and "1234" match, "12,34" does not. Both parts may be empty, so "" and "." match too
    // and are turned away by readUnsigned.
    static const QRegularExpression pattern(
        QStringLiteral("^(\\d{1,3}(?:,\\d{3})+|\\d*)(?:\\.(\\d*))?$"));
    return pattern;
}

// The unsigned number of the text in ten-thousandths, or nothing when it is
// not one number or exceeds `largestUnits`.
std::optional<qint64> readUnsigned(const QString& text, qint64 largestUnits)
{
    const QRegularExpressionMatch m = numberPattern().match(text);
    if (!m.hasMatch())
        return std::nullopt;
    QString whole = m.captured(1);
    whole.remove(QLatin1Char(','));
    const QString fraction = m.captured(2);
    if (whole.isEmpty() && fraction.isEmpty())
        return std::nullopt;
    // Leading zeros aside, more digits than the bound has cannot fit.
    int first = 0;
    while (first < whole.size() && whole.at(first) == QLatin1Char('0'))
        ++first;
    whole = whole.mid(first);
    if (whole.size() > 12)
        return std::nullopt;
    // At most 12 digits are left, so the product stays below 10^16 and fits 64 bits. "1,234.56789"
    // gives 12,340,000 here, 5,678 from four decimals, and one more for the fifth digit 9:
    // 12,345,679.
    qint64 units = (whole.isEmpty() ? 0 : whole.toLongLong()) * Amount::kScale;
    qint64 step = Amount::kScale / 10;
    for (int i = 0; i < fraction.size() && i < 4; ++i, step /= 10)
        units += (fraction.at(i).unicode() - '0') * step;
    if (fraction.size() > 4 && fraction.at(4) >= QLatin1Char('5'))
        ++units;
    // Compared after rounding: with the money bound "99999999.99004" still fits, while
    // "99999999.99005" rounds one unit past it.
    if (units > largestUnits)
        return std::nullopt;
    return units;
}

// Takes a leading "+" or "-" off the text; true for "-".
bool takeSign(QString& t, bool& found)
{
    if (!found && (t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+')))) {
        found = true;
        const bool negative = t.startsWith(QLatin1Char('-'));
        t = t.mid(1).trimmed();
        return negative;
    }
    return false;
}

} // namespace

QString ChosenCurrencySymbol()
{
    const QString symbol = prefcurrencysysmbol.trimmed();
    return symbol.isEmpty() ? QStringLiteral("$") : symbol;
}

// NaN would pass the size comparison, so finiteness is tested on its own. 1.25 becomes 12,500
// units.
std::optional<Amount> Amount::FromDouble(double v)
{
    // 9e14 ten-thousandths stay well inside 64 bits.
    if (!std::isfinite(v) || std::fabs(v) > 9e10)
        return std::nullopt;
    return Amount{qint64(std::round(v * double(kScale)))};
}

std::optional<Amount> ReadMoney(const QString& text)
{
    return ReadMoneyTaking(text, MoneySymbols::Chosen);
}

std::optional<Amount> ReadMoneyTaking(const QString& text, MoneySymbols symbols)
{
    QString t = text.trimmed();
    if (t.isEmpty())
        return Amount{};
    // The program shows a negative amount in parentheses; it reads back so.
    const bool parenthesized = t.size() > 2 && t.startsWith(QLatin1Char('(')) && t.endsWith(QLatin1Char(')'));
    if (parenthesized) {
        t = t.mid(1, t.size() - 2).trimmed();
        if (t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+')))
            return std::nullopt;
    }
    bool signFound = false;
    bool negative = takeSign(t, signFound);
    // The chosen symbol stands first; the loop for trailing symbols starts at index 1 to pass over
    // it.
    QStringList taken{ChosenCurrencySymbol()};
    if (symbols == MoneySymbols::AlsoDollarPoundEuro)
        taken << QStringLiteral("$") << QStringLiteral("\u00a3") << QStringLiteral("\u20ac");
    bool symbolFound = false;
    for (const QString& symbol : taken) {
        if (t.startsWith(symbol)) {
            t = t.mid(symbol.size()).trimmed();
            negative = takeSign(t, signFound) || negative;
            symbolFound = true;
            break;
        }
    }
    // "12 €": those symbols may also follow the amount.
    for (int i = 1; !symbolFound && symbols == MoneySymbols::AlsoDollarPoundEuro && i < taken.size(); ++i) {
        if (t.endsWith(taken.at(i))) {
            t = t.chopped(taken.at(i).size()).trimmed();
            symbolFound = true;
        }
    }
    // A symbol alone leaves an empty text, which is refused here: "$" is not zero, unlike a blank
    // field. "($12.00)" arrives as "12.00" and comes out as -120,000 units.
    const std::optional<qint64> units = readUnsigned(t, kLargestMoneyUnits);
    if (!units)
        return std::nullopt;
    return Amount{negative || parenthesized ? -*units : *units};
}

std::optional<Amount> ReadReading(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return Amount{};
    // The bound is in whole units of distance and is scaled to ten-thousandths. No sign or symbol
    // is stripped, so the pattern refuses both.
    const std::optional<qint64> units = readUnsigned(t, kLargestReading * Amount::kScale);
    if (!units)
        return std::nullopt;
    return Amount{*units};
}

bool IsPostableAmount(double v)
{
    // Five fields at their largest make 499,999,999.95; the extra half unit leaves room for double
    // rounding. 500,000,000 is refused.
    return std::isfinite(v) && std::fabs(v) * double(Amount::kScale) <= 5 * double(kLargestMoneyUnits) + 0.5;
}

namespace {

// A required field: blanks alone are no number.
std::optional<double> requiredValue(std::optional<Amount> (*read)(const QString&), const QString& text)
{
    // Tested before the reader runs, since it would turn blanks into a valid 0.
    if (text.trimmed().isEmpty())
        return std::nullopt;
    const std::optional<Amount> a = read(text);
    return a ? std::optional<double>(a->value()) : std::nullopt;
}

} // namespace

std::optional<Amount> ReadMoneyField(const QString& text, const std::optional<double>& untouched,
                                     MoneySymbols symbols)
{
    // An untouched field ignores its text, so a stored amount is not changed by how it was
    // displayed.
    if (!untouched)
        return ReadMoneyTaking(text, symbols);
    const std::optional<Amount> a = Amount::FromDouble(*untouched);
    // FromDouble takes far larger values than a money field may hold: 100,000,000 converts, but is
    // refused here.
    if (!a || std::llabs(a->units) > kLargestMoneyUnits)
        return std::nullopt;
    return a;
}

std::optional<double> ReadMoneyText(const QString& text)
{
    return requiredValue(ReadMoney, text);
}

std::optional<double> ReadReadingText(const QString& text)
{
    return requiredValue(ReadReading, text);
}

std::optional<double> ReadSignedReadingText(const QString& text)
{
    // Money signs are dropped as they are from any amount typed ("$1,234").
    QString t = text;
    for (const QChar c : {QChar(u'$'), QChar(u'\u00A3'), QChar(u'\u20AC')})
        t.remove(c);
    t = t.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    // A sign may stand right before the digits.
    const bool negative = t.startsWith(QLatin1Char('-'));
    if (negative || t.startsWith(QLatin1Char('+'))) {
        t = t.mid(1);
        // ReadReading trims and takes blanks as 0, so without this test "-" would read as 0 and "-
        // 5" as -5.
        if (t.isEmpty() || t.at(0).isSpace())
            return std::nullopt;
    }
    const std::optional<Amount> reading = ReadReading(t);
    if (!reading)
        return std::nullopt;
    return negative ? -reading->value() : reading->value();
}

} // namespace GlobalModule
