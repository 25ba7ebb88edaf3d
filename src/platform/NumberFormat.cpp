#include "platform/NumberFormat.h"

#include <QHash>
#include <QVarLengthArray>

#include <QStringList>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace platform {

namespace {

// ---- Decimal digits of a magnitude -------------------------------------

// The magnitude as decimal digits: whole part without leading zeros (empty
// for 0) and fraction part, from the shortest text that reads back as the
// same double. Rounding works on these digits, so 2.675 rounds as the 2.675
// the user sees, not as the binary 2.67499999...
struct Digits {
    std::string whole;
    std::string fraction;
};

Digits digitsOf(double magnitude)
{
    // The shortest significant digits and their decimal exponent, then the
    // digits placed around the point (zeros filled in, never the binary
    // value's further digits: 1e300 is a 1 and 300 zeros).
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific);
    const char* e = std::find(buf, res.ptr, 'e');
    char significant[32];
    std::size_t count = 0;
    for (const char* p = buf; p < e; ++p)
        if (*p != '.')
            significant[count++] = *p;
    int exponent = 0;
    std::from_chars(e + 1 + (e[1] == '+' ? 1 : 0), res.ptr, exponent);
    Digits d;
    const long long wholeCount = (long long)exponent + 1;  // digits of `significant` before the point
    if (wholeCount <= 0) {
        d.fraction.assign(std::size_t(-wholeCount), '0');
        d.fraction.append(significant, count);
    } else if (wholeCount >= (long long)count) {
        d.whole.assign(significant, count);
        d.whole.append(std::size_t(wholeCount - (long long)count), '0');
    } else {
        d.whole.assign(significant, std::size_t(wholeCount));
        d.fraction.assign(significant + wholeCount, count - std::size_t(wholeCount));
    }
    const auto firstNonZero = d.whole.find_first_not_of('0');
    if (firstNonZero == std::string::npos)
        d.whole.clear();
    else if (firstNonZero > 0)
        d.whole.erase(0, firstNonZero);
    return d;
}

// Rounds to `decimals` fraction digits, half away from zero (the digits are
// a magnitude, so up is away from zero).
void roundDigits(Digits& d, int decimals)
{
    if (int(d.fraction.size()) <= decimals) {
        d.fraction.append(std::size_t(decimals) - d.fraction.size(), '0');
        return;
    }
    const bool up = d.fraction[std::size_t(decimals)] >= '5';
    d.fraction.resize(std::size_t(decimals));
    if (!up)
        return;
    for (int i = decimals - 1; i >= 0; --i) {
        char& c = d.fraction[std::size_t(i)];
        if (c != '9') {
            ++c;
            return;
        }
        c = '0';
    }
    for (int i = int(d.whole.size()) - 1; i >= 0; --i) {
        char& c = d.whole[std::size_t(i)];
        if (c != '9') {
            ++c;
            return;
        }
        c = '0';
    }
    d.whole.insert(d.whole.begin(), '1');
}

bool isZero(const Digits& d)
{
    return d.whole.find_first_not_of('0') == std::string::npos
        && d.fraction.find_first_not_of('0') == std::string::npos;
}

// ---- Patterns ------------------------------------------------------------

struct Token {
    enum Kind { Literal, Digit, Point, Comma, Percent, Plus, Minus } kind;
    QChar ch;  // the literal, or '#'/'0' for a digit
};

struct Section {
    std::vector<Token> tokens;
    bool hasPercent = false;
    bool hasSign = false;
    bool grouping = false;
    int decimals = 0;          // fraction placeholders
    int requiredDecimals = 0;  // up to the last "0" after the point
    int minWhole = 0;          // whole placeholders from the first "0" on
    std::size_t wholeSlots = 0;  // digit placeholders before the point
    bool hasPoint = false;
    // Plain: literals, one run of placeholders (at least one before any
    // point) and literals again, no "%" and no sign characters. Such a
    // section writes the literals before the run, every whole digit, the
    // point and the fraction, then the literals after.
    bool plain = false;
    QString prefix;
    QString suffix;
};

