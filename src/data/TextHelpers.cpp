/*
 * Strips money text down to its number, escapes text for SQL and the export files, converts paths
 * and filters typed keys. The functions change copies and not their arguments. Both money
 * functions read prefcurrencysysmbol, so their results depend on the current preferences.
 */
#include "data/TextHelpers.h"

#include "data/GlobalModule.h"
#include "platform/Exceptions.h"
#include "platform/NumberFormat.h"

#include <QFileInfo>
#include <QStorageInfo>

namespace GlobalModule {

namespace {

// Every symbol the preferences offer, after "$" and the separators.
const QString kOtherSymbols = QStringLiteral("\u00a3\u20ac\u00a5\u20bd\u20a8\u20a9\u0e3f\u20ba\u20ae\u20b1\u20a4\u20b3\u20a0\u20a3");

// A symbol a stored preferences row carries (it may be longer than one
// character, "R$" or "kr") goes first, before its "$" is taken alone. One
// holding a digit, a point or a sign stays: removing it would change the amount.
QString stripStoredSymbol(QString t)
{
    const QString& symbol = prefcurrencysysmbol;
    if (symbol.isEmpty())
        return t;
    for (const QChar c : symbol) {
        if (c.isDigit() || c == QLatin1Char('.') || c == QLatin1Char('-') || c == QLatin1Char('+'))
            return t;
    }
    return t.remove(symbol);
}

QString stripOtherSymbols(QString t)
{
    for (const QChar c : kOtherSymbols)
        t.remove(c);
    return t;
}

} // namespace

double KillDSCM(const QString& text)
{
    // With the symbol "R$", "R$1,234.50" becomes "1,234.50", then "1234.50", and gives 1234.5.
    // Removing "$" first would leave an "R" in front, and no leading number would be found.
    QString t = stripStoredSymbol(text);
    t.remove(QLatin1Char('$'));
    t.remove(QLatin1Char(','));
    return platform::Val(stripOtherSymbols(t));
}

QString KillDSCMPR(const QString& text)
{
    QString t = stripStoredSymbol(text);
    // Parentheses go without leaving a sign: "(12.50)" becomes "12.50".
    for (const char c : {'$', ',', '(', ')'})
        t.remove(QLatin1Char(c));
    return stripOtherSymbols(t);
}

QString EscapeSQLData(const QString& text)
{
    QString t = text;
    return t.replace(QLatin1Char('\''), QStringLiteral("''"));
}

QString FixVT(const QString& text)
{
    QString t = text;
    return t.remove(QChar(11));
}

QString FixCM(const QString& text)
{
    return FixVT(text).remove(QLatin1Char(','));
}

QString FixPathString(const QString& text)
{
    QString t = text;
    return t.replace(QStringLiteral("\\ "), QStringLiteral(" "));
}

QString Native2AbsolutePath(const QString& filePath, const QString& volumeName)
{
    if (filePath.isEmpty())
        throw platform::NilObjectException(QStringLiteral("GlobalModule.Native2AbsolutePath: no file"));
    QString path = QFileInfo(filePath).absoluteFilePath();
    // The leading "/" becomes the colon after the volume name: "Disk" and "/Users/a" give
    // "Disk:Users:a".
    return volumeName + path.replace(QLatin1Char('/'), QLatin1Char(':'));
}

QString Native2AbsolutePath(const QString& filePath)
{
    return Native2AbsolutePath(filePath, QStorageInfo::root().name());
}

QString Replace_Cma_CR(const QString& value, const QString& lineEnd)
{
    QString t = value;
    t.replace(QLatin1Char(','), QLatin1Char('~'));
    // Qt matches an empty search string at every position, which would put a "`" around each
    // character.
    if (!lineEnd.isEmpty())
        t.replace(lineEnd, QStringLiteral("`"));
    return t;
}

QString Replace_Tide_BT(const QString& value, const QString& lineEnd)
{
    QString t = value;
    t.replace(QLatin1Char('~'), QLatin1Char(','));
    return t.replace(QLatin1Char('`'), lineEnd);
}

bool CheckNumberKeyed(const QString& key)
{
    // An empty key or one of several characters is refused.
    if (key.size() != 1)
        return true;
    const QChar c = key.at(0);
    // The range test admits ASCII digits only; QChar::isDigit would also accept digits of other
    // scripts.
    const bool digit = c >= QLatin1Char('0') && c <= QLatin1Char('9');
    return !(digit || c == QLatin1Char('.') || c.unicode() == 8);
}

} // namespace GlobalModule
