#include "data/TextHelpers.h"

#include "data/GlobalModule.h"
#include "platform/NumberFormat.h"

namespace GlobalModule {

namespace {

// Every symbol the preferences offer, after "$" and the separators.
const QString kOtherSymbols = QStringLiteral("\u00a3\u20ac\u00a5\u20bd\u20a8\u20a9\u0e3f\u20ba\u20ae\u20b1\u20a4\u20b3\u20a0\u20a3");

QString stripSymbols(QString t)
{
    // The chosen symbol may be longer than one character.
    if (!prefcurrencysysmbol.isEmpty())
        t.remove(prefcurrencysysmbol);
    for (const QChar c : kOtherSymbols)
        t.remove(c);
    return t;
}

} // namespace

double KillDSCM(const QString& text)
{
    QString t = text;
    t.remove(QLatin1Char('$'));
    t.remove(QLatin1Char(','));
    return platform::Val(stripSymbols(t));
}

QString KillDSCMPR(const QString& text)
{
    QString t = text;
    for (const char c : {'$', ',', '(', ')'})
        t.remove(QLatin1Char(c));
    return stripSymbols(t);
}

} // namespace GlobalModule
