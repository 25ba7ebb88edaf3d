#include "platform/Rtf.h"

#include <QColor>
#include <QHash>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>
#include <QVector>

#include <algorithm>
#include <climits>
#include <vector>

namespace platform {

namespace {

// Windows-1252's characters 0x80 to 0x9F; the rest of the code page is Latin-1.
const char16_t kCp1252High[32] = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};

QChar cp1252(int byte)
{
    if (byte >= 0x80 && byte < 0xA0)
        return QChar(kCp1252High[byte - 0x80]);
    return QChar(byte);
}

// Groups whose text is not part of the document's characters.
bool isSkippedDestination(QStringView word)
{
    static const char* const words[] = {"fonttbl", "colortbl", "stylesheet", "info", "pict", "header", "footer",
                                        "headerl", "headerr", "footerl", "footerr", "listtable",
                                        "listoverridetable", "rsidtbl", "generator", "xmlnstbl", "themedata",
                                        "latentstyles", "expandedcolortbl", "nonshppict", "filetbl", "revtbl", "pgdsctbl"};
    for (const char* w : words)
        if (word == QLatin1String(w))
            return true;
    return false;
}

// The character a control word stands for ("par" and its kin excepted), or none.
QChar symbolChar(QStringView word)
{
    static const struct {
        const char* word;
        char16_t c;
    } symbols[] = {{"tab", u'\t'},        {"emdash", 0x2014}, {"endash", 0x2013},    {"bullet", 0x2022},
                   {"lquote", 0x2018},    {"rquote", 0x2019}, {"ldblquote", 0x201C}, {"rdblquote", 0x201D}};
    for (const auto& s : symbols)
        if (word == QLatin1String(s.word))
            return QChar(s.c);
    return QChar();
}

bool isParagraphEnd(QStringView word)
{
    return word == QLatin1String("par") || word == QLatin1String("sect") || word == QLatin1String("page");
}

// What a reader does with what the scanner finds. The scanner keeps the
// groups, the skipped ones and the \uN fallback count; a reader keeps its
// own state per group through groupOpened and groupClosed, which always
// come in pairs, whatever the group turns out to be.
class RtfSink {
public:
    virtual ~RtfSink() = default;
    virtual void groupOpened() {}
    virtual void groupClosed() {}
    // A control word; true makes the group it stands in a skipped one.
    virtual bool word(QStringView word, bool hasParam, int param) = 0;
    // Characters of the text (or of a destination such as the font table).
    virtual void text(const QString& text) = 0;
};

// Groups nested deeper than this are read as part of the group around them.
constexpr qsizetype kMaxDepth = 256;

// A control word's number: digits beyond what any RTF number needs still
// belong to the word but no longer change it.
constexpr qint64 kParamCap = qint64(1) << 40;

int clampedParam(qint64 value)
{
    return int(std::clamp<qint64>(value, INT_MIN, INT_MAX));
}

int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

bool isAsciiLetter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z');
}

bool isAsciiDigit(QChar c)
{
    return c.unicode() >= '0' && c.unicode() <= '9';
}

