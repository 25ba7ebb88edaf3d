#include "pages/campgrounds/CampgroundFees.h"

#include "data/GlobalModule.h"
#include "platform/NumberFormat.h"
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
    if (list.Cell(row, column) == platform::FormatNumber(0, GlobalModule::gDolMask2))
        list.SetCell(row, column, QString());
}

QString KillPS(const QString& text)
{
    return QString(text).remove(QLatin1Char('%'));
}

} // namespace CampgroundFees
