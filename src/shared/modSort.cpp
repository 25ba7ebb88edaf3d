/*
 * Sorts list rows by date or amount when the list can only compare text. Each routine swaps the
 * column's cells for keys, remembers the values by row identity, runs the list's own sort and
 * writes the values back in display form. The keys must stay in the cells until the sort has
 * ended, and gSortActive is true only while it runs.
 */
#include "shared/modSort.h"

#include "data/GlobalModule.h"
#include "data/TextHelpers.h"
#include "platform/NumberFormat.h"
#include "platform/XDate.h"
#include "platform/widgets/ListBox.h"

#include <QHash>

#include <algorithm>

namespace modSort {

bool gSortActive = false;
qint64 gSortDirSv = 1;

namespace {

constexpr double kKeyLimit = 1e11;   // eleven digits before the point

QString fixedKey(double value, const QString& pattern, double largest)
{
    // Adding 1e11 turns a negative into its distance below the limit: -5 gives "-99999999995.0"
    // and -10 gives "-99999999990.0", so -10 sorts first. The clamp to largest also stops -0.01
    // from rounding up to a twelfth digit.
    if (value < 0)
        return QLatin1Char('-') + platform::FormatNumber(std::clamp(kKeyLimit + value, 0.0, largest), pattern);
    return platform::FormatNumber(std::min(value, largest), pattern);
}

// The values of the keyed cells, by row identity: rows move whole during the
// sort, so each finds its value again wherever it went.
template <typename Value>
using Keyed = QHash<quint64, Value>;

void sortOn(platform::ListBox& list, int column, int direction)
{
    list.SetSortedColumn(column);
    list.SetColumnSortDirection(column, direction);
    gSortActive = true;
    list.Sort();
    gSortActive = false;
}

} // namespace

QString DateKey(double totalSeconds)
{
    return fixedKey(totalSeconds, QStringLiteral("00000000000.0"), 99999999999.9);
}

QString NumberKey(double amount)
{
    return fixedKey(amount, QStringLiteral("00000000000.000"), 99999999999.999);
}

void SortDate(platform::ListBox& list, int column, int direction)
{
    // An unknown column leaves the cells and the list's sort setting untouched.
    if (column < 0 || column >= list.ColumnCount())
        return;
    // What each row shows again afterwards.
    Keyed<QString> shown;
    for (int row = 0; row < list.ListCount(); ++row) {
        const QString text = list.Cell(row, column);
        // Empty cells get no entry in shown, so the loop after the sort passes over them.
        if (text.isEmpty())
            continue;
        platform::XDate date;
        if (platform::ParseDate(text, date)) {
            shown.insert(list.RowIdentity(row), date.isEmptyDate() ? QString() : date.shortDate());
            list.SetCell(row, column, DateKey(date.totalSeconds()));
        } else {
            // No date: the text is its own key and comes back as it was.
            shown.insert(list.RowIdentity(row), text);
        }
    }
    sortOn(list, column, direction);
    // Row numbers from before the sort no longer match, so the lookup goes by identity.
    for (int row = 0; row < list.ListCount(); ++row) {
        const auto it = shown.constFind(list.RowIdentity(row));
        if (it != shown.cend())
            list.SetCell(row, column, *it);
    }
}

void SortNumber(platform::ListBox& list, int column, int direction)
{
    if (column < 0 || column >= list.ColumnCount())
        return;
    // No cell is skipped here, so each one is rewritten from its amount and its earlier text is
    // lost.
    Keyed<double> amounts;
    for (int row = 0; row < list.ListCount(); ++row) {
        const double amount = GlobalModule::KillDSCM(list.Cell(row, column));
        amounts.insert(list.RowIdentity(row), amount);
        list.SetCell(row, column, NumberKey(amount));
    }
    sortOn(list, column, direction);
    for (int row = 0; row < list.ListCount(); ++row) {
        const auto it = amounts.constFind(list.RowIdentity(row));
        if (it != amounts.cend())
            list.SetCell(row, column, platform::FormatNumber(*it, GlobalModule::gDolMask3));
    }
}

void ResetState()
{
    gSortActive = false;
    gSortDirSv = 1;
}

} // namespace modSort