void scan(QStringView rtf, RtfSink& sink)
{
    struct Group {
        bool skip;   // a destination whose text is no part of the document
        bool told;   // the sink saw it open, so it sees it close
        int uc;
    };
    std::vector<Group> groups{{false, false, 1}};
    qsizetype flatDepth = 0;   // groups past kMaxDepth, read as their parent
    qint64 fallbackToSkip = 0;   // characters standing in for the last \uN
    const qsizetype n = rtf.size();
    QString run;   // plain characters not yet handed on
    auto flush = [&] {
        if (!run.isEmpty()) {
            if (!groups.back().skip)
                sink.text(run);
            run.clear();
        }
    };
    auto put = [&](QChar c) {
        if (!groups.back().skip)
            run += c;
    };
    auto putChar = [&](QChar c) {
        if (fallbackToSkip > 0)
            --fallbackToSkip;
        else
            put(c);
    };
    qsizetype i = 0;
    while (i < n) {
        const QChar c = rtf[i];
        if (c == QLatin1Char('{')) {
            flush();
            fallbackToSkip = 0;
            ++i;
            if (qsizetype(groups.size()) >= kMaxDepth) {
                ++flatDepth;
                continue;
            }
            Group g = groups.back();
            g.told = !g.skip;
            groups.push_back(g);
            if (g.told)
                sink.groupOpened();
            continue;
        }
        if (c == QLatin1Char('}')) {
            flush();
            fallbackToSkip = 0;
            ++i;
            if (flatDepth > 0) {
                --flatDepth;
            } else if (groups.size() > 1) {
                const bool told = groups.back().told;
                groups.pop_back();
                if (told)
                    sink.groupClosed();
            }
            continue;
        }
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            ++i;
            continue;
        }
        if (c != QLatin1Char('\\')) {
            putChar(c);
            ++i;
            continue;
        }
        // A control word or symbol.
        ++i;
        if (i >= n)
            break;
        const QChar s = rtf[i];
        if (isAsciiLetter(s)) {
            const qsizetype start = i;
            while (i < n && isAsciiLetter(rtf[i]))
                ++i;
            const QStringView word = rtf.mid(start, i - start);
            bool hasParam = false;
            bool negative = false;
            qint64 param = 0;
            if (i < n && rtf[i] == QLatin1Char('-') && i + 1 < n && isAsciiDigit(rtf[i + 1])) {
                negative = true;
                ++i;
            }
            while (i < n && isAsciiDigit(rtf[i])) {
                hasParam = true;
                if (param < kParamCap)
                    param = param * 10 + (rtf[i].unicode() - '0');
                ++i;
            }
            if (negative)
                param = -param;
            if (i < n && rtf[i] == QLatin1Char(' '))
                ++i;
            if (word == QLatin1String("bin")) {
                // Binary data, no text: as many characters as the number says, at most the rest.
                if (hasParam && param > 0)
                    i += qsizetype(std::min<qint64>(param, n - i));
                continue;
            }
            if (word == QLatin1String("u") && hasParam) {
                const qint64 code = param < 0 ? param + 65536 : param;
                put(code >= 0 && code <= 0xFFFF ? QChar(char16_t(code)) : QChar(QChar::ReplacementCharacter));
                fallbackToSkip = groups.back().uc;
                continue;
            }
            if (word == QLatin1String("uc") && hasParam) {
                groups.back().uc = clampedParam(std::max<qint64>(0, param));
                continue;
            }
            if (groups.back().skip)
                continue;
            fallbackToSkip = 0;
            const QChar symbol = symbolChar(word);
            if (!symbol.isNull()) {
                put(symbol);
            } else {
                flush();
                if (sink.word(word, hasParam, clampedParam(param)))
                    groups.back().skip = true;
            }
            continue;
        }
        ++i;
        if (s == QLatin1Char('\'')) {
            int byte = 0;
            int digits = 0;
            for (; digits < 2 && i < n && hexDigit(rtf[i]) >= 0; ++digits, ++i)
                byte = byte * 16 + hexDigit(rtf[i]);
            if (digits > 0)
                putChar(cp1252(byte));
        } else if (s == QLatin1Char('*')) {
            flush();
            groups.back().skip = true;
        } else if (s == QLatin1Char('~')) {
            put(QChar(0x00A0));
        } else if (s == QLatin1Char('_')) {
            put(QLatin1Char('-'));
        } else if (s == QLatin1Char('\r') || s == QLatin1Char('\n')) {
            flush();
            if (!groups.back().skip)
                sink.word(u"par", false, 0);
        } else if (s == QLatin1Char('-')) {
            // an optional hyphen: nothing to show
        } else {
            put(s);
        }
    }
    flush();
}

// The characters alone.
class PlainSink final : public RtfSink {
public:
    bool word(QStringView word, bool, int) override
    {
        if (isSkippedDestination(word))
            return true;
        if (isParagraphEnd(word) || word == QLatin1String("line"))
            out += QLatin1Char('\n');
        return false;
    }
    void text(const QString& text) override { out += text; }
    QString out;
};

// Whether any character outside the skipped groups is more than white space.
// A group counts as skipped only when its destination word opens it, so text
// the reader passes over elsewhere (a \header inside a paragraph, say) still
// tells a note with text from an empty one.
class HoldsTextSink final : public RtfSink {
public:
    void groupOpened() override { m_groupStart = true; }
    void groupClosed() override { m_groupStart = false; }
    bool word(QStringView word, bool, int) override
    {
        const bool skip = m_groupStart && isSkippedDestination(word);
        m_groupStart = false;
        return skip;
    }
    void text(const QString& text) override
    {
        m_groupStart = false;
        for (QChar c : text)
            if (!c.isSpace())
                holds = true;
    }
    bool holds = false;

private:
    bool m_groupStart = false;
};

// The characters with their styles, into a document. Text of one format is
// gathered and inserted at once, so a long run of line breaks or short
// styled pieces costs one insertion, not one each.
class DocumentSink final : public RtfSink {
public:
    explicit DocumentSink(QTextDocument& doc) : m_cursor(&doc) { m_states.emplace_back(); }

