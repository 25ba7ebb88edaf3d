/*
 * Stamps a vehicle with the current time as text and version 277.
 */
#include "data/records/t_vehicle.h"

namespace Data {

void t_vehicle::OnBeforeSave()
{
    smod_time = NowSQLDateTime();
    sversion = QStringLiteral("277");
}

} // namespace Data
