#include "platform/Rtf.h"

#include <QColor>
#include <QHash>
#include <QSet>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QVector>

#include <cmath>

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
bool isSkippedDestination(const QString& word)
{
    static const QSet<QString> words{
        QStringLiteral("fonttbl"),  QStringLiteral("colortbl"), QStringLiteral("stylesheet"),
        QStringLiteral("info"),     QStringLiteral("pict"),     QStringLiteral("header"),
        QStringLiteral("footer"),   QStringLiteral("headerl"),  QStringLiteral("headerr"),
        QStringLiteral("footerl"),  QStringLiteral("footerr"),  QStringLiteral("listtable"),
        QStringLiteral("listoverridetable"), QStringLiteral("rsidtbl"), QStringLiteral("generator"),
        QStringLiteral("xmlnstbl"), QStringLiteral("themedata"), QStringLiteral("latentstyles"),
        QStringLiteral("expandedcolortbl")};
    return words.contains(word);
}

// The characters some control words stand for ("par" and its kin excepted).
QString symbolText(const QString& word)
{
    static const QHash<QString, QString> symbols{
        {QStringLiteral("tab"), QStringLiteral("\t")},
        {QStringLiteral("emdash"), QString(QChar(0x2014))},
        {QStringLiteral("endash"), QString(QChar(0x2013))},
        {QStringLiteral("bullet"), QString(QChar(0x2022))},
        {QStringLiteral("lquote"), QString(QChar(0x2018))},
        {QStringLiteral("rquote"), QString(QChar(0x2019))},
        {QStringLiteral("ldblquote"), QString(QChar(0x201C))},
        {QStringLiteral("rdblquote"), QString(QChar(0x201D))},
    };
    return symbols.value(word);
}

bool isParagraphEnd(const QString& word)
{
    return word == QLatin1String("par") || word == QLatin1String("sect") || word == QLatin1String("page");
}

// What a reader does with what the scanner finds. The scanner keeps the
// groups, the skipped ones and the \uN fallback count; a reader keeps its
// own state per group through groupOpened and groupClosed.
class RtfSink {
public:
    virtual ~RtfSink() = default;
    virtual void groupOpened() {}
    virtual void groupClosed() {}
    // A control word; true makes the group it stands in a skipped one.
    virtual bool word(const QString& word, bool hasParam, int param) = 0;
    // Characters of the text (or of a destination such as the font table).
    virtual void text(const QString& text) = 0;
};