QStringList splitSections(const QString& pattern)
{
    QStringList out;
    QString cur;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == u'\\' && i + 1 < pattern.size()) {
            cur += c;
            cur += pattern[++i];
        } else if (c == u';') {
            out << cur;
            cur.clear();
        } else {
            cur += c;
        }
    }
    out << cur;
    return out;
}

Section parseSection(const QString& text)
{
    Section s;
    bool seenPoint = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\\') {
            if (i + 1 < text.size())
                s.tokens.push_back({Token::Literal, text[++i]});
        } else if (c == u'#' || c == u'0') {
            s.tokens.push_back({Token::Digit, c});
        } else if (c == u'.' && !seenPoint) {
            seenPoint = true;
            s.tokens.push_back({Token::Point, c});
        } else if (c == u',') {
            s.tokens.push_back({Token::Comma, c});
        } else if (c == u'%') {
            s.hasPercent = true;
            s.tokens.push_back({Token::Percent, c});
        } else if (c == u'+') {
            s.hasSign = true;
            s.tokens.push_back({Token::Plus, c});
        } else if (c == u'-') {
            s.hasSign = true;
            s.tokens.push_back({Token::Minus, c});
        } else {
            s.tokens.push_back({Token::Literal, c});
        }
    }

    // The number's run: from the first placeholder or point to the last.
    qsizetype first = -1, last = -1, point = -1;
    for (qsizetype i = 0; i < qsizetype(s.tokens.size()); ++i) {
        const auto k = s.tokens[std::size_t(i)].kind;
        if (k == Token::Digit || k == Token::Point) {
            if (first < 0)
                first = i;
            last = i;
        }
        if (k == Token::Point)
            point = i;
    }
    bool seenZero = false;
    int lastZeroAfterPoint = 0;
    for (qsizetype i = 0; i < qsizetype(s.tokens.size()); ++i) {
        Token& t = s.tokens[std::size_t(i)];
        const bool inWhole = point < 0 || i < point;
        if (t.kind == Token::Comma) {
            if (first < 0 || i < first || i > last)
                t.kind = Token::Literal;  // outside the number: written as is
            else if (inWhole)
                s.grouping = true;
        } else if (t.kind == Token::Digit) {
            if (inWhole) {
                if (t.ch == u'0')
                    seenZero = true;
                if (seenZero)
                    ++s.minWhole;
            } else {
                ++s.decimals;
                if (t.ch == u'0')
                    lastZeroAfterPoint = s.decimals;
            }
        }
    }
    s.requiredDecimals = lastZeroAfterPoint;
    for (const Token& t : s.tokens) {
        if (t.kind == Token::Point)
            break;
        if (t.kind == Token::Digit)
            ++s.wholeSlots;
    }
    s.hasPoint = point >= 0;
    s.plain = first >= 0 && s.wholeSlots > 0 && !s.hasPercent && !s.hasSign;
    for (qsizetype i = 0; s.plain && i < qsizetype(s.tokens.size()); ++i) {
        const Token& t = s.tokens[std::size_t(i)];
        if (i < first)
            s.prefix += t.ch;
        else if (i > last)
            s.suffix += t.ch;
        else if (t.kind == Token::Literal)
            s.plain = false;
    }
    return s;
}

double scaled(double value, const Section& s)
{
    return s.hasPercent ? value * 100.0 : value;
}