    void groupOpened() override
    {
        m_states.push_back(m_states.back());
        m_states.back().fontEntry = false;
    }
    void groupClosed() override
    {
        const State closing = m_states.back();
        m_states.pop_back();
        if (m_states.empty())
            m_states.emplace_back();
        if (closing.fontEntry)
            addFont();
        if (m_states.back().block.alignment() != closing.block.alignment())
            setBlockFormat();
    }

    bool word(QStringView w, bool hasParam, int param) override
    {
        State& st = m_states.back();
        if (w == QLatin1String("fonttbl")) {
            st.dest = Dest::Fonts;
            return false;
        }
        if (w == QLatin1String("colortbl")) {
            st.dest = Dest::Colours;
            m_colour = {};
            return false;
        }
        if (st.dest == Dest::Fonts) {
            if (w == QLatin1String("f") && hasParam) {
                addFont();
                m_pendingFont = param;
                st.fontEntry = true;
            }
            return false;
        }
        if (st.dest == Dest::Colours) {
            int* part = w == QLatin1String("red")     ? &m_colour.r
                : w == QLatin1String("green")             ? &m_colour.g
                : w == QLatin1String("blue")              ? &m_colour.b
                                                          : nullptr;
            if (part) {
                *part = param;
                m_colour.set = true;
            }
            return false;
        }
        if (isSkippedDestination(w))
            return true;
        const bool on = !hasParam || param != 0;
        QTextCharFormat& f = st.chars;
        if (w == QLatin1String("b")) {
            f.setFontWeight(on ? QFont::Bold : QFont::Normal);
        } else if (w == QLatin1String("i")) {
            f.setFontItalic(on);
        } else if (w == QLatin1String("ul")) {
            f.setFontUnderline(on);
        } else if (w == QLatin1String("ulnone")) {
            f.setFontUnderline(false);
        } else if (w == QLatin1String("strike")) {
            f.setFontStrikeOut(on);
        } else if (w == QLatin1String("fs") && hasParam && param > 0) {
            f.setFontPointSize(qMin(param, 3276) / 2.0);
        } else if (w == QLatin1String("f") && hasParam) {
            const auto font = m_fonts.constFind(param);
            if (font != m_fonts.constEnd())
                f.setFontFamilies(QStringList{*font});
        } else if (w == QLatin1String("cf") && hasParam) {
            if (param > 0 && param < m_colours.size() && m_colours.at(param).isValid())
                f.setForeground(m_colours.at(param));
            else
                f.clearForeground();
        } else if (w == QLatin1String("plain")) {
            f = QTextCharFormat();
        } else if (w == QLatin1String("pard")) {
            setAlignment(Qt::AlignLeft);
        } else if (w == QLatin1String("ql")) {
            setAlignment(Qt::AlignLeft);
        } else if (w == QLatin1String("qc")) {
            setAlignment(Qt::AlignHCenter);
        } else if (w == QLatin1String("qr")) {
            setAlignment(Qt::AlignRight);
        } else if (w == QLatin1String("qj")) {
            setAlignment(Qt::AlignJustify);
        } else if (isParagraphEnd(w)) {
            flushText();
            m_cursor.insertBlock(st.block, QTextCharFormat());
        } else if (w == QLatin1String("line")) {
            insert(QString(QChar(0x2028)), st.chars);
        }
        return false;
    }

    void text(const QString& text) override
    {
        const State& st = m_states.back();
        switch (st.dest) {
        case Dest::Text:
            insert(text, st.chars);
            break;
        case Dest::Fonts:
            for (const QChar c : text) {
                if (c == QLatin1Char(';')) {
                    addFont();
                } else if (m_pendingFont >= 0 && m_fontName.size() < 256) {
                    m_fontName += c;
                }
            }
            break;
        case Dest::Colours:
            for (const QChar c : text) {
                if (c != QLatin1Char(';'))
                    continue;
                m_colours.append(m_colour.set ? QColor(qBound(0, m_colour.r, 255), qBound(0, m_colour.g, 255),
                                                       qBound(0, m_colour.b, 255))
                                              : QColor());
                m_colour = {};
            }
            break;
        }
    }

    // Inserts what is still gathered.
    void finish() { flushText(); }

private:
    enum class Dest { Text, Fonts, Colours };
    struct State {
        QTextCharFormat chars;
        QTextBlockFormat block;
        Dest dest = Dest::Text;
        bool fontEntry = false;   // a font table entry ({\fN name;}) began in this group
    };
    struct Colour {
        int r = 0, g = 0, b = 0;
        bool set = false;
    };

