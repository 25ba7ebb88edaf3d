// Table tests of the number patterns and number reading. Every pattern the
// program uses is listed with normal, zero, negative, rounding and large
// values.

#include "platform/NumberFormat.h"

#include <QString>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using platform::CDbl;
using platform::FormatNumber;
using platform::IsNumeric;
using platform::Str;
using platform::Val;

namespace {

// The texts are UTF-8 because some masks carry currency signs beyond ASCII.
struct FormatCase {
    double value;
    const char* pattern;   // UTF-8
    const char* expected;  // UTF-8
};

// Runs through the whole table even when a row fails. The comparison is made on std::string so
// that a failure prints readable text.
void checkFormats(const std::initializer_list<FormatCase>& cases)
{
    for (const FormatCase& c : cases) {
        const QString pattern = QString::fromUtf8(c.pattern);
        // Every row fails at the same source line, so the trace has to name the value and the
        // pattern.
        SCOPED_TRACE(testing::Message() << "FormatNumber(" << Str(c.value).toStdString() << ", \"" << c.pattern
                                        << "\")");
        EXPECT_EQ(FormatNumber(c.value, pattern).toStdString(), std::string(c.expected));
    }
}

// Halves round away from zero, and they are judged on the decimal text of the number, not on its
// binary value. 2.675 is stored as slightly less than that, and plain binary rounding would give
// 2.67, but the expected text is 2.68. The same holds for 1.005. The sign is decided after
// rounding, so -0.04 at one decimal is plain 0.0. The number of "#" sets no upper limit: 1234 in
// "##0" keeps its four digits.
TEST(NumberFormatTest, PlainDecimalPatterns)
{
    checkFormats({
        // "##0.0": one decimal, at least one whole digit, no grouping.
        {1234.56, "##0.0", "1234.6"},
        {0.04, "##0.0", "0.0"},
        {0, "##0.0", "0.0"},
        {0.05, "##0.0", "0.1"},
        {26.35, "##0.0", "26.4"},
        {-3.25, "##0.0", "-3.3"},
        {-0.04, "##0.0", "0.0"},  // rounds to 0: no minus sign
        {1e9, "##0.0", "1000000000.0"},
        // "##0.00": two decimals.
        {2.5, "##0.00", "2.50"},
        {12.5, "##0.00", "12.50"},
        {1234.567, "##0.00", "1234.57"},
        {-5, "##0.00", "-5.00"},
        {0, "##0.00", "0.00"},
        {1.005, "##0.00", "1.01"},  // rounds the decimal the user sees
        {2.675, "##0.00", "2.68"},
        {-2.675, "##0.00", "-2.68"},
        {-0.004, "##0.00", "0.00"},
        {1e15, "##0.00", "1000000000000000.00"},
        // "#0.00", "#0.0", "0.0", "0.00"
        {2.5, "#0.00", "2.50"},
        {0, "#0.00", "0.00"},
        {100.0 / 3, "#0.00", "33.33"},
        {-0.125, "#0.00", "-0.13"},
        {24, "#0.0", "24.0"},
        {12.75, "#0.0", "12.8"},
        {0, "#0.0", "0.0"},
        {-7.05, "#0.0", "-7.1"},
        {0, "0.0", "0.0"},
        {3.14159, "0.00", "3.14"},
        {-0.5, "0.00", "-0.50"},
        // "##0", "###0", "0", "####": whole numbers.
        {5, "##0", "5"},
        {0, "##0", "0"},
        {4.5, "##0", "5"},
        {-4.5, "##0", "-5"},
        {1234, "##0", "1234"},
        {1, "###0", "1"},
        {12345, "###0", "12345"},
        {0, "###0", "0"},
        {5, "0", "5"},
        {0, "0", "0"},
        {2.5, "0", "3"},
        {-2.5, "0", "-3"},
        {0.4, "0", "0"},
        {12345678901.0, "0", "12345678901"},
        {0, "####", ""},  // optional digits only: 0 gives empty text
        {12, "####", "12"},
        {12345, "####", "12345"},
        {-3, "####", "-3"},
    });
}

// Zeros in the pattern set the least number of whole digits, and longer numbers simply run past
// them, as 1000 does in "#000". The minus sign is not counted as a digit: -6 in "##00" is "-06",
// three characters long. Rounding comes before padding, so 99.96 at one decimal becomes 100.0 and
// needs no leading zero.
TEST(NumberFormatTest, LeadingZeroPatterns)
{
    checkFormats({
        // "##00": at least two digits.
        {6, "##00", "06"},
        {0, "##00", "00"},
        {123, "##00", "123"},
        {-6, "##00", "-06"},
        // "#000": three digits, the duplicate-name suffix 001 to 999.
        {1, "#000", "001"},
        {42, "#000", "042"},
        {999, "#000", "999"},
        {0, "#000", "000"},
        {1000, "#000", "1000"},
        // "##,###,##00.0": one decimal, two whole digits, grouping.
        {42.46, "##,###,##00.0", "42.5"},
        {5, "##,###,##00.0", "05.0"},
        {0, "##,###,##00.0", "00.0"},
        {1234567.89, "##,###,##00.0", "1,234,567.9"},
        {-5, "##,###,##00.0", "-05.0"},
        {99.96, "##,###,##00.0", "100.0"},
    });
}

// Equal width lets such keys sort as text in the order of their numbers. That holds for values
// from zero up that still fit eleven whole digits after rounding. 99999999999.9999 rounds up to a
// twelfth digit and makes a longer key, and a negative number gains a minus sign in front of its
// eleven digits.
TEST(NumberFormatTest, SortKeyPatterns)
{
    checkFormats({
        // "00000000000.0": eleven digits, one decimal (date keys).
        {3029529600.0, "00000000000.0", "03029529600.0"},  // 1 January 2000
        {0, "00000000000.0", "00000000000.0"},               // the empty date
        {1.25, "00000000000.0", "00000000001.3"},
        {3792492429.5, "00000000000.0", "03792492429.5"},
        {-86400, "00000000000.0", "-00000086400.0"},
        {123456789012.0, "00000000000.0", "123456789012.0"},
        // "00000000000.000": eleven digits, three decimals (odometer keys).
        {1234.5, "00000000000.000", "00000001234.500"},
        {0, "00000000000.000", "00000000000.000"},
        {45210.0005, "00000000000.000", "00000045210.001"},
        {-1, "00000000000.000", "-00000000001.000"},
        {99999999999.9999, "00000000000.000", "100000000000.000"},
    });
}

// One comma between digit placeholders turns on grouping by threes for the whole number, wherever
// it stands: "###,###0.0" still writes 1,234,567.9. With "#" alone before the point, a whole part
// of zero is not written, so 0 gives empty text in "##,###,###" and ".00" in "##,###.00". This too
// is judged after rounding: 0.4 gives nothing there, 0.5 gives 1. Very large numbers are written
// out in full, so 1e20 shows its 21 digits and no exponent.
TEST(NumberFormatTest, GroupedPatterns)
{
    checkFormats({
        // "#,##0": record counts.
        {1234, "#,##0", "1,234"},
        {1235, "#,##0", "1,235"},
        {0, "#,##0", "0"},
        {12, "#,##0", "12"},
        {999.5, "#,##0", "1,000"},
        {-1234567, "#,##0", "-1,234,567"},
        {1e20, "#,##0", "100,000,000,000,000,000,000"},
        // "##,###,###": odometer readings.
        {12345, "##,###,###", "12,345"},
        {0, "##,###,###", ""},
        {0.4, "##,###,###", ""},
        {0.5, "##,###,###", "1"},
        {1234567, "##,###,###", "1,234,567"},
        {45678.6, "##,###,###", "45,679"},
        {12345.6, "##,###,###", "12,346"},
        {-12345, "##,###,###", "-12,345"},
        {1234567890, "##,###,###", "1,234,567,890"},
        // "#,##0.0", "###,##0.0", "###,###0.0": distances.
        {1234.56, "#,##0.0", "1,234.6"},
        {0, "#,##0.0", "0.0"},
        {123456.78, "###,##0.0", "123,456.8"},
        {0, "###,##0.0", "0.0"},
        {-1234.56, "###,##0.0", "-1,234.6"},
        {999999.96, "###,##0.0", "1,000,000.0"},
        {1234567.89, "###,###0.0", "1,234,567.9"},
        {12345.6, "###,###0.0", "12,345.6"},
        {0, "###,###0.0", "0.0"},
        {999.94, "###,###0.0", "999.9"},
        {-45210, "###,###0.0", "-45,210.0"},
        // "###,##0.00", "###,###.00", "##,###.00".
        {1234.5, "###,##0.00", "1,234.50"},
        {0, "###,##0.00", "0.00"},
        {123456789.004, "###,##0.00", "123,456,789.00"},
        {0, "###,###.00", ".00"},
        {1234.5, "###,###.00", "1,234.50"},
        {0.5, "###,###.00", ".50"},
        {-0.5, "###,###.00", "-.50"},
        {0, "##,###.00", ".00"},
        {129.95, "##,###.00", "129.95"},
        {1234.5, "##,###.00", "1,234.50"},
        {1234567.891, "##,###.00", "1,234,567.89"},
    });
}

TEST(NumberFormatTest, NegativeSections)
{
    checkFormats({
        // "##0.00;(##0.00)": negative amounts in parentheses, no minus sign.
        {5, "##0.00;(##0.00)", "5.00"},
        {-5, "##0.00;(##0.00)", "(5.00)"},
        {0, "##0.00;(##0.00)", "0.00"},
        {-1234.567, "##0.00;(##0.00)", "(1234.57)"},
        {-0.001, "##0.00;(##0.00)", "0.00"},
        {12345678.9, "##0.00;(##0.00)", "12345678.90"},
        // "###,##0.00;(###,##0.00)"
        {-1234.5, "###,##0.00;(###,##0.00)", "(1,234.50)"},
        {1234567.891, "###,##0.00;(###,##0.00)", "1,234,567.89"},
        {0, "###,##0.00;(###,##0.00)", "0.00"},
        {-0.5, "###,##0.00;(###,##0.00)", "(0.50)"},
        // A third section for zero; an empty section falls back to the first.
        {0, "0.00;(0.00);\\z\\e\\r\\o", "zero"},
        {0.001, "0.00;(0.00);\\z\\e\\r\\o", "zero"},
        {1, "0.00;(0.00);\\z\\e\\r\\o", "1.00"},
        {-1, "0.00;(0.00);\\z\\e\\r\\o", "(1.00)"},
        {-5, "#,##0.00;", "-5.00"},
        {-5, "#,##0.00;;", "-5.00"},
        // A sign character in the negative section is written.
        {-5, "0.00;-0.00 \\C\\R", "-5.00 CR"},
    });
}

// The backslash is doubled only for C++; the pattern holds one, which makes the next character a
// literal. A minus sign goes in front of the whole text, literals included, so -5 gives "-$5.00".
// A "+" in the pattern moves the sign to its own place, as in "$-2.25". An amount that rounds to
// zero counts as positive there, so -0.001 gives "$+0.00". Any currency symbol is treated like the
// dollar sign.
TEST(NumberFormatTest, MoneyMasks)
{
    checkFormats({
        // gDolMask1 "\$##0.00"
        {0.5, "\\$##0.00", "$0.50"},
        {12.5, "\\$##0.00", "$12.50"},
        {7, "\\$##0.00", "$7.00"},
        {1234.5, "\\$##0.00", "$1234.50"},
        {350.0 / 7, "\\$##0.00", "$50.00"},
        {100.0 / 3, "\\$##0.00", "$33.33"},
        {10.0 / 4, "\\$##0.00", "$2.50"},
        {0, "\\$##0.00", "$0.00"},
        {-5, "\\$##0.00", "-$5.00"},
        // gDolMask2 "\$###,##0.00"
        {1234.5, "\\$###,##0.00", "$1,234.50"},
        {12, "\\$###,##0.00", "$12.00"},
        {0, "\\$###,##0.00", "$0.00"},
        // gDolMask3 "\$##,###,##0.00"
        {1234.5, "\\$##,###,##0.00", "$1,234.50"},
        {0, "\\$##,###,##0.00", "$0.00"},
        {0.005, "\\$##,###,##0.00", "$0.01"},
        {1234567.891, "\\$##,###,##0.00", "$1,234,567.89"},
        {-1234.5, "\\$##,###,##0.00", "-$1,234.50"},
        {123456789012.345, "\\$##,###,##0.00", "$123,456,789,012.35"},
        // gDolMask4 "\$##,###,##0.00;(\$##,###,##0.00)"
        {-1234.5, "\\$##,###,##0.00;(\\$##,###,##0.00)", "($1,234.50)"},
        {1234.5, "\\$##,###,##0.00;(\\$##,###,##0.00)", "$1,234.50"},
        {0, "\\$##,###,##0.00;(\\$##,###,##0.00)", "$0.00"},
        // gDolMask5 "\$##,##0.00"
        {1234.567, "\\$##,##0.00", "$1,234.57"},
        {0, "\\$##,##0.00", "$0.00"},
        {-1234.567, "\\$##,##0.00", "-$1,234.57"},
        // The masks with another currency symbol.
        {1234.5, "\\€##,###,##0.00", "€1,234.50"},
        {12.5, "\\£##0.00", "£12.50"},
        {1234.56, "\\¥##,###,##0.00", "¥1,234.56"},
        {-1234.5, "\\€##,###,##0.00;(\\€##,###,##0.00)", "(€1,234.50)"},
        // "$##,###.00": an unescaped "$" is a literal too.
        {129.95, "$##,###.00", "$129.95"},
        {0, "$##,###.00", "$.00"},
        {1234.5, "$##,###.00", "$1,234.50"},
        // "\$+##,###,##0.00": the adding machine; "+" writes the sign.
        {1234567.891, "\\$+##,###,##0.00", "$+1,234,567.89"},
        {-2.25, "\\$+##,###,##0.00", "$-2.25"},
        {0, "\\$+##,###,##0.00", "$+0.00"},
        {10.25, "\\$+##,###,##0.00", "$+10.25"},
        {-5, "\\$+##,###,##0.00", "$-5.00"},
        {-0.001, "\\$+##,###,##0.00", "$+0.00"},
    });
}

// Plain patterns (literals around one run of placeholders) take a shortcut;
// the same pattern with a negative section that writes "-" itself goes the
// general way and must give the same text for every value.
TEST(NumberFormatTest, PlainPatternsWriteAsTheGeneralWayDoes)
{
    // The list mixes grouping, optional digits, missing whole digits, leading zeros and literals
    // before and after the number, since the two ways could differ in any of these.
    const char* const patterns[] = {"\\$###,##0.00", "\\$##0.00", "##0.00", "###,###.00", "#,##0",  "00000000000.0",
                                    "0.###",         "#.##",      "0.0 gal", "(#,##0.00)", "##,##0.0", "0,000.00"};
    // These sit where rounding or the sign is delicate: just below and on a half, carries such as
    // 999.995 to 1,000.00, negatives that vanish in rounding, and numbers with 15 or more digits.
    std::vector<double> values = {0,       -0.0,     0.005,   0.0049999, 2.675,    1.005,   999.995, 999999.995,
                                  -0.004,  -0.005,   1e-7,    1e-30,     0.1 + 0.2, 12.5,   -1234.5, 123456789012345,
                                  9.99999999999999e14, 1e15, 5e20, 99.95, 0.5, 7, 1234567.891, -0.0000001};
    // The fixed start value gives the same numbers in every run, so a failure can be repeated. The
    // type has to be unsigned, because the multiplication below overflows and only unsigned
    // arithmetic wraps in a defined way.
    unsigned seed = 17;
    for (int i = 0; i < 400; ++i) {
        seed = seed * 1103515245u + 12345u;
        // The remainder runs from 0 to 13, so the exponent runs from -4 to 9 and the magnitude
        // from 0.0001 to 1,000,000,000. The cast to int is needed for the subtraction to go below
        // zero.
        const double magnitude = std::pow(10.0, int(seed >> 16) % 14 - 4);
        seed = seed * 1103515245u + 12345u;
        // Twenty-four bits divided by 2 to the power 24 give a fraction from 0 to just under 1.
        // Taking 0.5 away makes about half of the values negative.
        values.push_back((double(seed >> 8) / double(1u << 24) - 0.5) * magnitude);
    }
    for (const char* p : patterns) {
        const QString plain = QString::fromUtf8(p);
        // For example "#,##0" becomes "#,##0;-#,##0". The second section writes its own minus, so
        // -1234.5 must come out as "-1,235" from both.
        const QString general = plain + QStringLiteral(";-") + plain;
        for (double v : values)
            ASSERT_EQ(FormatNumber(v, plain).toStdString(), FormatNumber(v, general).toStdString())
                << p << " " << Str(v).toStdString();
    }
}

// The percent factor is applied before rounding: 0.125 becomes 12.5 and then 13%. A sign character
// in the pattern replaces the usual leading minus, so -5 in "0-" gives "5-" and not "-5-".
// Optional decimals are dropped after rounding, which is why 1.999 in "#.##" ends as "2." with
// nothing after the point. In "\,#,##0" the first comma is only text, while the second one groups.
// A backslash at the very end has nothing to escape and writes nothing.
TEST(NumberFormatTest, OtherPatternCharacters)
{
    checkFormats({
        // "#" decimals drop trailing zeros; the point is always written.
        {5, "#.##", "5."},
        {1.5, "#.##", "1.5"},
        {1.234, "#.##", "1.23"},
        {1.999, "#.##", "2."},
        {0, "#.##", "."},
        {0.25, "0.0#", "0.25"},
        {0.2, "0.0#", "0.2"},
        // No whole placeholder: the whole digits go before the point.
        {5.25, ".00", "5.25"},
        {0.25, ".00", ".25"},
        // "%" multiplies by 100.
        {0.125, "##0%", "13%"},
        {0.07, "0.0%", "7.0%"},
        {-0.5, "##0%", "-50%"},
        {0, "##0%", "0%"},
        // "-" shows the sign of negative values only, "+" always.
        {-1234.5, "-#,##0.00", "-1,234.50"},
        {1234.5, "-#,##0.00", "1,234.50"},
        {5, "+0", "+5"},
        {-5, "+0", "-5"},
        {-5, "0-", "5-"},
        // "\" escapes; other characters are literal.
        {5, "\\#0", "#5"},
        {12, "0 gal", "12 gal"},
        {3.5, "(0.0)", "(3.5)"},
        {5, "\\;0", ";5"},
        {1234, "\\,#,##0", ",1,234"},
        {7, "0\\", "7"},
        // A comma outside the digits is a literal.
        {7, "0,", "7,"},
        {std::numeric_limits<double>::quiet_NaN(), "0.00", "NaN"},
        {std::numeric_limits<double>::infinity(), "0.00", "INF"},
        {-std::numeric_limits<double>::infinity(), "0.00", "-INF"},
        {-0.0, "0.00", "0.00"},
        // An empty pattern gives the plain text form.
        {1234.5, "", "1234.5"},
        {-2, "", "-2"},
    });
    // Numbers beyond the placeholders keep all their digits.
    EXPECT_EQ(FormatNumber(1e300, QStringLiteral("0")), QStringLiteral("1") + QString(300, QLatin1Char('0')));
}

TEST(NumberFormatTest, MaskRoundTripsRoundToThePatternsDecimals)
{
    // Rule N of the upgrades: format, then read back without "$" and ",",
    // gives the value rounded to the pattern's decimals.
    const auto roundTrip = [](double v, const char* pattern) {
        // Trimming is harmless to the number and keeps spaces around it out of the reading.
        QString t = FormatNumber(v, QString::fromUtf8(pattern)).trimmed();
        // Both characters must go before Val sees the text. It stops at the first character that
        // does not belong to a number, so "$1,234.57" would read as 0 and "1,234.57" as 1.
        t.remove(QLatin1Char('$')).remove(QLatin1Char(','));
        return Val(t);
    };
    EXPECT_DOUBLE_EQ(roundTrip(1234.567, "\\$##,##0.00"), 1234.57);
    EXPECT_DOUBLE_EQ(roundTrip(-1234.567, "\\$##,##0.00"), -1234.57);
    EXPECT_DOUBLE_EQ(roundTrip(45678.6, "##,###,###"), 45679);
    // The pattern writes zero as empty text, and Val reads empty text as 0, so the value survives
    // all the same.
    EXPECT_DOUBLE_EQ(roundTrip(0, "##,###,###"), 0);
    EXPECT_DOUBLE_EQ(roundTrip(1234.56, "##0.0"), 1234.6);
    EXPECT_DOUBLE_EQ(roundTrip(123456.78, "###,##0.0"), 123456.8);
    EXPECT_DOUBLE_EQ(roundTrip(2.5, "##0.00"), 2.5);
    EXPECT_DOUBLE_EQ(roundTrip(10.0 / 3, "\\$##0.00"), 3.33);
}

struct ValCase {
    const char* text;
    double expected;
};

// Val skips white space, then takes an optional sign, digits, a point and more digits, and stops
// where the number ends. An exponent counts only if at least one digit follows it: "2.5e+2km"
// gives 250, but "2e+" gives 2. A sign must touch its number, so "- 5" is 0. No number at the
// start gives 0 and no error, which means the caller cannot tell "abc" from "0".
TEST(NumberFormatTest, ValReadsTheLeadingNumber)
{
    const ValCase cases[] = {
        {"", 0},
        {"abc", 0},
        {"12 gal", 12},
        {"1,234", 1},
        {"12,50", 12},
        {"1.2.3", 1.2},
        {"  42", 42},
        {"\t-3.5x", -3.5},
        {"+7", 7},
        {"-", 0},
        {"+", 0},
        {".", 0},
        {".5", 0.5},
        {"-.5", -0.5},
        {"5.", 5},
        {"1e3", 1000},
        {"1E-2", 0.01},
        {"2.5e+2km", 250},
        {"2e", 2},
        {"2e+", 2},
        {"2ex", 2},
        {"$5", 0},
        {"#5", 0},
        {"007", 7},
        {"9:", 9},
        {"30 pm", 30},
        {"- 5", 0},
        {"0x1F", 0},
        {"&hFF", 0},
        {"3029529600.0", 3029529600.0},
        {"00000001234.500", 1234.5},
        {"-00000086400.0", -86400},
        {"3.3333333333333335", 10.0 / 3},
        {"1e-999", 0},
        {"12345678901234567890", 12345678901234567890.0},
    };
    for (const ValCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_DOUBLE_EQ(Val(QString::fromUtf8(c.text)), c.expected);
        // The UTF-8 bytes of a column read the same.
        EXPECT_EQ(Val(QByteArrayView(c.text)), Val(QString::fromUtf8(c.text)));
        // Without the exponent, a number with none reads the same.
        if (!QByteArrayView(c.text).contains('e') && !QByteArrayView(c.text).contains('E')) {
            // The condition looks for the letter alone, so "2ex" is passed over as well, although
            // its e begins no exponent.
            EXPECT_EQ(platform::ValWithoutExponent(QString::fromUtf8(c.text)), Val(QString::fromUtf8(c.text)));
        }
    }
    // One with an exponent stops before it.
    EXPECT_EQ(platform::ValWithoutExponent(QStringLiteral("1e3")), 1.0);
    // Val would give 250 for the same text.
    EXPECT_EQ(platform::ValWithoutExponent(QStringLiteral(" 2.5E+2km")), 2.5);
    // A character beyond ASCII ends the number in either form.
    EXPECT_EQ(Val(QByteArrayView("12\xC2\xA0" "5")), 12.0);
    // A space beyond ASCII is not skipped at the start, so the number is never reached. The
    // literal is split because a hexadecimal escape takes in every hex digit after it, and the "5"
    // would become part of the escape.
    EXPECT_EQ(Val(QByteArrayView("\xE2\x80\x8A" "5")), 0.0);
    // Too large a number gives infinity with its sign, and one too small for a double gives 0,
    // whether it is written with an exponent or with hundreds of digits.
    EXPECT_EQ(Val(QStringLiteral("1e999")), std::numeric_limits<double>::infinity());
    EXPECT_EQ(Val(QStringLiteral("-1e999")), -std::numeric_limits<double>::infinity());
    EXPECT_EQ(Val(QStringLiteral("1") + QString(400, QLatin1Char('0'))), std::numeric_limits<double>::infinity());
    EXPECT_EQ(Val(QStringLiteral("0.") + QString(400, QLatin1Char('0')) + QStringLiteral("1")), 0.0);
}

// Where Val is content with a number at the start, these two want the whole text to be one. White
// space around it is allowed, inside it is not.
TEST(NumberFormatTest, IsNumericAndCDblTakeTheWholeText)
{
    const char* numbers[] = {"12", "-12", "+3.5", ".5", "5.", "1e3", "-2.5E-3", " 12 ", "\t7\n", "0", "007"};
    for (const char* t : numbers) {
        SCOPED_TRACE(t);
        EXPECT_TRUE(IsNumeric(QString::fromUtf8(t)));
        // The flag starts with the opposite of the expected answer, so the check fails if CDbl
        // leaves it alone. The loop over the other texts does the same the other way round.
        bool ok = false;
        EXPECT_DOUBLE_EQ(CDbl(QString::fromUtf8(t), &ok), Val(QString::fromUtf8(t).trimmed()));
        EXPECT_TRUE(ok);
    }
    // Several of these have a start that Val would accept: "12 gal", "1,234" and "1e" are refused
    // for what comes after it, and so is "12-".
    const char* others[] = {"",   "   ", "12 gal", "1,234", "$5",     ".",  "-", "1.2.3",
                            "1e", "twelve", "12-",  "1 2",   "0x1F", "e5", "--5"};
    for (const char* t : others) {
        SCOPED_TRACE(t);
        EXPECT_FALSE(IsNumeric(QString::fromUtf8(t)));
        bool ok = true;
        // The result is 0 for refused text, just as for a real "0", so only the flag tells the two
        // apart.
        EXPECT_EQ(CDbl(QString::fromUtf8(t), &ok), 0.0);
        EXPECT_FALSE(ok);
    }
    // The flag may be left out when the caller does not need it.
    EXPECT_DOUBLE_EQ(CDbl(QStringLiteral("12.5")), 12.5);
}

// Str writes as many digits as are needed to get the same double back, and no more: 1234.5 stays
// short, while 10 / 3 takes 17 digits. Negative zero loses its sign. Very large and very small
// values switch to an exponent of at least two digits, as in 1e-06, while 0.0001 and 100000 are
// still written plainly.
TEST(NumberFormatTest, StrIsThePlainTextFormAndReadsBack)
{
    EXPECT_EQ(Str(10.0 / 3), QStringLiteral("3.3333333333333335"));
    EXPECT_EQ(Str(1234.5), QStringLiteral("1234.5"));
    EXPECT_EQ(Str(12), QStringLiteral("12"));
    EXPECT_EQ(Str(100000), QStringLiteral("100000"));
    EXPECT_EQ(Str(45210), QStringLiteral("45210"));
    EXPECT_EQ(Str(0.0001), QStringLiteral("0.0001"));
    EXPECT_EQ(Str(-2.25), QStringLiteral("-2.25"));
    EXPECT_EQ(Str(0), QStringLiteral("0"));
    EXPECT_EQ(Str(-0.0), QStringLiteral("0"));
    EXPECT_EQ(Str(1e20), QStringLiteral("1e+20"));
    EXPECT_EQ(Str(1e-6), QStringLiteral("1e-06"));
    // The list includes 0.1 + 0.2, which differs from 0.3 only in its last digits, and 5e-324, the
    // smallest double above zero.
    const double samples[] = {10.0 / 3, 0.1 + 0.2, 1234567.891, -987654.321, 1e300, 5e-324, 3792492429.5, 1e16, 1e-5};
    for (double v : samples) {
        SCOPED_TRACE(Str(v).toStdString());
        // The comparison is exact, since EXPECT_DOUBLE_EQ would let a difference in the last bits
        // through.
        EXPECT_EQ(Val(Str(v)), v);
    }
}

} // namespace