// Writes the rounded magnitude through the section. `ownSign`: only the
// section's "+" and "-" show a negative value's sign.
QString render(const Section& s, Digits& d, bool negative, bool ownSign = false)
{
    // Whole part, padded and grouped, cut into one unit per digit (a grouping
    // comma travels with the digit before it).
    std::string& whole = d.whole;
    if (int(whole.size()) < s.minWhole)
        whole.insert(0, std::size_t(s.minWhole) - whole.size(), '0');
    const std::size_t k = whole.size();

    // Fraction: optional trailing zeros dropped.
    std::string& fraction = d.fraction;
    while (int(fraction.size()) > s.requiredDecimals && !fraction.empty() && fraction.back() == '0')
        fraction.pop_back();

    // Written into a buffer and made a text once: lists format thousands.
    QVarLengthArray<char16_t, 64> out;
    out.reserve(qsizetype(s.tokens.size() + 2 * k + fraction.size() + 3));
    if (negative && !s.hasSign && !ownSign)
        out.append(u'-');
    const auto appendUnits = [&](std::size_t from, std::size_t to) {
        for (std::size_t i = from; i < to; ++i) {
            out.append(char16_t(whole[i]));
            const std::size_t fromRight = k - 1 - i;
            if (s.grouping && fromRight > 0 && fromRight % 3 == 0)
                out.append(u',');
        }
    };

    // Whole placeholders take digits from the right; the leftmost one takes
    // whatever is left over.
    const std::size_t wholeSlots = s.wholeSlots;
    std::size_t slot = 0;
    std::size_t fractionIndex = 0;
    bool afterPoint = false;
    for (const Token& t : s.tokens) {
        switch (t.kind) {
        case Token::Literal:
            out.append(t.ch.unicode());
            break;
        case Token::Digit:
            if (!afterPoint) {
                const std::size_t n = wholeSlots;
                if (k >= n) {
                    if (slot == 0)
                        appendUnits(0, k - n + 1);
                    else
                        appendUnits(k - n + slot, k - n + slot + 1);
                } else if (slot >= n - k) {
                    appendUnits(slot - (n - k), slot - (n - k) + 1);
                }
                ++slot;
            } else {
                if (fractionIndex < fraction.size())
                    out.append(char16_t(fraction[fractionIndex]));
                ++fractionIndex;
            }
            break;
        case Token::Point:
            if (wholeSlots == 0)
                appendUnits(0, k);
            out.append(u'.');
            afterPoint = true;
            break;
        case Token::Comma:
            break;  // grouping, applied above
        case Token::Percent:
            out.append(u'%');
            break;
        case Token::Plus:
            out.append(negative ? u'-' : u'+');
            break;
        case Token::Minus:
            if (negative)
                out.append(u'-');
            break;
        }
    }
    return QString(reinterpret_cast<const QChar*>(out.constData()), out.size());
}

// ---- Leading numbers -------------------------------------------------------

// A character of the text as a UTF-16 unit; a byte of UTF-8 text beyond
// ASCII is no character of a number either way.
inline char16_t unitAt(const QString& text, qsizetype i)
{
    return text[i].unicode();
}
inline char16_t unitAt(QByteArrayView text, qsizetype i)
{
    return char16_t(uchar(text[i]));
}

