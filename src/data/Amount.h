#pragma once

// Money and odometer texts read once into exact amounts, so that the check,
// the stored record, the total and the cost counters all use one value.

#include <QString>
#include <QtGlobal>

#include <optional>

namespace GlobalModule {

// An amount held exactly in ten-thousandths (four decimals).
struct Amount {
    static constexpr qint64 kScale = 10000;
    qint64 units = 0;

    double value() const { return double(units) / double(kScale); }
    bool isZero() const { return units == 0; }
    // The number held to four decimals, halves away from zero; nothing when
    // it is not finite or too large to hold.
    static std::optional<Amount> FromDouble(double v);

    friend Amount operator+(Amount a, Amount b) { return Amount{a.units + b.units}; }
    friend Amount operator-(Amount a, Amount b) { return Amount{a.units - b.units}; }
    bool operator==(const Amount&) const = default;
};

// The five amounts of a cost block, each read once.
struct CostAmounts {
    Amount labor;
    Amount parts;
    Amount shop;
    Amount discount;
    Amount tax;

    // What the work cost: labor + parts + shop - discount + tax.
    Amount total() const { return labor + parts + shop - discount + tax; }
    // All five added, the discount too.
    Amount sum() const { return labor + parts + shop + discount + tax; }
};

// The largest money amount a field takes, either sign: 99,999,999.99.
inline constexpr qint64 kLargestMoneyUnits = 999'999'999'900;
// The largest odometer reading: 99,999,999.
inline constexpr qint64 kLargestReading = 99'999'999;

// The currency symbols a money text may carry: the chosen one only, or
// also "$", "£" and "€" whatever the chosen one is (these three before or
// after the amount).
enum class MoneySymbols { Chosen, AlsoDollarPoundEuro };
// The chosen currency symbol, "$" while none is chosen.
QString ChosenCurrencySymbol();

// A money text: blanks alone are 0. Otherwise exactly one number: an
// optional sign and a currency symbol (in either order), digits with commas
// only between groups of three, at most one point, or such an amount
// without a sign in parentheses, as the program shows a negative one
// ("($12.00)" is -12); decimals past the fourth are rounded. Nothing for any
// other text or for more than 99,999,999.99 either way.
std::optional<Amount> ReadMoney(const QString& text);
std::optional<Amount> ReadMoneyTaking(const QString& text, MoneySymbols symbols);

// An odometer text: blanks alone are 0. Otherwise digits with commas only
// between groups of three and at most one point, no sign and no symbol, up
// to 99,999,999. Nothing for any other text.
std::optional<Amount> ReadReading(const QString& text);

// A money field as a form hands it over: the stored amount while the user
// left it alone (held to the same bound), otherwise its text read as above.
std::optional<Amount> ReadMoneyField(const QString& text, const std::optional<double>& untouched,
                                     MoneySymbols symbols = MoneySymbols::Chosen);

// A required field's figure by the same rules: nothing for a blank field or
// a text the reader refuses.
std::optional<double> ReadMoneyText(const QString& text);
std::optional<double> ReadReadingText(const QString& text);
// A required odometer reading as the trip and fill forms take it: "$", "£"
// and "€" dropped wherever they stand, then an optional sign right before
// the digits and a reading as ReadReading reads it; nothing for blanks or
// any other text.
std::optional<double> ReadSignedReadingText(const QString& text);

// A stored amount that may be summed into the cost counters: finite and no
// larger than five money fields together (a service's total). Anything else
// (an old row, a NULL sentinel) is neither posted nor taken back out.
bool IsPostableAmount(double v);

} // namespace GlobalModule