void scan(const QString& rtf, RtfSink& sink)
{
    struct Group {
        bool skip;
        int uc;
    };
    QVector<Group> groups{{false, 1}};
    int fallbackToSkip = 0;   // characters standing in for the last \uN
    const int n = rtf.size();
    QString run;   // plain characters not yet handed on
    auto flush = [&] {
        if (!run.isEmpty()) {
            if (!groups.last().skip)
                sink.text(run);
            run.clear();
        }
    };
    auto put = [&](const QString& s) {
        if (!groups.last().skip)
            run += s;
    };
    auto putChar = [&](QChar c) {
        if (fallbackToSkip > 0)
            --fallbackToSkip;
        else if (!groups.last().skip)
            run += c;
    };
    int i = 0;
    while (i < n) {
        const QChar c = rtf.at(i);
        if (c == QLatin1Char('{')) {
            flush();
            groups.append(groups.last());
            if (!groups.last().skip)
                sink.groupOpened();
            ++i;
            continue;
        }
        if (c == QLatin1Char('}')) {
            flush();
            if (groups.size() > 1) {
                if (!groups.last().skip)
                    sink.groupClosed();
                groups.removeLast();
            }
            fallbackToSkip = 0;
            ++i;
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
        const QChar s = rtf.at(i);
        if (s.isLetter() && s.unicode() < 128) {
            int start = i;
            while (i < n && rtf.at(i).unicode() < 128 && rtf.at(i).isLetter())
                ++i;
            const QString word = rtf.mid(start, i - start);
            bool hasParam = false;
            int param = 0;
            start = i;
            if (i < n && (rtf.at(i) == QLatin1Char('-') || rtf.at(i).isDigit())) {
                ++i;
                while (i < n && rtf.at(i).isDigit())
                    ++i;
                param = rtf.mid(start, i - start).toInt(&hasParam);
            }
            if (i < n && rtf.at(i) == QLatin1Char(' '))
                ++i;
            if (word == QLatin1String("u") && hasParam) {
                put(QString(QChar(char16_t(param < 0 ? param + 65536 : param))));
                fallbackToSkip = groups.last().uc;
            } else if (word == QLatin1String("uc") && hasParam) {
                groups.last().uc = qMax(0, param);
            } else if (word == QLatin1String("bin") && hasParam) {
                i += qMax(0, param);   // binary data: no text
            } else if (!groups.last().skip) {
                const QString symbol = symbolText(word);
                if (!symbol.isEmpty()) {
                    fallbackToSkip = 0;
                    put(symbol);
                } else {
                    flush();
                    fallbackToSkip = 0;
                    if (sink.word(word, hasParam, param))
                        groups.last().skip = true;
                }
            }
            continue;
        }
        ++i;
        if (s == QLatin1Char('\'')) {
            const int byte = rtf.mid(i, 2).toInt(nullptr, 16);
            i += 2;
            putChar(cp1252(byte));
        } else if (s == QLatin1Char('*')) {
            flush();
            groups.last().skip = true;
        } else if (s == QLatin1Char('~')) {
            put(QString(QChar(0x00A0)));
        } else if (s == QLatin1Char('_')) {
            put(QStringLiteral("-"));
        } else if (s == QLatin1Char('\r') || s == QLatin1Char('\n')) {
            flush();
            if (!groups.last().skip)
                sink.word(QStringLiteral("par"), false, 0);
        } else if (s == QLatin1Char('-')) {
            // an optional hyphen: nothing to show
        } else {
            put(QString(s));
        }
    }
    flush();
}

// The characters alone.
class PlainSink final : public RtfSink {
public:
    bool word(const QString& word, bool, int) override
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

// The characters with their styles, into a document.
class DocumentSink final : public RtfSink {
public:
    explicit DocumentSink(QTextDocument& doc) : m_cursor(&doc) { m_states.append(State()); }

    void groupOpened() override { m_states.append(m_states.last()); }
    void groupClosed() override
    {
        const State closing = m_states.takeLast();
        if (m_states.isEmpty())
            m_states.append(State());
        if (closing.dest == Dest::Fonts)
            m_pendingFont = -1;
        if (m_states.last().block.alignment() != closing.block.alignment())
            m_cursor.setBlockFormat(m_states.last().block);
    }

    bool word(const QString& w, bool hasParam, int param) override
    {
        State& st = m_states.last();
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
                m_pendingFont = param;
                m_fontName.clear();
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
            f.setFontPointSize(param / 2.0);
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
            m_cursor.insertBlock(st.block, QTextCharFormat());
        } else if (w == QLatin1String("line")) {
            m_cursor.insertText(QString(QChar(0x2028)), st.chars);
        }
        return false;
    }

    void text(const QString& text) override
    {
        const State& st = m_states.last();
        switch (st.dest) {
        case Dest::Text:
            m_cursor.insertText(text, st.chars);
            break;
        case Dest::Fonts:
            for (const QChar c : text) {
                if (c == QLatin1Char(';')) {
                    if (m_pendingFont >= 0)
                        m_fonts.insert(m_pendingFont, m_fontName.trimmed());
                    m_pendingFont = -1;
                    m_fontName.clear();
                } else {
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

private:
    enum class Dest { Text, Fonts, Colours };
    struct State {
        QTextCharFormat chars;
        QTextBlockFormat block;
        Dest dest = Dest::Text;
    };
    struct Colour {
        int r = 0, g = 0, b = 0;
        bool set = false;
    };

    void setAlignment(Qt::Alignment a)
    {
        m_states.last().block.setAlignment(a);
        m_cursor.setBlockFormat(m_states.last().block);
    }

    QTextCursor m_cursor;
    QVector<State> m_states;
    QHash<int, QString> m_fonts;
    int m_pendingFont = -1;
    QString m_fontName;
    QVector<QColor> m_colours;
    Colour m_colour;
};

// Text as RTF characters: the RTF specials escaped, tabs, line breaks and
// no-break spaces as their words, everything beyond ASCII as \uN.
void appendEscaped(QString& out, QStringView text, bool inDocument)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (c == QLatin1Char('\\') || c == QLatin1Char('{') || c == QLatin1Char('}')) {
            out += QLatin1Char('\\');
            out += c;
        } else if (c == QLatin1Char('\t')) {
            out += QStringLiteral("\\tab ");
        } else if (inDocument && (u == 0x2028 || c == QLatin1Char('\n'))) {
            out += QStringLiteral("\\line ");
        } else if (inDocument && u == 0x00A0) {
            out += QStringLiteral("\\~");
        } else if (inDocument && u == 0xFFFC) {
            // an embedded object: RTF here carries text only
        } else if (u > 127) {
            out += QStringLiteral("\\u") + QString::number(u > 32767 ? int(u) - 65536 : int(u)) + QLatin1Char('?');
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

void RtfToDocument(const QString& rtf, QTextDocument& document)
{
    document.clear();
    if (!IsRtf(rtf)) {
        document.setPlainText(rtf);
        return;
    }
    // One undo step for the whole load, so Undo never shows half a document.
    QTextCursor whole(&document);
    whole.beginEditBlock();
    DocumentSink sink(document);
    scan(rtf, sink);
    whole.endEditBlock();
    document.clearUndoRedoStacks();
}

QString DocumentToRtf(const QTextDocument& document)
{
    if (document.isEmpty())
        return QString();
    QStringList fonts;
    QList<QColor> colours;
    QString body;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block != document.begin())
            body += QStringLiteral("\\par\n");
        body += QStringLiteral("\\pard") + alignmentWord(block.blockFormat().alignment()) + QLatin1Char(' ');
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            const QTextCharFormat f = fragment.charFormat();
            QString words;
            if (f.fontWeight() >= QFont::Bold)
                words += QStringLiteral("\\b");
            if (f.fontItalic())
                words += QStringLiteral("\\i");
            if (f.fontUnderline())
                words += QStringLiteral("\\ul");
            if (f.fontStrikeOut())
                words += QStringLiteral("\\strike");
            const QStringList families = f.fontFamilies().toStringList();
            if (!families.isEmpty() && !families.first().isEmpty()) {
                QString name = families.first();
                name.remove(QLatin1Char(';'));
                int index = fonts.indexOf(name);
                if (index < 0) {
                    fonts << name;
                    index = fonts.size() - 1;
                }
                words += QStringLiteral("\\f") + QString::number(index);
            }
            if (f.fontPointSize() > 0)
                words += QStringLiteral("\\fs") + QString::number(qRound(f.fontPointSize() * 2));
            if (f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush) {
                const QColor c = f.foreground().color().toRgb();
                const QColor plain(c.red(), c.green(), c.blue());
                int index = colours.indexOf(plain);
                if (index < 0) {
                    colours << plain;
                    index = colours.size() - 1;
                }
                words += QStringLiteral("\\cf") + QString::number(index + 1);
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
    for (int i = 0; i < fonts.size(); ++i) {
        out += QStringLiteral("{\\f") + QString::number(i) + QStringLiteral("\\fnil ");
        appendEscaped(out, fonts.at(i), false);
        out += QStringLiteral(";}");
    }
    out += QStringLiteral("}{\\colortbl;");
    for (const QColor& c : std::as_const(colours))
        out += QStringLiteral("\\red%1\\green%2\\blue%3;").arg(c.red()).arg(c.green()).arg(c.blue());
    out += QStringLiteral("}\n") + body + QLatin1Char('}');
    return out;
}

} // namespace platform