// The extent of a number at `pos` in the grammar of Val; returns the end
// position (== pos when there is none) and the ASCII text of the number
// without a leading "+". Without `exponent`, an "e" ends the number.
template <typename Text>
qsizetype scanNumber(const Text& text, qsizetype pos, std::string* ascii, bool exponent = true)
{
    qsizetype i = pos;
    // The text is built only when the caller wants it.
    std::string out;
    const bool keep = ascii != nullptr;
    if (i < text.size() && (unitAt(text, i) == u'+' || unitAt(text, i) == u'-')) {
        if (keep && unitAt(text, i) == u'-')
            out += '-';
        ++i;
    }
    int digits = 0;
    while (i < text.size() && unitAt(text, i) >= u'0' && unitAt(text, i) <= u'9') {
        if (keep)
            out += char(unitAt(text, i));
        ++i;
        ++digits;
    }
    if (i < text.size() && unitAt(text, i) == u'.') {
        std::string frac = keep ? "." : "";
        qsizetype j = i + 1;
        int fracDigits = 0;
        while (j < text.size() && unitAt(text, j) >= u'0' && unitAt(text, j) <= u'9') {
            if (keep)
                frac += char(unitAt(text, j));
            ++j;
            ++fracDigits;
        }
        if (digits + fracDigits > 0) {
            out += frac;
            i = j;
            digits += fracDigits;
        }
    }
    if (digits == 0)
        return pos;
    if (exponent && i < text.size() && (unitAt(text, i) == u'e' || unitAt(text, i) == u'E')) {
        std::string exp = keep ? "e" : "";
        qsizetype j = i + 1;
        if (j < text.size() && (unitAt(text, j) == u'+' || unitAt(text, j) == u'-')) {
            if (keep)
                exp += char(unitAt(text, j));
            ++j;
        }
        int expDigits = 0;
        while (j < text.size() && unitAt(text, j) >= u'0' && unitAt(text, j) <= u'9') {
            if (keep)
                exp += char(unitAt(text, j));
            ++j;
            ++expDigits;
        }
        if (expDigits > 0) {
            out += exp;
            i = j;
        }
    }
    if (ascii)
        *ascii = out;
    return i;
}

double toDouble(const std::string& ascii)
{
    double v = 0;
    const char* begin = ascii.data();
    const char* end = ascii.data() + ascii.size();
    const auto res = std::from_chars(begin, end, v);
    if (res.ec == std::errc::result_out_of_range) {
        // Beyond the range of a double: decide between overflow and
        // underflow from the decimal exponent of the first significant digit.
        const bool neg = !ascii.empty() && ascii[0] == '-';
        long long exp10 = 0;
        const auto e = ascii.find_first_of("eE");
        if (e != std::string::npos) {
            // Clamp: only the sign and the size matter here.
            const std::string expText = ascii.substr(e + 1);
            long long x = 0;
            bool expNeg = false;
            for (char c : expText) {
                if (c == '-')
                    expNeg = true;
                else if (c >= '0' && c <= '9' && x < 100000)
                    x = x * 10 + (c - '0');
            }
            exp10 = expNeg ? -x : x;
        }
        const std::string mantissa = ascii.substr(neg ? 1 : 0, e == std::string::npos ? std::string::npos : e - (neg ? 1 : 0));
        const auto point = mantissa.find('.');
        const std::string wholePart = mantissa.substr(0, point);
        const auto nz = wholePart.find_first_not_of('0');
        long long order;
        if (nz != std::string::npos) {
            order = (long long)(wholePart.size() - nz);
        } else {
            const std::string frac = point == std::string::npos ? std::string() : mantissa.substr(point + 1);
            const auto fnz = frac.find_first_not_of('0');
            order = fnz == std::string::npos ? -1000000 : -(long long)fnz;
        }
        const double big = order + exp10 > 0 ? std::numeric_limits<double>::infinity() : 0.0;
        return neg ? -big : big;
    }
    return v;
}

template <typename Text>
qsizetype skipBlanks(const Text& text, qsizetype i)
{
    while (i < text.size() && (unitAt(text, i) == u' ' || unitAt(text, i) == u'\t'))
        ++i;
    return i;
}

struct ParsedPattern {
    Section positive;
    std::optional<Section> negative;
    std::optional<Section> zero;
};