    // The font table entry read so far, if it has a number and a name.
    void addFont()
    {
        const QString name = m_fontName.trimmed();
        if (m_pendingFont >= 0 && !name.isEmpty() && !m_fonts.contains(m_pendingFont))
            m_fonts.insert(m_pendingFont, name);
        m_pendingFont = -1;
        m_fontName.clear();
    }

    void insert(const QString& text, const QTextCharFormat& format)
    {
        if (!m_text.isEmpty() && format != m_textFormat)
            flushText();
        if (m_text.isEmpty())
            m_textFormat = format;
        m_text += text;
    }
    void flushText()
    {
        if (m_text.isEmpty())
            return;
        m_cursor.insertText(m_text, m_textFormat);
        m_text.clear();
    }
    void setBlockFormat()
    {
        flushText();
        m_cursor.setBlockFormat(m_states.back().block);
    }
    void setAlignment(Qt::Alignment a)
    {
        m_states.back().block.setAlignment(a);
        setBlockFormat();
    }

    QTextCursor m_cursor;
    std::vector<State> m_states;
    QHash<int, QString> m_fonts;
    int m_pendingFont = -1;
    QString m_fontName;
    QVector<QColor> m_colours;
    Colour m_colour;
    QString m_text;   // text gathered for one insertion
    QTextCharFormat m_textFormat;
};

// The Windows-1252 byte of a character beyond ASCII, or 0 when it has none.
int cp1252Byte(char16_t u)
{
    if (u >= 0xA0 && u <= 0xFF)
        return u;
    for (int k = 0; k < 32; ++k)
        if (kCp1252High[k] == u && u != 0xFFFD)
            return 0x80 + k;
    return 0;
}

// Text as RTF characters: the RTF specials escaped, tabs, line breaks and
// no-break spaces as their words, everything beyond ASCII as \uN followed by
// the one character (\'hh or ?) that readers without Unicode show instead.
void appendEscaped(QString& out, QStringView text, bool inDocument)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (c == QLatin1Char('\\') || c == QLatin1Char('{') || c == QLatin1Char('}')) {
            out += QLatin1Char('\\');
            out += c;
        } else if (c == QLatin1Char('\t')) {
            out += QLatin1String("\\tab ");
        } else if (inDocument && (u == 0x2028 || c == QLatin1Char('\n'))) {
            out += QLatin1String("\\line ");
        } else if (inDocument && u == 0x00A0) {
            out += QLatin1String("\\~");
        } else if (inDocument && u == 0xFFFC) {
            // an embedded object: RTF here carries text only
        } else if (u > 127) {
            out += QLatin1String("\\u");
            out += QString::number(u > 32767 ? int(u) - 65536 : int(u));
            const int byte = cp1252Byte(u);
            if (byte) {
                out += QLatin1String("\\'");
                out += QString::number(byte, 16).rightJustified(2, QLatin1Char('0'));
            } else {
                out += QLatin1Char('?');
            }
        } else {
            out += c;
        }
    }
}

QString alignmentWord(Qt::Alignment a)
{
    if (a & Qt::AlignHCenter)
        return QStringLiteral("\\qc");
    if (a & Qt::AlignJustify)
        return QStringLiteral("\\qj");
    if (a & Qt::AlignRight)
        return QStringLiteral("\\qr");
    return QString();
}

// The marker a list item shows before its text ("•", "1." ...), kept as text.
QString listMarker(const QTextBlock& block)
{
    const QTextList* list = block.textList();
    if (!list)
        return QString();
    switch (list->format().style()) {
    case QTextListFormat::ListDisc:
        return QString(QChar(0x2022));
    case QTextListFormat::ListCircle:
        return QString(QChar(0x25E6));
    case QTextListFormat::ListSquare:
        return QString(QChar(0x25AA));
    case QTextListFormat::ListStyleUndefined:
        return QString();
    default:
        return list->itemText(block);
    }
}

} // namespace

bool IsRtf(const QString& text)
{
    return text.startsWith(QLatin1String("{\\rtf"));
}

QString PlainTextToRtf(const QString& text)
{
    if (text.isEmpty())
        return QString();
    QString out = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\uc1\\deff0{\\fonttbl{\\f0\\fswiss Helvetica;}}\\f0 ");
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r')) {
            if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                continue;
            out += QStringLiteral("\\par\n");
        } else if (c == QLatin1Char('\n')) {
            out += QStringLiteral("\\par\n");
        } else {
            appendEscaped(out, QStringView(&c, 1), false);
        }
    }
    out += QLatin1Char('}');
    return out;
}

