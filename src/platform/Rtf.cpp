#include "platform/Rtf.h"

#include <QSet>
#include <QVector>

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

QString wordText(const QString& word)
{
    if (word == QLatin1String("par") || word == QLatin1String("line") || word == QLatin1String("sect")
        || word == QLatin1String("page"))
        return QStringLiteral("\n");
    if (word == QLatin1String("tab"))
        return QStringLiteral("\t");
    if (word == QLatin1String("emdash"))
        return QString(QChar(0x2014));
    if (word == QLatin1String("endash"))
        return QString(QChar(0x2013));
    if (word == QLatin1String("bullet"))
        return QString(QChar(0x2022));
    if (word == QLatin1String("lquote"))
        return QString(QChar(0x2018));
    if (word == QLatin1String("rquote"))
        return QString(QChar(0x2019));
    if (word == QLatin1String("ldblquote"))
        return QString(QChar(0x201C));
    if (word == QLatin1String("rdblquote"))
        return QString(QChar(0x201D));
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
        const char16_t u = c.unicode();
        if (c == QLatin1Char('\\') || c == QLatin1Char('{') || c == QLatin1Char('}')) {
            out += QLatin1Char('\\');
            out += c;
        } else if (c == QLatin1Char('\r')) {
            if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                continue;
            out += QStringLiteral("\\par\n");
        } else if (c == QLatin1Char('\n')) {
            out += QStringLiteral("\\par\n");
        } else if (c == QLatin1Char('\t')) {
            out += QStringLiteral("\\tab ");
        } else if (u > 127) {
            out += QStringLiteral("\\u") + QString::number(u > 32767 ? int(u) - 65536 : int(u)) + QLatin1Char('?');
        } else {
            out += c;
        }
    }
    out += QLatin1Char('}');
    return out;
}

QString RtfToPlainText(const QString& rtf)
{
    if (!IsRtf(rtf))
        return rtf;
    QString out;
    struct Group {
        bool skip;
        int uc;
    };
    QVector<Group> groups{{false, 1}};
    int fallbackToSkip = 0;   // characters standing in for the last \uN
    const int n = rtf.size();
    auto put = [&](const QString& s) {
        if (!groups.last().skip)
            out += s;
    };
    int i = 0;
    while (i < n) {
        const QChar c = rtf.at(i);
        if (c == QLatin1Char('{')) {
            groups.append(groups.last());
            ++i;
            continue;
        }
        if (c == QLatin1Char('}')) {
            if (groups.size() > 1)
                groups.removeLast();
            fallbackToSkip = 0;
            ++i;
            continue;
        }
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            ++i;
            continue;
        }
        if (c != QLatin1Char('\\')) {
            if (fallbackToSkip > 0)
                --fallbackToSkip;
            else
                put(QString(c));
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
            } else if (isSkippedDestination(word)) {
                groups.last().skip = true;
            } else {
                const QString t = wordText(word);
                if (!t.isEmpty()) {
                    fallbackToSkip = 0;
                    put(t);
                }
            }
            continue;
        }
        ++i;
        if (s == QLatin1Char('\'')) {
            const int byte = rtf.mid(i, 2).toInt(nullptr, 16);
            i += 2;
            if (fallbackToSkip > 0)
                --fallbackToSkip;
            else
                put(QString(cp1252(byte)));
        } else if (s == QLatin1Char('*')) {
            groups.last().skip = true;
        } else if (s == QLatin1Char('~')) {
            put(QString(QChar(0x00A0)));
        } else if (s == QLatin1Char('_')) {
            put(QStringLiteral("-"));
        } else if (s == QLatin1Char('\r') || s == QLatin1Char('\n')) {
            put(QStringLiteral("\n"));
        } else if (s == QLatin1Char('-')) {
            // an optional hyphen: nothing to show
        } else {
            put(QString(s));
        }
    }
    return out;
}

} // namespace platform