// Lists format thousands of cells with a handful of patterns: each pattern
// is parsed once, and the few a list's columns use are found again first by
// where their text lies (a kept copy keeps that text as it is), then by the
// text. The program formats on its one interface thread.
const ParsedPattern& parsedPattern(const QString& pattern)
{
    struct Recent {
        QString pattern;
        std::shared_ptr<const ParsedPattern> parsed;
    };
    constexpr int kRecent = 8;
    thread_local Recent recent[kRecent];
    thread_local int next = 0;
    for (const Recent& r : recent)
        if (r.parsed && r.pattern.constData() == pattern.constData() && r.pattern.size() == pattern.size())
            return *r.parsed;
    for (const Recent& r : recent)
        if (r.parsed && r.pattern == pattern)
            return *r.parsed;
    thread_local QHash<QString, std::shared_ptr<const ParsedPattern>> cache;
    auto it = cache.constFind(pattern);
    if (it == cache.constEnd()) {
        if (cache.size() > 256)
            cache.clear();
        const QStringList parts = splitSections(pattern);
        auto p = std::make_shared<ParsedPattern>();
        p->positive = parseSection(parts[0]);
        if (parts.size() > 1 && !parts[1].isEmpty())
            p->negative = parseSection(parts[1]);
        if (parts.size() > 2 && !parts[2].isEmpty())
            p->zero = parseSection(parts[2]);
        it = cache.insert(pattern, std::move(p));
    }
    Recent& r = recent[next];
    next = (next + 1) % kRecent;
    r = {pattern, *it};
    return *r.parsed;
}

// A plain section's text of a value below 1e15, written from the shortest
// fixed form of the value without the general digit strings: the same
// digits, rounding and grouping as digitsOf, roundDigits and render.
// Nothing for a value too small for the buffer.
std::optional<QString> formatPlain(const Section& s, double value)
{
    constexpr int kMostDecimals = 40;
    if (s.decimals > kMostDecimals)
        return std::nullopt;
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::fixed);
    if (res.ec != std::errc())
        return std::nullopt;
    const char* end = res.ptr;
    const char* point = std::find(static_cast<const char*>(buf), end, '.');
    const char* given = point == end ? end : point + 1;
    const int givenCount = int(end - given);
    // The whole digits (at most 15 below 1e15) with room for a carry in front.
    struct Whole {
        char digits[24];
        qsizetype count;
        qsizetype size() const { return count; }
        char& operator[](qsizetype i) { return digits[i]; }
    } whole;
    whole.count = qsizetype(point - buf) + 1;
    if (whole.count > qsizetype(sizeof whole.digits))
        return std::nullopt;
    whole[0] = '0';
    std::copy(static_cast<const char*>(buf), point, whole.digits + 1);
    char fraction[kMostDecimals];
    for (int i = 0; i < s.decimals; ++i)
        fraction[i] = i < givenCount ? given[i] : '0';
    // Half away from zero on the digits shown.
    bool up = givenCount > s.decimals && given[s.decimals] >= '5';
    for (int i = s.decimals - 1; up && i >= 0; --i) {
        up = fraction[i] == '9';
        fraction[i] = up ? '0' : char(fraction[i] + 1);
    }
    for (qsizetype i = whole.size() - 1; up && i >= 0; --i) {
        up = whole[i] == '9';
        whole[i] = up ? '0' : char(whole[i] + 1);
    }
    // Leading zeros go; the pattern's own come back below.
    qsizetype from = 0;
    while (from < whole.size() && whole[from] == '0')
        ++from;
    bool zero = from == whole.size();
    for (int i = 0; zero && i < s.decimals; ++i)
        zero = fraction[i] == '0';
    const bool negative = value < 0 && !zero;
    const qsizetype digits = whole.size() - from;
    const qsizetype k = std::max<qsizetype>(digits, s.minWhole);
    int fractionCount = s.decimals;
    while (fractionCount > s.requiredDecimals && fraction[fractionCount - 1] == '0')
        --fractionCount;

    // The text's length is known: it is written in place.
    const qsizetype commas = s.grouping && k > 0 ? (k - 1) / 3 : 0;
    const qsizetype length = (negative ? 1 : 0) + s.prefix.size() + k + commas
        + (s.hasPoint ? 1 + fractionCount : 0) + s.suffix.size();
    QString text(length, Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    if (negative)
        *out++ = u'-';
    out = std::copy_n(reinterpret_cast<const char16_t*>(s.prefix.constData()), s.prefix.size(), out);
    for (qsizetype i = 0; i < k; ++i) {
        *out++ = i < k - digits ? u'0' : char16_t(whole[from + i - (k - digits)]);
        const qsizetype fromRight = k - 1 - i;
        if (s.grouping && fromRight > 0 && fromRight % 3 == 0)
            *out++ = u',';
    }
    if (s.hasPoint) {
        *out++ = u'.';
        for (int i = 0; i < fractionCount; ++i)
            *out++ = char16_t(fraction[i]);
    }
    std::copy_n(reinterpret_cast<const char16_t*>(s.suffix.constData()), s.suffix.size(), out);
    return text;
}

} // namespace

