#pragma once

// The sums of the service cost worksheet, apart from its window: how an
// amount is read from what was typed, how amounts and the total are shown,
// and which cost field of the Service page a choice names.

#include <QString>
#include <QStringList>

namespace CostWorksheet {

// The amount a typed text stands for: its leading decimal number ("1.2.3"
// is 1.2); empty, non-numeric or non-finite text counts as 0.
double EnteredAmount(const QString& text);
// An amount as the worksheet shows it: "$", the sign ("+" for zero and
// up), grouped digits and two decimals ("$+1,234,567.89", "$-2.25").
QString MoneyText(double amount);
// The amount a shown cell holds, read back ("$-2.25" is -2.25).
double CellAmount(const QString& cell);
// The total as a cost field of the Service page takes it: the chosen
// currency symbol in place of the worksheet's own "$" ("£+10.25").
QString FieldText(const QString& total);
// The question before a row is taken off, `position` counted from 1.
QString DeleteQuestion(const QString& amountCell, int position);

// The pop-up's rows; row 0 chooses nothing.
const QStringList& TargetChoices();
// The cost fields a choice names.
enum class Target { None, Labor, Parts, Shop, Discount, Tax };
Target TargetOf(const QString& choice);

} // namespace CostWorksheet