QString RtfToPlainText(const QString& rtf)
{
    if (!IsRtf(rtf))
        return rtf;
    PlainSink sink;
    scan(rtf, sink);
    return sink.out;
}

bool RtfHoldsText(const QString& rtf)
{
    if (!IsRtf(rtf))
        return !rtf.trimmed().isEmpty();
    HoldsTextSink sink;
    scan(rtf, sink);
    return sink.holds;
}

void RtfToDocument(const QString& rtf, QTextDocument& document)
{
    document.clear();
    if (!IsRtf(rtf)) {
        document.setPlainText(rtf);
        return;
    }
    // No undo steps while loading: Undo never shows half a document, and a
    // long note does not keep a step per piece.
    const bool undo = document.isUndoRedoEnabled();
    document.setUndoRedoEnabled(false);
    QTextCursor whole(&document);
    whole.beginEditBlock();
    DocumentSink sink(document);
    scan(rtf, sink);
    sink.finish();
    whole.endEditBlock();
    document.setUndoRedoEnabled(undo);
}

QString DocumentToRtf(const QTextDocument& document)
{
    if (document.isEmpty())
        return QString();
    // \f0 is the document's own font, so text in no particular font stays so.
    QString defaultFamily = document.defaultFont().family();
    defaultFamily.remove(QLatin1Char(';'));
    if (defaultFamily.isEmpty())
        defaultFamily = QStringLiteral("Helvetica");
    QStringList fonts{defaultFamily};
    QList<QColor> colours;
    QString body;
    const QTextTable* lastTable = nullptr;
    QTextTableCell lastCell;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // Table cells are kept as their text: a row's cells tab-separated on one line.
        const QTextTable* table = QTextCursor(block).currentTable();
        const QTextTableCell cell = table ? table->cellAt(block.position()) : QTextTableCell();
        const bool nextCell = table && table == lastTable && cell.row() == lastCell.row()
            && cell.column() != lastCell.column();
        lastTable = table;
        lastCell = cell;
        if (nextCell) {
            body += QLatin1String("\\tab ");
        } else {
            if (block != document.begin())
                body += QLatin1String("\\par\n");
            body += QLatin1String("\\pard") + alignmentWord(block.blockFormat().alignment()) + QLatin1Char(' ');
        }
        const QString marker = listMarker(block);
        if (!marker.isEmpty())
            appendEscaped(body, QString(marker + QLatin1Char(' ')), true);
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            const QTextCharFormat f = fragment.charFormat();
            QString words;
            if (f.fontWeight() >= QFont::Bold)
                words += QLatin1String("\\b");
            if (f.fontItalic())
                words += QLatin1String("\\i");
            if (f.fontUnderline())
                words += QLatin1String("\\ul");
            if (f.fontStrikeOut())
                words += QLatin1String("\\strike");
            const QStringList families = f.fontFamilies().toStringList();
            if (!families.isEmpty() && !families.first().isEmpty()) {
                QString name = families.first();
                name.remove(QLatin1Char(';'));
                qsizetype index = fonts.indexOf(name);
                if (index < 0) {
                    fonts << name;
                    index = fonts.size() - 1;
                }
                words += QLatin1String("\\f") + QString::number(index);
            }
            if (f.fontPointSize() > 0)
                words += QLatin1String("\\fs") + QString::number(qRound(f.fontPointSize() * 2));
            if (f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush) {
                const QColor c = f.foreground().color().toRgb();
                const QColor plain(c.red(), c.green(), c.blue());
                qsizetype index = colours.indexOf(plain);
                if (index < 0) {
                    colours << plain;
                    index = colours.size() - 1;
                }
                words += QLatin1String("\\cf") + QString::number(index + 1);
            }
            if (words.isEmpty()) {
                appendEscaped(body, fragment.text(), true);
            } else {
                body += QLatin1Char('{') + words + QLatin1Char(' ');
                appendEscaped(body, fragment.text(), true);
                body += QLatin1Char('}');
            }
        }
    }
    QString out = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\uc1\\deff0{\\fonttbl");
    for (qsizetype i = 0; i < fonts.size(); ++i) {
        out += QLatin1String("{\\f") + QString::number(i) + QLatin1String("\\fnil ");
        appendEscaped(out, fonts.at(i), false);
        out += QLatin1String(";}");
    }
    out += QLatin1String("}{\\colortbl;");
    for (const QColor& c : std::as_const(colours))
        out += QStringLiteral("\\red%1\\green%2\\blue%3;").arg(c.red()).arg(c.green()).arg(c.blue());
    out += QLatin1String("}\n") + body + QLatin1Char('}');
    return out;
}

} // namespace platform