QString FormatNumber(double value, const QString& pattern)
{
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    if (pattern.isEmpty())
        return Str(value);

    const ParsedPattern& parsed = parsedPattern(pattern);
    const Section& positive = parsed.positive;
    if (positive.plain && !parsed.negative && !parsed.zero && std::fabs(value) < 1e15)
        if (std::optional<QString> text = formatPlain(positive, value))
            return *text;

    // Sign and zero are judged on the value as the first section rounds it.
    Digits first = digitsOf(std::fabs(scaled(value, positive)));
    roundDigits(first, positive.decimals);
    const bool zero = isZero(first);
    const bool negative = value < 0 && !zero;

    if (zero && parsed.zero) {
        const Section& z = *parsed.zero;
        Digits d = digitsOf(0.0);
        roundDigits(d, z.decimals);
        return render(z, d, false);
    }
    if (negative && parsed.negative) {
        const Section& n = *parsed.negative;
        Digits d = digitsOf(std::fabs(scaled(value, n)));
        roundDigits(d, n.decimals);
        // The negative section writes the absolute value; only its own sign
        // characters ("+", "-") show the sign.
        return render(n, d, true, true);
    }
    return render(positive, first, negative);
}

namespace {

template <typename Text>
double leadingNumber(const Text& text, bool exponent = true)
{
    std::string ascii;
    const qsizetype start = skipBlanks(text, 0);
    if (scanNumber(text, start, &ascii, exponent) == start)
        return 0.0;
    return toDouble(ascii);
}

} // namespace

double Val(const QString& text)
{
    return leadingNumber(text);
}

double ValWithoutExponent(const QString& text)
{
    return leadingNumber(text, false);
}

double Val(QByteArrayView utf8)
{
    // The number's characters lie together in the bytes: read where they lie.
    const qsizetype start = skipBlanks(utf8, 0);
    const qsizetype end = scanNumber(utf8, start, nullptr);
    if (end == start)
        return 0.0;
    const char* from = utf8.data() + start + (utf8[start] == '+' ? 1 : 0);
    double v = 0;
    const auto res = std::from_chars(from, utf8.data() + end, v);
    if (res.ec == std::errc() && res.ptr == utf8.data() + end)
        return v;
    return toDouble(std::string(from, utf8.data() + end));
}

bool IsNumeric(const QString& text)
{
    bool ok = false;
    CDbl(text, &ok);
    return ok;
}

double CDbl(const QString& text, bool* ok)
{
    const QString t = text.trimmed();
    std::string ascii;
    const qsizetype end = scanNumber(t, 0, &ascii);
    const bool good = end > 0 && end == t.size();
    if (ok)
        *ok = good;
    return good ? toDouble(ascii) : 0.0;
}

QString Str(double value)
{
    if (value == 0)
        return QStringLiteral("0");  // also for -0
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    // Plain digits between 1e-5 and 1e16, as people write numbers; an
    // exponent beyond. Either way the fewest digits that read back exactly.
    char buf[512];
    const double magnitude = std::fabs(value);
    const auto format = magnitude >= 1e-5 && magnitude < 1e16 ? std::chars_format::fixed
                                                              : std::chars_format::scientific;
    const auto res = std::to_chars(buf, buf + sizeof buf, value, format);
    return QString::fromLatin1(buf, res.ptr - buf);
}

} // namespace platform
