#pragma once

// The small helpers of the two site-fee grids: their headings and the
// cells they show or read.

#include <QString>
#include <QStringList>

namespace platform {
class ListBox;
}

namespace CampgroundFees {

// The grid headings, site type first.
const QStringList& Headings();

// Empties a cell that shows "$0.00".
void Blank0Amt(platform::ListBox& list, int row, int column);
// The text without its "%" signs.
QString KillPS(const QString& text);

} // namespace CampgroundFees
