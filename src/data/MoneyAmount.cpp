/*
 * Reads an amount from the outside in: blanks, parentheses, sign and currency symbol come off
 * first, then a pattern checks the bare digits before they become a number. The sign is kept apart
 * until the end.
 */
#include "data/MoneyAmount.h"

#include "data/GlobalModule.h"

#include <QRegularExpression>

#include <cmath>

namespace GlobalModule {

namespace {

// Strips one currency symbol at the front: "$", the chosen one or a common one.
QString withoutSymbol(const QString& t)
{
    const QString chosen = prefcurrencysysmbol.trimmed();
    if (!chosen.isEmpty() && t.startsWith(chosen))
        return t.mid(chosen.size()).trimmed();
    static const QString symbols = QStringLiteral("$\u00a3\u20ac\u00a5");
    if (!t.isEmpty() && symbols.contains(t.front()))
        return t.mid(1).trimmed();
    return t;
}

} // namespace

std::optional<double> ReadMoneyAmount(const QString& text)
{
    QString t = text.trimmed();
    bool negative = false;
    if (t.startsWith(QLatin1Char('(')) && t.endsWith(QLatin1Char(')'))) {
        t = t.mid(1, t.size() - 2).trimmed();
        negative = true;
    }
    // Sign and symbol in either order.
    auto takeSign = [&] {
        if (t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+'))) {
            if (t.front() == QLatin1Char('-'))
                negative = !negative;
            t = t.mid(1).trimmed();
            return true;
        }
        return false;
    };
    const bool signFirst = takeSign();
    t = withoutSymbol(t);
    // One sign at most: in "--5" the second minus stays and fails the pattern.
    if (!signFirst)
        takeSign();

    // Both parts are optional, so a lone "." matches and only the digit test below refuses it.
    // "1234,567" fails, as a first group holds three digits at most.
    static const QRegularExpression number(
        QStringLiteral("^(?:\\d{1,3}(?:,\\d{3})+|\\d+)?(?:\\.\\d*)?$"));
    if (t.isEmpty() || !number.match(t).hasMatch() || !t.contains(QRegularExpression(QStringLiteral("\\d"))))
        return std::nullopt;
    t.remove(QLatin1Char(','));
    bool ok = false;
    const double value = t.toDouble(&ok);
    // Still without its sign here, so one bound serves both directions.
    if (!ok || !std::isfinite(value) || value > kLargestAmount)
        return std::nullopt;
    return negative ? -value : value;
}

} // namespace GlobalModule
