/*
 * Pure helpers behind the cost worksheet. Typed text becomes a number, a number becomes a cell or
 * total in one fixed dollar form, and the finished total is rewritten in the chosen currency for
 * the Service page. Nothing is kept between calls. The rows of the target pop-up and the cost
 * fields they stand for are tied together by position alone.
 */
#include "pages/service/CostWorksheet.h"

#include "data/Amount.h"
#include "data/TextHelpers.h"
#include "platform/NumberFormat.h"

#include <cmath>

namespace CostWorksheet {

double EnteredAmount(const QString& text)
{
    const double v = platform::Val(text);
    // A pasted "1e999" would make a total no row could take off again.
    return std::isfinite(v) ? v : 0.0;
}

QString MoneyText(double amount)
{
    return platform::FormatNumber(amount, QStringLiteral("\\$+##,###,##0.00"));
}

double CellAmount(const QString& cell)
{
    return GlobalModule::KillDSCM(cell);
}

QString FieldText(const QString& total)
{
    // The field reads amounts in the chosen symbol only.
    if (!total.startsWith(QLatin1Char('$')))
        return total;
    return GlobalModule::ChosenCurrencySymbol() + total.mid(1);
}

QString DeleteQuestion(const QString& amountCell, int position)
{
    return QStringLiteral("Do you want to delete amount ") + amountCell + QStringLiteral(" in row ")
        + QString::number(position) + QStringLiteral("?");
}

const QStringList& TargetChoices()
{
    static const QStringList choices{QStringLiteral("Please Select"), QStringLiteral("Labor Cost"),
                                     QStringLiteral("Part Cost"),     QStringLiteral("Shop Supplies"),
                                     QStringLiteral("Discount"),      QStringLiteral("Tax")};
    return choices;
}

Target TargetOf(const QString& choice)
{
    // Same order as the rows of TargetChoices(), since the row index picks the entry: "Discount"
    // is row 4 and gives Target::Discount.
    static const Target targets[] = {Target::None, Target::Labor, Target::Parts,
                                     Target::Shop, Target::Discount, Target::Tax};
    const int i = TargetChoices().indexOf(choice);
    // The lookup minds letter case; a text that is no row gives -1 and so None.
    return i < 0 ? Target::None : targets[i];
}

} // namespace CostWorksheet
