#pragma once

// Number patterns ("###,##0.00") and leading-number reading,
// always in the C locale: "." is the decimal point and "," the thousands
// separator, whatever the user's settings.

#include <QByteArrayView>
#include <QString>

namespace platform {

// Formats a number with a pattern such as "###,##0.00",
// "\$##,###,##0.00;(\$##,###,##0.00)" or "00000000000.0".
//
// - "#" a digit shown only when significant; "0" a digit always shown. In the
//   whole part, the placeholders from the first "0" to the point give the
//   least number of digits ("##00" shows 6 as 06); digits beyond the
//   placeholders are all shown. A value whose whole part is 0 and whose
//   whole-part placeholders are all "#" shows no whole digit ("###,###.00"
//   shows 0 as .00, "##,###,###" shows 0 as empty text).
// - "." the decimal point (always written when the pattern has one). The
//   placeholders after it give the decimals, rounded half away from zero;
//   "#" decimals drop trailing zeros, "0" decimals are always written.
// - "," anywhere among the whole-part placeholders groups the whole part in
//   threes with ",".
// - ";" separates the sections positive;negative;zero. With a negative
//   section a negative value is written as its absolute value through that
//   section (no minus sign of its own); an empty or missing section falls
//   back to the first. The zero section serves values that round to 0.
// - "+" writes "+" for zero and positive values and "-" for negative ones;
//   "-" writes "-" for negative values and nothing otherwise. A section
//   without either puts "-" in front of the whole text of a negative value
//   ("\$##0.00" gives -$5.00).
// - "%" multiplies the value by 100 and is written as "%".
// - "\" writes the next character as it is; every other character is
//   written as it is.
// A value that rounds to 0 is never negative (no "-0.00"). An empty pattern
// gives Str(value). NaN and infinities give "NaN", "INF" and "-INF".
QString FormatNumber(double value, const QString& pattern);

// The leading number of a text (the framework's Val): blanks and tabs at the
// start are skipped, then an optional sign, digits with at most one ".", and
// an optional exponent ("e" or "E", optional sign, digits). Reading stops at
// the first character that cannot continue the number; a text that does not
// begin with a number gives 0. So "12 gal" gives 12, "1,234" gives 1,
// "1.2.3" gives 1.2, "$5" and "abc" give 0. No radix prefixes.
double Val(const QString& text);
// The same of UTF-8 text, as a column reads it.
double Val(QByteArrayView utf8);
// Val with no exponent: an "e" ends the number, so "1e3" gives 1.
double ValWithoutExponent(const QString& text);

// True when the whole text, blanks at both ends aside, is one number in the
// grammar of Val (at least one digit). "", "   ", "12 gal", "1,234" and "$5"
// are not numbers; "-12", "+3.5", ".5", "5." and "1e3" are.
bool IsNumeric(const QString& text);

// The locale-free full conversion: the number that IsNumeric accepts, else 0
// with *ok set to false.
double CDbl(const QString& text, bool* ok = nullptr);

// The plain text form of a number: the shortest text that reads back as the
// same double through Val: plain digits from 1e-5 up to 1e16
// ("3.3333333333333335", "1234.5", "100000", "0.0001"), an exponent beyond
// ("1e+20", "1e-06"). -0 gives "0".
QString Str(double value);

} // namespace platform
