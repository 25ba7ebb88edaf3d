#include "pages/campgrounds/CampgroundFees.h"

#include "platform/widgets/ListBox.h"

namespace CampgroundFees {

const QStringList& Headings()
{
    static const QStringList headings{QStringLiteral("Site Type"), QStringLiteral("Daily"),   QStringLiteral("Weekly"),
                                      QStringLiteral("Monthly"),   QStringLiteral("Seasonal"), QStringLiteral("Annual")};
    return headings;
}

void Blank0Amt(platform::ListBox& list, int row, int column)
{
    // Only the dollar zero: under another currency a zero rate stays shown.
    if (list.Cell(row, column) == QLatin1String("$0.00"))
        list.SetCell(row, column, QString());
}

QString KillPS(const QString& text)
{
    return QString(text).remove(QLatin1Char('%'));
}

} // namespace CampgroundFees
