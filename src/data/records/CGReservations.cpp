/*
 * Sets the modification time and format version just before a save.
 */
#include "data/records/CGReservations.h"

namespace Data {

void CGReservations::OnBeforeSave()
{
    smod_time = NowSQLDateTime();
    sversion = QStringLiteral("277");
}

} // namespace Data
